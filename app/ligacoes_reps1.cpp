#include "app/ligacoes.h"

#include "app/ziv.h"
#include "backup/reps1.h"
#include "controls/base/abrirjanela.h"

// "Utilitários": the restore window, opened modeless with nothing handed to it.
void LigarJanelaReposicao(ZIV& w) {
  w.definirAbertura(QStringLiteral("ziv054"), [] { AbrirJanela<copias::reps1>(QStringLiteral("reps1")); });
}
