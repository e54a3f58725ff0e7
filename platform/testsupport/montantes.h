#pragma once
// Amounts typed into an amount box as a user types them, with what the box shows once the
// value is taken and the value taken: one table for every box that reads typed amounts.
#include <span>

namespace calvtest {

class Utilizador;

struct MontanteDigitado {
  const char* antes;   // a value typed and taken first, then the box is entered again; "" none
  const char* teclas;  // the keys then: "]" End, "[" Home, "\b" Backspace, any other
                       // character typed as it is (no arrows: some boxes move on with them)
  const char* mostrado;  // the box once left, in the amount format "###,##0.00"
  double valor;          // the value taken
};

// The cases, in pt-PT.
std::span<const MontanteDigitado> MontantesDigitados();

// Types `teclas` in the notation above, each key to whatever has the focus.
void TeclarMontante(Utilizador& u, const char* teclas);

}  // namespace calvtest
