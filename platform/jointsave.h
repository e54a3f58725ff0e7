#pragma once
// A save that changes records in several files at once: every change is kept in memory,
// reads see the changes already made, and commit() puts all the files in place through one
// journaled joint rewrite (rewriteFiles), so a failure or a kill leaves the old set or the
// new one, never a mix.
#include <QByteArray>
#include <QString>

#include <map>

namespace plat {

class JointSave {
 public:
  // Record n (n >= 1) of the file as it stands with the changes so far: exactly
  // recordLength bytes, zeros past the end. A file that cannot be read sets failure().
  QByteArray readRaw(const QString& name, int recordLength, qint64 n);
  template <class L>
  typename L::Record read(const QString& name, const L& layout, qint64 n) {
    return layout.decode(readRaw(name, layout.length(), n));
  }
  // Whole records of the file with the changes so far; 0 on failure.
  qint32 count(const QString& name, int recordLength);
  qint32 nextRecord(const QString& name, int recordLength);  // count() + 1; 0 on failure
  // Record n becomes bytes (cut or zero-padded); a gap or torn tail before it becomes zeros.
  bool writeRaw(const QString& name, int recordLength, qint64 n, const QByteArray& bytes);
  template <class L>
  bool write(const QString& name, const L& layout, qint64 n, const typename L::Record& r) {
    return writeRaw(name, layout.length(), n, layout.encode(r));
  }
  // The whole file replaced.
  bool replaceAll(const QString& name, const QByteArray& data);
  // The whole file with the changes so far (empty on failure).
  QByteArray bytes(const QString& name);

  // The first failure: the message a window shows (the file and the reason); empty if none.
  const QString& failure() const { return failure_; }
  // Writes every changed file together. Empty on success, else the message a window shows.
  // Nothing is written when an earlier call failed.
  QString commit();

 private:
  struct File {
    QString name;  // as the program spells it
    QByteArray data;
    bool changed = false;
  };
  File* load(const QString& name);

  std::map<QString, File> files_;  // by resolved path
  std::vector<QString> order_;     // resolved paths in the order first changed
  QString failure_;
};

}  // namespace plat
