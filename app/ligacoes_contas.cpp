#include "app/ligacoes.h"

#include "app/ziv.h"

void LigarJanelasContas(ZIV&) {}
