/*
 * Takes the place of the program's user interface during a test, so that message boxes and dialogs
 * get scripted answers instead of waiting for a user. The answer methods queue replies; each box
 * or dialog shown takes the one at the front, and is then logged with the answer it got. A reply
 * of the wrong type, or one left unused at the end, fails the test. With nothing queued, a message
 * box gets its default answer and the dialogs come back cancelled.
 */
#include "platform/testsupport/recorder.h"

#include <gtest/gtest.h>

namespace calvtest {

const char* kindName(UiMessage::Kind kind) {
  switch (kind) {
    case UiMessage::Kind::MsgBox: return "message box";
    case UiMessage::Kind::Input: return "input box";
    case UiMessage::Kind::OpenFile: return "open dialog";
    case UiMessage::Kind::SaveFile: return "save dialog";
    case UiMessage::Kind::Color: return "colour dialog";
    case UiMessage::Kind::Font: return "font dialog";
    case UiMessage::Kind::Folder: return "folder dialog";
  }
  // Reached only for a value outside the enum; with no default label, a compiler can warn about a
  // kind that is not handled.
  return "?";
}

namespace {

const char* typeName(int type) {
  // The index is the numeric value of Scripted::Type, so the order here has to follow that enum.
  static const char* const names[] = {"button", "input text", "path", "colour", "font", "cancel"};
  return type >= 0 && type < 6 ? names[type] : "?";
}

}  // namespace

// The interface in use is saved before this one replaces it. Nested recorders must therefore end
// in the reverse order of their creation, or a dead one could be put back.
MessageRecorder::MessageRecorder() : previous_(&plat::ui()) { plat::setUi(this); }

MessageRecorder::~MessageRecorder() {
  plat::setUi(previous_);
  if (!script_.empty())
    ADD_FAILURE() << script_.size() << " scripted answer(s) left unused; the first is a "
                  << typeName(static_cast<int>(script_.front().type));
}

// Returns the recorder so that answers can be chained; they are used up in the order they were
// queued.
MessageRecorder& MessageRecorder::push(Scripted s) {
  script_.push_back(std::move(s));
  return *this;
}

MessageRecorder& MessageRecorder::answer(int vbAnswer) {
  return push({Scripted::Type::Button, vbAnswer, {}, 0, {}});
}

MessageRecorder& MessageRecorder::answerInput(const QString& text) {
  return push({Scripted::Type::Text, 0, text, 0, {}});
}

MessageRecorder& MessageRecorder::answerFile(const QString& path) {
  return push({Scripted::Type::Path, 0, path, 0, {}});
}

MessageRecorder& MessageRecorder::answerColor(quint32 oleColor) {
  return push({Scripted::Type::Color, 0, {}, oleColor, {}});
}

MessageRecorder& MessageRecorder::answerFont(const QFont& font) {
  return push({Scripted::Type::Font, 0, {}, 0, font});
}

MessageRecorder& MessageRecorder::answerCancel() {
  // Relies on a default-made Scripted being a cancel, which take() accepts for any kind of dialog.
  script_.push_back(Scripted{});
  return *this;
}

QStringList MessageRecorder::texts() const {
  QStringList out;
  for (const UiMessage& m : log_)
    if (m.kind == UiMessage::Kind::MsgBox) out << m.text;
  return out;
}

const UiMessage& MessageRecorder::last() const {
  // A failure added by ADD_FAILURE does not stop the test, so there must still be an object to
  // refer to.
  static const UiMessage none;
  if (log_.empty()) {
    ADD_FAILURE() << "no message or dialog was shown";
    return none;
  }
  return log_.back();
}

// Gives nothing both when the script is empty and when the front answer is of the wrong type, but
// only the second is a failure. The caller then falls back as if nothing had been scripted.
std::optional<MessageRecorder::Scripted> MessageRecorder::take(Scripted::Type wanted,
                                                                const UiMessage& shown) {
  if (script_.empty()) return std::nullopt;
  Scripted s = script_.front();
  // Removed before the type is checked, so a wrong answer is spent too: a path queued before a
  // message box fails once and does not block the answers behind it.
  script_.pop_front();
  if (s.type == wanted || s.type == Scripted::Type::Cancel) return s;
  ADD_FAILURE() << "scripted a " << typeName(static_cast<int>(s.type)) << " answer but the code showed a "
                << kindName(shown.kind) << " \"" << shown.text.toStdString() << "\" (title \""
                << shown.title.toStdString() << "\")";
  return std::nullopt;
}

int MessageRecorder::msgBox(const QString& text, int flags, const QString& title) {
  UiMessage m;
  m.kind = UiMessage::Kind::MsgBox;
  m.text = text;
  m.title = plat::msgBoxTitle(title);
  m.flags = flags;
  m.icon = plat::msgBoxIcon(flags);
  m.buttons = plat::msgBoxButtons(flags);
  // Stays as the result if nothing is scripted, or if the scripted answer does not fit.
  int result = plat::msgBoxDefaultAnswer(flags);
  if (auto s = take(Scripted::Type::Button, m)) {
    if (s->type == Scripted::Type::Cancel) {
      // A cancel is turned into what the Escape key would answer for these buttons.
      result = plat::msgBoxEscapeAnswer(flags);
    } else if (plat::msgBoxAnswers(flags).contains(s->button)) {
      result = s->button;
    } else {
      // A button the box does not have fails the test, and the default answer is returned so that
      // the code under test can go on.
      ADD_FAILURE() << "scripted answer " << s->button << " is not a button of the message box \""
                    << text.toStdString() << "\" (flags " << flags << ")";
    }
  }
  m.answer = result;
  // Logged only once the answer is filled in, so the log holds a complete entry.
  log_.push_back(m);
  return result;
}

std::optional<QString> MessageRecorder::inputBox(const QString& prompt, const QString& title,
                                                 const QString& defaultText) {
  UiMessage m;
  m.kind = UiMessage::Kind::Input;
  m.text = prompt;
  m.title = plat::msgBoxTitle(title);
  m.defaultText = defaultText;
  // Stays empty for a cancel, a wrong type or no script. A scripted empty text still counts as an
  // answer, distinct from a cancel.
  std::optional<QString> result;
  if (auto s = take(Scripted::Type::Text, m); s && s->type == Scripted::Type::Text)
    result = s->text;
  if (result) m.answer = *result;
  log_.push_back(m);
  return result;
}

// Shared by the open, save and folder dialogs, which differ only in what they record. The message
// is taken by value so that the answer can be added before logging.
std::optional<QString> MessageRecorder::pathDialog(UiMessage m) {
  std::optional<QString> result;
  if (auto s = take(Scripted::Type::Path, m); s && s->type == Scripted::Type::Path)
    result = s->text;
  if (result) m.answer = *result;
  log_.push_back(m);
  return result;
}

std::optional<QString> MessageRecorder::openFileDialog(const QString& title,
                                                       const QString& filter,
                                                       const QString& startDir) {
  UiMessage m;
  m.kind = UiMessage::Kind::OpenFile;
  m.title = title;
  m.filter = filter;
  m.startDir = startDir;
  return pathDialog(m);
}

std::optional<QString> MessageRecorder::saveFileDialog(const QString& title,
                                                       const QString& filter,
                                                       const QString& startDir,
                                                       const QString& defaultName) {
  UiMessage m;
  m.kind = UiMessage::Kind::SaveFile;
  m.title = title;
  m.filter = filter;
  m.startDir = startDir;
  // The proposed file name is logged in the same field as an input box's default text.
  m.defaultText = defaultName;
  return pathDialog(m);
}

std::optional<QString> MessageRecorder::folderDialog(const QString& title,
                                                     const QString& startDir) {
  UiMessage m;
  m.kind = UiMessage::Kind::Folder;
  m.title = title;
  m.startDir = startDir;
  return pathDialog(m);
}

std::optional<quint32> MessageRecorder::colorDialog(quint32 initialOleColor) {
  UiMessage m;
  m.kind = UiMessage::Kind::Color;
  // Logged in hexadecimal without prefix or leading zeros: 255 becomes "ff".
  m.defaultText = QString::number(initialOleColor, 16);
  std::optional<quint32> result;
  if (auto s = take(Scripted::Type::Color, m); s && s->type == Scripted::Type::Color)
    result = s->color;
  if (result) m.answer = QVariant::fromValue(*result);
  log_.push_back(m);
  return result;
}

std::optional<QFont> MessageRecorder::fontDialog(const QFont& initial) {
  UiMessage m;
  m.kind = UiMessage::Kind::Font;
  // The starting font is logged in Qt's own text form, so a test can compare it as a string.
  m.defaultText = initial.toString();
  std::optional<QFont> result;
  if (auto s = take(Scripted::Type::Font, m); s && s->type == Scripted::Type::Font)
    result = s->font;
  if (result) m.answer = QVariant::fromValue(*result);
  log_.push_back(m);
  return result;
}

}  // namespace calvtest
