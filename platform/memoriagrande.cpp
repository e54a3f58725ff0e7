#include "platform/memoriagrande.h"

#include <sys/mman.h>

#include <cstdlib>

namespace plat {

namespace {
constexpr size_t kPaginaGrande = size_t(2) << 20;
}

void* alocarGrande(size_t bytes) {
  if (bytes < kBlocoGrandeMinimo) return std::malloc(bytes == 0 ? 1 : bytes);
  // Whole, aligned huge pages; only those touched become resident.
  const size_t tamanho = (bytes + kPaginaGrande - 1) & ~(kPaginaGrande - 1);
  if (tamanho < bytes) return nullptr;
  void* p = std::aligned_alloc(kPaginaGrande, tamanho);
#ifdef MADV_HUGEPAGE
  if (p) ::madvise(p, tamanho, MADV_HUGEPAGE);
#endif
  return p;
}

void libertarGrande(void* p) noexcept { std::free(p); }

}  // namespace plat
