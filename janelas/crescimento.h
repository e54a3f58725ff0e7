#pragma once
// A window's controls placed for its size from their design places: each control keeps the
// place it was built at and follows the window's growth past its design size as it was
// told, so a second resize to the same size changes nothing and a window below its design
// size keeps the design places.
#include <QRect>
#include <QSize>

#include <initializer_list>
#include <vector>

class QWidget;

namespace janelas {

class Crescimento {
 public:
  // How a control follows the growth (dx, dy in twips): its left moves by dx or by half of
  // it, its top by dy, its width grows by dx, its height by dy.
  enum Parte : unsigned { Direita = 1, MeioDireita = 2, Baixo = 4, Largura = 8, Altura = 16 };

  // For a window designed `largura` by `altura` twips.
  Crescimento(int largura, int altura) : largura_(largura), altura_(altura) {}

  // A window narrower than `largura` twips grows in neither direction: what widens with it
  // must still fit.
  void semCrescerAbaixoDe(int largura) { minima_ = largura; }

  // `controlos` follow the growth by `partes` (Parte values or'ed), from the places they have
  // now: their design places.
  void juntar(std::initializer_list<QWidget*> controlos, unsigned partes);
  // The frame of a list window: the title across the top widens, the body (the framed grid
  // and its grid) widens and grows, the button bar at the foot widens and moves down, and
  // its buttons keep to the right.
  void moldura(QWidget* titulo, std::initializer_list<QWidget*> corpo, QWidget* barra,
               std::initializer_list<QWidget*> botoes);

  // The growth of `janela` at its size now (twips), never below 0.
  QSize excesso(const QWidget& janela) const;
  // Places every joined control for the size of `janela` now.
  void dispor(const QWidget& janela) const;

 private:
  struct Lugar {
    QWidget* controlo;
    QRect desenho;  // twips
    unsigned partes;
  };

  int largura_, altura_, minima_ = 0;
  std::vector<Lugar> lugares_;
};

}  // namespace janelas
