#pragma once
// The texts the backup and restore windows show for a file or device error, the one
// mapping from system errors to those run-time numbers, and the size and free space of
// a volume.
#include <QFileDevice>
#include <QString>

#include "platform/ficheiroestado.h"

// The run-time numbers the backup and restore runs test and show.
namespace erros {
inline constexpr qint16 kNaoEncontrado = 53;    // file not found
inline constexpr qint16 kOcupado = 55;          // file already open / busy
inline constexpr qint16 kIO = 57;               // device I/O error
inline constexpr qint16 kExiste = 58;           // file already exists
inline constexpr qint16 kDiscoCheio = 61;       // no space left or quota reached
inline constexpr qint16 kPermissao = 70;        // permission denied or read-only medium
inline constexpr qint16 kNaoPreparado = 71;     // no medium, not mounted
inline constexpr qint16 kCaminho = 75;          // bad path or file not accessible
inline constexpr qint16 kPastaNaoExiste = 76;   // path not found
}  // namespace erros

namespace copias {

// "Erro Nº " + n and the row's text (40 rows, line breaks CR LF); a number outside the
// table gets one blank and `descricao`.
QString TextoErro(qint16 n, const QString& descricao = {});

// The run-time number of a system error (errno): ENOENT 53, EBUSY/ETXTBSY 55, EIO 57,
// EEXIST 58, ENOSPC/EDQUOT/EFBIG 61, EACCES/EPERM/EROFS 70, ENXIO/ENODEV/ENOMEDIUM 71,
// ENOTDIR/ENAMETOOLONG/ELOOP/EINVAL/EISDIR 75; anything else 57.
qint16 numeroErro(int errnoValue);
// The same for a QFile that failed: errno as the failure left it, else from its error kind.
qint16 numeroErro(const QFileDevice& f, int errnoValue);

// A failed step: its run-time number, the file and the system's reason.
struct FalhaFicheiro {
  qint16 numero = 0;  // 0: no failure
  QString ficheiro;
  QString razao;

  explicit operator bool() const { return numero != 0; }
  static FalhaFicheiro doErrno(int err, const QString& ficheiro);
};

// A state file refused or unreadable (plat::lerFicheiroEstado): one over its cap is a file the
// program does not accept (75), not a full disk; else as numeroErro.
FalhaFicheiro falhaEstado(const plat::LeituraEstado& l, const QString& caminho);

// Total size and free space in bytes of the volume that holds `caminho`; -1 when the path
// is on no ready volume, with the run-time number (71) in *erro.
qint64 TamanhoDisco(const QString& caminho, qint16* erro = nullptr);
qint64 EspacoLivreDisco(const QString& caminho, qint16* erro = nullptr);

}  // namespace copias
