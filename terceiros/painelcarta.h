#pragma once
// FR4, the letter settings panel of the documents-due windows: "Aplicar Cabeçalho", the
// place, subject, salutation (shown only), body and closing lines, "Gravar" and "Voltar".
#include <QObject>

#include "terceiros/ficheiros/defcarta.h"

namespace plat {
class Imagem;
}  // namespace plat
class QCheckBox;
class QWidget;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl

namespace terceiros {

class PainelCarta : public QObject {
  Q_OBJECT

 public:
  // `pagar`: the payment letter of "Documentos por Pagar" ("Ent35.inf"); else the request
  // for payment ("Ent34.inf"). The controls are children of `janela`, found by their names.
  PainelCarta(QWidget& janela, bool pagar);

  ctl::Nimbreluro* FR4 = nullptr;
  ctl::Nimbreluro* Nimbreluro2 = nullptr;
  QCheckBox* Check1 = nullptr;
  ctl::Txt *Txt3 = nullptr, *Txt4 = nullptr, *Txt5 = nullptr, *Txt6 = nullptr, *Txt7 = nullptr, *Txt8 = nullptr,
      *Txt9 = nullptr, *Txt10 = nullptr, *Txt11 = nullptr, *Txt12 = nullptr;
  ctl::Botao *Botao11 = nullptr, *Botao10 = nullptr;  // "Gravar", "Voltar"

  // The window's load: the file into the fields (built-in values when it is missing).
  void LerDefinicoes();
  // The fields as they stand, saved or not: what the letter prints.
  DefCarta Definicoes() const;
  // Botao9 of the print panel: shows the panel (centred) over the window with the shadow.
  void Mostrar(plat::Imagem* sombra);
  void Centrar();

  void Botao11_Click();  // "Gravar"
  void Botao10_Click();  // "Voltar"

 private:
  QWidget& janela_;
  bool pagar_;
};

}  // namespace terceiros
