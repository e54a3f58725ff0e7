/*
 * Drives real buttons with simulated input and checks the signals, the picture on show, the
 * caption box and the saved properties. Tests of input and focus use Janela, which shows a window
 * and records the button's signals as text, so that their order can be compared in one string or
 * list. Layout and bag tests need no window and use a bare button. The last test creates the
 * button by its ProgID through a registry file in a temporary directory.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>

#include "controls/base/erroexecucao.h"
#include "controls/base/registo.h"
#include "controls/btimg/btimg.h"

namespace btimg_tests {

using namespace ctl;

// C linkage makes this declaration, though inside a namespace, name the library's global function.
extern "C" int DllRegisterServer();

// A small picture of one colour, as the bag keeps pictures (file bytes).
QByteArray png(QColor c) {
  // Encoding the same colour again gives equal bytes, which the comparisons of stored pictures
  // rely on.
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(c);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

// A shown window holding the button and a second focusable widget.
struct Janela {
  QWidget w;
  // Both children belong to w and are deleted with it, so w must be declared before them.
  BtImg* bt = new BtImg(&w);
  QWidget* outro = new QWidget(&w);
  QStringList eventos;
  Janela() {
    w.resize(300, 200);
    bt->Move(150, 150, 1200, 900);
    outro->setFocusPolicy(Qt::StrongFocus);
    outro->setGeometry(200, 0, 50, 20);
    w.show();
    w.activateWindow();
    // Focus events need an active window, so wait for it before moving any focus.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    // The focus starts elsewhere, so that a later SetFocus on the button brings a real focus-in.
    outro->setFocus(Qt::TabFocusReason);
    QObject::connect(bt, &ctl::Controlo::Click, [this] { eventos << "Click"; });
    QObject::connect(bt, &ctl::Controlo::KeyDown, [this](qint16& k, qint16& s) {
      eventos << QString("KeyDown %1 %2").arg(k).arg(s);
    });
    QObject::connect(bt, &ctl::Controlo::KeyUP, [this](qint16& k, qint16& s) {
      eventos << QString("KeyUP %1 %2").arg(k).arg(s);
    });
    QObject::connect(bt, &ctl::Controlo::KeyPress,
                     [this](qint16& k) { eventos << QString("KeyPress %1").arg(k); });
  }
};

// Enter emits Click between its KeyPress and its KeyUP. The A key has code 65 but character 97, as
// Shift is not held. Shift with Left also sends Shift's own press and release (code 16), and
// neither key has a character, so no KeyPress appears for them.
TEST(BtImg, EnterAndKeysRaiseTheirEventsInOrder) {
  Janela j;
  j.bt->SetFocus();
  QTest::keyClick(j.bt, Qt::Key_Return);
  QTest::keyClick(j.bt, Qt::Key_A);
  QTest::keyClick(j.bt, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(j.eventos.join(" | "),
            "KeyDown 13 0 | KeyPress 13 | Click | KeyUP 13 0 | "
            "KeyDown 65 0 | KeyPress 97 | KeyUP 65 0 | "
            "KeyDown 16 1 | KeyDown 37 1 | KeyUP 37 1 | KeyUP 16 0");
  // Enter does not shrink the picture.
  EXPECT_EQ(j.bt->rectImagem(), QRect(0, 0, 1200, 900));
}

TEST(BtImg, KeyPressSetToZeroSuppressesTheClick) {
  Janela j;
  // Qt calls slots in the order they were connected, so Janela still records 13 before this one
  // sets the shared value to 0.
  QObject::connect(j.bt, &ctl::Controlo::KeyPress, [](qint16& k) { k = 0; });
  j.bt->SetFocus();
  QTest::keyClick(j.bt, Qt::Key_Return);
  EXPECT_FALSE(j.eventos.contains("Click"));
  // A window that turns a key into Enter gets its click.
  BtImg* b2 = new BtImg(&j.w);
  int cliques = 0;
  QObject::connect(b2, &ctl::Controlo::KeyPress, [](qint16& k) { k = 13; });
  QObject::connect(b2, &ctl::Controlo::Click, [&] { ++cliques; });
  // A child added to a window already on show stays hidden until show(), and a hidden widget
  // cannot take the focus.
  b2->show();
  b2->SetFocus();
  QTest::keyClick(b2, Qt::Key_X);
  EXPECT_EQ(cliques, 1);
}

TEST(BtImg, PressShrinksThePictureAndOnlyALeftClickClicks) {
  Janela j;
  // The middle of the button: 1200 by 900 twips are 80 by 60 pixels at 15 twips to the pixel.
  const QPoint meio(40, 30);
  QTest::mousePress(j.bt, Qt::RightButton, {}, meio);
  EXPECT_EQ(j.bt->rectImagem(), QRect(50, 50, 1100, 800));
  QTest::mouseRelease(j.bt, Qt::RightButton, {}, meio);
  EXPECT_EQ(j.bt->rectImagem(), QRect(0, 0, 1200, 900));
  // The right button gave the pressed look and took it back, but raised no Click.
  EXPECT_TRUE(j.eventos.isEmpty());

  QTest::mouseClick(j.bt, Qt::LeftButton, {}, meio);
  EXPECT_EQ(j.eventos, QStringList{"Click"});
  // A double click gives one Click in all: the second press comes as a double click.
  j.eventos.clear();
  QTest::mouseClick(j.bt, Qt::LeftButton, {}, meio);
  QTest::mouseDClick(j.bt, Qt::LeftButton, {}, meio);
  // mouseDClick sends no release, so the picture is still shrunk here and the release follows by
  // hand.
  EXPECT_EQ(j.bt->rectImagem(), QRect(50, 50, 1100, 800));
  QTest::mouseRelease(j.bt, Qt::LeftButton, {}, meio);
  EXPECT_EQ(j.eventos, QStringList{"Click"});
  // Released outside the button: no click.
  j.eventos.clear();
  QTest::mousePress(j.bt, Qt::LeftButton, {}, meio);
  // The point is relative to the button and lies well beyond its 80 by 60 pixels.
  QTest::mouseRelease(j.bt, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_TRUE(j.eventos.isEmpty());
}

// Each state has its own caption colour, so a wrong state shows up in the colour as well as in the
// slot. The focus is on the other widget at first, so the new pictures are stored while the button
// is at rest.
TEST(BtImg, PicturesAndCaptionColoursFollowFocusAndEnabled) {
  Janela j;
  BtImg* b = j.bt;
  b->setImgNrm(png(Qt::red));
  b->setImgFoc(png(Qt::green));
  b->setImgEna(png(Qt::gray));
  b->setForeColor(0x00FFFFFF);
  b->setForeColorFoco(0x00800000);
  b->setCorEnabled(0x000000C0);
  EXPECT_EQ(b->imagemMostrada(), BtImg::Nrm);
  EXPECT_EQ(b->ImgEna(), png(Qt::gray));  // stored, not shown

  b->SetFocus();
  EXPECT_EQ(b->imagemMostrada(), BtImg::Foc);
  EXPECT_EQ(b->corLegendaOle(), 0x00800000u);
  // A new normal picture replaces the focus picture at once.
  b->setImgNrm(png(Qt::blue));
  EXPECT_EQ(b->imagemMostrada(), BtImg::Nrm);
  // Leaving goes through aspectoRepouso, which also brings back the caption colour that setImgNrm
  // had left alone.
  j.outro->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(b->imagemMostrada(), BtImg::Nrm);
  EXPECT_EQ(b->corLegendaOle(), 0x00FFFFFFu);

  b->SetFocus();
  b->setEnabled(false);  // the focus leaves a disabled button
  EXPECT_EQ(b->imagemMostrada(), BtImg::Ena);
  EXPECT_EQ(b->corLegendaOle(), 0x000000C0u);
  EXPECT_FALSE(b->hasFocus());
  b->setEnabled(true);
  // Enabling does not give the focus back, so the button returns to its rest look and not to the
  // focus picture.
  EXPECT_EQ(b->imagemMostrada(), BtImg::Nrm);
  EXPECT_EQ(b->corLegendaOle(), 0x00FFFFFFu);
}

TEST(BtImg, CaptionBoxMembersFollowTheWrappedLayout) {
  BtImg b;
  b.Move(0, 0, 1200, 600);
  // A caption between one and two box widths (1080) long.
  QString legenda = "Abrir";
  while (b.medirTexto(legenda).width() <= 1300) legenda += " mapa";
  // Over 1300 but under 2 * 1080 = 2160, so that the caption needs two lines; the heights of 2 * h
  // below depend on it.
  ASSERT_LT(b.medirTexto(legenda).width(), 2160);
  b.setCaption(legenda);
  const int h = b.medirTexto(legenda).height();
  EXPECT_EQ(b.Comprimento, 1080);
  EXPECT_EQ(b.Esq, 60);
  EXPECT_EQ(b.AlturaI, 2 * h);
  // Half the button less half the box: 600 / 2 - 2 * h / 2 = 300 - h, with no half twip to round.
  EXPECT_EQ(b.Topo, 300 - h);
  EXPECT_EQ(b.caixaLegenda(), QRect(60, 300 - h, 1080, 2 * h));

  // Too narrow for a box: the width stays as it was, the rest runs.
  b.setWidth(60);
  // 60 less the 120 of margins is negative, so there is no new width to take and 1080 remains.
  EXPECT_EQ(b.Comprimento, 1080);
  EXPECT_EQ(b.Esq, 60);

  EXPECT_THROW(b.setAlignment(3), ctl::ErroExecucao);
  // The refused value was not stored.
  EXPECT_EQ(b.Alignment(), 2);
}

TEST(BtImg, BagOrderDefaultsAndLoading) {
  BtImg b;
  b.setImgNrm(png(Qt::red));
  b.setCaption("Sair");
  ctl::PropertyBag bag;
  // CorFoco, Enabled and Alignment still hold the bag's defaults and so are missing from the names
  // below.
  b.WriteProperties(bag);
  // Design colours differ from the bag's defaults; the pictures are always written.
  EXPECT_EQ(bag.names(), (QStringList{"BackColor", "CorEnabled", "ForeColorFoco", "ForeColor",
                                      "Caption", "ImgNrm", "ImgFoc", "ImgEna", "ImgPas"}));
  EXPECT_EQ(bag.lerBytes("ImgFoc"), QByteArray());

  ctl::PropertyBag lida;
  // Names are found whatever their case, so "enabled" and "IMGENA" must load like Enabled and
  // ImgEna.
  lida.WriteProperty("enabled", false);
  lida.WriteProperty("IMGENA", png(Qt::gray));
  lida.WriteProperty("CorEnabled", 0x000000C0u);
  BtImg c;
  c.ReadProperties(lida);
  EXPECT_FALSE(c.Enabled());
  EXPECT_EQ(c.imagemMostrada(), BtImg::Ena);
  EXPECT_EQ(c.corLegendaOle(), 0x000000C0u);
  EXPECT_EQ(c.Caption(), "Caption");
  EXPECT_EQ(c.Alignment(), 2);
  // Colours missing from the bag take the bag's default, not the colour the constructor had set.
  EXPECT_EQ(c.ForeColor(), 0x80000012u);
  EXPECT_EQ(c.Backcolor(), 0x80000012u);

  // Round trip: what is written reads back the same.
  ctl::PropertyBag volta;
  c.WriteProperties(volta);
  BtImg d;
  d.ReadProperties(volta);
  ctl::PropertyBag outra;
  d.WriteProperties(outra);
  // Compares two written bags, so a property that is written but not read back would show as a
  // difference.
  EXPECT_EQ(outra, volta);
  EXPECT_EQ(outra.names(), (QStringList{"CorEnabled", "Enabled", "ImgNrm", "ImgFoc", "ImgEna",
                                        "ImgPas"}));
}

TEST(BtImg, CreatedByProgIdFromACleanRegistry) {
  QTemporaryDir dir;
  // Registration goes to a file in the temporary directory, so the test starts without entries
  // from earlier runs.
  ctl::setFicheiroRegisto(dir.filePath("controls.reg"));
  ASSERT_EQ(DllRegisterServer(), ctl::kOk);
  // The lookup must succeed with the ProgID in lower case.
  const auto lib = ctl::bibliotecaRegistada("kelvastimg.btimg");
  ASSERT_TRUE(lib.has_value());
  EXPECT_TRUE(lib->endsWith("libKelvaro_Img.so"));
  QWidget janela;
  QString erro;
  // The new button belongs to janela, which deletes it; on failure erro holds the text shown by
  // the assertion.
  BtImg* b = ctl::criarControlo<BtImg>("KelvastImg.BtImg", &janela, &erro);
  ASSERT_NE(b, nullptr) << erro.toStdString();
  EXPECT_EQ(b->parentWidget(), &janela);
  EXPECT_EQ(b->progId(), "KelvastImg.BtImg");
  ctl::setFicheiroRegisto({});
}

}  // namespace btimg_tests
