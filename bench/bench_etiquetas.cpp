// The label print run over 5,000 entities on a 2 x 7 sheet design of a background, a
// border and 8 items (a bar code among them): about 50,000 elements written to a spool
// and closed, nothing drawn, as the selection window runs it.
//   BM_EscreverEtiquetas: target under 0.3 s
// Counters: cartoes (cards written), paginas, elementos (records in the spool).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <cstring>

#include "bench/dados_bench.h"
#include "designers/ficheiroetiqueta.h"
#include "designers/ligacaoetiqueta.h"
#include "labels/impressaoetiquetas.h"
#include "platform/programfolder.h"
#include "printing/spoolreader.h"
#include "thirdparty/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"

namespace {

constexpr qint32 kEntidades = 5000;
const QString kDesenho = QStringLiteral("EntEtiquetas.inf");

QByteArray desenho() {
  std::vector<RegItemEtiqueta> regs;
  RegItemEtiqueta med;
  med.Tipo = QStringLiteral("MED");
  med.Height = 3.8;
  med.Width = 9.9;
  med.Left = 0.6;
  med.top = 1.2;
  med.DistHor = 0.2;
  med.NcardH = 2;
  med.NcardV = 7;
  med.BorderStyle = -1;
  med.ToolTipText = QStringLiteral("fundo.bmp");
  regs.push_back(med);
  const char* textos[] = {"CD03", "CD04", "CD05", "CD06", "CD07", "CD02", "Sócio nº", "CD19"};
  double top = 0.1;
  for (const char* t : textos) {
    RegItemEtiqueta r;
    r.Tipo = QStringLiteral("TEXTO");
    r.Texto = QString::fromUtf8(t);
    r.FontName = QStringLiteral("Arial");
    r.FontSize = 9;
    r.Left = 0.3;
    r.top = top;
    r.Width = 6;
    r.Height = 0.4;
    r.BackStile = -1;
    r.Tag = QStringLiteral("1");
    regs.push_back(r);
    top += 0.42;
  }
  return desenho::BytesDesenhoEtiqueta(regs);
}

QByteArray entidades() {
  QByteArray b;
  b.reserve(qsizetype(kEntidades) * kRegRecEnt.length());
  for (qint32 i = 1; i <= kEntidades; ++i) {
    RegRecEnt e;
    e.codint = i;
    e.Codigo = QString::number(1000 + i);
    e.Nome = QStringLiteral("Entidade número %1, Lda.").arg(i);
    e.Prefixo = QStringLiteral("Exmºs Srs.");
    e.Morada1 = QStringLiteral("Rua do Moinho, %1").arg(i % 200);
    e.Morada2 = QStringLiteral("Bloco %1").arg(i % 7);
    e.Localidade = QStringLiteral("2400-215 Ribeira de Baixo");
    e.Activo = i % 50 ? kEntidadeActiva : kEntidadeAnulada;
    b += kRegRecEnt.encode(e);
  }
  return b;
}

bool usarDados() {
  static const bool feita = benchdados::usarFicheiros(
      {{QString::fromLatin1(kFicheiroEntidades), entidades()}, {kDesenho, desenho()}});
  return feita;
}

void BM_EscreverEtiquetas(benchmark::State& state) {
  if (!usarDados()) return state.SkipWithError("no data");
  etiquetas::PedidoEtiquetas p{&desenho::LigacaoEntidades(), kDesenho, {}};
  for (qint32 i = 1; i <= kEntidades; ++i) p.numeros.push_back(i);
  const QString spool = plat::resolvePath(QStringLiteral("etiquetas.tmp"));
  const QDateTime agora(QDate(2026, 3, 5), QTime(9, 0));
  etiquetas::SaidaEtiquetas s;
  int passos = 0;
  for (auto _ : state) {
    QFile::remove(spool);
    passos = 0;
    s = etiquetas::EscreverEtiquetas(p, spool, agora, [&](int) { ++passos; });
  }
  state.counters["cartoes"] = s.cartoes;
  state.counters["paginas"] = s.paginas;
  state.counters["passos"] = passos;
  state.counters["elementos"] = IndiceSpool::ler(spool).contagem();
  QFile::remove(spool);
}

}  // namespace

BENCHMARK(BM_EscreverEtiquetas)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
