#include "thirdparty/trc31.h"
