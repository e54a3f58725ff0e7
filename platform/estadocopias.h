#pragma once
// The names of the backups' own state. The platform knows them beside those of the save
// journal, so that no archive and no restore ever brings one into a folder of the program.
#include <QString>
#include <QStringList>

namespace plat {

// A backup run's temporary folder beside its place (".copia-XXXXXX"; the older backup
// moved aside during a swap adds ".antiga").
inline constexpr char kPrefixoCopiaTemporaria[] = ".copia-";
inline constexpr char kSufixoCopiaAntiga[] = ".antiga";
// The marks a run writes inside the folders of a swap: the place the folder goes to, the
// run's own mark (written with O_EXCL as the run makes the folder), and the names of a
// chosen folder's own entries that the run moved in.
inline constexpr char kMarcaTrocaCopia[] = ".troca";
inline constexpr char kMarcaPropriaCopia[] = ".calvenor2017-copia";
inline constexpr char kMarcaLevadasCopia[] = ".levadas";
// A backup's record and its checksum list.
inline constexpr char kRegistoCopia[] = "Backup.lst";
inline constexpr char kSomasCopia[] = "Backup.sum";
// The mark of a backup this program made (beside its record and checksum list): a backup
// that bears it and lacks its checksum list is refused, not restored unchecked.
inline constexpr char kMarcaCopiaDoPrograma[] = ".Backup.calvenor2017";
// In the program folder: the swaps into chosen folders that a run has begun and not ended
// (as the version before recorded them).
inline constexpr char kTrocasPendentes[] = ".Trocas-pendentes.lst";
// In the program folder: the runs into chosen folders begun and not ended, with the
// temporaries each one made there.
inline constexpr char kCopiasPendentes[] = ".Copias-pendentes.lst";

// Whether a bare name of the program folder is backup state: a temporary folder of a run, a
// swap's mark, a backup's record or checksum list, the pending swaps. Any case.
bool isBackupStateName(const QString& name);
// Program state of any kind in the program folder: the journal's (isProgramStateName) or
// the backups'.
bool isStateName(const QString& name);
// The index of the first part of a relative path that is program state, or -1. Below the
// top a backup's record and checksum list are the state of the backup folder they are in
// (a data set may carry a whole backup folder), not the program's.
qsizetype statePart(const QStringList& parts);

}  // namespace plat
