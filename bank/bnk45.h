#pragma once
// Bnk45, "Relação de Cheques Emitidos": the valid cheques issued on one account, for a
// range of payees and of dates, by date with a running sum; re-sorted on a column title
// (the sum worked out again), searched by cheque number, and printed or previewed.
// The window writes no file.
#include <QWidget>

#include <vector>

#include "bank/chequesemitidos.h"

class BtImg;
class Imagem;
class QComboBox;
class QLabel;
class Txt;
namespace ctl {
class Nimbreluro;
}
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

class Bnk45 : public QWidget {
  Q_OBJECT

 public:
  explicit Bnk45(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* La1 = nullptr;   // title
  ctl::Nimbreluro* LAB1 = nullptr;  // search strip
  Txt* Txt2 = nullptr;              // account number (search; shows the chosen account)
  Txt* Txt3 = nullptr;              // cheque number (search)
  ctl::Nimbreluro* La2 = nullptr;   // frame of the cheque list
  plat::Grelha* Grid1 = nullptr;    // the cheques
  ctl::Nimbreluro* La3 = nullptr;   // button bar
  BtImg* Botao5 = nullptr;          // "Imprimir"
  BtImg* Botao2 = nullptr;          // "Nova Consulta"
  BtImg* Botao1 = nullptr;          // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // account panel
  QComboBox* Combo1 = nullptr;        // payees from
  QComboBox* Combo2 = nullptr;        // payees to
  Txt* Txt1 = nullptr;                // account number (search)
  plat::Grelha* Grid2 = nullptr;      // the accounts
  BtImg* Botao10 = nullptr;           // "Cancelar"
  BtImg* Botao9 = nullptr;            // "Confirmar"
  ctl::Nimbreluro* Frame4 = nullptr;  // date panel
  Txt* Desde = nullptr;
  Txt* ate = nullptr;
  BtImg* Botao3 = nullptr;     // "Cancelar"
  BtImg* Consultar = nullptr;  // "Consultar"
  ctl::Nimbreluro* FrPrint = nullptr;  // print panel
  BtImg* Botao6 = nullptr;             // "Ver Antes"
  BtImg* Botao7 = nullptr;             // "Imprimir"
  BtImg* Botao8 = nullptr;             // "Cancelar"
  plat::RotuloOculto* Label7 = nullptr;  // "0" preview, any other number the printer
  Imagem* SB1 = nullptr;                 // shadow of the panel on show

  // ---- handlers ----
  void ConfirmarConta();  // Grid2 DblClick / Enter, Botao9
  void Grid2_Click();
  void Grid1_MouseDown(int button);
  void Txt1_KeyPress(qint16& k);
  void Txt2_KeyPress(qint16& k);
  void Txt3_KeyPress(qint16& k);
  void Consultar_Click();
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Botao10_Click();
  void Label7_Click();  // the print
  void Botao_KeyDown(BtImg* botao, qint16 keyCode);

  double contaEscolhida() const { return conta_; }
  bool ocupado() const { return ocupado_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void criarControlos();
  void carregar();
  void dispor();
  void mostrarPainel(QWidget* painel);
  void procurarConta(const QString& texto);
  void preencherGrid1();
  void activarBotoes(bool sim);
  void fecharSePedido();

  std::vector<LinhaCheque> linhas_;  // the list in the grid's order
  double conta_ = 0;
  bool ocupado_ = false;
  bool fecharPedido_ = false;
  bool mostrada_ = false;
};
