/*
 * Recognises the names reserved for backup state, by prefix or by whole name in any case, and
 * joins that test with the journal's to find such a name in a relative path.
 */
#include "platform/estadocopias.h"

#include "platform/recordfile.h"

namespace plat {

bool isBackupStateName(const QString& name) {
  if (name.startsWith(QLatin1String(kPrefixoCopiaTemporaria), Qt::CaseInsensitive)) return true;
  for (const char* n : {kMarcaTrocaCopia, kMarcaPropriaCopia, kMarcaLevadasCopia, kRegistoCopia, kSomasCopia,
                        kMarcaCopiaDoPrograma, kTrocasPendentes, kCopiasPendentes})
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool isStateName(const QString& name) { return isProgramStateName(name) || isBackupStateName(name); }

qsizetype statePart(const QStringList& parts) {
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& p = parts[i];
    const bool registo = p.compare(QLatin1String(kRegistoCopia), Qt::CaseInsensitive) == 0 ||
                         p.compare(QLatin1String(kSomasCopia), Qt::CaseInsensitive) == 0 ||
                         p.compare(QLatin1String(kMarcaCopiaDoPrograma), Qt::CaseInsensitive) == 0;
    // With dados an ordinary name, Backup.lst gives 0, dados/Backup.lst gives -1 and dados/.troca
    // gives 1.
    if (isStateName(p) && (i == 0 || !registo)) return i;
  }
  return -1;
}

}  // namespace plat
