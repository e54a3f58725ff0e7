#include "bank/emprestimo.h"
