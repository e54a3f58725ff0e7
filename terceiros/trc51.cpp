/*
 * Looks up one register by number, shows it, and annuls it on a second, separate action. Enter in
 * Txt1 runs the look-up; a valid result fills the panels, stores the number in numero_ and moves
 * the user on to Botao2. Botao2 annuls the number held in numero_, not whatever Txt1 holds, and
 * Botao3 returns the window to its starting state for another number. Txt1 and Botao2 are enabled
 * in turn, so the number cannot be edited while its register waits to be annulled.
 */
#include "terceiros/trc51.h"

#include <QLabel>

#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/ui.h"
#include "terceiros/ficheiros/anulacaoregisto.h"
#include "terceiros/ficheiros/reconstrucaoentidades.h"

namespace terceiros {

namespace {

const QString kAnular = QStringLiteral("Anular este Registo");
const QString kFormatoValor = QStringLiteral("###,##0.00");

}  // namespace

// The controls must exist before limparPaineis writes to the panels. The register count is taken
// once, into Txt1's tag, and stays the upper limit for typed numbers as long as the window lives.
TRC51::TRC51(QWidget* parent) : QWidget(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("TRC51"), 6135, 4575);
  setWindowTitle(QStringLiteral("Anular um Registo no Diário"));
  criarControlos();
  comum::CursorEspera();
  limparPaineis();
  Botao2->setEnabled(false);
  Txt1->setTag(QString::number(ContarRegistosEnt()));
  Txt1->SetFocus();
  comum::CursorNormal();
}

void TRC51::criarControlos() {
  using namespace janelas;
  Nimbreluro1 = Painel(this, QStringLiteral("Nimbreluro1"), QStringLiteral("Anular um Registo no Diário"), 120, 120,
                       5895, 495);
  Label8 = Rotulo(this, QStringLiteral("Label8"),
                  QStringLiteral("     Para anular um registo no diário de terceiros, indique o numero do registo e em "
                                 "seguida digite enter. Clique anular."),
                  240, 705, 5655, 495);
  Label8->setWordWrap(true);
  const struct {
    const char* rotulo;
    const char* texto;
  } rotulos[] = {{"Label1", "Nº Registo....:"}, {"Label2", "Data................:"},
                 {"Label3", "Entidade........:"}, {"Label4", "Documento...:"},
                 {"Label5", "Nº Doc...........:"}, {"Label6", "Débito............:"},
                 {"Label7", "Crédito...........:"}};
  // Rows are 345 apart, starting at 1320, so the seven labels fall at 1320, 1665, 2010 and so on
  // to 3390. The value boxes below repeat these tops as literals; moving a row means changing both
  // places.
  int y = 1320;
  for (const auto& r : rotulos) {
    Rotulo(this, QString::fromLatin1(r.rotulo), QString::fromUtf8(r.texto), 240, y + 30, 1500, 255);
    y += 345;
  }
  Txt1 = CaixaTexto(this, QStringLiteral("Txt1"), 1800, 1320, 1215, 315, true);
  Txt1->setValNum(true);
  Txt1->setFormatarNum(QStringLiteral("0"));
  Txt1->setAplicarFoco(true);
  Txt1->setTexto(QStringLiteral("0"));
  // Value panels share a left edge of 1800, clear of the labels, which end at 240 + 1500 = 1740.
  const auto painel = [this](const char* nome, int top, int width, int alinhamento) {
    ctl::Nimbreluro* n = janelas::Painel(this, QString::fromLatin1(nome), QString(), 1800, top, width, 315, 0x00FFFFFF);
    n->Font()->setSize(8);
    n->setAlignment(alinhamento);
    return n;
  };
  Data = painel("Data", 1665, 1215, ctl::kAlinhaCentro);
  Nome = painel("Nome", 2010, 4095, ctl::kAlinhaEsquerda);
  Docs = painel("Docs", 2355, 2415, ctl::kAlinhaEsquerda);
  Ndoc = painel("Ndoc", 2700, 1215, ctl::kAlinhaEsquerda);
  Deb = painel("Deb", 3045, 1500, ctl::kAlinhaDireita);
  Cre = painel("Cre", 3390, 1500, ctl::kAlinhaDireita);
  // These captions last only until the constructor calls limparPaineis, which puts today's date
  // and formatted zeros in their place.
  Data->setCaption(QStringLiteral("00-00-0000"));
  Deb->setCaption(QStringLiteral("0,00"));
  Cre->setCaption(QStringLiteral("0,00"));
  Botao2 = BotaoSimples(this, QStringLiteral("Botao2"), kAnular, 240, 3900, 2055, 495);
  Botao3 = BotaoSimples(this, QStringLiteral("Botao3"), QStringLiteral("Anular Outro Registo"), 2415, 3900, 2055, 495);
  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 4590, 3900, 1305, 495);

  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
}

// Besides blanking the panels, this drops the pending number, so Botao2_Click does nothing until
// another look-up succeeds.
void TRC51::limparPaineis() {
  Data->setCaption(plat::today().toString(QStringLiteral("dd-MM-yyyy")));
  for (ctl::Nimbreluro* n : {Nome, Docs, Ndoc}) n->setCaption(QString());
  Deb->setCaption(plat::Format(0, kFormatoValor));
  Cre->setCaption(plat::Format(0, kFormatoValor));
  numero_ = 0;
}

void TRC51::Txt1_KeyPress(qint16& keyAscii) {
  if (keyAscii != 13) return;
  comum::CursorEspera();
  const PedidoRegistoEnt p = LerPedidoRegistoEnt(Txt1->Texto(), Txt1->Tag().toInt());
  // The cursor is restored before the switch because three of its branches open a message box.
  comum::CursorNormal();
  switch (p.estado) {
    case EstadoPedidoRegistoEnt::Invalido:
      Txt1->setEnabled(true);
      Botao2->setEnabled(false);
      plat::MsgBox(QStringLiteral("Nº de Registo Inexistente ou Inválido"));
      return;
    case EstadoPedidoRegistoEnt::JaAnulado:
      plat::MsgBox(QStringLiteral("O registo já foi anulado."), plat::vbInformation);
      return;
    case EstadoPedidoRegistoEnt::FalhaLeitura:
      plat::MsgBox(p.erro, plat::vbCritical);
      return;
    case EstadoPedidoRegistoEnt::Valido:
      break;
  }
  // Reached only for a valid register; the other outcomes return with numero_ and the panels
  // unchanged.
  numero_ = p.numero;
  Data->setCaption(p.reg.Data);
  Nome->setCaption(p.entidade);
  Docs->setCaption(p.designacao);
  Ndoc->setCaption(p.reg.NDoc);
  Deb->setCaption(plat::Format(p.reg.Debito, kFormatoValor));
  Cre->setCaption(plat::Format(p.reg.Credito, kFormatoValor));
  Botao2->setCaption(kAnular);
  Botao2->setEnabled(true);
  // Focus goes to the button before Txt1 is disabled, since disabling the focused control would
  // make it lose focus to wherever Qt chose.
  Botao2->SetFocus();
  Txt1->setEnabled(false);
}

void TRC51::Botao2_Click() {
  if (numero_ <= 0) return;  // no register on show
  comum::CursorEspera();
  // The button and numero_ are both cleared whatever the result, so each look-up allows one
  // attempt. Trying again after a failure means going through Botao3 and reading the register
  // afresh.
  Botao2->setEnabled(false);
  const AnulacaoRegistoEnt r = AnularRegistoEnt(numero_);
  numero_ = 0;
  comum::CursorNormal();
  // A failure has three forms: the register was written but the totals were not, it had already
  // been annulled, or nothing was changed. Only the first asks the user to rebuild the totals, and
  // only the second is shown as information instead of an error.
  if (!r.ok) {
    QString texto = r.erro;
    if (r.registo)
      texto += QStringLiteral("\r\nO registo foi anulado, mas os totais da entidade não foram corrigidos: "
                              "faça a Indexacção de Ficheiros.");
    else if (!r.jaAnulado)
      texto += QStringLiteral("\r\nO registo não foi anulado.");
    plat::MsgBox(texto, r.jaAnulado ? plat::vbInformation : plat::vbCritical);
    Botao3->SetFocus();
    return;
  }
  Botao2->setCaption(QStringLiteral("Anulado"));
  Botao3->SetFocus();
}

void TRC51::Botao3_Click() {
  // Txt1 has to be enabled again before SetFocus below, as a disabled control cannot take focus.
  Txt1->setEnabled(true);
  Botao2->setEnabled(false);
  Botao2->setCaption(kAnular);
  limparPaineis();
  Txt1->setTexto(QStringLiteral("0"));
  Txt1->SetFocus();
}

void TRC51::Botao1_Click() { close(); }

}  // namespace terceiros
