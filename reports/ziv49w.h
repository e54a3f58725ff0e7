#pragma once
// The day-by-day balance: the nine balance lines in a grid of the days of a month (cash
// and banks day by day, the other lines month by month), printed as a line chart or as a
// table with its chart.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

#include "janelas/janelatrabalho.h"
#include "reports/balanco.h"
#include "reports/listagemvariacao.h"

class Imagem;
class QComboBox;
class QLabel;
class QPushButton;
class Txt;
namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

class Ziv49w : public janelas::JanelaTrabalho {
  Q_OBJECT
 public:
  explicit Ziv49w(QWidget* parent = nullptr);

  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // grid frame
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* Lb3 = nullptr;  // button bar
  QPushButton* Command1 = nullptr;  // average of the first twelve days of the banks
  QLabel* Label2 = nullptr;        // row under the pointer
  QLabel* Label3 = nullptr;        // column under the pointer
  ctl::Botao* Botao9 = nullptr;    // "Imprimir Gráfico"
  ctl::Botao* Botao4 = nullptr;    // "Imprimir Tabela"
  ctl::Botao* Botao1 = nullptr;    // "Nova Consulta"
  ctl::Botao* Botao2 = nullptr;    // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // date panel
  ctl::Nimbreluro* LB12 = nullptr;    // its title and status line
  Imagem* Picture1 = nullptr;         // progress of the computation
  QLabel* Label30 = nullptr;
  Txt* Txt1 = nullptr;
  ctl::Botao* Botao5 = nullptr;  // "Cancelar"
  ctl::Botao* Botao3 = nullptr;  // "Consultar"
  ctl::Nimbreluro* Fr2 = nullptr;  // table print panel
  ctl::Nimbreluro* Nimbreluro4 = nullptr;
  Imagem* Picture2 = nullptr;
  ctl::Botao* Botao8 = nullptr;  // "Ver antes de imprimir"
  ctl::Botao* Botao6 = nullptr;  // "Imprimir"
  ctl::Botao* Botao7 = nullptr;  // "Cancelar"
  plat::RotuloOculto* Label19 = nullptr;  // table print: "1" prints, "0" previews
  ctl::Nimbreluro* Fr5 = nullptr;  // chart print panel
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  Imagem* Picture3 = nullptr;
  QComboBox* Combo1 = nullptr;    // the lines charted
  ctl::Botao* Botao12 = nullptr;  // "Ver antes de imprimir"
  ctl::Botao* Botao10 = nullptr;  // "Imprimir"
  ctl::Botao* Botao11 = nullptr;  // "Cancelar"
  plat::RotuloOculto* Label1 = nullptr;  // chart print: "1" prints, "0" previews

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

  // What the prints read from the window, as it stands.
  relatorios::DadosVariacao dadosListagem() const;

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();  // the computation
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Botao9_Click();
  void Botao10_Click();
  void Botao11_Click();
  void Botao12_Click();
  void Command1_Click();
  void Label1_Click();   // the chart print
  void Label19_Click();  // the table print
  void Grid1_MouseMove(int button, int shift, double x, double y);

 private:
  void criarControlos();
  void prepararGrelha();
  void dispor() override;
  void sair() override;

  QPixmap rascunho_;
  relatorios::DadosVariacao dados_;  // the grid's rows with their amounts, for the prints
};
