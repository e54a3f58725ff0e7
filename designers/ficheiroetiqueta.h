#pragma once
// Label design files: the header design record with a 200-byte text, 572 bytes a record.
// Record 1 ("MED") is the card and the page grid; every further record is one item.
#include <QByteArray>
#include <QString>

#include <vector>

#include "designers/ficheirodesenho.h"
#include "printing/cabecalho.h"

namespace desenho {

// The fields are the header design's; only the text is wider, so every field after it
// lies 100 bytes further on.
using RegItemEtiqueta = impressao::RegItemCabecalho;

inline constexpr auto kRegItemEtiqueta = plat::makeLayout<RegItemEtiqueta>(
    "RegItemEtiqueta", 572,
    plat::field("Nreg", 0, &RegItemEtiqueta::Nreg),
    plat::field("Tipo", 8, 10, &RegItemEtiqueta::Tipo),
    plat::field("Alinhamento", 18, &RegItemEtiqueta::Alinhamento),
    plat::field("Backcolor", 22, &RegItemEtiqueta::Backcolor),
    plat::field("BackStile", 30, &RegItemEtiqueta::BackStile),
    plat::field("BorderStyle", 34, &RegItemEtiqueta::BorderStyle),
    plat::field("BorderColor", 38, &RegItemEtiqueta::BorderColor),
    plat::field("Texto", 46, 200, &RegItemEtiqueta::Texto),
    plat::field("FontName", 246, 50, &RegItemEtiqueta::FontName),
    plat::field("FontSize", 296, &RegItemEtiqueta::FontSize),
    plat::field("FontBold", 304, &RegItemEtiqueta::FontBold),
    plat::field("FontItalic", 306, &RegItemEtiqueta::FontItalic),
    plat::field("FontUnderline", 308, &RegItemEtiqueta::FontUnderline),
    plat::field("ForeColor", 310, &RegItemEtiqueta::ForeColor),
    plat::field("Height", 318, &RegItemEtiqueta::Height),
    plat::field("Width", 326, &RegItemEtiqueta::Width),
    plat::field("Left", 334, &RegItemEtiqueta::Left),
    plat::field("DistVert", 342, &RegItemEtiqueta::DistVert),
    plat::field("DistHor", 350, &RegItemEtiqueta::DistHor),
    plat::field("NcardH", 358, &RegItemEtiqueta::NcardH),
    plat::field("NcardV", 360, &RegItemEtiqueta::NcardV),
    plat::field("Tag", 362, 100, &RegItemEtiqueta::Tag),
    plat::field("top", 462, &RegItemEtiqueta::top),
    plat::field("Visible", 470, &RegItemEtiqueta::Visible),
    plat::field("ToolTipText", 472, 100, &RegItemEtiqueta::ToolTipText));
static_assert(kRegItemEtiqueta.contiguous());

// The bytes of a label design file, on the same carried buffer as the header designs:
// the card ("MED": Height, Width, Left, top, DistVert, DistHor, NcardH, NcardV,
// BorderStyle, BorderColor, ToolTipText the background; its unused texts zero bytes and
// its unused numbers 0), then per item only its kind's fields, so an item repeats the
// card's grid. A picture ("FOTO") carries "Arial" and 10; a text ("TEXTO") an empty hint
// and its BorderColor only when it has a border. Records of any other kind are left out.
QByteArray BytesDesenhoEtiqueta(const std::vector<RegItemEtiqueta>& registos);

// Writes the label design `caminho` (a bare name in the program folder, or a path)
// through a temporary file and a rename: a failed save leaves the old file as it was and
// gives the system's reason in `erro`.
bool GravarDesenhoEtiqueta(const QString& caminho, const std::vector<RegItemEtiqueta>& registos,
                           QString* erro = nullptr);

// The records of a label design in file order, texts without trailing blanks; a missing
// file gives none and is not created; `erro` gets the reason of a file that exists but
// cannot be read.
std::vector<RegItemEtiqueta> LerDesenhoEtiqueta(const QString& caminho, QString* erro = nullptr);

// Left, top, Width and Height to the nearest 0.01 cm, as a load takes every record.
RegItemEtiqueta ArredondarMedidas(RegItemEtiqueta r);

// What a load puts on the surface: every record rounded, then as the header designs load
// (the card from the last "MED" before the item, a text may pass the card by 0.1 cm, a
// picture not at all, negative places dropped, other kinds ignored).
CargaDesenho CarregarDesenhoEtiqueta(const std::vector<RegItemEtiqueta>& registos, double alturaInicial,
                                     double larguraInicial);

}  // namespace desenho
