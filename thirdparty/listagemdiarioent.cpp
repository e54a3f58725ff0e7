#include "thirdparty/listagemdiarioent.h"
