#include "assets/imb.h"
