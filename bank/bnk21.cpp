/*
 * Builds one editor window for three parameter ranges: debit movements, credit movements and
 * account types. The Tipo given to the constructor is turned into a FaixaParametros, and that
 * range then decides the title, the numbers beside the fields and the texts loaded and saved.
 * Fields are filled once, on construction; after that the text boxes hold the working copy, and
 * nothing is written until Botao1 gathers them all and saves the range as a whole.
 */
#include "bank/bnk21.h"

#include <QLabel>

#include "bank/janelasbanco.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/format.h"
#include "platform/ui.h"

namespace banco {

namespace {

constexpr int kLargura = 9015;
constexpr int kAltura = 6030;
constexpr int kLinhaCampo = 405;  // rows of the fields, twips apart

// Debitos leaves the switch for the final return, which therefore also catches a value outside the
// enum.
FaixaParametros faixaDe(EditorParametrosBanco::Tipo t) {
  switch (t) {
    case EditorParametrosBanco::Tipo::Creditos:
      return FaixaParametros::Creditos;
    case EditorParametrosBanco::Tipo::TiposConta:
      return FaixaParametros::TiposConta;
    case EditorParametrosBanco::Tipo::Debitos:
      break;
  }
  return FaixaParametros::Debitos;
}

QString tituloDe(FaixaParametros f) {
  switch (f) {
    case FaixaParametros::Creditos:
      return QStringLiteral("Definir Movimentos a Crédito");
    case FaixaParametros::TiposConta:
      return QStringLiteral("Definir Tipos de Conta");
    case FaixaParametros::Debitos:
      break;
  }
  return QStringLiteral("Definir Movimentos a Débito");
}


}  // namespace

EditorParametrosBanco::EditorParametrosBanco(Tipo tipo, QWidget* parent) : QWidget(parent), faixa_(faixaDe(tipo)) {
  // Indexed by the numeric value of Tipo, so the enum's order must match this array and a new Tipo
  // needs its own entry here.
  static const char* const kNomes[] = {"BNK21", "BNK22", "BNK24"};
  using namespace janelas;
  PrepararJanela(*this, QString::fromLatin1(kNomes[int(tipo)]), kLargura, kAltura);
  const QString titulo = tituloDe(faixa_);
  setWindowTitle(titulo);
  comum::CursorEspera();

  Titulo = janelas::Titulo(this, QStringLiteral("Nimbreluro1"), titulo, 120, 120, 8775, 495, 12, kFundoJanela);
  Painel1 = Painel(this, QStringLiteral("Frame1"), QString(), 120, 720, 4335, 4335);
  Painel2 = Painel(this, QStringLiteral("Frame2"), QString(), 4560, 720, 4335, 4335);
  const DefinicaoFaixa d = DefinicaoDaFaixa(faixa_);
  const DescricoesFaixa textos = LerFaixaParametros(faixa_);
  for (int k = 0; k < kParametrosPorFaixa; ++k) {
    // The first ten go in the left panel and the rest in the right, with the row restarting at
    // each panel: k = 13 lands in Painel2 on row 3, at top 180 + 3 * 405 = 1395.
    ctl::Nimbreluro* pai = k < 10 ? Painel1 : Painel2;
    const int top = 180 + (k % 10) * kLinhaCampo;
    Label1[size_t(k)] = Rotulo(pai, QStringLiteral("Label1(%1)").arg(k),
                               plat::Format(double(d.primeiro + k), QStringLiteral("00")), 120, top + 45, 375, 255,
                               kAzul, true);
    ctl::Txt* t = CaixaTexto(pai, QStringLiteral("Txt1(%1)").arg(k), 540, top, 3675, 315, false);
    t->setTexto(textos[size_t(k)]);
    Txt1[size_t(k)] = t;
    connect(t, &ctl::Controlo::KeyDown, this, [this, k](qint16& c, qint16&) { Txt1_KeyDown(k, c); });
  }
  Botao1 = BotaoImagem(this, QStringLiteral("Botao1"), QStringLiteral("Gravar"), 5640, 5220, 1575, 615);
  Botao2 = BotaoImagem(this, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 7320, 5220, 1575, 615);
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });

  Line = MolduraLinhas(*this, kLargura, kAltura);
  comum::CursorNormal();
}

void EditorParametrosBanco::Txt1_KeyDown(int indice, qint16 keyCode) {
  if (indice < 0 || indice >= kParametrosPorFaixa) return;
  // Enter (13) and Down (40) move forward, Up (38) moves back; focus stops at either end instead
  // of wrapping.
  if ((keyCode == 13 || keyCode == 40) && indice < kParametrosPorFaixa - 1) Txt1[size_t(indice + 1)]->SetFocus();
  if (keyCode == 38 && indice > 0) Txt1[size_t(indice - 1)]->SetFocus();
}

void EditorParametrosBanco::Botao1_Click() {
  // The button is disabled during a save and stays so after a successful one, so a further click
  // ends here.
  if (!Botao1->isEnabled()) return;
  comum::CursorEspera();
  Botao1->setEnabled(false);
  DescricoesFaixa textos;
  for (int k = 0; k < kParametrosPorFaixa; ++k) textos[size_t(k)] = Txt1[size_t(k)]->Texto();
  // An empty result means success; otherwise it is the message to show.
  const QString erro = GravarFaixaParametros(faixa_, textos);
  comum::CursorNormal();
  if (!erro.isEmpty()) {
    // Nothing is claimed saved: the button comes back for another try.
    plat::MsgBox(erro, plat::vbCritical);
    Botao1->setEnabled(true);
    return;
  }
  Botao1->setCaption(QStringLiteral("Gravado"));
}

void EditorParametrosBanco::Botao2_Click() {
  hide();
  close();
}

}  // namespace banco
