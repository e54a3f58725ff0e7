#pragma once
// What the cash forms share besides the window kit (janelas/janelas.h): their own window
// colours and their progress bar.
#include <QString>

namespace plat {
class Imagem;
}  // namespace plat
class QWidget;

namespace caixa {

inline constexpr quint32 kFundoClaro = 0x00D0E6EC;   // values in cash, diary
inline constexpr quint32 kFundoJanela = 0x00C2DFE7;  // rebuild, annulment
inline constexpr quint32 kFundoCinza = 0x009D9D9D;   // record browser

// A borderless form of the cash book, centred, in its background colour.
void PrepararJanelaCaixa(QWidget& janela, const QString& nome, int larguraTwips, int alturaTwips, quint32 fundo);

// The progress bar of the cash forms: done of total filled from the left in light green
// over the box's white; a total of 0 or less leaves it empty.
void BarraProgresso(plat::Imagem* caixa, double feito, double total);

}  // namespace caixa
