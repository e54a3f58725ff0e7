#include "platform/recordfile.h"

#include <QSaveFile>

#include "platform/programfolder.h"

namespace plat {

qint32 nextRecordNumber(qint64 sizeBytes, double recordLength) {
  if (!(recordLength > 0) || sizeBytes < 0) return 0;
  const double v = double(sizeBytes) / recordLength + 1.0;
  if (!std::isfinite(v) || v > 2147483647.0) return 0;
  return qint32(std::nearbyint(v));  // default rounding mode: half to even
}

RecordFile::RecordFile(const QString& name, int recordLength, Mode mode) : length_(recordLength) {
  file_.setFileName(resolvePath(name));
  if (recordLength <= 0) return;
  if (mode == ReadWrite) {
    // Open read-write, creating a missing file; fall back to read-only for read-only media.
    if (!file_.open(QIODevice::ReadWrite)) file_.open(QIODevice::ReadOnly);
  } else {
    file_.open(QIODevice::ReadOnly);
  }
}

RecordFile::~RecordFile() { close(); }

void RecordFile::close() {
  if (file_.isOpen()) file_.close();
}

qint64 RecordFile::sizeBytes() const { return file_.isOpen() ? file_.size() : 0; }

qint32 RecordFile::nextRecord() const {
  if (!file_.isOpen()) return 0;
  return nextRecordNumber(file_.size(), length_);
}

qint32 RecordFile::count() const {
  const qint32 n = nextRecord();
  return n > 0 ? n - 1 : 0;
}

QByteArray RecordFile::readRaw(qint64 n) const {
  QByteArray out(length_ > 0 ? length_ : 0, '\0');
  if (!file_.isOpen() || n < 1 || length_ <= 0) return out;
  const qint64 pos = (n - 1) * length_;
  if (pos >= file_.size() || !file_.seek(pos)) return out;
  const qint64 got = file_.read(out.data(), length_);
  if (got < length_) std::memset(out.data() + std::max<qint64>(got, 0), 0, size_t(length_ - std::max<qint64>(got, 0)));
  return out;
}

bool RecordFile::writeRaw(qint64 n, const QByteArray& bytes) {
  if (!file_.isOpen() || !file_.isWritable() || n < 1 || length_ <= 0) return false;
  QByteArray rec = bytes.left(length_);
  if (rec.size() < length_) rec.append(QByteArray(length_ - rec.size(), '\0'));
  const qint64 pos = (n - 1) * length_;
  if (pos > file_.size()) {
    // Fill the gap explicitly: records between the old end and n read as zeros.
    if (!file_.seek(file_.size())) return false;
    const QByteArray zeros(pos - file_.size(), '\0');
    if (file_.write(zeros) != zeros.size()) return false;
  }
  if (!file_.seek(pos)) return false;
  if (file_.write(rec) != rec.size()) return false;
  return file_.flush();
}

QByteArray RecordFile::readAll() const {
  if (!file_.isOpen()) return {};
  file_.seek(0);
  return file_.readAll();
}

bool rewriteFile(const QString& name, const QByteArray& data, QString* error) {
  QSaveFile f(resolvePath(name));
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

}  // namespace plat
