#include "app/ziv.h"

ZIV::ZIV(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("ZIV"));
  setWindowTitle(QStringLiteral("Calvenor2017"));
  resize(9600 / 15, 7200 / 15);  // laid out for 9600 x 7200 twips
}
