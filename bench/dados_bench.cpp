/*
 * Turns a requested size into a finished folder and supplies the timing primitives the pairs in
 * the header are built on. usar asks pasta for the folder, pasta looks in its per-process table,
 * then on disk if folders are kept, and only then calls gerar, which writes the whole model and
 * lets escreverReplicado overwrite the growing files for larger sizes. The program folder is
 * process-wide state: the rebuilds at the end of replication work on it, so pasta puts the
 * previous one back, and usar or usarFicheiros must have set it before segundosCat resolves its
 * names. Static lists hold the temporary folders until the process ends.
 */
#include "bench/dados_bench.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include <cstdio>
#include <memory>

#include "accounts/ficheiros/diario.h"
#include "accounts/ficheiros/reconstrucao.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixa.h"
#include "platform/clock.h"
#include "platform/counters.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "bench/dados_bench_terceiros.h"
#include "tools/dataset/conjunto.h"

namespace benchdados {

namespace {

// Returns false in every case, so a bool function can report and leave in one return statement.
bool falhar(const QString& porque) {
  std::fprintf(stderr, "dados_bench: %s\n", qPrintable(porque));
  return false;
}

bool escrever(const QString& pasta, const QString& nome, const QByteArray& dados, bool juntar = false) {
  QFile f(QDir(pasta).filePath(nome));
  // A few pictures live in a folder of their own ("imagens/").
  if (!QDir().mkpath(QFileInfo(f.fileName()).absolutePath()))
    return falhar(QStringLiteral("%1: não foi possível criar a pasta").arg(f.fileName()));
  // The flush is part of the check because buffered bytes could otherwise fail to reach the disk
  // only when the destructor closes the file, unnoticed.
  if (!f.open(juntar ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate) ||
      f.write(dados) != dados.size() || !f.flush())
    return falhar(QStringLiteral("%1: %2").arg(f.fileName(), f.errorString()));
  return true;
}

// "n/yyyy" with the year moved by `anos`.
QString documentoMovido(const QString& doc, int anos) {
  // "12/2024" moved by -3 becomes "12/2021"; text without a slash, or with no number after the
  // last one, comes back unchanged.
  const qsizetype barra = doc.lastIndexOf(u'/');
  if (barra < 0) return doc;
  bool ok = false;
  const int ano = doc.mid(barra + 1).toInt(&ok);
  return ok ? doc.left(barra + 1) + QString::number(ano + anos) : doc;
}

// The record number (a double at `offset` of each record) moved by `desvio`.
void renumerar(QByteArray& ficheiro, int comprimento, int offset, qint64 desvio) {
  char* p = ficheiro.data();
  // Steps by whole records, so a trailing partial record is left alone. The number goes through
  // memcpy because its offset in a packed record need not be aligned for a double.
  for (qsizetype o = 0; o + comprimento <= ficheiro.size(); o += comprimento) {
    double n;
    std::memcpy(&n, p + o + offset, 8);
    n = qFromLittleEndian(n) + double(desvio);
    n = qToLittleEndian(n);
    std::memcpy(p + o + offset, &n, 8);
  }
}

// A document number of the designations' numbering moved on by `desvio` numbers, as the
// numbering runs (past the largest it starts again at 1).
int numeroMovido(int numero, qint64 desvio) {
  // Numbers below 1 are kept as they are. The sum is taken from zero so that the largest number
  // moved by 1 gives 1, not 0.
  if (numero < 1) return numero;
  return int((qint64(numero) - 1 + desvio) % dataset::kMaiorNumeroDocumento) + 1;
}

// The model played `copias` times, the last copy as made and each earlier one `span`
// years before the next. Every file that grows with the books is played: the diary, the
// cash and bank movements, the entities' registers and the documents with their lines;
// record numbers, the links between them and the designations' numbering run on from copy
// to copy. The entities and everything else stay those of the model, the entities' newest
// registers and the designations' next numbers those of the last copy.
bool escreverReplicado(const QString& pasta, const dataset::Modelo& m, int copias) {
  // Calendar years touched by the model, both ends included: a model from 2023 to 2024 spans 2, so
  // shifted copies never share a year.
  const int span = m.hoje.year() - m.inicio.year() + 1;
  qint64 offDiario = 0, offCaixa = 0, offBanco = 0;
  DesviosTerceiros terceiros;
  const QString diario = QString::fromLatin1(contas::kFicheiroDiario), caixa = QString::fromLatin1(caixa::kFicheiroCaixa),
                banco = QString::fromLatin1(banco::kFicheiroMovBancarios);
  // Documents of each designation in a copy, registers and paid ones: the numbering's step.
  std::array<qint64, 11> porCopia{};
  // Slot 0 stays unused, since designations run from 1 to 10; others are neither counted here nor
  // renumbered below.
  for (const auto* lista : {&m.documentos, &m.pagos})
    for (const dataset::DocumentoLancado& d : *lista)
      if (d.designacao >= 1 && d.designacao <= 10) ++porCopia[size_t(d.designacao)];
  for (int k = 0; k < copias; ++k) {
    // With 3 copies and a span of 2, the copies move by -4, -2 and 0 years, so the oldest is
    // written first and the appended files run forward in time.
    const int anos = -(copias - 1 - k) * span;
    // Each copy starts from the untouched model, so the shifts below never accumulate.
    dataset::Modelo s = m;
    for (dataset::Movimento& d : s.diario) {
      d.data = d.data.addYears(anos);
      d.documento = documentoMovido(d.documento, anos);
      // Only a positive link is moved; zero means no linked record and must not start pointing at
      // one. The offset is the number of cash records in the copies already written.
      if (d.caixa > 0) d.caixa += int(offCaixa);
      if (d.banco > 0) d.banco += int(offBanco);
    }
    for (dataset::MovimentoCaixa& c : s.caixa) {
      c.data = c.data.addYears(anos);
      c.documento = documentoMovido(c.documento, anos);
      if (c.diario > 0) c.diario += int(offDiario);
    }
    for (dataset::MovimentoBanco& b : s.banco) {
      b.data = b.data.addYears(anos);
      b.dataValor = b.dataValor.addYears(anos);
      b.documento = documentoMovido(b.documento, anos);
      if (b.diario > 0) b.diario += int(offDiario);
    }
    for (auto* lista : {&s.documentos, &s.pagos})
      for (dataset::DocumentoLancado& d : *lista) {
        d.data = d.data.addYears(anos);
        // With 40 documents of a designation per copy, number 5 becomes 5, 45 and 85 in the first
        // three copies, wrapping past the largest number.
        if (d.designacao >= 1 && d.designacao <= 10)
          d.numero = numeroMovido(d.numero, k * porCopia[size_t(d.designacao)]);
      }
    {
      // The links were shifted in the model above; the records' own numbers are shifted here in
      // the encoded bytes, by the same offsets, so both sides of a link still agree.
      QByteArray his = dataset::ficheirosDiario(s).at(0).dados;
      renumerar(his, contas::kRegDiario.length(), plat::offsetOf(contas::kRegDiario, "NumRegisto"), offDiario);
      QByteArray cax = dataset::ficheirosCaixa(s).at(0).dados;
      renumerar(cax, caixa::kRegCaxHis.length(), plat::offsetOf(caixa::kRegCaxHis, "NReg"), offCaixa);
      QByteArray bnk = dataset::ficheirosMovBancarios(s).at(0).dados;
      renumerar(bnk, banco::kRegMovBancario.length(), plat::offsetOf(banco::kRegMovBancario, "NReg"), offBanco);
      // The first copy truncates what gerar wrote for the plain model, and later ones append to
      // it.
      if (!escrever(pasta, diario, his, k > 0) || !escrever(pasta, caixa, cax, k > 0) ||
          !escrever(pasta, banco, bnk, k > 0))
        return false;
    }
    const CopiaTerceiros t = terceirosDaCopia(s, terceiros);
    for (const dataset::Ficheiro& f : t.juntar)
      if (!escrever(pasta, f.nome, f.dados, k > 0)) return false;
    // These files do not accumulate, so only the last copy's version is written.
    for (const dataset::Ficheiro& f : t.ultima)
      if (k == copias - 1 && !escrever(pasta, f.nome, f.dados)) return false;
    // Advanced only after the copy is written: with 1000 diary entries per copy the offsets used
    // are 0, 1000, 2000, and the final value is the total stored in the counter.
    offDiario += qint64(s.diario.size());
    offCaixa += qint64(s.caixa.size());
    offBanco += qint64(s.banco.size());
  }
  // Counters and totals of the whole files.
  if (!escrever(pasta, QString::fromLatin1(contas::kFicheiroContadorDiario), plat::RegContadorDouble::encode(double(offDiario))) ||
      !escrever(pasta, QString::fromLatin1(banco::kFicheiroContadorMovBancarios),
                plat::RegContadorVariant::encode(double(offBanco))))
    return false;
  // The rebuilds take no path and work on the program folder, so it must point here first, with
  // every register file complete.
  plat::setProgramFolder(pasta);
  const caixa::ResultadoTotaisCaixa tc = caixa::ReconstruirTotaisCaixa();
  if (!tc.ok) return falhar(QStringLiteral("totais da caixa: %1").arg(tc.erro));
  if (const QString e = reconstruirTotaisEntidades(); !e.isEmpty())
    return falhar(QStringLiteral("totais das entidades: %1").arg(e));
  const contas::ResultadoReconstrucao r = contas::ReconstruirSaldos();
  return r.concluida || falhar(QStringLiteral("saldos: %1").arg(r.erro));
}

bool gerar(const QString& pasta, qint64 movimentos, qint64 contas) {
  const QDate hoje = plat::today();
  // Rounded up, at least one copy: 1,500,000 movements give 2 copies of 750,000, and 0 gives a
  // single copy of the demo set.
  const int copias = int(std::max<qint64>(1, (movimentos + kMovimentosModelo - 1) / kMovimentosModelo));
  const dataset::Modelo m = dataset::construirModelo(hoje, movimentos / copias, dataset::kSementeDemo, contas);
  QString erro;
  const QList<dataset::Ficheiro> todos = dataset::gerarConjunto(m, &erro);
  if (!erro.isEmpty()) return falhar(erro);
  for (const dataset::Ficheiro& f : todos)
    if (!escrever(pasta, f.nome, f.dados)) return false;
  if (copias > 1 && !escreverReplicado(pasta, m, copias)) return false;
  // Written last, so a folder left by an interrupted or failed run lacks the marker and is not
  // reused.
  return escrever(pasta, QStringLiteral(".completo"), QByteArray());
}

}  // namespace

QString pasta(qint64 movimentos, qint64 contas) {
  static QHash<std::pair<qint64, qint64>, QString> feitas;
  static std::vector<std::unique_ptr<QTemporaryDir>> temporarias;
  const std::pair<qint64, qint64> tamanho{movimentos, contas};
  if (const auto it = feitas.constFind(tamanho); it != feitas.constEnd()) return *it;

  // Restored after gerar whether or not it succeeded.
  const QString anterior = plat::programFolder();
  QString dir;
  const QByteArray guardar = qgetenv("CALVENOR_BENCH_DADOS");
  if (!guardar.isEmpty()) {
    // The day is in the name because the data end today; the chart size is added only when one was
    // asked for.
    dir = QDir(QString::fromLocal8Bit(guardar))
              .filePath(QStringLiteral("dados-%1-%2%3")
                            .arg(plat::today().toString(QStringLiteral("yyyyMMdd")))
                            .arg(movimentos)
                            .arg(contas > 0 ? QStringLiteral("-%1").arg(contas) : QString()));
    if (QFile::exists(QDir(dir).filePath(QStringLiteral(".completo")))) return feitas[tamanho] = dir;
    // Without the marker, whatever is there is a partial set and is made anew.
    QDir(dir).removeRecursively();
    if (!QDir().mkpath(dir)) {
      falhar(QStringLiteral("não foi possível criar %1").arg(dir));
      return {};
    }
  } else {
    auto t = std::make_unique<QTemporaryDir>();
    if (!t->isValid()) {
      falhar(t->errorString());
      return {};
    }
    dir = t->path();
    temporarias.push_back(std::move(t));
  }
  const bool ok = gerar(dir, movimentos, contas);
  plat::setProgramFolder(anterior);
  // A failure is not remembered, so a later call for this size tries again.
  if (!ok) return {};
  return feitas[tamanho] = dir;
}

bool usar(qint64 movimentos, qint64 contas) {
  const QString p = pasta(movimentos, contas);
  if (p.isEmpty()) return false;
  // Set on every call, even for a remembered folder, because another benchmark may have switched
  // it meanwhile.
  plat::setProgramFolder(p);
  return true;
}

bool usarFicheiros(const QList<dataset::Ficheiro>& ficheiros) {
  static std::vector<std::unique_ptr<QTemporaryDir>> temporarias;
  auto t = std::make_unique<QTemporaryDir>();
  if (!t->isValid()) return falhar(t->errorString());
  for (const dataset::Ficheiro& f : ficheiros)
    if (!escrever(t->path(), f.nome, f.dados)) return false;
  // Switched only once every file is written; on an earlier failure the program folder is
  // unchanged and the temporary one is deleted with t.
  plat::setProgramFolder(t->path());
  temporarias.push_back(std::move(t));
  return true;
}

double segundosCpu() {
  // Counts the calling thread alone; work done on other threads does not show.
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double segundosCat(const QStringList& ficheiros, double* cpu) {
  // Allocated before the clocks start, so its cost stays out of the floor.
  std::vector<char> buf(size_t(128) << 10);
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = segundosCpu();
  for (const QString& f : ficheiros) {
    const int fd = ::open(QFile::encodeName(plat::resolvePath(f)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    // Ends at end of file and on a read error alike; the bytes are discarded.
    while (::read(fd, buf.data(), buf.size()) > 0) {
    }
    ::close(fd);
  }
  if (cpu) *cpu = segundosCpu() - c0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Taken by value because nth_element reorders it. For 4, 1, 3, 2 the upper middle is 3 and the
// largest value before it is 2, giving 2.5.
double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  const size_t m = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + qsizetype(m), v.end());
  if (v.size() % 2) return v[m];
  return (v[m] + *std::max_element(v.begin(), v.begin() + qsizetype(m))) / 2;
}

}  // namespace benchdados
