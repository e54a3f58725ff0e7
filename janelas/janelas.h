#pragma once
// The window kit: the services the main program hands the module windows (grid header
// picture, drop shadow, help pages, the operator's caption; the windows cannot reach the
// main window themselves) and the small builders of their controls, so every window looks
// alike.
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QRadioButton;
namespace ctl {
class Botao;
class BtImg;
class ChBx;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class Imagem;
}

namespace janelas {

struct ServicosPrograma {
  QImage cabecalhoGrelha;  // the main window's header strip (Image3)
  // Draws the shadow box behind a panel of the window (SombraControlo).
  std::function<void(plat::Imagem& sombra, QWidget& controlo, QWidget& janela)> sombra;
  // Shows a help page for the calling window (MostrarAjuda).
  std::function<void(const QString& pagina, QWidget* chamador)> ajuda;
};
// Set once by the program when it wires its menus; tests may set parts of it.
ServicosPrograma& Servicos();

// The main window's operator label ("  Operador..: " and the name); empty when unset.
void DefinirLegendaOperador(std::function<QString()> legenda);
QString LegendaOperador();

inline constexpr quint32 kAzul = 0x00800000;
inline constexpr quint32 kFundoJanela = 0x00C2DFE7;
inline constexpr quint32 kFundoPainel = 0x00FAE6D6;
inline constexpr quint32 kBordas = 0x00E1AA86;
inline constexpr quint32 kCorDesactivado = 0x000000C0;  // a disabled button's caption

// A top-level window of the module: borderless tool window in the module's colours.
void PrepararJanela(QWidget& janela, const QString& nome, int larguraTwips, int alturaTwips);
// Framed panel with a caption (empty for none), placed in twips.
ctl::Nimbreluro* Painel(QWidget* pai, const QString& nome, const QString& titulo, int left, int top, int width,
                        int height, quint32 fundo = kFundoPainel, qint16 borda = 1);
// A panel whose caption is a heading: bold Verdana of the given size unless told.
ctl::Nimbreluro* Titulo(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                        int height, double tamanho, quint32 fundo = kFundoPainel, bool negrito = true,
                        const QString& fonte = QStringLiteral("Verdana"));
// Captionless panel with raised edges: light at the top and left, grey at the bottom and right.
ctl::Nimbreluro* PainelRelevo(QWidget* pai, const QString& nome, int left, int top, int width, int height,
                              quint32 fundo = kFundoJanela);
// A one-pixel rule, `width` twips long, under a panel's title or over its buttons.
void Traco(QWidget* pai, int left, int top, int width, quint32 cor);
// A framed field that shows a value: white, navy MS Sans Serif 8.25; bold, right-aligned and
// "0.00" unless told.
ctl::Nimbreluro* Valor(QWidget* pai, const QString& nome, int left, int top, int width, int height,
                       qint16 alinhamento = 1, const QString& texto = QStringLiteral("0.00"), bool negrito = true);
// Image button with the module's pictures.
ctl::BtImg* BotaoImagem(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                   int height);
// A push button's colours (0x00BBGGRR) and caption size; a window in colours of its own gives them.
struct CoresBotao {
  quint32 fundo = 0x00F0D9C4;
  quint32 texto = kAzul;
  quint32 foco = 0x00FFF8F0;
  quint32 textoFoco = kAzul;
  quint32 desactivado = kCorDesactivado;
  double tamanho = 8.25;
};
// Push button.
ctl::Botao* BotaoSimples(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                         int height, const CoresBotao& cores = {});
// Plain label (transparent, navy text), its text kept inside it.
QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width, int height,
               quint32 cor = kAzul, bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
// A label of several lines: its text wrapped, from the top left.
QLabel* Texto(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width, int height,
              quint32 cor = kAzul, bool negrito = false);
// Text box.
ctl::Txt* CaixaTexto(QWidget* pai, const QString& nome, int left, int top, int width, int height, bool soNumero);
// What a date box shows before a date is typed.
inline const QString kDataVazia = QStringLiteral("00-00-0000");
// Date box: digits only, centred, checked as a date when it is left.
ctl::Txt* CaixaData(QWidget* pai, const QString& nome, int left, int top, int width = 1335, int height = 285,
               const QString& texto = QString());
// Number box: digits only, centred, checked and shown in `formato` when it is left, selected
// whole when it gets the focus.
ctl::Txt* CaixaNumero(QWidget* pai, const QString& nome, int left, int top, int width, int height, const QString& formato);
// A box's text in navy on white, as the document and asset cards show theirs; returns the box.
ctl::Txt* AzulEmBranco(ctl::Txt* caixa);
// Option button in the module's bold navy text, 300 twips high unless told.
QRadioButton* Opcao(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                    int height = 300);
// An option button or check box (T) in the module's plain navy text, 300 twips high unless told.
// With `caber` its font steps down until the caption fits the design width: the program's fonts
// run wider than the designs'.
void PrepararEscolha(QAbstractButton* escolha, const QString& nome, int left, int top, int width, int height,
                     bool caber);
template <class T>
T* Escolha(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width, int height = 300,
           bool caber = false) {
  auto* e = new T(texto, pai);
  PrepararEscolha(e, nome, left, top, width, height, caber);
  return e;
}
// Check box in navy text over `fundo`.
ctl::ChBx* Marca(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width, int height,
                 quint32 fundo = kFundoJanela);
// Grid in the module's MS Sans Serif 8, no fixed column; without a place the window's layout
// places it.
plat::Grelha* Grelha(QWidget* pai, const QString& nome);
plat::Grelha* Grelha(QWidget* pai, const QString& nome, int left, int top, int width, int height);
// Drop-down list without typing, its text kept inside it.
QComboBox* Lista(QWidget* pai, const QString& nome, const QStringList& entradas, int left, int top, int width,
                 int height);
// Shadow box behind pop-up panels, hidden.
plat::Imagem* CaixaSombra(QWidget* pai);
// White framed picture box that a run's progress bar fills; `oculta` while no run shows it,
// and with `esticar` its picture stretched to the box.
plat::Imagem* CaixaBarra(QWidget* pai, const QString& nome, int left, int top, int width, int height, bool oculta,
                   bool esticar = false);
// Shows `painel` over the window with the shadow behind it (when the program gives one).
void MostrarPainel(plat::Imagem* sombra, QWidget* painel, QWidget& janela);
// Centres a control (twips) in its parent.
void Centrar(QWidget* controlo);

// A long run's progress as a green bar filling the picture box: done of total.
void BarraProgresso(plat::Imagem* caixa, int feito, int total);

// The left and right arrows (key codes 37 and 39) on button `b` move the focus round the group
// that holds it, left to right, to the neighbour when `janela` shows it enabled.
void FocoNoGrupo(const std::vector<std::vector<ctl::BtImg*>>& grupos, ctl::BtImg* b, qint16 keyCode, QWidget& janela);

}  // namespace janelas
