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

class BtImg;
class QRadioButton;
class Imagem;
class Txt;
namespace ctl {
class Botao;
class Nimbreluro;
}  // namespace ctl

namespace janelas {

struct ServicosPrograma {
  QImage cabecalhoGrelha;  // the main window's header strip (Image3)
  // Draws the shadow box behind a panel of the window (SombraControlo).
  std::function<void(Imagem& sombra, QWidget& controlo, QWidget& janela)> sombra;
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
                        int height, quint32 fundo = kFundoPainel);
// The title strip of a form: caption centred, bold, in the given font and size, over the
// window's colour.
ctl::Nimbreluro* Titulo(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                        int height, const QString& fonte, double tamanho);
// Image button with the module's pictures.
BtImg* BotaoImagem(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                   int height);
// Push button.
ctl::Botao* BotaoSimples(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                         int height);
// Plain label (transparent, navy text), its text kept inside it.
QLabel* Rotulo(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width, int height,
               quint32 cor = kAzul, bool negrito = false);
// Text box.
Txt* CaixaTexto(QWidget* pai, const QString& nome, int left, int top, int width, int height, bool soNumero);
// Option button in the module's bold navy text, 300 twips high unless told.
QRadioButton* Opcao(QWidget* pai, const QString& nome, const QString& texto, int left, int top, int width,
                    int height = 300);
// Drop-down list without typing, its text kept inside it.
QComboBox* Lista(QWidget* pai, const QString& nome, const QStringList& entradas, int left, int top, int width,
                 int height);
// Shadow box behind pop-up panels, hidden.
Imagem* CaixaSombra(QWidget* pai);
// Shows `painel` over the window with the shadow behind it (when the program gives one).
void MostrarPainel(Imagem* sombra, QWidget* painel, QWidget& janela);
// Centres a control (twips) in its parent.
void Centrar(QWidget* controlo);

// A long run's progress as a green bar filling the picture box: done of total.
void BarraProgresso(Imagem* caixa, int feito, int total);

}  // namespace janelas
