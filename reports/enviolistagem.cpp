/*
 * Runs `escrever` and passes its listing on only if it succeeded.
 */
#include "reports/enviolistagem.h"

#include "common/teclas.h"

namespace relatorios {

bool EscreverEEnviar(const std::function<impressao::ResultadoListagem()>& escrever, bool previsualizar,
                     const QString& titulo, int orientacao) {
  comum::CursorEspera();
  // The destructor restores the cursor on both returns, and on success only after EnviarListagem
  // has come back.
  struct Cursor {
    ~Cursor() { comum::CursorNormal(); }
  } repor;
  const impressao::ResultadoListagem res = escrever();
  if (!res.ok) return false;
  impressao::EnviarListagem(res, previsualizar, titulo, orientacao);
  return !previsualizar;
}

}  // namespace relatorios
