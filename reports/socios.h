#pragma once
// The link to the members product: the folder named in "ZivFerLcPro.db_" and the product's
// own files in it, read and never written. The members' fees make one line of the balance.
#include <QString>

#include <vector>

#include "reports/balanco.h"

namespace socios {

inline constexpr const char* kFicheiroLocalFer = "ZivFerLcPro.db_";

// The members folder of record 1 of "ZivFerLcPro.db_" without trailing blanks; "" when
// there is none. Reads the program folder.
QString PastaSocios();

// The windows make "ZivFerLcPro.db_" with a blank record when it is missing. A failed write
// has been reported to the user: false.
bool GarantirLocalFer();

// Which fee history the members line reads.
enum class Historico { Registos /* "\ferhis.db_", entries in state 1 */, Texto /* "\ferhis.dat" */ };

// The members line per bucket of the scheme (cumulative, as the balance shows it): for each
// counting member, what is due less what is paid, added in cents. A blank folder, or one
// that does not exist, gives zeros and opens nothing.
std::vector<double> LinhaSocios(const balanco::EsquemaPeriodos& esquema, Historico historico,
                                const balanco::ProgressoBalanco& progresso = {});

}  // namespace socios
