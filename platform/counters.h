#pragma once
// The two forms of counter files: a first 128-byte record holding the last number
// issued, either as a tagged variant value or as a plain 8-byte float.
#include <QByteArray>
#include <QString>

namespace plat {

constexpr int kCounterRecordLength = 128;

// Tagged value at the start of record 1: a 16-bit type tag (0 nothing, 2 int16,
// 3 int32, 4 float32, 5 float64, 17 byte) followed by the value.
struct RegContadorVariant {
  qint16 tag = 0;
  double value = 0;  // 0 when the tag holds nothing or is not numeric

  static RegContadorVariant decode(const QByteArray& record);  // reads the first bytes
  // 128 bytes: tag 2 when the value fits 16 bits, tag 3 when it fits 32, else tag 5.
  static QByteArray encode(double value);
};

// Record 1 begins with one 8-byte float.
struct RegContadorDouble {
  double value = 0;
  static RegContadorDouble decode(const QByteArray& record);
  static QByteArray encode(double value);
};

// File-level helpers. A missing or empty file reads as 0. A file that is there but cannot be
// opened or read (EIO, EMFILE) is no 0: the reader gets 0 with false in *ok and the
// system's reason in *why, and must stop rather than act on it.
double readCounterVariant(const QString& name, bool* ok = nullptr, QString* why = nullptr);
bool writeCounterVariant(const QString& name, double value, QString* error = nullptr);
// Adds 1 to the stored value, writes it back and returns it (0 on a failed read or write).
double nextCounterVariant(const QString& name, QString* error = nullptr);

double readCounterDouble(const QString& name, bool* ok = nullptr, QString* why = nullptr);
bool writeCounterDouble(const QString& name, double value, QString* error = nullptr);

enum class CounterForm { Variant, Double };

// A counter beyond this is damaged, not a count of records.
inline constexpr double kMaxSaneCounter = 10'000'000;

// Issues the record number of a new record of dataFile through its counter: the counter
// + 1, but never below the data file's whole-record count + 1, so a lost, zero, low or
// damaged counter (negative, not whole, beyond kMaxSaneCounter) never points into live
// records. Writes the number back to the counter and returns it; 0 when the counter or the
// data file cannot be read, or the counter cannot be written, with the system's reason in
// *error and in *message the text a window shows: which file, and whether it could not be
// read or written.
qint32 issueRecordNumber(const QString& counterFile, const QString& dataFile, int recordLength,
                         CounterForm form = CounterForm::Variant, QString* error = nullptr,
                         QString* message = nullptr);

}  // namespace plat
