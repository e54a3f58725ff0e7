#pragma once
// Window effects: rounded windows, the drop shadow of a panel, the screen backdrop
// of a picture box, and the captures they paint from. The file "pos2996.db_" turns
// the shadow and the backdrop off.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "platform/record.h"

class QWidget;
namespace plat {
class Imagem;
}  // namespace plat

namespace programa {

// ---- "pos2996.db_": 128-byte records; only record 7 is read ----
// A tagged value: a 16-bit type code (0 empty, 2 int16, 3 int32, 4 float32,
// 5 float64) followed by the value, little-endian.
struct RegDefEfeitosJanela {
  QByteArray Valor;  // the tag and up to 8 value bytes
};
inline constexpr auto kLayoutDefEfeitosJanela = plat::makeLayout<RegDefEfeitosJanela>(
    "DefEfeitosJanela", 128, plat::field("Valor", 0, 10, &RegDefEfeitosJanela::Valor));
inline constexpr const char* kFicheiroEfeitos = "pos2996.db_";
inline constexpr int kRegistoEfeitos = 7;

// The number a tagged value holds; 0 for an empty or non-numeric one.
double ValorEtiquetado(const QByteArray& valor);
// Record 7 of "pos2996.db_"; 0 when the file is missing, cannot be opened or is
// shorter than seven records.
double ValorDefEfeitos();
// Shadows and backdrops are on unless record 7 holds more than 1.
bool EfeitosLigados();

// ---- Sombras ----
// Rounds the corners of the form's window (an ellipse of 20 x 20 pixels), whatever
// "pos2996.db_" holds.
void ArredondarJanela(QWidget& form);
// Places the shadow box 100 twips left of and 100 twips below the control, with its
// size, fills it with the part of the form under it darkened by its fill colour, shows
// it and puts the control over it. Call with the control still hidden. The shadow box
// and the control are children of the same container of the form.
void SombraControlo(plat::Imagem& sombra, QWidget& controlo, QWidget& form);
// Fills the picture box with the screen area that lies behind it, then lets pending
// window events run once. The display is brought up to date first (windows just
// hidden gone, the ones they covered repainted). Call it before the form shows: a
// display capture shows what is on the screen, the form included when it is already
// there (the fallback leaves the form out).
void FundoEcra(plat::Imagem& caixa, QWidget& form);

// ---- Cap_Pictures_Screen_Mod ----
// A rectangle (pixels) of a window; the picture is always width x height, black where
// the window has nothing. Qt draws no window frames, so both forms give the window's
// own contents (a frameless window's whole window).
QImage CapturarJanela(QWidget& janela, bool soCliente, int left, int top, int width, int height);
// The whole screen: the display's own capture where it allows one; else (offscreen,
// displays that refuse captures) the program's own visible windows composed on black
// at their places.
QImage CapturarEcra();
// The whole window of the form.
QImage CapturarForm(QWidget& form);

// The fallback of CapturarEcra, on its own: every visible window of the program but
// `excluir`, the active one last.
QImage ComporJanelasDoPrograma(const QWidget* excluir = nullptr);
// Whether the display's own screen capture is tried; on by default (tests turn it off).
void setCapturaNativa(bool ligada);

}  // namespace programa
