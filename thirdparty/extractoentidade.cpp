#include "thirdparty/extractoentidade.h"
