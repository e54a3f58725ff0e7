#pragma once
// The picture and picture box of the windows: a picture (stretched or at its own
// size) over an optional background colour, a persistent drawing surface that
// PaintPicture draws on, a single-line border, a custom pointer, and the mouse
// events with the windows' conventions. Positions and sizes in twips; it holds
// child widgets like a picture box.
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace plat {

class Imagem : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Left READ Left WRITE setLeft)
  Q_PROPERTY(int Top READ Top WRITE setTop)
  Q_PROPERTY(int Width READ Width WRITE setWidth)
  Q_PROPERTY(int Height READ Height WRITE setHeight)
  Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)

 public:
  explicit Imagem(QWidget* parent = nullptr);
  Imagem(const QString& nome, QWidget* parent);

  // ---- place, in twips relative to the parent ----
  int Left() const { return geo_.x(); }
  int Top() const { return geo_.y(); }
  int Width() const { return geo_.width(); }
  int Height() const { return geo_.height(); }
  void setLeft(int v) { Move(v, Top(), Width(), Height()); }
  void setTop(int v) { Move(Left(), v, Width(), Height()); }
  void setWidth(int v) { Move(Left(), Top(), v, Height()); }
  void setHeight(int v) { Move(Left(), Top(), Width(), v); }
  void Move(int left, int top, int width, int height);  // negative sizes are taken as 0

  // ---- look ----
  const QImage& Picture() const { return picture_; }
  void setPicture(const QImage& img);
  bool Stretch() const { return stretch_; }
  void setStretch(bool v);
  // 0 none, 1 single line.
  int BorderStyle() const { return borda_; }
  void setBorderStyle(int v);
  // A picture box fills its background; a bare picture is transparent.
  bool Opaco() const { return opaco_; }
  void setOpaco(bool v);
  quint32 BackColor() const { return fundo_; }
  void setBackColor(quint32 ole);  // also makes the box opaque
  quint32 FillColor() const { return enchimento_; }
  void setFillColor(quint32 ole) { enchimento_ = ole; }

  // ---- pointer ----
  // 99 is the custom pointer (MouseIcon); 0 the default.
  int MousePointer() const { return ponteiro_; }
  void setMousePointer(int v);
  const QCursor& MouseIcon() const { return iconeRato_; }
  void setMouseIcon(const QCursor& c);

  // ---- drawing surface ----
  // How PaintPicture combines the picture with what is there.
  enum class Operacao {
    Copia,       // plain copy
    CopiaFusao,  // merge copy: each pixel ANDed with the fill colour (darkens)
  };
  // Draws img scaled into the rectangle (twips, relative to this box) on the
  // persistent surface. Nothing for an empty picture or a non-positive size.
  void PaintPicture(const QImage& img, double x, double y, double width, double height,
                    Operacao op = Operacao::Copia);
  void Cls();  // clears the surface
  // The surface as drawn so far (pixels, the box's size; transparent where nothing
  // was drawn).
  const QImage& Desenho() const { return desenho_; }
  // A scratch pixmap the grid-header painter draws through.
  QPixmap& Rascunho() { return rascunho_; }

 signals:
  void Click();
  void MouseDown(qint16& Button, qint16& Shift, float& X, float& Y);
  void MouseUp(qint16& Button, qint16& Shift, float& X, float& Y);
  void MouseMove(qint16& Button, qint16& Shift, float& X, float& Y);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void emitir(void (Imagem::*sinal)(qint16&, qint16&, float&, float&), QMouseEvent* e,
              Qt::MouseButtons b);
  QRect geo_;
  QImage picture_;
  QImage desenho_;
  QPixmap rascunho_;
  bool stretch_ = false;
  int borda_ = 0;
  bool opaco_ = false;
  quint32 fundo_ = 0x00FFFFFFu;
  quint32 enchimento_ = 0;
  int ponteiro_ = 0;
  QCursor iconeRato_;
  bool premido_ = false;
};

}  // namespace plat
