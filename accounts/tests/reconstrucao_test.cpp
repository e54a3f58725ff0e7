#include <gtest/gtest.h>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "accounts/ficheiros/reconstrucao.h"
#include "platform/counters.h"
#include "platform/errosistema.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

#include <QFile>
#include <cerrno>

namespace reconstrucao_test {

using namespace contas;

using namespace calvtest;

QByteArray conta(double codInt, const char* codigo, float sit = 0) {
  RegConta c;
  c.CodInt = codInt;
  c.Codigo = QString::fromLatin1(codigo);
  c.Sit = sit;
  return kRegConta.encode(c);
}

QByteArray movimento(double reg, const char* data, double codInt, const char* codigo, qint64 receita, qint64 despesa,
                     float estado = 0) {
  RegDiario m;
  m.NumRegisto = reg;
  m.Data = QString::fromLatin1(data);
  m.CodInt = codInt;
  m.Codigo = QString::fromLatin1(codigo);
  m.Receita = plat::Currency::fromRaw(receita);
  m.Despesa = plat::Currency::fromRaw(despesa);
  m.Estado = estado;
  return kRegDiario.encode(m);
}

RegSaldoConta saldo(const QByteArray& ficheiro, int n) { return kRegSaldoConta.decode(ficheiro.mid((n - 1) * 34, 34)); }

constexpr qint64 U = 10000;  // one unit of currency

TEST(Reconstrucao, RollsUpToPrefixesAndSplitsTheCurrentYear) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 12, 31);
  pasta.write("ZIV_Base.db_", conta(1, "1") + conta(2, "12") + conta(3, "123") + conta(4, "13") +
                                  conta(5, "2", kContaEliminada) + QByteArray(74, '\0') + conta(9, "3"));
  ASSERT_TRUE(plat::writeCounterVariant("ZIVBaseInt.db_", 6));
  ASSERT_TRUE(plat::writeCounterDouble("Ziv_NReg.db_", 9));
  pasta.write("Ziv_His.db_",
              movimento(1, "05-03-2024", 3, "1234", 10 * U, 0) +           // feeds 1, 12, 123, not 13
                  movimento(2, "31-12-2023", 4, "13", 0, 5 * U) +          // another year: all-years only
                  movimento(3, "05-03-2024", 3, "1234", 100 * U, 0, 2) +   // annulled
                  movimento(0, "05-03-2024", 3, "1234", 1000 * U, 0) +     // no register number
                  movimento(5, "05-03-2024", 0, "12", 1000 * U, 0) +       // counted, not summed
                  movimento(6, "01-01-2022", 5, "2", 7 * U, 0) +           // deleted account still summed
                  movimento(7, "05-03-2024", 2, "12", 100 * U, 0, 1) +     // status 1 is not valid
                  movimento(8, "1/2/2024", 2, "12", 1 * U, 0) +            // another date form
                  movimento(9, "no date", 2, "12", 2 * U, 0));             // no date: all-years only
  pasta.write("ZIV_CCR.db_", QByteArray(34 * 10, '\x7f'));  // an old, longer file

  std::vector<ProgressoReconstrucao> fases;
  const ResultadoReconstrucao r = ReconstruirSaldos([&](const ProgressoReconstrucao& p) {
    fases.push_back(p);
    return true;
  });
  ASSERT_TRUE(r.concluida) << r.erro.toStdString();
  EXPECT_EQ(r.contas, 6.0);
  EXPECT_EQ(r.registosDiario, 9.0);
  EXPECT_EQ(r.contados, 6);
  EXPECT_EQ(r.somados, 5);
  ASSERT_EQ(fases.size(), 3u);
  EXPECT_EQ(fases[1].fase, ProgressoReconstrucao::Diario);
  EXPECT_EQ(fases[1].valor, 6);

  const QByteArray f = pasta.read("ZIV_CCR.db_");
  ASSERT_EQ(f.size(), 6 * 34);
  struct Esperado {
    int n;
    qint64 recG, despG, recA, despA;
  } esperados[] = {{1, 13 * U, 5 * U, 11 * U, 0}, {2, 13 * U, 0, 11 * U, 0}, {3, 10 * U, 0, 10 * U, 0},
                   {4, 0, 5 * U, 0, 0},           {5, 7 * U, 0, 0, 0},      {6, 0, 0, 0, 0}};
  for (const Esperado& e : esperados) {
    const RegSaldoConta s = saldo(f, e.n);
    EXPECT_EQ(s.ReceitasGerais.raw, e.recG) << e.n;
    EXPECT_EQ(s.DespesasGerais.raw, e.despG) << e.n;
    EXPECT_EQ(s.ReceitasAno.raw, e.recA) << e.n;
    EXPECT_EQ(s.DespesasAno.raw, e.despA) << e.n;
    EXPECT_EQ(s.Ano, 0) << e.n;
  }
}

// A code found by its stored bytes: "12" padded with blanks and "12" padded with zeros are
// one code, whatever the records between them.
TEST(Reconstrucao, OneCodeStoredWithBlanksOrZerosSharesItsSums) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 12, 31);
  pasta.write("ZIV_Base.db_", conta(1, "1") + conta(2, "12"));
  ASSERT_TRUE(plat::writeCounterVariant("ZIVBaseInt.db_", 2));
  QByteArray zeros = movimento(3, "05-03-2024", 2, "12", 100 * U, 0);
  constexpr int oCodigo = plat::offsetOf(kRegDiario, "Codigo");
  for (int k = 2; k < 12; ++k) zeros[oCodigo + k] = '\0';
  pasta.write("Ziv_His.db_", movimento(1, "05-03-2024", 2, "12", 1 * U, 0) + movimento(2, "05-03-2024", 1, "1", 10 * U, 0) +
                                 zeros + movimento(4, "05-03-2024", 1, "1", 1000 * U, 0) +
                                 movimento(5, "05-03-2024", 2, "12", 10000 * U, 0));
  ASSERT_TRUE(ReconstruirSaldos().concluida);
  const QByteArray f = pasta.read("ZIV_CCR.db_");
  EXPECT_EQ(saldo(f, 2).ReceitasGerais.raw, 10101 * U);
  EXPECT_EQ(saldo(f, 1).ReceitasGerais.raw, 11111 * U);
}

// The current year's sums over runs of one date and dates that change between codes, other
// years, no dates and other forms: each movement's amount is a power of two, so the sums
// tell which ones counted in the year.
TEST(Reconstrucao, CurrentYearOverRunsOfDates) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 12, 31);
  pasta.write("ZIV_Base.db_", conta(1, "1") + conta(2, "2"));
  ASSERT_TRUE(plat::writeCounterVariant("ZIVBaseInt.db_", 2));
  struct Caso {
    const char* data;
    double codInt;
    const char* codigo;
    float estado;
    bool doAno;  // counts in the current year's sums
  };
  const Caso casos[] = {
      {"05-03-2024", 1, "1", 0, true},   {"05-03-2024", 1, "1", 0, true},  {"05-03-2024", 2, "2", 0, true},
      {"05-03-2023", 1, "1", 0, false},  {"05-03-2023", 2, "2", 0, false}, {"05-03-2024", 1, "1", 0, true},
      {"31-02-2024", 1, "1", 0, false},  {"31-02-2024", 2, "2", 0, false}, {"05-03-2024", 2, "2", 2, false},
      {"05-03-2023", 1, "1", 0, false},  {"05-03-2024", 0, "1", 0, false}, {"05-03-2023", 1, "1", 0, false},
      {"5/3/2024", 1, "1", 0, true},     {"5/3/2024", 2, "2", 0, true},    {"", 1, "1", 0, false},
      {"31-12-2024", 2, "2", 0, true},   {"01-01-2025", 2, "2", 0, false}, {"01-01-2024", 1, "1", 0, true},
  };
  QByteArray diario;
  qint64 geral[3] = {}, ano[3] = {};
  for (size_t i = 0; i < std::size(casos); ++i) {
    const Caso& c = casos[i];
    const qint64 valor = qint64(1) << i;
    diario += movimento(double(i + 1), c.data, c.codInt, c.codigo, valor, 2 * valor, c.estado);
    if (c.estado != 0 || c.codInt <= 0) continue;
    const int n = c.codigo[0] - '0';
    geral[n] += valor;
    if (c.doAno) ano[n] += valor;
  }
  pasta.write("Ziv_His.db_", diario);
  ASSERT_TRUE(ReconstruirSaldos().concluida);
  const QByteArray f = pasta.read("ZIV_CCR.db_");
  for (int n = 1; n <= 2; ++n) {
    const RegSaldoConta s = saldo(f, n);
    EXPECT_EQ(s.ReceitasGerais.raw, geral[n]) << n;
    EXPECT_EQ(s.DespesasGerais.raw, 2 * geral[n]) << n;
    EXPECT_EQ(s.ReceitasAno.raw, ano[n]) << n;
    EXPECT_EQ(s.DespesasAno.raw, 2 * ano[n]) << n;
  }
}

TEST(Reconstrucao, ExactSumsIdenticalRunsAndAnInterruptedRunKeepsTheOldFile) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 6, 1);
  pasta.write("ZIV_Base.db_", conta(1, "6") + conta(2, "61"));
  ASSERT_TRUE(plat::writeCounterVariant("ZIVBaseInt.db_", 2));
  QByteArray diario;
  for (int i = 1; i <= 10000; ++i) diario += movimento(i, "01-02-2024", 2, "61", 1, 0);  // 0.0001 each
  pasta.write("Ziv_His.db_", diario);

  ASSERT_TRUE(ReconstruirSaldos().concluida);
  const QByteArray primeira = pasta.read("ZIV_CCR.db_");
  EXPECT_EQ(saldo(primeira, 1).ReceitasGerais, plat::Currency::fromRaw(U));  // exactly 1
  EXPECT_EQ(saldo(primeira, 2).ReceitasAno, plat::Currency::fromRaw(U));
  ASSERT_TRUE(ReconstruirSaldos().concluida);
  EXPECT_EQ(pasta.read("ZIV_CCR.db_"), primeira);

  // A run stopped in any pass, the last step before the rename included, leaves the file.
  for (auto fase : {ProgressoReconstrucao::Contas, ProgressoReconstrucao::Diario, ProgressoReconstrucao::Escrita}) {
    pasta.write("Ziv_His.db_", QByteArray());
    const ResultadoReconstrucao r =
        ReconstruirSaldos([&](const ProgressoReconstrucao& p) { return p.fase != fase; });
    EXPECT_FALSE(r.concluida);
    EXPECT_TRUE(r.interrompida);
    EXPECT_EQ(pasta.read("ZIV_CCR.db_"), primeira) << int(fase);
  }
}

TEST(Reconstrucao, EmptyCounterGivesAnEmptyFileAndAnAbsurdCounterWritesNothing) {
  TempProgramFolder pasta;
  pasta.write("ZIV_CCR.db_", QByteArray(34, '\1'));
  ASSERT_TRUE(ReconstruirSaldos().concluida);
  EXPECT_TRUE(pasta.exists("ZIV_CCR.db_"));
  EXPECT_EQ(pasta.read("ZIV_CCR.db_").size(), 0);

  pasta.write("ZIV_CCR.db_", QByteArray(34, '\1'));
  ASSERT_TRUE(plat::writeCounterVariant("ZIVBaseInt.db_", 2e9));
  const ResultadoReconstrucao r = ReconstruirSaldos();
  EXPECT_FALSE(r.concluida);
  EXPECT_EQ(pasta.read("ZIV_CCR.db_"), QByteArray(34, '\1'));
}

// A diary cut short while it is read is a failure with the file and the reason, never a
// rebuild from the part read.
TEST(Reconstrucao, DiaryCutShortDuringTheScanWritesNothing) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 6, 1);
  pasta.write("ZIV_Base.db_", conta(1, "6"));
  ASSERT_TRUE(plat::writeCounterVariant("ZIVBaseInt.db_", 1));
  QByteArray diario;
  for (int i = 1; i <= 20000; ++i) diario += movimento(i, "01-02-2024", 1, "6", U, 0);  // beyond one read
  pasta.write("Ziv_His.db_", diario);
  pasta.write("ZIV_CCR.db_", QByteArray(34, '\1'));
  const ResultadoReconstrucao r = ReconstruirSaldos([&](const ProgressoReconstrucao& p) {
    if (p.fase == ProgressoReconstrucao::Diario && p.valor < 20000) pasta.write("Ziv_His.db_", diario.left(143 * 100));
    return true;
  });
  EXPECT_FALSE(r.concluida);
  EXPECT_TRUE(r.falhaLeitura);
  EXPECT_FALSE(r.falhaEscrita);
  EXPECT_TRUE(r.erro.contains("Ziv_His.db_")) << r.erro.toStdString();
  EXPECT_TRUE(r.erro.contains(QStringLiteral("até ao fim"))) << r.erro.toStdString();
  EXPECT_EQ(pasta.read("ZIV_CCR.db_"), QByteArray(34, '\1'));
}

// The account counter that cannot be opened (EIO, EMFILE on that open only) is no count of
// 0: the rebuild stops with the file and the reason, and the balances stay as they were.
// Nor does a counter lost while the chart holds accounts empty them.
TEST(Reconstrucao, ACounterThatCannotBeReadEmptiesNoBalance) {
  for (const int err : {EIO, EMFILE}) {
    TempProgramFolder pasta;
    pasta.write("ZIV_Base.db_", conta(1, "6") + conta(2, "7"));
    ASSERT_TRUE(plat::writeCounterVariant("ZIVBaseInt.db_", 2));
    ASSERT_TRUE(plat::writeCounterDouble("Ziv_NReg.db_", 1));
    pasta.write("Ziv_His.db_", movimento(1, "01-02-2024", 1, "6", U, 0));
    pasta.write("ZIV_CCR.db_", QByteArray(68, '\1'));
    for (const char* f : {"ZIVBaseInt.db_", "Ziv_NReg.db_"}) {
      FailingOpen recusa(QString::fromLatin1(f), err);
      const ResultadoReconstrucao r = ReconstruirSaldos();
      EXPECT_FALSE(r.concluida) << f;
      EXPECT_TRUE(r.falhaLeitura) << f;
      EXPECT_TRUE(r.erro.contains(f)) << r.erro.toStdString();
      EXPECT_TRUE(r.erro.contains(plat::razaoEmPortugues(plat::razaoSistema(err)))) << r.erro.toStdString();
      EXPECT_EQ(pasta.read("ZIV_CCR.db_"), QByteArray(68, '\1')) << f;
    }
    // The counter file gone while the chart holds accounts.
    QFile::remove(pasta.file("ZIVBaseInt.db_"));
    const ResultadoReconstrucao r = ReconstruirSaldos();
    EXPECT_FALSE(r.concluida);
    EXPECT_TRUE(r.falhaLeitura);
    EXPECT_TRUE(r.erro.contains("ZIVBaseInt.db_")) << r.erro.toStdString();
    EXPECT_EQ(pasta.read("ZIV_CCR.db_"), QByteArray(68, '\1'));
  }
}

// Every counter reader tells a failed open or read apart from a missing or zero counter, and
// a record number is never issued from a counter or a data file that cannot be read.
TEST(Reconstrucao, CounterReadersNeverTakeAFailureForZero) {
  TempProgramFolder pasta;
  bool ok = true;
  QString razao;
  EXPECT_EQ(plat::readCounterVariant("Falta.db_", &ok, &razao), 0);
  EXPECT_TRUE(ok);  // missing: nothing issued yet
  ASSERT_TRUE(plat::writeCounterVariant("C.db_", 41));
  ASSERT_TRUE(plat::writeCounterDouble("D.db_", 7));
  pasta.write("Dados.db_", QByteArray(10 * 50, 'x'));
  {
    FailingOpen recusa("C.db_", EIO);
    EXPECT_EQ(plat::readCounterVariant("C.db_", &ok, &razao), 0);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(razao.isEmpty());
    QString erro;
    EXPECT_EQ(plat::nextCounterVariant("C.db_", &erro), 0);
    EXPECT_FALSE(erro.isEmpty());
    erro.clear();
    EXPECT_EQ(plat::issueRecordNumber("C.db_", "Dados.db_", 50, plat::CounterForm::Variant, &erro), 0);
    EXPECT_FALSE(erro.isEmpty());
  }
  {
    FailingOpen recusa("D.db_", EMFILE);
    EXPECT_EQ(plat::readCounterDouble("D.db_", &ok, &razao), 0);
    EXPECT_FALSE(ok);
  }
  {
    FailingOpen recusa("Dados.db_", EIO);
    QString erro;
    EXPECT_EQ(plat::issueRecordNumber("C.db_", "Dados.db_", 50, plat::CounterForm::Variant, &erro), 0);
    EXPECT_FALSE(erro.isEmpty());
  }
  EXPECT_EQ(plat::readCounterVariant("C.db_", &ok), 41);
  EXPECT_TRUE(ok);
  EXPECT_EQ(plat::issueRecordNumber("C.db_", "Dados.db_", 50), 42);
}

}  // namespace reconstrucao_test
