/*
 * Lists the asset locations in a grid and adds or renames one through a panel laid over that grid.
 * Botao1_Click and Botao2_Click open the panel after recording in local_ which location it is for,
 * with 0 for a new one. Botao3_Click hands that number and the typed name to GravarLocal, then
 * updates the single row concerned without reading the file again. Each row carries its location
 * number as row data, which is what ties grid and file together. While a save is running, ocupado_
 * makes the buttons do nothing.
 */
#include "assets/imb14.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>

#include <limits>

#include "assets/ficheiros/imoveis.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace imobilizado {

namespace {

constexpr int kBotaoL = 1335, kBotaoA = 615;

QFont verdana(double tamanho, bool negrito) {
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(tamanho);
  f.setBold(negrito);
  return f;
}

// Takes twips and converts each end to pixels; only the pen width of 2 is in pixels already.
void linha(QPainter& p, int x1, int y1, int x2, int y2, quint32 cor) {
  p.setPen(QPen(plat::oleColor(cor), 2));
  p.drawLine(plat::twipsToPixels(x1), plat::twipsToPixels(y1), plat::twipsToPixels(x2), plat::twipsToPixels(y2));
}

}  // namespace

Imb14::Imb14(QWidget* parent) : QWidget(parent) {
  using namespace janelas;
  comum::CursorEspera();
  PrepararJanela(*this, QStringLiteral("Imb14"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Localização de Imóveis"));

  Nimbreluro1 = Titulo(this, QStringLiteral("Nimbreluro1"), QStringLiteral("Localização de Imóveis"), 120, 120, 4215,
                       495, 14.25, kFundoPainel, false);

  Nimbreluro2 = Painel(this, QStringLiteral("Nimbreluro2"), QString(), 120, 720, 4215, 2895);
  Label1 = new QLabel(QStringLiteral("Localizações Existentes"), Nimbreluro2);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(verdana(9.75, true));
  Label1->setAlignment(Qt::AlignCenter);
  QPalette lp = Label1->palette();
  lp.setColor(QPalette::WindowText, plat::oleColor(kAzul));
  Label1->setPalette(lp);
  Label1->setGeometry(plat::twipsRect(120, 60, 3975, 285));
  Grid1 = Grelha(Nimbreluro2, QStringLiteral("Grid1"), 120, 360, 3975, 2415);

  Frame1 = new QGroupBox(QStringLiteral(" Inserir Novo Local "), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  // Same rectangle as Nimbreluro2, so once shown and raised the panel covers the list completely.
  Frame1->setGeometry(plat::twipsRect(120, 720, 4215, 2895));
  Frame1->setFont(verdana(9.75, true));
  // Without a filled background the grid underneath would show through the panel.
  Frame1->setAutoFillBackground(true);
  QPalette fp = Frame1->palette();
  fp.setColor(QPalette::Window, plat::oleColor(kFundoPainel));
  fp.setColor(QPalette::WindowText, plat::oleColor(kAzul));
  Frame1->setPalette(fp);
  Label2 = Rotulo(Frame1, QStringLiteral("Label2"), QStringLiteral("Nome do Local"), 240, 600, 3735, 255, kAzul, true);
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 240, 840, 3735, 285, false);
  Txt1->setAlinhamento(ctl::kAlinhaEsquerda);
  Botao3 = BotaoSimples(Frame1, QStringLiteral("Botao3"), QStringLiteral("Gravar"), 1440, 2160, kBotaoL, kBotaoA);
  Frame1->hide();

  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Inserir Novo Local"), 120, 3720, kBotaoL,
                        kBotaoA);
  Botao2 = BotaoSimples(this, QStringLiteral("Botao2"), QStringLiteral("Alterar Local"), 1560, 3720, kBotaoL, kBotaoA);
  Botao7 = BotaoSimples(this, QStringLiteral("Botao7"), QStringLiteral("Voltar"), 3000, 3720, kBotaoL, kBotaoA);
  Label3 = new plat::RotuloOculto(QStringLiteral("Label3"), QStringLiteral("0"), this);

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });

  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral("N.Ordem|Nome do Local"));
  Grid1->setColWidth(1, 3000);
  const Locais locais = LerLocais();
  // One row more than there are locations, because row 0 holds the headings: three locations make
  // four rows, and entry i goes to row i + 1.
  Grid1->setRows(int(locais.locais.size()) + 1);
  for (size_t i = 0; i < locais.locais.size(); ++i) {
    const RegLocalImovel& l = locais.locais[i];
    Grid1->setTextMatrix(int(i) + 1, 0, QString::number(l.Numero));
    Grid1->setTextMatrix(int(i) + 1, 1, l.Nome);
    Grid1->setRowData(int(i) + 1, l.Numero);  // the row's location, whatever its cells say
  }
  comum::CursorNormal();
  // Reported last, once the cursor is back to normal and whatever was read is already in the grid.
  if (!locais.erro.isEmpty()) plat::MsgBox(locais.erro, plat::vbCritical);
}

void Imb14::Botao1_Click() {
  if (ocupado_) return;
  // Zero marks a new location, so Botao3_Click appends a row instead of looking for one.
  mudarLocal(0);
  Frame1->setTitle(QStringLiteral(" Inserir Novo Local "));
  Frame1->show();
  Frame1->raise();
  Txt1->setTexto(QString());
  Txt1->SetFocus();
}

void Imb14::Botao2_Click() {
  if (ocupado_) return;
  const int r = Grid1->Row();
  // Row 0 is the heading, and the current row may lie outside the grid; neither names a location
  // to alter.
  if (r <= 0 || r >= Grid1->Rows()) return;
  const qint64 numero = Grid1->RowData(r);
  // Row data is 64 bits wide and a location number 32, so the range is checked before the cast.
  if (numero <= 0 || numero > std::numeric_limits<qint32>::max()) return;
  mudarLocal(qint32(numero));
  Frame1->setTitle(QStringLiteral(" Alterar Local "));
  Frame1->show();
  Frame1->raise();
  Txt1->setTexto(Grid1->TextMatrix(r, 1));
  Txt1->SetFocus();
}

// The row that lists location `numero`; 0 when none does.
int Imb14::linhaDoLocal(qint32 numero) const {
  // Starts at 1 to skip the heading row, which also leaves 0 free to mean not found.
  for (int r = 1; r < Grid1->Rows(); ++r)
    if (Grid1->RowData(r) == numero) return r;
  return 0;
}

// The one place that sets local_, keeping the hidden Label3 in step with it. Saving reads local_,
// not the label.
void Imb14::mudarLocal(qint32 numero) {
  local_ = numero;
  Label3->setCaption(QString::number(numero));
}

void Imb14::Botao3_Click() {
  // Holds ocupado_ for the whole handler, message box included, and gives up if a save is already
  // under way.
  plat::RunGuard guarda(ocupado_);
  if (!guarda) return;
  // Number and name are copied before the write, so the row below gets exactly what was passed to
  // GravarLocal.
  const qint32 numero = local_;
  const QString nome = Txt1->Texto();
  comum::CursorEspera();
  QString erro;
  const qint32 n = GravarLocal(numero, nome, &erro);
  comum::CursorNormal();
  if (n <= 0) {
    // Nothing was written: the list stays, and the panel keeps the name for another try.
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  // A new location skips the search. An altered one that no row lists also ends with 0 and gets a
  // row of its own.
  int r = numero > 0 ? linhaDoLocal(n) : 0;
  if (r == 0) {
    // Rows() is one past the last index, so with four rows the new one becomes row 4 and the grid
    // grows to five.
    r = Grid1->Rows();
    Grid1->setRows(r + 1);
  }
  Grid1->setTextMatrix(r, 0, QString::number(n));
  Grid1->setTextMatrix(r, 1, nome);
  // Needed for a new row as well: Botao2_Click ignores a row whose data is not a positive number.
  Grid1->setRowData(r, n);
  Frame1->hide();
}

void Imb14::Botao7_Click() {
  if (ocupado_) return;
  hide();
  close();
}

// Draws a raised edge 15 twips inside the window, light along the top and left and dark along the
// right and bottom. The size is read on each paint, so the edge follows the window's current
// dimensions.
void Imb14::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  QPainter p(this);
  constexpr quint32 claro = 0x00DDF0F0, escuro = 0x00A6A6A6;
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  linha(p, 15, 15, w - 15, 15, claro);
  linha(p, 15, 15, 15, h - 15, claro);
  linha(p, w - 15, 15, w - 15, h - 15, escuro);
  linha(p, 15, h - 15, w - 15, h - 15, escuro);
}

QWidget* AbrirImb14() { return ctl::AbrirJanela<Imb14>(QStringLiteral("Imb14")); }

}  // namespace imobilizado
