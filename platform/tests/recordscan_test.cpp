#include <gtest/gtest.h>

#include <QDir>

#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"

namespace recordscan_test {

using namespace calvtest;

constexpr int kLen = 10;

// n records of kLen bytes; record k holds 'A' + k % 26 repeated with k in its first byte.
QByteArray registos(int n) {
  QByteArray out;
  for (int k = 1; k <= n; ++k) {
    QByteArray r(kLen, char('A' + k % 26));
    r[0] = char(k);
    out += r;
  }
  return out;
}

std::vector<QByteArray> varrer(const plat::RecordView& v, bool* ok = nullptr) {
  std::vector<QByteArray> out;
  const bool r = v.forEach([&](qint64 n, const char* p) {
    EXPECT_EQ(n, qint64(out.size()) + 1);
    out.emplace_back(p, kLen);
  });
  if (ok) *ok = r;
  return out;
}

// Every file shape through the mapped view and through chunks smaller than the file.
TEST(RecordView, YieldsExactlyTheWholeRecords) {
  struct Caso {
    const char* nome;
    QByteArray bytes;
    int inteiros;
  };
  const Caso casos[] = {
      {"vazio", QByteArray(), 0},
      {"um", registos(1), 1},
      {"rasgado", registos(7) + "abc", 7},
      {"so_rasgado", QByteArray("abcd"), 0},
      {"varios_blocos", registos(23), 23},
      {"blocos_rasgado", registos(23) + QByteArray(kLen - 1, 'x'), 23},
      {"maior_que_a_janela", registos(10000) + "x", 10000},  // record() reads 64 KB windows
  };
  const plat::RecordViewOptions modos[] = {
      {},                // the default: chunks larger than these files
      {1 << 20, true},   // mapped
      {3 * kLen, false}, // chunks of 3 records
      {25, false},       // a chunk size that is no whole number of records
      {1, false},        // less than one record: one record a chunk
  };
  TempProgramFolder pasta;
  for (const Caso& c : casos) {
    pasta.write(QString::fromLatin1(c.nome), c.bytes);
    const QByteArray esperado = c.bytes.left(qsizetype(c.inteiros) * kLen);
    for (const auto& m : modos) {
      SCOPED_TRACE(testing::Message() << c.nome << " chunk " << m.chunkBytes << " map " << m.map);
      const plat::RecordView v(QString::fromLatin1(c.nome).toUpper(), kLen, m);  // names ignore case
      ASSERT_TRUE(v.isOpen());
      EXPECT_EQ(v.count(), c.inteiros);
      EXPECT_EQ(v.mapped(), m.map && c.inteiros > 0);
      bool ok = false;
      const std::vector<QByteArray> vistos = varrer(v, &ok);
      EXPECT_TRUE(ok);
      QByteArray juntos;
      for (const QByteArray& r : vistos) juntos += r;
      EXPECT_EQ(juntos, esperado);
      // Random access agrees with the scan, backwards across chunks and windows too.
      for (qint64 n = c.inteiros; n >= 1; --n) {
        const char* p = v.record(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(QByteArray(p, kLen), esperado.mid((n - 1) * kLen, kLen)) << n;
      }
      EXPECT_EQ(v.record(0), nullptr);
      EXPECT_EQ(v.record(c.inteiros + 1), nullptr);
    }
  }
}

TEST(RecordView, MissingFileIsNotOpenedNorCreated) {
  TempProgramFolder pasta;
  for (const bool mapa : {true, false}) {
    const plat::RecordView v(QStringLiteral("falta.db_"), kLen, {64, mapa});
    EXPECT_FALSE(v.isOpen());
    EXPECT_EQ(v.count(), 0);
    EXPECT_EQ(v.record(1), nullptr);
    bool chamado = false;
    EXPECT_FALSE(v.forEach([&](qint64, const char*) { chamado = true; }));
    EXPECT_FALSE(chamado);
  }
  EXPECT_FALSE(pasta.exists(QStringLiteral("falta.db_")));
  // A folder of that name is no record file either.
  QDir(pasta.path()).mkdir(QStringLiteral("pasta.db_"));
  EXPECT_FALSE(plat::RecordView(QStringLiteral("pasta.db_"), kLen).isOpen());
}

TEST(RecordView, StopsWhenAskedAndSeesTheFileAsOpened) {
  TempProgramFolder pasta;
  pasta.write(QStringLiteral("r.db_"), registos(10));
  for (const bool mapa : {true, false}) {
    const plat::RecordView v(QStringLiteral("r.db_"), kLen, {4 * kLen, mapa});
    // Records appended after the view was opened are not part of it.
    QFile f(pasta.file(QStringLiteral("r.db_")));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(registos(1));
    f.close();
    std::vector<qint64> vistos;
    EXPECT_TRUE(v.forEach([&](qint64 n, const char*) {
      vistos.push_back(n);
      return n < 6;
    }));
    EXPECT_EQ(vistos, (std::vector<qint64>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(varrer(v).size(), 10u);
    pasta.write(QStringLiteral("r.db_"), registos(10));
  }
}

TEST(RecordView, ViewOfBytesInMemory) {
  const plat::RecordView v(registos(3) + "xy", kLen);
  EXPECT_TRUE(v.isOpen());
  EXPECT_EQ(v.count(), 3);
  EXPECT_EQ(varrer(v).size(), 3u);
  EXPECT_EQ(QByteArray(v.record(2), kLen), registos(2).mid(kLen));
}

// A file cut short under an open view ends the scan (and the reads) with a reason; a mapped
// view checks the size before touching the pages, so there is no bus error.
TEST(RecordView, FileCutShortUnderTheViewIsAFailureWithAReason) {
  TempProgramFolder pasta;
  for (const bool mapa : {true, false}) {
    SCOPED_TRACE(mapa);
    pasta.write(QStringLiteral("r.db_"), registos(100000));  // ~1 MB: beyond one chunk and one slice
    const plat::RecordView v(QStringLiteral("r.db_"), kLen, {64 * 1024, mapa});
    ASSERT_EQ(v.mapped(), mapa);
    EXPECT_TRUE(v.errorString().isEmpty());
    pasta.write(QStringLiteral("r.db_"), registos(10));
    qint64 vistos = 0;
    EXPECT_FALSE(v.forEach([&](qint64, const char*) { ++vistos; }));
    EXPECT_LT(vistos, 100000);
    EXPECT_EQ(v.errorString(), QStringLiteral("O ficheiro não pode ser lido até ao fim."));
    EXPECT_EQ(v.record(99999), nullptr);
  }
  // A file that exists but cannot be opened as one is no missing file.
  QDir(pasta.path()).mkdir(QStringLiteral("pasta.db_"));
  EXPECT_FALSE(plat::RecordView(QStringLiteral("pasta.db_"), kLen).errorString().isEmpty());
  EXPECT_TRUE(plat::RecordView(QStringLiteral("falta.db_"), kLen).errorString().isEmpty());
}

// The mapped twin of a view reads the same records, from any record on.
TEST(RecordView, MappedViewOfTheSameFileAndScanFromARecord) {
  TempProgramFolder pasta;
  pasta.write(QStringLiteral("r.db_"), registos(50) + "x");
  const plat::RecordView v(QStringLiteral("r.db_"), kLen, {4 * kLen, false});
  const std::shared_ptr<const plat::RecordView> m = v.mappedView();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->mapped());
  EXPECT_EQ(m->count(), 50);
  EXPECT_EQ(m->mappedView(), nullptr);
  for (const plat::RecordView* w : {&v, m.get()}) {
    std::vector<qint64> vistos;
    QByteArray juntos;
    EXPECT_TRUE(w->forEachFrom(48, [&](qint64 n, const char* p) {
      vistos.push_back(n);
      juntos += QByteArray(p, kLen);
    }));
    EXPECT_EQ(vistos, (std::vector<qint64>{48, 49, 50}));
    EXPECT_EQ(juntos, registos(50).mid(47 * kLen));
  }
  EXPECT_EQ(plat::RecordView(registos(2), kLen).mappedView(), nullptr);  // no file under it
}

}  // namespace recordscan_test
