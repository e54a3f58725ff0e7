#include "thirdparty/trc32.h"
