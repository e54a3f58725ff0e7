// The diary listing window's query (Ziv41) over the scaled demo model: the same function
// the window calls, from the file read through the filters, the order by date, the row
// texts into the grid and the link checks against the cash and bank files.
//   BM_Ziv41/<movements>/0: one account, one year      BM_Ziv41/<movements>/1: every movement
//   BM_Ziv41Leitura/...: the files read, the query and the link checks alone
//   BM_Ziv41Grelha/...: the rows alone, the files read once beforehand
//   BM_DestruirGrelha/<movements>: deleting the grid filled with every movement
//   BM_Ziv41Ordenar/<movements>/<column>: the header sort of every movement on a column
// Counters: linhas (rows listed), bytes_linha (heap the filled grid keeps, per row, what
// it holds to make its rows' texts included, measured with mallinfo2 on a first query into
// a fresh grid, the blocks freed into the reuse cache not counted; the worst run), rss_mb
// (resident memory after the fill, the worst run), x_cat and x_cat_cpu (time, and processor
// time, over `cat` of the files read).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <QFile>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "accounts/listagemdiario.h"
#include "platform/grelha.h"
#include "platform/memoriagrande.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "bench/dados_bench.h"
#include "platform/clock.h"
#include "tools/dataset/modelo.h"

namespace {

// The scaled demo model of about `movimentos` movements (bench/dados_bench), made the
// program folder, with what the query fields need: the diary's record count and an account
// with movements in every month (the fees of the first member category).
struct Dados {
  QString conta;
  qint64 movimentos = 0;
  int ano = 0;  // last whole year of the books
};

bool usar(qint64 movimentos, Dados& d) {
  if (!benchdados::usar(movimentos)) return false;
  static const QString conta = dataset::construirModelo(plat::today()).categorias.front().conta;
  d.conta = conta;
  d.movimentos = contas::NumeroRegistosDiario();
  d.ano = plat::today().year() - 1;
  return d.movimentos > 0;
}

// The window's query fields: its defaults (every account, every type), or one account and
// last year.
contas::FiltroDiario filtro(const Dados& d, bool tudo) {
  contas::CamposFiltroDiario c;
  c.registoDe = QStringLiteral("1");
  c.registoAte = QString::number(d.movimentos);
  c.desde = tudo ? QStringLiteral("01-01-0100") : QStringLiteral("01-01-%1").arg(d.ano);
  c.ate = tudo ? plat::today().toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral("31-12-%1").arg(d.ano);
  c.contaDe = tudo ? QStringLiteral("0") : d.conta;
  c.contaAte = tudo ? QStringLiteral("zzzz") : d.conta + QStringLiteral("z");
  c.historicoAte = QStringLiteral("zzzz");
  c.docDe = 0;
  c.docAte = int(contas::ListaTiposDocumento().size()) - 1;
  return contas::MontarFiltroDiario(c, contas::ModoDiario::Validos);
}

// The heap in use: malloc's, and the large zero-filled blocks mapped outside it.
size_t heap() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd + plat::bytesZerados();
}

// The process's resident memory now, in MB.
double residenteMB() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> campos = f.readAll().split(' ');
  return campos.size() > 1 ? campos[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

// A grid as the window sets it up.
std::unique_ptr<plat::Grelha> novaGrelha() {
  auto g = std::make_unique<plat::Grelha>();
  g->resize(620, 360);
  g->setFixedCols(0);
  g->setFormatString(QStringLiteral("NºReg|Data|NºConta|<Descrição|<Histórico|<Documento|<NºDoc|Receita|"
                                    "Despesa|Soma|Data|Reg.Cx|Reg.Bk|d|C"));
  return g;
}

// The grid of a first query, in place of the last run's: that one gone first and the large
// blocks it freed given back, so none of its pages is found again.
void grelhaDoZero(std::unique_ptr<plat::Grelha>& g) {
  g.reset();
  g = novaGrelha();
  g->setRedraw(false);
  plat::largarGuardados();
  malloc_trim(0);
}

// The floor of a query: `cat` of the files it reads whole (the diary, the chart and the
// document types) and, listing every movement, of the cash and bank files its links read.
QStringList ficheirosLidos(bool tudo) {
  QStringList f{QString::fromLatin1(contas::kFicheiroDiario), QString::fromLatin1(contas::kFicheiroContas),
                QString::fromLatin1(contas::kFicheiroDocumentos)};
  if (tudo) f << QString::fromLatin1(caixa::kFicheiroCaixa) << QString::fromLatin1(banco::kFicheiroMovBancarios);
  return f;
}

void BM_Ziv41(benchmark::State& state) {
  Dados d;
  if (!usar(state.range(0), d)) return state.SkipWithError("no data");
  const contas::FiltroDiario f = filtro(d, state.range(1) != 0);
  const QStringList tipos = contas::ListaTiposDocumento();
  std::unique_ptr<plat::Grelha> g;
  size_t linhas = 0;
  double bytes = 0, rss = 0;
  benchdados::ChaoCat chao(ficheirosLidos(state.range(1) != 0));
  for (auto _ : state) {
    // Each run is a first query into a fresh grid.
    state.PauseTiming();
    grelhaDoZero(g);
    const size_t antes = heap();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = benchdados::segundosCpu();
    const contas::PreenchimentoDiario r = contas::PreencherGrelhaDiario(*g, f, tipos);
    const double cpu = benchdados::segundosCpu() - cpu0;
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    chao.par(segundos, cpu);
    // What the window does next: the first row shown, which lays the rows out.
    g->setTopRow(1);
    linhas = r.linhas;
    // Blocks the query freed into the reuse cache are not kept by the grid.
    const qint64 mantidos = qint64(heap()) - qint64(plat::bytesGuardados()) - qint64(antes);
    if (linhas > 0) bytes = std::max(bytes, double(mantidos) / double(linhas));
    rss = std::max(rss, residenteMB());
    state.ResumeTiming();
  }
  state.counters["linhas"] = double(linhas);
  state.counters["bytes_linha"] = bytes;
  state.counters["rss_mb"] = rss;
  state.counters["movimentos"] = double(d.movimentos);
  chao.contar(state);
}

// The reading alone: the diary, its filter, the marks against the cash and bank files.
void BM_Ziv41Leitura(benchmark::State& state) {
  Dados d;
  if (!usar(state.range(0), d)) return state.SkipWithError("no data");
  const contas::FiltroDiario f = filtro(d, state.range(1) != 0);
  benchdados::ChaoCat chao(ficheirosLidos(state.range(1) != 0));
  for (auto _ : chao.voltas(state)) benchmark::DoNotOptimize(contas::LerListaDiario(f).registos.size());
  chao.contar(state);
}

// The rows alone, with the chart's names: the query's reading done once, outside the timing.
void BM_Ziv41Grelha(benchmark::State& state) {
  Dados d;
  if (!usar(state.range(0), d)) return state.SkipWithError("no data");
  const contas::ListaDiario lida = contas::LerListaDiario(filtro(d, state.range(1) != 0));
  const QStringList tipos = contas::ListaTiposDocumento();
  auto g = novaGrelha();
  for (auto _ : state) {
    state.PauseTiming();
    g->setRows(1);
    g->setRedraw(false);
    contas::ListaDiario lista = lida;
    state.ResumeTiming();
    benchmark::DoNotOptimize(contas::PreencherGrelhaDiario(*g, std::move(lista), tipos).linhas);
  }
  state.counters["linhas"] = double(lida.registos.size());
}

void BM_DestruirGrelha(benchmark::State& state) {
  Dados d;
  if (!usar(state.range(0), d)) return state.SkipWithError("no data");
  const contas::FiltroDiario f = filtro(d, true);
  const QStringList tipos = contas::ListaTiposDocumento();
  for (auto _ : state) {
    state.PauseTiming();
    auto g = novaGrelha();
    g->setRedraw(false);
    contas::PreencherGrelhaDiario(*g, f, tipos);
    state.ResumeTiming();
    g.reset();
  }
}


// The header sort of the diary of every movement, as a click on a column header asks it
// (the function the window calls), on the rows of a first query into a fresh grid.
// Counters: linhas, ns_linha (time per row), pico_bytes_linha (the memory the sort takes
// beyond the query's at its peak, per row: the peak resident set reset just before it, the
// diary's pages it maps in left out) and bytes_linha (heap the sort leaves held, per row).
namespace ordenacao {

// The peak resident set (VmHWM) is reset to the present one.
bool reiniciarPico() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// A field of /proc/self/status in kB, as bytes; 0 when missing.
double estado(const char* campo) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(campo)) return l.mid(qsizetype(std::strlen(campo))).trimmed().split(' ').value(0).toDouble() * 1024;
  return 0;
}

}  // namespace ordenacao

void BM_Ziv41Ordenar(benchmark::State& state) {
  Dados d;
  if (!usar(state.range(0), d)) return state.SkipWithError("no data");
  const int coluna = int(state.range(1));
  const contas::FiltroDiario f = filtro(d, true);
  const QStringList tipos = contas::ListaTiposDocumento();
  std::unique_ptr<plat::Grelha> g;
  size_t linhas = 0;
  double segundos = 0, pico = 0, mantidos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    grelhaDoZero(g);
    linhas = contas::PreencherGrelhaDiario(*g, f, tipos).linhas;
    g->setTopRow(1);
    const size_t antes = heap();
    const double residente = ordenacao::estado("VmRSS:"), ficheiro = ordenacao::estado("RssFile:");
    const bool comPico = ordenacao::reiniciarPico();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    contas::OrdenarPorCabecalho(*g, coluna, contas::ModoDiario::Validos);
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    if (linhas > 0) {
      // The file's pages stay mapped in once read: what they add is no memory of the sort.
      const double paginas = ordenacao::estado("RssFile:") - ficheiro;
      if (comPico) pico = std::max(pico, (ordenacao::estado("VmHWM:") - residente - paginas) / double(linhas));
      mantidos = std::max(mantidos, (double(heap()) - double(plat::bytesGuardados()) - double(antes)) / double(linhas));
    }
    state.ResumeTiming();
  }
  state.counters["linhas"] = double(linhas);
  if (linhas > 0 && state.iterations() > 0) state.counters["ns_linha"] = segundos * 1e9 / double(state.iterations()) / double(linhas);
  state.counters["pico_bytes_linha"] = pico;
  state.counters["bytes_linha"] = mantidos;
}
}  // namespace

// Every size of the range; the 10M runs repeat less.
void tamanhos(benchmark::internal::Benchmark* b, bool comTudo) {
  for (const qint64 n : {benchdados::k100mil, benchdados::k1milhao, benchdados::k10milhoes})
    for (const int tudo : {0, 1})
      if (tudo == 0 || comTudo) b->Args({n, tudo});
}
void tamanhosTudo(benchmark::internal::Benchmark* b) { tamanhos(b, true); }

BENCHMARK(BM_Ziv41)->ArgNames({"movimentos", "tudo"})->Apply(tamanhosTudo)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ziv41Leitura)
    ->ArgNames({"movimentos", "tudo"})
    ->Apply(tamanhosTudo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Ziv41Grelha)
    ->ArgNames({"movimentos", "tudo"})
    ->Apply(tamanhosTudo)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DestruirGrelha)
    ->ArgNames({"movimentos"})
    ->Arg(benchdados::k100mil)
    ->Arg(benchdados::k1milhao)
    ->Arg(benchdados::k10milhoes)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The columns of the sort: the date, the account, its name, the history, the revenue.
void colunasOrdenar(benchmark::internal::Benchmark* b) {
  for (const qint64 n : {benchdados::k100mil, benchdados::k1milhao, benchdados::k10milhoes})
    for (const int coluna : {1, 2, 3, 4, 7}) b->Args({n, coluna});
}
BENCHMARK(BM_Ziv41Ordenar)
    ->ArgNames({"movimentos", "coluna"})
    ->Apply(colunasOrdenar)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
