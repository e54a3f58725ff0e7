#pragma once
// The folder backup: into a numbered backup folder under the program folder, or into a
// folder the user chose, and the recovery at start of a run cut short.
//
// A chosen folder is the user's: the run writes only its own files there, each first as a
// hidden temporary of the run's own (".copia-<run>-<n>", created exclusively), and puts them
// under their names only once all are written and flushed and the run is marked committed
// in the program folder's record ".Copias-pendentes.lst". It never moves, renames or
// removes anything it did not write: the folder keeps its mode, the user's files, its
// subfolders and the files of an older backup that the new one does not have. A numbered
// folder is the program's own: the new one is written whole into ".copia-XXXXXX" beside it
// and exchanged with the older one.
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <sys/types.h>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/somasbackup.h"

namespace copias {

// For tests: where a run or a recovery stops, as a program killed there would (every
// file, every record line, every rename and flush is a step), and the file system's
// exchange turned off. The defaults run whole.
struct ParadasCopia {
  int pararDepoisDoPasso = 0;      // 0: never
  bool semRenameExchange = false;  // as on a file system without RENAME_EXCHANGE
  bool trocaDeVoltaRecusada = false;  // the exchange back after a failed flush refused, as by a failing disk
  std::function<void(int passo)> aoPasso = nullptr;  // after each step: a test changes the folders there
  // Out: the steps counted, whether the stop asked for was reached, and the step at which
  // a run into a chosen folder was committed (0: it was not).
  int passos = 0;
  bool parou = false;
  int passoDoCompromisso = 0;
};

// The content of the program's mark in every backup folder it writes.
inline constexpr const char* kConteudoMarcaCopia = "CALVENOR2017-COPIA 1\n";

// The folder backup into `destino`: uses up the next number of the sequence, copies the
// files, then the mark, the checksum list and "Backup.lst". Into the numbered folder of
// that number the new folder is written whole beside it and exchanged with the older one;
// into any other folder (it must exist: else error 76 in the error box) only the run's
// files are put in place, as above, once all are written. A name the run would replace
// that is not a plain file (a folder, a link, a FIFO) refuses the run before it writes, and
// so does one this user may not replace (podeSubstituirNaPasta) or a folder it may not
// write into (error 70). The run holds the folder for its whole length (a lock on the
// folder itself): a second run into it, from any program folder, is refused (error 55).
// Until the commit the older backup stays byte for byte; after it the next start ends
// what a kill left. A full disk is error 61 in the error box (Retry repeats the block,
// Cancel stops as a cancel). An empty list is refused (kTextoSemFicheiros). The caller
// refuses a destination that is the program folder (mesmaPasta) beforehand.
ResultadoCopia copiarParaPasta(const QString& pastaPrograma, const QString& destino,
                               const QList<ItemCopia>& lista, qint16 totalDiscos, qint64 totalBytes,
                               const ChamadasCopia& c, int* numeroUsado = nullptr,
                               ParadasCopia* paradas = nullptr);

// Whether the user `uid` may rename a file over an entry of `donoNome` in a folder of mode
// `modoPasta` owned by `donoPasta`, as the sticky bit rules it: in a sticky folder (a shared
// one, mode 1777) only the entry's owner, the folder's owner or root may.
bool podeSubstituirNaPasta(mode_t modoPasta, uid_t donoPasta, uid_t donoNome, uid_t uid);

// Ends the folder backups cut short: a committed run into a chosen folder is completed
// (its temporaries put under their names), one not committed loses its temporaries (only
// those its record names, each a plain file of one link); the swaps a version before this
// one recorded in ".Trocas-pendentes.lst" are finished or undone; the numbered folders'
// exchanges are ended and their temporary folders removed. What cannot be ended now stays
// recorded for the next start, but what only the user can end (a name taken, a place gone),
// which is told once with where it lies. A run is ended under its folder's lock (a folder
// another run holds waits), with its temporaries checked against the commit first, and
// never over a later backup that took its temporaries away; what is told of a folder follows
// a restore's check of it. Returns the text the user is told once (what was mended, a
// failure with its file and reason, at most a screenful of names, each as the windows show
// it); empty when nothing was mended. Every folder backup runs it first, and is refused only
// by what fails in its own folder. Written in recuperacao.cpp.
QString RecuperarCopiasPasta(const QString& pastaPrograma, ParadasCopia* paradas = nullptr);

// Used by the folder run: the files of `lista` copied by the run's rules (blocks, the error
// box, the progress), each into what `abrir` opens for its name; `pastaMostrada` + the name
// is what the window shows as the destination. Written in copiador.cpp beside the diskette run.
using AbrirNaPasta = std::function<std::unique_ptr<EscritaSuporte>(const QString& nome, FalhaFicheiro* falha)>;
struct CopiaDeFicheiros {
  ResultadoCopia resultado;
  QList<SomaFicheiro> somas;  // the files written whole: name, length, digest
};
CopiaDeFicheiros copiarFicheirosParaPasta(const QList<ItemCopia>& lista, qint16 totalDiscos, qint64 totalBytes,
                                          const ChamadasCopia& c, const QString& pastaMostrada,
                                          const AbrirNaPasta& abrir);

}  // namespace copias
