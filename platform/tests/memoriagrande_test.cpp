#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/memoriagrande.h"

namespace memoriagrande_test {

// Blocks freed and asked for again, in other sizes and orders: each block handed out holds
// its whole request and is no block still in use.
TEST(MemoriaGrande, ReusedBlocksHoldTheirWholeRequest) {
  constexpr size_t MB = size_t(1) << 20;
  const std::vector<std::vector<size_t>> rondas = {
      {3 * MB, 2 * MB + 1, 8 * MB, 300 * 1024, 5 * MB},
      {5 * MB, 300 * 1024, 8 * MB, 2 * MB + 1, 3 * MB},  // the same sizes again
      {16 * MB, 1 * MB, 9 * MB, 4 * MB, 2 * MB, 2 * MB},  // larger and smaller ones
      {64 * MB, 128, 0, 6 * MB},
  };
  for (const auto& tamanhos : rondas) {
    std::vector<void*> vivos;
    std::set<void*> distintos;
    for (const size_t t : tamanhos) {
      void* p = plat::alocarGrande(t);
      ASSERT_NE(p, nullptr) << t;
      EXPECT_GE(::malloc_usable_size(p), t) << t;
      EXPECT_TRUE(distintos.insert(p).second) << t;
      std::memset(p, 0x5a, t);
      vivos.push_back(p);
    }
    for (void* p : vivos) plat::libertarGrande(p);
  }
  plat::libertarGrande(nullptr);
}

// Appended bytes survive every doubling, from the first small block to blocks in huge pages,
// and a moved-from buffer is empty and usable again.
TEST(MemoriaGrande, BytesGrandesKeepEveryAppendAcrossGrowth) {
  plat::BytesGrandes b;
  EXPECT_EQ(b.size(), 0u);
  std::vector<char> esperado;
  for (size_t i = 0; esperado.size() < (size_t(5) << 20); ++i) {
    const size_t n = (i * 7919) % 3000;  // 0 too
    std::vector<char> pedaco(n);
    for (size_t k = 0; k < n; ++k) pedaco[k] = char((i + k) * 31);
    b.juntar(pedaco.data(), n);
    esperado.insert(esperado.end(), pedaco.begin(), pedaco.end());
  }
  ASSERT_EQ(b.size(), esperado.size());
  EXPECT_EQ(std::memcmp(b.data(), esperado.data(), esperado.size()), 0);
  plat::BytesGrandes c = std::move(b);
  EXPECT_EQ(c.size(), esperado.size());
  EXPECT_EQ(b.size(), 0u);
  b.juntar("abc", 3);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(std::memcmp(b.data(), "abc", 3), 0);
}

}  // namespace memoriagrande_test
