#include "cash/janelascaixa.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

#include "controls/nimbreluro/nimbreluro.h"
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

ctl::Nimbreluro* Valor(QWidget* pai, const QString& nome, int left, int top, int width, int height,
                       qint16 alinhamento) {
  ctl::Nimbreluro* n = janelas::Painel(pai, nome, QString(), left, top, width, height, 0x00FFFFFF);
  n->Font()->setName(QStringLiteral("MS Sans Serif"));
  n->Font()->setSize(8.25);
  n->Font()->setBold(true);
  n->setAlignment(alinhamento);
  n->setCaption(QStringLiteral("0.00"));
  return n;
}

void BarraProgresso(Imagem* caixa, double feito, double total) {
  if (!caixa || caixa->width() <= 0 || caixa->height() <= 0) return;
  QImage img(caixa->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  if (total > 0 && feito > 0) {
    QPainter p(&img);
    p.fillRect(QRectF(0, 0, img.width() * std::min(feito, total) / total, img.height()), QColor(188, 243, 73));
  }
  caixa->setPicture(img);
}

}  // namespace caixa
