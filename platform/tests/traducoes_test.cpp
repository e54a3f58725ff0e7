// Qt's own texts in Portuguese: which catalogue wins, and a message box as the program
// builds it. Each test takes its translators off again, so other tests keep Qt's English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include "platform/locale.h"
#include "platform/testsupport/testsupport.h"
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
  // European one lacks (the colour dialog's screen picker, the file dialog's "Folder"),
  // ahead of the Brazilian, and the mended slips of the European one ahead of it.
  const Caso casos[] = {
      {{}, 0, "&Yes", "Cancel", "&Save", "Look in:", "&Pick Screen Color"},
      {{"qtbase_pt_BR"}, 3, "&Sim", "Cancelar", "&Salvar", "Procurar em:", "&Escolher Cor do Ecrã"},
      {{"qt_pt_PT"}, 3, "&Yes", "Cancel", "&Gravar", "Look in:", "&Escolher Cor do Ecrã"},
      {{"qt_pt_PT", "qtbase_pt_BR"}, 4, "&Sim", "Cancelar", "&Gravar", "Procurar em:", "&Escolher Cor do Ecrã"},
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
    EXPECT_EQ(tr("QFileDialog", "Files of type:"), c.instalados ? "Ficheiros do tipo:" : "Files of type:");
    EXPECT_EQ(tr("QAbstractFileIconProvider", "Folder"), c.instalados ? "Pasta" : "Folder");
  }
  EXPECT_EQ(tr("QPlatformTheme", "&Yes"), "&Yes");  // taken off again
  EXPECT_EQ(tr("QFileDialog", "Files of type:"), "Files of type:");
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

// The program's file dialog on a folder with a subfolder and a file, the system's locale
// being C: the type of the folder, the file's size and date and the filter's caption are
// European Portuguese. With CALV_PNG set the dialog is saved there to look at.
TEST(TraducoesQt, FileDialogIsPortugueseWhateverTheSystemLocale) {
  if (!existe("qt_pt_PT"))
    GTEST_SKIP() << "Qt's European Portuguese catalogue is not installed in " << pastaQt().toStdString();
  Traducoes t;
  calvtest::LocaleGuard pt(QLocale(QLocale::Portuguese, QLocale::Portugal));
  EXPECT_EQ(QLocale().name(), QStringLiteral("pt_PT"));  // Qt's own default follows the program's
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Recibos")));
  QFile f(pasta.filePath(QStringLiteral("contas.txt")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(1536, 'x'));
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30)), QFileDevice::FileModificationTime));
  f.close();

  // Qt keeps the dialog's column widths in the user's settings: a folder of the test's own,
  // so no width saved by an earlier dialog stands in for the program's.
  QTemporaryDir definicoesQt;
  ASSERT_TRUE(definicoesQt.isValid());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, definicoesQt.path());
  const auto repor = qScopeGuard([] {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  });
  QFileDialog d(nullptr, QStringLiteral("Abrir"), pasta.path(), plat::qtFileFilter(QStringLiteral("Texto|*.txt")));
  plat::prepararDialogoFicheiros(d);
  EXPECT_TRUE(d.testOption(QFileDialog::DontUseNativeDialog));
  d.setViewMode(QFileDialog::Detail);
  d.show();
  auto* vista = d.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_TRUE(vista);
  QAbstractItemModel* m = vista->model();
  const QModelIndex raiz = vista->rootIndex();
  QTRY_COMPARE_WITH_TIMEOUT(m->rowCount(raiz), 2, 5000);
  QHash<QString, QStringList> linhas;
  for (int r = 0; r < m->rowCount(raiz); ++r) {
    QStringList l;
    for (int c = 0; c < 4; ++c) l << m->index(r, c, raiz).data().toString();
    linhas.insert(l.front(), l);
  }
  EXPECT_EQ(linhas.value(QStringLiteral("Recibos")).value(2), QStringLiteral("Pasta"));
  EXPECT_EQ(linhas.value(QStringLiteral("contas.txt")).value(1), QStringLiteral("1,50 KiB"));
  EXPECT_EQ(linhas.value(QStringLiteral("contas.txt")).value(3), QStringLiteral("05/03/24 14:30"));
  EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Data de Modificação"));
  // Each column wide enough for its Portuguese header, which Qt's English samples are not,
  // and the dialog wide enough to show them all.
  const QHeaderView* cabecalho = vista->header();
  for (int c = 1; c < 4; ++c)
    EXPECT_GE(cabecalho->sectionSize(c), cabecalho->sectionSizeHint(c)) << m->headerData(c, Qt::Horizontal).toString().toStdString();
  QTRY_VERIFY_WITH_TIMEOUT(cabecalho->length() <= vista->viewport()->width(), 5000);
  auto* tipo = d.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
  ASSERT_TRUE(tipo);
  EXPECT_EQ(tipo->text(), QStringLiteral("Ficheiros do tipo:"));
  if (!qEnvironmentVariableIsEmpty("CALV_PNG")) d.grab().save(qEnvironmentVariable("CALV_PNG"));
}

}  // namespace traducoes_test
