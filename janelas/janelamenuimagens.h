#pragma once
// JanelaMenuImagens: a module's window whose row of pictures stands for its menu entries
// (Cax, BNK, TRC, Rec, IMB). Over the module frame it makes the pictures from a table (the
// entry each stands for, what its click does), shows a picture whose entry cannot be used
// the module's way, lets the strip, the background and the exit picture follow the window's
// size, and gives the warning some modules show at each activation without the warning's own
// box bringing it back. Which pictures, entries, drawings and warnings stay in each window.
#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <span>
#include <vector>

#include "controls/base/janelamodulo.h"

namespace ctl {
class Nimbreluro;
}
namespace plat {
class Imagem;
class RotuloOculto;
}

namespace janelas {

// A picture of the row: its member of the array, its place (240 twips down, 1500 square),
// the menu entry it stands for and what its click does.
struct ImagemMenu {
  enum Clique { Nada, Abre, Sai };
  int membro;
  int left;
  const char* entrada;  // nullptr: none
  Clique clique;        // Abre: opens `entrada` while it can be used; Sai: leaves the window
};

// How a picture shows that the entry it stands for cannot be used.
enum class ImagemIndisponivel {
  Igual,      // as drawn; the click still asks the entry
  Esbatida,   // drawn as unusable and disabled, drawn again whenever an entry gets its window
  Escondida,  // hidden as the operator's level applies; nothing shows it again
};

struct LinhaImagens {
  QString matriz;                       // the array's name: "Image1" makes "Image1(i)"
  std::span<const ImagemMenu> imagens;  // in the order they are made (the later on top); copied
  std::function<QImage(int membro, bool usavel)> desenho;
  ImagemIndisponivel indisponivel = ImagemIndisponivel::Igual;
  bool soVisiveis = false;                 // a hidden or disabled picture takes no click
  std::function<void(int membro)> clique;  // the window's click handler
};

// The background a module draws for itself while the main window hands it none: a
// vertical gradient from `cima` to `baixo`.
QImage FundoModulo(const QColor& cima, const QColor& baixo);

class JanelaMenuImagens : public ctl::JanelaModulo {
  Q_OBJECT

 public:
  // The design size (twips) the window's places are given for.
  static constexpr int kLarguraDesenho = 9600;
  static constexpr int kAlturaDesenho = 7200;

  // Gives the entry `entrada` its window: the entry is enabled and opens it, and a faded
  // picture standing for it is drawn usable again. False, and nothing changed, for a name
  // that is no entry. Entries without one stay disabled.
  bool definirAbertura(const QString& entrada, std::function<void()> abrir);

  // An activation of the window, other than the one its own warning box gives back.
  virtual void Form_Activate() {}

 protected:
  JanelaMenuImagens(const QString& nome, const QString& titulo, QWidget* parent);

  // The beige strip "IM1" along the top edge, 135 twips high.
  ctl::Nimbreluro* criarFaixa(int largura);
  // A stretched picture at the left edge, `top` down.
  plat::Imagem* criarImagemEsticada(const QString& nome, int top, int largura, int altura);

  // The row of pictures, each drawn (as usable unless the row fades them).
  void criarImagens(const LinhaImagens& linha);
  // The click of the picture `membro` by the row's table; nothing for a member it lacks.
  void clicarImagem(int membro);
  // The access rules of `nivel`; then, in a row that hides them, the pictures hidden whose
  // entry cannot be used.
  void aplicarNivel(const QString& nivel);
  // The exit: the window hides and closes; what it opened stays open.
  void sairModulo();

  // From the next resize on, `c` keeps its design place and grows with the window from
  // `largura` x `altura`; its height only when `alta`. Sizes never go below 0.
  template <class Controlo>
  void acompanhar(Controlo* c, int left, int top, int largura, int altura, bool alta = false) {
    seguidores_.push_back({[c](int l, int t, int w, int h) { c->Move(l, t, w, h); }, left, top, largura, altura, alta});
  }
  // The window lays itself out on every resize from here on; it takes its design size
  // under the menu bar, then its screen's.
  void seguirEMaximizar();
  // Places what follows the size and keeps the exit picture at the right edge.
  void dispor() override;

  // The warning box (OK only); the activation it takes away and gives back is no new one.
  void avisar(const QString& texto);
  bool event(QEvent* e) override;

 private:
  const ImagemMenu* imagemMenu(int membro) const;
  void mostrarImagens();

  struct Seguidor {
    std::function<void(int, int, int, int)> mover;
    int left, top, largura, altura;
    bool alta;
  };
  std::vector<Seguidor> seguidores_;
  std::vector<ImagemMenu> imagens_;
  std::function<QImage(int, bool)> desenho_;
  ImagemIndisponivel indisponivel_ = ImagemIndisponivel::Igual;
  bool soVisiveis_ = false;
  std::function<void(int)> clique_;
  bool avisando_ = false;
  bool regressoDoAviso_ = false;
};

}  // namespace janelas
