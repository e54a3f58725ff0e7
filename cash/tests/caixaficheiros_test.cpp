/*
 * Pins the byte layouts of the cash records by comparing encoded values with hand-written bytes,
 * and decodes the movement back.
 */
#include <gtest/gtest.h>

#include "cash/ficheiros/caixaficheiros.h"
#include "platform/testsupport/testsupport.h"

namespace caixaficheiros_test {

using namespace calvtest;
using namespace caixa;

TEST(CaixaFicheiros, LayoutsAgainstHandWrittenBytes) {
  RegCaxHis c;
  c.NReg = 2;
  c.Data = QStringLiteral("05-03-2024");
  c.Mov = 1;
  c.NDoc = QStringLiteral("R7");
  c.Historico = QString::fromUtf8("Quota Março");
  c.VEnt = 12.5;
  c.VSai = 0;
  c.Sit = 2;
  // Numbers are little-endian; text is padded with spaces, NDoc to 20 bytes and Historico to 100
  // (9 + 1 + 1 + 89), with ç as the single byte E7.
  const QByteArray cx = hex("00 00 00 00 00 00 00 40") + QByteArray("05-03-2024") + hex("00 00 80 3F") +
                        QByteArray("R7") + QByteArray(18, ' ') + QByteArray("Quota Mar") + hex("E7") +
                        QByteArray("o") + QByteArray(89, ' ') + hex("00 00 00 00 00 00 29 40") +
                        hex("00 00 00 00 00 00 00 00") + hex("00 00 00 40");
  // 8 + 10 + 4 + 20 + 100 + 8 + 8 + 4 bytes.
  ASSERT_EQ(cx.size(), 162);
  EXPECT_EQ(kRegCaxHis.encode(c), cx);
  const RegCaxHis cb = kRegCaxHis.decode(cx);
  EXPECT_EQ(cb.Historico, QString::fromUtf8("Quota Março"));
  EXPECT_EQ(cb.VEnt, 12.5);
  // Sit is 2 here, which makes the movement not valid.
  EXPECT_FALSE(cb.valido());

  RegCaxCcr t;
  t.TotalEntradas = 1;
  t.TotalSaidas = -2;
  EXPECT_EQ(kRegCaxCcr.encode(t), hex("00 00 00 00 00 00 F0 3F | 00 00 00 00 00 00 00 C0"));
}

}  // namespace caixaficheiros_test
