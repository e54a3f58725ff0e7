#include "bank/parametrosbanco.h"
