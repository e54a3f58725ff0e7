/*
 * Walks an entity's registers from the newest back, adding up debits or credits until the sum
 * passes its balance, and turns those dated in the period into rows. Rows are gathered newest
 * first and sorted by date, and only then get their running balance and overdue sum, since both
 * depend on that order. A separate scan lists the entities whose balance is not 0. The overloads
 * without record views check and open the files, then hand over to the ones that do the work.
 */
#include "terceiros/ficheiros/documentospendentes.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <QtEndian>

#include "common/datas.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/recordscan.h"
#include "terceiros/ficheiros/extractoentidade.h"
#include "terceiros/ficheiros/gravarentidade.h"
#include "platform/errosistema.h"

namespace terceiros {

namespace {

using namespace enthis;

const QString kFormato = QStringLiteral("###,##0.00");

QString valor(double v) { return plat::Format(v, kFormato); }

// A failed record read shows here only as a null pointer or a false result, so the reason given is
// the general input/output error.
QString razaoLeitura() { return plat::razaoSistema(EIO); }

// Day serials and day counts are whole; shown without decimals.
QString inteiro(double v) { return QString::number(qint64(v)); }

// An amount as its cell shows it: NaN for the empty cell of one that is no number.
double mostrado(double v) { return std::isfinite(v) ? plat::amountShown(v) : std::nan(""); }

// A row waiting to be sorted. Cells 6 and 12 of its line stay empty until the date order is known.
struct Encontrado {
  double dia = 0;
  qint64 registo = 0;
  double debito = 0, credito = 0;  // as the cells show them
  qint64 atraso = 0;               // D.Vc, days overdue
  LinhaPendente linha;
};

}  // namespace

DocumentosPendentes CalcularDocumentosPendentes(const plat::RecordView& registos, const ConsultaPendentes& c,
                                                const RegRecEnt& ficha, const Designacoes& designacoes,
                                                double hoje) {
  DocumentosPendentes out;
  if (c.entidade < 1 || !registos.isOpen()) return out;
  const bool pagar = c.lado == LadoPendentes::Pagar;
  const qint64 total = registos.count();
  // A stale or damaged link must not lead to a long or wrong read.
  const qint64 inicio = ficha.UltimoRegisto >= 1 && ficha.UltimoRegisto <= total ? ficha.UltimoRegisto : total;
  const double desde = comum::ValorData(c.desde), ate = comum::ValorData(c.ate);
  // The balance is debits minus credits, so a supplier owed 100 has -100; turning the sign gives
  // both sides a limit of 100 to count up to.
  const plat::Currency limite = plat::Currency::fromDouble(pagar ? -c.saldo : c.saldo);
  plat::Currency soma;

  std::vector<Encontrado> achados;
  for (qint64 n = inicio; n >= 1; --n) {
    const char* p = registos.record(n);
    if (!p) {
      // The walk stops at the unreadable register, but the rows already found are still sorted and
      // returned beside the error.
      out.erro = TextoFalhaLeitura(QString::fromLatin1(kFicheiroRegistosEntidades), razaoLeitura());
      break;
    }
    ++out.lidos;
    // Other entities' and annulled registers are most of a long walk: passed over undecoded.
    if (qFromLittleEndian<qint32>(p + kOffCodint) != c.entidade ||
        qFromLittleEndian<float>(p + kOffSituacao) != kRegistoEntValido)
      continue;
    const RegEntHis r = kRegEntHis.decode(p);
    const double montante = pagar ? r.Credito : r.Debito;
    if (!r.valido() || r.codint != c.entidade || montante == 0 || !std::isfinite(montante)) continue;
    const plat::Currency m = plat::Currency::fromDouble(montante);
    // The sum grows before the period is tested: a newer document outside the period still takes
    // up its share of the balance.
    soma = soma + m;
    const bool parcial = soma.raw > limite.raw;
    const double dia = comum::ValorData(r.Data);
    // A register without a valid date has serial 0 and would pass an empty lower bound, hence the
    // test above 0. An upper bound that is no date is also 0 and lets no row through.
    if (dia > 0 && dia >= desde && dia <= ate) {
      Encontrado e;
      e.dia = dia;
      e.registo = n;
      LinhaPendente& l = e.linha;
      l[0] = QString::number(n);
      l[1] = r.Data;
      if (std::isfinite(r.TipoDoc)) l[2] = DesignacaoDe(designacoes, plat::roundHalfEven(r.TipoDoc));
      l[3] = parcial ? r.NDoc + kSufixoParcial : r.NDoc;
      // With a balance of 100 and debits of 60 and then 70 walking back, the sum reaches 130; the
      // second is open for 70 - (130 - 100) = 40, and 60 + 40 gives the balance again.
      double debito = r.Debito, credito = r.Credito;
      // The part still open: the amount less what the sum passed the balance by.
      if (parcial) (pagar ? credito : debito) = (m - (soma - limite)).toDouble();
      l[4] = valor(debito);
      l[5] = valor(credito);
      e.debito = mostrado(debito);
      e.credito = mostrado(credito);
      l[7] = inteiro(dia);
      l[8] = QString::number(n);
      const double dias = hoje - dia;
      l[9] = inteiro(dias);
      l[10] = QString::number(ficha.PrazoPagamento);
      // Days past the term: 40 days old with a term of 30 gives 10, and a document still within
      // its term gives a negative number.
      e.atraso = qint64(dias - ficha.PrazoPagamento);
      l[11] = QString::number(e.atraso);
      achados.push_back(std::move(e));
    }
    if (parcial) break;
  }

  // Oldest date first; a date's rows by register (the age follows the date).
  std::sort(achados.begin(), achados.end(), [](const Encontrado& a, const Encontrado& b) {
    // Register numbers are unique within the walk, so no two rows compare equal and the order is
    // fixed although std::sort is not stable.
    return a.dia != b.dia ? a.dia < b.dia : a.registo < b.registo;
  });
  // The sums follow the amounts as shown (an empty cell adds nothing).
  plat::Currency saldo, vencido;
  out.linhas.reserve(achados.size());
  out.valores.reserve(achados.size());
  for (Encontrado& e : achados) {
    LinhaPendente& l = e.linha;
    const auto somado = [](double v) { return std::isfinite(v) ? v : 0.0; };
    // Credits count negative, so on the paying side both running sums go down from 0.
    const plat::Currency d = plat::Currency::fromDouble(somado(e.debito) - somado(e.credito));
    saldo = saldo + d;
    // A document counts as overdue from the day its term ends (0 days). If a row of 40 is overdue
    // and the next of 60 is not, the balance runs 40, 100 and the overdue sum 40, 40.
    if (e.atraso >= 0) vencido = vencido + d;
    l[6] = valor(saldo.toDouble());
    l[12] = valor(vencido.toDouble());
    out.linhas.push_back(std::move(l));
    // Pushed together with the texts so that one index serves both vectors.
    out.valores.push_back({e.debito, e.credito, mostrado(saldo.toDouble()), mostrado(vencido.toDouble())});
  }
  return out;
}

DocumentosPendentes CalcularDocumentosPendentes(const ConsultaPendentes& c) {
  DocumentosPendentes out;
  if (c.entidade < 1) return out;
  RegRecEnt ficha;
  if (QString e = LerFichaEntidade(c.entidade, ficha); !e.isEmpty()) {
    out.erro = e;
    return out;
  }
  const QString docs = QString::fromLatin1(kFicheiroDocumentos);
  // LerDesignacoes gives blank names without an error when its file does not open, so an
  // unreadable file has to be caught here first.
  if (const QString r = RazaoIlegivel(docs); !r.isEmpty()) {
    out.erro = TextoFalhaLeitura(docs, r);
    return out;
  }
  const QString nome = QString::fromLatin1(kFicheiroRegistosEntidades);
  if (const QString r = RazaoIlegivel(nome); !r.isEmpty()) {
    out.erro = TextoFalhaLeitura(nome, r);
    return out;
  }
  const plat::RecordView v(nome, kRegEntHis.length());
  if (!v.isOpen()) return out;  // no registers yet
  const double hoje = plat::dateSerial(plat::today()).value_or(0);
  return CalcularDocumentosPendentes(v, c, ficha, LerDesignacoes(), hoje);
}

EntidadesPendentes LerEntidadesPendentes(LadoPendentes lado, const plat::RecordView& entidades,
                                         const plat::RecordView& totais) {
  EntidadesPendentes out;
  if (!entidades.isOpen()) return out;
  out.linhas.reservar(entidades.count());
  const bool lido = entidades.forEach([&](qint64 codint, const char* p) {
    // Returning true passes on to the next record; false ends the scan.
    if (!EntidadeActiva(p)) return true;
    const float tipo = TipoEntidade(p);
    const bool doLado = lado == LadoPendentes::Receber ? tipo == kEntidadeCliente : tipo >= kEntidadeFornecedor;
    if (!doLado) return true;
    // The record number is the entity's number and also finds its totals; the second test keeps
    // the cast to qint32 below from overflowing.
    if (codint > totais.count() || codint > std::numeric_limits<qint32>::max()) return true;  // no totals: balance 0
    const char* t = totais.record(codint);
    if (!t) {
      out.erro = TextoFalhaLeitura(QString::fromLatin1(kFicheiroTotaisEntidades), razaoLeitura());
      return false;
    }
    const double saldo = kRegEntCcr.decode(t).saldo();
    if (saldo == 0 || !std::isfinite(saldo)) return true;
    out.linhas.juntar(qint32(codint), p, saldo);
    return true;
  });
  if (!lido) {
    out = {};
    out.erro = TextoFalhaLeitura(QString::fromLatin1(kFicheiroEntidades), razaoLeitura());
  }
  return out;
}

EntidadesPendentes LerEntidadesPendentes(LadoPendentes lado) {
  EntidadesPendentes out;
  const QString fichas = QString::fromLatin1(kFicheiroEntidades);
  if (const QString r = RazaoIlegivel(fichas); !r.isEmpty()) {
    out.erro = TextoFalhaLeitura(fichas, r);
    return out;
  }
  const QString nome = QString::fromLatin1(kFicheiroTotaisEntidades);
  if (const QString r = RazaoIlegivel(nome); !r.isEmpty()) {
    out.erro = TextoFalhaLeitura(nome, r);
    return out;
  }
  const plat::RecordView v(nome, kRegEntCcr.length());
  if (!v.isOpen()) return out;  // no totals: every balance is 0
  return LerEntidadesPendentes(lado, plat::RecordView(fichas, kRegRecEnt.length(), LeituraEntidades()), v);
}

}  // namespace terceiros
