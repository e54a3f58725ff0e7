#include <gtest/gtest.h>

#include <QPainter>

#include "controls/quenlit/ean.h"

namespace ean_tests {

TEST(Ean, CheckDigitsOfKnownCodes) {
  struct Case { const char* data; int check; };
  const Case cases[] = {
      {"590123412345", 7},  // 5901234123457
      {"400638133393", 1},  // 4006381333931
      {"978020137962", 4},  // 9780201379624
      {"000000000000", 0},
      {"9638507", 4},       // EAN-8 96385074
      {"5512345", 7},       // EAN-8 55123457
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quenlit::checkDigit(QString::fromLatin1(c.data)), c.check) << c.data;
  }
  EXPECT_TRUE(quenlit::hasValidCheckDigit("5901234123457"));
  EXPECT_TRUE(quenlit::hasValidCheckDigit("96385074"));
  EXPECT_FALSE(quenlit::hasValidCheckDigit("5901234123458"));
  for (const char* bad : {"", "59012341234", "5901234123457", "59012341234a", "123456"})
    EXPECT_FALSE(quenlit::checkDigit(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Ean, NumberSetsAreMirrorsAndComplements) {
  // Set C is set A with bars and spaces exchanged; set B is set C read backwards.
  for (int d = 0; d <= 9; ++d) {
    QString complement = quenlit::setA(d);
    for (QChar& c : complement) c = c == u'1' ? u'0' : u'1';
    EXPECT_EQ(quenlit::setC(d), complement) << d;
    QString reversed = quenlit::setC(d);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(quenlit::setB(d), reversed) << d;
  }
  EXPECT_EQ(quenlit::setA(0), "0001101");
  EXPECT_EQ(quenlit::setC(9), "1110100");
  EXPECT_EQ(quenlit::setA(10), "");
  EXPECT_EQ(quenlit::parityPattern(0), "AAAAAA");
  EXPECT_EQ(quenlit::parityPattern(5), "ABBAAB");
  EXPECT_EQ(quenlit::parityPattern(9), "ABBABA");
}

TEST(Ean, Ean13ModuleStrings) {
  // 5901234123457: left half 901234 in sets A B B A A B, right half 123457 in set C.
  EXPECT_EQ(quenlit::modules("5901234123457"),
            "101"
            "0001011" "0100111" "0110011" "0010011" "0111101" "0011101"
            "01010"
            "1100110" "1101100" "1000010" "1011100" "1001110" "1000100"
            "101");
  // Leading 4: A B A A B B.
  EXPECT_EQ(quenlit::modules("4006381333931"),
            "101"
            "0001101" "0100111" "0101111" "0111101" "0001001" "0110011"
            "01010"
            "1000010" "1000010" "1000010" "1110100" "1000010" "1100110"
            "101");
  // Leading 0: the left half all in set A.
  const QString zero = quenlit::modules("0012345678905");
  ASSERT_EQ(zero.size(), 95);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(zero.mid(3 + 7 * i, 7), quenlit::setA(QString("012345").at(i).digitValue()));
}

TEST(Ean, Ean8ModuleString) {
  EXPECT_EQ(quenlit::modules("96385074"),
            "101"
            "0001011" "0101111" "0111101" "0110111"
            "01010"
            "1001110" "1110010" "1000100" "1011100"
            "101");
}

TEST(Ean, RefusedCodesAndWrongCheckDigit) {
  for (const char* bad : {"", "590123412345", "59012341234570", "590123412345.", "5901234 23457",
                          "-901234123457", "590123412345,", "9638507", "963850745"})
    EXPECT_EQ(quenlit::modules(QString::fromLatin1(bad)), "") << bad;
  // The digits are drawn as given: a wrong check digit is no error.
  EXPECT_EQ(quenlit::modules("5901234123458").size(), 95);
}

TEST(Ean, BarsMarkTheGuards) {
  auto guardModules = [](const QString& code) {
    std::vector<int> g;
    for (const quenlit::Bar& b : quenlit::bars(code))
      if (b.guard) g.push_back(b.module);
    return g;
  };
  // Bars of the guards "101", "01010", "101".
  EXPECT_EQ(guardModules("5901234123457"), (std::vector<int>{1, 3, 47, 49, 93, 95}));
  EXPECT_EQ(guardModules("96385074"), (std::vector<int>{1, 3, 33, 35, 65, 67}));

  const QString m = quenlit::modules("5901234123457");
  const auto list = quenlit::bars("5901234123457");
  EXPECT_EQ(static_cast<qsizetype>(list.size()), m.count(u'1'));
  for (const auto& b : list) EXPECT_EQ(m.at(b.module - 1), u'1');
  EXPECT_TRUE(quenlit::bars("12345").empty());
}

// Reads the picture back: the bars are where the module string puts them.
TEST(Ean, PictureHasBarsAtTheirModules) {
  bool ok = false;
  const QImage img = quenlit::picture("5901234123457", "PLU 17", &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(img.size(), QSize(121, 84));
  const QString m = quenlit::modules("5901234123457");
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
  for (int i = 1; i <= 95; ++i) {
    const int x = 10 + i;  // 150 + 15 i twips
    const bool bar = m.at(i - 1) == u'1';
    EXPECT_EQ(img.pixel(x, 40), bar ? black : white) << "module " << i;
    EXPECT_EQ(img.pixel(x, 19), white) << "above the bars, module " << i;
  }
  // Guard bars reach y 1050 twips (pixel 69), the others stop at 960 (pixel 63)
  // where the digits start: module 1 is a guard, module 7 (digit "9", set A) a data bar.
  EXPECT_EQ(img.pixel(11, 69), black);
  EXPECT_EQ(img.pixel(11, 70), white);
  EXPECT_EQ(img.pixel(17, 63), black);

  // A refused code gives the blank surface.
  const QImage blank = quenlit::picture("59012341234", "PLU", &ok);
  EXPECT_FALSE(ok);
  QImage white_(121, 84, QImage::Format_RGB32);
  white_.fill(Qt::white);
  EXPECT_EQ(blank.convertToFormat(QImage::Format_RGB32), white_);
}

}  // namespace ean_tests
