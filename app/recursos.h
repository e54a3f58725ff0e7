#pragma once
// The program's own artwork, drawn in code: the background, the header strip, the
// module pictures, the button pictures, the progress block, the icons and the
// pointer of the instructions panel. Each picture is drawn once and kept.
#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QImage>

namespace programa {

namespace recursos {

// The background of the main window (stretched over the whole window; light, so
// the dark texts of the instructions panel read on it).
const QImage& Fundo();
// The thin strip along the top of the main window and the listing headers.
const QImage& Faixa();
// Pictures of the five modules, 0 cash, 1 banks, 2 third parties, 3 documents,
// 4 fixed assets (square); any other index gives an empty picture.
const QImage& Modulo(int k);
// The close mark of the instructions panel.
const QImage& Fechar();
// The small clock left of the time.
const QImage& Relogio();
// One block of the progress bars.
const QImage& BlocoProgresso();
// The product logo (square), for the window icon and the About box.
const QImage& Logotipo();

// Pictures of the image buttons as PNG bytes (the buttons keep their pictures as file
// bytes): at rest, with the focus, disabled.
enum class EstadoBotao { Normal, Foco, Desactivado };
QByteArray PngBotao(EstadoBotao estado);

// The window icon every module window takes over.
QIcon Icone();
// The pointing hand of the panel entries, as PNG bytes (a mouse icon) and as a cursor.
QByteArray PngPonteiro();
QCursor Ponteiro();

// PNG bytes of a picture.
QByteArray Png(const QImage& img);

}  // namespace recursos

}  // namespace programa
