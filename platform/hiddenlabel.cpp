#include "platform/hiddenlabel.h"

namespace plat {

RotuloOculto::RotuloOculto(QObject* parent) : QObject(parent) {}

RotuloOculto::RotuloOculto(const QString& objectName, const QString& caption, QObject* parent)
    : QObject(parent), caption_(caption) {
  setObjectName(objectName);
}

void RotuloOculto::setCaption(const QString& text) {
  if (text == caption_) return;
  caption_ = text;
  // A copy: a receiver may set the caption again while later ones still run.
  const QString value = caption_;
  emit captionChanged(value);
}

}  // namespace plat
