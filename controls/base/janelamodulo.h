#pragma once
// JanelaModulo: the frame the module windows (Cax, BNK, TRC, Rec, IMB) share. A frameless
// tool window that unloads when closed, a black client area under a menu bar built from a
// table, entries that open their window only once one is given, and toolbar pictures that
// look pressed while the left button is down. Menus, pictures and warnings stay in each
// window.
#include <QHash>
#include <QSet>
#include <QMainWindow>

#include <functional>
#include <initializer_list>
#include <vector>

class QAction;
namespace plat {
class Imagem;
}

namespace ctl {

class JanelaModulo : public QMainWindow {
  Q_OBJECT

 public:
  // A menu entry or menu heading by its control name; nullptr if none.
  QAction* itemMenu(const QString& nome) const;

 protected:
  struct EntradaMenu {
    const char* nome;
    const char* legenda;  // "-": a separator
  };
  struct MenuModulo {
    const char* nome;
    const char* legenda;
    std::vector<EntradaMenu> entradas;
  };

  // The frame: objectName `nome`, caption `titulo`, the black client area as central widget.
  JanelaModulo(const QString& nome, const QString& titulo, QWidget* parent);

  QWidget* cliente() const { return cliente_; }

  // The menu bar `barra` with its menus (a menu and its heading both carry the menu's
  // name), then the exit `sair` at its end, returned for the window to connect. Every
  // entry stays disabled until definirAbertura gives it its window.
  QAction* criarMenus(const QString& barra, std::initializer_list<MenuModulo> menus, const QString& sair,
                      const QString& legendaSair);

  // Gives the entry `entrada` its window: the entry is enabled and opens it. False, and
  // nothing changed, for a name that is no entry (a heading, a separator, the exit).
  bool definirAbertura(const QString& entrada, std::function<void()> abrir);
  bool abrir(const QString& entrada);
  // The entry exists and it and the menus above it are shown and enabled.
  bool disponivel(const char* nome) const;

  // The toolbar picture "`matriz`(i)" at `left`, 240 twips down, 1500 square, stretched.
  // Its click goes to `clique`; the left button gives it a border while down.
  plat::Imagem* criarImagem(const QString& matriz, int i, int left, std::function<void(int)> clique);
  plat::Imagem* imagem(int i) const;  // nullptr for a member never made
  void premirImagem(int i, qint16 Button);
  void soltarImagem(int i, qint16 Button);

  // From here on a resize of the client area calls dispor(); called once the controls exist.
  void seguirTamanho();
  virtual void dispor() {}
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  QWidget* cliente_ = nullptr;
  // An entry's click opens its window, or says that it has none.
  void ligar(QAction* a);

  QString sair_;
  QHash<QString, std::function<void()>> aberturas_;
  QSet<QString> ligadas_;
  std::vector<plat::Imagem*> imagens_;
};

}  // namespace ctl
