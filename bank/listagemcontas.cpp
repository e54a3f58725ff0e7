#include "bank/listagemcontas.h"
