// The issued cheques list: the window on a small bank folder, and its print read back
// from the spool.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

#include "bank/bnk45.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/listagemcheques.h"
#include "bank/tests/bancotestes.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/cabecalho.h"
#include "printing/impressora.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace bnk45_test {

using namespace ctl;

using impressao::IndiceSpool;
using impressao::VaBvx;

using namespace banco;
using namespace calvtest;

constexpr const char* kCabecalho = "Clube da Ribeira";

using bancotestes::Ch;

// Two live accounts and an annulled one; five payees (one not offered); cheques of the
// first account in and out of the filter, one of them to an accented initial written
// in upper case with trailing blanks; the bank listing header.
struct Banco {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Banco() {
    for (const char* t : {"Ana Silva", "Rui Costa", "Velha"}) {
      RegContaBancaria c;
      c.NumeroConta = QStringLiteral("00%1").arg(qHash(QString::fromLatin1(t)) % 100000000);
      c.NomeTitular = QString::fromLatin1(t);
      c.NomeBanco = QStringLiteral("Banco do Vale");
      EXPECT_TRUE(CriarConta(c).ok);
    }
    EXPECT_TRUE(AnularConta(3).ok);
    QByteArray b;
    qint16 n = 0;
    for (const char* nome : {"Papelaria Central, Lda.", "Águas da Ribeira, E.M.", "Bebidas Ribeirinha, Lda.",
                             "Zeta Obras"})
      b += kRegBeneficiario.encode({double(++n), QString::fromUtf8(nome), 0});
    b += kRegBeneficiario.encode({double(++n), QStringLiteral("Fora de Uso"), 2});
    pasta.write(QString::fromLatin1(kFicheiroBeneficiarios), b);
    escreverCheques({{"10-03-2024", 1, "1001", 120, "Papelaria Central, Lda."},
                     {"05-02-2024", 1, "1002", 45.5, "ÁGUAS DA RIBEIRA, E.M.   "},
                     {"20-01-2024", 1, "1003", 300, "Bebidas Ribeirinha, Lda."},
                     {"15-04-2024", 1, "1004", 80, "Zeta Obras", 2},
                     {"01-05-2024", 2, "501", 60, "Zeta Obras"},
                     {"15-12-2023", 1, "1000", 10, "Zeta Obras"},
                     {"09-02-2024", 1, "1005", 200, "Águas da Ribeira, E.M."}});
    impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
    pasta.write(QStringLiteral("BNKCAB.INF"), impressao::kRegItemCabecalho.encode(t));
  }
  void escreverCheques(const std::vector<Ch>& cs) const {
    pasta.write(QString::fromLatin1(kFicheiroCheques), bancotestes::ficheiroCheques(cs));
  }
};

// Columns 1 to 5 of the list, a row a string.
QStringList lista(const Bnk45& w) {
  QStringList out;
  for (int r = 1; r < w.Grid1->Rows(); ++r) {
    QStringList c;
    for (int k = 1; k <= 5; ++k) c << w.Grid1->TextMatrix(r, k);
    out << c.join(QLatin1Char('|'));
  }
  return out;
}

// Account 1 chosen and the default query run.
void consultar(Bnk45& w) {
  w.Grid2->setRow(1);
  w.ConfirmarConta();
  w.Consultar_Click();
}

void clicarTitulo(plat::Grelha* g, int coluna) {
  const QRect r = g->cellRect(0, coluna);
  ASSERT_FALSE(r.isEmpty());
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

// The load: live accounts only, every offered payee in both lists, the default range spanning
// them all under the filter's comparison, the year so far. The query lists account 1's valid
// cheques of the range by date with the running sum; both "Águas" cheques are in.
TEST(Bnk45, LoadsDefaultsAndListsTheAccountsCheques) {
  Banco b;
  Bnk45 w;
  ASSERT_EQ(w.Grid2->Rows(), 3);
  EXPECT_EQ(w.Grid2->TextMatrix(1, 3), QStringLiteral("Ana Silva"));
  EXPECT_EQ(w.Grid2->TextMatrix(2, 3), QStringLiteral("Rui Costa"));
  EXPECT_EQ(w.Grid2->Row(), 1);
  EXPECT_EQ(w.Grid2->Col(), 2);
  EXPECT_EQ(w.contaEscolhida(), 3);  // the counter, until an account is confirmed
  const QStringList nomes{QStringLiteral("Águas da Ribeira, E.M."), QStringLiteral("Bebidas Ribeirinha, Lda."),
                          QStringLiteral("Papelaria Central, Lda."), QStringLiteral("Zeta Obras")};
  for (QComboBox* c : {w.Combo1, w.Combo2}) {
    QStringList itens;
    for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
    EXPECT_EQ(itens, nomes);
  }
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Bebidas Ribeirinha, Lda."));
  EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("Águas da Ribeira, E.M."));
  EXPECT_EQ(w.Desde->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w.ate->Texto(), QStringLiteral("15-06-2024"));
  EXPECT_TRUE(w.Frame1->isVisibleTo(&w));
  EXPECT_FALSE(w.Frame4->isVisibleTo(&w));
  EXPECT_FALSE(w.FrPrint->isVisibleTo(&w));
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("0"));

  w.Grid2->setRow(1);
  w.ConfirmarConta();
  EXPECT_EQ(w.contaEscolhida(), 1);
  EXPECT_EQ(w.Txt2->Texto(), w.Grid2->TextMatrix(1, 1));
  EXPECT_FALSE(w.Frame1->isVisibleTo(&w));
  EXPECT_TRUE(w.Frame4->isVisibleTo(&w));
  w.Consultar_Click();
  EXPECT_FALSE(w.Frame4->isVisibleTo(&w));
  EXPECT_EQ(lista(w), (QStringList{
                          QStringLiteral("20-01-2024|1003|Bebidas Ribeirinha, Lda.|300,00 €|300,00 €"),
                          QStringLiteral("05-02-2024|1002|ÁGUAS DA RIBEIRA, E.M.|45,50 €|345,50 €"),
                          QStringLiteral("09-02-2024|1005|Águas da Ribeira, E.M.|200,00 €|545,50 €"),
                          QStringLiteral("10-03-2024|1001|Papelaria Central, Lda.|120,00 €|665,50 €"),
                      }));
  EXPECT_EQ(w.Grid1->TextMatrix(1, 0), QStringLiteral("3"));
  EXPECT_EQ(w.Grid1->TextMatrix(1, 6), QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 1, 20))));
}

// A title click re-sorts on that column and the sum follows the new order; "Data" sorts by
// the day, not the text. The cheque search sorts by number and finds the row.
// An accounts' counter that cannot be opened offers no account and lists none, and the
// window says so with the file and the reason.
TEST(Bnk45, UnreadableCounterIsTold) {
  Banco b;
  const QString contador = QString::fromLatin1(kFicheiroContadorContasBancarias);
  calvtest::MessageRecorder rec;
  calvtest::FailingOpen recusa(contador, EIO);
  Bnk45 w;
  EXPECT_EQ(rec.texts(), QStringList{plat::readFailureText(contador, QString::fromLocal8Bit(std::strerror(EIO)))});
  EXPECT_EQ(rec.last().icon, plat::vbCritical);
  EXPECT_EQ(w.contaEscolhida(), 0);
  EXPECT_EQ(w.Grid2->Rows(), 1);
}

TEST(Bnk45, TitleSortsRedoTheSumAndTheChequeSearch) {
  Banco b;
  MessageRecorder msgs;
  Bnk45 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  consultar(w);
  clicarTitulo(w.Grid1, 4);
  EXPECT_EQ(lista(w), (QStringList{
                          QStringLiteral("05-02-2024|1002|ÁGUAS DA RIBEIRA, E.M.|45,50 €|45,50 €"),
                          QStringLiteral("10-03-2024|1001|Papelaria Central, Lda.|120,00 €|165,50 €"),
                          QStringLiteral("09-02-2024|1005|Águas da Ribeira, E.M.|200,00 €|365,50 €"),
                          QStringLiteral("20-01-2024|1003|Bebidas Ribeirinha, Lda.|300,00 €|665,50 €"),
                      }));
  clicarTitulo(w.Grid1, 1);
  QStringList datas;
  for (int r = 1; r < w.Grid1->Rows(); ++r) datas << w.Grid1->TextMatrix(r, 1);
  EXPECT_EQ(datas, (QStringList{QStringLiteral("20-01-2024"), QStringLiteral("05-02-2024"),
                                QStringLiteral("09-02-2024"), QStringLiteral("10-03-2024")}));
  EXPECT_EQ(w.Grid1->TextMatrix(4, 5), QStringLiteral("665,50 €"));

  w.Txt3->setTexto(QStringLiteral("1003"));
  qint16 enter = 13;
  w.Txt3_KeyPress(enter);
  EXPECT_EQ(w.Grid1->Row(), 3);
  EXPECT_EQ(w.Grid1->Col(), 2);
  EXPECT_EQ(lista(w)[0], QStringLiteral("10-03-2024|1001|Papelaria Central, Lda.|120,00 €|120,00 €"));
  EXPECT_EQ(w.Grid1->TextMatrix(3, 5), QStringLiteral("465,50 €"));
  EXPECT_TRUE(msgs.texts().isEmpty());
  w.Txt3->setTexto(QStringLiteral("77"));
  w.Txt3_KeyPress(enter);
  EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Nº cheque inexistente...")});

  // The account search: a number no account starts with is told and changes nothing.
  msgs.clear();
  w.Txt2->setTexto(QStringLiteral("xyz"));
  w.Txt2_KeyPress(enter);
  EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Nº de Conta Inexistente")});
  EXPECT_EQ(w.contaEscolhida(), 1);
}

// The print: 40 rows a page under the bank header, title, period, account and column titles
// on every page; the footer "Página nº x de y" 0.4 cm below the last row; an empty list
// makes one page numbered 1 of 1.
TEST(ListagemCheques, PagesHeadersAndFooters) {
  Banco b;
  for (const auto& [linhas, paginas] : {std::pair{40, 1}, std::pair{41, 2}, std::pair{0, 1}}) {
    SCOPED_TRACE(linhas);
    DadosListagemCheques d;
    d.conta = QStringLiteral("0012345");
    d.banco = QStringLiteral("Banco do Vale");
    d.titular = QStringLiteral("Ana Silva");
    d.desde = QStringLiteral("01-01-2024");
    d.ate = QStringLiteral("15-06-2024");
    for (int i = 1; i <= linhas; ++i)
      d.linhas.push_back({QStringLiteral("02-01-2024"), QString::number(1000 + i), QStringLiteral("Zeta Obras"),
                          QStringLiteral("1,00 €"), QStringLiteral("%1,00 €").arg(i)});
    const impressao::ResultadoListagem r = ImprimirChequesEmitidos(d);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.paginas, paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    const std::vector<PaginaCheques> plano = PaginarCheques(linhas);
    int vistas = 0;
    for (qint16 p = 1; p <= paginas; ++p) {
      const QStringList t = s.textosDaPagina(p);
      for (const char* fixo : {kCabecalho, "Relação de Cheques Emitidos", "Desde 01-01-2024 até 15-06-2024",
                               "Nº de Conta", "Banco", "Titular da Conta", "0012345", "Banco do Vale", "Ana Silva",
                               "Data", "Cheque Nº", "Emitido à ordem de:", "Valor", "Soma"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(fixo))) << fixo << " p" << p;
      const auto els = s.elementosDaPagina(p);
      const auto rodape = impressao::ElementoComTexto(els, QStringLiteral("Página nº %1 de %2").arg(p).arg(paginas));
      ASSERT_TRUE(rodape);
      EXPECT_NEAR(rodape->Y1, 6.6 + plano[size_t(p - 1)].yRodape, 1e-9);
      EXPECT_EQ(rodape->X1, 1);
      EXPECT_EQ(rodape->X2, 20.3);
      int naPagina = 0;
      for (const impressao::RegElementoImpressao& e : els)
        if (e.X1 == 5 && e.Y1 >= 6.7 - 1e-9 && e.Texto.trimmed() == QStringLiteral("Zeta Obras")) {
          EXPECT_NEAR(e.Y1, 6.7 + 0.5 * naPagina, 1e-9);
          ++naPagina;
        }
      EXPECT_EQ(naPagina, plano[size_t(p - 1)].linhas);
      vistas += naPagina;
    }
    EXPECT_EQ(vistas, linhas);
    if (linhas == 41) {
      // The last row is the 41st, alone on page 2, with its running sum as given.
      const QStringList t2 = s.textosDaPagina(2);
      EXPECT_TRUE(t2.contains(QStringLiteral("1041")));
      EXPECT_TRUE(t2.contains(QStringLiteral("41,00 €")));
    }
  }
}

// The bank listing colours by role: title 1, title boxes 3 on 2 bordered 7, data 5 on 4
// bordered 6, the period in 5 on white.
TEST(ListagemCheques, ColoursOfTheBankListings) {
  Banco b;
  RegCoresBanco c{1, 2, 3, 4, 5, 6, 7};
  b.pasta.write(QString::fromLatin1(kFicheiroCoresBanco), kRegCoresBanco.encode(c));
  DadosListagemCheques d;
  d.conta = QStringLiteral("0012345");
  d.desde = QStringLiteral("01-01-2024");
  d.ate = QStringLiteral("15-06-2024");
  d.linhas.push_back({QStringLiteral("02-01-2024"), QStringLiteral("1001"), QStringLiteral("Zeta Obras"),
                      QStringLiteral("1,00 €"), QStringLiteral("1,00 €")});
  const impressao::ResultadoListagem r = ImprimirChequesEmitidos(d);
  ASSERT_TRUE(r.ok);
  const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  const struct {
    const char* texto;
    double texto_, fundo, borda;
    qint16 tamanho, negrito, transparente, rebordo;
  } casos[] = {
      {"Relação de Cheques Emitidos", 1, 0xFFFFFF, 0xFFFFFF, 14, -1, -1, 0},
      {"Desde 01-01-2024 até 15-06-2024", 5, 0xFFFFFF, 0xFFFFFF, 8, 0, 0, 0},
      {"Titular da Conta", 3, 2, 7, 10, -1, 0, -1},
      {"Soma", 3, 2, 7, 10, -1, 0, -1},
      {"0012345", 5, 4, 6, 10, 0, 0, -1},
      {"Zeta Obras", 5, 4, 6, 10, 0, 0, -1},
      {"Página nº 1 de 1", 5, 4, 6, 10, -1, 0, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    const auto e = impressao::ElementoComTexto(els, QString::fromUtf8(k.texto));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CorTexto, k.texto_);
    EXPECT_EQ(e->CorFundo, k.fundo);
    EXPECT_EQ(e->CorBorda, k.borda);
    EXPECT_EQ(e->Tamanho, k.tamanho);
    EXPECT_EQ(e->Negrito, k.negrito);
    EXPECT_EQ(e->FundoTransparente, k.transparente);
    EXPECT_EQ(e->Borda, k.rebordo);
    EXPECT_EQ(e->Fonte.trimmed(), QStringLiteral("Arial"));
  }
}

// "Ver Antes" shows the list as the grid has it, portrait, the panel staying open;
// "Imprimir" prints portrait whatever was left on the printer and closes the panel.
TEST(Bnk45, PreviewAndPrinterRoutes) {
  Banco b;
  MessageRecorder msgs;
  Bnk45 w;
  consultar(w);
  w.Botao5_Click();
  EXPECT_TRUE(w.FrPrint->isVisibleTo(&w));
  impressao::DefinirOrientacaoImpressora(2);
  w.Botao6_Click();
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("0"));
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Combo1->count(), 1);
  EXPECT_EQ(v->Combo1->itemText(0), QStringLiteral("1"));
  EXPECT_EQ(v->Portrait->caption(), QStringLiteral("0"));
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  const QStringList t = IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  const int primeira = int(t.indexOf(QStringLiteral("1003"))), ultima = int(t.indexOf(QStringLiteral("1001")));
  EXPECT_TRUE(primeira >= 0 && primeira < ultima);  // the grid's order
  EXPECT_TRUE(t.contains(QStringLiteral("665,50 €")));
  EXPECT_TRUE(t.contains(QStringLiteral("Ana Silva")));
  EXPECT_TRUE(t.contains(QStringLiteral("Página nº 1 de 1")));
  EXPECT_TRUE(w.FrPrint->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao7->isEnabled());
  fecharPreview();

  impressao::DefinirOrientacaoImpressora(2);
  w.Botao7_Click();
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("1"));
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w.FrPrint->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  // No printer here: the run says where its PDF went.
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("a listagem foi gravada em PDF em")));
}

// The account confirmed is the picker row's own, and the print takes the queried cheques in
// the list's present order and the account's own texts, whatever was typed over the cells.
TEST(Bnk45, TheAccountAndThePrintTakeTheRowsValues) {
  Banco b;
  Bnk45 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (int c : {0, 1, 3}) w.Grid2->setTextMatrix(1, c, QStringLiteral("2"));
  w.Grid2->setRow(1);
  w.ConfirmarConta();
  EXPECT_EQ(w.contaEscolhida(), 1);
  w.Consultar_Click();
  clicarTitulo(w.Grid1, 4);
  w.Grid1->setTextMatrix(1, 2, QStringLiteral("escrito"));
  w.Botao6_Click();
  VaBvx* v = VaBvx::instancia();
  ASSERT_TRUE(v);
  const QStringList t = IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1);
  EXPECT_FALSE(t.contains(QStringLiteral("escrito")));
  EXPECT_TRUE(t.contains(QStringLiteral("Ana Silva")));
  QList<qsizetype> ordem;
  for (const char* cheque : {"1002", "1001", "1005", "1003"}) ordem << t.indexOf(QString::fromLatin1(cheque));
  EXPECT_GE(ordem[0], 0);
  EXPECT_TRUE(std::is_sorted(ordem.begin(), ordem.end())) << t.join(u'|').toStdString();
  fecharPreview();
}

// While a print runs its buttons are off, a second print and a query are refused, and a
// close waits for its end. The failed print is told once.
TEST(Bnk45, ABusyRunRefusesTheRestAndCloseWaits) {
  Banco b;
  RecorderComAccao msgs;
  QPointer<Bnk45> w = new Bnk45;
  w->show();
  consultar(*w);
  const QStringList antes = lista(*w);
  w->Botao5_Click();
  bool visto = false;
  msgs.accao = [&] {
    visto = true;
    EXPECT_TRUE(w->ocupado());
    for (BtImg* bt : {w->Botao1, w->Botao2, w->Botao5, w->Botao6, w->Botao7, w->Consultar})
      EXPECT_FALSE(bt->isEnabled());
    w->Botao7_Click();  // refused: the route stays the preview
    EXPECT_EQ(w->Label7->caption(), QStringLiteral("0"));
    w->Consultar_Click();  // refused
    EXPECT_EQ(lista(*w), antes);
    EXPECT_FALSE(w->close());
  };
  {
    FullDisk cheio(0);
    w->Botao6_Click();
  }
  ASSERT_TRUE(visto);
  EXPECT_EQ(msgs.texts().size(), 1);
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(w->ocupado());
  EXPECT_TRUE(w->Botao6->isEnabled());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

}  // namespace bnk45_test
