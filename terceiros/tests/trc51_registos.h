/*
 * Encodes entity, register, totals and designation records as byte arrays, which tests join with +
 * and write as whole data files. Fields with no argument take a fixed or default value, so a test
 * states just what it varies. One helper works backwards, decoding a numbered record from a totals
 * file's bytes.
 */
#pragma once
// Small entity, register and totals records for the annulment and rebuild tests.
#include <QByteArray>
#include <QString>

#include "terceiros/ficheiros/entidadesficheiros.h"

namespace trc51teste {

inline QByteArray entidade(qint32 n, const QString& nome) {
  terceiros::RegRecEnt e;
  e.codint = n;
  e.Nome = nome;
  e.Tipo = terceiros::kEntidadeCliente;
  e.Activo = terceiros::kEntidadeActiva;
  return terceiros::kRegRecEnt.encode(e);
}

inline QByteArray registo(qint32 n, qint32 codint, double deb, double cre, float sit = terceiros::kRegistoEntValido,
                          float tipoDoc = 2) {
  terceiros::RegEntHis r;
  r.NReg = n;
  r.Data = QStringLiteral("03-02-2026");
  r.codint = codint;
  r.TipoDoc = tipoDoc;
  r.NDoc = QString::number(100 + n);
  r.Debito = deb;
  r.Credito = cre;
  r.Situacao = sit;
  return terceiros::kRegEntHis.encode(r);
}

inline QByteArray totais(qint32 codint, double deb, double cre) {
  terceiros::RegEntCcr t;
  t.codint = codint;
  t.Debitos = deb;
  t.Creditos = cre;
  return terceiros::kRegEntCcr.encode(t);
}

// Record numbers start at 1: with 20-byte records, n = 2 reads bytes 20 to 39.
inline terceiros::RegEntCcr totaisDe(const QByteArray& ficheiro, qint32 n) {
  return terceiros::kRegEntCcr.decode(ficheiro.mid((n - 1) * terceiros::kRegEntCcr.length(), terceiros::kRegEntCcr.length()));
}

// Recibo is record 1 and Factura record 2, the type registo gives by default.
inline QByteArray designacoes() {
  terceiros::RegRecDocs d;
  d.Designacao = QStringLiteral("Recibo");
  QByteArray b = terceiros::kRegRecDocs.encode(d);
  d.Designacao = QStringLiteral("Factura");
  return b + terceiros::kRegRecDocs.encode(d);
}

}  // namespace trc51teste
