#pragma once
// A digest of bytes fed in pieces, to tell whether a file holds the bytes it was given: a
// copy torn, cut short or mixed up with another. XXH3 of 128 bits, written as 32 lowercase
// hex digits: it runs at the speed of memory, where a cryptographic hash would cost more
// than the copy it checks. It is no safeguard against a file forged on purpose.
#include <QByteArray>
#include <QByteArrayView>

namespace plat {

class Resumo {
 public:
  Resumo();
  ~Resumo();
  Resumo(const Resumo&) = delete;
  Resumo& operator=(const Resumo&) = delete;

  void juntar(const char* dados, qint64 n);
  void juntar(QByteArrayView b) { juntar(b.data(), b.size()); }
  // The digest of every byte fed so far (32 hex digits); feeding may go on after it.
  QByteArray resultado() const;

 private:
  struct Estado;
  Estado* e_;
};

inline constexpr qsizetype kDigitosResumo = 32;

// The digest of `b` at once.
QByteArray resumoDe(QByteArrayView b);

}  // namespace plat
