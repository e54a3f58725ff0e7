#pragma once
// Small entity, register and totals records for the annulment and rebuild tests.
#include <QByteArray>
#include <QString>

#include "terceiros/entidadesficheiros.h"

namespace trc51teste {

inline QByteArray entidade(qint32 n, const QString& nome) {
  RegRecEnt e;
  e.codint = n;
  e.Nome = nome;
  e.Tipo = kEntidadeCliente;
  e.Activo = kEntidadeActiva;
  return kRegRecEnt.encode(e);
}

inline QByteArray registo(qint32 n, qint32 codint, double deb, double cre, float sit = kRegistoEntValido,
                          float tipoDoc = 2) {
  RegEntHis r;
  r.NReg = n;
  r.Data = QStringLiteral("03-02-2026");
  r.codint = codint;
  r.TipoDoc = tipoDoc;
  r.NDoc = QString::number(100 + n);
  r.Debito = deb;
  r.Credito = cre;
  r.Situacao = sit;
  return kRegEntHis.encode(r);
}

inline QByteArray totais(qint32 codint, double deb, double cre) {
  RegEntCcr t;
  t.codint = codint;
  t.Debitos = deb;
  t.Creditos = cre;
  return kRegEntCcr.encode(t);
}

inline RegEntCcr totaisDe(const QByteArray& ficheiro, qint32 n) {
  return kRegEntCcr.decode(ficheiro.mid((n - 1) * kRegEntCcr.length(), kRegEntCcr.length()));
}

inline QByteArray designacoes() {
  RegRecDocs d;
  d.Designacao = QStringLiteral("Recibo");
  QByteArray b = kRegRecDocs.encode(d);
  d.Designacao = QStringLiteral("Factura");
  return b + kRegRecDocs.encode(d);
}

}  // namespace trc51teste
