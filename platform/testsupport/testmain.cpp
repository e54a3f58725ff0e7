// Test main: Qt runs offscreen with a pinned pt-PT locale, as every test expects.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/testsupport/testsupport.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  calvtest::pinEnvironment();
  return RUN_ALL_TESTS();
}
