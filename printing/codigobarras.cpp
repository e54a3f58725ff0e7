/*
 * Encodes a numeric code as a string of bar and space modules, then paints that string one pixel
 * per module. The validation is done in modulos(), whose empty result makes imagem() return a null
 * picture. A 13-digit code gives 95 modules (3 + 42 + 5 + 42 + 3) and an 8-digit one 67 (3 + 28 +
 * 5 + 28 + 3); imagem() relies on this layout to find the guard bars.
 */
#include "printing/codigobarras.h"

#include <QFont>
#include <QPainter>

namespace codbar {
namespace {

const char* const kA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                            "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kParidade[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                   "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// Only set A is tabulated. Digit 0 is 0001101 in A, inverted 1110010 in C, then reversed 0100111
// in B; any letter other than A or C gives B.
QString conjunto(int d, char set) {
  QString a = QString::fromLatin1(kA[d]);
  if (set == 'A') return a;
  QString c;  // set C: set A inverted
  for (QChar ch : a) c += ch == u'1' ? u'0' : u'1';
  if (set == 'C') return c;
  std::reverse(c.begin(), c.end());  // set B: set C reversed
  return c;
}

bool soDigitos(const QString& s) {
  // ASCII digits only, since modulos() subtracts '0' to index the ten-entry tables.
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return !s.isEmpty();
}

}  // namespace

QString modulos(const QString& codigo) {
  if (!soDigitos(codigo)) return {};
  auto d = [&](int i) { return codigo.at(i).unicode() - u'0'; };
  QString m = QStringLiteral("101");
  if (codigo.size() == 13) {
    // The first digit gets no modules of its own: it selects the A/B sets of the next six, so 5
    // gives ABBAAB.
    const char* par = kParidade[d(0)];
    for (int i = 1; i <= 6; ++i) m += conjunto(d(i), par[i - 1]);
    m += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i) m += conjunto(d(i), 'C');
  } else if (codigo.size() == 8) {
    for (int i = 0; i < 4; ++i) m += conjunto(d(i), 'A');
    m += QStringLiteral("01010");
    for (int i = 4; i < 8; ++i) m += conjunto(d(i), 'C');
  } else {
    return {};
  }
  return m + QStringLiteral("101");
}

QImage imagem(const QString& codigo) {
  const QString m = modulos(codigo);
  if (m.isEmpty()) return {};
  QImage img(121, 84, QImage::Format_RGB32);
  img.fill(Qt::white);
  const bool ean13 = codigo.size() == 13;
  const int n = int(m.size());
  // Guard bars: start, centre and end patterns.
  const int centro = ean13 ? 45 : 31;
  // The centre pattern starts after 3 + 6 x 7 = 45 modules, or 3 + 4 x 7 = 31 for 8 digits.
  auto guarda = [&](int i) { return i < 3 || i >= n - 3 || (i >= centro && i < centro + 5); };
  QPainter p(&img);
  for (int i = 0; i < n; ++i) {
    if (m.at(i) != u'1') continue;
    const int x = 11 + i;
    p.fillRect(QRect(x, 20, 1, (guarda(i) ? 70 : 64) - 20), Qt::black);
  }
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(9);
  p.setFont(f);
  p.setPen(Qt::black);
  auto escrever = [&](int de, int ate, const QString& s) {
    p.drawText(QRect(11 + de, 64, ate - de, 14), Qt::AlignHCenter | Qt::AlignTop, s);
  };
  if (ean13) {
    p.drawText(QRect(0, 64, 11, 14), Qt::AlignRight | Qt::AlignTop, codigo.left(1));
    escrever(3, centro, codigo.mid(1, 6));
    escrever(centro + 5, n - 3, codigo.mid(7, 6));
  } else {
    escrever(3, centro, codigo.left(4));
    escrever(centro + 5, n - 3, codigo.mid(4, 4));
  }
  return img;
}

}  // namespace codbar
