#pragma once
// The rows of a query result kept as values and written as texts only when asked: a window
// writes each row into one reused grid line, and a row asked for as cells (a test, a print)
// gets the same texts. The result supplies size() and Linha(i, LinhaGrelha&).
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>

#include "platform/linhagrelha.h"

namespace plat {

template <class Resultado, int N>
class LinhasSobPedido {
 public:
  using Celulas = std::array<QString, N>;

  bool empty() const { return proprio().size() == 0; }
  Celulas operator[](size_t i) const {
    LinhaGrelha g;
    proprio().Linha(i, g);
    Celulas c;
    for (int k = 0; k < N && k < g.celulas(); ++k) c[size_t(k)] = g.celula(k).toString();
    return c;
  }
  Celulas back() const { return (*this)[proprio().size() - 1]; }

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Celulas;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Celulas;
    const_iterator(const LinhasSobPedido* l, size_t i) : l_(l), i_(i) {}
    Celulas operator*() const { return (*l_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    const LinhasSobPedido* l_;
    size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, proprio().size()}; }

 private:
  const Resultado& proprio() const { return static_cast<const Resultado&>(*this); }
};

// A grid's rows 1 on from a result's rows, the grid emptied first: one row each, its cells
// made only when the row is shown or read, its RowData its place in the rows + 1 (so the
// rows' values are found again after a sort). Returns the rows, kept beside the grid.
// A template on the grid so the files layers that include this header need no widget.
template <class Resultado, class G>
std::shared_ptr<const Resultado> MostrarLinhasSobPedido(G& grelha, Resultado linhas) {
  // A row with texts of its own would hide the source's.
  grelha.setFonteLinhas(0, 0, {});
  grelha.setRows(1);
  const int n = int(std::min<size_t>(linhas.size(), size_t(std::numeric_limits<int>::max() - 1)));
  grelha.setRows(n + 1);
  auto fonte = std::make_shared<const Resultado>(std::move(linhas));
  grelha.setFonteLinhas(1, n, [fonte](int r, LinhaGrelha& l) { fonte->Linha(size_t(r - 1), l); });
  for (int r = 1; r <= n; ++r) grelha.setRowData(r, r);
  return fonte;
}

// The length of a stored text without its trailing blanks and NULs, as a record's text
// field reads back; eight bytes a step (a byte is a blank or a NUL when only its 0x20 bit
// may be set, and the last that is neither is found by the highest bit left).
inline int semBrancosFinais(const char* p, int n) {
  constexpr quint64 kNaoBranco = ~0x2020202020202020ull;
  for (; n >= 8; n -= 8) {
    const quint64 x = qFromLittleEndian<quint64>(p + n - 8) & kNaoBranco;
    if (x) return n - 8 + (63 - std::countl_zero(x)) / 8 + 1;
  }
  while (n > 0 && (p[n - 1] & ~0x20) == 0) --n;
  return n;
}

// Appends the digits of n, a minus before a negative one, as QString::number writes them.
inline void juntarNumero(QString& out, qint64 n) {
  char16_t t[24];
  int k = int(std::size(t));
  quint64 a = n < 0 ? quint64(-(n + 1)) + 1 : quint64(n);
  do {
    t[--k] = char16_t(u'0' + a % 10);
    a /= 10;
  } while (a);
  if (n < 0) t[--k] = u'-';
  out.append(QStringView(t + k, qsizetype(std::size(t)) - k));
}

}  // namespace plat
