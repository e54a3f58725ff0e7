#pragma once
// The record of every backup ("Backup.lst") and the sequence of the numbered backup
// folders ("fercopia.dbf" in the program folder).
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

#include "backup/ficheiros/errosbackup.h"
#include "platform/clock.h"
#include "platform/estadocopias.h"
#include "platform/record.h"

namespace copias {

inline constexpr const char* kBackupLst = plat::kRegistoCopia;
inline constexpr const char* kSequenciaCopias = "fercopia.dbf";
inline constexpr int kCopiasNaSequencia = 24;
// Bytes per diskette assumed by the estimate of diskettes needed.
inline constexpr qint64 kBytesPorDisquete = 1439971;

struct RegBackupLst {
  qint16 NumDisco = 0;     // diskette of the set, from 1; a folder backup writes 1
  qint16 Reservado = 0;    // always 0
  qint16 TotalDiscos = 0;  // diskettes estimated when the run started
  double TotalBytes = 0;   // bytes the run set out to copy (whole number)
  QString Data;            // "dd-mm-yyyy"
  QString Hora;            // "hh:mm"
};

inline constexpr auto kRegBackupLst = plat::makeLayout<RegBackupLst>(
    "RegBackupLst", 29,
    plat::field("NumDisco", 0, &RegBackupLst::NumDisco),
    plat::field("Reservado", 2, &RegBackupLst::Reservado),
    plat::field("TotalDiscos", 4, &RegBackupLst::TotalDiscos),
    plat::field("TotalBytes", 6, &RegBackupLst::TotalBytes),
    plat::field("Data", 14, 10, &RegBackupLst::Data),
    plat::field("Hora", 24, 5, &RegBackupLst::Hora));
static_assert(kRegBackupLst.contiguous());

// A record filled now (or at `agora`): Data always "dd-mm-yyyy", Hora "hh:mm".
RegBackupLst novoRegBackupLst(qint16 numDisco, qint16 totalDiscos, qint64 totalBytes,
                              const QDateTime& agora = plat::now());

// Diskettes needed for `bytes`: bytes / 1439971 rounded up, held to the 16-bit range.
qint16 estimativaDisquetes(qint64 bytes);
// Media needed for `bytes` when each takes `porSuporte` bytes (at least one block's worth).
qint16 estimativaSuportes(qint64 bytes, qint64 porSuporte);

// An existing entry of the folder named `nome` in any letter case, else the name as given:
// the files were named on a system that did not tell case apart.
QString entradaSemCaixa(const QString& pasta, const QString& nome);

// The path of the folder's record file: an existing spelling of "Backup.lst" in any
// letter case, else folder + "/Backup.lst".
QString caminhoBackupLst(const QString& pasta);

// Writes the record as record 1 of the folder's "Backup.lst" (length stays 29). Returns
// the failure (76 when the folder is missing) or an empty one.
FalhaFicheiro gravarBackupLst(const QString& pasta, const RegBackupLst& r);

// Reads record 1 of the folder's "Backup.lst" read-only, never creating it. nullopt when
// it is missing (*falha 53) or cannot be read.
std::optional<RegBackupLst> lerBackupLst(const QString& pasta, FalhaFicheiro* falha = nullptr);

// "Cópia de Segurança " + n formatted "00".
QString nomePastaCopia(int n);
// The program folder + "/" + nomePastaCopia(n).
QString pastaCopiaPadrao(const QString& pastaPrograma, int n);

// Record 1 of the sequence file in the program folder: the last folder backup, 0 when the
// file or the record is missing. Only reads; creates nothing. A file that is there and
// cannot be read (a FIFO, a link, a read error) also gives 0, with the failure in *falha.
int ultimaCopia(const QString& pastaPrograma, FalhaFicheiro* falha = nullptr);
// The next backup number: ultimaCopia + 1, 1 after 24 (or after a damaged value). Only reads.
int proximaCopia(const QString& pastaPrograma);
// Uses up the next number: writes it as record 1 and hoje's month as record 2 (16-bit
// tagged values, 128-byte records). Returns the number, or 0 with the failure in *falha: a
// sequence that cannot be read is not started again at 1 over the backup numbered so.
int avancarSequencia(const QString& pastaPrograma, const QDate& hoje = plat::today(),
                     FalhaFicheiro* falha = nullptr);

}  // namespace copias
