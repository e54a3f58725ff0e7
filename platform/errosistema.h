#pragma once
// System errors (errno) as the program names them: its run-time error number and a reason
// in Portuguese. Every message that gives a system reason goes through here.
#include <QFileDevice>
#include <QString>

namespace plat {

// The run-time error number of a file that is no picture of the kinds the program reads,
// and its text as the error table gives it.
inline constexpr qint16 kErroFormatoFoto = 481;
inline constexpr const char* kTextoFormatoFoto =
    " - Formato de Foto Inválido... Intoduza fotos apenas do Tipo BMP,JPG,GIF,WMF,EMF";

// The run-time number of a system error: ENOENT 53, EBUSY/ETXTBSY 55, EIO 57, EEXIST 58,
// ENOSPC/EDQUOT/EFBIG 61, EACCES/EPERM/EROFS 70, ENXIO/ENODEV/ENOMEDIUM 71,
// ENOTDIR/ENAMETOOLONG/ELOOP/EINVAL/EISDIR 75; anything else 57.
qint16 numeroErroSistema(int err);

// The reason for a system error in Portuguese; the system's own text only for an error
// the program has no text for.
QString razaoSistema(int err);

// The program's own text for a system error; empty when it has none.
QString textoErroSistema(int err);

// A reason as a library gave it: the system's text of a known error becomes the program's
// text; any other text is kept as it is.
QString razaoEmPortugues(const QString& razao);

// The reason a QFile (or QSaveFile) failed, in Portuguese.
QString razaoFicheiro(const QFileDevice& f);

}  // namespace plat
