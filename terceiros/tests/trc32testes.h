#pragma once
// Fixtures of the third parties' diary: entities, designations and registers written as
// record files into the program folder.
#include <QString>

#include <initializer_list>

#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace trc32testes {

struct Reg {
  qint32 nreg;
  const char* data;
  qint32 codint;
  float tipo;
  const char* ndoc;
  double deb, cre;
  float sit = terceiros::kRegistoEntValido;
};

inline QByteArray registo(const Reg& r) {
  terceiros::RegEntHis h;
  h.NReg = r.nreg;
  h.Data = QString::fromUtf8(r.data);
  h.codint = r.codint;
  h.TipoDoc = r.tipo;
  h.NDoc = QString::fromUtf8(r.ndoc);
  h.Debito = r.deb;
  h.Credito = r.cre;
  h.Situacao = r.sit;
  return terceiros::kRegEntHis.encode(h);
}

inline void escreverRegistos(const calvtest::TempProgramFolder& p, std::initializer_list<Reg> regs) {
  QByteArray b;
  for (const Reg& r : regs) b += registo(r);
  p.write(QString::fromLatin1(terceiros::kFicheiroRegistosEntidades), b);
}

// Entity i + 1 of each name, active.
inline void escreverEntidades(const calvtest::TempProgramFolder& p, std::initializer_list<const char*> nomes) {
  QByteArray b;
  qint32 n = 0;
  for (const char* nome : nomes) {
    terceiros::RegRecEnt e;
    e.codint = ++n;
    e.Codigo = QString::number(n);
    e.Nome = QString::fromUtf8(nome);
    e.Tipo = terceiros::kEntidadeCliente;
    e.Activo = terceiros::kEntidadeActiva;
    b += terceiros::kRegRecEnt.encode(e);
  }
  p.write(QString::fromLatin1(terceiros::kFicheiroEntidades), b);
}

// Designations 1.. as given, the rest of the file absent.
inline void escreverDesignacoes(const calvtest::TempProgramFolder& p, std::initializer_list<const char*> nomes) {
  QByteArray b;
  for (const char* nome : nomes) b += terceiros::kRegRecDocs.encode(terceiros::RegRecDocs{QString::fromUtf8(nome), 1});
  p.write(QString::fromLatin1(terceiros::kFicheiroDocumentos), b);
}

}  // namespace trc32testes
