#include "assets/imb11.h"
QWidget* AbrirIMB11() { return nullptr; }
