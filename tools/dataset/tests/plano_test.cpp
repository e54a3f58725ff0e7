#include <gtest/gtest.h>

#include <QSet>

#include "accounts/codigos.h"
#include "accounts/contas.h"
#include "accounts/corestitulo.h"
#include "accounts/planocontas.h"
#include "accounts/reconstrucao.h"
#include "platform/counters.h"
#include "platform/testsupport/testsupport.h"
#include "tools/dataset/conjunto.h"
#include "tools/dataset/plano.h"

using namespace calvtest;

namespace {

dataset::Opcoes opcoes() {
  dataset::Opcoes o;
  o.hoje = QDate(2024, 3, 15);
  return o;
}

QByteArray ficheiro(const QList<dataset::Ficheiro>& fs, const char* nome) {
  for (const dataset::Ficheiro& f : fs)
    if (f.nome == QLatin1String(nome)) return f.dados;
  ADD_FAILURE() << "missing " << nome;
  return {};
}

}  // namespace

TEST(DatasetPlano, ChartDecodesAsTheSharedListWithOneDeletedAccount) {
  const auto fs = dataset::ficheirosPlanoContas(dataset::modeloDe(opcoes()));
  const auto& plano = dataset::planoDemo();
  const QByteArray base = ficheiro(fs, kFicheiroContas);
  ASSERT_EQ(base.size(), qsizetype(plano.size()) * kRegConta.length());
  int eliminadas = 0, maxNivel = 0;
  QSet<QString> codigos;
  for (size_t i = 0; i < plano.size(); ++i) {
    const RegConta r = kRegConta.decode(base.mid(qsizetype(i) * 74, 74));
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
      EXPECT_TRUE(codigos.contains(r.Codigo.chopped(1))) << r.Codigo.toStdString();
    }
  }
  EXPECT_EQ(eliminadas, 1);
  EXPECT_GE(maxNivel, 4);
  EXPECT_EQ(plat::RegContadorVariant::decode(ficheiro(fs, kFicheiroContadorContas)).value, double(plano.size()));
  const QByteArray titulos = ficheiro(fs, kFicheiroCorTitulo);
  ASSERT_EQ(titulos.size(), kCamposCorTitulo * kRegCorTitulo.length());
  EXPECT_EQ(kRegCorTitulo.decode(titulos.mid(9 * 120, 120)).Texto, "Plano de Contas");
}

TEST(DatasetPlano, BalancesAreWhatARebuildOverTheDataSetGives) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 3, 15);
  const auto fs = dataset::ficheirosPlanoContas(dataset::modeloDe(opcoes()));
  const QByteArray saldos = ficheiro(fs, kFicheiroSaldos);
  EXPECT_EQ(saldos.size(), qsizetype(dataset::planoDemo().size()) * kRegSaldoConta.length());
  for (const auto& f : fs + dataset::ficheirosDiario(dataset::modeloDe(opcoes()))) pasta.write(f.nome, f.dados);
  const ResultadoReconstrucao r = ReconstruirSaldos();
  ASSERT_TRUE(r.concluida) << r.erro.toStdString();
  EXPECT_EQ(pasta.read(kFicheiroSaldos), saldos);
  // The balances view opens on the set: the classes and their sub-accounts, no deleted one.
  const std::vector<ContaPlano> p = CarregarPlano(true);
  EXPECT_EQ(p.size(), dataset::planoDemo().size() - 1);
  EXPECT_EQ(p.front().codigo, "1");
}
