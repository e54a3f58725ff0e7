#pragma once
// What the bank tests share: issued cheques written from a short table.
#include <QByteArray>
#include <QDate>

#include <vector>

#include "bank/ficheiros/bancoficheiros.h"
#include "platform/testsupport/testsupport.h"
#include "tools/dataset/conjunto.h"

namespace bancotestes {

struct Ch {
  const char* data;
  qint16 conta;
  const char* numero;
  double valor;
  const char* beneficiario;
  float sit = 0;
};

// "BNK_CH.db_" bytes, record numbers in table order.
inline QByteArray ficheiroCheques(const std::vector<Ch>& cs) {
  QByteArray b;
  int n = 0;
  for (const Ch& c : cs) {
    banco::RegChequeEmitido r;
    r.NReg = ++n;
    r.Data = QString::fromLatin1(c.data);
    r.CodInt = c.conta;
    r.NCheque = QString::fromLatin1(c.numero);
    r.Valor = c.valor;
    r.Beneficiario = QString::fromUtf8(c.beneficiario);
    r.Sit = c.sit;
    b += banco::kRegChequeEmitido.encode(r);
  }
  return b;
}

// The demo data set of that day, written into the program folder; false when it cannot be made.
inline bool escreverDemo(const calvtest::TempProgramFolder& pasta, const QDate& hoje) {
  dataset::Opcoes o;
  o.hoje = hoje;
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  return erro.isEmpty();
}

}  // namespace bancotestes
