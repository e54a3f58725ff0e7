#include "bank/listagememprestimo.h"
