#pragma once
// What the balance-variation windows share (the days of a month, Ziv49w; the months of a
// year and the last twelve years, JanelaVariacao): the grid's rows kept with their amounts
// for the prints, the date panel, and the table and chart prints with their panels and
// strips. The windows make the controls to their own designs, with their own buttons.
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <span>

#include "reports/janelarelatorio.h"
#include "reports/listagemvariacao.h"

class QComboBox;
class QLabel;
namespace ctl {
class Controlo;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace variacaojanela {

// The grid's columns: the period and the nine balance lines.
inline constexpr int kColunas = 10;

// The panels' colours: the titles' ground, the rule under a title and the one over the
// buttons.
inline constexpr quint32 kAzulClaro = 0x00F3E3CF;
inline constexpr quint32 kTracoClaro = 0x00DDF0F0;
inline constexpr quint32 kTracoEscuro = 0x00A6A6A6;

// The chart panel's list of the lines charted, every line first, in `pai`.
QComboBox* ListaContas(QWidget* pai);

// Shows `celulas` in grid rows 1.. and keeps them in `dados` for the prints, with the
// amounts `valores` they show: the prints and totals take those, never the texts.
void MostrarLinhas(plat::Grelha& grelha, relatorios::DadosVariacao& dados,
                   std::span<const std::array<QString, kColunas>> celulas,
                   std::span<const std::array<double, kColunas>> valores);

// A print's strip: a green bar to n of 100, empty at first; a shorter one leaves the longer
// one shown.
class Faixa {
 public:
  explicit Faixa(plat::Imagem* caixa);
  void operator()(double n);

 private:
  plat::Imagem* caixa_;
  double feito_ = 0;
};

class JanelaTabelaGrafico : public relatorios::JanelaRelatorio {
  Q_OBJECT
 public:
  // ---- controls, by their names ----
  ctl::Nimbreluro* LB1 = nullptr;  // title
  ctl::Nimbreluro* LB2 = nullptr;  // grid frame
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* Lb3 = nullptr;     // button bar
  ctl::Nimbreluro* Frame1 = nullptr;  // date panel
  ctl::Nimbreluro* LB12 = nullptr;    // its title and status line
  QLabel* Label30 = nullptr;
  ctl::Txt* Txt1 = nullptr;
  plat::Imagem* Picture1 = nullptr;  // progress of the computation
  ctl::Nimbreluro* Fr2 = nullptr;  // table print panel
  ctl::Nimbreluro* Nimbreluro4 = nullptr;
  plat::Imagem* Picture2 = nullptr;
  plat::RotuloOculto* Label19 = nullptr;  // table print: "0" previews, any other number prints
  ctl::Nimbreluro* Fr5 = nullptr;         // chart print panel
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  QComboBox* Combo1 = nullptr;  // the lines charted
  plat::Imagem* Picture3 = nullptr;
  plat::RotuloOculto* Label1 = nullptr;  // chart print: "0" previews, any other number prints

  // What the prints read from the window, as it stands.
  relatorios::DadosVariacao dadosListagem() const;

  // ---- handlers ----
  void Botao1_Click();              // opens the date panel
  void Botao2_Click();              // "Voltar"
  virtual void Botao3_Click() = 0;  // the computation
  void Botao4_Click();              // opens the table panel
  void Botao5_Click();              // closes the date panel
  void Botao6_Click();              // table: "Imprimir"
  void Botao7_Click();              // closes the table panel
  void Botao8_Click();              // table: "Ver antes"
  void Botao9_Click();              // opens the chart panel
  void Botao10_Click();             // chart: "Imprimir"
  void Botao11_Click();             // closes the chart panel
  void Botao12_Click();             // chart: "Ver antes"
  void Label1_Click();              // the chart print
  void Label19_Click();             // the table print

 protected:
  using JanelaRelatorio::JanelaRelatorio;

  // Once the controls are made: the clicks of Botao1 to Botao12 (in that order) and of the
  // hidden labels to their handlers.
  void ligar(const std::array<ctl::Controlo*, 12>& botoes);
  // The print panels open also while a run is under way.
  bool imprimirDuranteCorrida_ = false;

  // The window's chart print (of line `conta`, 0 for every line) and table print in mode
  // `modo`, their strip fed as they write; true when printed. Empty: the window has none.
  using Grafico = std::function<bool(const relatorios::DadosVariacao&, int conta, double modo, Faixa&)>;
  using Tabela = std::function<bool(const relatorios::DadosVariacao&, double modo, Faixa&)>;
  virtual Grafico grafico() const = 0;
  virtual Tabela tabela() const = 0;

  // The computation from the date panel, one run at a time: the strip over the date,
  // emptied, while `calcular` runs for the date typed and shows what it gives, then the panel
  // closes.
  // `calcular` shows what it computed, or gives the failure text of a source it could not
  // read, which the window then says, leaving the date panel for another try.
  void consultar(const std::function<QString(const QString& data)>& calcular);
  virtual void esvaziarFaixa();

  // The grid's heads over columns of the widths given, in the reports' colours, with
  // `colunasFixas` fixed columns and a row for each period; the heads kept for the prints.
  void cabecalhosGrelha(const std::array<QString, kColunas>& cabecalhos, const std::array<int, kColunas>& larguras,
                        int periodos, int colunasFixas);
  // The periods named in column 0 with 0,00 under every line, the heads centred, and the
  // grid's cell at row 1, column `coluna`.
  void linhasAZero(std::span<const QString> periodos, int coluna);

  relatorios::DadosVariacao dados_;  // the grid's rows with their amounts, for the prints

 private:
  // Opens a print panel with the focus in its "Imprimir".
  void abrirImpressao(QWidget* painel, ctl::Controlo* imprimir);
  ctl::Controlo* botao(int n) const { return botoes_[size_t(n - 1)]; }

  std::array<ctl::Controlo*, 12> botoes_{};  // Botao1 to Botao12
};

}  // namespace variacaojanela
