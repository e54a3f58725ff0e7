// Botao: events, focus colours, pressed look, bag and layout, creation by ProgID.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "controls/base/erroexecucao.h"
#include "controls/base/registo.h"
#include "controls/botao/botao.h"
#include "platform/testsupport/testsupport.h"

namespace botao_test {

extern "C" int DllRegisterServer();
extern "C" int DllCanUnloadNow();

using ctl::Botao;

// Logs the button's events by name, in order.
struct Registo {
  QStringList ev;
  explicit Registo(ctl::Controlo* c) {
    QObject::connect(c, &ctl::Controlo::Click, [this] { ev << "Click"; });
    QObject::connect(c, &ctl::Controlo::DblClick, [this] { ev << "DblClick"; });
    QObject::connect(c, &ctl::Controlo::MouseDown,
                     [this](qint16& b, qint16&, float&, float&) { ev << QString("MouseDown%1").arg(b); });
    QObject::connect(c, &ctl::Controlo::MouseUp,
                     [this](qint16& b, qint16&, float&, float&) { ev << QString("MouseUp%1").arg(b); });
    QObject::connect(c, &ctl::Controlo::KeyPress, [this](qint16& k) { ev << QString("KeyPress%1").arg(k); });
    QObject::connect(c, &ctl::Controlo::KeyDown,
                     [this](qint16& k, qint16& s) { ev << QString("KeyDown%1/%2").arg(k).arg(s); });
    QObject::connect(c, &ctl::Controlo::KeyUP,
                     [this](qint16& k, qint16& s) { ev << QString("KeyUP%1/%2").arg(k).arg(s); });
  }
};

TEST(Botao, ClickDoubleClickAndEnterEventOrder) {
  Botao b;
  b.setBorderSize(2);
  b.setLinSupEsqCor(0x00FF0000);
  b.setLinInfDirCor(0x00800000);
  Registo r(&b);
  const QRect legenda = b.caixaLegenda();

  QTest::mousePress(&b, Qt::LeftButton);
  // Sunken while held: colours exchanged, caption 20 twips right and down.
  EXPECT_EQ(b.LinSupEsqCor(), 0x00800000u);
  EXPECT_EQ(b.LinInfDirCor(), 0x00FF0000u);
  EXPECT_EQ(b.caixaLegenda(), legenda.translated(20, 20));
  QTest::mouseRelease(&b, Qt::LeftButton);
  EXPECT_EQ(b.LinSupEsqCor(), 0x00FF0000u);
  EXPECT_EQ(b.caixaLegenda(), legenda);
  EXPECT_EQ(r.ev, (QStringList{"MouseDown1", "MouseUp1", "Click"}));

  // A double click as widgets get it: press, release, double click, release.
  r.ev.clear();
  QTest::mouseClick(&b, Qt::LeftButton);
  QTest::mouseDClick(&b, Qt::LeftButton);
  EXPECT_EQ(b.LinSupEsqCor(), 0x00FF0000u);  // the second press shows no sunken look
  QTest::mouseRelease(&b, Qt::LeftButton);
  EXPECT_EQ(r.ev, (QStringList{"MouseDown1", "MouseUp1", "Click", "Click", "MouseUp1"}));

  // The right button: events only, no look, no click.
  r.ev.clear();
  QTest::mousePress(&b, Qt::RightButton);
  EXPECT_EQ(b.LinSupEsqCor(), 0x00FF0000u);
  QTest::mouseRelease(&b, Qt::RightButton);
  EXPECT_EQ(r.ev, (QStringList{"MouseDown2", "MouseUp2"}));

  // Enter: KeyDown, KeyPress, Click, KeyUP; the space bar gives no click.
  r.ev.clear();
  QTest::keyClick(&b, Qt::Key_Return);
  QTest::keyClick(&b, Qt::Key_Space);
  QTest::keyClick(&b, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(r.ev, (QStringList{"KeyDown13/0", "KeyPress13", "Click", "KeyUP13/0", "KeyDown32/0",
                               "KeyPress32", "KeyUP32/0", "KeyDown16/1", "KeyDown37/1", "KeyUP37/1",
                               "KeyUP16/0"}));

  // The window's KeyPress handler changes KeyAscii: 0 drops the click, 13 makes one.
  struct Caso { Qt::Key tecla; qint16 novo; bool clique; };
  for (const Caso c : {Caso{Qt::Key_Return, 0, false}, Caso{Qt::Key_A, 13, true}}) {
    auto ligacao = QObject::connect(&b, &ctl::Controlo::KeyPress, [&](qint16& k) { k = c.novo; });
    int cliques = 0;
    auto l2 = QObject::connect(&b, &ctl::Controlo::Click, [&] { ++cliques; });
    QTest::keyClick(&b, c.tecla);
    EXPECT_EQ(cliques, c.clique ? 1 : 0) << c.tecla;
    QObject::disconnect(ligacao);
    QObject::disconnect(l2);
  }
}

TEST(Botao, FocusColoursAndEnabled) {
  QWidget janela;
  janela.resize(400, 300);
  auto* b = new Botao(&janela);
  auto* outro = new Botao(&janela);
  outro->setLeft(2000);
  b->setBackcolor(0x00C00000);
  b->setCorFoco(0x00FFFF00);
  b->setForeColor(0x00FFFFFF);
  b->setForeColorFoco(0x00800000);
  b->setCorEnabled(0x000000FF);
  EXPECT_EQ(b->corLegendaOle(), 0x00FFFFFFu);
  janela.show();
  janela.activateWindow();
  QApplication::setActiveWindow(&janela);
  b->SetFocus();
  ASSERT_TRUE(b->hasFocus());
  EXPECT_EQ(b->Backcolor(), 0x00FFFF00u);  // reading gives the fill as shown
  EXPECT_EQ(b->corLegendaOle(), 0x00800000u);
  EXPECT_TRUE(b->focoVisivel());
  b->setForeColor(0x00000001);  // shows at once, even focused
  EXPECT_EQ(b->corLegendaOle(), 0x00000001u);
  b->setBackcolor(0x00123456);  // shown now, but the remembered fill comes back
  EXPECT_EQ(b->Backcolor(), 0x00123456u);
  outro->SetFocus();
  EXPECT_EQ(b->Backcolor(), 0x00C00000u);
  EXPECT_EQ(b->corLegendaOle(), 0x00000001u);
  EXPECT_FALSE(b->focoVisivel());
  b->setEnabled(false);
  EXPECT_EQ(b->corLegendaOle(), 0x000000FFu);
  EXPECT_FALSE(b->Enabled());
  b->setEnabled(true);
  EXPECT_EQ(b->corLegendaOle(), 0x00000001u);
}

TEST(Botao, BagRoundTripDefaultsAndAlignmentError) {
  Botao b;
  ctl::PropertyBag bag;
  b.WriteProperties(bag);
  // The design look differs from the bag defaults, so its colours are written.
  EXPECT_EQ(bag.names(), (QStringList{"LinInfDirCor", "LinSupEsqCor", "BackColor", "CorEnabled",
                                      "ForeColor", "Caption", "BorderSize"}));
  EXPECT_EQ(bag.lerCor("CorEnabled", 0), 0x80000011u);  // grey text when disabled
  EXPECT_EQ(bag.lerTexto("caption", {}), QStringLiteral("Botão"));

  b.setEnabled(false);
  b.setCorEnabled(0x000000C0);
  b.Font()->setBold(true);
  b.setAlignment(0);
  b.setBorderSize(1);
  ctl::PropertyBag cheio;
  b.WriteProperties(cheio);
  auto texto = ctl::PropertyBag::fromText(cheio.toText());
  ASSERT_TRUE(texto);
  Botao c;
  c.ReadProperties(*texto);
  ctl::PropertyBag de_novo;
  c.WriteProperties(de_novo);
  EXPECT_EQ(de_novo, cheio);
  EXPECT_EQ(c.corLegendaOle(), 0x000000C0u);  // loaded disabled: CorEnabled from the start
  EXPECT_TRUE(c.Font()->Bold());
  EXPECT_EQ(c.BorderSize(), 1);

  // An empty bag: the defaults, caption "Caption", centred.
  Botao d;
  d.ReadProperties(ctl::PropertyBag{});
  EXPECT_EQ(d.Caption(), "Caption");
  EXPECT_EQ(d.Alignment(), 2);
  EXPECT_EQ(d.Backcolor(), 0x80000012u);
  // Names are matched without regard to case.
  auto minusculas = ctl::PropertyBag::fromText("caption=s:Sair\nalignment=i:1\nenabled=b:0\n");
  d.ReadProperties(*minusculas);
  EXPECT_EQ(d.Caption(), "Sair");
  EXPECT_EQ(d.Alignment(), 1);
  EXPECT_FALSE(d.Enabled());

  EXPECT_THROW(d.setAlignment(3), ctl::ErroExecucao);
  try {
    d.setAlignment(-1);
  } catch (const ctl::ErroExecucao& e) {
    EXPECT_EQ(e.numero, 380);
  }
  EXPECT_EQ(d.Alignment(), 1);
}

TEST(Botao, CaptionBoxOneTwoThreeLines) {
  Botao b;
  b.Move(0, 0, 1800, 600);
  b.setCaption("X");
  const int h = b.medirTexto("X").height();
  EXPECT_EQ(b.caixaLegenda(), QRect(40, 300 - h / 2, 1720, h));
  EXPECT_EQ(b.retanguloFoco(), QRect(50, 50, 1700, 500));

  // Captions measured against the box width W - 80.
  const QString palavra = "Movimentos ";
  QString texto;
  while (b.medirTexto(texto).width() < 2500) texto += palavra;
  const int L = b.medirTexto(texto).width();
  b.setCaption(texto);
  struct Caso { int largura; int linhas; };
  for (const Caso c : {Caso{L + 81, 1}, Caso{L / 2 + 81, 2}, Caso{L / 3 + 81, 3}, Caso{L / 4 + 80, 1}}) {
    b.setWidth(c.largura);
    const QRect r = b.caixaLegenda();
    EXPECT_EQ(r.height(), c.linhas * h) << c.largura;
    EXPECT_EQ(r.width(), c.largura - 80);
    EXPECT_NEAR(r.center().y(), 300, 1);
  }
  // Too narrow for a box: the width stays, the rest is laid out.
  const int antes = b.caixaLegenda().width();
  const QRect foco = b.retanguloFoco();
  b.setWidth(60);
  EXPECT_EQ(b.caixaLegenda().width(), antes);
  EXPECT_EQ(b.linha(3).pos.x1(), 40);
  EXPECT_EQ(b.retanguloFoco(), foco);  // kept from before
}

TEST(Botao, CreatedByProgIdFromACleanRegistry) {
  QTemporaryDir dir;
  ctl::setFicheiroRegisto(dir.filePath("controls.reg"));
  ASSERT_EQ(DllRegisterServer(), 0);
  const auto regs = ctl::lerRegisto();
  ASSERT_EQ(regs.size(), 1);
  EXPECT_EQ(regs[0].progId, "Kelvast.Botao");
  EXPECT_TRUE(regs[0].biblioteca.endsWith("/libKelvaro.so")) << regs[0].biblioteca.toStdString();

  QWidget janela;
  QString erro;
  auto* b = ctl::criarControlo<Botao>("kelvast.botao", &janela, &erro);
  ASSERT_NE(b, nullptr) << erro.toStdString();
  EXPECT_EQ(b->parent(), &janela);
  EXPECT_EQ(b->progId(), "Kelvast.Botao");
  b->setObjectName("Botao3");
  EXPECT_EQ(janela.findChild<Botao*>("Botao3"), b);
  EXPECT_EQ(DllCanUnloadNow(), 1);
  delete b;
  EXPECT_EQ(DllCanUnloadNow(), 0);

  // Registry entry gone: the library beside the program (here the build folder) serves.
  ASSERT_TRUE(ctl::anularRegistoProgId("Kelvast.Botao"));
  ctl::acrescentarPastaControlos(CALV_PASTA_CONTROLOS);
  std::unique_ptr<ctl::Controlo> c(ctl::criarControlo("Kelvast.Botao", nullptr, &erro));
  EXPECT_NE(c, nullptr) << erro.toStdString();
  ctl::setFicheiroRegisto({});
}

TEST(Botao, FocusNotificationsReachTheWindow) {
  QWidget janela;
  Botao a(&janela), b(&janela);
  QStringList ev;
  QObject::connect(&a, &ctl::Controlo::GotFocus, [&] { ev << "a+"; });
  QObject::connect(&a, &ctl::Controlo::LostFocus, [&] { ev << "a-"; });
  QObject::connect(&b, &ctl::Controlo::GotFocus, [&] { ev << "b+"; });
  QObject::connect(&b, &ctl::Controlo::LostFocus, [&] { ev << "b-"; });
  janela.show();
  QApplication::setActiveWindow(&janela);
  a.SetFocus();
  ev.clear();
  b.SetFocus();
  a.SetFocus();
  EXPECT_EQ(ev, (QStringList{"a-", "b+", "b-", "a+"}));
}

}  // namespace botao_test
