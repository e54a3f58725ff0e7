/*
 * Prepares the surroundings a test runs in and the bytes it feeds to the code under test. Guard
 * objects swap the process-wide locale, clock, folders and environment variables, and their
 * destructors put things back; small encoders build record fields. Because the guards share that
 * global state, nested ones have to end in reverse order of creation. Folder guards restore what
 * they found, while the locale and clock guards return to fixed defaults.
 */
#include "platform/testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/locale.h"
#include "platform/programfolder.h"
#include "platform/travapasta.h"

namespace calvtest {

void pinEnvironment() {
  plat::setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal));
  plat::setClock(nullptr);
}

LocaleGuard::LocaleGuard(const QLocale& l) { plat::setLocale(l); }
// Returns to the pinned locale, not to the one found at construction, so the end of an inner guard
// also undoes an outer one.
LocaleGuard::~LocaleGuard() { plat::setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal)); }

TempProgramFolder::TempProgramFolder() {
  oldProgram_ = plat::programFolder();
  oldWindows_ = plat::windowsFolder();
  oldDesktop_ = plat::desktopFolder();
  // The three folders are siblings, so spool and desktop files do not turn up among the files of
  // the program folder.
  QDir(dir_.path()).mkpath(QStringLiteral("pasta"));
  QDir(dir_.path()).mkpath(QStringLiteral("windows"));
  QDir(dir_.path()).mkpath(QStringLiteral("desktop"));
  plat::setProgramFolder(path());
  plat::setWindowsFolder(windowsFolder());
  plat::setDesktopFolder(desktopFolder());
}

TempProgramFolder::~TempProgramFolder() {
  plat::largarPastaPrograma();  // a lock this folder took ends with it
  // dir_ is deleted only after this body has run, so the platform layer no longer points into the
  // directory when it goes.
  plat::setProgramFolder(oldProgram_);
  plat::setWindowsFolder(oldWindows_);
  plat::setDesktopFolder(oldDesktop_);
}

QString TempProgramFolder::path() const { return dir_.path() + QStringLiteral("/pasta"); }
QString TempProgramFolder::file(const QString& name) const { return path() + '/' + name; }
QString TempProgramFolder::windowsFolder() const { return dir_.path() + QStringLiteral("/windows"); }
QString TempProgramFolder::desktopFolder() const { return dir_.path() + QStringLiteral("/desktop"); }

// Replaces an existing file whole, and throws on failure so that no test goes on with a missing
// fixture.
void TempProgramFolder::write(const QString& name, const QByteArray& bytes) const {
  QFile f(file(name));
  // A name may hold a folder, as the pictures' "imagens/" of the data set.
  if (!QDir().mkpath(QFileInfo(f.fileName()).absolutePath()) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
    throw std::runtime_error("cannot write fixture");
}

void TempProgramFolder::plantHardLink(const QString& name, const QString& outside, const QByteArray& bytes) const {
  QFile f(outside);
  // link() refuses a name that already exists, so `name` must still be free; flushing first makes
  // a failed write show here.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush() ||
      ::link(QFile::encodeName(outside).constData(), QFile::encodeName(file(name)).constData()) != 0)
    throw std::runtime_error("cannot plant a hard link");
}

QByteArray TempProgramFolder::read(const QString& name) const {
  QFile f(file(name));
  // A file that cannot be opened reads as empty, the same as an empty file; exists() tells a
  // missing one apart.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

bool TempProgramFolder::exists(const QString& name) const { return QFile::exists(file(name)); }

StartWithoutRuntimeFolder::StartWithoutRuntimeFolder(const QString& tmp, const QString& cache)
    : tmp_(tmp), oldWindows_(plat::windowsFolder()) {
  // The flag keeps an unset variable apart from one set to nothing: the destructor unsets the
  // first and puts back the second.
  for (const char* n : {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"})
    old_.push_back({n, qEnvironmentVariableIsSet(n), qgetenv(n)});
  QDir().mkpath(tmp);
  qunsetenv("XDG_RUNTIME_DIR");
  qputenv("TMPDIR", QFile::encodeName(tmp));
  qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
  start();
}

StartWithoutRuntimeFolder::~StartWithoutRuntimeFolder() {
  for (const Variable& v : old_) {
    if (v.set)
      qputenv(v.name, v.value);
    else
      qunsetenv(v.name);
  }
  plat::setWindowsFolder(oldWindows_);
}

void StartWithoutRuntimeFolder::start() { plat::setWindowsFolder(QString()); }

QString StartWithoutRuntimeFolder::privateFolder() const {
  // With uid 1000 and "/tmp/x" this gives "/tmp/x/calvenor2017-1000". It only builds the name and
  // creates nothing.
  return tmp_ + QStringLiteral("/calvenor2017-") + QString::number(::getuid());
}

FixedClock::FixedClock(const QDateTime& at) { set(at); }
FixedClock::FixedClock(int year, int month, int day, int hour, int minute, int second)
    : FixedClock(QDateTime(QDate(year, month, day), QTime(hour, minute, second))) {}
FixedClock::~FixedClock() { plat::setClock(nullptr); }
void FixedClock::set(const QDateTime& at) {
  at_ = at;
  // The lambda holds its own copy of the moment, so changing at_ alone would not move the clock.
  plat::setClock([at] { return at; });
}

QByteArray hex(const char* text) {
  QByteArray digits;
  // Every character that is not a hex digit is skipped, and pairs form across gaps: "2 00 1" gives
  // the bytes 20 01.
  for (const char* p = text; *p; ++p)
    if (std::isxdigit(static_cast<unsigned char>(*p))) digits.append(*p);
  if (digits.size() % 2) throw std::invalid_argument("odd number of hex digits");
  return QByteArray::fromHex(digits);
}

QByteArray text(const QString& s, int width) {
  QByteArray b(width, ' ');
  plat::cp1252::encodeFixed(s, b.data(), width);
  return b;
}

QByteArray i16(qint16 v) {
  QByteArray b(2, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray i32(qint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray f32(float v) {
  quint32 u;
  // Copies the bit pattern, where a cast would convert the value: 1.0f is 3F800000 and is stored
  // as 00 00 80 3F.
  std::memcpy(&u, &v, 4);
  QByteArray b(4, '\0');
  qToLittleEndian(u, b.data());
  return b;
}
QByteArray f64(double v) {
  quint64 u;
  std::memcpy(&u, &v, 8);
  QByteArray b(8, '\0');
  qToLittleEndian(u, b.data());
  return b;
}
QByteArray cur(double amount) {
  QByteArray b(8, '\0');
  // Rounds because a decimal amount times 10000 may land just below the whole number. 1.5 becomes
  // 15000, stored as 98 3A and six zero bytes.
  qToLittleEndian<qint64>(qint64(std::llround(amount * 10000.0)), b.data());
  return b;
}

QProcessEnvironment ambienteEmCasa(const QString& casa) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), casa);
  // Left in place, the XDG variables would take precedence over HOME and lead the child out of
  // `casa`. Only the returned copy changes, not this process.
  for (const char* v : {"CALVENOR_PASTA", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                        "XDG_DESKTOP_DIR", "XDG_RUNTIME_DIR"})
    env.remove(QString::fromLatin1(v));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

}  // namespace calvtest
