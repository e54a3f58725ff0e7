// The loan calculator: the table from what is typed, the focus path, the look, and the
// print read back from its spool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/bnkjuros.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/listagememprestimo.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/montantes.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/teclado.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/cabecalho.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"

namespace bnkjuros_test {

using namespace ctl;

using impressao::IndiceSpool;
using impressao::VaBvx;

using namespace banco;
using namespace calvtest;

QString linha(const plat::Grelha& g, int r) {
  QStringList c;
  for (int k = 0; k < g.Cols(); ++k) c << g.TextMatrix(r, k);
  return c.join(QLatin1Char('|'));
}

void calcular(BNKJuros& w, const char* montante, const char* taxa, const char* meses) {
  w.Txt1->setTexto(QString::fromUtf8(montante));
  w.Txt2->setTexto(QString::fromUtf8(taxa));
  w.Txt3->setTexto(QString::fromUtf8(meses));
  QTest::mouseClick(w.Botao1, Qt::LeftButton);
}

const char* const kLegendas[] = {"Montante do Empréstimo..........:", "[%] da Taxa de Juro Anual.......:",
                                 "Nº de Mêses do Empréstimo....:", "Valor a Pagar por Mês.............:",
                                 "Valor Total dos Juros...............:"};
const char* const kTitulos[] = {"Nº Mês", " Valor a Pagar", "Total Pago", "Valor a Abater", "Total Abatido",
                                "Total por Abater", "Juros", "Total Juros"};

// A listing of `n` months with the worked example's inputs.
DadosListagemEmprestimo dadosListagem(int n) {
  DadosListagemEmprestimo d;
  for (size_t i = 0; i < 5; ++i) d.legendas[i] = QString::fromUtf8(kLegendas[i]);
  d.valores = {QStringLiteral("1.000,00"), QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("88,85"),
               QStringLiteral("66,19")};
  for (size_t i = 0; i < 8; ++i) d.titulos[i] = QString::fromUtf8(kTitulos[i]);
  for (int k = 1; k <= n; ++k)
    d.linhas.push_back({QString::number(k), QStringLiteral("88,85"), QStringLiteral("T%1").arg(k), {}, {}, {}, {},
                        {}});
  return d;
}

// The load: the design size, the texts at load, the grid's title row and widths.
TEST(BNKJuros, Load) {
  TempProgramFolder pasta;
  BNKJuros w;
  EXPECT_EQ(w.size(), QSize(plat::twipsToPixels(9600), plat::twipsToPixels(7215)));
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("0,00"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("0"));
  EXPECT_EQ(w.Txt3->Texto(), QStringLiteral("0"));
  for (Txt* t : {w.Txt1, w.Txt2, w.Txt3}) EXPECT_TRUE(t->SoNumero() && t->ValNum() && t->AplicarFoco());
  EXPECT_EQ(w.Txt1->FormatarNum(), QStringLiteral("###,##0.00"));
  EXPECT_EQ(w.Txt2->FormatarNum(), QStringLiteral("0.##"));
  EXPECT_EQ(w.Txt3->FormatarNum(), QStringLiteral("0"));
  EXPECT_EQ(w.LB3->Caption(), QStringLiteral("0,00"));
  EXPECT_EQ(w.Juros->Caption(), QStringLiteral("0,00"));
  EXPECT_EQ(w.Botao1->Caption(), QStringLiteral("Cálcular"));
  ASSERT_EQ(w.Grid1->Rows(), 1);
  ASSERT_EQ(w.Grid1->Cols(), 8);
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(w.Grid1->TextMatrix(0, c), QString::fromUtf8(kTitulos[c]));
    EXPECT_EQ(w.Grid1->ColWidth(c), c == 0 ? 1000 : 1110);
  }
}

// What is typed, read in the Portuguese locale, computed: each run replaces the table and
// restarts every total. 0 months leave the table empty and the interest "0"; a fractional
// term gives its whole months with the payment from the term as typed; 1201 months compute
// nothing.
TEST(BNKJuros, CalculationsFromTheFields) {
  TempProgramFolder pasta;
  MessageRecorder msgs;
  BNKJuros w;
  const struct {
    const char *montante, *taxa, *meses;
    int linhas;
    const char *pagamento, *ultima, *juros;
  } casos[] = {
      {"1.000,00", "12", "12", 12, "88,85", "12|88,85|1.066,19|87,97|1.000,01|-0,01|0,88|66,19", "66,19"},
      {"1.000,00", "0", "3", 3, "333,33", "3|333,33|1.000,00|333,33|999,99|0,01|0,00|0,00", "0,00"},
      {"1.000,00", "1", "12", 12, "135,00", "12|135,00|1.619,95|124,61|1.000,00|0,00|10,39|620,00", "620,00"},
      {"1.000,00", "1,5", "12", 12, "84,01", "12|84,01|1.008,14|83,91|1.000,00|0,00|0,10|8,12", "8,12"},
      {"1.000,00", "0,5", "12", 12, "107,59", "12|107,59|1.291,02|103,28|1.000,00|0,00|4,31|291,08", "291,08"},
      {"1.000,00", "12", "0", 0, "0,00", nullptr, "0"},
      {"1.000,00", "12", "12,5", 12, "85,50", "12|85,50|1.026,04|84,24|957,57|42,43|1,26|68,43", "68,43"},
      {"1.000,00", "12", "1201", 0, "0,00", nullptr, "0"},
      {"abc", "12", "12", 12, "0,00", "12|0,00|0,00|0,00|0,00|0,00|0,00|0,00", "0,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.montante << " " << c.taxa << " " << c.meses);
    calcular(w, c.montante, c.taxa, c.meses);
    ASSERT_EQ(w.Grid1->Rows(), c.linhas + 1);
    EXPECT_EQ(w.LB3->Caption(), QString::fromUtf8(c.pagamento));
    EXPECT_EQ(w.Juros->Caption(), QString::fromUtf8(c.juros));
    if (c.ultima) {
      EXPECT_EQ(linha(*w.Grid1, c.linhas), QString::fromUtf8(c.ultima));
      // Month 1 starts every total again.
      EXPECT_EQ(w.Grid1->TextMatrix(1, 2), w.Grid1->TextMatrix(1, 1));
      EXPECT_EQ(w.Grid1->TextMatrix(1, 7), w.Grid1->TextMatrix(1, 6));
    }
    EXPECT_EQ(w.Grid1->TextMatrix(0, 5), QStringLiteral("Total por Abater"));
  }
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// Enter goes from the amount to the rate, to the months, to "Cálcular"; other keys stay.
TEST(BNKJuros, EnterMovesOn) {
  TempProgramFolder pasta;
  BNKJuros w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w) || QTest::qWaitForWindowExposed(&w));
  w.Txt1->SetFocus();
  QApplication::processEvents();
  auto dentro = [](QWidget* c) { return c->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == c; };
  ASSERT_TRUE(dentro(w.Txt1));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
  EXPECT_TRUE(dentro(w.Txt1));
  for (QWidget* seguinte : std::initializer_list<QWidget*>{w.Txt2, w.Txt3, w.Botao1}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dentro(seguinte)) << seguinte->objectName().toStdString();
  }
}

// A loan typed at the keyboard: the amount and the rate with a comma, Enter from box to box
// and on to "Cálcular": 1.000,50 at 1,5 % over 12 months.
TEST(BNKJuros, ALoanTypedWithCommas) {
  TempProgramFolder pasta;
  MessageRecorder msgs;
  BNKJuros w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  Utilizador u(w);
  ASSERT_TRUE(u.activa());
  // The window opens with the amount selected: the keys replace it.
  ASSERT_EQ(Utilizador::foco(), w.Txt1->Text1());
  u.escrever(QStringLiteral("1000,50\n1,5\n12\n"));
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("1.000,50"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("1,5"));
  EXPECT_EQ(w.Txt3->Texto(), QStringLiteral("12"));
  EXPECT_TRUE(w.Botao1->isAncestorOf(Utilizador::foco()) || Utilizador::foco() == w.Botao1);
  u.clicar(w.Botao1);
  ASSERT_EQ(w.Grid1->Rows(), 13);
  EXPECT_EQ(w.LB3->Caption(), QStringLiteral("84,05"));
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// An amount typed, or an edit of the one shown: once left the box shows it in the amount
// format, and the calculation takes that value (one month at 0% pays it all).
TEST(BNKJuros, AnAmountShowsTheValueCalculated) {
  TempProgramFolder pasta;
  MessageRecorder msgs;
  BNKJuros w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  Utilizador u(w);
  ASSERT_TRUE(u.activa());
  for (const MontanteDigitado& c : MontantesDigitados()) {
    SCOPED_TRACE(std::string(c.antes) + " / " + c.teclas);
    u.clicar(w.Txt3);
    u.clicar(w.Txt1);
    if (*c.antes) {
      u.escrever(QString::fromLatin1(c.antes) + QStringLiteral("\n"));
      u.clicar(w.Txt1);
    }
    TeclarMontante(u, c.teclas);
    u.escrever(QStringLiteral("\n"));
    EXPECT_EQ(w.Txt1->Texto(), QString::fromLatin1(c.mostrado));
    u.escrever(QStringLiteral("0\n1\n"));
    u.clicar(w.Botao1);
    EXPECT_EQ(w.LB3->Caption(), QString::fromLatin1(c.mostrado));
  }
  // "10.000" is ten thousand.
  u.clicar(w.Txt1);
  u.escrever(QStringLiteral("10.000\n12\n12\n"));
  u.clicar(w.Botao1);
  ASSERT_EQ(w.Grid1->Rows(), 13);
  EXPECT_EQ(w.LB3->Caption(), QStringLiteral("888,49"));
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// The worked example on screen: every caption and cell shows whole (PNG to CALV_PNG_DIR).
TEST(BNKJuros, CaptionsAndCellsFit) {
  TempProgramFolder pasta;
  BNKJuros w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::processEvents();
  calcular(w, "1.000,00", "12", "12");
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(QStringLiteral("bnkjuros.png")));
  const QStringList c = TextosCortados(&w);
  EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
  // With CALV_PNG_DIR set, its print is kept there too, to look at with spooldump.
  if (dir.isEmpty()) return;
  impressao::RegItemCabecalho t;
  t.Tipo = QStringLiteral("TEXTO");
  t.Texto = QStringLiteral("Clube da Ribeira");
  t.FontName = QStringLiteral("Arial");
  t.FontSize = 14;
  t.Height = 0.8;
  t.Width = 10;
  t.Left = 1;
  t.top = 1;
  t.BackStile = -1;
  t.ForeColor = 0x800000;
  pasta.write(QStringLiteral("BNKCAB.INF"), impressao::kRegItemCabecalho.encode(t));
  pasta.write(QString::fromLatin1(kFicheiroCoresBanco), kRegCoresBanco.encode(CoresBancoPredefinidas()));
  w.Botao3_Click();
  ASSERT_TRUE(VaBvx::instancia());
  QFile::copy(VaBvx::instancia()->Directorio->caption(), QDir(dir).filePath(QStringLiteral("emprestimo.spool")));
  fecharPreview();
}

// "Imprimir" previews portrait the texts as they stand: a field edited after the
// calculation prints its new text beside the older table; the rate gets its "%".
TEST(BNKJuros, PrintTakesTheWindowAsItStands) {
  TempProgramFolder pasta;
  MessageRecorder msgs;
  BNKJuros w;
  calcular(w, "1.000,00", "12", "12");
  w.Txt1->setTexto(QStringLiteral("2.000,00"));
  QTest::mouseClick(w.Botao3, Qt::LeftButton);
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Combo1->count(), 1);
  const IndiceSpool s = IndiceSpool::ler(v->Directorio->caption());
  const QStringList t = s.textosDaPagina(1);
  for (const char* texto : {"2.000,00", "12%", "88,85", "66,19", "1.066,19", "-0,01", "Montante do Empréstimo..........:"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
  EXPECT_FALSE(t.contains(QStringLiteral("1.000,00")));
  EXPECT_TRUE(t.contains(QStringLiteral("Página nº 1 de 1")));
  EXPECT_TRUE(msgs.texts().isEmpty());
  fecharPreview();
}

// The table and the results print from the calculation, whatever was written over the
// cells and the result boxes.
TEST(BNKJuros, PrintTakesTheCalculationsValues) {
  TempProgramFolder pasta;
  BNKJuros w;
  calcular(w, "1.000,00", "12", "12");
  for (int c = 1; c < w.Grid1->Cols(); ++c) w.Grid1->setTextMatrix(1, c, QStringLiteral("escrito"));
  w.LB3->setCaption(QStringLiteral("escrito"));
  w.Juros->setCaption(QStringLiteral("escrito"));
  w.Botao3_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const QStringList t = IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  EXPECT_FALSE(t.contains(QStringLiteral("escrito")));
  for (const char* texto : {"88,85", "66,19", "1.066,19"}) EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
  fecharPreview();
}

// A spool that cannot be written is told once (by the listing), and nothing opens.
TEST(BNKJuros, FailedPrintToldOnce) {
  TempProgramFolder pasta;
  MessageRecorder msgs;
  BNKJuros w;
  calcular(w, "1.000,00", "12", "12");
  {
    FullDisk cheio(0);
    w.Botao3_Click();
  }
  EXPECT_EQ(msgs.texts().size(), 1);
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w.ocupado());
  EXPECT_TRUE(w.Botao3->isEnabled());
}

// 36 months a page from 8.5 cm, the page head on every page, the page line half a
// centimetre below the page's last month (27.0 on a full page), one page with none.
TEST(ListagemEmprestimo, PagesAndPageLines) {
  TempProgramFolder pasta;
  const struct {
    int linhas;
    qint16 paginas;
    double yUltima;  // top of the last page line
  } casos[] = {{36, 1, 27.0}, {37, 2, 9.5}, {72, 2, 27.0}, {0, 1, 9.0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linhas);
    const impressao::ResultadoListagem r = ImprimirEmprestimo(dadosListagem(c.linhas));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.paginas, c.paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), c.paginas);
    int vistas = 0;
    for (qint16 p = 1; p <= c.paginas; ++p) {
      const auto els = s.elementosDaPagina(p);
      const QStringList t = s.textosDaPagina(p);
      EXPECT_TRUE(t.contains(QStringLiteral("Cálculo de Empréstimo Bancário")));
      for (const char* l : kLegendas) EXPECT_TRUE(t.contains(QString::fromUtf8(l))) << l;
      for (const char* l : kTitulos) EXPECT_TRUE(t.contains(QString::fromUtf8(l))) << l;
      EXPECT_TRUE(t.contains(QStringLiteral("12%")));
      const auto linhaPagina = impressao::ElementoComTexto(els, QStringLiteral("Página nº %1 de %2").arg(p).arg(c.paginas));
      ASSERT_TRUE(linhaPagina);
      EXPECT_NEAR(linhaPagina->Y1, p == c.paginas ? c.yUltima : 27.0, 1e-9);
      EXPECT_NEAR(linhaPagina->Y2, linhaPagina->Y1 + 0.5, 1e-9);
      EXPECT_EQ(linhaPagina->X1, 1);
      EXPECT_EQ(linhaPagina->X2, 20.3);
      int naPagina = 0;
      for (const impressao::RegElementoImpressao& e : els)
        if (e.X1 == 5 && e.Y1 >= 8.5 - 1e-9) {
          EXPECT_NEAR(e.Y1, 8.5 + 0.5 * naPagina, 1e-9);
          EXPECT_EQ(e.Texto, QStringLiteral("T%1").arg(vistas + naPagina + 1));
          ++naPagina;
        }
      vistas += naPagina;
    }
    EXPECT_EQ(vistas, c.linhas);
    if (c.linhas == 37) {
      const auto m37 = impressao::ElementoComTexto(s.elementosDaPagina(2), QStringLiteral("T37"));
      ASSERT_TRUE(m37);
      EXPECT_NEAR(m37->Y1, 8.5, 1e-9);
      EXPECT_NEAR(m37->Y2, 9.0, 1e-9);
    }
  }
}

// The bank listing colours slot by slot: title 1 on white, the loan block 5 with 4 and 6
// passed (transparent, no border), headings 3 on 2 bordered 7, months 5 on 4 bordered 6,
// the page line 5 on 4 with no border.
TEST(ListagemEmprestimo, ColoursSizesAndPlaces) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroCoresBanco), kRegCoresBanco.encode(RegCoresBanco{1, 2, 3, 4, 5, 6, 7}));
  const impressao::ResultadoListagem r = ImprimirEmprestimo(dadosListagem(1));
  ASSERT_TRUE(r.ok);
  const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  const struct {
    const char* texto;
    double cores[3];
    qint16 tamanho, negrito, transparente, borda;
    float alinhamento;
    double x1, x2, y1, y2;
  } casos[] = {
      {"Cálculo de Empréstimo Bancário", {1, 0xFFFFFF, 0xFFFFFF}, 14, -1, -1, 0, 2, 0, 20.3, 4, 5},
      {"Montante do Empréstimo..........:", {5, 4, 6}, 10, 0, -1, 0, 0, 1, 20, 5, 5.5},
      {"Valor Total dos Juros...............:", {5, 4, 6}, 10, 0, -1, 0, 0, 1, 20, 7, 7.5},
      {"1.000,00", {5, 4, 6}, 10, 0, -1, 0, 1, 6, 8.5, 5, 5.5},
      {"12%", {5, 4, 6}, 10, 0, -1, 0, 1, 6, 8.5, 5.5, 6},
      {"66,19", {5, 4, 6}, 10, 0, -1, 0, 1, 6, 8.5, 7, 7.5},
      {"Nº Mês", {3, 2, 7}, 10, -1, 0, -1, 2, 1, 2.5, 8, 8.5},
      {"Total Juros", {3, 2, 7}, 10, -1, 0, -1, 2, 18, 20.3, 8, 8.5},
      {"1", {5, 4, 6}, 8, 0, 0, -1, 2, 1, 2.5, 8.5, 9},
      {"T1", {5, 4, 6}, 8, 0, 0, -1, 1, 5, 7.5, 8.5, 9},
      {"Página nº 1 de 1", {5, 4, 6}, 10, -1, 0, 0, 1, 1, 20.3, 9.5, 10},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    const auto e = impressao::ElementoComTexto(els, QString::fromUtf8(k.texto));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CorTexto, k.cores[0]);
    EXPECT_EQ(e->CorFundo, k.cores[1]);
    EXPECT_EQ(e->CorBorda, k.cores[2]);
    EXPECT_EQ(e->Tamanho, k.tamanho);
    EXPECT_EQ(e->Negrito, k.negrito);
    EXPECT_EQ(e->Italico, 0);
    EXPECT_EQ(e->Sublinhado, 0);
    EXPECT_EQ(e->FundoTransparente, k.transparente);
    EXPECT_EQ(e->Borda, k.borda);
    EXPECT_EQ(e->Alinhamento, k.alinhamento);
    EXPECT_DOUBLE_EQ(e->X1, k.x1);
    EXPECT_DOUBLE_EQ(e->X2, k.x2);
    EXPECT_DOUBLE_EQ(e->Y1, k.y1);
    EXPECT_DOUBLE_EQ(e->Y2, k.y2);
    EXPECT_EQ(e->Fonte.trimmed(), QStringLiteral("Arial"));
  }
}

}  // namespace bnkjuros_test
