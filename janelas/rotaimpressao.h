#pragma once
// The route of a window's print. "Ver Antes" and "Imprimir" write it into the hidden label
// whose click runs the print: "0" the preview, "1" the printer.
namespace plat {
class RotuloOculto;
}

namespace janelas {

class JanelaTrabalho;

// Sets the route on `rotulo` and raises its click, unless a run of `janela` goes on: a
// print being written keeps the route it was given.
void Encaminhar(const JanelaTrabalho& janela, plat::RotuloOculto* rotulo, bool impressora);
// The print that `rotulo` runs goes to the preview: its route reads as 0.
bool ParaPrevisualizar(const plat::RotuloOculto* rotulo);

}  // namespace janelas
