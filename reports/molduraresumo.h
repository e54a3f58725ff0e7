#pragma once
// The frame the summary windows share: the backdrop, the title strip, the grid with its two
// head rows, the bottom bar with its buttons, the period panel and its shadow, the print
// panel, and a run that yields holding a close back until it ends. Each window builds its
// own controls in between, in its order, with the pieces here.
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include "reports/janelarelatorio.h"
#include "reports/listagemresumo.h"
#include "reports/quadroresumo.h"

namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}
namespace plat {
class Grelha;
class Imagem;
}

namespace relatorios {

class MolduraResumo : public relatorios::JanelaRelatorio {
  Q_OBJECT

 public:

  // ---- controls, by their names ----
  plat::Imagem* Image1 = nullptr;  // backdrop strip behind the title
  plat::Imagem* Image2 = nullptr;  // backdrop
  ctl::Nimbreluro* Lb2 = nullptr;  // title strip
  ctl::Nimbreluro* Lb3 = nullptr;  // grid frame
  plat::Grelha* Grid2 = nullptr;
  ctl::Nimbreluro* Lb4 = nullptr;  // bottom bar
  ctl::BtImg* Botao9 = nullptr;  // "Imprimir"
  ctl::BtImg* Botao4 = nullptr;  // "   Nova   Consulta"
  ctl::BtImg* Botao1 = nullptr;  // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // period panel
  ctl::Txt* Desde = nullptr;
  ctl::Txt* Ate = nullptr;
  ctl::BtImg* Botao2 = nullptr;  // "Consultar"
  ctl::BtImg* Botao3 = nullptr;  // "Cancelar"
  ctl::Nimbreluro* InfoLer = nullptr;  // wait panel
  plat::Imagem* INF = nullptr;         // progress of the diary read
  relatorios::PainelImpressaoResumo* painel = nullptr;  // FramePrint and its controls

  // ---- handlers ----
  void Botao1_Click();               // "Voltar"
  virtual void Botao2_Click() = 0;  // the computation
  virtual void Botao3_Click();      // "Cancelar": closes the period panel
  virtual void Botao4_Click();      // "Nova Consulta": the print panel gives way to the period panel
  virtual void Botao9_Click();      // the period panel gives way to the print panel
  void Data_LostFocus(ctl::Txt* campo);

 protected:
  MolduraResumo(const QString& nome, QWidget* parent);

  // The pieces, each called where the window's order of creation puts it.
  void criarFundo();
  void criarTitulo(const QString& texto);
  void criarGrelha();
  void criarBarra();
  // A button of the bottom bar at its design left; it keeps that distance from the right.
  ctl::BtImg* botaoBarra(const QString& nome, const QString& texto, int esquerda);
  void criarBotoesBarra();  // Imprimir, Nova Consulta, Voltar
  // A date field: digits only, centred, set right when it loses the focus.
  void campoData(ctl::Txt* campo);
  void criarImpressao(relatorios::TipoResumo tipo, std::function<relatorios::DadosQuadro()> dados);
  void ligarBotoes();
  void baixarFundo();

  // The two head rows of a summary: the groups over the columns, then the group's name,
  // its total, share and running sum for revenue and expenses, the result with its share
  // and sum, and the balance when there is one.
  struct Cabecalhos {
    QStringList topo, titulos;
  };
  static Cabecalhos cabecalhosResumo(const QString& grupo, const QString& total, const QString& resultado,
                                     bool comSaldo);
  // The grid as the summaries open it: two fixed head rows, the colours, the heads.
  void montarGrelha(const Cabecalhos& c, const int* larguras);
  // The heads and widths alone: the group heads merged across row 0, the first column's
  // two head cells into one.
  void cabecalhos(const Cabecalhos& c, const int* larguras);
  // The table's rows under the two head rows, in place of what was there; the table is
  // kept beside them for the listing and the chart.
  void encherLinhas(relatorios::QuadroResumo q);
  // The data rows in the grid's order, the balances and the period fields.
  relatorios::DadosQuadro dadosGrelha() const;
  // The period panel open over the empty grid; its shadow is drawn once the window shows,
  // since it copies what the window shows.
  void abrirPeriodo();

  // The diary counter scales the progress bar; a missing or zero one keeps the last scale.
  void lerEscala();
  void progresso(double registo);

  // Places everything from the design values for the window's size.
  void dispor() override;
  // The heads' backdrop picture, drawn again at each layout.
  virtual void pintarCabecalho();

  void depoisDeMostrar() override;
  bool emCurso() const override;
  void pararCorridas() override;
  void sair() override { Botao1_Click(); }  // a close that waited goes as "Voltar" goes

  int larguraBotaoBarra_ = 1215;  // set before the bar's buttons are made
  bool soCresce_ = false;         // the layout keeps the design size as its least

 private:
  relatorios::QuadroResumo quadro_;  // what the grid shows; each row's RowData is its index here
  double escala_ = 0;  // the diary counter last read; 0 leaves the bar undrawn
  QPixmap rascunho_;
  std::vector<std::pair<ctl::BtImg*, int>> botoesBarra_;  // with their design lefts
};

}  // namespace relatorios
