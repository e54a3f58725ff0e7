/*
 * Looks up one cash movement by its record number and annuls it on request. Enter in Nreg runs the
 * lookup, which fills the fields, stores the number in numero_ and its typed text in Label8, and
 * enables Botao2. Botao2_Click acts only while those two still agree with the field, then
 * AnularMovimentoCaixa marks the record and takes its amounts off the stored totals. LimparQd
 * returns the form to the state with no movement on show.
 */
#include "cash/cax61.h"

#include <QLabel>

#include "cash/ficheiros/caixa.h"
#include "cash/janelascaixa.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/ui.h"

namespace caixa {

namespace {

const QString kInvalido = QStringLiteral(
    "Registo inválido, consulte o diário\r\nde movimentos da caixa e verifique\r\no numero de registo do movimento\r\n"
    "a anular.");
const QString kJaAnulado = QStringLiteral("O registo já foi anulado.");

}  // namespace

Cax61::Cax61(QWidget* parent) : QWidget(parent) {
  caixa::PrepararJanelaCaixa(*this, QStringLiteral("Cax61"), 6375, 4455, caixa::kFundoJanela);
  criarControlos();
  LimparQd();
  // Stays disabled until a lookup finds a valid movement.
  Botao2->setEnabled(false);
  Nreg->SetFocus();
}

void Cax61::criarControlos() {
  using namespace janelas;
  Nimbreluro1 = janelas::Titulo(this, QStringLiteral("Nimbreluro1"), QStringLiteral("Anular um Registo na Caixa"), 120,
                                120, 6135, 495, 14.25, janelas::kFundoJanela, true, QStringLiteral("Arial"));
  Nimbreluro2 = Painel(this, QStringLiteral("Nimbreluro2"), QString(), 120, 720, 6135, 2895);
  QLabel* instrucao = Rotulo(Nimbreluro2, QStringLiteral("Label1"),
                             QStringLiteral("Indique o Nº de Registo a anular e digite a tecla [Enter]"), 120, 120,
                             5895, 255, kAzul, true);
  instrucao->setAlignment(Qt::AlignCenter);
  struct Linha {
    const char* rotulo;
    const char* texto;
    int topo;
  };
  // Control name, caption and top in twips. The captions hold accented letters and are read as
  // UTF-8; the names are plain ASCII, so Latin-1 is enough.
  const Linha linhas[] = {{"Label2", "Nº Registo.....:", 600}, {"Label3", "Data.................:", 960},
                          {"Label4", "Tipo Mov.......:", 1320},  {"Label5", "Nº Doc............:", 1680},
                          {"Label6", "Histórico.........:", 2040}, {"Label7", "Valor................:", 2400}};
  for (const Linha& l : linhas)
    Rotulo(Nimbreluro2, QString::fromLatin1(l.rotulo), QString::fromUtf8(l.texto), 240, l.topo + 30, 1300, 255);
  Nreg = CaixaTexto(Nimbreluro2, QStringLiteral("Nreg"), 1560, 600, 1215, 315, true);
  Nreg->setAlinhamento(2);
  Nreg->Font()->setBold(true);
  Nreg->setAplicarFoco(true);
  Nreg->setTexto(QStringLiteral("0"));
  Data = janelas::Valor(Nimbreluro2, QStringLiteral("Data"), 1560, 960, 1215, 315, ctl::kAlinhaCentro);
  Data->setCaption(QStringLiteral("00-00-0000"));
  Tipo = janelas::Valor(Nimbreluro2, QStringLiteral("Tipo"), 1560, 1320, 2415, 315, ctl::kAlinhaEsquerda);
  NDoc = janelas::Valor(Nimbreluro2, QStringLiteral("NDoc"), 1560, 1680, 2415, 315, ctl::kAlinhaEsquerda);
  Hist = janelas::Valor(Nimbreluro2, QStringLiteral("Hist"), 1560, 2040, 4455, 315, ctl::kAlinhaEsquerda);
  Valor = janelas::Valor(Nimbreluro2, QStringLiteral("Valor"), 1560, 2400, 1215, 315, ctl::kAlinhaCentro);
  Valor->setCaption(QStringLiteral("0,00"));
  for (ctl::Nimbreluro* n : {Tipo, NDoc, Hist}) n->setCaption(QString());
  Label8 = new plat::RotuloOculto(QStringLiteral("Label8"), QString(), this);
  Botao2 = BotaoSimples(this, QStringLiteral("Botao2"), QStringLiteral("Anular Registo"), 1500, 3720, 1635, 615);
  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 3240, 3720, 1455, 615);

  connect(Nreg, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Nreg_KeyPress(k); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
}

// Empties the form and sets numero_ to 0, which alone is enough to make Botao2_Click do nothing;
// Label8 keeps its old text. The date shown afterwards is today's, not that of a movement.
void Cax61::LimparQd() {
  Nreg->setTexto(QString());
  Data->setCaption(plat::today().toString(QStringLiteral("dd-MM-yyyy")));
  for (ctl::Nimbreluro* n : {Tipo, NDoc, Hist}) n->setCaption(QString());
  Valor->setCaption(plat::Format(0, QStringLiteral("0.00")));
  numero_ = 0;
}

void Cax61::Nreg_KeyPress(qint16& keyAscii) {
  if (keyAscii != 13) return;
  comum::CursorEspera();
  const PedidoCaixa p = LerPedidoCaixa(Nreg->Texto());
  comum::CursorNormal();
  switch (p.estado) {
    case EstadoPedidoCaixa::Invalido:
      plat::MsgBox(kInvalido, plat::vbCritical);
      // The movement shown before is dropped too, so a failed lookup cannot leave it ready to be
      // annulled.
      Botao2->setEnabled(false);
      LimparQd();
      return;
    case EstadoPedidoCaixa::JaAnulado:
      // The form keeps what it showed, and the button its state.
      plat::MsgBox(kJaAnulado, plat::vbInformation);
      // If an earlier movement is still on show, the field now normally holds another number, and
      // the comparison in Botao2_Click stops the button from annulling the earlier one.
      return;
    case EstadoPedidoCaixa::Valido:
      break;
  }
  const RegCaxHis& m = p.mov;
  numero_ = p.numero;
  // Kept as typed, not as a number: any later edit of the field, even "12" to "012", blocks the
  // annulment until Enter is pressed again.
  Label8->setCaption(Nreg->Texto());
  Data->setCaption(m.Data);
  Tipo->setCaption(TextoTipoAnulacaoCaixa(m.Mov));
  NDoc->setCaption(m.NDoc.trimmed());
  Hist->setCaption(m.Historico.trimmed());
  Valor->setCaption(plat::Format(ValorAnulacaoCaixa(m), QStringLiteral("0.00")));
  Botao2->setEnabled(true);
  // A second Enter would otherwise go to Nreg and repeat the lookup.
  Botao2->SetFocus();
}

void Cax61::Botao2_Click() {
  // Only the movement on show, while the field still holds the number that looked it up.
  if (numero_ <= 0 || Label8->caption() != Nreg->Texto()) return;
  comum::CursorEspera();
  // The record is read again here, so one annulled since the lookup comes back as jaAnulado and is
  // not annulled twice.
  const AnulacaoCaixa r = AnularMovimentoCaixa(numero_);
  comum::CursorNormal();
  if (!r.anulado) {
    // Tested first because only this outcome carries a text in erro. What remains after jaAnulado
    // is a record that does not exist.
    if (r.falhaEscrita)
      plat::MsgBox(r.erro + QStringLiteral("\r\nO registo não foi anulado."), plat::vbCritical);
    else if (r.jaAnulado)
      plat::MsgBox(kJaAnulado, plat::vbInformation);
    else
      plat::MsgBox(kInvalido, plat::vbCritical);
    LimparQd();
    Botao2->setEnabled(false);
    return;
  }
  plat::MsgBox(QStringLiteral("Registo Anulado"), plat::vbInformation);
  LimparQd();
  // The focus moves before the button is disabled, so that Qt does not choose the next control
  // itself.
  Botao1->SetFocus();
  Botao2->setEnabled(false);
}

void Cax61::Botao1_Click() { close(); }

}  // namespace caixa
