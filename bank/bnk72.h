#pragma once
// BNK72, "Base de Dados do Histórico de Movimentos Bancários": the movement file as a raw
// grid, one row per record; cells are edited in place, rows deleted with Delete, and
// "Gravar" rewrites the file from the grid (only valid rows, renumbered, the diary's bank
// links following). The file as it was is kept in "bnk_his2.db_".
#include <QWidget>

#include <memory>

#include "bank/manutencaomov.h"
#include "janelas/janelatrabalho.h"

class QLineEdit;
namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
}

namespace banco {

class BNK72 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit BNK72(QWidget* parent = nullptr);  // the window's load

  // ---- controls, by their names ----
  ctl::Nimbreluro* MRG1 = nullptr;  // title
  ctl::Nimbreluro* MRG2 = nullptr;  // holds the grid and the cell editor
  plat::Grelha* Grid1 = nullptr;    // the records
  QLineEdit* Text1 = nullptr;       // the cell editor, hidden until a double-click
  ctl::Nimbreluro* MRG3 = nullptr;  // the buttons
  ctl::Botao* Botao2 = nullptr;     // "Gravar"
  ctl::Botao* Botao1 = nullptr;     // "Voltar"

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();
  void Grid1_Click();
  void Grid1_DblClick();
  void Grid1_KeyDown(qint16& keyCode, qint16 shift);
  void Text1_KeyPress(int key);
  void Text1_LostFocus();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void criarControlos();
  void carregar();
  // The save of "Gravar", run under the window's guard.
  void gravar();
  void dispor() override;
  // The table's row that grid row r shows (by its RowData), or nullptr.
  const QStringList* linhaDaTabela(int r) const;

  std::shared_ptr<const TabelaManutencaoMov> tabela_;  // the rows as read and edited

  int linhaEditada_ = -1;  // the cell the editor was opened on
  int colunaEditada_ = -1;
};

}  // namespace banco
