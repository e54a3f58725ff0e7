/*
 * Shows accounting entries of a period in a grid and sends them to a simple or a complete listing;
 * one class serves every TipoMapa, with tipo_ choosing titles, column headings and the totals
 * panel. Botao3_Click queries the period through ConsultarMapa and gives the result to the grid,
 * keeping it in mapa_. The print buttons go through imprimir() to one of two hidden labels, whose
 * handlers call listar(), which prints from mapa_ and not from the grid's cells. Queries and
 * listings both run inside correr() and share contas_, read while the window is built.
 */
#include "reports/ziv46.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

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
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "reports/grelhamapa.h"
#include "reports/listagemmapa.h"

namespace relatorios {

using namespace relatorios;

namespace {

constexpr int kLargura = 9600;
constexpr int kAltura = 7200;
constexpr quint32 kFundoTitulo = 0x00F3E3CF;
constexpr quint32 kBranco = 0x00FFFFFF;
constexpr int kBotaoL = 1335, kBotaoA = 615;
// One width for each of the nine headings in formatoGrelha(), in the same order. The last two, Hst
// and Data, have width 0, so those columns exist in the grid without being seen.
constexpr int kLarguras[kColunasMapa] = {900, 900, 2800, 1050, 1050, 1050, 1050, 0, 0};

QString tituloPainel(TipoMapa t) { return QStringLiteral("Consultar ") + NomeMapa(t); }

// Only columns 5 and 6 depend on the kind: "Receita" and "Despesa" when both are mapped, otherwise
// "Valor" and "Soma". Adding or removing a heading means changing kLarguras to match.
QString formatoGrelha(TipoMapa t) {
  const bool ambos = t == TipoMapa::ReceitasDespesas;
  return QStringLiteral("Data|Cod.Conta|Classe / Conta / Sub-contas / Histórico|Doc.|NºDoc.|%1|%2|Hst|Data")
      .arg(ambos ? QStringLiteral("Receita") : QStringLiteral("Valor"),
           ambos ? QStringLiteral("Despesa") : QStringLiteral("Soma"));
}

}  // namespace

// tipo_ is set in the initialiser list because criarControlos() and carregar() both read it. The
// controls must exist before carregar() fills them.
JanelaMapa::JanelaMapa(TipoMapa tipo, const QString& nome, QWidget* parent) : JanelaRelatorio(parent), tipo_(tipo) {
  janelas::PrepararJanela(*this, nome, kLargura, kAltura);
  setWindowTitle(NomeMapa(tipo));
  plat::maximizar(*this);
  criarControlos();
  carregar();
}

void JanelaMapa::criarControlos() {
  using namespace janelas;
  for (int i = 0; i < 2; ++i) {
    Image3[i] = new QLabel(this);
    Image3[i]->setObjectName(QStringLiteral("Image3_%1").arg(i));
    Image3[i]->setScaledContents(true);
    Image3[i]->setPixmap(QPixmap::fromImage(janelas::Servicos().cabecalhoGrelha));
    Image3[i]->lower();
  }

  LB1 = Painel(this, QStringLiteral("LB1"), NomeMapa(tipo_), 120, 120, 9375, 375, kFundoTitulo);
  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 600, 9375, 5655, kFundoTitulo);
  Grid1 = new plat::Grelha(LB2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setGeometry(plat::twipsRect(20, 20, 9350, 5630));
  Grid1->setFixedCols(0);
  QFont fonteGrelha(QStringLiteral("MS Sans Serif"));
  fonteGrelha.setPointSizeF(8);
  Grid1->setFont(fonteGrelha);

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 6360, 9375, 735, kFundoJanela);
  // The totals are built for this kind alone, which is why Botao3_Click tests TRec before it
  // writes to the three labels.
  if (tipo_ == TipoMapa::ReceitasDespesas) {
    Nimbreluro3 = Painel(LB3, QStringLiteral("Nimbreluro3"), QString(), 60, 60, 4815, 615, kBranco);
    const QString titulos[3] = {QStringLiteral("Total das Receitas"), QStringLiteral("Total das Despesas"),
                                QStringLiteral("Resultado")};
    const QString nomes[3] = {QStringLiteral("TRec"), QStringLiteral("TDesp"), QStringLiteral("TRes")};
    QLabel* valores[3] = {};
    for (int i = 0; i < 3; ++i) {
      // Columns start at 30, 1620 and 3210, each 1560 wide, so the last ends at 4770, inside the
      // panel's 4815.
      QLabel* t = Rotulo(Nimbreluro3, QStringLiteral("Label%1").arg(i + 1), titulos[i], 30 + 1590 * i, 60, 1560, 255);
      t->setAlignment(Qt::AlignCenter);
      valores[i] = Rotulo(Nimbreluro3, nomes[i], QStringLiteral("0.00"), 30 + 1590 * i, 315, 1560, 255, kAzul, true);
      valores[i]->setAlignment(Qt::AlignCenter);
    }
    TRec = valores[0];
    TDesp = valores[1];
    TRes = valores[2];
  }
  Botao5 = BotaoImagem(LB3, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 4920, 60, kBotaoL, kBotaoA);
  Botao4 = BotaoImagem(LB3, QStringLiteral("Botao4"), QStringLiteral("   Nova   Consulta"), 6360, 60, kBotaoL, kBotaoA);
  Botao1 = BotaoImagem(LB3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7800, 60, kBotaoL, kBotaoA);

  SB1 = CaixaSombra(this);

  // Period panel.
  Fr1 = Painel(this, QStringLiteral("Fr1"), QString(), 0, 0, 5400, 1800, kFundoJanela);
  Nimbreluro1 = Painel(Fr1, QStringLiteral("Nimbreluro1"), tituloPainel(tipo_), 60, 60, 5280, 375, kFundoTitulo);
  Rotulo(Fr1, QStringLiteral("Label1"), QStringLiteral("Desde...:"), 420, 705, 900, 255);
  Txt1 = CaixaTexto(Fr1, QStringLiteral("Txt1"), 1380, 660, 1380, 345, true);
  Rotulo(Fr1, QStringLiteral("Label2"), QStringLiteral("até"), 2880, 705, 420, 255);
  Txt2 = CaixaTexto(Fr1, QStringLiteral("Txt2"), 3360, 660, 1380, 345, true);
  for (ctl::Txt* t : {Txt1, Txt2}) {
    t->setValData(true);
    t->setAlinhamento(2);
    t->setAplicarFoco(true);
  }
  Botao2 = BotaoImagem(Fr1, QStringLiteral("Botao2"), QStringLiteral("Cancelar"), 1260, 1140, 1335, 480);
  Botao3 = BotaoImagem(Fr1, QStringLiteral("Botao3"), QStringLiteral("Consultar"), 2805, 1140, 1335, 480);

  // Print panel.
  FrPrint = Painel(this, QStringLiteral("FrPrint"), QString(), 0, 0, 5400, 2520, kFundoJanela);
  Nimbreluro2 = Painel(FrPrint, QStringLiteral("Nimbreluro2"), QStringLiteral("Imprimir o Mapa"), 60, 60, 5280, 375,
                       kFundoTitulo);
  Frame1 = new QGroupBox(QStringLiteral(" Tipo de Listagem "), FrPrint);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  QFont fonteFrame(QStringLiteral("MS Sans Serif"));
  fonteFrame.setPointSizeF(8.25);
  fonteFrame.setBold(true);
  Frame1->setFont(fonteFrame);
  QPalette pal = Frame1->palette();
  pal.setColor(QPalette::WindowText, plat::oleColor(kAzul));
  Frame1->setPalette(pal);
  Frame1->setGeometry(plat::twipsRect(240, 600, 4920, 975));
  Option1[0] = Opcao(Frame1, QStringLiteral("Option1_0"), QStringLiteral("Listagem Simples"), 300, 450, 2100);
  Option1[1] = Opcao(Frame1, QStringLiteral("Option1_1"), QStringLiteral("Listagem Completa"), 2520, 450, 2220);
  // imprimir() takes an unchecked first option to mean the complete listing, so a choice has to be
  // set from the start; this makes the simple one the default.
  Option1[0]->setChecked(true);
  Botao7 = BotaoImagem(FrPrint, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), 480, 1800, 1335, 480);
  Botao6 = BotaoImagem(FrPrint, QStringLiteral("Botao6"), QStringLiteral("Ver Antes"), 2032, 1800, 1335, 480);
  Botao8 = BotaoImagem(FrPrint, QStringLiteral("Botao8"), QStringLiteral("Imprimir"), 3585, 1800, 1335, 480);
  // One hidden label per listing: Label7 leads to the simple one and Label3 to the complete one.
  // Each also carries the route its handler reads back with RotaDe.
  Label7 = new plat::RotuloOculto(QStringLiteral("Label7"), QStringLiteral("0"), FrPrint);
  Label3 = new plat::RotuloOculto(QStringLiteral("Label3"), QStringLiteral("0"), FrPrint);
  FrPrint->hide();

  // fn is captured by value, since the parameter no longer exists when the click arrives.
  auto clique = [this](ctl::Controlo* c, void (JanelaMapa::*fn)()) {
    connect(c, &ctl::Controlo::Click, this, [this, fn] { (this->*fn)(); });
  };
  clique(Botao1, &JanelaMapa::Botao1_Click);
  clique(Botao2, &JanelaMapa::Botao2_Click);
  clique(Botao3, &JanelaMapa::Botao3_Click);
  clique(Botao4, &JanelaMapa::Botao4_Click);
  clique(Botao5, &JanelaMapa::Botao5_Click);
  clique(Botao6, &JanelaMapa::Botao6_Click);
  clique(Botao7, &JanelaMapa::Botao7_Click);
  clique(Botao8, &JanelaMapa::Botao8_Click);
  connect(Label7, &plat::RotuloOculto::clicked, this, [this] { Label7_Click(); });
  connect(Label3, &plat::RotuloOculto::clicked, this, [this] { Label3_Click(); });
}

void JanelaMapa::carregar() {
  comum::CursorEspera();
  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  Txt1->setTexto(comum::InicioMes(hoje));
  Txt2->setTexto(comum::FimMes(hoje));
  // One row, and that one fixed, leaves just the headings until a query supplies lines.
  Grid1->setRows(1);
  Grid1->setFixedRows(1);
  Grid1->setFormatString(formatoGrelha(tipo_));
  // The widths follow the format string so that those of kLarguras are the last ones applied here,
  // and the heading is painted after both.
  for (int c = 0; c < kColunasMapa; ++c) Grid1->setColWidth(c, kLarguras[c]);
  comum::PintarCabecalhoGrelha(*Grid1, rascunho_, janelas::Servicos().cabecalhoGrelha);
  // The accounts are read here once, and every later query and listing in this window works with
  // the same contas_.
  contas_ = CaminhosContas::LerPlano();
  dispor();
  // The period panel is open over the empty map; its shadow is drawn once the window shows.
  Fr1->show();
  Fr1->raise();
  comum::CursorNormal();
}

void JanelaMapa::Botao1_Click() { close(); }

// Closes the panel without touching the grid or mapa_, so the last map stays on view.
void JanelaMapa::Botao2_Click() {
  SB1->hide();
  Fr1->hide();
}

void JanelaMapa::Botao3_Click() {
  correr([this] {
    comum::CursorEspera();
    // The last map's rows go before the next is read.
    Grid1->setFonteLinhas(0, 0, {});
    Grid1->setRows(1);
    mapa_.reset();
    // The title is that of the period queried, whatever is typed while the pass runs.
    const QString de = Txt1->Texto(), ate = Txt2->Texto();
    const QString titulo = TituloMapa(tipo_, de, ate);
    // The callback passes each reported record position to duranteConsulta when one is set; an
    // empty function would throw if called, hence the test.
    MapaConsultado mapa = ConsultarMapa(tipo_, comum::ValorData(de), comum::ValorData(ate), contas_, [this](double registo) {
      if (duranteConsulta) duranteConsulta(registo);
    });
    // On an error the grid stays empty and Fr1 stays open, so another period can be tried. The
    // cursor is restored here too, because this return skips the one at the end.
    if (!mapa.erro().isEmpty()) {
      comum::CursorNormal();
      plat::MsgBox(mapa.erro(), plat::vbCritical);
      return;
    }
    // The rows carry the running sums already; the totals are the query's.
    const SomasMapa somas = mapa.somas();
    // Redrawing is off while the rows are attached, so the grid is painted once with the finished
    // map and not in between.
    Grid1->setRedraw(false);
    // A row's cells are made when it is shown or read; the listings print from the map.
    mapa_ = MostrarMapa(*Grid1, std::move(mapa));
    Grid1->setRedraw(true);
    if (TRec) {
      TRec->setText(somas.textoReceitas());
      TDesp->setText(somas.textoDespesas());
      TRes->setText(somas.textoResultado());
    }
    Fr1->hide();
    SB1->hide();
    // listar() takes its title from this caption, so setting it only after a successful query
    // keeps the title with the map it describes.
    LB1->setCaption(titulo);
    comum::CursorNormal();
  });
}

void JanelaMapa::Botao4_Click() {
  mostrarPainel(Fr1);
  Txt1->SetFocus();
}

void JanelaMapa::Botao5_Click() {
  mostrarPainel(FrPrint);
  Botao8->SetFocus();
}

// Focus goes back to a button on the main window, since the one just clicked is now hidden.
void JanelaMapa::Botao7_Click() {
  SB1->hide();
  FrPrint->hide();
  Botao1->SetFocus();
}

void JanelaMapa::Botao6_Click() { imprimir(janelas::Rota::Previsualizar); }
void JanelaMapa::Botao8_Click() { imprimir(janelas::Rota::Impressora); }

// Picks the hidden label by the chosen option and passes the route along with it; the listing
// itself starts in that label's click handler.
void JanelaMapa::imprimir(janelas::Rota rota) {
  // Not while a query is filling the map.
  janelas::Encaminhar(*this, Option1[0]->isChecked() ? Label7 : Label3, rota);
}

void JanelaMapa::Label7_Click() { listar(false, janelas::RotaDe(Label7)); }
void JanelaMapa::Label3_Click() { listar(true, janelas::RotaDe(Label3)); }

// Collects what the listing needs and calls ListarMapa with mode 0 to preview or 1 to print.
void JanelaMapa::listar(bool completa, janelas::Rota rota) {
  correr([&] {
    DadosMapa d;
    d.tipo = tipo_;
    d.titulo = LB1->Caption();
    d.desde = Txt1->Texto();
    d.ate = Txt2->Texto();
    // A pointer to the window's own member and not a copy, so contas_ must stay unchanged while
    // ListarMapa runs.
    d.contas = &contas_;
    // After a query that ended in an error this holds no map, because Botao3_Click resets mapa_
    // before it reads.
    d.linhas = mapa_;
    const bool previsualizar = rota == janelas::Rota::Previsualizar;
    ListarMapa(d, completa, previsualizar ? 0 : 1);
    // A preview leaves the panel open, so the user can go on to print; printing closes it.
    if (!previsualizar) {
      FrPrint->hide();
      SB1->hide();
    }
  });
}

void JanelaMapa::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Placed from the design values, so a second resize to the same size changes nothing;
  // a window below its design size, or one the widened title would not fit, keeps them.
  int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // At a width of 12000, dx is 2400 and the panels become 11775 wide, which fits. At 9000, dx is 0
  // but 9375 is still too wide, so dy is dropped as well and the design layout stays.
  if (9375 + dx > w) dx = dy = 0;
  LB1->Move(120, 120, 9375 + dx, 375);
  LB2->Move(120, 600, 9375 + dx, 5655 + dy);
  Grid1->setGeometry(plat::twipsRect(20, 20, 9350 + dx, 5630 + dy));
  // All the extra width goes to the kMapaCaminho column: with dx = 2400 it grows by 2400, as the
  // grid does. The heading is painted to the column widths, so it is redone here, and only when
  // the width really changes.
  if (Grid1->ColWidth(kMapaCaminho) != kLarguras[kMapaCaminho] + dx) {
    Grid1->setColWidth(kMapaCaminho, kLarguras[kMapaCaminho] + dx);
    comum::PintarCabecalhoGrelha(*Grid1, rascunho_, janelas::Servicos().cabecalhoGrelha);
  }
  LB3->Move(120, 6360 + dy, 9375 + dx, 735);
  // The three buttons move by the full dx and so keep their distance from the right edge, while
  // the totals panel stays at the left.
  Botao5->Move(4920 + dx, 60, kBotaoL, kBotaoA);
  Botao4->Move(6360 + dx, 60, kBotaoL, kBotaoA);
  Botao1->Move(7800 + dx, 60, kBotaoL, kBotaoA);
  Image3[0]->setGeometry(plat::twipsRect(0, 0, 9615 + dx, 615));
  Image3[1]->setGeometry(plat::twipsRect(0, 600, 9615 + dx, 6615 + dy));
  // Both panels are centred even while hidden, so each is in place when it is next opened.
  janelas::Centrar(Fr1);
  janelas::Centrar(FrPrint);
}

void JanelaMapa::depoisDeMostrar() {
  // The shadow copies the shown window, so it comes once the window is on screen.
  if (Fr1->isVisible()) mostrarPainel(Fr1);
}

}  // namespace relatorios
