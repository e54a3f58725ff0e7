#pragma once
// "Relação de designações aplicadas Anteriormente": a line already issued, picked into the
// document form's line editor (description, price and VAT rate of its newest use).
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QGroupBox;
class QLabel;
namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
}

namespace documentos {

class Rec11;

// One description of "Rec_Lin.db_" with the price and rate of its newest line.
struct DesignacaoAnterior {
  QString designa;  // trailing blanks removed; never empty
  double preco = 0;
  qint16 iva = 0;
};

// Every distinct description (told apart exactly) of the document lines, newest first;
// empty descriptions are left out. Returns the file and the reason when it cannot be read
// (what was read before stays in `itens`); empty when read. A missing file has none.
QString LerDesignacoesAnteriores(std::vector<DesignacaoAnterior>& itens);

class Rec11B : public QWidget {
  Q_OBJECT

 public:
  // The load: builds the list from the lines file. The opener shows the window.
  explicit Rec11B(Rec11& documento, QWidget* parent = nullptr);

  // Shows the picker of this form: the one kept hidden since its last "Confirmar" (same
  // list, order and current row), else a new one read from the file.
  static Rec11B* Abrir(Rec11& documento);

  // ---- controls, by their names ----
  ctl::Nimbreluro* Nimbreluro1 = nullptr;  // title
  ctl::Nimbreluro* Nimbreluro2 = nullptr;  // holds Grid1
  plat::Grelha* Grid1 = nullptr;           // "Designação", "Valor", "Iva"
  QGroupBox* Frame1 = nullptr;             // "Designação Seleccionada"
  QLabel* Label1 = nullptr;                // the current row's description
  ctl::Botao* Botao4 = nullptr;            // "Cancelar"
  ctl::Botao* Botao1 = nullptr;            // "Confirmar"

  // ---- handlers ----
  void Grid1_EnterCell();
  void Grid1_KeyPress(qint16& keyAscii);  // type-ahead; Enter confirms
  void Grid1_DblClick();
  void Botao1_Click();  // copies the row into the form, hides
  void Botao4_Click();  // unloads

 private:
  void criarControlos();
  void carregar();

  // The row's own description: its RowData is its place in itens_ + 1.
  const DesignacaoAnterior* itemDaLinha(int r) const;

  QPointer<Rec11> documento_;
  std::vector<DesignacaoAnterior> itens_;  // as read, whatever the rows show
  double ultimaTecla_ = 0;
  double ultimaLinha_ = 0;
};

}  // namespace documentos
