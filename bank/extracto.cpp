#include "bank/extracto.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <optional>

#include "bank/parametrosbanco.h"
#include "cash/caixabytes.h"
#include "common/datas.h"
#include "platform/counters.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/recordscan.h"

namespace {

// Offsets of the fields the scan reads before decoding (the table in movbancarios.h; its
// layout test pins them).
constexpr int kOffData = 8, kOffValor = 18, kOffCodInt = 28, kOffDeb = 49, kOffCre = 57, kOffSit = 65;

// The serial of a stored date; nullopt when it is no date.
std::optional<int> serialDosBytes(const char* p) {
  int y, m, d;
  if (!caixabytes::diaDosBytes(p, y, m, d)) return std::nullopt;
  return plat::dateSerial(y, m, d);
}

struct Movimento {
  int serialMov = 0;    // 0 when the movement date is no date
  int serialValor = 0;  // 0 when the value date is no date
  bool movData = false, valorData = false;
  RegMovBancario reg;
};

// A date as the grid shows it: "dd-mm-yyyy", or the stored text when it is no date.
QString textoData(const QString& guardado, bool eData, int serial) {
  return eData ? plat::dateText(serial) : guardado;
}

QString textoValor(double v) { return v == 0 ? QString() : plat::FormatCurrency(v); }

// An amount as its cell shows it, to the currency format's decimals.
plat::Currency valorMostrado(double v) { return plat::Currency::fromDouble(plat::currencyShown(v)); }

QString textoMoeda(plat::Currency c) { return plat::FormatCurrency(c.toDouble()); }

}  // namespace

TabelaTipos LerTabelaTipos() {
  TabelaTipos t;
  const DescricoesFaixa deb = LerFaixaParametros(FaixaParametros::Debitos);
  const DescricoesFaixa cre = LerFaixaParametros(FaixaParametros::Creditos);
  for (int i = 0; i < kParametrosPorFaixa; ++i) {
    t[size_t(1 + i)] = deb[size_t(i)];
    t[size_t(1 + kParametrosPorFaixa + i)] = cre[size_t(i)];
  }
  return t;
}

qint64 EscalaProgressoExtracto(qint64 registos) {
  const double n = plat::readCounterVariant(QString::fromLatin1(kFicheiroContadorMovBancarios));
  if (std::isfinite(n) && n >= 1 && n <= plat::kMaxSaneCounter) return qint64(n);
  return registos;
}

Extracto CalcularExtracto(const plat::RecordView& movimentos, const ConsultaExtracto& c, const TabelaTipos& tipos,
                          const ProgressoExtractoFn& progresso, qint64 escala) {
  Extracto ex;
  const qint64 total = movimentos.count();
  if (escala <= 0) escala = total;
  const double desde = ValorData(c.desde), ate = ValorData(c.ate);
  std::vector<Movimento> movs;
  movimentos.forEach([&](qint64 n, const char* p) {
    ex.lidos = n;
    if (progresso && (n % kPassoProgressoExtracto == 0 || n == total)) progresso(n, escala);
    if (qFromLittleEndian<qint16>(p + kOffCodInt) != c.conta || caixabytes::f32(p + kOffSit) != kMovBancarioValido)
      return;
    const std::optional<int> sMov = serialDosBytes(p + kOffData);
    const double s = sMov.value_or(0);
    if (sMov && s < desde) {
      ex.anterior += plat::Currency::fromDouble(caixabytes::f64(p + kOffDeb));
      ex.anterior -= plat::Currency::fromDouble(caixabytes::f64(p + kOffCre));
    }
    if (s < desde || s > ate) return;
    Movimento m;
    m.movData = sMov.has_value();
    m.serialMov = sMov.value_or(0);
    const std::optional<int> sValor = serialDosBytes(p + kOffValor);
    m.valorData = sValor.has_value();
    m.serialValor = sValor.value_or(0);
    m.reg = kRegMovBancario.decode(p);
    movs.push_back(std::move(m));
  });

  // By movement date, then value date; the brought-forward row goes first whatever the
  // dates (a movement dated before 1900 has a serial below its key 0).
  std::stable_sort(movs.begin(), movs.end(), [](const Movimento& a, const Movimento& b) {
    return a.serialMov != b.serialMov ? a.serialMov < b.serialMov : a.serialValor < b.serialValor;
  });
  const bool comAnterior = ex.anterior != plat::Currency{};
  ex.linhas.reserve(movs.size() + (comAnterior ? 1 : 0));
  if (comAnterior) {
    LinhaExtracto l;
    l[3] = kTextoSaldoAnterior;
    l[7] = l[8] = textoMoeda(ex.anterior);
    l[9] = QStringLiteral("0");
    ex.linhas.push_back(std::move(l));
  }
  plat::Currency contab = ex.anterior, disp = ex.anterior;
  for (const Movimento& m : movs) {
    const RegMovBancario& r = m.reg;
    LinhaExtracto l;
    l[0] = plat::Format(r.NReg, QStringLiteral("0"));
    l[1] = textoData(r.DataMov, m.movData, m.serialMov);
    l[2] = textoData(r.DataValor, m.valorData, m.serialValor);
    // A kind outside the table leaves its cell empty.
    if (std::isfinite(r.Doc)) {
      const double k = plat::roundHalfEven(r.Doc);
      if (k >= 0 && k <= kTiposMovimento) l[3] = tipos[size_t(k)];
    }
    l[4] = r.NDoc;
    l[5] = textoValor(r.Deb);
    l[6] = textoValor(r.Cre);
    const plat::Currency deb = valorMostrado(r.Deb), cre = valorMostrado(r.Cre);
    contab += deb;
    contab -= cre;
    l[7] = textoMoeda(contab);
    if (m.valorData && m.serialValor >= desde && m.serialValor <= ate) {
      disp += deb;
      disp -= cre;
      l[8] = textoMoeda(disp);
    }
    l[9] = QString::number(m.serialMov);
    l[10] = QString::number(m.serialValor);
    ex.linhas.push_back(std::move(l));
  }
  return ex;
}

Extracto CalcularExtracto(const ConsultaExtracto& c, const ProgressoExtractoFn& progresso) {
  const plat::RecordView v(QString::fromLatin1(kFicheiroMovBancarios), kRegMovBancario.length());
  if (!v.isOpen()) return {};
  return CalcularExtracto(v, c, LerTabelaTipos(), progresso, EscalaProgressoExtracto(v.count()));
}
