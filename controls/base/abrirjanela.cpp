/*
 * Keeps a table of the program's open windows by name and runs their loading, showing and closing.
 * Opening looks the name up first and builds a window only when no live one is found, then lets
 * the caller set its members and brings it to the front. The table holds guarded pointers, so a
 * destroyed window turns into an empty entry instead of a dangling one. Controls placed on a
 * window are created here too, with failures gathered for a single message.
 */
#include "controls/base/abrirjanela.h"

#include <QApplication>
#include <QHash>

#include <exception>

#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "platform/ui.h"

namespace ctl {

namespace {

QHash<QString, QPointer<QWidget>>& abertas() {
  static QHash<QString, QPointer<QWidget>> mapa;
  return mapa;
}

QString chave(const QString& nome) { return nome.toLower(); }

void falhou(const QString& nome, const QString& razao) {
  QString texto = QStringLiteral("Não foi possível abrir a janela %1.").arg(nome);
  if (!razao.isEmpty()) texto += QStringLiteral("\n") + razao;
  plat::MsgBox(texto, plat::vbCritical);
}

}  // namespace

// An entry whose window has been destroyed is dropped here, so callers get a live window or
// nullptr.
QWidget* JanelaAberta(const QString& nome) {
  auto it = abertas().find(chave(nome));
  if (it == abertas().end()) return nullptr;
  if (!it.value()) {
    abertas().erase(it);
    return nullptr;
  }
  return it.value();
}

QWidget* AbrirJanela(const QString& nome, const std::function<QWidget*()>& carregar,
                     const std::function<void(QWidget&)>& membros) {
  QPointer<QWidget> janela = JanelaAberta(nome);
  if (!janela) {
    QWidget* nova = nullptr;
    try {
      nova = carregar ? carregar() : nullptr;
    } catch (const std::exception& e) {
      falhou(nome, QString::fromLocal8Bit(e.what()));
      return nullptr;
    } catch (...) {
      falhou(nome, {});
      return nullptr;
    }
    if (!nova) {
      falhou(nome, {});
      return nullptr;
    }
    if (nova->objectName().isEmpty()) nova->setObjectName(nome);
    // Closing has to destroy the window: that empties the table's pointer and makes the next
    // opening load it afresh.
    nova->setAttribute(Qt::WA_DeleteOnClose);
    janela = nova;
    // Registered before the members are set, so a setter that opens the same name gets this window
    // and not a second one.
    abertas().insert(chave(nome), janela);
  }
  try {
    if (membros) membros(*janela);
  } catch (const std::exception& e) {
    // A newly built window stays registered but hidden here; the next call finds it, sets its
    // members again and shows it.
    falhou(nome, QString::fromLocal8Bit(e.what()));
    return janela;
  }
  if (!janela) return nullptr;  // a member setter closed it
  janela->show();
  if (janela->isMinimized()) janela->showNormal();
  janela->raise();
  janela->activateWindow();
  return janela;
}

// The table is emptied before the deletions, so a destructor that looks a window up finds none. A
// window already destroyed along with another reads as null, and deleting null does nothing.
void DescarregarJanelas() {
  const auto lista = abertas().values();
  abertas().clear();
  for (const QPointer<QWidget>& j : lista) delete j.data();
}

QList<QPointer<QWidget>> FecharJanelas(const QWidget* excepto) {
  QList<QPointer<QWidget>> lista;
  for (const QPointer<QWidget>& j : abertas().values())
    if (j && j != excepto) lista.append(j);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const Qt::WindowType tipo = w->windowType();
    // Visibility is asked only in this pass: a registered window is closed even while hidden.
    if (w == excepto || !w->isVisible() || tipo == Qt::Popup || tipo == Qt::ToolTip) continue;
    if (!lista.contains(w)) lista.append(w);
  }
  QList<QPointer<QWidget>> ficaram;
  // A window's close may close others: each is looked at again as its turn comes.
  for (const QPointer<QWidget>& j : lista)
    if (j && !j->close() && j) ficaram.append(j);
  return ficaram;
}

ctl::Controlo* CriarControlo(const QString& progId, QWidget* pai, const QString& nome, int left,
                             int top, int width, int height, const ctl::PropertyBag& bag,
                             QStringList* erros) {
  QString erro;
  ctl::Controlo* c = ctl::criarControlo(progId, pai, &erro);
  if (!c) {
    if (erros) erros->append(QStringLiteral("%1 (%2): %3").arg(nome, progId, erro));
    return nullptr;
  }
  c->setObjectName(nome);
  // Properties go in before the control is placed, so the layout run by Move already uses the
  // loaded values.
  c->ReadProperties(bag);
  c->Move(left, top, width, height);
  c->show();
  return c;
}

void ReportarControlosEmFalta(const QString& janela, const QStringList& erros) {
  if (erros.isEmpty()) return;
  plat::MsgBox(QStringLiteral("A janela %1 abriu sem alguns dos seus controlos:\n%2")
                   .arg(janela, erros.join(QLatin1Char('\n'))),
               plat::vbExclamation);
}

}  // namespace ctl
