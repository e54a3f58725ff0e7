#pragma once
// BNK23, "Definir Cores nas Listagens": the seven colours of the bank listings, each on a
// swatch that opens the colour dialog, saved to "BNKCores.inf", with a one-page sample
// listing in the colours the swatches show.
#include <QWidget>

#include <array>

#include "bank/ficheiros/bancoficheiros.h"

class QLabel;
namespace ctl {
class BtImg;
class Nimbreluro;
}

namespace banco {

inline constexpr int kCoresBanco = 7;

// The swatches' colours (Cor(0) .. Cor(6)) and the record: swatch 3 ("4 - ...") is the
// record's last slot, swatches 4, 5 and 6 its slots 4, 5 and 6.
using CoresAmostras = std::array<quint32, kCoresBanco>;
CoresAmostras AmostrasDasCores(const RegCoresBanco& cores);  // each to the nearest whole number
RegCoresBanco CoresDasAmostras(const CoresAmostras& amostras);

class BNK23 : public QWidget {
  Q_OBJECT

 public:
  explicit BNK23(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* Titulo = nullptr;
  ctl::Nimbreluro* Painel1 = nullptr;  // the swatches
  ctl::Nimbreluro* Painel2 = nullptr;  // the buttons
  std::array<ctl::Nimbreluro*, kCoresBanco> Cor{};
  std::array<QLabel*, kCoresBanco> Label{};  // Label1 .. Label7
  ctl::BtImg* Botao3 = nullptr;  // "Visualizar Exemplo"
  ctl::BtImg* Botao2 = nullptr;  // "Gravar"
  ctl::BtImg* Botao1 = nullptr;  // "Voltar"

  CoresAmostras cores() const;

  // ---- handlers ----
  void Cor_Click(int indice);
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();

 protected:
  void showEvent(QShowEvent* e) override;
};

}  // namespace banco
