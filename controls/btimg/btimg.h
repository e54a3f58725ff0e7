#pragma once
// The picture button of the toolbars: a picture stretched over the button (one for
// rest, one for the focus, one for disabled) with a wrapped caption over it. A press
// shrinks the picture by 50 twips on every side; a click and Enter raise Click.
#include <QByteArray>
#include <QImage>
#include <QRect>

#include "controls/base/controlo.h"
#include "controls/btimg/kelvaroimg_export.h"

namespace ctl {

// The program's standard button pictures (PNG): a rounded plate shaded from top to
// bottom, in blue at rest, light with the focus, grey when disabled.
struct ImagensPlaca {
  QByteArray normal, foco, inactivo;
};
KELVARO_IMG_EXPORT const ImagensPlaca& ImagensPlacaPadrao();

class BtImg;
// A button on the standard plates in the windows' look: white bold MS Sans Serif 8.25
// caption, navy under the focus, red when disabled. Not yet placed.
KELVARO_IMG_EXPORT BtImg* BotaoPlacaPadrao(QWidget* pai, const QString& nome, const QString& texto);

class KELVARO_IMG_EXPORT BtImg : public ctl::Controlo {
  Q_OBJECT

 public:
  static constexpr const char* kProgId = "KelvastImg.BtImg";

  explicit BtImg(QWidget* parent = nullptr);
  QString progId() const override { return QString::fromLatin1(kProgId); }

  // The caption box (twips) after the last layout; windows read them.
  qint16 Esq = 0;
  qint16 Topo = 0;
  qint16 Comprimento = 0;
  qint16 AlturaI = 0;

  quint32 ForeColorFoco() const { return foreColorFoco_; }
  void setForeColorFoco(quint32 ole);  // stored; shows at the next focus
  quint32 Backcolor() const { return backcolor_; }
  void setBackcolor(quint32 ole);
  quint32 CorFoco() const { return corFoco_; }
  void setCorFoco(quint32 ole);  // stored and saved only
  quint32 CorEnabled() const { return corEnabled_; }
  void setCorEnabled(quint32 ole);  // stored; shows when next disabled

  // Pictures as their file bytes (GIF, BMP, PNG, JPEG); empty for none.
  QByteArray ImgNrm() const { return imgs_[Nrm].bytes; }
  void setImgNrm(const QByteArray& picture);  // also shown at once, whatever the state
  QByteArray ImgFoc() const { return imgs_[Foc].bytes; }
  void setImgFoc(const QByteArray& picture);
  QByteArray ImgEna() const { return imgs_[Ena].bytes; }
  void setImgEna(const QByteArray& picture);
  QByteArray ImgPas() const { return imgs_[Pas].bytes; }
  void setImgPas(const QByteArray& picture);  // stored and saved only

  void setEnabled(bool v) override;
  // Set only: a value above 0 runs the layout (the button has no lines to draw).
  void setBorderSize(qint16 v);

  void ReadProperties(const ctl::PropertyBag& bag) override;
  void WriteProperties(ctl::PropertyBag& bag) const override;
  void relayout() override;

  // What is shown, for tests and the window effects.
  enum Slot { Nrm = 0, Foc = 1, Ena = 2, Pas = 3 };
  Slot imagemMostrada() const { return mostrada_; }
  QRect rectImagem() const { return rectImagem_; }  // twips

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void activacaoMudou() override;

 private:
  struct Imagem {
    QByteArray bytes;
    QImage img;
  };
  void guardar(Slot s, const QByteArray& picture);
  void mostrar(Slot s);
  void aspectoRepouso();  // ImgNrm + ForeColor when enabled, else ImgEna + CorEnabled
  void premir(bool premido);

  quint32 foreColorFoco_ = 0x00800000u;
  quint32 backcolor_ = 0x00C2DFE7u;
  quint32 corFoco_ = ctl::kCorTextoBotao;
  quint32 corEnabled_ = 0x000000C0u;
  Imagem imgs_[4];
  Slot mostrada_ = Nrm;
  QRect rectImagem_;
  int larguraCaneta_ = 1;
  bool temFoco_ = false;
  bool duploClique_ = false;
};

}  // namespace ctl
