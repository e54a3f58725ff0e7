/*
 * Shows the stored cash totals in a small window: the constructor builds the labels and value
 * boxes, reads the totals record once and writes three amounts into the boxes, after which no code
 * here refreshes them.
 */
#include "cash/cax11.h"

#include "cash/ficheiros/caixa.h"
#include "cash/janelascaixa.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/format.h"

namespace caixa {

Cax11::Cax11(QWidget* parent) : QWidget(parent) {
  using namespace janelas;
  caixa::PrepararJanelaCaixa(*this, QStringLiteral("Cax11"), 3495, 3015, caixa::kFundoClaro);
  Nimbreluro1 = janelas::Titulo(this, QStringLiteral("Nimbreluro1"), QStringLiteral("Valores em Caixa"), 120, 120, 3255,
                                495, 14.25, janelas::kFundoJanela);
  Nimbreluro2 = Painel(this, QStringLiteral("Nimbreluro2"), QString(), 120, 720, 3255, 1455);
  Label1 = Rotulo(Nimbreluro2, QStringLiteral("Label1"), QStringLiteral("Entradas de Caixa....:"), 240, 240, 1680, 255);
  Label2 = Rotulo(Nimbreluro2, QStringLiteral("Label2"), QStringLiteral("Saidas de Caixa.......:"), 240, 600, 1680, 255);
  Label3 = Rotulo(Nimbreluro2, QStringLiteral("Label3"), QStringLiteral("Valor em Caixa.........:"), 240, 960, 1680, 255);
  // The values a little right of their design place, so the captions fit the program's font.
  Entr = janelas::Valor(Nimbreluro2, QStringLiteral("Entr"), 1920, 240 - 15, 1215, 255 + 30);
  // Starts 15 units above its caption and is 30 taller, so the two stay centred on the same line:
  // 585 to 870 against 600 to 855.
  Sair = janelas::Valor(Nimbreluro2, QStringLiteral("Sair"), 1920, 600 - 15, 1215, 255 + 30);
  Saldo = janelas::Valor(Nimbreluro2, QStringLiteral("Saldo"), 1920, 960 - 15, 1215, 255 + 30);
  Botao1 = BotaoImagem(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 960, 2280, 1575, 615);
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });

  comum::CursorEspera();
  const RegCaxCcr t = LerTotaisCaixa();
  const QString formato = QStringLiteral("###,##0.00");
  Entr->setCaption(plat::Format(t.TotalEntradas, formato));
  Sair->setCaption(plat::Format(t.TotalSaidas, formato));
  // The same difference as RegCaxCcr::valorEmCaixa(): 1500 in and 400 out give 1100, and more out
  // than in gives a negative value.
  Saldo->setCaption(plat::Format(t.TotalEntradas - t.TotalSaidas, formato));
  comum::CursorNormal();
}

void Cax11::Botao1_Click() { close(); }

}  // namespace caixa
