#include "thirdparty/gravarentidade.h"
