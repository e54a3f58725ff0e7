// Qt's own texts in Portuguese: which catalogue wins, and a message box as the program
// builds it. Each test takes its translators off again, so other tests keep Qt's English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTranslator>

#include "platform/traducoes.h"
#include "platform/ui.h"

namespace traducoes_test {

QString pastaQt() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool existe(const char* catalogo) { return QFile::exists(QDir(pastaQt()).filePath(QString::fromLatin1(catalogo) + ".qm")); }

// Installs through the function under test and takes them off at the end.
struct Traducoes {
  QList<QTranslator*> t;
  explicit Traducoes(const QString& pasta = {}) : t(plat::instalarTraducoesQt(pasta)) {}
  ~Traducoes() {
    for (QTranslator* x : t) {
      QCoreApplication::removeTranslator(x);
      delete x;
    }
  }
};

QString tr(const char* contexto, const char* texto) { return QCoreApplication::translate(contexto, texto); }

// The catalogues Debian ships, alone and together: European Portuguese wins where it has a
// text, Brazilian fills the rest (the standard buttons), none leaves English.
TEST(TraducoesQt, EuropeanFirstBrazilianForTheRestEnglishWithout) {
  if (!existe("qt_pt_PT") || !existe("qtbase_pt_BR"))
    GTEST_SKIP() << "Qt's Portuguese catalogues are not installed in " << pastaQt().toStdString();
  struct Caso {
    QStringList ficheiros;
    int instalados;
    QString sim, cancelar, gravar, procurarEm, corDoEcra;
  };
  // Each set that holds a catalogue gets the program's European texts for what the
  // European one lacks (the colour dialog's screen picker), ahead of the Brazilian.
  const Caso casos[] = {
      {{}, 0, "&Yes", "Cancel", "&Save", "Look in:", "&Pick Screen Color"},
      {{"qtbase_pt_BR"}, 2, "&Sim", "Cancelar", "&Salvar", "Procurar em:", "&Escolher Cor do Ecrã"},
      {{"qt_pt_PT"}, 2, "&Yes", "Cancel", "&Gravar", "Look in:", "&Escolher Cor do Ecrã"},
      {{"qt_pt_PT", "qtbase_pt_BR"}, 3, "&Sim", "Cancelar", "&Gravar", "Procurar em:", "&Escolher Cor do Ecrã"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ficheiros.join(',').toStdString());
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    for (const QString& f : c.ficheiros)
      ASSERT_TRUE(QFile::copy(QDir(pastaQt()).filePath(f + ".qm"), pasta.filePath(f + ".qm")));
    Traducoes t(pasta.path());
    EXPECT_EQ(t.t.size(), c.instalados);
    EXPECT_EQ(tr("QPlatformTheme", "&Yes"), c.sim);
    EXPECT_EQ(tr("QPlatformTheme", "Cancel"), c.cancelar);
    EXPECT_EQ(tr("QFileDialog", "&Save"), c.gravar);
    EXPECT_EQ(tr("QFileDialog", "Look in:"), c.procurarEm);
    EXPECT_EQ(tr("QColorDialog", "&Pick Screen Color"), c.corDoEcra);
    EXPECT_EQ(tr("QPlatformTheme", "Save"), c.instalados ? "Gravar" : "Save");
  }
  EXPECT_EQ(tr("QPlatformTheme", "&Yes"), "&Yes");  // taken off again
}

// The program's message box with the catalogues of Qt's own folder, as at start.
// With CALV_PNG set the box is saved there to look at.
TEST(TraducoesQt, MessageBoxButtonsArePortuguese) {
  if (!existe("qtbase_pt_BR") && !existe("qtbase_pt_PT") && !existe("qtbase_pt"))
    GTEST_SKIP() << "Qt's Portuguese catalogues are not installed in " << pastaQt().toStdString();
  Traducoes t;
  ASSERT_FALSE(t.t.isEmpty());
  const plat::QtMsgBoxLayout layout = plat::qtMsgBoxLayout(plat::vbYesNoCancel + plat::vbQuestion);
  QMessageBox box;
  box.setWindowTitle(plat::msgBoxTitle({}));
  box.setText(QStringLiteral("Alterou o documento de ajuda. Deseja Gravar a Alteração?"));
  box.setIcon(layout.icon);
  for (QMessageBox::StandardButton b : layout.buttons) box.addButton(b);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Sim");
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Não"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "Cancelar");
  if (!qEnvironmentVariableIsEmpty("CALV_PNG")) {
    box.show();
    box.grab().save(qEnvironmentVariable("CALV_PNG"));
  }
}

}  // namespace traducoes_test
