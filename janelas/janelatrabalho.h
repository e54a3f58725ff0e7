#pragma once
// The shell of a working window: a window whose handlers run computations, prints or saves
// that yield to the event loop. A close asked during a run is noted and done once the run
// ends, so the window is never closed (and, opened to unload on close, deleted) under the
// running code; the run is asked to stop meanwhile (plat::PararCorrida), so its listing
// stops at its next yield, its print is dropped and it opens no preview. The window also places its controls on every resize, learns when it first
// shows, and opens its pop-up panels over itself with the shadow box behind them.
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <vector>

namespace plat {
class Imagem;
}  // namespace plat

namespace janelas {

class JanelaTrabalho : public QWidget {
  Q_OBJECT

 public:
  // A run of the window is under way (its handlers hold ocupado_ with plat::RunGuard).
  bool ocupado() const { return ocupado_; }
  // While true a close is noted and refused. A run of this window by default; a window
  // with parts that run on their own adds them.
  virtual bool emCurso() const { return ocupado_; }
  // Asks what emCurso counts to stop at its next yield (a close is waiting for it).
  virtual void pararCorridas();

  plat::Imagem* SB1 = nullptr;  // the shadow box behind the open panel, made by the window

 protected:
  explicit JanelaTrabalho(QWidget* parent = nullptr) : QWidget(parent) {}

  // ---- running ----
  // One run of a handler, which lets events through: a second one while it goes on is
  // refused, and a close asked meanwhile is done once it ends (fecharSePedido).
  void correr(const std::function<void()>& corrida);
  // At the end of each run of correr, before a close asked during it is done: what the run
  // held back.
  virtual void aoFimDaCorrida() {}

  // ---- closing ----
  // During a run: the close is noted for its end and refused (true), and the run is asked
  // to stop.
  bool adiarFecho();
  // At the end of a run: a close asked during it is done from the event loop, once the
  // run's handler has returned.
  void fecharSePedido();
  // Ends the run at once (before its guard goes): a close asked during it is done now.
  void fimDaCorrida();
  // How the window goes when a close asked during a run is done: close(), unless its own
  // exit does more.
  virtual void sair() { close(); }
  // An accepted close, before the window goes.
  virtual void aoFechar() {}
  // A landscape print leaves the printer as the next print expects it; then the window
  // hides and closes.
  void voltarRetrato();

  // ---- showing and placing ----
  // Once, as the window first shows.
  virtual void aoMostrar() {}
  // Once, from the event loop after the first show: the window is on screen, so a shadow
  // that copies it can be drawn and the focus set.
  virtual void depoisDeMostrar() {}
  // Places the controls for the window's size from their design places, so repeated
  // resizes do not add up; called on every resize.
  virtual void dispor() {}

  // ---- panels ----
  // A panel that gives way when another of them shows.
  void juntarPainel(QWidget* painel);
  // Shows `painel` centred over the window with the shadow behind it; the joined panels
  // other than it hide. It is the open panel from then on.
  void mostrarPainel(QWidget* painel);
  // Hides the shadow and `painel`, or the open panel when none is named.
  void esconderPainel(QWidget* painel = nullptr);
  // For the end of dispor(): each of `paineis` (the joined ones when none are named) centred
  // again, and the shadow, while it shows, drawn again behind each that shows.
  void recentrarPaineis(std::initializer_list<QWidget*> paineis);
  void recentrarPaineis();
  const std::vector<QWidget*>& paineis() const { return paineis_; }

  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

  bool ocupado_ = false;
  bool fecharPedido_ = false;  // a close that came while a run went on
  QWidget* painel_ = nullptr;  // the panel shown last over the window, or none

 private:
  template <class Paineis>
  void recentrar(const Paineis& paineis);

  bool mostrada_ = false;
  std::vector<QWidget*> paineis_;
};

}  // namespace janelas
