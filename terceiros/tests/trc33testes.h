#pragma once
// Small entity folders for the statement's tests: registers, entities and designations
// written as their files hold them.
#include <QByteArray>
#include <QString>

#include <initializer_list>

#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace trc33testes {

struct Reg {
  const char* data;
  qint32 entidade;
  double debito, credito;
  float tipo = 2;         // "Factura"
  float situacao = 1;     // valid
  const char* ndoc = "";  // "" gives "D<register>"
};

// "EntHis.db_" bytes: register i (from 1) numbered i.
inline QByteArray registos(std::initializer_list<Reg> regs) {
  QByteArray out;
  qint32 n = 0;
  for (const Reg& r : regs) {
    terceiros::RegEntHis h;
    h.NReg = ++n;
    h.Data = QString::fromLatin1(r.data);
    h.codint = r.entidade;
    h.TipoDoc = r.tipo;
    h.NDoc = *r.ndoc ? QString::fromLatin1(r.ndoc) : QStringLiteral("D%1").arg(n);
    h.Debito = r.debito;
    h.Credito = r.credito;
    h.Situacao = r.situacao;
    out += terceiros::kRegEntHis.encode(h);
  }
  return out;
}

struct Ent {
  const char* codigo;
  const char* nome;
  float tipo;
  float activo = 1;
};

// "RecEnt.db_" bytes: entity i (from 1) at record i, with an address.
inline QByteArray entidades(std::initializer_list<Ent> ents) {
  QByteArray out;
  qint32 n = 0;
  for (const Ent& e : ents) {
    terceiros::RegRecEnt r;
    r.codint = ++n;
    r.Codigo = QString::fromLatin1(e.codigo);
    r.Nome = QString::fromUtf8(e.nome);
    r.Morada1 = QStringLiteral("Rua %1, %2").arg(QString::fromLatin1(e.codigo)).arg(n);
    r.Morada2 = QStringLiteral("Apartado %1").arg(n * 10);
    r.Localidade = QStringLiteral("Ribeira");
    r.Prefixo = QStringLiteral("Exmº Sr.");
    r.Tipo = e.tipo;
    r.Activo = e.activo;
    out += terceiros::kRegRecEnt.encode(r);
  }
  return out;
}

// "Rec_Docs.db_" with "Recibo", "Factura", "Nota de Crédito" as designations 1..3.
inline QByteArray designacoes() {
  QByteArray out;
  for (const char* d : {"Recibo", "Factura", "Nota de Crédito"}) {
    terceiros::RegRecDocs r;
    r.Designacao = QString::fromUtf8(d);
    r.Numero = 10;
    out += terceiros::kRegRecDocs.encode(r);
  }
  return out;
}

}  // namespace trc33testes
