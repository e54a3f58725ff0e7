#include "controls/base/niveisacesso.h"
