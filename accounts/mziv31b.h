#pragma once
// mZiv31B, "Relação de históricos aplicadas Anteriormente": the histories of the valid
// movements, each once, for a movement entry window to pick from. The opener is a window
// with a Txt named "Hist"; "Confirmar" writes the chosen history there.
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "accounts/ficheiros/diario.h"

class QLabel;
class QPlainTextEdit;
namespace ctl {
class BtImg;
class Nimbreluro;
}
namespace plat {
class Grelha;
}

namespace contas {

// The histories the picker lists, in file order before its sort: of the movements with
// register number > 0 and status 0, the trimmed history, left out when empty or when it
// occurs inside the texts listed so far (each preceded by a carriage return).
QStringList HistoricosAplicados(const std::vector<RegDiario>& diario);

class mZiv31B : public QWidget {
  Q_OBJECT

 public:
  // Loads the list from "Ziv_His.db_".
  explicit mZiv31B(QWidget* parent = nullptr);

  QPointer<QWidget> Opener;  // the window whose "Hist" receives the choice

  ctl::Nimbreluro* Titulo = nullptr;
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* Frame1 = nullptr;
  QLabel* Label1 = nullptr;
  QPlainTextEdit* Text1 = nullptr;  // hidden: the texts listed so far
  ctl::BtImg* Botao1 = nullptr;  // "Confirmar"
  ctl::BtImg* Botao4 = nullptr;  // "Cancelar"

  void Botao1_Click();
  void Botao4_Click();
  void Grid1_EnterCell();
  void Grid1_KeyPress(qint16& keyAscii);

 private:
  double ultimaTecla_ = 0;
  double ultimaLinha_ = 0;
};

}  // namespace contas
