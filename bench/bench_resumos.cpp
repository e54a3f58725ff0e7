// The period summaries over the demo data set scaled to a number of diary movements: each
// summary as its window runs it (the balance brought forward where it has one, the diary
// pass with its groups, the table texts), and the balance brought forward alone.
//   BM_ResumoDiario/<movements>: by day, the last whole year and this year to today
//   BM_ResumoMensal/<movements>: by month, every month from 1900 to today
//   BM_ResumoAnual/<movements>: by year, the last eleven years
//   BM_ResumoDiasSemana/<movements>, BM_ResumoSemanas/<movements>: by weekday and by week
//     over every year, for one account and its sub-accounts ("z" bound), all document types
//   BM_ResumoFiltradoSemanas/<movements>: the weekly window's run from its fields: this
//     year to today, accounts from the first code to the last, the first two document types
//   BM_SaldoAnterior/<movements>: cash and bank before today
// Counters: linhas (table rows), registos (diary, cash and bank records read), and the time
// over a `cat` of the files read (x_cat, x_cat_cpu, cat_ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "bank/ficheiros/movbancarios.h"
#include "bench/dados_bench.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "common/datas.h"
#include "platform/clock.h"
#include "platform/recordfile.h"
#include "reports/quadroresumo.h"
#include "reports/saldoanterior.h"
#include "reports/varrimentodiario.h"
#include "reports/ziv421.h"
#include "tools/dataset/modelo.h"

using namespace relatorios;

namespace {

double hoje() { return comum::ValorData(plat::today().toString(QStringLiteral("dd-MM-yyyy"))); }

qint64 registos(const char* nome, int comprimento) {
  return plat::RecordFile(QString::fromLatin1(nome), comprimento, plat::RecordFile::ReadOnly).count();
}

// The floors: the diary a pass reads, and the cash and bank files of the balance brought
// forward.
QStringList diario() { return {QString::fromLatin1(contas::kFicheiroDiario)}; }
QStringList caixaBanco() { return {QString::fromLatin1(caixa::kFicheiroCaixa), QString::fromLatin1(banco::kFicheiroMovBancarios)}; }

// The summary as a window computes it: progress with turns of the event loop, the pass,
// the balance brought forward, the table.
void resumo(benchmark::State& state, const PedidoVarrimento& base, const OpcoesQuadro& opcoes, bool comSaldo) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  PedidoVarrimento p = base;
  double ultimo = 0;
  p.progresso = [&](double reg) { ultimo = reg; };
  size_t linhas = 0;
  benchdados::ChaoCat chao(comSaldo ? diario() + caixaBanco() : diario());
  for (auto _ : chao.voltas(state)) {
    OpcoesQuadro o = opcoes;
    if (comSaldo) o.saldoAnterior = SaldoAnterior(p.regra.desde).saldo;
    const ResultadoVarrimento r = VarrerDiario(p);
    const QuadroResumo q = MontarQuadro(p, r, o);
    linhas = q.linhas.size();
    benchmark::DoNotOptimize(q.textoSaldoSeguinte.size());
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.counters["registos"] = double(registos(contas::kFicheiroDiario, contas::kRegDiario.length()));
}

void BM_ResumoDiario(benchmark::State& state) {
  RegraDiario r;
  r.desde = comum::ValorData(QStringLiteral("01-01-%1").arg(plat::today().year() - 1));
  r.ate = hoje();
  PedidoVarrimento p;
  p.regra = r;
  p.agrupamento = Agrupamento::Dia;
  OpcoesQuadro o;
  o.omitirVazios = true;
  resumo(state, p, o, true);
}

void BM_ResumoMensal(benchmark::State& state) {
  PedidoVarrimento p;
  p.regra.desde = comum::ValorData(QStringLiteral("01-01-1900"));
  p.regra.ate = hoje();
  p.agrupamento = Agrupamento::Mes;
  resumo(state, p, {}, true);
}

void BM_ResumoAnual(benchmark::State& state) {
  const int ano = plat::today().year();
  PedidoVarrimento p;
  p.regra = PeriodoAnos(ano - 10, ano);
  p.agrupamento = Agrupamento::Ano;
  resumo(state, p, {}, true);
}

// The filter panel's choice: every year, one account with its sub-accounts, all types.
PedidoVarrimento filtrado(Agrupamento a) {
  static const QString conta = dataset::construirModelo(plat::today()).categorias.front().conta;
  PedidoVarrimento p;
  p.regra.desde = comum::ValorData(QStringLiteral("01-01-1900"));
  p.regra.ate = hoje();
  QString ate = conta;
  AlargarContaAte(conta, ate);
  p.regra.contaDe = conta;
  p.regra.contaAte = ate;
  p.regra.tipoDe = 1;
  p.regra.tipoAte = double(contas::ListaTiposDocumento().size());
  p.agrupamento = a;
  return p;
}

void BM_ResumoDiasSemana(benchmark::State& state) {
  OpcoesQuadro o;
  o.comSaldo = false;
  resumo(state, filtrado(Agrupamento::DiaSemana), o, false);
}

void BM_ResumoSemanas(benchmark::State& state) {
  OpcoesQuadro o;
  o.comSaldo = false;
  resumo(state, filtrado(Agrupamento::Semana), o, false);
}

// As the weekly window runs it: the fields' texts to the pass, the pass, the table.
void BM_ResumoFiltradoSemanas(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  QStringList codigos;
  for (const contas::RegConta& c : contas::LerContas(true)) codigos << c.Codigo.trimmed();
  std::sort(codigos.begin(), codigos.end());
  if (codigos.isEmpty()) return state.SkipWithError("no accounts");
  FiltroResumo f;
  f.desde = QStringLiteral("01-01-%1").arg(plat::today().year());
  f.ate = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  f.contaDe = codigos.front();
  f.contaAte = codigos.back();
  f.posicaoDe = 0;
  f.posicaoAte = 1;
  size_t linhas = 0;
  benchdados::ChaoCat chao(diario());
  for (auto _ : chao.voltas(state)) {
    const QuadroResumo q = ResumoFiltrado(PedidoFiltrado(f, Agrupamento::Semana));
    linhas = q.linhas.size();
    benchmark::DoNotOptimize(q.linhas.data());
  }
  chao.contar(state);
  state.counters["linhas"] = double(linhas);
  state.counters["registos"] = double(registos(contas::kFicheiroDiario, contas::kRegDiario.length()));
}

void BM_SaldoAnterior(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const double dia = hoje();
  benchdados::ChaoCat chao(caixaBanco());
  for (auto _ : chao.voltas(state)) benchmark::DoNotOptimize(SaldoAnterior(dia).saldo);
  chao.contar(state);
  state.counters["registos"] = double(registos(caixa::kFicheiroCaixa, caixa::kRegCaxHis.length()) +
                                      registos(banco::kFicheiroMovBancarios, banco::kRegMovBancario.length()));
}

void tamanhos(benchmark::internal::Benchmark* b) {
  benchdados::tresTamanhos(b)->Unit(benchmark::kMillisecond)->Iterations(5);
}

}  // namespace

BENCHMARK(BM_ResumoDiario)->Apply(tamanhos);
BENCHMARK(BM_ResumoMensal)->Apply(tamanhos);
BENCHMARK(BM_ResumoAnual)->Apply(tamanhos);
BENCHMARK(BM_ResumoDiasSemana)->Apply(tamanhos);
BENCHMARK(BM_ResumoSemanas)->Apply(tamanhos);
BENCHMARK(BM_ResumoFiltradoSemanas)->Apply(tamanhos);
BENCHMARK(BM_SaldoAnterior)->Apply(tamanhos);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}

// The summarised account report's passes over the previous calendar year, as its window
// runs them (no progress, no turns of the event loop):
//   BM_RelatorioContasCaixaBanco/<movements>: the balance before the year and the year's
//     cash and bank parts, one read of each file
//   BM_RelatorioContasDiario/<movements>: the year's revenue and expenses, in cents after
//     each addition
namespace {

RegraDiario anoAnterior() {
  const int ano = plat::today().year() - 1;
  RegraDiario r;
  r.desde = comum::ValorData(QStringLiteral("01-01-%1").arg(ano));
  r.ate = comum::ValorData(QStringLiteral("31-12-%1").arg(ano));
  return r;
}

void BM_RelatorioContasCaixaBanco(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  const RegraDiario r = anoAnterior();
  benchdados::ChaoCat chao(caixaBanco());
  for (auto _ : chao.voltas(state)) {
    const plat::RecordView caixa(QString::fromLatin1(caixa::kFicheiroCaixa), caixa::kRegCaxHis.length());
    const SaldosPeriodo c = SaldosDoPeriodo(r.desde, r.ate, &caixa, nullptr);
    const plat::RecordView banco(QString::fromLatin1(banco::kFicheiroMovBancarios), banco::kRegMovBancario.length());
    const SaldosPeriodo b = SaldosDoPeriodo(r.desde, r.ate, nullptr, &banco);
    benchmark::DoNotOptimize(c.caixaPeriodo + b.bancoPeriodo);
  }
  chao.contar(state);
  state.counters["registos"] = double(registos(caixa::kFicheiroCaixa, caixa::kRegCaxHis.length()) +
                                      registos(banco::kFicheiroMovBancarios, banco::kRegMovBancario.length()));
}

void BM_RelatorioContasDiario(benchmark::State& state) {
  if (!benchdados::usar(state.range(0))) return state.SkipWithError("no data");
  PedidoVarrimento p;
  p.regra = anoAnterior();
  p.somaTotais = ModoSoma::Centimos;
  benchdados::ChaoCat chao(diario());
  for (auto _ : chao.voltas(state)) {
    const ResultadoVarrimento r = VarrerDiario(p);
    benchmark::DoNotOptimize(r.totalReceitas - r.totalDespesas);
  }
  chao.contar(state);
  state.counters["registos"] = double(registos(contas::kFicheiroDiario, contas::kRegDiario.length()));
}

}  // namespace

BENCHMARK(BM_RelatorioContasCaixaBanco)->Apply(tamanhos);
BENCHMARK(BM_RelatorioContasDiario)->Apply(tamanhos);
