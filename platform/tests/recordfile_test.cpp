#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/counters.h"
#include "platform/cp1252.h"
#include "platform/programfolder.h"
#include "platform/record.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"

using namespace calvtest;

namespace {

// A record shaped like the chart of accounts, exercising every field kind.
struct Amostra {
  double num = 0;
  QString codigo;
  qint16 curto = 0;
  qint32 longo = 0;
  plat::Currency valor;
  float sit = 0;
};

constexpr auto kAmostra = plat::makeLayout<Amostra>(
    "Amostra", 36,
    plat::field("num", 0, &Amostra::num),
    plat::field("codigo", 8, 6, &Amostra::codigo),
    plat::field("curto", 14, &Amostra::curto),
    plat::field("longo", 16, &Amostra::longo),
    plat::field("valor", 20, &Amostra::valor),
    plat::field("sit", 28, &Amostra::sit),
    plat::field("resto", 32, 4, &Amostra::codigo));

}  // namespace

TEST(RecordLayout, EncodesAgainstHandWrittenBytes) {
  struct R {
    double codInt = 0;
    QString codigo;
    QString nome;
    float sit = 0;
  };
  constexpr auto layout = plat::makeLayout<R>("RegConta", 74,
                                              plat::field("CodInt", 0, &R::codInt),
                                              plat::field("Codigo", 8, 12, &R::codigo),
                                              plat::field("Designacao", 20, 50, &R::nome),
                                              plat::field("Sit", 70, &R::sit));
  static_assert(layout.contiguous());
  R r;
  r.codInt = 1;
  r.codigo = "61";
  r.nome = QString::fromUtf8("Quotas €");
  r.sit = 2;
  const QByteArray expected = hex("00 00 00 00 00 00 F0 3F") + "61          " +
                              QByteArray("Quotas \x80") + QByteArray(42, ' ') + hex("00 00 00 40");
  ASSERT_EQ(expected.size(), 74);
  EXPECT_EQ(layout.encode(r), expected);
  const R back = layout.decode(expected);
  EXPECT_EQ(back.codInt, 1.0);
  EXPECT_EQ(back.codigo, "61");
  EXPECT_EQ(back.nome, QString::fromUtf8("Quotas €"));
  EXPECT_EQ(back.sit, 2.0f);
}

TEST(RecordLayout, ContiguityCheckFindsGapsAndOverlaps) {
  EXPECT_TRUE(kAmostra.contiguous());
  constexpr auto overlap = plat::makeLayout<Amostra>("v", 12, plat::field("num", 0, &Amostra::num),
                                                     plat::field("sit", 6, &Amostra::sit));
  EXPECT_FALSE(overlap.contiguous());
  constexpr auto gap = plat::makeLayout<Amostra>("g", 16, plat::field("num", 0, &Amostra::num),
                                                 plat::field("sit", 12, &Amostra::sit));
  EXPECT_FALSE(gap.contiguous());
  constexpr auto ok = plat::makeLayout<Amostra>("o", 12, plat::field("num", 0, &Amostra::num),
                                                plat::field("sit", 8, &Amostra::sit));
  EXPECT_TRUE(ok.contiguous());
  const auto f = kAmostra.fields();
  ASSERT_EQ(f.size(), 7u);
  EXPECT_STREQ(f[4].name, "valor");
  EXPECT_EQ(f[4].width, 8);
  EXPECT_EQ(f[4].kind, plat::FieldKind::Currency);
}

TEST(RecordLayout, NumbersAreLittleEndianAndTextIsCutAndPadded) {
  Amostra a;
  a.num = -2.5;
  a.codigo = QString::fromUtf8("ÁçãoXYZ");  // 7 chars, cut to 6
  a.curto = -2;
  a.longo = 32768;
  a.valor = plat::Currency::fromDouble(1234.5);
  a.sit = 1;
  const QByteArray b = kAmostra.encode(a);
  EXPECT_EQ(b.mid(0, 8), hex("00 00 00 00 00 00 04 C0"));
  EXPECT_EQ(b.mid(8, 6), hex("C1 E7 E3 6F 58 59"));
  EXPECT_EQ(b.mid(14, 2), hex("FE FF"));
  EXPECT_EQ(b.mid(16, 4), hex("00 80 00 00"));
  EXPECT_EQ(b.mid(20, 8), hex("A8 5E BC 00 00 00 00 00"));  // 12345000
  EXPECT_EQ(b.mid(28, 4), hex("00 00 80 3F"));
  const Amostra back = kAmostra.decode(b);
  EXPECT_EQ(back.valor.raw, 12345000);
  EXPECT_EQ(back.curto, -2);
  EXPECT_EQ(back.longo, 32768);
}

TEST(Cp1252, AccentsEuroAndTheC1Block) {
  const QString s = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ àçÇãõÉ");
  const QByteArray b = plat::cp1252::encode(s);
  EXPECT_EQ(b.left(4), hex("80 82 83 84"));
  EXPECT_EQ(plat::cp1252::decode(b), s);
  EXPECT_EQ(plat::cp1252::encode(QString::fromUtf8("漢")), QByteArray("?"));
  // Unassigned codes round-trip as the C1 control of the same value.
  EXPECT_EQ(plat::cp1252::encode(plat::cp1252::decode(hex("81 8D 8F 90 9D"))), hex("81 8D 8F 90 9D"));
}

TEST(RecordFile, ZeroRecordPastEndAndAppend) {
  TempProgramFolder pasta;
  {
    plat::RecordFile f("Ziv_Teste.db_", 10);
    ASSERT_TRUE(f.isOpen());
    EXPECT_EQ(f.nextRecord(), 1);
    EXPECT_EQ(f.readRaw(1), QByteArray(10, '\0'));
    EXPECT_TRUE(f.writeRaw(3, "abc"));  // records 1 and 2 become zeros
    EXPECT_EQ(f.count(), 3);
    EXPECT_EQ(f.readRaw(2), QByteArray(10, '\0'));
    EXPECT_EQ(f.readRaw(3), QByteArray("abc") + QByteArray(7, '\0'));
    EXPECT_EQ(f.readRaw(4), QByteArray(10, '\0'));
    EXPECT_EQ(f.readRaw(0), QByteArray(10, '\0'));
    EXPECT_FALSE(f.writeRaw(0, "x"));
  }
  EXPECT_EQ(pasta.read("Ziv_Teste.db_").size(), 30);
}

TEST(RecordFile, NextRecordRoundsHalfToEven) {
  // record length 74: 0 -> 1, 222 -> 4, 259 (4.5) -> 4, 260 -> 5
  EXPECT_EQ(plat::nextRecordNumber(0, 74), 1);
  EXPECT_EQ(plat::nextRecordNumber(222, 74), 4);
  EXPECT_EQ(plat::nextRecordNumber(259, 74), 4);
  EXPECT_EQ(plat::nextRecordNumber(260, 74), 5);
  EXPECT_EQ(plat::nextRecordNumber(111, 74), 2);  // 2.5 -> 2
  EXPECT_EQ(plat::nextRecordNumber(100, 0), 0);
}

TEST(RecordFile, ReadOnlyNeverCreatesAndNamesIgnoreCase) {
  TempProgramFolder pasta;
  {
    plat::RecordFile f("nada.db_", 10, plat::RecordFile::ReadOnly);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.nextRecord(), 0);
  }
  EXPECT_FALSE(pasta.exists("nada.db_"));

  QDir(pasta.path()).mkpath("Ajuda");
  pasta.write("ZIV_Base.db_", QByteArray(74, 'x'));
  pasta.write("Ajuda/Ziv0.RTF", "{\\rtf}");
  EXPECT_EQ(plat::resolvePath("ziv_base.db_"), pasta.file("ZIV_Base.db_"));
  EXPECT_EQ(plat::resolvePath("ajuda\\ziv0.rtf"), pasta.file("Ajuda/Ziv0.RTF"));
  // A missing file keeps the program's spelling, under the existing folder's spelling.
  EXPECT_EQ(plat::resolvePath("AJUDA\\Novo.rtf"), pasta.file("Ajuda/Novo.rtf"));
  plat::RecordFile f("ziv_base.DB_", 74, plat::RecordFile::ReadOnly);
  EXPECT_EQ(f.count(), 1);
}

TEST(RecordFile, ScanReadsEveryWholeRecord) {
  TempProgramFolder pasta;
  Amostra a;
  QByteArray all;
  for (int i = 1; i <= 3; ++i) {
    a.num = i;
    all += kAmostra.encode(a);
  }
  all += "partial";
  pasta.write("scan.db_", all);
  std::vector<double> seen;
  EXPECT_TRUE(plat::scanRecords("SCAN.db_", kAmostra, [&](qint64 n, const Amostra& r) {
    EXPECT_EQ(double(n), r.num);
    seen.push_back(r.num);
  }));
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 3}));
  EXPECT_FALSE(plat::scanRecords("missing.db_", kAmostra, [](qint64, const Amostra&) {}));
}

TEST(RecordFile, RewriteReplacesWholeFileThroughTemporary) {
  TempProgramFolder pasta;
  pasta.write("ZIV_CCR.db_", "old");
  ASSERT_TRUE(plat::rewriteFile("ziv_ccr.db_", "new contents"));
  EXPECT_EQ(pasta.read("ZIV_CCR.db_"), "new contents");
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"ZIV_CCR.db_"});
}

TEST(Counters, VariantTagsAgainstHandWrittenBytes) {
  TempProgramFolder pasta;
  EXPECT_EQ(plat::readCounterVariant("ZIVBaseInt.db_"), 0);  // missing file
  EXPECT_FALSE(pasta.exists("ZIVBaseInt.db_"));
  EXPECT_EQ(plat::nextCounterVariant("ZIVBaseInt.db_"), 1);
  QByteArray f = pasta.read("ZIVBaseInt.db_");
  ASSERT_EQ(f.size(), 128);
  EXPECT_EQ(f.left(4), hex("02 00 01 00"));

  pasta.write("ZIVBaseInt.db_", hex("02 00 FF 7F") + QByteArray(124, '\0'));  // 32767
  EXPECT_EQ(plat::nextCounterVariant("zivbaseint.db_"), 32768);
  f = pasta.read("ZIVBaseInt.db_");
  EXPECT_EQ(f.left(6), hex("03 00 00 80 00 00"));
  EXPECT_EQ(plat::readCounterVariant("ZIVBaseInt.db_"), 32768);

  struct Case {
    const char* bytes;
    double value;
  } cases[] = {
      {"00 00", 0},
      {"02 00 FE FF", -2},
      {"03 00 A0 86 01 00", 100000},
      {"05 00 00 00 00 00 00 88 C3 40", 10000},
      {"04 00 00 00 80 3F", 1},
      {"08 00 01 00", 0},  // a text tag holds no number
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::RegContadorVariant::decode(hex(c.bytes)).value, c.value) << c.bytes;
  }
  EXPECT_EQ(plat::RegContadorVariant::encode(3e9).left(10), hex("05 00 00 00 00 C0 0B 5A E6 41"));
}

TEST(Counters, DoubleForm) {
  TempProgramFolder pasta;
  EXPECT_EQ(plat::readCounterDouble("Ziv_NReg.db_"), 0);
  pasta.write("Ziv_NReg.db_", f64(1234) + QByteArray(120, '\0'));
  EXPECT_EQ(plat::readCounterDouble("ZIV_NREG.DB_"), 1234);
  ASSERT_TRUE(plat::writeCounterDouble("Ziv_NReg.db_", 1235));
  EXPECT_EQ(pasta.read("Ziv_NReg.db_").left(8), hex("00 00 00 00 00 4C 93 40"));
}
