/*
 * Reads the access rules of one level from disk and turns them into enabled and visible states on
 * a window's widgets and actions. AplicarNiveisAcesso collects the rules and the window's objects
 * once, then walks the rules in file order, so the last rule that matches an object decides its
 * state. EntradaDisponivel works the other way: it reads the states left on an action and on the
 * menu headings above it.
 */
#include "controls/base/niveisacesso.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QWidget>

#include <vector>

#include "platform/format.h"
#include "platform/recordscan.h"

namespace ctl {

namespace {

// "IMAGE2" names "Image2" and every member "Image2(i)" of that array.
bool nomeCorresponde(const QString& nomeObjecto, const QString& nomeMaiusculas) {
  if (nomeObjecto.isEmpty() || nomeMaiusculas.isEmpty()) return false;
  const QString n = nomeObjecto.toUpper();
  if (n == nomeMaiusculas) return true;
  // The 3 is the shortest array suffix, "(0)". For "IMAGE2" the name needs at least 9 characters,
  // so "Image2()" is refused, while the bracket test below refuses "Image2_01".
  if (n.size() < nomeMaiusculas.size() + 3 || !n.startsWith(nomeMaiusculas)) return false;
  const qsizetype abre = nomeMaiusculas.size();
  if (n.at(abre) != u'(' || !n.endsWith(u')')) return false;
  for (qsizetype i = abre + 1; i < n.size() - 1; ++i)
    if (!n.at(i).isDigit()) return false;
  return true;
}

std::vector<RegNivelAcesso> regrasEmVigor(float nivel) {
  std::vector<RegNivelAcesso> out;
  const plat::RecordView v(QString::fromLatin1(kFicheiroNiveisAcesso), kRegNivelAcesso.length());
  v.forEach([&](qint64, const char* p) {
    const RegNivelAcesso r = kRegNivelAcesso.decode(p);
    if (r.Activa == 1.0f && r.Nivel == nivel) out.push_back(r);
  });
  return out;
}

template <class T>
void aplicar(T* alvo, bool activar) {
  alvo->setEnabled(activar);
  alvo->setVisible(activar);
}

}  // namespace

void AplicarNiveisAcesso(QWidget& janela, const QString& nivel) {
  // Runs before the level is parsed, so the window ends up enabled even when the level is no
  // number or has no rules.
  janela.setEnabled(true);
  bool numero = false;
  const double valor = plat::parseNumber(nivel, &numero);
  if (!numero) return;
  const std::vector<RegNivelAcesso> regras = regrasEmVigor(float(valor));
  if (regras.empty()) return;
  const QList<QWidget*> controlos = janela.findChildren<QWidget*>();
  const QList<QAction*> accoes = janela.findChildren<QAction*>();
  for (const RegNivelAcesso& r : regras) {
    const QString nome = r.NomeControlo.toUpper();
    const bool activar = r.Activar == -1;
    // A menu's action can turn up both through its QMenu and in the action list; the set makes
    // each rule touch it once.
    QSet<QAction*> feitas;
    for (QWidget* w : controlos) {
      if (!nomeCorresponde(w->objectName(), nome)) continue;
      // A menu is shown and enabled through its heading, never popped up.
      if (auto* m = qobject_cast<QMenu*>(w)) {
        if (!feitas.contains(m->menuAction())) aplicar(m->menuAction(), activar);
        feitas.insert(m->menuAction());
      } else {
        aplicar(w, activar);
      }
    }
    for (QAction* a : accoes)
      if (!feitas.contains(a) && nomeCorresponde(a->objectName(), nome)) {
        aplicar(a, activar);
        feitas.insert(a);
      }
  }
}

bool EntradaDisponivel(const QAction* entrada) {
  // The bound of 16 steps ends the climb if menus ever form a loop, and the answer is then false.
  for (int profundidade = 0; entrada && profundidade < 16; ++profundidade) {
    if (!entrada->isVisible() || !entrada->isEnabled()) return false;
    const QAction* cabecalho = nullptr;
    // A menu whose own heading is the current action is passed over, otherwise the climb would
    // stay on the same action instead of moving up.
    for (QObject* o : entrada->associatedObjects())
      if (auto* m = qobject_cast<QMenu*>(o); m && m->menuAction() != entrada) cabecalho = m->menuAction();
    entrada = cabecalho;
    if (!entrada) return true;
  }
  return false;
}

}  // namespace ctl
