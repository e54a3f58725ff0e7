#include <gtest/gtest.h>

#include <malloc.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/memoriagrande.h"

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
