#pragma once
// What the windows on the issued cheques share: the account picker (accounts, payee range),
// the date panel, the query through the cheque filter into the list with its running sum,
// the account and cheque-number searches, the button bar with its arrow keys, the panel
// shadow and the layout on resize. Each window adds its own panel behind "Botao5".
#include <QWidget>

#include <vector>

#include "bank/ficheiros/chequesemitidos.h"
#include "janelas/janelatrabalho.h"

class QComboBox;
namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}
namespace plat {
class Grelha;
}  // namespace plat

namespace banco {

struct DesenhoJanelaCheques {
  QString nome;         // the window's name
  QString titulo;       // title strip and window title
  QString tituloConta;  // title of the account picker
  QString botao5;       // caption of the bar's first button
  int largura = 9600;   // design size (twips); what exceeds 9600 x 7200 goes to the list
  int altura = 7200;
  bool grelhaCentrada = false;  // the list keeps its width, centred; else it grows
  bool refazerSomaNaProcura = true;  // the cheque search works the sums out again
};

class JanelaCheques : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  // ---- controls, by their names ----
  ctl::Nimbreluro* La1 = nullptr;   // title
  ctl::Nimbreluro* LAB1 = nullptr;  // search strip
  ctl::Txt* Txt2 = nullptr;         // account number (search; shows the chosen account)
  ctl::Txt* Txt3 = nullptr;         // cheque number (search)
  ctl::Nimbreluro* La2 = nullptr;   // frame of the cheque list
  plat::Grelha* Grid1 = nullptr;    // the cheques
  ctl::Nimbreluro* La3 = nullptr;   // button bar
  ctl::BtImg* Botao5 = nullptr;     // the window's own action
  ctl::BtImg* Botao2 = nullptr;     // "Nova Consulta"
  ctl::BtImg* Botao1 = nullptr;     // "Voltar"
  ctl::Nimbreluro* Frame1 = nullptr;  // account panel
  QComboBox* Combo1 = nullptr;        // payees from
  QComboBox* Combo2 = nullptr;        // payees to
  ctl::Txt* Txt1 = nullptr;           // account number (search)
  plat::Grelha* Grid2 = nullptr;      // the accounts
  ctl::BtImg* Botao10 = nullptr;      // "Cancelar"
  ctl::BtImg* Botao9 = nullptr;       // "Confirmar"
  ctl::Nimbreluro* Frame4 = nullptr;  // date panel
  ctl::Txt* Desde = nullptr;
  ctl::Txt* ate = nullptr;
  ctl::BtImg* Botao3 = nullptr;  // "Cancelar"
  ctl::BtImg* Consultar = nullptr;  // "Consultar"

  // ---- handlers ----
  void ConfirmarConta();  // Grid2 DblClick / Enter, Botao9
  void Grid2_Click();
  void Txt1_KeyPress(qint16& k);
  void Txt2_KeyPress(qint16& k);
  void Txt3_KeyPress(qint16& k);
  void Consultar_Click();
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();
  void Botao10_Click();
  void Botao_KeyDown(ctl::BtImg* botao, qint16 keyCode);

  double contaEscolhida() const { return conta_; }

 protected:
  // Builds the shared controls and loads the accounts, payees and dates. The window then
  // adds its own panel (juntarPainel) and buttons, and calls dispor().
  JanelaCheques(const DesenhoJanelaCheques& desenho, QWidget* parent);

  void depoisDeMostrar() override;

  // Buttons disabled while a run goes on; a group the arrow keys go round, left to right.
  void juntarBotoes(const std::vector<ctl::BtImg*>& botoes, bool anel);
  void preencherGrid1();
  void activarBotoes(bool sim);
  void dispor() override;

  // The account list's current row's account, or nullptr.
  const RegContaBancaria* contaMarcada() const;
  // The cheque that list row r shows (by its RowData), or nullptr.
  const LinhaCheque* chequeDaLinha(int r) const;

  std::vector<LinhaCheque> linhas_;  // the list in the grid's order

 private:
  void criarControlos();
  void carregar();
  void procurarConta(const QString& texto);

  DesenhoJanelaCheques desenho_;
  std::vector<RegContaBancaria> contas_;  // the account list's, by its rows' RowData
  std::vector<ctl::BtImg*> botoes_;
  std::vector<std::vector<ctl::BtImg*>> aneis_;
  double conta_ = 0;
};

}  // namespace banco
