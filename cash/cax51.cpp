/*
 * Window that rebuilds the cash totals from one click. Botao2_Click hands ReconstruirTotaisCaixa a
 * callback, and each report it makes passes through progresso, which rewrites the count and
 * redraws the bar. The rebuild runs inside the click itself, so the window shows progress only
 * because progresso repaints both controls directly.
 */
#include "cash/cax51.h"

#include <QLabel>

#include "cash/ficheiros/caixa.h"
#include "cash/janelascaixa.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/imagem.h"
#include "platform/ui.h"
#include "platform/yield.h"

namespace caixa {

Cax51::Cax51(QWidget* parent) : JanelaTrabalho(parent) {
  using namespace janelas;
  caixa::PrepararJanelaCaixa(*this, QStringLiteral("Cax51"), 5895, 2775, caixa::kFundoJanela);
  Nimbreluro1 = janelas::Titulo(this, QStringLiteral("Nimbreluro1"), QStringLiteral("Indexar Ficheiros da Caixa"), 120,
                                120, 5655, 495, 13.5, janelas::kFundoJanela, true, QStringLiteral("MS Sans Serif"));
  Nimbreluro2 = Painel(this, QStringLiteral("Nimbreluro2"), QString(), 120, 720, 5655, 855);
  Label1 = Rotulo(Nimbreluro2, QStringLiteral("Label1"), QStringLiteral("0 registos indexados"), 120, 120, 5415, 255,
                  kAzul, true);
  Label1->setAlignment(Qt::AlignCenter);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), Nimbreluro2);
  Picture1->Move(120, 480, 5415, 255);
  Picture1->setBackColor(0x00FFFFFF);
  Botao2 = BotaoImagem(this, QStringLiteral("Botao2"), QStringLiteral("Indexar"), 1560, 1800, 1335, 615);
  Botao1 = BotaoImagem(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 3000, 1800, 1335, 615);
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
}

void Cax51::progresso(qint64 feitos, qint64 total) {
  Label1->setText(TextoProgressoTotaisCaixa(feitos, total));
  Picture1->Cls();
  if (total > 0) {
    // A single green pixel, built on the first call and stretched to the size of the bar each
    // time.
    static const QImage verde = [] {
      QImage v(1, 1, QImage::Format_RGB32);
      v.fill(QColor(0, 255, 0));
      return v;
    }();
    // The share is capped at the whole, so the bar cannot pass its frame: 4096 of 8192 fills half
    // the width.
    Picture1->PaintPicture(verde, 0, 0, double(Picture1->Width()) * double(std::min(feitos, total)) / double(total),
                           Picture1->Height());
  }
  // Painted at once: the rebuild lets no other event in between its read and its write.
  Label1->repaint();
  Picture1->repaint();
}

void Cax51::Botao2_Click() {
  correr([this] {
    // Disabled before the work starts and not enabled again here, even after a failure.
    Botao2->setEnabled(false);
    comum::CursorEspera();
    const ResultadoTotaisCaixa r =
        ReconstruirTotaisCaixa([this](const ProgressoTotaisCaixa& p) { progresso(p.lidos, p.total); });
    // The normal cursor comes back before the message box, which waits for the user.
    comum::CursorNormal();
    if (!r.ok) plat::MsgBox(r.erro, plat::vbCritical);
  });
}

void Cax51::Botao1_Click() { close(); }

}  // namespace caixa
