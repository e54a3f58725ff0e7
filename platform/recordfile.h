#pragma once
// Files of fixed-length records: record n at (n - 1) x length. Reading past the end
// gives a zero record. Scans go through the record view (recordscan.h).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <memory>

#include "platform/recordscan.h"

namespace plat {

// The next record number of a file of sizeBytes bytes: size / length + 1 in floating
// point, to the nearest whole number with halves to even. 0 when length is 0.
qint32 nextRecordNumber(qint64 sizeBytes, double recordLength);

class RecordFile {
 public:
  enum Mode {
    ReadWrite,  // a missing file is created empty, as the data files expect
    ReadOnly,   // a missing file stays missing (foreign files, settings readers)
  };

  // name is a bare name in the program folder or a path (see resolvePath).
  RecordFile(const QString& name, int recordLength, Mode mode = ReadWrite);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  bool isOpen() const { return file_.isOpen(); }
  QString path() const { return file_.fileName(); }
  int recordLength() const { return length_; }
  qint64 sizeBytes() const;
  qint32 nextRecord() const;  // 0 when not open
  qint32 count() const;       // records in the file, the last partial one counting as nextRecord says

  // Record n (n >= 1): exactly recordLength() bytes, zeros past the end of the file.
  QByteArray readRaw(qint64 n) const;
  // Writes record n (n >= 1), cut or zero-padded to the record length.
  bool writeRaw(qint64 n, const QByteArray& bytes);

  template <class L>
  typename L::Record read(const L& layout, qint64 n) const {
    return layout.decode(readRaw(n));
  }
  template <class L>
  bool write(const L& layout, qint64 n, const typename L::Record& r) {
    return writeRaw(n, layout.encode(r));
  }

  // The whole file in one read.
  QByteArray readAll() const;

  void close();

 private:
  mutable QFile file_;
  int length_;
};

// Calls f(recordNumber, record) for every whole record of the file, in order, decoding
// each in place from the record view. Returns false when the file cannot be read (a
// missing file is not created).
template <class L, class F>
bool scanRecords(const QString& name, const L& layout, F&& f) {
  const RecordView view(name, layout.length());
  return view.forEach([&](qint64 n, const char* p) { f(n, layout.decode(p)); });
}

// Replaces a whole file: writes a temporary file in the same folder and renames it over
// the old one, so an interruption leaves the old file intact.
bool rewriteFile(const QString& name, const QByteArray& data, QString* error = nullptr);

}  // namespace plat
