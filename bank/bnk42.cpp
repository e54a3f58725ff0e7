/*
 * Serves three windows on the journal of bank movements: one consults valid movements, one lists
 * annulled ones and can restore them, and one annuls a valid one. The Desenho chosen by v_
 * supplies the captions, sizes and switches. The user sets the filter in Frame1, Botao2_Click runs
 * the query and fills Grid1, and LV1_Click prints what the grid still holds. consulta_ keeps the
 * query result, and each grid row carries its index there plus one. Queries and listings run
 * inside correr, while ocupado_ holds off sorting, annulling and restoring.
 */
#include "bank/bnk42.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

#include "bank/ficheiros/contasbancarias.h"
#include "bank/ficheiros/diariomovimentos.h"
#include "bank/listagemmovimentos.h"
#include "bank/ficheiros/parametrosbanco.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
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
#include "printing/envio.h"

namespace banco {

namespace {

// What tells the three windows apart.
struct Desenho {
  const char* nome;
  const char* titulo;           // Lm1 and the window title
  const char* tituloFiltro;     // the query panel's title
  const char* tituloImpressao;  // the print panel's title
  const char* consultar;        // Botao2
  const char* novaConsulta;     // Botao4
  const char* formato;          // the grid's titles
  float sit;                    // the status listed
  bool tipos;                   // kind lists and totals
  bool colunaProgramador;       // "CodInt" shown to the developer operator
  bool ordenarTitulos;          // a press on the titles sorts
  bool sombraNovaConsulta;      // the query panel shown again with its shadow
  bool sombraImpressao;         // the print panel with its shadow, closed after a direct print
  bool listagemAnulados;        // the listing's title
  bool maximizada;              // else its design size, centred
  bool grelhaCentrada;          // else it moves right by half the extra width
  int largura, altura;          // design size (twips)
};

// desenho() uses the enum value as the index, so the rows must stand in the enum's order. Values
// match fields by position, and two swapped bools still compile, so a new field needs care in
// every row.
constexpr Desenho kDesenhos[] = {
    {"BNK42", "Diário de Movimentos", "Consultar Diário de Movimentos", "Imprimir Diário de Movimentos",
     "Consultar", "Nova Consulta",
     ">N_Reg|^Data Mov.|^Dava Valor|CodInt|NºConta|Banco|Movimento|<NºDoc|>Débito|>Crédito|Sit|Data|D|C",
     kMovBancarioValido, true, true, true, false, false, false, true, false, 12000, 9000},
    {"BNK64", "Registos Anulados", "Consultar Registos", "Imprimir Listagem", "Consultar", "Nova Consulta",
     ">NºReg|^Data Mov.|^Dava Valor|CodInt|NºConta|Banco|Movimento|<NºDoc|>Débito|>Crédito|Sit|Data",
     kMovBancarioAnulado, true, false, false, false, true, true, true, true, 12000, 9000},
    {"BNK62", "Anular um Registo no Diário de Movimentos", "Procurar Registo a Anular",
     "Imprimir Diário de Movimentos", "Procurar", "Nova Pesquisa",
     ">N_Reg|^Data Mov.|^Dava Valor|CodInt|NºConta|Banco|Movimento|<NºDoc|>Débito|>Crédito|Sit|data",
     kMovBancarioValido, false, false, false, true, true, false, false, false, 12000, 8055},
};

const Desenho& desenho(VarianteMovimentos v) { return kDesenhos[int(v)]; }

QString u(const char* s) { return QString::fromUtf8(s); }

// Indexed by grid column in carregar, so a format string may have at most the 14 titles that BNK42
// has. Width 0 hides a column but keeps its cells: CodInt at index 3, and everything from Sit at
// index 10 on.
constexpr int kLarguras[] = {800, 1000, 1000, 0, 1300, 2500, 1200, 1100, 1100, 1100, 0, 0, 0, 0};
constexpr int kBotaoL = 1455, kBotaoA = 615, kPainelBotaoL = 1575;
constexpr int kGrelhaL = 11655, kGrelhaA = 7095;
constexpr quint32 kVerde = 0x0000FF00;
const QString kAnularRegisto = QStringLiteral("Anular Registo Nº ");

}  // namespace

// v_ is set before the body runs, because criarControlos, carregar and dispor all look up their
// Desenho through it.
JanelaMovimentos::JanelaMovimentos(VarianteMovimentos v, QWidget* parent) : JanelaTrabalho(parent), v_(v) {
  const Desenho& d = desenho(v_);
  janelas::PrepararJanela(*this, u(d.nome), d.largura, d.altura);
  setWindowTitle(u(d.titulo));
  if (d.maximizada) plat::maximizar(*this);
  criarControlos();
  carregar();
  // After the load, whose grid set-up moves the current cell: the button keeps its design
  // caption until the user's first move.
  connect(Grid1, &plat::Grelha::RowColChange, this, [this] { Grid1_RowColChange(); });
  dispor();
}

// Controls a variant does not use are not created: the total labels and the combos need d.tipos,
// Label3 and Botao9 need Anulacao. Code that touches them elsewhere must test the same condition
// or the pointer.
void JanelaMovimentos::criarControlos() {
  using namespace janelas;
  const Desenho& d = desenho(v_);
  const bool anulacao = v_ == VarianteMovimentos::Anulacao;
  Lm1 = janelas::Titulo(this, QStringLiteral("Lm1"), u(d.titulo), 120, 120, 11775, 495, 12);

  Lm2 = Painel(this, QStringLiteral("Lm2"), QString(), 120, 720, 11775, anulacao ? 6255 : 7215);
  Grid1 = new plat::Grelha(Lm2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  // For Anulacao the grid starts at 240, just under Label3, which runs from 15 to 240.
  Grid1->setGeometry(anulacao ? plat::twipsRect(120, 240, 11535, 5895) : plat::twipsRect(60, 60, kGrelhaL, kGrelhaA));
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8);
  Grid1->setFont(f);
  Grid1->setFixedCols(0);
  Grid1->setForeColor(0x800000);
  Grid1->setForeColorFixed(0x800000);
  Grid1->setBackColorFixed(0xFAE6D6);
  Grid1->setBackColorSel(0xFFFF00);
  Grid1->setGridColor(0xF9A590);
  if (anulacao) {
    Label3 = Rotulo(Lm2, QStringLiteral("Label3"),
                    QStringLiteral("Obs: Para anular um registo no diário de movimentos, Digite Delete sobre o registo "
                                   "ou clique no botão abaixo indicado \"Anular Registo\"."),
                    120, 15, 11535, 225);
    QFont n = Label3->font();
    n.setPointSizeF(7);
    Label3->setFont(n);
  }

  Lm3 = Painel(this, QStringLiteral("Lm3"), QString(), 120, anulacao ? 7080 : 8040, anulacao ? 9375 : 11775, 855);
  if (d.tipos) {
    const char* legendas[] = {"Total dos Débitos", "Total dos Créditos", "Diferença"};
    const char* nomes[] = {"Label4", "Label5", "Label9"};
    QLabel** valores[] = {&Label7, &Label8, &Label10};
    const char* nomesValores[] = {"Label7", "Label8", "Label10"};
    for (int i = 0; i < 3; ++i) {
      // The three columns start at 240, 2400 and 4560. The last ends at 6600, before Botao5 at
      // 7080.
      QLabel* l = Rotulo(Lm3, u(nomes[i]), u(legendas[i]), 240 + 2160 * i, 90, 2040, 255, kAzul, true);
      l->setAlignment(Qt::AlignCenter);
      QLabel* v = Rotulo(Lm3, u(nomesValores[i]), QStringLiteral("0.00"), 240 + 2160 * i, 390, 2040, 300);
      v->setAlignment(Qt::AlignCenter);
      v->setAutoFillBackground(true);
      QPalette p = v->palette();
      p.setColor(QPalette::Window, Qt::white);
      v->setPalette(p);
      *valores[i] = v;
    }
  }
  if (anulacao) {
    Botao9 = BotaoImagem(Lm3, QStringLiteral("Botao9"), kAnularRegisto + QStringLiteral("00000"), 3120, 120, kBotaoL,
                         kBotaoA);
    Botao5 = BotaoImagem(Lm3, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 4680, 120, kBotaoL, kBotaoA);
    Botao4 = BotaoImagem(Lm3, QStringLiteral("Botao4"), u(d.novaConsulta), 6240, 120, kBotaoL, kBotaoA);
    Botao1 = BotaoImagem(Lm3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7800, 120, kBotaoL, kBotaoA);
  } else {
    Botao5 = BotaoImagem(Lm3, QStringLiteral("Botao5"), QStringLiteral("Imprimir"), 7080, 120, kBotaoL, kBotaoA);
    Botao4 = BotaoImagem(Lm3, QStringLiteral("Botao4"), u(d.novaConsulta), 8640, 120, kBotaoL, kBotaoA);
    Botao1 = BotaoImagem(Lm3, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 10200, 120, kBotaoL, kBotaoA);
  }

  SB1 = CaixaSombra(this);

  // The query panel.
  const int alturaFiltro = d.tipos ? 3375 : 2055;
  // Unlike Fprint, this panel is not hidden here: depoisDeMostrar expects to find it open when the
  // window first appears.
  Frame1 = Painel(this, QStringLiteral("Frame1"), QString(), 0, 0, 5655, alturaFiltro);
  Lvu = janelas::Titulo(Frame1, QStringLiteral("Lvu"), u(d.tituloFiltro), 120, 120, 5415, 495, 9);
  Rotulo(Frame1, QStringLiteral("Label1"), QStringLiteral("Desde...:"), 240, 870, 960, 255);
  Desde = janelas::CaixaData(Frame1, QStringLiteral("Desde"), 1200, 840, 1335, 285, janelas::kDataVazia);
  Rotulo(Frame1, QStringLiteral("Label2"), QStringLiteral("Até"), 2700, 870, 420, 255);
  Ate = janelas::CaixaData(Frame1, QStringLiteral("Ate"), 3120, 840, 1335, 285, janelas::kDataVazia);
  // With the combos the buttons drop to 2640 and the panel grows to 3375. Either way 120 twips
  // remain below them: 1320 + 615 is 1935 of 2055, and 2640 + 615 is 3255 of 3375.
  int topoBotoes = 1320;
  if (d.tipos) {
    Rotulo(Frame1, QStringLiteral("Label11"), QStringLiteral("Da descrição:"), 240, 1365, 1320, 255);
    Combo1 = Lista(Frame1, QStringLiteral("Combo1"), {}, 1560, 1320, 3855, 315);
    Rotulo(Frame1, QStringLiteral("Label12"), QStringLiteral("à descrição...:"), 240, 1845, 1320, 255);
    Combo2 = Lista(Frame1, QStringLiteral("Combo2"), {}, 1560, 1800, 3855, 315);
    Pic1 = janelas::CaixaBarra(Frame1, QStringLiteral("Pic1"), 240, 2280, 5175, 195, true, true);
    topoBotoes = 2640;
  } else {
    Pic1 = janelas::CaixaBarra(Frame1, QStringLiteral("Pic1"), 240, 1170, 5175, 120, true, true);
  }
  Botao3 = BotaoImagem(Frame1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 1200, topoBotoes, kPainelBotaoL,
                       kBotaoA);
  Botao2 = BotaoImagem(Frame1, QStringLiteral("Botao2"), u(d.consultar), 2880, topoBotoes, kPainelBotaoL, kBotaoA);

  // The print panel.
  Fprint = Painel(this, QStringLiteral("Fprint"), QString(), 0, 0, 5415, 2175);
  Nimbreluro3 = janelas::Titulo(Fprint, QStringLiteral("Nimbreluro3"), u(d.tituloImpressao), 120, 120, 5175, 495, 9);
  Picture1 = janelas::CaixaBarra(Fprint, QStringLiteral("Picture1"), 240, 840, 4935, 255, true, true);
  Botao6 = BotaoImagem(Fprint, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 240, 1320, kPainelBotaoL, kBotaoA);
  Botao7 = BotaoImagem(Fprint, QStringLiteral("Botao7"), QStringLiteral("Ver Antes"), 1920, 1320, kPainelBotaoL,
                       kBotaoA);
  Botao8 = BotaoImagem(Fprint, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 3600, 1320, kPainelBotaoL,
                       kBotaoA);
  LV1 = new plat::RotuloOculto(QStringLiteral("LV1"), QStringLiteral("0"), this);
  Fprint->hide();

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  if (Botao9) connect(Botao9, &ctl::Controlo::Click, this, [this] { Botao9_Click(); });
  connect(LV1, &plat::RotuloOculto::clicked, this, [this] { LV1_Click(); });
  connect(Grid1, &plat::Grelha::MouseDown, this, [this](int b, int, double, double) { Grid1_MouseDown(b); });
  connect(Grid1, &plat::Grelha::KeyDown, this, [this](qint16& k, qint16) { Grid1_KeyDown(k); });
}

void JanelaMovimentos::carregar() {
  const Desenho& d = desenho(v_);
  comum::CursorEspera();
  Grid1->setRows(1);
  Grid1->setFormatString(u(d.formato));
  for (int c = 0; c < Grid1->Cols(); ++c) Grid1->setColWidth(c, kLarguras[c]);
  // Must follow the loop, which sets column 3 to width 0.
  if (d.colunaProgramador && EOperadorProgramador(janelas::LegendaOperador())) Grid1->setColWidth(3, 500);

  const QDate hoje = plat::today();
  Desde->setTexto(hoje.toString(QStringLiteral("dd-MM-yyyy")));
  // Worked out from the text of Desde, which must therefore be set first.
  Ate->setTexto(comum::FimAno(Desde->Texto()));

  if (d.tipos) {
    for (const TipoMovimento& t : ListarTiposMovimento()) {
      Combo1->addItem(t.entrada);
      Combo2->addItem(t.entrada);
    }
    // The first kind here and the last in Combo2 make the default range span the whole list. An
    // empty list gives -1 in both, which is no selection.
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    Combo2->setCurrentIndex(Combo2->count() - 1);
  }
  comum::PintarCabecalhoGrelha(*Grid1, rascunho_, janelas::Servicos().cabecalhoGrelha);
  comum::CursorNormal();
}

// Botao9 is null outside Anulacao, hence the test on each pointer. The query and the listing each
// pair a false call with a true one, so a new way out between the two must switch the buttons on
// again.
void JanelaMovimentos::activarBotoes(bool sim) {
  for (ctl::BtImg* b : {Botao1, Botao2, Botao3, Botao4, Botao5, Botao6, Botao7, Botao8, Botao9})
    if (b) b->setEnabled(sim);
}

void JanelaMovimentos::Botao2_Click() {
  // One query at a time; nothing else of the window runs meanwhile.
  correr([this] {
    const Desenho& d = desenho(v_);
    ConsultaMovimentos c;
    c.desde = Desde->Texto();
    c.ate = Ate->Texto();
    c.sit = d.sit;
    if (d.tipos) {
      c.filtrarTipos = true;
      c.tipoDe = LimiteTipoMovimento(Combo1->currentText());
      c.tipoAte = LimiteTipoMovimento(Combo2->currentText());
    }
    activarBotoes(false);
    comum::CursorEspera();
    // The grid is emptied before consulta_ changes, so no row is left with an index into the wrong
    // result.
    Grid1->setRows(1);
    janelas::BarraProgresso(Pic1, 0, 0);
    Pic1->show();
    plat::Yielder ceder;
    auto consulta = std::make_shared<const DiarioMovimentos>(ConsultarMovimentos(c, [&](qint64 feitos, qint64 total) {
      // The counts are 64-bit and the bar takes int, so each is capped at 1 << 30: a count of
      // 3,000,000,000 is passed as 1,073,741,824.
      janelas::BarraProgresso(Pic1, int(std::min<qint64>(feitos, 1 << 30)), int(std::min<qint64>(total, 1 << 30)));
      ceder();
    }));
    // The result is const, so linhas and registos keep matching positions even when rows leave the
    // grid.
    consulta_ = consulta;
    const DiarioMovimentos& r = *consulta;

    Grid1->setRedraw(false);
    Grid1->setRows(int(r.linhas.size()) + 1);
    plat::LinhaGrelha linha;
    for (size_t i = 0; i < r.linhas.size(); ++i) {
      linha.limpar();
      for (const QString& t : r.linhas[i]) linha.celula(t);
      Grid1->setLinha(int(i) + 1, linha);
      // Stored as index plus one, so that 0 can mean a row with no movement: the first result is
      // stored as 1, and linhaDaConsulta gives 0 for it.
      Grid1->setRowData(int(i) + 1, qint64(i) + 1);
    }
    // The current row moves only now, with consulta_ and the row data in place, because
    // Grid1_RowColChange reads both to caption Botao9.
    if (Grid1->Rows() > 1) Grid1->setRow(1);
    Grid1->setRedraw(true);
    if (d.tipos) {
      Label7->setText(plat::Format(r.totalDebitos, QStringLiteral("0.00")));
      Label8->setText(plat::Format(r.totalCreditos, QStringLiteral("0.00")));
      Label10->setText(plat::Format(r.diferenca(), QStringLiteral("0.00")));
    }
    Pic1->hide();
    SB1->hide();
    Frame1->hide();
    // Comes before SetFocus, since Qt gives no focus to a disabled widget.
    activarBotoes(true);
    comum::CursorNormal();
    Botao1->SetFocus();
  });
}

void JanelaMovimentos::Botao1_Click() { close(); }

void JanelaMovimentos::Botao3_Click() {
  SB1->hide();
  Frame1->hide();
  Botao1->SetFocus();
}

// The dates and kinds are left as they were, so a new query starts from the last filter. The
// branch without the shadow raises the panel itself, so that no sibling control covers it.
void JanelaMovimentos::Botao4_Click() {
  janelas::Centrar(Frame1);
  if (desenho(v_).sombraNovaConsulta) {
    janelas::MostrarPainel(SB1, Frame1, *this);
  } else {
    Frame1->show();
    Frame1->raise();
  }
  Botao2->SetFocus();
}

void JanelaMovimentos::Botao5_Click() {
  janelas::Centrar(Fprint);
  if (desenho(v_).sombraImpressao) {
    janelas::MostrarPainel(SB1, Fprint, *this);
  } else {
    Fprint->show();
    Fprint->raise();
  }
  Botao6->SetFocus();
}

void JanelaMovimentos::Botao6_Click() { janelas::Encaminhar(*this, LV1, janelas::Rota::Impressora); }

void JanelaMovimentos::Botao7_Click() { janelas::Encaminhar(*this, LV1, janelas::Rota::Previsualizar); }

void JanelaMovimentos::Botao8_Click() {
  if (desenho(v_).sombraImpressao) SB1->hide();
  Fprint->hide();
  Botao1->SetFocus();
}

void JanelaMovimentos::Botao9_Click() { anular(); }

// Prints the rows in the grid, not the whole query result: a movement whose row was removed by
// anular is left out, and a sorted grid prints sorted. The texts themselves come from consulta_.
void JanelaMovimentos::LV1_Click() {
  correr([this] {
    const Desenho& d = desenho(v_);
    const bool previsualizar = janelas::RotaDe(LV1) == janelas::Rota::Previsualizar;
    activarBotoes(false);
    comum::CursorEspera();
    DadosListagemMovimentos dados;
    dados.desde = Desde->Texto();
    dados.ate = Ate->Texto();
    dados.anulados = d.listagemAnulados;
    // The query's rows the grid keeps, in its present order.
    const std::shared_ptr<const DiarioMovimentos> consulta = consulta_;
    for (int r = 1; r < Grid1->Rows(); ++r) {
      const qint64 k = linhaDaConsulta(r);
      if (k < 0) continue;
      const CelulasMovimento& linha = consulta->linhas[size_t(k)];
      std::array<QString, kCelulasListagemMovimentos> celulas;
      for (int i = 0; i < kCelulasListagemMovimentos; ++i)
        celulas[size_t(i)] = linha[size_t(kColunasListagemMovimentos[size_t(i)])];
      dados.linhas.push_back(std::move(celulas));
    }
    janelas::BarraProgresso(Picture1, 0, 0);
    Picture1->show();
    plat::Yielder ceder;
    const impressao::ResultadoListagem res = ImprimirMovimentos(dados, [&](int linha, int linhas) {
      janelas::BarraProgresso(Picture1, linha, linhas);
      ceder();
    });
    // A failed listing has told the user why. No orientation is set: the printer's stays.
    if (res.ok) {
      impressao::EnviarListagem(res, previsualizar, QString(), 0);
      // A direct print closes the panel together with its shadow. After a preview the panel stays
      // open, and the user can still print.
      if (!previsualizar && d.sombraImpressao) {
        SB1->hide();
        Fprint->hide();
      }
    }
    activarBotoes(true);
    comum::CursorNormal();
  });
}

void JanelaMovimentos::Grid1_MouseDown(int button) {
  if (!desenho(v_).ordenarTitulos || ocupado_) return;
  // Fewer than 3 rows means the titles and at most one movement, so there is nothing to sort.
  if (Grid1->MouseRow() != 0 || Grid1->Rows() < 3) return;
  const int c = Grid1->MouseCol();
  if (c < 0 || c >= Grid1->Cols()) return;
  comum::CursorEspera();
  // Every data row, on the keys from the pressed column to the last.
  Grid1->setRow(Grid1->Row());
  // A press on column 5 of the 14 sorts on columns 5 to 13, so rows with the same bank are ordered
  // by the columns to its right. The row data must travel with the rows, as linhaDaConsulta relies
  // on it.
  Grid1->setCol(c);
  Grid1->setColSel(Grid1->Cols() - 1);
  Grid1->setSort(button == 1 ? plat::flexSortGenericAscending : plat::flexSortGenericDescending);
  comum::CursorNormal();
}

// 46 is the Delete key. In the plain journal window neither branch applies, and the key changes
// nothing.
void JanelaMovimentos::Grid1_KeyDown(qint16 keyCode) {
  if (keyCode != 46) return;
  if (v_ == VarianteMovimentos::Anulacao) anular();
  else if (v_ == VarianteMovimentos::Anulados) restaurar();
}

// Keeps the caption of Botao9 in step with the current row: a first cell of "125" gives "Anular
// Registo Nº 125". A row outside the grid leaves the number empty.
void JanelaMovimentos::Grid1_RowColChange() {
  if (!Botao9) return;
  const int r = Grid1->Row();
  const qint64 k = linhaDaConsulta(r);
  QString numero;
  if (k >= 0) numero = consulta_->linhas[size_t(k)][0];
  else if (r >= 0 && r < Grid1->Rows()) numero = Grid1->TextMatrix(r, 0);  // the title row
  Botao9->setCaption(kAnularRegisto + numero);
}

// Turns a grid row into an index in consulta_->linhas. It gives -1 for the title row, a row
// outside the grid, or row data that matches no result. The range test comes first, so consulta_
// is not touched while the grid has only its titles. Row data 3 gives index 2, wherever a sort has
// put the row.
qint64 JanelaMovimentos::linhaDaConsulta(int r) const {
  if (r < 1 || r >= Grid1->Rows()) return -1;
  const qint64 k = Grid1->RowData(r) - 1;
  return k >= 0 && k < qint64(consulta_->linhas.size()) ? k : -1;
}

// Annuls the movement of the current row, for both Botao9 and the Delete key. The record number
// comes from registos, at the same index as the row's texts, and not from the displayed cell. A
// row with no movement gives n = 0 and ends without a message.
void JanelaMovimentos::anular() {
  if (ocupado_) return;
  const int r = Grid1->Row();
  if (r < 1 || r >= Grid1->Rows()) return;
  const qint64 k = linhaDaConsulta(r);
  const qint32 n = k >= 0 ? consulta_->registos[size_t(k)] : 0;
  if (n <= 0) return;
  const ResultadoEstadoMov res = AnularMovBancario(n);
  // The row leaves only once the movement is annulled; else the user is told why.
  if (const QString falha = TextoFalhaEstadoMov(res, n, true); !falha.isEmpty()) {
    plat::MsgBox(falha, plat::vbExclamation | plat::vbOKOnly, u(desenho(v_).titulo));
    return;
  }
  // A flex grid does not let RemoveItem take its last data row, so with one movement left the row
  // count is cut to the titles. Otherwise the remaining rows keep their row data. With three
  // movements, removing the first leaves 2 and 3 in rows 1 and 2, still right because consulta_
  // keeps all three.
  if (Grid1->Rows() == 2) Grid1->setRows(1);
  else Grid1->RemoveItem(r);
}

// The counterpart of anular for the annulled list. The row is not removed: its first cell turns
// green, and it stays in the grid until the next query.
void JanelaMovimentos::restaurar() {
  if (ocupado_) return;
  const int r = Grid1->Row();
  if (r < 1 || r >= Grid1->Rows()) return;
  const qint64 k = linhaDaConsulta(r);
  const qint32 n = k >= 0 ? consulta_->registos[size_t(k)] : 0;
  if (n <= 0) return;
  const ResultadoEstadoMov res = RestaurarMovBancario(n);
  // A restoration that wrote nothing is told, and its cell keeps its colour.
  if (const QString falha = TextoFalhaEstadoMov(res, n, false); !falha.isEmpty()) {
    plat::MsgBox(falha, plat::vbExclamation | plat::vbOKOnly, u(desenho(v_).titulo));
    return;
  }
  // setCellBackColor paints the current cell, so row and column are set first.
  Grid1->setRow(r);
  Grid1->setCol(0);
  Grid1->setCellBackColor(kVerde);
}

void JanelaMovimentos::dispor() {
  const Desenho& d = desenho(v_);
  if (d.maximizada) {
    const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
    // The growth over the design size is never negative, so a smaller window keeps the design
    // layout. At 15000 twips wide dx is 3000: Lm1 becomes 14775 wide and Botao1 moves from 10200
    // to 13200.
    const int dx = std::max(0, w - d.largura), dy = std::max(0, h - d.altura);
    // Placed from the design values, so a second resize to the same size changes nothing.
    Lm1->Move(120, 120, 11775 + dx, 495);
    Lm2->Move(120, 720, 11775 + dx, 7215 + dy);
    // The grid keeps its width, so the extra space becomes margin. With dx at 3000 both formulas
    // give 1560, as 7387 - 5827 and as 60 + 1500. Integer division parts them by one twip at most.
    const int x = d.grelhaCentrada ? (11775 + dx) / 2 - kGrelhaL / 2 : 60 + dx / 2;
    Grid1->setGeometry(plat::twipsRect(x, 60, kGrelhaL, kGrelhaA + dy));
    Lm3->Move(120, 8040 + dy, 11775 + dx, 855);
    Botao5->Move(7080 + dx, 120, kBotaoL, kBotaoA);
    Botao4->Move(8640 + dx, 120, kBotaoL, kBotaoA);
    Botao1->Move(10200 + dx, 120, kBotaoL, kBotaoA);
  }
  // Runs for the window that is not maximised too, whose other controls stay where criarControlos
  // put them.
  recentrarPaineis({Frame1, Fprint});
}

// Frame1->isVisible() is true only when the window itself is shown, so this cannot move into the
// constructor. Once a query or Botao3 has hidden Frame1, the shadow and the focus are left alone.
void JanelaMovimentos::depoisDeMostrar() {
  // Once shown: the query panel with its shadow, the focus in its first date.
  if (!Frame1->isVisible()) return;
  janelas::MostrarPainel(SB1, Frame1, *this);
  Desde->SetFocus();
}

}  // namespace banco
