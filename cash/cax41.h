#pragma once
// Cax41, "Diário de Movimentos na Caixa": the valid cash movements of a period and a range
// of kinds, by date with a running balance, and their print. A hidden maintenance button
// removes the marker "-->" from the cash and bank movements; nothing shows it.
#include <QWidget>

#include <array>
#include <memory>

#include "janelas/janelatrabalho.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace ctl {
class BtImg;
class Controlo;
class Nimbreluro;
class Txt;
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
  ctl::BtImg* Botao3 = nullptr;    // "Imprimir"
  ctl::BtImg* Botao2 = nullptr;    // " Nova  Consulta"
  ctl::BtImg* Botao1 = nullptr;    // "Voltar"
  QPushButton* Command1 = nullptr; // maintenance, hidden
  ctl::Nimbreluro* Frame1 = nullptr;  // query panel
  ctl::Txt* Desde = nullptr;
  ctl::Txt* Ate = nullptr;
  QComboBox* Combo1 = nullptr;
  QComboBox* Combo2 = nullptr;
  ctl::BtImg* Botao5 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao4 = nullptr;  // "Consultar"
  ctl::Nimbreluro* Fprint = nullptr;  // print panel
  ctl::BtImg* BtImg1(int i) const;    // 0 "Ver Antes", 1 "Cancelar", 2 "Imprimir"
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
  void Botao_KeyDown(ctl::BtImg* botao, qint16 keyCode);

 protected:
  void depoisDeMostrar() override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void criarControlos();
  void dispor() override;
  void activarBotoes(bool sim);

  std::array<ctl::BtImg*, 3> btImg1_{};
  // The query's rows as values: the grid's row r is row r - 1 here, and the print's totals
  // add its amounts.
  std::shared_ptr<const DiarioCaixa> diario_;
};

}  // namespace caixa
