#pragma once
// The route of a window's print. "Ver Antes" and "Imprimir" give it to the hidden label
// whose click runs the print; the label's caption carries it, as other windows and the
// print panels write it: "0" the preview, "1" the printer.
namespace plat {
class RotuloOculto;
}

namespace janelas {

class JanelaTrabalho;

enum class Rota { Previsualizar, Impressora };

// Sets `rota` on `rotulo` and raises its click, unless a run of `janela` goes on: a print
// being written keeps the route it was given.
void Encaminhar(const JanelaTrabalho& janela, plat::RotuloOculto* rotulo, Rota rota);
// The route of the print that `rotulo` runs: a caption that reads as 0, or as no number,
// is the preview.
Rota RotaDe(const plat::RotuloOculto* rotulo);

}  // namespace janelas
