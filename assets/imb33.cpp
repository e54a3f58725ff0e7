#include "assets/imb33.h"
QWidget* AbrirIMB33() { return nullptr; }
