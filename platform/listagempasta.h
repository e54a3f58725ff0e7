#pragma once
// A folder's names, or why they cannot be had. A listing that fails is never an empty
// folder: QDir::entryList gives an empty list on EIO, EMFILE or ENOMEM, and a reader that
// takes it for a folder without files decides on nothing.
#include <QByteArray>
#include <QString>

#include <vector>

namespace plat {

struct ListagemPasta {
  int erro = 0;                   // 0, or the system error of the open or of a read
  std::vector<QByteArray> nomes;  // every entry but "." and "..", as the system spells it
};

// The entries of the folder open as dirfd (read from a descriptor of its own, so dirfd's
// position is not moved).
ListagemPasta listarPasta(int dirfd);

// A name as the system spells it, as a text that gives the same bytes back: each byte that is
// not part of UTF-8 (a name from an old zip, in Latin-1) stands as U+EF80..U+EFFF, a private
// use character (so matching and case folding leave it alone); those characters spelt in
// UTF-8 stand byte by byte. QFile::decodeName would make it U+FFFD, the name of no file.
QString nomeDoSistema(const QByteArray& bytes);
// The bytes of a name or path read by nomeDoSistema (UTF-8 for any other text).
QByteArray nomeParaSistema(const QString& nome);
// A name read by nomeDoSistema as the user is shown it: a byte that is not UTF-8 as its
// Latin-1 letter (0xA0..0xFF), else as U+FFFD; for display only, never a name to open.
QString nomeParaMostrar(const QString& nome);

// For tests: the n-th listing from now (1 the next) fails with err, once; nth < 0: every
// listing fails; 0 turns it off.
void failListingForTests(int nth, int err);

}  // namespace plat
