#include "thirdparty/diarioentidades.h"
