/*
 * Adds up one account's debits and credits in a single pass over the raw movement records, each
 * valid movement going into the general totals and, depending on its dates, into the year, month
 * and available ones. The short overload supplies the movements file and today's date.
 */
#include "bank/ficheiros/saldosconta.h"

#include <QtEndian>

#include "cash/ficheiros/caixabytes.h"
#include "platform/clock.h"
#include "platform/recordscan.h"

namespace banco {

int SaldosConta::tamanhoLetra() const {
  const plat::Currency limite = plat::Currency::fromDouble(999999);
  // Exactly 999999 still gives 10 points, and a large general credit total alone changes nothing.
  return debG > limite || creDisp > limite ? 8 : 10;
}

SaldosConta CalcularSaldosConta(const plat::RecordView& movimentos, qint16 codInt, const QDate& hoje) {
  // The fields the sums read, straight from the bytes.
  constexpr int kOffData = plat::offsetOf(kRegMovBancario, "Data Mov."),
                kOffValor = plat::offsetOf(kRegMovBancario, "Data Valor"),
                kOffCodInt = plat::offsetOf(kRegMovBancario, "CodInt"),
                kOffDeb = plat::offsetOf(kRegMovBancario, "Deb"), kOffCre = plat::offsetOf(kRegMovBancario, "Cre"),
                kOffSit = plat::offsetOf(kRegMovBancario, "sit");
  SaldosConta s;
  const int ano = hoje.year(), mes = hoje.month();
  caixabytes::UltimaData dataMov, dataValor;
  movimentos.forEach([&](qint64, const char* p) {
    if (qFromLittleEndian<qint16>(p + kOffCodInt) != codInt || caixabytes::f32(p + kOffSit) != kMovBancarioValido)
      return;
    const plat::Currency deb = plat::Currency::fromDouble(caixabytes::f64(p + kOffDeb));
    const plat::Currency cre = plat::Currency::fromDouble(caixabytes::f64(p + kOffCre));
    ++s.movimentos;
    s.debG += deb;
    s.creG += cre;
    // serial() has to come first, as ano() and mes() refer to the date it last read. With today in
    // March 2024, a movement of February 2024 enters the year only, and one of March 2023 neither
    // block.
    if (dataMov.serial(p + kOffData) && dataMov.ano() == ano) {
      s.debA += deb;
      s.creA += cre;
      if (dataMov.mes() == mes) {
        s.debM += deb;
        s.creM += cre;
      }
    }
    if (dataValor.serial(p + kOffValor)) {
      s.debDisp += deb;
      s.creDisp += cre;
    }
  });
  return s;
}

SaldosConta CalcularSaldosConta(qint16 codInt) {
  const plat::RecordView v(QString::fromLatin1(kFicheiroMovBancarios), kRegMovBancario.length());
  return CalcularSaldosConta(v, codInt, plat::today());
}

}  // namespace banco
