#pragma once
// Gives the main window's menu entries and buttons the windows of the modules that are
// built; an entry without an opener stays disabled.
namespace terceiros { class TRC; }

namespace programa {

class ZIV;

void LigarJanelas(ZIV& w);

// One function per module, each in its own file.
void LigarJanelasContas(ZIV& w);
void LigarJanelasDiario(ZIV& w);
void LigarJanelasCaixa(ZIV& w);
void LigarJanelasBanco(ZIV& w);
void LigarJanelasTerceiros(ZIV& w);
void LigarJanelasDocumentos(ZIV& w);
void LigarJanelasImobilizado(ZIV& w);
void LigarJanelasRelatorios(ZIV& w);
void LigarJanelasCopias(ZIV& w);
void LigarJanelaReposicao(ZIV& w);
void LigarJanelasEtiquetas(ZIV& w);
// The label prints' entries of the third-parties window, given as it opens.
void LigarEtiquetasTerceiros(terceiros::TRC& t);

// The main window's services the module forms share (grid header picture, drop shadow,
// help pages), taken at each opening.
void PrepararServicosJanelas(ZIV& w);

}  // namespace programa
