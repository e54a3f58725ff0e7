// Rec41 on a small documents folder: the period search (bounds, states, order, the running
// sum), opening a document (no current row, lines clamped, stored totals, replacing the
// view), the panels' paths, read failures, the shared print options, the print routes,
// the resize rules and the look at the design size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QtEndian>

#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "documents/painelimpressaodoc.h"
#include "documents/rec41.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "documents/tests/linhatrocada.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace rec41_test {

using namespace ctl;

using namespace documentos;
using namespace terceiros;
using namespace calvtest;

struct Cab {
  const char* data;
  float sit;
  float doc;
  double total;
  qint32 nplin = 0, nulin = -1;
  float pago = 1;
};

// Headers in order of issue (not of date): 1 and 5 on the bounds of the first quarter,
// 2 annulled, 3 to be received, 4 dated before 3, 6 after the quarter, 7 of an unknown
// state, 8 with no designation and its last line before its first, 9 before the year.
const Cab kCabs[] = {
    {"02-01-2024", 1, 1, 10, 1, 2},      {"15-03-2024", 2, 2, 999, 0, -1}, {"10-02-2024", 1, 2, 20, 3, 3, 0},
    {"05-01-2024", 1, 3, 5.5, 4, 9},     {"31-03-2024", 1, 1, 100, 0, -1}, {"01-04-2024", 1, 1, 7},
    {"20-03-2024", 1.5f, 1, 3},          {"20-03-2024", 1, 0, 0.25, 5, 4}, {"15-12-2023", 1, 2, 1}};

RegRecCab cabecalho(int n) {
  const Cab& c = kCabs[n - 1];
  RegRecCab r;
  r.NReg = n;
  r.Data = QString::fromLatin1(c.data);
  r.Doc = c.doc;
  r.Ndoc = QString::number(100 + n);
  r.Iliq = c.total + 1;  // stored amounts no line sum gives
  r.Desc = 1.5;
  r.TIva = 0.75;
  r.Total = c.total;
  r.NPLin = c.nplin;
  r.NULin = c.nulin;
  r.Codint = n;
  r.Codigo = QStringLiteral("C%1").arg(n);
  r.Nome = QStringLiteral("Entidade %1").arg(n);
  r.Mora1 = QStringLiteral("Rua %1").arg(n);
  r.Mora2 = QStringLiteral("Apartado %1").arg(n);
  r.Loca = QStringLiteral("Terra %1").arg(n);
  r.Contr = QStringLiteral("50000000%1").arg(n);
  r.Prefixo = QStringLiteral("Exmº Sr.");
  r.Funcionario = QStringLiteral("Joana");
  r.CondPgto = QStringLiteral("30 dias");
  r.Pago = c.pago;
  r.Sit = c.sit;
  return r;
}

QByteArray cabecalhos(int ate = int(std::size(kCabs))) {
  QByteArray out;
  for (int n = 1; n <= ate; ++n) out += kRegRecCab.encode(cabecalho(n));
  return out;
}

// Six lines: "Linha 1" .. "Linha 6", price 10 x n.
QByteArray linhas() {
  QByteArray out;
  for (int n = 1; n <= 6; ++n) {
    RegRecLin l;
    l.NReg = n;
    l.Designa = QStringLiteral("Linha %1").arg(n);
    l.Preco = 10.0 * n;
    l.Desc1 = qint16(n);
    l.Desc2 = 0;
    l.Iva = 23;
    l.TotSIva = 1000.5 * n;
    l.ValIva = 2;
    l.TotParcial = 1234.5;
    out += kRegRecLin.encode(l);
  }
  return out;
}

QByteArray designacoes() {
  QByteArray out;
  for (const char* d : {"Recibo", "Factura", "Nota de Crédito"}) {
    RegRecDocs r;
    r.Designacao = QString::fromUtf8(d);
    r.Numero = 10;
    out += kRegRecDocs.encode(r);
  }
  return out;
}

struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    pasta.write(QString::fromLatin1(kFicheiroCabecalhosDoc), cabecalhos());
    pasta.write(QString::fromLatin1(kFicheiroLinhasDoc), linhas());
    pasta.write(QString::fromLatin1(kFicheiroDocumentos), designacoes());
  }
};

QStringList coluna(const plat::Grelha* g, int c) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
  return out;
}

void procurar(Rec41& w, const char* desde, const char* ate) {
  w.Txt4->setTexto(QString::fromLatin1(desde));
  w.Txt5->setTexto(QString::fromLatin1(ate));
  w.Botao2_Click();
}

// Searches the first quarter and opens the document of record n.
void abrir(Rec41& w, int n) {
  procurar(w, "01-01-2024", "31-03-2024");
  const QStringList regs = coluna(w.Grid2, 0);
  const int r = int(regs.indexOf(QString::number(n))) + 1;
  ASSERT_GE(r, 1) << n;
  w.Grid2->setRow(r);
  w.BtImg1_Click(0);
}

QStringList vista(const Rec41& w) {
  QStringList out;
  for (const Txt* t : {w.Txt3, w.CodCli, w.NomeCli, w.MoraCli1, w.MoraCli2, w.LocaCli, w.Txt1, w.Txt2, w.Contrib,
                       w.Data, w.Docum, w.NDoc})
    out << t->Texto();
  for (const ctl::Nimbreluro* t : {w.TotIliq, w.TotDesc, w.TotLiq, w.TotIva, w.TotDoc}) out << t->Caption();
  return out;
}

const QString kSemDocumentos = QStringLiteral("Não existem documentos no periodo referido.");

// The load: the year so far as the period, the period panel open, the grids' columns, the
// view's design texts, three copies offered.
TEST(Rec41, Load) {
  Pasta p;
  Rec41 w;
  EXPECT_EQ(w.Txt4->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w.Txt5->Texto(), QStringLiteral("15-06-2024"));
  EXPECT_TRUE(w.FrCons->isVisibleTo(&w));
  EXPECT_FALSE(w.FrDoc->isVisibleTo(&w));
  EXPECT_FALSE(w.impressao->FrPrint->isVisibleTo(&w));
  ASSERT_EQ(w.Grid2->Cols(), 14);
  const int larguras[14] = {600, 900, 3000, 1000, 1000, 0, 0, 0, 0, 1000, 0, 0, 0, 0};
  const char* titulos[14] = {"NºReg.", "Data", "Entidade", "Documento", "NºDoc.", "Iliquido", "Desconto",
                             "Liquido", "Iva", "Total Doc.", "Soma", "N1Lin", "NuLin", "Data"};
  for (int c = 0; c < 14; ++c) {
    EXPECT_EQ(w.Grid2->ColWidth(c), larguras[c]) << c;
    EXPECT_EQ(w.Grid2->TextMatrix(0, c), QString::fromUtf8(titulos[c])) << c;
  }
  ASSERT_EQ(w.Grid1->Cols(), 8);
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 7), QStringLiteral("Total Parcial"));
  EXPECT_EQ(vista(w), (QStringList{"", "0000", "", "", "", "", "", "Pronto Pgtº.", "000,000,000", "00-00-0000", "",
                                   "", "0.00", "0.00", "0.00", "0.00", "0.00"}));
  EXPECT_EQ(w.impressao->Combo1->currentText(), QStringLiteral("3"));
  EXPECT_EQ(w.impressao->Combo1->count(), 5);
}

// The search function: valid headers dated within the bounds (both counted), in record
// order, a row's fourteen cells and the running sum.
TEST(Rec41, SearchFunctionRows) {
  Pasta p;
  std::vector<QStringList> d;
  const QString erro =
      ProcurarDocumentos(QStringLiteral("02-01-2024"), QStringLiteral("31-03-2024"), [&](const plat::LinhaGrelha& l) {
        QStringList c;
        for (int i = 0; i < l.celulas(); ++i) c << l.celula(i).toString();
        d.push_back(c);
      });
  EXPECT_TRUE(erro.isEmpty());
  ASSERT_EQ(d.size(), 5u);
  EXPECT_EQ(d[0], (QStringList{"1", "02-01-2024", "Entidade 1", "Recibo", "101", "11,00", "1,50", "9,50", "0,75",
                               "10,00", "10,00", "1", "2", "45293"}));
  QStringList regs, somas, docs;
  for (const QStringList& x : d) regs << x[0], somas << x[10], docs << x[3];
  EXPECT_EQ(regs, (QStringList{"1", "3", "4", "5", "8"}));
  EXPECT_EQ(somas, (QStringList{"10,00", "30,00", "35,50", "135,50", "135,75"}));
  // Designation 0 names none (not the one read before it).
  EXPECT_EQ(docs, (QStringList{"Recibo", "Factura", "Nota de Crédito", "Recibo", ""}));
}

// Every cell of every row, the headers read back as the rows are made: negative and zero
// amounts, an empty name, a date that is no date (day 0, listed from no lower bound) and
// numbers of every width, each row made twice and out of order as a grid draws them.
TEST(Rec41, SearchRowsEveryCell) {
  Pasta p;
  QByteArray cab = cabecalhos();
  RegRecCab semData = cabecalho(1);
  semData.NReg = -7;
  semData.Data = QStringLiteral("  -  -    ");
  semData.Nome.clear();
  semData.Iliq = -12.345;
  semData.Desc = 0;
  semData.TIva = -0.005;
  semData.Total = -1234567.5;
  semData.NPLin = 2147483647;
  semData.NULin = -2147483647 - 1;
  cab += kRegRecCab.encode(semData);
  p.pasta.write(QString::fromLatin1(kFicheiroCabecalhosDoc), cab);
  ListaDocumentos lista;
  ASSERT_TRUE(lista.procurar(QStringLiteral("xx-01-2024"), QStringLiteral("31-03-2024")).isEmpty());
  const std::vector<QStringList> esperado = {
      {"1", "02-01-2024", "Entidade 1", "Recibo", "101", "11,00", "1,50", "9,50", "0,75", "10,00", "10,00", "1", "2",
       "45293"},
      {"3", "10-02-2024", "Entidade 3", "Factura", "103", "21,00", "1,50", "19,50", "0,75", "20,00", "30,00", "3", "3",
       "45332"},
      {"4", "05-01-2024", "Entidade 4", "Nota de Crédito", "104", "6,50", "1,50", "5,00", "0,75", "5,50", "35,50", "4",
       "9", "45296"},
      {"5", "31-03-2024", "Entidade 5", "Recibo", "105", "101,00", "1,50", "99,50", "0,75", "100,00", "135,50", "0",
       "-1", "45382"},
      {"8", "20-03-2024", "Entidade 8", "", "108", "1,25", "1,50", "-0,25", "0,75", "0,25", "135,75", "5", "4", "45371"},
      {"9", "15-12-2023", "Entidade 9", "Factura", "109", "2,00", "1,50", "0,50", "0,75", "1,00", "136,75", "0", "-1",
       "45275"},
      {"-7", "  -  -", "", "Recibo", "101", "-12,35", "0,00", "-12,35", "-0,01", "-1.234.567,50", "-1.234.430,75",
       "2147483647", "-2147483648", "0"},
  };
  ASSERT_EQ(lista.tamanho(), qint64(esperado.size()));
  plat::LinhaGrelha l;
  auto celulas = [&](qint64 i) {
    lista.linha(i, l);
    QStringList c;
    for (int k = 0; k < l.celulas(); ++k) c << l.celula(k).toString();
    return c;
  };
  for (qint64 i = qint64(esperado.size()) - 1; i >= 0; --i) EXPECT_EQ(celulas(i), esperado[size_t(i)]) << i;
  for (qint64 i = 0; i < qint64(esperado.size()); ++i) EXPECT_EQ(celulas(i), esperado[size_t(i)]) << i;
  // Outside the list: no cells.
  EXPECT_TRUE(celulas(-1).isEmpty());
  EXPECT_TRUE(celulas(qint64(esperado.size())).isEmpty());
}

// The list's amounts are written as the runtime's "###,##0.00" writes them, half cents and
// large, negative and zero amounts included.
TEST(Rec41, SearchAmountsAsFormat) {
  Pasta p;
  const double valores[] = {0,        -0.004,   2.675,        -2.675,     1.005,         0.125,      1234567.891,
                            -1234.5,  999.995,  1e11 + 0.015, 123456789012345.0, -0.5, 100, 1e-9};
  QByteArray cab;
  for (double v : valores) {
    RegRecCab r = cabecalho(1);
    r.Iliq = v;
    r.Desc = 0;
    r.Total = v;
    cab += kRegRecCab.encode(r);
  }
  p.pasta.write(QString::fromLatin1(kFicheiroCabecalhosDoc), cab);
  QStringList iliq, somas;
  ProcurarDocumentos(QStringLiteral("01-01-2024"), QStringLiteral("31-12-2024"), [&](const plat::LinhaGrelha& l) {
    iliq << l.celula(5).toString();
    somas << l.celula(10).toString();
  });
  QStringList esperado, somasEsperadas;
  double soma = 0;
  for (double v : valores) {
    esperado << plat::Format(v, QStringLiteral("###,##0.00"));
    soma += v;
    somasEsperadas << plat::Format(soma, QStringLiteral("###,##0.00"));
  }
  EXPECT_EQ(iliq, esperado);
  EXPECT_EQ(somas, somasEsperadas);
}

// The period through the window: what is listed, the message and the panel that follows.
TEST(Rec41, SearchPeriods) {
  Pasta p;
  struct Caso {
    const char* desde;
    const char* ate;
    QStringList registos;
  };
  const Caso casos[] = {
      {"02-01-2024", "31-03-2024", {"1", "3", "4", "5", "8"}},  // both bounds listed
      {"03-01-2024", "30-03-2024", {"3", "4", "8"}},
      {"01-04-2024", "01-01-2024", {}},                         // start after end
      {"xx-01-2024", "31-03-2024", {"1", "3", "4", "5", "8", "9"}},  // no lower bound
      {"02-01-2024", "99-99-9999", {}},                         // nothing below day 0
      {"15-03-2024", "15-03-2024", {}},                         // only the annulled one that day
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + " " + c.ate);
    MessageRecorder msgs;
    Rec41 w;
    procurar(w, c.desde, c.ate);
    EXPECT_EQ(coluna(w.Grid2, 0), c.registos);
    EXPECT_EQ(w.Grid2->Row(), 0);
    EXPECT_EQ(w.Txt4->Texto(), QString::fromLatin1(c.desde));
    if (c.registos.isEmpty()) {
      EXPECT_EQ(msgs.texts(), QStringList{kSemDocumentos});
      EXPECT_EQ(msgs.last().title, QStringLiteral("Calvenor2017"));
      EXPECT_TRUE(w.FrCons->isVisibleTo(&w));
      EXPECT_FALSE(w.FrDoc->isVisibleTo(&w));
    } else {
      EXPECT_TRUE(msgs.messages().empty());
      EXPECT_FALSE(w.FrCons->isVisibleTo(&w));
      EXPECT_TRUE(w.FrDoc->isVisibleTo(&w));
    }
  }
}

// Paid or to be received, a valid document is listed; annulled or of another state, never;
// an empty or missing header file lists nothing and says so; a new search starts the sum again.
TEST(Rec41, StatesAndEmptyFiles) {
  Pasta p;
  MessageRecorder msgs;
  Rec41 w;
  procurar(w, "01-01-2000", "31-12-2030");
  EXPECT_EQ(coluna(w.Grid2, 0), (QStringList{"1", "3", "4", "5", "6", "8", "9"}));
  procurar(w, "01-01-2000", "31-12-2030");
  EXPECT_EQ(coluna(w.Grid2, 10).last(), QStringLiteral("143,75"));
  EXPECT_TRUE(msgs.messages().empty());
  for (bool apagar : {false, true}) {
    if (apagar) QFile::remove(p.pasta.file(QString::fromLatin1(kFicheiroCabecalhosDoc)));
    else p.pasta.write(QString::fromLatin1(kFicheiroCabecalhosDoc), QByteArray());
    msgs.clear();
    procurar(w, "01-01-2000", "31-12-2030");
    EXPECT_EQ(w.Grid2->Rows(), 1);
    EXPECT_EQ(msgs.texts(), QStringList{kSemDocumentos});
    EXPECT_TRUE(w.FrCons->isVisibleTo(&w));
  }
}

// Right after a search no row is current: "Confirmar" and a double-click do nothing; a
// picked row opens its document: every field, the designation, the lines, the stored totals.
TEST(Rec41, OpenDocument) {
  Pasta p;
  MessageRecorder msgs;
  Rec41 w;
  procurar(w, "01-01-2024", "31-03-2024");
  const QStringList antes = vista(w);
  w.BtImg1_Click(0);
  emit w.Grid2->DblClick();
  EXPECT_EQ(vista(w), antes);
  EXPECT_TRUE(w.FrDoc->isVisibleTo(&w));
  EXPECT_EQ(w.Grid1->Rows(), 1);

  w.Grid2->setRow(1);
  emit w.Grid2->DblClick();
  EXPECT_FALSE(w.FrDoc->isVisibleTo(&w));
  EXPECT_EQ(vista(w), (QStringList{"Exmº Sr.", "C1", "Entidade 1", "Rua 1", "Apartado 1", "Terra 1", "Joana",
                                   "30 dias", "500000001", "02-01-2024", "Recibo", "101", "11,00", "1,50", "9,50",
                                   "0,75", "10,00"}));
  ASSERT_EQ(w.Grid1->Rows(), 3);
  QStringList l1;
  for (int c = 0; c < 8; ++c) l1 << w.Grid1->TextMatrix(2, c);
  EXPECT_EQ(l1, (QStringList{"Linha 2", "20,00", "2", "0", "23", "2.001,00", "2,00", "1.234,50"}));
  // The list keeps its rows; only a new search shows it again.
  EXPECT_EQ(w.Grid2->Rows(), 6);
  EXPECT_TRUE(msgs.messages().empty());
}

// The document opened is the row's own: sorted the other way, and with its number cell
// written over, the first row still opens the document it stands for.
TEST(Rec41, OpensTheRowsOwnDocument) {
  Pasta p;
  MessageRecorder msgs;
  Rec41 w;
  procurar(w, "01-01-2024", "31-03-2024");
  const QString numero = documentos_teste::TrocarNumeroDaPrimeira(*w.Grid2);
  ASSERT_NE(numero, QStringLiteral("1"));
  w.BtImg1_Click(0);
  EXPECT_EQ(w.NomeCli->Texto(), QStringLiteral("Entidade ") + numero);
  EXPECT_TRUE(msgs.messages().empty());
}

// A second document replaces every field, line and total of the first: record 8 has no
// designation (empty, not the last one read), its last line before its first (no lines)
// and its stored totals; record 4's lines 4..9 are cut to the six lines the file holds.
TEST(Rec41, SecondDocumentReplacesAndLinesClamped) {
  Pasta p;
  MessageRecorder msgs;
  Rec41 w;
  abrir(w, 4);
  EXPECT_EQ(coluna(w.Grid1, 0), (QStringList{"Linha 4", "Linha 5", "Linha 6"}));
  EXPECT_EQ(w.Docum->Texto(), QStringLiteral("Nota de Crédito"));
  abrir(w, 8);
  EXPECT_EQ(vista(w), (QStringList{"Exmº Sr.", "C8", "Entidade 8", "Rua 8", "Apartado 8", "Terra 8", "Joana",
                                   "30 dias", "500000008", "20-03-2024", "", "108", "1,25", "1,50", "-0,25", "0,75",
                                   "0,25"}));
  EXPECT_EQ(w.Grid1->Rows(), 1);
  // A range wholly past the end reads nothing.
  RegRecCab c = cabecalho(1);
  c.NPLin = 7;
  c.NULin = 12;
  QByteArray cab = cabecalhos();
  cab.replace(0, kRegRecCab.length(), kRegRecCab.encode(c));
  p.pasta.write(QString::fromLatin1(kFicheiroCabecalhosDoc), cab);
  abrir(w, 1);
  EXPECT_EQ(w.NomeCli->Texto(), QStringLiteral("Entidade 1"));
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_TRUE(msgs.messages().empty());
}

// The panels' paths: "Cancelar" of the list keeps the view; "Ver Outro Doc." reopens the
// period with the texts last entered; "Cancelar" of the period hides it and the shadow.
TEST(Rec41, PanelPaths) {
  Pasta p;
  MessageRecorder msgs;
  Rec41 w;
  abrir(w, 3);
  const QStringList vistaDoc = vista(w);
  procurar(w, "03-01-2024", "30-03-2024");
  ASSERT_TRUE(w.FrDoc->isVisibleTo(&w));
  w.Grid2->setRow(2);
  w.BtImg1_Click(1);
  EXPECT_FALSE(w.FrDoc->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  EXPECT_EQ(vista(w), vistaDoc);
  EXPECT_EQ(w.Grid1->Rows(), 2);
  w.Botao12_Click();
  EXPECT_TRUE(w.FrCons->isVisibleTo(&w));
  EXPECT_EQ(w.Txt4->Texto(), QStringLiteral("03-01-2024"));
  EXPECT_EQ(w.Txt5->Texto(), QStringLiteral("30-03-2024"));
  w.Botao3_Click();
  EXPECT_FALSE(w.FrCons->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  w.Botao6_Click();
  EXPECT_TRUE(w.impressao->FrPrint->isVisibleTo(&w));
  EXPECT_TRUE(msgs.messages().empty());
}

// A file that cannot be read is named to the user: the search lists nothing, the opening
// leaves the view as it was.
TEST(Rec41, ReadFailuresNameTheFile) {
  {
    Pasta p;
    MessageRecorder msgs;
    QFile::remove(p.pasta.file(QString::fromLatin1(kFicheiroCabecalhosDoc)));
    ASSERT_TRUE(QDir(p.pasta.path()).mkdir(QString::fromLatin1(kFicheiroCabecalhosDoc)));
    Rec41 w;
    procurar(w, "01-01-2024", "31-03-2024");
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains(QString::fromLatin1(kFicheiroCabecalhosDoc))) << msgs.texts()[0].toStdString();
    EXPECT_EQ(w.Grid2->Rows(), 1);
    EXPECT_TRUE(w.FrCons->isVisibleTo(&w));
  }
  {
    Pasta p;
    MessageRecorder msgs;
    Rec41 w;
    procurar(w, "01-01-2024", "31-03-2024");
    QFile::remove(p.pasta.file(QString::fromLatin1(kFicheiroLinhasDoc)));
    ASSERT_TRUE(QDir(p.pasta.path()).mkdir(QString::fromLatin1(kFicheiroLinhasDoc)));
    const QStringList antes = vista(w);
    w.Grid2->setRow(1);
    w.BtImg1_Click(0);
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains(QString::fromLatin1(kFicheiroLinhasDoc))) << msgs.texts()[0].toStdString();
    EXPECT_EQ(vista(w), antes);
    EXPECT_TRUE(w.FrDoc->isVisibleTo(&w));
  }
}

// Resizing adds the growth to the design places; the panels stay centred.
TEST(Rec41, Resize) {
  Pasta p;
  Rec41 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600 + 1800), plat::twipsToPixels(7200 + 900));
  const int dx = plat::pixelsToTwips(w.width()) - 9600, dy = plat::pixelsToTwips(w.height()) - 7200;
  auto geo = [](QWidget* c) { return plat::pixelsToTwips(c->x()); };
  EXPECT_NEAR(plat::pixelsToTwips(w.LB4->y()), 6240 + dy, 15);
  EXPECT_NEAR(plat::pixelsToTwips(w.LB8->y()), 5400 + dy, 15);
  EXPECT_NEAR(plat::pixelsToTwips(w.LB3->height()), 2175 + dy, 15);
  EXPECT_NEAR(plat::pixelsToTwips(w.LB6->width()), 9375 + dx, 15);
  EXPECT_NEAR(geo(w.LB5), 3720 + dx, 15);
  EXPECT_NEAR(geo(w.Txt1), 120, 15);
  EXPECT_NEAR(geo(w.Contrib), 4335 + dx, 15);
  EXPECT_NEAR(geo(w.Label11), 8460 + dx, 15);
  EXPECT_NEAR(geo(w.Botao1), 7680 + dx, 15);
  EXPECT_EQ(w.Grid1->ColWidth(0), 3500 + int(std::lround(dx / 8.0)));
  EXPECT_EQ(w.Grid1->ColWidth(7), 1000 + int(std::lround(dx / 9.0)));
  EXPECT_NEAR(w.FrCons->x() + w.FrCons->width() / 2.0, w.width() / 2.0, 1);
  EXPECT_NEAR(w.FrCons->y() + w.FrCons->height() / 2.0, w.height() / 2.0, 1);
  // Back to the design size: the design places again.
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  EXPECT_EQ(w.Grid1->ColWidth(0), 3500);
  EXPECT_NEAR(geo(w.LB5), 3720, 15);
}

// Disabled until the print panel reads and writes its options.
// The paper model and copies are those of "RecImp.inf", shared with the document form: the
// stored choice shows at the load, and a choice made here is what the file then holds.
TEST(Rec41, SharedPrintOptions) {
  Pasta p;
  MessageRecorder msgs;
  QByteArray imp(2 * kRegistoImpressaoDoc, '\0');
  qToLittleEndian(kModeloA4, imp.data());
  qToLittleEndian(2.0f, imp.data() + kRegistoImpressaoDoc);
  p.pasta.write(QString::fromLatin1(kFicheiroImpressaoDoc), imp);
  Rec41 w;
  EXPECT_TRUE(w.impressao->Option1->isChecked());
  EXPECT_EQ(w.impressao->Combo1->currentText(), QStringLiteral("2"));
  QTest::mouseClick(w.impressao->Option2, Qt::LeftButton);
  ASSERT_TRUE(w.impressao->Option2->isChecked());
  const QByteArray depois = p.pasta.read(QString::fromLatin1(kFicheiroImpressaoDoc));
  ASSERT_GE(depois.size(), kRegistoImpressaoDoc + 4);
  EXPECT_EQ(qFromLittleEndian<float>(depois.constData()), kModeloA5);
  EXPECT_EQ(qFromLittleEndian<float>(depois.constData() + kRegistoImpressaoDoc), 2.0f);
  EXPECT_TRUE(msgs.messages().empty());
}

// Disabled until the print panel and the document printer are complete.
// "Ver Antes" previews what the view shows, titled by its designation, the panel staying
// open; "Imprimir" sends it to the printer and closes the panel and its shadow. Before any
// document is opened the design texts print, with no lines.
TEST(Rec41, PrintRoutes) {
  Pasta p;
  MessageRecorder msgs;
  Rec41 w;
  w.Botao6_Click();
  emit w.impressao->Botao14(1)->Click();
  {
    impressao::VaBvx* v = impressao::VaBvx::instancia();
    ASSERT_TRUE(v);
    const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
    for (const char* texto : {"0000", "000,000,000", "Pronto Pgtº."}) EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_FALSE(t.contains(QStringLiteral("Linha 3")));
  }
  fecharPreview();
  abrir(w, 3);
  w.NomeCli->setTexto(QStringLiteral("Nome mudado"));
  w.Botao6_Click();
  ASSERT_TRUE(w.impressao->Botao14(1));
  emit w.impressao->Botao14(1)->Click();
  EXPECT_EQ(w.impressao->Label24->caption(), QStringLiteral("0"));
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Info->Caption(), QStringLiteral("Visualizar Factura"));
  const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  for (const char* texto : {"Nome mudado", "Linha 3", "Factura"}) EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
  EXPECT_TRUE(w.impressao->FrPrint->isVisibleTo(&w));
  fecharPreview();
  emit w.impressao->Botao14(0)->Click();
  EXPECT_EQ(w.impressao->Label24->caption(), QStringLiteral("1"));
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w.impressao->FrPrint->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
}

// The window at its design size with a document open and with each panel, every caption
// and cell fitting; with CALV_PNG_DIR set, the pictures are saved there.
TEST(Rec41, Look) {
  Pasta p;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  Rec41 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  OlharJanela(w, "rec41_periodo.png");
  procurar(w, "01-01-2024", "31-03-2024");
  OlharJanela(w, "rec41_lista.png");
  w.Grid2->setRow(2);
  w.BtImg1_Click(0);
  OlharJanela(w, "rec41.png");
  w.Botao6_Click();
  OlharJanela(w, "rec41_imprimir.png");
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace rec41_test
