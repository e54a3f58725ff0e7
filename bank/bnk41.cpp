/*
 * Shows the bank accounts in a grid and prints or previews the same list. The rows are read once
 * into linhas_, and the print takes them from there, so paper and screen agree even if the
 * accounts change meanwhile. Both print buttons go through the hidden label Label7: Encaminhar
 * notes the route on it, and its click runs the print. The grid is not read back, so code that
 * changes its rows must change linhas_ as well.
 */
#include "bank/bnk41.h"


#include <algorithm>

#include "janelas/grelhaconsulta.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/colors.h"
#include "platform/yield.h"

namespace banco {

namespace {

constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
constexpr quint32 kFundo = 0x00D0E6EC;
// Widths in twips, in the order of the titles given to setFormatString in carregar. A new column
// needs a width, a title and a cell.
constexpr int kLarguras[kColunasListaContas] = {1000, 1500, 4500, 4500, 1000, 1000, 2200, 2200};
constexpr int kBotaoL = 1575, kBotaoA = 615;

}  // namespace

// criarControlos must come first, since carregar fills Grid1 and dispor places the controls.
// dispor is virtual, but a call from the constructor runs this class's own version.
BNK41::BNK41(QWidget* parent) : JanelaTrabalho(parent), crescimento_(kLargura, kAltura) {
  janelas::PrepararJanela(*this, QStringLiteral("BNK41"), kLargura, kAltura);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(kFundo));
  setPalette(pal);
  setWindowTitle(QStringLiteral("Relação de Contas Bancárias"));
  plat::maximizar(*this);
  criarControlos();
  carregar();
  dispor();
}

void BNK41::criarControlos() {
  using namespace janelas;
  LB1 = janelas::Titulo(this, QStringLiteral("LB1"), QStringLiteral("Relação de Contas Bancárias"), 120, 120, 9375, 615,
                        14.25, kFundo);

  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 840, 9375, 5280);
  Grid1 = GrelhaConsulta(LB2, QStringLiteral("Grid1"), 20, 20, 9340, 5240);
  Grid1->setLeftCol(0);  // the code column shows: no fixed column to start after

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 6240, 9375, 855);
  Botao2 = BotaoImagem(LB3, QStringLiteral("Botao2"), QStringLiteral("Imprimir"), 6000, 120, kBotaoL, kBotaoA);
  Botao1 = BotaoImagem(LB3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);

  SB1 = CaixaSombra(this);

  FrPrint = Painel(this, QStringLiteral("FrPrint"), QString(), 0, 0, 5415, 1695);
  janelas::Titulo(FrPrint, QStringLiteral("Nimbreluro3"), QStringLiteral("Imprimir Relação de Contas Bancárias"), 120,
                  120, 5175, 495, 9, kFundoPainel);
  Botao6 = BotaoImagem(FrPrint, QStringLiteral("Botao6"), QStringLiteral("Ver Antes"), 240, 840, kBotaoL, kBotaoA);
  Botao7 = BotaoImagem(FrPrint, QStringLiteral("Botao7"), QStringLiteral("Imprimir"), 1920, 840, kBotaoL, kBotaoA);
  Botao8 = BotaoImagem(FrPrint, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 3600, 840, kBotaoL, kBotaoA);
  Label7 = new plat::RotuloOculto(QStringLiteral("Label7"), QStringLiteral("0"), this);
  FrPrint->hide();

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  connect(Label7, &plat::RotuloOculto::clicked, this, [this] { Label7_Click(); });
  for (ctl::BtImg* b : {Botao1, Botao2, Botao6, Botao7, Botao8})
    connect(b, &ctl::Controlo::KeyDown, this, [this, b](qint16& k, qint16&) { Botao_KeyDown(b, k); });

  crescimento_.moldura(LB1, {LB2, Grid1}, LB3, {Botao2, Botao1});
}

void BNK41::carregar() {
  comum::CursorEspera();
  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral("Cod.Int|<Nº Conta|<Banco|<Titular|<Telef|<Fax|<E-Mail|<N.I.B."));
  for (int c = 0; c < kColunasListaContas; ++c) Grid1->setColWidth(c, kLarguras[c]);
  linhas_ = LinhasListaContas();
  // Painting is held while the rows go in, and must be switched on again after the loop.
  Grid1->setRedraw(false);
  Grid1->setRows(int(linhas_.size()) + 1);
  plat::LinhaGrelha linha;
  // Row 0 holds the titles, so linhas_[i] lands in grid row i + 1. With no accounts the titles
  // alone remain.
  for (size_t i = 0; i < linhas_.size(); ++i) {
    linha.limpar();
    for (const QString& t : linhas_[i]) linha.celula(t);
    Grid1->setLinha(int(i) + 1, linha);
  }
  Grid1->setRedraw(true);
  comum::CursorNormal();
}

void BNK41::Botao1_Click() { close(); }

void BNK41::Botao2_Click() {
  janelas::Centrar(FrPrint);
  janelas::MostrarPainel(SB1, FrPrint, *this);
  Botao7->SetFocus();
}

void BNK41::Botao6_Click() { janelas::Encaminhar(*this, Label7, janelas::Rota::Previsualizar); }

void BNK41::Botao7_Click() { janelas::Encaminhar(*this, Label7, janelas::Rota::Impressora); }

void BNK41::Botao8_Click() {
  SB1->hide();
  FrPrint->hide();
  Botao2->SetFocus();
}

void BNK41::Label7_Click() {
  // One run at a time (a message box of the run lets events through).
  correr([this] {
    // Nothing in this handler hides FrPrint, so the user can preview and then print; Botao8 closes
    // the panel.
    const bool previsualizar = janelas::RotaDe(Label7) == janelas::Rota::Previsualizar;
    comum::CursorEspera();
    // A failed print has told the user why (the listing's spool owner does).
    const impressao::ResultadoListagem res = ImprimirListaContas(linhas_);
    // Laid out for portrait paper, whatever a landscape print left on the printer.
    if (res.ok) impressao::EnviarListagem(res, previsualizar, QString(), 1);
    comum::CursorNormal();
  });
}

// Moves the focus with the left (37) and right (39) arrows. On the button bar either arrow goes to
// the other button. In the print panel they go round in a ring: right from Botao8 reaches Botao6,
// and left from Botao6 reaches Botao8.
void BNK41::Botao_KeyDown(ctl::BtImg* b, qint16 keyCode) {
  if (keyCode != 37 && keyCode != 39) return;
  const bool esquerda = keyCode == 37;
  ctl::BtImg* alvo = nullptr;
  if (b == Botao1) alvo = Botao2;
  else if (b == Botao2) alvo = Botao1;
  else if (b == Botao6) alvo = esquerda ? Botao8 : Botao7;
  else if (b == Botao7) alvo = esquerda ? Botao6 : Botao8;
  else if (b == Botao8) alvo = esquerda ? Botao7 : Botao6;
  // isVisibleTo(this) fails for a button inside a hidden panel, and the focus then stays where it
  // is.
  if (alvo && alvo->isVisibleTo(this) && alvo->isEnabled()) alvo->SetFocus();
}

void BNK41::dispor() {
  crescimento_.dispor(*this);
  recentrarPaineis({FrPrint});
}

void BNK41::depoisDeMostrar() {
  Grid1->setFocus(Qt::OtherFocusReason);
}

}  // namespace banco
