// IMB11, the assets in use, on small folders written with the file layer: the consult by
// locations and date, the sort by a heading with the running sum again, the type-ahead,
// the write-off, the refill through Actualizar, the listings' titles and the look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include "assets/imb11.h"
#include "assets/ficheiros/imoveis.h"
#include "assets/listagemimoveis.h"
#include "assets/tests/listagemaberta.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "printing/testsupport/mesmaimpressao.h"
#include "printing/vabvx.h"
#include "tools/dataset/conjunto.h"

namespace imb11_test {

using namespace ctl;

using namespace imobilizado;
using namespace calvtest;

struct Imovel {
  const char* descricao;
  const char* data;
  double valor;
  int vida;
  int local;
};

// Locations 1 "Armazém", 2 "Escritório", 3 "Sala" and the assets given, numbered from 1.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  explicit Pasta(std::initializer_list<Imovel> imoveis) {
    QString erro;
    for (const char* nome : {"Armazém", "Escritório", "Sala"})
      EXPECT_GT(GravarLocal(0, QString::fromUtf8(nome), &erro), 0) << erro.toStdString();
    for (const Imovel& i : imoveis) {
      RegImovel r;
      r.Descricao = QString::fromUtf8(i.descricao);
      r.DataAquisicao = QString::fromLatin1(i.data);
      r.Valor = i.valor;
      r.Duracao = qint16(i.vida);
      r.Local = qint16(i.local);
      r.Quantidade = 1;
      r.PrecoUnitario = i.valor;
      EXPECT_GT(AcrescentarImovel(r, &erro), 0) << erro.toStdString();
    }
  }
  QByteArray ficheiro() const { return pasta.read(QString::fromLatin1(kFicheiroImoveis)); }
};

// 1 without location, 2 in location 1, 3 and 4 in location 2 (on the consult date and the
// day after), 5 in location 3, 6 in location 1 written off.
struct PastaConsulta : Pasta {
  PastaConsulta()
      : Pasta{{"Mesa", "01-01-2020", 1000, 10, 0},    {"Cadeira", "10-03-2021", 200, 5, 1},
              {"Armário", "15-06-2024", 500, 10, 2},  {"Computador", "16-06-2024", 900, 3, 2},
              {"Estante", "01-02-2022", 300, 6, 3},   {"Velho", "01-01-2019", 100, 2, 1}} {
    EXPECT_TRUE(AbaterImovel(6, nullptr));
  }
};

QStringList coluna(const plat::Grelha* g, int c) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
  return out;
}

// The window kept alive by the test, its listings' choices in reach.
struct Janela : IMB11 {
  Janela() { setAttribute(Qt::WA_DeleteOnClose, false); }
  using IMB11::listagem;
  using IMB11::tituloListagem;
};

void consultar(Janela& w, const QString& data, int de, int ate) {
  w.Txt1->setTexto(data);
  w.Combo1->setCurrentIndex(de);
  w.Combo2->setCurrentIndex(ate);
  w.Botao10_Click();
}

void clicarTitulo(Janela& w, int c) {
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, c).center());
}

// The load: today's date, the lists from first to last, an empty grid under the consult.
TEST(IMB11, Load) {
  PastaConsulta p;
  MessageRecorder rec;
  Janela w;
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("15-06-2024"));
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("01 - Armazém"));
  EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("03 - Sala"));
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 4), QStringLiteral("Data Aquisição"));
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  EXPECT_FALSE(w.FRNul->isVisibleTo(&w));
  EXPECT_FALSE(w.Fprint->isVisibleTo(&w));
  EXPECT_EQ(w.Actualizar->caption(), QStringLiteral("0"));
  EXPECT_EQ(w.NR->caption(), QStringLiteral("0"));
  const QStringList botoes{"Inserir Novo", "Alterar Imóvel", "Eliminar Imóvel", "Imprimir", "Nova Consulta", "Voltar"};
  const ctl::Botao* b[] = {w.Botao6, w.Botao8, w.Botao7, w.Botao2, w.Botao11, w.Botao1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(b[i]->Caption(), botoes[i]);
    EXPECT_EQ(b[i]->parentWidget(), w.LB3);
    if (i > 0) {
      EXPECT_LT(b[i - 1]->x(), b[i]->x());
    }
  }
  EXPECT_TRUE(rec.messages().empty());
}

TEST(IMB11, ConsultByLocationsAndDate) {
  PastaConsulta p;
  MessageRecorder rec;
  Janela w;
  const struct {
    const char* data;
    int de, ate;  // list positions: 0 "01 - Armazém", 1 "02 - Escritório", 2 "03 - Sala"
    QStringList codigos;
  } casos[] = {
      // The first entry takes in the assets without location; the one dated after is out.
      {"15-06-2024", 0, 1, {"1", "2", "3"}},
      {"16-06-2024", 0, 2, {"1", "2", "3", "4", "5"}},
      {"14-06-2024", 0, 2, {"1", "2", "5"}},
      // One entry twice: that location only.
      {"15-06-2024", 1, 1, {"3"}},
      {"16-06-2024", 1, 1, {"3", "4"}},
      // An earlier year: listed, its depreciation still counted to today.
      {"31-12-2020", 0, 2, {"1"}},
      {"15-06-2024", 2, 0, {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.data);
    SCOPED_TRACE(k.de * 10 + k.ate);
    w.Botao11_Click();
    consultar(w, QString::fromLatin1(k.data), k.de, k.ate);
    EXPECT_EQ(coluna(w.Grid1, 0), k.codigos);
    EXPECT_FALSE(w.FR1->isVisibleTo(&w));
  }
  // Mesa: 1000,00 over 10 years from 2020, four years old at today.
  consultar(w, QStringLiteral("31-12-2020"), 0, 2);
  const QStringList mesa{"1", "1", "Mesa", "1.000,00", "01-01-2020", "10", "1.000,00", "600,00", "600,00", "4",
                         "400,00"};
  for (int c = 0; c < mesa.size(); ++c) EXPECT_EQ(w.Grid1->TextMatrix(1, c), mesa[c]) << c;
  EXPECT_TRUE(rec.messages().empty());
}

// A file that cannot be read: the message, the grid and the panel as they were.
TEST(IMB11, ReadFailureLeavesTheGrid) {
  PastaConsulta p;
  MessageRecorder rec;
  Janela w;
  consultar(w, QStringLiteral("15-06-2024"), 0, 2);
  ASSERT_EQ(w.Grid1->Rows(), 5);
  ASSERT_TRUE(QFile::remove(p.pasta.file(QString::fromLatin1(kFicheiroImoveis))));
  ASSERT_TRUE(QDir(p.pasta.path()).mkdir(QString::fromLatin1(kFicheiroImoveis)));
  w.Botao11_Click();
  consultar(w, QStringLiteral("15-06-2024"), 1, 1);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().icon, plat::vbCritical);
  EXPECT_TRUE(rec.last().text.contains(QString::fromLatin1(kFicheiroImoveis))) << rec.last().text.toStdString();
  EXPECT_EQ(coluna(w.Grid1, 0), (QStringList{"1", "2", "3", "5"}));
  EXPECT_TRUE(w.FR1->isVisibleTo(&w));
  w.Actualizar->setCaption(QStringLiteral("1"));
  EXPECT_EQ(rec.messages().size(), 2u);
  EXPECT_EQ(w.Grid1->Rows(), 5);
  EXPECT_EQ(w.Actualizar->caption(), QStringLiteral("0"));
}

// The date sorts by its serial across years, the amounts and the codes as text, and the
// running sum follows the new order.
TEST(IMB11, SortByHeadingAndSum) {
  Pasta p{{"A", "05-01-2024", 100, 10, 0}, {"B", "20-12-2023", 9, 10, 0}, {"C", "01-06-2022", 1000, 10, 0},
          {"D", "02-02-2020", 20, 10, 0},  {"E", "03-03-2021", 30, 10, 0}, {"F", "04-04-2021", 40, 10, 0},
          {"G", "05-05-2021", 50, 10, 0},  {"H", "06-06-2021", 60, 10, 0}, {"I", "07-07-2021", 70, 10, 0},
          {"J", "08-08-2021", 80, 10, 0}};
  MessageRecorder rec;
  Janela w;
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  consultar(w, QStringLiteral("15-06-2024"), 0, 2);
  ASSERT_EQ(w.Grid1->Rows(), 11);
  const struct {
    int coluna;
    QStringList codigos;
  } casos[] = {
      {4, {"4", "5", "6", "7", "8", "9", "10", "3", "2", "1"}},
      {6, {"3", "1", "4", "5", "6", "7", "8", "9", "10", "2"}},
      {0, {"1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.coluna);
    clicarTitulo(w, k.coluna);
    EXPECT_EQ(coluna(w.Grid1, 0), k.codigos);
    double soma = 0;
    for (int r = 1; r < w.Grid1->Rows(); ++r) {
      soma += plat::parseNumber(w.Grid1->TextMatrix(r, 7));
      EXPECT_EQ(w.Grid1->TextMatrix(r, 8), plat::Format(soma, QStringLiteral("###,##0.00"))) << r;
    }
  }
  EXPECT_EQ(w.Grid1->TextMatrix(10, 8), QStringLiteral("1.151,10"));
}

// The same letter twice goes to the first and then the second description with it.
TEST(IMB11, TypeAhead) {
  Pasta p{{"Cadeira", "01-01-2024", 1, 1, 0}, {"mesa", "01-01-2024", 1, 1, 0}, {"cofre", "01-01-2024", 1, 1, 0},
          {"Mala", "01-01-2024", 1, 1, 0}};
  MessageRecorder rec;
  Janela w;
  w.show();
  consultar(w, QStringLiteral("15-06-2024"), 0, 2);
  w.Grid1->setCol(2);
  const struct {
    char tecla;
    int linha;
  } passos[] = {{'m', 2}, {'m', 4}, {'m', 4}, {'c', 1}, {'c', 3}};
  for (const auto& k : passos) {
    QTest::keyClick(w.Grid1, k.tecla);
    EXPECT_EQ(w.Grid1->Row(), k.linha) << k.tecla;
  }
}

// The write-off panel takes the row's own asset, and the row that leaves is that asset's,
// whatever the number cells say.
TEST(IMB11, WriteOffTakesTheRowsAsset) {
  PastaConsulta p;
  MessageRecorder rec;
  Janela w;
  consultar(w, QStringLiteral("15-06-2024"), 0, 2);
  ASSERT_EQ(coluna(w.Grid1, 0), QStringList({"1", "2", "3", "5"}));
  w.Grid1->setTextMatrix(2, 0, QStringLiteral("3"));
  w.Grid1->setTextMatrix(3, 0, QStringLiteral("2"));
  w.Grid1->setRow(2);
  w.Botao7_Click();
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("2"));
  w.Botao12_Click();
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"1", "2", "5"}));  // row 3 stays, its cell as typed
  RegImovel r;
  ASSERT_TRUE(LerImovel(2, r, nullptr));
  EXPECT_EQ(r.Estado, EstadoAbatido);
}

// Which asset the write-off writes off, which row leaves, what is said.
TEST(IMB11, WriteOff) {
  const struct {
    const char* nome;
    int linha;           // the row the panel opens on
    const char* numero;  // then typed into Txt2
    QStringList ficam;   // the codes left in the grid
    int abatido;         // the asset written off; 0 none
  } casos[] = {
      {"its own row", 2, nullptr, {"1", "3", "5"}, 2},
      {"another asset typed", 1, "3", {"1", "2", "5"}, 3},
      {"past the end", 1, "99", {"1", "2", "3", "5"}, 0},
      {"already written off", 1, "6", {"1", "2", "3", "5"}, 0},
      {"empty", 1, "", {"1", "2", "3", "5"}, 0},
      {"zero", 1, "0", {"1", "2", "3", "5"}, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    PastaConsulta p;
    MessageRecorder rec;
    Janela w;
    consultar(w, QStringLiteral("15-06-2024"), 0, 2);
    const QByteArray antes = p.ficheiro();
    w.Grid1->setRow(k.linha);
    w.Botao7_Click();
    EXPECT_TRUE(w.FRNul->isVisibleTo(&w));
    EXPECT_EQ(w.NR->caption(), QString::number(k.linha));
    EXPECT_EQ(w.Txt2->Texto(), w.Grid1->TextMatrix(k.linha, 0));
    EXPECT_EQ(w.Txt3->Texto(), w.Grid1->TextMatrix(k.linha, 2));
    if (k.numero) w.Txt2->setTexto(QString::fromLatin1(k.numero));
    w.Botao12_Click();
    EXPECT_EQ(coluna(w.Grid1, 0), k.ficam);
    EXPECT_FALSE(w.FRNul->isVisibleTo(&w));
    EXPECT_EQ(w.NR->caption(), QStringLiteral("0"));
    if (k.abatido) {
      ASSERT_EQ(rec.messages().size(), 1u);
      EXPECT_EQ(rec.last().text, QStringLiteral("Imóvel eliminado"));
      EXPECT_EQ(rec.last().icon, plat::vbInformation);
      EXPECT_TRUE(w.Txt2->Texto().isEmpty());
      RegImovel r;
      ASSERT_TRUE(LerImovel(k.abatido, r, nullptr));
      EXPECT_EQ(r.Estado, EstadoAbatido);
      EXPECT_EQ(r.Numero, k.abatido);
      EXPECT_FALSE(r.Descricao.isEmpty());
      EXPECT_EQ(p.ficheiro().size(), antes.size());
    } else {
      EXPECT_TRUE(rec.messages().empty());
      EXPECT_EQ(p.ficheiro(), antes);
    }
  }
}

// The only row: the heading stays alone. Delete opens the panel like the button.
TEST(IMB11, WriteOffTheOnlyRowByDelete) {
  PastaConsulta p;
  MessageRecorder rec;
  Janela w;
  w.show();
  consultar(w, QStringLiteral("15-06-2024"), 1, 1);
  ASSERT_EQ(coluna(w.Grid1, 0), QStringList{"3"});
  w.Grid1->setRow(1);
  w.Grid1->setFocus();
  QTest::keyClick(w.Grid1, Qt::Key_Delete);
  ASSERT_TRUE(w.FRNul->isVisibleTo(&w));
  EXPECT_EQ(w.Txt3->Texto(), QStringLiteral("Armário"));
  w.Botao12_Click();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 0), QStringLiteral("Cód."));
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().text, QStringLiteral("Imóvel eliminado"));
  // An empty grid: neither the button nor the key opens the panel.
  w.Botao7_Click();
  QTest::keyClick(w.Grid1, Qt::Key_Delete);
  EXPECT_FALSE(w.FRNul->isVisibleTo(&w));
  // "Cancelar" only hides the panel.
  consultar(w, QStringLiteral("15-06-2024"), 0, 2);
  w.Grid1->setRow(1);
  w.Botao7_Click();
  w.Botao13_Click();
  EXPECT_FALSE(w.FRNul->isVisibleTo(&w));
  EXPECT_EQ(w.Grid1->Rows(), 4);
}

// A write that fails: the reason with the file, no "Imóvel eliminado", the row kept.
TEST(IMB11, WriteOffFailure) {
  PastaConsulta p;
  MessageRecorder rec;
  Janela w;
  consultar(w, QStringLiteral("15-06-2024"), 0, 2);
  const QByteArray antes = p.ficheiro();
  w.Grid1->setRow(1);
  w.Botao7_Click();
  {
    ReadOnlyFolder so(p.pasta.path());
    w.Botao12_Click();
  }
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().icon, plat::vbCritical);
  EXPECT_TRUE(rec.last().text.contains(QString::fromLatin1(kFicheiroImoveis))) << rec.last().text.toStdString();
  EXPECT_EQ(coluna(w.Grid1, 0), (QStringList{"1", "2", "3", "5"}));
  EXPECT_EQ(p.ficheiro(), antes);
  EXPECT_FALSE(w.FRNul->isVisibleTo(&w));
}

// "1" in Actualizar, as a card sets it through the open window: every asset in use,
// whatever the consult chose, and the caption back to "0". Another caption only resets.
TEST(IMB11, RefillThroughActualizar) {
  PastaConsulta p;
  MessageRecorder rec;
  QWidget* aberta = AbrirIMB11();
  ASSERT_TRUE(aberta);
  auto* w = qobject_cast<IMB11*>(JanelaAberta(QStringLiteral("IMB11")));
  ASSERT_EQ(w, aberta);
  auto* actualizar = w->findChild<plat::RotuloOculto*>(QStringLiteral("Actualizar"));
  ASSERT_TRUE(actualizar);
  w->Txt1->setTexto(QStringLiteral("15-06-2024"));
  w->Combo1->setCurrentIndex(1);
  w->Combo2->setCurrentIndex(1);
  w->Botao10_Click();
  ASSERT_EQ(coluna(w->Grid1, 0), QStringList{"3"});
  actualizar->setCaption(QStringLiteral("2"));
  EXPECT_EQ(actualizar->caption(), QStringLiteral("0"));
  EXPECT_EQ(coluna(w->Grid1, 0), QStringList{"3"});
  actualizar->setCaption(QStringLiteral("1"));
  EXPECT_EQ(coluna(w->Grid1, 0), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(actualizar->caption(), QStringLiteral("0"));
  // Again: the caption went back, so the next "1" is an event too.
  ASSERT_TRUE(AbaterImovel(4, nullptr));
  actualizar->setCaption(QStringLiteral("1"));
  EXPECT_EQ(coluna(w->Grid1, 0), (QStringList{"1", "2", "3", "5"}));
  EXPECT_TRUE(rec.messages().empty());
  DescarregarJanelas();
}

// The listings and their titles: the dated one, and the location's name in the simple one
// when both lists show it.
TEST(IMB11, ListingTitles) {
  PastaConsulta p;
  MessageRecorder rec;
  Janela w;
  w.Txt1->setTexto(QStringLiteral("31-12-2023"));
  EXPECT_EQ(w.listagem(true), ListagemImoveis::EmUsoCompleta);
  EXPECT_EQ(w.listagem(false), ListagemImoveis::EmUsoSimples);
  const QString datado = QStringLiteral("Relação de Imóveis Existentes em 31-12-2023");
  EXPECT_EQ(w.tituloListagem(true), datado);
  EXPECT_EQ(w.tituloListagem(false), datado);
  w.Combo1->setCurrentIndex(1);
  w.Combo2->setCurrentIndex(1);
  EXPECT_EQ(w.tituloListagem(true), datado);
  EXPECT_EQ(w.tituloListagem(false), QStringLiteral("Relação de imóveis existentes -  Escritório"));
}

// The window at its design size with a dozen assets: the consult, the grid, the write-off
// and the print panels, every caption fitting; with CALV_PNG_DIR set the pictures go there.
TEST(IMB11, Look) {
  Pasta p{{"Secretária de madeira", "12-03-2015", 450, 10, 1},
          {"Computador portátil", "02-09-2022", 899.9, 4, 2},
          {"Impressora multifunções", "15-01-2023", 320, 5, 2},
          {"Armário metálico", "30-06-2010", 280, 15, 1},
          {"Cadeiras (conjunto de 6)", "01-02-2019", 540, 8, 3},
          {"Projector", "20-11-2021", 1250, 6, 3},
          {"Fotocopiadora", "05-05-2017", 3400, 8, 1},
          {"Mesa de reuniões", "11-11-2011", 1200, 20, 3},
          {"Frigorífico", "07-07-2020", 410.5, 10, 0},
          {"Aparelho de ar condicionado", "14-04-2018", 2150, 12, 2},
          {"Estante", "09-09-2009", 150, 10, 1},
          {"Viatura", "18-03-2021", 18500, 8, 0}};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  Janela w;
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  auto centrado = [&](QWidget* painel) {
    EXPECT_NEAR(painel->x() * 2 + painel->width(), w.width(), 2) << painel->objectName().toStdString();
    EXPECT_NEAR(painel->y() * 2 + painel->height(), w.height(), 2) << painel->objectName().toStdString();
  };
  centrado(w.FR1);
  centrado(w.FRNul);
  centrado(w.Fprint);
  OlharJanela(w, "imb11_consulta.png");
  w.Botao10_Click();
  ASSERT_EQ(w.Grid1->Rows(), 13);
  OlharJanela(w, "imb11.png");
  w.Grid1->setRow(6);
  w.Botao7_Click();
  OlharJanela(w, "imb11_eliminar.png");
  w.Botao13_Click();
  w.Botao2_Click();
  OlharJanela(w, "imb11_imprimir.png");
  EXPECT_TRUE(rec.messages().empty());
}

// The demo data: every asset in use listed from the first location to the last, its cells
// fitting; with CALV_PNG_DIR set the window and the complete listing's spool go there.
TEST(IMB11, DemoDataAndLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2026, 6, 15};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  dataset::Opcoes o;
  o.hoje = QDate(2026, 6, 15);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  size_t emUso = 0;
  for (const RegImovel& r : LerImoveis().imoveis) emUso += r.Estado == EstadoActivo;
  Janela w;
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  w.Botao10_Click();
  EXPECT_EQ(size_t(w.Grid1->Rows() - 1), emUso);
  OlharJanela(w, "imb11_demo.png");
  w.Botao2_Click();
  w.Botao4_Click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  if (!dir.isEmpty()) {
    QFile::remove(QDir(dir).filePath(QStringLiteral("imb11_demo.spool")));
    QFile::copy(v->Directorio->caption(), QDir(dir).filePath(QStringLiteral("imb11_demo.spool")));
  }
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(rec.messages().empty());
}

// The complete listing of a query, sorted by a heading, says each life and age in words
// from the years kept beside its row: element for element the print of the grid's texts
// with those years read back from their cells (lives of 1, 2 and 10 years, ages of 0 to 5).
TEST(IMB11, ListingOfAQuerySaysTheYearsTheGridShows) {
  Pasta p{{"Mesa", "01-01-2020", 1000, 10, 0}, {"Cadeira", "10-03-2021", 200.005, 1, 0},
          {"Armário", "15-01-2024", 500, 2, 0}, {"Estante", "01-02-2019", 300, 10, 0},
          {"Cofre", "01-02-2023", 50, 1, 0}};
  MessageRecorder rec;
  Janela w;
  consultar(w, QStringLiteral("15-06-2024"), 0, 2);
  ASSERT_EQ(w.Grid1->Rows(), 6);
  clicarTitulo(w, 4);
  std::vector<QStringList> linhas;
  std::vector<SomasImovel> valores;
  QStringList anos;
  for (int r = 1; r < w.Grid1->Rows(); ++r) {
    QStringList l;
    for (int c = 0; c < w.Grid1->Cols(); ++c) l << w.Grid1->TextMatrix(r, c);
    const auto n = [&](int c) { return plat::parseNumber(l[c]); };
    valores.push_back({{n(6), n(10), n(7)}, {int(n(5)), int(n(9))}});
    anos << l[5] + u'/' + l[9];
    linhas.push_back(l);
  }
  EXPECT_EQ(anos, QStringList({"10/5", "10/4", "1/3", "1/1", "2/0"}));
  w.Label1->setCaption(QStringLiteral("0"));
  w.Label1->click();
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  const std::vector<QByteArray> impressa = ElementosGravados(v->Directorio->caption());
  v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const impressao::ResultadoListagem r =
      ImprimirListagemImoveis(w.listagem(true), w.tituloListagem(true), linhas, valores);
  ASSERT_TRUE(r.ok);
  ASSERT_GT(impressa.size(), 50u);
  EXPECT_TRUE(MesmaImpressao(impressa, ElementosDoSpoolEscrito(r.spool)));
  EXPECT_TRUE(rec.messages().empty());
}

// A write-off after a sort: the listing lists the rows the grid keeps, in its order.
TEST(IMB11, ListingAfterASortAndAWriteOff) {
  PastaConsulta p;
  MessageRecorder rec;
  Janela w;
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  consultar(w, QStringLiteral("15-06-2024"), 0, 2);
  clicarTitulo(w, 2);
  ASSERT_EQ(coluna(w.Grid1, 0), QStringList({"3", "2", "5", "1"}));
  w.Grid1->setRow(2);
  w.Botao7_Click();
  w.Botao12_Click();
  ASSERT_EQ(coluna(w.Grid1, 0), QStringList({"3", "5", "1"}));
  const QStringList esperados{
      "Relação de Imóveis Existentes em 15-06-2024", "Cód.", "Quant.", "Descrição", "Valor Un.", "Data", "Aquisição",
      "Duração", "Idade", "Valor", "Compra", "Desvalorização", "Valor", "Actual",
      "3", "1", "Armário", "500,00", "15-06-2024", "10 anos", "500,00", "0,00", "500,00",
      "5", "1", "Estante", "300,00", "01-02-2022", "6 anos", "2 anos", "300,00", "100,00", "200,00",
      "1", "1", "Mesa", "1.000,00", "01-01-2020", "10 anos", "4 anos", "1.000,00", "400,00", "600,00",
      "Totais", "1.800,00 €", "500,00 €", "1.300,00 €", "Página Nº 1 de 1"};
  w.Label1->setCaption(QStringLiteral("0"));
  w.Label1->click();
  EXPECT_EQ(imoveistestes::TextosDaListagemAberta(), esperados);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().text, QStringLiteral("Imóvel eliminado"));
}

}  // namespace imb11_test
