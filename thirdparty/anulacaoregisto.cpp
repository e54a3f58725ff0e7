#include "thirdparty/anulacaoregisto.h"

#include <QFileInfo>

#include <cmath>

#include "platform/format.h"
#include "platform/recordfile.h"
#include "thirdparty/entidades.h"
#include "thirdparty/reconstrucaoentidades.h"

namespace {

QString nome(const char* n) { return QString::fromLatin1(n); }

// The name of entity codint, read alone (one look-up needs one record); empty when the
// number names no record of the file.
QString nomeEntidade(qint32 codint) {
  const plat::RecordFile f(nome(kFicheiroEntidades), kRegRecEnt.length(), plat::RecordFile::ReadOnly);
  if (!f.isOpen() || codint < 1 || codint > f.count()) return {};
  return f.read(kRegRecEnt, codint).Nome;
}

// The register's bytes with the state set to annulled; every other byte as read (a text
// decoded and encoded again could differ from what was stored).
QByteArray comEstadoAnulado(QByteArray bytes) {
  RegEntHis anulado;
  anulado.Situacao = kRegistoEntAnulado;
  const QByteArray codificado = kRegEntHis.encode(anulado);
  for (const plat::FieldInfo& c : kRegEntHis.fields())
    if (qstrcmp(c.name, "Situacao") == 0) bytes.replace(c.offset, c.width, codificado.mid(c.offset, c.width));
  return bytes;
}

}  // namespace

PedidoRegistoEnt LerPedidoRegistoEnt(const QString& texto, qint32 contagem) {
  PedidoRegistoEnt p;
  bool ok = false;
  const double v = plat::parseNumber(texto, &ok);
  if (!ok || !std::isfinite(v) || v != std::floor(v) || v < 1 || v > contagem) return p;
  const qint32 n = qint32(v);
  {
    const plat::RecordFile f(nome(kFicheiroRegistosEntidades), kRegEntHis.length(), plat::RecordFile::ReadOnly);
    if (!f.isOpen()) {
      p.estado = EstadoPedidoRegistoEnt::FalhaLeitura;
      p.erro = TextoFalhaLeitura(nome(kFicheiroRegistosEntidades), f.errorString());
      return p;
    }
    if (n > f.count()) return p;  // the file is shorter than when the window opened
    p.reg = f.read(kRegEntHis, n);
  }
  p.numero = n;
  if (!p.reg.valido()) {
    p.estado = EstadoPedidoRegistoEnt::JaAnulado;
    return p;
  }
  p.estado = EstadoPedidoRegistoEnt::Valido;
  p.entidade = nomeEntidade(p.reg.codint);
  p.designacao = DesignacaoDe(LerDesignacoes(), p.reg.TipoDoc);
  return p;
}

// The register is written first, then the totals: a stop between them leaves totals that
// still hold the register's amounts, which the rebuild of the totals sets right; the other
// order could leave a valid register already taken off the totals, and annulling it again
// would take it off twice.
AnulacaoRegistoEnt AnularRegistoEnt(qint32 numero) {
  AnulacaoRegistoEnt r;
  RegEntHis reg;
  {
    plat::RecordFile f(nome(kFicheiroRegistosEntidades), kRegEntHis.length());
    if (!f.isOpen()) {
      r.erro = TextoFalhaLeitura(nome(kFicheiroRegistosEntidades), f.errorString());
      return r;
    }
    if (numero < 1 || numero > f.count()) {
      r.erro = QStringLiteral("Nº de Registo Inexistente ou Inválido");
      return r;
    }
    // Read again: a register annulled since it was shown is not taken off twice.
    const QByteArray lido = f.readRaw(numero);
    reg = kRegEntHis.decode(lido);
    if (!reg.valido()) {
      r.jaAnulado = true;
      r.erro = QStringLiteral("O registo já foi anulado.");
      return r;
    }
    if (!f.writeRaw(numero, comEstadoAnulado(lido))) {
      r.erro = plat::writeFailureText(nome(kFicheiroRegistosEntidades), f.errorString());
      return r;
    }
    r.registo = true;
  }

  // An entity with no totals record (0, negative, past the end of "EntCcr.db_") has no
  // totals to change; the file is not created for it.
  RegEntCcr totais;
  {
    const plat::RecordFile t(nome(kFicheiroTotaisEntidades), kRegEntCcr.length(), plat::RecordFile::ReadOnly);
    if (!t.isOpen() && QFileInfo::exists(t.path())) {
      r.erro = TextoFalhaLeitura(nome(kFicheiroTotaisEntidades), t.errorString());
      return r;
    }
    if (!t.isOpen() || reg.codint < 1 || reg.codint > t.count()) {
      r.ok = true;
      return r;
    }
    totais = t.read(kRegEntCcr, reg.codint);
  }
  totais.Debitos -= reg.Debito;
  totais.Creditos -= reg.Credito;
  const QString falha = plat::writeRecordText(nome(kFicheiroTotaisEntidades), kRegEntCcr, reg.codint, totais);
  if (!falha.isEmpty()) {
    r.erro = falha;
    return r;
  }
  r.totais = true;
  r.ok = true;
  return r;
}
