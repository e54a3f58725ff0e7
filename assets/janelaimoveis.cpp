/*
 * Runs the shared frame of the asset lists and keeps the rows behind their grid. A derived
 * window's consultar gathers assets in a LinhasImoveis and gives it to mostrarLinhas; from then on
 * each grid row's RowData, one more than its index there, links the row to its asset and amounts
 * whatever the sort order. Sorting by a heading calls SomaImb, which rewrites the running sums and
 * keeps them in somas_. Printing walks the grid rows, takes their cells from the kept rows and
 * puts those sums in. Longer work goes through correr, while ocupado_ turns the other buttons
 * away.
 */
#include "assets/janelaimoveis.h"

#include <QComboBox>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>

#include "assets/listagemimoveis.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/colors.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/janela.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/envio.h"

namespace imobilizado {

// Built on the first call and shared by all callers. Its functions start empty, and calling an
// empty std::function throws, so a caller must test one before using it.
ServicosJanelasImoveis& ServicosImoveis() {
  static ServicosJanelasImoveis s;
  return s;
}

// ---- the grid of the assets ------------------------------------------------------------------

const char* const kFormatoGrelhaImoveis =
    "Cód.|>Quant.|<Descrição do Imóvel|>Preço Un|^Data Aquisição|^Duração|V.Compra|V.Actual|Soma|^Idade|Amortizado|"
    "Data";
// One width for each heading of the format above, in the same order; the 0 hides the day serial.
const int kLargurasGrelhaImoveis[kColunasImoveis] = {500, 600, 3000, 900, 1200, 700, 1000, 1000, 1000, 500, 1000, 0};

namespace {
const QString kMoeda = QStringLiteral("###,##0.00");
}

// Text that doesn't parse comes back unchanged, so the user still sees what is stored.
QString TextoDataImovel(const QString& data) {
  int y = 0, m = 0, d = 0;
  return plat::parseDateText(data, y, m, d) ? plat::composeDateText(y, m, d) : data;
}

// The order of the three amounts is a contract: value, accumulated, current. SomaImb reads the
// current value by its index, 2.
SomasImovel SomasMostradas(const RegImovel& r, const Amortizacao& a) {
  return {{plat::amountShown(r.Valor), plat::amountShown(a.acumulada), plat::amountShown(a.actual)},
          {r.Duracao, a.idade}};
}

SomasImovel LinhaImovel(plat::LinhaGrelha& linha, const RegImovel& r, const QDate& hoje, double& soma) {
  const Amortizacao a = RegraAmortizacao(r.Valor, r.Duracao, r.DataAquisicao, hoje);
  // Added before the sum cell is written, so a row's sum includes itself: current values of 100,
  // 50 and 25 show 100, 150 and 175.
  soma += a.actual;
  linha.limpar();
  linha.celula(QString::number(r.Numero));
  linha.celula(plat::Format(r.Quantidade, QStringLiteral("0")));
  linha.celula(r.Descricao);
  linha.celula(plat::Format(r.PrecoUnitario, kMoeda));
  linha.celula(TextoDataImovel(r.DataAquisicao));
  linha.celula(QString::number(r.Duracao));
  linha.celula(plat::Format(r.Valor, kMoeda));
  linha.celula(plat::Format(a.actual, kMoeda));
  linha.celula(plat::Format(soma, kMoeda));
  linha.celula(plat::Format(a.idade, QStringLiteral("0")));
  linha.celula(plat::Format(a.acumulada, kMoeda));
  linha.celula(plat::Format(comum::ValorData(r.DataAquisicao), QStringLiteral("######")));
  return SomasMostradas(r, a);
}

void LinhasImoveis::juntar(const RegImovel& r) {
  plat::LinhaGrelha linha;
  // The sum is saved before escrever_ raises soma_. For current values of 100, 50 and 25,
  // somaAntes is 0, 100 and 150. The cells written into linha here are dropped; only the returned
  // amounts are kept.
  Registo g{r, soma_, {}};
  g.valores = escrever_(linha, r, hoje_, soma_);
  regs_.push_back(std::move(g));
}

void LinhasImoveis::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  if (i >= regs_.size()) return;
  // Works on a copy of the saved sum, so rows can be written in any order and more than once: the
  // third row of that example starts at 150 and shows 175 each time.
  double soma = regs_[i].somaAntes;
  escrever_(linha, regs_[i].imovel, hoje_, soma);
}

const SomasImovel& LinhasImoveis::valores(size_t i) const {
  // A static empty entry, because the method returns a reference and needs something lasting to
  // refer to when i is past the end.
  static const SomasImovel nenhum;
  return i < regs_.size() ? regs_[i].valores : nenhum;
}

void EncherListasLocais(QComboBox* a, QComboBox* b, const QStringList& entradas) {
  for (QComboBox* c : {a, b}) {
    if (!c) continue;
    c->clear();
    c->addItems(entradas);
  }
  // An empty list keeps no selection, so LocalInferior must cope with index -1.
  if (a && a->count() > 0) a->setCurrentIndex(0);
  if (b && b->count() > 0) b->setCurrentIndex(b->count() - 1);
}

qint32 LocalInferior(const QComboBox* lista) {
  // Index 0 is the first entry and -1 means nothing is selected; both give 0, whatever number the
  // first entry carries.
  if (!lista || lista->currentIndex() <= 0) return 0;
  return CodigoLocal(lista->currentText());
}

QString TituloPorLocal(const QString& titulo, const QString& prefixo, const QString& local1, const QString& local2) {
  return local1 == local2 ? prefixo + RestoTextoLocal(local1) : titulo;
}

// ---- the frame --------------------------------------------------------------------------------

namespace {

constexpr int kBotaoL = 1335, kBotaoA = 615;

}  // namespace

// Builds all the controls before dispor places them. The dispor called here is this class's own,
// since a derived part doesn't exist yet during base construction; derived constructors add their
// controls to FR1 afterwards.
JanelaListaImoveis::JanelaListaImoveis(const DesenhoListaImoveis& d, QWidget* parent)
    : JanelaTrabalho(parent), desenho_(d) {
  using namespace janelas;
  PrepararJanela(*this, QString::fromLatin1(d.nome), kLargura, kAltura);
  setWindowTitle(QString::fromUtf8(d.titulo));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(d.fundo));
  setPalette(pal);

  LB1 = janelas::Titulo(this, QStringLiteral("LB1"), QString::fromUtf8(d.titulo), 120, 120, 9375, 495, 14.25,
                        janelas::kFundoPainel, false);
  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 720, 9375, 5415);
  Grid1 = new plat::Grelha(LB2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setGeometry(plat::twipsRect(d.grelha.x(), d.grelha.y(), d.grelha.width(), d.grelha.height()));
  Grid1->setFixedCols(0);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8);
  Grid1->setFont(f);

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 6240, 9375, 855, kFundoJanela);
  Botao2 = BotaoSimples(LB3, QStringLiteral("Botao2"), QStringLiteral("Imprimir"), 5040, 120, kBotaoL, kBotaoA);
  Botao11 = BotaoSimples(LB3, QStringLiteral("Botao11"), QStringLiteral("Nova Consulta"), 6480, 120, kBotaoL, kBotaoA);
  Botao1 = BotaoSimples(LB3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7920, 120, kBotaoL, kBotaoA);

  FR1 = Painel(this, QStringLiteral("FR1"), QString(), 0, 0, d.fr1.width(), d.fr1.height(), kFundoJanela);
  Botao9 = BotaoSimples(FR1, QStringLiteral("Botao9"), QStringLiteral("Cancelar"), d.botao9.x(), d.botao9.y(), 1455,
                        kBotaoA);
  Botao10 = BotaoSimples(FR1, QStringLiteral("Botao10"), QStringLiteral("Consultar"), d.botao10.x(), d.botao10.y(),
                         1455, kBotaoA);

  Fprint = Painel(this, QStringLiteral("Fprint"), QString(), 0, 0, d.fprint.width(), d.fprint.height(), kFundoJanela);
  Nimbreluro1 = janelas::Titulo(Fprint, QStringLiteral("Nimbreluro1"), QStringLiteral("Imprimir Relação de Imóveis"),
                                120, 120, d.fprint.width() - 240, 495, 13.5);
  // The options sit at 720, so the buttons move down to 1200 to clear them; without options they
  // stay at 840.
  const int yBotoes = d.opcoes ? 1200 : 840;
  if (d.opcoes) {
    Option1 = janelas::Opcao(Fprint, QStringLiteral("Option1"), QStringLiteral("Listagem Completa"), 600, 720, 2055);
    Option2 = janelas::Opcao(Fprint, QStringLiteral("Option2"), QStringLiteral("Listagem Simples"), 2760, 720, 2055);
    // One option must start checked: an unchecked Option1 sends the print buttons to Label7.
    Option1->setChecked(true);
  }
  Botao4 = BotaoSimples(Fprint, QStringLiteral("Botao4"), QStringLiteral("Ver Antes"), 480, yBotoes, kBotaoL, kBotaoA);
  Botao3 = BotaoSimples(Fprint, QStringLiteral("Botao3"), QStringLiteral("Imprimir"), 1920, yBotoes, kBotaoL, kBotaoA);
  Botao5 = BotaoSimples(Fprint, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 3360, yBotoes, kBotaoL, kBotaoA);
  Fprint->hide();
  Label1 = new plat::RotuloOculto(QStringLiteral("Label1"), QStringLiteral("0"), this);
  connect(Label1, &plat::RotuloOculto::clicked, this, [this] { Label1_Click(); });
  if (d.opcoes) {
    Label7 = new plat::RotuloOculto(QStringLiteral("Label7"), QStringLiteral("0"), this);
    connect(Label7, &plat::RotuloOculto::clicked, this, [this] { Label7_Click(); });
  }

  // Passing this as the context ends the connection with the window, so no handler runs on a
  // destroyed one.
  auto clique = [this](ctl::Controlo* c, void (JanelaListaImoveis::*fn)()) {
    connect(c, &ctl::Controlo::Click, this, [this, fn] { (this->*fn)(); });
  };
  clique(Botao1, &JanelaListaImoveis::Botao1_Click);
  clique(Botao2, &JanelaListaImoveis::Botao2_Click);
  clique(Botao3, &JanelaListaImoveis::Botao3_Click);
  clique(Botao4, &JanelaListaImoveis::Botao4_Click);
  clique(Botao5, &JanelaListaImoveis::Botao5_Click);
  clique(Botao9, &JanelaListaImoveis::Botao9_Click);
  clique(Botao10, &JanelaListaImoveis::Botao10_Click);
  clique(Botao11, &JanelaListaImoveis::Botao11_Click);
  connect(Grid1, &plat::Grelha::MouseDown, this, [this](int b, int, double, double) { Grid1_MouseDown(b); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });

  Grid1->setRows(1);
  Grid1->setFormatString(QString::fromUtf8(d.formato));
  for (int c = 0; c < int(d.larguras.size()); ++c) Grid1->setColWidth(c, d.larguras[size_t(c)]);
  plat::maximizar(*this);
  dispor();
  FR1->show();
  FR1->raise();
}

void JanelaListaImoveis::mostrarLinhas(LinhasImoveis linhas) {
  linhas_ = plat::MostrarLinhasSobPedido(*Grid1, std::move(linhas));
  // Both are indexed alike, so they must be replaced together. Old sums left here would be printed
  // against the new assets.
  somas_.assign(linhas_->size(), std::nullopt);
}

const SomasImovel& JanelaListaImoveis::valoresDaLinha(int linha) const {
  static const SomasImovel nenhum;
  // RowData counts from 1. After a sort, grid row 1 may carry 3 and so show entry 2 of linhas_; a
  // value outside the range gives the empty entry.
  const qint64 k = Grid1->RowData(linha);
  return linhas_ && k >= 1 && size_t(k) <= linhas_->size() ? linhas_->valores(size_t(k - 1)) : nenhum;
}

const RegImovel* JanelaListaImoveis::imovelDaLinha(int linha) const {
  // Row 0 is the heading and has no asset, and before the first consult linhas_ is null.
  if (linha < 1 || linha >= Grid1->Rows() || !linhas_) return nullptr;
  const qint64 k = Grid1->RowData(linha);
  return k >= 1 && size_t(k) <= linhas_->size() ? linhas_->imovel(size_t(k - 1)) : nullptr;
}

void JanelaListaImoveis::Botao1_Click() {
  if (ocupado_) return;
  close();
}

void JanelaListaImoveis::Botao2_Click() {
  if (ocupado_) return;
  Fprint->show();
  Fprint->raise();
  Botao3->SetFocus();
}

void JanelaListaImoveis::Botao5_Click() {
  if (ocupado_) return;
  Fprint->hide();
  Botao1->SetFocus();
}

void JanelaListaImoveis::Botao9_Click() {
  if (ocupado_) return;
  FR1->hide();
  Botao1->SetFocus();
}

void JanelaListaImoveis::Botao10_Click() {
  // The cursor change stays inside the guarded run, so a click refused as busy doesn't touch it.
  correr([this] {
    comum::CursorEspera();
    consultar();
    comum::CursorNormal();
  });
}

void JanelaListaImoveis::Botao11_Click() {
  if (ocupado_) return;
  FR1->show();
  FR1->raise();
  Botao10->SetFocus();
}

// "Ver Antes" and "Imprimir": the chosen listing's label gets the route, then its click.
void JanelaListaImoveis::Botao4_Click() {
  // Label7 is taken only when the options exist and "Listagem Completa" is off; a window without
  // options always ends at Label1.
  janelas::Encaminhar(*this, (Option1 && !Option1->isChecked() && Label7) ? Label7 : Label1,
                      janelas::Rota::Previsualizar);
}

void JanelaListaImoveis::Botao3_Click() {
  janelas::Encaminhar(*this, (Option1 && !Option1->isChecked() && Label7) ? Label7 : Label1, janelas::Rota::Impressora);
}

void JanelaListaImoveis::Label1_Click() {
  correr([this] { imprimir(Label1, true); });
}

void JanelaListaImoveis::Label7_Click() {
  if (Label7) correr([this] { imprimir(Label7, false); });
}

// Gathers cell texts and amounts in two lists that must stay in step, one entry in each for every
// grid row below the heading. The route is read from the label first, to tell a preview from a
// print.
void JanelaListaImoveis::imprimir(plat::RotuloOculto* rotulo, bool completa) {
  const bool previsualizar = janelas::RotaDe(rotulo) == janelas::Rota::Previsualizar;
  comum::CursorEspera();
  std::vector<QStringList> linhas;
  std::vector<SomasImovel> valores;
  linhas.reserve(size_t(std::max(0, Grid1->Rows() - 1)));
  valores.reserve(linhas.capacity());
  // The rows in the order the grid shows them, each with the running sum its cell shows.
  for (int r = 1; r < Grid1->Rows(); ++r) {
    const qint64 k = Grid1->RowData(r);
    const bool guardada = linhas_ && k >= 1 && size_t(k) <= linhas_->size();
    QStringList l;
    l.reserve(Grid1->Cols());
    if (guardada) {
      // Written afresh from the kept asset, so this sum is still the one in consult order.
      const auto celulas = (*linhas_)[size_t(k - 1)];
      for (int c = 0; c < Grid1->Cols() && c < int(celulas.size()); ++c) l << celulas[size_t(c)];
      // Once a sort has rewritten the sums, the one on screen replaces it. With current values of
      // 100, 50 and 25 sorted to 25, 100 and 50, the row of 100 prints 125 and not 100.
      const std::optional<double>& soma = somas_[size_t(k - 1)];
      if (soma && desenho_.colunaSoma >= 0 && desenho_.colunaSoma < l.size())
        l[desenho_.colunaSoma] = plat::Format(*soma, kMoeda);
    }
    while (l.size() < Grid1->Cols()) l << QString();
    linhas.push_back(std::move(l));
    valores.push_back(valoresDaLinha(r));
  }
  // A failed listing has told the user why.
  const impressao::ResultadoListagem res =
      ImprimirListagemImoveis(listagem(completa), tituloListagem(completa), linhas, valores);
  if (res.ok) {
    // Laid out for portrait paper, whatever a landscape print left on the printer.
    impressao::EnviarListagem(res, previsualizar, QString(), 1);
    // After a preview the panel stays, so the user can go on to print the same listing.
    if (!previsualizar) Fprint->hide();
  }
  comum::CursorNormal();
}

// ---- the grid --------------------------------------------------------------------------------

void JanelaListaImoveis::Grid1_MouseDown(int botao) {
  // Only button 1 on the heading row sorts. The busy test keeps rows from changing order under a
  // running consult, search or print.
  if (botao != 1 || Grid1->MouseRow() != 0 || ocupado_) return;
  const int c = Grid1->MouseCol();
  if (c < 0 || c >= Grid1->Cols()) return;
  comum::CursorEspera();
  // Two rows are the heading and one asset, with nothing to sort.
  if (Grid1->Rows() > 2) {
    // The date heading sorts by the day serials; any other column by its text as shown.
    const bool data = c == desenho_.colunaData;
    Grid1->setRow(1);
    // Col and ColSel name the same column, so it alone is the sort key.
    Grid1->setCol(data ? desenho_.colunaSerial : c);
    Grid1->setColSel(data ? desenho_.colunaSerial : c);
    Grid1->setSort(data ? plat::flexSortGenericAscending : plat::flexSortStringAscending);
  }
  // The sort moves the old sums along with their rows, so they must be added up again from the
  // top.
  SomaImb();
  comum::CursorNormal();
}

// Adds the amounts kept for each row instead of reading the cells back as text, and so needs no
// number parsing. Each sum is also stored under the asset's own index, where imprimir finds it.
void JanelaListaImoveis::SomaImb() {
  double soma = 0;
  for (int r = 1; r < Grid1->Rows(); ++r) {
    soma += valoresDaLinha(r).valores[2];  // the current value
    Grid1->setTextMatrix(r, desenho_.colunaSoma, plat::Format(soma, kMoeda));
    if (const qint64 k = Grid1->RowData(r); k >= 1 && size_t(k) <= somas_.size()) somas_[size_t(k - 1)] = soma;
  }
}

void JanelaListaImoveis::Grid1_KeyPress(qint16& tecla) {
  // The search lets events through: one at a time, and a close asked meanwhile waits.
  const qint16 k = tecla;
  // The key and the row the search ended on are kept after each run and handed to the next one. k
  // is a copy, so the search can't alter the caller's key.
  correr([this, k] {
    comum::ProcurarPorTecla(*Grid1, k, ultimaTecla_, ultimaLinha_);
    ultimaLinha_ = Grid1->Row();
    ultimaTecla_ = k;
  });
}

// ---- layout, closing ----------------------------------------------------------------------------

void JanelaListaImoveis::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Placed from the design values, so a second resize to the same size changes nothing;
  // a window below its design size keeps the design places.
  int dx = std::max(0, w - kLargura), dy = std::max(0, h - kAltura);
  // True only when the window is narrower than the 9375 panels, as dx is then 0. At 9000 by 8000,
  // dy would be 800, but it is dropped too and the whole design layout stays.
  if (9375 + dx > w) dx = dy = 0;
  const QRect& g = desenho_.grelha;
  LB1->Move(120, 120, 9375 + dx, 495);
  LB2->Move(120, 720, 9375 + dx, 5415 + dy);
  Grid1->setGeometry(plat::twipsRect(g.x(), g.y(), g.width() + dx, g.height() + dy));
  LB3->Move(120, 6240 + dy, 9375 + dx, 855);
  // Shifted by the full dx, the buttons keep their distance from the right edge: with 1000 twips
  // more width, Botao1 goes from 7920 to 8920.
  Botao2->Move(5040 + dx, 120, kBotaoL, kBotaoA);
  Botao11->Move(6480 + dx, 120, kBotaoL, kBotaoA);
  Botao1->Move(7920 + dx, 120, kBotaoL, kBotaoA);
  // Reaches FR1, Fprint and any such panel a derived window adds directly to itself; the three
  // fixed panels were placed above.
  for (QWidget* p : findChildren<ctl::Nimbreluro*>(Qt::FindDirectChildrenOnly))
    if (p != LB1 && p != LB2 && p != LB3) janelas::Centrar(p);
}

}  // namespace imobilizado
