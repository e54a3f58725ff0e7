#include "app/ligacoes.h"

#include "accounts/ziv41.h"
#include "accounts/ziv61.h"
#include "accounts/ziv62.h"
#include "app/abridorcontas.h"

namespace programa {

// The diary's menu entries: the listing, the annulment and the annulled movements.
void LigarJanelasDiario(ZIV& w) {
  w.definirAbertura(QStringLiteral("Ziv041"), abridor<contas::Ziv41>(w, "Ziv41"));
  w.definirAbertura(QStringLiteral("ziv061"), abridor<contas::ZIV61>(w, "ZIV61"));
  w.definirAbertura(QStringLiteral("ziv062"), abridor<contas::Ziv62>(w, "Ziv62"));
}

}  // namespace programa
