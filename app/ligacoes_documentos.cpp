#include "app/ligacoes.h"

#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "documents/rec.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"

namespace programa {

// The documents: Botao4 "Recibos" opens the documents window (the main window keeps the
// hourglass on meanwhile) with the operator's level and the main window's background
// picture; the window takes the main window's icon as it loads.
void LigarJanelasDocumentos(ZIV& w) {
  w.definirAbertura(QStringLiteral("Botao4"), [&w] {
    PrepararServicosJanelas(w);
    ctl::AbrirJanela<documentos::Rec>(QStringLiteral("Rec"), std::function<void(documentos::Rec&)>([&w](documentos::Rec& r) {
                       if (w.Fnivel) r.Fnivel->setCaption(w.Fnivel->caption());
                       if (w.Image2) r.Image2->setPicture(w.Image2->Picture());
                       if (const QIcon icone = w.Icon(); !icone.isNull()) r.setWindowIcon(icone);
                     }));
  });
}

}  // namespace programa
