#pragma once
// Grid routines every listing window shares: type-ahead search, sort-and-find, the
// painted header row, and the look of an account row by its level (its code's length).
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QtGlobal>

#include <vector>

#include "common/estilosnivel.h"

namespace plat {
class Grelha;
}

namespace comum {

// --- type-ahead, sort-and-find, header ---------------------------------------------------

// Moves the grid's current row (and top row) to the next row, from row 1, whose text in
// the current column starts with the typed character, both upper-cased. With the same
// key as last time the search goes on after `ultimaLinha`, without wrapping. Characters
// outside " " .. "z" are ignored. `ultimaLinha` receives the row found; the caller
// stores the key as the last key afterwards.
void ProcurarPorTecla(plat::Grelha& grelha, qint16 codigoTecla, double ultimaTecla, double& ultimaLinha);

// Sorts the grid (generic ascending) on `coluna` and every column to its right, then
// makes current and returns the first row from row 1 whose cell in that column starts
// with `texto`, case aside; 0 when none does or the column does not exist.
double OrdenarEProcurar(plat::Grelha& grelha, qint16 coluna, const QString& texto);

// Gives each shown column's header cell (row 0, and row 1 with two fixed rows) a slice
// of the header picture, centred, drawn through the scratch picture `rascunho`;
// RowHeightMin becomes 300 when it is 0; the view goes back to the first shown of
// columns 0 to 2. A null header picture leaves the cells with a blank picture.
void PintarCabecalhoGrelha(plat::Grelha& grelha, QPixmap& rascunho, const QPixmap& cabecalho);
inline void PintarCabecalhoGrelha(plat::Grelha& grelha, QPixmap& rascunho, const QImage& cabecalho) {
  PintarCabecalhoGrelha(grelha, rascunho, QPixmap::fromImage(cabecalho));
}

// Applies the style of the code's level to a row: the level's height when it has one
// (Altura x 60 twips), makes the row current, writes the row's height in twips into the
// height column, and gives columns 1..colunasEstilo the level's font, size, bold, italic,
// underline, back and fore colours. A level the file has no record for keeps the row's
// height and the cells' looks; the height is still written.
void EstiloLinhaNivel(plat::Grelha& grelha, const QString& codigo, double linha, qint16 colunaAltura,
                      qint16 colunasEstilo, const EstilosNivel& estilos);
// Reads the file for this one call; for a loop over rows make one EstilosNivel instead.
void EstiloLinhaNivel(plat::Grelha& grelha, const QString& codigo, double linha, qint16 colunaAltura,
                      qint16 colunasEstilo);

}  // namespace comum
