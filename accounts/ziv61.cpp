/*
 * Annuls one diary movement in two steps: Enter in the number field looks the register up and
 * fills the panels, then the button writes the annulment. numero_ and Label11 link the steps. A
 * successful lookup sets both, LimparQd resets both, and Botao2_Click goes ahead only when they
 * still agree with the field. The account list is read once, in the constructor, and CarregaContas
 * picks from it the accounts that the movement on display touches.
 */
#include "accounts/ziv61.h"

#include "janelas/janelas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/ui.h"
#include "accounts/listagemdiario.h"

namespace contas {

// The controls must be built first, because Grid1, Botao2 and NReg are null until criarControlos
// has run. Row 0 of the grid is left free, so account i goes to row i + 1: three accounts give
// four rows.
ZIV61::ZIV61(QWidget* parent) : QWidget(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("ZIV61"), 7800, 5400);
  criarControlos();
  contas_ = ContasActivasPorCodigo();
  Grid1->setRows(int(contas_.size()) + 1);
  for (size_t i = 0; i < contas_.size(); ++i) {
    Grid1->setTextMatrix(int(i) + 1, 0, TextoNumeroSimples(contas_[i].codInt));
    Grid1->setTextMatrix(int(i) + 1, 1, contas_[i].codigo);
  }
  LimparQd();
  Botao2->setEnabled(false);
  NReg->SetFocus();
}

void ZIV61::criarControlos() {
  using namespace janelas;
  Titulo = Painel(this, QStringLiteral("Nimbreluro1"),
                  QStringLiteral("Anular um Registo no Diário de Receitas e Despesas"), 120, 120, 7560, 495);
  // campo points at the member pointer itself, so the loop below can both create each panel and
  // store it in its member.
  struct Linha {
    const char* rotulo;
    const char* texto;
    ctl::Nimbreluro** campo;
    const char* nome;
  };
  Rotulo(this, QStringLiteral("Label2"), QStringLiteral("Nº Registo....:"), 240, 825, 1400, 255);
  NReg = CaixaTexto(this, QStringLiteral("NReg"), 1680, 780, 1200, 345, true);
  NReg->setValNum(true);
  NReg->setFormatarNum(QStringLiteral("0"));
  NReg->setAplicarFoco(true);
  NReg->setTexto(QStringLiteral("0"));
  Rotulo(this, QStringLiteral("Label10"), QStringLiteral("<- Indique o Numero de Registo e Digite [Enter]"), 3000, 825,
         4600, 255);
  const Linha linhas[] = {{"Label3", "Data.............:", &Data, "Data"},
                          {"Label4", "Conta Nº......:", &Nconta, "Nconta"},
                          {"Label5", "Documento..:", &Doc, "Doc"},
                          {"Label6", "Nº Doc.........:", &Ndoc, "Ndoc"},
                          {"Label7", "Débito..........:", &Deb, "Deb"},
                          {"Label8", "Crédito.........:", &Cre, "Cre"},
                          {"Label9", "Histórico......:", &Hist, "Hist"}};
  // Seven rows of 420 take y from 1260 to 4200. The note then starts at 4260 and the buttons at
  // 4860, ending at 5340, just inside the window height of 5400. Another row would need a taller
  // window.
  int y = 1260;
  for (const Linha& l : linhas) {
    Rotulo(this, QString::fromUtf8(l.rotulo), QString::fromUtf8(l.texto), 240, y + 45, 1400, 255);
    // The two descriptive fields get panels that reach 1680 + 5880 = 7560, in line with the right
    // edge of the title.
    const bool largo = qstrcmp(l.nome, "Hist") == 0 || qstrcmp(l.nome, "Doc") == 0;
    *l.campo = Painel(this, QString::fromLatin1(l.nome), QString(), 1680, y, largo ? 5880 : 2400, 345, 0x00FFFFFF);
    (*l.campo)->Font()->setSize(8);
    (*l.campo)->setAlignment(ctl::kAlinhaEsquerda);
    y += 420;
  }
  Rotulo(this, QStringLiteral("Label1"),
         QStringLiteral("Obs: se não souber o numero de registo a anular, faça uma consulta do diário de receitas e "
                        "despesas na respectiva data."),
         240, y + 60, 7320, 480)
      ->setWordWrap(true);
  y += 660;
  Botao2 = BotaoSimples(this, QStringLiteral("Botao2"), QStringLiteral("Anular Registo"), 3960, y, 1680, 480);
  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 5880, y, 1680, 480);
  Grid1 = new plat::Grelha(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setCols(2);
  Grid1->hide();
  Grid2 = new plat::Grelha(this);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setCols(2);
  Grid2->hide();
  Label11 = new plat::RotuloOculto(QStringLiteral("Label11"), QStringLiteral("0"), this);

  connect(NReg, &ctl::Controlo::KeyPress, this, [this](qint16& k) { NReg_KeyPress(k); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
}

// Returns to the state with no movement loaded. Zeroing numero_ matters because the field may also
// read "0" and so equal Label11; the test on numero_ then still stops Botao2_Click. The number
// field and the button's enabled state are left to the callers.
void ZIV61::LimparQd() {
  Grid2->setRows(1);
  Label11->setCaption(QStringLiteral("0"));
  numero_ = 0;
  Data->setCaption(plat::today().toString(QStringLiteral("dd-MM-yyyy")));
  for (ctl::Nimbreluro* n : {Nconta, Hist, Doc, Ndoc}) n->setCaption(QString());
  Deb->setCaption(TextoValor({}));
  Cre->setCaption(TextoValor({}));
}

// Reads the account code back from the Nconta panel, so it must run after that caption has been
// set.
void ZIV61::CarregaContas() {
  comum::CursorEspera();
  const std::vector<ContaActiva> c = ContasACorrigir(Nconta->Caption(), contas_);
  Grid2->setRows(int(c.size()) + 1);
  for (size_t i = 0; i < c.size(); ++i) {
    Grid2->setTextMatrix(int(i) + 1, 0, TextoNumeroSimples(c[i].codInt));
    Grid2->setTextMatrix(int(i) + 1, 1, c[i].codigo);
  }
  comum::CursorNormal();
}

void ZIV61::NReg_KeyPress(qint16& keyAscii) {
  if (keyAscii != 13) return;
  comum::CursorEspera();
  const PedidoAnulacao p = LerPedidoAnulacao(NReg->Texto());
  comum::CursorNormal();
  // An invalid number clears the display, while an already annulled one leaves the earlier
  // movement showing. With 12 loaded and 15 then refused, Label11 still holds "12" and the field
  // "15", so the button does nothing.
  switch (p.estado) {
    case EstadoPedido::Invalido:
      plat::MsgBox(QStringLiteral("Registo inválido, consulte o diário\r\nde movimentos da caixa e verifique\r\n"
                                  "o numero de registo do movimento\r\na anular."),
                   plat::vbCritical);
      Botao2->setEnabled(false);
      LimparQd();
      return;
    case EstadoPedido::JaAnulado:
      plat::MsgBox(QStringLiteral("O registo já foi anulado."), plat::vbInformation);
      return;
    case EstadoPedido::Valido:
      break;
  }
  const RegDiario& m = p.mov;
  numero_ = p.numero;
  // The field's text is kept as it stands, because Botao2_Click compares text with text and not
  // with numero_.
  Label11->setCaption(NReg->Texto());
  Data->setCaption(m.Data);
  Nconta->setCaption(m.Codigo.trimmed());
  Hist->setCaption(m.Historico.trimmed());
  Doc->setCaption(DescricaoTipoDocumento(m.TipoDocumento).trimmed());
  Ndoc->setCaption(m.NumDocumento.trimmed());
  Deb->setCaption(TextoValor(m.Receita));
  Cre->setCaption(TextoValor(m.Despesa));
  CarregaContas();
  // Enabled before it is given the focus, since a disabled widget cannot take it.
  Botao2->setEnabled(true);
  Botao2->SetFocus();
}

void ZIV61::Botao2_Click() {
  // Only the movement on display, while the field still holds the number that loaded it.
  if (NReg->Texto() != Label11->caption() || numero_ <= 0) return;
  comum::CursorEspera();
  const ResultadoAnulacao r = AnularMovimento(numero_);
  comum::CursorNormal();
  // Success and failure both end with a cleared display and a disabled button, so another attempt
  // has to start with a new lookup.
  if (!r.ok) {
    if (r.jaAnulado) {
      plat::MsgBox(QStringLiteral("O registo já foi anulado."), plat::vbInformation);
    } else {
      plat::MsgBox(r.erro + QStringLiteral("\r\nA anulação não foi concluída. Volte a anular o registo, ou reconstrua "
                                           "os saldos das contas se o registo já aparecer anulado."),
                   plat::vbCritical);
    }
    LimparQd();
    Botao2->setEnabled(false);
    return;
  }
  plat::MsgBox(QStringLiteral("Registo Anulado"), plat::vbInformation);
  LimparQd();
  // The focus moves away before Botao2 is disabled; otherwise Qt would choose the next focus
  // widget itself.
  Botao1->SetFocus();
  Botao2->setEnabled(false);
}

void ZIV61::Botao1_Click() { close(); }

}  // namespace contas
