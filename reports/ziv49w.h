#pragma once
// The day-by-day balance: the nine balance lines in a grid of the days of a month (cash
// and banks day by day, the other lines month by month), printed as a line chart or as a
// table with its chart.
#include <QString>
#include <QWidget>

#include <functional>

#include "reports/balanco.h"
#include "reports/listagemvariacao.h"
#include "reports/variacaojanela.h"

class QLabel;
class QPushButton;
namespace ctl {
class Botao;
}

namespace relatorios {

// Its buttons are plain push buttons and its panels open without a shadow; the rest is
// the variation windows' own.
class Ziv49w : public variacaojanela::JanelaTabelaGrafico {
  Q_OBJECT
 public:
  explicit Ziv49w(QWidget* parent = nullptr);

  // ---- controls, by their names (the rest are the variation windows') ----
  QPushButton* Command1 = nullptr;  // average of the first twelve days of the banks
  QLabel* Label2 = nullptr;        // row under the pointer
  QLabel* Label3 = nullptr;        // column under the pointer
  ctl::Botao* Botao9 = nullptr;    // "Imprimir Gráfico"
  ctl::Botao* Botao4 = nullptr;    // "Imprimir Tabela"
  ctl::Botao* Botao1 = nullptr;    // "Nova Consulta"
  ctl::Botao* Botao2 = nullptr;    // "Voltar"
  ctl::Botao* Botao5 = nullptr;  // "Cancelar"
  ctl::Botao* Botao3 = nullptr;  // "Consultar"
  ctl::Botao* Botao8 = nullptr;  // "Ver antes de imprimir"
  ctl::Botao* Botao6 = nullptr;  // "Imprimir"
  ctl::Botao* Botao7 = nullptr;  // "Cancelar"
  ctl::Botao* Botao12 = nullptr;  // "Ver antes de imprimir"
  ctl::Botao* Botao10 = nullptr;  // "Imprimir"
  ctl::Botao* Botao11 = nullptr;  // "Cancelar"

  // The computation; tests put their own in its place.
  std::function<balanco::BalancoDiario(const QString& data, const balanco::ProgressoBalanco& progresso)> calcular =
      [](const QString& data, const balanco::ProgressoBalanco& progresso) {
        return balanco::CalcularBalancoDiario(data, progresso);
      };
  // The prints (true when printed); tests put their own in their place.
  std::function<bool(const relatorios::DadosVariacao&, int conta, double modo,
                     const relatorios::ProgressoVariacaoFn&)>
      listarGrafico = [](const relatorios::DadosVariacao& d, int conta, double modo,
                         const relatorios::ProgressoVariacaoFn& p) {
        return relatorios::ListarGraficoVariacao(d, conta, modo, p);
      };
  std::function<bool(const relatorios::DadosVariacao&, double modo, const relatorios::ProgressoVariacaoFn&)>
      listarTabela = [](const relatorios::DadosVariacao& d, double modo, const relatorios::ProgressoVariacaoFn& p) {
        return relatorios::ListarTabelaVariacao(d, modo, p);
      };

  // ---- handlers ----
  void Botao3_Click() override;  // the computation
  void Command1_Click();
  void Grid1_MouseMove(int button, int shift, double x, double y);

 private:
  void criarControlos();
  void prepararGrelha();
  void dispor() override;
  void esvaziarFaixa() override;
  Grafico grafico() const override;
  Tabela tabela() const override;
};

}  // namespace relatorios
