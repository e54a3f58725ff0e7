/*
 * Supplies the listing colours, either from the first record of a colours file or from built-in
 * defaults.
 */
#include "printing/coreslistagem.h"

#include "platform/recordfile.h"

namespace impressao {

RegCorListagem CoresListagemPredefinidas() {
  RegCorListagem c;
  c.CorTextoColunas = 0;            // black
  c.CorFundoColunas = 0xE0E0E0;     // light grey
  c.CorTextoDados = 0;
  c.CorFundoDados = 0xFFFFFF;       // white
  c.CorBordaDados = 0xC0C0C0;       // grey
  c.CorBordaColunas = 0x808080;     // dark grey
  c.CorTextoTitulo = 0x800000;      // navy (0x00BBGGRR)
  return c;
}

RegCorListagem LerCoresListagem(const QString& ficheiro) {
  QString nome = ficheiro;
  if (nome.compare(QLatin1String("poccrlst.inf"), Qt::CaseInsensitive) == 0)
    nome = QString::fromLatin1(kFicheiroCoresListagem);
  plat::RecordFile f(nome, kRegCorListagem.length(), plat::RecordFile::ReadOnly);
  // The size is tested before the read: a file of 355 bytes, one short of a record, gives the
  // defaults whole, not a mix of stored and built-in colours.
  if (!f.isOpen() || f.sizeBytes() < kRegCorListagem.length()) return CoresListagemPredefinidas();
  return f.read(kRegCorListagem, 1);
}

}  // namespace impressao
