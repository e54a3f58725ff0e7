#include "app/ligacoes.h"

#include <QPointer>

#include "app/ziv.h"
#include "assets/imb.h"
#include "assets/janelaimoveis.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"

namespace programa {

// The fixed assets: Botao5 "Imobilizado" opens the assets window with the operator's
// level, whose rules apply at once; the window takes the main window's background picture
// and icon itself as it loads.
void LigarJanelasImobilizado(ZIV& w) {
  const QPointer<ZIV> z(&w);
  imobilizado::ServicosImoveis().fundo = [z] { return z && z->Image2 ? z->Image2->Picture() : QImage(); };
  imobilizado::ServicosImoveis().icone = [z] { return z ? z->Icon() : QIcon(); };
  w.definirAbertura(QStringLiteral("Botao5"), [z] {
    if (!z) return;
    PrepararServicosJanelas(*z);
    imobilizado::AbrirIMB(z->Fnivel ? z->Fnivel->caption() : QStringLiteral("0"));
  });
}

}  // namespace programa
