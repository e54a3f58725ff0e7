#include "thirdparty/trc51.h"
