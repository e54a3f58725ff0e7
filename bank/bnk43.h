#pragma once
// BNK43, "Extracto de Conta Corrente Bancário": the statement of one bank account over a
// period, with its balance brought forward and running book and available balances, and
// its print. The account is picked from the valid accounts or handed over through the
// hidden label vaiConta. The window reads files only.
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/extracto.h"
#include "janelas/janelatrabalho.h"

class QLabel;
namespace ctl {
class BtImg;
class ChBx;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
class RotuloOculto;
}  // namespace plat

namespace banco {

class BNK43 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit BNK43(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  plat::Imagem* Image1(int i) const;  // 0, 1: the bank window's strip
  ctl::Nimbreluro* LB3 = nullptr;     // title
  ctl::Nimbreluro* FRM1 = nullptr;    // account block
  QLabel* Nconta = nullptr;
  QLabel* Titular = nullptr;
  QLabel* Banco = nullptr;
  QLabel* Label8 = nullptr;           // "desde ... até ..."
  ctl::Nimbreluro* Frm2 = nullptr;
  plat::Grelha* Grid1 = nullptr;      // the statement
  ctl::Nimbreluro* Frm3 = nullptr;    // button bar
  ctl::BtImg* Botao5 = nullptr;       // "Imprimir"
  ctl::BtImg* Botao2 = nullptr;       // "Nova Consulta"
  ctl::BtImg* Botao1 = nullptr;       // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // account picker
  ctl::Txt* Txt1 = nullptr;
  plat::Grelha* Grid2 = nullptr;      // the valid accounts
  ctl::BtImg* Botao9 = nullptr;       // "Confirmar"
  ctl::BtImg* Botao10 = nullptr;      // "Cancelar"
  ctl::Nimbreluro* Frame4 = nullptr;  // period
  ctl::Txt* Desde = nullptr;
  ctl::Txt* ate = nullptr;
  ctl::BtImg* Consultar = nullptr;
  ctl::BtImg* Botao3 = nullptr;       // "Cancelar"
  ctl::Nimbreluro* Frame5 = nullptr;  // wait panel
  plat::Imagem* Picture1 = nullptr;   // the query's progress
  ctl::Nimbreluro* Frame6 = nullptr;  // print panel
  ctl::ChBx* ChBx1 = nullptr;         // "Imprimir linhas no extracto de conta"
  plat::Imagem* Picture2 = nullptr;   // the print's progress
  ctl::BtImg* Botao6 = nullptr;       // "Imprimir"
  ctl::BtImg* Botao7 = nullptr;       // "Ver Antes"
  ctl::BtImg* Botao8 = nullptr;       // "Cancelar"
  plat::RotuloOculto* vaiConta = nullptr;  // an account code handed over by another window
  plat::RotuloOculto* Label10 = nullptr;   // "0" preview, any other number the printer

  // ---- handlers ----
  void EscolherConta();  // Grid2 DblClick / Enter, Botao9
  void vaiConta_Change();
  void Grid2_Click();
  void Grid2_KeyPress(qint16& k);
  void Txt1_KeyPress(qint16& k);
  void Data_LostFocus(ctl::Txt* data);
  void Consultar_Click();  // the query
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Botao10_Click();
  void Label10_Click();  // the print
  void Botao_KeyDown(ctl::BtImg* botao, qint16 keyCode);

  double contaEscolhida() const { return conta_; }

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void activarBotoes(bool sim);
  void consultar();
  void imprimir();
  void aoFimDaCorrida() override;  // a hand-over that waited for the run

  std::array<plat::Imagem*, 2> image1_{};
  double conta_ = 0;
  // The statement's rows the grid shows; the print takes them in the grid's order.
  std::shared_ptr<const LinhasExtracto> extracto_;
  // The accounts the list shows, by the list row's RowData; the chosen one comes from here.
  std::vector<RegContaBancaria> contas_;
  double ultimaTecla_ = 0, ultimaLinha_ = 0;  // the account list's type-ahead
  bool entregaPendente_ = false;  // a hand-over that came while a run went on
};

// Opens the statement (or brings the open one to the front) and, for a code above 0,
// hands it that account through vaiConta, as the account record form does.
BNK43* AbrirBNK43(qint16 codInt = 0);

}  // namespace banco
