/*
 * Backup window: lists the program folder's data files by a wildcard pattern and copies them to
 * diskettes or to a folder. The constructor builds the controls, connects them and calls carregar,
 * which fills the grids and totals. Grid rows point through RowData into lista_, and listaDaGrelha
 * turns them back into files when a run starts. Botao4_Click and Botao7_Click run the copies
 * inside correr; progress returns through chamadasCorrida to mudarLabel18 and the strips. While
 * ocupado_ is set, the file list stays as it is and a new pattern waits for aoFimDaCorrida.
 */
#include "backup/copias.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStorageInfo>
#include <QTreeView>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include "janelas/janelas.h"
#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/copiapasta.h"
#include "backup/ficheiros/somasbackup.h"
#include "backup/ficheiros/registobackup.h"
#include "backup/ficheiros/suporte.h"
#include "common/gerirficheiros.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/colors.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/listagempasta.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include <fcntl.h>
#include <unistd.h>

#include "platform/errosistema.h"
#include "platform/fdwrite.h"
#include "platform/recordfile.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace copias {

// Wildcards separated by semicolons. Both padrao_ and the Txt1 box start from this text, so the
// first load filters by what the box shows.
QString PadraoInicial() { return QStringLiteral("*.d*;*.L*;*.bmp*;*.j*;*.p*;*.h*;*.t*;*.i*;*.c*"); }

// Returns the names, not the full paths, of the subfolders that look like backups. The folder is
// opened once and its entries are examined relative to that descriptor. A failure to open or list
// goes to erro, which is cleared first so that an empty text means success; erro may be null.
QStringList PastasCopias(const QString& pasta, QString* erro) {
  QStringList pastas;
  if (erro) erro->clear();
  const int fd = ::open(plat::nomeParaSistema(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // When the open fails, the listing carries errno and no names, so the loop below never uses the
  // invalid descriptor.
  const plat::ListagemPasta lista = fd < 0 ? plat::ListagemPasta{errno, {}} : plat::listarPasta(fd);
  if (lista.erro && erro) *erro = textoPastaIlegivel(pasta, lista.erro);
  for (const QByteArray& b : lista.nomes) {
    struct stat st {};
    // Links are not followed, so a symbolic link to a folder is left out. An entry that vanished
    // after the listing fails here and is skipped too.
    if (::fstatat(fd, b.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) continue;
    const QString nome = plat::nomeDoSistema(b);
    // The match may fall anywhere in the name. The first text must match in case, the second need
    // not: "dados_old" is taken as well as "OLD1".
    if (nome.contains(QStringLiteral("Cópia de Segurança")) || nome.contains(QLatin1String("OLD"), Qt::CaseInsensitive))
      pastas << nome;
  }
  if (fd >= 0) ::close(fd);
  return pastas;
}

// Rounds up by adding one less than a diskette before dividing: exactly kBytesPorDisquete bytes
// need 1 diskette, one byte more needs 2. Zero or a negative size needs none.
qint64 DisquetesNecessarias(qint64 bytes) {
  if (bytes <= 0) return 0;
  return (bytes + kBytesPorDisquete - 1) / kBytesPorDisquete;
}

namespace {

// The design size of the window, in twips. dispor measures the real size against it, and the
// positions in criarControlos assume it.
constexpr int kLargura = 12000, kAltura = 9000;
// OLE colours keep red in the lowest byte, as 0x00BBGGRR: 0x00FFFF00 is full blue and green
// without red, which gives cyan.
constexpr quint32 kBranco = 0x00FFFFFF;
constexpr quint32 kCiano = 0x00FFFF00;
constexpr quint32 kLinhasGrelha = 0x00F9A590;
constexpr quint32 kValor = 0x00000080;  // the values of the summaries, dark red

const QString kPadraoInicial = copias::PadraoInicial();
const QString kMascaraTotal = QStringLiteral("###,##0");
const QString kTagPercentagem = QStringLiteral(" % dos Ficheiros Copiados");
const QString kSucesso = QStringLiteral(
    "     Finalizou a Cópia de Segurança de Todos os Ficheiros de dados do Sistema com 100% de Sucesso. Deverá "
    "etiquetar e numerar as diskettes de modo a que não haja trocas aquando necessária uma reposição de "
    "ficheiros...");
const QString kRelacao = QStringLiteral("Relação das Cópias de Segurança Existentes");
const QString kOcultarRelacao = QStringLiteral("Ocultar a Relação das Cópias de Segurança Existentes");
const QString kInsiraDiskette = QStringLiteral("Insira Diskette para Iniciar as Cópias");

QString u(const char* s) { return QString::fromUtf8(s); }

// Places a plain widget by twips. Negative sizes become 0, which matters to dispor, where a window
// smaller than its design makes sums such as 5655 + dx shrink.
void colocar(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(plat::twipsRect(left, top, std::max(0, width), std::max(0, height)));
}

}  // namespace

// Writes the text of one list entry into a grid row, cell by cell in the column order of
// carregar's heading. The row is emptied first, so a caller can reuse one LinhaGrelha as
// SomaBytess does. An index past the end still closes every column, leaving a blank row of full
// width.
void copias::ListaCopia::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  if (i >= linhas.size()) {
    for (int k = 0; k < kColunasListaCopia; ++k) linha.fechar();
    return;
  }
  const LinhaListaCopia& f = linhas[i];
  linha.celula(plat::nomeParaMostrar(f.nome));
  linha.celula(plat::nomeParaMostrar(f.caminho));
  linha.celula(plat::Format(double(f.tamanho), QStringLiteral("#####0")));
  linha.celula(plat::Format(double(f.soma), kMascaraTotal));
  // The file type is simply the last three characters of the name: "dados.dbf" shows "dbf", and
  // "foto.jpeg" shows "peg".
  linha.celula(plat::nomeParaMostrar(f.nome.right(3)));
}

// The order matters: the events need the controls, and carregar needs both the controls and
// padrao_. Since the events are already connected when carregar runs, it has to block Drive1's
// signal itself. abrirSuporte is held as a function, so where the medium comes from can be changed
// without touching the run.
Copias::Copias(QWidget* parent) : JanelaTrabalho(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Copias"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Efectuar Cópias de Segurança"));
  padrao_ = kPadraoInicial;
  // The drive is looked up again at every check, so a medium mounted during the run is found.
  abrirSuporte = [](FalhaFicheiro* falha) -> std::unique_ptr<Suporte> {
    auto s = std::make_unique<SuporteDisquete>();
    // A drive that is not ready is dropped here and its failure handed to the caller, who receives
    // null and decides whether to ask again.
    if (const FalhaFicheiro f = s->verificar()) {
      if (falha) *falha = f;
      return nullptr;
    }
    return s;
  };
  criarControlos();
  ligarEventos();
  carregar();
  dispor();
}

Copias::~Copias() = default;

// Builds the whole tree of controls at its design places, in twips. The panels that lie over the
// main one are created later than it and start hidden. Nothing is connected yet, so giving the
// controls their first values sets off no handler.
void Copias::criarControlos() {
  using namespace janelas;
  Topo = Titulo(this, QStringLiteral("Topo"), QStringLiteral("Efectuar Cópias de Segurança"), 120, 120, 11775, 495, 14);

  // Image4(0..2): the window's decoration, behind everything; only the layout moves them.
  for (int i = 0; i < 3; ++i) {
    Image4[size_t(i)] = new plat::Imagem(QStringLiteral("Image4(%1)").arg(i), this);
    Image4[size_t(i)]->setStretch(true);
    Image4[size_t(i)]->lower();
  }

  Fundo = Painel(this, QStringLiteral("Fundo"), QString(), 120, 720, 11775, 7335);
  Frame1 = Painel(Fundo, QStringLiteral("Frame1"), QString(), 120, 120, 11535, 7095, janelas::kFundoJanela);

  Fundo1 = Painel(Frame1, QStringLiteral("Fundo1"), QString(), 120, 120, 5895, 6855);
  Label1 = Rotulo(Fundo1, QStringLiteral("Label1"), QStringLiteral("Ficheiros a Serem Copiados"), 120, 120, 5655, 285,
                  kAzul, true);
  Label1->setAlignment(Qt::AlignCenter);
  Label2 = Rotulo(Fundo1, QStringLiteral("Label2"), QStringLiteral("Tipo..:"), 120, 495, 600, 255, kAzul, true);
  Txt1 = janelas::CaixaTexto(Fundo1, QStringLiteral("Txt1"), 720, 480, 5055, 285, false);
  Txt1->setTexto(kPadraoInicial);
  Grid1 = new plat::Grelha(Fundo1);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  colocar(Grid1, 120, 840, 5655, 5895);

  Fundo2 = Painel(Frame1, QStringLiteral("Fundo2"), QString(), 6120, 120, 5295, 1815);
  Label6 = Rotulo(Fundo2, QStringLiteral("Label6"), u("Cópias de Segurança em Diskettes 3.5''"), 120, 150, 5055, 285,
                  kAzul, true);
  Label6->setAlignment(Qt::AlignCenter);
  // A line of a summary: its caption and, on the right, its figure.
  auto linha = [&](QWidget* painel, QLabel*& legenda, const char* nomeLegenda, const QString& texto, QLabel*& figura,
                   const char* nomeFigura, int top) {
    // The label pointers arrive by reference, so this call fills the window's own members. The
    // figure starts at "0" until escreverTotais or carregar writes it.
    legenda = Rotulo(painel, QLatin1String(nomeLegenda), texto, 240, top, 3255, 255, kAzul, false);
    figura = Rotulo(painel, QLatin1String(nomeFigura), QStringLiteral("0"), 3600, top, 1455, 255, kValor, true,
                    Qt::AlignRight | Qt::AlignVCenter);
  };
  linha(Fundo2, Label3, "Label3", u("Nº Ficheiros a Serem Copiados....:"), NumFich, "NumFich", 660);
  linha(Fundo2, Label4, "Label4", u("Nº de Bytes totais necessários......:"), NumBytes, "NumBytes", 1020);
  linha(Fundo2, Label5, "Label5", u("Nº de Diskettes 3.5'' Necessárias.:"), NumDisk, "NumDisk", 1380);
  Botao2 = BotaoSimples(Frame1, QStringLiteral("Botao2"),
                        QStringLiteral("Clique aqui para Efectuar Cópias em Diskettes"), 6240, 2040, 5055, 495);

  Fundo3 = Painel(Frame1, QStringLiteral("Fundo3"), QString(), 6120, 4560, 5295, 1815);
  Label7 = Rotulo(Fundo3, QStringLiteral("Label7"), u("Cópias de Segurança"), 120, 150, 5055, 285, kAzul, true);
  Label7->setAlignment(Qt::AlignCenter);
  linha(Fundo3, Label13, "Label13", u("Nº Ficheiros a Serem Copiados....:"), Label10, "Label10", 660);
  linha(Fundo3, Label12, "Label12", u("Nº de Bytes totais necessários......:"), Label9, "Label9", 1020);
  linha(Fundo3, Label11, "Label11", u("Espaço existente em disco.............:"), Label8, "Label8", 1380);
  Botao3 = BotaoSimples(Frame1, QStringLiteral("Botao3"), u("Clique aqui para efectuar Cópia de Segurança"), 6240, 6480,
                        5055, 495);

  fre = Painel(this, QStringLiteral("fre"), QString(), 120, 8160, 7455, 735);
  Botao10 = BotaoSimples(fre, QStringLiteral("Botao10"), kRelacao, 120, 120, 7215, 495);
  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 10080, 8280, 1815, 495);

  // The list of the backups made, over the main panel.
  FrameExist = Painel(this, QStringLiteral("FrameExist"), QString(), 120, 720, 9375, 5535);
  Label33 = Rotulo(FrameExist, QStringLiteral("Label33"), u("Relação das Cópias de Segurança Existentes em Disco."),
                   120, 180, 9135, 285, kAzul, true);
  Label33->setAlignment(Qt::AlignCenter);
  Grid2 = new plat::Grelha(FrameExist);
  Grid2->setObjectName(QStringLiteral("Grid2"));
  colocar(Grid2, 120, 600, 9135, 4815);
  FrameExist->hide();

  SB1 = janelas::CaixaSombra(this);
  Sb2 = janelas::CaixaSombra(this);
  Sb2->setObjectName(QStringLiteral("Sb2"));

  // The diskette panel.
  FrameFlopy = Painel(this, QStringLiteral("FrameFlopy"), QString(), 3720, 1800, 5655, 3975, janelas::kFundoJanela);
  Info = Titulo(FrameFlopy, QStringLiteral("Info"), kInsiraDiskette, 120, 120, 5415, 375, 9);
  Nimbreluro3 = Painel(FrameFlopy, QStringLiteral("Nimbreluro3"), QString(), 120, 600, 5415, 1215);
  Label14 = Rotulo(Nimbreluro3, QStringLiteral("Label14"), QStringLiteral("Ficheiro a Copiar..............:"), 120, 180,
                   2235, 255, kAzul, false);
  Label16 = Rotulo(Nimbreluro3, QStringLiteral("Label16"), QString(), 2400, 180, 2895, 255, kValor, true,
                   Qt::AlignLeft | Qt::AlignVCenter);
  Label15 = Rotulo(Nimbreluro3, QStringLiteral("Label15"), QStringLiteral("Ficheiro a Ser Copiado.....:"), 120, 480,
                   2235, 255, kAzul, false);
  Label17 = Rotulo(Nimbreluro3, QStringLiteral("Label17"), QString(), 2400, 480, 2895, 255, kValor, true,
                   Qt::AlignLeft | Qt::AlignVCenter);
  Label19 = Rotulo(Nimbreluro3, QStringLiteral("Label19"), QStringLiteral("Total de Bytes Copiados..:"), 120, 780, 2235,
                   255, kAzul, false);
  Label18 = Rotulo(Nimbreluro3, QStringLiteral("Label18"), QStringLiteral("0"), 2400, 780, 1695, 255, kValor, true,
                   Qt::AlignLeft | Qt::AlignVCenter);
  // The warning lies over the run's fields until the run starts.
  FrameInfo = Painel(FrameFlopy, QStringLiteral("FrameInfo"), QString(), 120, 600, 5415, 1215, 0x00C0FFFF);
  Label22 = Rotulo(FrameInfo, QStringLiteral("Label22"), QStringLiteral("Atenção:"), 120, 60, 5175, 255, kAzul, true);
  Label22->setStyleSheet(QStringLiteral("color: #c00000"));
  Label23 = new QLabel(
      u("Certifique-se de que as Diskettes a utilizar para as Cópias de Segurança, estão vazias, caso contrário, "
        "este sistema irá eliminar todos os Ficheiros nelas Existentes sem possibilidades de os recuperar mais "
        "tarde."),
      FrameInfo);
  Label23->setObjectName(QStringLiteral("Label23"));
  Label23->setWordWrap(true);
  {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    Label23->setFont(f);
  }
  colocar(Label23, 120, 330, 5175, 825);

  Nimbreluro1 = Painel(FrameFlopy, QStringLiteral("Nimbreluro1"), QString(), 120, 1920, 5415, 1215);
  Nimbreluro5 = Painel(Nimbreluro1, QStringLiteral("Nimbreluro5"), QString(), 120, 120, 5175, 495, kBranco);
  Evolucao = CaixaBarra(Nimbreluro5, QStringLiteral("Evolucao"), 60, 60, 5055, 375, false);
  Label20 = Rotulo(Nimbreluro1, QStringLiteral("Label20"), QStringLiteral("0  % dos Ficheiros Copiados"), 120, 780,
                   5175, 255, kValor, true, Qt::AlignCenter);
  Label20->hide();  // its copies show it
  Label32 = Rotulo(Nimbreluro1, QStringLiteral("Label32"), QStringLiteral("0  % dos Ficheiros Copiados"), 120, 780,
                   5175, 255, kValor, true, Qt::AlignCenter);
  Botao5 = BotaoSimples(FrameFlopy, QStringLiteral("Botao5"), QStringLiteral("Cancelar"), 1200, 3300, 1455, 495);
  Botao4 = BotaoSimples(FrameFlopy, QStringLiteral("Botao4"), QStringLiteral("Continuar"), 3000, 3300, 1455, 495);
  // Hidden state kept as text: "1" after a run whose result says it was cancelled, otherwise "0".
  Cancelou = new plat::RotuloOculto(QStringLiteral("Cancelou"), QStringLiteral("0"), FrameFlopy);

  // Child of FrameFlopy and laid over its contents, so hiding FrameFlopy hides it too. Its own
  // state remains shown, which is why Botao2_Click hides it again before the next run.
  Final = Painel(FrameFlopy, QStringLiteral("Final"), QString(), 120, 120, 5415, 3975, janelas::kFundoPainel);
  Image1 = new plat::Imagem(QStringLiteral("Image1"), Final);
  Image1->Move(240, 240, 735, 735);
  Image1->setStretch(true);
  // Needs Image1 to exist already, since it sets that image's picture.
  mostrarIcone(true);
  Label21 = new QLabel(kSucesso, Final);
  Label21->setObjectName(QStringLiteral("Label21"));
  Label21->setWordWrap(true);
  Label21->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    Label21->setFont(f);
    QPalette p = Label21->palette();
    p.setColor(QPalette::WindowText, plat::oleColor(janelas::kAzul));
    Label21->setPalette(p);
  }
  colocar(Label21, 1080, 240, 4095, 2655);
  // Hidden caption that follows the number of the medium in use, written by the run's disco
  // callback.
  DisCo = new plat::RotuloOculto(QStringLiteral("DisCo"), QStringLiteral("1"), Final);
  Botao6 = BotaoSimples(Final, QStringLiteral("Botao6"), QStringLiteral("OK"), 1980, 3120, 1455, 495);
  Final->hide();
  FrameFlopy->hide();

  // The folder panel.
  FrameDisk = Painel(this, QStringLiteral("FrameDisk"), QString(), 2160, 840, 7215, 5055, janelas::kFundoJanela);
  Info2 = Titulo(FrameDisk, QStringLiteral("Info2"), u("Cópia de Segurança em Disco"), 120, 120, 6975, 375, 9);
  Nimbreluro2 = Painel(FrameDisk, QStringLiteral("Nimbreluro2"), QString(), 120, 600, 6975, 2775);
  struct Par {
    const char* legenda;
    const char* nomeLegenda;
    QLabel** valor;
    const char* nomeValor;
    QLabel** rotulo;
  };
  // The table holds the addresses of the members, so the loop both creates the labels and stores
  // them. Six rows 330 twips apart from 150 put the last one at 1800; it ends at 2055, just above
  // Botao11 at 2160.
  const Par pares[] = {
      {"Pasta de Destino..............:", "Label28", &ParaDisco, "ParaDisco", &Label28},
      {"Ficheiro a Copiar...............:", "Label27", &Nimbreluro6, "Nimbreluro6", &Label27},
      {"Ficheiro a Ser Copiado......:", "Label26", &FicheiroSer, "FicheiroSer", &Label26},
      {"Total de Bytes a Copiar.....:", "Label29", &TotCopyBytes, "TotCopyBytes", &Label29},
      {"Total de Bytes Copiados...:", "Label25", &Nimbreluro4, "Nimbreluro4", &Label25},
      {"Total de Bytes por Copiar..:", "Label30", &DifByte, "DifByte", &Label30},
  };
  int topo = 150;
  for (const Par& p : pares) {
    *p.rotulo = Rotulo(Nimbreluro2, QLatin1String(p.nomeLegenda), u(p.legenda), 120, topo, 2175, 255, kAzul, false);
    *p.valor = Rotulo(Nimbreluro2, QLatin1String(p.nomeValor), QString(), 2340, topo, 4515, 255, kValor, true,
                      Qt::AlignLeft | Qt::AlignVCenter);
    topo += 330;
  }
  TotCopyBytes->setText(QStringLiteral("0"));
  Nimbreluro4->setText(QStringLiteral("0"));
  DifByte->setText(QStringLiteral("0"));
  Botao11 = BotaoSimples(Nimbreluro2, QStringLiteral("Botao11"), QStringLiteral("Alterar Pasta de Destino"), 4320, 2160,
                         2535, 495);
  Nimbreluro7 = Painel(FrameDisk, QStringLiteral("Nimbreluro7"), QString(), 120, 3480, 6975, 855);
  Nimbreluro8 = Painel(Nimbreluro7, QStringLiteral("Nimbreluro8"), QString(), 120, 90, 6735, 375, kBranco);
  Picture1 = CaixaBarra(Nimbreluro8, QStringLiteral("Picture1"), 45, 45, 6645, 285, false);
  Label31 = Rotulo(Nimbreluro7, QStringLiteral("Label31"), QStringLiteral("0  % dos Ficheiros Copiados"), 120, 525,
                   6735, 255, kValor, true, Qt::AlignCenter);
  Botao8 = BotaoSimples(FrameDisk, QStringLiteral("Botao8"), QStringLiteral("Cancelar"), 3840, 4440, 1455, 495);
  Botao7 = BotaoSimples(FrameDisk, QStringLiteral("Botao7"), QStringLiteral("Confirmar"), 5520, 4440, 1455, 495);
  // Shares the place of Botao7, so the two must not be shown together: Botao3_Click shows Botao7
  // and hides this one, and the end of a folder run does the reverse.
  Botao9 = BotaoSimples(FrameDisk, QStringLiteral("Botao9"), QStringLiteral("Fechar"), 5520, 4440, 1455, 495);
  Botao9->hide();
  FrameDisk->hide();

  // The destination panel.
  FR4 = Painel(this, QStringLiteral("FR4"), QString(), 3840, 720, 5535, 5775, janelas::kFundoJanela);
  Nimbreluro9 = Titulo(FR4, QStringLiteral("Nimbreluro9"), u("Destino da Cópa de Segurança"), 120, 120, 5295, 375, 9);
  Label34 =
      Rotulo(FR4, QStringLiteral("Label34"), QStringLiteral("Destino........:"), 120, 660, 1215, 255, kAzul, true);
  Dest = Rotulo(FR4, QStringLiteral("Dest"), QString(), 1320, 660, 4095, 255, kValor, true,
                Qt::AlignLeft | Qt::AlignVCenter);
  Drive1 = janelas::Lista(FR4, QStringLiteral("Drive1"), {}, 120, 1080, 3735, 315);
  modeloPastas = new QFileSystemModel(this);
  modeloPastas->setObjectName(QStringLiteral("modeloPastas"));
  // Folders alone are listed, without the "." and ".." entries, because the tree serves to pick a
  // destination.
  modeloPastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  modeloPastas->setReadOnly(true);
  Dir1 = new QTreeView(FR4);
  Dir1->setObjectName(QStringLiteral("Dir1"));
  Dir1->setModel(modeloPastas);
  // Column 0 is the name; the model's other columns, such as size and date, are hidden.
  for (int c = 1; c < modeloPastas->columnCount(); ++c) Dir1->hideColumn(c);
  Dir1->header()->hide();
  {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    Dir1->setFont(f);
  }
  colocar(Dir1, 120, 1440, 3735, 4140);
  Botao14 = BotaoSimples(FR4, QStringLiteral("Botao14"), QStringLiteral("Criar Nova Pasta"), 3960, 1080, 1455, 495);
  Botao13 = BotaoSimples(FR4, QStringLiteral("Botao13"), QStringLiteral("Confirmar"), 3960, 4440, 1455, 495);
  Botao12 = BotaoSimples(FR4, QStringLiteral("Botao12"), QStringLiteral("Cancelar"), 3960, 5040, 1455, 495);
  FR4->hide();

  // The drives: "a:", the removable medium, then the mounted volumes.
  Drive1->addItem(QStringLiteral("a:"), QStringLiteral("a:"));
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    // Volumes that are not ready are left out. For the rest, the root path is also the item's
    // data, which carregar searches to preselect the program's volume.
    if (!v.isValid() || !v.isReady()) continue;
    Drive1->addItem(v.rootPath(), v.rootPath());
  }
  prepararGrelhas();
}

// Gives both grids the same look and leaves them with one row, which is the fixed heading. Data
// rows therefore start at 1 throughout, and Rows() - 1 is the number of entries.
void Copias::prepararGrelhas() {
  for (plat::Grelha* g : {Grid1, Grid2}) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    g->setFont(f);
    g->setFixedCols(0);
    g->setBackColor(kBranco);
    g->setForeColor(janelas::kAzul);
    g->setBackColorFixed(janelas::kFundoPainel);
    g->setForeColorFixed(janelas::kAzul);
    g->setBackColorSel(kCiano);
    g->setGridColor(kLinhasGrelha);
    g->setGridColorFixed(kLinhasGrelha);
    g->setBackColorBkg(kBranco);
    g->setSelectionMode(1);
    g->setRows(1);
    g->setFixedRows(1);
  }
}

// Connects the controls to their handlers, once, after criarControlos has created them. The
// buttons all go through the same small helper.
void Copias::ligarEventos() {
  const auto clique = [this](ctl::Controlo* c, void (Copias::*f)()) {
    // The member pointer f is captured by copy, because the helper's parameter no longer exists
    // when the click arrives.
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &Copias::Botao1_Click);
  clique(Botao2, &Copias::Botao2_Click);
  clique(Botao3, &Copias::Botao3_Click);
  clique(Botao4, &Copias::Botao4_Click);
  clique(Botao5, &Copias::Botao5_Click);
  clique(Botao6, &Copias::Botao6_Click);
  clique(Botao7, &Copias::Botao7_Click);
  clique(Botao8, &Copias::Botao8_Click);
  clique(Botao9, &Copias::Botao9_Click);
  clique(Botao10, &Copias::Botao10_Click);
  clique(Botao11, &Copias::Botao11_Click);
  clique(Botao12, &Copias::Botao12_Click);
  clique(Botao13, &Copias::Botao13_Click);
  clique(Botao14, &Copias::Botao14_Click);
  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  connect(Txt1, &ctl::Controlo::LostFocus, this, [this] { Txt1_LostFocus(); });
  connect(Grid1, &plat::Grelha::KeyDown, this, [this](qint16& k, qint16) { Grid1_KeyDown(k); });
  connect(Grid1, &plat::Grelha::MouseDown, this, [this](int b, int, double, double) { Grid1_MouseDown(b); });
  // Fires for changes made by code as well, so whoever sets the index without wanting the tree to
  // move must block the signal, as carregar does.
  connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { Drive1_Change(); });
  connect(Dir1, &QTreeView::clicked, this, [this] { Dir1_Change(); });
  // The current item also changes from the keyboard, which clicked does not report; clicked in
  // turn covers a click on the item that is already current. Running Dir1_Change twice does no
  // harm, as it just writes the same path.
  connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Dir1_Change(); });
  // A QLabel has no click signal, so eventFilter watches its mouse events and calls Label17_Click.
  Label17->installEventFilter(this);
}

// ---- the load ------------------------------------------------------------------------------

void Copias::colocarPaineisOcultos() {
  // The positions set here are the design ones; the three floating panels are then centred, while
  // FrameExist and Final keep the left edge given to them.
  FR4->setLeft(3840);
  FrameFlopy->setLeft(3720);
  FrameFlopy->setTop(1800);
  FrameDisk->setLeft(2160);
  FrameDisk->setTop(840);
  FrameExist->setLeft(120);
  Final->setLeft(120);
  janelas::Centrar(FR4);
  janelas::Centrar(FrameFlopy);
  janelas::Centrar(FrameDisk);
}

// Single place where the list's totals are stored and shown. totalBytes_ later becomes the scale
// of a run and totalDiscos_ its number of media, so a change to the list must pass through here
// before a run starts.
void Copias::escreverTotais(qint64 bytes, int ficheiros) {
  totalBytes_ = bytes;
  // Once a medium was seen, the count follows its room rather than a diskette's.
  totalDiscos_ = porSuporte_ > 0 ? estimativaSuportes(bytes, porSuporte_) : copias::DisquetesNecessarias(bytes);
  NumBytes->setText(plat::Format(double(bytes), kMascaraTotal));
  NumDisk->setText(QString::number(totalDiscos_));
  NumFich->setText(QString::number(ficheiros));
}

// Rebuilds everything the window shows: the file grid and its totals, the list of backups, the
// folder tree and the chosen drive. It runs at construction, when a pattern is applied, and after
// a run if a pattern was asked for meanwhile. Replacing lista_ renews the grid as well, so rows
// removed by hand come back.
void Copias::carregar() {
  colocarPaineisOcultos();
  comum::CursorEspera();
  Grid1->setRows(1);
  Grid1->setFormatString(QStringLiteral("Nome do Ficheiro | Localizaçao | Nº Bytes | Soma Bytes|Tipo de Ficheiro"));
  const int larguras[] = {3000, 3000, 1200, 1200, 1200};
  for (int c = 0; c < 5; ++c) Grid1->setColWidth(c, larguras[c]);

  // Every load lists the folder afresh; the counters always tell the list shown, an empty
  // one included.
  bool listada = true;
  QString erroLista;
  const std::vector<copias::FicheiroLista> lista =
      copias::ListarFicheiros(plat::programFolder(), padrao_, &listada, &erroLista);
  // The failure is told, and the load goes on with whatever list came back, so grid and totals
  // still agree.
  if (!listada) plat::MsgBox(erroLista, plat::vbExclamation);
  // Redrawing stays off until the rows, the selection and the scroll position are in place.
  Grid1->setRedraw(false);
  copias::ListaCopia valores;
  valores.linhas.reserve(lista.size());
  qint64 total = 0;
  for (const copias::FicheiroLista& f : lista) {
    if (ficheiroDoRegisto(f.nome)) continue;  // a backup's record is no data file
    // Each row carries the running sum up to itself: files of 100, 250 and 50 bytes show 100, 350
    // and 400. Records are skipped before this, so they count neither in the sum nor in the number
    // of files.
    total += f.tamanho;
    valores.linhas.push_back({f.nome, f.caminho, f.tamanho, total});
  }
  // Counted before the next line, which moves valores away and leaves nothing dependable in it.
  const int ficheiros = int(valores.linhas.size());
  lista_ = plat::MostrarLinhasSobPedido(*Grid1, std::move(valores));
  // Selects the first data row, or the heading when the list is empty.
  Grid1->setRow(Grid1->Rows() > 1 ? 1 : 0);
  Grid1->setCol(0);
  Grid1->setLeftCol(0);
  Grid1->setTopRow(1);
  Grid1->setRedraw(true);
  escreverTotais(total, ficheiros);
  // The folder summary takes over the figures just written. bytesLabel9_ keeps the number behind
  // Label9's formatted text, so that it need not be parsed back.
  Label10->setText(NumFich->text());
  Label9->setText(NumBytes->text());
  bytesLabel9_ = totalBytes_;
  Label8->setText(plat::Format(comum::EspacoLivreMB(QStringLiteral("C")), kMascaraTotal) + QStringLiteral("Mb"));

  // Both lists read the program folder. If the first one already reported a failure, the second
  // stays quiet about it.
  listarCopias(!listada);

  definirCaminhoDir1(plat::programFolder());
  const QString raizPrograma = QStorageInfo(plat::programFolder()).rootPath();
  {
    // Without the block, Drive1_Change would run and move the tree from the program folder to the
    // root of its volume.
    const QSignalBlocker b(Drive1);
    const int i = Drive1->findData(raizPrograma);
    // When the program's volume is not among the items, findData gives -1 and the combo keeps its
    // present choice.
    if (i >= 0) Drive1->setCurrentIndex(i);
  }
  comum::CursorNormal();
}

// Fills Grid2 with the backup folders found beside the program's files, one row each, rebuilding
// it from the heading. jaDita means the caller has already shown an error for this folder.
void Copias::listarCopias(bool jaDita) {
  Grid2->setRows(1);
  Grid2->setFormatString(QStringLiteral("NData|^Data|^Hora|<Localização da Cópia de Segurança|^Nº Bytes"));
  // Column 0 has no width: it holds the date as a serial number, there for sorting and not for
  // reading.
  const int larguras[] = {0, 1200, 800, 5000, 1800};
  for (int c = 0; c < 5; ++c) Grid2->setColWidth(c, larguras[c]);
  const QString pasta = plat::programFolder();
  QString erro;
  const QStringList pastas = copias::PastasCopias(pasta, &erro);
  if (!erro.isEmpty() && !jaDita) plat::MsgBox(erro, plat::vbExclamation);
  for (const QString& nome : pastas) {
    const QString caminho = QDir(pasta).filePath(nome);
    // Read only: a folder without a record is listed undated, at the end.
    const std::optional<RegBackupLst> reg = lerBackupLst(caminho);
    // Serial "0" is kept both for a folder without a record and for a date that cannot be parsed,
    // so either sorts below the dated rows.
    QString serial = QStringLiteral("0"), data, hora, bytes;
    if (reg) {
      data = reg->Data;
      hora = reg->Hora;
      if (const std::optional<int> s = plat::dateTextSerial(reg->Data.trimmed()))
        serial = plat::Format(*s, QStringLiteral("######"));
      bytes = plat::Format(reg->TotalBytes, QStringLiteral("0"));
    }
    const int r = Grid2->Rows();
    Grid2->setRows(r + 1);
    Grid2->setTextMatrix(r, 0, serial);
    Grid2->setTextMatrix(r, 1, data);
    Grid2->setTextMatrix(r, 2, hora);
    Grid2->setTextMatrix(r, 3, plat::nomeParaMostrar(caminho));
    Grid2->setTextMatrix(r, 4, bytes);
  }
  // Sorting takes at least two data rows besides the heading. The hidden serial comes first in the
  // selected columns and the order is descending, so the latest backup stands on top.
  if (Grid2->Rows() > 2) {
    Grid2->setRow(1);
    Grid2->setCol(0);
    Grid2->setColSel(Grid2->Cols() - 1);
    Grid2->setSort(plat::flexSortGenericDescending);
    Grid2->setCol(0);
  }
}

// ---- the pattern and the grid commands ---------------------------------------------------------

void Copias::aplicarPadrao() {
  const QString texto = Txt1->Texto();
  // An emptied box is ignored and the pattern in force remains.
  if (texto.isEmpty()) return;
  // A run copies from the list it took at its start; the new list follows its end.
  padrao_ = texto;
  if (ocupado_) {
    // However many patterns are entered during a run, there is one flag and the latest padrao_, so
    // a single reload follows.
    padraoPedido_ = true;
    return;
  }
  carregar();
}

// Key 13 is Enter: the pattern applies without leaving the box.
void Copias::Txt1_KeyPress(qint16& KeyAscii) {
  if (KeyAscii == 13 && !Txt1->Texto().isEmpty()) aplicarPadrao();
}

// Leaving the box applies the pattern even when the text is unchanged, which relists the folder.
void Copias::Txt1_LostFocus() {
  if (!Txt1->Texto().isEmpty()) aplicarPadrao();
}

// Key 46 is Delete. It takes the row out of the list to copy and leaves the file on disk alone.
// Fewer than three rows means one data row at most, so the grid is cut back to its heading instead
// of removing a row. The totals are then made again. Keys are ignored during a run.
void Copias::Grid1_KeyDown(qint16& KeyCode) {
  if (KeyCode != 46 || ocupado_) return;
  if (Grid1->Rows() < 3) Grid1->setRows(1);
  else if (Grid1->Row() >= 1) Grid1->RemoveItem(Grid1->Row());
  SomaBytess();
}

// A left click on the heading sorts the rows by the column under the mouse, ascending. Clicks on
// data rows, outside the columns or during a run do nothing.
void Copias::Grid1_MouseDown(int button) {
  if (button != 1 || Grid1->MouseRow() != 0 || ocupado_) return;
  const int coluna = Grid1->MouseCol();
  if (coluna < 0 || coluna >= Grid1->Cols() || Grid1->Rows() < 2) return;
  comum::CursorEspera();
  Grid1->setRow(1);
  Grid1->setCol(coluna);
  Grid1->setColSel(Grid1->Cols() - 1);
  Grid1->setSort(plat::flexSortGenericAscending);
  // The running sums belong to the order of the rows, so a new order needs them worked out again.
  SomaBytess();
  comum::CursorNormal();
}

// Measures the files again in the order of the grid and rewrites their size, running sum and row.
// If the grid now shows a file of 50 bytes and then one of 100, their sums become 50 and 150. It
// works on a copy of lista_ and swaps it in at the end; entries keep their index, so each RowData
// still finds its file.
void Copias::SomaBytess() {
  qint64 total = 0;
  const int linhas = Grid1->Rows();
  auto medida = std::make_shared<copias::ListaCopia>(lista_ ? *lista_ : copias::ListaCopia());
  plat::LinhaGrelha linha;
  for (int i = 1; i < linhas; ++i) {
    // RowData holds the entry's index plus one. A value of 0 therefore gives -1 and the row is
    // skipped, as is one beyond the list.
    const qint64 k = Grid1->RowData(i) - 1;
    if (k < 0 || k >= qint64(medida->size())) continue;
    copias::LinhaListaCopia& f = medida->linhas[size_t(k)];
    // Measured now; a file gone since the list was made counts 0.
    struct stat st {};
    f.tamanho = ::stat(plat::nomeParaSistema(f.caminho).constData(), &st) == 0 ? qint64(st.st_size) : 0;
    total += f.tamanho;
    f.soma = total;
    medida->Linha(size_t(k), linha);
    Grid1->setLinha(i, linha);
  }
  lista_ = std::move(medida);
  // The heading is not a file, so it is taken off the count.
  escreverTotais(total, std::max(0, linhas - 1));
}

// ---- the panels ------------------------------------------------------------------------------

void Copias::Botao1_Click() {
  // When adiarFecho answers true the closing is put off and the window stays open.
  if (adiarFecho()) return;
  hide();
  close();
}

void Copias::Botao10_Click() {
  // isHidden tells the panel's own state, whatever its parent's, so the toggle and the button's
  // caption stay in step.
  if (FrameExist->isHidden()) {
    FrameExist->show();
    FrameExist->raise();
    Botao10->setCaption(kOcultarRelacao);
  } else {
    FrameExist->hide();
    Botao10->setCaption(kRelacao);
  }
}

// Opens the diskette panel with its warning on top; the copy itself waits for Botao4. "Voltar" is
// disabled until the panel is cancelled or the run ends.
void Copias::Botao2_Click() {
  if (ocupado_) return;
  FrameInfo->show();
  FrameInfo->raise();
  Info->setCaption(kInsiraDiskette);
  FrameFlopy->show();
  FrameFlopy->raise();
  Final->hide();
  Botao1->setEnabled(false);
  Botao2->setEnabled(false);
  // mudarLabel18 updates the folder panel's counters in a diskette run too, so their total has to
  // be set here as well.
  TotCopyBytes->setText(Label9->text());
  totCopyBytes_ = bytesLabel9_;
}

// Closes the diskette panel without copying and gives back the buttons of the main window.
void Copias::Botao5_Click() {
  if (ocupado_) return;
  FrameFlopy->hide();
  for (ctl::Botao* b : {Botao1, Botao3, Botao2}) b->setEnabled(true);
}

// Closes the panel after the final message. The buttons were already enabled again when the run
// ended.
void Copias::Botao6_Click() {
  FrameFlopy->hide();
  Botao1->SetFocus();
}

// Opens the folder panel, takes the next backup number and proposes the default folder made from
// it. The copy waits for Botao7, and the proposal can be changed through Botao11 before that.
void Copias::Botao3_Click() {
  if (ocupado_) return;
  comum::CursorEspera();
  Botao2->setEnabled(false);
  Botao3->setEnabled(false);
  numeroCopia_ = proximaCopia(plat::programFolder());
  TotCopyBytes->setText(Label9->text());
  totCopyBytes_ = bytesLabel9_;
  janelas::MostrarPainel(SB1, FrameDisk, *this);
  ParaDisco->setText(pastaCopiaPadrao(plat::programFolder(), numeroCopia_));
  ParaDisco->setToolTip(Dest->text());
  Botao9->hide();
  // A finished run leaves these two hidden, and an interrupted one leaves them disabled; showing
  // and enabling them covers both cases.
  for (ctl::Botao* b : {Botao7, Botao8}) {
    b->show();
    b->setEnabled(true);
  }
  Botao7->SetFocus();
  comum::CursorNormal();
}

void Copias::Botao8_Click() {
  if (ocupado_) return;
  SB1->hide();
  FrameDisk->hide();
  Botao2->setEnabled(true);
  Botao3->setEnabled(true);
}

// Closes the panel by the same path as "Cancelar", then hides itself so the panel is ready for its
// next opening.
void Copias::Botao9_Click() {
  Botao8_Click();
  Botao9->hide();
}

void Copias::Botao11_Click() {
  janelas::MostrarPainel(Sb2, FR4, *this);
}

// Browsing the tree writes to Dest alone, so closing without confirming leaves ParaDisco as it
// was.
void Copias::Botao12_Click() {
  Sb2->hide();
  FR4->hide();
}

void Copias::Botao13_Click() {
  // A run under way keeps the destination it started with.
  if (ocupado_) return;
  ParaDisco->setText(Dest->text());
  ParaDisco->setToolTip(Dest->text());
  Sb2->hide();
  FR4->hide();
}

// Creates a folder inside the one shown in Dest and makes it the new choice. On a refused name or
// a failed creation, a box tells the error and the tree stays where it was.
void Copias::Botao14_Click() {
  const std::optional<QString> resposta = plat::InputBox(
      QStringLiteral("Indique o mone da pasta a criar em ") + QLatin1Char('\r') + Dest->text(),
      QStringLiteral("Nova Pasta"), QString());
  // A cancelled box and an empty name come out the same: nothing is created and the tree goes back
  // to Dest.
  const QString nome = resposta.value_or(QString());
  if (nome.isEmpty()) {
    definirCaminhoDir1(Dest->text());
    return;
  }
  const QString caminho = QDir(Dest->text()).filePath(nome);
  // One folder inside the one shown: a name that reaches elsewhere is a bad path.
  if (!nomeSeguro(nome)) {
    plat::MsgBox(TextoErro(erros::kCaminho), plat::vbOKOnly | plat::vbCritical);
    return;
  }
  // Creates one level, with permissions further limited by the process's umask. A name that
  // already exists fails and is reported like any other error.
  if (::mkdir(plat::nomeParaSistema(caminho).constData(), 0777) != 0) {
    // errno is saved at once, because the calls that build the message could overwrite it.
    const int err = errno;
    plat::MsgBox(textoFalha(FalhaFicheiro::doErrno(err, caminho)), plat::vbOKOnly | plat::vbCritical);
    return;
  }
  definirCaminhoDir1(caminho);
}

// The folder selected in the tree or, with nothing selected, the tree's root.
QString Copias::caminhoDir1() const {
  const QModelIndex i = Dir1->currentIndex();
  if (i.isValid()) return modeloPastas->filePath(i);
  return modeloPastas->filePath(Dir1->rootIndex());
}

// Shows a folder in the tree and makes it the destination proposed in Dest. The tree is rooted at
// the volume that holds the folder, so the rest of that volume can be browsed; if no volume is
// found, the folder itself becomes the root.
void Copias::definirCaminhoDir1(const QString& caminho) {
  const QString c = semBarraFinal(caminho);
  const QString raiz = QStorageInfo(c).rootPath();
  modeloPastas->setRootPath(raiz.isEmpty() ? c : raiz);
  Dir1->setRootIndex(modeloPastas->index(raiz.isEmpty() ? c : raiz));
  const QModelIndex i = modeloPastas->index(c);
  {
    // Dir1_Change would otherwise run on the change of current item; Dest is written below
    // instead, once.
    const QSignalBlocker b(Dir1->selectionModel());
    Dir1->setCurrentIndex(i);
  }
  if (i.isValid()) Dir1->scrollTo(i);
  // A path the model cannot find is still written to Dest, as it was given.
  Dest->setText(i.isValid() ? modeloPastas->filePath(i) : c);
}

void Copias::Dir1_Change() {
  const QModelIndex i = Dir1->currentIndex();
  if (i.isValid()) Dest->setText(modeloPastas->filePath(i));
}

// Moves the tree to the root of the chosen drive. "a:" is no path here, so raizDisquete has to
// find where the medium is; other items carry their root as data. A drive that is not ready brings
// an error box, and both the tree and Dest keep their former folder.
void Copias::Drive1_Change() {
  const QString unidade = Drive1->currentData().toString();
  FalhaFicheiro falha;
  QString raiz;
  if (unidade == QLatin1String("a:")) {
    raiz = raizDisquete(&falha);
  } else if (!QStorageInfo(unidade).isReady()) {
    falha.numero = erros::kNaoPreparado;
  } else {
    raiz = unidade;
  }
  if (raiz.isEmpty()) {
    // An empty root without a stated failure is reported as a drive that is not ready.
    if (!falha) falha.numero = erros::kNaoPreparado;
    plat::MsgBox(TextoErro(falha.numero, falha.razao), plat::vbOKOnly | plat::vbCritical);
    return;
  }
  definirCaminhoDir1(raiz);
}

void Copias::Label17_Click() { Nimbreluro5->setCaption(Label17->text()); }

// ---- the runs --------------------------------------------------------------------------------

QString Copias::textoPercentagem() const {
  // Nothing to copy has no share to show.
  const double p = escalaCorrida_ > 0 ? double(copiados_) * 100.0 / double(escalaCorrida_) : 0.0;
  // With 512 of 2048 bytes copied the text is "25 % dos Ficheiros Copiados"; the space before the
  // sign comes from the tag.
  return plat::Format(p, QStringLiteral("0")) + kTagPercentagem;
}

// Gives the strip a white picture of its present size. A null strip or one without area is left
// alone.
void Copias::limparFaixa(plat::Imagem* f) {
  if (!f || f->width() <= 0 || f->height() <= 0) return;
  QImage img(f->size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  f->setPicture(img);
}

// Paints the stretch of the strip between two byte positions over what is already there. With a
// scale of 1000 bytes and a strip 200 pixels wide, 250 to 500 fills pixels 50 to 99. Positions
// outside the scale are clamped, and a scale of 0 paints nothing, which also avoids the division.
void Copias::pintarFaixa(plat::Imagem* f, double de, double ate, QColor cor) {
  if (!f || f->width() <= 0 || f->height() <= 0 || escalaCorrida_ <= 0) return;
  QImage img = f->Picture();
  // After a resize the old picture no longer fits and starts again in white. The earlier part
  // returns when the next file ends, since ficheiroFeito paints from 0.
  if (img.size() != f->size()) {
    img = QImage(f->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
  }
  const double w = img.width();
  const auto x = [&](double v) { return int(std::clamp(v, 0.0, double(escalaCorrida_)) * w / double(escalaCorrida_)); };
  const int x1 = x(de), x2 = x(ate);
  // A stretch narrower than a pixel paints nothing yet. It is not lost, because the start stays at
  // posicaoAnterior_ while the file goes on.
  if (x2 > x1) {
    QPainter p(&img);
    p.fillRect(QRect(x1, 0, x2 - x1, img.height()), cor);
  }
  f->setPicture(img);
}

// Takes the bytes copied so far and brings the counters, percentages and strips of both panels up
// to date. An unchanged number stops at the comparison, so nothing is repainted for it.
void Copias::mudarLabel18(qint64 v) {
  copiados_ = v;
  const QString texto = QString::number(v);
  if (Label18->text() == texto) return;
  Label18->setText(texto);
  // Label18's Change: the percentage, the folder panel's counts and the current stretch.
  const QString pct = textoPercentagem();
  // The hidden Label20 remembers the last percentage, so the visible labels are rewritten only
  // when the rounded figure changes.
  if (Label20->text() != pct) {
    Label20->setText(pct);
    Label31->setText(pct);
    Label32->setText(pct);
  }
  Nimbreluro4->setText(texto);
  // What is left of the total fixed at the start: 2048 less 512 leaves 1536.
  DifByte->setText(QString::number(totCopyCorrida_ - v));
  // The file in progress is dark green, from the end of the previous one to the present byte;
  // ficheiroFeito repaints it brighter once it is done.
  pintarFaixa(Evolucao, posicaoAnterior_, double(v), QColor(0, 192, 0));
  pintarFaixa(Picture1, posicaoAnterior_, double(v), QColor(0, 192, 0));
}

// What both runs show: the status line, the byte counter, the boxes, the file being copied
// (its name too on the folder panel) and the run's strip after each file.
ChamadasCopia Copias::chamadasCorrida(plat::Yielder& ceder, plat::Imagem* faixa, bool nomeFicheiro) {
  // Builds the set of callbacks through which a copy reports and asks. They capture this window
  // and the strip by pointer, so they must not outlive either.
  ChamadasCopia c;
  c.info = [this](const QString& t) { Info->setCaption(plat::nomeParaMostrar(t)); };
  c.progresso = [this](qint64 b) { mudarLabel18(b); };
  // Held by reference: the caller's Yielder has to live as long as these callbacks, which is why
  // both runs declare it first.
  c.ceder = [&ceder] { ceder(); };
  c.perguntar = [](const QString& t) { return plat::MsgBox(t, plat::vbOKCancel | plat::vbExclamation) == plat::vbOK; };
  c.avisar = [](const QString& t) { plat::MsgBox(t, plat::vbOKOnly | plat::vbInformation); };
  // True means try again; Cancel gives false.
  c.erro = [](const QString& t) { return plat::MsgBox(t, plat::vbRetryCancel | plat::vbCritical) == plat::vbRetry; };
  c.disco = [this](int n) { DisCo->setCaption(QString::number(n)); };
  c.estimativa = [this](int n, qint64 porSuporte) {
    // Kept after the run as well, so escreverTotais goes on counting media by the room of the one
    // last seen.
    porSuporte_ = porSuporte;
    totalDiscos_ = n;
    NumDisk->setText(QString::number(n));
  };
  c.ficheiro = [this, nomeFicheiro](const QString& origem, const QString& destino) {
    Label16->setText(plat::nomeParaMostrar(origem));
    Nimbreluro6->setText(plat::nomeParaMostrar(origem));
    Label17->setText(plat::nomeParaMostrar(destino));
    if (nomeFicheiro) FicheiroSer->setText(plat::nomeParaMostrar(QFileInfo(destino).fileName()));
  };
  // Repaints the strip from the start up to the last finished byte, then moves posicaoAnterior_
  // there, so the next file's dark stretch begins where this one ended.
  c.ficheiroFeito = [this, faixa](qint64 b) {
    pintarFaixa(faixa, 0, double(b), QColor(0, 255, 0));
    posicaoAnterior_ = double(b);
    plat::CederEventos();
  };
  return c;
}

void Copias::mostrarIcone(bool sucesso) {
  // A green tick in a white disc, or a red cross for a run that did not end whole.
  QImage img(49, 49, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::white);
  const QColor borda = sucesso ? QColor(0, 128, 0) : QColor(160, 0, 0);
  p.setPen(QPen(borda, 2));
  p.drawEllipse(2, 2, 44, 44);
  if (sucesso) {
    p.setPen(QPen(QColor(0, 160, 0), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygon({QPoint(13, 25), QPoint(21, 33), QPoint(36, 15)}));
  } else {
    p.setPen(QPen(QColor(200, 0, 0), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(15, 15, 33, 33);
    p.drawLine(33, 15, 15, 33);
  }
  // The painter must let go of the image before it is handed over as a picture.
  p.end();
  Image1->setPicture(img);
}

void Copias::iniciarCorrida(plat::Imagem* f) {
  // Every run starts clean: no cancel mark, the success text, the strips from the left.
  Cancelou->setCaption(QStringLiteral("0"));
  Label21->setText(kSucesso);
  mostrarIcone(true);
  posicaoAnterior_ = 0;
  // The totals are fixed for the run before the counter is reset below, because the percentage and
  // the bytes left are worked out from these copies.
  escalaCorrida_ = totalBytes_;
  totCopyCorrida_ = totCopyBytes_;
  limparFaixa(f);
  copiados_ = -1;
  mudarLabel18(0);
}

// Gives the files in the order the grid shows them, without the rows removed by hand. The size is
// left at 0, as itens passes on only the name and the path. Without a list the result is empty.
std::vector<copias::FicheiroLista> Copias::listaDaGrelha() const {
  std::vector<copias::FicheiroLista> l;
  if (!lista_) return l;
  // Each row finds its file by its RowData, which follows it through the sorts and deletions.
  for (int i = 1; i < Grid1->Rows(); ++i) {
    const qint64 k = Grid1->RowData(i) - 1;
    if (k < 0 || k >= qint64(lista_->size())) continue;
    const copias::LinhaListaCopia& f = lista_->linhas[size_t(k)];
    l.push_back({f.nome, f.caminho, 0});
  }
  return l;
}

namespace {

// Reduces the list to the name and path that the copy functions take, keeping its order.
QList<ItemCopia> itens(const std::vector<copias::FicheiroLista>& l) {
  QList<ItemCopia> r;
  for (const auto& f : l) r.append({f.nome, f.caminho});
  return r;
}

}  // namespace

void Copias::Botao4_Click() {
  correr([&] {
    FrameInfo->hide();
    // Paints at once, so the fields under the warning appear before the copy begins.
    FrameFlopy->repaint();
    Botao5->setEnabled(false);
    Botao4->setEnabled(false);
    comum::CursorEspera();
    // The run copies the list as it stands now; the window stays live meanwhile.
    const QList<ItemCopia> lista = itens(listaDaGrelha());
    const qint64 total = totalBytes_;
    // The copy takes a 16-bit count, so a larger number stops at 32767 instead of wrapping: 40000
    // is passed as 32767.
    const qint16 discos = qint16(std::min<qint64>(totalDiscos_, 32767));
    iniciarCorrida(Evolucao);

    plat::Yielder ceder;
    ChamadasCopia c = chamadasCorrida(ceder, Evolucao, false);

    // No medium ready: the error box, Retry asks the drive again.
    std::unique_ptr<Suporte> suporte;
    for (;;) {
      FalhaFicheiro falha;
      suporte = abrirSuporte ? abrirSuporte(&falha) : nullptr;
      if (suporte) break;
      if (!falha) falha.numero = erros::kNaoPreparado;
      if (!c.erro(textoFalha(falha))) break;
    }
    ResultadoCopia r;
    // Set before any copy, so giving up at the missing medium counts as an interrupted run and
    // shows no final panel.
    r.interrompido = true;
    if (suporte) {
      r = copiarParaDisquetes(*suporte, lista, discos, total, c);
      Cancelou->setCaption(r.cancelou ? QStringLiteral("1") : QStringLiteral("0"));
    }
    comum::CursorNormal();
    // Enabled again whatever the outcome. After an interruption the diskette panel stays open,
    // ready to continue once more or to be cancelled.
    for (ctl::Botao* b : {Botao5, Botao4, Botao1, Botao2, Botao3}) b->setEnabled(true);
    if (!r.interrompido) {
      // iniciarCorrida put the success text and the tick in place; lost bytes replace both before
      // the panel is shown.
      if (r.bytesPerdidos()) {
        Label21->setText(QString::fromUtf8(kTextoBytesPerdidos));
        mostrarIcone(false);
      }
      Final->show();
      Final->raise();
      Botao6->SetFocus();
    }
  });
}

void Copias::Botao7_Click() {
  if (ocupado_) return;
  const QString programa = plat::programFolder();
  QString destino = ParaDisco->text();
  // Checked before the run starts, so a refusal leaves the panel and its buttons as they were, and
  // the destination can be changed.
  if (mesmaPasta(destino, programa)) {
    plat::MsgBox(QStringLiteral(" O destino não pode ser o mesmo da origem"), plat::vbOKOnly);
    return;
  }
  // The function captures locals such as destino by reference, so correr has to finish it before
  // returning.
  correr([&] {
    comum::CursorEspera();
    Botao7->setEnabled(false);
    Botao8->setEnabled(false);
    const QList<ItemCopia> lista = itens(listaDaGrelha());
    const qint64 total = totalBytes_;
    const qint16 discos = qint16(std::min<qint64>(totalDiscos_, 32767));
    iniciarCorrida(Picture1);
    // The copy receives the folder with a closing slash: "/dados/copia" becomes "/dados/copia/",
    // and one already there is not doubled. The panel shows the same text.
    if (!destino.endsWith(QLatin1Char('/'))) {
      destino += QLatin1Char('/');
      ParaDisco->setText(destino);
    }

    plat::Yielder ceder;
    ChamadasCopia c = chamadasCorrida(ceder, Picture1, true);
    const ResultadoCopia r = copiarParaPasta(programa, destino, lista, discos, total, c);
    Cancelou->setCaption(r.cancelou ? QStringLiteral("1") : QStringLiteral("0"));
    comum::CursorNormal();
    // The closing is written out here because Botao8_Click returns early while ocupado_ is set.
    // Botao7 and Botao8 stay disabled until Botao3_Click opens the panel again.
    if (r.interrompido) {
      // Cancel in the error box: the panel closes as "Cancelar" closes it.
      SB1->hide();
      FrameDisk->hide();
      Botao2->setEnabled(true);
      Botao3->setEnabled(true);
    } else {
      if (r.bytesPerdidos()) {
        // A copy with lost bytes is reported and gets no row in the list of backups.
        Label21->setText(QString::fromUtf8(kTextoBytesPerdidos));
        plat::MsgBox(Label21->text(), plat::vbOKOnly | plat::vbExclamation);
      } else {
        // The new backup is added after the others from the record the run returned, without
        // reading the disk again. It takes its place by date when listarCopias next rebuilds the
        // grid.
        const int linha = Grid2->Rows();
        Grid2->setRows(linha + 1);
        const std::optional<int> s = plat::dateTextSerial(r.registo.Data.trimmed());
        Grid2->setTextMatrix(linha, 0, s ? plat::Format(*s, QStringLiteral("######")) : QStringLiteral("0"));
        Grid2->setTextMatrix(linha, 1, r.registo.Data);
        Grid2->setTextMatrix(linha, 2, r.registo.Hora);
        Grid2->setTextMatrix(linha, 3, plat::nomeParaMostrar(destino));
        Grid2->setTextMatrix(linha, 4, QString::number(total));
      }
      // "Fechar" takes the place of the two buttons, which are enabled again while hidden.
      Botao7->hide();
      Botao8->hide();
      Botao7->setEnabled(true);
      Botao8->setEnabled(true);
      Botao9->show();
    }
  });
}

// ---- layout, closing ----------------------------------------------------------------------------

void Copias::dispor() {
  // dx and dy are the window's excess over its design size, negative when smaller. At 13000 twips
  // wide dx is 1000, so Topo becomes 12775 wide.
  const int dx = plat::pixelsToTwips(width()) - kLargura, dy = plat::pixelsToTwips(height()) - kAltura;
  const auto mais = [](int design, int d) { return std::max(0, design + d); };
  // From the design places: the same size again changes nothing, and any later size is
  // followed.
  Topo->Move(120, 120, mais(11775, dx), 495);
  Fundo->Move(120, 720, mais(11775, dx), mais(7335, dy));
  Frame1->Move(120, 120, mais(11535, dx), mais(7095, dy));
  Fundo1->Move(120, 120, mais(5895, dx), mais(6855, dy));
  colocar(Grid1, 120, 840, 5655 + dx, 5895 + dy);
  colocar(Label1, 120, 120, 5655 + dx, 285);
  colocar(Label2, 120, 495, 600 + dx, 255);
  Txt1->Move(720, 480, mais(5055, dx), 285);
  // The right-hand column keeps its size and moves with the edge, while the file list on the left
  // takes up the extra width.
  Fundo2->Move(6120 + dx, 120, 5295, 1815);
  Botao2->Move(6240 + dx, 2040, 5055, 495);
  // The lower group goes down by half of the extra height: with dy at 600 its top passes from 4560
  // to 4860. Botao3 moves by the same amount and stays beneath it.
  Fundo3->Move(6120 + dx, 4560 + dy / 2, 5295, 1815);
  Botao3->Move(6240 + dx, 6480 + dy / 2, 5055, 495);
  fre->Move(120, 8160 + dy, mais(7455, dx), 735);
  Botao10->Move(120, 120, mais(7215, dx), 495);
  Botao1->Move(10080 + dx, 8280 + dy, 1815, 495);
  FrameExist->Move(120, 720, mais(9375, dx), mais(5535, dy));
  colocar(Label33, 120, 180, 9135 + dx, 285);
  // The grid keeps its width and shifts by half of dx, which leaves equal margins of 120 + dx / 2
  // on both sides of the widened panel.
  colocar(Grid2, 120 + dx / 2, 600, 9135, 4815 + dy);
  Image4[0]->Move(0, 0, mais(12000, dx), 720);
  Image4[1]->Move(0, 720, mais(12000, dx), mais(7335, dy));
  // The three images stack without gaps: 720 and 7335 make 8055, and 945 more reach the design
  // height of 9000.
  Image4[2]->Move(0, 8055 + dy, mais(12000, dx), 945);
  janelas::Centrar(FR4);
  janelas::Centrar(FrameDisk);
  janelas::Centrar(FrameFlopy);
}

// Turns the release of the left button over Label17 into its click. The event is not consumed, so
// the label still receives it.
bool Copias::eventFilter(QObject* o, QEvent* e) {
  if (o == Label17 && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
    Label17_Click();
  return QWidget::eventFilter(o, e);
}

// Carries out the reload that aplicarPadrao put off during the run. The flag is cleared first, so
// one request leads to one reload.
void Copias::aoFimDaCorrida() {
  if (padraoPedido_) {
    padraoPedido_ = false;
    carregar();
  }
}

// Leaves by the same path as "Voltar", so adiarFecho is consulted here too.
void Copias::sair() { Botao1_Click(); }

}  // namespace copias
