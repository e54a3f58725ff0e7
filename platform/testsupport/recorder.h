#pragma once
// The message recorder: stands in for the user-interface services while a test
// runs. It logs every message box, input box and dialog the code shows and answers
// from a script; nothing ever waits for a person.
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui.h"

namespace calvtest {

struct UiMessage {
  enum class Kind { MsgBox, Input, OpenFile, SaveFile, Color, Font, Folder };
  Kind kind = Kind::MsgBox;
  QString text;         // message text, input prompt
  QString title;        // as shown: "Calvenor2017" when the code gave none (boxes)
  int flags = 0;        // message box: as passed
  int icon = 0;         // message box: 0, plat::vbCritical, vbQuestion, vbExclamation, vbInformation
  int buttons = 0;      // message box: plat::vbOKOnly .. vbRetryCancel
  // Input box: default text; save dialog: default name; colour dialog: initial
  // value in hex; font dialog: QFont::toString() of the initial font.
  QString defaultText;
  QString filter;       // file dialogs, as passed
  QString startDir;     // file and folder dialogs, as passed
  // What the recorder answered: int (message box), QString (input, paths),
  // quint32 (colour), QFont; invalid when it cancelled.
  QVariant answer;
};

const char* kindName(UiMessage::Kind kind);

class MessageRecorder : public plat::Ui {
 public:
  // Installs itself; the destructor puts back the service that was in use and
  // fails the test when scripted answers were left unused.
  MessageRecorder();
  ~MessageRecorder() override;
  MessageRecorder(const MessageRecorder&) = delete;
  MessageRecorder& operator=(const MessageRecorder&) = delete;

  // The script, consumed in order, one answer per box or dialog shown. A scripted
  // answer of the wrong kind, or a button the box does not have, fails the test and
  // the default answer is given instead. With the script empty: the default button
  // of a message box (OK for OK-only), cancel for input boxes and dialogs.
  MessageRecorder& answer(int vbAnswer);               // message box: plat::vbYes ...
  MessageRecorder& answerInput(const QString& text);   // input box
  MessageRecorder& answerFile(const QString& path);    // open, save or folder dialog
  MessageRecorder& answerColor(quint32 oleColor);      // colour dialog
  MessageRecorder& answerFont(const QFont& font);      // font dialog
  MessageRecorder& answerCancel();  // any: Escape for a message box, nothing for the rest
  int pending() const { return static_cast<int>(script_.size()); }

  const std::vector<UiMessage>& messages() const { return log_; }
  QStringList texts() const;      // texts of the message boxes, in order
  const UiMessage& last() const;  // the last entry of any kind
  void clear() { log_.clear(); }  // forgets the log; the script stays

  int msgBox(const QString& text, int buttonsAndIcon, const QString& title) override;
  std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                  const QString& defaultText) override;
  std::optional<QString> openFileDialog(const QString& title, const QString& filter,
                                        const QString& startDir) override;
  std::optional<QString> saveFileDialog(const QString& title, const QString& filter,
                                        const QString& startDir,
                                        const QString& defaultName) override;
  std::optional<quint32> colorDialog(quint32 initialOleColor) override;
  std::optional<QFont> fontDialog(const QFont& initial) override;
  std::optional<QString> folderDialog(const QString& title, const QString& startDir) override;

 private:
  struct Scripted {
    enum class Type { Button, Text, Path, Color, Font, Cancel };
    Type type = Type::Cancel;
    int button = 0;
    QString text;
    quint32 color = 0;
    QFont font;
  };
  // The next scripted answer when it fits `wanted`; nullopt for the default answer
  // (script empty, or mismatch, which fails the test).
  std::optional<Scripted> take(Scripted::Type wanted, const UiMessage& shown);
  std::optional<QString> pathDialog(UiMessage m);
  MessageRecorder& push(Scripted s);

  plat::Ui* previous_;
  std::deque<Scripted> script_;
  std::vector<UiMessage> log_;
};

// A recorder that runs `accao` once, at the first message box shown, while the run that
// shows it goes on (to act in the middle of a run).
class RecorderComAccao : public MessageRecorder {
 public:
  std::function<void()> accao;
  int msgBox(const QString& text, int flags, const QString& title) override {
    if (accao) std::exchange(accao, nullptr)();
    return MessageRecorder::msgBox(text, flags, title);
  }
};

}  // namespace calvtest
