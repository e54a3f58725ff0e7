#pragma once
// Rich text of the help pages: a reader and writer of the RTF subset the pages use,
// onto QTextDocument, and the paragraph and character commands of the help window's
// toolbar as functions on a QTextCursor.
//
// Subset: font and colour tables; \b \i \ul \ulnone \fs \f \cf \plain; \pard \par \line
// \tab; \ql \qc \qr \qj; \li \ri \fi (twips); bullets in the \pn form (\pnlvlblt) and
// \ls lists read as bullets; cp1252 \'xx escapes; \uN with \ucN. Destinations outside
// the subset (\*, pictures, stylesheets, info, headers) are skipped, \binN data included.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <optional>

class QTextCursor;
class QTextDocument;

namespace programa {

namespace rtf {

// Twips per unit of QTextFormat margins: 15 twips per pixel, as the windows measure.
inline constexpr double kTwipsPorPixel = 15.0;

// Replaces the content of doc with the RTF text. False (doc left empty) when the text
// is not RTF ("{\rtf" missing); a truncated document keeps what was read.
bool lerRtf(const QByteArray& texto, QTextDocument* doc, QString* erro = nullptr);
// The whole document as RTF, cp1252 with \uN for characters outside it.
QByteArray escreverRtf(const QTextDocument& doc);

// File forms. Writing goes through a temporary file renamed into place.
bool carregarFicheiroRtf(const QString& caminho, QTextDocument* doc, QString* erro = nullptr);
bool gravarFicheiroRtf(const QString& caminho, const QTextDocument& doc, QString* erro = nullptr);

}  // namespace rtf

// ---- Commands on the selection (the rich-text box's Sel* properties) ----

// One indent step of the toolbar: 0.5 cm.
inline constexpr double kPassoMargemTwips = 283.5;

// Paragraph alignment codes of the paragraph-format structure: 1 left, 2 right,
// 3 centre, 4 justify. Applies to every paragraph touched by the selection; an
// unknown code changes nothing.
inline constexpr int PFA_LEFT = 1, PFA_RIGHT = 2, PFA_CENTER = 3, PFA_JUSTIFY = 4;
void AlinharParagrafo(QTextCursor& cursor, int alinhamento);

// SelAlignment: 0 left, 1 right, 2 centre; nullopt when the paragraphs differ or are
// justified (which SelAlignment cannot express).
std::optional<int> SelAlignment(const QTextCursor& cursor);
void setSelAlignment(QTextCursor& cursor, int valor);

// Character attributes of the selection: true/false when the whole selection agrees,
// nullopt when mixed. With no selection, the format at the cursor.
std::optional<bool> SelBold(const QTextCursor& cursor);
std::optional<bool> SelItalic(const QTextCursor& cursor);
std::optional<bool> SelUnderline(const QTextCursor& cursor);
void setSelBold(QTextCursor& cursor, bool valor);
void setSelItalic(QTextCursor& cursor, bool valor);
void setSelUnderline(QTextCursor& cursor, bool valor);
void setSelColor(QTextCursor& cursor, const QColor& cor);
void setSelFontName(QTextCursor& cursor, const QString& nome);
void setSelFontSize(QTextCursor& cursor, double pontos);

// Paragraph indents of the selection in twips (those of its first paragraph).
double SelIndent(const QTextCursor& cursor);
double SelRightIndent(const QTextCursor& cursor);
// A negative indent is refused and leaves the indent as it was (false).
bool setSelIndent(QTextCursor& cursor, double twips);
bool setSelRightIndent(QTextCursor& cursor, double twips);
// Bullet of the selected paragraphs.
bool SelBullet(const QTextCursor& cursor);
void setSelBullet(QTextCursor& cursor, bool valor);

// The toolbar's paragraph commands.
void AvancarMargem(QTextCursor& cursor);          // left indent +0.5 cm, no bullet
void RecuarMargem(QTextCursor& cursor);           // left indent -0.5 cm, no bullet
void AvancarComPonto(QTextCursor& cursor);        // bullet on, left indent +0.5 cm
void MargemDireitaParaEsquerda(QTextCursor& cursor);  // "<-": right indent +0.5 cm
void MargemDireitaParaDireita(QTextCursor& cursor);   // "->": right indent -0.5 cm

}  // namespace programa
