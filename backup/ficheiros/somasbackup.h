#pragma once
// The checksum list a folder backup writes beside its "Backup.lst": each file's name,
// length and digest, so a restore knows a file is the one the backup wrote. A backup
// without it (made before, or on removable media) is checked by lengths.
#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QString>

#include <optional>

#include "backup/ficheiros/errosbackup.h"
#include "platform/estadocopias.h"
#include "platform/resumo.h"

namespace copias {

inline constexpr const char* kSomasBackup = plat::kSomasCopia;

struct SomaFicheiro {
  QString nome;
  qint64 tamanho = 0;
  QByteArray soma;  // hexadecimal digest
};

// The digest of a file's bytes fed in order: a plat::Resumo, or, to check a file against
// the list of a backup made by an earlier version (64 digits), the BLAKE2b-256 it wrote.
class SomaContinua {
 public:
  SomaContinua() = default;
  // A digest of the kind of `esperada`.
  static bool antiga(const QByteArray& esperada) { return esperada.size() == 64; }
  explicit SomaContinua(const QByteArray& como) {
    if (antiga(como)) antiga_.emplace(QCryptographicHash::Blake2b_256);
  }
  void juntar(const char* d, qint64 n) {
    if (antiga_) antiga_->addData(QByteArrayView(d, n));
    else resumo_.juntar(d, n);
  }
  QByteArray resultado() const { return antiga_ ? antiga_->result().toHex() : resumo_.resultado(); }

 private:
  plat::Resumo resumo_;
  std::optional<QCryptographicHash> antiga_;
};

// Whether `nome` is the record or the checksum list of a backup, in any letter case.
bool ficheiroDoRegisto(const QString& nome);

// The list's text: one line a file, digest, length, the name percent-encoded.
QByteArray textoSomas(const QList<SomaFicheiro>& somas);
// Writes the folder's list whole (a temporary file renamed over the old one, flushed).
FalhaFicheiro gravarSomas(const QString& pasta, const QList<SomaFicheiro>& somas);
// The folder's list; nullopt when it has none (*falha 53) or it cannot be read. Lines that
// are not well formed are left out. *lido: the path read (the name as the folder spells it).
std::optional<QList<SomaFicheiro>> lerSomas(const QString& pasta, FalhaFicheiro* falha = nullptr,
                                            QString* lido = nullptr);
// The lines of a list's text (those not well formed left out).
QList<SomaFicheiro> somasDoTexto(const QByteArray& texto);
// The entry for `nome` (exact spelling), or null.
const SomaFicheiro* procurarSoma(const QList<SomaFicheiro>& somas, const QString& nome);

}  // namespace copias
