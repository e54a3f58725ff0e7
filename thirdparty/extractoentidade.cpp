/*
 * Builds an entity's statement in one pass over the registers. Valid registers of the chosen
 * entity dated before the period are summed into the opening balance, those inside it are kept,
 * and later ones are passed over. The kept ones are then sorted by day and turned into text rows
 * with a running balance, headed by an opening row when that balance is not zero. A separate
 * function fills the list of active entities to choose from.
 */
#include "thirdparty/extractoentidade.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

#include "common/datas.h"
#include "platform/format.h"
#include "platform/recordscan.h"

namespace {

// Offsets read before decoding (the layout in entidadesficheiros.h; its test pins them).
constexpr int kOffCodint = 14, kOffSituacao = 47;

const QString kFormatoValor = QStringLiteral("###,##0.00");

QString valor(double v) { return plat::Format(v, kFormatoValor); }
QString valor(plat::Currency c) { return valor(c.toDouble()); }

// An amount as its grid cell shows it, to the cent.
plat::Currency mostrado(double v) { return plat::Currency::fromDouble(plat::amountShown(v)); }

struct Registo {
  double serial = 0;
  RegEntHis reg;
};

QString nomeTipo(float tipo) {
  if (tipo == kEntidadeCliente) return QStringLiteral("Cliente / Patrocinador");
  if (tipo == kEntidadeFornecedor) return QStringLiteral("Fornecedor");
  if (tipo == kEntidadeEstado) return QStringLiteral("Estado");
  return {};
}

}  // namespace

// A progress callback that returns false stops the walk, and the result then comes back marked
// interrupted, with no rows.
ExtractoEntidade CalcularExtractoEntidade(const plat::RecordView& registos, const ConsultaExtractoEntidade& c,
                                          const Designacoes& designacoes,
                                          const ProgressoExtractoEntidadeFn& progresso) {
  ExtractoEntidade ex;
  const qint64 total = registos.count();
  const double desde = ValorData(c.desde), ate = ValorData(c.ate);
  // A number that is no whole entity above 0 names no entity's registers.
  const bool escolhida = std::isfinite(c.entidade) && c.entidade >= 1 && c.entidade <= 2147483647.0 &&
                         c.entidade == std::floor(c.entidade);
  // The 0 is never compared with a register, because escolhida is tested first in the walk.
  // Without a chosen entity the registers are still counted and progress still reported, but none
  // is taken.
  const qint32 entidade = escolhida ? qint32(c.entidade) : 0;
  std::vector<Registo> regs;
  registos.forEach([&](qint64 n, const char* p) {
    ex.lidos = n;
    if (progresso && (n % kPassoExtractoEntidade == 0 || n == total) && !progresso(n, total)) {
      ex.interrompido = true;
      return false;
    }
    // Both tests read the raw bytes, so only the registers of this entity that are valid pay for a
    // full decode.
    if (!escolhida || qFromLittleEndian<qint32>(p + kOffCodint) != entidade ||
        qFromLittleEndian<float>(p + kOffSituacao) != kRegistoEntValido)
      return true;
    Registo r;
    r.reg = kRegEntHis.decode(p);
    r.serial = ValorData(r.reg.Data);
    if (r.serial < desde) {
      ex.anterior += plat::Currency::fromDouble(r.reg.Debito);
      ex.anterior -= plat::Currency::fromDouble(r.reg.Credito);
    } else if (r.serial <= ate) {
      regs.push_back(std::move(r));
    }
    return true;
  });
  if (ex.interrompido) return ex;

  // By day alone: same-day registers keep their file order.
  std::stable_sort(regs.begin(), regs.end(), [](const Registo& a, const Registo& b) { return a.serial < b.serial; });
  // An opening balance of exactly zero adds no row, even when earlier registers exist and cancel
  // out.
  const bool comAnterior = ex.anterior != plat::Currency{};
  ex.linhas.reserve(regs.size() + (comAnterior ? 1 : 0));
  plat::Currency saldo;
  // The balance adds the amounts as shown, so the printed column adds up by hand. Rows must be
  // appended in their final order: a debit of 100.00 and then a credit of 30.00 show 100.00 and
  // 70.00.
  auto acrescentar = [&](LinhaExtractoEntidade l, double debito, double credito) {
    saldo += mostrado(debito);
    saldo -= mostrado(credito);
    l[6] = valor(saldo);
    ex.linhas.push_back(std::move(l));
  };
  if (comAnterior) {
    // First whatever the dates (a register dated before 1900 has a serial below 0).
    const plat::Currency zero;
    LinhaExtractoEntidade l;
    l[0] = QStringLiteral("0");
    l[2] = kTextoSaldoAnteriorEntidade;
    // The opening balance goes on one side only, always as a positive amount: -25.50 gives debit
    // 0, credit 25.50 and a first running balance of -25.50.
    const double debito = (ex.anterior > zero ? ex.anterior : zero).toDouble();
    const double credito = (ex.anterior < zero ? -ex.anterior : zero).toDouble();
    l[4] = valor(debito);
    l[5] = valor(credito);
    l[7] = QStringLiteral("0");
    acrescentar(std::move(l), debito, credito);
  }
  for (const Registo& r : regs) {
    LinhaExtractoEntidade l;
    l[0] = QString::number(r.reg.NReg);
    l[1] = r.reg.Data;
    // The type converted to a whole number, as the designations are numbered.
    if (std::isfinite(r.reg.TipoDoc)) l[2] = DesignacaoDe(designacoes, plat::roundHalfEven(r.reg.TipoDoc));
    l[3] = r.reg.NDoc;
    l[4] = valor(r.reg.Debito);
    l[5] = valor(r.reg.Credito);
    l[7] = QString::number(qint64(r.serial));
    acrescentar(std::move(l), r.reg.Debito, r.reg.Credito);
  }
  return ex;
}

ExtractoEntidade CalcularExtractoEntidade(const ConsultaExtractoEntidade& c,
                                          const ProgressoExtractoEntidadeFn& progresso) {
  const plat::RecordView v(QString::fromLatin1(kFicheiroRegistosEntidades), kRegEntHis.length());
  // A register file that is not open gives an empty statement, and the designations are not read.
  if (!v.isOpen()) return {};
  return CalcularExtractoEntidade(v, c, LerDesignacoes(), progresso);
}

std::vector<LinhaEntidadeExtracto> LinhasEntidadesExtracto(const std::vector<RegRecEnt>& entidades) {
  std::vector<LinhaEntidadeExtracto> out;
  for (size_t i = 0; i < entidades.size(); ++i) {
    const RegRecEnt& e = entidades[i];
    if (!e.activa()) continue;
    LinhaEntidadeExtracto l;
    l[0] = e.Codigo;
    l[1] = e.Nome;
    l[2] = e.Morada1;
    l[3] = e.Localidade;
    // The number is the entity's position in the file, counted from 1 with the inactive ones
    // included. If the second is inactive, the rows carry 1 and 3, so it must not be replaced by
    // the row index.
    l[4] = QString::number(i + 1);
    l[5] = plat::Format(e.Tipo, QString());
    l[6] = nomeTipo(e.Tipo);
    out.push_back(std::move(l));
  }
  return out;
}
