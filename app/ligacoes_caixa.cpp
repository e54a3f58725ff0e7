#include "app/ligacoes.h"

#include "app/efeitos.h"
#include "app/ziv.h"
#include "cash/cax.h"
#include "cash/cax32.h"
#include "controls/base/abrirjanela.h"
#include "janelas/janelas.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"

namespace programa {

// The cash book: Botao1 "Caixa" opens the cash window with the main window's background
// picture, access level and icon, and picture 4 the cash sheet of a period with nothing
// set; the forms draw their panels' shadows through the shared service.
void LigarJanelasCaixa(ZIV& w) {
  const auto sombras = [] {
    janelas::Servicos().sombra = [](plat::Imagem& sombra, QWidget& controlo, QWidget& janela) {
      SombraControlo(sombra, controlo, janela);
    };
  };
  w.definirAbertura(QStringLiteral("Image1(4)"), [sombras] {
    sombras();
    ctl::AbrirJanela<caixa::Cax33>(QStringLiteral("Cax33"));
  });
  w.definirAbertura(QStringLiteral("Botao1"), [&w, sombras] {
    sombras();
    ctl::AbrirJanela<caixa::Cax>(QStringLiteral("Cax"), std::function<void(caixa::Cax&)>([&w](caixa::Cax& c) {
                       c.setWindowIcon(w.Icon());
                       if (w.Image2) c.Image2->setPicture(w.Image2->Picture());
                       if (w.Fnivel) c.Fnivel->setCaption(w.Fnivel->caption());
                     }));
  });
}

}  // namespace programa
