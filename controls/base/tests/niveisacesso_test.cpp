// The access rules of "ZivNiv.Inf" on a small window: controls, an array of pictures and
// menus, matched by name; which rules are in force; what no file or a bad level does.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "controls/base/niveisacesso.h"
#include "platform/testsupport/testsupport.h"

namespace niveisacesso_test {

using namespace ctl;

// Checks how access rules read from a file show or hide the controls and menu entries of a window.
// A test case lists its rules as Regra rows, ficheiroRegras turns them into the file's bytes, and
// the file is written to a temporary program folder before AplicarNiveisAcesso runs on a new
// Janela. The outcome is read back by object name through estado, as two letters. The last test
// needs no file: it sets menu states by hand and asks EntradaDisponivel.
struct Regra {
  float nivel;
  const char* nome;
  qint16 activar;
  float activa = 1;
};

QByteArray ficheiroRegras(const std::vector<Regra>& regras) {
  QByteArray b;
  // Records follow one another with no header or separator, in the order given; that order
  // matters, since the last of two rules for a name wins.
  for (const Regra& r : regras) {
    RegNivelAcesso n;
    n.Nivel = r.nivel;
    n.NomeControlo = QString::fromLatin1(r.nome);
    n.Activar = r.activar;
    n.Activa = r.activa;
    b += kRegNivelAcesso.encode(n);
  }
  return b;
}

// Menus mnuA (mnuA1, mnuA2) and mnuB (mnuB1); the pictures Image2(0..2), (1) hidden at
// design; Image21, not of the array; Command1 hidden at design.
struct Janela : QMainWindow {
  Janela() {
    auto* c = new QWidget(this);
    setCentralWidget(c);
    for (int i = 0; i < 3; ++i) {
      auto* l = new QLabel(c);
      l->setObjectName(QStringLiteral("Image2(%1)").arg(i));
      // An explicit hide marks only picture 1 as hidden, so a rule for the whole array has
      // something to reveal.
      l->setVisible(i != 1);
    }
    auto* outra = new QLabel(c);
    outra->setObjectName(QStringLiteral("Image21"));
    auto* b = new QPushButton(c);
    b->setObjectName(QStringLiteral("Command1"));
    b->hide();
    for (const char* m : {"mnuA", "mnuB"}) {
      QMenu* menu = menuBar()->addMenu(QString::fromLatin1(m));
      menu->setObjectName(QString::fromLatin1(m));
      // The heading's action gets the menu's name too, because accao searches actions and would
      // not find the QMenu itself.
      menu->menuAction()->setObjectName(QString::fromLatin1(m));
      for (const char* e : {"1", "2"}) {
        // mnuB gets a single entry, mnuB1.
        if (qstrcmp(m, "mnuB") == 0 && qstrcmp(e, "2") == 0) continue;
        menu->addAction(QString::fromLatin1(m) + QString::fromLatin1(e))
            ->setObjectName(QString::fromLatin1(m) + QString::fromLatin1(e));
      }
    }
  }
  QAction* accao(const char* nome) const {
    for (QAction* a : findChildren<QAction*>())
      if (a->objectName() == QLatin1String(nome)) return a;
    return nullptr;
  }
  // "VE" visible and enabled, "V-" visible only, "-E", "--": the state a rule leaves.
  QString estado(const char* nome) const {
    bool v = false, e = false;
    // Actions are tried first: a heading's name also belongs to its QMenu, a widget that counts as
    // hidden until popped up and would give the wrong state.
    if (QAction* a = accao(nome)) {
      v = a->isVisible();
      e = a->isEnabled();
    } else if (auto* w = findChild<QWidget*>(QString::fromLatin1(nome))) {
      // The window is never shown, so isVisible would be false for every control; isHidden tells
      // whether the control itself was hidden.
      v = !w->isHidden();
      e = w->isEnabled();
    }
    return QString(v ? u'V' : u'-') + QString(e ? u'E' : u'-');
  }
};

TEST(NiveisAcesso, RulesInForceApplyByName) {
  // Only an activa of 1 puts a rule in force; 0 and 2 leave Command1 at its design state "-E".
  // Activar -1 shows, any other value hides and disables, giving "--". Level "x" must not be read
  // as 0, or the first rule would show Command1. "1,5" takes a decimal comma and matches 1.5.
  const struct {
    const char* caso;
    std::vector<Regra> regras;
    const char* nivel;
    std::vector<std::pair<const char*, const char*>> esperado;
  } casos[] = {
      {"activa 0", {{0, "Command1", -1, 0}}, "0", {{"Command1", "-E"}}},
      {"activa 2", {{0, "Command1", -1, 2}}, "0", {{"Command1", "-E"}}},
      {"another level", {{1, "Command1", -1}}, "0", {{"Command1", "-E"}}},
      {"shows a hidden control", {{0, "Command1", -1}}, "0", {{"Command1", "VE"}}},
      {"hides an entry", {{2, "mnuA2", 0}}, "2", {{"mnuA2", "--"}, {"mnuA1", "VE"}}},
      {"the last of two wins", {{2, "mnuA2", -1}, {2, "mnuA2", 0}}, "2", {{"mnuA2", "--"}}},
      {"any value but -1 hides", {{2, "mnuA1", 1}}, "2", {{"mnuA1", "--"}}},
      {"an array in lower case",
       {{0, "image2", -1}},
       "0",
       {{"Image2(0)", "VE"}, {"Image2(1)", "VE"}, {"Image2(2)", "VE"}, {"Image21", "VE"}}},
      {"the array's name only",
       {{0, "IMAGE2", 0}},
       "0",
       {{"Image2(0)", "--"}, {"Image2(2)", "--"}, {"Image21", "VE"}}},
      {"a menu by its heading", {{0, "mnub", 0}}, "0", {{"mnuB", "--"}, {"mnuB1", "VE"}, {"mnuA", "VE"}}},
      {"a leading blank matches nothing", {{0, " Command1", -1}}, "0", {{"Command1", "-E"}}},
      {"a level that is no number", {{0, "Command1", -1}, {1, "Command1", -1}}, "x", {{"Command1", "-E"}}},
      {"a decimal level", {{1.5f, "mnuA1", 0}}, "1,5", {{"mnuA1", "--"}}},
      {"trailing blanks are cut", {{0, "Command1            ", -1}}, "0", {{"Command1", "VE"}}},
  };
  for (const auto& c : casos) {
    // A new folder and a new window for each case keep one case's rules from reaching the next.
    calvtest::TempProgramFolder pasta;
    pasta.write(QString::fromLatin1(kFicheiroNiveisAcesso), ficheiroRegras(c.regras));
    Janela j;
    AplicarNiveisAcesso(j, QString::fromLatin1(c.nivel));
    for (const auto& [nome, estado] : c.esperado)
      EXPECT_EQ(j.estado(nome), QString::fromLatin1(estado)) << c.caso << ": " << nome;
    // A menu is never popped up by a rule.
    for (QMenu* m : j.findChildren<QMenu*>()) EXPECT_FALSE(m->isVisible()) << c.caso;
  }
}

TEST(NiveisAcesso, NoFileAppliesNothingAndCreatesNone) {
  calvtest::TempProgramFolder pasta;
  Janela j;
  j.setEnabled(false);
  AplicarNiveisAcesso(j, QStringLiteral("0"));
  EXPECT_TRUE(j.isEnabled());  // the window is enabled first
  // The "E" also depends on the window being enabled again, as a disabled window disables its
  // child widgets.
  EXPECT_EQ(j.estado("Command1"), QStringLiteral("-E"));
  EXPECT_EQ(j.estado("Image2(1)"), QStringLiteral("-E"));
  EXPECT_EQ(j.estado("mnuA1"), QStringLiteral("VE"));
  // Looking for the rules must not leave an empty file behind.
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroNiveisAcesso)));
}

// An entry is usable only when it and every heading above it are visible and enabled.
TEST(NiveisAcesso, AnEntryUnderAHiddenOrDisabledMenuCountsAsHidden) {
  Janela j;
  EXPECT_TRUE(EntradaDisponivel(j.accao("mnuA1")));
  j.accao("mnuA")->setVisible(false);
  EXPECT_FALSE(EntradaDisponivel(j.accao("mnuA1")));
  // Made visible again first, so the next refusal can only come from the disabled heading.
  j.accao("mnuA")->setVisible(true);
  j.accao("mnuA")->setEnabled(false);
  EXPECT_FALSE(EntradaDisponivel(j.accao("mnuA1")));
  // The state of mnuA has no effect on entries of mnuB.
  EXPECT_TRUE(EntradaDisponivel(j.accao("mnuB1")));
  j.accao("mnuB1")->setEnabled(false);
  EXPECT_FALSE(EntradaDisponivel(j.accao("mnuB1")));
  EXPECT_FALSE(EntradaDisponivel(nullptr));
}

}  // namespace niveisacesso_test
