#pragma once
// Account codes as stored (12 bytes) to a number of the caller's, without a string or a
// hash of the bytes a look-up: the codes of a file are few, its records many.
#include <QtGlobal>

#include <cstring>
#include <vector>

namespace plat {

class CodigosVistos {
 public:
  CodigosVistos() : tabela_(64) {}
  // The slot of a code: -1 until it is set.
  qint32& em(const char* codigo) {
    Chave k;
    std::memcpy(&k.a, codigo, 8);
    std::memcpy(&k.b, codigo + 8, 4);
    if (2 * (usados_ + 1) > tabela_.size()) crescer();
    size_t i = posicao(k);
    while (tabela_[i].usado && !(tabela_[i].k.a == k.a && tabela_[i].k.b == k.b)) i = (i + 1) & (tabela_.size() - 1);
    if (!tabela_[i].usado) {
      tabela_[i] = {k, -1, true};
      ++usados_;
    }
    return tabela_[i].valor;
  }

 private:
  struct Chave {
    quint64 a = 0;
    quint32 b = 0;
  };
  struct Entrada {
    Chave k;
    qint32 valor = -1;
    bool usado = false;
  };
  size_t posicao(const Chave& k) const {
    const quint64 h = (k.a ^ (quint64(k.b) * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return size_t(h >> 32) & (tabela_.size() - 1);
  }
  void crescer() {
    std::vector<Entrada> velha(tabela_.size() * 2);
    velha.swap(tabela_);
    usados_ = 0;
    for (const Entrada& e : velha)
      if (e.usado) {
        size_t i = posicao(e.k);
        while (tabela_[i].usado) i = (i + 1) & (tabela_.size() - 1);
        tabela_[i] = e;
        ++usados_;
      }
  }
  std::vector<Entrada> tabela_;
  size_t usados_ = 0;
};

}  // namespace plat
