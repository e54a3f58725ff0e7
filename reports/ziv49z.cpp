#include "reports/ziv49z.h"

#include <QComboBox>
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
#include "platform/colors.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "reports/progressojanela.h"
#include "reports/socios.h"
#include "reports/variacaojanela.h"

using balanco::TipoVariacao;

namespace {

constexpr int kLargura = 12000, kAltura = 9000;
constexpr quint32 kAzulClaro = 0x00F3E3CF;
constexpr quint32 kAzulTabela = 0x00FAE6D6;
constexpr quint32 kClaro = 0x00DDF0F0;
constexpr quint32 kCinzento = 0x00A6A6A6;
constexpr quint32 kBranco = 0x00FFFFFF;
constexpr quint32 kCiano = 0x00FFFF00;
constexpr quint32 kLinhasGrelha = 0x00F9A590;
const QString kValor = QStringLiteral("###,##0.00");
constexpr int kPeriodos = 12, kColunas = 10;

// A print's strip: a green bar to n of 100; a shorter one leaves the longer one shown.
class Faixa {
 public:
  explicit Faixa(Imagem* caixa) : caixa_(caixa) { janelas::BarraProgresso(caixa_, 0, 0); }
  void operator()(double n) {
    if (!(n > feito_)) return;
    feito_ = n;
    janelas::BarraProgresso(caixa_, int(std::min(n, 100.0) * 100), 10000);
    caixa_->repaint();
  }

 private:
  Imagem* caixa_;
  double feito_ = 0;
};

}  // namespace

JanelaVariacao::JanelaVariacao(TipoVariacao tipo, QWidget* parent) : JanelaTrabalho(parent), tipo_(tipo) {
  const bool meses = tipo == TipoVariacao::Meses;
  janelas::PrepararJanela(*this, meses ? QStringLiteral("Ziv49Z") : QStringLiteral("Ziv49ZB"), kLargura, kAltura);
  setWindowTitle(meses ? QStringLiteral("Variação Balancete por Meses do Ano")
                       : QStringLiteral("Variação do Balancete nos Últimos Anos"));
  // The members folder's record, blank when missing; a failed write has been told.
  socios::GarantirLocalFer();
  criarControlos();
  Txt1->setTexto(FimAno(plat::today().toString(QStringLiteral("dd-MM-yyyy"))));
  prepararGrelha();
  dispor();
  // The consult panel is open from the start; its shadow is drawn once the window shows,
  // since it copies what the window shows.
  Frame1->show();
  Frame1->raise();
}

void JanelaVariacao::criarControlos() {
  using namespace janelas;
  const bool meses = tipo_ == TipoVariacao::Meses;
  LB1 = janelas::Titulo(this, QStringLiteral("LB1"),
                        meses ? QStringLiteral("Variação do Balancete por Meses do Ano em:")
                              : QStringLiteral("Variação Anual do Balancete entre"),
                        120, 120, 11775, 495, 14.25, kAzulClaro, false);
  LB2 = janelas::PainelRelevo(this, QStringLiteral("LB2"), 120, 720, 11775, 7335, kAzulClaro);
  Grid1 = new plat::Grelha(LB2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  // The thirteen rows fit, and so do the columns.
  Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont fonteGrelha(QStringLiteral("Verdana"));
  fonteGrelha.setPointSizeF(8.25);
  Grid1->setFont(fonteGrelha);

  Lb3 = janelas::PainelRelevo(this, QStringLiteral("Lb3"), 120, 8160, 11775, 735);
  Botao9 = BotaoImagem(Lb3, QStringLiteral("Botao9"), QStringLiteral(" Imprimir Gráfico"), 5880, 60, 1455, 615);
  Botao4 = BotaoImagem(Lb3, QStringLiteral("Botao4"), QStringLiteral("  Imprimir  Tabela"), 7320, 60, 1455, 615);
  Botao1 = BotaoImagem(Lb3, QStringLiteral("Botao1"), QStringLiteral("   Nova   Consulta"), 8760, 60, 1455, 615);
  Botao2 = BotaoImagem(Lb3, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 10200, 60, 1455, 615);

  SB1 = CaixaSombra(this);

  // The consult panel.
  Frame1 = janelas::PainelRelevo(this, QStringLiteral("Frame1"), 0, 0, 4455, 2055);
  LB12 = janelas::Titulo(Frame1, QStringLiteral("LB12"), QStringLiteral("Consultar a Variação"), 120, 120, 4215, 495,
                         9.75, kAzulClaro, true, QStringLiteral("MS Sans Serif"));
  janelas::Traco(Frame1, 240, 720, 3960, kClaro);
  Label30 = Rotulo(Frame1, QStringLiteral("Label30"), QStringLiteral("Variação do Balancete em:"), 360, 840, 1935,
                   255);
  Txt1 = CaixaTexto(Frame1, QStringLiteral("Txt1"), 2280, 840, 1335, 285, true);
  Txt1->setValData(true);
  Txt1->setAlinhamento(2);
  janelas::Traco(Frame1, 240, 1200, 3960, kCinzento);
  Botao5 = BotaoImagem(Frame1, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 720, 1320, 1455, 615);
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Consultar"), 2280, 1320, 1455, 615);
  // Lies over the date while the files are read.
  Picture1 = variacaojanela::CaixaFaixa(Frame1, "Picture1", 120, 720, 4215, 495);
  Picture1->hide();

  // The table panel; the two windows order its buttons differently.
  Fr2 = janelas::PainelRelevo(this, QStringLiteral("Fr2"), 0, 0, 6495, 2175);
  Nimbreluro4 = janelas::Titulo(Fr2, QStringLiteral("Nimbreluro4"),
                                meses ? QStringLiteral("Imprimir Tabela e Gráfico da Variação")
                                      : QStringLiteral("Imprimir Mapa e Gráfico da Variação"),
                                120, 120, 6255, 495, 14.25, kAzulTabela, false);
  janelas::Traco(Fr2, 120, 720, 6240, kClaro);
  Picture2 = variacaojanela::CaixaFaixa(Fr2, "Picture2", 240, 840, 6015, 375);
  janelas::Traco(Fr2, 120, 1320, 6240, kCinzento);
  Botao8 = BotaoImagem(Fr2, QStringLiteral("Botao8"), QStringLiteral("Ver Antes"), meses ? 960 : 2520, 1440, 1455,
                       615);
  Botao6 = BotaoImagem(Fr2, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), meses ? 2520 : 3960, 1440, 1455,
                       615);
  Botao7 = BotaoImagem(Fr2, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), meses ? 4080 : 1080, 1440, 1455,
                       615);
  Label19 = new plat::RotuloOculto(QStringLiteral("Label19"), QStringLiteral("0"), Fr2);
  Fr2->hide();

  // The chart panel.
  Fr5 = janelas::PainelRelevo(this, QStringLiteral("Fr5"), 0, 0, 5415, 2175);
  Nimbreluro1 = janelas::Titulo(Fr5, QStringLiteral("Nimbreluro1"), QStringLiteral("Imprimir Gráfico com a Variação"),
                                120, 120, 5175, 495, 9.75, kAzulClaro, true, QStringLiteral("MS Sans Serif"));
  janelas::Traco(Fr5, 240, 720, 4920, kClaro);
  Combo1 = Lista(Fr5, QStringLiteral("Combo1"),
                 {QStringLiteral("c/Todas as Contas"), QStringLiteral("Só Conta Nº11"), QStringLiteral("Só Conta Nº12"),
                  QStringLiteral("Só Conta Nº21"), QStringLiteral("Só Conta Nº22"), QStringLiteral("Só Conta Nº24"),
                  QStringLiteral("Só Conta Nº25"), QStringLiteral("Só Conta Nº42"), QStringLiteral("Só Conta Nº48"),
                  QStringLiteral("Só Conta Nº88")},
                 1440, 840, 2415, 360);
  QFont fonteLista(QStringLiteral("MS Sans Serif"));
  fonteLista.setPointSizeF(9.75);
  Combo1->setFont(fonteLista);
  Combo1->setCurrentIndex(0);
  Picture3 = variacaojanela::CaixaFaixa(Fr5, "Picture3", 360, 840, 4695, 375);
  Picture3->hide();
  janelas::Traco(Fr5, 240, 1320, 4920, kCinzento);
  Botao12 = BotaoImagem(Fr5, QStringLiteral("Botao12"), QStringLiteral("Ver Antes"), meses ? 480 : 2040, 1440, 1455,
                        615);
  Botao10 = BotaoImagem(Fr5, QStringLiteral("Botao10"), QStringLiteral("Imprimir"), meses ? 2040 : 3480, 1440, 1455,
                        615);
  Botao11 = BotaoImagem(Fr5, QStringLiteral("Botao11"), QStringLiteral("Cancelar"), meses ? 3600 : 600, 1440, 1455,
                        615);
  Label1 = new plat::RotuloOculto(QStringLiteral("Label1"), QStringLiteral("0"), Fr5);
  Fr5->hide();

  const auto clique = [this](ctl::Controlo* c, void (JanelaVariacao::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &JanelaVariacao::Botao1_Click);
  clique(Botao2, &JanelaVariacao::Botao2_Click);
  clique(Botao3, &JanelaVariacao::Botao3_Click);
  clique(Botao4, &JanelaVariacao::Botao4_Click);
  clique(Botao5, &JanelaVariacao::Botao5_Click);
  clique(Botao6, &JanelaVariacao::Botao6_Click);
  clique(Botao7, &JanelaVariacao::Botao7_Click);
  clique(Botao8, &JanelaVariacao::Botao8_Click);
  clique(Botao9, &JanelaVariacao::Botao9_Click);
  clique(Botao10, &JanelaVariacao::Botao10_Click);
  clique(Botao11, &JanelaVariacao::Botao11_Click);
  clique(Botao12, &JanelaVariacao::Botao12_Click);
  connect(Label1, &plat::RotuloOculto::clicked, this, [this] { Label1_Click(); });
  connect(Label19, &plat::RotuloOculto::clicked, this, [this] { Label19_Click(); });
}

void JanelaVariacao::prepararGrelha() {
  const bool meses = tipo_ == TipoVariacao::Meses;
  Grid1->setFormatString(QStringLiteral("^|>|>|>|>|>|>|>|>|>"));
  Grid1->setRows(kPeriodos + 1);
  Grid1->setFixedRows(1);
  Grid1->setFixedCols(0);
  Grid1->setBackColor(kBranco);
  Grid1->setForeColor(janelas::kAzul);
  Grid1->setBackColorFixed(janelas::kFundoPainel);
  Grid1->setForeColorFixed(janelas::kAzul);
  Grid1->setBackColorSel(kCiano);
  Grid1->setGridColor(kLinhasGrelha);
  Grid1->setGridColorFixed(kLinhasGrelha);
  Grid1->setBackColorBkg(kBranco);
  static const char* const kTitulos[kColunas] = {"",       "Caixa",  "Bancos",      "Clientes",     "Fornecedores",
                                                 "Estado", "Sócios", "Imobilizado", "Amortizações", "Resultados"};
  for (int c = 0; c < kColunas; ++c) {
    // A little under the design's 1200 for the amounts, so that the last column fits the view.
    Grid1->setColWidth(c, c == 0 ? 900 : c == 4 ? 1250 : 1185);
    dados_.cabecalhos[size_t(c)] = c > 0   ? QString::fromUtf8(kTitulos[c])
                                   : meses ? QStringLiteral("Mês")
                                           : QStringLiteral("Ano");
    Grid1->setTextMatrix(0, c, dados_.cabecalhos[size_t(c)]);
  }
  PintarCabecalhoGrelha(*Grid1, rascunho_, janelas::Servicos().cabecalhoGrelha);

  // Zeros under the periods: the months, or the twelve years ending with the date's year.
  int ano = 0, mes = 0, dia = 0;
  plat::parseDateText(Txt1->Texto(), ano, mes, dia);
  const QString zero = plat::Format(0, kValor);
  std::array<std::array<QString, kColunas>, kPeriodos> celulas;
  for (int r = 1; r <= kPeriodos; ++r) {
    auto& l = celulas[size_t(r - 1)];
    for (int c = 1; c < kColunas; ++c) l[size_t(c)] = zero;
    l[0] = meses ? NomeMes(qint16(r)).left(3).toUpper() : plat::Format(ano - 12 + r, QStringLiteral("00"));
  }
  variacaojanela::MostrarLinhas(*Grid1, dados_, celulas, std::array<std::array<double, kColunas>, kPeriodos>{});
  for (int c = 0; c < kColunas; ++c) {
    Grid1->setRow(0);
    Grid1->setCol(c);
    Grid1->setCellAlignment(plat::flexAlignCenterCenter);
  }
  Grid1->setRow(1);
  Grid1->setCol(0);
}

// ---- the computation ---------------------------------------------------------------------

void JanelaVariacao::Botao3_Click() {
  // The computation lets events through: one run at a time, and a close asked meanwhile
  // waits for its end.
  {
    plat::RunGuard guarda(ocupado_);
    if (!guarda || !calcular) return;
    const QString data = Txt1->Texto();
    CursorEspera();
    Picture1->Cls();
    Picture1->show();
    Picture1->raise();
    QCoreApplication::processEvents();

    balanco::ProgressoJanela progresso(LB12, Picture1);
    const balanco::Variacao v = calcular(tipo_, data, progresso.progresso());

    variacaojanela::MostrarLinhas(*Grid1, dados_, v.celulas, v.valores);
    // A year that cannot be taken leaves the title as it was.
    if (!v.titulo.isEmpty()) LB1->setCaption(v.titulo);

    Picture1->hide();
    SB1->hide();
    Frame1->hide();
    CursorNormal();
  }
  fecharSePedido();
}

// ---- the prints --------------------------------------------------------------------------

relatorios::DadosVariacao JanelaVariacao::dadosListagem() const {
  relatorios::DadosVariacao d = dados_;
  d.titulo = LB1->Caption();
  d.data = Txt1->Texto();
  return d;
}

void JanelaVariacao::Label1_Click() {
  {
    // The print lets events through once: one run at a time, and no computation meanwhile.
    plat::RunGuard guarda(ocupado_);
    if (!guarda || !listarGrafico) return;
    // A caption that is no number reads as 0: the preview.
    const double modo = plat::parseNumber(Label1->caption());
    const relatorios::DadosVariacao dados = dadosListagem();
    const int conta = Combo1->currentIndex();
    variacaojanela::ComFaixa(Combo1, Picture3, [&] {
      Faixa barra(Picture3);
      QCoreApplication::processEvents();
      if (listarGrafico(dados, tipo_, conta, modo, [&](double n) { barra(n); })) {
        SB1->hide();
        Fr5->hide();
      }
    });
  }
  fecharSePedido();
}

void JanelaVariacao::Label19_Click() {
  {
    plat::RunGuard guarda(ocupado_);
    if (!guarda || !listarTabela) return;
    const double modo = plat::parseNumber(Label19->caption());
    CursorEspera();
    Faixa barra(Picture2);
    if (listarTabela(dadosListagem(), tipo_, modo, [&](double n) { barra(n); })) {
      SB1->hide();
      Fr2->hide();
    }
    CursorNormal();
  }
  fecharSePedido();
}

// ---- the other handlers ------------------------------------------------------------------

void JanelaVariacao::Botao1_Click() {
  if (ocupado_) return;
  LB12->setCaption(QStringLiteral("Consultar a Variação"));
  mostrarPainel(Frame1);
  Txt1->SetFocus();
}

void JanelaVariacao::Botao5_Click() {
  if (ocupado_) return;
  SB1->hide();
  Frame1->hide();
}

void JanelaVariacao::Botao4_Click() {
  if (ocupado_) return;
  mostrarPainel(Fr2);
  Botao6->SetFocus();
}

void JanelaVariacao::Botao7_Click() {
  if (ocupado_) return;
  SB1->hide();
  Fr2->hide();
}

void JanelaVariacao::Botao9_Click() {
  if (ocupado_) return;
  mostrarPainel(Fr5);
  Botao10->SetFocus();
}

void JanelaVariacao::Botao11_Click() {
  if (ocupado_) return;
  SB1->hide();
  Fr5->hide();
  Botao2->SetFocus();
}

// While a run is under way the mode it started with stays.
void JanelaVariacao::Botao6_Click() {
  if (ocupado_) return;
  Label19->setCaption(QStringLiteral("1"));
  Label19->click();
}

void JanelaVariacao::Botao8_Click() {
  if (ocupado_) return;
  Label19->setCaption(QStringLiteral("0"));
  Label19->click();
}

void JanelaVariacao::Botao10_Click() {
  if (ocupado_) return;
  Label1->setCaption(QStringLiteral("1"));
  Label1->click();
}

void JanelaVariacao::Botao12_Click() {
  if (ocupado_) return;
  Label1->setCaption(QStringLiteral("0"));
  Label1->click();
}

void JanelaVariacao::Botao2_Click() {
  // A run under way keeps the printer as it is; the window goes after it.
  if (adiarFecho()) return;
  voltarRetrato();
}

// ---- layout, closing ------------------------------------------------------------------------

void JanelaVariacao::dispor() {
  const int dx = plat::pixelsToTwips(width()) - kLargura, dy = plat::pixelsToTwips(height()) - kAltura;
  const auto mais = [](int design, int d) { return std::max(0, design + d); };
  // Placed from the design sizes: a second event at the same size changes nothing, and
  // any later size is followed.
  LB1->Move(120, 120, mais(11775, dx), 495);
  LB2->Move(120, 720, mais(11775, dx), mais(7335, dy));
  Lb3->Move(120, 8160 + dy, mais(11775, dx), 735);
  Botao9->Move(5880 + dx, 60, 1455, 615);
  Botao4->Move(7320 + dx, 60, 1455, 615);
  Botao1->Move(8760 + dx, 60, 1455, 615);
  Botao2->Move(10200 + dx, 60, 1455, 615);
  Grid1->setGeometry(
      plat::twipsRect(20, 20, mais(tipo_ == TipoVariacao::Meses ? 11730 : 11740, dx), mais(7300, dy)));
  janelas::Centrar(Frame1);
  janelas::Centrar(Fr2);
  janelas::Centrar(Fr5);
}

void JanelaVariacao::depoisDeMostrar() {
  if (Frame1->isVisible()) mostrarPainel(Frame1);
}

void JanelaVariacao::sair() { Botao2_Click(); }
