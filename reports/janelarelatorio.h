#pragma once
// A report window: a working window whose runs (a computation, a print) go one at a time,
// whose pop-up panels open over it with the focus in one of their controls, and whose
// prints run from the hidden label that "Ver Antes" and "Imprimir" write their route into
// (janelas::Encaminhar with a janelas::Rota).
#include <functional>

#include "janelas/janelatrabalho.h"

namespace ctl {
class Controlo;
}
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace relatorios {

class JanelaRelatorio : public janelas::JanelaTrabalho {
  Q_OBJECT

 protected:
  explicit JanelaRelatorio(QWidget* parent = nullptr) : JanelaTrabalho(parent) {}

  // A print run: its mode the caption of `modo` (one that is no number reads as 0, the
  // preview); `listar` is true when it printed, which closes `painel` and the shadow.
  void correrImpressao(plat::RotuloOculto* modo, QWidget* painel, const std::function<bool(double modo)>& listar);
  // A panel shown over the window with the focus in `foco`, or hidden with the focus back
  // in `foco` when one is named; neither while a run is under way.
  void abrirPainel(QWidget* painel, ctl::Controlo* foco);
  void fecharPainel(QWidget* painel, ctl::Controlo* foco = nullptr);
  // "Voltar": a run still under way keeps the printer as it is and the window goes after
  // it; a landscape printer is turned back to portrait.
  void voltar();
  void sair() override { voltar(); }
};

// The report grids' colours: white cells in navy, the heads on the panel colour, a cyan
// selection, light blue lines.
void CoresGrelha(plat::Grelha& grelha);

}  // namespace relatorios
