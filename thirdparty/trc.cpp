#include "thirdparty/trc.h"
