#include "app/ligacoes.h"

#include "app/ziv.h"
#include "backup/reps1.h"
#include "controls/base/abrirjanela.h"

namespace programa {

// "Utilitários": the restore window, opened modeless with nothing handed to it.
void LigarJanelaReposicao(ZIV& w) {
  w.definirAbertura(QStringLiteral("ziv054"), [] { ctl::AbrirJanela<copias::reps1>(QStringLiteral("reps1")); });
}

}  // namespace programa
