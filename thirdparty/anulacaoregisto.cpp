#include "thirdparty/anulacaoregisto.h"
