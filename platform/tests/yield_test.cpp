#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>

#include "platform/yield.h"

TEST(Yielder, ProcessesEventsOnlyAfterItsInterval) {
  plat::Yielder y(30);
  int fired = 0;
  QTimer::singleShot(0, [&] { ++fired; });
  EXPECT_FALSE(y());  // too soon: the queued event stays queued
  EXPECT_EQ(fired, 0);
  QThread::msleep(40);
  EXPECT_TRUE(y());
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(y());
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
