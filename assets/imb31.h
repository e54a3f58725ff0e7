#pragma once
// IMB31: the assets in use acquired between two dates, depreciated at today's date, with
// their listing.
#include "assets/janelaimoveis.h"

class QLabel;
namespace ctl {
class Txt;
}  // namespace ctl

namespace imobilizado {

class IMB31 : public JanelaListaImoveis {
  Q_OBJECT

 public:
  explicit IMB31(QWidget* parent = nullptr);  // the window's load

  // ---- the consult panel ----
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // "Consultar Imóveis Adquiridos"
  QLabel* Label2 = nullptr;                // "Entre:"
  ctl::Txt* Txt1 = nullptr;                // the first day
  QLabel* Label3 = nullptr;                // "e"
  ctl::Txt* Txt2 = nullptr;                // the last day

  ListagemImoveis listagem(bool completa) const override;
  // The title shown in LB1.
  QString tituloListagem(bool completa) const override;

 protected:
  void consultar() override;
};

QWidget* AbrirIMB31();

}  // namespace imobilizado
