/*
 * Lists the stored cash movements between two record numbers, one grid row per record and without
 * filtering on status. The constructor builds the grid and, on top of it, a range panel already
 * filled with the whole file's range. Botao2_Click reads the two bounds, limits them to the
 * records present, appends the rows and hides the panel. dispor stretches the grid and its bars
 * with the window and keeps the panel centred.
 */
#include "cash/cax59.h"

#include <cmath>

#include "cash/ficheiros/caixa.h"
#include "cash/janelascaixa.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/janela.h"
#include "platform/recordscan.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace caixa {

namespace {

constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
// Column widths in twips, in the order of the titles given to setFormatString; the two lists must
// change together.
constexpr int kLarguras[8] = {1000, 1100, 500, 1200, 4000, 1000, 1000, 500};

// A plain number: the shortest text of the value in the program locale, no grouping.
QString simples(double v) { return plat::Format(v, QString()); }

// A range bound as typed: a whole number, or nothing when it is none.
std::optional<qint64> limite(const QString& texto) {
  bool ok = false;
  const double v = plat::parseNumber(texto, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The clamp comes before the
  // cast because a double outside the range of qint64 has no defined conversion, and it leaves
  // room for the subtraction done on the bounds later.
  return qint64(std::clamp(plat::roundHalfEven(v), -1e15, 1e15));
}

}  // namespace

Cax59::Cax59(QWidget* parent) : JanelaTrabalho(parent) {
  using namespace janelas;
  caixa::PrepararJanelaCaixa(*this, QStringLiteral("Cax59"), kLargura, kAltura, caixa::kFundoCinza);
  setWindowTitle(QStringLiteral("Form1"));
  plat::maximizar(*this);
  LB1 = janelas::Titulo(this, QStringLiteral("LB1"), QStringLiteral("Base de dados da Caixa"), 120, 120, 9375, 495,
                        13.5, janelas::kFundoJanela, true, QStringLiteral("MS Sans Serif"));
  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 720, 9375, 5535);
  Grid1 = Grelha(LB2, QStringLiteral("Grid1"), 120, 120, 9135, 5295);
  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 6360, 9375, 735);
  Botao1 = BotaoSimples(LB3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7920, 120, 1335, 495);

  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, 5535, 2535);
  janelas::Titulo(Frame1, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar Base de dados da Caixa"), 120, 120,
                  5295, 495, 13.5, janelas::kFundoJanela, true, QStringLiteral("MS Sans Serif"));
  Rotulo(Frame1, QStringLiteral("Label1"), QStringLiteral("Desde o Registo Nº.....:"), 480, 825, 2160, 255);
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 2760, 780, 1455, 345, true);
  Rotulo(Frame1, QStringLiteral("Label2"), QStringLiteral("Até ao Registo Nº.......:"), 480, 1245, 2160, 255);
  Txt2 = CaixaTexto(Frame1, QStringLiteral("Txt2"), 2760, 1200, 1455, 345, true);
  for (ctl::Txt* t : {Txt1, Txt2}) {
    t->setAlinhamento(2);
    t->Font()->setBold(true);
    t->setAplicarFoco(true);
    t->setTexto(QStringLiteral("0"));
  }
  Botao3 = BotaoSimples(Frame1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 1200, 1680, 1455, 615);
  Botao2 = BotaoSimples(Frame1, QStringLiteral("Botao2"), QStringLiteral("Consultar"), 2880, 1680, 1455, 615);
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });

  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral("NReg|Data|Mov.|NºDoc.|Histórico|V.Ent|V.Sai|Sit."));
  for (int c = 0; c < 8; ++c) Grid1->setColWidth(c, kLarguras[c]);
  comum::CursorEspera();
  // Replaces the "0" set above with the whole file as the default range. With no records the end
  // is 0 and the query lists nothing.
  Txt1->setTexto(QStringLiteral("1"));
  Txt2->setTexto(QString::number(NumeroRegistosCaixa()));
  dispor();
  Frame1->show();
  Frame1->raise();
  comum::CursorNormal();
}

void Cax59::Botao2_Click() {
  correr([this] {
    comum::CursorEspera();
    const plat::RecordView caixa(QString::fromLatin1(kFicheiroCaixa), kRegCaxHis.length());
    const qint64 n = caixa.count();
    const std::optional<qint64> de = limite(Txt1->Texto()), ate = limite(Txt2->Texto());
    // Numbers outside 1..N are not read; a start past the end lists nothing.
    const qint64 primeiro = de ? std::max<qint64>(1, *de) : 1;
    // With 50 records, 40 to 60 becomes 40 to 50, which is 11 rows, while 60 to 70 gives 50 - 60 +
    // 1 = -9 and so none. An end that is not a number becomes 0 and also lists nothing.
    const qint64 ultimo = ate ? std::min<qint64>(n, *ate) : 0;
    // A start that is not a number lists nothing, although primeiro fell back to 1.
    const qint64 quantos = de ? std::max<qint64>(0, ultimo - primeiro + 1) : 0;
    // Rows are added below those already in the grid; at first that is row 1, just under the
    // titles.
    int row = Grid1->Rows();
    Grid1->setRows(int(row + quantos));
    plat::LinhaGrelha linha;
    plat::Yielder ceder;
    for (qint64 r = primeiro; r < primeiro + quantos; ++r, ++row) {
      const char* bytes = caixa.record(r);
      // The loop still advances row, so a record that cannot be read leaves its grid row blank and
      // the later ones keep their places.
      if (!bytes) continue;
      const RegCaxHis reg = kRegCaxHis.decode(bytes);
      const RegCaxHis* m = &reg;
      // The same row object serves every record, so it must be emptied before its eight cells are
      // added in column order.
      linha.limpar();
      linha.celula(simples(m->NReg));
      linha.celula(m->Data);
      linha.celula(simples(m->Mov));
      linha.celula(m->NDoc.trimmed());
      linha.celula(m->Historico.trimmed());
      linha.celula(simples(m->VEnt));
      linha.celula(simples(m->VSai));
      linha.celula(simples(m->Sit));
      Grid1->setLinha(row, linha);
      ceder();
    }
    Frame1->hide();
    comum::CursorNormal();
  });
}

// Leaves the window open with the grid as it stands; the panel is not shown again from here.
void Cax59::Botao3_Click() { Frame1->hide(); }

void Cax59::Botao1_Click() { close(); }

void Cax59::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Only growth beyond the design size is shared out; a smaller window keeps the design measures.
  // At 12000 twips wide dx is 2400, so the bars become 11775 wide and Botao1 moves to 10320.
  const int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  LB1->Move(120, 120, 9375 + dx, 495);
  LB2->Move(120, 720, 9375 + dx, 5535 + dy);
  LB3->Move(120, 6360 + dy, 9375 + dx, 735);
  Botao1->Move(7920 + dx, 120, 1335, 495);
  Grid1->setGeometry(plat::twipsRect(120, 120, 9135 + dx, 5295 + dy));
  janelas::Centrar(Frame1);
}

}  // namespace caixa
