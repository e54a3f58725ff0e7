// BNK44, the trial balance window: its grid at load, the query on a small bank
// folder, the date box, a second query or "Voltar" during a query, the print
// routes and the look on the demo data. With CALV_PNG_DIR set, the window is
// saved there as a picture.
#include "bank/bnk44.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include "bank/ficheiros/balancetebanco.h"
#include "bank/ficheiros/bancoficheiros.h"
#include "bank/listagembalancete.h"
#include "bank/ficheiros/movbancarios.h"
#include "bank/tests/bancotestes.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/counters.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/mesmaimpressao.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"

namespace bnk44_test {

using impressao::ElementoComTexto;
using impressao::VaBvx;

using namespace banco;
using namespace calvtest;

QByteArray movimento(int n, const char* data, qint16 conta, double deb, double cre, float sit = 1) {
  RegMovBancario r;
  r.NReg = n;
  r.DataMov = QString::fromLatin1(data);
  r.DataValor = QString::fromLatin1(data);
  r.CodInt = conta;
  r.Doc = deb > 0 ? 2 : 22;
  r.Deb = deb;
  r.Cre = cre;
  r.sit = sit;
  return kRegMovBancario.encode(r);
}

// Accounts 1 and 3 active, 2 annulled; movements of each, one annulled; `extra`
// more movements of account 1 to lengthen the scan.
struct Banco {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 20};
  explicit Banco(int extra = 0) {
    pasta.write(QString::fromLatin1(kFicheiroContadorContasBancarias), plat::RegContadorDouble::encode(3));
    QByteArray contas;
    for (qint16 c = 1; c <= 3; ++c) {
      RegContaBancaria r;
      r.CodInt = c;
      r.NumeroConta = QStringLiteral("00%1").arg(c);
      r.NomeBanco = QStringLiteral("Banco %1").arg(c);
      r.NomeTitular = QStringLiteral("Clube da Ribeira");
      r.Sit = c == 2 ? 2 : 0;
      contas += kRegContaBancaria.encode(r);
    }
    pasta.write(QString::fromLatin1(kFicheiroContasBancarias), contas);
    QByteArray m = movimento(1, "10-01-2024", 1, 1500, 0) + movimento(2, "20-12-2023", 1, 0, 200) +
                   movimento(3, "10-06-2024", 2, 999, 0) + movimento(4, "10-06-2024", 3, 0, 50) +
                   movimento(5, "10-06-2024", 3, 70, 0, 2) + movimento(6, "19-06-2024", 3, 80, 0);
    for (int i = 0; i < extra; ++i) m += movimento(7 + i, "01-02-2024", 1, 0.01, 0);
    pasta.write(QString::fromLatin1(kFicheiroMovBancarios), m);
  }
};

QStringList tabela(const plat::Grelha* g) {
  QStringList out;
  for (int r = 2; r < g->Rows(); ++r) {
    QStringList l;
    for (int c = 0; c < g->Cols(); ++c) l << g->TextMatrix(r, c);
    out << l.join(u'|');
  }
  return out;
}

void consultar(BNK44& w, const QString& data) {
  w.Dataem->setTexto(data);
  w.Botao2_Click();
}

const QString kTotais = QString(21, u' ') + QStringLiteral("T O T A I S");

// The load: ten columns under two header rows, the merged group captions in
// bold, the header colours, today's date in the box, the date panel shown and
// the others hidden.
TEST(BNK44, LoadPreparesTheGridAndTheDate) {
  Banco b;
  BNK44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Balancete de Contas Bancárias"));
  EXPECT_EQ(w.LB2->Caption(), QStringLiteral("Balancete de Contas Bancárias"));
  plat::Grelha* g = w.Grid1;
  ASSERT_EQ(g->Cols(), 10);
  EXPECT_EQ(g->Rows(), 2);
  EXPECT_EQ(g->FixedRows(), 2);
  EXPECT_EQ(g->MergeCells(), 2);
  EXPECT_TRUE(g->MergeRow(0));
  const struct {
    int largura;
    const char *topo, *titulo;
    quint32 fundo0, fundo1;
  } colunas[] = {
      {0, "Detalhes da Conta Bancária", "Codint", 0, 0},
      {1200, "Detalhes da Conta Bancária", "Nº da Conta", 0, 0},
      {1870, "Detalhes da Conta Bancária", "Nome do Banco", 0, 0},
      {1870, "Detalhes da Conta Bancária", "Titular da Conta", 0, 0},
      {1050, "Movimentos Gerais", "Débitos", 0xC0C0C0, 0xFEF7E0},
      {1050, "Movimentos Gerais", "Créditos", 0xC0C0C0, 0xF1FAFA},
      {1050, "Movimentos do Ano", "Débitos", 0xD8E7E6, 0xFEF7E0},
      {1050, "Movimentos do Ano", "Créditos", 0xD8E7E6, 0xF1FAFA},
      {1050, "Saldos da Conta", "Contabilístico", 0xFCF1FE, 0xFEF7E0},
      {1050, "Saldos da Conta", "Disponível", 0xFCF1FE, 0xF1FAFA},
  };
  for (int c = 0; c < 10; ++c) {
    SCOPED_TRACE(c);
    const auto& k = colunas[c];
    EXPECT_EQ(g->ColWidth(c), k.largura);
    EXPECT_EQ(g->TextMatrix(0, c), QString::fromUtf8(k.topo));
    EXPECT_EQ(g->TextMatrix(1, c), QString::fromUtf8(k.titulo));
    for (int r = 0; r < 2; ++r) {
      g->setRow(r);
      g->setCol(c);
      EXPECT_EQ(g->CellAlignment(), plat::flexAlignCenterCenter);
      EXPECT_EQ(g->CellFontBold(), r == 0);
      if (c >= 4) { EXPECT_EQ(g->CellBackColor(), r == 0 ? k.fundo0 : k.fundo1); }
    }
  }
  EXPECT_EQ(w.Dataem->Texto(), QStringLiteral("20-06-2024"));
  EXPECT_TRUE(w.FrData->isVisibleTo(&w));
  EXPECT_FALSE(w.FrEspera->isVisibleTo(&w));
  EXPECT_FALSE(w.FrPrint->isVisibleTo(&w));
  EXPECT_TRUE(w.ChBx1->Pressed());
  EXPECT_EQ(w.Label4->caption(), QStringLiteral("0"));
}

// The query: one row per active account in record order, the empty row and the
// totals; the annulled account and its movements, the annulled movement and the
// later one are gone. The same date twice gives the same grid; with no active
// account only the totals of zero.
TEST(BNK44, QueryFillsTheGrid) {
  Banco b;
  BNK44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  consultar(w, QStringLiteral("15-06-2024"));
  const QStringList esperado{
      "1|001|Banco 1|Clube da "
      "Ribeira|1.500,00|200,00|1.500,00|0,00|1.300,00|1.300,00",
      "3|003|Banco 3|Clube da Ribeira|0,00|50,00|0,00|50,00|-50,00|-50,00", "|||||||||",
      "|||" + kTotais + "|1.500,00|250,00|1.500,00|50,00|1.250,00|1.250,00"};
  EXPECT_EQ(tabela(w.Grid1), esperado);
  EXPECT_FALSE(w.FrData->isVisibleTo(&w));
  EXPECT_FALSE(w.FrEspera->isVisibleTo(&w));
  EXPECT_TRUE(w.isEnabled());
  EXPECT_FALSE(w.ocupado());
  consultar(w, QStringLiteral("15-06-2024"));
  EXPECT_EQ(tabela(w.Grid1), esperado);

  // "Nova Consulta" shows the date panel and keeps the grid; "Cancelar" hides
  // it.
  w.Botao4_Click();
  EXPECT_TRUE(w.FrData->isVisibleTo(&w));
  EXPECT_EQ(tabela(w.Grid1), esperado);
  w.Botao3_Click();
  EXPECT_FALSE(w.FrData->isVisibleTo(&w));

  QFile::remove(b.pasta.file(QString::fromLatin1(kFicheiroContasBancarias)));
  consultar(w, QStringLiteral("15-06-2024"));
  EXPECT_EQ(tabela(w.Grid1), (QStringList{"|||||||||", "|||" + kTotais + "|0,00|0,00|0,00|0,00|0,00|0,00"}));
}

// An accounts' counter that is there but cannot be opened makes no balance: the engine
// gives the file and the reason, the window shows them instead of an empty grid with
// zero totals and keeps the date panel for another try.
TEST(BNK44, UnreadableCounterMakesNoBalance) {
  Banco b;
  const QString contador = QString::fromLatin1(kFicheiroContadorContasBancarias);
  for (const int erro : {EIO, EMFILE}) {
    SCOPED_TRACE(erro);
    const QString esperado = plat::readFailureText(contador, QString::fromLocal8Bit(std::strerror(erro)));
    MessageRecorder rec;
    BNK44 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    consultar(w, QStringLiteral("15-06-2024"));  // a balance first: the failure clears it
    ASSERT_EQ(w.Grid1->Rows(), 6);
    FailingOpen recusa(contador, erro);
    QString razao = QStringLiteral("antes");
    EXPECT_TRUE(CalcularBalancete(QStringLiteral("15-06-2024"), QDate(2024, 6, 20), {}, {}, &razao).empty());
    EXPECT_EQ(razao, esperado);
    consultar(w, QStringLiteral("15-06-2024"));
    EXPECT_EQ(rec.texts(), QStringList{esperado});
    EXPECT_EQ(rec.last().icon, plat::vbCritical);
    EXPECT_EQ(tabela(w.Grid1), QStringList{});  // no totals row
    EXPECT_TRUE(w.FrData->isVisibleTo(&w));
    EXPECT_FALSE(w.FrEspera->isVisibleTo(&w));
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.ocupado());
  }
  // A readable counter leaves the reason empty.
  QString razao = QStringLiteral("antes");
  EXPECT_EQ(CalcularBalancete(QStringLiteral("15-06-2024"), QDate(2024, 6, 20), {}, {}, &razao).size(), 2u);
  EXPECT_TRUE(razao.isEmpty());
}

// The date box: an impossible date brings back the text it held on entry; a
// text that is still no date becomes today's date; a date is rewritten as
// dd-mm-yyyy. Enter moves on to "Consultar"; letters are dropped.
TEST(BNK44, DateBox) {
  Banco b;
  BNK44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  const struct {
    const char *antes, *escrito, *depois;
  } casos[] = {
      {"01-03-2024", "31-02-2024", "01-03-2024"}, {"xx", "yy", "20-06-2024"}, {"01-03-2024", "2-4-2024", "02-04-2024"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.escrito);
    w.Botao3->SetFocus();
    QApplication::processEvents();
    w.Dataem->setTexto(QString::fromLatin1(k.antes));
    w.Dataem->SetFocus();
    QApplication::processEvents();
    w.Dataem->setTexto(QString::fromLatin1(k.escrito));
    w.Botao3->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.Dataem->Texto(), QString::fromLatin1(k.depois));
  }
  // Typed: letters dropped, digits and "-" kept.
  w.Dataem->SetFocus();
  w.Dataem->setTexto(QString());
  QTest::keyClicks(w.Dataem->Text1(), QStringLiteral("0a5-07-2024x"));
  EXPECT_EQ(w.Dataem->Texto(), QStringLiteral("05-07-2024"));
  qint16 k = 13;
  w.Dataem_KeyPress(k);
  EXPECT_TRUE(w.Botao2->hasFocus());
}

// While a query reads, the window is disabled and the wait panel shows; a
// second query is refused and "Voltar" waits for the end, then closes the
// window.
TEST(BNK44, SecondQueryRefusedAndVoltarWaits) {
  Banco b(kPassoProgressoBalancete + 100);
  QPointer<BNK44> w = new BNK44;
  w->show();
  w->intervaloCeder = 0;
  bool visto = false;
  QTimer::singleShot(0, w, [&] {
    visto = true;
    EXPECT_TRUE(w->ocupado());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(w->FrEspera->isVisibleTo(w));
    w->Dataem->setTexto(QStringLiteral("01-01-2020"));
    w->Botao2_Click();  // refused
    w->Botao7_Click();  // refused
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    w->Botao1_Click();  // waits
    EXPECT_TRUE(w->isVisible());
  });
  consultar(*w, QStringLiteral("15-06-2024"));
  ASSERT_TRUE(visto);
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(w->ocupado());
  EXPECT_EQ(w->Grid1->TextMatrix(2, 4), QStringLiteral("1.541,96"));
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// Printing before any query previews one page with six zero totals at 5.9 cm,
// the panel staying open; after "Nova Consulta" and a new date, the title shows
// the new date over the earlier lines; a direct print (here a PDF: no printer)
// hides the panel.
TEST(BNK44, PrintRoutes) {
  Banco b;
  MessageRecorder msgs;
  BNK44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.Botao5_Click();
  EXPECT_TRUE(w.FrPrint->isVisibleTo(&w));
  w.Botao7_Click();
  EXPECT_EQ(w.Label4->caption(), QStringLiteral("0"));
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Combo1->count(), 1);
  {
    const auto els = impressao::IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1);
    const auto totais = ElementoComTexto(els, QStringLiteral("T O T A I S"));
    ASSERT_TRUE(totais);
    EXPECT_NEAR(totais->Y1, 5.9, 1e-9);
    int zeros = 0;
    for (const auto& e : els) zeros += e.Texto == QStringLiteral("0,00");
    EXPECT_EQ(zeros, 6);
    EXPECT_TRUE(ElementoComTexto(els, QStringLiteral("Página Nº 1 de 1")));
    EXPECT_TRUE(ElementoComTexto(els, QStringLiteral("Balancete de Contas Bancárias em 20-06-2024")));
  }
  EXPECT_TRUE(w.FrPrint->isVisibleTo(&w));
  fecharPreview();

  consultar(w, QStringLiteral("15-06-2024"));
  w.Botao4_Click();
  w.Dataem->setTexto(QStringLiteral("01-01-2024"));
  w.Botao3_Click();
  w.Botao5_Click();
  w.ChBx1->setPressed(false);
  w.Botao7_Click();
  v = VaBvx::instancia();
  ASSERT_TRUE(v);
  {
    const auto els = impressao::IndiceSpool::ler(v->Directorio->caption()).elementosDaPagina(1);
    EXPECT_TRUE(ElementoComTexto(els, QStringLiteral("Balancete de Contas Bancárias em 01-01-2024")));
    const auto conta = ElementoComTexto(els, QStringLiteral("003"));
    ASSERT_TRUE(conta);
    EXPECT_EQ(conta->Borda, 0);
    const auto total = ElementoComTexto(els, QStringLiteral("1.250,00"));  // the book balance total
    ASSERT_TRUE(total);
    EXPECT_NEAR(total->Y1, 5.8 + 2 * 0.5 + 0.1, 1e-9);
  }
  fecharPreview();

  w.Botao6_Click();
  EXPECT_EQ(w.Label4->caption(), QStringLiteral("1"));
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("a listagem foi gravada em PDF em")));
  EXPECT_FALSE(w.FrPrint->isVisibleTo(&w));
  w.Botao5_Click();
  w.Botao8_Click();
  EXPECT_FALSE(w.FrPrint->isVisibleTo(&w));
}

// The print of a query, from its lines, is element for element the print of the grid's own
// texts with their amounts read back: 45 accounts over two pages, amounts of half a cent
// that each line shows rounded, with and without the lines' borders.
TEST(BNK44, PrintOfAQueryIsTheGridsPrint) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 20};
  MessageRecorder msgs;
  constexpr int kContas = 45;
  pasta.write(QString::fromLatin1(kFicheiroContadorContasBancarias), plat::RegContadorDouble::encode(kContas));
  QByteArray contas, m;
  for (qint16 c = 1; c <= kContas; ++c) {
    RegContaBancaria r;
    r.CodInt = c;
    r.NumeroConta = QStringLiteral("N%1").arg(c);
    r.NomeBanco = QStringLiteral("Banco %1").arg(c);
    contas += kRegContaBancaria.encode(r);
    m += movimento(2 * c, "10-01-2024", c, 1000.005 * c, 0) + movimento(2 * c + 1, "20-12-2023", c, 0, 0.005 * c);
  }
  pasta.write(QString::fromLatin1(kFicheiroContasBancarias), contas);
  pasta.write(QString::fromLatin1(kFicheiroMovBancarios), m);
  BNK44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  consultar(w, QStringLiteral("15-06-2024"));
  ASSERT_EQ(w.Grid1->Rows(), 2 + kContas + 2);
  std::vector<LinhaImpressaoBalancete> daGrelha;
  for (int r = 2; r < 2 + kContas; ++r) {
    LinhaImpressaoBalancete l;
    l.numero = w.Grid1->TextMatrix(r, 1);
    l.banco = w.Grid1->TextMatrix(r, 2);
    for (int c = 0; c < 6; ++c) {
      l.valores[size_t(c)] = w.Grid1->TextMatrix(r, c + 4);
      l.montantes[size_t(c)] = plat::parseNumber(l.valores[size_t(c)]);
    }
    daGrelha.push_back(l);
  }
  for (bool comLinhas : {true, false}) {
    SCOPED_TRACE(comLinhas);
    w.ChBx1->setPressed(comLinhas);
    w.Botao5_Click();
    w.Botao7_Click();
    VaBvx* v = VaBvx::instancia();
    ASSERT_TRUE(v);
    const std::vector<QByteArray> impressa = ElementosGravados(v->Directorio->caption());
    fecharPreview();
    const impressao::ResultadoListagem r = ImprimirBalancete(daGrelha, w.Dataem->Texto(), comLinhas);
    ASSERT_TRUE(r.ok);
    ASSERT_GT(impressa.size(), 300u);
    EXPECT_TRUE(MesmaImpressao(impressa, ElementosDoSpoolEscrito(r.spool)));
  }
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// The resize: panels and grid grow by the excess over 9600 x 7200 twips, the
// bar moves down and its buttons right, the pop-up panels stay centred; twice
// changes nothing more.
TEST(BNK44, ResizeGrowsFromTheDesign) {
  Banco b;
  BNK44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  const QSize tamanho(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  const int dx = plat::pixelsToTwips(tamanho.width()) - 9600, dy = plat::pixelsToTwips(tamanho.height()) - 7200;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    w.resize(tamanho);
    QResizeEvent e(tamanho, tamanho);
    QApplication::sendEvent(&w, &e);
    EXPECT_EQ(w.LB2->geometriaTwips(), QRect(120, 120, 9375 + dx, 495));
    EXPECT_EQ(w.LB3->geometriaTwips(), QRect(120, 720, 9375 + dx, 5415 + dy));
    EXPECT_EQ(w.Grid1->geometry(), plat::twipsRect(120, 120, 9135 + dx, 5175 + dy));
    EXPECT_EQ(w.LB4->geometriaTwips(), QRect(120, 6240 + dy, 9375 + dx, 855));
    EXPECT_EQ(w.Botao5->Left(), 4320 + dx);
    EXPECT_EQ(w.Botao4->Left(), 6000 + dx);
    EXPECT_EQ(w.Botao1->Left(), 7680 + dx);
    for (QWidget* p : {static_cast<QWidget*>(w.FrData), static_cast<QWidget*>(w.FrPrint)}) {
      EXPECT_LE(std::abs(p->geometry().center().x() - w.width() / 2), 1);
      EXPECT_LE(std::abs(p->geometry().center().y() - w.height() / 2), 1);
    }
  }
}

// The demo data at the design size: the query shows the accounts and every
// caption and cell fits; a listing page for a look.
TEST(BNK44, DemoDataAndLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_TRUE(bancotestes::escreverDemo(pasta, QDate(2024, 5, 20)));
  BNK44 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  OlharJanela(w, "bnk44_data.png");
  w.Botao2_Click();
  EXPECT_GE(w.Grid1->Rows(), 5);
  // The account number, the bank and the holder show whole, in the grid's own font.
  for (int r = 2; r < w.Grid1->Rows() - 2; ++r)
    for (int c = 1; c <= 3; ++c) {
      SCOPED_TRACE(testing::Message() << "row " << r << ", column " << c);
      EXPECT_FALSE(w.Grid1->TextMatrix(r, c).isEmpty());
      EXPECT_EQ(w.Grid1->TextoMostrado(r, c), w.Grid1->TextMatrix(r, c));
      EXPECT_EQ(w.Grid1->FonteTexto(r, c).pointSizeF(), w.Grid1->font().pointSizeF());
    }
  OlharJanela(w, "bnk44.png");
  w.Botao5_Click();
  OlharJanela(w, "bnk44_imprimir.png");
  w.Botao7_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  if (!dir.isEmpty()) QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("bnk44.spool")));
  fecharPreview();
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace bnk44_test
