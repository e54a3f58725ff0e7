#pragma once
// The restore as logic: a set of removable media gathered into the staging folder, and the
// copy back of a backup's files into the program folder, whole or not at all.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/errosbackup.h"
#include "backup/ficheiros/registobackup.h"
#include "backup/ficheiros/suporte.h"

namespace copias {

// The diskette restore: gathers the set in the drive into the staging folder under the
// program folder, asking for each medium in turn and then for more while the bytes
// gathered are below the recorded total.
struct ResultadoLeitura {
  enum Fim {
    Completo,        // every recorded byte gathered
    BytesPerdidos,   // the totals differ: the problems panel
    SemCopia,        // the medium holds no "Backup.lst": message shown, run may start again
    Desistiu,        // Cancel at the prompt for the right medium: run may start again
    Abortado,        // "Carregamento de dados abortado..." shown
  };
  Fim fim = Abortado;
  qint64 carregados = 0;
  qint64 total = 0;
  QString pastaDisquete;  // the staging folder
  QStringList falhados;   // names refused or not gathered whole
};

struct ChamadasLeitura : ChamadasCopia {
  std::function<void(const RegBackupLst&)> registo;  // the record of the medium just checked
};

// After an OK to a prompt for medium d the run tells the medium (Suporte::suportePedido).
// progresso and ficheiroFeito get the bytes gathered; disco the number on the record;
// parar() stops after the current block with "Carregamento de dados abortado...".
ResultadoLeitura lerDisquetes(Suporte& suporte, const QString& pastaPrograma, const ChamadasLeitura& c);

// Joins the medium file `origem` to `destino` (created when missing, else appended to),
// adding each block's bytes to *carregados. Neither is opened through a link, and a source
// that is not a regular file is refused. A failed step goes to the error box (Retry
// repeats it); returns the failure on Cancel, or 18 when parar() stopped it. A failed close
// of `destino` cannot be repeated: it is told and returned. Empty on success.
FalhaFicheiro juntarPeca(const QString& origem, const QString& destino, qint64* carregados,
                         const ChamadasCopia& c);

// Why one file of a backup keeps the whole backup from being restored.
struct RecusaRestauro {
  QString nome;   // the bare name, in the backup folder (or the program folder, where said)
  QString razao;
};

// The copy back: the files `nomes` of `pastaOrigem` into the program folder, all or none.
//
// Before anything is written every file to restore is opened without following a link and
// must be a regular file; in a backup with a checksum list ("Backup.sum") each must be
// listed there, and every file the list names must be in the folder as a regular file of
// the length it gives; the list may name no file twice (in any case), and no two files may
// go to one file of the program folder (names that differ only in case). A backup bearing this program's mark but no checksum list is
// refused; one without the mark (as older versions wrote, and a set of media once gathered)
// is restored as it stands. Any such fault refuses the whole restore, each file named with
// its reason in `recusas`, and the program folder is left as it was.
//
// Then every file is copied beside its place and checked against its digest, all are
// flushed and put in place together through the save journal; a failure the user answers
// with Cancel (an unreadable checksum list, a digest that differs, a full disk) leaves every
// file of the program folder as it was. A failure while they are put in place that can
// neither finish nor undo it leaves the journal and the staged files (pendente) for the next
// start; one after every file is in is a restore done, its failure told. The backup's record and checksum list and the
// program's own state are never restored: they are left out and named in falhados.
// progresso gets the bytes staged so far, ficheiroFeito the entries done (a count).
struct ResultadoVolta {
  QStringList copiados;   // destination paths, as List1 lists them
  int ficheiros = 0;
  qint64 bytes = 0;
  QStringList falhados;   // names not copied
  bool recusado = false;  // the source folder is the program folder
  bool cancelado = false; // Cancel in the error box: nothing was restored
  bool pendente = false;  // put in place neither whole nor undone: the next start does one
  QList<RecusaRestauro> recusas;  // the backup is not sound: nothing was restored
};

// Removes the staged files (".restauro-*") a restore cut short left in the program folder,
// unless a journal of an unfinished commit is there.
void limparRestauro(const QString& pasta);

ResultadoVolta copiarDeVolta(const QString& pastaOrigem, const QStringList& nomes, const QString& pastaPrograma,
                             const ChamadasCopia& c);

// The message of a refused restore: the folder, then each file with its reason (a screenful
// at most).
QString textoRecusas(const QString& pastaOrigem, const QList<RecusaRestauro>& recusas);

}  // namespace copias
