#pragma once
// Hand-made records of the diary, the cash book and the bank movements for the report
// tests: a few lines give the bytes of a small file.
#include <QByteArray>

#include <initializer_list>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/envio.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace movtestes {

struct Mov {
  double reg;
  const char* data;
  double receita, despesa;
  float estado = 0;
  const char* codigo = "611";
  double codInt = 1;
  float tipo = 1;
  const char* numDoc = "";
  const char* historico = "mov";
};

inline QByteArray diario(std::initializer_list<Mov> movs) {
  QByteArray b;
  for (const Mov& m : movs) {
    contas::RegDiario r;
    r.NumRegisto = m.reg;
    r.Data = QString::fromLatin1(m.data);
    r.CodInt = m.codInt;
    r.Codigo = QString::fromLatin1(m.codigo);
    r.TipoDocumento = m.tipo;
    r.Receita = plat::Currency::fromDouble(m.receita);
    r.Despesa = plat::Currency::fromDouble(m.despesa);
    r.NumDocumento = QString::fromUtf8(m.numDoc);
    r.Historico = QString::fromUtf8(m.historico);
    r.Estado = m.estado;
    b += contas::kRegDiario.encode(r);
  }
  return b;
}

struct Cx {
  double nreg;
  const char* data;
  double entra, sai;
  float sit = 0;
};
inline QByteArray bytesCaixa(std::initializer_list<Cx> movs) {
  QByteArray b;
  for (const Cx& m : movs) {
    caixa::RegCaxHis r;
    r.NReg = m.nreg;
    r.Data = QString::fromLatin1(m.data);
    r.Mov = m.entra ? caixa::kCaixaEntrada : caixa::kCaixaSaida;
    r.VEnt = m.entra;
    r.VSai = m.sai;
    r.Sit = m.sit;
    b += caixa::kRegCaxHis.encode(r);
  }
  return b;
}

struct Bk {
  double nreg;
  const char* dataMov;
  const char* dataValor;
  double deb, cre;
  float sit = 1;
};
inline QByteArray banco(std::initializer_list<Bk> movs) {
  QByteArray b;
  for (const Bk& m : movs) {
    banco::RegMovBancario r;
    r.NReg = m.nreg;
    r.DataMov = QString::fromLatin1(m.dataMov);
    r.DataValor = QString::fromLatin1(m.dataValor);
    r.CodInt = 1;
    r.Deb = m.deb;
    r.Cre = m.cre;
    r.sit = m.sit;
    b += banco::kRegMovBancario.encode(r);
  }
  return b;
}

// The chart of accounts: record n holds internal number codInt (0 for a record without an
// account), its code, description and status.
struct Ct {
  double codInt;
  const char* codigo;
  const char* nome;
  float sit = 0;
};
inline QByteArray contas(std::initializer_list<Ct> cts) {
  QByteArray b;
  for (const Ct& c : cts) {
    contas::RegConta r;
    r.CodInt = c.codInt;
    r.Codigo = QString::fromLatin1(c.codigo);
    r.Designacao = QString::fromUtf8(c.nome);
    r.Sit = c.sit;
    b += contas::kRegConta.encode(r);
  }
  return b;
}

// The document types: record n holds its number (below 1 for one not offered) and text.
struct Dc {
  qint16 numero;
  const char* descricao;
};
inline QByteArray documentos(std::initializer_list<Dc> dcs) {
  QByteArray b;
  for (const Dc& d : dcs) {
    contas::RegDocumento r;
    r.Numero = d.numero;
    r.Descricao = QString::fromUtf8(d.descricao);
    b += contas::kRegDocumento.encode(r);
  }
  return b;
}

// A listing's program folder: a header block of one text ("Clube da Ribeira") and, unless
// told otherwise, listing colours 1..7 all told apart with the heads' command "cab.bmp".
inline constexpr const char* kCabecalhoTeste = "Clube da Ribeira";
inline void pastaListagem(const calvtest::TempProgramFolder& pasta, bool coresDistintas = true) {
  impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalhoTeste));
  t.BackStile = -1;
  pasta.write(QString::fromLatin1(impressao::kCabecalhoListagens), impressao::kRegItemCabecalho.encode(t));
  if (!coresDistintas) return;
  impressao::RegCorListagem c;
  c.CorTextoColunas = 1;
  c.CorFundoColunas = 2;
  c.CorTextoDados = 3;
  c.CorFundoDados = 4;
  c.CorBordaDados = 5;
  c.CorBordaColunas = 6;
  c.CorTextoTitulo = 7;
  c.ComandoColunas = QStringLiteral("cab.bmp");
  pasta.write(QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(c));
}

}  // namespace movtestes
