#include "thirdparty/janelasterceiros.h"
