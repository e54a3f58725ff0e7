/*
 * Shows the stored document headers as raw rows in a grid. The constructor builds the controls,
 * reads the file once and maximizes the window; nothing reloads the grid afterwards. The record
 * layout drives the reading: celula turns each field into text by its kind and offset, and record
 * r lands in grid row r, below the titles. dispor then shares out the extra room when the window
 * is larger than its design size.
 */
#include "documents/rec51.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "janelas/janelas.h"
#include "platform/cp1252.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/janela.h"
#include "platform/recordscan.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

namespace {

// Titles go by position: title c stands over field c of kRegRecCab. A field added to or moved in
// that layout needs the same change here and in kColunas.
const char* const kTitulos[Rec51::kColunas] = {
    "NReg",  "Data",  "Doc",   "Ndoc",  "Iliq",    "Desc",        "TIva",      "Total", "NºP Lin", "NºU Lin", "Codint",
    "Codigo", "Nome", "Mora1", "Mora2", "Loca", "Contr", "Prefixo", "Funcionario", "Cond Pgtº", "Pago", "Sit"};

// A number as plain decimal text: the locale's separator, no grouping, only the decimals
// the value needs (a float with the digits it holds).
QString numero(double v) { return plat::Format(v, QString()); }

// One field of a header record as the grid shows it: texts as stored, trailing blanks
// kept (only the zeros of a never-written record dropped).
void celula(plat::LinhaGrelha& linha, const char* p, const plat::FieldInfo& c) {
  // A field may start at any byte of the record, so numbers are read through qFromLittleEndian,
  // which needs no alignment and works whatever the host's byte order.
  const char* q = p + c.offset;
  switch (c.kind) {
    case plat::FieldKind::Int16:
      linha.celula(QString::number(qFromLittleEndian<qint16>(q)));
      break;
    case plat::FieldKind::Int32:
      linha.celula(QString::number(qFromLittleEndian<qint32>(q)));
      break;
    case plat::FieldKind::Float32:
      // Widening the float directly would show its binary tail: a stored 0.1 would become
      // 0.100000001490116. Seven significant digits bring it back to 0.1 before formatting.
      linha.celula(numero(QString::number(qFromLittleEndian<float>(q), 'g', 7).toDouble()));
      break;
    case plat::FieldKind::Float64:
      linha.celula(numero(qFromLittleEndian<double>(q)));
      break;
    case plat::FieldKind::Text: {
      int n = c.width;
      while (n > 0 && q[n - 1] == '\0') --n;
      // The decode takes an explicit length because a text that fills its field has no closing
      // zero.
      linha.celula(plat::cp1252::decode(q, n));
      break;
    }
    default:
      // An unknown kind still adds an empty cell, otherwise the later fields would slide one
      // column to the left.
      linha.celula(QStringView());
      break;
  }
}

}  // namespace

Rec51::Rec51(QWidget* parent) : JanelaTrabalho(parent) {
  comum::CursorEspera();
  janelas::PrepararJanela(*this, QStringLiteral("Rec51"), kLarguraDesenho, kAlturaDesenho);
  setWindowTitle(QStringLiteral("Bases de dados de Documentos Emitidos"));
  criarControlos();
  comum::CursorNormal();
  carregar();
  plat::maximizar(*this);
}

void Rec51::criarControlos() {
  using namespace janelas;
  LB1 = Titulo(this, QStringLiteral("LB1"), QStringLiteral("Bases de dados de Documentos Emitidos"), 120, 120, 9375,
               495, 13.5, kFundoJanela);
  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 720, 9375, 5415);
  Grid1 = new plat::Grelha(LB2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setGeometry(plat::twipsRect(120, 120, 9135, 5175));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8);
  Grid1->setFont(f);
  Grid1->setForeColor(kAzul);
  Grid1->setForeColorFixed(kAzul);
  Grid1->setBackColorFixed(kFundoPainel);
  Grid1->setCols(kColunas);
  Grid1->setRows(1);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(1);
  for (int c = 0; c < kColunas; ++c) Grid1->setTextMatrix(0, c, QString::fromUtf8(kTitulos[c]));
  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 6240, 9375, 855);
  Botao1 = BotaoSimples(LB3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7800, 120, 1455, 615);
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
}

// A failed read is reported only after the redraw and the cursor are restored, and the rows read
// until then stay in the grid.
void Rec51::carregar() {
  comum::CursorEspera();
  const QString f = QString::fromLatin1(kFicheiroCabecalhosDoc);
  QString erro = terceiros::RazaoIlegivel(f);
  if (!erro.isEmpty()) {
    erro = terceiros::TextoFalhaLeitura(f, erro);
  } else {
    const plat::RecordView v(f, kRegRecCab.length());
    const std::vector<plat::FieldInfo> campos = kRegRecCab.fields();
    // One row more than the records is needed for the titles, and n + 1 must still fit an int.
    const qint64 n = std::min<qint64>(v.count(), std::numeric_limits<int>::max() - 1);
    Grid1->setRedraw(false);
    Grid1->setRows(int(n) + 1);
    plat::LinhaGrelha linha;
    const bool lido = !v.isOpen() || v.forEach([&](qint64 r, const char* p) {
      // The grid has rows only for the n records counted above, so the walk ends before writing
      // past the last one.
      if (r > n) return false;
      // The same row buffer serves every record; without clearing, cells would pile up from one
      // record to the next.
      linha.limpar();
      for (const plat::FieldInfo& c : campos) celula(linha, p, c);
      Grid1->setLinha(int(r), linha);
      return true;
    });
    Grid1->setRedraw(true);
    if (!lido) erro = terceiros::TextoFalhaLeitura(f, QStringLiteral("leitura interrompida"));
  }
  comum::CursorNormal();
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
}

// The design places plus the excess of the inner size over the design size.
void Rec51::dispor() {
  // Nothing can be placed until criarControlos has made the grid.
  if (!Grid1) return;
  // Below the design size the panels keep their design places.
  const int dx = std::max(0, plat::pixelsToTwips(width()) - kLarguraDesenho);
  const int dy = std::max(0, plat::pixelsToTwips(height()) - kAlturaDesenho);
  // With an inner width of 12000 twips dx is 2400: the title grows to 11775, the grid to 11535,
  // and the button moves to 10200 and keeps its distance from the right edge.
  LB1->Move(120, 120, 9375 + dx, 495);
  LB2->Move(120, 720, 9375 + dx, 5415 + dy);
  Grid1->setGeometry(plat::twipsRect(120, 120, 9135 + dx, 5175 + dy));
  LB3->Move(120, 6240 + dy, 9375 + dx, 855);
  Botao1->Move(7800 + dx, 120, 1455, 615);
}

void Rec51::Botao1_Click() {
  hide();
  close();
}

}  // namespace documentos
