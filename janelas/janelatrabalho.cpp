/*
 * Runs a window's long jobs under the flag ocupado_ and holds back any close that arrives
 * meanwhile. closeEvent refuses it through adiarFecho, which records it in fecharPedido_ and asks
 * the run to stop; the end of the run then calls sair. The rest keeps pop-up panels centred over
 * their shadow and calls the hooks for showing and resizing.
 */
#include "janelas/janelatrabalho.h"

#include <QCloseEvent>
#include <QTimer>

#include "common/teclas.h"
#include "janelas/janelas.h"
#include "platform/imagem.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"

namespace janelas {

// The inner block releases the guard before the hooks run; with ocupado_ still set, closeEvent
// would refuse the pending close again. A refused second run skips both hooks.
void JanelaTrabalho::correr(const std::function<void()>& corrida) {
  {
    plat::RunGuard guarda(ocupado_);
    if (!guarda) return;
    // Its close waits for the run, so the listings it writes and the prints it starts may
    // yield; a close asked meanwhile stops them at their next yield.
    const impressao::CorridaQueCede ceder(ocupado_);
    corrida();
  }
  aoFimDaCorrida();
  fecharSePedido();
}

bool JanelaTrabalho::adiarFecho() {
  if (!emCurso()) return false;
  fecharPedido_ = true;
  // The run goes no further than its next yield and opens nothing for a window that goes.
  pararCorridas();
  return true;
}

void JanelaTrabalho::pararCorridas() { plat::PararCorrida(ocupado_); }

void JanelaTrabalho::fecharSePedido() {
  // Having `this` as context drops the call if the window is deleted first.
  if (fecharPedido_) QTimer::singleShot(0, this, [this] { sair(); });
}

void JanelaTrabalho::fimDaCorrida() {
  // Cleared before sair, whose close would otherwise be refused.
  ocupado_ = false;
  if (!fecharPedido_) return;
  fecharPedido_ = false;
  sair();
}

void JanelaTrabalho::voltarRetrato() {
  comum::CursorEspera();
  if (impressao::OrientacaoImpressora() == 2) impressao::DefinirOrientacaoImpressora(1);
  comum::CursorNormal();
  hide();
  close();
}

void JanelaTrabalho::juntarPainel(QWidget* painel) { paineis_.push_back(painel); }

void JanelaTrabalho::mostrarPainel(QWidget* painel) {
  for (QWidget* p : paineis_)
    if (p != painel) p->hide();
  Centrar(painel);
  MostrarPainel(SB1, painel, *this);
  painel_ = painel;
}

void JanelaTrabalho::esconderPainel(QWidget* painel) {
  if (SB1) SB1->hide();
  QWidget* p = painel ? painel : painel_;
  if (p) p->hide();
  if (p == painel_) painel_ = nullptr;
}

template <class Paineis>
void JanelaTrabalho::recentrar(const Paineis& paineis) {
  for (QWidget* p : paineis) {
    Centrar(p);
    // Shows again only panels already visible, so a resize opens nothing.
    if (p->isVisible() && SB1 && SB1->isVisible()) MostrarPainel(SB1, p, *this);
  }
}

void JanelaTrabalho::recentrarPaineis(std::initializer_list<QWidget*> paineis) { recentrar(paineis); }

void JanelaTrabalho::recentrarPaineis() { recentrar(paineis_); }

void JanelaTrabalho::closeEvent(QCloseEvent* e) {
  if (adiarFecho()) {
    e->ignore();
    return;
  }
  aoFechar();
  QWidget::closeEvent(e);
}

void JanelaTrabalho::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrada_) return;
  // Set before the hook, so later shows do not repeat it.
  mostrada_ = true;
  aoMostrar();
  QTimer::singleShot(0, this, [this] { depoisDeMostrar(); });
}

void JanelaTrabalho::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  dispor();
}

}  // namespace janelas
