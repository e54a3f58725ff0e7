#pragma once
// Hand-made cash, bank, entity, register and asset records for the balance tests: a few
// lines give the bytes of a small file.
#include <QByteArray>
#include <QString>

#include <initializer_list>

#include "assets/ficheiros/imoveis.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

// The diary's headers name another "kFicheiroDocumentos", so the cash and bank records are
// made here rather than with the diary's test records.
namespace balancotestes {

struct Cx {
  double nreg;
  const char* data;
  double entra, sai;
  float sit = caixa::kCaixaValido;
};
inline QByteArray bytesCaixa(std::initializer_list<Cx> cxs) {
  QByteArray b;
  for (const Cx& c : cxs) {
    caixa::RegCaxHis r;
    r.NReg = c.nreg;
    r.Data = QString::fromLatin1(c.data);
    r.VEnt = c.entra;
    r.VSai = c.sai;
    r.Sit = c.sit;
    b += caixa::kRegCaxHis.encode(r);
  }
  return b;
}

struct Bk {
  double nreg;
  const char* dataMov;
  const char* dataValor;
  double deb, cre;
  float sit = banco::kMovBancarioValido;
};
inline QByteArray banco(std::initializer_list<Bk> bks) {
  QByteArray b;
  for (const Bk& k : bks) {
    banco::RegMovBancario r;
    r.NReg = k.nreg;
    r.DataMov = QString::fromLatin1(k.dataMov);
    r.DataValor = QString::fromLatin1(k.dataValor);
    r.Deb = k.deb;
    r.Cre = k.cre;
    r.sit = k.sit;
    b += banco::kRegMovBancario.encode(r);
  }
  return b;
}

// Entity i (from 1) at record i, of a type, active unless told.
struct En {
  float tipo;
  float activo = terceiros::kEntidadeActiva;
};
inline QByteArray entidades(std::initializer_list<En> ens) {
  QByteArray b;
  qint32 n = 0;
  for (const En& e : ens) {
    terceiros::RegRecEnt r;
    r.codint = ++n;
    r.Nome = QStringLiteral("Entidade %1").arg(n);
    r.Tipo = e.tipo;
    r.Activo = e.activo;
    b += terceiros::kRegRecEnt.encode(r);
  }
  return b;
}

// Register i (from 1) numbered i.
struct Rg {
  const char* data;
  qint32 entidade;
  double debito, credito;
  float situacao = terceiros::kRegistoEntValido;
};
inline QByteArray registos(std::initializer_list<Rg> rgs) {
  QByteArray b;
  qint32 n = 0;
  for (const Rg& g : rgs) {
    terceiros::RegEntHis r;
    r.NReg = ++n;
    r.Data = QString::fromLatin1(g.data);
    r.codint = g.entidade;
    r.Debito = g.debito;
    r.Credito = g.credito;
    r.Situacao = g.situacao;
    b += terceiros::kRegEntHis.encode(r);
  }
  return b;
}

// Asset i (from 1) numbered i, active unless told.
struct Im {
  const char* data;
  qint16 vida;
  double valor;
  float estado = imobilizado::EstadoActivo;
};
inline QByteArray imoveis(std::initializer_list<Im> ims) {
  QByteArray b;
  qint32 n = 0;
  for (const Im& i : ims) {
    imobilizado::RegImovel r;
    r.Numero = ++n;
    r.Descricao = QStringLiteral("Bem %1").arg(n);
    r.DataAquisicao = QString::fromLatin1(i.data);
    r.Duracao = i.vida;
    r.Valor = i.valor;
    r.Estado = i.estado;
    b += imobilizado::kRegImovel.encode(r);
  }
  return b;
}

}  // namespace balancotestes
