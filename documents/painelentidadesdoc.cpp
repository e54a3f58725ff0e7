/*
 * Lets the user pick the entity for a document from a grid, or create or change one in an editor
 * laid over it. The grid and the map fichas_ are filled together, and each row's RowData holds the
 * codint that leads to its record in the map, so sorting cannot mix entities up. Confirming,
 * double-clicking, Enter, a typed code and a successful save all end in escolherLinhaActual, which
 * hands the current row's record to the form and then opens the line editor. In the editor,
 * entidadeEditor_ tells a save whether it creates (0) or changes an entity.
 */
#include "documents/painelentidadesdoc.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/nib.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/limitecampo.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/imagem.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

namespace {

// Columns: code, name, two address lines, place, then hidden codint, tax number, prefix, kind.
constexpr int kColNome = 1, kColunas = 9;
// Zero widths hide the last four columns. The order must match the format string in PreencherLista
// and the cells added in preencherLinha.
constexpr int kLarguras[kColunas] = {1000, 3500, 2800, 2800, 2800, 0, 0, 0, 0};
// Position plus 1 is the stored kind: Tipo 2 selects index 1 when loaded, and index 1 is saved as
// 2. Reordering the entries would change the meaning of stored records.
const QStringList kTipos = {QStringLiteral("Cliente / Patrocinador"), QStringLiteral("Fornecedor"),
                            QStringLiteral("Estado")};

// The codint a row keeps: 0 for none.
qint32 numeroEntidade(const plat::Grelha& g, int r) {
  // Checked in 64 bits before narrowing, so an out-of-range value gives 0 instead of wrapping
  // round to some other entity's number.
  const qint64 v = g.RowData(r);
  return v >= 1 && v <= std::numeric_limits<qint32>::max() ? qint32(v) : 0;
}

EntidadeDocumento entidadeDe(const terceiros::RegRecEnt& e) {
  EntidadeDocumento d;
  d.codigo = e.Codigo;
  d.nome = e.Nome;
  d.morada1 = e.Morada1;
  d.morada2 = e.Morada2;
  d.localidade = e.Localidade;
  d.contribuinte = e.Contribuinte;
  d.prefixo = e.Prefixo;
  d.codint = QString::number(e.codint);
  d.tipo = plat::Format(e.Tipo, QString());
  return d;
}

// Used both to fill the list and to refresh a row after a save, so the grid and fichas_ stay in
// step. Cells are appended in column order, so none may be skipped.
void preencherLinha(plat::Grelha& g, int r, const terceiros::RegRecEnt& e,
                    std::map<qint32, EntidadeDocumento>& fichas) {
  plat::LinhaGrelha l;
  l.celula(e.Codigo);
  l.celula(e.Nome);
  l.celula(e.Morada1);
  l.celula(e.Morada2);
  l.celula(e.Localidade);
  l.celula(QString::number(e.codint));
  l.celula(e.Contribuinte);
  l.celula(e.Prefixo);
  l.celula(plat::Format(e.Tipo, QString()));
  g.setLinha(r, l);
  // A codint below 1 is kept as 0 and gets no entry in fichas_, so such a row is shown but cannot
  // be chosen.
  g.setRowData(r, std::max<qint32>(0, e.codint));
  if (e.codint >= 1) fichas[e.codint] = entidadeDe(e);
}

}  // namespace

// Builds both panels as children of the form, which also owns this object. Either callback may be
// empty, as each is tested before it is called.
PainelEntidadesDoc::PainelEntidadesDoc(QWidget& janela, std::function<void(const EntidadeDocumento&)> escolher,
                                       std::function<void()> abrirLinha)
    : QObject(&janela), janela_(janela), escolher_(std::move(escolher)), abrirLinha_(std::move(abrirLinha)) {
  using namespace janelas;
  // One shadow box for the form's pop-up panels: the form's own when it made it first.
  SB1 = janela.findChild<plat::Imagem*>(QStringLiteral("SB1"), Qt::FindDirectChildrenOnly);
  if (!SB1) SB1 = CaixaSombra(&janela);
  // The editor opens over the list, so it has a shadow of its own: closing it hides sb2 and leaves
  // the list's shadow in place.
  sb2 = CaixaSombra(&janela);
  sb2->setObjectName(QStringLiteral("sb2"));

  // ---- the list ----
  FrameEnt = Painel(&janela, QStringLiteral("FrameEnt"), QString(), 0, 0, 11055, 6975);
  Lab7 = Titulo(FrameEnt, QStringLiteral("Lab7"),
                QStringLiteral("Faça duplo clique sobre a entidade a quem efectuar Recibo"), 120, 120, 9495, 435, 9);
  BtImg4 = BotaoImagem(FrameEnt, QStringLiteral("BtImg4"), QStringLiteral("Ajuda"), 9735, 120, 1200, 435);
  LB9 = Painel(FrameEnt, QStringLiteral("LB9"), QString(), 120, 675, 10815, 5505);
  Grid2 = new plat::Grelha(LB9);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  Grid2->setGeometry(plat::twipsRect(60, 60, 10695, 5385));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  Grid2->setFont(f);
  Grid2->setSelectionMode(1);
  Grid2->setForeColor(kAzul);
  Grid2->setForeColorFixed(kAzul);
  Botao13 = BotaoImagem(FrameEnt, QStringLiteral("Botao13"), QStringLiteral("Criar Nova Entidade"), 1200, 6330,
                        2295, 495);
  BtImg3 = BotaoImagem(FrameEnt, QStringLiteral("BtImg3"), QStringLiteral("Alterar Ficha Entidade"), 3615, 6330,
                       2295, 495);
  Botao7 = BotaoImagem(FrameEnt, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), 6030, 6330, 1815, 495);
  Botao8 = BotaoImagem(FrameEnt, QStringLiteral("Botao8"), QStringLiteral("Confirmar"), 7965, 6330, 1815, 495);

  // ---- the editor ----
  LA2 = Painel(&janela, QStringLiteral("LA2"), QString(), 0, 0, 6495, 6615);
  Nimbreluro3 = Titulo(LA2, QStringLiteral("Nimbreluro3"), QStringLiteral("Criar Ficha Nova de Entidade"), 120, 120,
                       6255, 435, 9);
  // Captions are named Label34, Label35 and so on in the order of the calls below, so a caption
  // inserted midway renames all those after it.
  int n = 34;
  // Top of editor row i in twips: row 7 is at 720 + 390 × 7 = 3450. Captions sit 45 lower to line
  // up with the text in their boxes.
  auto linha = [](int i) { return 720 + 390 * i; };
  auto legenda = [&](const char* texto, int left, int i, int width) {
    return Rotulo(LA2, QStringLiteral("Label%1").arg(n++), QString::fromUtf8(texto), left, linha(i) + 45, width, 255);
  };
  auto campo = [&](const char* nome, int left, int i, int width, bool soNumero = false) {
    ctl::Txt* t = CaixaTexto(LA2, QString::fromLatin1(nome), left, linha(i), width, 315, soNumero);
    t->setBackcolor(0x00FFFFFF);
    t->setForeColor(kAzul);
    return t;
  };
  constexpr int xl = 240, wl = 1335, xc = 1620, wc = 4635;
  legenda("Código..........:", xl, 0, wl);
  Codigo = campo("Codigo", xc, 0, 1575);
  legenda("Prefixo..........:", xl, 1, wl);
  Prefix = campo("Prefix", xc, 1, 2535);
  legenda("Nome............:", xl, 2, wl);
  Nome = campo("Nome", xc, 2, wc);
  legenda("Morada.........:", xl, 3, wl);
  Mora1 = campo("Mora1", xc, 3, wc);
  Mora2 = campo("Mora2", xc, 4, wc);
  legenda("Localidade...:", xl, 5, wl);
  Loca = campo("Loca", xc, 5, wc);
  legenda("Tipo Ent.........:", xl, 6, wl);
  Combo2 = Lista(LA2, QStringLiteral("Combo2"), kTipos, xc, linha(6), 2535, 315);
  legenda("Contribuinte..:", xl, 7, wl);
  Txt4 = campo("Txt4", xc, 7, 1575);
  legenda("Prazo Pgtº:", 3435, 7, 975);
  Txt5 = campo("Txt5", 4440, 7, 735, true);
  Txt5->setAlinhamento(2);
  Txt5->setTexto(QStringLiteral("0"));
  // The payment term is limited here by hand because it goes to the save as text, apart from the
  // record, and so has no field width to take below.
  Txt5->setMaxLength(5);
  legenda("Dias", 5235, 7, 495);
  legenda("Telefone.......:", xl, 8, wl);
  Telef1 = campo("Telef1", xc, 8, 2535);
  legenda("Telefone.......:", xl, 9, wl);
  Telef2 = campo("Telef2", xc, 9, 2535);
  legenda("Telemóvel....:", xl, 10, wl);
  Telem = campo("Telem", xc, 10, 2535);
  legenda("Fax................:", xl, 11, wl);
  Fax = campo("Fax", xc, 11, 2535);
  legenda("E-mail...........:", xl, 12, wl);
  Mail = campo("Mail", xc, 12, wc);
  BtImg2 = BotaoImagem(LA2, QStringLiteral("BtImg2"), QStringLiteral("Gravar"), 1560, 5910, 1575, 495);
  BtImg1 = BotaoImagem(LA2, QStringLiteral("BtImg1"), QStringLiteral("Voltar"), 3360, 5910, 1575, 495);
  LA2->hide();

  // What is typed is what is stored: each box holds its field's width.
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Codigo>(*Codigo);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Prefixo>(*Prefix);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Nome>(*Nome);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Morada1>(*Mora1);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Morada2>(*Mora2);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Localidade>(*Loca);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Contribuinte>(*Txt4);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Telefone1>(*Telef1);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Telefone2>(*Telef2);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Telemovel>(*Telem);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Fax>(*Fax);
  ctl::LimitarAoCampo<terceiros::kRegRecEnt, &terceiros::RegRecEnt::Email>(*Mail);

  // Passing this as the context object drops the connection when the panel object is destroyed, so
  // no handler runs on a dead one.
  auto clique = [this](ctl::Controlo* c, void (PainelEntidadesDoc::*h)()) {
    connect(c, &ctl::Controlo::Click, this, [this, h] { (this->*h)(); });
  };
  clique(Botao8, &PainelEntidadesDoc::Botao8_Click);
  clique(Botao7, &PainelEntidadesDoc::Botao7_Click);
  clique(Botao13, &PainelEntidadesDoc::Botao13_Click);
  clique(BtImg3, &PainelEntidadesDoc::BtImg3_Click);
  clique(BtImg4, &PainelEntidadesDoc::BtImg4_Click);
  clique(BtImg2, &PainelEntidadesDoc::BtImg2_Click);
  clique(BtImg1, &PainelEntidadesDoc::BtImg1_Click);
  connect(Grid2, &plat::Grelha::DblClick, this, [this] { Grid2_DblClick(); });
  connect(Grid2, &plat::Grelha::KeyPress, this, [this](qint16& k) { Grid2_KeyPress(k); });
  connect(Grid2, &plat::Grelha::MouseDown, this, [this](int b, int, double, double) { Grid2_MouseDown(b); });
  connect(Txt4, &ctl::Controlo::LostFocus, this, [this] { Txt4_LostFocus(); });
}

// ---- the list ------------------------------------------------------------------------------

void PainelEntidadesDoc::PreencherTipos() {
  // The constructor has already given the list its kinds; without the clear they would appear
  // twice, and carregarEditor, which checks against the entry count, would accept kinds up to 6.
  Combo2->clear();
  Combo2->addItems(kTipos);
  Combo2->setCurrentIndex(0);
}

// Rebuilds the grid and fichas_ from the stored entities, keeping only active ones of the client
// kind. Redraw stays off meanwhile, so the half-filled and unsorted states are not painted.
void PainelEntidadesDoc::PreencherLista() {
  comum::CursorEspera();
  Grid2->setRedraw(false);
  Grid2->setRows(1);
  Grid2->setFormatString(QStringLiteral("^Código|<Nome|<Morada|<|<Localidade|codint|ncontr|prefix|tp"));
  Grid2->setFixedCols(0);
  for (int c = 0; c < kColunas; ++c) Grid2->setColWidth(c, kLarguras[c]);
  // Emptied along with the rows, so that no record from an earlier fill can still be chosen.
  fichas_.clear();
  std::vector<terceiros::RegRecEnt> fichas;
  const QString erro = terceiros::LerFichasEntidades(fichas);
  int linhas = 0;
  // The first pass only counts, so the grid is sized once. The second must apply the same test:
  // with 3 matches among 5 records the grid gets 4 rows, header included, and r runs from 1 to 3.
  for (const terceiros::RegRecEnt& e : fichas)
    if (e.activa() && e.Tipo == terceiros::kEntidadeCliente) ++linhas;
  Grid2->setRows(linhas + 1);
  int r = 1;
  for (const terceiros::RegRecEnt& e : fichas)
    if (e.activa() && e.Tipo == terceiros::kEntidadeCliente) preencherLinha(*Grid2, r++, e, fichas_);
  if (linhas >= 2) ordenar(kColNome);
  // Preselects the first entity in name order, so Enter or "Confirmar" works at once. An empty
  // list has no row 1 to select.
  if (linhas >= 1) Grid2->setRow(1);
  Grid2->setLeftCol(0);
  Grid2->setRedraw(true);
  comum::CursorNormal();
  // Reported last, once redraw and the cursor are restored, so the message does not appear over a
  // frozen grid. Records read before the error are still listed.
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
}

// Needs at least one entity row, because it selects row 1; its callers sort only when there are
// two or more. Row 1 is made current, so an earlier selection is not kept.
void PainelEntidadesDoc::ordenar(int coluna) {
  Grid2->setRow(1);  // a single row: every row is sorted
  Grid2->setCol(coluna);
  Grid2->setSort(plat::flexSortGenericAscending);
}

void PainelEntidadesDoc::MostrarLista() {
  janelas::Centrar(FrameEnt);
  janelas::MostrarPainel(SB1, FrameEnt, janela_);
  Grid2->setFocus(Qt::OtherFocusReason);
}

void PainelEntidadesDoc::Grid2_MouseDown(int botao) {
  // Recorded on every press, before the returns below, because the double-click handler gets no
  // position and relies on where the last press fell.
  premidoCabecalho_ = Grid2->MouseRow() == 0;
  // Two rows or fewer means the header and at most one entity, so there is nothing to sort.
  if (botao != 1 || Grid2->MouseRow() != 0 || Grid2->Rows() <= 2) return;
  const int coluna = Grid2->MouseCol();
  // A press beyond the last column can still count as the header row, so the column is checked
  // before it is used.
  if (coluna < 0 || coluna >= Grid2->Cols()) return;
  comum::CursorEspera();
  ordenar(coluna);
  comum::CursorNormal();
}

// A double click on the header row sorts it; only one on an entity chooses.
void PainelEntidadesDoc::Grid2_DblClick() {
  if (premidoCabecalho_) return;
  escolherLinhaActual();
}

void PainelEntidadesDoc::Grid2_KeyPress(qint16& tecla) {
  if (tecla == 13) escolherLinhaActual();
}

void PainelEntidadesDoc::Botao8_Click() { escolherLinhaActual(); }

// Without an entity row nothing is chosen, as each step that fails is passed over; the
// list still closes on the line editor.
void PainelEntidadesDoc::escolherLinhaActual() {
  // The entity goes to the form before the line editor opens, so the new line starts on a document
  // that already has it. The panel and its shadow are hidden in between, and the cursor is back to
  // normal before the callback runs.
  comum::CursorEspera();
  // The row's own entity, wherever a sort has put the row.
  const int r = Grid2->Row();
  // The header row, or no row at all, gives the end iterator. So does a row whose number is 0,
  // since fichas_ holds only numbers from 1 up.
  const auto f = r >= 1 && r < Grid2->Rows() ? fichas_.find(numeroEntidade(*Grid2, r)) : fichas_.end();
  if (f != fichas_.end() && escolher_) escolher_(f->second);
  FrameEnt->hide();
  SB1->hide();
  comum::CursorNormal();
  if (abrirLinha_) abrirLinha_();
}

// The comparison is exact, case and spaces included. When two entities share a code, the first in
// the list's present sort order wins.
bool PainelEntidadesDoc::EscolherPorCodigo(const QString& codigo) {
  comum::CursorEspera();
  for (int r = 1; r < Grid2->Rows(); ++r) {
    const auto f = fichas_.find(numeroEntidade(*Grid2, r));
    if (f == fichas_.end() || f->second.codigo != codigo) continue;
    // The row must be made current first, because escolherLinhaActual works on the current row. It
    // also restores the cursor, which is why this path does not.
    Grid2->setRow(r);
    escolherLinhaActual();
    return true;
  }
  comum::CursorNormal();
  return false;
}

// Closes the list without calling escolher_, so the form keeps the entity it had, yet the line
// editor still opens as it does after a choice.
void PainelEntidadesDoc::Botao7_Click() {
  FrameEnt->hide();
  SB1->hide();
  if (abrirLinha_) abrirLinha_();
}

void PainelEntidadesDoc::BtImg4_Click() {
  // The help service is optional; without it the button does nothing.
  if (janelas::Servicos().ajuda) janelas::Servicos().ajuda(QStringLiteral("ajuda\\rec11.rtf"), &janela_);
}

void PainelEntidadesDoc::Centrar() {
  // Both panels are centred even while hidden. Only a panel already on screen goes through
  // MostrarPainel below, so resizing the form cannot bring up a closed one.
  for (QWidget* p : {static_cast<QWidget*>(FrameEnt), static_cast<QWidget*>(LA2)}) janelas::Centrar(p);
  // A shadow that shows follows its panel.
  if (LA2->isVisible() && sb2->isVisible()) janelas::MostrarPainel(sb2, LA2, janela_);
  else if (FrameEnt->isVisible() && SB1->isVisible()) janelas::MostrarPainel(SB1, FrameEnt, janela_);
}

// ---- the editor ----------------------------------------------------------------------------

void PainelEntidadesDoc::mostrarEditor() {
  janelas::Centrar(LA2);
  janelas::MostrarPainel(sb2, LA2, janela_);
  // A new entity already has its proposed code, so typing starts at the name.
  Nome->SetFocus();
}

void PainelEntidadesDoc::Botao13_Click() {
  // 0 marks a new entity; the save passes it on as the record's codint.
  entidadeEditor_ = 0;
  carregado_ = false;
  comum::CursorEspera();
  QString codigo;
  const QString erro = terceiros::ProporCodigoEntidade(codigo);
  comum::CursorNormal();
  // Failing to propose a code is reported but does not stop the creation: the editor still opens
  // and the code can be typed.
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
  Codigo->setTexto(codigo);
  mostrarEditor();
}

// Each "Alterar" loads the entity as stored, also a second time on the same row: what was
// typed and not saved is dropped rather than saved over a newer record unseen.
void PainelEntidadesDoc::BtImg3_Click() {
  // The row's own entity, wherever a sort has put the row.
  const int r = Grid2->Row();
  const qint32 codint = r >= 1 && r < Grid2->Rows() ? numeroEntidade(*Grid2, r) : 0;
  if (codint == 0) {
    // The editor keeps the entity it holds, so a save never lands on another number.
    plat::MsgBox(QStringLiteral("Clique sobre a entidade a alterar 1º"), plat::vbInformation);
    return;
  }
  // Set before the load, which takes the number from here. If the load fails it resets this to 0
  // and leaves carregado_ false, so the editor stays closed.
  entidadeEditor_ = codint;
  carregarEditor();
  if (carregado_) mostrarEditor();
}

void PainelEntidadesDoc::carregarEditor() {
  // Cleared first, so every early return below counts as not loaded.
  carregado_ = false;
  const qint32 codint = entidadeEditor_;
  if (codint == 0) return;
  comum::CursorEspera();
  terceiros::RegRecEnt e;
  const QString erro = terceiros::LerFichaEntidade(codint, e);
  comum::CursorNormal();
  // A read without an error is still refused when the record carries another number, so one
  // entity's data cannot be saved under the number of another.
  if (!erro.isEmpty() || e.codint != codint) {
    // Nothing loaded: the editor is not offered on fields of another entity.
    entidadeEditor_ = 0;
    if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbCritical);
    return;
  }
  const std::pair<ctl::Txt*, const QString*> campos[] = {
      {Codigo, &e.Codigo},       {Prefix, &e.Prefixo},     {Nome, &e.Nome},       {Mora1, &e.Morada1},
      {Mora2, &e.Morada2},       {Loca, &e.Localidade},    {Txt4, &e.Contribuinte}, {Telef1, &e.Telefone1},
      {Telef2, &e.Telefone2},    {Telem, &e.Telemovel},    {Fax, &e.Fax},         {Mail, &e.Email}};
  for (auto [t, v] : campos) t->setTexto(*v);
  Txt5->setTexto(QString::number(e.PrazoPagamento));
  // A stored kind outside the list leaves the list's choice as it was.
  if (e.Tipo == std::floor(e.Tipo) && e.Tipo >= 1 && e.Tipo <= float(Combo2->count()))
    Combo2->setCurrentIndex(int(e.Tipo) - 1);
  carregado_ = true;
}

void PainelEntidadesDoc::Txt4_LostFocus() {
  // This only warns: the text stays and the focus is not pulled back.
  if (!comum::NIFValido(Txt4->Texto())) plat::MsgBox(QStringLiteral("Nº Contribuinte inválido."), plat::vbCritical);
}

void PainelEntidadesDoc::BtImg1_Click() {
  // Only the editor closes; the list beneath it stays open for a choice.
  LA2->hide();
  sb2->hide();
}

void PainelEntidadesDoc::BtImg2_Click() {
  terceiros::RegRecEnt f;
  // 0 asks for a new entity, any other value for a change to that one.
  f.codint = entidadeEditor_;
  f.Codigo = Codigo->Texto();
  f.Prefixo = Prefix->Texto();
  f.Nome = Nome->Texto();
  f.Morada1 = Mora1->Texto();
  f.Morada2 = Mora2->Texto();
  f.Localidade = Loca->Texto();
  f.Contribuinte = Txt4->Texto();
  f.Telefone1 = Telef1->Texto();
  f.Telefone2 = Telef2->Texto();
  f.Telemovel = Telem->Texto();
  f.Fax = Fax->Texto();
  f.Email = Mail->Texto();
  // With no kind selected currentIndex is -1, which max raises to 0, so the entity is saved as
  // kind 1.
  f.Tipo = float(std::max(0, Combo2->currentIndex()) + 1);
  comum::CursorEspera();
  // The payment term goes in as typed, leaving its check to the save; that is why a refusal not
  // caused by the code moves the focus to Txt5.
  const terceiros::GravacaoEntidade g = terceiros::GravarEntidade(f, Txt5->Texto());
  comum::CursorNormal();
  if (!g.ok) {
    // The editor stays open with what was typed, so the save can be tried again.
    plat::MsgBox(g.erro, g.recusada ? plat::vbExclamation : plat::vbCritical);
    // An occupied code sends the focus to the code box and any other refusal to the payment term.
    // A failure that is no refusal leaves the focus alone.
    if (g.codigoOcupado) Codigo->SetFocus();
    else if (g.recusada) Txt5->SetFocus();
    return;
  }
  // Row of the saved entity, -1 while none is found.
  int r = -1;
  if (g.nova) {
    // Rows are counted from 0, so the old count is the index of the added one: with 4 rows the new
    // entity goes to row 4. It stays at the end until the next sort.
    r = Grid2->Rows();
    Grid2->setRows(r + 1);
  } else {
    // Looked up by codint rather than taken from the current row, since a row's position changes
    // with every sort.
    for (int i = 1; i < Grid2->Rows() && r < 0; ++i)
      if (numeroEntidade(*Grid2, i) == g.codint) r = i;
  }
  if (r >= 1) {
    // Filled from the record the save returned rather than from the boxes, so the list and fichas_
    // show what was stored.
    preencherLinha(*Grid2, r, g.registo, fichas_);
    Grid2->setRow(r);
  }
  entidadeEditor_ = 0;
  LA2->hide();
  sb2->hide();
  // A saved entity is also chosen for the document. This relies on the row made current above, and
  // it closes the list and opens the line editor as well.
  escolherLinhaActual();
}

}  // namespace documentos
