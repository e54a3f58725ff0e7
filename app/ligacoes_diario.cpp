#include "app/ligacoes.h"

#include "app/ziv.h"

void LigarJanelasDiario(ZIV&) {}
