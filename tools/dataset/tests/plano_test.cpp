/*
 * Checks the generated chart of accounts and its companion files by decoding their bytes back
 * through the program's record layouts. The generator returns named byte arrays, which the tests
 * inspect directly or write into a temporary program folder. There the program's own rebuild runs,
 * and its balances file must equal the generated one byte for byte. The chart is tried both at its
 * demo size and at requested sizes.
 */
#include <gtest/gtest.h>

#include <QSet>

#include <array>

#include "accounts/ficheiros/codigos.h"
#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/corestitulo.h"
#include "accounts/ficheiros/diario.h"
#include "accounts/ficheiros/planocontas.h"
#include "accounts/ficheiros/reconstrucao.h"
#include "platform/counters.h"
#include "platform/testsupport/testsupport.h"
#include "tools/dataset/conjunto.h"
#include "tools/dataset/plano.h"

namespace plano_test {

using contas::CarregarPlano;
using contas::ContaPlano;
using contas::NivelCodigo;
using contas::ReconstruirSaldos;
using contas::RegConta;
using contas::RegDiario;
using contas::ResultadoReconstrucao;
using contas::kCamposCorTitulo;
using contas::kContaActiva;
using contas::kContaEliminada;
using contas::kFicheiroContadorContas;
using contas::kFicheiroContas;
using contas::kFicheiroCorTitulo;
using contas::kFicheiroDiario;
using contas::kFicheiroSaldos;
using contas::kRegConta;
using contas::kRegCorTitulo;
using contas::kRegDiario;
using contas::kRegSaldoConta;

using namespace calvtest;

dataset::Opcoes opcoes() {
  dataset::Opcoes o;
  // The same day the FixedClock instances below use, so the generator and the program code run by
  // the tests agree on today.
  o.hoje = QDate(2024, 3, 15);
  return o;
}

// Returns the first file with that name. A missing one records a failure without stopping the
// caller, since gtest's ASSERT macros cannot be used in a function that returns a value; the empty
// array then goes on to the caller's own checks.
QByteArray ficheiro(const QList<dataset::Ficheiro>& fs, const char* nome) {
  for (const dataset::Ficheiro& f : fs)
    if (f.nome == QLatin1String(nome)) return f.dados;
  ADD_FAILURE() << "missing " << nome;
  return {};
}

TEST(DatasetPlano, ChartDecodesAsTheSharedListWithOneDeletedAccount) {
  const auto fs = dataset::ficheirosPlanoContas(dataset::modeloDe(opcoes()));
  const auto& plano = dataset::planoDemo();
  const QByteArray base = ficheiro(fs, kFicheiroContas);
  ASSERT_EQ(base.size(), qsizetype(plano.size()) * kRegConta.length());
  int eliminadas = 0, maxNivel = 0;
  QSet<QString> codigos;
  for (size_t i = 0; i < plano.size(); ++i) {
    // The stride of 74 matches the size check above only while kRegConta.length() is 74; a changed
    // layout must change both numbers here, or the slices drift off the record boundaries.
    const RegConta r = kRegConta.decode(base.mid(qsizetype(i) * 74, 74));
    // Account numbers are the 1-based position in the file: record 0 carries 1. The movements test
    // relies on this to find an account by index.
    EXPECT_EQ(r.CodInt, double(i + 1));
    EXPECT_EQ(r.Codigo, plano[i].codigo);
    EXPECT_EQ(r.Designacao, plano[i].designacao);
    EXPECT_EQ(r.Sit, plano[i].eliminada ? kContaEliminada : kContaActiva);
    eliminadas += plano[i].eliminada;
    maxNivel = std::max(maxNivel, NivelCodigo(r.Codigo));
    EXPECT_FALSE(codigos.contains(r.Codigo)) << r.Codigo.toStdString();
    codigos.insert(r.Codigo);
    // Every sub-account hangs from an account one level up.
    if (r.Codigo.size() > 1) {
      // The set holds only the codes read so far, so this also demands order: for "12" to pass,
      // "1" must come earlier in the list.
      EXPECT_TRUE(codigos.contains(r.Codigo.chopped(1))) << r.Codigo.toStdString();
    }
  }
  EXPECT_EQ(eliminadas, 1);
  EXPECT_GE(maxNivel, 4);
  // The counter includes the deleted account, as its record still takes up a number.
  EXPECT_EQ(plat::RegContadorVariant::decode(ficheiro(fs, kFicheiroContadorContas)).value, double(plano.size()));
  const QByteArray titulos = ficheiro(fs, kFicheiroCorTitulo);
  ASSERT_EQ(titulos.size(), kCamposCorTitulo * kRegCorTitulo.length());
  // Records are 120 bytes here and index 9 is the tenth, starting at byte 1080.
  EXPECT_EQ(kRegCorTitulo.decode(titulos.mid(9 * 120, 120)).Texto, "Plano de Contas");
}

TEST(DatasetPlano, BalancesAreWhatARebuildOverTheDataSetGives) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 3, 15);
  const auto fs = dataset::ficheirosPlanoContas(dataset::modeloDe(opcoes()));
  // Kept in memory as generated, because the folder's copy is read again after the rebuild.
  const QByteArray saldos = ficheiro(fs, kFicheiroSaldos);
  EXPECT_EQ(saldos.size(), qsizetype(dataset::planoDemo().size()) * kRegSaldoConta.length());
  for (const auto& f : fs + dataset::ficheirosDiario(dataset::modeloDe(opcoes()))) pasta.write(f.nome, f.dados);
  const ResultadoReconstrucao r = ReconstruirSaldos();
  ASSERT_TRUE(r.concluida) << r.erro.toStdString();
  EXPECT_EQ(pasta.read(kFicheiroSaldos), saldos);
  // The balances view opens on the set: the classes and their sub-accounts, no deleted one.
  const std::vector<ContaPlano> p = CarregarPlano(true);
  // One less than the list, which holds while the demo chart has exactly one deleted account.
  EXPECT_EQ(p.size(), dataset::planoDemo().size() - 1);
  EXPECT_EQ(p.front().codigo, "1");
}

// The chart a size asks for: the demo chart at or below its own size, else that many
// accounts (up to the four-level limit), the demo's first, every parent in it.
TEST(DatasetPlano, ScaledChartHasTheAskedSizeOnFourLevels) {
  const size_t demo = dataset::planoDemo().size();
  // The rows for 300 and 2000 assume a demo chart no larger than 300 accounts; a bigger one would
  // come back at its own size.
  const struct {
    qint64 pedidas;
    size_t contas;
  } casos[] = {{0, demo}, {qint64(demo) - 5, demo}, {300, 300}, {2000, 2000},
               {dataset::kMaximoContasPlano, size_t(dataset::kMaximoContasPlano)},
               {dataset::kMaximoContasPlano + 500, size_t(dataset::kMaximoContasPlano)}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pedidas);
    const std::vector<dataset::ContaDemo> plano = dataset::planoEmEscala(c.pedidas);
    ASSERT_EQ(plano.size(), c.contas);
    QSet<QString> codigos, eliminadas;
    // Indexed directly by level 1 to 4, leaving slot 0 unused. The ASSERTs on the level must stay
    // ahead of the increment, as a level of 5 would write past the array.
    std::array<int, 5> porNivel{};
    for (size_t i = 0; i < plano.size(); ++i) {
      const dataset::ContaDemo& k = plano[i];
      if (i < demo) {
        EXPECT_EQ(k.codigo, dataset::planoDemo()[i].codigo);
      }
      ASSERT_GE(NivelCodigo(k.codigo), 1);
      ASSERT_LE(NivelCodigo(k.codigo), 4) << k.codigo.toStdString();
      ++porNivel[size_t(NivelCodigo(k.codigo))];
      EXPECT_FALSE(codigos.contains(k.codigo)) << k.codigo.toStdString();
      EXPECT_FALSE(k.designacao.isEmpty());
      EXPECT_LE(k.designacao.size(), 50) << k.designacao.toStdString();
      codigos.insert(k.codigo);
      if (k.eliminada) eliminadas.insert(k.codigo);
    }
    // A second pass, with both sets complete, so a parent may stand after its child in a scaled
    // chart. No parent may be a deleted account.
    for (const dataset::ContaDemo& k : plano)
      if (k.codigo.size() > 1) {
        EXPECT_TRUE(codigos.contains(k.codigo.chopped(1))) << k.codigo.toStdString();
        EXPECT_FALSE(eliminadas.contains(k.codigo.chopped(1))) << k.codigo.toStdString();
      }
    // A large chart keeps most of its accounts at the foot.
    if (c.contas >= 2000) {
      EXPECT_GT(porNivel[4], porNivel[3]);
      EXPECT_GT(porNivel[3], porNivel[2]);
    }
  }
}

// The scaled chart's files: the movements on live accounts at the foot of the chart,
// spread over many of them, and the balances what a rebuild gives.
TEST(DatasetPlano, MovementsSpreadOverTheScaledChart) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 3, 15);
  dataset::Opcoes o = opcoes();
  o.contas = 2000;
  QString erro;
  const QList<dataset::Ficheiro> fs = dataset::gerarConjunto(o, &erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  for (const auto& f : fs) pasta.write(f.nome, f.dados);
  EXPECT_EQ(plat::RegContadorVariant::decode(ficheiro(fs, kFicheiroContadorContas)).value, 2000.0);
  const QByteArray base = ficheiro(fs, kFicheiroContas), diario = ficheiro(fs, kFicheiroDiario);
  // Guards the raw pointer reads below, which do no bounds check of their own.
  ASSERT_EQ(base.size(), 2000 * kRegConta.length());
  std::vector<RegConta> contas;
  QSet<QString> pais;
  for (qsizetype i = 0; i < 2000; ++i) {
    contas.push_back(kRegConta.decode(base.constData() + i * kRegConta.length()));
    // Collects every proper prefix of each code: "1234" adds "1", "12" and "123". A code absent
    // from this set therefore has no sub-accounts.
    for (qsizetype n = 1; n < contas.back().Codigo.size(); ++n) pais.insert(contas.back().Codigo.left(n));
  }
  QSet<double> usadas;
  for (qsizetype i = 0; i + kRegDiario.length() <= diario.size(); i += kRegDiario.length()) {
    const RegDiario m = kRegDiario.decode(diario.constData() + i);
    // These two bounds have to stop the test, since the number less one indexes the accounts
    // vector next.
    ASSERT_GE(m.CodInt, 1);
    ASSERT_LE(m.CodInt, 2000);
    const RegConta& c = contas[size_t(m.CodInt - 1)];
    EXPECT_EQ(c.Codigo, m.Codigo);
    EXPECT_EQ(c.Sit, kContaActiva);
    EXPECT_FALSE(pais.contains(c.Codigo)) << c.Codigo.toStdString();
    usadas.insert(m.CodInt);
  }
  // Counts distinct accounts, however many movements each one has.
  EXPECT_GT(usadas.size(), 150);
  // Must be read before the rebuild, to hold the generated balances for the comparison.
  const QByteArray saldos = pasta.read(kFicheiroSaldos);
  const ResultadoReconstrucao r = ReconstruirSaldos();
  ASSERT_TRUE(r.concluida) << r.erro.toStdString();
  EXPECT_EQ(pasta.read(kFicheiroSaldos), saldos);
  // Out of range: no data set.
  o.contas = dataset::kMaximoContasPlano + 1;
  // One account over the maximum is refused here, whereas planoEmEscala cuts such a request back
  // to the maximum.
  EXPECT_FALSE(dataset::escreverArquivo(pasta.file(QStringLiteral("x.zip")), o, &erro));
}

}  // namespace plano_test
