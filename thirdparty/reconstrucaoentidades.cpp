#include "thirdparty/reconstrucaoentidades.h"
