/*
 * Gathers changes to several files in memory and writes them together at the end. The first call
 * that names a file loads it whole into a map keyed by resolved path, and later reads and writes
 * work on that copy. A write also queues the path once, and commit() hands the queued files to
 * rewriteFiles in that order. The first failure is kept and blocks each later load, so a caller
 * may run a series of calls and check the outcome once.
 */
#include "platform/jointsave.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/programfolder.h"
#include "platform/recordfile.h"

namespace plat {

JointSave::File* JointSave::load(const QString& name) {
  if (!failure_.isEmpty()) return nullptr;
  const QString path = resolvePath(name);
  auto it = files_.find(path);
  if (it != files_.end()) return &it->second;
  File f;
  f.name = name;
  QFile q(path);
  // A missing file is an empty one, as the data files are created; any other failure to
  // open or read stops the save.
  if (q.exists()) {
    QString why;
    if (!openForReading(q, &why)) {
      failure_ = readFailureText(name, why);
      return nullptr;
    }
    f.data = q.readAll();
    // readAll() reports no failure itself; without this check a partial read would be cached as
    // the whole file.
    if (q.error() != QFileDevice::NoError) {
      failure_ = readFailureText(name, q.errorString());
      return nullptr;
    }
  }
  // Inserting into a std::map moves no existing element, so pointers returned earlier stay valid.
  return &files_.emplace(path, std::move(f)).first->second;
}

QByteArray JointSave::readRaw(const QString& name, int recordLength, qint64 n) {
  QByteArray out(std::max(recordLength, 0), '\0');
  const File* f = load(name);
  // The division bounds n before the multiplication below, which therefore cannot overflow.
  if (!f || recordLength <= 0 || n < 1 || n > std::numeric_limits<qint64>::max() / recordLength) return out;
  const qint64 pos = (n - 1) * recordLength;
  if (pos < f->data.size())
    std::memcpy(out.data(), f->data.constData() + pos, size_t(std::min<qint64>(recordLength, f->data.size() - pos)));
  return out;
}

qint32 JointSave::count(const QString& name, int recordLength) {
  const File* f = load(name);
  if (!f || recordLength <= 0) return 0;
  const qint64 n = f->data.size() / recordLength;
  // Capped one below the maximum so that nextRecord() can add 1 without overflow.
  return n > std::numeric_limits<qint32>::max() - 1 ? std::numeric_limits<qint32>::max() - 1 : qint32(n);
}

qint32 JointSave::nextRecord(const QString& name, int recordLength) {
  const File* f = load(name);
  return f && recordLength > 0 ? count(name, recordLength) + 1 : 0;
}

bool JointSave::writeRaw(const QString& name, int recordLength, qint64 n, const QByteArray& bytes) {
  File* f = load(name);
  if (!f) return false;
  if (recordLength <= 0 || n < 1 || n > (std::numeric_limits<int>::max() / 2) / recordLength) {
    failure_ = writeFailureText(name, QString::fromLocal8Bit(std::strerror(EINVAL)));
    return false;
  }
  const qint64 pos = (n - 1) * recordLength;
  // End of the last whole record. With 100-byte records and 250 bytes, whole is 200: writing
  // record 5 (pos 400) drops the 50 torn bytes, adds 200 zeros and grows the data to 500. Record 3
  // starts at 200 itself, so it simply overwrites the torn bytes.
  const qint64 whole = f->data.size() - f->data.size() % recordLength;
  if (pos > whole) {
    f->data.truncate(whole);
    f->data.append(QByteArray(pos - whole, '\0'));
  }
  if (f->data.size() < pos + recordLength) f->data.resize(pos + recordLength, '\0');
  QByteArray rec = bytes.left(recordLength);
  rec.append(QByteArray(recordLength - rec.size(), '\0'));
  std::memcpy(f->data.data() + pos, rec.constData(), size_t(recordLength));
  f->changed = true;
  const QString path = resolvePath(name);
  if (std::find(order_.begin(), order_.end(), path) == order_.end()) order_.push_back(path);
  return true;
}

bool JointSave::replaceAll(const QString& name, const QByteArray& data) {
  File* f = load(name);
  if (!f) return false;
  f->data = data;
  f->changed = true;
  const QString path = resolvePath(name);
  if (std::find(order_.begin(), order_.end(), path) == order_.end()) order_.push_back(path);
  return true;
}

QByteArray JointSave::bytes(const QString& name) {
  const File* f = load(name);
  return f ? f->data : QByteArray();
}

QString JointSave::commit() {
  if (!failure_.isEmpty()) return failure_;
  std::vector<FileRewrite> novos;
  std::vector<QString> nomes;
  for (const QString& path : order_) {
    const File& f = files_.at(path);
    novos.push_back({path, f.data});
    nomes.push_back(f.name);
  }
  if (novos.empty()) return {};
  QString razao;
  int falhado = 0;
  if (!rewriteFiles(novos, &razao, &falhado)) {
    // falhado is an index into novos, which nomes parallels; an index out of range falls back to
    // the first name.
    const size_t i = falhado >= 0 && size_t(falhado) < nomes.size() ? size_t(falhado) : 0;
    failure_ = writeFailureText(nomes[i], razao);
    return failure_;
  }
  return {};
}

}  // namespace plat
