#pragma once
// The main window: the program's hub. A background over the whole screen, the bar
// of image buttons that open the module windows, the column of module pictures, the
// menu bar, the instructions panel whose entries open help pages, and the status
// bar with the operator label and the clock. Other windows read some of its members
// (Image2, Image3, Image4, iMAGEM, PCA, LB3, Fnivel, Icon).
//
// An entry whose window belongs to a module not built yet is present and disabled;
// each module enables its own entries with definirAbertura().
#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
namespace ctl {
class Controlo;
}
namespace plat {
class Imagem;
class RotuloOculto;
}

namespace programa {

class ZIV : public QMainWindow {
  Q_OBJECT

 public:
  explicit ZIV(QWidget* parent = nullptr);
  ~ZIV() override;

  // ---- design constants (twips) ----
  static constexpr int kLarguraDesenho = 12000;  // client area the window is laid out for
  static constexpr int kAlturaDesenho = 8250;

  // ---- members other windows read ----
  plat::Imagem* Image2 = nullptr;  // background picture (stretched)
  plat::Imagem* Image3 = nullptr;  // header strip
  plat::Imagem* Image4 = nullptr;  // progress block picture (hidden)
  plat::Imagem* iMAGEM = nullptr;  // scratch picture box for grid headers (hidden, white)
  qint16 PCA = 0;             // progress blocks last drawn by the block progress bar
  ctl::Controlo* LB3 = nullptr;        // operator label, "  Operador:"
  plat::RotuloOculto* Fnivel = nullptr;  // the operator's access level, "0"
  QIcon Icon() const { return windowIcon(); }

  // ---- the other controls ----
  plat::Imagem* Image1(int i) const;  // 0..5; nullptr out of range
  plat::Imagem* Image5 = nullptr;  // small picture left of the clock
  plat::Imagem* Picture1 = nullptr;  // instructions panel
  QLabel* Label1 = nullptr;       // "Manual de Instruções"
  QLabel* Info(int k) const;      // 0..19; nullptr out of range
  ctl::Controlo* LA1 = nullptr;   // image-button bar
  ctl::Controlo* la2 = nullptr;   // status bar
  ctl::Controlo* Hora = nullptr;  // clock
  ctl::Controlo* BtImg1 = nullptr;  // "Instruções"
  ctl::Controlo* Botao(int i) const;  // 1..6; nullptr out of range
  QTimer* Timer1 = nullptr;
  // Never shown: opens the day-by-day balance when a module enables it.
  QPushButton* Command2 = nullptr;
  // A menu entry or top-level menu by its control name ("Ziv059"); nullptr if none.
  QAction* itemMenu(const QString& nome) const;

  // ---- hooks ----
  // Shows a help page ("ajuda\ziv3.rtf") for the calling window; MostrarAjuda unless
  // replaced.
  std::function<void(const QString& pagina, QWidget* chamador)> mostrarAjuda;
  // The program's last step, once every window has closed: leaves the event loop.
  // Tests replace it.
  std::function<void()> terminar;

  // Enables the entry named `controlo` (a menu item "Ziv041", a button "Botao1" to
  // "Botao5", the picture "Image1(4)", the hidden button "Command2") and makes it call `abrir`, which opens its
  // window (usually through AbrirJanela, setting the members of the table of the main
  // window). False, and nothing changed, when there is no such entry.
  bool definirAbertura(const QString& controlo, std::function<void()> abrir);

  // The help page of panel entry k ("ajuda\ziv0.rtf"); empty for entries without one.
  static QString paginaInstrucoes(int k);
  // The colour (0x00BBGGRR) entry k's text shows in.
  quint32 corInfo(int k) const;

  // ---- handlers ----
  void Botao_Click(int i);  // 1..6
  void Botao_KeyDown(int i, qint16& KeyCode, qint16& Shift);
  void BtImg1_Click();
  void Info_Click(int k);
  void Info_MouseMove(int k);
  void Image1_MouseDown(int i, qint16 Button);
  void Image1_MouseUp(int i, qint16 Button);
  void Image1_Click(int i);
  void Timer1_Timer();
  void Form_Resize();
  void Ziv059_Click();  // About box
  // Ends the program: every open window is closed through close(), with its own closing
  // steps, then terminar. While a run goes on anywhere its window is asked to close (the
  // run stops at its next yield) and the quit waits for its end; a window that refuses its
  // close while nothing runs keeps the program open. A question or dialog open under a
  // handler waits for its answer: no window closes under it.
  void ZivOut_Click();
  // The end of the session (SIGTERM, SIGHUP, SIGINT): the quit of ZivOut_Click, with every
  // question or dialog that opens meanwhile answered as Esc answers it.
  void TerminarSessao();

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void criarControlos();
  void criarMenus();
  void setCorInfo(int k, quint32 ole);
  bool abrir(const QString& controlo);
  void tentarSair();
  int clienteLargura() const;  // twips
  int clienteAltura() const;

  QWidget* cliente_ = nullptr;
  std::array<plat::Imagem*, 6> image1_{};
  std::array<QLabel*, 20> info_{};
  std::array<quint32, 20> corInfo_{};
  std::array<ctl::Controlo*, 7> botao_{};  // 1..6
  QHash<QString, std::function<void()>> aberturas_;
  qint16 ultimoInfo_ = 0;
  bool aTerminar_ = false;  // a quit is under way
  bool recusado_ = false;   // a window refused the quit's last round while nothing ran
  bool fimDeSessao_ = false;  // the quit is the session's end: nobody is there to answer
};

}  // namespace programa
