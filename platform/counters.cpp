/*
 * Reads, writes and advances counter files whose first record holds the last number issued. Two
 * codecs turn that record into a double and back, and the readCounter and writeCounter templates
 * wrap either one with the file handling. issueRecordNumber builds on these: it reads the counter,
 * compares it with the data file's record count and writes the chosen number back before returning
 * it. Failures come back as 0 or false, with the reason in the optional out parameters.
 */
#include "platform/counters.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <cstring>

#include "platform/recordfile.h"
#include "platform/errosistema.h"

namespace plat {
namespace {

double readF64(const char* p) {
  const quint64 u = qFromLittleEndian<quint64>(p);
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

void writeF64(double d, char* p) {
  quint64 u;
  std::memcpy(&u, &d, 8);
  qToLittleEndian<quint64>(u, p);
}

// Zero-fills a short record to 10 bytes, the 2-byte tag plus the longest value, so the decoders
// can read fixed offsets; an empty record thus decodes as 0.
QByteArray padded(const QByteArray& b) {
  if (b.size() >= 10) return b;
  QByteArray r = b;
  r.append(QByteArray(10 - b.size(), '\0'));
  return r;
}

}  // namespace

RegContadorVariant RegContadorVariant::decode(const QByteArray& record) {
  const QByteArray b = padded(record);
  const char* p = b.constData();
  RegContadorVariant c;
  c.tag = qFromLittleEndian<qint16>(p);
  switch (c.tag) {
    case 2: c.value = qFromLittleEndian<qint16>(p + 2); break;
    case 3: c.value = qFromLittleEndian<qint32>(p + 2); break;
    case 4: {
      const quint32 u = qFromLittleEndian<quint32>(p + 2);
      float f;
      std::memcpy(&f, &u, 4);
      c.value = f;
      break;
    }
    case 5: c.value = readF64(p + 2); break;
    case 17: c.value = static_cast<unsigned char>(p[2]); break;
    default: c.value = 0; break;
  }
  if (!std::isfinite(c.value)) c.value = 0;
  return c;
}

// 300 is stored with tag 2, 40000 with tag 3 and 2.5 with tag 5. NaN equals nothing, so it also
// falls through to tag 5, and decodes as 0.
QByteArray RegContadorVariant::encode(double value) {
  QByteArray b(kCounterRecordLength, '\0');
  char* p = b.data();
  if (value == std::floor(value) && value >= -32768 && value <= 32767) {
    qToLittleEndian<qint16>(2, p);
    qToLittleEndian<qint16>(qint16(value), p + 2);
  } else if (value == std::floor(value) && value >= -2147483648.0 && value <= 2147483647.0) {
    qToLittleEndian<qint16>(3, p);
    qToLittleEndian<qint32>(qint32(value), p + 2);
  } else {
    qToLittleEndian<qint16>(5, p);
    writeF64(value, p + 2);
  }
  return b;
}

RegContadorDouble RegContadorDouble::decode(const QByteArray& record) {
  const QByteArray b = padded(record);
  RegContadorDouble c;
  c.value = readF64(b.constData());
  if (!std::isfinite(c.value)) c.value = 0;
  return c;
}

QByteArray RegContadorDouble::encode(double value) {
  QByteArray b(kCounterRecordLength, '\0');
  writeF64(value, b.data());
  return b;
}

namespace {

// A missing file is a valid 0 with *ok left true; an open or read failure clears it, so callers
// can tell the two zeros apart.
template <class C>
double readCounter(const QString& name, bool* ok, QString* why) {
  if (ok) *ok = true;
  RecordFile f(name, kCounterRecordLength, RecordFile::ReadOnly);
  if (!f.isOpen()) {
    if (f.missing()) return 0;  // no counter yet: nothing issued
    if (ok) *ok = false;
    if (why) *why = f.errorString();
    return 0;
  }
  const QByteArray rec = f.readRaw(1);
  if (f.readFailed()) {
    if (ok) *ok = false;
    if (why) *why = f.errorString();
    return 0;
  }
  return C::decode(rec).value;
}

template <class C>
bool writeCounter(const QString& name, double value, QString* error) {
  RecordFile f(name, kCounterRecordLength);
  if (f.writeRaw(1, C::encode(value))) return true;
  if (error) *error = f.errorString();
  return false;
}

}  // namespace

double readCounterVariant(const QString& name, bool* ok, QString* why) {
  return readCounter<RegContadorVariant>(name, ok, why);
}
bool writeCounterVariant(const QString& name, double value, QString* error) {
  return writeCounter<RegContadorVariant>(name, value, error);
}

// Reads and writes through one open file, and takes the stored value as it is, without
// issueRecordNumber's range check or comparison with a data file.
double nextCounterVariant(const QString& name, QString* error) {
  RecordFile f(name, kCounterRecordLength);
  const QByteArray rec = f.readRaw(1);
  if (!f.isOpen() || f.readFailed()) {
    if (error) *error = f.errorString();
    return 0;
  }
  const double next = RegContadorVariant::decode(rec).value + 1;
  if (f.writeRaw(1, RegContadorVariant::encode(next))) return next;
  if (error) *error = f.errorString();
  return 0;
}

double readCounterDouble(const QString& name, bool* ok, QString* why) {
  return readCounter<RegContadorDouble>(name, ok, why);
}
bool writeCounterDouble(const QString& name, double value, QString* error) {
  return writeCounter<RegContadorDouble>(name, value, error);
}

qint32 issueRecordNumber(const QString& counterFile, const QString& dataFile, int recordLength,
                         CounterForm form, QString* error, QString* message) {
  QString why;
  // Captures why by reference, so the reason must be in it before the call.
  const auto failed = [&](bool read, const QString& file) {
    if (error) *error = why;
    if (message) *message = read ? readFailureText(file, why) : writeFailureText(file, why);
    return 0;
  };
  bool ok = true;
  const double stored = form == CounterForm::Variant ? readCounterVariant(counterFile, &ok, &why)
                                                     : readCounterDouble(counterFile, &ok, &why);
  if (!ok) return failed(true, counterFile);  // a counter that cannot be read issues nothing
  // The range test also guards the cast to qint64 below, since converting an out-of-range double
  // is undefined.
  const bool sane = std::isfinite(stored) && stored >= 0 && stored <= kMaxSaneCounter && stored == std::floor(stored);
  qint64 whole = 0;
  {
    // The inner scope destroys the data file object before the counter is written.
    RecordFile data(dataFile, recordLength, RecordFile::ReadOnly);
    if (!data.isOpen() && !data.missing()) {
      why = data.errorString();
      return failed(true, dataFile);
    }
    whole = data.count();
  }
  // With 12 records in the data file, a stored 20 issues 21, while a stored 7 or -3 issues 13.
  const qint64 next = std::max<qint64>(sane ? qint64(stored) : 0, whole) + 1;
  // A sane counter stops at kMaxSaneCounter, so only the data file's count can lead here; the
  // counter is left unwritten.
  if (next > std::numeric_limits<qint32>::max()) {
    why = plat::razaoSistema(EOVERFLOW);
    return failed(false, counterFile);
  }
  const bool written = form == CounterForm::Variant ? writeCounterVariant(counterFile, double(next), &why)
                                                    : writeCounterDouble(counterFile, double(next), &why);
  return written ? qint32(next) : failed(false, counterFile);
}

}  // namespace plat
