#pragma once
// What the statement's tests share: bank movements written from a short table.
#include <QByteArray>
#include <QString>

#include <vector>

#include "bank/ficheiros/movbancarios.h"

namespace extractotestes {

struct Mov {
  const char* data;
  const char* valor;  // value date
  qint16 conta;
  double deb, cre;
  float doc = 2;
  float sit = 1;
  double nreg = -1;  // -1: the record number
};

// "BNK_His.Db_" bytes, record numbers in table order; NDoc "D" and the record number.
inline QByteArray ficheiroMovimentos(const std::vector<Mov>& ms) {
  QByteArray b;
  int n = 0;
  for (const Mov& m : ms) {
    banco::RegMovBancario r;
    ++n;
    r.NReg = m.nreg < 0 ? n : m.nreg;
    r.DataMov = QString::fromLatin1(m.data);
    r.DataValor = QString::fromLatin1(m.valor);
    r.CodInt = m.conta;
    r.Doc = m.doc;
    r.NDoc = QStringLiteral("D%1").arg(n);
    r.Deb = m.deb;
    r.Cre = m.cre;
    r.sit = m.sit;
    b += banco::kRegMovBancario.encode(r);
  }
  return b;
}

}  // namespace extractotestes
