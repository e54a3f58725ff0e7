/*
 * Builds the balance window and runs its two jobs, the consultation at a date and the print. The
 * deriving window calls criarBarra() and criarImpressao() and then concluir(), which wires
 * controls that the first two must already have made. A consultation reads the date from Txt1,
 * clears the amounts, runs `calcular` with its progress shown in the date dialog and hands the
 * result to mostrarValores(). A failed read leaves that dialog open with the amounts cleared.
 * Printing starts from the dialog Fr2, whose two buttons differ only in the route they pass along
 * with the same hidden label.
 */
#include "reports/consultabalanco.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

#include "common/datas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/ui.h"
#include "reports/localfer.h"
#include "reports/progressojanela.h"
#include "platform/yield.h"

namespace relatorios {

namespace {

constexpr quint32 kBranco = 0x00FFFFFF;
// In twips, like the other positions and sizes here; dispor() converts the window's pixels for the
// same reason.
constexpr int kLarguraBotao = 1455, kAlturaBotao = 615;

}  // namespace

JanelaConsultaBalanco::JanelaConsultaBalanco(const Desenho& d, QWidget* parent) : JanelaRelatorio(parent), desenho_(d) {
  janelas::PrepararJanela(*this, d.nome, d.largura, d.altura);
  setWindowTitle(d.titulo);
  // The members folder record; a failed write has been told and the balance goes on
  // without the members.
  socios::GarantirLocalFer();
  Image1 = new plat::Imagem(QStringLiteral("Image1"), this);
  Image1->setStretch(true);
  Image1->setPicture(janelas::Servicos().cabecalhoGrelha);
  // The title keeps 120 free on each side: in a window 9000 wide it starts at 120 and is 8760
  // wide, ending at 8880.
  LB1 =
      janelas::Titulo(this, QStringLiteral("LB1"), d.titulo, 120, 120, d.largura - 240, 495, 12, janelas::kFundoJanela);
}

void JanelaConsultaBalanco::criarBarra(int topo, const std::array<int, 3>& esquerdasBotoes) {
  using namespace janelas;
  Nimbreluro3 = Painel(this, QStringLiteral("Nimbreluro3"), QString(), 120, topo, desenho_.largura - 240, 855);
  // Made from left to right, the order the focus goes round them.
  struct Botao {
    ctl::BtImg** b;
    const char* nome;
    const char* texto;
    int esquerda;
  } botoes[] = {{&Botao1, "Botao1", "Nova Consulta", esquerdasBotoes[0]},
                {&Botao4, "Botao4", "Imprimir", esquerdasBotoes[1]},
                {&Botao2, "Botao2", "Voltar", esquerdasBotoes[2]}};
  // Each entry carries the address of its own member, so sorting changes the order of creation but
  // not which button a member points to. With lefts 300, 4000 and 2000, Botao1 is made first, then
  // Botao2, then Botao4.
  std::sort(std::begin(botoes), std::end(botoes),
            [](const Botao& a, const Botao& b) { return a.esquerda < b.esquerda; });
  for (const Botao& b : botoes)
    *b.b = BotaoImagem(Nimbreluro3, QLatin1String(b.nome), QLatin1String(b.texto), b.esquerda, 120, kLarguraBotao,
                       kAlturaBotao);

  SB1 = CaixaSombra(this);

  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, 5655, 2535, kFundoJanela);
  Label30 = Rotulo(Frame1, QStringLiteral("Label30"), desenho_.pergunta, 240, 330, 3300, 255, kAzul, true);
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 3720, 285, 1455, 345, true);
  Txt1->setValData(true);
  Txt1->setAlinhamento(2);
  Txt1->setAplicarFoco(true);
  LB12 = Painel(Frame1, QStringLiteral("LB12"), desenho_.consulta, 240, 840, 5175, 375, kBranco);
  Picture1 = CaixaBarra(Frame1, QStringLiteral("Picture1"), 240, 1290, 5175, 255, true);
  Botao5 = BotaoImagem(Frame1, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 1200, 1740, kLarguraBotao,
                       kAlturaBotao);
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Consultar"), 3000, 1740, kLarguraBotao,
                       kAlturaBotao);
}

void JanelaConsultaBalanco::criarImpressao(const QString& titulo, int largura, int altura, int topoFaixa,
                                           const std::array<int, 3>& esquerdasBotoes,
                                           const std::function<void()>& entre) {
  using namespace janelas;
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 0, 0, largura, altura, kFundoJanela);
  Nimbreluro4 = Titulo(Fr2, QStringLiteral("Nimbreluro4"), titulo, 120, 120, largura - 240, 375, 9);
  // Runs once Fr2 exists, so the window can use it as the parent of its own controls; made here,
  // they come before the buttons in the order of creation.
  if (entre) entre();
  Picture2 = CaixaBarra(Fr2, QStringLiteral("Picture2"), 240, topoFaixa, largura - 480, 255, false);
  // The buttons are 615 high, which leaves 240 under them: in a dialog 3000 high they start at
  // 2145 and end at 2760.
  const int topo = altura - 855;
  Botao8 = BotaoImagem(Fr2, QStringLiteral("Botao8"), QStringLiteral("Ver Antes"), esquerdasBotoes[0], topo,
                       kLarguraBotao, kAlturaBotao);
  Botao6 = BotaoImagem(Fr2, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), esquerdasBotoes[1], topo,
                       kLarguraBotao, kAlturaBotao);
  Botao7 = BotaoImagem(Fr2, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), esquerdasBotoes[2], topo,
                       kLarguraBotao, kAlturaBotao);
  Label19 = new plat::RotuloOculto(QStringLiteral("Label19"), QStringLiteral("0"), Fr2);
  Fr2->hide();
}

// Needs every control in place, because it connects and moves them without testing for null. It
// also reaches the virtual disporCorpo() through dispor(), so it belongs in the deriving window's
// construction or later; from this class's own constructor the override would not be called.
void JanelaConsultaBalanco::concluir() {
  const auto clique = [this](ctl::Controlo* c, void (JanelaConsultaBalanco::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &JanelaConsultaBalanco::Botao1_Click);
  clique(Botao2, &JanelaConsultaBalanco::Botao2_Click);
  clique(Botao3, &JanelaConsultaBalanco::Botao3_Click);
  clique(Botao4, &JanelaConsultaBalanco::Botao4_Click);
  clique(Botao5, &JanelaConsultaBalanco::Botao5_Click);
  clique(Botao6, &JanelaConsultaBalanco::Botao6_Click);
  clique(Botao7, &JanelaConsultaBalanco::Botao7_Click);
  clique(Botao8, &JanelaConsultaBalanco::Botao8_Click);
  // Label19_Click() is pure virtual here, so the click runs the deriving window's own print.
  connect(Label19, &plat::RotuloOculto::clicked, this, [this] { Label19_Click(); });
  Image1->lower();
  // Either dialog gives way to the other.
  juntarPainel(Frame1);
  juntarPainel(Fr2);

  // The dd-MM-yyyy form matters: consultar() cuts the year out from position 6, so 31-12-2024 puts
  // 2024 in the title.
  Txt1->setTexto(comum::FimAno(plat::today().toString(QStringLiteral("dd-MM-yyyy"))));
  dispor();
  // The date dialog is open from the start; its shadow is drawn once the window shows,
  // since it copies what the window shows.
  Frame1->show();
  Frame1->raise();
}

// ---- the computation ---------------------------------------------------------------------

void JanelaConsultaBalanco::Botao3_Click() {
  correr([this] { consultar(); });
}

void JanelaConsultaBalanco::consultar() {
  // Taken once, before events are let through below, so the title and the amounts belong to the
  // same date even if the box changes meanwhile.
  const QString data = Txt1->Texto();
  comum::CursorEspera();
  limpar();
  // 31 December of its year: the year alone.
  LB1->setCaption(desenho_.titulo + QStringLiteral(" em ") + (comum::FimAno(data) == data ? data.mid(6) : data));

  Picture1->Cls();
  Picture1->show();
  Picture1->raise();
  // Lets waiting events run, so that the new title and the emptied bar can be painted before the
  // computation begins.
  plat::CederEventos();

  // Starts with zeros and an empty `erro`, so with no `calcular` set the window counts as read and
  // shows zeros.
  balanco::ValoresBalanco v;
  if (calcular) {
    // Lives only as long as the computation; each status text passes through textoEstado(), where
    // a window may reword it.
    balanco::ProgressoJanela progresso(LB12, Picture1, [this](const QString& t) { return textoEstado(t); });
    v = calcular(data, progresso.progresso());
  }
  // A source that cannot be read gives no balance: the date panel stays for another try.
  const bool lido = v.erro.isEmpty();
  if (lido) mostrarValores(v);

  Picture1->hide();
  if (lido) esconderPainel(Frame1);
  // Put back before the message box, which would otherwise wait for an answer under the wait
  // cursor.
  comum::CursorNormal();
  if (!lido) plat::MsgBox(v.erro, plat::vbCritical);
}

// ---- the print -----------------------------------------------------------------------------

void JanelaConsultaBalanco::Botao6_Click() {
  janelas::Encaminhar(*this, rotuloImpressao(), janelas::Rota::Impressora);
}
void JanelaConsultaBalanco::Botao8_Click() {
  janelas::Encaminhar(*this, rotuloImpressao(), janelas::Rota::Previsualizar);
}

// The bar is emptied inside the run, just before `listar`, whose result goes back to
// correrImpressao(). The lambda holds `listar` by reference, so it must not be kept beyond this
// call.
void JanelaConsultaBalanco::imprimirPagina(plat::RotuloOculto* modo, const std::function<bool(double modo)>& listar) {
  correrImpressao(modo, Fr2, [&](double m) {
    janelas::BarraProgresso(Picture2, 0, 0);
    return listar(m);
  });
}

// ---- the other handlers ------------------------------------------------------------------

void JanelaConsultaBalanco::Botao1_Click() {
  // While the window is busy the click does nothing, which keeps the status text from being
  // overwritten.
  if (ocupado_) return;
  LB12->setCaption(desenho_.consulta);
  abrirPainel(Frame1, Txt1);
}

void JanelaConsultaBalanco::Botao5_Click() { fecharPainel(Frame1); }
void JanelaConsultaBalanco::Botao4_Click() { abrirPainel(Fr2, Botao6); }
void JanelaConsultaBalanco::Botao7_Click() { fecharPainel(Fr2); }
void JanelaConsultaBalanco::Botao2_Click() { voltar(); }

// ---- layout --------------------------------------------------------------------------------

void JanelaConsultaBalanco::dispor() {
  Image1->Move(0, 0, plat::pixelsToTwips(width()), plat::pixelsToTwips(height()));
  disporCorpo();
  recentrarPaineis();
}

void JanelaConsultaBalanco::depoisDeMostrar() {
  // A child widget counts as visible only once its window shows, so the Frame1->show() in
  // concluir() takes effect here; a dialog closed before then stays closed.
  if (Frame1->isVisible()) mostrarPainel(Frame1);
}

}  // namespace relatorios
