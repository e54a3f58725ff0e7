#pragma once
// A report's listing written under the wait cursor and handed on to the preview or the
// printer.
#include <QString>

#include <functional>

#include "printing/envio.h"

namespace relatorios {

// True once printed; false for a preview or a listing that failed (its message shown).
// `orientacao` as EnviarListagem takes it.
bool EscreverEEnviar(const std::function<impressao::ResultadoListagem()>& escrever, bool previsualizar,
                     const QString& titulo, int orientacao);

}  // namespace relatorios
