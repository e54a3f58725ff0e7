#pragma once
// Header design files ("poccab.inf", "reccab.inf", "RecCab2.inf", "BNKCAB.INF") and the
// header printer that turns one into the print elements of a page.
#include <QString>

#include <vector>

#include "platform/record.h"

namespace impressao {

// One record of a header design file: record 1 the frame ("MED"), then one text
// ("TEXTO") or picture ("FOTO") item per record. Booleans are -1 / 0.
struct RegItemCabecalho {
  double Nreg = 0;
  QString Tipo;
  float Alinhamento = 0;   // 0 left, 1 right, 2 centred
  double Backcolor = 0;
  float BackStile = 0;     // -1 transparent, 0 opaque
  float BorderStyle = 0;   // text: 1 border; frame: -1 border
  double BorderColor = 0;
  QString Texto;
  QString FontName;
  double FontSize = 0;
  qint16 FontBold = 0;
  qint16 FontItalic = 0;
  qint16 FontUnderline = 0;
  double ForeColor = 0;
  double Height = 0;       // cm
  double Width = 0;
  double Left = 0;
  double DistVert = 0;
  double DistHor = 0;
  qint16 NcardH = 0;
  qint16 NcardV = 0;
  QString Tag;             // pictures: "F1"
  double top = 0;          // cm
  qint16 Visible = 0;
  QString ToolTipText;     // frame: background picture; picture: its file; text: its hint
};

inline constexpr auto kRegItemCabecalho = plat::makeLayout<RegItemCabecalho>(
    "RegItemCabecalho", 472,
    plat::field("Nreg", 0, &RegItemCabecalho::Nreg),
    plat::field("Tipo", 8, 10, &RegItemCabecalho::Tipo),
    plat::field("Alinhamento", 18, &RegItemCabecalho::Alinhamento),
    plat::field("Backcolor", 22, &RegItemCabecalho::Backcolor),
    plat::field("BackStile", 30, &RegItemCabecalho::BackStile),
    plat::field("BorderStyle", 34, &RegItemCabecalho::BorderStyle),
    plat::field("BorderColor", 38, &RegItemCabecalho::BorderColor),
    plat::field("Texto", 46, 100, &RegItemCabecalho::Texto),
    plat::field("FontName", 146, 50, &RegItemCabecalho::FontName),
    plat::field("FontSize", 196, &RegItemCabecalho::FontSize),
    plat::field("FontBold", 204, &RegItemCabecalho::FontBold),
    plat::field("FontItalic", 206, &RegItemCabecalho::FontItalic),
    plat::field("FontUnderline", 208, &RegItemCabecalho::FontUnderline),
    plat::field("ForeColor", 210, &RegItemCabecalho::ForeColor),
    plat::field("Height", 218, &RegItemCabecalho::Height),
    plat::field("Width", 226, &RegItemCabecalho::Width),
    plat::field("Left", 234, &RegItemCabecalho::Left),
    plat::field("DistVert", 242, &RegItemCabecalho::DistVert),
    plat::field("DistHor", 250, &RegItemCabecalho::DistHor),
    plat::field("NcardH", 258, &RegItemCabecalho::NcardH),
    plat::field("NcardV", 260, &RegItemCabecalho::NcardV),
    plat::field("Tag", 262, 100, &RegItemCabecalho::Tag),
    plat::field("top", 362, &RegItemCabecalho::top),
    plat::field("Visible", 370, &RegItemCabecalho::Visible),
    plat::field("ToolTipText", 372, 100, &RegItemCabecalho::ToolTipText));
static_assert(kRegItemCabecalho.contiguous());

// The whole points a header text is set in: its size to the nearest whole number, halves
// to the even one (9.75 gives 10, 8.5 gives 8), on paper and in the designer's preview
// alike. A size no 16-bit number holds (or no number) throws std::overflow_error.
qint16 TamanhoFonteCabecalho(double tamanho);

// Writes design records as elements of page `pagina` of `spool`, `deslocamento` cm lower
// than designed, in the order given: a frame ("MED") gives its background picture and its
// border, a text ("TEXTO") its cell, a picture ("FOTO") its picture when its Tag is "F1"
// (every picture when `todasAsFotos`, as the designer previews them); other records give
// nothing. Errors are not trapped, as in GravarElemento; a font size out of range throws
// std::overflow_error before that record writes anything.
void ImprimirRegistoCabecalho(const RegItemCabecalho& registo, const QString& spool, qint16 pagina,
                              double deslocamento = 0, bool todasAsFotos = false);
void ImprimirRegistosCabecalho(const std::vector<RegItemCabecalho>& registos, const QString& spool,
                               qint16 pagina, double deslocamento = 0, bool todasAsFotos = false);

// Writes the header of `ficheiroCabecalho` (a bare name in the program folder) as elements
// of page `pagina` of `spool`, at the designed position. Like the design readers of old,
// a missing design file is created empty and gives no elements. "zivCab.inf" is another
// name of "poccab.inf". Errors are not trapped:
// a file that cannot be opened throws std::runtime_error, as GravarElemento does.
void ImprimirCabecalho(const QString& ficheiroCabecalho, const QString& spool, qint16 pagina);
// The same, every element `deslocamento` cm lower.
void ImprimirCabecalhoDesl(const QString& ficheiroCabecalho, const QString& spool, qint16 pagina,
                           double deslocamento);

}  // namespace impressao
