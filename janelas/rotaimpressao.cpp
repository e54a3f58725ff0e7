/*
 * Stores the print route in a hidden label's caption before clicking it, and reads it back as a
 * number, so any nonzero value, even 2, means the printer.
 */
#include "janelas/rotaimpressao.h"

#include "janelas/janelatrabalho.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"

namespace janelas {

void Encaminhar(const JanelaTrabalho& janela, plat::RotuloOculto* rotulo, Rota rota) {
  if (janela.ocupado()) return;
  rotulo->setCaption(rota == Rota::Impressora ? QStringLiteral("1") : QStringLiteral("0"));
  rotulo->click();
}

Rota RotaDe(const plat::RotuloOculto* rotulo) {
  return plat::parseNumber(rotulo->caption()) == 0 ? Rota::Previsualizar : Rota::Impressora;
}

}  // namespace janelas
