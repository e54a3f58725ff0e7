// The diary listing as the window makes it: its rows come from the demo model's diary
// (scaled), queried and turned into grid texts as Ziv41 does; ImprimirDiario writes the
// spool (pages a second, over 100 to 10,000 pages); the renderer draws its pages onto a
// QImage as the preview does (and at 300 dpi), indexes the spool and prints it to PDF.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QPrinter>

#include <algorithm>
#include <memory>
#include <optional>

#include "accounts/ficheiros/diario.h"
#include "accounts/listagemdiario.h"
#include "bench/dados_bench.h"
#include "platform/clock.h"
#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/yield.h"
#include "printing/alvoimagem.h"
#include "printing/alvoimpressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"

namespace {

constexpr int kLinhasPagina = 34;      // rows on a diary listing page
constexpr int kMaiorListagem = 10000;  // pages of the largest listing measured
constexpr qint16 kPaginasDesenho = 40;

// The grid texts (columns 0..9) of every valid movement of the scaled demo model
// (bench/dados_bench), as the window's query makes them.
struct DadosDiario {
  QString pasta;
  std::vector<QStringList> linhas;
};

std::unique_ptr<DadosDiario> gerarDadosDiario(qint64 movimentos) {
  auto d = std::make_unique<DadosDiario>();
  if (!benchdados::usar(movimentos)) std::abort();
  d->pasta = plat::programFolder();
  plat::setWindowsFolder(d->pasta + "/windows");
  contas::CamposFiltroDiario c;
  c.registoDe = QStringLiteral("1");
  c.registoAte = QString::number(contas::NumeroRegistosDiario());
  c.desde = QStringLiteral("01-01-0100");
  c.ate = QStringLiteral("31-12-9999");
  c.contaDe = QStringLiteral("0");
  c.contaAte = QStringLiteral("9z");
  c.historicoAte = QStringLiteral("zzzz");
  const QStringList tipos = contas::ListaTiposDocumento();
  c.docDe = 0;
  c.docAte = int(tipos.size()) - 1;
  const contas::DadosGrelhaDiario lidos = contas::LerDadosGrelhaDiario(contas::MontarFiltroDiario(c, contas::ModoDiario::Validos));
  const contas::ConsultaDiario& consulta = lidos.consulta;
  d->linhas.reserve(consulta.linhas.size());
  for (size_t i = 0; i < consulta.linhas.size(); ++i)
    d->linhas.push_back(contas::CelulasMovimento(consulta.movimento(i), consulta.linhas[i], lidos.saldos[i], lidos.nomes,
                                         tipos, contas::ModoDiario::Validos)
                            .mid(0, 10));
  return d;
}

DadosDiario& dados() {
  static std::unique_ptr<DadosDiario> d = [] {
    plat::registerFontSubstitutions();
    auto g = gerarDadosDiario(benchdados::k1milhao);
    if (g->linhas.size() < size_t(kMaiorListagem) * kLinhasPagina) std::abort();
    return g;
  }();
  return *d;
}

contas::DadosImpressaoDiario listagem(int paginas) {
  contas::DadosImpressaoDiario l;
  l.modo = contas::ModoDiario::Validos;
  const auto& todas = dados().linhas;
  l.linhas.assign(todas.begin(), todas.begin() + qsizetype(paginas) * kLinhasPagina);
  l.desde = QStringLiteral("01-01-2022");
  l.ate = QStringLiteral("31-12-2024");
  return l;
}

// Writing the whole listing into its spool (the progress callback included); the spool is
// deleted outside the timing. In a window's run, as Label9_Click writes it, the writer
// yields every 50 ms; outside one it never does.
void escreverListagemDiario(benchmark::State& state, bool naCorrida) {
  const int paginas = int(state.range(0));
  const contas::DadosImpressaoDiario l = listagem(paginas);
  int chamadas = 0;
  qint64 bytes = 0;
  bool ocupado = false;
  const plat::RunGuard guarda(ocupado);
  std::optional<impressao::CorridaQueCede> corrida;
  if (naCorrida) corrida.emplace(ocupado);
  for (auto _ : state) {
    auto res = std::make_unique<impressao::ResultadoListagem>(contas::ImprimirDiario(l, [&](int, int) { ++chamadas; }));
    state.PauseTiming();
    if (!res->ok || res->paginas != paginas) {
      state.SkipWithError("listing failed");
      break;
    }
    bytes = QFileInfo(res->spool.caminho()).size();
    res.reset();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(chamadas);
  state.counters["paginas/s"] = benchmark::Counter(double(paginas) * double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["elementos/pag"] = double(bytes / impressao::kTamanhoElemento) / paginas;
}
void BM_EscreverListagemDiario(benchmark::State& state) { escreverListagemDiario(state, false); }
void BM_EscreverListagemDiarioNaCorrida(benchmark::State& state) { escreverListagemDiario(state, true); }
BENCHMARK(BM_EscreverListagemDiario)->Arg(100)->Arg(1000)->Arg(kMaiorListagem)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EscreverListagemDiarioNaCorrida)->Arg(1000)->Arg(kMaiorListagem)->Unit(benchmark::kMillisecond)->UseRealTime();

struct SpoolDesenho {
  impressao::ResultadoListagem res;
  impressao::IndiceSpool indice;
  SpoolDesenho() : res(contas::ImprimirDiario(listagem(kPaginasDesenho))) {
    if (!res.ok) std::abort();
    impressao::ReterSpool(res.spool);
    indice = impressao::IndiceSpool::ler(res.spool);
  }
};

SpoolDesenho& spoolDesenho() {
  static SpoolDesenho s;
  return s;
}

void BM_IndexSpool(benchmark::State& state) {
  auto& s = spoolDesenho();
  for (auto _ : state) benchmark::DoNotOptimize(impressao::IndiceSpool::ler(s.res.spool).contagem());
  state.counters["elements"] = s.indice.contagem();
}
BENCHMARK(BM_IndexSpool)->Unit(benchmark::kMillisecond);

// One diary page per iteration, cycling through the listing, as the preview draws them.
void BM_PageImage(benchmark::State& state) {
  auto& s = spoolDesenho();
  const double dpi = double(state.range(0));
  qint16 p = 1;
  for (auto _ : state) {
    QImage img = impressao::DesenharPaginaImagem(s.indice, p, QSizeF(21, 29.7), dpi, dpi == 96 ? -1 : 0);
    benchmark::DoNotOptimize(img.constBits());
    p = p % kPaginasDesenho + 1;
  }
  state.SetLabel(QStringLiteral("%1 dpi, per page").arg(dpi).toStdString());
}
BENCHMARK(BM_PageImage)->Arg(96)->Arg(300)->Unit(benchmark::kMillisecond);

// The whole listing printed to a 300 dpi PDF; reported per page.
void BM_PrintPdf(benchmark::State& state) {
  auto& s = spoolDesenho();
  for (auto _ : state) {
    QPrinter pr(QPrinter::HighResolution);
    pr.setOutputFormat(QPrinter::PdfFormat);
    pr.setOutputFileName(dados().pasta + "/bench.pdf");
    pr.setResolution(300);
    impressao::AlvoImpressora alvo(pr);
    impressao::ImprimirSpool(alvo, 1, kPaginasDesenho, s.res.spool, 0);
  }
  state.SetItemsProcessed(state.iterations() * kPaginasDesenho);
  state.SetLabel("items = pages");
}
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
