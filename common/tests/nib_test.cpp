#include <gtest/gtest.h>

#include "common/erros.h"
#include "common/nib.h"

namespace nib_test {

using namespace comum;

const QString kConta35 = QStringLiteral("0035") + QStringLiteral("0001") + QStringLiteral("00000000001");
const QString kBanco7 = QStringLiteral("0007") + QString(15, u'0');
const QString kBanco848 = QStringLiteral("0848") + QString(15, u'0');

TEST(DigitosControloNIB, KnownAccounts) {
  ASSERT_EQ(kConta35.size(), 19);
  EXPECT_EQ(DigitosControloNIB(kConta35), 11);
  EXPECT_EQ(DigitosControloNIB(kBanco7), 26);
  EXPECT_EQ(DigitosControloNIB(kBanco848), 78);
  // Characters after the 19th are not read.
  EXPECT_EQ(DigitosControloNIB(kConta35 + "99"), 11);
}

TEST(DigitosControloNIB, MatchesIso7064Mod97) {
  // 98 - (N * 100 mod 97) for the 19-digit number N, over a spread of accounts; this
  // checks the weight table as a whole.
  for (qint64 n : {1LL, 35000100000000001LL, 1234567890123456789LL, 999999999999999999LL,
                   8480000000000000000LL, 4242424242424242424LL}) {
    const QString s = QStringLiteral("%1").arg(n, 19, 10, QChar(u'0'));
    const int esperado = int(98 - (static_cast<unsigned __int128>(n) * 100 % 97));
    const qint16 c = DigitosControloNIB(s);
    EXPECT_EQ(c, esperado) << s.toStdString();
    EXPECT_GE(c, 2);
    EXPECT_LE(c, 98);
  }
}

TEST(DigitosControloNIB, ShortOrNonDigitTextThrowsTypeError) {
  EXPECT_THROW(DigitosControloNIB(QString()), ErroTipo);
  EXPECT_THROW(DigitosControloNIB(kConta35.left(18)), ErroTipo);
  QString comBranco = kConta35;
  comBranco[10] = u' ';
  EXPECT_THROW(DigitosControloNIB(comBranco), ErroTipo);
  QString comLetra = kConta35;
  comLetra[18] = u'x';
  EXPECT_THROW(DigitosControloNIB(comLetra), ErroTipo);
}

TEST(ValidarNIB, ResultCodes) {
  struct Caso {
    QString nib;
    qint16 codigo;
  };
  const Caso casos[] = {
      {kConta35 + "11", 0},
      {kConta35 + "12", 1},
      {kBanco7 + "26", 0},
      {kBanco848 + "78", 0},
      {kBanco848 + "77", 1},
      // 19 characters: no check digits.
      {kBanco848, 1},
      // One check digit only: "7" is not 78.
      {kBanco848 + "7", 1},
      // Exactly 10^17, but bank 1 is unknown.
      {QStringLiteral("0001") + QString(17, u'0'), 3},
      {QStringLiteral("0002") + kConta35.mid(4) + "11", 3},
      {QString(21, u'0'), 2},
      {QString(), 2},
      {QStringLiteral("abc"), 2},
      // Below 10^17.
      {QStringLiteral("0035") + QString(13, u'0') + "99", 2},
      // Above 10^21 (22 digits).
      {QStringLiteral("9") + kConta35 + "11", 2},
      // Not a plain run of digits.
      {QStringLiteral("0035-0001-00000000001-11"), 2},
      {kConta35 + "11.0", 2},
      {QStringLiteral("-") + kConta35 + "11", 2},
      {kConta35.left(10) + "x" + kConta35.mid(11) + "11", 2},
      {QStringLiteral("   "), 2},
      // Blanks around the number are accepted; the check digits may end in a blank.
      {kConta35 + "11  ", 0},
  };
  for (const Caso& c : casos) EXPECT_EQ(ValidarNIB(c.nib), c.codigo) << c.nib.toStdString();
}

TEST(ValidarNIB, AgreesWithDigitosControlo) {
  for (const QString& conta :
       {kConta35, kBanco7, QStringLiteral("0033") + "0000" + "45678901234",
        QStringLiteral("0010") + "1234" + "56789012345"}) {
    const qint16 c = DigitosControloNIB(conta);
    const QString completo = conta + QStringLiteral("%1").arg(c, 2, 10, QChar(u'0'));
    EXPECT_EQ(ValidarNIB(completo), 0) << completo.toStdString();
    const QString errado = conta + QStringLiteral("%1").arg(c == 98 ? 2 : c + 1, 2, 10, QChar(u'0'));
    EXPECT_EQ(ValidarNIB(errado), 1) << errado.toStdString();
  }
}

TEST(NIFValido, Table) {
  struct Caso {
    const char* nif;
    bool valido;
  };
  const Caso casos[] = {
      {"123456789", true},   // s = 156, r = 2, check digit 9
      {"123456780", false},
      {"500000000", true},   // s = 45, r = 1, check digit 0
      {"999999990", true},   // s = 396, r = 0, check digit 0
      {"510000000", false},  // s = 53, r = 9, check digit 2
      {"510000002", true},
      {"", true},
      {"12345678a", true},   // last character not a digit: accepted
      {"12345678 ", true},
      {"0", true},           // missing characters count 0
      {"5", false},
      // A non-digit among the first eight counts 0: like 10345678, s = 140, r = 8 -> 3.
      {"1x3456783", true},
      {"1x3456781", false},
      // Only the last character is compared, whatever the length.
      {"1234567899", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(NIFValido(QString::fromUtf8(c.nif)), c.valido) << c.nif;
}

}  // namespace nib_test
