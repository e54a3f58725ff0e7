/*
 * Builds the letter settings panel inside a window and carries its values between the fields and
 * one of two files, chosen for good by pagar_. LerDefinicoes fills the fields from the file, and
 * Definicoes gathers them again, for "Gravar" as for any caller. The panel starts hidden: Mostrar
 * brings it up, and "Voltar" hides it again.
 */
#include "terceiros/painelcarta.h"

#include <QCheckBox>
#include <QLabel>

#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace terceiros {

namespace {

const QString kSaudacao = QStringLiteral("Exmº(s) Sr(s)");

}  // namespace

// The window is the QObject parent and deletes this object, so janela_ stays valid for as long as
// the panel is in use.
PainelCarta::PainelCarta(QWidget& janela, bool pagar) : QObject(&janela), janela_(janela), pagar_(pagar) {
  using namespace janelas;
  FR4 = Painel(&janela, QStringLiteral("FR4"), QString(), 0, 0, 6495, 6375);
  Nimbreluro2 = Painel(FR4, QStringLiteral("Nimbreluro2"),
                       pagar ? QStringLiteral("Definições da carta de Envio de Pagamento")
                             : QStringLiteral("Definições do Pedido de Liquidação"),
                       0, 0, 6495, 375, kFundoJanela);

  Check1 = new QCheckBox(QStringLiteral("Aplicar Cabeçalho"), FR4);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check1->setGeometry(plat::twipsRect(120, 495, 3000, 285));
  Rotulo(FR4, QStringLiteral("Label6"), QStringLiteral("Localidade + Data"), 120, 870, 3000, 255);

  auto caixa = [&](const QString& nome, int left, int top, int width) {
    ctl::Txt* t = CaixaTexto(FR4, nome, left, top, width, 315, false);
    t->setMaxLength(kMaximoTextoCarta);  // what a record of the file holds
    return t;
  };
  Txt3 = caixa(QStringLiteral("Txt3"), 120, 1125, 3000);
  Txt4 = caixa(QStringLiteral("Txt4"), 120, 1560, 6255);
  Txt5 = caixa(QStringLiteral("Txt5"), 120, 1995, 3000);
  // Fixed text for display: neither LerDefinicoes nor Definicoes touches Txt5, so it is not part
  // of what is saved.
  Txt5->setTexto(kSaudacao);
  Txt5->setEnabled(false);
  Txt5->setToolTip(
      QStringLiteral("Este campo é automático e o sistema irá utilizar o prefixo da entidade."));
  Txt6 = caixa(QStringLiteral("Txt6"), 120, 2430, 6255);
  Txt7 = caixa(QStringLiteral("Txt7"), 120, 2820, 6255);
  Txt8 = caixa(QStringLiteral("Txt8"), 120, 3210, 6255);
  ctl::Txt* fecho[4] = {};
  // Makes Txt9 at 3720 down to Txt12 at 3720 + 3 x 390 = 4890, whose bottom at 5205 stays above
  // the buttons at 5520.
  for (int i = 0; i < 4; ++i) {
    fecho[i] = caixa(QStringLiteral("Txt%1").arg(9 + i), 3240, 3720 + i * 390, 3015);
    fecho[i]->setAlinhamento(2);
  }
  Txt9 = fecho[0];
  Txt10 = fecho[1];
  Txt11 = fecho[2];
  Txt12 = fecho[3];

  Botao11 = BotaoSimples(FR4, QStringLiteral("Botao11"), QStringLiteral("Gravar"), 3240, 5520, 1455, 495);
  Botao10 = BotaoSimples(FR4, QStringLiteral("Botao10"), QStringLiteral("Voltar"), 4800, 5520, 1455, 495);
  connect(Botao11, &ctl::Controlo::Click, this, [this] { Botao11_Click(); });
  connect(Botao10, &ctl::Controlo::Click, this, [this] { Botao10_Click(); });
  FR4->hide();
}

void PainelCarta::LerDefinicoes() {
  // Filled with the built-in values before the read, so the fields below get something to show
  // whatever the read does.
  DefCarta d = DefCartaPredefinida();
  const QString erro = LerDefCarta(QString::fromLatin1(pagar_ ? kFicheiroCartaPagar : kFicheiroCartaReceber), d);
  // An unreadable file leaves the built-in texts, and says why.
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbExclamation);
  Check1->setChecked(d.cabecalho);
  Txt3->setTexto(d.local);
  Txt4->setTexto(d.assunto);
  Txt6->setTexto(d.corpo[0]);
  Txt7->setTexto(d.corpo[1]);
  Txt8->setTexto(d.corpo[2]);
  Txt9->setTexto(d.fecho[0]);
  Txt10->setTexto(d.fecho[1]);
  Txt11->setTexto(d.fecho[2]);
  Txt12->setTexto(d.fecho[3]);
  // Long lines show from their start.
  for (ctl::Txt* t : {Txt3, Txt4, Txt6, Txt7, Txt8, Txt9, Txt10, Txt11, Txt12}) t->setSelStart(0);
}

// Mirrors LerDefinicoes field by field (corpo[0] is Txt6, fecho[0] is Txt9); a new setting has to
// be added to both.
DefCarta PainelCarta::Definicoes() const {
  DefCarta d;
  d.cabecalho = Check1->isChecked();
  d.local = Txt3->Texto();
  d.assunto = Txt4->Texto();
  d.corpo = {Txt6->Texto(), Txt7->Texto(), Txt8->Texto()};
  d.fecho = {Txt9->Texto(), Txt10->Texto(), Txt11->Texto(), Txt12->Texto()};
  return d;
}

void PainelCarta::Mostrar(plat::Imagem* sombra) {
  // The payment letter may be saved again each time; the request keeps "Gravado" until
  // the window is opened anew.
  if (pagar_) {
    Botao11->setEnabled(true);
    Botao11->setCaption(QStringLiteral("Gravar"));
  }
  // Placed before it is shown, so it does not appear at its old position first.
  Centrar();
  janelas::MostrarPainel(sombra, FR4, janela_);
}

void PainelCarta::Centrar() { janelas::Centrar(FR4); }

void PainelCarta::Botao11_Click() {
  // The method is public and can be called without a click; this keeps a "Gravado" button from
  // writing again.
  if (!Botao11->isEnabled()) return;
  comum::CursorEspera();
  const QString erro =
      GravarDefCarta(QString::fromLatin1(pagar_ ? kFicheiroCartaPagar : kFicheiroCartaReceber), Definicoes());
  // Restored before the message box, which would otherwise open under the wait cursor.
  comum::CursorNormal();
  // On failure the button keeps "Gravar" and stays enabled, so the user can try again with the
  // same fields.
  if (!erro.isEmpty()) {
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  Botao11->setCaption(QStringLiteral("Gravado"));
  Botao11->setEnabled(false);
}

// Only hides: unsaved edits stay in the fields, and Definicoes goes on returning them.
void PainelCarta::Botao10_Click() { FR4->hide(); }

}  // namespace terceiros
