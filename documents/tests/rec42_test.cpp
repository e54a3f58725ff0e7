// Rec42 on a small documents folder: the period search through the window (bounds, states,
// reversed period, no designation, the running sum), the print options read at the load
// and kept when chosen, the reprint of the current row's stored document, the list's print
// (rows, pages, footer) and the look at the design size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "common/datas.h"
#include "common/extenso.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "documents/impressaodocumento.h"
#include "documents/ficheiros/listadocumentos.h"
#include "documents/listagemdocumentos.h"
#include "documents/painelimpressaodoc.h"
#include "documents/rec42.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "documents/tests/linhatrocada.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/programfolder.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"

namespace rec42_test {

using impressao::IndiceSpool;
using impressao::ResultadoListagem;
using impressao::VaBvx;

using comum::ValorData;
using comum::ValorPorExtenso;

using namespace documentos;
using namespace terceiros;
using namespace calvtest;

struct Cab {
  const char* data;
  float sit;
  float doc;
  double total;
  qint32 nplin = 0, nulin = -1;
};

// In order of issue: 1 and 5 on the bounds of the first quarter, 2 annulled, 3 with three
// lines, 4 dated before 3, 6 after the quarter, 7 of state 3.0, 8 of type 0, 9 before the year.
const Cab kCabs[] = {{"01-01-2024", 1, 1, 10, 1, 1},  {"15-03-2024", 2, 2, 999},     {"10-02-2024", 1, 2, 20, 2, 4},
                     {"05-01-2024", 1, 3, 5.5},       {"31-03-2024", 1, 1, 100},     {"01-04-2024", 1, 1, 7},
                     {"20-03-2024", 3, 1, 3},         {"20-03-2024", 1, 0, 0.25},    {"31-12-2023", 1, 2, 1}};

RegRecCab cabecalho(int n) {
  const Cab& c = kCabs[n - 1];
  RegRecCab r;
  r.NReg = n;
  r.Data = QString::fromLatin1(c.data);
  r.Doc = c.doc;
  r.Ndoc = QString::number(100 + n);
  r.Iliq = c.total + 2;
  r.Desc = 2;
  r.TIva = 0.5;
  r.Total = c.total;
  r.NPLin = c.nplin;
  r.NULin = c.nulin;
  r.Codigo = QStringLiteral("C%1").arg(n);
  r.Nome = QStringLiteral("Entidade %1").arg(n);
  r.Prefixo = QStringLiteral("Exmº Sr.");
  r.Sit = c.sit;
  return r;
}

QByteArray linhas() {
  QByteArray out;
  for (int n = 1; n <= 4; ++n) {
    RegRecLin l;
    l.NReg = n;
    l.Designa = QStringLiteral("Linha %1").arg(n);
    l.Preco = 10.0 * n;
    l.Iva = 23;
    l.TotSIva = 10.0 * n;
    l.TotParcial = 12.3 * n;
    out += kRegRecLin.encode(l);
  }
  return out;
}

struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    QByteArray cabs, docs;
    for (int n = 1; n <= int(std::size(kCabs)); ++n) cabs += kRegRecCab.encode(cabecalho(n));
    for (const char* d : {"Recibo", "Factura", "Nota de Crédito"}) {
      RegRecDocs r;
      r.Designacao = QString::fromUtf8(d);
      docs += kRegRecDocs.encode(r);
    }
    pasta.write(QString::fromLatin1(kFicheiroCabecalhosDoc), cabs);
    pasta.write(QString::fromLatin1(kFicheiroLinhasDoc), linhas());
    pasta.write(QString::fromLatin1(kFicheiroDocumentos), docs);
  }
};

QStringList coluna(const plat::Grelha* g, int c) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
  return out;
}

void procurar(Rec42& w, const char* desde, const char* ate) {
  w.Txt1->setTexto(QString::fromLatin1(desde));
  w.Txt2->setTexto(QString::fromLatin1(ate));
  emit w.Botao2->Click();
}

QString montante(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

const QString kVia = QStringLiteral("Documento processado por computador - ");

// The load: the year so far, the period panel in front, the grid's fourteen columns, the
// panels' captions; no "RecImp.inf" shows A-5 and three copies, and none is written.
TEST(Rec42, Load) {
  Pasta p;
  MessageRecorder msgs;
  Rec42 w;
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("15-06-2024"));
  EXPECT_TRUE(w.FrCons->isVisibleTo(&w));
  EXPECT_FALSE(w.impressao->FrPrint->isVisibleTo(&w));
  EXPECT_FALSE(w.FrPrint2->isVisibleTo(&w));
  ASSERT_EQ(w.Grid1->Cols(), 14);
  EXPECT_EQ(w.Grid1->Rows(), 1);
  const int larguras[14] = {800, 1000, 3500, 1500, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 0, 0, 0};
  const char* titulos[14] = {"NºReg.", "Data", "Entidade", "Documento", "NºDoc.", "Iliquido", "Desconto",
                             "Liquido", "Iva", "Total Doc.", "Soma", "N1Lin", "NuLin", "Data"};
  for (int c = 0; c < 14; ++c) {
    EXPECT_EQ(w.Grid1->ColWidth(c), larguras[c]) << c;
    EXPECT_EQ(w.Grid1->TextMatrix(0, c), QString::fromUtf8(titulos[c])) << c;
  }
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Relação de Documentos Emitidos"));
  EXPECT_EQ(w.Nimbreluro1->Caption(), QStringLiteral("Consultar Documentos Emitidos"));
  EXPECT_EQ(w.impressao->Nimbreluro1->objectName(), QStringLiteral("Nimbreluro2"));
  EXPECT_EQ(w.impressao->Nimbreluro1->Caption(), QStringLiteral("Imprimir o Documento"));
  EXPECT_EQ(w.Nimbreluro3->Caption(), QStringLiteral("Imprimir o Mapa"));
  const char* botoes16[6] = {"Cancelar", "Ver Antes", "Imprimir", "Cancelar", "Ver Antes", "Imprimir"};
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(w.Botao16(i)) << i;
    EXPECT_EQ(w.Botao16(i)->objectName(), QStringLiteral("Botao16_%1").arg(i));
    EXPECT_EQ(w.Botao16(i)->Caption(), QString::fromLatin1(botoes16[i])) << i;
  }
  EXPECT_EQ(w.Botao16(6), nullptr);
  EXPECT_EQ(w.impressao->Label24->objectName(), QStringLiteral("Label3"));
  EXPECT_EQ(w.impressao->Label24->caption(), QStringLiteral("0"));
  EXPECT_EQ(w.Label4->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("Label25")));
  EXPECT_EQ(w.impressao->Combo1->count(), 5);
  EXPECT_EQ(w.impressao->Combo1->currentText(), QStringLiteral("3"));
  EXPECT_TRUE(w.impressao->Option2->isChecked());
  EXPECT_FALSE(p.pasta.exists(QString::fromLatin1(kFicheiroImpressaoDoc)));
  EXPECT_TRUE(msgs.messages().empty());
}

// The search: valid headers (state exactly 1) dated within the bounds, both counted, in
// record order; a reversed period lists nothing; type 0 leaves the designation empty.
TEST(Rec42, Search) {
  Pasta p;
  MessageRecorder msgs;
  Rec42 w;
  const struct {
    const char* desde;
    const char* ate;
    QStringList registos;
  } casos[] = {
      {"01-01-2024", "31-03-2024", {"1", "3", "4", "5", "8"}},
      {"02-01-2024", "30-03-2024", {"3", "4", "8"}},
      {"31-03-2024", "31-03-2024", {"5"}},
      {"31-03-2024", "01-01-2024", {}},
      {"01-01-2023", "31-12-2024", {"1", "3", "4", "5", "6", "8", "9"}},
      {"01-01-2024", "xx", {}},  // no date: day 0
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desde + std::string(" ") + c.ate);
    procurar(w, c.desde, c.ate);
    EXPECT_EQ(coluna(w.Grid1, 0), c.registos);
    EXPECT_FALSE(w.FrCons->isVisibleTo(&w));
    EXPECT_FALSE(w.SB1->isVisibleTo(&w));
    double soma = 0;
    for (const QString& reg : c.registos) soma += kCabs[reg.toInt() - 1].total;
    if (!c.registos.isEmpty()) {
      EXPECT_EQ(coluna(w.Grid1, 10).last(), montante(soma));
    }
  }
  procurar(w, "01-01-2024", "31-03-2024");
  EXPECT_EQ(coluna(w.Grid1, 3), (QStringList{"Recibo", "Factura", "Nota de Crédito", "Recibo", ""}));
  EXPECT_EQ(coluna(w.Grid1, 1), (QStringList{"01-01-2024", "10-02-2024", "05-01-2024", "31-03-2024", "20-03-2024"}));
  EXPECT_EQ(coluna(w.Grid1, 10), (QStringList{montante(10), montante(30), montante(35.5), montante(135.5),
                                              montante(135.75)}));
  // Liquido is gross minus discounts: the stored gross is total + 2, the discounts 2.
  EXPECT_EQ(coluna(w.Grid1, 7), coluna(w.Grid1, 9));
  EXPECT_EQ(w.Grid1->TextMatrix(2, 11), QStringLiteral("2"));
  EXPECT_EQ(w.Grid1->TextMatrix(2, 12), QStringLiteral("4"));
  EXPECT_TRUE(msgs.messages().empty());
}

// A headers file that cannot be read is told, naming it; the list stays empty.
TEST(Rec42, SearchReadFailureIsTold) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QString::fromLatin1(kFicheiroCabecalhosDoc)));
  MessageRecorder msgs;
  Rec42 w;
  procurar(w, "01-01-2024", "31-12-2024");
  EXPECT_EQ(w.Grid1->Rows(), 1);
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QString::fromLatin1(kFicheiroCabecalhosDoc))) << msgs.texts()[0].toStdString();
}

// "RecImp.inf" at the load: model 1 A-4, 0 A-5, another A-4; copies 1..5 shown, others "3";
// the file is left as it was.
TEST(Rec42, PrintOptionsAtLoad) {
  const QByteArray z(124, '\0');
  const struct {
    const char* nome;
    QByteArray ficheiro;
    bool a4;
    const char* vias;
  } casos[] = {
      {"A-4, 4 copies", f32(1) + z + f32(4), true, "4"},  {"A-5, 7 copies", f32(0) + z + f32(7), false, "3"},
      {"A-4, 0 copies", f32(1) + z + f32(0), true, "3"},  {"model 5, 2 copies", f32(5) + z + f32(2), true, "2"},
      {"model only", f32(0), false, "3"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Pasta p;
    MessageRecorder msgs;
    p.pasta.write(QString::fromLatin1(kFicheiroImpressaoDoc), c.ficheiro);
    Rec42 w;
    EXPECT_EQ(w.impressao->Option1->isChecked(), c.a4);
    EXPECT_EQ(w.impressao->Option2->isChecked(), !c.a4);
    EXPECT_EQ(w.impressao->Combo1->currentText(), QString::fromLatin1(c.vias));
    EXPECT_EQ(p.pasta.read(QString::fromLatin1(kFicheiroImpressaoDoc)), c.ficheiro);
    EXPECT_TRUE(msgs.messages().empty());
  }
}

// A model clicked and a number picked are stored at once; a failed write names the file.
TEST(Rec42, PrintOptionsStored) {
  Pasta p;
  MessageRecorder msgs;
  Rec42 w;
  const QString f = QString::fromLatin1(kFicheiroImpressaoDoc);
  QTest::mouseClick(w.impressao->Option1, Qt::LeftButton);
  ASSERT_TRUE(w.impressao->Option1->isChecked());
  EXPECT_EQ(p.pasta.read(f).left(4), f32(1));
  QComboBox* c = w.impressao->Combo1;
  c->setCurrentIndex(3);
  emit c->activated(3);
  QByteArray b = p.pasta.read(f);
  ASSERT_GE(b.size(), kRegistoImpressaoDoc + 4);
  EXPECT_EQ(b.mid(kRegistoImpressaoDoc, 4), f32(4));
  QTest::mouseClick(w.impressao->Option2, Qt::LeftButton);
  b = p.pasta.read(f);
  EXPECT_EQ(b.left(4), f32(0));
  EXPECT_EQ(b.mid(kRegistoImpressaoDoc, 4), f32(4));
  EXPECT_TRUE(msgs.messages().empty());
  {
    ReadOnlyFolder so(p.pasta.path());
    QTest::mouseClick(w.impressao->Option1, Qt::LeftButton);
    c->setCurrentIndex(1);
    emit c->activated(1);
  }
  ASSERT_EQ(msgs.texts().size(), 2);
  for (const QString& t : msgs.texts()) EXPECT_TRUE(t.contains(f)) << t.toStdString();
}

// The current row's stored document to the preview (the panel stays), then to the printer
// (the panel and its shadow close).
TEST(Rec42, ReprintThroughTheWindow) {
  Pasta p;
  MessageRecorder msgs;
  Rec42 w;
  procurar(w, "01-01-2024", "31-03-2024");
  w.Grid1->setRow(2);  // header 3, "Factura" 103, lines 2..4
  w.impressao->Option1->setChecked(true);
  w.impressao->Combo1->setCurrentIndex(0);
  emit w.Botao5->Click();
  EXPECT_TRUE(w.impressao->FrPrint->isVisibleTo(&w));
  emit w.Botao16(1)->Click();
  EXPECT_EQ(w.impressao->Label24->caption(), QStringLiteral("0"));
  {
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    const IndiceSpool s = IndiceSpool::ler(v->Directorio->caption());
    EXPECT_EQ(s.ultimaPagina(), 1);
    const QStringList t = s.textosDaPagina(1);
    for (const char* texto : {"Factura", "Nº 103", "Linha 2", "Linha 3", "Linha 4", "Entidade 3", "10-02-2024"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
    EXPECT_FALSE(t.contains(QStringLiteral("Linha 1")));
    EXPECT_TRUE(t.contains(kVia + QStringLiteral("Original")));
  }
  EXPECT_TRUE(w.impressao->FrPrint->isVisibleTo(&w));
  fecharPreview();
  EXPECT_TRUE(msgs.messages().empty());
  emit w.Botao16(2)->Click();
  EXPECT_EQ(w.impressao->Label24->caption(), QStringLiteral("1"));
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w.impressao->FrPrint->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  emit w.Botao5->Click();
  emit w.Botao16(0)->Click();
  EXPECT_FALSE(w.impressao->FrPrint->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
}

// The reprint is of the row's own document: sorted the other way, and with its number
// cell written over, the current row still prints the document it stands for.
TEST(Rec42, ReprintsTheRowsOwnDocument) {
  Pasta p;
  MessageRecorder msgs;
  Rec42 w;
  procurar(w, "01-01-2024", "31-03-2024");
  const QString numero = documentos_teste::TrocarNumeroDaPrimeira(*w.Grid1);
  ASSERT_NE(numero, QStringLiteral("1"));
  w.impressao->Option1->setChecked(true);
  w.impressao->Combo1->setCurrentIndex(0);
  emit w.Botao5->Click();
  emit w.Botao16(1)->Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const QStringList t = IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  EXPECT_TRUE(t.contains(QStringLiteral("Entidade ") + numero));
  EXPECT_FALSE(t.contains(QStringLiteral("Entidade 1")));
  fecharPreview();
  EXPECT_TRUE(msgs.messages().empty());
}

// No row: every copy with empty texts, zero amounts and the words of zero.
TEST(Rec42, ReprintOfNoRow) {
  Pasta p;
  MessageRecorder msgs;
  Rec42 w;
  procurar(w, "31-03-2024", "01-01-2024");
  ASSERT_EQ(w.Grid1->Rows(), 1);
  w.impressao->Option1->setChecked(true);
  w.impressao->Combo1->setCurrentIndex(1);
  emit w.Botao5->Click();
  emit w.Botao16(1)->Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const IndiceSpool s = IndiceSpool::ler(v->Directorio->caption());
  EXPECT_EQ(s.ultimaPagina(), 2);
  const QString zero = plat::FormatCurrency(0);
  // Zero in words is the empty text: the line keeps "São:" alone.
  ASSERT_EQ(ValorPorExtenso(0), QString());
  const QString extenso = QStringLiteral("São:");
  for (qint16 pg : {1, 2}) {
    const QStringList t = s.textosDaPagina(pg);
    EXPECT_EQ(t.count(zero), 5) << pg;
    EXPECT_TRUE(t.contains(extenso)) << pg;
    EXPECT_TRUE(t.contains(QStringLiteral("Nº"))) << pg;
    EXPECT_FALSE(t.contains(QStringLiteral("Entidade 1"))) << pg;
  }
  fecharPreview();
  EXPECT_TRUE(msgs.messages().empty());
}

// Six copies of a stored document: the fifth title on the fifth and the sixth.
TEST(Rec42, SixCopiesRepeatTheFifthTitle) {
  Pasta p;
  DocumentoImpresso d;
  ASSERT_EQ(DocumentoGuardado(3, d), QString());
  const ResultadoListagem res = EscreverDocumento(d, {true, 6, OrigemImpressaoDoc::Ficheiros});
  ASSERT_TRUE(res.ok);
  const IndiceSpool s = IndiceSpool::ler(res.spool);
  ASSERT_EQ(s.ultimaPagina(), 6);
  const char* titulos[6] = {"Original", "Duplicado", "Contabilidade", "Recibo", "Cópia de Recibo", "Cópia de Recibo"};
  for (qint16 pg = 1; pg <= 6; ++pg) {
    EXPECT_TRUE(s.textosDaPagina(pg).contains(kVia + QString::fromUtf8(titulos[pg - 1]))) << pg;
    EXPECT_TRUE(s.textosDaPagina(pg).contains(QStringLiteral("Linha 3"))) << pg;
  }
}

std::vector<LinhaListagemDocumentos> linhasLista(int n) {
  std::vector<LinhaListagemDocumentos> out;
  for (int i = 1; i <= n; ++i)
    out.push_back({QStringLiteral("01-02-2024"), QStringLiteral("Entidade %1").arg(i), QStringLiteral("Recibo"),
                   QString::number(i), QStringLiteral("1,00"), QStringLiteral("0,00"), QStringLiteral("0,23"),
                   QStringLiteral("1,23")});
  return out;
}

// 42 rows a page; the footer one row under the page's last row; a list filling its page
// ends on a page with its head alone.
TEST(Rec42, ListPages) {
  Pasta p;
  const struct {
    int linhas;
    qint16 paginas;
    int linhasUltima;
    double rodapeUltima;
  } casos[] = {{0, 1, 0, 6.0}, {41, 1, 41, 26.5}, {42, 2, 0, 6.0}, {43, 2, 1, 6.5}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linhas);
    const ResultadoListagem res = ImprimirDocumentosEmitidos(linhasLista(c.linhas), QStringLiteral("01-01-2024"),
                                                             QStringLiteral("30-06-2024"));
    ASSERT_TRUE(res.ok);
    EXPECT_EQ(res.paginas, c.paginas);
    const IndiceSpool s = IndiceSpool::ler(res.spool);
    ASSERT_EQ(s.ultimaPagina(), c.paginas);
    for (qint16 pg = 1; pg <= c.paginas; ++pg) {
      const auto es = s.elementosDaPagina(pg);
      auto com = [&](const QString& t) {
        return std::count_if(es.begin(), es.end(), [&](const impressao::RegElementoImpressao& e) { return e.Texto == t; });
      };
      EXPECT_EQ(com(QStringLiteral("Relação de Documentos Emitidos")), 1) << pg;
      EXPECT_EQ(com(QStringLiteral("Desde 01-01-2024 até 30-06-2024")), 1) << pg;
      EXPECT_EQ(com(QStringLiteral("Total Doc.")), 1) << pg;
      const QString rodape = QStringLiteral("Página nº %1 de %2").arg(pg).arg(c.paginas);
      ASSERT_EQ(com(rodape), 1) << pg;
      const auto r = std::find_if(es.begin(), es.end(), [&](const auto& e) { return e.Texto == rodape; });
      const int linhas = int(com(QStringLiteral("Recibo")));
      EXPECT_EQ(linhas, pg < c.paginas ? 42 : c.linhasUltima) << pg;
      EXPECT_NEAR(r->Y1, pg < c.paginas ? 27.0 : c.rodapeUltima, 1e-9) << pg;
      EXPECT_NEAR(r->Y2, r->Y1 + 0.5, 1e-9);
      EXPECT_NEAR(r->X1, 1.0, 1e-9);
      EXPECT_NEAR(r->X2, 20.3, 1e-9);
    }
  }
  // A row's eight cells in their columns.
  const ResultadoListagem res =
      ImprimirDocumentosEmitidos(linhasLista(1), QStringLiteral("a"), QStringLiteral("b"));
  const auto es = IndiceSpool::ler(res.spool).elementosDaPagina(1);
  const auto e = std::find_if(es.begin(), es.end(), [](const auto& x) { return x.Texto == QStringLiteral("1,23"); });
  ASSERT_NE(e, es.end());
  EXPECT_NEAR(e->X1, 18.0, 1e-9);
  EXPECT_NEAR(e->X2, 20.3, 1e-9);
  EXPECT_NEAR(e->Y1, 5.5, 1e-9);
  EXPECT_NEAR(e->Y2, 6.0, 1e-9);
}

// The list's print through the window: the grid's columns as shown, the period as typed
// now; the preview leaves the panel open, the printer closes it.
TEST(Rec42, ListPrintThroughTheWindow) {
  Pasta p;
  MessageRecorder msgs;
  Rec42 w;
  procurar(w, "01-01-2024", "31-03-2024");
  w.Txt2->setTexto(QStringLiteral("30-06-2024"));
  emit w.Botao6->Click();
  EXPECT_TRUE(w.FrPrint2->isVisibleTo(&w));
  emit w.Botao16(4)->Click();
  EXPECT_EQ(w.Label4->caption(), QStringLiteral("0"));
  {
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    const QStringList t = IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
    for (const char* texto : {"Desde 01-01-2024 até 30-06-2024", "Entidade 3", "10-02-2024", "Nota de Crédito", "103",
                              "Página nº 1 de 1"})
      EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
    // Neither the register number nor the running sum is printed.
    EXPECT_FALSE(t.contains(montante(135.75)));
  }
  EXPECT_TRUE(w.FrPrint2->isVisibleTo(&w));
  fecharPreview();
  EXPECT_TRUE(msgs.messages().empty());
  emit w.Botao16(5)->Click();
  EXPECT_EQ(w.Label4->caption(), QStringLiteral("1"));
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w.FrPrint2->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
}

// The list's print takes each row's own document in the grid's order: unsorted and sorted
// the other way, with the first row's entity cell written over, the rows print as the grid
// showed them before the write.
TEST(Rec42, ListPrintTakesTheRowsOwnDocuments) {
  const int kImpressas[] = {1, 2, 3, 4, 5, 6, 8, 9};
  for (const bool ordenada : {false, true}) {
    SCOPED_TRACE(ordenada);
    Pasta p;
    MessageRecorder msgs;
    Rec42 w;
    procurar(w, "01-01-2024", "31-03-2024");
    ASSERT_EQ(w.Grid1->Rows(), 6);
    if (ordenada) documentos_teste::TrocarNumeroDaPrimeira(*w.Grid1);
    EXPECT_EQ(w.Grid1->TextMatrix(1, 2), ordenada ? QStringLiteral("Entidade 8") : QStringLiteral("Entidade 1"));
    std::vector<QStringList> esperadas;
    for (int r = 1; r < w.Grid1->Rows(); ++r) {
      QStringList l;
      for (int c : kImpressas)
        if (!w.Grid1->TextMatrix(r, c).isEmpty()) l << w.Grid1->TextMatrix(r, c);
      esperadas.push_back(l);
    }
    w.Grid1->setTextMatrix(1, 2, QStringLiteral("Escrito por cima"));
    emit w.Botao6->Click();
    emit w.Botao16(4)->Click();
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    const auto es = IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1);
    std::vector<QStringList> impressas(esperadas.size());
    for (size_t j = 0; j < impressas.size(); ++j) {
      std::vector<impressao::RegElementoImpressao> linha;
      std::copy_if(es.begin(), es.end(), std::back_inserter(linha), [&](const auto& e) {
        return std::abs(e.Y1 - (5.5 + 0.5 * double(j))) < 1e-9 && !e.Texto.isEmpty();
      });
      std::sort(linha.begin(), linha.end(), [](const auto& a, const auto& b) { return a.X1 < b.X1; });
      for (const auto& e : linha) impressas[j] << e.Texto;
    }
    EXPECT_EQ(impressas, esperadas);
    fecharPreview();
    EXPECT_TRUE(msgs.messages().empty());
  }
}

// Panels from the button bar, and the resize rule.
TEST(Rec42, PanelsAndResize) {
  Pasta p;
  Rec42 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  emit w.Botao3->Click();
  EXPECT_FALSE(w.FrCons->isVisible());
  emit w.Botao4->Click();
  EXPECT_TRUE(w.FrCons->isVisible());
  const int dx = 1500, dy = 900;
  w.resize(plat::twipsToPixels(9600 + dx), plat::twipsToPixels(7200 + dy));
  QApplication::processEvents();
  auto twips = [](int px) { return plat::pixelsToTwips(px); };
  EXPECT_NEAR(twips(w.LB1->width()), 9360 + dx, 15);
  EXPECT_NEAR(twips(w.LB2->height()), 5520 + dy, 15);
  EXPECT_NEAR(twips(w.LB3->y()), 6345 + dy, 15);
  EXPECT_NEAR(twips(w.Botao1->x()), 7560 + dx, 15);
  EXPECT_NEAR(twips(w.Botao6->x()), 2040 + dx, 15);
  EXPECT_NEAR(twips(w.Image1(1)->height()), 6000 + dy, 15);
  EXPECT_NEAR(w.FrCons->x() + w.FrCons->width() / 2.0, w.width() / 2.0, 1);
  EXPECT_NEAR(w.FrPrint2->y() + w.FrPrint2->height() / 2.0, w.height() / 2.0, 1);
  EXPECT_EQ(w.Grid1->ColWidth(2), 3500);
}

// The window at its design size with rows and each panel, every caption and cell fitting;
// with CALV_PNG_DIR set, the pictures and a page of the list are saved there.
TEST(Rec42, Look) {
  Pasta p;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  Rec42 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  OlharJanela(w, "rec42_periodo.png");
  procurar(w, "01-01-2023", "31-12-2024");
  OlharJanela(w, "rec42.png");
  emit w.Botao5->Click();
  OlharJanela(w, "rec42_documento.png");
  emit w.Botao16(0)->Click();
  emit w.Botao6->Click();
  OlharJanela(w, "rec42_mapa.png");
  if (!dir.isEmpty()) {
    const ResultadoListagem res = ImprimirDocumentosEmitidos(linhasLista(43), w.Txt1->Texto(), w.Txt2->Texto());
    QFile::copy(res.spool, QDir(dir).filePath(QStringLiteral("rec42_mapa.spl")));
  }
  EXPECT_TRUE(rec.messages().empty());
}

// The rows of a period as the list has always shown them, from each header decoded by its
// layout: the valid ones dated within the period, in record order, with the running sum.
std::vector<QStringList> linhasDecodificadas(const QString& desde, const QString& ate) {
  QFile f(plat::resolvePath(QString::fromLatin1(kFicheiroCabecalhosDoc)));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  const Designacoes designacoes = LerDesignacoes();
  const double inicio = ValorData(desde), fim = ValorData(ate);
  std::vector<QStringList> out;
  double soma = 0;
  for (qsizetype o = 0; o + kRegRecCab.length() <= b.size(); o += kRegRecCab.length()) {
    const RegRecCab c = kRegRecCab.decode(b.constData() + o);
    const double dia = ValorData(c.Data);
    if (!c.valido() || dia < inicio || dia > fim) continue;
    soma += c.Total;
    QString designacao = DesignacaoDe(designacoes, c.Doc);
    while (designacao.endsWith(u' ')) designacao.chop(1);
    out.push_back({QString::number(c.NReg), c.Data, c.Nome, designacao, c.Ndoc, montante(c.Iliq), montante(c.Desc),
                   montante(c.Iliq - c.Desc), montante(c.TIva), montante(c.Total), montante(soma),
                   QString::number(c.NPLin), QString::number(c.NULin), QString::number(qint64(dia))});
  }
  return out;
}

// The demo model at thousands of documents: on each period the grid's rows, read as
// they are shown, are the headers' own fields cell for cell, and the printed list is the
// list of those rows.
TEST(Rec42, LargeModelListsTheSameRows) {
  TempProgramFolder pasta;
  const QDate hoje(2026, 6, 15);
  FixedClock relogio{2026, 6, 15};
  dataset::Opcoes o;
  o.hoje = hoje;
  o.movimentos = 15000;
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  MessageRecorder msgs;
  Rec42 w;
  const struct {
    const char* desde;
    const char* ate;
  } casos[] = {{"01-01-1900", "15-06-2026"}, {"01-01-2025", "31-12-2025"}, {"01-03-2026", "31-03-2026"},
               {"02-03-2026", "02-03-2026"}, {"31-03-2026", "01-03-2026"}};
  size_t todos = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + " " + c.ate);
    procurar(w, c.desde, c.ate);
    const std::vector<QStringList> esperadas =
        linhasDecodificadas(QString::fromLatin1(c.desde), QString::fromLatin1(c.ate));
    todos = std::max(todos, esperadas.size());
    ASSERT_EQ(w.Grid1->Rows(), int(esperadas.size()) + 1);
    for (int r = 1; r < w.Grid1->Rows(); ++r)
      for (int col = 0; col < kColunasDocumentosPeriodo; ++col)
        ASSERT_EQ(w.Grid1->TextMatrix(r, col), esperadas[size_t(r - 1)][col]) << r << "," << col;
  }
  EXPECT_GT(todos, size_t(5000));

  // A month's list to the preview, page by page the texts of the decoded rows' list.
  procurar(w, "01-03-2026", "31-03-2026");
  std::vector<LinhaListagemDocumentos> impressas;
  for (const QStringList& l : linhasDecodificadas(QStringLiteral("01-03-2026"), QStringLiteral("31-03-2026")))
    impressas.push_back({l[1], l[2], l[3], l[4], l[5], l[6], l[8], l[9]});
  ASSERT_GT(impressas.size(), size_t(kLinhasPaginaDocumentos));
  const ResultadoListagem esperada = ImprimirDocumentosEmitidos(impressas, w.Txt1->Texto(), w.Txt2->Texto());
  ASSERT_TRUE(esperada.ok);
  emit w.Botao6->Click();
  emit w.Botao16(4)->Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const IndiceSpool feita = IndiceSpool::ler(v->Directorio->caption()), antes = IndiceSpool::ler(esperada.spool);
  ASSERT_EQ(feita.ultimaPagina(), antes.ultimaPagina());
  for (qint16 pg = 1; pg <= antes.ultimaPagina(); ++pg) EXPECT_EQ(feita.textosDaPagina(pg), antes.textosDaPagina(pg)) << pg;
  fecharPreview();
  EXPECT_TRUE(msgs.messages().empty());
}

}  // namespace rec42_test
