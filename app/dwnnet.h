#pragma once
// The download progress window: the bytes received against the expected size and a
// bar of 25 blocks, updated after every 1024-byte piece that DescarregarFicheiro writes.
#include <QImage>
#include <QWidget>

#include "app/downnet.h"

class QLabel;
namespace plat {
class RotuloOculto;
}

namespace programa {

// A picture box with auto-redraw: what is drawn into its image stays.
class CaixaImagem : public QWidget {
  Q_OBJECT
 public:
  explicit CaixaImagem(QWidget* parent = nullptr);
  QImage& imagem() { return img_; }
  const QImage& imagem() const { return img_; }
  void limpar();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  QImage img_;
};

class DwnNet : public QWidget {
  Q_OBJECT
 public:
  // Runs the load step (centred, rounded corners); not shown yet.
  explicit DwnNet(QWidget* parent = nullptr);

  // Expected size of the download in bytes; 0 when the response gave none.
  double NMax = 0;

  // Draws the block of the bar for a percentage given as decimal text.
  void DownloadProgress(const QString& intPercent);

  // Bytes received so far: sets the hidden Label2, whose change updates the text and bar.
  void setRecebidos(qint64 bytes);

  QString textoProgresso() const;          // Label1
  const QImage& barra() const;             // Pic
  plat::RotuloOculto* Label2() const { return label2_; }

 private:
  void Label2_Change(const QString& caption);

  QLabel* label1_ = nullptr;
  CaixaImagem* pic_ = nullptr;
  plat::RotuloOculto* label2_ = nullptr;
};

// The progress callbacks of DescarregarFicheiro shown in a DwnNet that lives for one
// download: opened and shown by abrir, brought to the front with NMax set by
// cabecalhos, updated by bloco, closed by fechar.
ProgressoDownload ProgressoJanelaDownload();
// The progress window of the download running now, if any.
DwnNet* JanelaDownloadAberta();

}  // namespace programa
