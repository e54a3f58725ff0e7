#include "platform/listagempasta.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

int failListingAt = 0;
int failListingErr = 0;

// The error a test asked this listing to fail with; 0 for none.
int injectedListingFailure() {
  if (failListingAt < 0) return failListingErr;
  if (failListingAt > 0 && --failListingAt == 0) return failListingErr;
  return 0;
}

}  // namespace

ListagemPasta listarPasta(int dirfd) {
  ListagemPasta r;
  if (const int err = injectedListingFailure()) {
    r.erro = err;
    return r;
  }
  const int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    r.erro = errno;
    return r;
  }
  DIR* d = ::fdopendir(fd);
  if (!d) {
    r.erro = errno;
    ::close(fd);
    return r;
  }
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) {
      r.erro = errno;  // 0 at the end of the folder
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    r.nomes.emplace_back(e->d_name);
  }
  ::closedir(d);
  if (r.erro != 0) r.nomes.clear();
  return r;
}

namespace {

constexpr char16_t kByteAparte = 0xEF00;  // + the byte, for 0x80..0xFF

// The length of the well-formed UTF-8 sequence at p (shortest form, no surrogate, at most
// U+10FFFF, none of the characters that stand for a byte), or 0.
int sequenciaUtf8(const unsigned char* p, qsizetype resta) {
  const unsigned char c = p[0];
  if (c < 0x80) return 1;
  int n = 0;
  unsigned min2 = 0x80, max2 = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) min2 = 0xA0;
    if (c == 0xED) max2 = 0x9F;
    if (c == 0xEE) max2 = 0xBD;  // U+EF80..U+EFFF are EE BE xx and EE BF xx
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) min2 = 0x90;
    if (c == 0xF4) max2 = 0x8F;
  } else {
    return 0;
  }
  if (resta < n || p[1] < min2 || p[1] > max2) return 0;
  for (int i = 2; i < n; ++i)
    if ((p[i] & 0xC0) != 0x80) return 0;
  return n;
}

bool byteAparte(QChar c) { return c.unicode() >= kByteAparte + 0x80 && c.unicode() <= kByteAparte + 0xFF; }

}  // namespace

QString nomeDoSistema(const QByteArray& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  // Decoded here, sequence by sequence: QString::fromUtf8 drops a leading byte order mark,
  // and a name that begins with one is another file.
  QString r;
  r.reserve(n);
  qsizetype i = 0;
  while (i < n) {
    const int k = sequenciaUtf8(p + i, n - i);
    if (k == 0) {
      r += QChar(char16_t(kByteAparte + p[i++]));
      continue;
    }
    char32_t c = k == 1 ? p[i] : k == 2 ? p[i] & 0x1F : k == 3 ? p[i] & 0x0F : p[i] & 0x07;
    for (int m = 1; m < k; ++m) c = (c << 6) | (p[i + m] & 0x3F);
    if (c >= 0x10000) {
      r += QChar(QChar::highSurrogate(c));
      r += QChar(QChar::lowSurrogate(c));
    } else {
      r += QChar(char16_t(c));
    }
    i += k;
  }
  return r;
}

QByteArray nomeParaSistema(const QString& nome) {
  QByteArray r;
  r.reserve(nome.size());
  const qsizetype n = nome.size();
  qsizetype i = 0;
  while (i < n) {
    qsizetype j = i;
    while (j < n && !byteAparte(nome[j])) ++j;
    r += QStringView(nome).mid(i, j - i).toUtf8();
    if (j < n) r += char(nome[j++].unicode() - kByteAparte);
    i = j;
  }
  return r;
}

QString nomeParaMostrar(const QString& nome) {
  QString r = nome;
  for (QChar& c : r)
    if (byteAparte(c)) {
      const char16_t b = char16_t(c.unicode() - kByteAparte);
      c = b >= 0xA0 ? QChar(b) : QChar(QChar::ReplacementCharacter);
    }
  return r;
}

void failListingForTests(int nth, int err) {
  failListingAt = nth;
  failListingErr = err;
}

}  // namespace plat
