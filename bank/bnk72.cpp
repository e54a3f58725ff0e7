/*
 * Shows the bank movement file as a grid of raw records and rewrites the file from what the grid
 * holds. carregar() reads the rows into tabela_, and the RowData of a grid row is the place of its
 * record in that table plus one. Edits pass through Text1 and reach tabela_ when the box loses the
 * focus, while deletions touch the grid alone. gravar() then walks the grid, fetches each row's
 * cells through linhaDaTabela() and hands them on in grid order. The controls must exist before
 * carregar() or dispor() runs.
 */
#include "bank/bnk72.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

#include "bank/manutencaomov.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/grelha.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace banco {

namespace {

// The design size in twips. dispor() takes it as the base from which the extra room of a larger
// window is counted.
constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
constexpr quint32 kFundo = 0x00A6A6A6;
// One width in twips for each grid column. If kColunasManutencaoMov grows and no width is added
// here, the new column gets width 0.
constexpr int kLarguras[kColunasManutencaoMov] = {800, 1000, 1000, 1000, 500, 1000, 1000, 1000, 500};
const QString kTitulo = QStringLiteral("Base de Dados do Histórico de Movimentos Bancários");

// White on blue, the captions larger.
constexpr janelas::CoresBotao kCoresBotao{
    .fundo = 0x00C00000, .texto = 0x00FFFFFF, .foco = 0x00FFFF00, .textoFoco = 0x00FFFFFF, .tamanho = 9.75};

}  // namespace

BNK72::BNK72(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("BNK72"), kLargura, kAltura);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(kFundo));
  setPalette(pal);
  setWindowTitle(kTitulo);
  plat::maximizar(*this);
  criarControlos();
  carregar();
  dispor();
}

void BNK72::criarControlos() {
  using namespace janelas;
  MRG1 = Titulo(this, QStringLiteral("MRG1"), kTitulo, 120, 120, 9375, 495, 13.5, 0x00DDF0F0, true,
                QStringLiteral("MS Sans Serif"));
  MRG1->setForeColor(0x00800000);

  MRG2 = Painel(this, QStringLiteral("MRG2"), QString(), 120, 720, 9375, 5415, 0x00F0E9DF);
  Grid1 = new plat::Grelha(MRG2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setGeometry(plat::twipsRect(120, 120, 9135, 5175));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8);
  Grid1->setFont(f);

  Text1 = new QLineEdit(MRG2);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(plat::twipsRect(120, 360, 1935, 285));
  Text1->setFont(f);
  QPalette tp = Text1->palette();
  tp.setColor(QPalette::Text, plat::oleColor(0x00800000));
  Text1->setPalette(tp);
  Text1->hide();
  // Focus leaving the box is what stores an edit, and eventFilter() is where that is seen. Return
  // takes the same path, since Text1_KeyPress() only moves the focus to the grid.
  Text1->installEventFilter(this);

  MRG3 = Painel(this, QStringLiteral("MRG3"), QString(), 120, 6240, 9375, 855, 0x00C2DFE7);
  Botao2 = janelas::BotaoSimples(MRG3, QStringLiteral("Botao2"), QStringLiteral("Gravar"), 6240, 120, 1455, 615,
                                 kCoresBotao);
  Botao1 = janelas::BotaoSimples(MRG3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7800, 120, 1455, 615,
                                 kCoresBotao);

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Grid1, &plat::Grelha::Click, this, [this] { Grid1_Click(); });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Grid1_DblClick(); });
  connect(Grid1, &plat::Grelha::KeyDown, this, [this](qint16& k, qint16 s) { Grid1_KeyDown(k, s); });
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Text1_KeyPress(Qt::Key_Return); });
}

void BNK72::carregar() {
  comum::CursorEspera();
  Text1->hide();
  // The cell numbers belong to the rows about to be replaced, so they are forgotten. With -1
  // Text1_LostFocus() writes nothing.
  linhaEditada_ = colunaEditada_ = -1;
  Grid1->setRedraw(false);
  Grid1->setRows(1);
  Grid1->setFormatString(QString::fromLatin1(kFormatoManutencaoMov));
  for (int c = 0; c < kColunasManutencaoMov; ++c) Grid1->setColWidth(c, kLarguras[c]);
  QString erro;
  TabelaManutencaoMov tabela;
  tabela.linhas = LerLinhasManutencaoMov(&erro);
  // An unreadable file shows nothing and offers nothing to save.
  Botao2->setEnabled(erro.isEmpty());
  tabela_ = plat::MostrarLinhasSobPedido(*Grid1, std::move(tabela));
  Grid1->setRedraw(true);
  comum::CursorNormal();
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical, kTitulo);
}

void BNK72::Botao1_Click() { close(); }

void BNK72::Botao2_Click() {
  // One save at a time (its message box lets events through).
  if (!Botao2->isEnabled()) return;
  correr([this] { gravar(); });
}

void BNK72::gravar() {
  if (Text1->isVisible()) Text1_LostFocus();  // an edit still in the box belongs to the grid
  // The rows left, in the grid's order.
  std::vector<QStringList> linhas;
  linhas.reserve(size_t(std::max(0, Grid1->Rows() - 1)));
  for (int r = Grid1->FixedRows(); r < Grid1->Rows(); ++r) {
    const QStringList* l = linhaDaTabela(r);
    // A grid row with no table row goes in as an empty list and is not skipped, so that the row
    // number in a reported error still matches the grid.
    linhas.push_back(l ? *l : QStringList());
  }
  comum::CursorEspera();
  // substituidos and estado are looked at separately: the reload depends on the files having been
  // replaced, whatever state is then reported.
  const ResultadoRegravacaoMov res = RegravarMovimentos(linhas);
  // Once the files are replaced the grid shows them: its first column must hold the new
  // numbers, or a second save would move the diary's links a second time.
  if (res.substituidos) carregar();
  comum::CursorNormal();
  switch (res.estado) {
    case ResultadoRegravacaoMov::Gravado:
      Botao2->setCaption(QStringLiteral("Gravado"));
      break;
    case ResultadoRegravacaoMov::CelulaInvalida: {
      // res.linha counts data rows from 1. With one fixed row, data row 3 is grid row 3 + 1 - 1 =
      // 3.
      const int linha = res.linha + Grid1->FixedRows() - 1;
      Grid1->setRow(linha);
      // A bad cell in a fixed column moves the selection to its row only.
      if (res.coluna >= Grid1->FixedCols()) Grid1->setCol(res.coluna);
      plat::MsgBox(res.erro, plat::vbExclamation, kTitulo);
      break;
    }
    case ResultadoRegravacaoMov::Falhou:
      plat::MsgBox(res.erro, plat::vbCritical, kTitulo);
      break;
  }
}

// Only hides the box. Text1_LostFocus() returns at once when the box is hidden, so text not stored
// by then is not written.
void BNK72::Grid1_Click() {
  if (Text1->isVisible()) Text1->hide();
}

void BNK72::Grid1_DblClick() {
  const int r = Grid1->Row(), c = Grid1->Col();
  // The first column names the movement a row came from; it is not edited.
  if (r < Grid1->FixedRows() || r >= Grid1->Rows() || c < Grid1->FixedCols() || c >= Grid1->Cols()) return;
  linhaEditada_ = r;
  colunaEditada_ = c;
  const QRect g = Grid1->geometry();
  // Text1 is a child of MRG2, as the grid is, so the grid's own position is added to that of the
  // cell. With the grid at 120 twips and a CellLeft of 1800, the box starts at 1920.
  Text1->setGeometry(plat::twipsRect(plat::pixelsToTwips(g.x()) + Grid1->CellLeft(),
                                     plat::pixelsToTwips(g.y()) + Grid1->CellTop(), Grid1->CellWidth(),
                                     Grid1->CellHeight()));
  const QStringList* l = linhaDaTabela(r);
  // A stored row may have fewer cells than the grid has columns; value() then gives an empty text.
  Text1->setText(l ? l->value(c) : QString());
  // A cell colour of 0 counts as none set, and the grid's colour is used.
  const quint32 cor = Grid1->CellForeColor() ? Grid1->CellForeColor() : Grid1->ForeColor();
  QPalette tp = Text1->palette();
  tp.setColor(QPalette::Text, plat::oleColor(cor));
  Text1->setPalette(tp);
  Text1->show();
  Text1->raise();
}

// Takes the row out of the grid only. tabela_ keeps it and the file is unchanged until gravar(),
// which collects just the rows still in the grid.
void BNK72::Grid1_KeyDown(qint16& keyCode, qint16) {
  if (keyCode != 46) return;  // Delete: the current row goes at once
  if (Grid1->Rows() - Grid1->FixedRows() <= 1) Grid1->setRows(Grid1->FixedRows());
  else Grid1->RemoveItem(Grid1->Row());
}

void BNK72::Text1_KeyPress(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) Grid1->setFocus(Qt::OtherFocusReason);
}

void BNK72::Text1_LostFocus() {
  if (!Text1->isVisible() || linhaEditada_ < 0) return;
  // Rows may have gone since the box opened: a cell outside the grid takes nothing.
  const qint64 k = Grid1->RowData(linhaEditada_) - 1;
  if (linhaEditada_ < Grid1->Rows() && colunaEditada_ < Grid1->Cols() && tabela_ && k >= 0 &&
      k < qint64(tabela_->size())) {
    // tabela_ points to a const table, so the edit is made on a copy that then replaces it.
    // Whoever still holds the old pointer goes on seeing the old text.
    auto editada = std::make_shared<TabelaManutencaoMov>(*tabela_);
    QStringList& celulas = editada->linhas[size_t(k)];
    while (celulas.size() <= colunaEditada_) celulas << QString();
    celulas[colunaEditada_] = Text1->text();
    tabela_ = std::move(editada);
    Grid1->setTextMatrix(linhaEditada_, colunaEditada_, Text1->text());
  }
  // Cleared before the box is hidden: hiding a focused box can send another FocusOut here, and the
  // check at the top must turn it away.
  linhaEditada_ = colunaEditada_ = -1;
  Text1->hide();
}

bool BNK72::eventFilter(QObject* o, QEvent* e) {
  if (o == Text1 && e->type() == QEvent::FocusOut) Text1_LostFocus();
  return QWidget::eventFilter(o, e);
}

// RowData 5 gives linhas[4], and RowData 0 gives nullptr. The pointer reaches into tabela_, so it
// must not be kept across an edit or a carregar(), which replace the table.
const QStringList* BNK72::linhaDaTabela(int r) const {
  const qint64 k = Grid1->RowData(r) - 1;
  if (!tabela_ || k < 0 || k >= qint64(tabela_->size())) return nullptr;
  return &tabela_->linhas[size_t(k)];
}

void BNK72::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Only growth counts; a window below the design size keeps the design layout. At 12000 twips
  // wide dx is 2400, which makes the grid 11535 wide and puts Botao1 at 10200.
  const int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // Placed from the design values, so a second resize to the same size changes nothing.
  MRG1->Move(120, 120, 9375 + dx, 495);
  MRG2->Move(120, 720, 9375 + dx, 5415 + dy);
  Grid1->setGeometry(plat::twipsRect(120, 120, 9135 + dx, 5175 + dy));
  MRG3->Move(120, 6240 + dy, 9375 + dx, 855);
  Botao2->Move(6240 + dx, 120, 1455, 615);
  Botao1->Move(7800 + dx, 120, 1455, 615);
}

}  // namespace banco
