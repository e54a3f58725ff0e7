#pragma once
// The balance at a date in a window (the balance sheet, the trial balance): the title, the
// date dialog with the computation's status and progress, the toolbar and the print dialog,
// around the body in which each window shows the amounts.
#include <QString>

#include <array>
#include <functional>

#include "reports/balanco.h"
#include "reports/janelarelatorio.h"

class QLabel;
namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}
namespace plat {
class Imagem;
class RotuloOculto;
}

namespace relatorios {

class JanelaConsultaBalanco : public relatorios::JanelaRelatorio {
  Q_OBJECT
 public:
  // ---- controls, by their names ----
  plat::Imagem* Image1 = nullptr;          // backdrop
  ctl::Nimbreluro* LB1 = nullptr;          // title
  ctl::Nimbreluro* Nimbreluro3 = nullptr;  // toolbar
  ctl::BtImg* Botao1 = nullptr;            // "Nova Consulta"
  ctl::BtImg* Botao4 = nullptr;            // "Imprimir"
  ctl::BtImg* Botao2 = nullptr;            // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;       // date dialog
  QLabel* Label30 = nullptr;
  ctl::Txt* Txt1 = nullptr;
  ctl::Nimbreluro* LB12 = nullptr;  // status of the computation
  plat::Imagem* Picture1 = nullptr;  // its progress
  ctl::BtImg* Botao3 = nullptr;     // "Consultar"
  ctl::BtImg* Botao5 = nullptr;     // "Cancelar"
  ctl::Nimbreluro* Fr2 = nullptr;   // print dialog
  ctl::Nimbreluro* Nimbreluro4 = nullptr;
  plat::Imagem* Picture2 = nullptr;       // progress of the print
  ctl::BtImg* Botao8 = nullptr;           // "Ver Antes"
  ctl::BtImg* Botao6 = nullptr;           // "Imprimir"
  ctl::BtImg* Botao7 = nullptr;           // "Cancelar"
  plat::RotuloOculto* Label19 = nullptr;  // the (portrait) print: "1" prints, "0" previews

  // The computation; tests put their own in its place.
  std::function<balanco::ValoresBalanco(const QString&, const balanco::ProgressoBalanco&)> calcular =
      balanco::CalculoBalanco;

  // ---- handlers ----
  void Botao1_Click();  // "Nova Consulta"
  void Botao2_Click();  // "Voltar"
  void Botao3_Click();  // "Consultar"
  void Botao4_Click();  // opens the print dialog
  void Botao5_Click();
  void Botao6_Click();  // print
  void Botao7_Click();
  void Botao8_Click();  // preview
  virtual void Label19_Click() = 0;

 protected:
  // What tells the windows apart around their bodies.
  struct Desenho {
    QString nome;    // the window's name
    QString titulo;  // its caption, and the title before " em " and the date
    int largura = 0, altura = 0;
    QString pergunta;  // the date's caption
    QString consulta;  // the status before a computation
  };
  // The window with its title; the body and the rest follow from the window.
  JanelaConsultaBalanco(const Desenho& desenho, QWidget* parent);

  // Under the body: the toolbar at `topo` with "Nova Consulta", "Imprimir" and "Voltar" at
  // the lefts given, the shadow box and the date dialog.
  void criarBarra(int topo, const std::array<int, 3>& esquerdasBotoes);
  // The print dialog, `largura` by `altura`, titled `titulo`: the window's own controls
  // (`entre`, when given) under the title, the print's progress at `topoFaixa`, the buttons
  // "Ver Antes", "Imprimir" and "Cancelar" at the lefts given along its foot, and Label19.
  // Hidden until "Imprimir" opens it.
  void criarImpressao(const QString& titulo, int largura, int altura, int topoFaixa,
                      const std::array<int, 3>& esquerdasBotoes, const std::function<void()>& entre = {});
  // Once every control is there: the handlers, the date (the last day of this year), the
  // layout, and the date dialog open.
  void concluir();

  // The amounts go to 0 while a computation runs, and show its result after it (all 0
  // when there is no computation).
  virtual void limpar() = 0;
  virtual void mostrarValores(const balanco::ValoresBalanco& v) = 0;
  // A phase's status as the date dialog shows it.
  virtual QString textoEstado(const QString& estado) const { return estado; }
  // The hidden label that "Ver Antes" and "Imprimir" write their mode into.
  virtual plat::RotuloOculto* rotuloImpressao() const { return Label19; }
  // The print run in the mode of `modo`, its bar emptied first.
  void imprimirPagina(plat::RotuloOculto* modo, const std::function<bool(double modo)>& listar);

  // The body placed for the window's size, before the dialogs are centred again.
  virtual void disporCorpo() {}
  void dispor() override;
  void depoisDeMostrar() override;

 private:
  void consultar();

  const Desenho desenho_;
};

}  // namespace relatorios
