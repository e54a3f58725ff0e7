/*
 * Turns short tables into the bytes of the bank's files and writes each file whole into a
 * temporary program folder. Movements go from Mv rows through ficheiroMovimentos to
 * escreverMovimentos, while escreverContasETipos writes the fixed accounts and kinds they refer
 * to. The two writers are independent and can run in either order.
 */
#pragma once
// What the movement grid tests share: a small bank folder of accounts, kinds and
// movements written from short tables.
#include <QByteArray>

#include <vector>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/movbancarios.h"
#include "platform/testsupport/testsupport.h"

namespace movtestes {

struct Mv {
  const char* data;
  qint16 conta;
  float doc;
  double deb, cre;
  float sit = 1;
  double nreg = -1;  // -1: the record number
  const char* valor = "";
  const char* ndoc = "";
};

inline QByteArray ficheiroMovimentos(const std::vector<Mv>& ms) {
  QByteArray b;
  int n = 0;
  for (const Mv& m : ms) {
    ++n;
    banco::RegMovBancario r;
    // A negative nreg means the place in the table, counted from 1; 0 is written as given, so a
    // row can hold a number that differs from its place.
    r.NReg = m.nreg < 0 ? n : m.nreg;
    r.DataMov = QString::fromLatin1(m.data);
    r.DataValor = QString::fromUtf8(m.valor);
    r.CodInt = m.conta;
    r.Doc = m.doc;
    r.NDoc = QString::fromLatin1(m.ndoc);
    r.Deb = m.deb;
    r.Cre = m.cre;
    r.sit = m.sit;
    b += banco::kRegMovBancario.encode(r);
  }
  return b;
}

inline void escreverMovimentos(const calvtest::TempProgramFolder& pasta, const std::vector<Mv>& ms) {
  pasta.write(QString::fromLatin1(banco::kFicheiroMovBancarios), ficheiroMovimentos(ms));
}

// Accounts 1 "0011" "Banco A" and 2 "0022" "Banco B"; kinds 3 "Depósito" (debit) and
// 21 "Cheque" (credit).
inline void escreverContasETipos(const calvtest::TempProgramFolder& pasta) {
  QByteArray contas;
  const char* numeros[] = {"0011", "0022"};
  const char* bancos[] = {"Banco A", "Banco B"};
  for (int i = 0; i < 2; ++i) {
    banco::RegContaBancaria c;
    c.CodInt = qint16(i + 1);
    c.NumeroConta = QString::fromLatin1(numeros[i]);
    c.NomeBanco = QString::fromLatin1(bancos[i]);
    contas += banco::kRegContaBancaria.encode(c);
  }
  pasta.write(QString::fromLatin1(banco::kFicheiroContasBancarias), contas);
  QByteArray tipos;
  // Each kind gets a record, so code k stands at place k; those other than 3 and 21 keep the
  // default description.
  for (qint16 k = 1; k <= banco::kDescrMovimentos; ++k) {
    banco::RegDescrMovimento d;
    d.Codigo = k;
    if (k == 3) d.Descricao = QStringLiteral("Depósito");
    if (k == 21) d.Descricao = QStringLiteral("Cheque");
    tipos += banco::kRegDescrMovimento.encode(d);
  }
  pasta.write(QString::fromLatin1(banco::kFicheiroDescrMovimentos), tipos);
}

}  // namespace movtestes
