#pragma once
// The balance-variation windows: by month of a year (Ziv49Z) and over the last twelve years
// (Ziv49ZB), one design told apart by their differences.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

#include "reports/listagemvariacaoperiodos.h"
#include "reports/variacao.h"
#include "reports/variacaojanela.h"

namespace ctl {
class BtImg;
}  // namespace ctl

namespace relatorios {

class JanelaVariacao : public variacaojanela::JanelaTabelaGrafico {
  Q_OBJECT
 public:
  explicit JanelaVariacao(balanco::TipoVariacao tipo, QWidget* parent = nullptr);
  balanco::TipoVariacao tipo() const { return tipo_; }

  // ---- controls, by their names (the rest are the variation windows') ----
  ctl::BtImg* Botao9 = nullptr;  // opens the chart panel
  ctl::BtImg* Botao4 = nullptr;  // opens the table panel
  ctl::BtImg* Botao1 = nullptr;  // opens the consult panel
  ctl::BtImg* Botao2 = nullptr;  // "Voltar"
  ctl::BtImg* Botao5 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao3 = nullptr;  // "Consultar"
  ctl::BtImg* Botao8 = nullptr;  // "Ver Antes"
  ctl::BtImg* Botao6 = nullptr;  // "Imprimir"
  ctl::BtImg* Botao7 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao12 = nullptr;  // "Ver Antes"
  ctl::BtImg* Botao10 = nullptr;  // "Imprimir"
  ctl::BtImg* Botao11 = nullptr;  // "Cancelar"

  // The computation; tests put their own in its place.
  std::function<balanco::Variacao(balanco::TipoVariacao, const QString& data, const balanco::ProgressoBalanco&)>
      calcular = [](balanco::TipoVariacao t, const QString& data, const balanco::ProgressoBalanco& p) {
        return balanco::CalcularVariacao(t, data, p);
      };
  // The prints (true when printed); tests put their own in their place.
  std::function<bool(const relatorios::DadosVariacao&, balanco::TipoVariacao, int conta, double modo,
                     const relatorios::ProgressoPeriodosFn&)>
      listarGrafico = [](const relatorios::DadosVariacao& d, balanco::TipoVariacao t, int conta, double modo,
                         const relatorios::ProgressoPeriodosFn& p) {
        return relatorios::ListarGraficoVariacaoPeriodos(d, t, conta, modo, p);
      };
  std::function<bool(const relatorios::DadosVariacao&, balanco::TipoVariacao, double modo,
                     const relatorios::ProgressoPeriodosFn&)>
      listarTabela = [](const relatorios::DadosVariacao& d, balanco::TipoVariacao t, double modo,
                        const relatorios::ProgressoPeriodosFn& p) {
        return relatorios::ListarTabelaVariacaoPeriodos(d, t, modo, p);
      };

  // ---- handlers ----
  void Botao3_Click() override;  // the computation

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void prepararGrelha();
  void dispor() override;
  Grafico grafico() const override;
  Tabela tabela() const override;

  balanco::TipoVariacao tipo_;
  QPixmap rascunho_;
};

class Ziv49Z : public JanelaVariacao {
  Q_OBJECT
 public:
  explicit Ziv49Z(QWidget* parent = nullptr) : JanelaVariacao(balanco::TipoVariacao::Meses, parent) {}
};

class Ziv49ZB : public JanelaVariacao {
  Q_OBJECT
 public:
  explicit Ziv49ZB(QWidget* parent = nullptr) : JanelaVariacao(balanco::TipoVariacao::Anos, parent) {}
};

}  // namespace relatorios
