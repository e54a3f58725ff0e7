#pragma once
// User-interface services the windows ask for: message boxes, input boxes and the
// file, folder, colour and font dialogs. Production shows Qt dialogs; tests install
// a recorder (calvtest::MessageRecorder) so no code under test blocks on a modal.
#include <QFont>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <optional>

#include "platform/listagempasta.h"

class QFileDialog;

namespace plat {

// Title of every message or input box that gives none of its own.
inline constexpr const char* kAppTitle = "Calvenor2017";

// Message-box flags, as the windows pass them: buttons + icon + default button.
enum : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

// Message-box answers.
enum : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7,
};

// The parts of a flags value. Unknown button sets read as vbOKOnly, unknown icons
// as none; flags the windows never rely on (modality, help button) are ignored.
int msgBoxButtons(int flags);   // vbOKOnly .. vbRetryCancel
int msgBoxIcon(int flags);      // 0, vbCritical, vbQuestion, vbExclamation, vbInformation
QList<int> msgBoxAnswers(int flags);  // the buttons' answers, left to right
// The answer of the default button; a default past the last button falls back to
// the first, as the old runtime did.
int msgBoxDefaultAnswer(int flags);
// The answer Escape (or closing the box) gives: Cancel where there is one, No for
// Yes/No, Abort for Abort/Retry/Ignore, OK for an OK-only box.
int msgBoxEscapeAnswer(int flags);
// The title as shown: the given one, or kAppTitle when empty.
QString msgBoxTitle(const QString& title);

// How the production box is built from the flags (kept pure so it can be tested
// without showing anything).
struct QtMsgBoxLayout {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
};
QtMsgBoxLayout qtMsgBoxLayout(int flags);
// vbOK.. for a Qt standard button; vbCancel for anything else.
int answerForQtButton(QMessageBox::StandardButton button);

// "Texto (*.txt)|*.txt|Imagens|*.bmp;*.jpg" -> "Texto (*.txt);;Imagens (*.bmp *.jpg)".
// Qt reads the patterns from the last parentheses, so they are appended unless the
// description already ends with them. A filter without "|" is taken as Qt's form.
QString qtFileFilter(const QString& filter);

// Qt's own file dialog rather than the desktop's, so its texts are Portuguese whatever the
// desktop's language, with its sizes and dates in the program's locale (Qt writes them in
// the system's).
void prepararDialogoFicheiros(QFileDialog& dialogo);

class Ui {
 public:
  virtual ~Ui() = default;

  // Returns one of vbOK..vbNo.
  virtual int msgBox(const QString& text, int buttonsAndIcon = 0, const QString& title = {}) = 0;
  // nullopt when cancelled.
  virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                          const QString& defaultText) = 0;
  // Filters may be in the old "description|patterns|..." form (see qtFileFilter).
  // An empty start folder means the program folder.
  virtual std::optional<QString> openFileDialog(const QString& title, const QString& filter,
                                                const QString& startDir) = 0;
  virtual std::optional<QString> saveFileDialog(const QString& title, const QString& filter,
                                                const QString& startDir,
                                                const QString& defaultName) = 0;
  // Colours are OLE values in and out (the answer is always 0x00BBGGRR).
  virtual std::optional<quint32> colorDialog(quint32 initialOleColor) = 0;
  virtual std::optional<QFont> fontDialog(const QFont& initial) = 0;
  virtual std::optional<QString> folderDialog(const QString& title, const QString& startDir) = 0;
};

// The service in use; the Qt one unless a replacement is installed.
Ui& ui();
// Installs a replacement (not owned); nullptr restores the Qt one.
void setUi(Ui* replacement);

// Shorthands for the windows. A message shows the names in it as the lists do (a byte that
// is not UTF-8 as its Latin-1 letter).
inline int MsgBox(const QString& text, int buttonsAndIcon = 0, const QString& title = {}) {
  return ui().msgBox(nomeParaMostrar(text), buttonsAndIcon, title);
}
inline std::optional<QString> InputBox(const QString& prompt, const QString& title = {},
                                       const QString& defaultText = {}) {
  return ui().inputBox(prompt, title, defaultText);
}

}  // namespace plat
