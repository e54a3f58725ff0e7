/*
 * Edits one entity at a time in a set of boxes, above a grid that lists the active ones. carregar
 * fills the grid and fichas_ together, and each row keeps a number that leads back to its entry in
 * fichas_. Choosing a row, or accepting the offer made for a code already in use, goes through
 * escolherEntidade, which reads the entity afresh from the file into the boxes. entidade_ says
 * whose data the form holds, 0 for a new one; saving, annulling and the code check all go by it.
 * Controls must exist before carregar and dispor run.
 */
#include "terceiros/trc11.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <cmath>

#include "common/nib.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/limitecampo.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/janela.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace terceiros {

namespace {

constexpr int kLargura = 9600;  // the inner size the window is laid out for (twips)
constexpr int kAltura = 7200;
// These colours are written blue, green, red: 0x00FFFF00 is full blue and green, hence cyan, and
// 0x00800000 is half blue, hence navy. plat::oleColor converts them where Qt needs a colour.
constexpr quint32 kFundo = 0x00A6A6A6;      // mid grey
constexpr quint32 kBege = 0x00DCF5F5;       // the panels
constexpr quint32 kAzulBotao = 0x00B05A1E;  // the buttons, white captions
constexpr quint32 kBranco = 0x00FFFFFF;
constexpr quint32 kCiano = 0x00FFFF00;  // an entry box with the focus
constexpr quint32 kNavy = 0x00800000;

// Design places (twips) of what the resize moves.
constexpr int kPainelL = 120, kPainelW = 9360;
// The panels stack without overlap: LA1 ends at 615, LA2 runs from 720 to 3975, LA3 from 4080 to
// 6240 and LA4 from 6360 to 7080, which leaves 120 below it in a height of 7200.
constexpr int kLA1T = 120, kLA1H = 495;
constexpr int kLA2T = 720, kLA2H = 3255;
constexpr int kLA3T = 4080, kLA3H = 2160;
constexpr int kLA4T = 6360, kLA4H = 720;
constexpr int kGridL = 60, kGridT = 360, kGridW = 9240, kGridH = 1740;
constexpr int kLabel13L = 120, kLabel13T = 75, kLabel13W = 9120;
// The buttons start 1755 apart, a gap of 60 between them, and the last ends at 7545 + 1695 = 9240,
// 120 short of the panel's right edge.
constexpr int kBotaoW = 1695, kBotaoH = 495, kBotaoT = 120;
constexpr int kBotaoL[4] = {2280, 4035, 5790, 7545};  // Botao4, Botao3, Botao2, Botao1

const QString kValor = QStringLiteral("###,##0.00");
// The order is part of the stored data: Tipo is the position here plus one, so 1 is "Cliente /
// Patrocinador" and 3 is "Estado". A new kind goes at the end, or saved records change their
// meaning.
const QStringList kTipos = {QStringLiteral("Cliente / Patrocinador"), QStringLiteral("Fornecedor"),
                            QStringLiteral("Estado")};
// The two zero widths keep codint and the numeric Tipo out of sight; their cells are filled all
// the same.
constexpr int kLarguras[TRC11::kColunas] = {1000, 3500, 3000, 3000, 0, 0, 1800};

// The kind's name for a stored Tipo; empty for a value that names no kind.
QString nomeTipo(float tipo) {
  // Fractions, NaN and values outside 1 to 3 give no name: 2 gives "Fornecedor", while 1.5 and 0
  // give an empty string. Zero does occur, as Botao2_Click stores it when no kind is selected.
  if (tipo != std::floor(tipo) || tipo < 1 || tipo > float(kTipos.size())) return {};
  return kTipos[int(tipo) - 1];
}

constexpr janelas::CoresBotao kCoresBotao{
    .fundo = kAzulBotao, .texto = kBranco, .foco = 0x00E0A040, .textoFoco = kBranco, .desactivado = 0x00C0C0C0};

}  // namespace

TRC11::TRC11(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("TRC11"), kLargura, kAltura);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(kFundo));
  setPalette(pal);
  setWindowTitle(QStringLiteral("Criar ou alterar a ficha de uma entidade"));
  plat::maximizar(*this);
  // Has to come before the next two calls, since carregar fills the grid and switches buttons, and
  // dispor moves the panels.
  criarControlos();
  carregar();
  dispor();
}

// ---- controls ------------------------------------------------------------------------------

void TRC11::criarControlos() {
  using namespace janelas;
  LA1 = Titulo(this, QStringLiteral("LA1"), QStringLiteral("Criar ou alterar a ficha de uma entidade"), kPainelL, kLA1T,
               kPainelW, kLA1H, 12, kBege);

  criarFicha();

  LA3 = Painel(this, QStringLiteral("LA3"), QString(), kPainelL, kLA3T, kPainelW, kLA3H, kBege);
  Label13 = Rotulo(LA3, QStringLiteral("Label13"),
                   QStringLiteral("Para alterar ou eliminar uma ficha de entidade, faça duplo clique sobre a "
                                  "seguinte tabela"),
                   kLabel13L, kLabel13T, kLabel13W, 255, kNavy, true);
  Grid1 = new plat::Grelha(LA3);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  // Measured from the corner of LA3, the parent, and not from the window. dispor sets the same
  // place again, widened by the resize.
  Grid1->setGeometry(plat::twipsRect(kGridL, kGridT, kGridW, kGridH));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  Grid1->setFont(f);
  Grid1->setSelectionMode(1);
  Grid1->setForeColor(kNavy);
  Grid1->setForeColorFixed(kNavy);
  Grid1->setBackColorFixed(kBege);
  connect(Grid1, &plat::Grelha::DblClick, this, [this] { Grid1_DblClick(); });
  connect(Grid1, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid1_KeyPress(k); });
  connect(Grid1, &plat::Grelha::MouseDown, this, [this](int b, int, double, double) { Grid1_MouseDown(b); });

  LA4 = Painel(this, QStringLiteral("LA4"), QString(), kPainelL, kLA4T, kPainelW, kLA4H, kBege);
  Botao4 = janelas::BotaoSimples(LA4, QStringLiteral("Botao4"), QStringLiteral("Anular Ficha"), kBotaoL[0], kBotaoT,
                                 kBotaoW, kBotaoH, kCoresBotao);
  Botao3 = janelas::BotaoSimples(LA4, QStringLiteral("Botao3"), QStringLiteral("Inserir Nova Ficha"), kBotaoL[1],
                                 kBotaoT, kBotaoW, kBotaoH, kCoresBotao);
  Botao2 = janelas::BotaoSimples(LA4, QStringLiteral("Botao2"), QStringLiteral("Gravar"), kBotaoL[2], kBotaoT, kBotaoW,
                                 kBotaoH, kCoresBotao);
  Botao1 = janelas::BotaoSimples(LA4, QStringLiteral("Botao1"), QStringLiteral("Voltar"), kBotaoL[3], kBotaoT, kBotaoW,
                                 kBotaoH, kCoresBotao);
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });

  Label12 = new plat::RotuloOculto(QStringLiteral("Label12"), QStringLiteral("0"), this);
  Inserir = new plat::RotuloOculto(QStringLiteral("Inserir"), QStringLiteral("0"), this);
  // Giving this hidden label the caption "1" starts a new entity just as the button does; other
  // captions are ignored.
  connect(Inserir, &plat::RotuloOculto::captionChanged, this, [this](const QString& c) {
    if (c == QStringLiteral("1")) Botao3_Click();
  });
}

void TRC11::criarFicha() {
  using namespace janelas;
  LA2 = Painel(this, QStringLiteral("LA2"), QString(), kPainelL, kLA2T, kPainelW, kLA2H, kBege);
  int n = 1;
  auto legenda = [&](const char* texto, int left, int top, int width) {
    return Rotulo(LA2, QStringLiteral("Label%1").arg(n++), QString::fromUtf8(texto), left, top + 45, width, 255);
  };
  // Txt1 is the one box that asks for soNumero; Codigo, Contrib and the telephones are made
  // without it.
  auto campo = [&](const QString& nome, int left, int top, int width, bool soNumero = false) {
    ctl::Txt* t = CaixaTexto(LA2, nome, left, top, width, 315, soNumero);
    t->setBackcolor(kBranco);
    t->setForeColor(kNavy);
    t->setCorFoco(kCiano);
    t->setForeColorFoco(kNavy);
    return t;
  };
  // Left column.
  constexpr int xl = 240, wl = 1335, xc = 1620, wc = 3375;
  // Row 7 starts at 165 + 7 * 360 = 2685. AvisoNIF goes 330 below that, at 3015, and ends at 3240,
  // just inside the panel's height of 3255.
  auto linha = [](int i) { return 165 + 360 * i; };
  legenda("Código..........:", xl, linha(0), wl);
  Codigo = campo(QStringLiteral("Codigo"), xc, linha(0), 1575);
  Codigo->setAplicarFoco(true);  // the code offered is typed over
  legenda("Prefixo..........:", xl, linha(1), wl);
  Prefix = campo(QStringLiteral("Prefix"), xc, linha(1), 2535);
  legenda("Nome............:", xl, linha(2), wl);
  Nome = campo(QStringLiteral("Nome"), xc, linha(2), wc);
  legenda("Morada.........:", xl, linha(3), wl);
  Mora1 = campo(QStringLiteral("Mora1"), xc, linha(3), wc);
  Mora2 = campo(QStringLiteral("Mora2"), xc, linha(4), wc);
  legenda("Localidade...:", xl, linha(5), wl);
  Loca = campo(QStringLiteral("Loca"), xc, linha(5), wc);
  legenda("Tipo Entidade..:", xl, linha(6), wl);
  Combo1 = Lista(LA2, QStringLiteral("Combo1"), kTipos, xc, linha(6), 2535, 315);
  Combo1->setCurrentIndex(0);
  legenda("Contribuinte..:", xl, linha(7), wl);
  Contrib = campo(QStringLiteral("Contrib"), xc, linha(7), 1335);
  // The verdict is told, not enforced: old files hold numbers from before the check.
  AvisoNIF = Rotulo(LA2, QStringLiteral("AvisoNIF"), QStringLiteral("Nº Contribuinte inválido."), xc, linha(7) + 330,
                    2535, 225, kBranco, true);
  // A child widget paints its own Window colour only with this on. Without it the white words
  // would stand on the pale panel instead of on the red set below.
  AvisoNIF->setAutoFillBackground(true);
  {
    QPalette p = AvisoNIF->palette();
    p.setColor(QPalette::Window, plat::oleColor(0x000000FFu));
    AvisoNIF->setPalette(p);
  }
  AvisoNIF->hide();
  connect(Contrib, &ctl::Controlo::LostFocus, this, [this] { Contrib_LostFocus(); });
  legenda("Prazo Pgtº:", 3060, linha(7), 855);
  Txt1 = campo(QStringLiteral("Txt1"), 3960, linha(7), 615, true);
  Txt1->setAlinhamento(2);
  legenda("Dias", 4620, linha(7), 375);

  // Right column.
  constexpr int xr = 5280, wr = 1335, xv = 6660, wv = 2580;
  legenda("Telefone.......:", xr, linha(0), wr);
  Telef1 = campo(QStringLiteral("Telef1"), xv, linha(0), wv);
  legenda("Telefone.......:", xr, linha(1), wr);
  Telef2 = campo(QStringLiteral("Telef2"), xv, linha(1), wv);
  legenda("Telemovel....:", xr, linha(2), wr);
  Telem = campo(QStringLiteral("Telem"), xv, linha(2), wv);
  legenda("Fax................:", xr, linha(3), wr);
  Fax = campo(QStringLiteral("Fax"), xv, linha(3), wv);
  legenda("E-mail:", xr, linha(4), wr);
  Mail = campo(QStringLiteral("Mail"), xv, linha(4), wv);
  // The three amounts are panels, not entry boxes, so the user cannot type in them; they start at
  // zero in the kValor format.
  auto figura = [&](const char* nome, const char* texto, int i) {
    legenda(texto, xr, linha(i), wr);
    ctl::Nimbreluro* v = Painel(LA2, QString::fromLatin1(nome), QString(), xv, linha(i), wv, 315, kBranco);
    v->Font()->setName(QStringLiteral("MS Sans Serif"));
    v->Font()->setSize(8.25);
    v->setAlignment(ctl::kAlinhaDireita);
    v->setCaption(plat::Format(0, kValor));
    return v;
  };
  DEB = figura("DEB", "Débitos.........:", 5);
  CRE = figura("CRE", "Créditos........:", 6);
  SAD = figura("SAD", "Saldo C/c.....:", 7);

  Codigo->setTexto(QStringLiteral("0"));
  Txt1->setTexto(QStringLiteral("0"));

  // What is typed is what is stored: each box holds its field's width.
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Codigo>(*Codigo);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Prefixo>(*Prefix);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Nome>(*Nome);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Morada1>(*Mora1);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Morada2>(*Mora2);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Localidade>(*Loca);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Contribuinte>(*Contrib);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Telefone1>(*Telef1);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Telefone2>(*Telef2);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Telemovel>(*Telem);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Fax>(*Fax);
  ctl::LimitarAoCampo<kRegRecEnt, &RegRecEnt::Email>(*Mail);
  // Five characters, so 99999 at most. The limit is given by hand because PrazoPagamento is a
  // number in the record, not a text field with a width.
  Txt1->setMaxLength(5);

  // Arrow keys and Enter only move the focus; Combo1 and Txt1 are reached by mouse or Tab.
  vizinhos_ = {{Codigo, Codigo, Prefix, Prefix}, {Prefix, Codigo, Nome, Nome},   {Nome, Prefix, Mora1, Mora1},
               {Mora1, Nome, Mora2, Mora2},      {Mora2, Mora1, Loca, Loca},     {Loca, Mora2, Contrib, Contrib},
               {Contrib, Loca, Telef1, Telef1},  {Telef1, Contrib, Telef2, Telef2}, {Telef2, Telef1, Telem, Telem},
               {Telem, Telef2, Fax, Fax},        {Fax, Telem, Mail, Mail},       {Mail, Fax, Codigo, nullptr}};
  // The loop works from vizinhos_, so the table must be filled first. The box's pointer is copied
  // into t so that the handlers hold the box itself and not a reference to a table row.
  for (const Vizinhos& v : vizinhos_) {
    ctl::Txt* t = v.campo;
    connect(t, &ctl::Controlo::KeyDown, this, [this, t](qint16& k, qint16&) { Campo_KeyDown(t, k); });
    connect(t, &ctl::Controlo::KeyPress, this, [this, t](qint16& k) { Campo_KeyPress(t, k); });
  }
  // Each call places one box after another, so the pairs have to follow the chain in order. Combo1
  // and Txt1 take their places on either side of Contrib, though the arrow keys skip them.
  setTabOrder(Codigo, Prefix);
  for (auto [a, b] : {std::pair<QWidget*, QWidget*>{Prefix, Nome}, {Nome, Mora1}, {Mora1, Mora2}, {Mora2, Loca},
                      {Loca, Combo1}, {Combo1, Contrib}, {Contrib, Txt1}, {Txt1, Telef1}, {Telef1, Telef2},
                      {Telef2, Telem}, {Telem, Fax}, {Fax, Mail}})
    setTabOrder(a, b);
}

// ---- the grid ------------------------------------------------------------------------------

void TRC11::acrescentarLinha(const RegRecEnt& e) {
  // The header counts as a row, so the old row count is also the index of the new row: with the
  // header alone, Rows() is 1 and the entity goes to row 1.
  const int r = Grid1->Rows();
  Grid1->setRows(r + 1);
  plat::LinhaGrelha linha;
  // The cells follow the column order of the format string in carregar.
  linha.celula(e.Codigo);
  linha.celula(e.Nome);
  linha.celula(e.Morada1);
  linha.celula(e.Localidade);
  linha.celula(QString::number(e.codint));
  linha.celula(plat::Format(e.Tipo, QString()));
  linha.celula(nomeTipo(e.Tipo));
  Grid1->setLinha(r, linha);
  // Must come before the row number is stored: that number is the size after the addition, one
  // more than the entry's index, so the first entity gets 1.
  fichas_.push_back(e);
  Grid1->setRowData(r, qint64(fichas_.size()));  // the row's entity, whatever a sort or its cells do
}

// Undoes the plus one of acrescentarLinha and returns nullptr for the header, a row past the end
// or a number outside fichas_. The pointer leads into the vector, so it must not be kept across
// acrescentarLinha or carregar.
const RegRecEnt* TRC11::fichaDaLinha(int r) const {
  if (r < 1 || r >= Grid1->Rows()) return nullptr;
  const qint64 k = Grid1->RowData(r) - 1;
  return k >= 0 && k < qint64(fichas_.size()) ? &fichas_[size_t(k)] : nullptr;
}

// The one place that changes the entity of the form, so that entidade_ and its text copy in
// Label12 stay equal. Decisions are taken from entidade_, not from the label.
void TRC11::mudarEntidade(qint32 codint) {
  entidade_ = codint;
  Label12->setCaption(QString::number(codint));
}

void TRC11::carregar() {
  comum::CursorEspera();
  // Cuts the grid back to its header before fichas_ is emptied, so no row is left with a number
  // for an entry that is gone.
  Grid1->setRows(1);
  fichas_.clear();
  // In this format ^ centres a column and < aligns it left. Its seven columns must match kLarguras
  // and the cells written by acrescentarLinha.
  Grid1->setFormatString(QStringLiteral("^Código|<Nome|<Morada|<Localidade|codint|Tipo|<Tipo"));
  Grid1->setFixedCols(0);
  Grid1->setLeftCol(0);  // the code column shows: no fixed column to start after
  for (int c = 0; c < kColunas; ++c) Grid1->setColWidth(c, kLarguras[c]);
  std::vector<RegRecEnt> fichas;
  const QString erro = LerFichasEntidades(fichas);
  // Repainting is held back while the rows are added, so a long register is not redrawn once per
  // row.
  Grid1->setRedraw(false);
  for (const RegRecEnt& e : fichas)
    if (e.activa()) acrescentarLinha(e);
  Grid1->setRedraw(true);
  // With no entity in the form there is nothing to annul or save. Choosing a row enables both
  // buttons; starting a new entity enables only the save.
  Botao4->setEnabled(false);
  Botao2->setEnabled(false);
  comum::CursorNormal();
  // The message waits until the list is done and the cursor is back to normal. Whatever entities
  // were read before the error are listed all the same.
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
}

void TRC11::Grid1_DblClick() { escolherEntidade(); }

void TRC11::Grid1_KeyPress(qint16& tecla) {
  if (tecla == 13) escolherEntidade();
}

// A press on the header sorts every entity row by that column, then the ones to its right.
void TRC11::Grid1_MouseDown(int botao) {
  // Goes on only for button 1 on the header row with at least two entities, as Rows() counts the
  // header: 2 means a single entity and nothing to sort.
  if (botao != 1 || Grid1->MouseRow() != 0 || Grid1->Rows() <= 2) return;
  const int coluna = Grid1->MouseCol();
  if (coluna < 0 || coluna >= Grid1->Cols()) return;
  comum::CursorEspera();
  Grid1->setRow(1);
  Grid1->setCol(coluna);
  // The selected columns are the sort keys. A press on Nome, column 1, selects 1 to 6, so the
  // unseen codint and Tipo columns also take part in settling ties.
  Grid1->setColSel(Grid1->Cols() - 1);
  Grid1->setSort(plat::flexSortGenericAscending);
  comum::CursorNormal();
}

qint32 TRC11::entidadeNoForm() const { return entidade_; }

// Takes only the codint from the row and reads the fields again from the file, so that what was
// saved since the list was built is what appears.
void TRC11::escolherEntidade() {
  if (Grid1->Rows() <= 1) return;
  const int r = Grid1->Row();
  if (r < 1 || r >= Grid1->Rows()) return;
  const RegRecEnt* ficha = fichaDaLinha(r);
  const qint32 codint = ficha && ficha->codint > 0 ? ficha->codint : 0;
  if (codint == 0) return;
  comum::CursorEspera();
  RegRecEnt e;
  const QString erro = LerFichaEntidade(codint, e);
  // A record that comes back without a positive codint counts as not found, even with no error
  // text; the method then ends without a message.
  if (!erro.isEmpty() || e.codint <= 0) {
    // Nothing is loaded: the form keeps the entity it held, so no save writes stale fields here.
    comum::CursorNormal();
    if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  const std::pair<ctl::Txt*, const QString*> campos[] = {
      {Codigo, &e.Codigo},    {Prefix, &e.Prefixo},     {Nome, &e.Nome},           {Mora1, &e.Morada1},
      {Mora2, &e.Morada2},    {Loca, &e.Localidade},    {Contrib, &e.Contribuinte}, {Telef1, &e.Telefone1},
      {Telef2, &e.Telefone2}, {Telem, &e.Telemovel},    {Fax, &e.Fax},             {Mail, &e.Email}};
  for (auto [t, v] : campos) t->setTexto(*v);
  AvisoNIF->hide();  // told when a number is entered, not for what the file holds
  // Comes only after the read has succeeded, in step with the boxes: a save sends this codint
  // along with whatever they hold.
  mudarEntidade(codint);
  Txt1->setTexto(QString::number(e.PrazoPagamento));
  const QString tipo = nomeTipo(e.Tipo);
  // A kind without a name leaves the list with nothing selected, rather than showing the first
  // kind as if it were stored.
  Combo1->setCurrentIndex(tipo.isEmpty() ? -1 : kTipos.indexOf(tipo));
  Botao4->setEnabled(true);
  Botao2->setEnabled(true);
  // An earlier save may have left the caption at "Gravado".
  Botao2->setCaption(QStringLiteral("Gravar"));
  mostrarTotais(codint);
  comum::CursorNormal();
}

void TRC11::mostrarTotais(qint32 codint) {
  RegEntCcr t;
  // The totals come from a separate read. If it fails, the figures go blank but the entity stays
  // loaded and can still be changed.
  const QString erro = LerTotaisEntidade(codint, t);
  if (!erro.isEmpty()) {
    // No figures rather than wrong ones.
    for (ctl::Nimbreluro* f : {DEB, CRE, SAD}) f->setCaption(QString());
    comum::CursorNormal();
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  DEB->setCaption(plat::Format(t.Debitos, kValor));
  CRE->setCaption(plat::Format(t.Creditos, kValor));
  SAD->setCaption(plat::Format(t.saldo(), kValor));
}

// ---- new, save, annul ----------------------------------------------------------------------

void TRC11::Botao3_Click() {
  Botao2->setEnabled(true);
  Botao2->setCaption(QStringLiteral("Gravar"));
  comum::CursorEspera();
  QString codigo;
  // A failure here does not stop the new form: the message is shown, the boxes are cleared
  // regardless and the user can type a code.
  const QString erro = ProporCodigoEntidade(codigo);
  comum::CursorNormal();
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
  Codigo->setTexto(codigo);
  Prefix->setTexto(QStringLiteral("Exmº Sr."));
  for (ctl::Txt* t : {Nome, Mora1, Mora2, Loca, Contrib, Telef1, Telef2, Telem, Fax, Mail}) t->setTexto(QString());
  AvisoNIF->hide();
  // Zero marks the form as a new entity. Without this the next save would carry the codint of the
  // entity shown before.
  mudarEntidade(0);
  for (ctl::Nimbreluro* f : {DEB, CRE, SAD}) f->setCaption(plat::Format(0, kValor));
  Codigo->SetFocus();
  // A new entity is not in the file yet, so there is nothing to annul.
  Botao4->setEnabled(false);
}

void TRC11::Botao2_Click() {
  // The save can be asked for while the button is off, for instance by a direct call; nothing is
  // written then.
  if (!Botao2->isEnabled()) return;
  RegRecEnt f;
  f.codint = entidadeNoForm();
  f.Codigo = Codigo->Texto();
  f.Prefixo = Prefix->Texto();
  f.Nome = Nome->Texto();
  f.Morada1 = Mora1->Texto();
  f.Morada2 = Mora2->Texto();
  f.Localidade = Loca->Texto();
  f.Contribuinte = Contrib->Texto();
  f.Telefone1 = Telef1->Texto();
  f.Telefone2 = Telef2->Texto();
  f.Telemovel = Telem->Texto();
  f.Fax = Fax->Texto();
  f.Email = Mail->Texto();
  // The reverse of nomeTipo: "Fornecedor", at index 1, is stored as 2, and an empty selection,
  // index -1, as 0.
  f.Tipo = float(Combo1->currentIndex() + 1);
  comum::CursorEspera();
  // The payment term goes over as typed text, so a bad one can be refused there instead of being
  // turned into a number here.
  const GravacaoEntidade r = GravarEntidade(f, Txt1->Texto());
  comum::CursorNormal();
  if (!r.ok) {
    // "Gravar" stays as it was, so the save can be tried again.
    plat::MsgBox(r.erro, r.recusada ? plat::vbExclamation : plat::vbCritical);
    // An occupied code sends the user back to Codigo and any other refusal to Txt1. A failure that
    // is not a refusal leaves the focus alone.
    if (r.codigoOcupado) Codigo->SetFocus();
    else if (r.recusada) Txt1->SetFocus();
    return;
  }
  // The row is built from the record returned and not from f, whose codint was set to 0 for a new
  // entity: escolherEntidade ignores a row with codint 0.
  if (r.nova) acrescentarLinha(r.registo);
  Botao2->setCaption(QStringLiteral("Gravado"));
  // Stays off until an entity is chosen or a new one is started, so a second press does not save
  // the same form twice.
  Botao2->setEnabled(false);
  Botao3->SetFocus();
}

void TRC11::Botao4_Click() {
  const qint32 codint = entidadeNoForm();
  if (codint <= 0) return;
  comum::CursorEspera();
  const QString erro = AnularEntidade(codint);
  comum::CursorNormal();
  if (!erro.isEmpty()) {
    // Still active in the file: its row stays.
    plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  // Looks for the row by codint because the current row may no longer be that of the entity in the
  // form: the user can move in the grid, or sort it, after loading.
  for (int r = 1; r < Grid1->Rows(); ++r) {
    const RegRecEnt* ficha = fichaDaLinha(r);
    if (!ficha || ficha->codint != codint) continue;
    // When the header and one entity are left, the grid is cut back to the header; otherwise just
    // that row goes. fichas_ keeps its entry in both cases, as erasing it would shift the numbers
    // held by the other rows.
    if (Grid1->Rows() == 2) Grid1->setRows(1);
    else Grid1->RemoveItem(r);
    break;
  }
}

void TRC11::Botao1_Click() {
  hide();
  close();
}

// ---- keys and the code check ---------------------------------------------------------------

void TRC11::Campo_KeyDown(ctl::Txt* campo, qint16 tecla) {
  // 38 is the up arrow and 40 the down arrow.
  if (tecla != 38 && tecla != 40) return;
  for (const Vizinhos& v : vizinhos_)
    if (v.campo == campo) {
      ctl::Txt* alvo = tecla == 38 ? v.acima : v.abaixo;
      // A box that is its own neighbour keeps the focus, as Codigo does on the up arrow. On the
      // down arrow Mail goes round to Codigo.
      if (alvo != campo) alvo->SetFocus();
      return;
    }
}

void TRC11::Campo_KeyPress(ctl::Txt* campo, qint16& tecla) {
  if (tecla != 13) return;
  // Enter in Codigo also checks the code, so it does not go through the table like the other
  // boxes.
  if (campo == Codigo) {
    Codigo_KeyPress(tecla);
    return;
  }
  for (const Vizinhos& v : vizinhos_)
    if (v.campo == campo) {
      if (v.enter) v.enter->setFocus(Qt::OtherFocusReason);
      else if (Botao2->isEnabled()) Botao2->SetFocus();  // from Mail
      return;
    }
}

// Runs each time the box loses the focus, so a corrected number takes the notice away again.
// Botao2_Click does not look at the notice.
void TRC11::Contrib_LostFocus() { AvisoNIF->setVisible(!comum::NIFValido(Contrib->Texto())); }

void TRC11::Codigo_KeyPress(qint16& tecla) {
  if (tecla != 13) return;
  // The focus moves on before the check because the check may send it back to Codigo; in the
  // opposite order this line would undo that.
  Prefix->SetFocus();
  verificarCodigo();
}

// The typed code against the listed entities: another entity's code asks whether to load it.
void TRC11::verificarCodigo() {
  comum::CursorEspera();
  const QString codigo = Codigo->Texto();
  for (int r = 1; r < Grid1->Rows(); ++r) {
    const RegRecEnt* ficha = fichaDaLinha(r);
    if (!ficha || ficha->Codigo != codigo) continue;
    // An entity's own code is no clash, so the search goes on in case another row has it too. For
    // a new entity entidade_ is 0 and this does not match a listed codint above zero.
    if (ficha->codint == entidade_) {
      Prefix->SetFocus();
      continue;
    }
    comum::CursorNormal();
    const int resposta =
        plat::MsgBox(QStringLiteral("Código já atribuído.\r\n\r\nDeseja chamar esta ficha?"), plat::vbYesNo);
    if (resposta == plat::vbYes) {
      // The row is checked against the grid again once the message has been answered, before it is
      // used.
      if (r < Grid1->Rows()) {
        // escolherEntidade works on the current row, so the match has to be made current first.
        Grid1->setRow(r);
        escolherEntidade();
      }
      return;
    }
    // The loop does not end at a "No": the focus returns to Codigo, and a further row with the
    // same code would ask again.
    Codigo->SetFocus();
    comum::CursorEspera();
  }
  comum::CursorNormal();
}

// ---- layout --------------------------------------------------------------------------------

// From the design places, so a second resize to one size changes nothing; only while the
// widened title still fits the window.
void TRC11::dispor() {
  // Qt gives pixels while the design places are in twips, so both sides are converted before the
  // differences are taken.
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  const int dx = w - kLargura, dy = h - kAltura;
  if (kPainelL + kPainelW + dx > w) return;
  // Both margins of 120 are kept: a window 12000 wide gives dx = 2400 and a panel of 11760. The
  // floor of zero stops a very small window from giving a negative width.
  const int largura = std::max(0, kPainelW + dx);
  LA1->Move(kPainelL, kLA1T, largura, kLA1H);
  LA2->Move(kPainelL, kLA2T, largura, kLA2H);
  // LA3 takes all the extra height and LA4 moves down by the same amount. At a height of 9000, dy
  // is 1800: LA3 becomes 3960 high and LA4 starts at 8160 and ends at 8880, still 120 from the
  // bottom.
  LA3->Move(kPainelL, kLA3T, largura, std::max(0, kLA3H + dy));
  LA4->Move(kPainelL, kLA4T + dy, largura, kLA4H);
  // Grows by the same dx and dy as LA3, so the space between the grid and the panel's edges stays
  // as designed.
  Grid1->setGeometry(plat::twipsRect(kGridL, kGridT, std::max(0, kGridW + dx), std::max(0, kGridH + dy)));
  Label13->setGeometry(plat::twipsRect(kLabel13L, kLabel13T, std::max(0, kLabel13W + dx), 255));
  ctl::Botao* botoes[4] = {Botao4, Botao3, Botao2, Botao1};
  // The buttons keep their size and move with the right edge: with dx = 2400 Botao1 goes to 9945
  // and ends at 11640, again 120 short of the panel's edge.
  for (int i = 0; i < 4; ++i) botoes[i]->Move(kBotaoL[i] + dx, kBotaoT, kBotaoW, kBotaoH);
}

}  // namespace terceiros
