// The detailed account report (Ziv49a) on hand-made diary, document, cash and bank files:
// the two sides sharing rows, the totals, the date order, the titles, the print panel, the
// keys, a listing that lets events through, and the demo data set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <limits>
#include <random>
#include <vector>

#include "accounts/ficheiros/diario.h"
#include "janelas/janelas.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "common/datas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/format.h"
#include "platform/imagem.h"
#include "platform/locale.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/impressora.h"
#include "reports/tests/elementos.h"
#include "printing/vabvx.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "reports/ziv49a.h"
#include "tools/dataset/conjunto.h"

namespace ziv49a_test {

using namespace ctl;

using contas::kFicheiroDiario;

using comum::ValorData;

using namespace banco;
using namespace calvtest;
using namespace janelastestes;
using namespace movtestes;
using namespace caixa;
using namespace relatorios;

const QString kCaixa = QString::fromLatin1(kFicheiroCaixa);
const QString kBanco = QString::fromLatin1(kFicheiroMovBancarios);
const QString kDiario = QString::fromLatin1(kFicheiroDiario);
const QString kDocumentos = QString::fromLatin1(contas::kFicheiroDocumentos);

Mov mv(double reg, const char* data, double receita, double despesa, const char* historico, float tipo = 1,
       const char* numDoc = "7", float estado = 0) {
  return {reg, data, receita, despesa, estado, "611", 1, tipo, numDoc, historico};
}

void consultar(Ziv49a& w, const char* de, const char* ate) {
  w.Txt1->setTexto(QString::fromLatin1(de));
  w.Txt2->setTexto(QString::fromLatin1(ate));
  w.Botao1_Click();
}

// One side of the grid from row 2: ordinal, history, document, amount, date, description,
// number, one text per row ("" for a row without an entry on that side).
QStringList lado(const Ziv49a& w, int l) {
  static constexpr int kCol[2][7] = {{0, 1, 2, 3, 8, 10, 12}, {4, 5, 6, 7, 9, 11, 13}};
  QStringList out;
  for (int r = 2; r < w.Grid1->Rows(); ++r) {
    QStringList c;
    for (int i : kCol[l]) c << w.Grid1->TextMatrix(r, i);
    out << (c.join(QString()).isEmpty() ? QString() : c.join(u'|'));
  }
  return out;
}

QStringList totais(const Ziv49a& w) {
  QStringList out;
  for (const ctl::Nimbreluro* n : {w.AB1, w.AB2, w.AB3, w.AB5, w.AB4}) out << n->Caption();
  return out;
}

void escreverFicheiros(TempProgramFolder& pasta) {
  pasta.write(kDocumentos, documentos({{1, "Factura   "}, {2, "  Recibo  "}}));
  pasta.write(kCaixa, bytesCaixa({{1, "29-02-2024", 20, 0}, {2, "01-03-2024", 20, 0}}));
  pasta.write(kBanco, movtestes::banco({{1, "28-02-2024", "05-03-2024", 100, 0}, {2, "01-03-2024", "01-03-2024", 50, 0}}));
  pasta.write(kDiario, diario({mv(1, "05-03-2024", 100, 0, "Quota  ", 1, "A12  "),
                               mv(2, "02-03-2024", 50, 20, "Bar", 2),
                               mv(3, "03-03-2024", 0, 0, "Nada"),
                               mv(4, "10-03-2024", -30, 0, "Estorno", 9),
                               mv(5, "01-03-2024", 10, 0, "Rifa", 0),
                               mv(6, "05-03-2024", 5, 0, "Donativo"),
                               mv(7, "31-03-2024", 0, 7.5, "Luz"),
                               mv(8, "15-03-2024", 999, 0, "Anulado", 1, "7", 2),
                               mv(0, "15-03-2024", 999, 0, "Sem número"),
                               mv(9, "29-02-2024", 1000, 0, "Antes"),
                               mv(10, "01-04-2024", 0, 1000, "Depois")}));
}

// Five revenue and two expense entries share seven rows, each side in date order and
// numbered after the sort, equal dates in file order. A movement with both amounts is on
// both sides, one with neither on none; a negative revenue lowers the revenue. A document
// type naming no record shows no description.
TEST(Ziv49a, SidesShareRowsInDateOrder) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  escreverFicheiros(pasta);
  Ziv49a w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(totais(w), QStringList(5, QStringLiteral("0.00")));
  consultar(w, "01-03-2024", "31-03-2024");
  ASSERT_EQ(w.Grid1->Rows(), 7);
  EXPECT_EQ(lado(w, 0), QStringList({"1|Rifa| 7|10,00|01-03-2024||7",
                                     "2|Bar|  Recibo 7|50,00|02-03-2024|Recibo|7",
                                     "3|Quota|Factura A12|100,00|05-03-2024|Factura|A12",
                                     "4|Donativo|Factura 7|5,00|05-03-2024|Factura|7",
                                     "5|Estorno| 7|-30,00|10-03-2024||7"}));
  EXPECT_EQ(lado(w, 1), QStringList({"1|Bar|  Recibo 7|20,00|02-03-2024|Recibo|7",
                                     "2|Luz|Factura 7|7,50|31-03-2024|Factura|7", "", "", ""}));
  EXPECT_EQ(w.TotalReceitas, 135);
  EXPECT_EQ(w.TotalDespesas, 27.5);
  // Cash and bank before the first day only.
  EXPECT_EQ(w.SaldoInicial, 120);
  EXPECT_EQ(totais(w), QStringList({"135,00", "120,00", "27,50", "107,50", "227,50"}));
  EXPECT_FALSE(w.Fr1->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));

  // The same from the computation alone.
  const relatorios::RelatorioDetalhado r =
      relatorios::CalcularRelatorioDetalhado(QStringLiteral("01-03-2024"), QStringLiteral("31-03-2024"));
  EXPECT_EQ(r.receitas.size(), 5u);
  EXPECT_EQ(r.despesas.size(), 2u);
  EXPECT_EQ(r.totalReceitas, 135);

  // A second run starts from nothing: a period without movements keeps the header rows,
  // the balance brought forward on both balances.
  consultar(w, "01-05-2024", "31-05-2024");
  EXPECT_EQ(w.Grid1->Rows(), 2);
  EXPECT_EQ(totais(w), QStringList({"0,00", "190,00", "0,00", "0,00", "190,00"}));
  // A reversed period: no entries, the balance before its start.
  consultar(w, "31-03-2024", "01-03-2024");
  EXPECT_EQ(w.Grid1->Rows(), 2);
  EXPECT_EQ(w.SaldoInicial, 190);
  // A bound that is no date takes no movement, not even the undated ones.
  pasta.write(kDiario, diario({mv(1, "xx-03-2024", 10, 0, "Sem data")}));
  consultar(w, "01-03-2024", "");
  EXPECT_EQ(w.Grid1->Rows(), 2);
  EXPECT_EQ(w.TotalReceitas, 0);
}

// The title: a whole month, a whole year, anything else the free period; the period line.
TEST(Ziv49a, PeriodTitles) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Ziv49a w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("01-03-2024"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("31-03-2024"));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("do dia 15 de Março de 2024"));
  EXPECT_EQ(w.La1->Caption(), QStringLiteral("Relatório de Receitas e Despesas"));
  EXPECT_TRUE(w.La1->Tag().isEmpty());
  EXPECT_TRUE(w.La1->toolTip().isEmpty());
  const struct {
    const char *de, *ate, *titulo, *tipo, *unidade;
  } casos[] = {
      {"01-02-2024", "29-02-2024", "Relatório de Receitas e Despesas do Mês de Fevereiro de 2024", "1", "Mês"},
      {"01-01-2023", "31-12-2023", "Relatório de Receitas e Despesas do Ano 2023", "1", "Ano"},
      {"01-01-2024", "29-02-2024", "Relatório de Receitas e Despesas de 01-01-2024 a 29-02-2024", "0", "Dia"},
      {"1-2-2024", "29-02-2024", "Relatório de Receitas e Despesas de 1-2-2024 a 29-02-2024", "0", "Dia"},
  };
  for (const auto& c : casos) {
    consultar(w, c.de, c.ate);
    EXPECT_EQ(w.La1->Caption(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(w.La1->Tag(), QString::fromLatin1(c.tipo));
    EXPECT_EQ(w.La1->toolTip(), QString::fromUtf8(c.unidade));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("De %1 a %2").arg(QLatin1String(c.de), QLatin1String(c.ate)));
  }
}

// Each side sorted by its dates, equal dates in their order (the entries already in order
// stay as they are).
TEST(Ziv49a, OrdenarDatas) {
  const auto entrada = [](const char* d, quint32 m) {
    relatorios::EntradaDetalhada e;
    e.serial = int(ValorData(QString::fromLatin1(d)));
    e.movimento = m;
    return e;
  };
  const auto ordem = [](const plat::VetorGrande<relatorios::EntradaDetalhada>& lado) {
    std::vector<quint32> out;
    for (const relatorios::EntradaDetalhada& e : lado) out.push_back(e.movimento);
    return out;
  };
  plat::VetorGrande<relatorios::EntradaDetalhada> receitas, despesas, emOrdem;
  // c, a, b1, b2 on the left; x, y, z on the right.
  for (const auto& [d, m] : {std::pair{"09-01-2024", 0u}, {"02-01-2024", 1u}, {"05-01-2024", 3u}, {"05-01-2024", 4u}})
    receitas.push_back(entrada(d, m));
  for (const auto& [d, m] : {std::pair{"01-01-2024", 0u}, {"01-01-2024", 1u}, {"31-12-2023", 2u}})
    despesas.push_back(entrada(d, m));
  for (const auto& [d, m] : {std::pair{"", 5u}, {"01-01-2024", 6u}, {"01-01-2024", 7u}})
    emOrdem.push_back(entrada(d, m));
  relatorios::OrdenarDatas(receitas);
  relatorios::OrdenarDatas(despesas);
  relatorios::OrdenarDatas(emOrdem);
  EXPECT_EQ(ordem(receitas), (std::vector<quint32>{1, 3, 4, 0}));
  EXPECT_EQ(ordem(despesas), (std::vector<quint32>{2, 0, 1}));
  EXPECT_EQ(ordem(emOrdem), (std::vector<quint32>{5, 6, 7}));
}

// The print panel hands the listing what the window holds: the orientation chosen, "Ver
// Antes" previews and leaves the panel open, "Imprimir" prints and closes it.
TEST(Ziv49a, PrintPanel) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Sombra sombra;
  escreverFicheiros(pasta);
  Ziv49a w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  struct Pedido {
    relatorios::DadosRelatorioDetalhado dados;
    bool horizontal;
    double modo;
  };
  std::vector<Pedido> pedidos;
  w.listar = [&](const relatorios::DadosRelatorioDetalhado& d, bool h, double m) {
    pedidos.push_back({d, h, m});
    return m != 0;
  };
  consultar(w, "01-03-2024", "31-03-2024");
  w.Botao4_Click();
  EXPECT_TRUE(w.Fr2->isVisible());
  EXPECT_TRUE(w.SB1->isVisible());
  EXPECT_TRUE(w.Option2->isChecked());
  w.Botao8_Click();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_TRUE(pedidos[0].horizontal);
  EXPECT_EQ(pedidos[0].modo, 0);
  EXPECT_EQ(w.Label9->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.Fr2->isVisible());
  const relatorios::DadosRelatorioDetalhado& d = pedidos[0].dados;
  ASSERT_EQ(d.linhas.size(), 5u);
  // Every column of the grid: the landscape listing reads the documents from 10 to 13.
  EXPECT_EQ(d.linhas[0], QStringList({"1", "Rifa", " 7", "10,00", "1", "Bar", "  Recibo 7", "20,00", "01-03-2024",
                                      "02-03-2024", "", "Recibo", "7", "7"}));
  EXPECT_EQ(d.saldoInicial, 120);
  EXPECT_EQ(d.totalReceitas, 135);
  EXPECT_EQ(d.totalDespesas, 27.5);
  EXPECT_EQ(d.titulo, QStringLiteral("Relatório de Receitas e Despesas do Mês de Março de 2024"));
  EXPECT_EQ(d.tipo, QStringLiteral("1"));
  EXPECT_EQ(d.unidade, QStringLiteral("Mês"));
  EXPECT_EQ(d.periodo, QStringLiteral("De 01-03-2024 a 31-03-2024"));

  w.Option1->setChecked(true);
  w.Botao6_Click();
  ASSERT_EQ(pedidos.size(), 2u);
  EXPECT_FALSE(pedidos[1].horizontal);
  EXPECT_EQ(pedidos[1].modo, 1);
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("1"));
  EXPECT_FALSE(w.Fr2->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());

  w.Botao4_Click();
  w.Botao7_Click();
  EXPECT_FALSE(w.Fr2->isVisible());
  w.Botao5_Click();
  EXPECT_TRUE(w.Fr1->isVisible());
  EXPECT_TRUE(w.SB1->isVisible());
  w.Botao3_Click();
  EXPECT_FALSE(w.Fr1->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());
}

// While a listing lets events through, a computation, a second listing and the panels are
// refused; "Voltar" waits for its end, then turns a landscape printer back to portrait.
TEST(Ziv49a, ListingRunsAloneAndCloseWaits) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  escreverFicheiros(pasta);
  QPointer<Ziv49a> w = new Ziv49a;
  w->show();
  consultar(*w, "01-03-2024", "31-03-2024");
  impressao::DefinirOrientacaoImpressora(2);
  int listagens = 0;
  w->listar = [&](const relatorios::DadosRelatorioDetalhado&, bool, double) {
    ++listagens;
    EXPECT_TRUE(w->ocupado());
    consultar(*w, "01-05-2024", "31-05-2024");  // refused
    EXPECT_EQ(w->Grid1->Rows(), 7);
    w->Botao6_Click();
    EXPECT_EQ(listagens, 1);
    w->Botao5_Click();
    EXPECT_FALSE(w->Fr1->isVisible());
    w->Botao2_Click();  // waits
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(impressao::OrientacaoImpressora(), 2);
    return false;
  };
  w->Botao4_Click();
  w->Botao6_Click();
  EXPECT_EQ(listagens, 1);
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(w->ocupado());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
}

// The start date's keys and the arrows between the buttons of each group.
TEST(Ziv49a, Keys) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Ziv49a w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const auto temFoco = [](QWidget* x) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == x || x->isAncestorOf(f));
  };
  w.Txt1->SetFocus();
  QTest::keyClick(w.Txt1->Text1(), Qt::Key_Up);
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("02-03-2024"));
  QTest::keyClick(w.Txt1->Text1(), Qt::Key_Return);
  EXPECT_TRUE(temFoco(w.Botao1));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("do dia 2 de Março de 2024"));
  w.Botao3_Click();
  w.Botao4_Click();
  const struct {
    BtImg* de;
    Qt::Key tecla;
    BtImg* para;
  } casos[] = {{w.Botao6, Qt::Key_Left, w.Botao8}, {w.Botao6, Qt::Key_Right, w.Botao7},
               {w.Botao7, Qt::Key_Left, w.Botao6}, {w.Botao7, Qt::Key_Right, w.Botao8},
               {w.Botao8, Qt::Key_Left, w.Botao7}, {w.Botao8, Qt::Key_Right, w.Botao6},
               {w.Botao4, Qt::Key_Left, w.Botao2}, {w.Botao4, Qt::Key_Right, w.Botao5},
               {w.Botao5, Qt::Key_Left, w.Botao4}, {w.Botao5, Qt::Key_Right, w.Botao2},
               {w.Botao2, Qt::Key_Left, w.Botao5}, {w.Botao2, Qt::Key_Right, w.Botao4}};
  for (const auto& k : casos) {
    k.de->SetFocus();
    QTest::keyClick(k.de, k.tecla);
    EXPECT_TRUE(temFoco(k.para)) << k.de->objectName().toStdString() << " " << k.tecla;
  }
  w.Botao7_Click();
  w.Botao5_Click();
  for (BtImg* b : {w.Botao1, w.Botao3}) {
    b->SetFocus();
    QTest::keyClick(b, Qt::Key_Right);
    EXPECT_TRUE(temFoco(b == w.Botao1 ? w.Botao3 : w.Botao1));
  }
}

// The demo data at the design size: the period panel, the report of a month, the print
// panel, every caption whole; a larger window gives the extra width to the texts.
TEST(Ziv49a, DemoDataLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2024, 5, 20)));
  cabecalhoAzul();
  Sombra sombra;

  Ziv49a w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  OlharJanela(w, "ziv49a.png");
  consultar(w, "01-03-2024", "31-03-2024");
  EXPECT_GT(w.Grid1->Rows(), 4);
  EXPECT_NE(w.AB1->Caption(), QStringLiteral("0,00"));
  OlharJanela(w, "ziv49a_relatorio.png");
  w.Botao4_Click();
  OlharJanela(w, "ziv49a_imprimir.png");
  // "Ver Antes" through the window's own listing leaves its progress drawn in Picture2.
  w.Botao8_Click();
  EXPECT_TRUE(w.Picture2->isVisible());
  const QImage barra = w.Picture2->Picture();
  ASSERT_FALSE(barra.isNull());
  EXPECT_EQ(barra.pixelColor(barra.width() - 1, barra.height() / 2), QColor(188, 243, 73));
  OlharJanela(w, "ziv49a_progresso.png");
  ASSERT_TRUE(impressao::VaBvx::instancia());
  impressao::VaBvx::instancia()->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(rec.messages().empty());

  w.resize(plat::twipsToPixels(14000), plat::twipsToPixels(10000));
  QApplication::processEvents();
  const int dx = plat::pixelsToTwips(w.width()) - 12000;
  ASSERT_GT(dx, 1900);
  EXPECT_EQ(w.La2->Width(), 11775 + dx);
  EXPECT_NEAR(w.Grid1->ColWidth(1), 3000 + 0.35 * dx, 1);
  EXPECT_NEAR(w.Grid1->ColWidth(6), 1220 + 0.15 * dx, 1);
  OlharJanela(w, "ziv49a_maior.png");
  janelas::Servicos().cabecalhoGrelha = QImage();
}

// Amounts written from the fixed point read as the number format writes them: the
// rounding halves, the group boundaries, what rounds to zero, the ends of the range and
// random amounts, in the program locale and in two with other separators.
TEST(Ziv49a, AmountTextsAsFormatted) {
  std::vector<qint64> valores = {0,          1,          49,           50,           51,        99,
                                 100,        149,        150,          9949,         9950,      26750,
                                 99999949,   99999950,   9999999949,   9999999950,   std::numeric_limits<qint64>::max(),
                                 999999999999949, 999999999999950, 999999999999999, 1000000000000000,
                                 1000000000000050};
  for (qint64 p = 1; p <= 100000000000000000; p *= 10)
    for (qint64 d : {-51, -50, -49, -1, 0, 1, 49, 50, 51}) valores.push_back(p + d);
  std::mt19937_64 aleatorio(2017);
  for (int i = 0; i < 20000; ++i) {
    const int digitos = 1 + i % 18;
    qint64 limite = 1;
    for (int k = 0; k < digitos; ++k) limite *= 10;
    valores.push_back(qint64(aleatorio() % quint64(limite)));
  }
  const size_t n = valores.size();
  for (size_t i = 0; i < n; ++i) valores.push_back(-valores[i]);
  valores.push_back(std::numeric_limits<qint64>::min());

  const QLocale antes = plat::locale();
  for (const QLocale& l : {antes, QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::French, QLocale::France)}) {
    plat::setLocale(l);
    for (qint64 v : valores) {
      const plat::Currency c = plat::Currency::fromRaw(v);
      QString s = QStringLiteral("x");
      relatorios::AcrescentarValor(s, c, plat::decimalSeparator(), plat::groupSeparator());
      ASSERT_EQ(s, u'x' + plat::Format(c.toDouble(), QStringLiteral("###,##0.00"))) << v << " " << l.name().toStdString();
      ASSERT_EQ(relatorios::CentimosMostrados(c), plat::formattedCents(plat::parseNumber(s.mid(1))).value_or(0))
          << v << " " << l.name().toStdString();
    }
  }
  plat::setLocale(antes);
}

// The listings of a query, written from the computation the grid shows, print element for
// element what the grid's own texts print, a half there where its ordinal reads as a number
// and adding the cents its amount cell reads as: the demo data's last whole year, in
// portrait and in landscape.
TEST(Ziv49a, ListingsOfAQueryPrintTheGrid) {
  TempProgramFolder pasta;
  FixedClock relogio{2026, 6, 15};
  MessageRecorder rec;
  ASSERT_NO_FATAL_FAILURE(escreverDemo(pasta, QDate(2026, 6, 15)));
  pastaListagem(pasta);
  Ziv49a w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  consultar(w, "01-01-2025", "31-12-2025");
  const relatorios::DadosRelatorioDetalhado d = w.dadosListagem();
  relatorios::DadosRelatorioDetalhado daGrelha = d;
  daGrelha.linhas.clear();
  daGrelha.valores.clear();
  const auto centimos = [](const QString& t) { return plat::formattedCents(plat::parseNumber(t)).value_or(0); };
  for (int r = 2; r < w.Grid1->Rows(); ++r) {
    QStringList c;
    for (int k = 0; k < w.Grid1->Cols(); ++k) c << w.Grid1->TextMatrix(r, k);
    relatorios::ValoresLinhaDetalhada& v = daGrelha.valores.emplace_back();
    if (plat::isNumeric(c[0])) v.receita = centimos(c[3]);
    if (plat::isNumeric(c[4])) v.despesa = centimos(c[7]);
    daGrelha.linhas.push_back(c);
  }
  ASSERT_GT(d.linhas.size(), 50u);
  EXPECT_TRUE(d.linhas == daGrelha.linhas);
  for (bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal);
    elementostestes::ListagensIguais(relatorios::EscreverRelatorioDetalhado(d, horizontal),
                                     relatorios::EscreverRelatorioDetalhado(daGrelha, horizontal), 500);
  }
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace ziv49a_test
