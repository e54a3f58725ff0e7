/*
 * Builds the program's main window and decides what its menus, buttons and pictures start. The
 * constructor makes the menus from a table, then the pictures, the button bar, the status bar and
 * the instructions panel, and only then listens for resizes, which move those controls. Windows
 * are not opened by name here: definirAbertura stores an opener under a control's object name and
 * abrir runs it when that control is clicked. Leaving goes through one path, from ZivOut_Click to
 * tentarSair, which repeats on a timer until the other windows are closed or one refuses;
 * aTerminar_, recusado_ and fimDeSessao_ carry its state between looks.
 */
#include "app/ziv.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <vector>

#include "controls/base/abrirjanela.h"
#include "app/acerca.h"
#include "app/ajudas.h"
#include "platform/imagem.h"
#include "app/recursos.h"
#include "common/teclas.h"
#include "controls/base/controlo.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/hiddenlabel.h"
#include "platform/janela.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "janelas/janelatrabalho.h"
#include "printing/vabvx.h"

namespace programa {

namespace {

constexpr int kEsperaSaida = 50;  // ms between two looks of a quit that waits

constexpr quint32 kCorPainel = 0x00C2DFE7u, kCorArestaClara = 0x00DDF0F0u,
                  kCorArestaEscura = 0x00A6A6A6u;
// OLE colours keep blue in the high byte and red in the low one, so 0x00FF0000 is pure blue and
// 0x00800000 a dark blue. setCorInfo converts them before they reach a palette.
constexpr quint32 kCorEntrada = 0x00404040u, kCorEntradaVazia = 0x00800000u,
                  kCorEntradaRealce = 0x00FF0000u;

// Entries of the instructions panel: caption and help page number (-1: none).
struct EntradaInstrucoes {
  const char* legenda;
  int pagina;
};
// The position in this table is the index of the Info label: 0 to 9 fill the left column, 10 to 18
// the right one, and 19 is the row that closes the panel. Blank rows hold their place so the rows
// after them keep index and position. The loops and range tests use a literal 20, so a change of
// size must reach them too.
constexpr EntradaInstrucoes kInstrucoes[20] = {
    {"Visão geral do sistema", 0},
    {"Como iniciar 1º(s) Passos", 1},
    {"O plano de contas", 2},
    {"Configurações ", 3},
    {"Acessebilidade ao Sistema", 4},
    {"Anulações", 5},
    {"Limpesa de Ficheiros", 6},
    {"Cópias de Segurança", 7},
    {"", -1},
    {"", -1},
    {"Caixa (Visão geral)", 10},
    {"Bancos (Visão geral)", 11},
    {"Terceiros (Visão geral)", 12},
    {"Recibos (Visão Geral)", 13},
    {"Imobilizado (Visão geral)", 14},
    {"Controlo de Correspondencia", 15},
    {"", -1},
    {"", -1},
    {"", -1},
    {"Fechar Instruções", -1},
};

// Menu entries: control name, caption, separator after it, and whether it stays
// enabled with no window behind it (the hidden budget menu).
struct ItemMenu {
  // Becomes the QAction's object name, the key that itemMenu and definirAbertura compare with
  // case: "ziv0422" and "Ziv0423" must be asked for exactly as written here.
  const char* nome;
  const char* legenda;
  bool separador = false;
  bool activo = false;
};
struct Menu {
  const char* nome;
  const char* legenda;
  std::vector<ItemMenu> itens;
  bool visivel = true;
};

// Built on the first call and kept for the life of the program. The two trailing flags are
// positional, separator first: "Ziv059" with false, true has no line after it and starts enabled.
const std::vector<Menu>& menus() {
  static const std::vector<Menu> m = {
      {"Ziv01", "Plano de Contas",
       {{"Ziv011", "Definir Plano de Contas"}, {"Ziv012", "Visualizar Contas"}}},
      {"Ziv02", "Parâmetros",
       {{"Ziv026", "Definir Entidade"},
        {"Ziv020", "Definir Cabeçalho nas Listagens", true},
        {"Ziv021", "Definir Documentos", true},
        {"Ziv022", "Definir Cores do Plano de Contas"},
        {"Ziv025", "Definir Cores nas Listagens", true},
        {"Ziv023", "Definir Funcionarios"},
        {"Ziv024", "Definir Niveis de Acesso", true},
        {"Ziv028", "Definir Localização do Programa de Sócios"},
        {"Ziv029", "Definir Imagem de Fundo do Sistema"}}},
      {"Ziv03", "Movimentos", {{"Ziv031", "Introdução de Receitas e Despesas"}}},
      {"Ziv04", "Consultas e Listagens",
       {{"Ziv041", "Diário de Movimentos", true},
        {"Ziv046", "Mapa de Receitas"},
        {"Ziv047", "Mapa de Despesas"},
        {"Ziv048", "Mapa de Receitas e Despesas", true},
        {"ziv0421", "Resumo de movimentos por dias da semana"},
        {"ziv0422", "Resumo Diário de Receitas e Despesas"},
        {"Ziv0423", "Resumo de movimentos por Meses do Ano"},
        {"Ziv0424", "Resumo de movimentos por Semanas do Ano"},
        {"Ziv0424b", "Resumo de movimentos dos últimos anos", true},
        {"Ziv044", "Relatório de Contas Resumido"},
        {"Ziv043B", "Relatório de Contas do Pelo Plano de Contas"},
        {"Ziv049a", "Relatório de Contas detalhado", true},
        {"ziv049Y", "Balancete da Colectividade"},
        {"ziv049X", "Balanço da Colectividade"},
        {"ziv049z", "Variação Balancete por Meses do Ano"},
        {"ziv049zb", "Variação do Balancete nos Últimos Anos"}}},
      {"Ziv07", "Gestão Orçamental",
       {{"ziv071", "Definir Orçamento Anual das Contas", false, true},
        {"Ziv072", "Verificar Situação do Orçamento - Anual", false, true},
        {"Ziv073", "Verificar Situação do Orçamento - Semestral", false, true},
        {"Ziv074", "Verificar Situação do Orçamento - Trimestral", false, true},
        {"Ziv075", "Verificar Situação do Orçamento - Mensal", false, true}},
       false},
      {"Ziv06", "Anulações",
       {{"ziv061", "Anular um Registo no Diário"}, {"ziv062", "Consultar Registos Anulados"}}},
      {"Ziv05", "Utilitários",
       {{"Ziv051", "Indexar Contas", true},
        {"Ziv053", "Efectuar Copias de Segurança"},
        {"ziv054", "Reposição de Cópias de Segurança", true},
        {"Ziv058", "Limpeza de Ficheiros"},
        {"Ziv059", "Acerca do Calvenor2020", false, true}}},
  };
  return m;
}

QString u8(const char* s) { return QString::fromUtf8(s); }

// Packs a font into one string for the property bag: Verdana, 9, bold gives
// "Verdana|9|700|0|0|0|0", and without bold the third field is 400.
QString fonte(const char* nome, double pontos, bool negrito) {
  return QStringLiteral("%1|%2|%3|0|0|0|0").arg(u8(nome)).arg(pontos).arg(negrito ? 700 : 400);
}

// The look shared by the two framed panels.
ctl::PropertyBag sacoPainel() {
  ctl::PropertyBag b;
  b.WriteProperty(QStringLiteral("BackColor"), kCorPainel);
  b.WriteProperty(QStringLiteral("LinSupEsqCor"), kCorArestaClara);
  b.WriteProperty(QStringLiteral("LinInfDirCor"), kCorArestaEscura);
  b.WriteProperty(QStringLiteral("BorderSize"), 2);
  b.WriteProperty(QStringLiteral("Caption"), QString());
  return b;
}

// The status bar's labels: a one-pixel frame, white below and right, bold Verdana 9.
ctl::PropertyBag sacoRotuloBarra(quint32 fundo, quint32 texto, quint32 supEsq, const QString& legenda,
                                 int alinhamento) {
  ctl::PropertyBag b;
  b.WriteProperty(QStringLiteral("BackColor"), fundo);
  b.WriteProperty(QStringLiteral("ForeColor"), texto);
  b.WriteProperty(QStringLiteral("LinSupEsqCor"), supEsq);
  b.WriteProperty(QStringLiteral("LinInfDirCor"), 0x00FFFFFFu);
  b.WriteProperty(QStringLiteral("BorderSize"), 1);
  b.WriteProperty(QStringLiteral("Caption"), legenda);
  b.WriteProperty(QStringLiteral("Alignment"), alinhamento);
  b.WriteProperty(QStringLiteral("Font"), fonte("Verdana", 9, true));
  return b;
}

ctl::PropertyBag sacoBotaoImagem(const QString& legenda) {
  // Function statics, so the pictures are fetched once and the seven image buttons share the same
  // bytes.
  static const QByteArray normal = recursos::PngBotao(recursos::EstadoBotao::Normal);
  static const QByteArray foco = recursos::PngBotao(recursos::EstadoBotao::Foco);
  static const QByteArray inactivo = recursos::PngBotao(recursos::EstadoBotao::Desactivado);
  ctl::PropertyBag b;
  b.WriteProperty(QStringLiteral("BackColor"), kCorPainel);
  b.WriteProperty(QStringLiteral("ForeColor"), 0x00FFFFFFu);
  b.WriteProperty(QStringLiteral("ForeColorFoco"), 0x00800000u);
  b.WriteProperty(QStringLiteral("CorFoco"), 0x00800000u);
  b.WriteProperty(QStringLiteral("CorEnabled"), 0x00E8E8E8u);
  b.WriteProperty(QStringLiteral("Font"), fonte("Verdana", 9, true));
  b.WriteProperty(QStringLiteral("Caption"), legenda);
  b.WriteProperty(QStringLiteral("ImgNrm"), normal);
  b.WriteProperty(QStringLiteral("ImgFoc"), foco);
  b.WriteProperty(QStringLiteral("ImgEna"), inactivo);
  b.WriteProperty(QStringLiteral("ImgPas"), normal);
  return b;
}

}  // namespace

ZIV::ZIV(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("ZIV"));
  setWindowTitle(QStringLiteral("Calvenor2020 - Ziruzad ar Ezorez oz Ozavevuz o Veruzivi"));
  setWindowIcon(recursos::Icone());
  // Borderless and maximized (see the end): the user neither moves nor resizes it.
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

  // Help and the end of the program go through these two members. Info_Click and tentarSair test
  // them before the call, so an empty one means that nothing is done.
  mostrarAjuda = [](const QString& pagina, QWidget* chamador) { MostrarAjuda(pagina, chamador); };
  terminar = [] { QCoreApplication::exit(0); };

  cliente_ = new QWidget(this);
  cliente_->setObjectName(QStringLiteral("ZIVCliente"));
  // A plain child widget does not paint its own background; without this the black set in the
  // palette below would not be filled in.
  cliente_->setAutoFillBackground(true);
  QPalette pal = cliente_->palette();
  pal.setColor(QPalette::Window, Qt::black);
  cliente_->setPalette(pal);
  setCentralWidget(cliente_);
  resize(plat::twipsToPixels(kLarguraDesenho), plat::twipsToPixels(kAlturaDesenho) + 24);

  criarMenus();
  criarControlos();
  // Comes after criarControlos because Form_Resize uses Image2, Image3 and Picture1 without a null
  // test, and a resize caught earlier would find them not yet made.
  cliente_->installEventFilter(this);

  Command2 = new QPushButton(cliente_);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->hide();
  // A hidden button gets no clicks from the user, but click() called from code still emits the
  // signal. Until an opener is registered under "Command2", abrir just returns false.
  connect(Command2, &QPushButton::clicked, this, [this] { abrir(QStringLiteral("Command2")); });

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &ZIV::Timer1_Timer);
  // The first tick comes a second later; until then Hora shows the "00:00:00" it was created with.
  Timer1->start();
  // After the design size is set, which it replaces.
  plat::maximizar(*this);
}

ZIV::~ZIV() = default;

// ---------------------------------------------------------------------------------------
// Building

void ZIV::criarMenus() {
  QMenuBar* barra = menuBar();
  for (const Menu& m : menus()) {
    QMenu* menu = barra->addMenu(u8(m.legenda));
    menu->setObjectName(u8(m.nome));
    // The action that stands for the menu on the bar takes the menu's name too, so itemMenu finds
    // it as well; definirAbertura tells it from an entry by its menu().
    menu->menuAction()->setObjectName(u8(m.nome));
    menu->menuAction()->setVisible(m.visivel);
    for (const ItemMenu& it : m.itens) {
      QAction* a = menu->addAction(u8(it.legenda));
      a->setObjectName(u8(it.nome));
      // Most entries start disabled and are enabled by definirAbertura once there is something for
      // them to open.
      a->setEnabled(it.activo);
      if (it.separador) menu->addSeparator();
    }
  }
  QAction* sair = barra->addAction(QStringLiteral("Sair do Sistema"));
  sair->setObjectName(QStringLiteral("ZivOut"));
  connect(sair, &QAction::triggered, this, &ZIV::ZivOut_Click);
  // Relies on "Ziv059" being in the table, since itemMenu gives null for an unknown name. This
  // connection stands apart from aberturas_: an opener registered under the same name would run in
  // addition to Ziv059_Click, not in its place.
  connect(itemMenu(QStringLiteral("Ziv059")), &QAction::triggered, this, &ZIV::Ziv059_Click);
}

void ZIV::criarControlos() {
  // Collects the failures of every CriarControlo call for the single report at the end. A control
  // that fails is null and building goes on without it, which is why each use of a ctl::Controlo
  // is tested first.
  QStringList erros;
  QWidget* c = cliente_;

  Image2 = new plat::Imagem(QStringLiteral("Image2"), c);
  // Left, top, width and height in twips. The top of 120 is used again in BtImg1_Click to line the
  // panel's background up with this picture, so the two must change together.
  Image2->Move(0, 120, 12000, 8115);
  Image2->setStretch(true);
  Image2->setPicture(recursos::Fundo());

  Image3 = new plat::Imagem(QStringLiteral("Image3"), c);
  Image3->Move(0, 0, 12000, 140);
  Image3->setStretch(true);
  Image3->setPicture(recursos::Faixa());

  // These are Image1(0) to Image1(4). Index 5 of the same array is the panel's close picture, made
  // further down, so that one loop can connect all six.
  static constexpr int kTopos[5] = {180, 1710, 3240, 4780, 6320};
  for (int i = 0; i < 5; ++i) {
    auto* img = new plat::Imagem(QStringLiteral("Image1(%1)").arg(i), c);
    img->Move(60, kTopos[i], 1500, 1500);
    img->setStretch(true);
    img->setPicture(recursos::Modulo(i));
    image1_[size_t(i)] = img;
  }

  // The image-button bar.
  LA1 = ctl::CriarControlo(QStringLiteral("Nimbrel.Nimbreluro"), c, QStringLiteral("LA1"), 10080, 240,
                      1695, 7095, sacoPainel(), &erros);
  if (LA1) {
    BtImg1 = ctl::CriarControlo(QStringLiteral("KelvastImg.BtImg"), LA1, QStringLiteral("BtImg1"), 120,
                           120, 1455, 615, sacoBotaoImagem(QStringLiteral("Instruções")), &erros);
    if (BtImg1) connect(BtImg1, &ctl::Controlo::Click, this, &ZIV::BtImg1_Click);
    static const char* const kLegendas[7] = {"", "Caixa", "Bancos", "Terceiros", "Recibos",
                                             "Imobilizado", "Sair"};
    for (int i = 1; i <= 6; ++i) {
      // Buttons 1 to 5 stand 600 apart, from 720 to 3120. Button 6, which leaves the program, sits
      // alone at the foot: 6360 + 615 = 6975 leaves 120 of the bar's 7095, the same margin as
      // above BtImg1.
      const int topo = i <= 5 ? 720 + (i - 1) * 600 : 6360;
      ctl::Controlo* b = ctl::CriarControlo(QStringLiteral("KelvastImg.BtImg"), LA1,
                                       QStringLiteral("Botao%1").arg(i), 120, topo, 1455, 615,
                                       sacoBotaoImagem(u8(kLegendas[i])), &erros);
      botao_[size_t(i)] = b;
      if (!b) continue;
      // The index is captured by value because the loop variable is gone by the time a click
      // arrives.
      connect(b, &ctl::Controlo::Click, this, [this, i] { Botao_Click(i); });
      connect(b, &ctl::Controlo::KeyDown, this,
              [this, i](qint16& codigo, qint16& shift) { Botao_KeyDown(i, codigo, shift); });
      // The module windows come with their modules.
      if (i <= 5) b->setEnabled(false);
    }
  }

  // The status bar.
  la2 = ctl::CriarControlo(QStringLiteral("Nimbrel.Nimbreluro"), c, QStringLiteral("la2"), 120, 7560,
                      11655, 615, sacoPainel(), &erros);
  if (la2) {
    LB3 = ctl::CriarControlo(QStringLiteral("Nimbrel.Nimbreluro"), la2, QStringLiteral("LB3"), 120, 120,
                        5895, 380,
                        sacoRotuloBarra(0x00000000u, 0x0001FBD0u, 0x00808080u, QStringLiteral("  Operador:"), 0),
                        &erros);

    Image5 = new plat::Imagem(QStringLiteral("Image5"), la2);
    Image5->Move(9840, 60, 480, 480);
    Image5->setStretch(true);
    Image5->setPicture(recursos::Relogio());

    Hora = ctl::CriarControlo(QStringLiteral("Nimbrel.Nimbreluro"), la2, QStringLiteral("Hora"), 10440,
                         150, 1095, 300,
                         sacoRotuloBarra(0x00FAE6D6u, 0x00800000u, 0x00A6A6A6u, QStringLiteral("00:00:00"), 2),
                         &erros);
  }
  // The access level lives in the operator label; without the label, on the bar.
  Fnivel = new plat::RotuloOculto(QStringLiteral("Fnivel"), QStringLiteral("0"),
                                  LB3 ? static_cast<QObject*>(LB3) : static_cast<QObject*>(this));

  Image4 = new plat::Imagem(QStringLiteral("Image4"), c);
  Image4->Move(1800, 2640, 375, 615);
  Image4->setStretch(true);
  Image4->setPicture(recursos::BlocoProgresso());
  Image4->hide();

  iMAGEM = new plat::Imagem(QStringLiteral("iMAGEM"), c);
  iMAGEM->Move(1800, 1320, 1695, 615);
  iMAGEM->setBackColor(0x00FFFFFFu);
  iMAGEM->hide();

  // The instructions panel, hidden until BtImg1; centred by the layout.
  Picture1 = new plat::Imagem(QStringLiteral("Picture1"), c);
  Picture1->Move((kLarguraDesenho - 8175) / 2, (kAlturaDesenho - 4935) / 2, 8175, 4935);
  Picture1->setBackColor(0x00FFFFFFu);
  Picture1->setBorderStyle(1);
  Picture1->hide();

  Label1 = new QLabel(QStringLiteral("Manual de Instruções"), Picture1);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont f1(QStringLiteral("Verdana"));
  f1.setPointSizeF(14);
  f1.setBold(true);
  Label1->setFont(f1);
  Label1->setStyleSheet(QStringLiteral("color: %1; background: transparent")
                            .arg(plat::oleColor(0x00800000u).name()));
  Label1->adjustSize();
  Label1->move(plat::twipsToPixels(240), plat::twipsToPixels(180));

  QFont fi(QStringLiteral("Verdana"));
  fi.setPointSizeF(9);
  for (int k = 0; k < 20; ++k) {
    auto* l = new QLabel(u8(kInstrucoes[k].legenda), Picture1);
    l->setObjectName(QStringLiteral("Info(%1)").arg(k));
    l->setFont(fi);
    l->setAutoFillBackground(false);
    // Two columns with rows 360 apart: k = 3 lands at 480, 2040 and k = 12 at 4320, 1680. Row 19
    // has a place of its own below them.
    int left, top;
    if (k <= 9) left = 480, top = 960 + k * 360;
    else if (k <= 18) left = 4320, top = 960 + (k - 10) * 360;
    else left = 4080, top = 4200;
    l->setGeometry(plat::twipsRect(left, top, 3615, 255));
    // Without tracking, a label gets move events only while a button is held, and the highlight in
    // Info_MouseMove would not follow the pointer.
    l->setMouseTracking(true);
    // QLabel has no click signal, so eventFilter turns its mouse events into Info_Click and
    // Info_MouseMove.
    l->installEventFilter(this);
    // Stored before the colour is set, because setCorInfo returns without doing anything while the
    // slot is null.
    info_[size_t(k)] = l;
    const bool vazia = kInstrucoes[k].legenda[0] == '\0';
    setCorInfo(k, (vazia || k == 19) ? kCorEntradaVazia : kCorEntrada);
  }

  auto* fechar = new plat::Imagem(QStringLiteral("Image1(5)"), Picture1);
  fechar->Move(7800, 120, 270, 270);
  fechar->setStretch(true);
  fechar->setPicture(recursos::Fechar());
  fechar->setMouseIcon(recursos::Ponteiro());
  fechar->setMousePointer(99);
  // Must be filled before the loop below, which connects all six pictures without a null test.
  // BtImg1_Click also takes its mouse icon as the cursor for the labels.
  image1_[5] = fechar;

  for (int i = 0; i < 6; ++i) {
    plat::Imagem* img = image1_[size_t(i)];
    connect(img, &plat::Imagem::MouseDown, this,
            [this, i](qint16& b, qint16&, float&, float&) { Image1_MouseDown(i, b); });
    connect(img, &plat::Imagem::MouseUp, this,
            [this, i](qint16& b, qint16&, float&, float&) { Image1_MouseUp(i, b); });
    connect(img, &plat::Imagem::Click, this, [this, i] { Image1_Click(i); });
  }

  // Stacking: the background lowest, the panels over the pictures, the panel on top.
  Image2->lower();
  Picture1->raise();

  ctl::ReportarControlosEmFalta(objectName(), erros);
}

// Ignores an index outside 0 to 19 and a label not yet made, so Info_MouseMove can hand over
// ultimoInfo_ unchecked. The OLE value is kept beside the palette so that corInfo can return it as
// it was given.
void ZIV::setCorInfo(int k, quint32 ole) {
  if (k < 0 || k >= 20 || !info_[size_t(k)]) return;
  corInfo_[size_t(k)] = ole;
  QPalette p = info_[size_t(k)]->palette();
  p.setColor(QPalette::WindowText, plat::oleColor(ole));
  info_[size_t(k)]->setPalette(p);
}

// ---------------------------------------------------------------------------------------
// Access

plat::Imagem* ZIV::Image1(int i) const { return (i >= 0 && i < 6) ? image1_[size_t(i)] : nullptr; }
QLabel* ZIV::Info(int k) const { return (k >= 0 && k < 20) ? info_[size_t(k)] : nullptr; }
// Buttons count from 1 to match their names, "Botao1" to "Botao6"; slot 0 of botao_ is not filled.
ctl::Controlo* ZIV::Botao(int i) const { return (i >= 1 && i <= 6) ? botao_[size_t(i)] : nullptr; }
quint32 ZIV::corInfo(int k) const { return (k >= 0 && k < 20) ? corInfo_[size_t(k)] : 0; }

// Searches the whole tree below the window, so it finds entries, the actions of the menus
// themselves and "ZivOut" alike. The first exact match wins, which makes unique names a condition;
// an unknown name gives null.
QAction* ZIV::itemMenu(const QString& nome) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName() == nome) return a;
  return nullptr;
}

// The number in the file name comes from the table, not from k: row 10 gives "ajuda\ziv10.rtf",
// while row 8 (blank) and row 19 (close) have page -1 and give an empty string.
QString ZIV::paginaInstrucoes(int k) {
  if (k < 0 || k >= 20 || kInstrucoes[k].pagina < 0) return {};
  return QStringLiteral("ajuda\\ziv%1.rtf").arg(kInstrucoes[k].pagina);
}

// Ties an opener to a control by name and enables the control if it is a menu entry or one of
// buttons 1 to 5. "Botao6" is not accepted, as its click is fixed to leaving. Returns false for a
// name it cannot place, and then stores nothing.
bool ZIV::definirAbertura(const QString& controlo, std::function<void()> abrirJanela) {
  QObject* alvo = nullptr;
  // An action that carries a submenu is a menu title, not an entry, and falls through to the final
  // return false.
  if (QAction* a = itemMenu(controlo); a && !a->menu()) {
    alvo = a;
    // Connected only on the first registration. A second one for the same name replaces the opener
    // in the table; connecting again would make one click open twice.
    if (!aberturas_.contains(controlo))
      connect(a, &QAction::triggered, this, [this, controlo] { abrir(controlo); });
    a->setEnabled(true);
  } else {
    for (int i = 1; i <= 5 && !alvo; ++i)
      if (botao_[size_t(i)] && controlo == botao_[size_t(i)]->objectName()) {
        alvo = botao_[size_t(i)];
        botao_[size_t(i)]->setEnabled(true);
      }
    // This picture and Command2 were connected to abrir when they were built and never disabled,
    // so storing the opener is enough.
    if (!alvo && controlo == QLatin1String("Image1(4)")) alvo = image1_[4];
    if (!alvo && Command2 && controlo == Command2->objectName()) alvo = Command2;
  }
  if (!alvo) return false;
  aberturas_.insert(controlo, std::move(abrirJanela));
  return true;
}

// True means that an opener was found and called, not that a window is now open. An unknown name
// or an empty function gives false.
bool ZIV::abrir(const QString& controlo) {
  auto it = aberturas_.constFind(controlo);
  if (it == aberturas_.constEnd() || !it.value()) return false;
  // Copied out because an insert into aberturas_ during the call can move the entries and leave
  // the iterator, and the function it points to, invalid.
  const std::function<void()> f = it.value();  // the opener may register others
  f();
  return true;
}

// ---------------------------------------------------------------------------------------
// Handlers

void ZIV::Botao_Click(int i) {
  if (i == 6) {
    ZivOut_Click();
    return;
  }
  if (i < 1 || i > 5) return;
  ctl::Controlo* b = botao_[size_t(i)];
  // Tested here as well as by the control, so a direct call to Botao_Click respects the disabled
  // state too.
  if (!b || !b->isEnabled()) return;
  if (i == 4) {
    // The documents window takes a while to load.
    comum::CursorEspera();
    abrir(b->objectName());
    comum::CursorNormal();
  } else {
    abrir(b->objectName());
  }
}

void ZIV::Botao_KeyDown(int i, qint16& KeyCode, qint16& Shift) {
  Q_UNUSED(Shift);
  int passo;
  // Codes 39 and 40 step forward through the buttons, 37 and 38 step back; other keys are left
  // alone.
  if (KeyCode == 39 || KeyCode == 40) passo = 1;
  else if (KeyCode == 37 || KeyCode == 38) passo = -1;
  else return;
  if (i < 1 || i > 6) return;
  // Round the ring of six, passing over buttons that cannot take the focus.
  for (int n = 1, j = i; n < 6; ++n) {
    // The shift to 0-5 and back to 1-6 makes the wrap: from 6 forward, (5 + 1 + 6) % 6 + 1 = 1;
    // from 1 back, (0 - 1 + 6) % 6 + 1 = 6. The added 6 keeps the remainder from going negative.
    // With n ending at 5 the other five buttons are tried once each, and if none can take the
    // focus it stays where it is.
    j = (j - 1 + passo + 6) % 6 + 1;
    ctl::Controlo* b = botao_[size_t(j)];
    if (b && b->isEnabled() && b->isVisible()) {
      b->SetFocus();
      return;
    }
  }
}

void ZIV::BtImg1_Click() {
  if (!Picture1) return;
  for (QLabel* l : info_) l->setCursor(image1_[5]->MouseIcon());
  // The panel shows the part of the background that lies behind it.
  Picture1->Cls();
  // Draws the whole background at its full size, shifted so that the right part falls inside the
  // panel. Image2 starts at 120, hence the correction: a panel at left 1900, top 1700 draws it
  // from -1900, -1580.
  Picture1->PaintPicture(Image2->Picture(), -Picture1->Left(), -(Picture1->Top() - 120),
                         Image2->Width(), Image2->Height());
  Picture1->show();
  Picture1->raise();
}

void ZIV::Info_Click(int k) {
  if (k == 19) {
    Picture1->hide();
    return;
  }
  const QString pagina = paginaInstrucoes(k);
  // Blank rows have no page, so a click on them ends here.
  if (pagina.isEmpty() || !mostrarAjuda) return;
  mostrarAjuda(pagina, this);
}

void ZIV::Info_MouseMove(int k) {
  // Moves within the row already highlighted stop here, so palettes change only when the pointer
  // reaches another row. ultimoInfo_ is updated last because it still names the row whose colour
  // has to be put back.
  if (k < 0 || k >= 20 || k == ultimoInfo_) return;
  setCorInfo(k, kCorEntradaRealce);
  setCorInfo(ultimoInfo_, kCorEntrada);
  ultimoInfo_ = qint16(k);
}

void ZIV::Image1_MouseDown(int i, qint16 Button) {
  // The border shows the picture as pressed; Image1_MouseUp takes it off again.
  if (Button == 1 && Image1(i)) Image1(i)->setBorderStyle(1);
}

void ZIV::Image1_MouseUp(int i, qint16 Button) {
  if (Button == 1 && Image1(i)) Image1(i)->setBorderStyle(0);
}

void ZIV::Image1_Click(int i) {
  // Only picture 4 opens a window and only picture 5 closes the panel; a click on 0 to 3 has no
  // effect beyond the border.
  if (i == 4) abrir(QStringLiteral("Image1(4)"));
  else if (i == 5 && Picture1) Picture1->hide();
}

void ZIV::Timer1_Timer() {
  // Reads the clock afresh at each tick instead of counting, so a late or lost tick does not make
  // the display drift.
  if (Hora) Hora->setCaption(plat::now().toString(QStringLiteral("hh:mm:ss")));
}

void ZIV::Ziv059_Click() { ctl::AbrirJanela<Acerca>(QStringLiteral("Acerca")); }

void ZIV::ZivOut_Click() {
  // A second request would start a second chain of timers beside the one already waiting.
  if (aTerminar_) return;  // the quit asked before waits for a run
  aTerminar_ = true;
  recusado_ = false;
  tentarSair();
}

void ZIV::TerminarSessao() {
  // Set before the call, because with a quit already pending ZivOut_Click returns at once; the
  // next look of tentarSair then sees the flag and closes the open question.
  fimDeSessao_ = true;
  ZivOut_Click();
}

// One look at whether the program can end. It has three results: wait and look again, with
// aTerminar_ left set; end the program; or give up and clear the flags so that a later request
// starts afresh.
void ZIV::tentarSair() {
  // A question's own event loop runs its handler's window's events too: answered as Esc at
  // the session's end, it returns to that handler, which the quit then waits for.
  QWidget* pergunta = QApplication::activeModalWidget();
  if (pergunta && fimDeSessao_) pergunta->close();
  // A question closed just above still counts here: its handler has not returned yet, so this look
  // must wait as well.
  if (plat::DentroDeCorrida() || pergunta) {
    // A handler lies below on the stack (this may come from its yield or its question): no
    // window is closed under it. A running window notes the close, as it does its own, and
    // the quit looks again later.
    // Each run stops at its next yield and cleans up after itself (a print drops its file).
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<janelas::JanelaTrabalho*>(w); t && t->emCurso()) t->close();
    if (impressao::VaBvx* v = impressao::VaBvx::instancia(); v && v->aImprimir()) v->close();
    // A single shot instead of a loop, because the handlers below on the stack can only finish
    // once this call has returned.
    QTimer::singleShot(kEsperaSaida, this, &ZIV::tentarSair);
    return;
  }
  // The windows that did not close. One deleted meanwhile reads as null and the cast below passes
  // over it, but the list is still not empty, so it costs one more look.
  const QList<QPointer<QWidget>> ficaram = ctl::FecharJanelas(this);
  bool correm = false;
  for (const QPointer<QWidget>& w : ficaram)
    if (auto* t = qobject_cast<janelas::JanelaTrabalho*>(w.data()); t && t->emCurso()) correm = true;
  if (ficaram.isEmpty()) {
    if (terminar) terminar();
    // Cleared even after terminar, so that if the program goes on a new quit can be asked for.
    aTerminar_ = fimDeSessao_ = false;
  } else if (correm || !recusado_) {
    // A run of a window's own, or a window whose close goes its own way (it asks, then
    // goes): looked at again once events have run.
    recusado_ = !correm;
    // recusado_ gives a window that stays two looks: the first sets it and waits, the second finds
    // it set and gives up. A run in progress resets it, so the count begins again once the run is
    // over.
    QTimer::singleShot(kEsperaSaida, this, &ZIV::tentarSair);
  } else {
    aTerminar_ = fimDeSessao_ = false;  // a window kept itself open: the program stays
  }
}

// In twips, to be compared directly with the design size. The client widget does not include the
// menu bar.
int ZIV::clienteLargura() const { return plat::pixelsToTwips(cliente_->width()); }
int ZIV::clienteAltura() const { return plat::pixelsToTwips(cliente_->height()); }

void ZIV::Form_Resize() {
  comum::CursorEspera();
  const int largura = clienteLargura(), altura = clienteAltura();
  const int dx = largura - kLarguraDesenho, dy = altura - kAlturaDesenho;
  // Controls are rearranged only when the client is larger than the design in both directions;
  // otherwise just the panel is centred again.
  if (dx > 0 && dy > 0) {
    Image3->setWidth(largura);
    // Keeps its distance from the right edge and is centred in height. With dx = 3000 and dy =
    // 1000 this bar goes to left 13080, and the status bar below to top 8560 with a width of
    // 14655.
    if (LA1) LA1->Move(10080 + dx, altura / 2 - LA1->Height() / 2, LA1->Width(), LA1->Height());
    Image2->setWidth(largura);
    Image2->setHeight(altura);
    // From the design values, so a second resize does not add its growth again.
    if (la2) la2->Move(la2->Left(), 7560 + dy, 11655 + dx, la2->Height());
    // Hora and Image5 are placed relative to la2, which has grown by dx, so the same shift holds
    // them at its right end.
    if (Hora) Hora->setLeft(10440 + dx);
    if (Image5) Image5->setLeft(9840 + dx);
  }
  Picture1->Move(largura / 2 - Picture1->Width() / 2, altura / 2 - Picture1->Height() / 2,
                 Picture1->Width(), Picture1->Height());
  comum::CursorNormal();
}

bool ZIV::eventFilter(QObject* obj, QEvent* e) {
  if (obj == cliente_) {
    // The widget already has its new size when the event arrives, so Form_Resize can read it.
    // Returning false lets the client handle the event as usual.
    if (e->type() == QEvent::Resize) Form_Resize();
    return false;
  }
  for (int k = 0; k < 20; ++k) {
    if (obj != info_[size_t(k)]) continue;
    if (e->type() == QEvent::MouseMove) {
      Info_MouseMove(k);
    } else if (e->type() == QEvent::MouseButtonRelease) {
      auto* m = static_cast<QMouseEvent*>(e);
      // The label that was pressed also receives a release made outside it, so the position is
      // tested: dragging off the row before letting go cancels the click.
      if (m->button() == Qt::LeftButton && info_[size_t(k)]->rect().contains(m->position().toPoint()))
        Info_Click(k);
      // Every button release on a row is consumed here, whether or not it counted as a click.
      return true;
    }
    break;
  }
  return QMainWindow::eventFilter(obj, e);
}

void ZIV::closeEvent(QCloseEvent* e) {
  // Closing the hub (Alt+F4) is leaving the program, as "Sair do Sistema": the window
  // stays until the quit has closed the others and ends the program.
  e->ignore();
  // When a quit is already waiting this returns at once, so closing the window again changes
  // nothing.
  ZivOut_Click();
}

}  // namespace programa
