#pragma once
// The grid's generic sort (Grelha::setSort, flexSortGeneric*) of many rows kept as values,
// without a comparison of two rows' texts: column by column, each row still tied with
// others takes a 32-bit key in the order of its cell, the tied runs are sorted on it and
// split where it differs, and only rows still tied go on to the next column. A cell's key
// is made once for each distinct value of what the cell is made from; the order of the
// distinct texts comes from one pass of the locale's collation over them in an order found
// without it (and checked by it).
#include <QString>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/memoriagrande.h"

namespace plat {

// A number cell of the generic sort as a 64-bit value in its order, above 0 (an empty
// cell's key).
inline quint64 chaveNumero(double v) {
  // 0 and -0 are one number. A finite double's bits, the sign's flipped (all of them for a
  // negative), order as the values do and never reach 0.
  const quint64 b = std::bit_cast<quint64>(v == 0 ? 0.0 : v);
  return b >> 63 ? ~b : b | (quint64(1) << 63);
}

// The places of `n` cells in the generic sort's order: lugar[j] is the number of distinct
// values before cell j's (empty, then numbers, then texts; texts that the locale's
// collation finds equal are one value). texto(j, t) appends cell j's text to t, which it
// is given empty; it may be asked more than once for a cell. antecipar(j), when given, is
// asked a few cells ahead of texto(j, t): where cell j's text will be made from, to be
// fetched meanwhile.
std::vector<quint32> LugaresCelulas(size_t n, const std::function<void(size_t j, QString& t)>& texto,
                                    const std::function<void(size_t j)>& antecipar = {});

// A 64-bit hash of some bytes.
quint64 resumoBytes(std::string_view bytes);

// The distinct values of what some rows' cells are made from (bytes(row), a string_view
// that stays valid): each new value takes the next number from 0, and keeps one row that
// holds it. A hash table of 4 bytes a slot, at most 7/8 full, and 4 bytes a value: a slot
// of a table of 2^s holds the value's number + 1 in its low s bits and the high bits of its
// hash above them (its low bits chose where it went).
template <class Bytes>
class DistintosBytes {
 public:
  explicit DistintosBytes(Bytes bytes) : bytes_(std::move(bytes)) {}

  // The number of the row's value.
  quint32 numero(quint32 linha) {
    const std::string_view v = bytes_(linha);
    // Rows of one value often come one after another.
    if (!linhas_.empty() && v == ultimo_) return ultimoNumero_;
    ultimo_ = v;
    return ultimoNumero_ = procurar(linha, v);
  }
  size_t size() const { return linhas_.size(); }
  // A row of value j.
  quint32 linha(size_t j) const { return linhas_[j]; }
  // The table, which only numero needs.
  void largarTabela() { std::vector<quint32>().swap(tabela_); }

 private:
  // A row whose value is not the last one's.
  quint32 procurar(quint32 linha, std::string_view v) {
    if ((linhas_.size() + 2) * 8 > tabela_.size() * 7) crescer();
    const quint32 h = quint32(resumoBytes(v));
    const size_t mascara = tabela_.size() - 1;
    const quint32 marca = h & ~quint32(mascara);
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
      const quint32 e = tabela_[i];
      if (e == 0) {
        linhas_.push_back(linha);
        tabela_[i] = marca | quint32(linhas_.size());
        return quint32(linhas_.size() - 1);
      }
      const size_t j = (e & mascara) - 1;
      if ((e & ~quint32(mascara)) == marca && bytes_(linhas_[j]) == v) return quint32(j);
    }
  }

  // Twice the slots, each value's hash made again from its row.
  void crescer() {
    std::vector<quint32> t(std::max<size_t>(64, tabela_.size() * 2), 0);
    const size_t mascara = t.size() - 1;
    for (size_t j = 0; j < linhas_.size(); ++j) {
      const quint32 h = quint32(resumoBytes(bytes_(linhas_[j])));
      size_t i = h & mascara;
      while (t[i]) i = (i + 1) & mascara;
      t[i] = (h & ~quint32(mascara)) | quint32(j + 1);
    }
    tabela_.swap(t);
  }

  Bytes bytes_;
  std::string_view ultimo_;
  quint32 ultimoNumero_ = 0;
  std::vector<quint32> tabela_;  // in each used slot: the hash's high bits | value + 1
  std::vector<quint32> linhas_;  // per value: a row
};

// The rows 0..n-1 of a source sorted on its key columns one after another: give the rows
// still tied their keys of the next column (chaves), split the runs on them (separar), and
// so on while any row is tied; ordem() is then the order. Stable: rows whose keys are all
// equal keep their order. It holds 8 bytes and a bit a row.
class OrdenacaoColunas {
 public:
  OrdenacaoColunas(size_t linhas, bool descendente);

  size_t linhas() const { return w_.size(); }
  // Rows in runs of two or more whose keys were equal on every column so far.
  size_t empatadas() const { return empatadas_; }

  // Each tied row takes the key f(row) (a quint32; a greater key sorts later, or sooner
  // when descending), asked in the present order of the rows.
  template <class F>
  void chaves(F&& f) {
    chaves(std::forward<F>(f), [](quint32) {});
  }
  // The same, antecipar(row) asked a few rows ahead of f(row): where a row's key will be
  // read from, to be fetched meanwhile.
  template <class F, class A>
  void chaves(F&& f, A&& antecipar) {
    constexpr size_t kAvanco = 8;
    corridas([&](size_t a, size_t b) {
      for (size_t i = a; i < b; ++i) {
        if (i + kAvanco < b) antecipar(quint32(w_[i + kAvanco]));
        w_[i] = quint64(f(quint32(w_[i]))) << 32 | quint32(w_[i]);
      }
    });
  }
  // Each tied row's key k becomes f(k): a key given first (a number for each distinct value)
  // made its place.
  template <class F>
  void mudarChaves(F&& f) {
    corridas([&](size_t a, size_t b) {
      for (size_t i = a; i < b; ++i) w_[i] = quint64(f(quint32(w_[i] >> 32))) << 32 | quint32(w_[i]);
    });
  }
  // Sorts each tied run on the keys given and splits it where they differ.
  void separar();

  // The order found: ordem[i] is the row that becomes the i-th.
  void ordem(std::vector<int>& ordem) const;

 private:
  // The first place from i on whose bit is `bit` (inicios_ ends in set bits past n).
  size_t proximo(size_t i, bool bit) const {
    size_t k = i / 64;
    if (k >= inicios_.size()) return inicios_.size() * 64;
    quint64 w = (bit ? inicios_[k] : ~inicios_[k]) & (~quint64(0) << (i % 64));
    while (!w && ++k < inicios_.size()) w = bit ? inicios_[k] : ~inicios_[k];
    return w ? k * 64 + size_t(std::countr_zero(w)) : inicios_.size() * 64;
  }
  // f(a, b) for each tied run, places a..b-1, in order.
  template <class F>
  void corridas(F&& f) {
    const size_t n = w_.size();
    for (size_t i = 1; i < n;) {
      // A place that starts no run ties with the one before it.
      const size_t livre = proximo(i, false);
      if (livre >= n) return;
      const size_t a = livre - 1, b = proximo(livre, true);
      f(a, b);
      i = b + 1;
    }
  }

  // From this many rows a run is sorted by the bytes of its keys, in place.
  static constexpr size_t kCorridaLonga = size_t(1) << 16;
  void porDigitos(size_t a, size_t b);

  // Mapped fresh and given back whole when freed.
  VetorZerado<quint64> w_;  // per place: the key << 32 | the row
  std::vector<quint64> inicios_;  // bit i: place i starts a run (place n and past it too)
  bool desc_;
  size_t empatadas_ = 0;
};

}  // namespace plat
