/*
 * Turns the windows' numeric message-box flags and old-style file filters into Qt dialogs, and
 * turns the user's choice back into the old answer numbers or an optional value. The msgBox
 * functions split the flags, qtMsgBoxLayout gathers the result as Qt buttons and QtUi shows it.
 * File and folder dialogs all pass through escolha, which prepares them with
 * prepararDialogoFicheiros before running them. Calls reach a dialog through ui(), which picks the
 * replacement set by setUi or else the single QtUi.
 */
#include "platform/ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QIdentityProxyModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

#include "platform/colors.h"
#include "platform/locale.h"
#include "platform/programfolder.h"

namespace plat {

// The low four bits hold a number, not separate flags. With 308 (vbYesNo + vbExclamation +
// vbDefaultButton2) they give 4, vbYesNo; the values 6 to 15 name no button set and fall back.
int msgBoxButtons(int flags) {
  const int b = flags & 0x0F;
  return b <= vbRetryCancel ? b : vbOKOnly;
}

// Compared as a whole value, not bit by bit: vbExclamation (48) has the bits of both vbCritical
// (16) and vbQuestion (32).
int msgBoxIcon(int flags) {
  const int i = flags & 0xF0;
  switch (i) {
    case vbCritical:
    case vbQuestion:
    case vbExclamation:
    case vbInformation:
      return i;
    default:
      return 0;
  }
}

// The order matters beyond the display: msgBoxDefaultAnswer uses the default button's number as an
// index into this list.
QList<int> msgBoxAnswers(int flags) {
  switch (msgBoxButtons(flags)) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
  }
}

int msgBoxDefaultAnswer(int flags) {
  const QList<int> answers = msgBoxAnswers(flags);
  int index = 0;
  switch (flags & 0xF00) {
    case vbDefaultButton2: index = 1; break;
    case vbDefaultButton3: index = 2; break;
    default: break;
  }
  // For vbYesNo, vbDefaultButton2 gives index 1 and so vbNo; vbDefaultButton3 gives index 2 in a
  // list of two, so the answer is vbYes, the first.
  return index < answers.size() ? answers[index] : answers.front();
}

int msgBoxEscapeAnswer(int flags) {
  switch (msgBoxButtons(flags)) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbYesNo: return vbNo;
    case vbAbortRetryIgnore: return vbAbort;
    default: return vbOK;
  }
}

QString msgBoxTitle(const QString& title) {
  return title.isEmpty() ? QString::fromLatin1(kAppTitle) : title;
}

namespace {

QMessageBox::StandardButton qtButtonFor(int answer) {
  switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

}  // namespace

// The default and escape answers both come from the same button set as the list, so each names a
// button the box really has.
QtMsgBoxLayout qtMsgBoxLayout(int flags) {
  QtMsgBoxLayout layout;
  switch (msgBoxIcon(flags)) {
    case vbCritical: layout.icon = QMessageBox::Critical; break;
    case vbQuestion: layout.icon = QMessageBox::Question; break;
    case vbExclamation: layout.icon = QMessageBox::Warning; break;
    case vbInformation: layout.icon = QMessageBox::Information; break;
    default: layout.icon = QMessageBox::NoIcon; break;
  }
  for (int answer : msgBoxAnswers(flags)) layout.buttons.append(qtButtonFor(answer));
  layout.defaultButton = qtButtonFor(msgBoxDefaultAnswer(flags));
  layout.escapeButton = qtButtonFor(msgBoxEscapeAnswer(flags));
  return layout;
}

// The reverse of qtButtonFor. QMessageBox::Cancel has no case of its own and takes the default
// branch.
int answerForQtButton(QMessageBox::StandardButton button) {
  switch (button) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbCancel;
  }
}

QString qtFileFilter(const QString& filter) {
  if (!filter.contains(QLatin1Char('|'))) return filter;
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  // Parts go in pairs of description and patterns; a last description without patterns is dropped,
  // which also absorbs a trailing "|".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString desc = parts[i].trimmed();
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    patterns.removeAll(QString());
    // A pair left without patterns after trimming is skipped, so "A| ; |B|*.b" gives just "B
    // (*.b)".
    if (patterns.isEmpty()) continue;
    const QString suffix = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    if (desc.isEmpty())
      out << suffix;
    else if (desc.endsWith(suffix))
      out << desc;
    else
      out << desc + QLatin1Char(' ') + suffix;
  }
  return out.join(QStringLiteral(";;"));
}

namespace {

// The size and date columns of the file dialog in the program's locale.
class ColunasNoLocal final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Only the displayed text of column 1 (size) and column 3 (date) is replaced; other roles, such
  // as icons and alignment, pass through unchanged.
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* modelo = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !modelo || (index.column() != 1 && index.column() != 3))
      return QIdentityProxyModel::data(index, role);
    // The file system model accepts only its own indexes, so the proxy's index must be mapped
    // before asking it for the date or size.
    const QModelIndex origem = mapToSource(index);
    if (index.column() == 3) return locale().toString(modelo->lastModified(origem), QLocale::ShortFormat);
    // Folders show no size.
    if (modelo->isDir(origem)) return QIdentityProxyModel::data(index, role);
    return locale().formattedDataSize(modelo->size(origem));
  }
};

// Once the dialog shows, widens it (within the screen) until the list's columns fit.
class ColunasAVista final : public QObject {
 public:
  // The dialog is the parent, so this object is deleted with it and the reference it keeps stays
  // valid during its life.
  ColunasAVista(QFileDialog& dialogo, QTreeView* vista) : QObject(&dialogo), dialogo_(dialogo), vista_(vista) {
    dialogo.installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    // The filter runs before the dialog handles its own Show event, so the measuring waits for the
    // next turn of the event loop, when the layout has its real widths. Having this object as the
    // timer's context cancels the call if the dialog is gone by then.
    if (o == &dialogo_ && e->type() == QEvent::Show)
      QTimer::singleShot(0, this, [this] {
        // With columns 620 wide in a viewport of 500, 120 is missing: a dialog of 700 grows to
        // 820, or to 800 on a screen with 800 available.
        const int falta = vista_->header()->length() - vista_->viewport()->width();
        if (falta <= 0) return;
        int largura = dialogo_.width() + falta;
        if (const QScreen* ecra = dialogo_.screen()) largura = std::min(largura, ecra->availableGeometry().width());
        dialogo_.resize(largura, dialogo_.height());
      });
    return false;
  }

 private:
  QFileDialog& dialogo_;
  QTreeView* vista_;
};

}  // namespace

void prepararDialogoFicheiros(QFileDialog& dialogo) {
  // Must come first: the proxy and the search for "treeView" below need Qt's own widgets, which a
  // native dialog does not have.
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setProxyModel(new ColunasNoLocal(&dialogo));
  // Qt sizes the columns by English samples; the Portuguese headers are longer.
  if (auto* vista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* cabecalho = vista->header();
    // Starts at 1 to leave the name column alone, and only ever widens a column.
    for (int c = 1; c < cabecalho->count(); ++c)
      cabecalho->resizeSection(c, std::max(cabecalho->sectionSize(c), cabecalho->sectionSizeHint(c)));
    new ColunasAVista(dialogo, vista);
  }
}

namespace {

QWidget* dialogParent() { return QApplication::activeWindow(); }

QString startFolder(const QString& startDir) {
  return startDir.isEmpty() ? programFolder() : resolvePath(startDir);
}

// The dialogs' callers know only a path or nullopt, so an empty path counts as cancelled.
std::optional<QString> pathOrCancel(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path;
}

// Line breaks as the old message boxes took them: "\r", "\r\n" and "\n" each break the line.
QString quebrasDeLinha(const QString& texto) {
  QString t = texto;
  // The pair must go first: replacing "\r" alone would turn "\r\n" into two line breaks.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

class QtUi final : public Ui {
 public:
  int msgBox(const QString& text, int flags, const QString& title) override {
    const QtMsgBoxLayout layout = qtMsgBoxLayout(flags);
    QMessageBox box(dialogParent());
    box.setWindowTitle(msgBoxTitle(title));
    // Otherwise Qt guesses the format, and a text with "<" in it could be shown as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(quebrasDeLinha(text));
    box.setIcon(layout.icon);
    // The buttons must be in the box before the default and escape buttons are set, as Qt looks
    // those up among them.
    for (QMessageBox::StandardButton b : layout.buttons) box.addButton(b);
    box.setDefaultButton(layout.defaultButton);
    box.setEscapeButton(layout.escapeButton);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return msgBoxEscapeAnswer(flags);
    return answerForQtButton(box.standardButton(clicked));
  }

  std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText) override {
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(msgBoxTitle(title));
    dialog.setLabelText(quebrasDeLinha(prompt));
    dialog.setTextValue(defaultText);
    // Accepting an empty field gives an empty string, which is not the same answer as the nullopt
    // of a cancelled box.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
  }

  std::optional<QString> openFileDialog(const QString& title, const QString& filter,
                                        const QString& startDir) override {
    QFileDialog dialogo(dialogParent(), title, startFolder(startDir), qtFileFilter(filter));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    return escolha(dialogo);
  }

  std::optional<QString> saveFileDialog(const QString& title, const QString& filter,
                                        const QString& startDir,
                                        const QString& defaultName) override {
    QString start = startFolder(startDir);
    // The dialog opens in the folder with this name filled in. If defaultName is an absolute path,
    // filePath() returns it as it is and the start folder is ignored.
    if (!defaultName.isEmpty()) start = QDir(start).filePath(defaultName);
    QFileDialog dialogo(dialogParent(), title, start, qtFileFilter(filter));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    return escolha(dialogo);
  }

  std::optional<quint32> colorDialog(quint32 initialOleColor) override {
    const QColor c = QColorDialog::getColor(oleColor(initialOleColor), dialogParent(), {},
                                            QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return toOleColor(c);
  }

  std::optional<QFont> fontDialog(const QFont& initial) override {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, dialogParent(), {}, QFontDialog::DontUseNativeDialog);
    // On cancel getFont() returns the initial font, so only ok tells a cancel from choosing the
    // same font.
    if (!ok) return std::nullopt;
    return f;
  }

  std::optional<QString> folderDialog(const QString& title, const QString& startDir) override {
    QFileDialog dialogo(dialogParent(), title, startFolder(startDir));
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    return escolha(dialogo);
  }

 private:
  static std::optional<QString> escolha(QFileDialog& dialogo) {
    prepararDialogoFicheiros(dialogo);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    // value(0) gives an empty string for an empty list, which pathOrCancel turns into nullopt.
    return pathOrCancel(dialogo.selectedFiles().value(0));
  }
};

QtUi& qtUi() {
  static QtUi instance;
  return instance;
}

// Returns a reference to the pointer itself, so that setUi can assign through it.
Ui*& installed() {
  static Ui* replacement = nullptr;
  return replacement;
}

}  // namespace

Ui& ui() { return installed() ? *installed() : qtUi(); }

// The replacement must outlive its use here: ui() hands out a reference to it until setUi is
// called again.
void setUi(Ui* replacement) { installed() = replacement; }

}  // namespace plat
