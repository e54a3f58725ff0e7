#include "platform/ordenacaolinhas.h"

#include <QCollator>

#include <xxhash.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/cp1252.h"
#include "platform/format.h"
#include "platform/locale.h"

namespace plat {

namespace {

// The locale's collation, case aside, with the order of its characters taken apart: each
// character that cp1252 holds gets the place of its first-level weight among theirs (case
// and accents aside: "a", "A" and "á" share one), 0 for one the collation ignores. Two
// texts whose characters' places differ are then mostly in the order of those places; the
// collation itself settles the rest and checks the order.
class Colacao {
 public:
  explicit Colacao(const QLocale& local) : local_(local.bcp47Name()), collator_(local) {
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<char16_t> letras;
    for (int b = 0; b < 256; ++b) {
      const char16_t c = cp1252::toUnicode(static_cast<unsigned char>(b));
      letras.push_back(c);
      if (c != char16_t(b)) letras.push_back(char16_t(b));  // the Latin-1 controls beside it
    }
    const QString ab = QStringLiteral("ab");
    std::vector<char16_t> pesadas;
    for (const char16_t c : letras) {
      const QString s(QChar{c});
      if (collator_.compare(s, QString()) == 0 && collator_.compare(u'a' + s + u'b', ab) == 0) {
        definir(c, 0);
        continue;
      }
      pesadas.push_back(c);
    }
    std::stable_sort(pesadas.begin(), pesadas.end(),
                     [&](char16_t x, char16_t y) { return collator_.compare(QString(QChar{x}), QString(QChar{y})) < 0; });
    int lugar = 0;
    for (size_t i = 0; i < pesadas.size(); ++i) {
      // Two characters of one first-level weight leave the order to the next character.
      const QString x(QChar{i ? pesadas[i - 1] : u' '}), y(QChar{pesadas[i]});
      if (i == 0 || collator_.compare(x + u'b', y + u'a') <= 0) ++lugar;
      if (lugar > kDesconhecido - 1) {
        valida_ = false;
        return;
      }
      definir(pesadas[i], quint8(lugar));
    }
    valida_ = true;
  }

  const QString& local() const { return local_; }
  const QCollator& collator() const { return collator_; }
  bool valida() const { return valida_; }

  static constexpr quint8 kDesconhecido = 255;
  quint8 lugar(char16_t c) const {
    if (c < 256) return lugares_[c];
    for (size_t i = 0; i < outras_.size(); ++i)
      if (outras_[i] == c) return lugaresOutras_[i];
    return kDesconhecido;
  }

  // The places of the first eight characters that count, in the bytes of a number from
  // the highest (none past the end: 0); `desconhecido` set when a character has none.
  quint64 prefixo(const QString& t, bool& desconhecido) const {
    quint64 k = 0;
    int n = 0;
    for (const QChar ch : t) {
      const quint8 l = lugar(ch.unicode());
      if (l == 0) continue;
      if (l == kDesconhecido) desconhecido = true;
      k |= quint64(l) << (56 - 8 * n);
      if (++n == 8) break;
    }
    return k;
  }
  // The places of every character that counts, appended to out.
  void juntarLugares(const QString& t, std::string& out) const {
    for (const QChar ch : t)
      if (const quint8 l = lugar(ch.unicode())) out.push_back(char(l));
  }

 private:
  void definir(char16_t c, quint8 l) {
    if (c < 256) {
      lugares_[c] = l;
      return;
    }
    outras_.push_back(c);
    lugaresOutras_.push_back(l);
  }

  QString local_;
  QCollator collator_;
  std::array<quint8, 256> lugares_{};
  std::vector<char16_t> outras_;
  std::vector<quint8> lugaresOutras_;
  bool valida_ = false;
};

// The collation of the program's locale, made again when the locale changed.
const Colacao& colacao() {
  thread_local std::optional<Colacao> c;
  if (!c || c->local() != locale().bcp47Name()) c.emplace(locale());
  return *c;
}

}  // namespace

quint64 resumoBytes(std::string_view bytes) { return XXH3_64bits(bytes.data(), bytes.size()); }

namespace {

// Whether parseNumber may read the text as a number: only digits, a minus, the separators
// and blanks (which it trims) can be in one.
bool podeSerNumero(const QString& t) {
  const QChar ponto = decimalSeparator(), grupo = groupSeparator();
  const QString grupoLocal = locale().groupSeparator();
  for (const QChar c : t) {
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || u == u'-' || c == ponto || c == grupo || c.isSpace()) continue;
    if (!grupoLocal.isEmpty() && c == grupoLocal.at(0)) continue;
    return false;
  }
  return true;
}

}  // namespace

std::vector<quint32> LugaresCelulas(size_t n, const std::function<void(size_t j, QString& t)>& texto,
                                    const std::function<void(size_t j)>& antecipar) {
  constexpr size_t kAvanco = 8;
  const Colacao& col = colacao();
  const QCollator& collator = col.collator();
  // Each cell's kind (0 empty, 1 number, 2 text) and a key in its kind's order: the number's,
  // or the places of a text's first eight characters.
  std::vector<quint8> tipo(n);
  std::vector<quint64> chave(n);
  bool porLugares = col.valida();
  QString t;
  for (size_t j = 0; j < n; ++j) {
    if (antecipar && j + kAvanco < n) antecipar(j + kAvanco);
    t.truncate(0);
    texto(j, t);
    if (t.isEmpty()) continue;
    bool ok = false;
    if (const double v = podeSerNumero(t) ? parseNumber(t, &ok) : 0; ok) {
      tipo[j] = 1;
      chave[j] = chaveNumero(v);
      continue;
    }
    bool desconhecido = false;
    tipo[j] = 2;
    chave[j] = col.prefixo(t, desconhecido);
    if (desconhecido) porLugares = false;
  }
  std::vector<quint32> ordem(n);
  std::iota(ordem.begin(), ordem.end(), 0u);
  std::sort(ordem.begin(), ordem.end(), [&](quint32 a, quint32 b) {
    if (tipo[a] != tipo[b]) return tipo[a] < tipo[b];
    if (chave[a] != chave[b]) return chave[a] < chave[b];
    return a < b;
  });
  const size_t inicioTextos = size_t(std::find_if(ordem.begin(), ordem.end(), [&](quint32 j) { return tipo[j] == 2; }) -
                                     ordem.begin());
  // Empty cells, then the numbers: equal values share a place. Then, for the texts, where
  // their first places change.
  std::vector<bool> muda(n);
  for (size_t i = 1; i < n; ++i) {
    const quint32 j = ordem[i], a = ordem[i - 1];
    muda[i] = tipo[j] != tipo[a] || chave[j] != chave[a];
  }
  // (A braced empty list would keep the room: assignment from a list only empties.)
  std::vector<quint64>().swap(chave);
  std::vector<quint8>().swap(tipo);
  std::vector<quint32> lugar(n);
  quint32 proximo = 0;
  for (size_t i = 0; i < inicioTextos; ++i) lugar[ordem[i]] = proximo += i > 0 && muda[i];
  const quint32 primeiroTexto = inicioTextos ? proximo + 1 : 0;

  // The texts, a run of alike first places at a time: the run sorted on all their places,
  // then by the collation; each text then against the one before it, which the collation
  // finds in order or equal (one place), or the order found on the places was wrong.
  bool emOrdem = porLugares;
  if (emOrdem) {
    struct Membro {
      size_t inicio, fim;  // its places in `lugares`
      quint32 j;
    };
    std::vector<QString> textos;
    std::vector<Membro> membros;
    std::string lugares;
    QString anterior;
    proximo = primeiroTexto;
    for (size_t a = inicioTextos; a < n && emOrdem;) {
      size_t b = a + 1;
      while (b < n && !muda[b]) ++b;
      const size_t m = b - a;
      if (textos.size() < m) textos.resize(m);
      membros.clear();
      lugares.clear();
      for (size_t i = 0; i < m; ++i) {
        textos[i].truncate(0);
        texto(ordem[a + i], textos[i]);
        if (m > 1) {
          const size_t inicio = lugares.size();
          col.juntarLugares(textos[i], lugares);
          membros.push_back({inicio, lugares.size(), quint32(i)});
        }
      }
      if (m > 1) {
        auto vista = [&](const Membro& x) { return std::string_view(lugares).substr(x.inicio, x.fim - x.inicio); };
        std::sort(membros.begin(), membros.end(), [&](const Membro& x, const Membro& y) {
          if (const int c = vista(x).compare(vista(y))) return c < 0;
          return collator.compare(textos[x.j], textos[y.j]) < 0;
        });
      }
      for (size_t i = 0; i < m && emOrdem; ++i) {
        const quint32 k = m > 1 ? membros[i].j : 0;
        if (a + i > inicioTextos) {
          const int c = collator.compare(anterior, textos[k]);
          emOrdem = c <= 0;
          proximo += c != 0;
        }
        lugar[ordem[a + k]] = proximo;
        anterior = textos[k];
      }
      // The run's rows in their new order.
      if (m > 1) {
        std::vector<quint32> deles(ordem.begin() + qsizetype(a), ordem.begin() + qsizetype(b));
        for (size_t i = 0; i < m; ++i) ordem[a + i] = deles[membros[i].j];
      }
      a = b;
    }
  }
  if (!emOrdem) {
    std::vector<QString> textos(n - inicioTextos);
    for (size_t i = inicioTextos; i < n; ++i) texto(ordem[i], textos[i - inicioTextos]);
    std::vector<quint32> porColacao(textos.size());
    std::iota(porColacao.begin(), porColacao.end(), 0u);
    std::stable_sort(porColacao.begin(), porColacao.end(),
                     [&](quint32 a, quint32 b) { return collator.compare(textos[a], textos[b]) < 0; });
    proximo = primeiroTexto;
    for (size_t i = 0; i < porColacao.size(); ++i) {
      if (i > 0 && collator.compare(textos[porColacao[i - 1]], textos[porColacao[i]]) != 0) ++proximo;
      lugar[ordem[inicioTextos + porColacao[i]]] = proximo;
    }
  }
  return lugar;
}

// ---------------------------------------------------------------------------------------

OrdenacaoColunas::OrdenacaoColunas(size_t linhas, bool descendente) : w_(linhas), desc_(descendente) {
  for (size_t i = 0; i < linhas; ++i) w_[i] = quint32(i);
  inicios_.assign(linhas / 64 + 1, 0);
  // Place 0 starts the one run; place n and those past it end it.
  inicios_[0] = 1;
  inicios_[linhas / 64] |= ~quint64(0) << (linhas % 64);
  empatadas_ = linhas > 1 ? linhas : 0;
}

void OrdenacaoColunas::separar() {
  size_t empatadas = 0;
  corridas([&](size_t a, size_t b) {
    quint64* w = w_.data();
    // The rows of a tied run are in their first order (every split so far kept it): on
    // (key, row) the sort is stable.
    if (desc_)
      for (size_t i = a; i < b; ++i) w[i] ^= quint64(~quint32(0)) << 32;
    if (b - a <= 16) {
      for (size_t i = a + 1; i < b; ++i)
        for (size_t k = i; k > a && w[k] < w[k - 1]; --k) std::swap(w[k], w[k - 1]);
    } else if (!std::is_sorted(w + a, w + b)) {
      if (b - a >= kCorridaLonga) porDigitos(a, b);
      else std::sort(w + a, w + b);
    }
    size_t inicio = a;
    for (size_t i = a + 1; i <= b; ++i) {
      if (i < b && w[i] >> 32 == w[i - 1] >> 32) continue;
      if (i < b) inicios_[i / 64] |= quint64(1) << (i % 64);
      if (i - inicio > 1) empatadas += i - inicio;
      inicio = i;
    }
  });
  empatadas_ = empatadas;
}

namespace {

// The values w[0..n-1] sorted on their bits below desvio + 8, which are all they differ
// in: a byte at a time from the highest, each byte's groups made by swapping the values
// into them where they lie (no room of their size), each group then on the next byte.
void porBytesEmLugar(quint64* w, size_t n, int desvio) {
  constexpr size_t kPoucos = 1024;
  if (n < kPoucos) return std::sort(w, w + n);
  std::array<size_t, 256> contas;
  for (;;) {
    contas.fill(0);
    for (size_t i = 0; i < n; ++i) ++contas[(w[i] >> desvio) & 0xff];
    // A byte they all share leaves them as they are.
    if (std::find(contas.begin(), contas.end(), n) == contas.end()) break;
    if (desvio == 0) return;
    desvio -= 8;
  }
  std::array<size_t, 256> proximo, fim;
  size_t soma = 0;
  for (size_t v = 0; v < 256; ++v) {
    proximo[v] = soma;
    fim[v] = soma += contas[v];
  }
  for (size_t v = 0; v < 256; ++v) {
    while (proximo[v] < fim[v]) {
      quint64 x = w[proximo[v]];
      size_t d = (x >> desvio) & 0xff;
      // Each value goes to its group's next free place and takes out the one there.
      while (d != v) {
        std::swap(x, w[proximo[d]++]);
        d = (x >> desvio) & 0xff;
      }
      w[proximo[v]++] = x;
    }
  }
  if (desvio == 0) return;
  size_t inicio = 0;
  for (size_t v = 0; v < 256; ++v) {
    if (contas[v] > 1) porBytesEmLugar(w + inicio, contas[v], desvio - 8);
    inicio += contas[v];
  }
}

}  // namespace

void OrdenacaoColunas::porDigitos(size_t a, size_t b) {
  // On the whole (key, row) value, which the rows' order within a key makes stable; from
  // the highest byte in which any two differ.
  quint64* w = w_.data() + a;
  const size_t n = b - a;
  quint64 difere = 0;
  for (size_t i = 1; i < n; ++i) difere |= w[i] ^ w[0];
  if (!difere) return;
  porBytesEmLugar(w, n, (63 - std::countl_zero(difere)) / 8 * 8);
}

void OrdenacaoColunas::ordem(std::vector<int>& ordem) const {
  ordem.resize(w_.size());
  for (size_t i = 0; i < w_.size(); ++i) ordem[i] = int(quint32(w_[i]));
}

}  // namespace plat
