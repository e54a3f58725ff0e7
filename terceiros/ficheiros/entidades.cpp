/*
 * Reads the entities and the document designations into tables and looks names up in them by the
 * numbers that registers carry. The lookups check each number first, so one that fits no element
 * yields nullptr or an empty text.
 */
#include "terceiros/ficheiros/entidades.h"

#include <cmath>

#include "platform/recordfile.h"
#include "platform/recordscan.h"

namespace terceiros {

std::vector<RegRecEnt> LerEntidades() {
  std::vector<RegRecEnt> out;
  const plat::RecordView v(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.length());
  if (!v.isOpen()) return out;
  out.reserve(size_t(v.count()));
  // Records are appended in file order, which is what lets EntidadeDe find entity n at element n -
  // 1.
  v.forEach([&](qint64, const char* p) { out.push_back(kRegRecEnt.decode(p)); });
  return out;
}

const RegRecEnt* EntidadeDe(const std::vector<RegRecEnt>& entidades, qint64 codint) {
  // The lower test matters for 0, which would pass the size test and then index element -1.
  if (codint < 1 || quint64(codint) > entidades.size()) return nullptr;
  return &entidades[size_t(codint - 1)];
}

QString NomeEntidade(const std::vector<RegRecEnt>& entidades, qint64 codint) {
  const RegRecEnt* e = EntidadeDe(entidades, codint);
  return e ? e->Nome : QString();
}

QString TextoFalhaLeitura(const QString& ficheiro, const QString& razao) {
  return plat::readFailureText(ficheiro, razao);
}

Designacoes LerDesignacoes() {
  Designacoes d;
  const plat::RecordFile f(QString::fromLatin1(kFicheiroDocumentos), kRegRecDocs.length(), plat::RecordFile::ReadOnly);
  if (!f.isOpen()) return d;
  for (int i = 0; i < kDesignacoes; ++i) d[size_t(i)] = f.read(kRegRecDocs, i + 1).Designacao;
  return d;
}

QString DesignacaoDe(const Designacoes& d, double tipoDoc) {
  // The checks come before the cast to an index: 3 gives element 2, while 2.5, 0, 11 and NaN give
  // an empty text.
  if (!std::isfinite(tipoDoc) || tipoDoc < 1 || tipoDoc > kDesignacoes || tipoDoc != std::floor(tipoDoc)) return {};
  return d[size_t(tipoDoc) - 1];
}

}  // namespace terceiros
