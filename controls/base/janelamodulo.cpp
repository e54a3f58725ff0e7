/*
 * Builds the shared window frame and ties menu entries and toolbar pictures to functions the
 * window supplies. Entries and openers meet by object name: criarMenus creates and wires the
 * entries, definirAbertura stores an opener and enables its entry, and a click looks the opener up
 * at that moment. Pictures are kept by index so that their mouse signals can find them again.
 * After seguirTamanho, a resize of the client area reaches dispor().
 */
#include "controls/base/janelamodulo.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>

#include <utility>

#include "controls/base/niveisacesso.h"
#include "platform/imagem.h"
#include "platform/ui.h"

namespace ctl {

JanelaModulo::JanelaModulo(const QString& nome, const QString& titulo, QWidget* parent) : QMainWindow(parent) {
  setObjectName(nome);
  setWindowTitle(titulo);
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
  // An accepted close deletes the window, so it must be created with new, and plain pointers to it
  // are dead afterwards.
  setAttribute(Qt::WA_DeleteOnClose, true);
  cliente_ = new QWidget(this);
  cliente_->setObjectName(QStringLiteral("cliente"));
  // Black where the pictures do not reach; the menu bar keeps the usual colours.
  QPalette pal = cliente_->palette();
  pal.setColor(QPalette::Window, Qt::black);
  cliente_->setPalette(pal);
  // A plain child widget does not paint its palette's background without this.
  cliente_->setAutoFillBackground(true);
  setCentralWidget(cliente_);
}

QAction* JanelaModulo::criarMenus(const QString& barra, std::initializer_list<MenuModulo> menus, const QString& sair,
                                  const QString& legendaSair) {
  QMenuBar* b = menuBar();
  b->setObjectName(barra);
  for (const MenuModulo& m : menus) {
    QMenu* menu = b->addMenu(QString::fromUtf8(m.legenda));
    menu->setObjectName(QString::fromLatin1(m.nome));
    menu->menuAction()->setObjectName(QString::fromLatin1(m.nome));
    for (const EntradaMenu& it : m.entradas) {
      QAction* a = qstrcmp(it.legenda, "-") == 0 ? menu->addSeparator() : menu->addAction(QString::fromUtf8(it.legenda));
      a->setObjectName(QString::fromLatin1(it.nome));
      if (!a->isSeparator()) {
        a->setEnabled(false);
        ligar(a);
      }
    }
  }
  // Kept so that definirAbertura can refuse the exit, which the caller connects itself.
  sair_ = sair;
  QAction* s = b->addAction(legendaSair);
  s->setObjectName(sair);
  return s;
}

QAction* JanelaModulo::itemMenu(const QString& nome) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName() == nome) return a;
  return nullptr;
}

// Needs criarMenus to have run, since the entry is looked up among the existing actions. A second
// call for the same entry replaces its opener.
bool JanelaModulo::definirAbertura(const QString& entrada, std::function<void()> abrirJanela) {
  QAction* a = itemMenu(entrada);
  if (!a || a->menu() || a->isSeparator() || entrada == sair_) return false;
  ligar(a);
  a->setEnabled(true);
  aberturas_.insert(entrada, std::move(abrirJanela));
  return true;
}

void JanelaModulo::ligar(QAction* a) {
  const QString entrada = a->objectName();
  // One connection per name: criarMenus and definirAbertura both come here, and a second
  // connection would run the opener twice for one click.
  if (ligadas_.contains(entrada)) return;
  ligadas_.insert(entrada);
  // An access rule may enable an entry that has no window: it says so rather than nothing.
  connect(a, &QAction::triggered, this, [this, entrada, a] {
    if (!abrir(entrada))
      plat::MsgBox(QStringLiteral("A opção \"%1\" não tem janela.")
                       .arg(a->text().remove(QLatin1Char('&'))),
                   plat::vbInformation);
  });
}

bool JanelaModulo::abrir(const QString& entrada) {
  auto it = aberturas_.constFind(entrada);
  if (it == aberturas_.constEnd() || !it.value()) return false;
  const std::function<void()> f = it.value();  // the opener may replace the table's entry
  f();
  return true;
}

bool JanelaModulo::disponivel(const char* nome) const {
  return EntradaDisponivel(itemMenu(QString::fromLatin1(nome)));
}

plat::Imagem* JanelaModulo::criarImagem(const QString& matriz, int i, int left, std::function<void(int)> clique) {
  auto* img = new plat::Imagem(QStringLiteral("%1(%2)").arg(matriz).arg(i), cliente_);
  img->Move(left, 240, 1500, 1500);
  img->setStretch(true);
  // A picture with a negative index still reports clicks but stays out of the table, so pressing
  // it shows no border. Making index 3 first grows the table to four, with 0 to 2 null.
  if (i >= 0) {
    if (size_t(i) >= imagens_.size()) imagens_.resize(size_t(i) + 1, nullptr);
    imagens_[size_t(i)] = img;
  }
  connect(img, &plat::Imagem::MouseDown, this, [this, i](qint16& b, qint16&, float&, float&) { premirImagem(i, b); });
  connect(img, &plat::Imagem::MouseUp, this, [this, i](qint16& b, qint16&, float&, float&) { soltarImagem(i, b); });
  connect(img, &plat::Imagem::Click, this, [i, clique = std::move(clique)] { clique(i); });
  return img;
}

plat::Imagem* JanelaModulo::imagem(int i) const {
  return (i >= 0 && size_t(i) < imagens_.size()) ? imagens_[size_t(i)] : nullptr;
}

void JanelaModulo::premirImagem(int i, qint16 Button) {
  if (Button == 1 && imagem(i)) imagem(i)->setBorderStyle(1);
}

void JanelaModulo::soltarImagem(int i, qint16 Button) {
  if (Button == 1 && imagem(i)) imagem(i)->setBorderStyle(0);
}

void JanelaModulo::seguirTamanho() { cliente_->installEventFilter(this); }

bool JanelaModulo::eventFilter(QObject* obj, QEvent* e) {
  if (obj == cliente_ && e->type() == QEvent::Resize) dispor();
  // The filter only watches; the client area still gets its own resize.
  return QMainWindow::eventFilter(obj, e);
}

}  // namespace ctl
