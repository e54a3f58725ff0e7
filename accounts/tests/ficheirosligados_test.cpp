/*
 * Checks the bank movement record byte by byte and the conversion of stored link values into
 * record numbers.
 */
#include <gtest/gtest.h>

#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "platform/testsupport/testsupport.h"

namespace ficheirosligados_test {

using namespace banco;
using namespace calvtest;
using namespace caixa;

// The record is 8 + 10 + 10 + 2 + 4 + 15 + 8 + 8 + 4 = 69 bytes. The account is a 16-bit integer
// here, 258 being 02 01, and the value is debit minus credit: 0 - 2 = -2.
TEST(FicheirosLigados, BankLayoutAgainstHandWrittenBytes) {
  RegMovBancario b;
  b.NReg = 1;
  b.DataMov = QStringLiteral("05-03-2024");
  b.DataValor = QStringLiteral("06-03-2024");
  b.CodInt = 258;
  b.Doc = 21;
  b.NDoc = QStringLiteral("CH 1");
  b.Deb = 0;
  b.Cre = 2;
  b.sit = 1;
  const QByteArray bk = hex("00 00 00 00 00 00 F0 3F") + QByteArray("05-03-2024") + QByteArray("06-03-2024") +
                        hex("02 01") + hex("00 00 A8 41") + QByteArray("CH 1") + QByteArray(11, ' ') +
                        hex("00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 40 | 00 00 80 3F");
  ASSERT_EQ(bk.size(), 69);
  EXPECT_EQ(kRegMovBancario.encode(b), bk);
  const RegMovBancario bb = kRegMovBancario.decode(bk);
  EXPECT_EQ(bb.CodInt, 258);
  EXPECT_EQ(bb.valor(), -2);
  EXPECT_TRUE(bb.valido());

  // Links that name no record.
  for (double l : {0.0, -1.0, 2.5, 1e12}) {
    // Zero, negative, fractional and oversized links all give 0, which stands for no record.
    EXPECT_EQ(NumeroRegistoCaixa(l), 0) << l;
    EXPECT_EQ(NumeroRegistoBanco(l), 0) << l;
  }
}

}  // namespace ficheirosligados_test
