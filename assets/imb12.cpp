#include "assets/imb12.h"
QWidget* AbrirIMB12(float) { return nullptr; }
QWidget* AbrirIMB13(const QString&) { return nullptr; }
