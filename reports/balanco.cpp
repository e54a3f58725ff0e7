#include "reports/balanco.h"

namespace balanco {

int EsquemaPeriodos::baldes() const { return 1; }
int EsquemaPeriodos::balde(int serial) const { return serial > limite ? -1 : 0; }
EsquemaPeriodos EsquemaPeriodos::NaData(int limite) { return {Data, limite, 0, 0}; }
EsquemaPeriodos EsquemaPeriodos::DiasDoMesAte(int limite) { return {DiasDoMes, limite, 0, 0}; }
EsquemaPeriodos EsquemaPeriodos::MesesDoAnoAte(int limite) { return {MesesDoAno, limite, 0, 0}; }

ValoresBalanco CalculoBalanco(const QString&, const ProgressoBalanco&) { return {}; }
BalancoDiario CalcularBalancoDiario(const QString&, const ProgressoBalanco&) { return {}; }

}  // namespace balanco
