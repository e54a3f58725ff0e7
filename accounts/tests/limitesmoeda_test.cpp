// Amounts at the limits of the currency type (damaged or hostile files): every sum the
// accounts make is held at the limit instead of wrapping round to the other sign.
#include <gtest/gtest.h>

#include <limits>

#include "accounts/ficheiros/anulacao.h"
#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "accounts/listagemdiario.h"
#include "accounts/ficheiros/planocontas.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "common/grelharotinas.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"

namespace limitesmoeda_test {

using namespace contas;

using comum::EstilosNivel;
using comum::RegCorNivel;

using namespace banco;
using namespace calvtest;
using namespace caixa;

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

plat::Currency raw(qint64 r) { return plat::Currency::fromRaw(r); }

MovimentoListado linha(qint64 receita, qint64 despesa) {
  MovimentoListado l;
  l.receita = raw(receita);
  l.despesa = raw(despesa);
  return l;
}

TEST(LimitesMoeda, DiaryRunningBalancesAndTotalsHoldAtTheLimits) {
  const std::vector<MovimentoListado> altas{linha(kMax, 0), linha(kMax, 0), linha(0, 10)};
  const auto saldos = SaldosAcumulados(altas);
  ASSERT_EQ(saldos.size(), 3u);
  EXPECT_EQ(saldos[0].raw, kMax);
  EXPECT_EQ(saldos[1].raw, kMax);
  EXPECT_EQ(saldos[2].raw, kMax - 10);
  const TotaisDiario t = SomarDiario(altas);
  EXPECT_EQ(t.receitas.raw, kMax);
  EXPECT_EQ(t.despesas.raw, 10);

  // A negative amount in the revenue column (damaged record), and the largest expenses.
  const std::vector<MovimentoListado> baixas{linha(kMin, kMax), linha(0, kMax)};
  EXPECT_EQ(SaldosAcumulados(baixas).back().raw, kMin);
  const TotaisDiario b = SomarDiario(baixas);
  EXPECT_EQ(b.despesas.raw, kMax);
  EXPECT_EQ(b.resultado().raw, kMin);
  EXPECT_EQ(TextoTotal(b.resultado()), "-922337203685477,58");
}

// A cash or bank amount no currency can hold matches no diary amount, not even the limit
// it would be held at.
TEST(LimitesMoeda, LinkCheckOfAmountsBeyondTheCurrency) {
  const QString data = QStringLiteral("05-03-2024");
  for (double v : {1e30, -1e30, std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    RegCaxHis c;
    c.NReg = 1;
    c.Data = data;
    c.VEnt = v;
    c.Sit = kCaixaValido;
    RegMovBancario b;
    b.NReg = 1;
    b.DataMov = QStringLiteral("06-03-2024");  // the amount alone would mark the bank
    b.Deb = v;
    b.sit = kMovBancarioValido;
    for (qint64 diario : {kMax, kMin, qint64(0)}) {
      EXPECT_EQ(MarcaCaixa(data, raw(diario), c).coluna, -1) << v << " " << diario;
      EXPECT_EQ(MarcaBanco(data, raw(diario), b).coluna, -1) << v << " " << diario;
    }
  }
}

TEST(LimitesMoeda, ChartTotalsAndTreeRowsHoldAtTheLimits) {
  std::vector<ContaPlano> plano(3);
  for (int i = 0; i < 3; ++i) {
    plano[size_t(i)].codigo = QString::number(i + 1);
    plano[size_t(i)].nivel = 1;
    RegSaldoConta& s = plano[size_t(i)].saldo;
    s.ReceitasGerais = s.ReceitasAno = raw(kMax);
    s.DespesasGerais = s.DespesasAno = raw(kMin);
  }
  const TotaisPlano t = TotaisClasses(plano);
  EXPECT_EQ(t.receitasGerais.raw, kMax);
  EXPECT_EQ(t.despesasAno.raw, kMin);
  EXPECT_EQ(t.resultadoGeral().raw, kMax);
  EXPECT_EQ(t.resultadoAno().raw, kMax);
  const auto linhas = LinhasArvore(plano, EstilosNivel(std::vector<RegCorNivel>{}), TipoArvore::Saldos);
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(linhas[0].valores[2], linhas[0].valores[0]);  // the result, held at the largest value
  EXPECT_FALSE(linhas[0].valores[2].startsWith(u'-'));
}

// Annulling and restoring add the movement to the balances of its accounts; a damaged
// amount at the limit leaves them at the limit of the same sign.
TEST(LimitesMoeda, AnnulAndRestoreHoldBalancesAtTheLimits) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 1};
  for (const char* c : {"6", "61"}) CriarConta(QString::fromLatin1(c), QStringLiteral("Conta ") + c);
  for (int n = 1; n <= 2; ++n) {
    RegSaldoConta s;
    s.ReceitasGerais = s.ReceitasAno = plat::Currency::fromDouble(1000);
    s.DespesasGerais = s.DespesasAno = plat::Currency::fromDouble(500);
    plat::RecordFile(QString::fromLatin1(kFicheiroSaldos), kRegSaldoConta.length()).write(kRegSaldoConta, n, s);
  }
  RegDiario m;
  m.NumRegisto = 1;
  m.Data = QStringLiteral("10-05-2024");
  m.CodInt = 2;
  m.Codigo = QStringLiteral("61");
  m.Despesa = raw(kMin);  // valid; annulling takes off the lowest value
  m.Estado = kMovimentoValido;
  plat::RecordFile(QString::fromLatin1(kFicheiroDiario), kRegDiario.length()).write(kRegDiario, 1, m);
  m.NumRegisto = 2;
  m.Despesa = {};
  m.Receita = raw(kMax);  // annulled; restoring adds the largest value
  m.Estado = kMovimentoAnulado;
  plat::RecordFile(QString::fromLatin1(kFicheiroDiario), kRegDiario.length()).write(kRegDiario, 2, m);

  ASSERT_TRUE(AnularMovimento(1).ok);
  ASSERT_TRUE(RestaurarMovimento(2).ok);
  for (int n = 1; n <= 2; ++n) {
    const RegSaldoConta s = LerSaldo(n);
    EXPECT_EQ(s.DespesasGerais.raw, kMax) << n;
    EXPECT_EQ(s.DespesasAno.raw, kMax) << n;
    EXPECT_EQ(s.ReceitasGerais.raw, kMax) << n;
    EXPECT_EQ(s.ReceitasAno.raw, kMax) << n;
  }
}

}  // namespace limitesmoeda_test
