/*
 * Builds a panel on the given window, hidden at first; Mostrar brings it up and Botao10_Click
 * hides it again. The window is the parent of this object, which is therefore deleted with it.
 */
#include "thirdparty/painelcarta.h"

#include "accounts/janelascontas.h"
#include "controls/nimbreluro/nimbreluro.h"

// A first form: the letter's owner completes it.
PainelCarta::PainelCarta(QWidget& janela, bool pagar) : QObject(&janela), janela_(janela), pagar_(pagar) {
  FR4 = janelas::Painel(&janela, QStringLiteral("FR4"), QString(), 0, 0, 6495, 6375);
  FR4->hide();
}

void PainelCarta::LerDefinicoes() {}
DefCarta PainelCarta::Definicoes() const { return DefCartaPredefinida(); }
void PainelCarta::Mostrar(Imagem* sombra) { janelas::MostrarPainel(sombra, FR4, janela_); }
void PainelCarta::Centrar() {}
void PainelCarta::Botao11_Click() {}
void PainelCarta::Botao10_Click() { FR4->hide(); }
