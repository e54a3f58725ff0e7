#include "thirdparty/trc61.h"
