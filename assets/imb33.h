#pragma once
// IMB33: the written-off assets of a range of locations, depreciated at today's date, with
// their complete and simple listings.
#include "assets/janelaimoveis.h"

class QComboBox;
class QLabel;

namespace imobilizado {

class IMB33 : public JanelaListaImoveis {
  Q_OBJECT

 public:
  explicit IMB33(QWidget* parent = nullptr);  // the window's load

  // ---- the consult panel ----
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // "Consultar Imóveis Abatidos"
  QLabel* Label5 = nullptr;                // "Do Local..:"
  QComboBox* Combo1 = nullptr;
  QLabel* Label6 = nullptr;                // "Ao Local..:"
  QComboBox* Combo2 = nullptr;

  ListagemImoveis listagem(bool completa) const override;
  QString tituloListagem(bool completa) const override;

 protected:
  void consultar() override;
};

QWidget* AbrirIMB33();

}  // namespace imobilizado
