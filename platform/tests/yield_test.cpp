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

// Code reached from a yield, or while a run holds its guard, is told that a handler lies
// below it; a refused guard counts nothing, and each one released lets it go.
TEST(RunGuard, InsideARunOrAYieldIsToldApart) {
  EXPECT_FALSE(plat::DentroDeCorrida());
  bool dentro = false;
  QTimer::singleShot(0, [&] { dentro = plat::DentroDeCorrida(); });
  plat::CederEventos();
  EXPECT_TRUE(dentro);
  EXPECT_FALSE(plat::DentroDeCorrida());

  bool a = false, b = false;
  {
    plat::RunGuard primeira(a);
    {
      plat::RunGuard recusada(a);
      EXPECT_FALSE(recusada);
      plat::RunGuard outra(b);
      EXPECT_TRUE(plat::DentroDeCorrida());
    }
    EXPECT_TRUE(plat::DentroDeCorrida());
  }
  EXPECT_FALSE(plat::DentroDeCorrida());
}

// A run asked to stop is seen as stopped by its own code, the runs it holds within it
// included, but not by a handler reached from one of its yields; a flag no run holds
// stops nothing, and the stop goes with the run.
TEST(RunGuard, AStopIsSeenByTheRunsOwnCodeOnly) {
  bool a = false, b = false, c = false, livre = false;
  plat::PararCorrida(livre);
  EXPECT_FALSE(plat::CorridaParada());
  {
    plat::RunGuard corrida(a);
    EXPECT_FALSE(plat::CorridaParada());
    plat::PararCorrida(livre);
    EXPECT_FALSE(plat::CorridaParada());
    bool vistoNoManipulador = true, vistoNaCorridaDele = true;
    QTimer::singleShot(0, [&] {
      plat::PararCorrida(a);  // as a close of its window from the event loop does
      vistoNoManipulador = plat::CorridaParada();
      plat::RunGuard outra(c);
      vistoNaCorridaDele = plat::CorridaParada();
    });
    plat::CederEventos();
    EXPECT_FALSE(vistoNoManipulador);
    EXPECT_FALSE(vistoNaCorridaDele);
    EXPECT_TRUE(plat::CorridaParada());
    {
      plat::RunGuard dentro(b);  // a guard the run's own code takes
      EXPECT_TRUE(plat::CorridaParada());
    }
    EXPECT_TRUE(plat::CorridaParada());
  }
  EXPECT_FALSE(plat::CorridaParada());
  plat::RunGuard seguinte(a);
  EXPECT_FALSE(plat::CorridaParada());
}

}  // namespace yield_test
