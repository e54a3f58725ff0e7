#include "app/ligacoes.h"

#include <QPointer>

#include "app/ziv.h"
#include "bank/bnk.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "janelas/janelas.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"

namespace programa {

// The banks: Botao2 "Bancos" opens the bank window with the main window's icon,
// background picture and access level; the bank forms read the operator label and draw
// their panels' shadows and help through the shared services.
void LigarJanelasBanco(ZIV& w) {
  // The service outlives this window when it is closed first: it then names no operator.
  const QPointer<ZIV> z(&w);
  janelas::DefinirLegendaOperador([z]() -> QString { return z && z->LB3 ? z->LB3->Caption() : QString(); });
  w.definirAbertura(QStringLiteral("Botao2"), [&w] {
    PrepararServicosJanelas(w);
    ctl::AbrirJanela<banco::BNK>(QStringLiteral("BNK"), std::function<void(banco::BNK&)>([&w](banco::BNK& b) {
                       b.setWindowIcon(w.Icon());
                       if (w.Image2) b.Image1->setPicture(w.Image2->Picture());
                       // The level applies its rules also when it is the one the label holds.
                       const QString nivel = w.Fnivel ? w.Fnivel->caption() : QStringLiteral("0");
                       if (b.FNivel->caption() == nivel)
                         b.FNivel_Change();
                       else
                         b.FNivel->setCaption(nivel);
                     }));
  });
}

}  // namespace programa
