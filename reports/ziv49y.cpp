#include "reports/ziv49y.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>

#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "reports/progressojanela.h"
#include "reports/socios.h"

namespace {

constexpr int kLargura = 9500, kAltura = 5655;
constexpr int kAlturaLB2 = 3840;
constexpr quint32 kBranco = 0x00FFFFFF;
constexpr quint32 kCiano = 0x00FFFF00;
constexpr quint32 kLinhas = 0x00F9A590;
constexpr int kAlturaLinha = 315;

// The grid's rows 1 to 9, in the engine's order: code, account, and whether the balance
// stands on the credit side.
struct LinhaGrelhaBalancete {
  const char* codigo;
  const char* conta;
  bool credor;
};
constexpr LinhaGrelhaBalancete kLinhas9[balanco::kLinhasBalanco] = {
    {"11", "Caixa", false},
    {"12", "Bancos", false},
    {"21", "Clientes-Patrocinadores e Outros", false},
    {"22", "Fornecedores c/c", true},
    {"24", "Sector público estatal", true},
    {"25", "Sócios", false},
    {"42", "Imobilizações Corpórias", false},
    {"48", "Amortizações acumuladas", false},
    {"88", "Resultados Liquidos", true},
};

const QString kTitulo = QStringLiteral("Balancete da Colectividade");

QString moeda(double v) { return plat::FormatCurrency(v); }

constexpr const char* kCabecalhos[4] = {"Cód.", "Contas", "Saldo Devedor", "Saldo Credor"};

// Rows 0 to 10 as the grid shows them: the heads; the nine lines, each balance on its side
// and 0 on the other; the totals, which are empty before a computation.
balanco::CelulasBalancete celulasBalancete(const std::optional<balanco::ValoresBalanco>& v) {
  balanco::CelulasBalancete c;
  for (int k = 0; k < 4; ++k) c[0][size_t(k)] = QString::fromUtf8(kCabecalhos[k]);
  const QString zero = moeda(0);
  for (int i = 0; i < balanco::kLinhasBalanco; ++i) {
    auto& l = c[size_t(i) + 1];
    l = {QString::fromLatin1(kLinhas9[i].codigo), QString::fromUtf8(kLinhas9[i].conta), zero, zero};
    if (v) l[kLinhas9[i].credor ? 3 : 2] = moeda(v->linhas[size_t(i)]);
  }
  c[10][1] = QStringLiteral("Totais");
  if (v) {
    c[10][2] = moeda(v->totalDebito);
    c[10][3] = moeda(v->totalCredito);
  }
  return c;
}

}  // namespace

Ziv49Y::Ziv49Y(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Ziv49Y"), kLargura, kAltura);
  setWindowTitle(kTitulo);
  // The members folder record; a failed write has been told and the balance goes on
  // without the members.
  socios::GarantirLocalFer();
  criarControlos();
  Txt1->setTexto(FimAno(plat::today().toString(QStringLiteral("dd-MM-yyyy"))));
  prepararGrelha();
  dispor();
  // The date dialog is open from the start; its shadow is drawn once the window shows,
  // since it copies what the window shows.
  Frame1->show();
  Frame1->raise();
}

void Ziv49Y::criarControlos() {
  using namespace janelas;
  Image1 = new Imagem(QStringLiteral("Image1"), this);
  Image1->setStretch(true);
  Image1->setPicture(janelas::Servicos().cabecalhoGrelha);

  LB1 = Painel(this, QStringLiteral("LB1"), kTitulo, 120, 120, kLargura - 240, 495, kFundoJanela);
  LB1->Font()->setName(QStringLiteral("Verdana"));
  LB1->Font()->setSize(12);
  LB1->Font()->setBold(true);

  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 720, kLargura - 240, kAlturaLB2);
  Grid1 = new plat::Grelha(LB2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  Nimbreluro3 =
      Painel(this, QStringLiteral("Nimbreluro3"), QString(), 120, 720 + kAlturaLB2 + 120, kLargura - 240, 855);
  Botao1 = BotaoImagem(Nimbreluro3, QStringLiteral("Botao1"), QStringLiteral("Nova Consulta"), 4560, 120, 1455, 615);
  Botao4 = BotaoImagem(Nimbreluro3, QStringLiteral("Botao4"), QStringLiteral("Imprimir"), 6120, 120, 1455, 615);
  Botao2 = BotaoImagem(Nimbreluro3, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 7680, 120, 1455, 615);

  SB1 = CaixaSombra(this);

  // The date dialog.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, 5655, 2535, kFundoJanela);
  Label30 = Rotulo(Frame1, QStringLiteral("Label30"), QStringLiteral("Balancete da Colectividade em:"), 240, 330,
                   3300, 255, kAzul, true);
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 3720, 285, 1455, 345, true);
  Txt1->setValData(true);
  Txt1->setAlinhamento(2);
  Txt1->setAplicarFoco(true);
  LB12 = Painel(Frame1, QStringLiteral("LB12"), QStringLiteral("Consultar o Balancete"), 240, 840, 5175, 375, kBranco);
  Picture1 = new Imagem(QStringLiteral("Picture1"), Frame1);
  Picture1->setBackColor(kBranco);
  Picture1->setBorderStyle(1);
  Picture1->Move(240, 1290, 5175, 255);
  Picture1->hide();
  Botao5 = BotaoImagem(Frame1, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 1200, 1740, 1455, 615);
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Consultar"), 3000, 1740, 1455, 615);

  // The print dialog.
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 0, 0, 5655, 2175, kFundoJanela);
  Nimbreluro4 = Painel(Fr2, QStringLiteral("Nimbreluro4"), QStringLiteral("Imprimir Balancete"), 120, 120, 5415, 375);
  Nimbreluro4->Font()->setName(QStringLiteral("Verdana"));
  Nimbreluro4->Font()->setSize(9);
  Nimbreluro4->Font()->setBold(true);
  Picture2 = new Imagem(QStringLiteral("Picture2"), Fr2);
  Picture2->setBackColor(kBranco);
  Picture2->setBorderStyle(1);
  Picture2->Move(240, 720, 5175, 255);
  Botao8 = BotaoImagem(Fr2, QStringLiteral("Botao8"), QStringLiteral("Ver Antes"), 480, 1320, 1455, 615);
  Botao6 = BotaoImagem(Fr2, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 2100, 1320, 1455, 615);
  Botao7 = BotaoImagem(Fr2, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), 3720, 1320, 1455, 615);
  Label19 = new plat::RotuloOculto(QStringLiteral("Label19"), QStringLiteral("0"), Fr2);
  Fr2->hide();

  const auto clique = [this](ctl::Controlo* c, void (Ziv49Y::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &Ziv49Y::Botao1_Click);
  clique(Botao2, &Ziv49Y::Botao2_Click);
  clique(Botao3, &Ziv49Y::Botao3_Click);
  clique(Botao4, &Ziv49Y::Botao4_Click);
  clique(Botao5, &Ziv49Y::Botao5_Click);
  clique(Botao6, &Ziv49Y::Botao6_Click);
  clique(Botao7, &Ziv49Y::Botao7_Click);
  clique(Botao8, &Ziv49Y::Botao8_Click);
  connect(Label19, &plat::RotuloOculto::clicked, this, [this] { Label19_Click(); });
  Image1->lower();
}

void Ziv49Y::prepararGrelha() {
  Grid1->setRows(11);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(0);
  Grid1->setFormatString(QStringLiteral("^%1|<%2|>%3|>%4")
                             .arg(QString::fromUtf8(kCabecalhos[0]), QString::fromUtf8(kCabecalhos[1]),
                                  QString::fromUtf8(kCabecalhos[2]), QString::fromUtf8(kCabecalhos[3])));
  Grid1->setRows(11);
  const int larguras[4] = {1000, 5000, 1450, 1450};
  for (int c = 0; c < 4; ++c) {
    Grid1->setColWidth(c, larguras[c]);
    Grid1->setRow(0);
    Grid1->setCol(c);
    Grid1->setCellAlignment(plat::flexAlignCenterCenter);
  }
  for (int r = 0; r < 11; ++r) Grid1->setRowHeight(r, kAlturaLinha);
  Grid1->setBackColor(kBranco);
  Grid1->setForeColor(janelas::kAzul);
  Grid1->setBackColorFixed(janelas::kFundoPainel);
  Grid1->setForeColorFixed(janelas::kAzul);
  Grid1->setBackColorSel(kCiano);
  Grid1->setGridColor(kLinhas);
  Grid1->setGridColorFixed(kLinhas);
  Grid1->setBackColorBkg(kBranco);
  mostrar();
  Grid1->setRow(10);
  Grid1->setCol(1);
  Grid1->setCellFontBold(true);
  Grid1->setRow(1);
  Grid1->setCol(0);
}

// ---- the computation ---------------------------------------------------------------------

void Ziv49Y::Botao3_Click() {
  // The computation lets events through: one run at a time, and a close asked meanwhile
  // waits for its end.
  {
    plat::RunGuard guarda(ocupado_);
    if (!guarda) return;
    consultar();
  }
  fecharSePedido();
}

void Ziv49Y::consultar() {
  const QString data = Txt1->Texto();
  CursorEspera();
  // The amounts go to 0 while the computation runs.
  valores_ = balanco::ValoresBalanco{};
  mostrar();
  // 31 December of its year: the year alone.
  LB1->setCaption(kTitulo + QStringLiteral(" em ") + (FimAno(data) == data ? data.mid(6) : data));

  Picture1->Cls();
  Picture1->show();
  Picture1->raise();
  QCoreApplication::processEvents();

  if (calcular) {
    balanco::ProgressoJanela progresso(LB12, Picture1);
    valores_ = calcular(data, progresso.progresso());
  }
  mostrar();

  Picture1->hide();
  SB1->hide();
  Frame1->hide();
  CursorNormal();
}

// ---- the print -----------------------------------------------------------------------------

void Ziv49Y::mostrar() {
  const balanco::CelulasBalancete c = celulasBalancete(valores_);
  for (int r = 1; r < 11; ++r)
    for (int k = 0; k < 4; ++k) Grid1->setTextMatrix(r, k, c[size_t(r)][size_t(k)]);
}

balanco::DadosBalancete Ziv49Y::dadosListagem() const {
  balanco::DadosBalancete d;
  d.titulo = LB1->Caption();
  d.celulas = celulasBalancete(valores_);
  return d;
}

void Ziv49Y::Botao6_Click() {
  if (ocupado_) return;
  Label19->setCaption(QStringLiteral("1"));
  Label19->click();
}

void Ziv49Y::Botao8_Click() {
  if (ocupado_) return;
  Label19->setCaption(QStringLiteral("0"));
  Label19->click();
}

void Ziv49Y::Label19_Click() {
  // The print lets events through after each line: one at a time, no computation meanwhile.
  {
    plat::RunGuard guarda(ocupado_);
    if (!guarda || !listar) return;
    // A caption that is no number reads as 0: the preview.
    const double modo = plat::parseNumber(Label19->caption());
    janelas::BarraProgresso(Picture2, 0, 0);
    plat::Yielder ceder(0);
    const bool impresso = listar(dadosListagem(), modo, [&](int linha, int linhas) {
      janelas::BarraProgresso(Picture2, linha, linhas);
      ceder();
    });
    if (impresso) {
      SB1->hide();
      Fr2->hide();
    }
  }
  fecharSePedido();
}

// ---- the other handlers ------------------------------------------------------------------

void Ziv49Y::Botao1_Click() {
  if (ocupado_) return;
  LB12->setCaption(QStringLiteral("Consultar o Balancete"));
  Fr2->hide();
  mostrarPainel(Frame1);
  Txt1->SetFocus();
}

void Ziv49Y::Botao5_Click() {
  if (ocupado_) return;
  SB1->hide();
  Frame1->hide();
}

void Ziv49Y::Botao4_Click() {
  if (ocupado_) return;
  Frame1->hide();
  mostrarPainel(Fr2);
  Botao6->SetFocus();
}

void Ziv49Y::Botao7_Click() {
  if (ocupado_) return;
  SB1->hide();
  Fr2->hide();
}

void Ziv49Y::Botao2_Click() {
  // A computation or print still running keeps the printer as it is; the window goes
  // after it.
  if (adiarFecho()) return;
  voltarRetrato();
}

// ---- layout, closing ------------------------------------------------------------------------

void Ziv49Y::dispor() {
  Image1->Move(0, 0, plat::pixelsToTwips(width()), plat::pixelsToTwips(height()));
  // Tall and wide enough for its eleven rows and four columns: no scroll bars.
  const QRect g = plat::twipsRect(120, 120, kLargura - 480, kAlturaLB2 - 240);
  Grid1->setGeometry(g.x(), g.y(), g.width(),
                     std::max(g.height(), 11 * plat::twipsToPixels(kAlturaLinha) + 2 * Grid1->frameWidth()));
  PintarCabecalhoGrelha(*Grid1, rascunho_, janelas::Servicos().cabecalhoGrelha);
  janelas::Centrar(Frame1);
  janelas::Centrar(Fr2);
  if (SB1->isVisible()) {
    QWidget* aberto = Frame1->isVisible() ? static_cast<QWidget*>(Frame1) : Fr2;
    if (aberto->isVisible()) mostrarPainel(aberto);
  }
}

void Ziv49Y::depoisDeMostrar() {
  if (Frame1->isVisible()) mostrarPainel(Frame1);
}

void Ziv49Y::sair() { Botao2_Click(); }
