#include "bench/dados_bench_terceiros.h"

#include <QtEndian>

#include "documents/documentosficheiros.h"
#include "terceiros/entidadesficheiros.h"
#include "terceiros/reconstrucaoentidades.h"

namespace benchdados {

namespace {

// A 4-byte record number or link at `offset` of each record moved by `desvio`; a 0 (no
// link) stays 0.
void desviar(QByteArray& ficheiro, int comprimento, int offset, qint64 desvio) {
  char* p = ficheiro.data();
  for (qsizetype o = 0; o + comprimento <= ficheiro.size(); o += comprimento) {
    const qint32 n = qFromLittleEndian<qint32>(p + o + offset);
    if (n != 0) qToLittleEndian<qint32>(qint32(n + desvio), p + o + offset);
  }
}

dataset::Ficheiro tirar(QList<dataset::Ficheiro>& fs, const char* nome) {
  for (qsizetype i = 0; i < fs.size(); ++i)
    if (fs[i].nome.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return fs.takeAt(i);
  return {QString::fromLatin1(nome), {}};
}

}  // namespace

CopiaTerceiros terceirosDaCopia(const dataset::Modelo& s, DesviosTerceiros& d) {
  constexpr int nregHis = plat::offsetOf(kRegEntHis, "NReg"), ultimo = plat::offsetOf(kRegRecEnt, "UltimoRegisto"),
                nregCab = plat::offsetOf(kRegRecCab, "NReg"), primeiraLinha = plat::offsetOf(kRegRecCab, "NPLin"),
                ultimaLinha = plat::offsetOf(kRegRecCab, "NULin"), nregLin = plat::offsetOf(kRegRecLin, "NReg");
  CopiaTerceiros c;
  QList<dataset::Ficheiro> ent = dataset::ficheirosEntidades(s);
  dataset::Ficheiro registos = tirar(ent, kFicheiroRegistosEntidades);
  dataset::Ficheiro entidades = tirar(ent, kFicheiroEntidades);
  desviar(registos.dados, kRegEntHis.length(), nregHis, d.registos);
  desviar(entidades.dados, kRegRecEnt.length(), ultimo, d.registos);
  d.registos += registos.dados.size() / kRegEntHis.length();
  c.juntar.push_back(std::move(registos));
  c.ultima.push_back(std::move(entidades));
  c.ultima.push_back(tirar(ent, kFicheiroDocumentos));
  ent.clear();

  QList<dataset::Ficheiro> docs = dataset::ficheirosDocumentos(s);
  dataset::Ficheiro cab = tirar(docs, kFicheiroCabecalhosDoc), lin = tirar(docs, kFicheiroLinhasDoc);
  desviar(cab.dados, kRegRecCab.length(), nregCab, d.cabecalhos);
  desviar(cab.dados, kRegRecCab.length(), primeiraLinha, d.linhas);
  desviar(cab.dados, kRegRecCab.length(), ultimaLinha, d.linhas);
  desviar(lin.dados, kRegRecLin.length(), nregLin, d.linhas);
  d.cabecalhos += cab.dados.size() / kRegRecCab.length();
  d.linhas += lin.dados.size() / kRegRecLin.length();
  c.juntar.push_back(std::move(cab));
  c.juntar.push_back(std::move(lin));
  return c;
}

QString reconstruirTotaisEntidades() {
  const ReconstrucaoTotaisEnt r = ReconstruirTotaisEntidades();
  return r.ok ? QString() : (r.erro.isEmpty() ? QStringLiteral("falhou") : r.erro);
}

}  // namespace benchdados
