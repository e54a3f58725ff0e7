#include "app/ligacoes.h"

#include "assets/janelaimoveis.h"
#include "labels/selecaoetiquetas.h"
#include "terceiros/trc.h"

namespace programa {

// The label prints: the third-parties window's entries for the sticky labels, the envelopes
// and the A4 address sheets, each opening its selection window modeless.
void LigarEtiquetasTerceiros(terceiros::TRC& t) {
  t.definirAbertura(QStringLiteral("Trc039"), [] { etiquetas::AbrirTrc39(); });
  t.definirAbertura(QStringLiteral("Trc0391"), [] { etiquetas::AbrirTrc391(); });
  t.definirAbertura(QStringLiteral("Trc0392"), [] { etiquetas::AbrirTrc392(); });
}

// The assets window's "Impressão de Etiquetas" opens the asset labels' window.
void LigarJanelasEtiquetas(ZIV&) {
  imobilizado::ServicosImoveis().etiquetas = [] { etiquetas::AbrirIMB32(); };
}

}  // namespace programa
