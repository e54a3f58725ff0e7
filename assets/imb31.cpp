#include "assets/imb31.h"
QWidget* AbrirIMB31() { return nullptr; }
