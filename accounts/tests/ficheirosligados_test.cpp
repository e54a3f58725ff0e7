#include <gtest/gtest.h>

#include "bank/movbancarios.h"
#include "cash/caixaficheiros.h"
#include "platform/testsupport/testsupport.h"

using namespace calvtest;

TEST(FicheirosLigados, CashAndBankLayoutsAgainstHandWrittenBytes) {
  RegCaxHis c;
  c.NReg = 2;
  c.Data = QStringLiteral("05-03-2024");
  c.Mov = 1;
  c.NDoc = QStringLiteral("R7");
  c.Historico = QString::fromUtf8("Quota Março");
  c.VEnt = 12.5;
  c.VSai = 0;
  c.Sit = 2;
  const QByteArray cx = hex("00 00 00 00 00 00 00 40") + QByteArray("05-03-2024") + hex("00 00 80 3F") +
                        QByteArray("R7") + QByteArray(18, ' ') + QByteArray("Quota Mar") + hex("E7") +
                        QByteArray("o") + QByteArray(89, ' ') + hex("00 00 00 00 00 00 29 40") +
                        hex("00 00 00 00 00 00 00 00") + hex("00 00 00 40");
  ASSERT_EQ(cx.size(), 162);
  EXPECT_EQ(kRegCaxHis.encode(c), cx);
  const RegCaxHis cb = kRegCaxHis.decode(cx);
  EXPECT_EQ(cb.Historico, QString::fromUtf8("Quota Março"));
  EXPECT_EQ(cb.VEnt, 12.5);
  EXPECT_FALSE(cb.valido());

  RegCaxCcr t;
  t.TotalEntradas = 1;
  t.TotalSaidas = -2;
  EXPECT_EQ(kRegCaxCcr.encode(t), hex("00 00 00 00 00 00 F0 3F | 00 00 00 00 00 00 00 C0"));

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
    EXPECT_EQ(NumeroRegistoCaixa(l), 0) << l;
    EXPECT_EQ(NumeroRegistoBanco(l), 0) << l;
  }
}
