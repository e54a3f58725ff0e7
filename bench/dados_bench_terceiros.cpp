/*
 * Turns one copy of a benchmark data set into files that can follow the copies made before it.
 * terceirosDaCopia takes the entity and document files out of their lists by name, moves the
 * numbers and links inside them by the running counts it is given, and then adds this copy's
 * records to those counts. The copies must therefore be made one after another with the same
 * counts struct.
 */
#include "bench/dados_bench_terceiros.h"

#include <QtEndian>

#include "documents/ficheiros/documentosficheiros.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/ficheiros/reconstrucaoentidades.h"

namespace benchdados {

namespace {

// A 4-byte record number or link at `offset` of each record moved by `desvio`; a 0 (no
// link) stays 0.
void desviar(QByteArray& ficheiro, int comprimento, int offset, qint64 desvio) {
  char* p = ficheiro.data();
  // A trailing piece shorter than one record is left as it is.
  for (qsizetype o = 0; o + comprimento <= ficheiro.size(); o += comprimento) {
    const qint32 n = qFromLittleEndian<qint32>(p + o + offset);
    if (n != 0) qToLittleEndian<qint32>(qint32(n + desvio), p + o + offset);
  }
}

// Takes the file out of the list, so its bytes can be moved on by the caller; a missing name gives
// an empty file, which adds 0 records.
dataset::Ficheiro tirar(QList<dataset::Ficheiro>& fs, const char* nome) {
  for (qsizetype i = 0; i < fs.size(); ++i)
    if (fs[i].nome.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return fs.takeAt(i);
  return {QString::fromLatin1(nome), {}};
}

}  // namespace

CopiaTerceiros terceirosDaCopia(const dataset::Modelo& s, DesviosTerceiros& d) {
  constexpr int nregHis = plat::offsetOf(terceiros::kRegEntHis, "NReg"), ultimo = plat::offsetOf(terceiros::kRegRecEnt, "UltimoRegisto"),
                nregCab = plat::offsetOf(documentos::kRegRecCab, "NReg"), primeiraLinha = plat::offsetOf(documentos::kRegRecCab, "NPLin"),
                ultimaLinha = plat::offsetOf(documentos::kRegRecCab, "NULin"), nregLin = plat::offsetOf(documentos::kRegRecLin, "NReg");
  CopiaTerceiros c;
  QList<dataset::Ficheiro> ent = dataset::ficheirosEntidades(s);
  dataset::Ficheiro registos = tirar(ent, terceiros::kFicheiroRegistosEntidades);
  dataset::Ficheiro entidades = tirar(ent, terceiros::kFicheiroEntidades);
  desviar(registos.dados, terceiros::kRegEntHis.length(), nregHis, d.registos);
  desviar(entidades.dados, terceiros::kRegRecEnt.length(), ultimo, d.registos);
  // Counted only after both shifts: with 100 registers before and 40 here, register 1 becomes 101
  // and the count goes from 100 to 140.
  d.registos += registos.dados.size() / terceiros::kRegEntHis.length();
  c.juntar.push_back(std::move(registos));
  c.ultima.push_back(std::move(entidades));
  c.ultima.push_back(tirar(ent, terceiros::kFicheiroDocumentos));
  ent.clear();

  QList<dataset::Ficheiro> docs = dataset::ficheirosDocumentos(s);
  dataset::Ficheiro cab = tirar(docs, documentos::kFicheiroCabecalhosDoc), lin = tirar(docs, documentos::kFicheiroLinhasDoc);
  desviar(cab.dados, documentos::kRegRecCab.length(), nregCab, d.cabecalhos);
  // A header's line links move by the line count, not the header count, as they point into the
  // lines file.
  desviar(cab.dados, documentos::kRegRecCab.length(), primeiraLinha, d.linhas);
  desviar(cab.dados, documentos::kRegRecCab.length(), ultimaLinha, d.linhas);
  desviar(lin.dados, documentos::kRegRecLin.length(), nregLin, d.linhas);
  d.cabecalhos += cab.dados.size() / documentos::kRegRecCab.length();
  d.linhas += lin.dados.size() / documentos::kRegRecLin.length();
  c.juntar.push_back(std::move(cab));
  c.juntar.push_back(std::move(lin));
  return c;
}

QString reconstruirTotaisEntidades() {
  const terceiros::ReconstrucaoTotaisEnt r = terceiros::ReconstruirTotaisEntidades();
  // A failure without a text still gives "falhou", since an empty result means success.
  return r.ok ? QString() : (r.erro.isEmpty() ? QStringLiteral("falhou") : r.erro);
}

}  // namespace benchdados
