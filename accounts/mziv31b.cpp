/*
 * Builds a picker window over the distinct histories of the diary and passes the chosen one to the
 * window that opened it. The constructor reads the diary, fills the grid and sorts it, so Opener
 * is needed only once a choice is confirmed. Moving in the grid copies the current text to the
 * label, and Enter, a double click and the confirm button all end in Botao1_Click.
 */
#include "accounts/mziv31b.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <unordered_set>

#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/grelha.h"
#include "platform/units.h"

namespace contas {

QStringList HistoricosAplicados(const std::vector<RegDiario>& diario) {
  QStringList out;
  QString listados;  // "\r" + each listed history, as the picker keeps them
  std::unordered_set<QString> vistos;
  for (const RegDiario& m : diario) {
    if (!m.valido() || !m.eMovimento()) continue;
    QString h = m.Historico;
    while (!h.isEmpty() && h.back() == QLatin1Char(' ')) h.chop(1);
    // The containment test makes the result depend on order: after "Quota 2024" a later "Quota" is
    // dropped, while the other way round both are listed. The set only spares the text search for
    // exact repeats, which that search would find too.
    if (h.isEmpty() || vistos.count(h) || listados.contains(h)) continue;
    vistos.insert(h);
    listados += QLatin1Char('\r') + h;
    out << h;
  }
  return out;
}

mZiv31B::mZiv31B(QWidget* parent) : QWidget(parent) {
  using namespace janelas;
  PrepararJanela(*this, QStringLiteral("mZiv31B"), 7095, 4935);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(231, 223, 194));
  setPalette(pal);
  Titulo = Painel(this, QStringLiteral("Nimbreluro1"), QStringLiteral("Relação de históricos aplicadas Anteriormente"),
                  120, 120, 6855, 420);
  auto* quadro = Painel(this, QStringLiteral("Nimbreluro2"), QString(), 120, 600, 6855, 2700);
  Grid1 = new plat::Grelha(quadro);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setGeometry(plat::twipsRect(60, 60, 6735, 2580));
  // No fixed column, so the histories sit in column 0; row 0 holds the heading.
  Grid1->setFixedCols(0);
  Grid1->setFormatString(QStringLiteral("Histórico"));
  Grid1->setColWidth(0, 6100);
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 120, 3360, 6855, 735);
  Rotulo(Frame1, QStringLiteral("Label2"), QStringLiteral(" Histórico Seleccionado "), 120, 30, 3000, 255);
  Label1 = Rotulo(Frame1, QStringLiteral("Label1"), QString(), 120, 300, 6615, 345);
  Label1->setFrameShape(QFrame::Box);
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->hide();
  Botao1 = BotaoImagem(this, QStringLiteral("Botao1"), QStringLiteral("Confirmar"), 3720, 4200, 1500, 540);
  Botao4 = BotaoImagem(this, QStringLiteral("Botao4"), QStringLiteral("Cancelar"), 5400, 4200, 1500, 540);
  connect(Botao1, &ctl::BtImg::Click, this, [this] { Botao1_Click(); });
  connect(Botao4, &ctl::BtImg::Click, this, [this] { Botao4_Click(); });
  connect(Grid1, &plat::Grelha::EnterCell, this, [this] { Grid1_EnterCell(); });
  connect(Grid1, &plat::Grelha::RowColChange, this, [this] { Grid1_EnterCell(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Botao1_Click(); });

  comum::CursorEspera();
  const QStringList h = HistoricosAplicados(LerDiario());
  // Rebuilds the list text in the form used for the containment test, with a carriage return
  // before each history.
  Text1->setPlainText(h.isEmpty() ? QString() : QStringLiteral("\r") + h.join(QLatin1Char('\r')));
  Grid1->setRows(int(h.size()) + 1);
  for (int i = 0; i < h.size(); ++i) Grid1->setTextMatrix(i + 1, 0, h[i]);
  if (h.size() > 1) {
    Grid1->setRow(1);
    Grid1->setCol(0);
    // From here on grid rows no longer match the indices of h, which is why the choice is read
    // from the grid.
    Grid1->setSort(plat::flexSortGenericAscending);
  }
  // The sort moved the rows under the highlight: show what is highlighted now.
  Grid1_EnterCell();
  comum::CursorNormal();
}

void mZiv31B::Grid1_EnterCell() {
  // Row 0 is the heading and must not be shown as a choice.
  if (Grid1->Row() >= 1) Label1->setText(Grid1->TextMatrix(Grid1->Row(), 0));
}

void mZiv31B::Grid1_KeyPress(qint16& keyAscii) {
  comum::ProcurarPorTecla(*Grid1, keyAscii, ultimaTecla_, ultimaLinha_);
  // Stored after the search, which needs the previous key and row, and may itself have moved the
  // current row.
  ultimaTecla_ = keyAscii;
  ultimaLinha_ = Grid1->Row();
  if (keyAscii == 13) Botao1_Click();
}

void mZiv31B::Botao1_Click() {
  // Whatever fails (the opener closed meanwhile), the picker hides.
  if (Opener && Grid1->Row() >= 1) {
    // Opener turns null when its window is destroyed, and the search gives null when there is no
    // such Txt. Both cases fall through to the plain hide.
    if (auto* hist = Opener->findChild<ctl::Txt*>(QStringLiteral("Hist"))) {
      hist->setTexto(Grid1->TextMatrix(Grid1->Row(), 0));
      // Hidden before the focus is set, so that the focus goes to a field of the opener with the
      // picker already out of the way.
      hide();
      hist->SetFocus();
      return;
    }
  }
  hide();
}

// Leaves the opener's text as it was.
void mZiv31B::Botao4_Click() { close(); }

}  // namespace contas
