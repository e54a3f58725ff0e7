#include "terceiros/ficheiros/anulacaoregisto.h"

#include <QFileInfo>

#include <cmath>

#include "platform/format.h"
#include "platform/jointsave.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/reconstrucaoentidades.h"

namespace terceiros {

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
  constexpr plat::FieldInfo c = plat::fieldOf(kRegEntHis, "Situacao");
  bytes.replace(c.offset, c.width, codificado.mid(c.offset, c.width));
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

// The register's state and the entity's totals change in one joint save: a failure or a
// kill leaves both as they were, never a register annulled with its amounts still in the
// totals or taken off them twice.
AnulacaoRegistoEnt AnularRegistoEnt(qint32 numero) {
  AnulacaoRegistoEnt r;
  plat::JointSave s;
  const QString historico = nome(kFicheiroRegistosEntidades);
  const qint32 total = s.count(historico, kRegEntHis.length());
  if (!s.failure().isEmpty()) {
    r.erro = s.failure();
    return r;
  }
  if (numero < 1 || numero > total) {
    r.erro = QStringLiteral("Nº de Registo Inexistente ou Inválido");
    return r;
  }
  // Read again: a register annulled since it was shown is not taken off twice.
  const QByteArray lido = s.readRaw(historico, kRegEntHis.length(), numero);
  const RegEntHis reg = kRegEntHis.decode(lido);
  if (!reg.valido()) {
    r.jaAnulado = true;
    r.erro = QStringLiteral("O registo já foi anulado.");
    return r;
  }
  s.writeRaw(historico, kRegEntHis.length(), numero, comEstadoAnulado(lido));

  // An entity with no totals record (0, negative, past the end of "EntCcr.db_") has no
  // totals to change; the file is not created for it.
  const QString totais = nome(kFicheiroTotaisEntidades);
  const bool haTotais = QFileInfo::exists(plat::resolvePath(totais)) && reg.codint >= 1 &&
                        reg.codint <= s.count(totais, kRegEntCcr.length());
  if (haTotais) {
    RegEntCcr t = s.read(totais, kRegEntCcr, reg.codint);
    t.Debitos -= reg.Debito;
    t.Creditos -= reg.Credito;
    s.write(totais, kRegEntCcr, reg.codint, t);
  }
  if (!s.failure().isEmpty() || !s.commit().isEmpty()) {
    r.erro = s.failure();
    return r;
  }
  r.registo = true;
  r.totais = haTotais;
  r.ok = true;
  return r;
}

}  // namespace terceiros
