/*
 * Gives the account file upgrade's default result, reading and writing nothing.
 */
#include "bank/actualizacaocontas.h"

ResultadoActualizacaoContas ActualizarFicheiroContas() { return {}; }
