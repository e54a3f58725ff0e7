/*
 * Pins down the bytes and the failure behaviour of fixed-length record files: layouts that map
 * struct members to offsets, cp1252 text, record reads and writes, and counter files that issue
 * record numbers. Encoded output is compared with bytes written by hand, so an encoder and a
 * decoder wrong in the same way do not pass. Tests that touch files create a TempProgramFolder
 * first, because the bare names handed to plat resolve inside it. Failure tests hold a fault
 * object in an inner scope around the write, then check the old bytes, the reason and what the
 * folder holds.
 */
#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>

#include "platform/counters.h"
#include "platform/cp1252.h"
#include "platform/linhassobpedido.h"
#include "platform/programfolder.h"
#include "platform/record.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/errosistema.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

namespace recordfile_test {

using namespace calvtest;

// A record shaped like the chart of accounts, exercising every field kind.
struct Amostra {
  double num = 0;
  QString codigo;
  qint16 curto = 0;
  qint32 longo = 0;
  plat::Currency valor;
  float sit = 0;
};

// The offsets must run on without a hole: 8 bytes of num, 6 of codigo, 2 of curto, 4 of longo, 8
// of valor, 4 of sit and 4 of resto make the 36 declared. The member codigo feeds two fields of
// different widths, which the tests of textWidth and of lookup by name rely on.
constexpr auto kAmostra = plat::makeLayout<Amostra>(
    "Amostra", 36,
    plat::field("num", 0, &Amostra::num),
    plat::field("codigo", 8, 6, &Amostra::codigo),
    plat::field("curto", 14, &Amostra::curto),
    plat::field("longo", 16, &Amostra::longo),
    plat::field("valor", 20, &Amostra::valor),
    plat::field("sit", 28, &Amostra::sit),
    plat::field("resto", 32, 4, &Amostra::codigo));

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
  // Checked while compiling, so a wrong offset or width here stops the build: 8 + 12 + 50 + 4 =
  // 74.
  static_assert(layout.contiguous());
  R r;
  r.codInt = 1;
  r.codigo = "61";
  r.nome = QString::fromUtf8("Quotas €");
  r.sit = 2;
  // Doubles and floats are little-endian IEEE, so 1.0 ends in F0 3F and 2.0f in 00 40. The name
  // takes 7 letters and blanks, one byte 80 for the euro sign and 42 blanks of padding, which fill
  // its 50 bytes.
  const QByteArray expected = hex("00 00 00 00 00 00 F0 3F") + "61          " +
                              QByteArray("Quotas \x80") + QByteArray(42, ' ') + hex("00 00 00 40");
  // Guards the hand-written bytes themselves: a miscounted run of blanks shows up here and not as
  // a puzzling mismatch in encode.
  ASSERT_EQ(expected.size(), 74);
  EXPECT_EQ(layout.encode(r), expected);
  // Decoding drops the padding: the 12 bytes of Codigo come back as the two characters "61".
  const R back = layout.decode(expected);
  EXPECT_EQ(back.codInt, 1.0);
  EXPECT_EQ(back.codigo, "61");
  EXPECT_EQ(back.nome, QString::fromUtf8("Quotas €"));
  EXPECT_EQ(back.sit, 2.0f);
}

TEST(RecordLayout, ContiguityCheckFindsGapsAndOverlaps) {
  EXPECT_TRUE(kAmostra.contiguous());
  // num fills bytes 0 to 7, so a field at 6 starts inside it.
  constexpr auto overlap = plat::makeLayout<Amostra>("v", 12, plat::field("num", 0, &Amostra::num),
                                                     plat::field("sit", 6, &Amostra::sit));
  EXPECT_FALSE(overlap.contiguous());
  // num ends at 8 and sit starts at 12, which leaves bytes 8 to 11 to no field.
  constexpr auto gap = plat::makeLayout<Amostra>("g", 16, plat::field("num", 0, &Amostra::num),
                                                 plat::field("sit", 12, &Amostra::sit));
  EXPECT_FALSE(gap.contiguous());
  constexpr auto ok = plat::makeLayout<Amostra>("o", 12, plat::field("num", 0, &Amostra::num),
                                                plat::field("sit", 8, &Amostra::sit));
  EXPECT_TRUE(ok.contiguous());
  // The fields come back in the order of declaration, so index 4 is valor. The name, width and
  // kind are enough to describe a record without knowing its struct.
  const auto f = kAmostra.fields();
  ASSERT_EQ(f.size(), 7u);
  EXPECT_STREQ(f[4].name, "valor");
  EXPECT_EQ(f[4].width, 8);
  EXPECT_EQ(f[4].kind, plat::FieldKind::Currency);
}

TEST(RecordLayout, TextWidthOfAMember) {
  static_assert(kAmostra.textWidth(&Amostra::codigo) == 6);  // its first text field
  constexpr auto semTexto = plat::makeLayout<Amostra>("s", 12, plat::field("num", 0, &Amostra::num),
                                                      plat::field("sit", 8, &Amostra::sit));
  // A member that no text field is bound to gives width 0, not an error, so a caller that cuts
  // text to this width has to expect 0.
  EXPECT_EQ(semTexto.textWidth(&Amostra::codigo), 0);
}

// offsetOf and widthOf are worked out while compiling; a name the layout lacks
// (plat::offsetOf(kAmostra, "nada")) does not compile, so only the found ones are tried.
TEST(RecordLayout, OffsetAndWidthOfAFieldByName) {
  static_assert(plat::offsetOf(kAmostra, "valor") == 20);
  // Pairs what the layout worked out with the numbers expected; the array is constexpr, so the
  // lookups run while compiling and the loop compares the results.
  struct Caso {
    int offset, width, esperadoOffset, esperadaLargura;
  };
  constexpr Caso casos[] = {
      {plat::offsetOf(kAmostra, "num"), plat::widthOf(kAmostra, "num"), 0, 8},
      {plat::offsetOf(kAmostra, "codigo"), plat::widthOf(kAmostra, "codigo"), 8, 6},
      {plat::offsetOf(kAmostra, "curto"), plat::widthOf(kAmostra, "curto"), 14, 2},
      {plat::offsetOf(kAmostra, "longo"), plat::widthOf(kAmostra, "longo"), 16, 4},
      {plat::offsetOf(kAmostra, "sit"), plat::widthOf(kAmostra, "sit"), 28, 4},
      {plat::offsetOf(kAmostra, "resto"), plat::widthOf(kAmostra, "resto"), 32, 4},  // a second field of one member
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.offset, c.esperadoOffset);
    EXPECT_EQ(c.width, c.esperadaLargura);
  }
  // Unlike offsetOf, find takes a missing name at run time and answers with offset -1, which a
  // caller must test before using it as a position.
  EXPECT_EQ(kAmostra.find("Num").offset, -1);  // names are matched exactly
}

TEST(RecordLayout, NumbersAreLittleEndianAndTextIsCutAndPadded) {
  Amostra a;
  a.num = -2.5;
  // The cut counts cp1252 bytes, one for each of these characters. In UTF-8 the accented letters
  // take two bytes each, and a cut at 6 bytes would lose more of the text.
  a.codigo = QString::fromUtf8("ÁçãoXYZ");  // 7 chars, cut to 6
  a.curto = -2;
  // One more than a qint16 can hold, so a field written with the narrower width would come back
  // negative or cut.
  a.longo = 32768;
  // Currency is an integer count of ten-thousandths: 1234.5 * 10000 = 12345000, or BC5EA8 in hex,
  // stored lowest byte first.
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
  // The third character gives 83 and the second 82: code 81 is unassigned and is skipped by the
  // run of characters in s.
  EXPECT_EQ(b.left(4), hex("80 82 83 84"));
  EXPECT_EQ(plat::cp1252::decode(b), s);
  // A character outside the code page becomes one question mark, so encoding such text loses it
  // for good.
  EXPECT_EQ(plat::cp1252::encode(QString::fromUtf8("漢")), QByteArray("?"));
  // Unassigned codes round-trip as the C1 control of the same value.
  EXPECT_EQ(plat::cp1252::encode(plat::cp1252::decode(hex("81 8D 8F 90 9D"))), hex("81 8D 8F 90 9D"));
}

// Texts of every length a record holds, every byte at every place in them (the wide
// steps and the tail alike), decoded alone and appended after a text.
TEST(Cp1252, EveryByteAtEveryPlace) {
  for (int n = 0; n <= 40; ++n) {
    // For a fixed place i, the 256 starting values put each possible byte there once. The step of
    // 37 makes neighbouring bytes differ, so a wide step that mixes up positions is caught.
    for (int inicio = 0; inicio < 256; ++inicio) {
      QByteArray b(n, Qt::Uninitialized);
      QString esperado;
      for (int i = 0; i < n; ++i) {
        b[i] = char((inicio + i * 37) & 0xFF);
        // The reference decodes one byte at a time through toUnicode, and the bulk decoder has to
        // agree with it.
        esperado += QChar(plat::cp1252::toUnicode(static_cast<unsigned char>(b[i])));
      }
      ASSERT_EQ(plat::cp1252::decode(b), esperado) << n << " " << inicio;
      // Starting from a text that is not empty shows that appendDecoded keeps what is there and
      // writes after it, with n = 0 leaving "ab" alone.
      QString junto = QStringLiteral("ab");
      plat::cp1252::appendDecoded(junto, b.constData(), n);
      ASSERT_EQ(junto, QStringLiteral("ab") + esperado) << n << " " << inicio;
    }
  }
}

// Eight bytes a step: every length, with the last byte that is neither a blank nor a NUL
// at every place and of every kind, gives what the plain backward walk gives.
TEST(RecordLayout, TrailingBlanksEightBytesAStep) {
  // Several of these differ from a blank (20) or a NUL (00) by a single bit: 21 and 01 in the
  // lowest, A0 and 80 in the highest. A test on eight bytes at once that lets a carry or a sign
  // bit through would take them for blanks.
  const char amostras[] = {'a', '\x80', '\x9f', '\xa0', '\xe7', '\x7f', '\xc0', '\x01', '\x21'};
  // Lengths up to 21 give no, one or two full steps of eight, with a remainder of up to seven
  // bytes.
  for (int n = 0; n <= 21; ++n) {
    for (int onde = -1; onde < n; ++onde) {
      for (const char especial : amostras) {
        std::string b(size_t(n), 'x');
        // Bytes after onde alternate NUL and blank, so both count as trailing; those before it are
        // letters. With onde = -1 the whole text is blank and the answer is 0.
        for (int k = 0; k < n; ++k) b[size_t(k)] = k > onde ? ((k % 2) ? ' ' : '\0') : char('A' + k % 26);
        if (onde >= 0) b[size_t(onde)] = especial;
        // The plain walk gives the length to keep. For n = 5 and onde = 2 it drops bytes 4 and 3,
        // stops at the special byte and gives 3.
        int fim = n;
        while (fim > 0 && (b[size_t(fim - 1)] == ' ' || b[size_t(fim - 1)] == '\0')) --fim;
        EXPECT_EQ(plat::semBrancosFinais(b.data(), n), fim) << n << ' ' << onde << ' ' << int(especial);
      }
    }
  }
}

TEST(RecordFile, ZeroRecordPastEndAndAppend) {
  TempProgramFolder pasta;
  {
    // The inner scope closes the file before its size is read from disk below.
    plat::RecordFile f("Ziv_Teste.db_", 10);
    ASSERT_TRUE(f.isOpen());
    EXPECT_EQ(f.nextRecord(), 1);
    EXPECT_EQ(f.readRaw(1), QByteArray(10, '\0'));
    // Writing past the end fills the gap, and data shorter than the record is padded with NULs, so
    // the file stays a whole number of records: 3 * 10 = 30 bytes.
    EXPECT_TRUE(f.writeRaw(3, "abc"));  // records 1 and 2 become zeros
    EXPECT_EQ(f.count(), 3);
    EXPECT_EQ(f.readRaw(2), QByteArray(10, '\0'));
    EXPECT_EQ(f.readRaw(3), QByteArray("abc") + QByteArray(7, '\0'));
    EXPECT_EQ(f.readRaw(4), QByteArray(10, '\0'));
    // Records are numbered from 1. Number 0 reads as zeros, just like a number past the end, but a
    // write to it is refused, so a zero read alone does not tell whether the number was valid.
    EXPECT_EQ(f.readRaw(0), QByteArray(10, '\0'));
    EXPECT_FALSE(f.writeRaw(0, "x"));
  }
  EXPECT_EQ(pasta.read("Ziv_Teste.db_").size(), 30);
}

TEST(RecordFile, NextRecordRoundsHalfToEven) {
  // record length 74: 0 -> 1, 222 -> 4, 259 (4.5) -> 4, 260 -> 5
  EXPECT_EQ(plat::nextRecordNumber(0, 74), 1);
  // The value is length / record length + 1, rounded: 222 / 74 + 1 = 4 exactly, 259 gives 4.5 and
  // goes to the even 4, and 260 gives about 4.51 and goes to 5.
  EXPECT_EQ(plat::nextRecordNumber(222, 74), 4);
  EXPECT_EQ(plat::nextRecordNumber(259, 74), 4);
  EXPECT_EQ(plat::nextRecordNumber(260, 74), 5);
  EXPECT_EQ(plat::nextRecordNumber(111, 74), 2);  // 2.5 -> 2
  // A record length of 0 gives 0, which is no record number, and no division by zero takes place.
  EXPECT_EQ(plat::nextRecordNumber(100, 0), 0);
}

TEST(RecordFile, ReadOnlyNeverCreatesAndNamesIgnoreCase) {
  TempProgramFolder pasta;
  {
    plat::RecordFile f("nada.db_", 10, plat::RecordFile::ReadOnly);
    EXPECT_FALSE(f.isOpen());
    // A file that did not open answers 0, while an open empty one answers 1; 0 therefore cannot be
    // used as a place to write.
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
  // Seven bytes are less than the 36 of a record, so the scan has to end after record 3 without
  // handing over a half-filled struct.
  all += "partial";
  pasta.write("scan.db_", all);
  std::vector<double> seen;
  // The callback gets the record number counted from 1, which is why it can be compared with num,
  // set to 1, 2 and 3 above.
  EXPECT_TRUE(plat::scanRecords("SCAN.db_", kAmostra, [&](qint64 n, const Amostra& r) {
    EXPECT_EQ(double(n), r.num);
    seen.push_back(r.num);
  }));
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 3}));
  // False means the file could not be scanned; the callback is not a way to tell, since an empty
  // file would not call it either.
  EXPECT_FALSE(plat::scanRecords("missing.db_", kAmostra, [](qint64, const Amostra&) {}));
}

TEST(RecordFile, RewriteReplacesWholeFileThroughTemporary) {
  TempProgramFolder pasta;
  pasta.write("ZIV_CCR.db_", "old");
  ASSERT_TRUE(plat::rewriteFile("ziv_ccr.db_", "new contents"));
  EXPECT_EQ(pasta.read("ZIV_CCR.db_"), "new contents");
  // One entry is left, under the old spelling: the temporary is gone, and asking for the name in
  // lower case made no second file.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"ZIV_CCR.db_"});
}

TEST(Counters, VariantTagsAgainstHandWrittenBytes) {
  TempProgramFolder pasta;
  EXPECT_EQ(plat::readCounterVariant("ZIVBaseInt.db_"), 0);  // missing file
  EXPECT_FALSE(pasta.exists("ZIVBaseInt.db_"));
  // The first number issued is 1, and issuing it creates the file, whereas the read above left it
  // missing.
  EXPECT_EQ(plat::nextCounterVariant("ZIVBaseInt.db_"), 1);
  QByteArray f = pasta.read("ZIVBaseInt.db_");
  ASSERT_EQ(f.size(), 128);
  EXPECT_EQ(f.left(4), hex("02 00 01 00"));

  // The first two bytes tell how the number after them is stored. 32767 is the largest that fits
  // the 16-bit form, so the next one has to move to tag 03 with four bytes, or it would wrap to
  // -32768.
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
  // 3e9 is above 2147483647, the top of the 32-bit form, so it is written as a double with tag 05.
  EXPECT_EQ(plat::RegContadorVariant::encode(3e9).left(10), hex("05 00 00 00 00 C0 0B 5A E6 41"));
}

TEST(Counters, DoubleForm) {
  TempProgramFolder pasta;
  EXPECT_EQ(plat::readCounterDouble("Ziv_NReg.db_"), 0);
  // This form has no tag: the double stands in the first 8 bytes, and 120 more bring the file to
  // 128. Reading it with the variant functions would take part of the number for a tag.
  pasta.write("Ziv_NReg.db_", f64(1234) + QByteArray(120, '\0'));
  EXPECT_EQ(plat::readCounterDouble("ZIV_NREG.DB_"), 1234);
  ASSERT_TRUE(plat::writeCounterDouble("Ziv_NReg.db_", 1235));
  EXPECT_EQ(pasta.read("Ziv_NReg.db_").left(8), hex("00 00 00 00 00 4C 93 40"));
}

// ---- failed writes ---------------------------------------------------------------------------

QByteArray bytesDe(char c, int n) { return QByteArray(n, c); }

// A counter fixture: the variant form holding v.
QByteArray contador(double v) { return plat::RegContadorVariant::encode(v); }

TEST(RecordFile, ReadersCountWholeRecordsOnly) {
  TempProgramFolder pasta;
  pasta.write("Ziv_Teste.db_", bytesDe('a', 74 * 2 + 40));  // a torn third record past half its length
  plat::RecordFile f("Ziv_Teste.db_", 74);
  EXPECT_EQ(f.count(), 2);
  // nextRecordNumber on the bare 188 bytes would give 188 / 74 + 1 = 3.54, rounded to 4, and leave
  // the torn record in the file as number 3. Counting whole records gives 3, so the next write
  // covers the torn bytes.
  EXPECT_EQ(f.nextRecord(), 3);
}

TEST(RecordFile, ANewRecordNeverMakesATornTailLive) {
  TempProgramFolder pasta;
  // One account and the first 26 bytes of a failed one, whose number 777 would read as live.
  pasta.write("ZIV_Base.db_", bytesDe('a', 74) + f64(777) + "777" + bytesDe(' ', 15));
  {
    plat::RecordFile f("ZIV_Base.db_", 74);
    // The file holds 74 + 26 bytes, so record 2 exists only in part. Going straight to record 3
    // has to blank the whole of record 2; padding only its missing end would keep 777 at its start
    // and make it look like an account.
    ASSERT_TRUE(f.writeRaw(3, bytesDe('c', 74)));
  }
  const QByteArray now = pasta.read("ZIV_Base.db_");
  ASSERT_EQ(now.size(), 74 * 3);
  EXPECT_EQ(now.left(74), bytesDe('a', 74));
  EXPECT_EQ(now.mid(74, 74), QByteArray(74, '\0'));
  EXPECT_EQ(now.mid(148), bytesDe('c', 74));
}

// Every writer against every way a write fails: the old bytes stay and the reason is told.
TEST(WriteFailures, OldBytesKeptAndReasonReported) {
  struct Writer {
    const char* name;
    const char* file;     // the file the writer changes
    QByteArray old;       // its bytes before
    qint64 fullDiskAt;    // the file-size limit that stands for a full disk
    std::function<bool(QString*)> write;
  };
  const QByteArray conta = bytesDe('a', 74 * 2);
  // The limits stop each write at a different point: the rewrite after 1000 of 2040 bytes, the
  // append after 26 of its 74, the write past a gap once the zeros of record 3 are in (74 * 3 =
  // 222), and the counter before its first byte. Bytes already added must then be taken back. The
  // counter writer signals failure by returning 0.
  const std::vector<Writer> writers = {
      {"rewrite", "ZIV_CCR.db_", bytesDe('o', 1224), 1000,
       [](QString* e) { return plat::rewriteFile("ziv_ccr.db_", bytesDe('n', 2040), e); }},
      {"append", "ZIV_Base.db_", conta, 74 * 2 + 26,
       [](QString* e) {
         plat::RecordFile f("ZIV_Base.db_", 74);
         const bool ok = f.writeRaw(3, bytesDe('7', 74));
         *e = f.errorString();
         return ok;
       }},
      {"record past a gap", "ZIV_Base.db_", conta, 74 * 3,
       [](QString* e) {
         plat::RecordFile f("ZIV_Base.db_", 74);
         const bool ok = f.writeRaw(5, bytesDe('7', 74));
         *e = f.errorString();
         return ok;
       }},
      {"counter", "ZIVBaseInt.db_", contador(2), 0,
       [](QString* e) { return plat::issueRecordNumber("ZIVBaseInt.db_", "ZIV_Base.db_", 74,
                                                       plat::CounterForm::Variant, e) != 0; }},
  };
  enum Falha { DiscoCheio, PastaSoLeitura, PastaNoLugar };
  for (const Writer& w : writers) {
    for (Falha falha : {DiscoCheio, PastaSoLeitura, PastaNoLugar}) {
      SCOPED_TRACE(std::string(w.name) + " / " + std::to_string(falha));
      TempProgramFolder pasta;
      // The data file is there for the counter writer too, which counts its records. It is left
      // out only when a folder has to take its name.
      if (falha != PastaNoLugar || std::string(w.file) != "ZIV_Base.db_") pasta.write("ZIV_Base.db_", conta);
      if (falha == PastaNoLugar) ASSERT_TRUE(QDir(pasta.path()).mkdir(w.file));
      else pasta.write(w.file, w.old);
      QString erro;
      bool ok = true;
      // The fault lasts only for the write: the checks below need to read and list the folder
      // normally.
      if (falha == DiscoCheio) {
        FullDisk cheio(w.fullDiskAt);
        ok = w.write(&erro);
      } else if (falha == PastaSoLeitura) {
        ReadOnlyFolder so(pasta.path());
        ok = w.write(&erro);
      } else {
        ok = w.write(&erro);
      }
      EXPECT_FALSE(ok);
      EXPECT_FALSE(erro.isEmpty());
      if (falha == PastaNoLugar) {
        EXPECT_TRUE(QFileInfo(pasta.file(w.file)).isDir());
      } else {
        EXPECT_EQ(pasta.read(w.file), w.old);
      }
      if (std::string(w.file) != "ZIV_Base.db_") {
        EXPECT_EQ(pasta.read("ZIV_Base.db_"), conta);
      }
      // No temporary file left behind.
      QStringList esperado{QStringLiteral("ZIV_Base.db_")};
      if (std::string(w.file) != "ZIV_Base.db_") esperado << QString::fromLatin1(w.file);
      esperado.sort();
      // Hidden entries and folders are listed as well, so a temporary left under a dotted name
      // would show. The folder planted in the file's place counts as an entry of its own.
      EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                                             QDir::Name),
                esperado);
    }
  }
}

TEST(WriteFailures, RewriteOnAFullDiskSaysWhy) {
  TempProgramFolder pasta;
  pasta.write("ZivCorTitulo.cor", bytesDe('o', 2040));
  QString erro;
  {
    FullDisk cheio(100);
    EXPECT_FALSE(plat::rewriteFile("ZivCorTitulo.cor", bytesDe('n', 2040), &erro));
  }
  // The full disk is played by a file-size limit, so the system reports EFBIG here and not the
  // code of a disk with no space.
  EXPECT_EQ(erro, plat::razaoSistema(EFBIG));
  EXPECT_EQ(pasta.read("ZivCorTitulo.cor"), bytesDe('o', 2040));
  EXPECT_EQ(plat::writeFailureText("ZivCorTitulo.cor", erro),
            QStringLiteral("Não foi possível gravar o ficheiro \"ZivCorTitulo.cor\".\r\n") + erro);
}

// Two files that refer to each other change together or not at all.
TEST(WriteFailures, JointRewriteReplacesAllOrNothing) {
  enum Falha { Nenhuma, RenomearPrimeiro, RenomearSegundo, DiscoCheio, SegundoPasta };
  // falhado is the index in the list given to rewriteFiles, and erro the system code whose text
  // has to come back; 0 stands for no text at all.
  struct Caso {
    const char* nome;
    Falha falha;
    bool segundoExiste;  // "Ziv_His.db_" there before
    int falhado;         // index of the failing file, -1 none
    int erro;
  } casos[] = {
      {"both replaced", Nenhuma, true, -1, 0},
      {"a missing second is created", Nenhuma, false, -1, 0},
      {"first rename refused", RenomearPrimeiro, true, 0, EIO},
      {"second rename refused: the first goes back", RenomearSegundo, true, 1, EXDEV},
      {"second rename refused, second was missing", RenomearSegundo, false, 1, EIO},
      {"full disk while writing the temporaries", DiscoCheio, true, 1, EFBIG},
      {"second is a folder", SegundoPasta, true, 1, EISDIR},
  };
  const QByteArray velhoA = bytesDe('a', 69 * 3), velhoB = bytesDe('b', 143 * 2);
  const QByteArray novoA = bytesDe('A', 69 * 2), novoB = bytesDe('B', 143 * 2);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TempProgramFolder pasta;
    pasta.write("BNK_His.Db_", velhoA);
    if (c.falha == SegundoPasta) ASSERT_TRUE(QDir(pasta.path()).mkdir("Ziv_His.db_"));
    else if (c.segundoExiste) pasta.write("Ziv_His.db_", velhoB);
    QString erro;
    int falhado = -1;
    bool ok;
    // The names differ in case from those on disk, so each has to be matched to the existing file
    // before it is replaced.
    const std::vector<plat::FileRewrite> novos = {{"bnk_his.db_", novoA}, {"ZIV_HIS.db_", novoB}};
    if (c.falha == RenomearPrimeiro || c.falha == RenomearSegundo) {
      // The number picks which replacement is refused. With 2, the first file has already been
      // replaced when the failure comes, so its old contents have to be put back.
      FailingReplacement recusa(c.falha == RenomearPrimeiro ? 1 : 2, c.erro);
      ok = plat::rewriteFiles(novos, &erro, &falhado);
    } else if (c.falha == DiscoCheio) {
      // The limit is 138 + 10 = 148 bytes: the first temporary, of 138, fits and the second, of
      // 286, does not. The failing index is therefore 1, and neither real file has been touched
      // yet.
      FullDisk cheio(novoA.size() + 10);
      ok = plat::rewriteFiles(novos, &erro, &falhado);
    } else {
      ok = plat::rewriteFiles(novos, &erro, &falhado);
    }
    EXPECT_EQ(ok, c.falhado < 0);
    EXPECT_EQ(falhado, c.falhado);
    EXPECT_EQ(erro, c.erro ? plat::razaoSistema(c.erro) : QString());
    // The first file tells whether the pair moved together: new bytes only on full success, old
    // bytes in each failing case, wherever the failure came.
    EXPECT_EQ(pasta.read("BNK_His.Db_"), ok ? novoA : velhoA);
    // A file that was there keeps its name; a new one takes the name asked for.
    const bool havia = c.segundoExiste || c.falha == SegundoPasta;
    const QString segundo = havia ? QStringLiteral("Ziv_His.db_") : QStringLiteral("ZIV_HIS.db_");
    if (c.falha == SegundoPasta) {
      EXPECT_TRUE(QFileInfo(pasta.file("Ziv_His.db_")).isDir());
    } else if (ok) {
      EXPECT_EQ(pasta.read(segundo.toLatin1().constData()), novoB);
    } else if (c.segundoExiste) {
      EXPECT_EQ(pasta.read("Ziv_His.db_"), velhoB);
    }
    // Old files set aside and temporaries are gone; a missing file that was not created stays missing.
    QStringList esperado{QStringLiteral("BNK_His.Db_")};
    if (ok || havia) esperado << segundo;
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                                           QDir::Name),
              esperado);
  }
  // The failure asked for is spent.
  TempProgramFolder pasta;
  {
    FailingReplacement recusa(1);
    // The refused call and the one after it run under the same fault object, which shows that it
    // fails one replacement and then lets the rest through.
    EXPECT_FALSE(plat::rewriteFiles({{"X.db_", "x"}}));
    EXPECT_TRUE(plat::rewriteFiles({{"X.db_", "y"}}));
  }
  EXPECT_EQ(pasta.read("X.db_"), "y");
}

// ---- counters that issue record numbers ------------------------------------------------------

TEST(Counters, IssuedNumberNeverPointsIntoLiveRecords) {
  // The next number is the counter plus one when the counter is a whole number within bounds and
  // not below the records present; otherwise it is the count of whole records plus one. So 5 over
  // 3 records gives 6, while 1, -7 or 2.5 over 3 records give 4, and no live record is
  // overwritten.
  struct Case {
    const char* name;
    std::optional<QByteArray> counter;  // nullopt: the counter file is lost
    int wholeRecords;
    int tornBytes;
    qint32 issued;
  } cases[] = {
      {"sound", contador(5), 3, 0, 6},
      {"lost", std::nullopt, 3, 0, 4},
      {"zero", contador(0), 3, 0, 4},
      {"low", contador(1), 3, 0, 4},
      {"torn tail not counted", contador(1), 3, 30, 4},
      {"negative", contador(-7), 3, 0, 4},
      {"beyond the sane bound", contador(2e7), 3, 0, 4},
      {"not whole", contador(2.5), 3, 0, 4},
      {"unknown tag", hex("08 00 05 00") + QByteArray(124, '\0'), 3, 0, 4},
      {"empty data file", contador(0), 0, 0, 1},
      {"sound above the data", contador(9), 3, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramFolder pasta;
    if (c.counter) pasta.write("ZIVBaseInt.db_", *c.counter);
    pasta.write("ZIV_Base.db_", bytesDe('a', 74 * c.wholeRecords + c.tornBytes));
    QString erro;
    EXPECT_EQ(plat::issueRecordNumber("zivbaseint.db_", "ziv_base.db_", 74, plat::CounterForm::Variant, &erro),
              c.issued);
    EXPECT_TRUE(erro.isEmpty());
    // The number issued is also the one stored, so the next call goes on from it even if the
    // caller has not yet written the record.
    EXPECT_EQ(plat::readCounterVariant("ZIVBaseInt.db_"), c.issued);
    EXPECT_EQ(pasta.read("ZIV_Base.db_").size(), 74 * c.wholeRecords + c.tornBytes);  // never written here
  }
  // The double form as the later counters keep it.
  TempProgramFolder pasta;
  pasta.write("Ziv_NReg.db_", f64(0) + QByteArray(120, '\0'));
  // Four records of 50 bytes with a counter at 0: the data wins and the number is 4 + 1 = 5, as in
  // the variant form.
  pasta.write("Ziv_Diario.db_", bytesDe('d', 50 * 4));
  EXPECT_EQ(plat::issueRecordNumber("Ziv_NReg.db_", "Ziv_Diario.db_", 50, plat::CounterForm::Double), 5);
  EXPECT_EQ(plat::readCounterDouble("Ziv_NReg.db_"), 5);
}

// An in-place save is on the disk before the window says it saved: the record is flushed
// (and the folder, for a file the save created), and a flush that fails is a failed save
// with the file and the reason.
TEST(RecordFile, AnInPlaceSaveIsFlushedAndAFailedFlushIsAFailedSave) {
  TempProgramFolder pasta;
  pasta.write("Velho.db_", QByteArray(20, 'a'));
  {
    FailingSync falha(1);  // the record's own flush
    // writeRecordText returns an empty string on success and the full message on failure, so a
    // caller can show the result as it is.
    const QString t = plat::writeRecordText("Velho.db_", 10, 2, QByteArray(10, 'b'));
    EXPECT_TRUE(t.startsWith("Não foi possível gravar o ficheiro \"Velho.db_\"")) << t.toStdString();
  }
  {
    FailingSync falha(2);  // a new file: the folder's flush after the record's
    // The folder's flush matters because a new file's name lives in the folder: with only the
    // record flushed, a power cut could leave the bytes without an entry.
    const QString t = plat::writeRecordText("Novo.db_", 10, 1, QByteArray(10, 'n'));
    EXPECT_TRUE(t.startsWith("Não foi possível gravar o ficheiro \"Novo.db_\"")) << t.toStdString();
  }
  {
    // Only one flush happens here, so the fault set for the second never fires and the save
    // succeeds.
    FailingSync falha(2);  // an existing file flushes no folder: the second flush is not its
    EXPECT_EQ(plat::writeRecordText("Velho.db_", 10, 1, QByteArray(10, 'c')), QString());
  }
  EXPECT_EQ(plat::writeRecordText("Velho.db_", 10, 3, QByteArray(10, 'd')), QString());
  EXPECT_EQ(pasta.read("Velho.db_").left(10), QByteArray(10, 'c'));
}

// A read of a record that fails is told apart from a record of zeros.
TEST(RecordFile, AFailedOpenIsNoMissingFile) {
  TempProgramFolder pasta;
  pasta.write("A.db_", QByteArray(10, 'a'));
  {
    FailingOpen falha("A.db_", EIO);
    const plat::RecordFile f("A.db_", 10, plat::RecordFile::ReadOnly);
    EXPECT_FALSE(f.isOpen());
    // The file is there but cannot be opened. If this passed for missing, a caller could take
    // existing data for an empty start and write over it.
    EXPECT_FALSE(f.missing());
    EXPECT_FALSE(f.errorString().isEmpty());
    // The read-only view has to report the same failure, as it opens the file on its own.
    const plat::RecordView v(QStringLiteral("A.db_"), 10);
    EXPECT_FALSE(v.isOpen());
    EXPECT_FALSE(v.errorString().isEmpty());
  }
  const plat::RecordFile g("Falta.db_", 10, plat::RecordFile::ReadOnly);
  // With no fault in force and no such file, missing() is true; isOpen() alone is false in both
  // cases and cannot tell them apart.
  EXPECT_TRUE(g.missing());
}

}  // namespace recordfile_test
