#pragma once
// Test support: a temporary program folder, a fixed clock, the pinned locale and
// byte-table builders for record files.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <ostream>
#include <vector>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(", ").toStdString(); }

namespace calvtest {

// Pins what every test relies on: pt-PT locale, system clock.
void pinEnvironment();

// Switches the program locale for one test and puts pt-PT back even when it fails.
class LocaleGuard {
 public:
  explicit LocaleGuard(const QLocale& l);
  ~LocaleGuard();
};

// A fresh program folder for the life of the object, with its own Windows folder
// (for spool files) and desktop folder beside it. Restores the previous folders.
class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  QString path() const;                      // the program folder
  QString file(const QString& name) const;   // path() + "/" + name, exactly as given
  QString windowsFolder() const;
  QString desktopFolder() const;

  void write(const QString& name, const QByteArray& bytes) const;
  QByteArray read(const QString& name) const;
  bool exists(const QString& name) const;
  // Writes `bytes` to the file `outside` (on the same file system) and makes `name` a hard
  // link to it, as a planted link would be.
  void plantHardLink(const QString& name, const QString& outside, const QByteArray& bytes) const;

 private:
  QTemporaryDir dir_;
  QString oldProgram_, oldWindows_, oldDesktop_;
};

// A start without XDG_RUNTIME_DIR, with `tmp` as the system's temporary folder and `cache` as
// the user's cache folder: the private folder's name is then "<tmp>/calvenor2017-<uid>".
// Puts the environment and the Windows folder in use back.
class StartWithoutRuntimeFolder {
 public:
  StartWithoutRuntimeFolder(const QString& tmp, const QString& cache);
  ~StartWithoutRuntimeFolder();
  StartWithoutRuntimeFolder(const StartWithoutRuntimeFolder&) = delete;
  StartWithoutRuntimeFolder& operator=(const StartWithoutRuntimeFolder&) = delete;
  // What a new run does: the Windows folder is looked for afresh.
  static void start();
  QString privateFolder() const;  // "<tmp>/calvenor2017-<uid>"

 private:
  struct Variable {
    const char* name;
    bool set;
    QByteArray value;
  };
  std::vector<Variable> old_;
  QString tmp_, oldWindows_;
};

// Sets the clock to a fixed moment for the life of the object.
class FixedClock {
 public:
  explicit FixedClock(const QDateTime& at);
  FixedClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
  ~FixedClock();
  void set(const QDateTime& at);

 private:
  QDateTime at_;
};

// The environment of the program started as a test's own process: home in the folder `casa`,
// no program folder or XDG folders from this one's, and offscreen.
QProcessEnvironment ambienteEmCasa(const QString& casa);

// "02 00 01 00" or "02000100" -> bytes. Blanks, line breaks and "|" separate freely.
QByteArray hex(const char* text);
// A text field as cp1252, blank-padded to width.
QByteArray text(const QString& s, int width);
// Little-endian encodings for building fixtures by hand.
QByteArray i16(qint16 v);
QByteArray i32(qint32 v);
QByteArray f32(float v);
QByteArray f64(double v);
QByteArray cur(double amount);  // currency: amount x 10000 as int64

}  // namespace calvtest
