#include "thirdparty/trc11.h"
