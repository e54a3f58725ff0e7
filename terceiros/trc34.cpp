#include "terceiros/trc34.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <limits>

#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/linhassobpedido.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "terceiros/cartapagamento.h"
#include "terceiros/painelcarta.h"

namespace terceiros {

namespace {

constexpr int kLargura = 9600, kAltura = 7200;
constexpr int kBotaoL = 1575, kBotaoA = 615;
constexpr int kLargurasEntidades[kColunasEntidadesPendentes] = {1000, 3500, 3000, 3000, 0, 0, 1800, 1200};
constexpr int kLargurasDocumentos[kColunasPendentes] = {800, 1000, 2000, 1300, 1100, 1100, 1100,
                                                        0,   0,    600,  600,  600,  1100};

// What the two windows say differently.
struct Textos {
  QString nome, titulo, label7, nimbreluro1, nimbreluro3, botao9;
};

Textos textosDe(LadoPendentes lado) {
  if (lado == LadoPendentes::Pagar)
    return {QStringLiteral("TRC35"), QStringLiteral("Documentos por Pagar a Terceiros"),
            QStringLiteral("Indique a Entidade a Visualizar Documentos por Pagar"),
            QStringLiteral("Visualizar Documentos por Pagar"), QStringLiteral("Imprimir Documentos por Pagar"),
            QStringLiteral("Definir carta de Envio de Pagamento")};
  return {QStringLiteral("TRC34"), QStringLiteral("Documentos por Receber de Terceiros"),
          QStringLiteral("Indique a Entidade a Visualizar Documentos por Liquidar"),
          QStringLiteral("Visualizar Documentos por Receber"), QStringLiteral("Imprimir Documentos por Receber"),
          QStringLiteral("Definições do Pedido de Liquidação")};
}

template <size_t N>
void encher(plat::Grelha* g, const std::vector<std::array<QString, N>>& linhas) {
  g->setRedraw(false);
  g->setRows(int(std::min<size_t>(linhas.size(), size_t(std::numeric_limits<int>::max() - 1))) + 1);
  plat::LinhaGrelha linha;
  for (int i = 1; i < g->Rows(); ++i) {
    linha.limpar();
    for (const QString& t : linhas[size_t(i - 1)]) linha.celula(t);
    g->setLinha(i, linha);
  }
  if (g->Rows() > 1) g->setRow(1);
  g->setRedraw(true);
}

}  // namespace

TRC34::TRC34(LadoPendentes lado, QWidget* parent) : JanelaTrabalho(parent), lado_(lado) {
  const Textos t = textosDe(lado_);
  janelas::PrepararJanela(*this, t.nome, kLargura, kAltura);
  setWindowTitle(t.titulo);
  plat::maximizar(*this);
  criarControlos();
  carregar();
  dispor();
}

void TRC34::criarControlos() {
  using namespace janelas;
  const Textos t = textosDe(lado_);
  LB1 = janelas::Titulo(this, QStringLiteral("LB1"), t.titulo, 120, 120, 9375, 495, 12);

  LB2 = Painel(this, QStringLiteral("LB2"), QString(), 120, 720, 9375, 480);
  Label1 = Rotulo(LB2, QStringLiteral("Label1"), QStringLiteral("Entidade....:"), 120, 120, 5415, 255, kAzul, true);
  Label2 = Rotulo(LB2, QStringLiteral("Label2"), QStringLiteral("Desde.:"), 5760, 120, 3495, 255, kAzul, true);

  LB3 = Painel(this, QStringLiteral("LB3"), QString(), 120, 1320, 9375, 4815);
  Grid2 = janelas::Grelha(LB3, QStringLiteral("Grid2"), 120, 120, 9135, 4575);

  LB4 = Painel(this, QStringLiteral("LB4"), QString(), 120, 6240, 9375, 855);
  Botao4 = BotaoSimples(LB4, QStringLiteral("Botao4"), QStringLiteral("Imprimir"), 4320, 120, kBotaoL, kBotaoA);
  Botao3 = BotaoSimples(LB4, QStringLiteral("Botao3"), QStringLiteral("Nova Consulta"), 6000, 120, kBotaoL, kBotaoA);
  Botao2 = BotaoSimples(LB4, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 7680, 120, kBotaoL, kBotaoA);

  SB1 = CaixaSombra(this);

  // The entity picker, over the documents view.
  FR1 = Painel(this, QStringLiteral("FR1"), QString(), 120, 120, 9375, 6975);
  Label7 = Rotulo(FR1, QStringLiteral("Label7"), t.label7, 120, 120, 9135, 255, kAzul, true);
  Label7->setAlignment(Qt::AlignCenter);
  Grid1 = janelas::Grelha(FR1, QStringLiteral("Grid1"), 120, 480, 9135, 5655);
  Botao13 = BotaoSimples(FR1, QStringLiteral("Botao13"), QStringLiteral("Cancelar"), 2880, 6240, kBotaoL, kBotaoA);
  Botao12 = BotaoSimples(FR1, QStringLiteral("Botao12"), QStringLiteral("Confirmar"), 4680, 6240, kBotaoL, kBotaoA);

  // The period.
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 2280, 2280, 5295, 2055);
  Nimbreluro1 = janelas::Titulo(Fr2, QStringLiteral("Nimbreluro1"), t.nimbreluro1, 120, 120, 5055, 375, 9);
  Label3 = Rotulo(Fr2, QStringLiteral("Label3"), QStringLiteral("Desde.......:"), 480, 735, 1080, 255);
  Txt1 = janelas::CaixaData(Fr2, QStringLiteral("Txt1"), 1560, 720);
  Label4 = Rotulo(Fr2, QStringLiteral("Label4"), QStringLiteral("até"), 2895, 735, 585, 255);
  Label4->setAlignment(Qt::AlignCenter);
  Txt2 = janelas::CaixaData(Fr2, QStringLiteral("Txt2"), 3480, 720);
  Botao5 = BotaoSimples(Fr2, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 1080, 1200, kBotaoL, kBotaoA);
  Botao1 = BotaoSimples(Fr2, QStringLiteral("Botao1"), QStringLiteral("Consultar"), 2760, 1200, kBotaoL, kBotaoA);
  Fr2->hide();

  // The print panel; the progress bar covers the settings button while a print runs.
  Fr3 = Painel(this, QStringLiteral("Fr3"), QString(), 2280, 2160, 5175, 2295);
  Nimbreluro3 = janelas::Titulo(Fr3, QStringLiteral("Nimbreluro3"), t.nimbreluro3, 120, 120, 4935, 495, 9);
  Botao9 = BotaoSimples(Fr3, QStringLiteral("Botao9"), t.botao9, 480, 765, 4215, 495);
  Picture1 = new Imagem(QStringLiteral("Picture1"), Fr3);
  Picture1->setBackColor(0x00FFFFFF);
  Picture1->Move(240, 825, 4695, 375);
  Picture1->hide();
  Botao8 = BotaoSimples(Fr3, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 480, 1440, 1335, kBotaoA);
  Botao6 = BotaoSimples(Fr3, QStringLiteral("Botao6"), QStringLiteral("Ver Antes"), 1920, 1440, 1335, kBotaoA);
  Botao7 = BotaoSimples(Fr3, QStringLiteral("Botao7"), QStringLiteral("Imprimir"), 3360, 1440, 1335, kBotaoA);
  Fr3->hide();
  Label5 = new plat::RotuloOculto(QStringLiteral("Label5"), QStringLiteral("0"), this);

  painel = new PainelCarta(*this, lado_ == LadoPendentes::Pagar);

  auto clique = [this](ctl::Controlo* c, void (TRC34::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &TRC34::Botao1_Click);
  clique(Botao2, &TRC34::Botao2_Click);
  clique(Botao3, &TRC34::Botao3_Click);
  clique(Botao4, &TRC34::Botao4_Click);
  clique(Botao5, &TRC34::Botao5_Click);
  clique(Botao6, &TRC34::Botao6_Click);
  clique(Botao7, &TRC34::Botao7_Click);
  clique(Botao8, &TRC34::Botao8_Click);
  clique(Botao9, &TRC34::Botao9_Click);
  clique(Botao12, &TRC34::EscolherEntidade);
  clique(Botao13, &TRC34::Botao13_Click);
  connect(Label5, &plat::RotuloOculto::clicked, this, [this] { Label5_Click(); });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { EscolherEntidade(); });
  connect(Grid1, &plat::Grelha::Click, this, [this] { Grid1_Click(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
}

void TRC34::carregar() {
  CursorEspera();
  Grid2->setRows(1);
  Grid2->setFormatString(QStringLiteral(
      "^NºReg|^Data|<Documento|<NºDoc.|>Débito|>Crédito|>Saldo|DataV|Nreg|^NºDias|^Prazo|^D.Vc|Soma Vc."));
  for (int c = 0; c < kColunasPendentes; ++c) Grid2->setColWidth(c, kLargurasDocumentos[c]);
  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral("^Código|<Nome|<Morada|<Localidade|codint|Tipo|<Tipo|>Saldo C/c"));
  for (int c = 0; c < kColunasEntidadesPendentes; ++c) Grid1->setColWidth(c, kLargurasEntidades[c]);

  EntidadesPendentes ents = LerEntidadesPendentes(lado_);
  // Each row's entity and balance kept beside it, found again through the row (its RowData)
  // after a sort.
  Grid1->setRedraw(false);
  entidades_ = plat::MostrarLinhasSobPedido(*Grid1, std::move(ents.linhas));
  if (Grid1->Rows() > 1) Grid1->setRow(1);
  Grid1->setRedraw(true);
  // The type-ahead looks in the names (column 1), the view starts at the code.
  Grid1->setCol(1);
  Grid1->setLeftCol(0);

  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  Txt1->setTexto(InicioAno(hoje));
  Txt2->setTexto(hoje);
  painel->LerDefinicoes();
  FR1->show();
  FR1->raise();
  CursorNormal();
  // Told, so an unreadable file does not pass for "no entity with a balance".
  if (!ents.erro.isEmpty()) plat::MsgBox(ents.erro, plat::vbCritical);
}

void TRC34::esconderPainel(QWidget* p) {
  SB1->hide();
  p->hide();
}

// ---- the entity ----------------------------------------------------------------------------

void TRC34::Grid1_Click() {
  if (ocupado_ || Grid1->MouseRow() != 0 || Grid1->Rows() < 2) return;
  const int c = Grid1->MouseCol();
  if (c < 0 || c >= Grid1->Cols()) return;
  CursorEspera();
  // The clicked column first, then every column to its right.
  Grid1->setCol(c);
  Grid1->setColSel(Grid1->Cols() - 1);
  Grid1->setSort(plat::flexSortGenericAscending);
  CursorNormal();
}

void TRC34::Grid1_KeyPress(qint16& k) {
  if (k == 13) EscolherEntidade();
  ProcurarPorTecla(*Grid1, k, ultimaTecla_, ultimaLinha_);
  ultimaTecla_ = k;
  ultimaLinha_ = Grid1->Row();
}

void TRC34::EscolherEntidade() {
  if (ocupado_) return;
  const int r = Grid1->Row();
  // An empty list names no entity.
  if (r < 1 || r >= Grid1->Rows()) return;
  FR1->hide();
  Label1->setText(QStringLiteral("Entidade..: ") + Grid1->TextMatrix(r, 1));
  if (const qint64 k = Grid1->RowData(r); entidades_ && k >= 1 && size_t(k) <= entidades_->size()) {
    entidade_ = double(entidades_->codint(size_t(k - 1)));
    saldo_ = entidades_->saldo(size_t(k - 1));
  }
  mostrarPainel(Fr2);
  Botao1->SetFocus();
}

void TRC34::Botao13_Click() {
  if (ocupado_) return;
  FR1->hide();
}

// ---- the documents ---------------------------------------------------------------------------

void TRC34::activarBotoes(bool sim) {
  for (ctl::Botao* b : {Botao1, Botao2, Botao3, Botao4, Botao5, Botao6, Botao7, Botao8, Botao9, Botao12, Botao13})
    b->setEnabled(sim);
}

void TRC34::Botao1_Click() {
  if (ocupado_ || entidade_ == 0) return;
  {
    plat::RunGuard guarda(ocupado_);
    consultar();
  }
  fecharSePedido();
}

void TRC34::consultar() {
  ConsultaPendentes c;
  c.lado = lado_;
  // Entity numbers are whole and within the file's range; anything else names none.
  c.entidade = entidade_ >= 1 && entidade_ <= std::numeric_limits<qint32>::max() ? qint32(entidade_) : 0;
  c.saldo = saldo_;
  c.desde = Txt1->Texto();
  c.ate = Txt2->Texto();
  CursorEspera();
  activarBotoes(false);
  Grid2->setRows(1);
  valores_.clear();
  Label2->setText(QStringLiteral("Desde...:") + c.desde + QStringLiteral(" até ") + c.ate);
  DocumentosPendentes d = CalcularDocumentosPendentes(c);
  encher(Grid2, d.linhas);
  // Each row's amounts kept beside it, for the letter.
  valores_ = std::move(d.valores);
  for (int r = 1; r < Grid2->Rows() && size_t(r) <= valores_.size(); ++r) Grid2->setRowData(r, r);
  activarBotoes(true);
  CursorNormal();
  esconderPainel(Fr2);
  // Told, so an unreadable file does not pass for "no documents".
  if (!d.erro.isEmpty()) plat::MsgBox(d.erro, plat::vbCritical);
}

void TRC34::Botao5_Click() { esconderPainel(Fr2); }

void TRC34::Botao3_Click() {
  if (ocupado_) return;
  esconderPainel(Fr2);
  esconderPainel(Fr3);
  FR1->show();
  FR1->raise();
  Grid2->setRows(1);
  valores_.clear();
  Grid1->setFocus(Qt::OtherFocusReason);
}

void TRC34::Botao2_Click() { close(); }

// ---- the print -----------------------------------------------------------------------------

void TRC34::Botao4_Click() {
  if (ocupado_) return;
  mostrarPainel(Fr3);
  Botao7->SetFocus();
}

void TRC34::Botao6_Click() {
  if (ocupado_) return;  // a print is being written: its route stays as chosen
  Label5->setCaption(QStringLiteral("0"));
  Label5->click();
}

void TRC34::Botao7_Click() {
  if (ocupado_) return;
  Label5->setCaption(QStringLiteral("1"));
  Label5->click();
}

void TRC34::Botao8_Click() {
  if (ocupado_) return;
  esconderPainel(Fr3);
}

void TRC34::Botao9_Click() {
  if (ocupado_) return;
  painel->Mostrar(SB1);
}

void TRC34::Label5_Click() {
  // One run at a time (the repaint and a message box of the run let events through).
  if (ocupado_) return;
  {
    plat::RunGuard guarda(ocupado_);
    imprimir();
  }
  fecharSePedido();
}

void TRC34::imprimir() {
  const bool previsualizar = plat::parseNumber(Label5->caption()) == 0;
  CursorEspera();
  activarBotoes(false);
  CartaDocumentos c;
  c.pagar = lado_ == LadoPendentes::Pagar;
  c.entidade = entidade_ >= 1 && entidade_ <= std::numeric_limits<qint32>::max() ? qint32(entidade_) : 0;
  c.textos = painel->Definicoes();
  c.linhas.reserve(size_t(std::max(0, Grid2->Rows() - 1)));
  c.valores.reserve(c.linhas.capacity());
  for (int r = 1; r < Grid2->Rows(); ++r) {
    LinhaPendente l;
    for (int col = 0; col < kColunasPendentes; ++col) l[size_t(col)] = Grid2->TextMatrix(r, col);
    c.linhas.push_back(std::move(l));
    const qint64 k = Grid2->RowData(r);
    c.valores.push_back(k >= 1 && size_t(k) <= valores_.size() ? valores_[size_t(k - 1)] : kSemValoresPendente);
  }
  Picture1->show();
  Picture1->raise();
  janelas::BarraProgresso(Picture1, 0, 0);
  QCoreApplication::processEvents();  // the panel repaints once before the run
  // A failed print has told the user why (the listing's spool owner does).
  const ResultadoListagem res =
      EscreverCarta(c, [&](int feitas, int total) { janelas::BarraProgresso(Picture1, feitas, total); });
  if (res.ok) {
    EnviarListagem(res, previsualizar, QString(), 1);
    if (!previsualizar) esconderPainel(Fr3);
  }
  Picture1->hide();
  activarBotoes(true);
  CursorNormal();
}

// ---- layout, showing, closing -------------------------------------------------------------------

void TRC34::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Placed from the design values, so a second resize to the same size changes nothing;
  // a window below its design size keeps the design places.
  int dw = std::max(0, w - kLargura), dh = std::max(0, h - kAltura);
  if (9375 + dw > w) dw = dh = 0;  // the widened title must still fit
  LB1->Move(120, 120, 9375 + dw, 495);
  LB2->Move(120, 720, 9375 + dw, 480);
  Label2->setGeometry(plat::twipsRect(5760 + dw, 120, 3495, 255));
  LB3->Move(120, 1320, 9375 + dw, 4815 + dh);
  Grid2->setGeometry(plat::twipsRect(120, 120, 9135 + dw, 4575 + dh));
  LB4->Move(120, 6240 + dh, 9375 + dw, 855);
  Botao4->Move(4320 + dw, 120, kBotaoL, kBotaoA);
  Botao3->Move(6000 + dw, 120, kBotaoL, kBotaoA);
  Botao2->Move(7680 + dw, 120, kBotaoL, kBotaoA);
  FR1->Move(120, 120, 9375 + dw, 6975 + dh);
  Label7->setGeometry(plat::twipsRect(120, 120, 9135 + dw, 255));
  Grid1->setGeometry(plat::twipsRect(120, 480, 9135 + dw, 5655 + dh));
  Botao13->Move(2880 + dw / 2, 6240 + dh, kBotaoL, kBotaoA);
  Botao12->Move(4680 + dw / 2, 6240 + dh, kBotaoL, kBotaoA);
  recentrarPaineis({Fr2, Fr3});
  painel->Centrar();
}

void TRC34::depoisDeMostrar() {
  if (FR1->isVisible()) Grid1->setFocus(Qt::OtherFocusReason);
}

TRC34* AbrirTRC34() { return AbrirJanela<TRC34>(QStringLiteral("TRC34")); }
TRC35* AbrirTRC35() { return AbrirJanela<TRC35>(QStringLiteral("TRC35")); }

}  // namespace terceiros
