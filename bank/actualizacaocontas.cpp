#include "bank/actualizacaocontas.h"
