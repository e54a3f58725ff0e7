// Opening maximised must not depend on a window manager granting the request: the
// window has the screen's available geometry before it shows.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/janela.h"

namespace janela_test {

TEST(Janela, MaximisedWindowsTakeTheAvailableGeometryWithoutAWindowManager) {
  QScreen* ecra = QGuiApplication::primaryScreen();
  ASSERT_TRUE(ecra);
  const QRect disponivel = ecra->availableGeometry();

  // Not shown yet, as a window whose opener shows it later; a minimised state goes.
  QWidget a(nullptr, Qt::Window | Qt::FramelessWindowHint);
  a.resize(300, 200);
  a.setWindowState(Qt::WindowMinimized);
  plat::maximizar(a);
  EXPECT_FALSE(a.isVisible());
  EXPECT_EQ(a.geometry(), disponivel);
  EXPECT_EQ(a.windowState(), Qt::WindowMaximized);

  // Already shown at its design size.
  QWidget b(nullptr, Qt::Window | Qt::FramelessWindowHint);
  b.resize(300, 200);
  b.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
  plat::mostrarMaximizada(b);
  EXPECT_TRUE(b.isVisible());
  EXPECT_EQ(b.geometry(), disponivel);
  EXPECT_TRUE(b.windowState() & Qt::WindowMaximized);
}

}  // namespace janela_test
