#pragma once
// Cax41, "Diário de Movimentos na Caixa": the valid cash movements of a period and a range
// of kinds, by date with a running balance, and their print. A hidden maintenance button
// removes the marker "-->" from the cash and bank movements; nothing shows it.
#include <QWidget>

#include <array>
#include <memory>

#include "janelas/janelatrabalho.h"

class BtImg;
class QComboBox;
class QLabel;
class QPushButton;
class Txt;
namespace ctl {
class Controlo;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace caixa {

struct DiarioCaixa;

class Cax41 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit Cax41(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* La1 = nullptr;  // title
  ctl::Nimbreluro* La2 = nullptr;  // frame of the grid
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* La3 = nullptr;  // button bar
  BtImg* Botao3 = nullptr;         // "Imprimir"
  BtImg* Botao2 = nullptr;         // " Nova  Consulta"
  BtImg* Botao1 = nullptr;         // "Voltar"
  QPushButton* Command1 = nullptr; // maintenance, hidden
  ctl::Nimbreluro* Frame1 = nullptr;  // query panel
  Txt* Desde = nullptr;
  Txt* Ate = nullptr;
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  BtImg* Botao5 = nullptr;  // "Cancelar"
  BtImg* Botao4 = nullptr;  // "Consultar"
  ctl::Nimbreluro* Fprint = nullptr;  // print panel
  BtImg* BtImg1(int i) const;         // 0 "Ver Antes", 1 "Cancelar", 2 "Imprimir"
  plat::RotuloOculto* Label5 = nullptr;  // "0" preview, "1" printer

  // ---- handlers ----
  void Botao4_Click();  // query
  void Botao5_Click();
  void Botao2_Click();
  void Botao3_Click();
  void Botao1_Click();
  void BtImg1_Click(int i);
  void Label5_Click();    // the print
  void Command1_Click();  // removes "-->" from the cash and bank movements
  void Botao_KeyDown(BtImg* botao, qint16 keyCode);

 protected:
  void depoisDeMostrar() override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void criarControlos();
  void dispor() override;
  void activarBotoes(bool sim);

  std::array<BtImg*, 3> btImg1_{};
  // The query's rows as values: the grid's row r is row r - 1 here, and the print's totals
  // add its amounts.
  std::shared_ptr<const DiarioCaixa> diario_;
};

}  // namespace caixa
