// The statement window on a small bank folder (accounts, kinds, movements), its hand-overs
// through vaiConta, and its print read back from the spool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <utility>

#include "bank/bnk43.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/listagemextracto.h"
#include "bank/ficheiros/parametrosbanco.h"
#include "bank/tests/bancotestes.h"
#include "bank/tests/extractotestes.h"
#include "controls/base/abrirjanela.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/teclado.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/cabecalho.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace bnk43_test {

using namespace ctl;

using impressao::VaBvx;

using namespace banco;
using namespace calvtest;

constexpr const char* kCabecalho = "Clube da Ribeira";

// Accounts 1 (Banco do Vale, Ana Silva) and 2 (Alfa Banco, Rui Costa) live, 3 annulled; two
// kinds; movements of 1 before and within the year so far, one of 2, one annulled; the bank
// listing header.
struct Banco {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Banco() {
    const struct {
      const char *numero, *titular, *banco;
    } contas[] = {{"0011", "Ana Silva", "Banco do Vale"}, {"0022", "Rui Costa", "Alfa Banco"},
                  {"0033", "Velha", "Alfa Banco"}};
    for (const auto& k : contas) {
      RegContaBancaria c;
      c.NumeroConta = QString::fromLatin1(k.numero);
      c.NomeTitular = QString::fromLatin1(k.titular);
      c.NomeBanco = QString::fromLatin1(k.banco);
      c.Morada = QStringLiteral("Rua Direita, 5");
      c.Localidade = QStringLiteral("Ribeira");
      c.GestorConta = QStringLiteral("Marta Reis");
      c.Dependencia = QStringLiteral("Centro");
      c.NibBanco = QStringLiteral("0035");
      c.NibBalcao = QStringLiteral("0123");
      c.NibConta = QStringLiteral("00012345678");
      c.NibDigitos = QStringLiteral("90");
      EXPECT_TRUE(CriarConta(c).ok);
    }
    EXPECT_TRUE(AnularConta(qint16(3)).ok);
    DescricoesFaixa deb, cre;
    deb[1] = QStringLiteral("Depósito em Numerário");
    cre[0] = QStringLiteral("Pagamento com Cheque");
    EXPECT_TRUE(GravarFaixaParametros(FaixaParametros::Debitos, deb).isEmpty());
    EXPECT_TRUE(GravarFaixaParametros(FaixaParametros::Creditos, cre).isEmpty());
    pasta.write(QString::fromLatin1(kFicheiroMovBancarios),
                extractotestes::ficheiroMovimentos({{"20-12-2023", "20-12-2023", 1, 500, 0},
                                                    {"10-01-2024", "10-01-2024", 1, 0, 120, 21},
                                                    {"05-03-2024", "07-03-2024", 1, 80, 0},
                                                    {"05-02-2024", "05-02-2024", 2, 300, 0},
                                                    {"06-02-2024", "06-02-2024", 1, 50, 0, 2, 2},
                                                    {"07-02-2024", "07-02-2024", 3, 70, 0}}));
    impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
    pasta.write(QStringLiteral("BNKCAB.INF"), impressao::kRegItemCabecalho.encode(t));
  }
};

const QStringList kExtracto1{
    QStringLiteral("||Saldo Anterior||||500,00 €|500,00 €"),
    QStringLiteral("10-01-2024|10-01-2024|Pagamento com Cheque|D2||120,00 €|380,00 €|380,00 €"),
    QStringLiteral("05-03-2024|07-03-2024|Depósito em Numerário|D3|80,00 €||460,00 €|460,00 €")};
const QStringList kExtracto2{
    QStringLiteral("05-02-2024|05-02-2024|Depósito em Numerário|D4|300,00 €||300,00 €|300,00 €")};

// Columns 1 to 8 of the statement, a row a string.
QStringList extracto(const BNK43& w) {
  QStringList out;
  for (int r = 1; r < w.Grid1->Rows(); ++r) {
    QStringList c;
    for (int k = 1; k <= 8; ++k) c << w.Grid1->TextMatrix(r, k);
    out << c.join(QLatin1Char('|'));
  }
  return out;
}

// The account of the picker's row holding that code chosen, and the default query run.
void consultar(BNK43& w, const QString& codigo) {
  for (int r = 1; r < w.Grid2->Rows(); ++r)
    if (w.Grid2->TextMatrix(r, 0) == codigo) w.Grid2->setRow(r);
  w.EscolherConta();
  w.Consultar_Click();
}

// The load lists the live accounts by bank and holder under the picker, with the year so
// far; choosing one fills the account block and asks the period; the query lists the
// statement; "Nova Consulta" empties it and the period label but keeps the account block.
TEST(BNK43, LoadChooseQueryAndNewQuery) {
  Banco b;
  BNK43 w;
  ASSERT_EQ(w.Grid2->Rows(), 3);
  EXPECT_EQ(w.Grid2->TextMatrix(1, 0), QStringLiteral("2"));
  EXPECT_EQ(w.Grid2->TextMatrix(2, 0), QStringLiteral("1"));
  EXPECT_EQ(w.Grid2->TextMatrix(2, 2), QStringLiteral("Banco do Vale"));
  EXPECT_EQ(w.Grid2->Row(), 1);
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  for (QWidget* p : {static_cast<QWidget*>(w.Frame4), static_cast<QWidget*>(w.Frame5), static_cast<QWidget*>(w.Frame6)})
    EXPECT_FALSE(p->isVisibleTo(&w));
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w.ate->Texto(), QStringLiteral("15-06-2024"));
  EXPECT_EQ(w.vaiConta->caption(), QStringLiteral("0"));
  EXPECT_EQ(w.Label10->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.ChBx1->Pressed());
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->Cols(), 11);

  w.Grid2->setRow(2);
  w.EscolherConta();
  EXPECT_EQ(w.contaEscolhida(), 1);
  EXPECT_EQ(w.Nconta->text(), QStringLiteral("0011"));
  EXPECT_EQ(w.Titular->text(), QStringLiteral("Ana Silva"));
  EXPECT_EQ(w.Banco->text(), QStringLiteral("Banco do Vale"));
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_TRUE(w.Frame4->isVisibleTo(&w));
  w.Consultar_Click();
  EXPECT_FALSE(w.Frame4->isVisibleTo(&w));
  EXPECT_FALSE(w.Frame5->isVisibleTo(&w));
  EXPECT_EQ(extracto(w), kExtracto1);
  EXPECT_EQ(w.Grid1->TextMatrix(2, 0), QStringLiteral("2"));
  EXPECT_EQ(w.Label8->text(), QStringLiteral("desde 01-01-2024 até 15-06-2024"));

  w.Botao2_Click();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_TRUE(w.Label8->text().isEmpty());
  EXPECT_EQ(w.Nconta->text(), QStringLiteral("0011"));
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
}

// No live account: no picker, "Nova Consulta" off.
TEST(BNK43, NoAccountNoPicker) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  BNK43 w;
  EXPECT_EQ(w.Grid2->Rows(), 1);
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.Botao2->isEnabled());
  w.vaiConta->setCaption(QStringLiteral("1"));
  EXPECT_EQ(w.contaEscolhida(), 0);
  EXPECT_FALSE(w.Frame4->isVisibleTo(&w));
}

// The hand-overs through vaiConta, in one window's life: into a fresh window (the period
// asked at once, and still after it shows), while a statement shows (the next query lists
// only the new account's rows), a code not in the list (an annulled account) and the same
// caption again (nothing happens); a fresh window for a code not in the list keeps its picker.
TEST(BNK43, HandOvers) {
  Banco b;
  {
    QPointer<BNK43> w = AbrirBNK43(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->vaiConta->caption(), QStringLiteral("1"));
    EXPECT_EQ(w->contaEscolhida(), 1);
    EXPECT_EQ(w->Titular->text(), QStringLiteral("Ana Silva"));
    EXPECT_FALSE(w->Frame1->isVisibleTo(w));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.data()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->Frame4->isVisible());
    EXPECT_FALSE(w->Frame1->isVisible());
    w->Consultar_Click();
    EXPECT_EQ(extracto(*w), kExtracto1);

    EXPECT_EQ(AbrirBNK43(2), w.data());  // the open window, handed account 2
    EXPECT_EQ(w->contaEscolhida(), 2);
    EXPECT_TRUE(w->Frame4->isVisible());
    EXPECT_EQ(extracto(*w), kExtracto1);  // untouched until the query
    w->Consultar_Click();
    EXPECT_EQ(extracto(*w), kExtracto2);

    w->vaiConta->setCaption(QStringLiteral("3"));
    EXPECT_EQ(w->contaEscolhida(), 2);
    EXPECT_FALSE(w->Frame4->isVisible());

    consultar(*w, QStringLiteral("1"));
    w->vaiConta->setCaption(QStringLiteral("3"));  // the caption it already holds
    EXPECT_EQ(w->contaEscolhida(), 1);
    EXPECT_FALSE(w->Frame4->isVisible());
    EXPECT_EQ(extracto(*w), kExtracto1);
    w->Botao1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
  }
  for (const qint16 codigo : {qint16(3), qint16(0)}) {
    SCOPED_TRACE(codigo);
    QPointer<BNK43> w = AbrirBNK43(codigo);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->contaEscolhida(), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.data()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_FALSE(w->Frame4->isVisible());
    DescarregarJanelas();
  }
}

// The window handed an account opens with the focus in "Desde", its date selected: the
// date typed replaces it; "ate" is entered by Enter, and eight digits there are a date.
TEST(BNK43, TheDatesAreTypedOverAsTheWindowOpens) {
  Banco b;
  MessageRecorder msgs;
  QPointer<BNK43> w = AbrirBNK43(1);
  ASSERT_TRUE(w);
  Utilizador u(*w);
  ASSERT_TRUE(u.activa());
  ASSERT_EQ(Utilizador::foco(), w->Desde->Text1());
  u.escrever(QStringLiteral("01-03-2024\n"));
  EXPECT_EQ(w->Desde->Texto(), QStringLiteral("01-03-2024"));
  ASSERT_EQ(Utilizador::foco(), w->ate->Text1());
  u.escrever(QStringLiteral("31052024\n"));
  EXPECT_EQ(w->ate->Texto(), QStringLiteral("31-05-2024"));
  u.clicar(w->Consultar);
  EXPECT_EQ(w->Label8->text(), QStringLiteral("desde 01-03-2024 até 31-05-2024"));
  ASSERT_FALSE(extracto(*w).isEmpty());
  EXPECT_TRUE(extracto(*w).last().startsWith(QStringLiteral("05-03-2024|"))) << extracto(*w).join(u'\n').toStdString();
  // A click in the middle of a filled date selects it too.
  u.clicar(w->Botao2);
  u.clicar(w->Grid2);
  u.escrever(QStringLiteral("\n"));
  u.clicar(w->ate);
  u.clicar(w->Desde, w->Desde->rect().center());
  u.escrever(QStringLiteral("01-01-2024\t"));
  EXPECT_EQ(w->Desde->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_TRUE(msgs.texts().isEmpty());
  DescarregarJanelas();
}

// The picker's number box: a number no account starts with is told and the picker stays;
// a known one chooses its account. Leaving a date box puts today for a text that is no date
// and writes a date as dd-mm-yyyy.
TEST(BNK43, NumberSearchAndDateBoxes) {
  Banco b;
  MessageRecorder msgs;
  BNK43 w;
  qint16 enter = 13;
  w.Txt1->setTexto(QStringLiteral("77"));
  w.Txt1_KeyPress(enter);
  EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Nº de Conta Inexistente...")});
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  w.Txt1->setTexto(QStringLiteral("002"));
  w.Txt1_KeyPress(enter);
  EXPECT_EQ(w.contaEscolhida(), 2);
  EXPECT_TRUE(w.Frame4->isVisibleTo(&w));

  for (const auto& [texto, esperado] : {std::pair{"xx", "15-06-2024"}, std::pair{"", "15-06-2024"},
                                        std::pair{"1-2-2024", "01-02-2024"}, std::pair{"31-02-2024", "15-06-2024"}}) {
    SCOPED_TRACE(texto);
    w.Desde->setTexto(QString::fromLatin1(texto));
    w.Data_LostFocus(w.Desde);
    EXPECT_EQ(w.Desde->Texto(), QString::fromLatin1(esperado));
  }
}

// "Ver Antes" previews the statement as the grid shows it, the panel staying open;
// "Imprimir" sends it to the printer and closes the panel.
TEST(BNK43, PreviewAndPrinterRoutes) {
  Banco b;
  MessageRecorder msgs;
  BNK43 w;
  consultar(w, QStringLiteral("1"));
  w.Botao5_Click();
  EXPECT_TRUE(w.Frame6->isVisibleTo(&w));
  w.Botao7_Click();
  EXPECT_EQ(w.Label10->caption(), QStringLiteral("0"));
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Combo1->count(), 1);
  const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  for (const char* texto : {kCabecalho, "Extracto de Conta Bancária desde 01-01-2024 até 15-06-2024", "Ana Silva",
                            "Banco do Vale", "0011", "0035 0123 00012345678 90", "Saldo Anterior", "Pagamento com Cheque",
                            "460,00 €", "Página Nº 1 de 1"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(texto))) << texto;
  EXPECT_TRUE(w.Frame6->isVisibleTo(&w));
  fecharPreview();

  w.Botao6_Click();
  EXPECT_EQ(w.Label10->caption(), QStringLiteral("1"));
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w.Frame6->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  // No printer here: the run says where its PDF went.
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("a listagem foi gravada em PDF em")));
}

// The account chosen is the picker row's own and the print takes the statement's rows,
// whatever texts were typed over their cells.
TEST(BNK43, TheChosenAccountAndThePrintTakeTheRowsValues) {
  Banco b;
  BNK43 w;
  ASSERT_EQ(w.Grid2->TextMatrix(2, 0), QStringLiteral("1"));
  w.Grid2->setTextMatrix(2, 0, QStringLiteral("2"));
  w.Grid2->setTextMatrix(2, 1, QStringLiteral("9999"));
  w.Grid2->setRow(2);
  w.EscolherConta();
  EXPECT_EQ(w.contaEscolhida(), 1);
  EXPECT_EQ(w.Nconta->text(), QStringLiteral("0011"));
  w.Consultar_Click();
  ASSERT_EQ(extracto(w), kExtracto1);
  for (int r = 1; r < w.Grid1->Rows(); ++r) w.Grid1->setTextMatrix(r, 3, QStringLiteral("escrito"));
  w.Botao7_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const QStringList t = impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  EXPECT_FALSE(t.contains(QStringLiteral("escrito")));
  EXPECT_LT(t.indexOf(QStringLiteral("Saldo Anterior")), t.indexOf(QStringLiteral("Pagamento com Cheque")));
  EXPECT_GE(t.indexOf(QStringLiteral("Saldo Anterior")), 0);
  fecharPreview();
}

// The arrows go round the bar and the print panel's buttons; Escape in the statement goes
// to "Voltar", Enter to "Nova Consulta".
TEST(BNK43, ArrowKeysAndStatementKeys) {
  Banco b;
  BNK43 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  w.Botao5_Click();
  EXPECT_TRUE(w.Botao6->hasFocus());
  const struct {
    BtImg* de;
    BtImg *esquerda, *direita;
  } teclas[] = {{w.Botao2, w.Botao5, w.Botao1}, {w.Botao1, w.Botao2, w.Botao5}, {w.Botao5, w.Botao1, w.Botao2},
                {w.Botao6, w.Botao8, w.Botao7}, {w.Botao7, w.Botao6, w.Botao8}, {w.Botao8, w.Botao7, w.Botao6}};
  for (const auto& k : teclas) {
    SCOPED_TRACE(k.de->objectName().toStdString());
    w.Botao_KeyDown(k.de, 37);
    EXPECT_TRUE(k.esquerda->hasFocus());
    w.Botao_KeyDown(k.de, 39);
    EXPECT_TRUE(k.direita->hasFocus());
  }
  w.Botao8_Click();
  EXPECT_FALSE(w.Frame6->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao1->hasFocus());
  qint16 tecla = 13;
  emit w.Grid1->KeyPress(tecla);
  EXPECT_TRUE(w.Botao2->hasFocus());
  tecla = 27;
  emit w.Grid1->KeyPress(tecla);
  EXPECT_TRUE(w.Botao1->hasFocus());
}

// While a print runs its buttons are off, a second print and a query are refused, a
// hand-over waits for its end and a close too. The failed print is told once.
TEST(BNK43, ABusyRunRefusesTheRestAndHandOversWait) {
  Banco b;
  for (const bool fechar : {false, true}) {
    SCOPED_TRACE(fechar);
    RecorderComAccao msgs;
    QPointer<BNK43> w = new BNK43;
    w->show();
    consultar(*w, QStringLiteral("1"));
    w->Botao5_Click();
    bool visto = false;
    msgs.accao = [&] {
      visto = true;
      EXPECT_TRUE(w->ocupado());
      for (BtImg* bt : {w->Botao1, w->Botao2, w->Botao5, w->Botao6, w->Botao7, w->Consultar})
        EXPECT_FALSE(bt->isEnabled());
      w->Botao6_Click();  // refused: the route stays the preview
      EXPECT_EQ(w->Label10->caption(), QStringLiteral("0"));
      w->Consultar_Click();  // refused
      EXPECT_EQ(extracto(*w), kExtracto1);
      w->vaiConta->setCaption(QStringLiteral("2"));
      EXPECT_EQ(w->contaEscolhida(), 1);
      if (fechar) {
        EXPECT_FALSE(w->close());
      }
    };
    {
      FullDisk cheio(0);
      w->Botao7_Click();
    }
    ASSERT_TRUE(visto);
    EXPECT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    ASSERT_FALSE(w.isNull());
    EXPECT_FALSE(w->ocupado());
    EXPECT_TRUE(w->Botao6->isEnabled());
    if (!fechar) {
      EXPECT_EQ(w->contaEscolhida(), 2);
      EXPECT_TRUE(w->Frame4->isVisibleTo(w));
      EXPECT_FALSE(w->Frame6->isVisibleTo(w));
      delete w;
      continue;
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
  }
}

// The print: 37 rows a page at 8.0 .. 26.0 cm, the page head on every page, the line
// "Página Nº x de y" half a centimetre below the page's last row; no rows make one page
// numbered 1 of 1 with its line at 8.5 cm. Unticked lines leave the data cells unbordered,
// the head's boxes bordered.
TEST(ListagemExtracto, PagesHeadsLinesAndBorders) {
  Banco b;
  RegCoresBanco cores{1, 2, 3, 4, 5, 6, 7};
  b.pasta.write(QString::fromLatin1(kFicheiroCoresBanco), kRegCoresBanco.encode(cores));
  const struct {
    int linhas;
    qint16 paginas;
    std::vector<double> rodapes;  // Y1 of the page line of each page
    bool linhasDados;
  } casos[] = {{37, 1, {27.0}, true}, {38, 2, {27.0, 9.0}, true}, {0, 1, {8.5}, true}, {38, 2, {27.0, 9.0}, false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.linhas << (k.linhasDados ? " ticked" : " unticked"));
    DadosListagemExtracto d;
    d.desde = QStringLiteral("01-01-2024");
    d.ate = QStringLiteral("15-06-2024");
    d.conta = *LerConta(qint16(1));
    d.linhasDados = k.linhasDados;
    if (k.linhas > 0)
      d.linhas.push_back({QString(), QString(), QStringLiteral("Saldo Anterior"), QString(), QString(), QString(),
                          QStringLiteral("500,00 €"), QStringLiteral("500,00 €")});
    for (int i = 2; i <= k.linhas; ++i)
      d.linhas.push_back({QStringLiteral("02-01-2024"), QStringLiteral("02-01-2024"), QStringLiteral("Depósito"),
                          QStringLiteral("N%1").arg(i), QStringLiteral("1,00 €"), QString(),
                          QStringLiteral("%1,00 €").arg(499 + i), QString()});
    std::vector<std::pair<int, int>> progresso;
    const impressao::ResultadoListagem r = ImprimirExtracto(d, [&](int l, int n) { progresso.emplace_back(l, n); });
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.paginas, k.paginas);
    EXPECT_EQ(int(progresso.size()), k.linhas);
    if (k.linhas) {
      EXPECT_EQ(progresso.back(), std::make_pair(k.linhas, k.linhas));
    }
    const impressao::IndiceSpool s = impressao::IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), k.paginas);
    int vistas = 0;
    for (qint16 p = 1; p <= k.paginas; ++p) {
      const auto els = s.elementosDaPagina(p);
      QStringList t;
      for (const impressao::RegElementoImpressao& e : els) t << e.Texto.trimmed();
      for (const char* fixo : {kCabecalho, "Extracto de Conta Bancária desde 01-01-2024 até 15-06-2024", "Titular",
                               "Banco", "Morada", "Localidade", "Nºda Conta", "N.I.B.", "Gestor", "Dependência",
                               "Ana Silva", "Banco do Vale", "Rua Direita, 5", "Ribeira", "0011",
                               "0035 0123 00012345678 90", "Marta Reis", "Centro", "Data Mov.", "Data Valor",
                               "Descrição do Movimento", "NºDoc.", "Débito", "Crédito", "S A L D O", "Contabilístico",
                               "Disponível"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(fixo))) << fixo << " p" << p;
      const auto linha = impressao::ElementoComTexto(els, QStringLiteral("Página Nº %1 de %2").arg(p).arg(k.paginas));
      ASSERT_TRUE(linha);
      EXPECT_NEAR(linha->Y1, k.rodapes[size_t(p - 1)], 1e-9);
      EXPECT_NEAR(linha->Y2, k.rodapes[size_t(p - 1)] + 0.5, 1e-9);
      EXPECT_EQ(linha->X1, 1);
      EXPECT_EQ(linha->X2, 20);
      EXPECT_EQ(linha->Alinhamento, 1);
      EXPECT_EQ(linha->FundoTransparente, -1);
      EXPECT_EQ(linha->CorTexto, 5);
      // The data rows: their kind cell at 5..10 cm, one every half centimetre from 8.0.
      int naPagina = 0;
      for (const impressao::RegElementoImpressao& e : els) {
        if (e.X1 != 5 || e.Y1 < 8 - 1e-9) continue;
        EXPECT_NEAR(e.Y1, 8 + 0.5 * naPagina, 1e-9);
        EXPECT_EQ(e.Borda, k.linhasDados ? -1 : 0);
        EXPECT_EQ(e.FundoTransparente, 0);
        EXPECT_EQ(e.CorFundo, 4);
        EXPECT_EQ(e.Tamanho, 8);
        ++naPagina;
      }
      vistas += naPagina;
      if (p == 1 && k.linhas) {
        const auto sa = impressao::ElementoComTexto(els, QStringLiteral("Saldo Anterior"));
        ASSERT_TRUE(sa);
        EXPECT_NEAR(sa->Y1, 8, 1e-9);
      }
      const auto titulo = impressao::ElementoComTexto(els, QStringLiteral("Nºda Conta"));
      ASSERT_TRUE(titulo);
      EXPECT_EQ(titulo->Borda, -1);
      EXPECT_EQ(titulo->CorFundo, 2);
      EXPECT_EQ(titulo->CorBorda, 7);
    }
    EXPECT_EQ(vistas, k.linhas);
    if (k.linhas == 38) {
      EXPECT_TRUE(s.textosDaPagina(2).contains(QStringLiteral("537,00 €")));
    }
  }
}

// The demo data at the design size: the current account's statement of the year so far,
// every caption and cell fitting, the book balance of the last row the account's own; with
// CALV_PNG_DIR set, the window and the print's spool are saved there.
TEST(BNK43, DemoDataAndLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_TRUE(bancotestes::escreverDemo(pasta, QDate(2024, 5, 20)));
  BNK43 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  OlharJanela(w, "bnk43_contas.png");
  consultar(w, QStringLiteral("1"));
  ASSERT_GT(w.Grid1->Rows(), 10);
  EXPECT_EQ(w.Grid1->TextMatrix(1, 3), QStringLiteral("Saldo Anterior"));
  OlharJanela(w, "bnk43.png");
  w.Botao5_Click();
  OlharJanela(w, "bnk43_imprimir.png");
  w.Botao7_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  if (!dir.isEmpty()) {
    QFile::remove(QDir(dir).filePath(QStringLiteral("bnk43.spool")));
    QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("bnk43.spool")));
  }
  fecharPreview();
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace bnk43_test
