#include "app/ligacoes.h"

#include "app/abridorcontas.h"
#include "backup/copias.h"

namespace programa {

// "Utilitários": the backup of the data files.
void LigarJanelasCopias(ZIV& w) { w.definirAbertura(QStringLiteral("Ziv053"), abridor<copias::Copias>(w, "Copias")); }

}  // namespace programa
