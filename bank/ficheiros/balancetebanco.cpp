/*
 * Adds up the valid bank movements of each account up to a given day and turns the sums into
 * balance lines and their texts. CalcularBalancete() drives the work: the account counter sets the
 * range of codes, SomarBalancete() passes once over the movements, and LinhasBalancete() joins the
 * sums to the account records. The sums are held in a vector indexed by account code, which both
 * steps rely on. ValoresLinhaBalancete() fixes the order of the six amounts for lines and totals
 * alike.
 */
#include "bank/ficheiros/balancetebanco.h"

#include <QtEndian>
#include <cmath>

#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixabytes.h"
#include "common/datas.h"
#include "platform/counters.h"
#include "platform/format.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"

namespace banco {

namespace {

// The fields the sums read, straight from the bytes.
constexpr int kOffNReg = plat::offsetOf(kRegMovBancario, "NReg"),
              kOffData = plat::offsetOf(kRegMovBancario, "Data Mov."),
              kOffValor = plat::offsetOf(kRegMovBancario, "Data Valor"),
              kOffCodInt = plat::offsetOf(kRegMovBancario, "CodInt"), kOffDeb = plat::offsetOf(kRegMovBancario, "Deb"),
              kOffCre = plat::offsetOf(kRegMovBancario, "Cre"), kOffSit = plat::offsetOf(kRegMovBancario, "sit");

const QString kValor = QStringLiteral("###,##0.00");

QString nome(const char* f) { return QString::fromLatin1(f); }

}  // namespace

// Turns the stored counter into a usable account count: 2.5 gives 2, 3.5 gives 4, and a negative
// or non-finite value gives 0.
qint32 ContasDoBalancete(double contador) {
  if (!std::isfinite(contador)) return 0;
  const double c = std::nearbyint(contador);  // half to even, as the whole-number conversions
  if (c <= 0) return 0;
  // The limit is applied before the cast, because converting a double too large for qint32 is
  // undefined.
  return c >= kCodigoContaMaximo ? kCodigoContaMaximo : qint32(c);
}

std::vector<SomasContaBalancete> SomarBalancete(const plat::RecordView& movimentos, qint32 contas, double dia, int ano,
                                                const ProgressoBalanceteFn& progresso) {
  // One place more than the accounts, so that a code is its own index: for 3 accounts the places
  // are 0 to 3.
  std::vector<SomasContaBalancete> somas(size_t(std::max(contas, 0)) + 1);
  qint64 lidos = 0;
  double ultimoNReg = 0;
  // One reader per date field, so that reading a value date does not disturb the year asked of
  // dataMov.
  caixabytes::UltimaData dataMov, dataValor;
  movimentos.forEach([&](qint64, const char* p) {
    ultimoNReg = caixabytes::f64(p + kOffNReg);
    // Counted before any filter, so progress also advances over movements that are left out.
    if (progresso && ++lidos % kPassoProgressoBalancete == 0) progresso(ultimoNReg);
    if (caixabytes::f32(p + kOffSit) != kMovBancarioValido) return;
    // A movement date that is no date: serial 0, this year.
    const std::optional<int> sMov = dataMov.serial(p + kOffData);
    const double serial = sMov ? *sMov : 0;
    const int anoMov = sMov ? dataMov.ano() : ano;
    if (serial > dia) return;
    const qint16 k = qFromLittleEndian<qint16>(p + kOffCodInt);
    // A code outside the vector has no place to be added to, so its movement is skipped.
    if (k < 0 || k > contas) return;
    SomasContaBalancete& s = somas[size_t(k)];
    const double deb = caixabytes::f64(p + kOffDeb), cre = caixabytes::f64(p + kOffCre);
    s.debG += deb;
    s.creG += cre;
    // The available sums need a readable value date no later than the day. A debit of 100 moved on
    // the 30th and valued on the 2nd, asked for the 31st, enters debG but not debDisp.
    if (const std::optional<int> valor = dataValor.serial(p + kOffValor); valor && *valor <= dia) {
      s.debDisp += deb;
      s.creDisp += cre;
    }
    if (anoMov == ano) {
      s.debAno += deb;
      s.creAno += cre;
    }
  });
  // Reports the remainder: with a step of 100, 250 records report at 100, at 200 and here.
  if (progresso && lidos % kPassoProgressoBalancete != 0) progresso(ultimoNReg);
  return somas;
}

std::vector<LinhaBalancete> LinhasBalancete(const plat::RecordView& contasBancarias, qint32 contas,
                                            const std::vector<SomasContaBalancete>& somas) {
  std::vector<LinhaBalancete> out;
  if (contas <= 0) return out;
  contasBancarias.forEach([&](qint64 n, const char* p) {
    // Returning false ends the pass: records beyond the account count are not read.
    if (n > contas) return false;
    const RegContaBancaria c = kRegContaBancaria.decode(p);
    // A negative code becomes a huge size_t, so this one comparison turns it away too.
    if (!c.conta() || size_t(c.CodInt) >= somas.size()) return true;
    LinhaBalancete l;
    l.codigo = c.CodInt;
    l.numero = c.NumeroConta;
    l.banco = c.NomeBanco;
    l.titular = c.NomeTitular;
    l.somas = somas[size_t(c.CodInt)];
    out.push_back(std::move(l));
    return true;
  });
  return out;
}

std::vector<LinhaBalancete> CalcularBalancete(const QString& data, const QDate& hoje,
                                              const std::function<void(double)>& escala,
                                              const ProgressoBalanceteFn& progresso, QString* erro) {
  // Cleared first, so that an empty result with an empty erro means no accounts and not a failed
  // read.
  if (erro) erro->clear();
  bool lido = true;
  QString razao;
  const double contador = plat::readCounterDouble(nome(kFicheiroContadorContasBancarias), &lido, &razao);
  if (!lido) {
    if (erro) *erro = plat::readFailureText(nome(kFicheiroContadorContasBancarias), razao);
    return {};
  }
  const qint32 contas = ContasDoBalancete(contador);
  const plat::RecordView movimentos(nome(kFicheiroMovBancarios), kRegMovBancario.length());
  if (escala) {
    const double n = plat::readCounterVariant(nome(kFicheiroContadorMovBancarios));
    // Progress reports movement numbers, so the scale is the movement counter; the record count
    // stands in when that is not a positive number.
    escala(std::isfinite(n) && n > 0 ? n : double(movimentos.count()));
  }
  // The day limit comes from data, the year of the yearly sums from hoje.
  const std::vector<SomasContaBalancete> somas =
      SomarBalancete(movimentos, contas, comum::ValorData(data), hoje.year(), progresso);
  const plat::RecordView contasBancarias(nome(kFicheiroContasBancarias), kRegContaBancaria.length());
  return LinhasBalancete(contasBancarias, contas, somas);
}

ValoresBalancete ValoresLinhaBalancete(const LinhaBalancete& l) {
  const SomasContaBalancete& s = l.somas;
  return {s.debG, s.creG, s.debAno, s.creAno, l.contabilistico(), l.disponivel()};
}

TextosBalancete TextosLinhaBalancete(const LinhaBalancete& l) {
  TextosBalancete t{QString::number(l.codigo), l.numero, l.banco, l.titular};
  const ValoresBalancete v = ValoresLinhaBalancete(l);
  // The first four texts identify the account, so amount 0 goes to text 4 and amount 5 to text 9.
  for (size_t c = 0; c < v.size(); ++c) t[c + 4] = plat::Format(v[c], kValor);
  return t;
}

TextosBalancete TotaisBalancete(const std::vector<LinhaBalancete>& linhas) {
  double totais[6] = {};
  for (const LinhaBalancete& l : linhas) {
    const ValoresBalancete v = ValoresLinhaBalancete(l);
    // Adds the amounts as displayed, so the total agrees with the column above it: two rows of
    // 1.004 show 1.00 each and total 2.00, not 2.01.
    for (int c = 0; c < 6; ++c) totais[c] += plat::amountShown(v[size_t(c)]);
  }
  TextosBalancete t;
  // The label takes the holder's column; the three texts before it stay empty.
  t[3] = QString(21, QLatin1Char(' ')) + QStringLiteral("T O T A I S");
  for (int c = 0; c < 6; ++c) t[size_t(c + 4)] = plat::Format(totais[c], kValor);
  return t;
}

}  // namespace banco
