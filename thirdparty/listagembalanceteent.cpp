#include "thirdparty/listagembalanceteent.h"
