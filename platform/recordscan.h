#pragma once
// A read-only view of a file of fixed-length records for scans: the file read in
// fixed-size chunks into one reused buffer, or mapped into memory on request. Records are handed out in place (a pointer to their bytes, decoded by the
// caller on demand); nothing is allocated in proportion to the file. Only whole records
// are seen: a partial last record (an interrupted append) is left out.
#include <QByteArray>
#include <QString>

#include <memory>
#include <type_traits>
#include <vector>

namespace plat {

struct RecordViewOptions {
  qint64 chunkBytes = qint64(1) << 20;  // the chunk size where the file is read, not mapped
  // Reading chunks is the default: a mapped scan pays a page fault per few pages, which
  // measured 3-4 times slower than copying cache-sized chunks, and its resident size
  // grows with the file.
  bool map = false;
};

class RecordView {
 public:
  // name is a bare name in the program folder or a path (see resolvePath). The file is
  // opened read-only; a missing file stays missing.
  RecordView(const QString& name, int recordLength, RecordViewOptions options = {});
  // A view of records already in memory (shares the bytes).
  RecordView(const QByteArray& bytes, int recordLength);
  ~RecordView();
  RecordView(const RecordView&) = delete;
  RecordView& operator=(const RecordView&) = delete;

  bool isOpen() const { return open_; }
  int recordLength() const { return length_; }
  qint64 count() const { return count_; }  // whole records when the view was opened
  bool mapped() const { return data_ != nullptr; }

  // Record n (1 to count()): recordLength() bytes, or nullptr outside the file or when
  // the read fails. The pointer is valid until the next call on the view.
  const char* record(qint64 n) const;

  // Calls f(n, bytes) for every whole record in order; f may return bool (false stops
  // the scan). Returns false when the view is not open or a read failed; a stop asked
  // by f is not a failure.
  template <class F>
  bool forEach(F&& f) const {
    if (!open_) return false;
    for (qint64 first = 0; first < count_;) {
      const char* p;
      qint64 n;
      if (data_) {
        p = data_;
        n = count_;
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
  static constexpr qint64 kWindowBytes = 64 * 1024;  // what record() reads on a miss
  // Reads `records` records from index `first` (record first + 1) into the buffer.
  bool load(qint64 first, qint64 records) const;

  int length_ = 0;
  bool open_ = false;
  qint64 count_ = 0;
  int fd_ = -1;
  const char* data_ = nullptr;  // the mapping, or the bytes of a view in memory
  size_t mapLength_ = 0;        // non-zero when data_ is a mapping
  QByteArray bytes_;            // a view in memory keeps its bytes alive
  qint64 chunkRecords_ = 1, windowRecords_ = 1;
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
