#include "terceiros/trc33.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <cmath>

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
#include "platform/units.h"
#include "platform/yield.h"
#include "terceiros/blocodestinatario.h"
#include "terceiros/extractoentidade.h"
#include "terceiros/extractoimpresso.h"

namespace terceiros {

namespace {

constexpr int kLargura = 9600, kAltura = 7200;
constexpr int kBotaoL = 1575, kBotaoA = 615;
constexpr int kLargurasEntidades[kColunasEntidadesExtracto] = {1000, 3500, 3000, 3000, 0, 0, 1800};
constexpr int kLargurasExtracto[kColunasExtractoEntidade] = {800, 1200, 2000, 1300, 1200, 1200, 1200, 0};

QString hojeTexto() { return plat::today().toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

TRC33::TRC33(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("TRC33"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Extracto de Conta de Terceiros"));
  plat::maximizar(*this);
  criarControlos();
  carregar();
  dispor();
}

void TRC33::criarControlos() {
  using namespace janelas;
  LB1 = janelas::Titulo(this, QStringLiteral("LB1"), QStringLiteral("Extracto de Conta de Terceiros"), 120, 120, 9375,
                        495, 12);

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

  // The entity picker, over the statement view.
  FR1 = Painel(this, QStringLiteral("FR1"), QString(), 120, 120, 9375, 6975);
  Label7 = Rotulo(FR1, QStringLiteral("Label7"),
                  QStringLiteral("Indique a Entidade a Visualizar Extracto de Conta Corrente"), 120, 120, 9135, 255,
                  kAzul, true);
  Label7->setAlignment(Qt::AlignCenter);
  Grid1 = janelas::Grelha(FR1, QStringLiteral("Grid1"), 120, 480, 9135, 5655);
  Botao13 = BotaoSimples(FR1, QStringLiteral("Botao13"), QStringLiteral("Cancelar"), 2880, 6240, kBotaoL, kBotaoA);
  Botao12 = BotaoSimples(FR1, QStringLiteral("Botao12"), QStringLiteral("Confirmar"), 4680, 6240, kBotaoL, kBotaoA);

  // The period.
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 2280, 2280, 5295, 2055);
  Nimbreluro1 = janelas::Titulo(Fr2, QStringLiteral("Nimbreluro1"),
                                QStringLiteral("Visualizar o Extracto de C/Corrente"), 120, 120, 5055, 375, 9);
  Label3 = Rotulo(Fr2, QStringLiteral("Label3"), QStringLiteral("Desde.......:"), 480, 735, 1080, 255);
  Txt1 = janelas::CaixaData(Fr2, QStringLiteral("Txt1"), 1560, 720, 1335, 285, janelas::kDataVazia);
  Label4 = Rotulo(Fr2, QStringLiteral("Label4"), QStringLiteral("até"), 2895, 735, 585, 255);
  Label4->setAlignment(Qt::AlignCenter);
  Txt2 = janelas::CaixaData(Fr2, QStringLiteral("Txt2"), 3480, 720, 1335, 285, janelas::kDataVazia);
  Botao5 = BotaoSimples(Fr2, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 1080, 1200, kBotaoL, kBotaoA);
  Botao1 = BotaoSimples(Fr2, QStringLiteral("Botao1"), QStringLiteral("Consultar"), 2760, 1200, kBotaoL, kBotaoA);
  Fr2->hide();

  // The print panel.
  Fr3 = Painel(this, QStringLiteral("Fr3"), QString(), 2280, 2160, 5175, 2295);
  Nimbreluro3 = janelas::Titulo(Fr3, QStringLiteral("Nimbreluro3"), QStringLiteral("Imprimir Extracto de Conta"), 120,
                                120, 4935, 495, 9);
  Picture1 = new Imagem(QStringLiteral("Picture1"), Fr3);
  Picture1->setBackColor(0x00FFFFFF);
  Picture1->Move(240, 840, 4695, 375);
  Picture1->hide();
  Botao8 = BotaoSimples(Fr3, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 480, 1440, 1335, kBotaoA);
  Botao6 = BotaoSimples(Fr3, QStringLiteral("Botao6"), QStringLiteral("Ver Antes"), 1920, 1440, 1335, kBotaoA);
  Botao7 = BotaoSimples(Fr3, QStringLiteral("Botao7"), QStringLiteral("Imprimir"), 3360, 1440, 1335, kBotaoA);
  Fr3->hide();
  Label5 = new plat::RotuloOculto(QStringLiteral("Label5"), QStringLiteral("0"), this);

  auto clique = [this](ctl::Controlo* c, void (TRC33::*f)()) { connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); }); };
  clique(Botao1, &TRC33::Botao1_Click);
  clique(Botao2, &TRC33::Botao2_Click);
  clique(Botao3, &TRC33::Botao3_Click);
  clique(Botao4, &TRC33::Botao4_Click);
  clique(Botao5, &TRC33::Botao5_Click);
  clique(Botao6, &TRC33::Botao6_Click);
  clique(Botao7, &TRC33::Botao7_Click);
  clique(Botao8, &TRC33::Botao8_Click);
  clique(Botao12, &TRC33::EscolherEntidade);
  clique(Botao13, &TRC33::Botao13_Click);
  connect(Label5, &plat::RotuloOculto::clicked, this, [this] { Label5_Click(); });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { EscolherEntidade(); });
  connect(Grid1, &plat::Grelha::Click, this, [this] { Grid1_Click(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
}

void TRC33::carregar() {
  CursorEspera();
  Grid2->setRows(1);
  Grid2->setFormatString(QStringLiteral("^NºReg|^Data|<Documento|<NºDoc.|>Débito|>Crédito|>Saldo|DataV"));
  for (int c = 0; c < kColunasExtractoEntidade; ++c) Grid2->setColWidth(c, kLargurasExtracto[c]);
  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral("^Código|<Nome|<Morada|<Localidade|codint|Tipo|<Tipo"));
  for (int c = 0; c < kColunasEntidadesExtracto; ++c) Grid1->setColWidth(c, kLargurasEntidades[c]);

  Grid1->setRedraw(false);
  MostrarEntidadesExtracto(*Grid1, LerEntidadesExtracto());
  // The type-ahead looks in the names (column 1), the view starts at the code.
  if (Grid1->Rows() > 1) Grid1->setRow(1);
  Grid1->setCol(1);
  Grid1->setLeftCol(0);
  Grid1->setRedraw(true);

  const QString hoje = hojeTexto();
  Txt1->setTexto(InicioMes(hoje));
  Txt2->setTexto(hoje);
  FR1->show();
  FR1->raise();
  CursorNormal();
}

void TRC33::esconderPainel(QWidget* painel) {
  SB1->hide();
  painel->hide();
}

// ---- the entity ----------------------------------------------------------------------------

void TRC33::Grid1_Click() {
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

void TRC33::Grid1_KeyPress(qint16& k) {
  if (k == 13) EscolherEntidade();
  ProcurarPorTecla(*Grid1, k, ultimaTecla_, ultimaLinha_);
  ultimaTecla_ = k;
  ultimaLinha_ = Grid1->Row();
}

void TRC33::EscolherEntidade() {
  if (ocupado_) return;
  const int r = Grid1->Row();
  // An empty list names no entity.
  if (r < 1 || r >= Grid1->Rows()) return;
  FR1->hide();
  Label1->setText(QStringLiteral("Entidade..: ") + Grid1->TextMatrix(r, 1));
  if (const qint64 e = Grid1->RowData(r); e >= 1) entidade_ = double(e);
  mostrarPainel(Fr2);
  Botao1->SetFocus();
}

void TRC33::Botao13_Click() {
  if (ocupado_) return;
  FR1->hide();
}

// ---- the statement ---------------------------------------------------------------------------

void TRC33::activarBotoes(bool sim) {
  for (ctl::Botao* b : {Botao1, Botao2, Botao3, Botao4, Botao5, Botao6, Botao7, Botao8, Botao12, Botao13})
    b->setEnabled(sim);
}

void TRC33::Botao1_Click() {
  if (ocupado_) return;
  {
    plat::RunGuard guarda(ocupado_);
    consultar();
  }
  fecharSePedido();
}

void TRC33::consultar() {
  // The entity and period as they stand now, whatever changes while it runs.
  ConsultaExtractoEntidade c;
  c.entidade = entidade_;
  c.desde = Txt1->Texto();
  c.ate = Txt2->Texto();
  CursorEspera();
  activarBotoes(false);
  limparExtracto();
  Label2->setText(QStringLiteral("Desde...:") + c.desde + QStringLiteral(" até ") + c.ate);
  plat::Yielder ceder(intervaloCeder_);
  ExtractoEntidade ex = CalcularExtractoEntidade(c, [&](qint64, qint64) {
    ceder();
    // "Voltar" meanwhile: the rows are not wanted any more.
    return !fecharPedido_;
  });
  Grid2->setRedraw(false);
  // A row's cells are made when it is shown or read.
  extracto_ = plat::MostrarLinhasSobPedido(*Grid2, std::move(ex.linhas));
  if (Grid2->Rows() > 1) Grid2->setRow(1);
  Grid2->setRedraw(true);
  activarBotoes(true);
  CursorNormal();
  esconderPainel(Fr2);
}

void TRC33::limparExtracto() {
  Grid2->setFonteLinhas(0, 0, {});
  Grid2->setRows(1);
  extracto_.reset();
}

void TRC33::Botao5_Click() { esconderPainel(Fr2); }

void TRC33::Botao3_Click() {
  if (ocupado_) return;
  esconderPainel(Fr2);
  esconderPainel(Fr3);
  FR1->show();
  FR1->raise();
  limparExtracto();
  Grid1->setFocus(Qt::OtherFocusReason);
}

void TRC33::Botao2_Click() { close(); }

// ---- the print -----------------------------------------------------------------------------

void TRC33::Botao4_Click() {
  if (ocupado_) return;
  mostrarPainel(Fr3);
  Botao7->SetFocus();
}

void TRC33::Botao6_Click() {
  if (ocupado_) return;  // a print is being written: its route stays as chosen
  Label5->setCaption(QStringLiteral("0"));
  Label5->click();
}

void TRC33::Botao7_Click() {
  if (ocupado_) return;
  Label5->setCaption(QStringLiteral("1"));
  Label5->click();
}

void TRC33::Botao8_Click() {
  if (ocupado_) return;
  esconderPainel(Fr3);
}

void TRC33::Label5_Click() {
  // One run at a time (the repaint and a message box of the run let events through).
  if (ocupado_) return;
  {
    plat::RunGuard guarda(ocupado_);
    imprimir();
  }
  fecharSePedido();
}

void TRC33::imprimir() {
  const bool previsualizar = plat::parseNumber(Label5->caption()) == 0;
  CursorEspera();
  activarBotoes(false);
  DadosExtractoImpresso d;
  d.desde = Txt1->Texto();
  d.ate = Txt2->Texto();
  d.destinatario = LerDestinatario(entidade_);
  d.linhas.reserve(size_t(std::max(0, Grid2->Rows() - 1)));
  for (int r = 1; r < Grid2->Rows(); ++r) {
    LinhaExtractoImpresso l;
    for (int c = 0; c < int(l.celulas.size()); ++c) l.celulas[size_t(c)] = Grid2->TextMatrix(r, c);
    // The balance from the statement's values, found through the row.
    if (const qint64 k = Grid2->RowData(r); extracto_ && k >= 1 && size_t(k) <= extracto_->size())
      l.saldo = extracto_->saldo(size_t(k - 1)).toDouble();
    d.linhas.push_back(std::move(l));
  }
  Picture1->show();
  janelas::BarraProgresso(Picture1, 0, 0);
  QCoreApplication::processEvents();  // the panel repaints once before the run
  // A failed print has told the user why (the listing's spool owner does).
  const ResultadoListagem res = ImprimirExtractoEntidade(d, [&](int linha, int linhas) {
    janelas::BarraProgresso(Picture1, linha, linhas);
  });
  if (res.ok) {
    // Laid out for portrait paper, whatever a landscape print left on the printer.
    EnviarListagem(res, previsualizar, QString(), 1);
    if (!previsualizar) esconderPainel(Fr3);
  }
  Picture1->hide();
  activarBotoes(true);
  CursorNormal();
}

// ---- layout, showing, closing -------------------------------------------------------------------

void TRC33::dispor() {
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
  for (QWidget* p : {static_cast<QWidget*>(Fr2), static_cast<QWidget*>(Fr3)}) janelas::Centrar(p);
  for (QWidget* p : {static_cast<QWidget*>(Fr2), static_cast<QWidget*>(Fr3)})
    if (p->isVisible() && SB1->isVisible()) janelas::MostrarPainel(SB1, p, *this);
}

void TRC33::depoisDeMostrar() {
  if (FR1->isVisible()) Grid1->setFocus(Qt::OtherFocusReason);
}

TRC33* AbrirTRC33() { return AbrirJanela<TRC33>(QStringLiteral("TRC33")); }

}  // namespace terceiros
