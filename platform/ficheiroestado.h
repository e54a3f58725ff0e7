#pragma once
// The files the program keeps as its own state (journal, lists, records, sums, marks) are
// read through here: a planted link, FIFO, device or huge file in their place must neither
// hang nor exhaust the program, and is refused by name instead.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cerrno>

namespace plat {

// The cap for a list or record of the program's own state; a journal names its own.
inline constexpr qint64 kLimiteEstado = qint64(4) << 20;

struct LeituraEstado {
  int erro = 0;      // 0, ENOENT (absent), ELOOP (a link), EINVAL (not a regular file),
                     // EFBIG (over the cap), or the system's error
  QByteArray bytes;  // the whole file, when erro is 0
  bool existe() const { return erro != ENOENT; }
  // The reason in the user's words ("é uma ligação simbólica", "não é um ficheiro normal" …).
  QString razao() const;
};

// Reads `caminho` whole: opened without following a link and without blocking, it must be a
// regular file of at most `limite` bytes. `dirfd` >= 0 reads `caminho` relative to that folder.
LeituraEstado lerFicheiroEstado(const QString& caminho, qint64 limite = kLimiteEstado, int dirfd = -1);

// At most a screenful of names, for a message: the first `maximo`, then a last line
// "… e mais N ficheiros." when there are more.
inline constexpr qsizetype kNomesNumEcra = 20;
QStringList limitarNomes(const QStringList& nomes, qsizetype maximo = kNomesNumEcra);
// The words of that last line for `mais` names left out: "e mais N ficheiros".
QString maisFicheiros(qsizetype mais);

}  // namespace plat
