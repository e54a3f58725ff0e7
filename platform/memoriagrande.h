#pragma once
// Large blocks in huge pages where the system offers them. A page fault is dear (tens of
// microseconds on a virtual machine), and a block of many megabytes written once faults
// in every small page it touches: in huge pages a million-row result faults a few dozen
// times. Small requests stay with malloc. A few large blocks freed lately are kept for the
// next request of their size, so a query run again reuses the pages of the last run.
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace plat {

// From this size a block is taken in huge pages: one fault and 2 MB cleared cost less
// than the 64 faults of 256 KB in small pages.
inline constexpr size_t kBlocoGrandeMinimo = size_t(256) << 10;

// bytes of memory (malloc'd, freed with std::free); null when none is left.
void* alocarGrande(size_t bytes);

template <class T>
struct AlocadorGrande {
  using value_type = T;
  AlocadorGrande() noexcept = default;
  template <class U>
  AlocadorGrande(const AlocadorGrande<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* p = alocarGrande(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) noexcept;
  template <class U>
  bool operator==(const AlocadorGrande<U>&) const noexcept {
    return true;
  }
};

void libertarGrande(void* p) noexcept;

// The large blocks freed lately and kept for reuse: their bytes together, and their return
// to the system (what a first run of a query finds: no pages of an earlier run).
size_t bytesGuardados();
void largarGuardados();

template <class T>
void AlocadorGrande<T>::deallocate(T* p, size_t) noexcept {
  libertarGrande(p);
}

template <class T>
using VetorGrande = std::vector<T, AlocadorGrande<T>>;

// Memory that is zero bytes when given: large blocks mapped fresh from the system (in huge
// pages where offered), whose pages cost nothing until they are written. bytes is the size
// asked for, given again to free it. bytesZerados: the large blocks' bytes held now.
void* alocarZerado(size_t bytes);
void libertarZerado(void* p, size_t bytes) noexcept;
size_t bytesZerados();

// A vector whose new elements are left as the zero bytes of its memory, so growing it
// writes nothing: for an element type whose default is all zero bytes. What it drops by
// shrinking must be zero again (or its room given back) before it grows over it.
template <class T>
struct AlocadorZerado {
  using value_type = T;
  AlocadorZerado() noexcept = default;
  template <class U>
  AlocadorZerado(const AlocadorZerado<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* p = alocarZerado(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) noexcept { libertarZerado(p, n * sizeof(T)); }
  template <class U>
  void construct(U*) noexcept {}  // the memory is zero already
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  bool operator==(const AlocadorZerado<U>&) const noexcept {
    return true;
  }
};
template <class T>
using VetorZerado = std::vector<T, AlocadorZerado<T>>;

// An owned block from alocarGrande.
struct LibertarGrande {
  void operator()(char* p) const noexcept { libertarGrande(p); }
};
using BlocoGrande = std::unique_ptr<char[], LibertarGrande>;

// Bytes appended at the end, in a block from alocarGrande that doubles as it fills. A
// VetorGrande<char> would copy them a byte at a time: std::vector copies element by element
// with any allocator but its own.
class BytesGrandes {
 public:
  BytesGrandes() = default;
  BytesGrandes(BytesGrandes&& o) noexcept
      : bloco_(std::move(o.bloco_)), tamanho_(std::exchange(o.tamanho_, 0)), capacidade_(std::exchange(o.capacidade_, 0)) {}
  BytesGrandes& operator=(BytesGrandes&& o) noexcept {
    bloco_ = std::move(o.bloco_);
    tamanho_ = std::exchange(o.tamanho_, 0);
    capacidade_ = std::exchange(o.capacidade_, 0);
    return *this;
  }

  const char* data() const { return bloco_.get(); }
  size_t size() const { return tamanho_; }
  void juntar(const char* p, size_t n) {
    if (n > capacidade_ - tamanho_) crescer(n);
    if (n) std::memcpy(bloco_.get() + tamanho_, p, n);
    tamanho_ += n;
  }

 private:
  void crescer(size_t mais);  // room for `mais` more bytes; throws std::bad_alloc
  BlocoGrande bloco_;
  size_t tamanho_ = 0, capacidade_ = 0;
};

}  // namespace plat
