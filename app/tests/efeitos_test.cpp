// Window effects: the "pos2996.db_" switch read from hand-built bytes, the shadow's
// place and darkening, the rounded mask, and the screen capture offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBitmap>
#include <QScreen>
#include <QTest>

#include "app/efeitos.h"
#include "platform/imagem.h"
#include "platform/testsupport/testsupport.h"

namespace efeitos_test {

using namespace programa;

using plat::Imagem;

using calvtest::hex;
using calvtest::TempProgramFolder;

// A file of `registos` 128-byte records with `valor` at the start of record `n`.
QByteArray ficheiro(int registos, int n, const QByteArray& valor) {
  QByteArray b(registos * 128, '\0');
  if (n >= 1 && n <= registos) b.replace((n - 1) * 128, valor.size(), valor);
  return b;
}

TEST(Efeitos, SwitchReadsRecordSeven) {
  EXPECT_EQ(kLayoutDefEfeitosJanela.length(), 128);
  struct Caso {
    const char* que;
    bool existe;
    QByteArray bytes;
    bool ligados;
  };
  const Caso casos[] = {
      {"no file", false, {}, true},
      {"int16 1", true, ficheiro(7, 7, hex("02 00 01 00")), true},
      {"int16 2", true, ficheiro(7, 7, hex("02 00 02 00")), false},
      {"int32 2 at byte 768 of a longer file", true, ficheiro(9, 7, hex("03 00 02 00 00 00")), false},
      {"float32 1.5", true, ficheiro(7, 7, hex("04 00 00 00 c0 3f")), false},
      {"float64 1.0", true, ficheiro(7, 7, hex("05 00 00 00 00 00 00 00 f0 3f")), true},
      {"float64 2.5", true, ficheiro(7, 7, hex("05 00 00 00 00 00 00 00 04 40")), false},
      {"empty tag", true, ficheiro(7, 7, hex("00 00 09 00")), true},
      {"six records only", true, ficheiro(6, 6, hex("02 00 09 00")), true},
      {"value in record 8", true, ficheiro(8, 8, hex("02 00 09 00")), true},
      {"int16 -5", true, ficheiro(7, 7, hex("02 00 fb ff")), true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TempProgramFolder pasta;
    if (c.existe) pasta.write("POS2996.DB_", c.bytes);  // names match without regard to case
    EXPECT_EQ(EfeitosLigados(), c.ligados);
  }
  EXPECT_DOUBLE_EQ(ValorEtiquetado(hex("04 00 00 00 c0 3f")), 1.5);
}

// A form of two colours with a panel on it and the shadow box the windows provide.
struct Form {
  QWidget form;
  Imagem* painel;
  Imagem* sombra;
  Form() {
    form.resize(400, 300);
    form.setAutoFillBackground(true);
    QPalette p = form.palette();
    p.setColor(QPalette::Window, Qt::white);
    form.setPalette(p);
    auto* faixa = new QWidget(&form);  // a red band the shadow falls across
    faixa->setGeometry(0, 150, 400, 40);
    faixa->setAutoFillBackground(true);
    p.setColor(QPalette::Window, QColor(255, 0, 0));
    faixa->setPalette(p);
    painel = new Imagem(QStringLiteral("Painel"), &form);
    painel->setBackColor(0x00FF0000u);
    painel->Move(1500, 1500, 2010, 990);  // 100, 100, 134 x 66 pixels
    painel->hide();
    sombra = new Imagem(QStringLiteral("SB1"), &form);
    sombra->setBackColor(0x00979797u);
    sombra->setFillColor(0x00808080u);
    sombra->hide();
    form.show();
  }
};

TEST(Efeitos, ShadowFallsLowerLeftDarkened) {
  TempProgramFolder pasta;
  Form f;
  SombraControlo(*f.sombra, *f.painel, f.form);
  EXPECT_EQ(QRect(f.sombra->Left(), f.sombra->Top(), f.sombra->Width(), f.sombra->Height()),
            QRect(1400, 1600, 2010, 990));
  EXPECT_TRUE(f.sombra->isVisible());
  const QImage d = f.sombra->Desenho();
  ASSERT_EQ(d.size(), QSize(134, 66));
  // White under the box becomes the fill colour; the red band becomes dark red.
  EXPECT_EQ(d.pixelColor(5, 5), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(d.pixelColor(5, 150 - 107 + 5), QColor(0x80, 0x00, 0x00));
  // The panel shown afterwards lies over its shadow.
  f.painel->show();
  const QList<QObject*> filhos = f.form.children();
  EXPECT_GT(filhos.indexOf(f.painel), filhos.indexOf(f.sombra));

  // Switched off: the box is neither moved nor shown.
  pasta.write("pos2996.db_", ficheiro(7, 7, hex("02 00 02 00")));
  Form g;
  g.sombra->Move(0, 0, 300, 300);
  SombraControlo(*g.sombra, *g.painel, g.form);
  EXPECT_EQ(g.sombra->Left(), 0);
  EXPECT_EQ(g.sombra->Width(), 300);
  EXPECT_FALSE(g.sombra->isVisible());
  // Rounded corners do not look at the switch.
  ArredondarJanela(g.form);
  const QRegion m = g.form.mask();
  EXPECT_FALSE(m.contains(QPoint(0, 0)));
  EXPECT_FALSE(m.contains(QPoint(399, 299)));
  EXPECT_TRUE(m.contains(QPoint(10, 0)));
  EXPECT_TRUE(m.contains(QPoint(200, 150)));
}

// A panel centred by pixels while hidden, or held in a container of the form: the shadow
// still falls just lower left of where the panel really is, in the panel's container.
TEST(Efeitos, ShadowFollowsAPanelMovedWhileHidden) {
  TempProgramFolder pasta;
  Form f;
  f.painel->move(200, 120);  // hidden: its twips are not told yet
  SombraControlo(*f.sombra, *f.painel, f.form);
  EXPECT_EQ(f.sombra->geometry(), QRect(200, 120, 134, 66).translated(-7, 7));

  auto* caixa = new QWidget(&f.form);
  caixa->setGeometry(50, 40, 300, 200);
  caixa->show();
  f.painel->setParent(caixa);
  f.painel->move(60, 50);
  SombraControlo(*f.sombra, *f.painel, f.form);
  EXPECT_EQ(f.sombra->parentWidget(), caixa);
  EXPECT_EQ(f.sombra->geometry(), QRect(60, 50, 134, 66).translated(-7, 7));
  f.painel->show();
  EXPECT_GT(caixa->children().indexOf(f.painel), caixa->children().indexOf(f.sombra));
  // Under the box: the white form, darkened by the fill colour.
  EXPECT_EQ(f.sombra->Desenho().pixelColor(3, 3), QColor(0x80, 0x80, 0x80));
}

TEST(Efeitos, ScreenCaptureFallsBackToTheProgramsWindows) {
  TempProgramFolder pasta;
  QScreen* s = QGuiApplication::primaryScreen();
  ASSERT_TRUE(s);
  QWidget verde;
  verde.setWindowFlags(Qt::FramelessWindowHint);
  verde.setAutoFillBackground(true);
  QPalette p = verde.palette();
  p.setColor(QPalette::Window, QColor(0, 200, 0));
  verde.setPalette(p);
  verde.setGeometry(QRect(s->geometry().topLeft() + QPoint(50, 40), QSize(200, 120)));
  verde.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&verde));

  // Where the display allows it or not, the picture is the screen's size and shows
  // the program's window in its place.
  for (bool nativa : {true, false}) {
    SCOPED_TRACE(nativa);
    setCapturaNativa(nativa);
    const QImage ecra = CapturarEcra();
    ASSERT_EQ(ecra.size(), s->geometry().size());
    EXPECT_EQ(ecra.pixelColor(60, 50), QColor(0, 200, 0));
  }
  setCapturaNativa(false);
  const QImage composto = ComporJanelasDoPrograma();
  EXPECT_EQ(composto.pixelColor(5, 5), QColor(Qt::black));

  // A backdrop box of a window about to show over the green one shows the green
  // behind it; the fallback leaves the box's own window out even once it shows.
  QWidget form;
  form.setWindowFlags(Qt::FramelessWindowHint);
  form.setGeometry(QRect(s->geometry().topLeft() + QPoint(100, 80), QSize(120, 90)));
  auto* caixa = new Imagem(QStringLiteral("Picture1"), &form);
  caixa->Move(150, 150, 600, 450);  // screen 110, 90: over the green window
  for (bool nativa : {true, false}) {
    SCOPED_TRACE(nativa);
    setCapturaNativa(nativa);
    FundoEcra(*caixa, form);
    EXPECT_EQ(caixa->Desenho().pixelColor(5, 5), QColor(0, 200, 0));
  }
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  FundoEcra(*caixa, form);
  EXPECT_EQ(caixa->Desenho().pixelColor(5, 5), QColor(0, 200, 0));
  setCapturaNativa(true);

  // A window capture is exactly the size asked, black outside the window.
  const QImage parte = CapturarJanela(verde, true, 190, 0, 20, 10);
  ASSERT_EQ(parte.size(), QSize(20, 10));
  EXPECT_EQ(parte.pixelColor(5, 5), QColor(0, 200, 0));
  EXPECT_EQ(parte.pixelColor(15, 5), QColor(Qt::black));
}

}  // namespace efeitos_test
