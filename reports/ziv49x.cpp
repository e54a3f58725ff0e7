#include "reports/ziv49x.h"

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>

#include <array>

#include "common/datas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "reports/progressojanela.h"
#include "reports/socios.h"

namespace {

constexpr int kLargura = 11400, kAltura = 7110;
constexpr quint32 kBranco = 0x00FFFFFF;
const QString kTitulo = QStringLiteral("Balanço da Colectividade");
const QString kValor = QStringLiteral("###,##0.00");

// The statement's columns: headings, captions and amounts, relative to each column's left.
constexpr int kColunaPassivo = 5580;
constexpr int kTitulos = 360, kLegendas = 600, kFimLegendas = 3600, kValores = 3660, kLarguraValor = 1680;
constexpr int kAlturaLinha = 300;

QString texto(double v) { return plat::Format(v, kValor); }
QString textoCentimos(qint64 c) { return texto(double(c) / 100); }

void letra(QLabel* l, double tamanho, bool negrito, bool italico = false) {
  QFont f = l->font();
  f.setPointSizeF(tamanho);
  f.setBold(negrito);
  f.setItalic(italico);
  l->setFont(f);
}

}  // namespace

Ziv49X::Ziv49X(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Ziv49X"), kLargura, kAltura);
  setWindowTitle(kTitulo);
  // The members folder record; a failed write has been told and the balance goes on
  // without the members.
  socios::GarantirLocalFer();
  criarControlos();
  Txt1->setTexto(FimAno(plat::today().toString(QStringLiteral("dd-MM-yyyy"))));
  dispor();
  // The date dialog is open from the start; its shadow is drawn once the window shows.
  Frame1->show();
  Frame1->raise();
}

void Ziv49X::criarControlos() {
  using namespace janelas;
  Image1 = new Imagem(QStringLiteral("Image1"), this);
  Image1->setStretch(true);
  Image1->setPicture(janelas::Servicos().cabecalhoGrelha);

  LB1 = Painel(this, QStringLiteral("LB1"), kTitulo, 120, 120, kLargura - 240, 495, kFundoJanela);
  LB1->Font()->setName(QStringLiteral("Verdana"));
  LB1->Font()->setSize(12);
  LB1->Font()->setBold(true);

  Nimbreluro1 = Painel(this, QStringLiteral("Nimbreluro1"), QString(), 120, 720, kLargura - 240, 5295, kBranco);
  int nome = 2;
  const auto rotulo = [&](int x, int top, int largura, const char* t, bool negrito) {
    QLabel* l = Rotulo(Nimbreluro1, QStringLiteral("Label%1").arg(++nome), QString::fromUtf8(t), x, top, largura,
                       kAlturaLinha, kAzul, negrito);
    letra(l, 9, negrito);
    return l;
  };
  // A heading over its lines, a line's caption, a total's caption before its amount.
  const auto titulo = [&](int coluna, int top, const char* t) {
    return rotulo(coluna + kTitulos, top, kValores + kLarguraValor - kTitulos, t, true);
  };
  const auto legenda = [&](int coluna, int top, const char* t) {
    return rotulo(coluna + kLegendas, top, kFimLegendas - kLegendas, t, false);
  };
  const auto total = [&](int coluna, int top, const char* t) {
    QLabel* l = rotulo(coluna + kTitulos, top, kFimLegendas - kTitulos, t, true);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  const auto valor = [&](int coluna, int top, const char* n, bool negrito) {
    QLabel* l = Rotulo(Nimbreluro1, QString::fromLatin1(n), texto(0), coluna + kValores, top, kLarguraValor,
                       kAlturaLinha, kAzul, negrito);
    letra(l, 9, negrito);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };

  Label1 = Rotulo(Nimbreluro1, QStringLiteral("Label1"), QStringLiteral("Activo"), 240, 150, 2400, 330, kAzul, true);
  letra(Label1, 12, true, true);
  Label2 = Rotulo(Nimbreluro1, QStringLiteral("Label2"), QStringLiteral("Passivo"), kColunaPassivo + 240, 150, 2400,
                  330, kAzul, true);
  letra(Label2, 12, true, true);

  constexpr int a = 0, p = kColunaPassivo;
  titulo(a, 660, "Disponibilidades");
  legenda(a, 990, "Caixa.................................................:");
  SdCax = valor(a, 990, "SdCax", false);
  legenda(a, 1320, "Bancos.............................................:");
  SdBnk = valor(a, 1320, "SdBnk", false);
  // "Terceiros" and its qualifier on one row, a blank apart.
  QLabel* terceiros = rotulo(kTitulos, 1800, 1020, "Terceiros", true);
  const int depois =
      kTitulos + plat::pixelsToTwips(terceiros->fontMetrics().horizontalAdvance(QStringLiteral("Terceiros ")));
  rotulo(depois, 1800, kValores + kLarguraValor - depois, "- Créditos a curto prazo", true);
  legenda(a, 2130, "Sócios..............................................:");
  SdSoc = valor(a, 2130, "SdSoc", false);
  legenda(a, 2460, "Patrocinadores e outros............:");
  SdCli = valor(a, 2460, "SdCli", false);
  titulo(a, 2940, "Imobilizado");
  legenda(a, 3270, "Imobilizações corpóreas..........:");
  SDImb = valor(a, 3270, "SDImb", false);
  legenda(a, 3600, "Amortizações acumuladas......:");
  SDAmr = valor(a, 3600, "SDAmr", false);
  total(a, 4680, "Total do Activo....:");
  TActivo = valor(a, 4680, "TActivo", true);

  titulo(p, 660, "Débitos a curto prazo");
  legenda(p, 990, "Fornecedores................................:");
  SdFOR = valor(p, 990, "SdFOR", false);
  legenda(p, 1320, "Sector público estatal.................:");
  SdEst = valor(p, 1320, "SdEst", false);
  total(p, 1800, "Total do Passivo....:");
  TPassivo = valor(p, 1800, "TPassivo", true);
  total(p, 2130, "Situação Liquida....:");
  SLiq = valor(p, 2130, "SLiq", true);
  total(p, 4680, "Total do passivo e situação liquida:");
  TPassLiq = valor(p, 4680, "TPassLiq", true);

  Nimbreluro3 = Painel(this, QStringLiteral("Nimbreluro3"), QString(), 120, 6135, kLargura - 240, 855);
  Botao4 = BotaoImagem(Nimbreluro3, QStringLiteral("Botao4"), QStringLiteral("Imprimir"), 6360, 120, 1455, 615);
  Botao1 = BotaoImagem(Nimbreluro3, QStringLiteral("Botao1"), QStringLiteral("Nova Consulta"), 7920, 120, 1455, 615);
  Botao2 = BotaoImagem(Nimbreluro3, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 9480, 120, 1455, 615);

  SB1 = CaixaSombra(this);

  // The date dialog.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, 5655, 2535, kFundoJanela);
  Label30 = Rotulo(Frame1, QStringLiteral("Label30"), QStringLiteral("Balanço da Colectividade em:"), 240, 330, 3300,
                   255, kAzul, true);
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 3720, 285, 1455, 345, true);
  Txt1->setValData(true);
  Txt1->setAlinhamento(2);
  Txt1->setAplicarFoco(true);
  LB12 = Painel(Frame1, QStringLiteral("LB12"), QStringLiteral("Consultar o Balanço"), 240, 840, 5175, 375, kBranco);
  Picture1 = new Imagem(QStringLiteral("Picture1"), Frame1);
  Picture1->setBackColor(kBranco);
  Picture1->setBorderStyle(1);
  Picture1->Move(240, 1290, 5175, 255);
  Picture1->hide();
  Botao5 = BotaoImagem(Frame1, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 1200, 1740, 1455, 615);
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Consultar"), 3000, 1740, 1455, 615);

  // The print dialog.
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 0, 0, 6255, 2655, kFundoJanela);
  Nimbreluro4 = Painel(Fr2, QStringLiteral("Nimbreluro4"), QStringLiteral("Imprimir Balanço"), 120, 120, 6015, 375);
  Nimbreluro4->Font()->setName(QStringLiteral("Verdana"));
  Nimbreluro4->Font()->setSize(9);
  Nimbreluro4->Font()->setBold(true);
  Option1 = Opcao(Fr2, QStringLiteral("Option1"), QStringLiteral("Impressão na Vertical"), 480, 720, 2655);
  Option2 = Opcao(Fr2, QStringLiteral("Option2"), QStringLiteral("Impressão na Horizontal"), 3240, 720, 2775);
  Option2->setChecked(true);
  Picture2 = new Imagem(QStringLiteral("Picture2"), Fr2);
  Picture2->setBackColor(kBranco);
  Picture2->setBorderStyle(1);
  Picture2->Move(240, 1200, 5775, 255);
  Botao8 = BotaoImagem(Fr2, QStringLiteral("Botao8"), QStringLiteral("Ver Antes"), 720, 1800, 1455, 615);
  Botao6 = BotaoImagem(Fr2, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 2400, 1800, 1455, 615);
  Botao7 = BotaoImagem(Fr2, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), 4080, 1800, 1455, 615);
  Label19 = new plat::RotuloOculto(QStringLiteral("Label19"), QStringLiteral("0"), Fr2);
  Label20 = new plat::RotuloOculto(QStringLiteral("Label20"), QStringLiteral("0"), Fr2);
  Fr2->hide();

  const auto clique = [this](ctl::Controlo* c, void (Ziv49X::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &Ziv49X::Botao1_Click);
  clique(Botao2, &Ziv49X::Botao2_Click);
  clique(Botao3, &Ziv49X::Botao3_Click);
  clique(Botao4, &Ziv49X::Botao4_Click);
  clique(Botao5, &Ziv49X::Botao5_Click);
  clique(Botao6, &Ziv49X::Botao6_Click);
  clique(Botao7, &Ziv49X::Botao7_Click);
  clique(Botao8, &Ziv49X::Botao8_Click);
  connect(Label19, &plat::RotuloOculto::clicked, this, [this] { Label19_Click(); });
  connect(Label20, &plat::RotuloOculto::clicked, this, [this] { Label20_Click(); });
  Image1->lower();
}

// ---- the computation ---------------------------------------------------------------------

void Ziv49X::Botao3_Click() {
  // The computation lets events through: one run at a time, and a close asked meanwhile
  // waits for its end.
  {
    plat::RunGuard guarda(ocupado_);
    if (!guarda) return;
    consultar();
  }
  fecharSePedido();
}

void Ziv49X::consultar() {
  const QString data = Txt1->Texto();
  CursorEspera();
  // 31 December of its year: the year alone.
  LB1->setCaption(kTitulo + QStringLiteral(" em ") + (FimAno(data) == data ? data.mid(6) : data));

  Picture1->Cls();
  Picture1->show();
  Picture1->raise();
  QCoreApplication::processEvents();

  using L = balanco::LinhaBalanco;
  const std::pair<QLabel*, L> linhas[] = {{SdCax, L::Caixa},        {SdBnk, L::Bancos},
                                          {SdSoc, L::Socios},       {SdCli, L::Clientes},
                                          {SdFOR, L::Fornecedores}, {SDImb, L::Imobilizado},
                                          {SDAmr, L::Amortizacoes}, {SdEst, L::SectorPublico}};
  for (const auto& [l, i] : linhas) l->setText(texto(0));
  centimos_ = {};

  balanco::ValoresBalanco v;
  if (calcular) {
    // The members' status here ends in three dots.
    balanco::ProgressoJanela progresso(LB12, Picture1, [](const QString& t) {
      return t == QStringLiteral("A consultar dados dos sócios") ? t + QStringLiteral("...") : t;
    });
    v = calcular(data, progresso.progresso());
  }
  // Each line in whole cents, as its caption shows it; the totals add those cents, so what
  // is shown adds up.
  std::array<qint64, sizeof(linhas) / sizeof(linhas[0])> c{};
  for (size_t k = 0; k < c.size(); ++k) {
    c[k] = plat::formattedCents(v.linhas[size_t(linhas[k].second)]).value_or(0);
    linhas[k].first->setText(textoCentimos(c[k]));
  }
  // Caixa, Bancos, Sócios, Clientes, Imobilizado, Amortizações; Fornecedores, Sector Público.
  const qint64 activo = c[0] + c[1] + c[2] + c[3] + c[5] + c[6];
  const qint64 passivo = c[4] + c[7];
  const qint64 liquido = activo - passivo;
  TActivo->setText(textoCentimos(activo));
  TPassivo->setText(textoCentimos(passivo));
  SLiq->setText(textoCentimos(liquido));
  TPassLiq->setText(textoCentimos(passivo + liquido));
  // What the print shows, in the order of its values.
  centimos_ = {c[0], c[1], c[2], c[3], c[5], c[6], c[4], c[7], activo, passivo, liquido};

  Picture1->hide();
  SB1->hide();
  Frame1->hide();
  CursorNormal();
}

// ---- the print -----------------------------------------------------------------------------

balanco::DadosBalanco Ziv49X::dadosListagem() const {
  balanco::DadosBalanco d;
  d.titulo = LB1->Caption();
  d.centimos = centimos_;
  return d;
}

void Ziv49X::Botao6_Click() {
  if (ocupado_) return;
  plat::RotuloOculto* r = Option1->isChecked() ? Label19 : Label20;
  r->setCaption(QStringLiteral("1"));
  r->click();
}

void Ziv49X::Botao8_Click() {
  if (ocupado_) return;
  plat::RotuloOculto* r = Option1->isChecked() ? Label19 : Label20;
  r->setCaption(QStringLiteral("0"));
  r->click();
}

void Ziv49X::Label19_Click() { imprimir(false); }
void Ziv49X::Label20_Click() { imprimir(true); }

void Ziv49X::imprimir(bool horizontal) {
  {
    plat::RunGuard guarda(ocupado_);
    if (!guarda || !listar) return;
    // A caption that is no number reads as 0: the preview.
    const double modo = plat::parseNumber((horizontal ? Label20 : Label19)->caption());
    janelas::BarraProgresso(Picture2, 0, 0);
    const bool impresso = listar(dadosListagem(), horizontal, modo, [this](int percentagem) {
      janelas::BarraProgresso(Picture2, percentagem, 100);
      Picture2->repaint();
    });
    if (impresso) {
      SB1->hide();
      Fr2->hide();
    }
  }
  fecharSePedido();
}

// ---- the other handlers ------------------------------------------------------------------

void Ziv49X::Botao1_Click() {
  if (ocupado_) return;
  LB12->setCaption(QStringLiteral("Consultar o Balanço"));
  Fr2->hide();
  mostrarPainel(Frame1);
  Txt1->SetFocus();
}

void Ziv49X::Botao5_Click() {
  if (ocupado_) return;
  SB1->hide();
  Frame1->hide();
}

void Ziv49X::Botao4_Click() {
  if (ocupado_) return;
  Frame1->hide();
  mostrarPainel(Fr2);
  Botao6->SetFocus();
}

void Ziv49X::Botao7_Click() {
  if (ocupado_) return;
  SB1->hide();
  Fr2->hide();
}

void Ziv49X::Botao2_Click() {
  // A computation or print still running keeps the printer as it is; the window goes
  // after it.
  if (adiarFecho()) return;
  voltarRetrato();
}

// ---- layout, closing ------------------------------------------------------------------------

void Ziv49X::dispor() {
  Image1->Move(0, 0, plat::pixelsToTwips(width()), plat::pixelsToTwips(height()));
  janelas::Centrar(Frame1);
  janelas::Centrar(Fr2);
  if (SB1->isVisible()) {
    QWidget* aberto = Frame1->isVisible() ? static_cast<QWidget*>(Frame1) : Fr2;
    if (aberto->isVisible()) mostrarPainel(aberto);
  }
}

void Ziv49X::depoisDeMostrar() {
  if (Frame1->isVisible()) mostrarPainel(Frame1);
}

void Ziv49X::sair() { Botao2_Click(); }
