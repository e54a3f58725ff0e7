#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>

#include "platform/yield.h"

namespace yield_test {

TEST(Yielder, ProcessesEventsOnlyAfterItsInterval) {
  int fired = 0;
  QTimer::singleShot(0, [&] { ++fired; });
  plat::Yielder lento(60000);
  EXPECT_FALSE(lento());  // too soon: the queued event stays queued
  EXPECT_EQ(fired, 0);

  plat::Yielder rapido(5);
  QThread::msleep(10);
  EXPECT_TRUE(rapido());
  EXPECT_EQ(fired, 1);
}

TEST(RunGuard, RefusesReentryAndReleasesOnExit) {
  bool running = false;
  {
    plat::RunGuard outer(running);
    EXPECT_TRUE(outer);
    EXPECT_TRUE(running);
    plat::RunGuard inner(running);
    EXPECT_FALSE(inner);
    EXPECT_TRUE(running);  // the refused entry does not clear the flag
  }
  EXPECT_FALSE(running);
}

}  // namespace yield_test
