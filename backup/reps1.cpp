/*
 * Lets the user put the files of an earlier backup back into the program folder, taken from a
 * folder or from a set of diskettes. Frame1 warns, Frame3 picks a folder and compares it with its
 * record, Frame4 lists the files and restores the marked ones, and FrameFlopy gathers diskettes
 * into a staging folder that then goes through the same comparison and listing. The chosen folder
 * lives in caminhoDir1_; listar() fixes it, with the names and sizes found, in three "File3"
 * members that repor() works from. Long work is started through correr() and lets events in
 * between its steps, so state read after such a step may have changed.
 */
#include "backup/reps1.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStorageInfo>
#include <QTreeView>

#include <cmath>
#include <memory>

#include "backup/ficheiros/errosbackup.h"
#include "backup/ficheiros/registobackup.h"
#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/restauro.h"
#include "backup/ficheiros/somasbackup.h"
#include "backup/ficheiros/suporte.h"
#include "janelas/janelas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/colors.h"
#include "platform/ficheiroestado.h"
#include "platform/fonts.h"
#include "platform/imagem.h"
#include "platform/listagempasta.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace copias {

namespace {

constexpr quint32 kAzul = 0x00800000;
constexpr quint32 kCinzento = 0x00626262;  // RGB 98, 98, 98
constexpr quint32 kVermelho = 0x000000C0;
// The design size in twips. dispor() measures the window's excess from it, so it must agree with
// the coordinates in construir().
constexpr int kLarguraDesenho = 9600, kAlturaDesenho = 7200;

const QString kNaoRegistado = QStringLiteral("Não Registado");
const QString kDesconhecido = QStringLiteral("Desconhecido");
const QString kSufixoCarregados = QStringLiteral(" % dos Ficheiros Carregados");
const QString kAbortado = QStringLiteral("Carregamento de dados abortado...");

QListWidget* lista(QWidget* pai, const QString& nome, int left, int top, int width, int height) {
  auto* l = new QListWidget(pai);
  l->setObjectName(nome);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  l->setFont(f);
  l->setGeometry(plat::twipsRect(left, top, width, height));
  return l;
}

// A folder and a name in it.
QString juntar(const QString& pasta, const QString& nome) {
  // The root already ends in a slash: "/" and "x" give "/x", not "//x".
  return pasta.endsWith(u'/') ? pasta + nome : pasta + u'/' + nome;
}

// A counter kept as a number and shown in its label.
void somar(qint64& contador, QLabel* l, qint64 n) {
  // The number is the source and the label only its picture; no total is read back from text.
  // Adding 0 still rewrites the label, which repor() uses to show zeros.
  contador += n;
  l->setText(QString::number(contador));
}

// Where a control stands, in twips in its container.
QRect lugar(QWidget* w) {
  // The answer must be in the units colocar() takes, whatever the kind of widget, since dispor()
  // reads a place here and hands it back there. Plain widgets know only pixels and are converted.
  if (auto* c = qobject_cast<ctl::Controlo*>(w)) return c->geometriaTwips();
  if (auto* i = qobject_cast<plat::Imagem*>(w)) return QRect(i->Left(), i->Top(), i->Width(), i->Height());
  const QRect g = w->geometry();
  return QRect(plat::pixelsToTwips(g.x()), plat::pixelsToTwips(g.y()), plat::pixelsToTwips(g.width()),
               plat::pixelsToTwips(g.height()));
}

void colocar(QWidget* w, const QRect& r) {
  // A window smaller than the design makes the excess negative: a list 3540 high in a window 4000
  // twips too low would come out at -460, and is given 0.
  const int largura = std::max(0, r.width()), altura = std::max(0, r.height());
  if (auto* c = qobject_cast<ctl::Controlo*>(w)) c->Move(r.x(), r.y(), largura, altura);
  else if (auto* i = qobject_cast<plat::Imagem*>(w)) i->Move(r.x(), r.y(), largura, altura);
  else w->setGeometry(plat::twipsRect(r.x(), r.y(), largura, altura));
}

// A run's events: at most every 50 ms, so a large folder is not slowed by its repaints.
class Ceder {
 public:
  void operator()() { ceder_(); }
  // Skips the interval, for a panel that must be on screen before the work behind it starts.
  void agora() { plat::CederEventos(); }

 private:
  plat::Yielder ceder_;
};

}  // namespace

// construir() has to come first, because the lines after it use the widgets it creates.
reps1::reps1(QWidget* parent) : JanelaTrabalho(parent) {
  comum::CursorEspera();
  construir();
  // Load: the places of the panels, the program folder noted (the window never changes
  // the current folder, so closing has nothing to put back).
  Botao9->setEnabled(false);
  Label45->setText(plat::programFolder());
  limparRestauro(plat::programFolder());
  // These repeat the left edges given in construir(), which are also the ones kept in desenho_ for
  // dispor(). Changing one of them here alone would last only until the next layout.
  Frame1->setLeft(2160);
  Frame3->setLeft(0);
  Frame4->setLeft(0);
  FrameFlopy->setLeft(960);
  comum::CursorNormal();
}

reps1::~reps1() = default;

// Creates the widgets first, then the menu, the stacking and the drive list, then records the
// design places, and connects the signals last. The places must be recorded after every widget in
// that list exists and before a resize moves it.
void reps1::construir() {
  janelas::PrepararJanela(*this, QStringLiteral("reps1"), kLarguraDesenho, kAlturaDesenho);
  setWindowTitle(QStringLiteral("Reposição de Cópias de Segurança"));

  Topo = janelas::Titulo(this, QStringLiteral("Topo"), QStringLiteral("Reposição de Cópias de Segurança..."), 120, 120,
                         9375, 495, 12);
  Fundo = janelas::Titulo(this, QStringLiteral("Fundo"), QString(), 120, 720, 9375, 5655, 10);
  Label45 = janelas::Rotulo(Fundo, QStringLiteral("Label45"), QString(), 120, 5280, 3000, 255);
  Label45->hide();

  // Warning.
  Frame1 = janelas::Titulo(Fundo, QStringLiteral("Frame1"), QString(), 2160, 480, 5055, 3735, 10);
  Label3 = janelas::Rotulo(Frame1, QStringLiteral("Label3"), QStringLiteral("Atenção:"), 240, 240, 1935, 300, kVermelho,
                           true);
  Label1 = janelas::Texto(
      Frame1, QStringLiteral("Label1"),
      QStringLiteral("       Ao exexutar esta opção, você irá substituir os ficheiros existentes por outros "
                     "ficheiros mais antigos.") +
          QString(29, u' ') +
          QStringLiteral("Antes de prosseguir com a Reposição de uma Cópia de Segurança existente deveria "
                         "efectuar uma cópia da situação actual."),
      240, 660, 4575, 2160, kAzul, true);
  Botao3 = janelas::BotaoSimples(Frame1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 840, 3000, 1575, 495);
  Botao4 = janelas::BotaoSimples(Frame1, QStringLiteral("Botao4"), QStringLiteral("Continuar"), 2640, 3000, 1575, 495);

  // Chooser.
  Frame3 = janelas::Titulo(Fundo, QStringLiteral("Frame3"), QString(), 0, 0, 9375, 5655, 10);
  Nimbreluro10 =
      janelas::Titulo(Frame3, QStringLiteral("Nimbreluro10"),
                      QStringLiteral("Indique a Localização da Cópia de Segurança a Importar"), 120, 120, 9135, 435, 9);
  Drive1 = new QComboBox(Frame3);
  Drive1->setObjectName(QStringLiteral("Drive1"));
  Drive1->setGeometry(plat::twipsRect(120, 720, 4575, 315));
  Dir1 = new QTreeView(Frame3);
  Dir1->setObjectName(QStringLiteral("Dir1"));
  Dir1->setGeometry(plat::twipsRect(120, 1140, 4575, 3435));
  modelo_ = new QFileSystemModel(this);
  // Folders only, so whatever is picked in the tree is a path that definirCaminhoDir1() can treat
  // as a backup folder.
  modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  modelo_->setRootPath(QStringLiteral("/"));
  Dir1->setModel(modelo_);
  // Column 0 holds the name; the model's other columns would only take width from it.
  for (int c = 1; c < modelo_->columnCount(); ++c) Dir1->hideColumn(c);
  Dir1->header()->hide();
  QFont fonteListas(QStringLiteral("MS Sans Serif"));
  fonteListas.setPointSizeF(8.25);
  Drive1->setFont(fonteListas);
  Dir1->setFont(fonteListas);
  plat::ajustarAoTamanho(Drive1);
  Nimbreluro1 = janelas::Titulo(Frame3, QStringLiteral("Nimbreluro1"), QString(), 4800, 720, 4455, 3855, 10);
  Label20 = janelas::Rotulo(Nimbreluro1, QStringLiteral("Label20"), QStringLiteral("Detalhes da Cópia"), 120, 120, 4215,
                            300, kAzul, true);
  Label20->setAlignment(Qt::AlignCenter);
  Label21 = janelas::Rotulo(Nimbreluro1, QStringLiteral("Label21"), QString(), 120, 540, 4215, 300, kCinzento);
  // One row per detail: each QLabel** points at the member the loop fills, so a new row needs its
  // member declared as well. The rows stand 420 twips apart, at 1080, 1500, 1920 and 2340, and so
  // end above Label2 at 3000.
  const struct {
    QLabel** legenda;
    const char* nomeLegenda;
    const char* texto;
    QLabel** valor;
    const char* nomeValor;
    // A reference is enough here because the strings it is bound to are constants of this
    // namespace and outlive the table.
    const QString& inicial;
  } pares[] = {
      {&Label10, "Label10", "Data da Cópia...........:", &Label22, "Label22", kNaoRegistado},
      {&Label15, "Label15", "Hora..........................:", &Label23, "Label23", kNaoRegistado},
      {&Label11, "Label11", "Tamanho em Bytes...:", &Label24, "Label24", kNaoRegistado},
      {&Label16, "Label16", "Estado da Cópia........:", &Label25, "Label25", kDesconhecido},
  };
  int y = 1080;
  for (const auto& p : pares) {
    *p.legenda = janelas::Rotulo(Nimbreluro1, QString::fromLatin1(p.nomeLegenda), QString::fromUtf8(p.texto), 120, y,
                                 1935, 255, kAzul, true);
    *p.valor =
        janelas::Rotulo(Nimbreluro1, QString::fromLatin1(p.nomeValor), p.inicial, 2160, y, 2175, 255, kCinzento, true);
    y += 420;
  }
  Label2 = janelas::Rotulo(Nimbreluro1, QStringLiteral("Label2"), QStringLiteral("Tipos de Ficheiro......:"), 120, 3000,
                           1935, 255, kAzul, true);
  Txt1 = new ctl::Txt(Nimbreluro1);
  Txt1->setObjectName(QStringLiteral("Txt1"));
  Txt1->setTexto(QStringLiteral("*.*"));
  Txt1->Move(2160, 2940, 2175, 315);
  Botao10 = janelas::BotaoSimples(Frame3, QStringLiteral("Botao10"), QStringLiteral("Cancelar"), 120, 4800, 1335, 615);
  Botao12 = janelas::BotaoSimples(Frame3, QStringLiteral("Botao12"), QStringLiteral("Repor Cópia de Segurança Existente em Diskette"),
                  1560, 4800, 3135, 615);
  Botao9 = janelas::BotaoSimples(Frame3, QStringLiteral("Botao9"), QStringLiteral("Repor cópias apartir da Localização indicada"), 4800,
                 4800, 4455, 615);
  Frame3->hide();

  // Files.
  Frame4 = janelas::Titulo(this, QStringLiteral("Frame4"), QString(), 0, 0, 9615, 7215, 10);
  Nimbreluro8 = janelas::Titulo(Frame4, QStringLiteral("Nimbreluro8"),
                                QStringLiteral("Reposição de uma Cópia de Segurança"), 120, 120, 9375, 495, 12);
  Nimbreluro7 = janelas::Titulo(Frame4, QStringLiteral("Nimbreluro7"), QString(), 120, 720, 4575, 5055, 10);
  Label14 = janelas::Rotulo(Nimbreluro7, QStringLiteral("Label14"), QStringLiteral("Ficheiros a Serem Recuperados"),
                            120, 180, 4335, 300, kAzul, true);
  List2 = lista(Nimbreluro7, QStringLiteral("List2"), 120, 600, 4335, 3540);
  // The filter goes on the viewport because a scrolling widget gets its mouse presses there; on
  // List2 itself it would not see them.
  List2->viewport()->installEventFilter(this);
  Label13 = janelas::Rotulo(Nimbreluro7, QStringLiteral("Label13"), QStringLiteral("Nº Total de Ficheiros:"), 120, 4260,
                            2055, 255, kAzul, true);
  NTot =
      janelas::Rotulo(Nimbreluro7, QStringLiteral("NTot"), QStringLiteral("0"), 2280, 4260, 2175, 255, kCinzento, true);
  Label12 = janelas::Rotulo(Nimbreluro7, QStringLiteral("Label12"), QStringLiteral("Nº Total de Bytes......:"), 120,
                            4620, 2055, 255, kAzul, true);
  Nbyte = janelas::Rotulo(Nimbreluro7, QStringLiteral("Nbyte"), QStringLiteral("0"), 2280, 4620, 2175, 255, kCinzento,
                          true);
  Nimbreluro9 = janelas::Titulo(Frame4, QStringLiteral("Nimbreluro9"), QString(), 4800, 720, 4695, 5055, 10);
  Label19 = janelas::Rotulo(Nimbreluro9, QStringLiteral("Label19"), QStringLiteral("Relação de Ficheiros Recuperados"),
                            120, 180, 4455, 300, kAzul, true);
  List1 = lista(Nimbreluro9, QStringLiteral("List1"), 120, 600, 4455, 3540);
  Label18 = janelas::Rotulo(Nimbreluro9, QStringLiteral("Label18"), QStringLiteral("Nº Total de Ficheiros:"), 120, 4260,
                            2055, 255, kAzul, true);
  Ntotc = janelas::Rotulo(Nimbreluro9, QStringLiteral("Ntotc"), QStringLiteral("0"), 2280, 4260, 2295, 255, kCinzento,
                          true);
  Label17 = janelas::Rotulo(Nimbreluro9, QStringLiteral("Label17"), QStringLiteral("Nº Total de Bytes......:"), 120,
                            4620, 2055, 255, kAzul, true);
  Nbytec = janelas::Rotulo(Nimbreluro9, QStringLiteral("Nbytec"), QStringLiteral("0"), 2280, 4620, 2295, 255, kCinzento,
                           true);
  Nimbreluro6 = janelas::Titulo(Frame4, QStringLiteral("Nimbreluro6"), QString(), 120, 5880, 9375, 495, 10);
  P1c = janelas::CaixaBarra(Nimbreluro6, QStringLiteral("P1c"), 60, 60, 9255, 375, false);
  Botao8 = janelas::BotaoSimples(Frame4, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 5760, 6480, 1815, 615);
  Botao7 = janelas::BotaoSimples(Frame4, QStringLiteral("Botao7"), QStringLiteral("Restaurar"), 7680, 6480, 1815, 615);
  Botao11 = janelas::BotaoSimples(Frame4, QStringLiteral("Botao11"), QStringLiteral("Fechar"), 5760, 6480, 1815, 615);
  Botao11->hide();
  Frame4->hide();

  // Removable media.
  FrameFlopy = janelas::Titulo(this, QStringLiteral("FrameFlopy"), QString(), 960, 1320, 7575, 4455, 10);
  Info2 = janelas::Rotulo(FrameFlopy, QStringLiteral("Info2"), QStringLiteral("Introduza a Diskette Nº 1"), 120, 120,
                          7335, 300, kVermelho, true);
  Info2->setAlignment(Qt::AlignCenter);
  Nimbreluro14 = janelas::Titulo(FrameFlopy, QStringLiteral("Nimbreluro14"), QString(), 120, 540, 7335, 2520, 10);
  // Seven rows 345 twips apart, from 120 to 2190; the last ends at 2445, inside the panel's height
  // of 2520.
  const struct {
    QLabel** legenda;
    const char* nomeLegenda;
    const char* texto;
    QLabel** valor;
    const char* nomeValor;
  } contadores[] = {
      {&Label29, "Label29", "Nº de Diskettes a ler............:", &Label35, "Label35"},
      {&Label30, "Label30", "Nº de Bytes a Carregar........:", &Label37, "Label37"},
      {&Label31, "Label31", "Data da Cópia.....................:", &Label38, "Label38"},
      {&Label32, "Label32", "Hora da Cópia.....................:", &Label39, "Label39"},
      {&Label33, "Label33", "Nº da Diskette Introduzida...:", &Label40, "Label40"},
      {&Label34, "Label34", "Nº de Bytes Carregados.......:", &Label41, "Label41"},
      {&Label36, "Label36", "Ficheiro a Ser Carregado", &Label42, "Label42"},
  };
  y = 120;
  for (const auto& c : contadores) {
    *c.legenda = janelas::Rotulo(Nimbreluro14, QString::fromLatin1(c.nomeLegenda), QString::fromUtf8(c.texto), 120, y,
                                 2895, 255, kAzul, true);
    *c.valor = janelas::Rotulo(Nimbreluro14, QString::fromLatin1(c.nomeValor), QStringLiteral("0"), 3120, y, 4095, 255,
                               kCinzento, true);
    y += 345;
  }
  // The loop above started every value at "0", but this one shows a file name and has none yet.
  Label42->clear();
  // Lies exactly over the counters of Nimbreluro14 and, being created later, hides them.
  // lerSuportes() takes it away when reading starts; Frinfo2 shares the same place for the message
  // about lost data.
  Frinfo = janelas::Titulo(FrameFlopy, QStringLiteral("Frinfo"), QString(), 120, 540, 7335, 2520, 10);
  Label28 = janelas::Rotulo(Frinfo, QStringLiteral("Label28"), QStringLiteral("Atenção:"), 240, 240, 1935, 300,
                            kVermelho, true);
  Label27 =
      janelas::Texto(Frinfo, QStringLiteral("Label27"),
                     QStringLiteral("     Este processo irá em primeiro lugar criar uma directoria temporária onde "
                                    "colocará os elementos provenientes das diskettes e só depois de analizados esses "
                                    "elementos na sua globalidade, se poderá ou não restaurar a cópia de segurança "
                                    "mediante o seu estado."),
                     240, 660, 6855, 1680, kAzul, true);
  Frinfo2 = janelas::Titulo(FrameFlopy, QStringLiteral("Frinfo2"), QString(), 120, 540, 7335, 2520, 10);
  Label43 =
      janelas::Rotulo(Frinfo2, QStringLiteral("Label43"), QStringLiteral("Atenção: PROBLEMAS AO CARREGAR FICHEIROS"),
                      240, 240, 6855, 300, kVermelho, true);
  Label44 = janelas::Texto(
      Frinfo2, QStringLiteral("Label44"),
      QStringLiteral("Concluiu a leitura dos ficheiros existentes nas Diskettes, com perda de dados pelo "
                     "que esta reposição deverá ser abortada..."),
      240, 660, 6855, 1680, kAzul, true);
  Frinfo2->hide();
  Nimbreluro13 = janelas::Titulo(FrameFlopy, QStringLiteral("Nimbreluro13"), QString(), 120, 3120, 7335, 1215, 10);
  Picture1 = janelas::CaixaBarra(Nimbreluro13, QStringLiteral("Picture1"), 120, 120, 7095, 315, false);
  Label26 = janelas::Rotulo(Nimbreluro13, QStringLiteral("Label26"), QStringLiteral("0") + kSufixoCarregados, 120, 600,
                            3615, 300, kAzul, true);
  Botao13 = janelas::BotaoSimples(Nimbreluro13, QStringLiteral("Botao13"), QStringLiteral("Cancelar"), 3960, 540, 1455, 555);
  Botao14 = janelas::BotaoSimples(Nimbreluro13, QStringLiteral("Botao14"), QStringLiteral("Iniciar Leitura"), 5520, 540, 1695, 555);
  FrameFlopy->hide();

  Botao1 = janelas::BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 7680, 6480, 1815, 615);

  ass = new QMenu(QStringLiteral("Assinar"), this);
  ass->setObjectName(QStringLiteral("ass"));
  ass1 = ass->addAction(QStringLiteral("Marcar Todos"));
  ass1->setObjectName(QStringLiteral("ass1"));
  ass2 = ass->addAction(QStringLiteral("Desmarcar Todos"));
  ass2->setObjectName(QStringLiteral("ass2"));

  // Stacking: the files panel over all but the media panel, which is topmost.
  Frame3->raise();
  // Botao1 was created after both of these panels and would otherwise show through on top of them.
  Frame4->raise();
  FrameFlopy->raise();

  // Drives: the removable medium "a:" first, then the mounted volumes.
  Drive1->addItem(QStringLiteral("a:"), QString());
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady()) continue;
    Drive1->addItem(v.rootPath(), v.rootPath());
  }
  // findData() gives -1 when the program's volume is not in the list, and the first entry is then
  // selected. That does not open the diskette panel, since Drive1_Change() hangs on a signal sent
  // only when the user picks.
  const int doPrograma = Drive1->findData(QStorageInfo(plat::programFolder()).rootPath());
  Drive1->setCurrentIndex(doPrograma >= 0 ? doPrograma : 0);

  // The same widgets as in the rules of dispor(). One with a rule but missing here would be looked
  // up as an empty rectangle and shrink to nothing at the top left. The casts give the braced list
  // a single element type, without which the loop does not compile.
  for (QWidget* w : {static_cast<QWidget*>(Topo), static_cast<QWidget*>(Fundo), static_cast<QWidget*>(Frame4),
                     static_cast<QWidget*>(Botao1), static_cast<QWidget*>(Botao7), static_cast<QWidget*>(Botao8),
                     static_cast<QWidget*>(Botao11), static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame3),
                     static_cast<QWidget*>(FrameFlopy), static_cast<QWidget*>(Nimbreluro8),
                     static_cast<QWidget*>(P1c), static_cast<QWidget*>(Nimbreluro7),
                     static_cast<QWidget*>(Nimbreluro9), static_cast<QWidget*>(Label14),
                     static_cast<QWidget*>(Label19), static_cast<QWidget*>(List2), static_cast<QWidget*>(List1),
                     static_cast<QWidget*>(Nimbreluro6), static_cast<QWidget*>(Label12),
                     static_cast<QWidget*>(Label13), static_cast<QWidget*>(NTot), static_cast<QWidget*>(Nbyte),
                     static_cast<QWidget*>(Label17), static_cast<QWidget*>(Label18), static_cast<QWidget*>(Ntotc),
                     static_cast<QWidget*>(Nbytec)})
    lembrar(w);

  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  // The cancel buttons of the warning and of the chooser, and "Fechar" after a restore, close the
  // whole window just as "Voltar" does; none of them goes back one panel.
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao10, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao11, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
  connect(Botao4, &ctl::Controlo::Click, this, [this] { Botao4_Click(); });
  connect(Botao12, &ctl::Controlo::Click, this, [this] { Botao12_Click(); });
  connect(Botao13, &ctl::Controlo::Click, this, [this] { Botao13_Click(); });
  connect(Botao9, &ctl::Controlo::Click, this, [this] { Botao9_Click(); });
  connect(Botao8, &ctl::Controlo::Click, this, [this] { Botao8_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  connect(Botao14, &ctl::Controlo::Click, this, [this] { Botao14_Click(); });
  connect(ass1, &QAction::triggered, this, [this] { ass1_Click(); });
  connect(ass2, &QAction::triggered, this, [this] { ass2_Click(); });
  // activated also comes when the entry already shown is picked again, so "a:" can be chosen a
  // second time after its panel was cancelled. currentIndexChanged would stay silent then.
  connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
  // Must follow setModel(), which gives the view a new selection model; a connection made earlier
  // would listen to the old one. Moves by keyboard arrive here as well as clicks.
  connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
    if (i.isValid()) definirCaminhoDir1(modelo_->filePath(i));
  });
}

// The right button on List2 opens the mark menu at the pointer and marks nothing.
bool reps1::eventFilter(QObject* o, QEvent* e) {
  if (o == List2->viewport() && e->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::RightButton) {
      // popup() returns at once, so the filter does not wait inside the mouse event; the choice
      // arrives later through the actions' signals.
      ass->popup(m->globalPosition().toPoint());
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// Keyed by the widget, so recording it again replaces its place. Doing that after a resize would
// make the resized place the new design.
void reps1::lembrar(QWidget* w) { desenho_.insert(w, lugar(w)); }

// ---- window ----

void reps1::Botao1_Click() { close(); }

// marcarLista() and repor() set the wait pointer and return without resetting it, so the reset
// rests on this hook.
void reps1::aoFimDaCorrida() { comum::CursorNormal(); }

// Every place from the design place plus the share of the excess, so a second resize
// does not add the excess again.
void reps1::dispor() {
  // Before construir() has recorded the places every lookup would give an empty rectangle and all
  // widgets would collapse.
  if (desenho_.isEmpty()) return;
  const int dx = plat::pixelsToTwips(width()) - kLarguraDesenho;
  const int dy = plat::pixelsToTwips(height()) - kAlturaDesenho;
  // L and T move by the whole excess, W and H grow by it, and the forms with 2 take half. With
  // 1000 twips extra width Nimbreluro7 grows from 4575 to 5075, while Nimbreluro9 moves from 4800
  // to 5300 and widens from 4695 to 5195. The gap between them stays 105 and the right edge
  // follows the window.
  enum : int { L = 1, T = 2, W = 4, H = 8, L2 = 16, T2 = 32, W2 = 64 };
  const struct {
    QWidget* w;
    int como;
  } regras[] = {
      {Topo, W},         {Fundo, W | H},       {Frame4, W | H},       {Botao1, L | T},     {Botao7, L | T},
      {Botao8, L | T},   {Botao11, L | T},     {Frame1, L2 | T2},     {Frame3, L2 | T2},   {FrameFlopy, L2 | T2},
      {Nimbreluro8, W},  {P1c, W},             {Nimbreluro7, W2 | H}, {Nimbreluro9, L2 | W2 | H},
      {Label14, W2},     {Label19, W2},        {List2, W2 | H},       {List1, W2 | H},     {Nimbreluro6, T | W},
      {Label12, T},      {Label13, T},         {NTot, T},             {Nbyte, T},          {Label17, T},
      {Label18, T},      {Ntotc, T},           {Nbytec, T},
  };
  for (const auto& r : regras) {
    QRect g = desenho_.value(r.w);
    // moveLeft() and moveTop() keep the size, and setWidth() and setHeight() keep the corner, so
    // the flags of one rule can be combined in any order.
    if (r.como & L) g.moveLeft(g.x() + dx);
    if (r.como & L2) g.moveLeft(g.x() + dx / 2);
    if (r.como & T) g.moveTop(g.y() + dy);
    if (r.como & T2) g.moveTop(g.y() + dy / 2);
    if (r.como & W) g.setWidth(g.width() + dx);
    if (r.como & W2) g.setWidth(g.width() + dx / 2);
    if (r.como & H) g.setHeight(g.height() + dy);
    // Botao11 stands where Botao7 stood once the copy back has ended.
    if (r.w == Botao11 && Botao11->isVisibleTo(this)) g.moveLeft(desenho_.value(Botao7).x() + dx);
    colocar(r.w, g);
  }
}

// ---- chooser ----

void reps1::Botao4_Click() {
  // Prepares the chooser behind the warning. The folder is tried in three steps: the numbered
  // "old" folder, the default folder of the last backup if its number is above 0, and the home
  // folder, which always stands as the start value.
  comum::CursorEspera();
  Frame3->show();
  Frame3->raise();
  // The folders old1 .. old12 of the program folder, by the last backup's number.
  int n = ultimaCopia(plat::programFolder());
  // A number above 12 is looked for in old1: 7 gives old7, 13 gives old1. The fallback further
  // down asks for the number again and uses it uncut.
  if (n > 12) n = 1;
  const QString proposta = plat::resolvePath(QStringLiteral("old") + QString::number(std::max(0, n)));
  const QFileInfo fi(proposta);
  // The tree opens at a backup folder (else the user's home), its branch expanded.
  QString abrir = QDir::homePath();
  if (fi.isDir())
    abrir = fi.absoluteFilePath();
  else if (const QString ultima = pastaCopiaPadrao(plat::programFolder(), ultimaCopia(plat::programFolder()));
           ultimaCopia(plat::programFolder()) > 0 && QFileInfo(ultima).isDir())
    abrir = ultima;
  // The path comes first, so the details on the right are filled in; abrirRamo() then only has to
  // move the tree. It is still called when the path did not change, because the first call returns
  // early then and expands nothing.
  definirCaminhoDir1(abrir);
  abrirRamo(abrir);
  comum::CursorNormal();
}

void reps1::Drive1_Change() {
  const QString raiz = Drive1->currentData().toString();
  if (raiz.isEmpty()) {
    // The removable medium: its panel, whether or not a medium is in the drive.
    Botao12_Click();
    return;
  }
  // The drive list is built once, so a volume may have gone since. The choice is then ignored and
  // the tree keeps its folder.
  if (QFileInfo(raiz).isDir()) definirCaminhoDir1(raiz);
}

// Climbs from the folder to the top and expands each level on the way, since a row below a closed
// parent cannot be scrolled to. A path the model does not know leaves the tree as it is.
void reps1::abrirRamo(const QString& caminho) {
  const QModelIndex i = modelo_->index(QDir::cleanPath(caminho));
  if (!i.isValid()) return;
  for (QModelIndex p = i; p.isValid(); p = p.parent()) Dir1->expand(p);
  Dir1->setCurrentIndex(i);
  Dir1->scrollTo(i, QAbstractItemView::PositionAtCenter);
}

// The one way the chosen folder changes, from the tree, the drive list or a finished diskette
// reading. It moves the tree to match and then checks the folder, even when the tree has no row
// for it.
void reps1::definirCaminhoDir1(const QString& caminho) {
  QString c = QDir::cleanPath(caminho);
  // This also ends the loop with the tree: setCurrentIndex() below sends currentChanged, which
  // calls back here with the same path. caminhoDir1_ therefore has to be set before the tree is
  // moved. A caller that needs a fresh check of the same folder must call verificarPasta() itself.
  if (c.isEmpty() || c == caminhoDir1_) return;
  caminhoDir1_ = c;
  const QModelIndex i = modelo_->index(c);
  if (i.isValid() && Dir1->currentIndex() != i) {
    Dir1->setCurrentIndex(i);
    Dir1->scrollTo(i);
  }
  verificarPasta();
}

// Fills in the details of the chosen folder and judges it in one of two ways: by the checksum list
// when there is one, otherwise by the plain total of its files against the record.
void reps1::verificarPasta() {
  Label21->setText(caminhoDir1_);
  // Files are never listed from the program folder itself, however it is spelt.
  Botao9->setEnabled(!mesmaPasta(caminhoDir1_, plat::programFolder()));
  comum::CursorEspera();
  auto semRegisto = [this] {
    Label22->setText(kNaoRegistado);
    Label23->setText(kNaoRegistado);
    Label24->setText(kNaoRegistado);
    Label25->setText(kDesconhecido);
    comum::CursorNormal();
  };
  const std::optional<RegBackupLst> r = lerBackupLst(caminhoDir1_);
  // Only the details are left unknown. "Repor" keeps the state set above, so a folder without a
  // record can still be listed.
  if (!r) return semRegisto();
  // The check takes every file of the folder, whatever the pattern; a folder that cannot be
  // listed is told so, never taken for a sound backup or an empty one.
  bool listada = true;
  QString erro;
  const std::vector<FicheiroLista> ficheiros = ListarFicheiros(caminhoDir1_, QStringLiteral("*.*"), &listada, &erro);
  bool igual = false;
  if (!listada) {
    plat::MsgBox(erro, plat::vbOKOnly | plat::vbExclamation);
  } else if (const std::optional<QList<SomaFicheiro>> somas = lerSomas(caminhoDir1_)) {
    // Every file the backup wrote is there at the length it wrote; the bytes themselves are
    // checked as they are restored.
    QHash<QString, qint64> tamanhos;
    // Sizes by exact name, so each entry of the checksum list is found without walking the folder
    // again.
    for (const FicheiroLista& f : ficheiros) tamanhos.insert(f.nome, f.tamanho);
    // Both tests must hold: each listed file present at its length, and the listed lengths adding
    // up to the record. With a list of 100 and 50 bytes and a record of 150, a second file of 40
    // on disk still fails, although list and record agree.
    qint64 soma = 0;
    igual = true;
    for (const SomaFicheiro& s : *somas) {
      const auto f = tamanhos.constFind(s.nome);
      // A bad entry does not end the loop, so soma covers the whole list. Names are matched with
      // their case, and one that nomeSeguro() rejects fails the backup even if such a file exists.
      if (!nomeSeguro(s.nome) || f == tamanhos.cend() || *f != s.tamanho) igual = false;
      soma += s.tamanho;
    }
    // A backup of no file is no sound one.
    igual = igual && !somas->isEmpty() && std::isfinite(r->TotalBytes) && r->TotalBytes == static_cast<double>(soma);
  } else {
    // The folder's plain files but the record itself, spelt exactly so.
    qint64 soma = 0;
    // Counted apart from the total, because an empty folder and a record of 0 bytes would agree at
    // 0 and pass as a good backup.
    int contados = 0;
    for (const FicheiroLista& f : ficheiros) {
      // The record is skipped only under its exact spelling, the checksum list under any. A file
      // that differs from the record's name in case alone is an ordinary file and enters the
      // total.
      if (f.nome == QLatin1String(kBackupLst) || f.nome.compare(QLatin1String(kSomasBackup), Qt::CaseInsensitive) == 0)
        continue;
      soma += f.tamanho;
      ++contados;
    }
    igual = contados > 0 && std::isfinite(r->TotalBytes) && r->TotalBytes == static_cast<double>(soma);
  }
  Label22->setText(r->Data);
  Label23->setText(r->Hora);
  // Fixed notation with no decimals; the default format would show 12345678 as 1.23457e+07.
  Label24->setText(QString::number(r->TotalBytes, 'f', 0));
  // The record's date, time and size are shown even when the check fails; this label alone carries
  // the verdict. A folder that could not be listed counts as unknown, not as damaged.
  Label25->setText(!listada ? kDesconhecido : igual ? QStringLiteral("Optimo estado") : QStringLiteral("Existem Bytes Perdidos"));
  comum::CursorNormal();
}

void reps1::Botao12_Click() {
  Frame3->hide();
  FrameFlopy->show();
  FrameFlopy->raise();
  // After a reading that ended complete, with losses or aborted the button stays disabled, and the
  // focus is then left where it was.
  if (Botao14->isEnabled()) Botao14->SetFocus();
}

void reps1::Botao13_Click() {
  // The flag is only a request: the reading asks for it through c.parar and ends by itself. The
  // panel has to stay meanwhile, as the run still writes to its labels. With no run under way the
  // button simply goes back to the chooser.
  if (ocupado_) {
    // A gathering under way stops after the block it is copying.
    cancelarLeitura_ = true;
    return;
  }
  FrameFlopy->hide();
  Frame3->show();
}

// ---- strips ----

void reps1::limparFaixa(plat::Imagem* caixa) { caixa->setPicture(QImage()); }

// Fills the strip from `de` to `ate` on a scale of `escala`; nothing on a scale of 0.
void reps1::faixa(plat::Imagem* caixa, double de, double ate, double escala, const QColor& cor, bool metade) {
  const QSize s = caixa->size();
  if (s.isEmpty()) return;
  // Painting goes on over the picture already there, which is how the two greens of Picture1 end
  // up side by side. After limparFaixa() or a resize the sizes differ and a white strip is
  // started, without what was painted before.
  QImage img = caixa->Picture();
  if (img.size() != s) {
    img = QImage(s, QImage::Format_RGB32);
    img.fill(Qt::white);
  }
  if (escala > 0 && ate > de) {
    QPainter p(&img);
    // Clamping keeps a count beyond the scale inside the strip. From 0 to 3 on a scale of 4 in a
    // strip 200 pixels wide fills 0 to 150; metade fills just the upper half of that.
    const double x0 = std::clamp(de / escala, 0.0, 1.0) * s.width();
    const double x1 = std::clamp(ate / escala, 0.0, 1.0) * s.width();
    p.fillRect(QRectF(x0, 0, x1 - x0, metade ? s.height() / 2.0 : s.height()), cor);
  }
  caixa->setPicture(img);
}

// ---- files panel ----

void reps1::Botao9_Click() {
  // lerSuportes() calls listar() directly instead, because it is already inside a run of its own.
  correr([this] { listar(); });
}

void reps1::listar() {
  comum::CursorEspera();
  Ceder ceder;
  // Copied, because events are let in below and could change the chosen folder while its files are
  // being listed.
  const QString pasta = caminhoDir1_;
  // A folder gone since it was chosen lists nothing, never another folder's files; one that
  // cannot be listed is told, and offers nothing to restore.
  std::vector<FicheiroLista> lidos;
  // Stays true for a folder that is gone, so the panel opens with an empty list. Only a listing
  // that failed turns it false and leaves the chooser in front.
  bool listada = true;
  QString erro;
  if (!QFileInfo(pasta).isDir()) {
    plat::MsgBox(TextoErro(erros::kPastaNaoExiste), plat::vbOKOnly);
  } else {
    lidos = ListarFicheiros(pasta, Txt1->Texto(), &listada, &erro);
    if (!listada) plat::MsgBox(erro, plat::vbOKOnly | plat::vbExclamation);
  }
  // The record and the checksum list belong to the backup, not to the program folder.
  std::erase_if(lidos, [](const FicheiroLista& f) { return ficheiroDoRegisto(f.nome); });
  // A backup with its checksum list is the files listed there: what else its folder holds
  // (a folder the user chose keeps the user's own files) is no part of it.
  if (const std::optional<QList<SomaFicheiro>> somas = listada ? lerSomas(pasta) : std::nullopt)
    std::erase_if(lidos, [&](const FicheiroLista& f) { return !procurarSoma(*somas, f.nome); });
  // The names and sizes share one index with each other and with the rows of List2, and repor()
  // depends on that. They are emptied even when the listing failed, so no names from an earlier
  // folder can be restored with the new path.
  pastaFile3_ = pasta;
  ficheirosFile3_.clear();
  tamanhosFile3_.clear();
  for (const FicheiroLista& f : lidos) {
    ficheirosFile3_ << f.nome;
    tamanhosFile3_.push_back(f.tamanho);
  }
  if (!listada) {
    comum::CursorNormal();
    return;
  }
  Frame4->show();
  Frame4->raise();
  FrameFlopy->raise();
  // Shows the panel before the loop starts, not at the first interval.
  ceder.agora();
  limparFaixa(P1c);
  // One less than the count, so the last file fills the strip: with 5 files the scale is 4 and i
  // ends at 4. The minimum of 1 keeps a single file or none from giving 0 or less.
  const double escala = std::max<double>(1, double(lidos.size()) - 1);
  List2->clear();
  zerarARepor();
  for (size_t i = 0; i < lidos.size(); ++i) {
    // The row shows a form of the name meant for display; the real one is kept in ficheirosFile3_
    // and must be taken from there. Passing List2 appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(plat::nomeParaMostrar(lidos[i].caminho), List2);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Every file starts marked, so the counts of files and bytes below cover the whole list.
    item->setCheckState(Qt::Checked);
    somar(nTot_, NTot, 1);
    somar(nByte_, Nbyte, lidos[i].tamanho);
    faixa(P1c, 0, double(i), escala, QColor(255, 0, 0), true);
    ceder();
  }
  limparFaixa(P1c);
  comum::CursorNormal();
}

void reps1::Botao8_Click() {
  if (ocupado_) return;  // the run's panel stays until it ends
  Frame4->hide();
}

void reps1::marcarTodos(bool marcar) {
  correr([this, marcar] { marcarLista(marcar); });
}

void reps1::marcarLista(bool marcar) {
  comum::CursorEspera();
  Ceder ceder;
  limparFaixa(P1c);
  const int n = List2->count();
  const double escala = std::max(1, n - 1);
  // The count is read again at each step because ceder() lets events in, and item() on a row that
  // no longer exists would give null.
  for (int i = 0; i < n && i < List2->count(); ++i) {
    // The totals under the list are not touched here; repor() counts the marked files afresh when
    // it starts.
    List2->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    faixa(P1c, 0, double(i), escala, QColor(255, 0, 0), false);
    ceder();
  }
  limparFaixa(P1c);
}

void reps1::ass1_Click() { marcarTodos(true); }
void reps1::ass2_Click() { marcarTodos(false); }

void reps1::Botao7_Click() {
  correr([this] { repor(); });
}

// Works in three steps: counts what is marked, copies those files back, then shows the result and
// leaves "Fechar" as the only button. Nothing here shows "Restaurar" or "Cancelar" again, so one
// window restores once.
void reps1::repor() {
  comum::CursorEspera();
  Ceder ceder;
  Botao7->hide();
  Botao8->hide();
  zerarARepor();
  // The run works on the list as it stands now.
  const QString origem = pastaFile3_;
  const QStringList nomes = ficheirosFile3_;
  std::vector<bool> marcados;
  // The marks are read before the first ceder(), so a click on the list during the run changes
  // nothing in what is restored.
  for (int i = 0; i < List2->count(); ++i) marcados.push_back(List2->item(i)->checkState() == Qt::Checked);
  // Rows and names can differ in number, since a failed listing empties the names but not List2.
  // The smaller count keeps both indexes in range.
  const qsizetype n = std::min<qsizetype>(nomes.size(), qsizetype(marcados.size()));
  // The scale covers all the listed files, not just the marked ones, so the strip shows a place in
  // the list.
  const double escala = std::max<qsizetype>(1, nomes.size() - 1);

  limparFaixa(P1c);
  for (qsizetype i = 0; i < n; ++i) {
    if (marcados[size_t(i)]) {
      somar(nTot_, NTot, 1);
      if (size_t(i) < tamanhosFile3_.size()) somar(nByte_, Nbyte, tamanhosFile3_[size_t(i)]);
    }
    faixa(P1c, 0, double(i), escala, QColor(255, 0, 0), false);
    ceder();
  }

  ChamadasCopia chamadas;
  chamadas.ceder = [&ceder] { ceder(); };
  // True means try again; any other answer to the message gives up.
  chamadas.erro = [](const QString& t) { return plat::MsgBox(t, plat::vbRetryCancel | plat::vbCritical) == plat::vbRetry; };
  chamadas.avisar = [](const QString& t) { plat::MsgBox(t, plat::vbOKOnly); };
  limparFaixa(P1c);
  QStringList aRepor;
  // Entry k is the row in the list of the k-th file to restore. The copy counts only the files it
  // was given, and restaurarMarcados() needs this to turn its count into a place on the strip.
  std::vector<qsizetype> posicoes;
  for (qsizetype i = 0; i < n; ++i) {
    if (!marcados[size_t(i)]) continue;
    aRepor << nomes[i];
    posicoes.push_back(i);
  }
  // Nothing marked restores nothing and ends as any restore does (counters at 0, "Fechar"):
  // the folder is not even opened, so no message can come of it.
  ResultadoVolta r;
  if (!aRepor.isEmpty()) r = restaurarMarcados(origem, aRepor, posicoes, escala, chamadas);
  for (const QString& c : r.copiados) List1->addItem(plat::nomeParaMostrar(c));
  somar(nTotc_, Ntotc, r.ficheiros);
  somar(nBytec_, Nbytec, r.bytes);

  // Only "Fechar" is left, where "Restaurar" stood.
  const QRect r7 = lugar(Botao7);
  // r7 is where "Restaurar" stands at this moment, any resize included. From here on dispor()
  // keeps the button there as long as it is visible.
  Botao11->Move(r7.x(), r7.y(), r7.width(), r7.height());
  Botao11->show();
  limparFaixa(P1c);
}

// The copy back of the marked files, and its message when it did not end whole.
ResultadoVolta reps1::restaurarMarcados(const QString& origem, const QStringList& aRepor,
                                        const std::vector<qsizetype>& posicoes, double escala, ChamadasCopia& chamadas) {
  const QString destino = plat::programFolder();
  // The strip follows the files as they are staged and checked.
  chamadas.ficheiroFeito = [&](qint64 feitos) {
    // feitos counts from 1. With rows 0, 3 and 4 marked out of five, the second file gives k = 1
    // and row 3, so the strip reaches 3/4 of its width.
    const qsizetype k = qsizetype(feitos) - 1;
    if (k >= 0 && k < qsizetype(posicoes.size())) faixa(P1c, 0, double(posicoes[size_t(k)]), escala, QColor(255, 0, 0), false);
  };
  // All the files go back together, or none; a backup that is not whole goes back not at all.
  const ResultadoVolta r = copiarDeVolta(origem, aRepor, destino, chamadas);
  // One message at most, the gravest first. An unfinished restore must be tested before a
  // cancelled one, because the text for the latter says that no file was put back.
  if (r.recusado) {
    plat::MsgBox(TextoErro(erros::kCaminho) + QStringLiteral("\r\n") + origem, plat::vbOKOnly | plat::vbCritical);
  } else if (!r.recusas.isEmpty()) {
    plat::MsgBox(textoRecusas(origem, r.recusas), plat::vbOKOnly | plat::vbCritical);
  } else if (r.pendente) {
    // Some files may already be the backup's: never told that none was restored.
    plat::MsgBox(QStringLiteral("A reposição não pôde ser concluída nem desfeita. O próximo arranque do programa "
                         "conclui-a ou desfá-la: feche o programa e abra-o de novo."),
          plat::vbOKOnly | plat::vbCritical);
  } else if (r.cancelado) {
    plat::MsgBox(QStringLiteral("Reposição cancelada: nenhum ficheiro foi reposto."), plat::vbOKOnly | plat::vbExclamation);
  } else if (!r.falhados.isEmpty()) {
    // The files the copy back left out, named once.
    plat::MsgBox(QStringLiteral("Estes ficheiros não foram repostos:\r\n") +
              plat::limitarNomes(r.falhados).join(QStringLiteral("\r\n")),
          plat::vbOKOnly | plat::vbExclamation);
  }
  // Returned after a failure too, so the caller lists and counts what was really copied.
  return r;
}

// ---- removable media ----

QString reps1::pastaTemporaria() { return juntar(plat::programFolder(), QStringLiteral("Cópia de Diskette")); }

void reps1::zerarARepor() {
  // listar() and repor() share these counters, first for all the files and then for the marked
  // ones; without the reset the second count would add to the first.
  nTot_ = nByte_ = 0;
  NTot->setText(QStringLiteral("0"));
  Nbyte->setText(QStringLiteral("0"));
}

void reps1::definirACarregar(double bytes) {
  // As the label shows it: whole bytes.
  const double b = std::isfinite(bytes) ? std::round(bytes) : 0;
  // The limit lies just under the largest qint64, so the cast cannot overflow. 1234.6 gives 1235;
  // a negative, non-finite or larger total gives 0, which definirCarregados() shows as 0 %.
  aCarregar_ = b > 0 && b < 9.2e18 ? qint64(b) : 0;
  Label37->setText(QString::number(bytes, 'f', 0));
}

void reps1::definirCarregados(qint64 n) {
  // Progress may report the same count again; nothing is redrawn for it.
  if (n == carregados_) return;
  carregados_ = n;
  Label41->setText(QString::number(n));
  const double total = double(aCarregar_);
  // Rounded to the nearest whole: 700 of 10000 bytes gives 7, shown as "07 %". A total of 0 would
  // divide by zero and counts as 0.
  const qint64 p = total > 0 ? std::llround(double(n) * 100 / total) : 0;
  Label26->setText(QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0')) + kSufixoCarregados);
  // Only the stretch since the last whole file, in the darker green; c.ficheiroFeito paints it
  // over in bright green when the file is done.
  faixa(Picture1, posicaoAnterior_, double(n), escalaPicture1_, QColor(0, 192, 0), false);
}

void reps1::Botao14_Click() {
  correr([this] { lerSuportes(); });
}

// Reads the diskettes through a set of callbacks that feed this panel, then picks the next panel
// by how the reading ended.
void reps1::lerSuportes() {
  Botao14->setEnabled(false);
  Frinfo->hide();
  Frinfo2->hide();
  // The button is already disabled when events are let in, so a second click waiting in the queue
  // cannot start another reading.
  plat::CederEventos();
  comum::CursorEspera();
  Ceder ceder;
  // Each run starts its counters, percentage and strip afresh.
  cancelarLeitura_ = false;
  posicaoAnterior_ = 0;
  // With a scale of 0 faixa() paints nothing, so the strip stays white until c.registo brings the
  // total.
  escalaPicture1_ = 0;
  // Set directly, because definirCarregados(0) returns at once when the count is already 0 and
  // would leave the old percentage standing after a change of total.
  carregados_ = 0;
  Label41->setText(QStringLiteral("0"));
  Label26->setText(QStringLiteral("00") + kSufixoCarregados);
  limparFaixa(Picture1);

  // The drive as "Calvenor2017.ini" names it now; a medium not set or not mounted is asked for.
  std::unique_ptr<Suporte> disco;
  // A medium put in suporte_ takes the place of the drive. disco is declared outside the test
  // because it owns the drive object, which has to live until lerDisquetes() returns.
  if (!suporte_) disco = std::make_unique<SuporteDisquete>();
  Suporte& suporte = suporte_ ? *suporte_ : *disco;
  ChamadasLeitura c;
  c.info = [this](const QString& t) { Info2->setText(plat::nomeParaMostrar(t)); };
  c.progresso = [this](qint64 n) { definirCarregados(n); };
  c.ceder = [&ceder] { ceder(); };
  c.perguntar = [](const QString& t) { return plat::MsgBox(t, plat::vbOKCancel | plat::vbQuestion) == plat::vbOK; };
  c.avisar = [](const QString& t) { plat::MsgBox(t, plat::vbOKOnly); };
  c.erro = [](const QString& t) { return plat::MsgBox(t, plat::vbRetryCancel | plat::vbCritical) == plat::vbRetry; };
  c.disco = [this](int d) { Label40->setText(QString::number(d)); };
  c.ficheiro = [this](const QString& origem, const QString&) { Label42->setText(plat::nomeParaMostrar(QFileInfo(origem).fileName())); };
  // n is the running total at the end of a file, so the bright part always starts at 0 and
  // posicaoAnterior_ becomes the start of the next file's stretch.
  c.ficheiroFeito = [this](qint64 n) {
    // Whole files in bright green; the next one grows from here.
    faixa(Picture1, 0, double(n), escalaPicture1_, QColor(0, 255, 0), false);
    posicaoAnterior_ = double(n);
  };
  c.parar = [this] { return cancelarLeitura_; };
  c.registo = [this](const RegBackupLst& r) {
    Label35->setText(QString::number(r.TotalDiscos));
    definirACarregar(r.TotalBytes);
    Label38->setText(r.Data);
    Label39->setText(r.Hora);
    // Only the first record with a total above 0 sets the scale, so a later one cannot make the
    // strip jump. A negative or NaN total comes out of std::max as 0 and leaves it unset.
    if (escalaPicture1_ <= 0) escalaPicture1_ = std::max(0.0, r.TotalBytes);
  };
  const ResultadoLeitura r = lerDisquetes(suporte, plat::programFolder(), c);
  // A stop requested in this run must not reach the next one.
  cancelarLeitura_ = false;
  switch (r.fim) {
    case ResultadoLeitura::Completo:
      // The staged copy is checked and listed like any backup folder.
      FrameFlopy->hide();
      {
        // The staged copy is checked even when the folder list already stood there.
        const QString antes = caminhoDir1_;
        definirCaminhoDir1(r.pastaDisquete);
        // An unchanged path means that definirCaminhoDir1() returned before checking, while the
        // files in that folder have just been written anew.
        if (caminhoDir1_ == antes) verificarPasta();
      }
      listar();
      break;
    case ResultadoLeitura::BytesPerdidos:
      // Raised over the counters, which have the same place. "Iniciar Leitura" stays disabled, so
      // the panel offers only "Cancelar".
      Frinfo2->show();
      Frinfo2->raise();
      break;
    case ResultadoLeitura::SemCopia:
    case ResultadoLeitura::Desistiu:
      // Only an ending with no copy found or with the user giving up allows another try from this
      // panel; after the other endings the button stays disabled.
      Botao14->setEnabled(true);
      break;
    case ResultadoLeitura::Abortado:
      break;
  }
}

}  // namespace copias
