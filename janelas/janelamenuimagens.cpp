/*
 * Runs a module window whose pictures act as menu entries. criarImagens copies the table and makes
 * the pictures; a click goes to the window's own handler, and clicarImagem carries out what the
 * table says for a member. The row's indisponivel decides whether unusable entries get their
 * pictures redrawn faded or hidden. On a resize dispor works from stored design places, and event
 * tells a real activation from the one a warning box gives back.
 */
#include "janelas/janelamenuimagens.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <utility>

#include "common/teclas.h"
#include "controls/base/niveisacesso.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace janelas {

// A new QImage has undefined pixels, so the fill must cover the whole rectangle; the gradient's
// end, 240, matches the height.
QImage FundoModulo(const QColor& cima, const QColor& baixo) {
  QImage img(320, 240, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 240);
  g.setColorAt(0, cima);
  g.setColorAt(1, baixo);
  p.fillRect(img.rect(), g);
  return img;
}

JanelaMenuImagens::JanelaMenuImagens(const QString& nome, const QString& titulo, QWidget* parent)
    : ctl::JanelaModulo(nome, titulo, parent) {}

ctl::Nimbreluro* JanelaMenuImagens::criarFaixa(int largura) {
  auto* faixa = new ctl::Nimbreluro(cliente());
  faixa->setObjectName(QStringLiteral("IM1"));
  faixa->setBackcolor(0x00C2DFE7);  // beige
  faixa->setBorderSize(2);
  faixa->setCaption(QString());
  faixa->Move(0, 0, largura, 135);
  return faixa;
}

plat::Imagem* JanelaMenuImagens::criarImagemEsticada(const QString& nome, int top, int largura, int altura) {
  auto* img = new plat::Imagem(nome, cliente());
  img->Move(0, top, largura, altura);
  img->setStretch(true);
  return img;
}

// The fields are set before the loop because the drawing below and the click lambda read them. The
// copied table still points to the caller's entrada texts, which must outlive the window.
void JanelaMenuImagens::criarImagens(const LinhaImagens& linha) {
  imagens_.assign(linha.imagens.begin(), linha.imagens.end());
  desenho_ = linha.desenho;
  indisponivel_ = linha.indisponivel;
  soVisiveis_ = linha.soVisiveis;
  clique_ = linha.clique;
  for (const ImagemMenu& f : imagens_) {
    plat::Imagem* img = criarImagem(linha.matriz, f.membro, f.left, [this](int i) {
      if (clique_) clique_(i);
    });
    // A faded row waits for mostrarImagens after the loop, which draws each picture by the state
    // of its entry.
    if (indisponivel_ != ImagemIndisponivel::Esbatida && desenho_) img->setPicture(desenho_(f.membro, true));
  }
  if (indisponivel_ == ImagemIndisponivel::Esbatida) mostrarImagens();
}

// The pointer leads into imagens_ and holds only until criarImagens assigns a new table.
const ImagemMenu* JanelaMenuImagens::imagemMenu(int membro) const {
  for (const ImagemMenu& f : imagens_)
    if (f.membro == membro) return &f;
  return nullptr;
}

bool JanelaMenuImagens::definirAbertura(const QString& entrada, std::function<void()> abrirJanela) {
  if (!ctl::JanelaModulo::definirAbertura(entrada, std::move(abrirJanela))) return false;
  // Comes after the base class has taken the opening, since mostrarImagens asks disponivel afresh.
  // Before criarImagens the mode is still Igual and nothing is redrawn.
  if (indisponivel_ == ImagemIndisponivel::Esbatida) mostrarImagens();
  return true;
}

// A picture whose entry cannot be used stays in its place, faded and deaf to clicks.
void JanelaMenuImagens::mostrarImagens() {
  for (const ImagemMenu& f : imagens_) {
    plat::Imagem* img = imagem(f.membro);
    if (!img) continue;
    // A picture that stands for no entry counts as usable, so it is neither faded nor disabled
    // here.
    const bool usavel = !f.entrada || disponivel(f.entrada);
    if (desenho_) img->setPicture(desenho_(f.membro, usavel));
    img->setEnabled(usavel);
  }
}

void JanelaMenuImagens::clicarImagem(int membro) {
  const ImagemMenu* f = imagemMenu(membro);
  if (!f) return;
  if (soVisiveis_) {
    // isHidden tells of the picture itself: one that was not hidden still passes while its window
    // is off the screen.
    const plat::Imagem* img = imagem(membro);
    if (!img || img->isHidden() || !img->isEnabled()) return;
  }
  switch (f->clique) {
    case ImagemMenu::Sai:
      sairModulo();
      break;
    case ImagemMenu::Abre:
      // Asked again at the click, because an Igual picture looks the same and takes clicks while
      // its entry is unusable.
      if (f->entrada && disponivel(f->entrada)) abrir(QString::fromLatin1(f->entrada));
      break;
    case ImagemMenu::Nada:
      break;
  }
}

void JanelaMenuImagens::aplicarNivel(const QString& nivel) {
  comum::CursorEspera();
  ctl::AplicarNiveisAcesso(*this, nivel);
  // A picture whose entry cannot be used is hidden; none is shown here.
  if (indisponivel_ == ImagemIndisponivel::Escondida)
    for (const ImagemMenu& f : imagens_)
      if (f.entrada && !disponivel(f.entrada))
        if (plat::Imagem* img = imagem(f.membro)) img->hide();
  comum::CursorNormal();
}

void JanelaMenuImagens::sairModulo() {
  // close still sends its close event to a window that is already hidden.
  hide();
  close();
}

void JanelaMenuImagens::seguirEMaximizar() {
  seguirTamanho();
  // resize takes the window's whole height, so the menu bar's share is added to the design height.
  resize(plat::twipsToPixels(kLarguraDesenho), plat::twipsToPixels(kAlturaDesenho) + menuBar()->sizeHint().height());
  plat::maximizar(*this);
}

void JanelaMenuImagens::dispor() {
  // Both differences go negative in a smaller window. At 9000 twips wide dx is -600: a follower
  // 9600 wide shrinks to 9000, and an exit picture designed at 7800 moves to 7200.
  const int dx = plat::pixelsToTwips(cliente()->width()) - kLarguraDesenho;
  const int dy = plat::pixelsToTwips(cliente()->height()) - kAlturaDesenho;
  // Placed from the design values, so repeated resizes do not add up.
  for (const Seguidor& s : seguidores_)
    s.mover(s.left, s.top, std::max(0, s.largura + dx), s.alta ? std::max(0, s.altura + dy) : s.altura);
  for (const ImagemMenu& f : imagens_)
    if (f.clique == ImagemMenu::Sai)
      if (plat::Imagem* img = imagem(f.membro)) img->Move(f.left + dx, 240, 1500, 1500);
}

void JanelaMenuImagens::avisar(const QString& texto) {
  // The window may be destroyed while the box is open; the QPointer is then null and the flag is
  // left alone.
  QPointer<JanelaMenuImagens> eu(this);
  avisando_ = true;
  plat::MsgBox(texto, plat::vbOKOnly);
  if (eu) avisando_ = false;
}

bool JanelaMenuImagens::event(QEvent* e) {
  // The warning's own box takes the activation away and gives it back, while it shows or
  // after it closed: that return is no new activation.
  if (e->type() == QEvent::WindowDeactivate && avisando_) {
    regressoDoAviso_ = true;
  } else if (e->type() == QEvent::WindowActivate) {
    // Reading the mark also clears it, so one deactivation by the box cancels one activation; the
    // next return from elsewhere calls Form_Activate again.
    const bool regresso = std::exchange(regressoDoAviso_, false);
    if (!regresso && !avisando_) Form_Activate();
  }
  return ctl::JanelaModulo::event(e);
}

}  // namespace janelas
