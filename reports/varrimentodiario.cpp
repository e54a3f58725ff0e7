/*
 * Reads the diary once in file order, applies the record rule to the raw bytes and adds each
 * movement that passes to its group and to the period totals. NumeroGrupos sizes the group vector
 * before the pass, the group index is worked out per record, and RotuloGrupo names the rows
 * afterwards. These three must count from the same start, so a change to one grouping has to be
 * made in all three. A full record is decoded only on request, through movimento, which works only
 * while the result still holds the view.
 */
#include "reports/varrimentodiario.h"

#include <QElapsedTimer>

#include <cmath>
#include <cstring>

#include "cash/ficheiros/caixabytes.h"
#include "common/datas.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/yield.h"
#include "reports/saldoanterior.h"

namespace relatorios {

namespace {

constexpr int kOffReg = plat::offsetOf(contas::kRegDiario, "NumRegisto");
constexpr int kOffData = plat::offsetOf(contas::kRegDiario, "Data");
constexpr int kOffCodInt = plat::offsetOf(contas::kRegDiario, "CodInt");
constexpr int kOffCodigo = plat::offsetOf(contas::kRegDiario, "Codigo");
constexpr int kOffTipo = plat::offsetOf(contas::kRegDiario, "TipoDocumento");
constexpr int kOffReceita = plat::offsetOf(contas::kRegDiario, "Receita");
constexpr int kOffDespesa = plat::offsetOf(contas::kRegDiario, "Despesa");
constexpr int kOffEstado = plat::offsetOf(contas::kRegDiario, "Estado");
constexpr int kLargData = plat::widthOf(contas::kRegDiario, "Data");
constexpr int kLargCodigo = plat::widthOf(contas::kRegDiario, "Codigo");

qint64 i64(const char* p) { return qFromLittleEndian<qint64>(p); }

// A whole day serial within the calendar, or nothing.
std::optional<int> diaInteiro(double s) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too. The
  // range is checked before the conversion to int.
  if (!(s >= plat::kMinDateSerial && s <= plat::kMaxDateSerial) || s != std::floor(s)) return std::nullopt;
  return int(s);
}

struct Dia {
  int y = 0, m = 0, d = 0;
};
std::optional<Dia> diaDe(double s) {
  const std::optional<int> n = diaInteiro(s);
  Dia dia;
  if (!n || !plat::serialToDate(*n, dia.y, dia.m, dia.d)) return std::nullopt;
  return dia;
}

// The Sunday on or before a serial.
int domingo(int s) { return s - (plat::weekday(s) - 1); }

// raw counts ten-thousandths, so 12345 stands for 1.2345. Starting from zero, Real and Moeda give
// 1.2345, while Centimos gives 1.23.
void somar(double& acc, qint64 raw, ModoSoma modo) {
  switch (modo) {
    case ModoSoma::Real:
      acc += double(raw) / 10000.0;
      break;
    case ModoSoma::Moeda:
      // The running sum goes back through fixed point at each step, so binary drift cannot build
      // up over many records.
      acc = (plat::Currency::fromDouble(acc) + plat::Currency::fromRaw(raw)).toDouble();
      break;
    case ModoSoma::Centimos:
      // Rounding after each addition differs from rounding the final sum: two amounts of 0.0040
      // leave 0.00 here, not 0.01.
      acc = Centimos(acc + double(raw) / 10000.0);
      break;
  }
}

// The stored code, trailing blanks removed, against a bound, by character code.
int compararCodigo(const char* p, const QString& limite) {
  // Blank or zero padding of the stored field is dropped, but the bound is compared exactly as
  // given.
  int n = kLargCodigo;
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  const qsizetype m = limite.size();
  for (int i = 0; i < n; ++i) {
    // A code that continues past the bound sorts after it: 121 is above the bound 12, yet below
    // 12z, because 1 comes before z.
    if (i >= m) return 1;
    const char16_t c = plat::cp1252::toUnicode(static_cast<unsigned char>(p[i]));
    const char16_t b = limite.at(i).unicode();
    if (c != b) return c < b ? -1 : 1;
  }
  return n < m ? -1 : 0;
}

// What the pass needs of the stored date: its serial and its year and month.
struct DataLida {
  int serial = 0, y = 0, m = 0;
};

}  // namespace

// With 12 in both, the upper bound becomes 12z, which lets in 12, 121 and 129. A second call with
// the same strings finds them different and appends nothing.
bool AlargarContaAte(const QString& contaDe, QString& contaAte) {
  if (contaDe != contaAte) return false;
  contaAte += QLatin1Char('z');
  return true;
}

RegraDiario PeriodoAnos(double anoDe, double anoAte) {
  RegraDiario r;
  const auto ano = [](double a) { return a >= 100 && a <= 9999 && a == std::floor(a); };
  // The untouched rule runs from 1 to 0, a period that no serial can meet.
  if (!ano(anoDe) || !ano(anoAte)) return r;
  r.desde = *plat::dateSerial(int(anoDe), 1, 1);
  r.ate = *plat::dateSerial(int(anoAte), 12, 31);
  return r;
}

qint64 NumeroGrupos(Agrupamento a, const RegraDiario& r, int contas) {
  switch (a) {
    case Agrupamento::Nenhum:
      return 0;
    case Agrupamento::DiaSemana:
      return 7;
    case Agrupamento::Conta:
      return std::max(contas, 0);
    default:
      break;
  }
  const std::optional<Dia> de = diaDe(r.desde), ate = diaDe(r.ate);
  if (!de || !ate) return 0;
  qint64 n = 0;
  switch (a) {
    case Agrupamento::Dia:
      // Both ends count: serials 10 to 12 make 3 days.
      n = qint64(r.ate) - qint64(r.desde) + 1;
      break;
    case Agrupamento::Mes:
      // November 2023 to February 2024 gives 24290 - 24287 + 1 = 4. A reversed period inside one
      // month still yields one group, which stays at zero because no record passes the date test.
      n = (12 * qint64(ate->y) + ate->m) - (12 * qint64(de->y) + de->m) + 1;
      break;
    case Agrupamento::Ano:
      n = r.ate < r.desde ? 0 : qint64(ate->y) - de->y + 1;
      break;
    case Agrupamento::Semana:
      // The reversed case needs its own test: an end one day before a Wednesday start still lies
      // in the same week and would count as one group.
      n = r.ate < r.desde ? 0 : (qint64(r.ate) - domingo(int(r.desde))) / 7 + 1;
      break;
    default:
      break;
  }
  // The pass uses this count as a vector size, so a negative one must not get out.
  return std::max<qint64>(n, 0);
}

QString RotuloGrupo(Agrupamento a, const RegraDiario& r, qint64 i) {
  switch (a) {
    case Agrupamento::DiaSemana:
      return comum::NomeDiaSemana(double(i + 1));
    case Agrupamento::Conta:
      return QString::number(i + 1);
    case Agrupamento::Nenhum:
      return {};
    default:
      break;
  }
  const std::optional<Dia> de = diaDe(r.desde);
  if (!de) return {};
  switch (a) {
    case Agrupamento::Dia:
      return plat::dateText(int(r.desde + double(i)));
    case Agrupamento::Mes: {
      // Months are counted from January of the first year. From November 2023, i = 3 gives k = 13,
      // hence month 2 of 2023 + 1, February 2024.
      const qint64 k = qint64(de->m - 1) + i;
      return comum::NomeMes(qint16(k % 12 + 1)).left(3).toUpper() + QLatin1Char(' ') + QString::number(de->y + k / 12);
    }
    case Agrupamento::Ano:
      return QString::number(de->y + i);
    case Agrupamento::Semana: {
      // Week 1 holds 1 January and starts on the Sunday on or before it. If 1 January is a
      // Wednesday, the 5th opens week 2.
      const int primeiro = domingo(*plat::dateSerial(de->y, 1, 1));
      return QString::number((int(r.desde) - primeiro) / 7 + 1 + i);
    }
    default:
      return {};
  }
}

contas::RegDiario ResultadoVarrimento::movimento(size_t i) const {
  const char* p = (diario && i < movimentos.size()) ? diario->record(movimentos[i].registo) : nullptr;
  return p ? contas::kRegDiario.decode(p) : contas::RegDiario{};
}

ResultadoVarrimento VarrerDiario(const PedidoVarrimento& pedido) {
  return VarrerDiario(plat::openRecordView(QString::fromLatin1(contas::kFicheiroDiario), contas::kRegDiario.length()), pedido);
}

ResultadoVarrimento VarrerDiario(std::shared_ptr<const plat::RecordView> diario, const PedidoVarrimento& pedido) {
  ResultadoVarrimento res;
  const RegraDiario& r = pedido.regra;
  const Agrupamento ag = pedido.agrupamento;
  const qint64 n = NumeroGrupos(ag, r, pedido.contas);
  // Filled before the file is checked, so a caller gets its full set of zero groups even when
  // nothing can be read.
  res.grupos.assign(size_t(n), Grupo{});
  res.diario = diario;
  if (!diario || !diario->isOpen()) {
    res.lido = false;  // missing or unreadable: nothing counts
    return res;
  }

  // What the groups count from.
  const std::optional<Dia> de = diaDe(r.desde);
  // Without a valid start the date groupings have n = 0, so these zero bases never lead to a group
  // being written.
  const qint64 base = de ? qint64(r.desde) : 0;
  const qint64 mesBase = de ? 12 * qint64(de->y) + de->m : 0;
  const qint64 domingoBase = de ? domingo(int(r.desde)) : 0;

  plat::Yielder ceder(0);
  QElapsedTimer relogio;
  relogio.start();
  double ultimoRegisto = 0;
  qint64 desdeVerificado = 0;

  // The date of the previous record, reused while the dates repeat.
  char dataAnterior[kLargData] = {};
  bool temAnterior = false;
  DataLida data;

  const ModoSoma mg = pedido.somaGrupos, mt = pedido.somaTotais;
  // A bound set without its partner filters nothing.
  const bool comContas = r.contaDe && r.contaAte;
  const bool comTipos = r.tipoDe && r.tipoAte;

  // A return inside the lambda only skips the current record; the pass goes on.
  res.lido = diario->forEach([&](qint64 registo, const char* p) {
    float estado;
    std::memcpy(&estado, p + kOffEstado, 4);
    if (estado != contas::kMovimentoValido) return;
    const double reg = caixabytes::f64(p + kOffReg);
    if (!(reg > 0)) return;
    if (pedido.progresso) {
      // Noted before the period and code filters, so progress moves on through records that are
      // not counted.
      ultimoRegisto = reg;
      // The clock is read every few hundred records only.
      if (++desdeVerificado >= 256) {
        desdeVerificado = 0;
        if (relogio.elapsed() >= 50) {
          // The callback runs before the yield, and the clock restarts after it, so time spent on
          // other events is not part of the next interval.
          pedido.progresso(reg);
          ceder();
          relogio.restart();
        }
      }
    }
    if (!temAnterior || std::memcmp(p + kOffData, dataAnterior, kLargData) != 0) {
      std::memcpy(dataAnterior, p + kOffData, kLargData);
      temAnterior = true;
      int y, m, d;
      if (caixabytes::diaDosBytes(p + kOffData, y, m, d)) {
        data.serial = plat::dateSerial(y, m, d).value_or(0);
        data.y = y;
        data.m = m;
      } else {
        // Clearing the serial keeps an unreadable date from inheriting the previous record's day.
        data = DataLida{};
      }
    }
    const double s = data.serial;
    if (!(s >= r.desde && s <= r.ate)) return;
    if (comContas && (compararCodigo(p + kOffCodigo, *r.contaDe) < 0 || compararCodigo(p + kOffCodigo, *r.contaAte) > 0))
      return;
    if (comTipos) {
      const float tipo = caixabytes::f32(p + kOffTipo);
      if (!(tipo >= *r.tipoDe && tipo <= *r.tipoAte)) return;
    }
    const qint64 receita = i64(p + kOffReceita), despesa = i64(p + kOffDespesa);
    if (r.valores == Valores::ComReceita && receita == 0) return;
    if (r.valores == Valores::ComDespesa && despesa == 0) return;

    qint64 g = -1;
    switch (ag) {
      case Agrupamento::Dia:
        g = qint64(data.serial) - base;
        break;
      case Agrupamento::Mes:
        g = 12 * qint64(data.y) + data.m - mesBase;
        break;
      case Agrupamento::Ano:
        g = qint64(data.y) - (de ? de->y : 0);
        break;
      case Agrupamento::DiaSemana:
        g = plat::weekday(data.serial) - 1;
        break;
      case Agrupamento::Semana:
        // The serial is at or after desde, and desde at or after its Sunday, so the difference is
        // never negative.
        g = (qint64(data.serial) - domingoBase) / 7;
        break;
      case Agrupamento::Conta: {
        const double c = caixabytes::f64(p + kOffCodInt);
        // An internal number that names no account adds to no group.
        if (c >= 1 && c <= double(n) && c == std::floor(c)) g = qint64(c) - 1;
        break;
      }
      case Agrupamento::Nenhum:
        break;
    }
    // A movement without a group still reaches the totals below, so by account the groups may add
    // up to less than the totals.
    if (g >= 0 && g < n) {
      Grupo& gr = res.grupos[size_t(g)];
      somar(gr.receita, receita, mg);
      somar(gr.despesa, despesa, mg);
    }
    somar(res.totalReceitas, receita, mt);
    somar(res.totalDespesas, despesa, mt);
    ++res.contados;
    if (pedido.manterMovimentos || pedido.aoContar) {
      const MovimentoMantido m{registo, data.serial, plat::Currency::fromRaw(receita), plat::Currency::fromRaw(despesa)};
      if (pedido.aoContar) pedido.aoContar(m, p);
      if (pedido.manterMovimentos) res.movimentos.push_back(m);
    }
  });
  // Reports the last number even when the pass ended between two timed calls.
  if (pedido.progresso && ultimoRegisto > 0) pedido.progresso(ultimoRegisto);
  // Only kept rows need the file afterwards.
  if (!pedido.manterMovimentos) res.diario.reset();
  return res;
}

}  // namespace relatorios
