#include "thirdparty/listaentidades.h"
