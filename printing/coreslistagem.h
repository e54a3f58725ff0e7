#pragma once
// The listing colours file "ZivCrLst.inf": colours of the title lines, column titles and
// data cells of the general listings, and the command of every column-title cell.
// The documents read "Rec_Cor.inf", of the same layout. Readers never create the file.
#include <QString>

#include "platform/record.h"

namespace impressao {

struct RegCorListagem {
  double CorTextoColunas = 0;
  double CorFundoColunas = 0;
  double CorTextoDados = 0;
  double CorFundoDados = 0;
  double CorBordaDados = 0;
  double CorBordaColunas = 0;
  double CorTextoTitulo = 0;
  QString ComandoColunas;
};

inline constexpr auto kRegCorListagem = plat::makeLayout<RegCorListagem>(
    "RegCorListagem", 356,
    plat::field("CorTextoColunas", 0, &RegCorListagem::CorTextoColunas),
    plat::field("CorFundoColunas", 8, &RegCorListagem::CorFundoColunas),
    plat::field("CorTextoDados", 16, &RegCorListagem::CorTextoDados),
    plat::field("CorFundoDados", 24, &RegCorListagem::CorFundoDados),
    plat::field("CorBordaDados", 32, &RegCorListagem::CorBordaDados),
    plat::field("CorBordaColunas", 40, &RegCorListagem::CorBordaColunas),
    plat::field("CorTextoTitulo", 48, &RegCorListagem::CorTextoTitulo),
    plat::field("ComandoColunas", 56, 300, &RegCorListagem::ComandoColunas));
static_assert(kRegCorListagem.contiguous());

inline constexpr const char* kFicheiroCoresListagem = "ZivCrLst.inf";

// Readable colours for when the file is missing or holds no whole record: black text on
// a light grey title row and on white data cells, grey borders, a navy title, no command.
RegCorListagem CoresListagemPredefinidas();

// Record 1 of a colours file, read at the start of each listing run. "poccrlst.inf" is
// another name of "ZivCrLst.inf". A missing file, or one without a whole record (as the
// old readers left it, created empty), gives CoresListagemPredefinidas().
RegCorListagem LerCoresListagem(const QString& ficheiro = QString::fromLatin1(kFicheiroCoresListagem));

}  // namespace impressao
