/*
 * Ties a report window's panels, prints and exit to its busy state: during a run the panel calls
 * do nothing, while an exit is put off to the run's end.
 */
#include "reports/janelarelatorio.h"

#include "controls/base/controlo.h"
#include "janelas/janelas.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"

namespace relatorios {

void JanelaRelatorio::correrImpressao(plat::RotuloOculto* modo, QWidget* painel,
                                      const std::function<bool(double modo)>& listar) {
  correr([&] {
    // The caption is read inside the run; a false from `listar` leaves the panel open.
    if (listar(plat::parseNumber(modo->caption()))) esconderPainel(painel);
  });
}

void JanelaRelatorio::abrirPainel(QWidget* painel, ctl::Controlo* foco) {
  if (ocupado_) return;
  mostrarPainel(painel);
  foco->SetFocus();
}

void JanelaRelatorio::fecharPainel(QWidget* painel, ctl::Controlo* foco) {
  if (ocupado_) return;
  esconderPainel(painel);
  if (foco) foco->SetFocus();
}

void JanelaRelatorio::voltar() {
  // Turning the printer now would change the orientation under a print still running.
  if (adiarFecho()) return;
  voltarRetrato();
}

void CoresGrelha(plat::Grelha& grelha) {
  // Colours are 0x00BBGGRR: 0x00FFFF00 is full blue and green without red, hence cyan.
  constexpr quint32 kBranco = 0x00FFFFFF, kCiano = 0x00FFFF00, kLinhas = 0x00F9A590;
  grelha.setBackColor(kBranco);
  grelha.setForeColor(janelas::kAzul);
  grelha.setBackColorFixed(janelas::kFundoPainel);
  grelha.setForeColorFixed(janelas::kAzul);
  grelha.setBackColorSel(kCiano);
  grelha.setGridColor(kLinhas);
  grelha.setGridColorFixed(kLinhas);
  grelha.setBackColorBkg(kBranco);
}

}  // namespace relatorios
