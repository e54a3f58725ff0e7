// The association's balance over 1,000,000 cash movements, 1,000,000 bank movements,
// 1,000,000 entity registers of 10,000 entities and 10,000 fixed assets, dated from 2000 to
// 2025 in file order, and a members folder with 100,000 fee entries (both histories). Each
// computation as its window runs it, with a progress that counts its calls:
//   BM_CalculoBalanco: the nine lines at 15-06-2025 (target: under 0.5 s)
//   BM_CalcularBalancoDiario: the grid of June 2025, months of 2025 (target: under 0.5 s)
//   BM_CalcularVariacaoMeses: the months of 2025 up to June (target: under 0.5 s)
//   BM_CalcularVariacaoAnos: the years 2014 to 2025 (target: under 0.5 s)
// Counters: registos (records read), passos (progress calls), resultado (line 88).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstring>

#include "assets/imoveis.h"
#include "bank/movbancarios.h"
#include "bench/dados_bench.h"
#include "cash/caixaficheiros.h"
#include "platform/dates.h"
#include "reports/balanco.h"
#include "reports/socios.h"
#include "reports/variacao.h"
#include "thirdparty/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"

namespace {

constexpr qint64 kMovimentos = 1000000;
constexpr qint32 kEntidades = 10000;
constexpr qint32 kImoveis = 10000;
constexpr qint64 kQuotas = 100000;

const QString kData = QStringLiteral("15-06-2025");

// n records of one template, each patched by f(record, i) for i = 0..n-1.
template <class F>
QByteArray registos(const QByteArray& modelo, qint64 n, F f) {
  QByteArray b(modelo.size() * n, Qt::Uninitialized);
  for (qint64 i = 0; i < n; ++i) {
    char* p = b.data() + i * modelo.size();
    std::memcpy(p, modelo.constData(), size_t(modelo.size()));
    f(p, i);
  }
  return b;
}

void pos(char* p, int off, const auto& v) { std::memcpy(p + off, &v, sizeof v); }

// Record i of n dated along 01-01-2000 .. 31-12-2025, in order.
struct Datas {
  int primeiro = plat::dateSerial(2000, 1, 1).value_or(0);
  int ultimo = plat::dateSerial(2025, 12, 31).value_or(0);
  std::vector<QByteArray> textos;
  Datas() {
    for (int s = primeiro; s <= ultimo; ++s) textos.push_back(plat::dateText(s).toLatin1());
  }
  const char* de(qint64 i, qint64 n) const { return textos[size_t(i * qint64(textos.size()) / n)].constData(); }
};

bool usarDados() {
  static const bool feita = [] {
    const Datas datas;
    QList<dataset::Ficheiro> fs;

    RegCaxHis cx;
    cx.Mov = kCaixaEntrada;
    fs.append({QString::fromLatin1(kFicheiroCaixa),
               registos(kRegCaxHis.encode(cx), kMovimentos, [&](char* p, qint64 i) {
                 pos(p, 0, double(i + 1));
                 std::memcpy(p + 8, datas.de(i, kMovimentos), 10);
                 pos(p, 142, i % 3 ? 12.34 : 0.0);
                 pos(p, 150, i % 3 ? 0.0 : 10.01);
                 pos(p, 158, float(i % 50 ? kCaixaValido : kCaixaAnulado));
               })});

    RegMovBancario bk;
    bk.CodInt = 1;
    fs.append({QString::fromLatin1(kFicheiroMovBancarios),
               registos(kRegMovBancario.encode(bk), kMovimentos, [&](char* p, qint64 i) {
                 pos(p, 0, double(i + 1));
                 std::memcpy(p + 8, datas.de(i, kMovimentos), 10);
                 std::memcpy(p + 18, datas.de(i, kMovimentos), 10);
                 pos(p, 49, i % 2 ? 250.5 : 0.0);
                 pos(p, 57, i % 2 ? 0.0 : 240.25);
                 pos(p, 65, float(i % 40 ? kMovBancarioValido : kMovBancarioAnulado));
               })});

    RegRecEnt en;
    en.Nome = QStringLiteral("Entidade");
    fs.append({QString::fromLatin1(kFicheiroEntidades),
               registos(kRegRecEnt.encode(en), kEntidades, [&](char* p, qint64 i) {
                 pos(p, 0, qint32(i + 1));
                 pos(p, 383, float(1 + i % 3));
                 pos(p, 391, float(i % 100 ? kEntidadeActiva : kEntidadeAnulada));
               })});

    RegEntHis eh;
    fs.append({QString::fromLatin1(kFicheiroRegistosEntidades),
               registos(kRegEntHis.encode(eh), kMovimentos, [&](char* p, qint64 i) {
                 pos(p, 0, qint32(i + 1));
                 std::memcpy(p + 4, datas.de(i, kMovimentos), 10);
                 pos(p, 14, qint32(1 + (i * 7919) % kEntidades));
                 pos(p, 31, i % 2 ? 99.99 : 0.0);
                 pos(p, 39, i % 2 ? 0.0 : 80.8);
                 pos(p, 47, float(i % 30 ? kRegistoEntValido : kRegistoEntAnulado));
               })});

    RegImovel im;
    im.Descricao = QStringLiteral("Equipamento");
    fs.append({QString::fromLatin1(kFicheiroImoveis),
               registos(kRegImovel.encode(im), kImoveis, [&](char* p, qint64 i) {
                 pos(p, 0, qint32(i + 1));
                 std::memcpy(p + 104, datas.de(i, kImoveis), 10);
                 pos(p, 114, qint16(i % 12));
                 pos(p, 116, 1000.0 + double(i % 97));
                 pos(p, 142, i % 20 ? EstadoActivo : EstadoAbatido);
               })});

    fs.append(dataset::ficheirosPastaSocios(dataset::sociosEmEscala(QDate(2025, 6, 30), kQuotas)));
    return benchdados::usarFicheiros(fs);
  }();
  return feita;
}

struct Contador {
  double passos = 0;
  balanco::ProgressoBalanco progresso;
  Contador() {
    progresso.estado = [](const QString&) {};
    progresso.fase = [](double) {};
    progresso.passo = [this](double) { ++passos; };
  }
};

constexpr double kLidos = 3.0 * kMovimentos + kEntidades + kImoveis + kQuotas;

void BM_CalculoBalanco(benchmark::State& state) {
  if (!usarDados()) return state.SkipWithError("no data");
  Contador c;
  double resultado = 0;
  for (auto _ : state) {
    c.passos = 0;
    const balanco::ValoresBalanco v = balanco::CalculoBalanco(kData, c.progresso);
    resultado = v.linhas[balanco::Resultado];
  }
  state.counters["resultado"] = resultado;
  state.counters["registos"] = kLidos;
  state.counters["passos"] = c.passos;
}

void BM_CalcularBalancoDiario(benchmark::State& state) {
  if (!usarDados()) return state.SkipWithError("no data");
  Contador c;
  for (auto _ : state) {
    c.passos = 0;
    const balanco::BalancoDiario g = balanco::CalcularBalancoDiario(kData, c.progresso);
    benchmark::DoNotOptimize(g.celulas[0][9].size());
  }
  state.counters["registos"] = kLidos;
  state.counters["passos"] = c.passos;
}

void variacao(benchmark::State& state, balanco::TipoVariacao tipo) {
  if (!usarDados()) return state.SkipWithError("no data");
  Contador c;
  for (auto _ : state) {
    c.passos = 0;
    const balanco::Variacao v = balanco::CalcularVariacao(tipo, kData, c.progresso);
    benchmark::DoNotOptimize(v.celulas[5][9].size());
  }
  state.counters["registos"] = kLidos;
  state.counters["passos"] = c.passos;
}

void BM_CalcularVariacaoMeses(benchmark::State& state) { variacao(state, balanco::TipoVariacao::Meses); }
void BM_CalcularVariacaoAnos(benchmark::State& state) { variacao(state, balanco::TipoVariacao::Anos); }

}  // namespace

BENCHMARK(BM_CalculoBalanco)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalcularBalancoDiario)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalcularVariacaoMeses)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CalcularVariacaoAnos)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
