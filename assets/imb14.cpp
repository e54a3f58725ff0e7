#include "assets/imb14.h"
QWidget* AbrirImb14() { return nullptr; }
