// The module windows' frame on a small window: the menu table, entries that open only once
// given a window, the pictures' pressed look through their own mouse signals, the resize.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

#include "controls/base/janelamodulo.h"
#include "platform/imagem.h"
#include "platform/testsupport/testsupport.h"

namespace janelamodulo_test {

using plat::Imagem;

using namespace ctl;

// Builds a small window on JanelaModulo and checks its menus, pictures and resize handling from
// outside. The constructor fills the menu table and creates two pictures, and the using lines open
// base members to the tests. Each test makes its own window, so no openings, clicks or counts
// carry over. Picture clicks land in cliques and dispor only counts, which shows when the base
// asks for a layout.
struct Janela : JanelaModulo {
  Janela() : JanelaModulo(QStringLiteral("Jan"), QStringLiteral("Título"), nullptr) {
    // The caption "-" makes s1 a separator; the returned action is the exit, "Fim".
    sair = criarMenus(QStringLiteral("MenuJan"),
                      {{"m1", "Um", {{"m11", "Onze"}, {"s1", "-"}, {"m12", "Doze"}}}, {"m2", "Dois", {{"m21", "Vinte e um"}}}},
                      QStringLiteral("Fim"), QStringLiteral("Sair"));
    // Indexes 0 and 3 leave a gap, so a lookup of 1 must find nothing. The last number is 120 for
    // index 0 and 120 + 4680 = 4800 for index 3.
    for (int i : {0, 3}) criarImagem(QStringLiteral("Image1"), i, 120 + i * 1560, [this](int k) { cliques << k; });
  }
  using JanelaModulo::abrir;
  using JanelaModulo::definirAbertura;
  using JanelaModulo::disponivel;
  using JanelaModulo::imagem;
  using JanelaModulo::seguirTamanho;
  void dispor() override { ++disposicoes; }
  QAction* sair = nullptr;
  QList<int> cliques;
  int disposicoes = 0;
};

TEST(JanelaModulo, FrameAndMenuTable) {
  Janela j;
  EXPECT_EQ(j.objectName(), QStringLiteral("Jan"));
  EXPECT_TRUE(j.testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_TRUE(j.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(j.windowFlags().testFlag(Qt::Tool));
  ASSERT_NE(j.centralWidget(), nullptr);
  EXPECT_EQ(j.centralWidget()->objectName(), QStringLiteral("cliente"));
  EXPECT_EQ(j.centralWidget()->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(j.menuBar()->objectName(), QStringLiteral("MenuJan"));
  // A menu and its heading carry the menu's name; the exit closes the bar.
  ASSERT_NE(j.findChild<QMenu*>(QStringLiteral("m1")), nullptr);
  EXPECT_EQ(j.itemMenu(QStringLiteral("m1")), j.findChild<QMenu*>(QStringLiteral("m1"))->menuAction());
  EXPECT_TRUE(j.itemMenu(QStringLiteral("s1"))->isSeparator());
  EXPECT_EQ(j.menuBar()->actions().last(), j.sair);
  EXPECT_EQ(j.sair->objectName(), QStringLiteral("Fim"));
  // An unknown name gives null, so a caller must test the result before using it.
  EXPECT_EQ(j.itemMenu(QStringLiteral("nada")), nullptr);
}

TEST(JanelaModulo, EntriesOpenOnlyOnceGivenAWindow) {
  Janela j;
  for (const char* e : {"m11", "m12", "m21"}) EXPECT_FALSE(j.itemMenu(QString::fromLatin1(e))->isEnabled()) << e;
  // A heading, a separator, the exit and an unknown name are all refused, and the false result is
  // the only sign of it checked here.
  for (const char* nao : {"m1", "s1", "Fim", "nada"})
    EXPECT_FALSE(j.definirAbertura(QString::fromLatin1(nao), [] {})) << nao;
  EXPECT_TRUE(j.sair->isEnabled());
  int aberturas = 0;
  ASSERT_TRUE(j.definirAbertura(QStringLiteral("m12"), [&] { ++aberturas; }));
  EXPECT_TRUE(j.disponivel("m12"));
  EXPECT_FALSE(j.disponivel("m11"));
  j.itemMenu(QStringLiteral("m12"))->trigger();
  EXPECT_EQ(aberturas, 1);
  // Given again, the entry opens the new window once, not both.
  int outra = 0;
  ASSERT_TRUE(j.definirAbertura(QStringLiteral("m12"), [&] { ++outra; }));
  j.itemMenu(QStringLiteral("m12"))->trigger();
  EXPECT_EQ(aberturas, 1);
  EXPECT_EQ(outra, 1);
  EXPECT_FALSE(j.abrir(QStringLiteral("m11")));
  // An entry under a disabled heading cannot be used.
  j.itemMenu(QStringLiteral("m1"))->setEnabled(false);
  EXPECT_FALSE(j.disponivel("m12"));
}

TEST(JanelaModulo, PicturesLookPressedWhileTheLeftButtonIsDown) {
  Janela j;
  // The gap, an index past the last picture and a negative one all give null.
  EXPECT_EQ(j.imagem(1), nullptr);
  EXPECT_EQ(j.imagem(4), nullptr);
  EXPECT_EQ(j.imagem(-1), nullptr);
  Imagem* img = j.imagem(3);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->objectName(), QStringLiteral("Image1(3)"));
  qint16 shift = 0;
  float x = 0, y = 0;
  qint16 direito = 2, esquerdo = 1;
  // BorderStyle 1 is the pressed look and 0 the resting one. The right button changes neither: its
  // press leaves 0, and its release while the left is down leaves 1.
  emit img->MouseDown(direito, shift, x, y);
  EXPECT_EQ(img->BorderStyle(), 0);
  emit img->MouseDown(esquerdo, shift, x, y);
  EXPECT_EQ(img->BorderStyle(), 1);
  emit img->MouseUp(direito, shift, x, y);
  EXPECT_EQ(img->BorderStyle(), 1);
  emit img->MouseUp(esquerdo, shift, x, y);
  EXPECT_EQ(img->BorderStyle(), 0);
  emit img->Click();
  emit j.imagem(0)->Click();
  // The callback gets the array index, 3 then 0; the order of creation would give 1 then 0.
  EXPECT_EQ(j.cliques, (QList<int>{3, 0}));
}

TEST(JanelaModulo, ResizeLaysOutOnlyOnceFollowed) {
  Janela j;
  j.show();
  j.resize(400, 300);
  // Pending resize events are delivered first, otherwise a count of 0 could just mean that they
  // were still waiting.
  QCoreApplication::processEvents();
  EXPECT_EQ(j.disposicoes, 0);
  j.seguirTamanho();
  j.resize(500, 350);
  QCoreApplication::processEvents();
  // At least one, as the number of resize events a platform sends may vary.
  EXPECT_GE(j.disposicoes, 1);
}

}  // namespace janelamodulo_test
