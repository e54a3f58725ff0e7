#include "platform/memoriagrande.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace plat {

namespace {
constexpr size_t kPaginaGrande = size_t(2) << 20;

// Large blocks freed lately, kept for the next large request. Memory new to the process is
// dear here (the system clears every page on its first touch, at a fraction of the speed of
// a read), and a query run again asks for the same sizes: from the second run on, its
// result lands in pages it already has. Bounded, so a large result's memory does not stay
// with the process for long: a few blocks, together an eighth of the memory (at least
// 256 MB), so the result of a diary of millions of movements is kept too.
constexpr size_t kMaximoGuardados = 8;

size_t maximoGuardado() {  // the blocks' sizes together
  static const size_t m = [] {
    const long paginas = ::sysconf(_SC_PHYS_PAGES), tamanho = ::sysconf(_SC_PAGESIZE);
    const size_t oitavo = paginas > 0 && tamanho > 0 ? size_t(paginas) / 8 * size_t(tamanho) : 0;
    return std::max(size_t(256) << 20, oitavo);
  }();
  return m;
}

struct Guardado {
  void* p;
  size_t tamanho;  // usable bytes
};

struct Guardados {
  std::mutex m;
  std::vector<Guardado> blocos;  // oldest first
  size_t total = 0;
  Guardados() { blocos.reserve(kMaximoGuardados); }  // a free never allocates
};

Guardados& guardados() {
  // Never destroyed: blocks freed by static objects at exit still find it.
  static Guardados* g = new Guardados;
  return *g;
}

// The smallest kept block that holds `bytes` without wasting more than it (a small request
// does not take the block a large one will ask for again); null when none does.
void* tirarGuardado(size_t bytes) {
  Guardados& g = guardados();
  std::lock_guard<std::mutex> l(g.m);
  size_t melhor = g.blocos.size();
  for (size_t i = 0; i < g.blocos.size(); ++i) {
    const size_t t = g.blocos[i].tamanho;
    if (t >= bytes && t / 2 <= bytes && (melhor == g.blocos.size() || t < g.blocos[melhor].tamanho)) melhor = i;
  }
  if (melhor == g.blocos.size()) return nullptr;
  void* p = g.blocos[melhor].p;
  g.total -= g.blocos[melhor].tamanho;
  g.blocos.erase(g.blocos.begin() + std::ptrdiff_t(melhor));
  return p;
}

// Keeps a freed block, making room by freeing the oldest; false when it is not kept.
bool guardar(void* p) {
  const size_t t = ::malloc_usable_size(p);
  const size_t maximo = maximoGuardado();
  if (t < kPaginaGrande || t > maximo) return false;
  void* libertar[kMaximoGuardados];
  size_t nLibertar = 0;
  {
    Guardados& g = guardados();
    std::lock_guard<std::mutex> l(g.m);
    while (!g.blocos.empty() && (g.blocos.size() >= kMaximoGuardados || g.total + t > maximo)) {
      libertar[nLibertar++] = g.blocos.front().p;
      g.total -= g.blocos.front().tamanho;
      g.blocos.erase(g.blocos.begin());
    }
    g.blocos.push_back({p, t});
    g.total += t;
  }
  for (size_t i = 0; i < nLibertar; ++i) std::free(libertar[i]);
  return true;
}

}  // namespace

void* alocarGrande(size_t bytes) {
  if (bytes < kBlocoGrandeMinimo) return std::malloc(bytes == 0 ? 1 : bytes);
  // Whole, aligned huge pages; only those touched become resident.
  const size_t tamanho = (bytes + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
  if (tamanho < bytes) return nullptr;
  if (void* p = tirarGuardado(tamanho)) return p;
  void* p = std::aligned_alloc(kPaginaGrande, tamanho);
#ifdef MADV_HUGEPAGE
  if (p) ::madvise(p, tamanho, MADV_HUGEPAGE);
#endif
  return p;
}

void libertarGrande(void* p) noexcept {
  if (!p) return;
  if (!guardar(p)) std::free(p);
}

namespace {
std::atomic<size_t> zerados{0};
size_t tamanhoZerado(size_t bytes) { return (bytes + kPaginaGrande - 1) & ~(kPaginaGrande - 1); }
}  // namespace

void* alocarZerado(size_t bytes) {
  if (bytes < kBlocoGrandeMinimo) return std::calloc(1, bytes == 0 ? 1 : bytes);
  const size_t tamanho = tamanhoZerado(bytes);
  if (tamanho < bytes) return nullptr;
  void* p = ::mmap(nullptr, tamanho, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
  ::madvise(p, tamanho, MADV_HUGEPAGE);
#endif
  zerados += tamanho;
  return p;
}

void libertarZerado(void* p, size_t bytes) noexcept {
  if (!p) return;
  if (bytes < kBlocoGrandeMinimo) return std::free(p);
  ::munmap(p, tamanhoZerado(bytes));
  zerados -= tamanhoZerado(bytes);
}

size_t bytesZerados() { return zerados; }

size_t bytesGuardados() {
  Guardados& g = guardados();
  std::lock_guard<std::mutex> l(g.m);
  return g.total;
}

void largarGuardados() {
  std::vector<Guardado> blocos;
  blocos.reserve(kMaximoGuardados);
  {
    Guardados& g = guardados();
    std::lock_guard<std::mutex> l(g.m);
    blocos.swap(g.blocos);
    g.blocos.reserve(kMaximoGuardados);  // a free never allocates
    g.total = 0;
  }
  for (const Guardado& b : blocos) std::free(b.p);
}

void BytesGrandes::crescer(size_t mais) {
  constexpr size_t kPrimeiro = size_t(64) << 10;
  if (mais > size_t(-1) / 2 - tamanho_) throw std::bad_alloc();
  const size_t capacidade = std::max({kPrimeiro, 2 * capacidade_, tamanho_ + mais});
  BlocoGrande novo(static_cast<char*>(alocarGrande(capacidade)));
  if (!novo) throw std::bad_alloc();
  if (tamanho_) std::memcpy(novo.get(), bloco_.get(), tamanho_);
  bloco_ = std::move(novo);
  capacidade_ = capacidade;
}

}  // namespace plat
