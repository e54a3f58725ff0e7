// The end-of-session signals taken into the event loop: the handler runs nothing of the
// program's, the way out runs from the event loop once, and a second signal ends the
// program at once.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>

#include "platform/sinais.h"

namespace sinais_test {

TEST(SinaisTermino, EachSignalLeavesOnceFromTheEventLoop) {
  for (const int sinal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sinal);
    int saidas = 0;
    ASSERT_EQ(plat::TomarSinaisTermino([&saidas] { ++saidas; }), QString());
    ASSERT_EQ(raise(sinal), 0);
    EXPECT_EQ(saidas, 0) << "the way out ran inside the handler";
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(saidas, 1);
    plat::LargarSinaisTermino();
  }
  // The actions there were are back.
  struct sigaction agora {};
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &agora), 0);
  EXPECT_EQ(agora.sa_handler, SIG_DFL);
}

// After the first, the program does not wait: the next signal of the three ends it by its
// own default action, whether the way out has run yet or not.
TEST(SinaisTermino, ASecondSignalEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Caso {
    int primeiro, segundo;
    bool saidaCorreu;  // the way out ran between them
  } casos[] = {{SIGTERM, SIGTERM, false}, {SIGTERM, SIGINT, true}, {SIGHUP, SIGTERM, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.primeiro << " then " << c.segundo);
    EXPECT_EXIT(
        {
          plat::TomarSinaisTermino([] {});
          raise(c.primeiro);
          if (c.saidaCorreu) QCoreApplication::processEvents();
          raise(c.segundo);
          std::exit(0);
        },
        testing::KilledBySignal(c.segundo), "");
  }
}

}  // namespace sinais_test
