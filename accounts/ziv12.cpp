/*
 * Edits the chart of accounts: a tree fills the grid, and panels shown over it create, change,
 * delete or print accounts. cdInterno ties the edit panel to a record: a row click or a code
 * look-up sets it, and saving writes to that record, or to a new one when it is 0 and no record
 * holds the code. Deletion goes by a number kept in the hidden Label6, so it does not depend on
 * the edit panel. Printing passes its route through Label2, whose click handler writes the
 * listing.
 */
#include "accounts/ziv12.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>

#include "accounts/arvorecontas.h"
#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/codigos.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "accounts/listagensplano.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/limitecampo.h"
#include "controls/txt/txt.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/dialogoimpressora.h"
#include "printing/renderizador.h"

namespace contas {

namespace {

constexpr int kLargura = 9600;  // inner area the window is laid out for (twips)
constexpr int kAltura = 7200;

// The empty test is needed because the loop alone would accept a blank text. " 12 " passes; "1.2"
// and "-5" do not.
bool eNumero(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (!c.isDigit()) return false;
  return true;
}

// A number from a label; 0 when it holds none.
double numero(const QString& texto) {
  bool ok = false;
  const double v = texto.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

}  // namespace

Ziv12::Ziv12(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Ziv12"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Definir Plano de Contas"));
  criarControlos();
  // Load: every step that fails is passed over.
  try {
    arvore_->Carregar(CarregarPlano(false), comum::EstilosNivel(), janelas::Servicos().cabecalhoGrelha, [this] { ceder(); });
  } catch (...) {
  }
  Combo1->addItems(ListaNiveis());
  Combo1->setCurrentIndex(0);
  comum::CursorNormal();
}

Ziv12::~Ziv12() = default;

void Ziv12::ceder() { ceder_(); }

void Ziv12::criarControlos() {
  using namespace janelas;
  // Both captions are working state, not text to read: Label6 holds the internal number of the
  // account waiting to be deleted, "0" for none, and Label2 holds the print route.
  Label6 = new plat::RotuloOculto(QStringLiteral("Label6"), QStringLiteral("0"), this);
  Label2 = new plat::RotuloOculto(QStringLiteral("Label2"), QStringLiteral("0"), this);
  connect(Label2, &plat::RotuloOculto::clicked, this, [this] { Label2_Click(); });

  LB2 = Painel(this, QStringLiteral("LB2"), QStringLiteral("Plano de Receitas e Despesas"), 0, 0, kLargura, 615);
  BtImg1 = BotaoImagem(LB2, QStringLiteral("BtImg1"), QStringLiteral("Ajuda"), 8280, 90, 1095, 435);

  LB4 = Painel(this, QStringLiteral("LB4"), QString(), 120, 720, 9360, 5280);
  Label5 = Rotulo(LB4, QStringLiteral("Label5"), QStringLiteral("Relação de Contas Existentes"), 120, 60, 3495, 255,
                  kAzul, true);
  Shape2 = new QFrame(LB4);
  Shape2->setObjectName(QStringLiteral("Shape2"));
  Shape2->setFrameShape(QFrame::Box);
  Grid1 = new plat::Grelha(LB4);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setSelectionMode(1);
  arvore_ = std::make_unique<ArvoreContas>(*Grid1, TipoArvore::Definicao);

  Lb3 = Painel(this, QStringLiteral("Lb3"), QString(), 120, 6120, 9360, 855);
  Botao9 = BotaoImagem(Lb3, QStringLiteral("Botao9"), QStringLiteral("Imprimir Plano"), 120, 180, 1695, 495);
  Botao5 = BotaoImagem(Lb3, QStringLiteral("Botao5"), QStringLiteral("Expandir Contas"), 1950, 180, 1695, 495);
  Botao2 = BotaoImagem(Lb3, QStringLiteral("Botao2"), QStringLiteral("Criar ou Alterar Conta"), 3780, 180, 1695, 495);
  Botao4 = BotaoImagem(Lb3, QStringLiteral("Botao4"), QStringLiteral("  Eliminar  Conta"), 5610, 180, 1695, 495);
  Botao1 = BotaoImagem(Lb3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7440, 180, 1695, 495);

  // Created before the three panels, so in Qt's stacking of children it starts beneath them and
  // above the grid.
  SB1 = CaixaSombra(this);

  LB5 = Painel(this, QStringLiteral("LB5"), QStringLiteral("Criar ou Alterar Conta"), 1800, 2280, 6000, 2400);
  Rotulo(LB5, QStringLiteral("Label3"), QStringLiteral("Código......:"), 240, 600, 1200, 255);
  Codigo = CaixaTexto(LB5, QStringLiteral("Codigo"), 1440, 540, 2160, 375, true);
  BtImg2 = BotaoImagem(LB5, QStringLiteral("BtImg2"), QStringLiteral("+"), 3720, 540, 495, 375);
  BtImg3 = BotaoImagem(LB5, QStringLiteral("BtImg3"), QStringLiteral("->"), 4320, 540, 495, 375);
  Rotulo(LB5, QStringLiteral("Label4"), QStringLiteral("Descrição.:"), 240, 1080, 1200, 255);
  Txt1 = CaixaTexto(LB5, QStringLiteral("Txt1"), 1440, 1020, 4320, 375, false);
  // The limits come from the record's own fields, so no length is repeated here that could drift
  // from the layout.
  ctl::LimitarAoCampo<kRegConta, &RegConta::Codigo>(*Codigo);
  ctl::LimitarAoCampo<kRegConta, &RegConta::Designacao>(*Txt1);
  Botao8 = BotaoImagem(LB5, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 3240, 1680, 1215, 495);
  Botao3 = BotaoImagem(LB5, QStringLiteral("Botao3"), QStringLiteral("Confirmar"), 4560, 1680, 1215, 495);
  LB5->hide();

  FrameEli = Painel(this, QStringLiteral("FrameEli"), QStringLiteral("Eliminar a Seguinte Conta"), 1800, 2640, 6000,
                    1800);
  Label7 = Rotulo(FrameEli, QStringLiteral("Label7"), QString(), 240, 600, 5520, 375, kAzul, true);
  Botao6 = BotaoImagem(FrameEli, QStringLiteral("Botao6"), QStringLiteral("Cancelar"), 3240, 1140, 1215, 495);
  Botao7 = BotaoImagem(FrameEli, QStringLiteral("Botao7"), QStringLiteral("Confirmar"), 4560, 1140, 1215, 495);
  FrameEli->hide();

  FramePrint = Painel(this, QStringLiteral("FramePrint"), QStringLiteral("Imprimir o Plano de Contas"), 1560, 2160,
                      6480, 2640);
  Rotulo(FramePrint, QStringLiteral("Label1"), QStringLiteral("Imprimir Plano até ao Nível:"), 240, 660, 2400, 255);
  Combo1 = Lista(FramePrint, QStringLiteral("Combo1"), {}, 2760, 600, 2160, 315);
  LV3 = Painel(FramePrint, QStringLiteral("LV3"), QString(), 240, 1080, 6000, 675);
  Label12 = Rotulo(LV3, QStringLiteral("Label12"), QStringLiteral("A processar impressão. Aguarde..."), 120, 45, 5760,
                   255);
  Label12->setAlignment(Qt::AlignCenter);
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), LV3);
  Picture1->setBackColor(0x00004000);
  Picture1->Move(120, 330, 5760, 240);
  LV3->hide();
  Botao12 = BotaoImagem(FramePrint, QStringLiteral("Botao12"), QStringLiteral("Propriedades Impressora"), 240, 1920,
                        1455, 495);
  Botao13 = BotaoImagem(FramePrint, QStringLiteral("Botao13"), QStringLiteral("Cancelar"), 1800, 1920, 1455, 495);
  Botao11 = BotaoImagem(FramePrint, QStringLiteral("Botao11"), QStringLiteral("Ver Antes"), 3360, 1920, 1455, 495);
  Botao10 = BotaoImagem(FramePrint, QStringLiteral("Botao10"), QStringLiteral("Imprimir"), 4920, 1920, 1455, 495);
  FramePrint->hide();

  connect(Grid1, &plat::Grelha::Click, this, [this] { Grid1_Click(); });
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Grid1_DblClick(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
  connect(Grid1, &plat::Grelha::KeyDown, this, [this](qint16& k, qint16 s) { Grid1_KeyDown(k, s); });
  connect(Codigo, &ctl::Controlo::GotFocus, this, [this] { comum::FocarTexto(*Codigo); });
  connect(Txt1, &ctl::Controlo::GotFocus, this, [this] { comum::FocarTexto(*Txt1); });
  connect(Codigo, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Codigo_KeyPress(k); });
  connect(Codigo, &ctl::Controlo::LostFocus, this, [this] { Codigo_LostFocus(); });
  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  const std::pair<ctl::BtImg*, void (Ziv12::*)()> cliques[] = {
      {Botao1, &Ziv12::Botao1_Click},   {Botao2, &Ziv12::Botao2_Click},   {Botao3, &Ziv12::Botao3_Click},
      {Botao4, &Ziv12::Botao4_Click},   {Botao5, &Ziv12::Botao5_Click},   {Botao6, &Ziv12::Botao6_Click},
      {Botao7, &Ziv12::Botao7_Click},   {Botao8, &Ziv12::Botao8_Click},   {Botao9, &Ziv12::Botao9_Click},
      {Botao10, &Ziv12::Botao10_Click}, {Botao11, &Ziv12::Botao11_Click}, {Botao12, &Ziv12::Botao12_Click},
      {Botao13, &Ziv12::Botao13_Click}, {BtImg1, &Ziv12::BtImg1_Click},   {BtImg2, &Ziv12::BtImg2_Click},
      {BtImg3, &Ziv12::BtImg3_Click}};
  for (auto [b, f] : cliques) connect(b, &ctl::BtImg::Click, this, [this, f = f] { (this->*f)(); });
  for (ctl::BtImg* b : {Botao9, Botao5, Botao2, Botao4, Botao1, Botao3, Botao8, Botao7, Botao6})
    connect(b, &ctl::BtImg::KeyDown, this, [this, b](qint16& tecla, qint16&) { moverComTecla(b, tecla); });
  dispor();
}

// Layout from the design size, so repeated resizes to one size change nothing.
void Ziv12::dispor() {
  const int largura = plat::pixelsToTwips(width()), altura = plat::pixelsToTwips(height());
  const int dx = std::max(0, largura - kLargura), dy = std::max(0, altura - kAltura);
  LB2->Move(0, 0, kLargura + dx, 615);
  BtImg1->Move(8280 + dx, 90, 1095, 435);
  LB4->Move(120, 720, 9360 + dx, 5280 + dy);
  const int larguraGrelha = 9120;
  // The grid keeps its width and is centred; its height alone grows. With dx = 2400 it starts at
  // (11760 - 9120) / 2 = 1320, and with dx = 0 at 120.
  const int esquerda = std::max(120, (9360 + dx - larguraGrelha) / 2);
  Grid1->setGeometry(plat::twipsRect(esquerda, 360, larguraGrelha, 4800 + dy));
  Shape2->setGeometry(plat::twipsRect(esquerda - 15, 345, larguraGrelha + 30, 4830 + dy));
  Label5->setGeometry(plat::twipsRect(esquerda, 60, 3495, 255));
  Lb3->Move(120, 6120 + dy, 9360 + dx, 855);
  // The step of 1830 is the button width of 1695 plus a gap of 135. Starting at 120 + dx keeps the
  // row at a fixed distance from the right edge: with dx = 0 the buttons stand at 120, 1950, 3780,
  // 5610 and 7440, as they were created.
  int x = 120 + dx;
  for (ctl::BtImg* b : {Botao9, Botao5, Botao2, Botao4, Botao1}) {
    b->Move(x, 180, 1695, 495);
    x += 1830;
  }
  for (QWidget* p : {static_cast<QWidget*>(LB5), static_cast<QWidget*>(FrameEli), static_cast<QWidget*>(FramePrint)})
    janelas::Centrar(p);
}

// ---- grid --------------------------------------------------------------------------------

void Ziv12::Grid1_Click() {
  // With one row or none there is no account to pick, and the edit fields keep what they held.
  if (Grid1->Rows() <= 1) return;
  const int r = Grid1->Row();
  Codigo->setTexto(Grid1->TextMatrix(r, 2).trimmed());
  Txt1->setTexto(Grid1->TextMatrix(r, 1).trimmed());
  const LinhaArvoreConta* conta = arvore_->Linha(r);
  // The number must change together with the two texts, since GravarConta() goes by it before it
  // considers the code. A row with no account gives 0, which makes the save look the code up.
  cdInterno = conta ? conta->codInt : 0;
}

void Ziv12::Grid1_DblClick() { arvore_->AlternarRamo(); }

void Ziv12::Grid1_KeyPress(qint16& tecla) {
  if (tecla != 13) return;
  // Enter toggles a row that has descendants below it; on another row it moves on to the create or
  // change button.
  if (arvore_->SeguinteEDescendente()) arvore_->AlternarRamo();
  else Botao2->SetFocus();
}

void Ziv12::Grid1_KeyDown(qint16& tecla, qint16 shift) {
  if (tecla == 40 && shift == 1) Botao9->SetFocus();
}

// ---- edit panel ----------------------------------------------------------------------------

void Ziv12::Botao2_Click() {
  // The fields are not cleared: the panel opens with the account last picked in the grid or looked
  // up, ready to be changed.
  janelas::MostrarPainel(SB1, LB5, *this);
  Codigo->SetFocus();
}

void Ziv12::Botao8_Click() {
  SB1->hide();
  LB5->hide();
}

void Ziv12::Codigo_KeyPress(qint16& tecla) {
  // These three are refused at once with a message, and clearing tecla drops the character. The
  // full check for digits comes in GravarConta().
  if (tecla == ',' || tecla == '.' || tecla == '-') {
    plat::MsgBox(QStringLiteral("Não pode utilizar outros caracters que não sejam numeros"), plat::vbOKOnly);
    tecla = 0;
    return;
  }
  if (tecla == 13) {
    ProcurarCodigo();
    tecla = 0;
  }
}

void Ziv12::Codigo_LostFocus() {
  // Hiding the panel can also take the focus from Codigo. Without this test that would start a
  // look-up and replace Txt1 and cdInterno after the panel has closed.
  if (!LB5->isVisible()) return;
  ProcurarCodigo();
}

void Ziv12::ProcurarCodigo() {
  // The first record holding the code as it would be stored, deleted ones too: a longer
  // text set from code finds the account it would be saved over, never a second record.
  if (const std::optional<RegConta> r = ProcurarConta(Codigo->Texto())) {
    // The stored name replaces whatever was typed in Txt1, so the code has to be settled before
    // the description.
    Txt1->setTexto(r->Designacao);
    cdInterno = r->CodInt;
  } else {
    // With 0 the save creates a record if the code is still unused. Typing a new code over a
    // picked account therefore adds an account and does not renumber the picked one.
    cdInterno = 0;
    Txt1->setTexto(QString());
  }
  if (Txt1->isVisible()) Txt1->SetFocus();
}

// A suggestion longer than a stored code would be cut into another code: none is made.
void Ziv12::BtImg2_Click() {
  const std::optional<QString> irmao = ProximoIrmao(Codigo->Texto());
  if (!irmao || irmao->size() > kLarguraCodigo) return;
  Codigo->setTexto(*irmao);
  // The look-up has to follow: cdInterno still belongs to the former code, and a save would write
  // the new code over that account.
  ProcurarCodigo();
}

void Ziv12::BtImg3_Click() {
  const QString filho = PrimeiroFilho(Codigo->Texto());
  if (filho.size() > kLarguraCodigo) return;
  Codigo->setTexto(filho);
  ProcurarCodigo();
}

void Ziv12::Txt1_KeyPress(qint16& tecla) {
  if (tecla == 13) {
    tecla = 0;
    Botao3->SetFocus();
  }
}

void Ziv12::Botao3_Click() { GravarConta(); }

void Ziv12::GravarConta() {
  comum::CursorEspera();
  const QString codigo = Codigo->Texto();
  // A code that is not all digits ends the save without a message; the panel stays open with its
  // text.
  if (!eNumero(codigo)) {
    comum::CursorNormal();
    return;
  }
  double n = cdInterno;
  QString erro;
  // A code set without its look-up still goes to the record that holds it: one code, one record.
  if (n <= 0) {
    const std::optional<RegConta> r = ProcurarConta(codigo);
    // A new number is asked for only when no record holds the code. If none comes back, n is not
    // above 0, the save below is skipped and the text in erro, if there is one, is shown.
    n = r ? r->CodInt : NovoCodInt(&erro);
    // The panel now holds that account: a second "Confirmar" changes it rather than
    // creating another record with the same code.
    if (n > 0) cdInterno = n;
  }
  // The contas:: prefix is required: inside the class, GravarConta names the member without
  // parameters, which hides the free function.
  if (n > 0 && contas::GravarConta(n, codigo, Txt1->Texto(), &erro)) {
    // The row is written from the record read back, under the code in its stored form, so the grid
    // shows what was saved and not what was typed. The sort comes after, because the row may be
    // new and still need its place.
    arvore_->EscreverLinha(CodigoArmazenado(codigo), LerConta(n));
    arvore_->OrdenarEEstilizar(comum::EstilosNivel(), [this] { ceder(); });
  } else if (!erro.isEmpty()) {
    // The panel stays open, so "Confirmar" can be tried again.
    comum::CursorNormal();
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  SB1->hide();
  LB5->hide();
  comum::CursorNormal();
}

// ---- delete panel ----------------------------------------------------------------------------

void Ziv12::Botao4_Click() {
  const int r = Grid1->Row();
  Label7->setText(Grid1->TextMatrix(r, 0).trimmed() + QStringLiteral(" - ") + Grid1->TextMatrix(r, 1).trimmed());
  const LinhaArvoreConta* conta = arvore_->Linha(r);
  // Format 'f' with no decimals writes the whole number. The default format keeps six digits and
  // would turn 1234567 into 1.23457e+06, which reads back as 1234570, another account.
  Label6->setCaption(conta ? QString::number(conta->codInt, 'f', 0) : QStringLiteral("0"));
  // RemoverLinhaActual() works on the current row, so the grid is locked to keep that row the one
  // named in the panel. Both ways out of the panel enable it again.
  Grid1->setEnabled(false);
  janelas::MostrarPainel(SB1, FrameEli, *this);
  Botao6->SetFocus();
}

void Ziv12::Botao7_Click() { EliminarConta(); }

void Ziv12::EliminarConta() {
  comum::CursorEspera();
  const double n = numero(Label6->caption());
  QString erro;
  if (n > 0) {
    if (contas::EliminarConta(n, &erro)) {
      // The row goes only after the record's deletion has succeeded; on an error it stays.
      // Clearing Label6 makes a repeated confirm find no account to delete.
      arvore_->RemoverLinhaActual();
      Label6->setCaption(QStringLiteral("0"));
    }
  }
  Grid1->setEnabled(true);
  SB1->hide();
  FrameEli->hide();
  comum::CursorNormal();
  // Shown last, so the message does not come up under the wait cursor or with the panel still
  // open.
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
}

void Ziv12::Botao6_Click() {
  Grid1->setEnabled(true);
  SB1->hide();
  FrameEli->hide();
}

// ---- bar ------------------------------------------------------------------------------------

void Ziv12::Botao5_Click() { arvore_->ExpandirTudo(); }

void Ziv12::Botao9_Click() {
  janelas::MostrarPainel(SB1, FramePrint, *this);
  Botao11->SetFocus();
}

// Encaminhar() is given Label2 together with the route; Label2_Click() gets the route back from
// the label through RotaDe().
void Ziv12::Botao10_Click() { janelas::Encaminhar(*this, Label2, janelas::Rota::Impressora); }

void Ziv12::Botao11_Click() { janelas::Encaminhar(*this, Label2, janelas::Rota::Previsualizar); }

void Ziv12::Botao12_Click() {
  try {
    impressao::ConfigurarImpressoraActual(this);
  } catch (...) {
  }
}

void Ziv12::Botao13_Click() {
  SB1->hide();
  FramePrint->hide();
}

void Ziv12::BtImg1_Click() {
  // Help is an optional service: with no function set, the button does nothing.
  if (janelas::Servicos().ajuda) janelas::Servicos().ajuda(QStringLiteral("ajuda\\ziv12.rtf"), this);
}

void Ziv12::Botao1_Click() {
  if (emCurso()) return;
  hide();
  close();
}

void Ziv12::Label2_Click() {
  // A close asked during the print is done at its end.
  correr([this] {
    comum::CursorEspera();
    LV3->show();
    // 0 of 1 stands for no progress until the listing reports its first row.
    janelas::BarraProgresso(Picture1, 0, 1);
    const impressao::ResultadoListagem r = ImprimirPlanoContas(
        arvore_->Linhas(), Combo1->currentIndex(), [this](int linha, int linhas) { janelas::BarraProgresso(Picture1, linha, linhas); });
    // A failed or empty listing is not sent. The route is read here, after the writing, and tells
    // EnviarListagem() whether to preview.
    if (r.ok && r.paginas > 0)
      impressao::EnviarListagem(r, janelas::RotaDe(Label2) == janelas::Rota::Previsualizar, QString(), 0);
    LV3->hide();
    comum::CursorNormal();
  });
}

void Ziv12::moverComTecla(ctl::BtImg* origem, qint16 tecla) {
  struct Destinos {
    ctl::BtImg* b;
    QWidget *esq, *dir, *cima, *baixo;
  };
  // The bar is a ring: Left from Botao9 gives Botao1, and Right from Botao1 gives Botao9. In the
  // two-button panels, Left and Right both lead to the other button.
  const Destinos tabela[] = {
      {Botao9, Botao1, Botao5, Grid1, nullptr}, {Botao5, Botao9, Botao2, Grid1, nullptr},
      {Botao2, Botao5, Botao4, Grid1, nullptr}, {Botao4, Botao2, Botao1, Grid1, nullptr},
      {Botao1, Botao4, Botao9, Grid1, nullptr}, {Botao3, Botao8, Botao8, Txt1, Codigo},
      {Botao8, Botao3, Botao3, Txt1, Codigo},   {Botao7, Botao6, Botao6, nullptr, nullptr},
      {Botao6, Botao7, Botao7, nullptr, nullptr}};
  for (const Destinos& d : tabela) {
    if (d.b != origem) continue;
    QWidget* alvo = tecla == 37 ? d.esq : tecla == 39 ? d.dir : tecla == 38 ? d.cima : tecla == 40 ? d.baixo : nullptr;
    // Grid1 is disabled while the delete panel is open, so the Up arrow from the bar has no effect
    // then.
    if (alvo && alvo->isVisible() && alvo->isEnabled()) alvo->setFocus(Qt::OtherFocusReason);
    return;
  }
}

}  // namespace contas
