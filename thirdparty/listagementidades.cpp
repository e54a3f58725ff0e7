#include "thirdparty/listagementidades.h"
