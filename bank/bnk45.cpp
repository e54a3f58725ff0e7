/*
 * Lists the cheques issued on an account, sorts them by the column title clicked, and prints or
 * previews them. The grid, linhas_, the account choice and the date boxes come from JanelaCheques;
 * this class adds the print panel and the print. Its two print buttons send their route through
 * Label7, whose click handler gathers the rows in grid order, has the listing made and passes it
 * on to the preview or the printer. ocupado_ and correr keep sorting and printing from crossing.
 */
#include "bank/bnk45.h"

#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "bank/janelasbanco.h"
#include "bank/listagemcheques.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/yield.h"

namespace banco {

namespace {

constexpr int kBotaoL = 1575, kBotaoA = 615;

// A free function because its result goes to the base constructor, which runs before any member of
// Bnk45 exists. Fields not set here keep the defaults of DesenhoJanelaCheques.
DesenhoJanelaCheques desenho() {
  DesenhoJanelaCheques d;
  d.nome = QStringLiteral("Bnk45");
  d.titulo = QStringLiteral("Relação de Cheques Emitidos");
  d.tituloConta = QStringLiteral("Indique a Conta a Consultar Cheques Emitidos");
  d.botao5 = QStringLiteral("Imprimir");
  return d;
}

}  // namespace

QWidget* AbrirBnk45() { return ctl::AbrirJanela<Bnk45>(QStringLiteral("Bnk45")); }

Bnk45::Bnk45(QWidget* parent) : JanelaCheques(desenho(), parent) {
  using namespace janelas;
  FrPrint = Painel(this, QStringLiteral("FrPrint"), QString(), 0, 0, 5415, 1695);
  janelas::Titulo(FrPrint, QStringLiteral("Nimbreluro3"), QStringLiteral("Imprimir Relação de Cheques Emitidos"), 120,
                  120, 5175, 495, 9, janelas::kFundoJanela);
  Botao6 = BotaoImagem(FrPrint, QStringLiteral("Botao6"), QStringLiteral("Ver Antes"), 240, 840, kBotaoL, kBotaoA);
  Botao7 = BotaoImagem(FrPrint, QStringLiteral("Botao7"), QStringLiteral("Imprimir"), 1920, 840, kBotaoL, kBotaoA);
  Botao8 = BotaoImagem(FrPrint, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 3600, 840, kBotaoL, kBotaoA);
  Label7 = new plat::RotuloOculto(QStringLiteral("Label7"), QStringLiteral("0"), this);
  FrPrint->hide();
  juntarPainel(FrPrint);
  juntarBotoes({Botao6, Botao7, Botao8}, true);

  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  connect(Label7, &plat::RotuloOculto::clicked, this, [this] { Label7_Click(); });
  connect(Grid1, &plat::Grelha::MouseDown, this, [this](int b, int, double, double) { Grid1_MouseDown(b); });
  // Comes last, when the print panel exists and has been handed to the base.
  dispor();
}

// Sorts only for button 1 on the title row. It is refused while busy, because a print that is
// serving events reads the same lines and a new order would mix up its rows.
void Bnk45::Grid1_MouseDown(int button) {
  if (ocupado_ || button != 1 || Grid1->MouseRow() != 0) return;
  comum::CursorEspera();
  // The lines themselves are reordered and the grid is then refilled from them, so that both stay
  // in the same order.
  OrdenarCheques(linhas_, Grid1->MouseCol());
  preencherGrid1();
  comum::CursorNormal();
}

void Bnk45::Botao5_Click() {
  mostrarPainel(FrPrint);
  Botao7->SetFocus();
}

void Bnk45::Botao6_Click() { janelas::Encaminhar(*this, Label7, janelas::Rota::Previsualizar); }

void Bnk45::Botao7_Click() { janelas::Encaminhar(*this, Label7, janelas::Rota::Impressora); }

void Bnk45::Botao8_Click() {
  esconderPainel(FrPrint);
  Botao2->SetFocus();
}

void Bnk45::Label7_Click() {
  // One run at a time: a print started while one is written is refused.
  correr([this] {
    const bool previsualizar = janelas::RotaDe(Label7) == janelas::Rota::Previsualizar;
    comum::CursorEspera();
    // The listing serves events while it is laid out, so the buttons are off until it ends.
    activarBotoes(false);
    DadosListagemCheques d;
    // Row 0 holds the titles: 13 rows mean 12 cheques. The max stops a grid without rows from
    // turning -1 into a huge size_t.
    d.linhas.reserve(size_t(std::max(0, Grid1->Rows() - 1)));
    // The queried cheques in the list's present order.
    for (int r = 1; r < Grid1->Rows(); ++r)
      if (const LinhaCheque* l = chequeDaLinha(r))
        d.linhas.push_back({l->data, l->cheque.NCheque, l->cheque.Beneficiario, plat::FormatCurrency(l->cheque.Valor),
                            plat::FormatCurrency(l->soma)});
    // With no account marked, the account fields of the listing stay as they were built and the
    // print still goes on.
    if (const RegContaBancaria* c = contaMarcada()) {
      d.conta = c->NumeroConta;
      d.banco = c->NomeBanco;
      d.titular = c->NomeTitular;
    }
    d.desde = Desde->Texto();
    d.ate = ate->Texto();
    plat::Yielder ceder;
    // A failed print has told the user why (the listing's spool owner does).
    const impressao::ResultadoListagem res = ImprimirChequesEmitidos(d, [&](int, int) { ceder(); });
    if (res.ok) {
      // Laid out for portrait paper, whatever a landscape print left on the printer.
      impressao::EnviarListagem(res, previsualizar, QString(), 1);
      if (!previsualizar) esconderPainel(FrPrint);
    }
    // Outside the test of res.ok, so the buttons come back after a failed print too.
    activarBotoes(true);
    comum::CursorNormal();
  });
}

}  // namespace banco
