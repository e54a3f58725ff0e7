// IMB31, the assets acquired between two dates: the bounds, the state, the rows and their
// depreciation, the sorts with the running sum, a second consult, the type-ahead, a file
// that cannot be read, and the look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include "assets/imb31.h"
#include "assets/ficheiros/imoveis.h"
#include "assets/listagemimoveis.h"
#include "assets/tests/listagemaberta.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/programfolder.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"

namespace imb31_test {

using namespace imobilizado;
using namespace calvtest;

struct Imovel {
  const char* descricao;
  const char* data;
  double valor;
  qint16 vida;
  float estado = EstadoActivo;
};

QByteArray imoveis(const std::vector<Imovel>& lista) {
  QByteArray out;
  qint32 n = 0;
  for (const Imovel& i : lista) {
    RegImovel r;
    r.Numero = ++n;
    r.Descricao = QString::fromUtf8(i.descricao);
    r.DataAquisicao = QString::fromLatin1(i.data);
    r.Duracao = i.vida;
    r.Valor = i.valor;
    r.Quantidade = 1;
    r.PrecoUnitario = i.valor;
    r.Estado = i.estado;
    out += kRegImovel.encode(r);
  }
  return out;
}

// Today 15-06-2024. Two assets on either side of a new year, one written off on the
// start of that year, one bought today and one yesterday, one without a date.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    pasta.write(QString::fromLatin1(kFicheiroImoveis),
                imoveis({{"Cadeira", "01-01-2004", 200, 40},
                         {"Mesa", "31-12-2003", 1000, 50},
                         {"Armário", "15-03-2010", 300, 10},
                         {"Abatido", "01-01-2004", 500, 5, EstadoAbatido},
                         {"Computador", "15-06-2024", 1500, 3},
                         {"Cofre", "xx-xx-xxxx", 50, 5},
                         {"Carro", "14-06-2024", 2500, 5}}));
  }
};

QStringList coluna(const plat::Grelha* g, int c) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
  return out;
}

QStringList linha(const plat::Grelha* g, int r, int colunas = 9) {
  QStringList out;
  for (int c = 0; c < colunas; ++c) out << g->TextMatrix(r, c);
  return out;
}

void consultar(IMB31& w, const char* inicio, const char* fim) {
  w.Botao11_Click();
  w.Txt1->setTexto(QString::fromLatin1(inicio));
  w.Txt2->setTexto(QString::fromLatin1(fim));
  w.Botao10_Click();
}

void clicarTitulo(IMB31& w, int c) {
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, c).center());
}

TEST(IMB31, LoadAndOpener) {
  Pasta p;
  QPointer<QWidget> aberta = AbrirIMB31();
  ASSERT_TRUE(aberta);
  EXPECT_EQ(AbrirIMB31(), aberta.data());
  auto* w = qobject_cast<IMB31*>(aberta.data());
  ASSERT_TRUE(w);
  EXPECT_EQ(w->objectName(), QStringLiteral("IMB31"));
  EXPECT_EQ(w->LB1->Caption(), QStringLiteral("Relação de Imóveis Adquiridos"));
  EXPECT_EQ(w->palette().color(QPalette::Window), plat::oleColor(0x00A6A6A6));
  ASSERT_EQ(w->Grid1->Cols(), 10);
  EXPECT_EQ(w->Grid1->Rows(), 1);
  const char* titulos[] = {"Cód.",   "Descrição do Imóvel", "Data Aquisição", "Duração",    "P.Compra",
                           "V.Actual", "Soma",              "Idade",          "Amortizado", "Data"};
  const int larguras[] = {800, 3000, 1200, 800, 1100, 1100, 1100, 800, 1100, 0};
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(w->Grid1->TextMatrix(0, c), QString::fromUtf8(titulos[c])) << c;
    EXPECT_EQ(w->Grid1->ColWidth(c), larguras[c]) << c;
  }
  EXPECT_EQ(w->Txt1->Texto(), QStringLiteral("01-01-2024"));
  EXPECT_EQ(w->Txt2->Texto(), QStringLiteral("15-06-2024"));
  EXPECT_TRUE(w->Txt1->ValData());
  EXPECT_TRUE(w->Txt2->ValData());
  EXPECT_TRUE(w->FR1->isVisibleTo(w));
  EXPECT_FALSE(w->Fprint->isVisibleTo(w));
  EXPECT_EQ(w->Option1, nullptr);  // one listing, no choice
  EXPECT_EQ(w->Label7, nullptr);
  EXPECT_EQ(w->listagem(true), ListagemImoveis::Adquiridos);
  w->Botao1_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(aberta.isNull());
}

// Both bounds count; a written-off asset never shows; a start after the end lists nothing;
// a box that is no date is day 0.
TEST(IMB31, BoundsAndState) {
  Pasta p;
  IMB31 w;
  const struct {
    const char* inicio;
    const char* fim;
    QStringList codigos;
  } casos[] = {
      {"31-12-2003", "01-01-2004", {"0001", "0002"}},
      {"01-01-2004", "31-12-2003", {}},
      {"01-01-2004", "15-06-2024", {"0001", "0003", "0005", "0007"}},
      {"02-01-2004", "14-06-2024", {"0003", "0007"}},
      {"", "31-12-2003", {"0002", "0006"}},
      {"01-01-2024", "", {}},
      {"", "", {"0006"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.inicio) + " .. " + k.fim);
    consultar(w, k.inicio, k.fim);
    EXPECT_FALSE(w.FR1->isVisibleTo(&w));
    EXPECT_EQ(coluna(w.Grid1, 0), k.codigos);
    const QString titulo = QStringLiteral("Relação de Imóveis adquiridos entre %1 e %2")
                               .arg(QString::fromLatin1(k.inicio), QString::fromLatin1(k.fim));
    EXPECT_EQ(w.LB1->Caption(), titulo);
    EXPECT_EQ(w.tituloListagem(true), titulo);
  }
}

// The cells at today's date, and a second consult that starts again from an empty grid
// and a sum at 0.
TEST(IMB31, RowsAndSecondConsult) {
  Pasta p;
  IMB31 w;
  const QList<QStringList> esperadas = {
      {"0001", "Cadeira", "01-01-2004", "40", "200,00", "100,00", "100,00", "20", "100,00"},
      {"0002", "Mesa", "31-12-2003", "50", "1.000,00", "580,00", "680,00", "21", "420,00"},
      {"0003", "Armário", "15-03-2010", "10", "300,00", "0,00", "680,00", "14", "300,00"},
      {"0005", "Computador", "15-06-2024", "3", "1.500,00", "1.500,00", "2.180,00", "0", "0,00"},
      {"0007", "Carro", "14-06-2024", "5", "2.500,00", "2.500,00", "4.680,00", "0", "0,00"},
  };
  for (int vez = 0; vez < 2; ++vez) {
    consultar(w, "01-01-2000", "31-12-2024");
    ASSERT_EQ(w.Grid1->Rows(), 6);
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(linha(w.Grid1, r), esperadas[r - 1]) << vez << " " << r;
    EXPECT_EQ(w.Grid1->TextMatrix(1, 9), QStringLiteral("37987"));
    EXPECT_EQ(w.Grid1->TextMatrix(2, 9), QStringLiteral("37986"));
  }
  consultar(w, "01-01-2024", "31-12-2024");
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"0005", "0007"}));
  EXPECT_EQ(coluna(w.Grid1, 6), QStringList({"1.500,00", "4.000,00"}));
}

// "Data Aquisição" sorts by the day serial, across the year; "P.Compra" by its text; after
// each sort "Soma" runs again from the top and ends on the total of "V.Actual".
TEST(IMB31, SortsAndRunningSum) {
  Pasta p;
  IMB31 w;
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  consultar(w, "01-01-2000", "31-12-2024");
  const struct {
    int coluna;
    QStringList codigos;
    QStringList somas;
  } casos[] = {
      {2, {"0002", "0001", "0003", "0007", "0005"}, {"580,00", "680,00", "680,00", "3.180,00", "4.680,00"}},
      {4, {"0002", "0005", "0007", "0001", "0003"}, {"580,00", "2.080,00", "4.580,00", "4.680,00", "4.680,00"}},
      {0, {"0001", "0002", "0003", "0005", "0007"}, {"100,00", "680,00", "680,00", "2.180,00", "4.680,00"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.coluna);
    clicarTitulo(w, k.coluna);
    EXPECT_EQ(coluna(w.Grid1, 0), k.codigos);
    EXPECT_EQ(coluna(w.Grid1, 6), k.somas);
  }
  // A right click or a click on a row sorts nothing.
  clicarTitulo(w, 2);
  const QStringList antes = coluna(w.Grid1, 0);
  QTest::mouseClick(w.Grid1->viewport(), Qt::RightButton, {}, w.Grid1->cellRect(0, 4).center());
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(2, 4).center());
  EXPECT_EQ(coluna(w.Grid1, 0), antes);
}

// The same letter again goes to the next row starting with it; a letter no row starts
// with leaves the row.
TEST(IMB31, TypeAhead) {
  Pasta p;
  IMB31 w;
  consultar(w, "", "31-12-2024");  // Cadeira, Mesa, Armário, Computador, Cofre, Carro
  w.Grid1->setCol(1);
  const struct {
    char tecla;
    int linha;
  } passos[] = {{'c', 1}, {'c', 4}, {'c', 5}, {'m', 2}, {'z', 2}, {'a', 3}};
  for (const auto& k : passos) {
    qint16 t = qint16(k.tecla);
    w.Grid1_KeyPress(t);
    EXPECT_EQ(w.Grid1->Row(), k.linha) << k.tecla;
  }
}

// A file that cannot be read is told; the window stays, its panel in front, and consults
// once the file is back.
TEST(IMB31, UnreadableFileIsTold) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  MessageRecorder msgs;
  ASSERT_TRUE(QDir(plat::programFolder()).mkdir(QString::fromLatin1(kFicheiroImoveis)));
  IMB31 w;
  w.Botao10_Click();
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QString::fromLatin1(kFicheiroImoveis)));
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_FALSE(w.ocupado());
  ASSERT_TRUE(QDir(plat::programFolder()).rmdir(QString::fromLatin1(kFicheiroImoveis)));
  pasta.write(QString::fromLatin1(kFicheiroImoveis), imoveis({{"Carro", "14-06-2024", 2500, 5}}));
  w.Botao10_Click();
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"0001"}));
  EXPECT_EQ(msgs.texts().size(), 1);
}

// The window at its design size with its date panel, its rows and its print panel: every
// caption fits; with CALV_PNG_DIR set the pictures go there.
TEST(IMB31, Look) {
  Pasta p;
  plat::registerFontSubstitutions();
  IMB31 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  OlharJanela(w, "imb31_datas.png");
  for (QWidget* f : {static_cast<QWidget*>(w.FR1), static_cast<QWidget*>(w.Fprint)}) {
    EXPECT_NEAR(f->geometry().center().x(), w.width() / 2, 2);
    EXPECT_NEAR(f->geometry().center().y(), w.height() / 2, 2);
  }
  consultar(w, "01-01-2000", "31-12-2024");
  OlharJanela(w, "imb31.png");
  w.Botao2_Click();
  OlharJanela(w, "imb31_imprimir.png");
}

// After a sort by "P.Compra" the listing lists the rows in the grid's order, its sums
// those of the amounts as the grid shows them.
TEST(IMB31, ListingFollowsTheSortedRows) {
  Pasta p;
  MessageRecorder rec;
  IMB31 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  consultar(w, "01-01-2000", "31-12-2024");
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 4).center());
  const QStringList esperados{
      "Relação de Imóveis adquiridos entre 01-01-2000 e 31-12-2024", "Cód.", "Descrição", "Data", "Aquisição",
      "Duração", "Idade", "Preço", "Compra", "Desvalorização", "Valor", "Actual", "0002", "Mesa", "31-12-2003",
      "50 anos", "21 anos", "1.000,00", "420,00", "580,00", "0005", "Computador", "15-06-2024", "3 anos", "1.500,00",
      "0,00", "1.500,00", "0007", "Carro", "14-06-2024", "5 anos", "2.500,00", "0,00", "2.500,00", "0001", "Cadeira",
      "01-01-2004", "40 anos", "20 anos", "200,00", "100,00", "100,00", "0003", "Armário", "15-03-2010", "10 anos",
      "14 anos", "300,00", "300,00", "0,00", "Totais", "5.500,00 €", "820,00 €", "4.680,00 €", "Página Nº 1 de 1"};
  w.Botao4_Click();
  EXPECT_EQ(imoveistestes::TextosDaListagemAberta(), esperados);
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace imb31_test
