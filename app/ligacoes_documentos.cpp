#include "app/ligacoes.h"

// The documents: Botao4 "Recibos" opens the documents window (wired with that window).
void LigarJanelasDocumentos(ZIV&) {}
