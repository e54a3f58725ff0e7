// IMB33, the written-off assets of a range of locations: the location lists, the bounds
// (location 100 read whole), the state, the depreciation figures, the date sort, the
// listings' titles, files that cannot be read, and the look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include "assets/imb33.h"
#include "assets/ficheiros/imoveis.h"
#include "assets/listagemimoveis.h"
#include "assets/tests/listagemaberta.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/programfolder.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"

namespace imb33_test {

using namespace imobilizado;
using namespace calvtest;

struct Imovel {
  const char* descricao;
  const char* data;
  double valor;
  qint16 vida;
  qint16 local;
  float estado = EstadoAbatido;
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
    r.Local = i.local;
    r.Quantidade = 2;
    r.PrecoUnitario = i.valor / 2;
    r.Estado = i.estado;
    out += kRegImovel.encode(r);
  }
  return out;
}

// Locations 1, 2, 3 and 100 in use; the records between them are blank.
QByteArray locais() {
  QByteArray out;
  for (qint32 n = 1; n <= 100; ++n) {
    RegLocalImovel l;
    l.Numero = n;
    const char* nomes[] = {"Armazém", "Sede", "Garagem"};
    if (n <= 3) l.Nome = QString::fromUtf8(nomes[n - 1]);
    if (n == 100) l.Nome = QStringLiteral("Anexo");
    l.Estado = l.Nome.isEmpty() ? 0.0f : EstadoActivo;
    out += kRegLocalImovel.encode(l);
  }
  return out;
}

// Today 15-06-2024. Written off: without location, in 1 (twice, across a new year), in 2,
// in 10 and in 100; in use and blank in 1.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    pasta.write(QString::fromLatin1(kFicheiroLocais), locais());
    pasta.write(QString::fromLatin1(kFicheiroImoveis),
                imoveis({{"Mesa", "01-01-2021", 100, 3, 0},
                         {"Cadeira", "01-01-2020", 100, 3, 1},
                         {"Sofá", "01-01-2020", 100, 3, 1, EstadoActivo},
                         {"Estante", "31-12-2003", 1000, 50, 2},
                         {"Carro", "01-01-2004", 200, 40, 10},
                         {"Barco", "15-06-2024", 300, 5, 100},
                         {"Vazio", "01-01-2020", 100, 3, 1, 0.0f},
                         {"Banco", "01-01-2020", 100, 3, 1}}));
  }
};

QStringList coluna(const plat::Grelha* g, int c) {
  QStringList out;
  for (int r = 1; r < g->Rows(); ++r) out << g->TextMatrix(r, c);
  return out;
}

void consultar(IMB33& w, int de, int ate) {
  w.Botao11_Click();
  w.Combo1->setCurrentIndex(de);
  w.Combo2->setCurrentIndex(ate);
  w.Botao10_Click();
}

TEST(IMB33, LoadAndOpener) {
  Pasta p;
  QPointer<QWidget> aberta = AbrirIMB33();
  ASSERT_TRUE(aberta);
  EXPECT_EQ(AbrirIMB33(), aberta.data());
  auto* w = qobject_cast<IMB33*>(aberta.data());
  ASSERT_TRUE(w);
  EXPECT_EQ(w->objectName(), QStringLiteral("IMB33"));
  EXPECT_EQ(w->LB1->Caption(), QStringLiteral("Relação de Imóveis Abatidos"));
  EXPECT_EQ(w->palette().color(QPalette::Window), plat::oleColor(0x00C2DFE7));
  EXPECT_EQ(w->Grid1->Cols(), kColunasImoveis);
  EXPECT_EQ(w->Grid1->Rows(), 1);
  EXPECT_EQ(w->Grid1->TextMatrix(0, 7), QStringLiteral("V.Actual"));
  const QStringList entradas = {"01 - Armazém", "02 - Sede", "03 - Garagem", "100 - Anexo"};
  for (QComboBox* c : {w->Combo1, w->Combo2}) {
    ASSERT_EQ(c->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c->itemText(i), entradas[i]);
  }
  EXPECT_EQ(w->Combo1->currentIndex(), 0);
  EXPECT_EQ(w->Combo2->currentIndex(), 3);
  EXPECT_TRUE(w->FR1->isVisibleTo(w));
  EXPECT_FALSE(w->Fprint->isVisibleTo(w));
  ASSERT_TRUE(w->Option1);
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_TRUE(w->Label7);
  w->Botao1_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(aberta.isNull());
}

// Only state 2.0; the first entry of Combo1 takes in the assets without a location; the
// same entry in both lists lists that location alone (100 not read as 10); a lower bound
// above the upper lists nothing. The simple listing's title names the one location.
TEST(IMB33, RangeOfLocations) {
  Pasta p;
  IMB33 w;
  const QString geral = QStringLiteral("Relação de Imóveis Abatidos");
  const struct {
    int de, ate;
    QStringList codigos;
    QString titulo;
  } casos[] = {
      {0, 3, {"1", "2", "4", "5", "6", "8"}, geral},
      {0, 0, {"1", "2", "8"}, QStringLiteral("Relação de imóveis abatidos -  Armazém")},
      {1, 1, {"4"}, QStringLiteral("Relação de imóveis abatidos -  Sede")},
      {3, 3, {"6"}, QStringLiteral("Relação de imóveis abatidos -  Anexo")},
      {2, 1, {}, geral},
      {1, 3, {"4", "5", "6"}, geral},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::to_string(k.de) + " .. " + std::to_string(k.ate));
    consultar(w, k.de, k.ate);
    EXPECT_FALSE(w.FR1->isVisibleTo(&w));
    EXPECT_EQ(coluna(w.Grid1, 0), k.codigos);
    EXPECT_EQ(w.tituloListagem(false), k.titulo);
    EXPECT_EQ(w.tituloListagem(true), geral);
  }
  EXPECT_EQ(w.listagem(true), ListagemImoveis::AbatidosCompleta);
  EXPECT_EQ(w.listagem(false), ListagemImoveis::AbatidosSimples);
}

// Value 100,00 and life 3 three and four calendar years ago; bought this year; a second
// consult starts the sum again.
TEST(IMB33, DepreciationFiguresAndSecondConsult) {
  Pasta p;
  IMB33 w;
  for (int vez = 0; vez < 2; ++vez) {
    consultar(w, 0, 3);
    ASSERT_EQ(w.Grid1->Rows(), 7);
    const struct {
      int linha;
      const char* quant;
      const char* preco;
      const char* actual;
      const char* soma;
      const char* idade;
      const char* amortizado;
    } casos[] = {{1, "2", "50,00", "0,01", "0,01", "3", "99,99"},
                 {2, "2", "50,00", "0,00", "0,01", "4", "100,00"},
                 {5, "2", "150,00", "300,00", "980,01", "0", "0,00"}};
    for (const auto& k : casos) {
      SCOPED_TRACE(k.linha);
      EXPECT_EQ(w.Grid1->TextMatrix(k.linha, 1), QString::fromLatin1(k.quant));
      EXPECT_EQ(w.Grid1->TextMatrix(k.linha, 3), QString::fromLatin1(k.preco));
      EXPECT_EQ(w.Grid1->TextMatrix(k.linha, 6), k.linha == 5 ? QStringLiteral("300,00") : QStringLiteral("100,00"));
      EXPECT_EQ(w.Grid1->TextMatrix(k.linha, 7), QString::fromLatin1(k.actual));
      EXPECT_EQ(w.Grid1->TextMatrix(k.linha, 8), QString::fromLatin1(k.soma));
      EXPECT_EQ(w.Grid1->TextMatrix(k.linha, 9), QString::fromLatin1(k.idade));
      EXPECT_EQ(w.Grid1->TextMatrix(k.linha, 10), QString::fromLatin1(k.amortizado));
    }
  }
}

// "Data Aquisição" sorts by the hidden day serial (31-12-2003 before 01-01-2004) and the
// sum runs again in the new order.
TEST(IMB33, DateSort) {
  Pasta p;
  IMB33 w;
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  consultar(w, 1, 3);  // Estante 31-12-2003, Carro 01-01-2004, Barco 15-06-2024
  w.Botao11_Click();
  w.Botao9_Click();
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 2).center());
  EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"6", "5", "4"}));  // Barco, Carro, Estante by text
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 4).center());
  EXPECT_EQ(coluna(w.Grid1, 4), QStringList({"31-12-2003", "01-01-2004", "15-06-2024"}));
  EXPECT_EQ(coluna(w.Grid1, 8), QStringList({"580,00", "680,00", "980,00"}));
}

// No location: both lists empty with nothing chosen, and a consult then lists the assets
// without a location only. Files that cannot be read are told and the window stays.
TEST(IMB33, EmptyAndUnreadableFiles) {
  {
    Pasta p;
    QFile::remove(p.pasta.file(QString::fromLatin1(kFicheiroLocais)));
    MessageRecorder msgs;
    IMB33 w;
    for (QComboBox* c : {w.Combo1, w.Combo2}) {
      EXPECT_EQ(c->count(), 0);
      EXPECT_EQ(c->currentIndex(), -1);
    }
    w.Botao10_Click();
    EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"1"}));
    EXPECT_TRUE(msgs.texts().isEmpty());
  }
  for (const char* ficheiro : {kFicheiroLocais, kFicheiroImoveis}) {
    SCOPED_TRACE(ficheiro);
    Pasta p;
    QFile::remove(p.pasta.file(QString::fromLatin1(ficheiro)));
    ASSERT_TRUE(QDir(plat::programFolder()).mkdir(QString::fromLatin1(ficheiro)));
    MessageRecorder msgs;
    IMB33 w;
    w.Botao10_Click();
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains(QString::fromLatin1(ficheiro)));
    EXPECT_FALSE(w.ocupado());
    if (QString::fromLatin1(ficheiro) == QString::fromLatin1(kFicheiroLocais)) {
      EXPECT_EQ(w.Combo1->count(), 0);
      EXPECT_EQ(coluna(w.Grid1, 0), QStringList({"1"}));
    } else {
      EXPECT_EQ(w.Combo1->count(), 4);
      EXPECT_EQ(w.Grid1->Rows(), 1);
      EXPECT_TRUE(w.FR1->isVisibleTo(&w));
    }
  }
}

// The window at its design size with its consult panel, its rows and its print panel:
// every caption fits; with CALV_PNG_DIR set the pictures go there.
TEST(IMB33, Look) {
  Pasta p;
  plat::registerFontSubstitutions();
  IMB33 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  OlharJanela(w, "imb33_locais.png");
  for (QWidget* f : {static_cast<QWidget*>(w.FR1), static_cast<QWidget*>(w.Fprint)}) {
    EXPECT_NEAR(f->geometry().center().x(), w.width() / 2, 2);
    EXPECT_NEAR(f->geometry().center().y(), w.height() / 2, 2);
  }
  consultar(w, 0, 3);
  OlharJanela(w, "imb33.png");
  w.Botao2_Click();
  OlharJanela(w, "imb33_imprimir.png");
}

// After a sort both listings list the rows in the grid's order, their sums those of the
// amounts as the grid shows them.
TEST(IMB33, ListingsFollowTheSortedRows) {
  Pasta p;
  MessageRecorder rec;
  IMB33 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  consultar(w, 0, 3);
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 2).center());
  const struct {
    bool completa;
    QStringList textos;
  } casos[] = {
      {true,
       {"Relação de Imóveis Abatidos", "Cód.", "Quant.", "Descrição", "Valor Un.", "Data", "Aquisição", "Duração",
        "Idade", "Valor", "Compra", "Desvalorização", "Valor", "Actual", "8", "2", "Banco", "50,00", "01-01-2020",
        "3 anos", "4 anos", "100,00", "100,00", "0,00", "6", "2", "Barco", "150,00", "15-06-2024", "5 anos",
        "300,00", "0,00", "300,00", "2", "2", "Cadeira", "50,00", "01-01-2020", "3 anos", "4 anos", "100,00",
        "100,00", "0,00", "5", "2", "Carro", "100,00", "01-01-2004", "40 anos", "20 anos", "200,00", "100,00",
        "100,00", "4", "2", "Estante", "500,00", "31-12-2003", "50 anos", "21 anos", "1.000,00", "420,00", "580,00",
        "1", "2", "Mesa", "50,00", "01-01-2021", "3 anos", "3 anos", "100,00", "99,99", "0,01", "Totais",
        "1.800,00 €", "819,99 €", "980,01 €", "Página Nº 1 de 1"}},
      {false,
       {"Relação de Imóveis Abatidos", "Cód.", "Quant.", "Descrição", "8", "2", "Banco", "6", "2", "Barco", "2", "2",
        "Cadeira", "5", "2", "Carro", "4", "2", "Estante", "1", "2", "Mesa", "Página Nº 1 de 1"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.completa);
    (k.completa ? w.Option1 : w.Option2)->setChecked(true);
    w.Botao4_Click();
    EXPECT_EQ(imoveistestes::TextosDaListagemAberta(), k.textos);
  }
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace imb33_test
