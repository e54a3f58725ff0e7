#include "platform/recordscan.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/programfolder.h"

namespace plat {

RecordView::RecordView(const QString& name, int recordLength, RecordViewOptions options)
    : length_(recordLength) {
  if (recordLength <= 0) return;
  const QByteArray path = QFile::encodeName(resolvePath(name));
  do fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) return;
  struct stat st;
  if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  open_ = true;
  count_ = st.st_size > 0 ? st.st_size / length_ : 0;
  if (count_ == 0) return;
  const qint64 bytes = count_ * length_;
  if (options.map && quint64(bytes) <= std::numeric_limits<size_t>::max()) {
    // Only the whole records are mapped, so a torn tail is never touched.
    void* m = ::mmap(nullptr, size_t(bytes), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (m != MAP_FAILED) {
      ::madvise(m, size_t(bytes), MADV_SEQUENTIAL);
      data_ = static_cast<const char*>(m);
      mapLength_ = size_t(bytes);
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  chunkRecords_ = std::min(std::max<qint64>(1, options.chunkBytes / length_), count_);
  windowRecords_ = std::min(chunkRecords_, std::max<qint64>(1, kWindowBytes / length_));
}

RecordView::RecordView(const QByteArray& bytes, int recordLength) : length_(recordLength), bytes_(bytes) {
  if (recordLength <= 0) return;
  open_ = true;
  count_ = bytes_.size() / length_;
  data_ = bytes_.constData();
}

namespace {

// The last scan buffer freed on this thread: the next view takes it instead of faulting
// in fresh pages for every query.
struct BufferLivre {
  std::unique_ptr<char[]> bytes;
  size_t tamanho = 0;
};
thread_local BufferLivre livre;

}  // namespace

RecordView::~RecordView() {
  if (mapLength_) ::munmap(const_cast<char*>(data_), mapLength_);
  if (fd_ >= 0) ::close(fd_);
  if (buffer_ && bufferBytes_ > livre.tamanho) {
    livre.bytes = std::move(buffer_);
    livre.tamanho = bufferBytes_;
  }
}

bool RecordView::load(qint64 first, qint64 records) const {
  if (first == bufferFirst_ && records <= bufferCount_) return true;
  bufferFirst_ = -1;
  bufferCount_ = 0;
  const qint64 n = std::min(records, count_ - first);
  const size_t want = size_t(n * length_);
  if (bufferBytes_ < want) {
    // A scan reads whole chunks; lookups alone need no more than their window.
    const size_t tamanho = std::max(want, size_t(windowRecords_ * length_));
    if (livre.bytes && livre.tamanho >= tamanho) {
      buffer_ = std::move(livre.bytes);
      bufferBytes_ = livre.tamanho;
      livre.tamanho = 0;
    } else {
      buffer_.reset(new char[tamanho]);
      bufferBytes_ = tamanho;
    }
  }
  size_t got = 0;
  while (got < want) {
    const ssize_t r = ::pread(fd_, buffer_.get() + got, want - got, off_t(first * length_ + qint64(got)));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;  // a read error, or the file shrank under the view
    got += size_t(r);
  }
  bufferFirst_ = first;
  bufferCount_ = n;
  return true;
}

const char* RecordView::record(qint64 n) const {
  if (!open_ || n < 1 || n > count_) return nullptr;
  if (data_) return data_ + (n - 1) * length_;
  if (n - 1 < bufferFirst_ || n - 1 >= bufferFirst_ + bufferCount_) {
    // Rows decoded after a scan mostly go forward: read a small window from the record.
    if (!load(n - 1, windowRecords_)) return nullptr;
  }
  return buffer_.get() + (n - 1 - bufferFirst_) * length_;
}

}  // namespace plat
