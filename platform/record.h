#pragma once
// Record types are declared once as a table of fields (name, offset, width, kind);
// decoding, encoding and the layout checks all come from that table. Nothing here
// relies on struct packing: every value is read and written byte by byte, little-endian.
#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <array>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/cp1252.h"

namespace plat {

// 8-byte fixed point with four decimals, stored as amount x 10000.
// Sums, differences and negation that pass the range are held at the nearest limit and
// raise a flag of the calling thread, which stays raised until clearOverflow(): no caller
// can overflow, and a caller that must say so checks overflowed().
struct Currency {
  qint64 raw = 0;

  static Currency fromRaw(qint64 r) { return Currency{r}; }
  // Conversion from a double rounds half to even, as the currency conversion of the old
  // runtime. NaN gives 0; a value beyond the range is held at its limit; both raise the flag.
  static Currency fromDouble(double v) {
    const double r = std::nearbyint(v * 10000.0);
    if (r != r) return flagged(0);
    if (r >= 0x1p63) return flagged(std::numeric_limits<qint64>::max());
    if (r < -0x1p63) return flagged(std::numeric_limits<qint64>::min());
    return Currency{qint64(r)};
  }
  // Whether fromDouble(v) is v itself rounded, not a limit or 0 standing in for it.
  static bool fits(double v) {
    const double r = std::nearbyint(v * 10000.0);
    return r == r && r < 0x1p63 && r >= -0x1p63;
  }
  double toDouble() const { return double(raw) / 10000.0; }

  static bool overflowed() { return overflowFlag(); }
  static void clearOverflow() { overflowFlag() = false; }

  Currency& operator+=(Currency o) { return *this = *this + o; }
  Currency& operator-=(Currency o) { return *this = *this - o; }
  friend Currency operator+(Currency a, Currency b) {
    qint64 r;
    if (__builtin_add_overflow(a.raw, b.raw, &r)) return flagged(limitOf(b.raw > 0));
    return Currency{r};
  }
  friend Currency operator-(Currency a, Currency b) {
    qint64 r;
    if (__builtin_sub_overflow(a.raw, b.raw, &r)) return flagged(limitOf(b.raw < 0));
    return Currency{r};
  }
  friend Currency operator-(Currency a) { return Currency{} - a; }
  friend bool operator==(Currency a, Currency b) = default;
  friend auto operator<=>(Currency a, Currency b) = default;

 private:
  static bool& overflowFlag() {
    static thread_local bool flag = false;
    return flag;
  }
  static qint64 limitOf(bool up) {
    return up ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  }
  static Currency flagged(qint64 r) {
    overflowFlag() = true;
    return Currency{r};
  }
};

enum class FieldKind { Int16, Int32, Float32, Float64, Currency, Text, Bytes };

struct FieldInfo {
  const char* name;
  int offset;
  int width;
  FieldKind kind;
};

template <class M>
constexpr FieldKind kindOf() {
  if constexpr (std::is_same_v<M, qint16>) return FieldKind::Int16;
  else if constexpr (std::is_same_v<M, qint32>) return FieldKind::Int32;
  else if constexpr (std::is_same_v<M, float>) return FieldKind::Float32;
  else if constexpr (std::is_same_v<M, double>) return FieldKind::Float64;
  else if constexpr (std::is_same_v<M, Currency>) return FieldKind::Currency;
  else if constexpr (std::is_same_v<M, QString>) return FieldKind::Text;
  else if constexpr (std::is_same_v<M, QByteArray>) return FieldKind::Bytes;
  else static_assert(sizeof(M) == 0, "unsupported field type");
}

template <class M>
constexpr int widthOf() {
  if constexpr (std::is_same_v<M, qint16>) return 2;
  else if constexpr (std::is_same_v<M, qint32> || std::is_same_v<M, float>) return 4;
  else return 8;
}

template <class R, class M>
struct Field {
  const char* name;
  int offset;
  int width;
  M R::*member;

  static constexpr FieldKind kind = kindOf<M>();

  void decode(const char* rec, R& r) const {
    const char* p = rec + offset;
    M& v = r.*member;
    if constexpr (std::is_same_v<M, qint16>) v = qFromLittleEndian<qint16>(p);
    else if constexpr (std::is_same_v<M, qint32>) v = qFromLittleEndian<qint32>(p);
    else if constexpr (std::is_same_v<M, float>) {
      const quint32 u = qFromLittleEndian<quint32>(p);
      std::memcpy(&v, &u, 4);
    } else if constexpr (std::is_same_v<M, double>) {
      const quint64 u = qFromLittleEndian<quint64>(p);
      std::memcpy(&v, &u, 8);
    } else if constexpr (std::is_same_v<M, Currency>) v.raw = qFromLittleEndian<qint64>(p);
    else if constexpr (std::is_same_v<M, QString>) {
      int n = width;
      while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
      v = cp1252::decode(p, n);
    } else v = QByteArray(p, width);
  }

  void encode(const R& r, char* rec) const {
    char* p = rec + offset;
    const M& v = r.*member;
    if constexpr (std::is_same_v<M, qint16>) qToLittleEndian<qint16>(v, p);
    else if constexpr (std::is_same_v<M, qint32>) qToLittleEndian<qint32>(v, p);
    else if constexpr (std::is_same_v<M, float>) {
      quint32 u;
      std::memcpy(&u, &v, 4);
      qToLittleEndian<quint32>(u, p);
    } else if constexpr (std::is_same_v<M, double>) {
      quint64 u;
      std::memcpy(&u, &v, 8);
      qToLittleEndian<quint64>(u, p);
    } else if constexpr (std::is_same_v<M, Currency>) qToLittleEndian<qint64>(v.raw, p);
    else if constexpr (std::is_same_v<M, QString>) cp1252::encodeFixed(v, p, width);
    else {
      const int n = int(std::min<qsizetype>(v.size(), width));
      std::memcpy(p, v.constData(), size_t(n));
      std::memset(p + n, 0, size_t(width - n));
    }
  }
};

// A numeric field; its width follows from the member's type.
template <class R, class M>
constexpr Field<R, M> field(const char* name, int offset, M R::*member) {
  static_assert(!std::is_same_v<M, QString> && !std::is_same_v<M, QByteArray>,
                "texts and byte blocks need a width");
  return {name, offset, widthOf<M>(), member};
}

// A blank-padded cp1252 text, or a raw byte block.
template <class R, class M>
constexpr Field<R, M> field(const char* name, int offset, int width, M R::*member) {
  return {name, offset, width, member};
}

// A run of N blank-padded cp1252 texts of one width each, stored one after another
// (an array of fixed strings in a record).
template <class R, size_t N>
struct TextArrayField {
  const char* name;
  int offset;
  int width;      // the whole run: N x each
  int each;
  std::array<QString, N> R::*member;

  static constexpr FieldKind kind = FieldKind::Text;

  void decode(const char* rec, R& r) const {
    for (size_t i = 0; i < N; ++i) {
      const char* p = rec + offset + int(i) * each;
      int n = each;
      while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
      (r.*member)[i] = cp1252::decode(p, n);
    }
  }
  void encode(const R& r, char* rec) const {
    for (size_t i = 0; i < N; ++i) cp1252::encodeFixed((r.*member)[i], rec + offset + int(i) * each, each);
  }
};

template <class R, size_t N>
constexpr TextArrayField<R, N> textArray(const char* name, int offset, int each, std::array<QString, N> R::*member) {
  return {name, offset, each * int(N), each, member};
}

template <class R, class... F>
class Layout {
 public:
  using Record = R;

  constexpr Layout(const char* name, int length, F... f) : name_(name), length_(length), fields_(f...) {}

  constexpr int length() const { return length_; }
  constexpr const char* name() const { return name_; }

  // True when the fields follow one another without gaps or overlaps from offset 0
  // and end exactly at the record length.
  constexpr bool contiguous() const {
    int next = 0;
    bool ok = true;
    std::apply([&](const auto&... fs) { ((ok = ok && fs.offset == next, next = fs.offset + fs.width), ...); },
               fields_);
    return ok && next == length_;
  }

  // Decodes one record from length() bytes.
  R decode(const char* bytes) const {
    R r{};
    std::apply([&](const auto&... fs) { (fs.decode(bytes, r), ...); }, fields_);
    return r;
  }
  R decode(const QByteArray& bytes) const {
    if (bytes.size() >= length_) return decode(bytes.constData());
    QByteArray padded = bytes;
    padded.append(QByteArray(length_ - bytes.size(), '\0'));
    return decode(padded.constData());
  }

  // Encodes into length() bytes; bytes no field covers are zero.
  void encode(const R& r, char* out) const {
    std::memset(out, 0, size_t(length_));
    std::apply([&](const auto&... fs) { (fs.encode(r, out), ...); }, fields_);
  }
  QByteArray encode(const R& r) const {
    QByteArray b(length_, '\0');
    encode(r, b.data());
    return b;
  }

  // Width of the text field that holds `member`; 0 when no text field of this layout does.
  constexpr int textWidth(QString R::*member) const {
    int w = 0;
    std::apply([&](const auto&... fs) { ((w = w ? w : textWidthOf(fs, member)), ...); }, fields_);
    return w;
  }

  // The field called `name`; offset -1 when the layout has none.
  constexpr FieldInfo find(std::string_view name) const {
    FieldInfo r{nullptr, -1, 0, FieldKind::Bytes};
    std::apply([&](const auto&... fs) {
      ((r.offset < 0 && name == fs.name ? void(r = {fs.name, fs.offset, fs.width, fs.kind}) : void()), ...);
    }, fields_);
    return r;
  }

  std::vector<FieldInfo> fields() const {
    std::vector<FieldInfo> out;
    std::apply([&](const auto&... fs) { (out.push_back({fs.name, fs.offset, fs.width, fs.kind}), ...); },
               fields_);
    return out;
  }

 private:
  template <class M>
  static constexpr int textWidthOf(const Field<R, M>& f, QString R::*member) {
    if constexpr (std::is_same_v<M, QString>) return f.member == member ? f.width : 0;
    else return 0;
  }
  template <size_t N>
  static constexpr int textWidthOf(const TextArrayField<R, N>&, QString R::*) {
    return 0;
  }

  const char* name_;
  int length_;
  std::tuple<F...> fields_;
};

// The field of `layout` called `name`, found while compiling: a name the layout lacks
// stops the build, so scans that read a few fields straight from a record's bytes take
// their offsets and widths from the one table instead of restating them.
template <class L>
consteval FieldInfo fieldOf(const L& layout, std::string_view name) {
  const FieldInfo f = layout.find(name);
  if (f.offset < 0) throw "the layout has no field of this name";
  return f;
}
template <class L>
consteval int offsetOf(const L& layout, std::string_view name) {
  return fieldOf(layout, name).offset;
}
template <class L>
consteval int widthOf(const L& layout, std::string_view name) {
  return fieldOf(layout, name).width;
}

template <class R, class... F>
constexpr Layout<R, F...> makeLayout(const char* name, int length, F... f) {
  return Layout<R, F...>(name, length, f...);
}

}  // namespace plat
