/*
 * Runs the cash sheet window, for one day or for a period; entreDatas_ picks the form at
 * construction. A query goes from panel Fr1 through Botao1_Click to CalcularFolhaCaixa, and
 * mostrarFolha then keeps the result in folha_ and the four totals. A print goes from panel Fr2
 * through BtImg1_Click and a hidden label to imprimir, which reads that kept state and the title
 * instead of computing again. Both run inside correr, so that they do not overlap. dispor places
 * the controls that follow the window's size.
 */
#include "cash/cax32.h"

#include <QLabel>
#include <QRadioButton>

#include "cash/grelhascaixa.h"
#include "cash/impressaofolha.h"
#include "cash/janelascaixa.h"
#include "common/datas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/rotaimpressao.h"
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

namespace caixa {

namespace {

// The design size in twips; dispor measures against it how far the window has grown or shrunk.
constexpr int kLargura = 12000;
constexpr int kAltura = 9000;
// Two halves of four columns, each 500 + 2500 + 1000 + 1000 = 5000 wide, and two of width 0 that
// carry the dates without showing them.
constexpr int kLargurasColunas[10] = {500, 2500, 1000, 1000, 500, 2500, 1000, 1000, 0, 0};
const QString kValor = QStringLiteral("###,##0.00");

// "do dia 5 de Março de 2024"; a text that is no date leaves the title as it was.
void tituloDoDia(QLabel* rotulo, const QString& prefixo, const QString& data) {
  try {
    rotulo->setText(prefixo + comum::DataPorExtenso(data));
  } catch (const comum::ErroTipo&) {
  }
}

}  // namespace

// The grid can be prepared only after criarControlos has made it, and dispor comes last because it
// moves controls from all the panels.
FolhaCaixaJanela::FolhaCaixaJanela(bool entreDatas, const QString& nome, QWidget* parent)
    : JanelaTrabalho(parent), entreDatas_(entreDatas) {
  caixa::PrepararJanelaCaixa(*this, nome, kLargura, kAltura, caixa::kFundoClaro);
  setWindowTitle(QStringLiteral("Folha de Caixa"));
  plat::maximizar(*this);
  criarControlos();
  prepararGrelha();
  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  Txt1->setTexto(hoje);
  // Only the period form has a second date box; in the day form the pointer stays null.
  if (Txt2) Txt2->setTexto(hoje);
  tituloDoDia(Label1, QStringLiteral("do dia "), hoje);
  dispor();
}

// Sizes and places here are design values in twips. dispor repeats many of them, so a control
// moved here may have to be moved there too, or the next layout puts it back.
void FolhaCaixaJanela::criarControlos() {
  using namespace janelas;
  La1 = janelas::Titulo(this, QStringLiteral("La1"), QStringLiteral("Folha de Caixa"), 120, 120, 11775, 495, 12,
                        janelas::kFundoJanela);
  La2 = Painel(this, QStringLiteral("La2"), QString(), 120, 720, 11775, 7215);
  Label1 = Rotulo(La2, QStringLiteral("Label1"), QString(), 600, 120, 10575, 375, kAzul, true);
  Label1->setAlignment(Qt::AlignCenter);
  QFont titulo(QStringLiteral("Verdana"));
  titulo.setPointSizeF(10);
  titulo.setBold(true);
  Label1->setFont(titulo);
  Grid1 = Grelha(La2, QStringLiteral("Grid1"), 600, 480, 10575, 5655);

  Lab1 = Painel(La2, QStringLiteral("Lab1"), QString(), 1320, 6240, 9135, 855);
  Label3 = janelas::Rotulo(Lab1, QStringLiteral("Label3"), QStringLiteral("Total dos Recebimentos....:"), 120, 150,
                           2010, 255);
  Label4 = janelas::Rotulo(Lab1, QStringLiteral("Label4"), QStringLiteral("Saldo do Dia Anterior.........:"), 120,
                         510, 2010, 255);
  Label5 = janelas::Rotulo(Lab1, QStringLiteral("Label5"), QStringLiteral("Total dos Pagamentos.........:"), 5520,
                         150, 2010, 255);
  Label6 = janelas::Rotulo(Lab1, QStringLiteral("Label6"), QStringLiteral("Saldo para o Dia Seguinte...:"), 5520, 510,
                         2010, 255);
  AB1 = janelas::Valor(Lab1, QStringLiteral("AB1"), 2160, 120, 1455, 300);
  AB2 = janelas::Valor(Lab1, QStringLiteral("AB2"), 2160, 480, 1455, 300);
  AB3 = janelas::Valor(Lab1, QStringLiteral("AB3"), 7560, 120, 1455, 300);
  AB4 = janelas::Valor(Lab1, QStringLiteral("AB4"), 7560, 480, 1455, 300);

  La3 = Painel(this, QStringLiteral("La3"), QString(), 120, 8040, 11775, 855);
  Botao4 = BotaoImagem(La3, QStringLiteral("Botao4"), QStringLiteral("Imprimir"), 7080, 120, 1455, 615);
  Botao5 = BotaoImagem(La3, QStringLiteral("Botao5"), QStringLiteral("Nova Consulta"), 8640, 120, 1455, 615);
  Botao2 = BotaoImagem(La3, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 10200, 120, 1455, 615);
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });

  SB1 = CaixaSombra(this);

  // The query panel: one date box, or two for a period.
  const int larguraFr1 = entreDatas_ ? 4695 : 4095;
  Fr1 = Painel(this, QStringLiteral("Fr1"), QString(), 0, 0, larguraFr1, 2175);
  janelas::Titulo(Fr1, QStringLiteral("Nimbreluro5"), QStringLiteral("Fecho de Caixa"), 120, 120, larguraFr1 - 240, 375,
                  9, janelas::kFundoJanela);
  if (entreDatas_) {
    Label2 = Rotulo(Fr1, QStringLiteral("Label2"), QStringLiteral("Desde...:"), 240, 765, 840, 255);
    Txt1 = CaixaTexto(Fr1, QStringLiteral("Txt1"), 1080, 720, 1455, 345, true);
    Label8 = Rotulo(Fr1, QStringLiteral("Label8"), QStringLiteral("até"), 2640, 765, 360, 255);
    Txt2 = CaixaTexto(Fr1, QStringLiteral("Txt2"), 3060, 720, 1455, 345, true);
    Botao3 = BotaoImagem(Fr1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 720, 1320, 1455, 615);
    Botao1 = BotaoImagem(Fr1, QStringLiteral("Botao1"), QStringLiteral("Consultar"), 2520, 1320, 1455, 615);
  } else {
    Label2 = Rotulo(Fr1, QStringLiteral("Label2"), QStringLiteral("do dia....:"), 600, 765, 960, 255);
    Txt1 = CaixaTexto(Fr1, QStringLiteral("Txt1"), 1680, 720, 1455, 345, true);
    Botao3 = BotaoImagem(Fr1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 480, 1320, 1455, 615);
    Botao1 = BotaoImagem(Fr1, QStringLiteral("Botao1"), QStringLiteral("Consultar"), 2160, 1320, 1455, 615);
  }
  for (ctl::Txt* t : {Txt1, Txt2}) {
    if (!t) continue;
    t->setValData(true);
    t->setFormatarData(QStringLiteral("dd-mm-yyyy"));
    t->setAlinhamento(2);
    t->setAplicarFoco(true);
    t->setTexto(QStringLiteral("00-00-0000"));
  }
  // Lies over the row of the date boxes while a scan runs.
  Picture1 = janelas::CaixaBarra(Fr1, QStringLiteral("Picture1"), 240, 720, larguraFr1 - 480, 345, true, true);
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Txt1, &ctl::Controlo::KeyDown, this, [this](qint16& k, qint16& s) { Txt1_KeyDown(k, s); });
  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  connect(Txt1, &ctl::Controlo::LostFocus, this, [this] { Txt1_LostFocus(); });

  // The print panel.
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 0, 0, 6255, 2535);
  janelas::Titulo(Fr2, QStringLiteral("Nimbreluro2"), QStringLiteral("Imprimir Folha de Caixa"), 120, 120, 6015, 375, 9,
                  janelas::kFundoJanela);
  Option1 = janelas::Opcao(Fr2, QStringLiteral("Option1"), QStringLiteral("Impressão na Vertical"), 480, 720, 2655, 300);
  Option2 = janelas::Opcao(Fr2, QStringLiteral("Option2"), QStringLiteral("Impressão na Horizontal"), 3240, 720, 2655, 300);
  Option2->setChecked(true);
  Picture2 = janelas::CaixaBarra(Fr2, QStringLiteral("Picture2"), 240, 1140, 5775, 255, true, true);
  static const char* const kLegendas[3] = {"Ver Antes", "Cancelar", "Imprimir"};
  // Indexed like the captions, not from left to right: Cancelar stands at 480, Imprimir at 2400
  // and Ver Antes at 4320.
  static constexpr int kEsquerdas[3] = {4320, 480, 2400};
  for (int i = 0; i < 3; ++i) {
    btImg1_[size_t(i)] = BotaoImagem(Fr2, QStringLiteral("BtImg1(%1)").arg(i), QString::fromLatin1(kLegendas[i]),
                                     kEsquerdas[i], 1680, 1455, 615);
    connect(btImg1_[size_t(i)], &ctl::Controlo::Click, this, [this, i] { BtImg1_Click(i); });
  }
  // Label7 stands for the portrait print and Label9 for the landscape one. BtImg1_Click hands the
  // chosen route to one of them, and the label's click starts imprimir, which reads the route
  // back.
  Label7 = new plat::RotuloOculto(QStringLiteral("Label7"), QStringLiteral("0"), Fr2);
  Label9 = new plat::RotuloOculto(QStringLiteral("Label9"), QStringLiteral("0"), Fr2);
  connect(Label7, &plat::RotuloOculto::clicked, this, [this] { Label7_Click(); });
  connect(Label9, &plat::RotuloOculto::clicked, this, [this] { Label9_Click(); });
  Fr2->hide();

  for (ctl::BtImg* b : {Botao1, Botao2, Botao3, Botao4, Botao5})
    connect(b, &ctl::Controlo::KeyDown, this, [this, b](qint16& k, qint16&) { Botao_KeyDown(b, k); });
}

void FolhaCaixaJanela::prepararGrelha() {
  const QString entradas = QStringLiteral("Entradas na Caixa - Recebimentos");
  const QString saidas = QStringLiteral("Saidas de Caixa - Pagamentos");
  const QStringList titulos{QStringLiteral("Nº"), QStringLiteral("Designação"), QStringLiteral("Doc."),
                            QStringLiteral("Importância")};
  Grid1->setCols(10);
  Grid1->setFixedCols(0);
  Grid1->setRows(2);
  // Both rows are fixed, so the grid starts as headings alone.
  Grid1->setFixedRows(2);
  for (int c = 0; c < 8; ++c) {
    // Columns 0 to 3 share one text and 4 to 7 the other, so the merging of row 0 set below joins
    // each group under a single heading.
    Grid1->setTextMatrix(0, c, c < 4 ? entradas : saidas);
    // c % 4 repeats the four captions for the payments: column 5 gets titulos[1], "Designação".
    Grid1->setTextMatrix(1, c, titulos[c % 4]);
  }
  Grid1->setTextMatrix(1, 8, entreDatas_ ? QStringLiteral("Data_R") : QStringLiteral("DataR"));
  Grid1->setTextMatrix(1, 9, entreDatas_ ? QStringLiteral("Data_D") : QStringLiteral("dataD"));
  for (int c = 0; c < 10; ++c) Grid1->setColWidth(c, kLargurasColunas[c]);
  Grid1->setMergeCells(2);
  Grid1->setMergeRow(0, true);
  Grid1->setMergeRow(1, false);
  if (entreDatas_)
    connect(Grid1, &plat::Grelha::MouseMove, this, [this](int, int, double, double) {
      Grid1->setToolTip(Grid1->TextMatrix(Grid1->MouseRow(), Grid1->MouseCol()));
    });
}

ctl::BtImg* FolhaCaixaJanela::BtImg1(int i) const { return (i >= 0 && i < 3) ? btImg1_[size_t(i)] : nullptr; }

void FolhaCaixaJanela::activarBotoes(bool sim) {
  // There is no null test, so this may be called only once criarControlos has made all eight
  // buttons.
  for (ctl::BtImg* b : {Botao1, Botao2, Botao3, Botao4, Botao5, BtImg1(0), BtImg1(1), BtImg1(2)}) b->setEnabled(sim);
}

void FolhaCaixaJanela::Botao1_Click() {
  // One computation at a time, and no print while it runs.
  correr([this] {
    // The dates as they stand now, whatever is typed while it runs.
    ConsultaFolhaCaixa c;
    c.desde = Txt1->Texto();
    // A day is a period that starts and ends on the same date, so one computation serves both
    // forms.
    c.ate = entreDatas_ ? Txt2->Texto() : c.desde;
    c.ordenarPorData = entreDatas_;
    activarBotoes(false);
    comum::CursorEspera();
    caixa::BarraProgresso(Picture1, 0, 0);
    Picture1->show();
    Picture1->raise();
    // The title is built from the same copied dates as the computation; imprimir later takes it as
    // the subtitle.
    if (entreDatas_) Label1->setText(QStringLiteral("Desde: ") + c.desde + QStringLiteral(" até ") + c.ate);
    else tituloDoDia(Label1, QStringLiteral("Dia "), c.desde);
    plat::Yielder ceder;
    // The callback moves the bar and then yields, so the window goes on handling events during the
    // scan. That is why the buttons are disabled before it starts.
    FolhaCaixa folha = CalcularFolhaCaixa(c, [&](qint64 feitos, qint64 total) {
      caixa::BarraProgresso(Picture1, double(feitos), double(total));
      ceder();
    });
    mostrarFolha(std::move(folha));
    Picture1->hide();
    Fr1->hide();
    SB1->hide();
    activarBotoes(true);
    comum::CursorNormal();
  });
}

void FolhaCaixaJanela::mostrarFolha(FolhaCaixa f) {
  // The totals are copied out before f is moved into folha_ below; they feed the balance boxes now
  // and imprimir later.
  EntradasAnteriores = f.EntradasAnteriores;
  SaidasAnteriores = f.SaidasAnteriores;
  TotalRecebimentos = f.TotalRecebimentos;
  TotalPagamentos = f.TotalPagamentos;
  // The data rows of the last sheet go; row k + 2 holds the k-th entry of each side, its
  // cells made when it is shown or read.
  Grid1->setRedraw(false);
  // Shared with the grid, which makes its cells from it on demand, and const so that neither side
  // changes rows already shown; a new query replaces the whole sheet.
  folha_ = std::make_shared<const FolhaCaixa>(std::move(f));
  MostrarFolhaCaixa(*Grid1, folha_);
  Grid1->setRedraw(true);
  AB1->setCaption(plat::Format(TotalRecebimentos, kValor));
  AB2->setCaption(plat::Format(EntradasAnteriores - SaidasAnteriores, kValor));
  AB3->setCaption(plat::Format(TotalPagamentos, kValor));
  // The balance brought forward plus the net of this sheet: 1000 - 400 before, then 250 in and 100
  // out, gives 600 + 150 = 750.
  AB4->setCaption(plat::Format(EntradasAnteriores - SaidasAnteriores + (TotalRecebimentos - TotalPagamentos), kValor));
}

void FolhaCaixaJanela::Botao3_Click() {
  SB1->hide();
  Fr1->hide();
  Botao2->SetFocus();
}

void FolhaCaixaJanela::Botao5_Click() {
  // This button and Botao4 each hide the other's panel first, as both panels share the one shadow
  // SB1.
  Fr2->hide();
  mostrarPainel(Fr1);
  Txt1->SetFocus();
}

void FolhaCaixaJanela::Botao4_Click() {
  Fr1->hide();
  mostrarPainel(Fr2);
}

void FolhaCaixaJanela::Botao2_Click() {
  // A landscape sheet leaves the printer as the next print expects it.
  voltarRetrato();
}

void FolhaCaixaJanela::BtImg1_Click(int i) {
  if (ocupado_) return;  // a computation or a print is running: its route stays as chosen
  // Anything but portrait counts as landscape, which is also the option checked at the start.
  plat::RotuloOculto* rotulo = Option1->isChecked() ? Label7 : Label9;
  switch (i) {
    case 0:
    case 2:
      janelas::Encaminhar(*this, rotulo, i == 0 ? janelas::Rota::Previsualizar : janelas::Rota::Impressora);
      break;
    case 1:
      SB1->hide();
      Fr2->hide();
      break;
    default:
      break;
  }
}

// 1 is portrait and 2 landscape; the number picks the label the route is read from, the print
// function and the value given to EnviarListagem.
void FolhaCaixaJanela::Label7_Click() { imprimir(1); }
void FolhaCaixaJanela::Label9_Click() { imprimir(2); }

void FolhaCaixaJanela::imprimir(int orientacao) {
  // One print at a time, and none while a computation runs.
  correr([&] {
    const bool previsualizar = janelas::RotaDe(orientacao == 1 ? Label7 : Label9) == janelas::Rota::Previsualizar;
    activarBotoes(false);
    comum::CursorEspera();
    DadosImpressaoFolha dados;
    // The rows the grid shows, from the sheet: their cells as written there, beside each
    // its entries' amounts as shown.
    const size_t n = folha_ ? folha_->linhas() : 0;
    // Without an earlier query folha_ is null, n is 0 and the print gets no rows.
    dados.linhas.reserve(n);
    dados.valores.reserve(n);
    plat::LinhaGrelha linha;
    for (size_t k = 0; k < n; ++k) {
      // Linha fills one reused buffer, so its cells are turned into text before the next turn
      // overwrites them.
      folha_->Linha(k, linha);
      std::array<QString, 10> celulas;
      for (int c = 0; c < 10; ++c) celulas[size_t(c)] = linha.celula(c).toString();
      dados.linhas.push_back(std::move(celulas));
      std::array<std::optional<double>, 2>& v = dados.valores.emplace_back();
      // The sides can differ in length: with 3 receipts and 5 payments, k = 4 leaves v[0] empty
      // and fills only v[1]. An empty value is not the same as an amount of 0.
      if (k < folha_->recebimentos.size()) v[0] = plat::amountShown(folha_->recebimentos[k].VEnt);
      if (k < folha_->pagamentos.size()) v[1] = plat::amountShown(folha_->pagamentos[k].VSai);
    }
    dados.subtitulo = Label1->text();
    dados.EntradasAnteriores = EntradasAnteriores;
    dados.SaidasAnteriores = SaidasAnteriores;
    dados.TotalRecebimentos = TotalRecebimentos;
    dados.TotalPagamentos = TotalPagamentos;
    dados.entreDatas = entreDatas_;
    caixa::BarraProgresso(Picture2, 0, 0);
    Picture2->show();
    plat::Yielder ceder;
    const auto progresso = [&](int linha, int linhas) {
      caixa::BarraProgresso(Picture2, linha, linhas);
      ceder();
    };
    const impressao::ResultadoListagem res = orientacao == 1 ? ImprimirFolhaCaixaVertical(dados, progresso)
                                                  : ImprimirFolhaCaixaHorizontal(dados, progresso);
    if (!res.ok) {
      // The print has told the user why.
    } else {
      impressao::EnviarListagem(res, previsualizar, QStringLiteral("F O L H A   D E   C A I X A"), orientacao);
      // A preview leaves the panel open, so the sheet can still be printed from it.
      if (!previsualizar) {
        SB1->hide();
        Fr2->hide();
      }
    }
    // The portrait print leaves its bar cleared, the landscape one filled.
    if (orientacao == 1) caixa::BarraProgresso(Picture2, 0, 0);
    // Reached after a failed print too, so the buttons come back either way.
    activarBotoes(true);
    comum::CursorNormal();
  });
}

void FolhaCaixaJanela::Txt1_KeyDown(qint16& keyCode, qint16 shift) {
  if (keyCode != 38 && keyCode != 40) return;
  QString data = Txt1->Texto();
  comum::DataPorTecla(data, keyCode, shift);
  Txt1->setTexto(data);
}

void FolhaCaixaJanela::Txt1_KeyPress(qint16& keyAscii) {
  if (keyAscii == 13) Botao1->SetFocus();
}

void FolhaCaixaJanela::Txt1_LostFocus() {
  // The query panel closing over the box is no new date: the run's title stays.
  if (ocupado_) return;
  tituloDoDia(Label1, QStringLiteral("do dia "), Txt1->Texto());
}

void FolhaCaixaJanela::Botao_KeyDown(ctl::BtImg* b, qint16 keyCode) {
  if (keyCode != 37 && keyCode != 39) return;
  const bool esquerda = keyCode == 37;
  ctl::BtImg* alvo = nullptr;
  // Inside the query panel both keys lead to the other button. The lower three form a ring in the
  // screen order Botao4, Botao5, Botao2: left from Botao4 wraps round to Botao2.
  if (b == Botao1) alvo = Botao3;
  else if (b == Botao3) alvo = Botao1;
  else if (b == Botao2) alvo = esquerda ? Botao5 : Botao4;
  else if (b == Botao5) alvo = esquerda ? Botao4 : Botao2;
  else if (b == Botao4) alvo = esquerda ? Botao2 : Botao5;
  // With a hidden or disabled target the focus stays where it is; the next button along is not
  // tried.
  if (alvo && alvo->isVisibleTo(this) && alvo->isEnabled()) alvo->SetFocus();
}

void FolhaCaixaJanela::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Negative when the window is smaller than the design. At 15000 twips wide dx is 3000, so La1
  // becomes 14775 wide and Botao4 starts at 10080.
  const int dx = w - kLargura, dy = h - kAltura;
  // Stops a width or height at 0 when the window shrinks by more than the design value.
  const auto mais = [](int design, int d) { return std::max(0, design + d); };
  // Placed from the design values: a second event at the same size changes nothing, and
  // any later size is followed.
  La1->Move(120, 120, mais(11775, dx), 495);
  La2->Move(120, 720, mais(11775, dx), mais(7215, dy));
  // Keeps its height and moves by dy, so it stays at the same distance from the bottom edge, while
  // La2 takes up the change in height.
  La3->Move(120, 8040 + dy, mais(11775, dx), 855);
  Label1->setGeometry(plat::twipsRect(600, 120, mais(10575, dx), 375));
  Lab1->Move(1320, 6240 + dy, mais(9135, dx), 855);
  Botao4->Move(7080 + dx, 120, 1455, 615);
  Botao5->Move(8640 + dx, 120, 1455, 615);
  Botao2->Move(10200 + dx, 120, 1455, 615);
  // These are plain labels, whose move takes pixels, so only x is converted from twips and y is
  // read back as it stands.
  Label5->move(plat::twipsToPixels(5520 + dx), Label5->y());
  Label6->move(plat::twipsToPixels(5520 + dx), Label6->y());
  AB3->Move(7560 + dx, 120, 1455, 300);
  AB4->Move(7560 + dx, 480, 1455, 300);
  int larguraGrelha = 10575;
  if (entreDatas_) {
    // The sheet of a period also widens its grid and the two descriptions.
    larguraGrelha = mais(10575, plat::roundToInt(dx / 2.0));
    // Each description takes a quarter of the growth and the grid half: with dx = 3000 both
    // columns go to 3250 and the grid to 12075, so the two gains of 750 fill the extra 1500.
    Grid1->setColWidth(1, mais(2500, plat::roundToInt(dx / 4.0)));
    Grid1->setColWidth(5, mais(2500, plat::roundToInt(dx / 4.0)));
  }
  // La2->Width() is the width set above, so this must follow that Move for the grid to be centred
  // in the resized panel.
  Grid1->setGeometry(plat::twipsRect(La2->Width() / 2 - larguraGrelha / 2, 480, larguraGrelha, mais(5655, dy)));
  janelas::Centrar(Fr1);
  janelas::Centrar(Fr2);
  // A visible shadow means a panel is open; centring has just moved the panel, so it is shown
  // again to bring the shadow along.
  if (SB1->isVisible()) {
    QWidget* aberto = Fr1->isVisible() ? static_cast<QWidget*>(Fr1) : Fr2;
    if (aberto->isVisible()) mostrarPainel(aberto);
  }
}

// Returns at once if the query panel is closed, so a later call does not bring it back.
void FolhaCaixaJanela::depoisDeMostrar() {
  // Once shown: the query panel's shadow and the focus in the date (the day's sheet
  // focuses first, the period's draws first).
  if (!Fr1->isVisible()) return;
  if (!entreDatas_) Txt1->SetFocus();
  mostrarPainel(Fr1);
  if (entreDatas_) Txt1->SetFocus();
}

}  // namespace caixa
