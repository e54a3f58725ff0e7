/*
 * Passes the same main window to one function per module, so a module's entries stay unconnected
 * until its call runs.
 */
#include "app/ligacoes.h"

namespace programa {

void LigarJanelas(ZIV& w) {
  LigarJanelasContas(w);
  LigarJanelasDiario(w);
  LigarJanelasCaixa(w);
  LigarJanelasBanco(w);
  LigarJanelasTerceiros(w);
  LigarJanelasDocumentos(w);
  LigarJanelasImobilizado(w);
  LigarJanelasRelatorios(w);
  LigarJanelasCopias(w);
  LigarJanelaReposicao(w);
  LigarJanelasEtiquetas(w);
}

}  // namespace programa
