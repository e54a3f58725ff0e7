#include "platform/recordscan.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "platform/errosistema.h"
#include "platform/fdwrite.h"
#include "platform/programfolder.h"

namespace plat {

RecordView::RecordView(const QString& name, int recordLength, RecordViewOptions options)
    : length_(recordLength) {
  if (recordLength <= 0) return;
  const QByteArray path = QFile::encodeName(resolvePath(name));
  if (const int err = openFailureForTests(QFile::decodeName(path))) {
    erro_ = razaoSistema(err);
    return;
  }
  do fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    // A missing file stays missing; any other failure is one.
    if (errno != ENOENT && errno != ENOTDIR) erro_ = razaoSistema(errno);
    return;
  }
  struct stat st;
  const bool estado = ::fstat(fd_, &st) == 0;
  if (!estado || S_ISDIR(st.st_mode)) {
    erro_ = razaoSistema(estado ? EISDIR : errno);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  open_ = true;
  iniciar(st.st_size > 0 ? st.st_size / length_ : 0, options);
}

void RecordView::iniciar(qint64 count, RecordViewOptions options) {
  count_ = count;
  if (count_ == 0) return;
  const qint64 bytes = count_ * length_;
  if (options.map && quint64(bytes) <= std::numeric_limits<size_t>::max()) {
    // Only the whole records are mapped, so a torn tail is never touched. The descriptor
    // stays open: the size is checked before the pages are touched.
    void* m = ::mmap(nullptr, size_t(bytes), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (m != MAP_FAILED) {
      ::madvise(m, size_t(bytes), MADV_SEQUENTIAL);
      data_ = static_cast<const char*>(m);
      mapLength_ = size_t(bytes);
      mapSliceRecords_ = std::max<qint64>(1, kMapSliceBytes / length_);
      windowRecords_ = std::max<qint64>(1, kWindowBytes / length_);
      return;
    }
  }
  chunkRecords_ = std::min(std::max<qint64>(1, options.chunkBytes / length_), count_);
  windowRecords_ = std::min(chunkRecords_, std::max<qint64>(1, kWindowBytes / length_));
}

std::shared_ptr<const RecordView> RecordView::mappedView() const {
  if (!open_ || fd_ < 0 || data_) return nullptr;
  const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  std::shared_ptr<RecordView> v(new RecordView(length_));
  v->fd_ = fd;
  v->open_ = true;
  RecordViewOptions o;
  o.map = true;
  v->iniciar(count_, o);
  return v;
}

RecordView::RecordView(const QByteArray& bytes, int recordLength) : length_(recordLength), bytes_(bytes) {
  if (recordLength <= 0) return;
  open_ = true;
  count_ = bytes_.size() / length_;
  data_ = bytes_.constData();
}

RecordView::RecordView(BlocoGrande bytes, size_t size, int recordLength)
    : length_(recordLength), bloco_(std::move(bytes)) {
  if (recordLength <= 0 || (!bloco_ && size > 0)) return;
  open_ = true;
  count_ = qint64(size / size_t(recordLength));
  data_ = bloco_.get();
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
    if (r <= 0) {
      // A read error, or the file shrank under the view.
      erro_ = r < 0 ? razaoSistema(errno) : QStringLiteral("O ficheiro não pode ser lido até ao fim.");
      return false;
    }
    got += size_t(r);
  }
  bufferFirst_ = first;
  bufferCount_ = n;
  return true;
}

bool RecordView::checkMapped(qint64 first, qint64 records) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    erro_ = razaoSistema(errno);
    return false;
  }
  const qint64 fim = (first + records) * length_;
  if (st.st_size < fim) {
    erro_ = QStringLiteral("O ficheiro não pode ser lido até ao fim.");
    return false;
  }
  // The page tables of the slice in one call, not a fault per page. A kernel without it
  // faults the pages in as they are read.
  const uintptr_t pagina = uintptr_t(::sysconf(_SC_PAGESIZE));
  const uintptr_t inicio = uintptr_t(data_ + first * length_) & ~(pagina - 1);
  const int r = ::madvise(reinterpret_cast<void*>(inicio), uintptr_t(data_ + fim) - inicio, MADV_POPULATE_READ);
  if (r != 0 && errno != EINVAL) {
    erro_ = razaoSistema(errno == EFAULT ? EIO : errno);
    return false;
  }
  return true;
}

const char* RecordView::records() const {
  if (!open_ || !data_) return nullptr;
  if (!mapLength_) return data_;
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    erro_ = razaoSistema(errno);
    return nullptr;
  }
  if (st.st_size < count_ * length_) {
    erro_ = QStringLiteral("O ficheiro não pode ser lido até ao fim.");
    return nullptr;
  }
  return data_;
}

const char* RecordView::record(qint64 n) const {
  if (!open_ || n < 1 || n > count_) return nullptr;
  // A check kept from an earlier call could be stale: the file may have been cut since.
  if (mapLength_) return checkMapped(n - 1, 1) ? data_ + (n - 1) * length_ : nullptr;
  if (data_) return data_ + (n - 1) * length_;
  if (n - 1 < bufferFirst_ || n - 1 >= bufferFirst_ + bufferCount_) {
    // Rows decoded after a scan mostly go forward: read a small window from the record.
    if (!load(n - 1, windowRecords_)) return nullptr;
  }
  return buffer_.get() + (n - 1 - bufferFirst_) * length_;
}

}  // namespace plat
