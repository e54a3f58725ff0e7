// Test main of the records core: no widget, so a QCoreApplication, with the pt-PT locale
// pinned as every test expects.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/testsupport/testsupport.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  calvtest::pinEnvironment();
  return RUN_ALL_TESTS();
}
