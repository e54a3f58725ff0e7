#pragma once
// A folder's names, or why they cannot be had. A listing that fails is never an empty
// folder: QDir::entryList gives an empty list on EIO, EMFILE or ENOMEM, and a reader that
// takes it for a folder without files decides on nothing.
#include <QByteArray>

#include <vector>

namespace plat {

struct ListagemPasta {
  int erro = 0;                   // 0, or the system error of the open or of a read
  std::vector<QByteArray> nomes;  // every entry but "." and "..", as the system spells it
};

// The entries of the folder open as dirfd (read from a descriptor of its own, so dirfd's
// position is not moved).
ListagemPasta listarPasta(int dirfd);

// For tests: the n-th listing from now (1 the next) fails with err, once; nth < 0: every
// listing fails; 0 turns it off.
void failListingForTests(int nth, int err);

}  // namespace plat
