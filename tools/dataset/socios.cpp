// 18: the members product's folder as that product leaves it, and "ZivFerLcPro.db_" naming
// it. Its members pay a monthly fee; the history holds two years of entries up to the build
// day, some unpaid, a few annulled (state 2), and one for a member past the last one.
#include "reports/socios.h"
#include "tools/dataset/conjunto.h"

#include <algorithm>

#include "platform/counters.h"
#include "platform/cp1252.h"
#include "platform/dates.h"

namespace dataset {

namespace {

quint64 misturar(quint64 x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A fixed draw in [0, 1) for a member and a month.
double sorteio(qint64 membro, qint64 mes, quint64 etiqueta) {
  return double(misturar(misturar(quint64(membro) * 131 + etiqueta) ^ quint64(mes)) >> 11) * 0x1.0p-53;
}

// The number as the product writes it in its text history: point decimals, no zeros after.
QByteArray numeroTexto(double v) { return QByteArray::number(v, 'g', 15); }

QString nomeNaPasta(const QString& pasta, const char* nome) {
  return pasta + QLatin1Char('/') + QLatin1String(nome);
}

// The line of "ferhis.dat" of entry `numero`, CR LF ended.
QByteArray linhaFerHisDemo(qint64 numero, const QuotaFer& q) {
  QByteArray l = QByteArray::number(numero);
  l += ",\"" + plat::cp1252::encode(q.data) + "\",";
  l += numeroTexto(q.membro);
  const int y = q.data.mid(6, 4).toInt(), m = q.data.mid(3, 2).toInt();
  l += ",\"" + plat::cp1252::encode(QStringLiteral("Quota de %1 de %2").arg(plat::monthName(m)).arg(y)) + "\"";
  // A text that holds a comma, as the product writes its references.
  l += ",\"" + plat::cp1252::encode(QStringLiteral("Mensal, sócio n.º %1").arg(q.membro)) + "\"";
  l += ',' + QByteArray::number(m);
  l += ',' + numeroTexto(q.devido) + ',' + numeroTexto(q.pago) + "\r\n";
  return l;
}

}  // namespace

QList<Ficheiro> ficheirosPastaSocios(const PastaSociosFer& p) {
  QByteArray fichas;
  fichas.reserve(qsizetype(p.fichas.size()) * socios::kRegFerSave.length());
  for (const FichaSocioFer& f : p.fichas) {
    socios::RegFerSave r;
    r.Membro = f.membro;
    r.CampoNumerico = f.campoNumerico;
    r.EstadoFicha = f.estadoFicha;
    fichas += socios::kRegFerSave.encode(r);
  }
  QByteArray registos, texto;
  registos.reserve(qsizetype(p.quotas.size()) * socios::kRegFerHis.length());
  qint64 n = 0;
  for (const QuotaFer& q : p.quotas) {
    socios::RegFerHis r;
    r.Data = q.data;
    r.Membro = q.membro;
    r.ValorDevido = q.devido;
    r.ValorPago = q.pago;
    r.Estado = q.estado;
    registos += socios::kRegFerHis.encode(r);
    texto += linhaFerHisDemo(++n, q);
  }
  const double membros = p.n >= 0 ? p.n : double(p.fichas.size());
  socios::RegLocalFer local;
  local.Pasta = p.pasta;
  return {
      {QString::fromLatin1(socios::kFicheiroLocalFer), socios::kRegLocalFer.encode(local)},
      {nomeNaPasta(p.pasta, socios::kFicheiroCodigos), plat::RegContadorVariant::encode(membros)},
      {nomeNaPasta(p.pasta, socios::kFicheiroFichas), fichas},
      {nomeNaPasta(p.pasta, socios::kFicheiroHistorico), registos},
      {nomeNaPasta(p.pasta, socios::kFicheiroHistoricoTexto), texto},
      {nomeNaPasta(p.pasta, socios::kFicheiroRegistosTexto), plat::RegContadorVariant::encode(double(p.quotas.size()))},
  };
}

PastaSociosFer sociosEmEscala(const QDate& hoje, qint64 quotas) {
  PastaSociosFer p;
  if (!hoje.isValid() || quotas < 1) return p;
  constexpr int kMeses = 24;
  const qint64 regulares = quotas - 1;  // the last one is for a member past the last
  const qint64 membros = std::max<qint64>(1, (regulares + kMeses - 1) / kMeses);
  p.fichas.reserve(size_t(membros));
  for (qint64 i = 1; i <= membros; ++i) {
    FichaSocioFer f{double(i), QString::number(i), 0};
    if (i == 7) f.estadoFicha = 1;         // a card the product has closed
    if (i == 13) f.campoNumerico.clear();  // a card without its number
    p.fichas.push_back(f);
  }
  // Juniors pay 2.50, families 10.00, the others 5.00.
  auto quota = [](qint64 i) { return i % 5 == 0 ? 10.0 : i % 3 == 0 ? 2.5 : 5.0; };
  p.quotas.reserve(size_t(quotas));
  const QDate primeiro = QDate(hoje.year(), hoje.month(), 1).addMonths(1 - kMeses);
  for (int k = 0; k < kMeses && qint64(p.quotas.size()) < regulares; ++k) {
    const QDate mes = primeiro.addMonths(k);
    const bool recente = k >= kMeses - 3;  // the last months are not all paid yet
    for (qint64 i = 1; i <= membros && qint64(p.quotas.size()) < regulares; ++i) {
      const qint64 chave = mes.year() * 12 + mes.month();
      const QDate dia = std::min(hoje, mes.addDays(int(sorteio(i, chave, 1) * 8)));
      const double devido = quota(i);
      const double u = sorteio(i, chave, 2);
      // An annulled fee was never paid.
      const bool anulada = sorteio(i, chave, 3) < 0.015;
      const double pago = anulada || u < (recente ? 0.3 : 0.08) ? 0 : u < (recente ? 0.33 : 0.1) ? devido / 2 : devido;
      const float estado = anulada ? 2.0f : socios::EstadoQuotaValida;
      p.quotas.push_back({plat::dateText(*plat::dateSerial(dia)), double(i), devido, pago, estado});
    }
  }
  // A fee booked to a member the product has not created yet.
  p.quotas.push_back({plat::dateText(*plat::dateSerial(hoje)), double(membros + 1), 5.0, 0.0,
                      socios::EstadoQuotaValida});
  return p;
}

QList<Ficheiro> ficheirosSocios(const Modelo& m) { return ficheirosPastaSocios(sociosEmEscala(m.hoje, kQuotasDemo)); }

}  // namespace dataset
