#include "thirdparty/blocodestinatario.h"
