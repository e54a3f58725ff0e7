/*
 * Runs the rebuild of the entities' totals from a button and shows its progress as a count and a
 * bar. The constructor counts the registers once, for Label3 and for the bar's scale. Botao2_Click
 * then hands the whole run to correr, and the rebuild calls back with the number read so far,
 * which updates Label4, redraws the bar and lets pending events through.
 */
#include "terceiros/trc61.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/imagem.h"
#include "platform/ui.h"
#include "platform/yield.h"
#include "terceiros/ficheiros/reconstrucaoentidades.h"

namespace terceiros {

TRC61::TRC61(QWidget* parent) : JanelaTrabalho(parent) {
  using namespace janelas;
  comum::CursorEspera();
  PrepararJanela(*this, QStringLiteral("TRC61"), 5895, 3375);
  setWindowTitle(QStringLiteral("Indexação de Fichas de Terceiros"));
  Nimbreluro1 = Painel(this, QStringLiteral("Nimbreluro1"), QStringLiteral("Indexação de Fichas de Terceiros"), 120, 120,
                       5655, 495);
  Label1 = Rotulo(this, QStringLiteral("Label1"), QStringLiteral("Nº de registos a indexar..:"), 360, 900, 2640, 255);
  Label3 = Rotulo(this, QStringLiteral("Label3"), QString(), 3120, 900, 2415, 255, 0, true);
  Label2 = Rotulo(this, QStringLiteral("Label2"), QStringLiteral("Nº de registos indexados:"), 360, 1260, 2640, 255);
  Label4 = Rotulo(this, QStringLiteral("Label4"), QStringLiteral("0"), 3120, 1260, 2415, 255, 0, true);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), this);
  Picture1->setBackColor(0x00FFFFFF);
  Picture1->setBorderStyle(1);
  Picture1->Move(360, 1800, 5175, 300);
  Botao2 = BotaoSimples(this, QStringLiteral("Botao2"), QStringLiteral("Iniciar Indexacção"), 1920, 2520, 2160, 495);
  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 4200, 2520, 1335, 495);
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  // Not refreshed by later runs, so the count read can end up different from this one.
  aIndexar_ = ContarRegistosEnt();
  Label3->setText(QString::number(aIndexar_));
  comum::CursorNormal();
}

// Green from 0 across to `feito` on the white box, the scale being the count at load.
void TRC61::desenharBarra(qint64 feito) {
  // A QPainter cannot draw on an empty image, so a box without size is skipped.
  if (Picture1->width() <= 0 || Picture1->height() <= 0) return;
  QImage img(Picture1->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  const qint64 escala = aIndexar_;
  if (escala > 0 && feito > 0) {
    QPainter p(&img);
    // With 200 registers counted at load, 50 read fill 0.25 of the width; 250 read would give 1.25
    // and are held at 1. The casts avoid an integer division, which would give 0 until the end.
    const double parte = std::min(1.0, double(feito) / double(escala));
    p.fillRect(QRectF(0, 0, img.width() * parte, img.height()), QColor(0, 255, 0));
  }
  Picture1->setPicture(img);
}

void TRC61::Botao2_Click() {
  // A second start while a run goes on is refused; a close asked meanwhile waits for its end.
  correr([this] {
    comum::CursorEspera();
    // Events are handled during the run, so the button could otherwise be clicked again.
    Botao2->setEnabled(false);
    // Every run counts from 0, so its bar shows its own progress.
    Label4->setText(QStringLiteral("0"));
    desenharBarra(0);
    plat::Yielder ceder;
    bool mostrado = false;
    // The callback captures locals by reference, which holds because the rebuild calls it before
    // returning.
    const ReconstrucaoTotaisEnt r = ReconstruirTotaisEntidades([&](qint64 lidos) {
      Label4->setText(QString::number(lidos));
      desenharBarra(lidos);
      // The first count shows at once; after it the window is kept alive every ~50 ms.
      if (!mostrado) {
        mostrado = true;
        plat::CederEventos();
      } else {
        ceder();
      }
    });
    // The final figures come from the result, as the last callback need not fall on the last
    // register.
    Label4->setText(QString::number(r.registos));
    desenharBarra(r.registos);
    // Button and cursor are restored on success and failure alike, before any message box opens.
    Botao2->setEnabled(true);
    comum::CursorNormal();
    if (!r.ok)
      plat::MsgBox(r.erro + QStringLiteral("\r\nOs totais das entidades ficaram como estavam."), plat::vbCritical);
  });
}

void TRC61::Botao1_Click() { close(); }

}  // namespace terceiros
