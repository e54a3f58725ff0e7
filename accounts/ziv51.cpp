/*
 * Shows a small window with progress counters and a bar while the account balances are rebuilt.
 * The constructor lays out the controls and fills the two expected totals. A click on the start
 * button resets the display and hands a callback to ReconstruirSaldos, which reports phase, value
 * and scale. The callback turns each report into counters, a percentage text and a redrawn bar,
 * then yields to the event loop. The result returned at the end decides between the final account
 * count and an error message.
 */
#include "accounts/ziv51.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>

#include <cmath>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "accounts/ficheiros/reconstrucao.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/yield.h"

namespace contas {

namespace {

// Zero and negative counters give an empty label instead of "0". The 'f' format with no decimals
// keeps large counts whole: 1234567 prints as such, where the default format would give
// 1.23457e+06.
QString contador(double v) { return v > 0 ? QString::number(v, 'f', 0) : QString(); }

// Rounds to the nearest whole percent: 37 of 120 is 30.83 and reads "31%...". The scale must be
// above zero, which the callers test first. The text goes through fromUtf8 because it can hold
// accented letters.
QString percentagem(double valor, double escala, const char* texto) {
  return QString::number(std::llround(valor * 100 / escala)) + QString::fromUtf8(texto);
}

}  // namespace

Ziv51::Ziv51(QWidget* parent) : JanelaTrabalho(parent) {
  using namespace janelas;
  PrepararJanela(*this, QStringLiteral("Ziv51"), 6960, 3975);
  setWindowTitle(QStringLiteral("Indexação de Contas"));
  LB1 = Painel(this, QStringLiteral("LB1"), QStringLiteral("Indexação de Contas"), 0, 0, 6960, 615);
  Label1 = Rotulo(this, QStringLiteral("Label1"), QStringLiteral("Nº de Contas a verificar......:"), 360, 840, 2760, 255);
  NContV = Rotulo(this, QStringLiteral("NContV"), QString(), 3240, 840, 1500, 255, 0, true);
  Label2 = Rotulo(this, QStringLiteral("Label2"), QStringLiteral("Nº de Contas indexadas.....:"), 360, 1200, 2760, 255);
  NContP = Rotulo(this, QStringLiteral("NContP"), QStringLiteral("0000"), 3240, 1200, 1500, 255, 0, true);
  Label3 = Rotulo(this, QStringLiteral("Label3"), QStringLiteral("Nº de Registos a Verificar...:"), 360, 1560, 2760, 255);
  NRegV = Rotulo(this, QStringLiteral("NRegV"), QString(), 3240, 1560, 1500, 255, 0, true);
  Label4 = Rotulo(this, QStringLiteral("Label4"), QStringLiteral("Nº de Registos verificados..:"), 360, 1920, 2760, 255);
  NRegP = Rotulo(this, QStringLiteral("NRegP"), QStringLiteral("0"), 3240, 1920, 1500, 255, 0, true);
  P1 = new plat::Imagem(QStringLiteral("P1"), this);
  // The same dark green as the background that desenharBarra paints, so the bar looks alike before
  // the first drawing.
  P1->setBackColor(0x00004000);
  P1->Move(360, 2400, 6240, 375);
  Label5 = Rotulo(this, QStringLiteral("Label5"), QString(), 360, 2820, 6240, 255, 0x00008000, true);
  Label5->setAlignment(Qt::AlignCenter);
  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Iniciar Indexação"), 2880, 3120, 2160, 495);
  Voltar = BotaoSimples(this, QStringLiteral("Voltar"), QStringLiteral("Voltar"), 5160, 3120, 1440, 495);
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Voltar, &ctl::Controlo::Click, this, [this] { Voltar_Click(); });

  // Load: the two counters.
  NRegV->setText(contador(ContadorDiario()));
  NContV->setText(contador(UltimoCodInt()));
}

// Repaints the whole bar from nothing at each call. The green part is the clamped ratio of value
// to scale: 50 of 200 on a 400 pixel bar fills 100 pixels, and a value past the scale fills it
// all. A zero scale or value leaves the plain background, which is how the callers clear the bar.
void Ziv51::desenharBarra(double valor, double escala) {
  if (P1->width() <= 0 || P1->height() <= 0) return;
  QImage img(P1->size(), QImage::Format_RGB32);
  img.fill(QColor(0, 64, 0));
  if (escala > 0 && valor > 0) {
    QPainter p(&img);
    const double parte = std::min(1.0, valor / escala);
    p.fillRect(QRectF(0, 0, img.width() * parte, img.height()), QColor(0, 255, 0));
  }
  P1->setPicture(img);
}

void Ziv51::Botao1_Click() {
  // A second start during the run is refused; a close asked meanwhile waits for its end.
  correr([this] {
    comum::CursorEspera();
    Botao1->setEnabled(false);
    NContV->setText(contador(UltimoCodInt()));
    NRegV->setText(contador(ContadorDiario()));
    NContP->setText(QStringLiteral("0000"));
    NRegP->setText(QStringLiteral("0"));
    desenharBarra(0, 0);
    double escalaAnterior = 0;
    // The callback captures locals by reference, which holds because the result comes back only
    // when the rebuild is over.
    const ResultadoReconstrucao r = ReconstruirSaldos([&](const ProgressoReconstrucao& p) {
      double escala = p.escala;
      // A diary counter of 0 keeps the scale of the pass before.
      if (escala <= 0) escala = escalaAnterior;
      else escalaAnterior = escala;
      switch (p.fase) {
        case ProgressoReconstrucao::Contas:
          if (escala > 0) Label5->setText(percentagem(double(p.valor), escala, "% das Contas Vistas"));
          break;
        case ProgressoReconstrucao::Diario:
          NRegP->setText(QString::number(p.valor));
          // Tests the reported scale, not the carried one. If the accounts pass had scale 50 and
          // the diary reports 10 with scale 0, the text stays as it was while the bar is drawn at
          // 10 of 50.
          if (p.escala > 0) Label5->setText(percentagem(double(p.valor), p.escala, "% do Histórico Visto..."));
          break;
        case ProgressoReconstrucao::Escrita:
          NContP->setText(QString::number(p.valor));
          if (escala > 0) Label5->setText(percentagem(double(p.valor), escala, "% Indexado"));
          break;
      }
      desenharBarra(double(p.valor), escala);
      // Lets the window repaint and take clicks between reports, so a close or another start can
      // arrive in the middle of the run.
      plat::CederEventos();
      return true;
    });
    if (r.contas > 0) NContP->setText(QString::number(r.contas, 'f', 0));
    Botao1->setEnabled(true);
    comum::CursorNormal();
    if (r.falhaEscrita || r.falhaLeitura) {
      // The last pass may already read "100% Indexado": the old balances are still in place.
      Label5->setText(QStringLiteral("Saldos não gravados"));
      desenharBarra(0, 0);
      // A write failure takes precedence and is worded with the name of the balances file; a read
      // failure shows its own text unchanged.
      plat::MsgBox(r.falhaEscrita ? plat::writeFailureText(QString::fromLatin1(kFicheiroSaldos), r.erro) : r.erro,
                   plat::vbCritical);
    }
    fimDaCorrida();
  });
}

// Goes through close(), so leaving by this button during a run waits just as any other close does.
void Ziv51::Voltar_Click() { close(); }

}  // namespace contas
