#include "app/ligacoes.h"

#include <QPointer>

#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "designers/etqdesigner.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "terceiros/janelasterceiros.h"
#include "terceiros/trc.h"

namespace programa {

// The third parties: Botao3 "Terceiros" opens the third-parties window with the operator's
// level; the window takes the main window's background picture and icon itself as it
// loads, and its forms the grid header, shadows and help through the shared services.
// Its entry "Definir Etiquetas" opens the entity label designer on the sticky labels; the
// label prints' entries come from LigarEtiquetasTerceiros.
void LigarJanelasTerceiros(ZIV& w) {
  const QPointer<ZIV> z(&w);
  terceiros::ServicosTerceiros().fundo = [z] { return z && z->Image2 ? z->Image2->Picture() : QImage(); };
  terceiros::ServicosTerceiros().icone = [z] { return z ? z->Icon() : QIcon(); };
  w.definirAbertura(QStringLiteral("Botao3"), [&w] {
    PrepararServicosJanelas(w);
    ctl::AbrirJanela<terceiros::TRC>(QStringLiteral("TRC"), std::function<void(terceiros::TRC&)>([&w](terceiros::TRC& t) {
                       if (w.Fnivel) t.FNivel->setCaption(w.Fnivel->caption());
                       t.definirAbertura(QStringLiteral("Trc044"), [] {
                         desenho::AberturaEtiquetas a;
                         a.ficheiro = QStringLiteral("EntEtiquetas.inf");
                         a.infMed = QStringLiteral("Distribuição das Etiquetas");
                         a.titulo = QStringLiteral("Definir Etiquetas Autocolantes");
                         desenho::AbrirEtqDesigner(desenho::LigacaoEntidades(), a);
                       });
                       LigarEtiquetasTerceiros(t);
                     }));
  });
}

}  // namespace programa
