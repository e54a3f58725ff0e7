// The diary listing's query over a generated diary of 1,000,000 movements: the bulk read,
// the filters, the order by date, the running balance and totals (target under half a
// second), and separately the texts of the grid rows of what it lists.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "accounts/diario.h"
#include "accounts/listagemdiario.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"

namespace {

constexpr int kMovimentos = 1000000;

void gerar() {
  static const char* codigos[] = {"111", "112", "141", "211", "222", "23", "1321", "251"};
  static const char* historicos[] = {"Quota de Março", "Vendas do bar", "Compras para o bar", "Electricidade",
                                     "Vencimento", "Material de escritório"};
  QByteArray diario(qsizetype(kMovimentos) * kRegDiario.length(), '\0');
  RegDiario m;
  for (int i = 0; i < kMovimentos; ++i) {
    m.NumRegisto = i + 1;
    m.Data = QStringLiteral("%1-%2-%3")
                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                 .arg(1 + (i / 28) % 12, 2, 10, QLatin1Char('0'))
                 .arg(2020 + i % 6);
    m.CodInt = 1 + i % 8;
    m.Codigo = QString::fromLatin1(codigos[i % 8]);
    m.TipoDocumento = float(1 + i % 5);
    m.NumDocumento = QString::number(i);
    m.Receita = plat::Currency::fromRaw(i % 2 ? 125000 + i : 0);
    m.Despesa = plat::Currency::fromRaw(i % 2 ? 0 : 37500 + i);
    m.Historico = QString::fromUtf8(historicos[i % 6]);
    m.LigacaoCaixa = i % 3 == 0 ? i / 3 + 1 : 0;
    m.Estado = i % 50 == 0 ? kMovimentoAnulado : kMovimentoValido;
    kRegDiario.encode(m, diario.data() + qsizetype(i) * kRegDiario.length());
  }
  plat::rewriteFile(QString::fromLatin1(kFicheiroDiario), diario);
}

CamposFiltroDiario campos(bool largo) {
  CamposFiltroDiario c;
  c.registoDe = QStringLiteral("1");
  c.registoAte = QString::number(kMovimentos);
  c.desde = largo ? QStringLiteral("01-01-0100") : QStringLiteral("01-01-2023");
  c.ate = largo ? QStringLiteral("31-12-2030") : QStringLiteral("31-12-2023");
  c.contaDe = largo ? QStringLiteral("1") : QStringLiteral("2");
  c.contaAte = largo ? QStringLiteral("9") : QStringLiteral("2z");
  c.historicoAte = QStringLiteral("zzzz");
  c.docDe = 0;
  c.docAte = 4;
  return c;
}

// Scan, filter, sort and running balance, from the file to the rows.
void BM_ConsultaDiario(benchmark::State& state) {
  QTemporaryDir dir;
  plat::setProgramFolder(dir.path());
  gerar();
  const FiltroDiario f = MontarFiltroDiario(campos(state.range(0) != 0), ModoDiario::Validos);
  size_t linhas = 0;
  for (auto _ : state) {
    plat::RecordFile ficheiro(QString::fromLatin1(kFicheiroDiario), kRegDiario.length(), plat::RecordFile::ReadOnly);
    const QByteArray bytes = ficheiro.readAll();
    const std::vector<MovimentoListado> l = ConsultarDiario(bytes, f).linhas;
    const std::vector<plat::Currency> saldos = SaldosAcumulados(l);
    const TotaisDiario t = SomarDiario(l);
    benchmark::DoNotOptimize(t.receitas);
    benchmark::DoNotOptimize(saldos.data());
    linhas = l.size();
  }
  state.counters["linhas"] = double(linhas);
  state.SetItemsProcessed(state.iterations() * kMovimentos);
}

// The cell texts of every listed row (what the grid receives).
void BM_TextosGrelha(benchmark::State& state) {
  QTemporaryDir dir;
  plat::setProgramFolder(dir.path());
  gerar();
  plat::RecordFile ficheiro(QString::fromLatin1(kFicheiroDiario), kRegDiario.length(), plat::RecordFile::ReadOnly);
  const ConsultaDiario consulta =
      ConsultarDiario(ficheiro.readAll(), MontarFiltroDiario(campos(true), ModoDiario::Validos));
  const std::vector<MovimentoListado>& l = consulta.linhas;
  const std::vector<plat::Currency> saldos = SaldosAcumulados(l);
  const std::vector<QString> nomes(8, QStringLiteral("Conta"));
  const QStringList tipos{"Recibo", "Factura", "Venda a Dinheiro", "Nota de Débito", "Talão"};
  for (auto _ : state) {
    size_t n = 0;
    for (size_t i = 0; i < l.size(); ++i) n += size_t(CelulasMovimento(consulta.movimento(i), l[i], saldos[i], nomes, tipos, ModoDiario::Validos).size());
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * qint64(l.size()));
}

}  // namespace

BENCHMARK(BM_ConsultaDiario)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextosGrelha)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
