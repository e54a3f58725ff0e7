#pragma once
// A read-only view of a file of fixed-length records for scans: the file read in
// fixed-size chunks into one reused buffer, or mapped into memory on request. Records are
// handed out in place (a pointer to their bytes, decoded by the caller on demand); nothing
// is allocated in proportion to the file. Only whole records are seen: a partial last
// record (an interrupted append) is left out.
//
// A mapped view checks the file's size before each slice it touches: a file cut short
// under the mapping ends the scan with an error instead of a bus error.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/memoriagrande.h"

namespace plat {

struct RecordViewOptions {
  qint64 chunkBytes = qint64(1) << 20;  // the chunk size where the file is read, not mapped
  // Reading chunks is the default: a mapped scan pays for the page tables of the whole
  // range, which measured 3 times slower than copying cache-sized chunks, and its resident
  // size grows with the file. Where mapping fails the view reads chunks.
  bool map = false;
};

class RecordView {
 public:
  // name is a bare name in the program folder or a path (see resolvePath). The file is
  // opened read-only; a missing file stays missing.
  RecordView(const QString& name, int recordLength, RecordViewOptions options = {});
  // A view of records already in memory (shares the bytes).
  RecordView(const QByteArray& bytes, int recordLength);
  // A view of the first `size` bytes of a block it takes over.
  RecordView(BlocoGrande bytes, size_t size, int recordLength);
  ~RecordView();
  RecordView(const RecordView&) = delete;
  RecordView& operator=(const RecordView&) = delete;

  // A view of the same open file and the same records, mapped (reading chunks where the
  // mapping fails): for reading the rest of a scan in place. Null for a view that is not
  // of an open file, or is mapped already.
  std::shared_ptr<const RecordView> mappedView() const;

  bool isOpen() const { return open_; }
  int recordLength() const { return length_; }
  qint64 count() const { return count_; }  // whole records when the view was opened
  bool mapped() const { return mapLength_ != 0; }
  // Why the view failed, for the file's failure text: the file exists but could not be
  // opened, a read failed, or the file got shorter than the view. Empty while none did.
  const QString& errorString() const { return erro_; }

  // Record n (1 to count()): recordLength() bytes, or nullptr outside the file or when
  // the read fails. The pointer is valid until the next call on the view.
  const char* record(qint64 n) const;

  // The bytes of every record in place, record n at (n - 1) * recordLength(), for reading
  // many at once: a view in memory, or a mapped one whose file still holds all its records
  // now (the size is checked by this call, not by the reads after it). Null for a view read
  // in chunks, or a mapped file cut short.
  const char* records() const;

  // Calls f(n, bytes) for every whole record in order; f may return bool (false stops
  // the scan). Returns false when the view is not open or a read failed (errorString()
  // says why); a stop asked by f is not a failure.
  template <class F>
  bool forEach(F&& f) const {
    return forEachFrom(1, std::forward<F>(f));
  }
  // The same from record `from` on (1 is the first).
  template <class F>
  bool forEachFrom(qint64 from, F&& f) const {
    if (!open_) return false;
    for (qint64 first = std::max<qint64>(from, 1) - 1; first < count_;) {
      const char* p;
      qint64 n;
      if (mapLength_) {
        n = std::min(count_ - first, mapSliceRecords_);
        if (!checkMapped(first, n)) return false;
        p = data_ + first * length_;
      } else if (data_) {
        p = data_ + first * length_;
        n = count_ - first;
      } else {
        if (!load(first, chunkRecords_)) return false;
        p = buffer_.get();
        n = bufferCount_;
      }
      for (qint64 i = 0; i < n; ++i, p += length_) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, qint64, const char*>, bool>) {
          if (!f(first + i + 1, p)) return true;
        } else {
          f(first + i + 1, p);
        }
      }
      first += n;
    }
    return true;
  }

 private:
  explicit RecordView(int recordLength) : length_(recordLength) {}
  // Sizes the view of `count` records of the open descriptor: mapped, or read in chunks.
  void iniciar(qint64 count, RecordViewOptions options);
  static constexpr qint64 kWindowBytes = 64 * 1024;  // what record() reads on a miss
  static constexpr qint64 kMapSliceBytes = qint64(4) << 20;  // what a mapped scan checks at once
  // Reads `records` records from index `first` (record first + 1) into the buffer.
  bool load(qint64 first, qint64 records) const;
  // A mapped view: the file still holds records first + 1 .. first + records; their pages
  // are mapped in one call.
  bool checkMapped(qint64 first, qint64 records) const;

  int length_ = 0;
  bool open_ = false;
  qint64 count_ = 0;
  int fd_ = -1;
  const char* data_ = nullptr;  // the mapping, or the bytes of a view in memory
  size_t mapLength_ = 0;        // non-zero when data_ is a mapping
  QByteArray bytes_;            // a view in memory keeps its bytes alive
  BlocoGrande bloco_;
  qint64 chunkRecords_ = 1, windowRecords_ = 1, mapSliceRecords_ = 1;
  mutable qint64 mapWindow_ = -1;  // the window of record() last checked in a mapping
  mutable QString erro_;
  // Not zero-filled; sized to what is read, and handed on to the next view on this thread.
  mutable std::unique_ptr<char[]> buffer_;
  mutable size_t bufferBytes_ = 0;
  mutable qint64 bufferFirst_ = -1, bufferCount_ = 0;
};

// A view shared by the results that decode records later (query rows, link checks).
inline std::shared_ptr<const RecordView> openRecordView(const QString& name, int recordLength) {
  return std::make_shared<const RecordView>(name, recordLength);
}

}  // namespace plat
