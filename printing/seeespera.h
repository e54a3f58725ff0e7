#pragma once
// The small wait window shown at the top-right corner of the screen while the renderer
// draws or prints, with a bar of progress blocks that fills as the elements are read.
#include <QPixmap>
#include <QWidget>

#include "printing/renderizador.h"

class QLabel;

namespace impressao {

class SeeEspera : public QWidget {
  Q_OBJECT

 public:
  explicit SeeEspera(QWidget* parent = nullptr);
  ~SeeEspera() override;

  // The window of the run in progress; nullptr between runs.
  static SeeEspera* instancia();

  // Block k of the bar (green), repainted at once: only a print yields to the event loop.
  void desenharBloco(int k);
  const QPixmap& imagemProgresso() const { return imagem_; }  // Picture1's drawing
  QLabel* Label1 = nullptr;
  QWidget* Picture1 = nullptr;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QPixmap imagem_;
};

// The renderer's progress hooks that bring up the wait window for a run, draw its
// blocks and close it at the end (after drawing blocks 1 to 20 once more).
ProgressoImpressao ProgressoSeeEspera();
// Installs them, and the text shown while a print waits for the print system (the program
// does so at start-up); the renderer then shows the wait window on every run.
void LigarSeeEspera();

}  // namespace impressao
