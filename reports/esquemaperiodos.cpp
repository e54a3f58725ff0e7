/*
 * Maps day serials to bucket numbers; balde() yields -1 or an index below baldes(), so a table of
 * that size holds every amount placed.
 */
#include "reports/esquemaperiodos.h"

#include <algorithm>

#include "platform/dates.h"

namespace balanco {

int EsquemaPeriodos::baldes() const {
  switch (tipo) {
    case Data:
      return 1;
    case DiasDoMes:
      return 32;
    case MesesDoAno:
      return 13;
    case Anos:
      // Years 2020 to 2023 give 4 + 1 = 5 buckets; a last year before the first leaves only bucket
      // 0.
      return std::max(0, ano - inicio + 1) + 1;
  }
  return 1;
}

int EsquemaPeriodos::balde(int serial) const {
  // Tested first, so with the bound on 15 March a day scheme puts 14 March in bucket 14 and drops
  // 20 March.
  if (serial > limite) return -1;
  if (tipo == Data || serial == 0) return 0;
  int y = 0, m = 0, d = 0;
  if (!plat::serialToDate(serial, y, m, d)) return 0;
  switch (tipo) {
    case Data:
      return 0;
    case DiasDoMes:
      return serial < inicio ? 0 : d;
    case MesesDoAno:
      return y < ano ? 0 : (y == ano ? m : -1);
    case Anos:
      return y < inicio ? 0 : (y <= ano ? y - inicio + 1 : -1);
  }
  return 0;
}

EsquemaPeriodos EsquemaPeriodos::NaData(int limite) { return {Data, limite, 0, 0}; }

EsquemaPeriodos EsquemaPeriodos::DiasDoMesAte(int limite) {
  int y = 0, m = 0, d = 0;
  plat::serialToDate(limite, y, m, d);
  return {DiasDoMes, limite, plat::dateSerial(y, m, 1).value_or(limite), y};
}

EsquemaPeriodos EsquemaPeriodos::MesesDoAnoAte(int limite) {
  int y = 0, m = 0, d = 0;
  plat::serialToDate(limite, y, m, d);
  return {MesesDoAno, limite, 0, y};
}

EsquemaPeriodos EsquemaPeriodos::AnosAte(int limite, int primeiro, int ultimo) {
  return {Anos, limite, primeiro, ultimo};
}

}  // namespace balanco
