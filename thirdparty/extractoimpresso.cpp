#include "thirdparty/extractoimpresso.h"
