#include "janelas/rotaimpressao.h"

#include "janelas/janelatrabalho.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"

namespace janelas {

void Encaminhar(const JanelaTrabalho& janela, plat::RotuloOculto* rotulo, bool impressora) {
  if (janela.ocupado()) return;
  rotulo->setCaption(impressora ? QStringLiteral("1") : QStringLiteral("0"));
  rotulo->click();
}

bool ParaPrevisualizar(const plat::RotuloOculto* rotulo) { return plat::parseNumber(rotulo->caption()) == 0; }

}  // namespace janelas
