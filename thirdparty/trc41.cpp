#include "thirdparty/trc41.h"
