/*
 * Gives the cash windows their background colour over the common window kit and paints their
 * progress bar as a picture.
 */
#include "cash/janelascaixa.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/imagem.h"

namespace caixa {

void PrepararJanelaCaixa(QWidget& janela, const QString& nome, int larguraTwips, int alturaTwips, quint32 fundo) {
  janelas::PrepararJanela(janela, nome, larguraTwips, alturaTwips);
  QPalette pal = janela.palette();
  pal.setColor(QPalette::Window, plat::oleColor(fundo));
  janela.setPalette(pal);
}

void BarraProgresso(plat::Imagem* caixa, double feito, double total) {
  if (!caixa || caixa->width() <= 0 || caixa->height() <= 0) return;
  QImage img(caixa->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  if (total > 0 && feito > 0) {
    QPainter p(&img);
    // The share is capped at the total: 1 of 4 in a box 200 pixels wide fills 50, and 5 of 4 fills
    // 200.
    p.fillRect(QRectF(0, 0, img.width() * std::min(feito, total) / total, img.height()), QColor(188, 243, 73));
  }
  caixa->setPicture(img);
}

}  // namespace caixa
