/*
 * Gives the backup-record functions fixed results with no access to the disk: an empty record,
 * zero as the last copy, one as the next; only caminhoBackupLst() uses its argument, appending the
 * record's name to the folder.
 */
#include "backup/registobackup.h"

RegBackupLst novoRegBackupLst(qint16, qint16, qint64, const QDateTime&) { return {}; }
qint16 estimativaDisquetes(qint64) { return 0; }
QString caminhoBackupLst(const QString& pasta) { return pasta + QStringLiteral("/Backup.lst"); }
FalhaFicheiro gravarBackupLst(const QString&, const RegBackupLst&) { return {}; }
std::optional<RegBackupLst> lerBackupLst(const QString&, FalhaFicheiro*) { return std::nullopt; }
QString nomePastaCopia(int) { return {}; }
QString pastaCopiaPadrao(const QString&, int) { return {}; }
int ultimaCopia(const QString&) { return 0; }
int proximaCopia(const QString&) { return 1; }
int avancarSequencia(const QString&, const QDate&, FalhaFicheiro*) { return 0; }
