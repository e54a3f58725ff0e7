/*
 * A scrolling grid widget: it keeps the texts, styles and sizes of its rows, lays them out in
 * pixels, paints them and answers mouse and keys. A row points at a packed text block and, once a
 * cell has a format, at an array of style indexes, both carved from chunks that Impl owns; a row
 * without a block may get its texts from a FonteLinhas. Changes to what is shown pass through
 * changed(), which marks the layout stale when sizes moved and asks for a repaint. ensureLayout()
 * then rebuilds the running pixel sums, so it must run before rowY, colX and the code built on
 * them. Blocks are replaced rather than edited and may be moved by compactarSeCompensa, so a view
 * from vista() must not be kept across a write.
 */
#include "platform/grelha.h"

#include <QHelpEvent>
#include <QToolTip>

#include "platform/keys.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>

#include "platform/colors.h"
#include "platform/cp1252.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/locale.h"
#include "platform/units.h"

namespace plat {

namespace {
// A twip is 1/1440 of an inch: at 96 dots per inch 240 twips are 16 pixels and 960 are 64.
constexpr int kDefaultRowTwips = 240;
constexpr int kDefaultColTwips = 960;
constexpr int kMaxSizeTwips = 65535;  // keeps every running pixel sum far from overflow
// The blank at each side of a cell's text. Painting and TextWidth both take it off twice, so the
// width a text is measured for is the width it is drawn in.
constexpr int kTextPadPx = 2;
// For a column this counts on both sides of its right edge, 7 pixels in all; for a row, which
// resizeHandleAt looks up under the pointer, it is the row's last 3 pixels.
constexpr int kResizeGripPx = 3;

// A row's texts in one block: a header, the end offset (in characters) of each stored
// cell, then the characters of every cell one after the other, one byte each while all
// fit Latin-1 (most rows), else UTF-16. Cells past the stored ones are empty; trailing
// empty cells are not stored.
struct Cabeca {
  // At least 1: a row whose cells are all empty has a null block instead.
  quint32 celulas;
  quint32 largo;  // 1: UTF-16
};
// The offsets start at byte 8 and the characters at 8 + 4 x celulas, so in a block that begins on
// a multiple of 8 both the quint32 and the UTF-16 reads are aligned.
static_assert(sizeof(Cabeca) == 8);

const Cabeca* cabeca(const char* b) { return reinterpret_cast<const Cabeca*>(b); }
const quint32* fins(const char* b) { return reinterpret_cast<const quint32*>(b + sizeof(Cabeca)); }
const char* caracteres(const char* b) { return b + sizeof(Cabeca) + sizeof(quint32) * cabeca(b)->celulas; }

// Finds a cell without copying. The offsets are running ends: cells "ab", "" and "xyz" store 2, 2,
// 5, so cell 2 is characters 2 to 5 and cell 1 has none. A null block, a negative column and a
// column past the stored ones all give the empty view.
QAnyStringView vistaBloco(const char* b, int c) {
  if (!b || c < 0 || quint32(c) >= cabeca(b)->celulas) return {};
  const quint32* f = fins(b);
  const quint32 a = c ? f[c - 1] : 0;
  const qsizetype n = qsizetype(f[c] - a);
  if (n == 0) return {};
  const char* t = caracteres(b);
  if (cabeca(b)->largo) return QStringView(reinterpret_cast<const char16_t*>(t) + a, n);
  return QLatin1StringView(t + a, n);
}

// The answer sets the width of a whole block: one character above 0xFF, such as the euro sign
// (U+20AC), makes every cell of its row UTF-16.
bool cabeLatin1(QAnyStringView v) {
  return v.visit([](auto s) {
    if constexpr (std::is_same_v<decltype(s), QStringView>) {
      for (QChar ch : s)
        if (ch.unicode() > 0xFF) return false;
      return true;
    } else if constexpr (std::is_same_v<decltype(s), QLatin1StringView>) {
      return true;
    } else {
      for (char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80) return false;  // UTF-8 past ASCII: keep it wide
      return true;
    }
  });
}

// Copies a view's characters to `out`, one byte each or UTF-16.
void copiar(QAnyStringView v, char* out, bool largo) {
  v.visit([&](auto s) {
    if constexpr (std::is_same_v<decltype(s), QStringView>) {
      if (largo) {
        if (!s.isEmpty()) std::memcpy(out, s.utf16(), size_t(s.size()) * 2);  // an empty view may be null
      } else {
        const char16_t* from = s.utf16();
        // Keeps only the low byte, so the narrow form may be asked only for text that cabeLatin1
        // accepted.
        for (qsizetype i = 0, n = s.size(); i < n; ++i) out[i] = char(from[i]);
      }
    } else if constexpr (std::is_same_v<decltype(s), QLatin1StringView>) {
      if (!largo) {
        if (!s.isEmpty()) std::memcpy(out, s.data(), size_t(s.size()));
      }
      else {
        // A row of narrow cells that receives a wide one is widened here. Latin-1 codes are the
        // first 256 of Unicode, so zero extension is enough; it goes through unsigned char because
        // a signed char 0xE9 would become 0xFFE9.
        auto* o = reinterpret_cast<char16_t*>(out);
        for (qsizetype i = 0; i < s.size(); ++i) o[i] = char16_t(static_cast<unsigned char>(s.data()[i]));
      }
    } else {
      const QString t = s.toString();
      copiar(QStringView(t), out, largo);
    }
  });
}

// Works out from the header the size the block was allocated with, so that largar takes off what
// alocar added. Three cells with five narrow characters in all: 8 + 12 + 5 = 25 bytes.
size_t tamanhoBloco(const char* b) {
  const quint32 n = cabeca(b)->celulas;
  return sizeof(Cabeca) + sizeof(quint32) * n + size_t(n ? fins(b)[n - 1] : 0) * (cabeca(b)->largo ? 2 : 1);
}

// A new block of the first n cells given by texto(i) from alocar(bytes), null when they
// are all empty.
template <class A, class F>
char* construirBloco(A&& alocar, int n, F&& texto) {
  while (n > 0 && texto(n - 1).isEmpty()) --n;
  // Null is the stored form of an all-empty row, and it costs no memory.
  if (n <= 0) return nullptr;
  qsizetype total = 0;
  bool largo = false;
  // The first pass only measures and picks the width; the second asks texto(i) again to copy, so
  // texto must give the same text both times.
  for (int i = 0; i < n; ++i) {
    const QAnyStringView v = texto(i);
    total += v.visit([](auto s) { return s.size(); });
    if (!largo && !cabeLatin1(v)) largo = true;
  }
  // The offsets are 32 bits wide. This throws before anything is allocated, so the row still has
  // its former block.
  if (total > qsizetype(std::numeric_limits<quint32>::max())) throw std::bad_alloc();
  const size_t bytes = sizeof(Cabeca) + sizeof(quint32) * size_t(n) + size_t(total) * (largo ? 2 : 1);
  // alocar may open a new chunk but never moves or frees an old one. That lets texto(i) go on
  // reading the row's former block while the new one is being written.
  char* b = alocar(bytes);
  auto* c = reinterpret_cast<Cabeca*>(b);
  c->celulas = quint32(n);
  c->largo = largo ? 1 : 0;
  auto* f = reinterpret_cast<quint32*>(b + sizeof(Cabeca));
  char* out = b + sizeof(Cabeca) + sizeof(quint32) * size_t(n);
  quint32 fim = 0;
  for (int i = 0; i < n; ++i) {
    const QAnyStringView v = texto(i);
    const qsizetype k = v.visit([](auto s) { return s.size(); });
    copiar(v, out + size_t(fim) * (largo ? 2 : 1), largo);
    fim += quint32(k);
    // The end of this cell is also the start of the next, which is why no start offsets are
    // stored.
    f[i] = fim;
  }
  return b;
}

// Eight characters at a time where the processor offers it: a million rows of a listing
// pass through these two loops.
bool cabeLatin1(const char16_t* s, qsizetype n) {
  // ORs all the characters together instead of testing each: a high byte set in any of them is
  // still set in the result. 0x0041 with 0x20AC gives 0x20ED, which is above 0xFF.
  qsizetype i = 0;
#ifdef __SSE2__
  __m128i todos = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8) todos = _mm_or_si128(todos, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
  // With the low bytes masked off, each of the 16 bytes must compare equal to zero, which gives
  // the mask 0xFFFF.
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(todos, _mm_set1_epi16(qint16(0xFF00))), _mm_setzero_si128())) !=
      0xFFFF)
    return false;
#endif
  // The last characters that do not fill a group of eight, or the whole text where there is no
  // SSE2.
  char16_t resto = 0;
  for (; i < n; ++i) resto |= s[i];
  return resto <= 0xFF;
}

// Characters that all fit Latin-1, one byte each.
void estreitar(const char16_t* s, qsizetype n, char* out) {
  qsizetype i = 0;
#ifdef __SSE2__
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // The pack clamps to 0..255, which changes nothing in characters already known to fit Latin-1.
    // Packing v with itself fills both halves, and only the low eight bytes are stored.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, v));
  }
#endif
  for (; i < n; ++i) out[i] = char(s[i]);
}

// The same block from a whole line at once: its cells lie one after the other in one
// text, so the width is found and the characters copied in one pass each.
template <class A>
char* blocoDaLinha(A&& alocar, int n, const LinhaGrelha& linha) {
  // A line with more cells than the grid has columns is cut to them.
  n = std::min(n, linha.celulas());
  while (n > 0 && linha.celula(n - 1).isEmpty()) --n;
  if (n <= 0) return nullptr;
  // The line's ends are already running totals, so the end of the last kept cell is the character
  // count, and the ends are copied below as they stand.
  const qsizetype total = linha.fim(n - 1);
  if (total > qsizetype(std::numeric_limits<quint32>::max())) throw std::bad_alloc();
  const auto* de = reinterpret_cast<const char16_t*>(linha.texto().utf16());
  const bool largo = !cabeLatin1(de, total);
  const size_t bytes = sizeof(Cabeca) + sizeof(quint32) * size_t(n) + size_t(total) * (largo ? 2 : 1);
  char* b = alocar(bytes);
  auto* c = reinterpret_cast<Cabeca*>(b);
  c->celulas = quint32(n);
  c->largo = largo ? 1 : 0;
  auto* f = reinterpret_cast<quint32*>(b + sizeof(Cabeca));
  for (int i = 0; i < n; ++i) f[i] = quint32(linha.fim(i));
  char* out = b + sizeof(Cabeca) + sizeof(quint32) * size_t(n);
  if (largo) std::memcpy(out, de, size_t(total) * 2);
  else estreitar(de, total, out);
  return b;
}

// From this many rows a grid carves its texts from full-size chunks at once.
constexpr int kMuitasLinhas = 4096;

}  // namespace

// What a cell may override. Colour 0, an empty font name, size 0 and -1 mean "not set", and then
// the grid's, the column's or the source's value is used.
struct Grelha::Estilo {
  quint32 back = 0, fore = 0;
  QString fontName;
  double fontSize = 0;
  qint8 bold = -1, italic = -1, underline = -1;
  qint8 align = -1, picAlign = -1;
  QPixmap picture;

  // Must compare the same fields that Hash mixes. Pictures are compared by cache key: copies of
  // one pixmap are equal, while two pixmaps loaded apart differ even with the same pixels.
  bool operator==(const Estilo& o) const {
    return back == o.back && fore == o.fore && fontName == o.fontName && fontSize == o.fontSize &&
           bold == o.bold && italic == o.italic && underline == o.underline && align == o.align &&
           picAlign == o.picAlign && picture.cacheKey() == o.picture.cacheKey();
  }
};

struct Grelha::Impl {
  struct Hash {
    size_t operator()(const Estilo& s) const {
      return qHashMulti(0, s.back, s.fore, s.fontName, s.fontSize, s.bold, s.italic, s.underline,
                        s.align, s.picAlign, s.picture.cacheKey());
    }
  };

  // Styles are shared: a cell holds an index, equal styles are stored once.
  std::vector<Estilo> pool{Estilo{}};
  // From a style back to its place in pool. Index 0 is the all-default style in both, so a style
  // array filled with zeros means plain cells.
  std::unordered_map<Estilo, quint32, Hash> index{{Estilo{}, 0u}};
  // One font per style index, made by fonteEstilo when first needed. It is emptied when the pool
  // restarts and when the font it was derived from changes.
  mutable std::vector<std::optional<QFont>> fonts;

  // Set by changed(true) and by a resize, cleared by ensureLayout, so a long run of setters costs
  // one layout.
  mutable bool layoutDirty = true;
  // True while ensureLayout moves the scroll bars. Their new values call scrollContentsBy, which
  // must not take them for the user's scrolling.
  mutable bool inLayout = false;
  // An update has been asked for and not painted yet, so changed() need not ask again.
  bool updatePending = false;
  // Rows of 16, 0 (hidden) and 16 pixels give 0, 16, 16, 32: the height of a row is the step to
  // the next entry, and the last entry is the total.
  mutable std::vector<qint64> rowPos;  // pixel top of each row, rows + 1 entries
  mutable std::vector<qint64> colPos;

  // Mouse state.
  bool pressed = false;
  // The press began on a scrolling cell, so moving with the left button down extends the
  // selection.
  bool dragSelect = false;
  // The row or column being resized, as resizeColumn says; -1 when none is.
  int resizeIndex = -1;
  bool resizeColumn = true;
  // Pixel of the left or top edge of what is being resized; the pointer's distance from it is the
  // new size.
  int resizeOrigin = 0;

  // The chunks the row blocks are carved from: a block that is replaced or dropped only
  // counts as dead, and compactarSeCompensa moves the live ones once that pays.
  // The full-size chunks are aligned huge pages where the system offers them: a million
  // rows then fault in a few hundred pages instead of tens of thousands.
  static constexpr size_t kPrimeiroPedaco = size_t(64) << 10, kMaiorPedaco = size_t(2) << 20;
  // With less than 1 MiB of dead bytes nothing is moved, however little is alive.
  static constexpr size_t kCompactarMinimo = size_t(1) << 20;
  // aligned_alloc pairs with free, not with delete.
  struct Livre {
    void operator()(char* p) const { std::free(p); }
  };
  using Pedaco = std::unique_ptr<char, Livre>;
  // Owns the memory that the rows' textos and estilos point into. The rows hold plain pointers and
  // free nothing, so a Linha can be copied and moved like any value.
  std::vector<Pedaco> pedacos;
  // The next free byte of the newest chunk, with restante bytes left in it. What remains of an
  // older chunk is not used again.
  char* livre = nullptr;
  size_t restante = 0, proximo = kPrimeiroPedaco;
  // Bytes handed out since the last fresh start, and those of them still in use; the difference is
  // dead space.
  size_t entregues = 0, vivos = 0;

  // Rounds up to a multiple of 8: 25 becomes 32. Both alocar and largar go through it, so their
  // counts agree.
  static size_t alinhado(size_t n) { return (n + 7) & ~size_t(7); }
  // Takes the bytes from the front of the free part, opening a new chunk when they do not fit.
  // Chunks start at 64 KiB and double up to 2 MiB; a larger request gets a chunk of its own size.
  // The memory is not cleared, and it stays in place until the next compaction.
  char* alocar(size_t n) {
    n = alinhado(n);
    if (n > restante) {
      // aligned_alloc wants a size that is a multiple of the alignment.
      const size_t tam = (std::max(proximo, n) + 15) & ~size_t(15);
      // Only a chunk of exactly 2 MiB is aligned to 2 MiB, so that it can be one huge page;
      // smaller and larger ones are aligned to 16 bytes.
      const bool grande = tam == kMaiorPedaco;
      char* p = static_cast<char*>(std::aligned_alloc(grande ? kMaiorPedaco : 16, tam));
      if (!p) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
      // Only a hint: the chunk works the same if the system declines, so the result is not looked
      // at.
      if (grande) madvise(p, tam, MADV_HUGEPAGE);
#endif
      pedacos.emplace_back(p);
      livre = p;
      restante = tam;
      proximo = std::min(proximo * 2, kMaiorPedaco);
    }
    char* p = livre;
    livre += n;
    restante -= n;
    entregues += n;
    vivos += n;
    return p;
  }
  // Frees nothing, it only counts. n must be the size that was asked of alocar, or vivos drifts
  // and compaction comes too early or too late.
  void largar(size_t n) { vivos -= alinhado(n); }
  // Called once the chunks have been taken away, so that the next alocar opens a new one instead
  // of writing into them.
  void recomecar() {
    livre = nullptr;
    restante = 0;
    proximo = kPrimeiroPedaco;
    entregues = vivos = 0;
  }

  // Equal styles get the same index. Until resetPool the pool only grows, so indexes held by cells
  // stay good; but push_back may move it, so a reference to one of its styles does not outlive
  // this call.
  quint32 intern(const Estilo& s) {
    auto it = index.find(s);
    if (it != index.end()) return it->second;
    const auto i = quint32(pool.size());
    pool.push_back(s);
    index.emplace(s, i);
    return i;
  }

  // The source of rows made when read (setFonteLinhas), and the rows it made last.
  std::shared_ptr<FonteLinhas> fonte;
  // The rows of the source are fonteDe up to, not including, fonteAte.
  int fonteDe = 0, fonteAte = 0;
  // A made row kept for further reads of its cells; linha is -1 while the slot holds no valid row.
  struct LinhaFeita {
    int linha = -1;
    LinhaGrelha textos;
  };
  mutable std::array<LinhaFeita, 8> feitas;
  // Counts the slots handed out; its remainder by the number of slots is the next one to reuse.
  mutable size_t proximaFeita = 0;
  // The made rows go too: they are found by row number alone, so a later source would be answered
  // with the texts of this one.
  void largarFonte() {
    fonte = {};
    fonteDe = fonteAte = 0;
    for (LinhaFeita& f : feitas) f = {};
  }

  // The last step setCellBackColor took: a cell of style `antes` given colour `cor` got style
  // `depois`. These are pool indexes, so resetPool must forget them.
  struct UltimaCor {
    bool valido = false;
    quint32 antes = 0, cor = 0, depois = 0;
  } ultimaCor;

  // Call it only when no row holds a style array any more, as Clear does: an index left in a cell
  // would point past the single style that remains.
  void resetPool() {
    ultimaCor = {};
    pool.assign(1, Estilo{});
    index.clear();
    index.emplace(Estilo{}, 0u);
    fonts.clear();
  }
};

// The row's own block comes first; only a row without one asks the source. The view points into
// the block or into a made row, so copy it before writing or reading other rows.
QAnyStringView Grelha::vista(int r, int c) const {
  if (!validCell(r, c)) return {};
  const char* b = linhas_[size_t(r)].textos;
  if (!b && daFonte(r)) {
    const QStringView t = linhaDaFonte(r).celula(c);
    return t.isEmpty() ? QAnyStringView() : QAnyStringView(t);
  }
  return vistaBloco(b, c);
}

bool Grelha::daFonte(int r) const { return r >= d_->fonteDe && r < d_->fonteAte && d_->fonte; }

// 0 means the source gives no colour. Only the range is checked, so a source row that has received
// texts of its own keeps the source's colours.
quint32 Grelha::corDaFonte(int r, int c) const { return daFonte(r) && c >= 0 && c < cols_ ? d_->fonte->corFundo(r, c) : 0; }

FonteLinhas* Grelha::Fonte() const { return d_->fonte.get(); }
int Grelha::PrimeiraDaFonte() const { return d_->fonteDe; }
int Grelha::FimDaFonte() const { return d_->fonteAte; }
bool Grelha::TextosProprios(int row) const { return row >= 0 && row < rows_ && linhas_[size_t(row)].textos; }

// For a source whose rows changed while their number did not: the made rows are only marked
// invalid, and each is made again when next read.
void Grelha::FonteMudou() {
  for (Impl::LinhaFeita& f : d_->feitas) f.linha = -1;
  changed();
}

namespace {
// A source given as a function: texts only.
class FonteFuncao : public FonteLinhas {
 public:
  explicit FonteFuncao(std::function<void(int, LinhaGrelha&)> f) : f_(std::move(f)) {}
  void linha(int row, LinhaGrelha& l) const override { f_(row, l); }

 private:
  std::function<void(int, LinhaGrelha&)> f_;
};
}  // namespace

// A view into it lives while a few other rows are made: callers that hold one across reads
// of other rows take a copy.
const LinhaGrelha& Grelha::linhaDaFonte(int r) const {
  // The slots are searched by row number, so painting the cells of one row makes that row once. On
  // a miss the slots are taken in turn.
  for (const Impl::LinhaFeita& f : d_->feitas)
    if (f.linha == r) return f.textos;
  Impl::LinhaFeita& f = d_->feitas[d_->proximaFeita++ % d_->feitas.size()];
  // Stays -1 while the source fills the slot: if linha() throws, a half-made row is not found
  // later as row r.
  f.linha = -1;
  f.textos.limpar();
  d_->fonte->linha(r, f.textos);
  f.linha = r;
  return f.textos;
}

// An empty function removes the source, as a null pointer does in setFonte.
void Grelha::setFonteLinhas(int primeira, int n, std::function<void(int row, LinhaGrelha& linha)> fonte) {
  setFonte(primeira, n, fonte ? std::make_shared<FonteFuncao>(std::move(fonte)) : nullptr);
}

// Any former source is dropped first. The range is cut to rows that exist: in a grid of 10 rows,
// first row 8 and n 5 give rows 8 and 9. Rows that already have texts of their own go on showing
// them.
void Grelha::setFonte(int primeira, int n, std::shared_ptr<FonteLinhas> fonte) {
  d_->largarFonte();
  primeira = std::clamp(primeira, 0, rows_);
  n = std::clamp(n, 0, rows_ - primeira);
  if (fonte && n > 0) {
    d_->fonte = std::move(fonte);
    d_->fonteDe = primeira;
    d_->fonteAte = primeira + n;
  }
  changed();
}

// Stores the source's rows as ordinary ones and lets the source go. It must come before rows are
// inserted, removed or moved one by one, because a source knows its rows only by number.
void Grelha::fixarFonte() {
  if (!d_->fonte) return;
  for (int r = d_->fonteDe; r < d_->fonteAte; ++r) {
    char*& t = linhas_[size_t(r)].textos;
    if (!t) t = blocoDaLinha([&](size_t k) { return d_->alocar(k); }, cols_, linhaDaFonte(r));
    // The source's colours become the cells' own, under any colour a cell has.
    for (int c = 0; c < cols_; ++c)
      if (const quint32 cor = d_->fonte->corFundo(r, c); cor && !estiloDe(r, c).back) {
        // A copy, because intern may move the pool that estiloDe's reference points into.
        Estilo e = estiloDe(r, c);
        e.back = cor;
        definirEstilo(r, c, d_->intern(e));
      }
  }
  d_->largarFonte();
}

// Rebuilds the row's whole block for one cell, so filling a row cell by cell copies it again each
// time; setLinha does it once. It does not call changed(), so setText can fill a range and ask for
// one repaint.
void Grelha::definirTexto(int r, int c, QStringView text) {
  if (!validCell(r, c)) return;
  char*& t = linhas_[size_t(r)].textos;
  // A row the source makes keeps its other cells.
  if (!t && daFonte(r)) t = blocoDaLinha([&](size_t k) { return d_->alocar(k); }, cols_, linhaDaFonte(r));
  const char* b = t;
  const int guardadas = b ? int(cabeca(b)->celulas) : 0;
  // Cells past the stored ones already read as empty, so there is nothing to write.
  if (text.isEmpty() && c >= guardadas) return;
  // The block grows just far enough: with 2 cells stored, a text for column 4 gives 5 cells, with
  // 2 and 3 empty.
  const int n = std::min(cols_, std::max(guardadas, c + 1));
  // b still points at the former block, from which the other cells are copied.
  t = construirBloco([&](size_t k) { return d_->alocar(k); }, n,
                     [&](int i) { return i == c ? QAnyStringView(text) : vistaBloco(b, i); });
  // Counted as dead only now that the new block no longer needs it; compaction after this may move
  // both kinds of block.
  if (b) d_->largar(tamanhoBloco(b));
  compactarSeCompensa();
}

quint32 Grelha::estiloIndice(int r, int c) const {
  if (!validCell(r, c)) return 0;
  const quint32* e = linhas_[size_t(r)].estilos;
  return e ? e[size_t(c)] : 0;
}

// Row and column must be valid, as they are not checked here. The array, one index per column, is
// made at the first non-zero style, so a plain row needs none; later styles overwrite it in place.
void Grelha::definirEstilo(int r, int c, quint32 i) {
  quint32*& e = linhas_[size_t(r)].estilos;
  if (!e) {
    if (i == 0) return;
    e = reinterpret_cast<quint32*>(d_->alocar(sizeof(quint32) * size_t(cols_)));
    std::fill(e, e + cols_, 0u);
  }
  e[size_t(c)] = i;
}

qint64 Grelha::RowData(int row) const {
  return row >= 0 && row < rows_ ? linhas_[size_t(row)].dado : 0;
}

// No changed(), as the number is not painted. It is part of the Linha, so it follows its row
// through sorts and removals.
void Grelha::setRowData(int row, qint64 dado) {
  if (row >= 0 && row < rows_) linhas_[size_t(row)].dado = dado;
}

// The size of the style array is taken from cols_, so this must run while cols_ still is the count
// the array was made with.
inline void Grelha::largarLinha(Linha& l) {
  if (l.textos) d_->largar(tamanhoBloco(l.textos));
  if (l.estilos) d_->largar(sizeof(quint32) * size_t(cols_));
  if (l.textos || l.estilos || l.dado) l = {};  // a row never written stays unwritten
}

// Copies the live blocks into fresh chunks once the dead space outweighs them.
void Grelha::compactarSeCompensa() {
  Impl& d = *d_;
  // 3 MiB handed out with 1 MiB alive leaves 2 MiB dead and is compacted; 5 MiB with 3 MiB alive
  // leaves the same 2 MiB dead and is not. Waiting for as many dead bytes as live ones keeps the
  // copying in proportion to the writing.
  if (d.entregues - d.vivos < std::max(d.vivos, Impl::kCompactarMinimo)) return;
  // Holds the old chunks until the function ends, since the live blocks are copied out of them
  // below.
  std::vector<Impl::Pedaco> velhos;
  velhos.swap(d.pedacos);
  d.recomecar();
  // The arrays must already have cols_ entries, so setCols stores the new count before it calls
  // this.
  const size_t bytesEstilos = sizeof(quint32) * size_t(cols_);
  for (Linha& l : linhas_) {
    if (l.textos) {
      const size_t n = tamanhoBloco(l.textos);
      char* p = d.alocar(n);
      std::memcpy(p, l.textos, n);
      l.textos = p;
    }
    if (l.estilos) {
      auto* p = reinterpret_cast<quint32*>(d.alocar(bytesEstilos));
      std::memcpy(p, l.estilos, bytesEstilos);
      l.estilos = p;
    }
  }
}


Grelha::Grelha(QWidget* parent)
    : QAbstractScrollArea(parent),
      backColor_(systemColor(kWindow)),
      foreColor_(systemColor(kWindowText)),
      backColorFixed_(systemColor(kButtonFace)),
      foreColorFixed_(systemColor(kButtonText)),
      backColorSel_(systemColor(kHighlight)),
      foreColorSel_(systemColor(kHighlightText)),
      backColorBkg_(systemColor(kAppWorkspace)),
      gridColor_(0xC0C0C0),
      gridColorFixed_(0x808080),
      d_(std::make_unique<Impl>()) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves come only while a button is down, and the resize cursor and MouseMove
  // need the others too.
  viewport()->setMouseTracking(true);
  // The scroll bars count columns and rows, not pixels, so a step of 1 is one whole column or row.
  horizontalScrollBar()->setSingleStep(1);
  verticalScrollBar()->setSingleStep(1);
  // The old control's design defaults.
  setCols(2);
  setRows(2);
  setFixedRows(1);
  setFixedCols(1);
}

// Defined here, where Impl is complete, as destroying the unique_ptr to it requires.
Grelha::~Grelha() = default;

// ---------------------------------------------------------------------------------------
// Shape

void Grelha::setRows(int n) {
  n = std::max(0, n);
  if (n == rows_) return;
  // The source keeps only the rows that remain: one on rows 4 to 9 has 4 and 5 left when the grid
  // shrinks to 6 rows, and is dropped when it shrinks to 3.
  d_->fonteAte = std::min(d_->fonteAte, n);
  if (d_->fonteAte <= d_->fonteDe) d_->largarFonte();
  // Rows dropped leave zero bytes behind them for the rows that may grow over them again,
  // or, dropping most of the room, give it back. Rows never written are only read here.
  const bool devolver = n < rows_ && size_t(n) < linhas_.capacity() / 2;
  for (int r = n; r < rows_; ++r) {
    Linha& l = linhas_[size_t(r)];
    if (l.textos || l.estilos) largarLinha(l);
    else if (l.dado && !devolver) l = {};
    if (!devolver) {
      if (rowHeight_[size_t(r)]) rowHeight_[size_t(r)] = 0;
      if (mergeRow_[size_t(r)]) mergeRow_[size_t(r)] = 0;
    }
  }
  linhas_.resize(size_t(n));
  rowHeight_.resize(size_t(n));
  mergeRow_.resize(size_t(n));
  if (devolver) {
    // resize to fewer elements keeps the capacity, so each vector is swapped with a copy that has
    // just the remaining rows.
    decltype(linhas_)(linhas_.begin(), linhas_.end()).swap(linhas_);
    decltype(rowHeight_)(rowHeight_.begin(), rowHeight_.end()).swap(rowHeight_);
    decltype(mergeRow_)(mergeRow_.begin(), mergeRow_.end()).swap(mergeRow_);
  }
  compactarSeCompensa();
  // After compactarSeCompensa, whose fresh start would set the chunk size back to 64 KiB.
  if (n >= kMuitasLinhas) d_->proximo = Impl::kMaiorPedaco;
  rows_ = n;
  fixedRows_ = std::min(fixedRows_, n);
  const int last = std::max(0, n - 1);
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
  // The inner max keeps the bounds of clamp in order when all rows are fixed: with 2 rows, both
  // fixed, last is 1 and the bounds are 2 and 2.
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, last));
  changed(true);
}

void Grelha::setCols(int n) {
  n = std::max(0, n);
  if (n == cols_) return;
  const int keep = std::min(n, cols_);
  auto alocar = [&](size_t k) { return d_->alocar(k); };
  for (Linha& l : linhas_) {
    // Only blocks that store more cells than will remain are rebuilt; in the others the new
    // columns already read as empty.
    if (const char* b = l.textos; b && int(cabeca(b)->celulas) > n) {
      l.textos = construirBloco(alocar, n, [&](int i) { return vistaBloco(b, i); });
      d_->largar(tamanhoBloco(b));
    }
    // A style array has exactly one entry per column, so each is replaced whatever the new count,
    // and dropped when the columns that stay hold only the default style.
    if (const quint32* e = l.estilos) {
      l.estilos = nullptr;
      if (std::any_of(e, e + keep, [](quint32 x) { return x != 0; })) {
        l.estilos = reinterpret_cast<quint32*>(alocar(sizeof(quint32) * size_t(n)));
        std::fill(l.estilos, l.estilos + n, 0u);
        std::copy(e, e + keep, l.estilos);
      }
      d_->largar(sizeof(quint32) * size_t(cols_));
    }
  }
  // New columns start with -1, the default width.
  colWidth_.resize(size_t(n), -1);
  colAlign_.resize(size_t(n), flexAlignGeneral);
  mergeCol_.resize(size_t(n), 0);
  cols_ = n;
  fixedCols_ = std::min(fixedCols_, n);
  const int last = std::max(0, n - 1);
  col_ = std::min(col_, last);
  colSel_ = std::min(colSel_, last);
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, last));
  compactarSeCompensa();
  changed(true);
}

void Grelha::setFixedRows(int n) {
  n = std::max(0, n);
  if (n > rows_) setRows(n);
  fixedRows_ = n;
  // setRows clamped topRow_ against the former fixed count; here it is pushed below the new fixed
  // rows, where the layout code expects it.
  topRow_ = std::max(topRow_, fixedRows_);
  changed(true);
}

void Grelha::setFixedCols(int n) {
  n = std::max(0, n);
  if (n > cols_) setCols(n);
  fixedCols_ = n;
  leftCol_ = std::max(leftCol_, fixedCols_);
  changed(true);
}

// "<A|>B;X|Y" makes two columns, A aligned left and B right, and writes X and Y in column 0 of
// rows 1 and 2, adding rows when there are too few. The captions are written only where there is a
// fixed row, or column, to hold them.
void Grelha::setFormatString(const QString& format) {
  formatString_ = format;
  const int semi = format.indexOf(u';');
  const QString colPart = semi < 0 ? format : format.left(semi);
  const QStringList caps = colPart.split(u'|');
  setCols(int(caps.size()));
  if (rows_ == 0) setRows(1);
  const QFontMetrics fm(font());
  for (int c = 0; c < int(caps.size()); ++c) {
    QString cap = caps[c];
    if (!cap.isEmpty()) {
      const QChar m = cap.at(0);
      int a = -1;
      if (m == u'<') a = flexAlignLeftCenter;
      else if (m == u'^') a = flexAlignCenterCenter;
      else if (m == u'>') a = flexAlignRightCenter;
      // The marker is cut from the caption. A caption without one leaves the column's alignment as
      // it was.
      if (a >= 0) {
        colAlign_[size_t(c)] = a;
        cap.remove(0, 1);
      }
    }
    if (fixedRows_ > 0) setTextMatrix(0, c, cap);
    // Every column gets a new width here: its caption in the grid's font plus 8 pixels, so widths
    // set earlier are lost.
    colWidth_[size_t(c)] = std::min(kMaxSizeTwips, pixelsToTwips(fm.horizontalAdvance(cap) + 4 * kTextPadPx));
  }
  if (semi >= 0) {
    const QStringList rowCaps = format.mid(semi + 1).split(u'|');
    if (rows_ < int(rowCaps.size()) + 1) setRows(int(rowCaps.size()) + 1);
    for (int i = 0; i < int(rowCaps.size()); ++i)
      if (fixedCols_ > 0) setTextMatrix(i + 1, 0, rowCaps[i]);
  }
  changed(true);
}

// ---------------------------------------------------------------------------------------
// Texts

QString Grelha::TextMatrix(int row, int col) const { return vista(row, col).toString(); }

void Grelha::setTextMatrix(int row, int col, const QString& text) {
  if (!validCell(row, col)) return;
  definirTexto(row, col, text);
  changed();
}

// Makes a single block for the whole row, replacing every text in it; the row's styles, height and
// data stay.
void Grelha::setLinha(int row, const LinhaGrelha& linha) {
  if (row < 0 || row >= rows_) return;
  char*& t = linhas_[size_t(row)].textos;
  const char* velho = t;
  t = blocoDaLinha([&](size_t k) { return d_->alocar(k); }, cols_, linha);
  // Only a replaced block leaves dead space, so a first fill of the rows skips the check.
  if (velho) {
    d_->largar(tamanhoBloco(velho));
    compactarSeCompensa();
  }
  changed();
}

void Grelha::setText(const QString& text) {
  if (fillStyle_ == 1) {
    for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
      for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c)
        definirTexto(r, c, text);
    changed();
  } else {
    setTextMatrix(row_, col_, text);
  }
}

void Grelha::AddItem(const QString& item, int index) {
  // Inserting renumbers the rows after it, and the source would then answer for the wrong ones.
  fixarFonte();
  // A negative index, or one past the last row, adds the row at the end.
  const int at = (index < 0 || index >= rows_) ? rows_ : std::max(index, 0);
  const QStringList parts = item.split(u'\t');
  Linha linha;
  linha.textos = construirBloco([&](size_t k) { return d_->alocar(k); }, std::min(cols_, int(parts.size())),
                                [&](int i) { return QAnyStringView(parts[i]); });
  linhas_.insert(linhas_.begin() + at, std::move(linha));
  rowHeight_.insert(rowHeight_.begin() + at, 0);
  mergeRow_.insert(mergeRow_.begin() + at, 0);
  ++rows_;
  changed(true);
}

void Grelha::RemoveItem(int index) {
  // Fixed rows are refused, so fixedRows_ needs no correction after a removal.
  if (index < fixedRows_ || index >= rows_) return;
  fixarFonte();
  largarLinha(linhas_[size_t(index)]);
  // The dropped row, zeroed, goes last and out, so its room stays zero.
  rowHeight_[size_t(index)] = 0;
  mergeRow_[size_t(index)] = 0;
  std::rotate(linhas_.begin() + index, linhas_.begin() + index + 1, linhas_.end());
  linhas_.pop_back();
  compactarSeCompensa();
  std::rotate(rowHeight_.begin() + index, rowHeight_.begin() + index + 1, rowHeight_.end());
  rowHeight_.pop_back();
  std::rotate(mergeRow_.begin() + index, mergeRow_.begin() + index + 1, mergeRow_.end());
  mergeRow_.pop_back();
  --rows_;
  const int last = std::max(0, rows_ - 1);
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, last));
  changed(true);
}

// Empties the cells but keeps the shape: row and column counts, sizes, column alignments and merge
// flags stay, while texts, cell formats, row data and the source go.
void Grelha::Clear() {
  d_->largarFonte();
  for (Linha& l : linhas_) largarLinha(l);
  compactarSeCompensa();
  d_->resetPool();
  changed();
}

// ---------------------------------------------------------------------------------------
// Current cell and view

void Grelha::setCurrent(int r, int c, bool extend) {
  if (!validCell(r, c)) return;
  if (extend) {
    if (r == rowSel_ && c == colSel_) return;
    rowSel_ = r;
    colSel_ = c;
  } else {
    // Both are worked out before row_ and col_ change. Choosing the current cell again while a
    // range is selected moves nothing but collapses the range, and then only SelChange is sent.
    const bool moved = r != row_ || c != col_;
    const bool selMoved = r != rowSel_ || c != colSel_;
    // Sent while row_ and col_ still name the cell being left; RowColChange and EnterCell come
    // once they name the new one, so handlers can read the current cell in each.
    if (moved) emit LeaveCell();
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    if (moved) {
      emit RowColChange();
      emit EnterCell();
    }
    if (!moved && !selMoved) return;
  }
  emit SelChange();
  changed();
}

// Goes through setCurrent without extending, so the selection collapses to one cell: for a range,
// set the row first and the selection's other end after it.
void Grelha::setRow(int r) {
  if (r >= 0 && r < rows_) setCurrent(r, col_ < cols_ ? col_ : 0, false);
}
void Grelha::setCol(int c) {
  if (c >= 0 && c < cols_) setCurrent(row_ < rows_ ? row_ : 0, c, false);
}
void Grelha::setRowSel(int r) {
  if (r < 0 || r >= rows_ || r == rowSel_) return;
  rowSel_ = r;
  emit SelChange();
  changed();
}
void Grelha::setColSel(int c) {
  if (c < 0 || c >= cols_ || c == colSel_) return;
  colSel_ = c;
  emit SelChange();
  changed();
}

void Grelha::setTopRow(int r) {
  // maxTopRow reads the running sums, so they must be current before the row is clamped.
  ensureLayout();
  r = std::clamp(r, fixedRows_, std::max(fixedRows_, maxTopRow()));
  if (r == topRow_) return;
  topRow_ = r;
  verticalScrollBar()->setValue(r);  // emits Scroll through scrollContentsBy
  changed();
}

void Grelha::setLeftCol(int c) {
  ensureLayout();
  // A column out of range is ignored, whereas setTopRow brings such a row into range.
  if (c < fixedCols_ || c >= cols_) return;
  c = std::min(c, std::max(fixedCols_, maxLeftCol()));
  if (c == leftCol_) return;
  leftCol_ = c;
  horizontalScrollBar()->setValue(c);
  changed();
}

// The pixel deltas are not used: the bars hold row and column numbers, so the new top row and left
// column are read from them and the whole viewport is painted again.
void Grelha::scrollContentsBy(int, int) {
  if (d_->inLayout) return;
  const int t = verticalScrollBar()->value();
  const int l = horizontalScrollBar()->value();
  topRow_ = std::clamp(t, fixedRows_, std::max(fixedRows_, rows_ - 1));
  leftCol_ = std::clamp(l, fixedCols_, std::max(fixedCols_, cols_ - 1));
  emit Scroll();
  viewport()->update();
}

// ---------------------------------------------------------------------------------------
// Sizes

int Grelha::ColWidth(int col) const {
  if (col < 0 || col >= cols_) return 0;
  // Stored as -1 while unset, so that 0 can mean a hidden column.
  const int w = colWidth_[size_t(col)];
  return w < 0 ? kDefaultColTwips : w;
}

// A negative width brings back the default, 0 hides the column, and column -1 sets them all.
void Grelha::setColWidth(int col, int twips) {
  const int v = twips < 0 ? -1 : std::min(twips, kMaxSizeTwips);
  if (col == -1) std::fill(colWidth_.begin(), colWidth_.end(), v);
  else if (col >= 0 && col < cols_) colWidth_[size_t(col)] = v;
  else return;
  changed(true);
}

// Heights are stored plus one, so that zero memory means default: 0 stands for 240 twips, 1 for a
// hidden row and 301 for 300 twips.
int Grelha::RowHeight(int row) const {
  if (row < 0 || row >= rows_) return 0;
  const int h = rowHeight_[size_t(row)] == 0 ? kDefaultRowTwips : rowHeight_[size_t(row)] - 1;
  // The minimum must not bring back a hidden row: with a minimum of 300 a row of 240 is shown as
  // 300, and one of 0 stays at 0.
  return h == 0 ? 0 : std::max(h, rowHeightMin_);
}

void Grelha::setRowHeight(int row, int twips) {
  const int v = twips < 0 ? 0 : std::min(twips, kMaxSizeTwips) + 1;
  if (row == -1) std::fill(rowHeight_.begin(), rowHeight_.end(), v);
  else if (row >= 0 && row < rows_) rowHeight_[size_t(row)] = v;
  else return;
  changed(true);
}

void Grelha::setRowHeightMin(int twips) {
  rowHeightMin_ = std::clamp(twips, 0, kMaxSizeTwips);
  changed(true);
}

int Grelha::ColAlignment(int col) const {
  return col >= 0 && col < cols_ ? colAlign_[size_t(col)] : flexAlignGeneral;
}

void Grelha::setColAlignment(int col, int alignment) {
  if (alignment < 0 || alignment > 9) return;
  if (col == -1) std::fill(colAlign_.begin(), colAlign_.end(), alignment);
  else if (col >= 0 && col < cols_) colAlign_[size_t(col)] = alignment;
  else return;
  changed();
}

// ---------------------------------------------------------------------------------------
// Cell format

const Grelha::Estilo& Grelha::estiloDe(int r, int c) const { return d_->pool[estiloIndice(r, c)]; }

// Styles are shared, so f works on a copy and the cell receives the index of the result; changing
// the pool's own entry would change every cell that uses it. With fillStyle_ 1 this covers the
// whole selection, otherwise only the current cell.
template <class F>
void Grelha::mudarEstilo(F&& f) {
  auto one = [&](int r, int c) {
    if (!validCell(r, c)) return;
    Estilo s = d_->pool[estiloIndice(r, c)];
    f(s);
    const quint32 i = d_->intern(s);
    definirEstilo(r, c, i);
  };
  if (fillStyle_ == 1) {
    for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
      for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) one(r, c);
  } else {
    one(row_, col_);
  }
  changed();
}

quint32 Grelha::CellBackColor() const {
  const quint32 b = estiloDe(row_, col_).back;
  return b ? b : corDaFonte(row_, col_);
}
void Grelha::setCellBackColor(quint32 ole) {
  // A listing colours many cells alike: the style a cell's style becomes is remembered.
  if (fillStyle_ == 0 && validCell(row_, col_)) {
    const quint32 antes = estiloIndice(row_, col_);
    auto& m = d_->ultimaCor;
    // The same starting style and the same colour must lead to the same index, so the copy and the
    // hash lookup of mudarEstilo are skipped.
    if (m.valido && m.antes == antes && m.cor == ole) {
      definirEstilo(row_, col_, m.depois);
      changed();
      return;
    }
    mudarEstilo([&](Estilo& s) { s.back = ole; });
    m = {true, antes, ole, estiloIndice(row_, col_)};
    return;
  }
  mudarEstilo([&](Estilo& s) { s.back = ole; });
}
quint32 Grelha::CellForeColor() const { return estiloDe(row_, col_).fore; }
void Grelha::setCellForeColor(quint32 ole) { mudarEstilo([&](Estilo& s) { s.fore = ole; }); }

QString Grelha::CellFontName() const {
  const Estilo& s = estiloDe(row_, col_);
  return s.fontName.isEmpty() ? font().family() : s.fontName;
}
void Grelha::setCellFontName(const QString& name) { mudarEstilo([&](Estilo& s) { s.fontName = name; }); }
double Grelha::CellFontSize() const {
  const Estilo& s = estiloDe(row_, col_);
  return s.fontSize > 0 ? s.fontSize : font().pointSizeF();
}
// A size that is not above 0 and below 1000, NaN included, is stored as 0 and so gives the grid's
// own size.
void Grelha::setCellFontSize(double points) {
  mudarEstilo([&](Estilo& s) { s.fontSize = points > 0 && points < 1000 ? points : 0; });
}
// Three states: -1 follows the grid's font, while a cell set to false stays light even in a bold
// grid. Italic and underline work alike.
bool Grelha::CellFontBold() const {
  const qint8 v = estiloDe(row_, col_).bold;
  return v < 0 ? font().bold() : v != 0;
}
void Grelha::setCellFontBold(bool on) { mudarEstilo([&](Estilo& s) { s.bold = on; }); }
bool Grelha::CellFontItalic() const {
  const qint8 v = estiloDe(row_, col_).italic;
  return v < 0 ? font().italic() : v != 0;
}
void Grelha::setCellFontItalic(bool on) { mudarEstilo([&](Estilo& s) { s.italic = on; }); }
bool Grelha::CellFontUnderline() const {
  const qint8 v = estiloDe(row_, col_).underline;
  return v < 0 ? font().underline() : v != 0;
}
void Grelha::setCellFontUnderline(bool on) { mudarEstilo([&](Estilo& s) { s.underline = on; }); }

int Grelha::CellAlignment() const {
  const qint8 a = estiloDe(row_, col_).align;
  return a >= 0 ? a : ColAlignment(col_);
}
void Grelha::setCellAlignment(int alignment) {
  if (alignment < 0 || alignment > 9) return;
  mudarEstilo([&](Estilo& s) { s.align = qint8(alignment); });
}
QPixmap Grelha::CellPicture() const { return estiloDe(row_, col_).picture; }
void Grelha::setCellPicture(const QPixmap& picture) { mudarEstilo([&](Estilo& s) { s.picture = picture; }); }
int Grelha::CellPictureAlignment() const {
  const qint8 a = estiloDe(row_, col_).picAlign;
  return a >= 0 ? int(a) : int(flexAlignLeftCenter);
}
void Grelha::setCellPictureAlignment(int alignment) {
  if (alignment < 0 || alignment > 8) return;
  mudarEstilo([&](Estilo& s) { s.picAlign = qint8(alignment); });
}

// ---------------------------------------------------------------------------------------
// Merging

void Grelha::setMergeCells(int v) {
  // 0 merges nothing, 1 joins equal neighbours freely, 2 restricts the joins across rows, 3 those
  // down columns and 4 both; any other value counts as 0.
  mergeCells_ = v >= 0 && v <= 4 ? v : 0;
  changed();
}
bool Grelha::MergeRow(int row) const { return row >= 0 && row < rows_ && mergeRow_[size_t(row)]; }
void Grelha::setMergeRow(int row, bool on) {
  if (row < 0 || row >= rows_) return;
  mergeRow_[size_t(row)] = on;
  changed();
}
bool Grelha::MergeCol(int col) const { return col >= 0 && col < cols_ && mergeCol_[size_t(col)]; }
void Grelha::setMergeCol(int col, bool on) {
  if (col < 0 || col >= cols_) return;
  mergeCol_[size_t(col)] = on;
  changed();
}

// Taken once per paint or query, so that the joining tests need not search the flags for every
// cell. When no row may merge, primeiraLinha is the row count, and likewise for columns.
Grelha::Fusao Grelha::fusao() const {
  Fusao f;
  f.modo = mergeCells_;
  // Only the restricted modes ask where merging starts.
  if (f.modo == 2 || f.modo == 4)
    f.primeiraLinha = int(std::find(mergeRow_.begin(), mergeRow_.end(), char(1)) - mergeRow_.begin());
  if (f.modo == 3 || f.modo == 4)
    f.primeiraColuna = int(std::find(mergeCol_.begin(), mergeCol_.end(), char(1)) - mergeCol_.begin());
  return f;
}

// Restricted across: the pair joins only where the same pair of the row above does, up to
// the first row that may merge.
bool Grelha::juntaNaLinha(const Fusao& f, int r, int c) const {
  // Tells whether cells c and c + 1 of row r are shown as one. A fixed and a scrolling column
  // never join, as they are painted in separate areas and only one of them scrolls.
  if (f.modo == 0 || c < 0 || c + 1 >= cols_ || (c < fixedCols_) != (c + 1 < fixedCols_)) return false;
  const bool restrita = f.modo == 2 || f.modo == 4;
  // Unrestricted, one pass decides. Restricted, with rows 1 to 3 allowed to merge, a pair in row 3
  // joins only if the pairs in rows 2 and 1 are equal as well, each within its own row; the walk
  // also ends at the first scrolling row.
  for (; r >= 0 && r < rows_; --r) {
    if (!mergeRow_[size_t(r)]) return false;
    // Both views come from one row, so reading the second cannot remake the row behind the first.
    const QAnyStringView t = vista(r, c);
    if (t.isEmpty() || !QAnyStringView::equal(t, vista(r, c + 1))) return false;
    if (!restrita || r <= f.primeiraLinha || (r - 1 < fixedRows_) != (r < fixedRows_)) return true;
  }
  return false;
}

bool Grelha::juntaNaColuna(const Fusao& f, int r, int c) const {
  if (f.modo == 0 || r < 0 || r + 1 >= rows_ || (r < fixedRows_) != (r + 1 < fixedRows_)) return false;
  const bool restrita = f.modo == 3 || f.modo == 4;
  // The same walk, towards the left: restricted, with columns 0 and 1 allowed to merge, equal
  // texts in column 1 of two rows join only if column 0 is equal in those rows too. This keeps
  // groups within their parent group.
  for (; c >= 0 && c < cols_; --c) {
    if (!mergeCol_[size_t(c)]) return false;
    const QAnyStringView t = vista(r, c);
    if (t.isEmpty() || !QAnyStringView::equal(t, vista(r + 1, c))) return false;
    if (!restrita || c <= f.primeiraColuna || (c - 1 < fixedCols_) != (c < fixedCols_)) return true;
  }
  return false;
}

// The run across the cell's row first; then the rows above and below whose run is the
// same columns join it where each of those columns may merge down. Every cell of a block
// finds the same block, so the blocks never overlap.
QRect Grelha::areaFundida(const Fusao& f, int r, int c) const {
  if (!validCell(r, c)) return {};
  // Empty cells never merge, so a blank area keeps its grid lines.
  if (f.modo == 0 || vista(r, c).isEmpty()) return QRect(c, r, 1, 1);
  int c0 = c, c1 = c;
  while (juntaNaLinha(f, r, c0 - 1)) --c0;
  while (juntaNaLinha(f, r, c1)) ++c1;
  // Row q must have exactly the run c0..c1, neither longer nor shorter. With "A A B" above "A A A"
  // the runs are two and three columns wide, so they stay two blocks and each block is a
  // rectangle.
  auto mesmaCorrida = [&](int q) {
    if (juntaNaLinha(f, q, c0 - 1) || juntaNaLinha(f, q, c1)) return false;
    for (int x = c0; x < c1; ++x)
      if (!juntaNaLinha(f, q, x)) return false;
    return true;
  };
  auto descem = [&](int q) {  // rows q and q + 1 over c0..c1
    for (int x = c0; x <= c1; ++x)
      if (!juntaNaColuna(f, q, x)) return false;
    return true;
  };
  int r0 = r, r1 = r;
  while (r0 > 0 && descem(r0 - 1) && mesmaCorrida(r0 - 1)) --r0;
  while (r1 + 1 < rows_ && descem(r1) && mesmaCorrida(r1 + 1)) ++r1;
  // x counts columns and y rows, and right and bottom are the last column and row of the block,
  // not one past them.
  return QRect(QPoint(c0, r0), QPoint(c1, r1));
}

QRect Grelha::AreaFundida(int row, int col) const { return areaFundida(fusao(), row, col); }

// ---------------------------------------------------------------------------------------
// Sort

void Grelha::setSort(int mode) {
  if (mode < flexSortGenericAscending || mode > flexSortStringDescending || cols_ == 0) return;
  // Without a selection over several rows, all the scrolling rows are sorted; otherwise only the
  // selected ones, and never the fixed rows.
  int r0 = fixedRows_, r1 = rows_ - 1;
  if (row_ != rowSel_) {
    r0 = std::max(fixedRows_, std::min(row_, rowSel_));
    r1 = std::min(rows_ - 1, std::max(row_, rowSel_));
  }
  if (r1 <= r0) return;
  // The selected columns are the keys, compared from left to right.
  const int k0 = std::clamp(std::min(col_, colSel_), 0, cols_ - 1);
  const int k1 = std::clamp(std::max(col_, colSel_), 0, cols_ - 1);
  // A source that keeps its rows as values sorts them itself, when the sort is of all its
  // rows and none shows texts of its own; the rows then move as it says.
  if (d_->fonte && r0 == d_->fonteDe && r1 == d_->fonteAte - 1 &&
      std::none_of(linhas_.begin() + r0, linhas_.begin() + r1 + 1, [](const Linha& l) { return l.textos; })) {
    std::vector<int> ordem;
    if (d_->fonte->ordenar(k0, k1, mode, ordem)) {
      const size_t n = size_t(r1 - r0 + 1);
      // The order is used only if it names each row exactly once: {2, 0, 1} is accepted, {0, 0, 1}
      // is not. With a repeated index two rows would share one block and another row would be
      // lost. When it is refused, the ordinary sort below runs.
      std::vector<bool> visto(n);
      const bool permutacao = ordem.size() == n && std::all_of(ordem.begin(), ordem.end(), [&](int i) {
        if (i < 0 || size_t(i) >= n || visto[size_t(i)]) return false;
        visto[size_t(i)] = true;
        return true;
      });
      if (permutacao) {
        // The source sorted its own values; this moves what the grid holds for those rows, such as
        // styles and heights, and the rows made before the sort are then forgotten.
        moverLinhas(r0, ordem);
        FonteMudou();
        changed(true);
        return;
      }
    }
  }
  // Whole rows move below: the rows a source makes are stored first.
  fixarFonte();
  const int n = r1 - r0 + 1, nk = k1 - k0 + 1;
  // The modes come in pairs, the even one descending.
  const bool desc = mode % 2 == 0;

  // Keys are made on first use: most comparisons are settled by the first column.
  // A key is (class, value): empty < number < text, so mixed columns still order strictly.
  struct Chave {
    qint8 kind = -1;  // -1 not made yet, 0 empty, 1 number, 2 text
    double num = 0;
    QByteArray bytes;
    std::optional<QCollatorSortKey> coll;
  };
  // Given its full size at once and never resized, so compare can hold a reference to one key
  // while the other is being made.
  std::vector<Chave> keys(size_t(n) * size_t(nk));
  QCollator collator(plat::locale());  // not the widget's own locale
  collator.setCaseSensitivity(Qt::CaseInsensitive);

  // i is a row's place before the sort. The rows do not move until the order is complete, so the
  // text can be read at any point during the sort.
  auto key = [&](int i, int k) -> const Chave& {
    Chave& ch = keys[size_t(i) * size_t(nk) + size_t(k)];
    if (ch.kind >= 0) return ch;
    const QString t = vista(r0 + i, k0 + k).toString();
    switch (mode) {
      case flexSortGenericAscending:
      case flexSortGenericDescending: {
        bool ok = false;
        const double v = t.isEmpty() ? 0 : parseNumber(t, &ok);
        // An empty cell gets a class of its own instead of counting as the number 0.
        if (t.isEmpty()) ch.kind = 0;
        else if (ok) {
          ch.kind = 1;
          ch.num = v;
        } else {
          ch.kind = 2;
          ch.coll = collator.sortKey(t);
        }
        break;
      }
      case flexSortNumericAscending:
      case flexSortNumericDescending:
        ch.kind = 1;
        // A text that is no number counts as 0, so "abc", "0" and an empty cell are equal and keep
        // their order.
        ch.num = parseNumber(t);
        break;
      case flexSortStringNoCaseAscending:
      case flexSortStringNoCaseDescending:
        ch.kind = 2;
        ch.coll = collator.sortKey(t);
        break;
      default:
        ch.kind = 2;
        // Compared byte by byte in the code page, so case counts and "Z" (0x5A) comes before "a"
        // (0x61).
        ch.bytes = cp1252::encode(t);
        break;
    }
    return ch;
  };
  const bool byBytes = mode == flexSortStringAscending || mode == flexSortStringDescending;
  auto compare = [&](int a, int b) {
    for (int k = 0; k < nk; ++k) {
      const Chave& x = key(a, k);
      const Chave& y = key(b, k);
      // Different classes settle the order without looking at the values, which were not even made
      // for the other class.
      if (x.kind != y.kind) return x.kind < y.kind ? -1 : 1;
      int c = 0;
      if (x.kind == 1) c = x.num < y.num ? -1 : (x.num > y.num ? 1 : 0);
      else if (x.kind == 2) c = byBytes ? (x.bytes < y.bytes ? -1 : (y.bytes < x.bytes ? 1 : 0))
                                        : x.coll->compare(*y.coll);
      if (c != 0) return c;
    }
    return 0;
  };
  std::vector<int> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  // Descending turns the whole comparison round, classes included, so in a generic sort texts come
  // first and empty cells last. Testing c > 0, not "not less", keeps the order strict and leaves
  // equal rows in their order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const int c = compare(a, b);
    return desc ? c > 0 : c < 0;
  });

  moverLinhas(r0, order);
  changed(true);
}

// ordem[i] is the row, counted from r0, that goes to r0 + i: {2, 0, 1} puts the third row first.
// It must name each row once.
void Grelha::moverLinhas(int r0, const std::vector<int>& ordem) {
  // Whole rows move: texts, formats, heights. Rows that hold nothing of their own (a
  // source's, never written) have nothing to move.
  const size_t n = ordem.size();
  const auto de = size_t(r0), ate = de + n;
  if (std::all_of(linhas_.begin() + qsizetype(de), linhas_.begin() + qsizetype(ate),
                  [](const Linha& l) { return !l.textos && !l.estilos && !l.dado; }) &&
      std::all_of(rowHeight_.begin() + qsizetype(de), rowHeight_.begin() + qsizetype(ate), [](int h) { return h == 0; }) &&
      std::all_of(mergeRow_.begin() + qsizetype(de), mergeRow_.begin() + qsizetype(ate), [](char m) { return m == 0; }))
    return;
  // The rows are gathered aside first, because writing them straight back would overwrite some
  // that are still to be read.
  std::vector<Linha> block(n);
  std::vector<int> heights(n);
  std::vector<char> merges(n);
  for (size_t i = 0; i < n; ++i) {
    const size_t from = size_t(r0 + ordem[i]);
    block[i] = linhas_[from];
    heights[i] = rowHeight_[from];
    merges[i] = mergeRow_[from];
  }
  std::move(block.begin(), block.end(), linhas_.begin() + r0);
  std::copy(heights.begin(), heights.end(), rowHeight_.begin() + r0);
  std::copy(merges.begin(), merges.end(), mergeRow_.begin() + r0);
}

// ---------------------------------------------------------------------------------------
// Look

void Grelha::setRedraw(bool on) {
  // While off, changed() still marks the layout stale but asks for no repaint. Turning it on
  // clears the pending mark and asks for one, whatever happened in between.
  redraw_ = on;
  if (on) {
    d_->updatePending = false;
    changed(true);
  }
}

// Colours do not alter sizes, so these setters repaint without a new layout.
#define CALV_GRELHA_COR(Setter, member) \
  void Grelha::Setter(quint32 ole) {   \
    member = ole;                      \
    changed();                         \
  }
CALV_GRELHA_COR(setBackColor, backColor_)
CALV_GRELHA_COR(setForeColor, foreColor_)
CALV_GRELHA_COR(setBackColorFixed, backColorFixed_)
CALV_GRELHA_COR(setForeColorFixed, foreColorFixed_)
CALV_GRELHA_COR(setBackColorSel, backColorSel_)
CALV_GRELHA_COR(setForeColorSel, foreColorSel_)
CALV_GRELHA_COR(setBackColorBkg, backColorBkg_)
CALV_GRELHA_COR(setGridColor, gridColor_)
CALV_GRELHA_COR(setGridColorFixed, gridColorFixed_)
#undef CALV_GRELHA_COR

void Grelha::setHighLight(int v) {
  // 0 never shows the selection, 1 does so always and 2 only while the grid has the focus; other
  // values count as 1.
  highLight_ = v >= 0 && v <= 2 ? v : 1;
  changed();
}
// 0 draws no focus rectangle, 1 a thin dotted one and 2 a solid one two pixels wide; other values
// count as 1.
void Grelha::setFocusRect(int v) {
  focusRect_ = v >= 0 && v <= 2 ? v : 1;
  changed();
}
// 0 selects a block of cells, 1 whole rows and 2 whole columns; other values count as 0.
void Grelha::setSelectionMode(int v) {
  selectionMode_ = v >= 0 && v <= 2 ? v : 0;
  changed();
}

// The stale mark is set even while redrawing is off, as positions may be asked for before the next
// paint. Calls made before that paint share one update().
void Grelha::changed(bool geometry) {
  if (geometry) d_->layoutDirty = true;
  if (redraw_ && !d_->updatePending) {
    d_->updatePending = true;
    viewport()->update();
  }
}

// ---------------------------------------------------------------------------------------
// Layout

int Grelha::rowPx(int r) const { return twipsToPixels(RowHeight(r)); }
int Grelha::colPx(int c) const { return twipsToPixels(ColWidth(c)); }

// Does nothing while the layout is current, or when reached again from its own scroll bar changes.
void Grelha::ensureLayout() const {
  if (!d_->layoutDirty || d_->inLayout) return;
  d_->layoutDirty = false;
  auto& rp = d_->rowPos;
  rp.resize(size_t(rows_) + 1);
  rp[0] = 0;
  for (int r = 0; r < rows_; ++r) rp[size_t(r) + 1] = rp[size_t(r)] + rowPx(r);
  auto& cp = d_->colPos;
  cp.resize(size_t(cols_) + 1);
  cp[0] = 0;
  for (int c = 0; c < cols_; ++c) cp[size_t(c) + 1] = cp[size_t(c)] + colPx(c);

  // The const readers call this, yet laying out must also bring the top row and left column back
  // into range: after rows are dropped or the window grows, they may lie past the last useful
  // position. The sums come first because maxTopRow reads them.
  auto* self = const_cast<Grelha*>(this);
  self->topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, maxTopRow()));
  self->leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, maxLeftCol()));
  d_->inLayout = true;
  QScrollBar* v = verticalScrollBar();
  v->setRange(fixedRows_, std::max(fixedRows_, maxTopRow()));
  // A page is the number of default-height rows that fit below the fixed ones: 336 pixels with a
  // fixed 16 and rows of 16 give 20. The Page keys use it too.
  v->setPageStep(std::max(1, (viewport()->height() - int(rp[size_t(fixedRows_)])) /
                                 std::max(1, twipsToPixels(kDefaultRowTwips))));
  // After setRange, as a scroll bar cuts a value to the range it has at that moment.
  v->setValue(topRow_);
  QScrollBar* h = horizontalScrollBar();
  h->setRange(fixedCols_, std::max(fixedCols_, maxLeftCol()));
  h->setPageStep(1);
  h->setValue(leftCol_);
  d_->inLayout = false;
}

// The first top row from which the last row is still shown in full. One fixed and ten scrolling
// rows of 20 pixels in a height of 100: 80 remain, the total is 220, so the first top at or past
// 140 is row 7, and rows 7 to 10 fill the view. A last row taller than the view becomes the top
// row itself.
int Grelha::maxTopRow() const {
  if (rows_ <= fixedRows_) return fixedRows_;
  const auto& rp = d_->rowPos;
  const qint64 avail = viewport()->height() - rp[size_t(fixedRows_)];
  const qint64 target = rp[size_t(rows_)] - avail;
  const auto it = std::lower_bound(rp.begin() + fixedRows_, rp.begin() + rows_, target);
  return std::min(int(it - rp.begin()), rows_ - 1);
}

int Grelha::maxLeftCol() const {
  if (cols_ <= fixedCols_) return fixedCols_;
  const auto& cp = d_->colPos;
  const qint64 avail = viewport()->width() - cp[size_t(fixedCols_)];
  const qint64 target = cp[size_t(cols_)] - avail;
  const auto it = std::lower_bound(cp.begin() + fixedCols_, cp.begin() + cols_, target);
  return std::min(int(it - cp.begin()), cols_ - 1);
}

namespace {
// Kept to half the int range, so that adding a cell's size to a position cannot overflow.
int clampInt(qint64 v) {
  return int(std::clamp<qint64>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}
// Index i with pos[i] <= v < pos[i+1] among [from, to), -1 if none.
int locate(const std::vector<qint64>& pos, int from, int to, qint64 v) {
  if (from >= to || v < pos[size_t(from)]) return -1;
  // upper_bound steps over entries of no size: with positions 0, 16, 16, 32 the pixel 16 finds
  // entry 2, not the hidden entry 1. The search includes pos[to], so a pixel past the last entry
  // gives i == to and is refused.
  const auto it = std::upper_bound(pos.begin() + from, pos.begin() + to + 1, v);
  const int i = int(it - pos.begin()) - 1;
  return i < to ? i : -1;
}
}  // namespace

// Needs a current layout. The scrolling rows are shifted so that topRow_ starts right under the
// fixed ones: with 20 fixed pixels, the top row at 140 and this one at 160, y is 40. Rows scrolled
// away get a y less than the fixed height.
int Grelha::rowY(int r) const {
  const auto& rp = d_->rowPos;
  if (r < fixedRows_) return clampInt(rp[size_t(r)]);
  return clampInt(rp[size_t(fixedRows_)] + rp[size_t(r)] - rp[size_t(topRow_)]);
}

int Grelha::colX(int c) const {
  const auto& cp = d_->colPos;
  if (c < fixedCols_) return clampInt(cp[size_t(c)]);
  return clampInt(cp[size_t(fixedCols_)] + cp[size_t(c)] - cp[size_t(leftCol_)]);
}

// The reverse of rowY: -1 above the viewport or below the last row.
int Grelha::rowAt(int y) const {
  ensureLayout();
  const auto& rp = d_->rowPos;
  if (y < 0) return -1;
  // Here the fixed rows cover whatever is scrolled behind them, so only they are searched.
  if (y < rp[size_t(fixedRows_)]) return locate(rp, 0, fixedRows_, y);
  return locate(rp, topRow_, rows_, y - rp[size_t(fixedRows_)] + rp[size_t(topRow_)]);
}

int Grelha::colAt(int x) const {
  ensureLayout();
  const auto& cp = d_->colPos;
  if (x < 0) return -1;
  if (x < cp[size_t(fixedCols_)]) return locate(cp, 0, fixedCols_, x);
  return locate(cp, leftCol_, cols_, x - cp[size_t(fixedCols_)] + cp[size_t(leftCol_)]);
}

// The cell alone, without its merged neighbours. It is empty for a hidden cell, and for a cell
// scrolled out of sight it lies outside the visible area.
QRect Grelha::cellRect(int row, int col) const {
  if (!validCell(row, col)) return {};
  ensureLayout();
  const int w = colPx(col), h = rowPx(row);
  if (w <= 0 || h <= 0) return {};
  return QRect(colX(col), rowY(row), w, h);
}

int Grelha::CellLeft() const {
  const QRect r = cellRect(row_, col_);
  // Measured from the widget's corner rather than the viewport's, so a frame around the grid is
  // included.
  return r.isEmpty() ? 0 : pixelsToTwips(viewport()->mapTo(this, r.topLeft()).x());
}

int Grelha::CellTop() const {
  const QRect r = cellRect(row_, col_);
  return r.isEmpty() ? 0 : pixelsToTwips(viewport()->mapTo(this, r.topLeft()).y());
}

void Grelha::ensureVisible(int r, int c) {
  ensureLayout();
  const auto& rp = d_->rowPos;
  if (r >= fixedRows_ && r < rows_) {
    if (r < topRow_) {
      setTopRow(r);
    } else {
      const qint64 avail = viewport()->height() - rp[size_t(fixedRows_)];
      // Scrolls down no further than needed for the row's lower edge to fit. In a height of 100
      // with 20 fixed and rows of 20, row 8 ends at 180, so the top must be at 100 or later, which
      // is row 5.
      const qint64 need = rp[size_t(r) + 1] - avail;
      if (need > rp[size_t(topRow_)]) {
        const auto it = std::lower_bound(rp.begin() + topRow_, rp.begin() + r + 1, need);
        // A row taller than the view is put at the top, so its beginning is what shows.
        setTopRow(std::min(int(it - rp.begin()), r));
      }
    }
  }
  const auto& cp = d_->colPos;
  if (c >= fixedCols_ && c < cols_) {
    if (c < leftCol_) {
      setLeftCol(c);
    } else {
      const qint64 avail = viewport()->width() - cp[size_t(fixedCols_)];
      const qint64 need = cp[size_t(c) + 1] - avail;
      if (need > cp[size_t(leftCol_)]) {
        const auto it = std::lower_bound(cp.begin() + leftCol_, cp.begin() + c + 1, need);
        setLeftCol(std::min(int(it - cp.begin()), c));
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Painting

bool Grelha::selected(int r, int c) const {
  if (highLight_ == 0 || (highLight_ == 2 && !hasFocus())) return false;
  if (r < fixedRows_ || c < fixedCols_) return false;
  const bool inRows = r >= std::min(row_, rowSel_) && r <= std::max(row_, rowSel_);
  const bool inCols = c >= std::min(col_, colSel_) && c <= std::max(col_, colSel_);
  switch (selectionMode_) {
    case 1: return inRows;
    case 2: return inCols;
    default:
      // The current cell alone shows only its focus rectangle.
      if (row_ == rowSel_ && col_ == colSel_) return false;
      return inRows && inCols;
  }
}

// Starts from the grid's font and applies only what the style sets.
const QFont& Grelha::fonteEstilo(quint32 si) const {
  auto& fonts = d_->fonts;
  // The pool may have grown since the last call. This resize can move the cached fonts, so the
  // returned reference must not be kept across a later call.
  if (fonts.size() < d_->pool.size()) fonts.resize(d_->pool.size());
  std::optional<QFont>& f = fonts[si];
  if (!f) {
    const Estilo& s = d_->pool[si];
    QFont q = font();
    if (!s.fontName.isEmpty()) q.setFamily(s.fontName);
    if (s.fontSize > 0) q.setPointSizeF(s.fontSize);
    if (s.bold >= 0) q.setBold(s.bold);
    if (s.italic >= 0) q.setItalic(s.italic);
    if (s.underline >= 0) q.setUnderline(s.underline);
    f = q;
  }
  return *f;
}

// CR LF counts as one break, a lone CR or LF as one each. "a", CR LF, LF, "b" gives three lines,
// the middle one empty, and an empty text gives one empty line.
QStringList Grelha::LinhasDoTexto(QStringView texto) {
  QStringList out;
  qsizetype a = 0;
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const char16_t ch = texto[i].unicode();
    if (ch != u'\r' && ch != u'\n') continue;
    out << texto.sliced(a, i - a).toString();
    if (ch == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
    a = i + 1;
  }
  out << texto.sliced(a).toString();
  return out;
}

namespace {
bool temQuebra(QStringView t) { return t.contains(u'\n') || t.contains(u'\r'); }
}  // namespace

QFont Grelha::fonteTexto(quint32 si, const QString& texto, int larguraPx, const QPaintDevice* d) const {
  const QFont& f = fonteEstilo(si);
  // A text wider than its cell (the face standing in for the design's is wider) is drawn
  // smaller rather than cut; of several lines, the widest decides.
  const QFontMetricsF fm(f, d);
  if (!temQuebra(texto)) {
    if (fm.horizontalAdvance(texto) <= larguraPx) return f;
    return fonteQueCabe(f, texto, larguraPx, d);
  }
  QString maisLarga;
  // Below any width, so the first line is taken even when it is empty.
  qreal maior = -1;
  for (const QString& l : LinhasDoTexto(texto))
    if (const qreal w = fm.horizontalAdvance(l); w > maior) {
      maior = w;
      maisLarga = l;
    }
  if (maior <= larguraPx) return f;
  return fonteQueCabe(f, maisLarga, larguraPx, d);
}

QFont Grelha::FonteTexto(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return font();
  return fonteTexto(estiloIndice(row, col), TextMatrix(row, col), TextWidth(row, col), viewport());
}

// Of a cell of several lines, each line on its own, joined with LF.
QString Grelha::TextoMostrado(int row, int col) const {
  // Takes the same steps as paintCells, first the font and then the cut of each line, because the
  // tool tip relies on it to know whether the cell shows its whole text. A change in one must be
  // made in the other.
  const QString texto = TextMatrix(row, col);
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return texto;
  const QFont f = FonteTexto(row, col);
  QStringList linhas = LinhasDoTexto(texto);
  for (QString& l : linhas) l = textoQueCabe(f, l, TextWidth(row, col), viewport());
  return linhas.join(u'\n');
}

int Grelha::TextWidth(int col) const {
  if (col < 0 || col >= cols_) return 0;
  return std::max(0, colPx(col) - 1 - 2 * kTextPadPx);  // as paintCells: one pixel of grid line
}

int Grelha::TextWidth(int row, int col) const {
  const QRect a = AreaFundida(row, col);
  if (a.isEmpty()) return 0;
  int px = 0;
  // A merged text has the room of all its columns: two of 64 pixels give 128 - 1 - 4 = 123.
  for (int c = a.left(); c <= a.right(); ++c) px += colPx(c);
  return std::max(0, px - 1 - 2 * kTextPadPx);
}

int Grelha::TextHeight(int row, int col) const {
  const QRect a = AreaFundida(row, col);
  if (a.isEmpty()) return 0;
  qint64 px = 0;
  for (int r = a.top(); r <= a.bottom(); ++r) px += rowPx(r);
  // Only the grid line is taken off; there is no padding above or below a text.
  return int(std::clamp<qint64>(px - 1, 0, std::numeric_limits<int>::max()));
}

namespace {
// The values 0 to 8 run down three columns: the third they fall in gives left, centre or right,
// and the remainder by 3 gives top, middle or bottom, so 7 is right and middle. The general
// alignment puts numbers on the right and other texts on the left.
Qt::Alignment qtAlign(int a, const QString& text) {
  if (a == flexAlignGeneral) a = isNumeric(text) ? flexAlignRightCenter : flexAlignLeftCenter;
  Qt::Alignment h = a <= 2 ? Qt::AlignLeft : (a <= 5 ? Qt::AlignHCenter : Qt::AlignRight);
  const int v = a % 3;
  return h | (v == 0 ? Qt::AlignTop : (v == 1 ? Qt::AlignVCenter : Qt::AlignBottom));
}
}  // namespace

void Grelha::paintCells(QPainter& p, const std::vector<int>& rows, const std::vector<int>& cols,
                        const QRect& clip) const {
  if (rows.empty() || cols.empty() || clip.isEmpty()) return;
  // Keeps scrolling cells that are partly out of view, and merged blocks that start off screen,
  // from painting over the fixed ones.
  p.setClipRect(clip);
  const Fusao f = fusao();
  // The block of the cell last met in each column and in this row: a cell within its left
  // or upper neighbour's block was painted with it, and its block is not sought again.
  std::vector<QRect> acima(f.modo != 0 ? cols.size() : 0);
  for (int r : rows) {
    QRect esquerda;
    for (size_t i = 0; i < cols.size(); ++i) {
      const int c = cols[i];
      // A copy: finding a merged block reads other rows, which may remake a source's rows.
      const QString t = vista(r, c).toString();
      int r0 = r, r1 = r, c0 = c, c1 = c;
      if (f.modo != 0) {
        // Passed on to acima as well, so that the next row finds the block above each of its
        // columns and not only above the first.
        if (esquerda.contains(c, r)) {
          acima[i] = esquerda;
          continue;
        }
        if (acima[i].contains(c, r)) {
          esquerda = acima[i];
          continue;
        }
        const QRect a = t.isEmpty() ? QRect(c, r, 1, 1) : areaFundida(f, r, c);
        esquerda = acima[i] = a;
        r0 = a.top(), r1 = a.bottom(), c0 = a.left(), c1 = a.right();
      }
      // Runs from the first column's left edge to the last one's right edge, even where the block
      // starts above or left of the view, so a merged text keeps its place while the grid scrolls.
      const QRect rect(colX(c0), rowY(r0), colX(c1) + colPx(c1) - colX(c0), rowY(r1) + rowPx(r1) - rowY(r0));
      if (rect.width() <= 0 || rect.height() <= 0) continue;
      // A merged cell takes the look of its first shown cell (a hidden key column may
      // start the run).
      int sr = r0, sc = c0;
      while (sc < c1 && colPx(sc) <= 0) ++sc;
      while (sr < r1 && rowPx(sr) <= 0) ++sr;
      const quint32 si = estiloIndice(sr, sc);
      const Estilo& s = d_->pool[si];
      const bool fixed = r0 < fixedRows_ || c0 < fixedCols_;
      const bool sel = !fixed && selected(r, c);
      // Order of the backgrounds: the selection, the cell's own colour, the source's, then that of
      // the fixed or the scrolling cells.
      const quint32 daFonte = s.back ? 0 : corDaFonte(sr, sc);
      const quint32 back =
          sel ? backColorSel_ : (s.back ? s.back : (daFonte ? daFonte : (fixed ? backColorFixed_ : backColor_)));
      const quint32 fore = sel ? foreColorSel_ : (s.fore ? s.fore : (fixed ? foreColorFixed_ : foreColor_));
      p.fillRect(rect, oleColor(back));

      // Leaves the last pixel column and row of the cell to the grid lines.
      const QRect inner = rect.adjusted(0, 0, -1, -1);
      p.save();
      p.setClipRect(inner.intersected(clip));
      if (!s.picture.isNull()) {
        const int pa = s.picAlign >= 0 ? int(s.picAlign) : int(flexAlignLeftCenter);
        const QSize ps = s.picture.deviceIndependentSize().toSize();
        const int x = pa <= 2 ? inner.left() : (pa <= 5 ? inner.center().x() - ps.width() / 2 + 1 : inner.right() - ps.width() + 1);
        const int y = pa % 3 == 0 ? inner.top() : (pa % 3 == 1 ? inner.center().y() - ps.height() / 2 + 1 : inner.bottom() - ps.height() + 1);
        p.drawPixmap(x, y, s.picture);
      }
      if (!t.isEmpty()) {
        QString texto = t;
        const QRect sala = inner.adjusted(kTextPadPx, 0, -kTextPadPx, 0);
        p.setFont(fonteTexto(si, texto, sala.width(), p.device()));
        p.setPen(oleColor(fore));
        const int a = s.align >= 0 ? s.align : ColAlignment(sc);
        if (!temQuebra(texto)) {
          // Comes after the font was chosen: what does not fit even in the smaller font is cut.
          // The alignment then looks at the cut text.
          texto = textoQueCabe(p.font(), texto, sala.width(), p.device());
          p.drawText(sala, int(qtAlign(a, texto)) | Qt::TextSingleLine, texto);
        } else {
          // Several lines, as a block placed by the alignment; what the row's height leaves
          // out is clipped.
          QStringList linhas = LinhasDoTexto(texto);
          for (QString& l : linhas) l = textoQueCabe(p.font(), l, sala.width(), p.device());
          texto = linhas.join(u'\n');
          p.drawText(sala, int(qtAlign(a, texto)), texto);
        }
      }
      // Brings back the clip of the whole area; under the inner one the grid lines would not show.
      // Each cell draws only its right and bottom line, so neighbours do not draw the same line
      // twice.
      p.restore();

      p.setPen(oleColor(fixed ? gridColorFixed_ : gridColor_));
      p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
      p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
      // The current cell may be any cell of a merged block, not just its first, so the block's
      // whole range is tested.
      if (focusRect_ > 0 && hasFocus() && row_ >= r0 && row_ <= r1 && col_ >= c0 && col_ <= c1 && !fixed) {
        QPen pen(oleColor(fore), focusRect_ == 2 ? 2 : 1, focusRect_ == 2 ? Qt::SolidLine : Qt::DotLine);
        p.setPen(pen);
        p.drawRect(inner.adjusted(1, 1, -1, -1));
      }
    }
  }
}

void Grelha::paintEvent(QPaintEvent*) {
  // Cleared before painting, so that a change from here on asks for a paint of its own.
  d_->updatePending = false;
  ensureLayout();
  QPainter p(viewport());
  const QRect all = viewport()->rect();
  p.fillRect(all, oleColor(backColorBkg_));
  const int fixedH = clampInt(d_->rowPos[size_t(fixedRows_)]);
  const int fixedW = clampInt(d_->colPos[size_t(fixedCols_)]);
  std::vector<int> fr, sr, fc, sc;
  for (int r = 0; r < fixedRows_; ++r)
    if (rowPx(r) > 0) fr.push_back(r);
  // Stops at the first row below the view, so the cost of a paint follows the window's height and
  // not the number of rows. Hidden rows are left out here, so paintCells does not start from one.
  for (int r = topRow_; r < rows_ && rowY(r) < all.height(); ++r)
    if (rowPx(r) > 0) sr.push_back(r);
  for (int c = 0; c < fixedCols_; ++c)
    if (colPx(c) > 0) fc.push_back(c);
  for (int c = leftCol_; c < cols_ && colX(c) < all.width(); ++c)
    if (colPx(c) > 0) sc.push_back(c);
  // The four areas do not overlap: scrolling cells, the fixed columns beside them, the fixed rows
  // above them and the corner.
  paintCells(p, sr, sc, QRect(fixedW, fixedH, all.width() - fixedW, all.height() - fixedH));
  paintCells(p, sr, fc, QRect(0, fixedH, fixedW, all.height() - fixedH));
  paintCells(p, fr, sc, QRect(fixedW, 0, all.width() - fixedW, fixedH));
  paintCells(p, fr, fc, QRect(0, 0, fixedW, fixedH));
}

void Grelha::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The room left for the rows has changed, and with it the furthest scroll position. If a scroll
  // bar shown by ensureLayout leads here, the nested call returns at once and the mark stays for
  // the next one.
  d_->layoutDirty = true;
  ensureLayout();
}

bool Grelha::viewportEvent(QEvent* e) {
  // The cached fonts were derived from the grid's font, so they are made again from the new one.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::Polish) d_->fonts.clear();
  if (e->type() == QEvent::ToolTip) {
    // A cell cut with "…" tells its whole text.
    const QPoint pos = static_cast<QHelpEvent*>(e)->pos();
    const int r = rowAt(pos.y()), c = colAt(pos.x());
    const QString texto = r >= 0 && c >= 0 ? TextMatrix(r, c) : QString();
    if (!texto.isEmpty() && TextoMostrado(r, c) != texto)
      QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), texto, viewport());
    else
      QToolTip::hideText();
    return true;
  }
  return QAbstractScrollArea::viewportEvent(e);
}

// ---------------------------------------------------------------------------------------
// Mouse and keys


int Grelha::resizeHandleAt(const QPoint& pos, bool& isColumn) const {
  ensureLayout();
  const int fixedH = clampInt(d_->rowPos[size_t(fixedRows_)]);
  const int fixedW = clampInt(d_->colPos[size_t(fixedCols_)]);
  // Bit 1 lets columns be resized from the fixed rows and bit 2 rows from the fixed columns; 3
  // allows both. Columns scrolled behind the fixed ones are skipped, as their edges are not on
  // show.
  if ((allowUserResizing_ & 1) && pos.y() < fixedH) {
    for (int c = 0; c < cols_; ++c) {
      if (colPx(c) <= 0 || (c >= fixedCols_ && c < leftCol_)) continue;
      const int right = colX(c) + colPx(c);
      if (std::abs(pos.x() - right) <= kResizeGripPx) {
        isColumn = true;
        return c;
      }
    }
  }
  if ((allowUserResizing_ & 2) && pos.x() < fixedW) {
    // Only the row under the pointer is tried, which spares a walk over all the rows on every
    // mouse move.
    const int r = rowAt(pos.y());
    if (r >= 0) {
      const int bottom = rowY(r) + rowPx(r);
      if (std::abs(pos.y() - bottom) <= kResizeGripPx) {
        isColumn = false;
        return r;
      }
    }
  }
  return -1;
}

void Grelha::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  // Stored before any signal is sent, so that handlers can ask which cell the mouse is on.
  mouseRow_ = rowAt(pos.y());
  mouseCol_ = colAt(pos.x());
  d_->pressed = true;
  bool isColumn = true;
  const int handle = e->button() == Qt::LeftButton ? resizeHandleAt(pos, isColumn) : -1;
  if (handle >= 0) {
    d_->resizeIndex = handle;
    d_->resizeColumn = isColumn;
    // A press on an edge starts a resize and leaves the current cell and the selection as they
    // are.
    d_->resizeOrigin = isColumn ? colX(handle) : rowY(handle);
  } else if (e->button() == Qt::LeftButton && mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_) {
    setCurrent(mouseRow_, mouseCol_, e->modifiers() & Qt::ShiftModifier);
    ensureVisible(mouseRow_, mouseCol_);
    d_->dragSelect = true;
  }
  // Sent after the current cell has moved, so a handler already sees the cell that was pressed.
  emit MouseDown(plat::botaoRato(e->button()), plat::estadoShift(e->modifiers()), pixelsToTwips(pos.x()),
                 pixelsToTwips(pos.y()));
}

void Grelha::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  mouseRow_ = rowAt(pos.y());
  mouseCol_ = colAt(pos.x());
  if (d_->resizeIndex >= 0) {
    // Never below 0: dragging past the start of the column or row hides it instead of giving a
    // negative size, which would mean the default.
    const int px = std::max(0, (d_->resizeColumn ? pos.x() : pos.y()) - d_->resizeOrigin);
    if (d_->resizeColumn) setColWidth(d_->resizeIndex, pixelsToTwips(px));
    else setRowHeight(d_->resizeIndex, pixelsToTwips(px));
  } else if (d_->dragSelect && (e->buttons() & Qt::LeftButton) && mouseRow_ >= fixedRows_ &&
             mouseCol_ >= fixedCols_) {
    setCurrent(mouseRow_, mouseCol_, true);
  } else if (!d_->pressed && allowUserResizing_) {
    bool isColumn = true;
    const int handle = resizeHandleAt(pos, isColumn);
    viewport()->setCursor(handle < 0 ? Qt::ArrowCursor : (isColumn ? Qt::SplitHCursor : Qt::SplitVCursor));
  }
  emit MouseMove(plat::botaoRato(e->buttons()), plat::estadoShift(e->modifiers()), pixelsToTwips(pos.x()),
                 pixelsToTwips(pos.y()));
}

void Grelha::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  // Read before the state is cleared: a drag that resized sends MouseUp but no Click.
  const bool wasResize = d_->resizeIndex >= 0;
  const bool wasPressed = d_->pressed;
  d_->pressed = false;
  d_->dragSelect = false;
  d_->resizeIndex = -1;
  emit MouseUp(plat::botaoRato(e->button()), plat::estadoShift(e->modifiers()), pixelsToTwips(pos.x()),
               pixelsToTwips(pos.y()));
  if (wasPressed && !wasResize) emit Click();
}

// The old sequence: MouseDown, MouseUp, Click, DblClick, MouseUp (no second press or Click).
void Grelha::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  mouseRow_ = rowAt(pos.y());
  mouseCol_ = colAt(pos.x());
  // The release that follows then finds no press and sends MouseUp without a second Click.
  d_->pressed = false;
  emit DblClick();
}

void Grelha::keyPressEvent(QKeyEvent* e) {
  e->accept();
  qint16 code = plat::codigoTecla(e);
  const qint16 shift = plat::estadoShift(e->modifiers());
  if (code != 0) {
    emit KeyDown(code, shift);
    if (code == 0) return;  // the handler consumed it
  }
  // With Shift the far corner of the selection moves and the current cell stays; without it the
  // current cell moves.
  const bool extend = shift & 1;
  int r = extend ? rowSel_ : row_, c = extend ? colSel_ : col_;
  ensureLayout();
  const int page = std::max(1, verticalScrollBar()->pageStep());
  // Walks from the given row until one with some height, so the keys step over hidden rows; -1
  // when there is none that way.
  auto visibleRow = [&](int from, int step) {
    for (int x = from; x >= fixedRows_ && x < rows_; x += step)
      if (rowPx(x) > 0) return x;
    return -1;
  };
  auto visibleCol = [&](int from, int step) {
    for (int x = from; x >= fixedCols_ && x < cols_; x += step)
      if (colPx(x) > 0) return x;
    return -1;
  };
  int nr = -1, nc = -1;
  switch (code) {
    case 38: nr = visibleRow(r - 1, -1); break;
    case 40: nr = visibleRow(r + 1, 1); break;
    case 37: nc = visibleCol(c - 1, -1); break;
    case 39: nc = visibleCol(c + 1, 1); break;
    // A page that lands on a hidden row looks back towards where it came from, so it never goes
    // further than a page. Both ends are held within the scrolling rows.
    case 33: nr = visibleRow(std::max(fixedRows_, r - page), 1); break;
    case 34: nr = visibleRow(std::min(rows_ - 1, r + page), -1); break;
    case 36: nr = visibleRow(fixedRows_, 1); break;
    case 35: nr = visibleRow(rows_ - 1, -1); break;
    default: break;
  }
  // A key that moved the cell sends no KeyPress. The direction it did not touch keeps its row or
  // column.
  if (nr >= 0 || nc >= 0) {
    if (nr < 0) nr = r;
    if (nc < 0) nc = c;
    setCurrent(nr, nc, extend);
    ensureVisible(nr, nc);
    return;
  }
  const QString t = e->text();
  if (!t.isEmpty()) {
    const char16_t u = t.at(0).unicode();
    // KeyPress carries a code of the Windows-1252 page: characters below 0x100 go as they are, the
    // rest are encoded, so the euro sign (U+20AC) is sent as 128. A 0 sends nothing.
    qint16 ascii = 0;
    if (u < 0x100) ascii = qint16(u);
    else {
      const QByteArray b = cp1252::encode(QString(t.at(0)));
      ascii = b.isEmpty() ? 0 : qint16(quint8(b.at(0)));
    }
    if (ascii != 0) emit KeyPress(ascii);
  }
}

void Grelha::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  // The focus rectangle, and the selection when highLight_ is 2, show only with the focus, so
  // gaining or losing it needs a repaint.
  viewport()->update();
}

void Grelha::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

}  // namespace plat
