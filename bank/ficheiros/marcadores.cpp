/*
 * Strips the "-->" marker from the cash movements, then from the bank movements; the first failure
 * ends the run, so ok is set only after both passes succeed.
 */
#include "bank/ficheiros/marcadores.h"

#include <string_view>

#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixabytes.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "platform/recordbytes.h"

namespace banco {

namespace {
constexpr std::string_view kMarcador = "-->";
}  // namespace

ResultadoMarcadores RemoverMarcadores() {
  ResultadoMarcadores r;
  if (!plat::RetirarDoCampo(QString::fromLatin1(caixa::kFicheiroCaixa), caixa::kRegCaxHis.length(), caixabytes::kOffHist,
                            caixabytes::kLargHist, kMarcador, r.caixaAlterados, r.erro))
    return r;
  // A failure here still returns the cash count, since that pass has already finished.
  if (!RetirarDosNDoc(kMarcador, r.bancoAlterados, r.erro)) return r;
  r.ok = true;
  return r;
}

}  // namespace banco
