#include "thirdparty/trc33.h"
