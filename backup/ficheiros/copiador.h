#pragma once
// The copy runs of backup and restore as logic: the windows hand in callbacks for what
// the user sees and answers, and the runs move 32768-byte blocks through them.
//
// Backup: a file that does not fit on a medium goes on on the next one under the same
// name; the segment left on the full medium is cut back to whole blocks, so the segments
// joined in medium order give the file. The restore's runs are in restauro.h.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "backup/ficheiros/errosbackup.h"
#include "backup/ficheiros/registobackup.h"
#include "backup/ficheiros/suporte.h"

namespace copias {

inline constexpr qint64 kBlocoCopia = 32768;
// The block of a copy into or out of a folder: whole medium blocks, fewer calls.
inline constexpr qint64 kBlocoPasta = 32 * kBlocoCopia;
inline constexpr const char* kPastaDisquete = "Cópia de Diskette";

// What the runs ask of the window. Every callback may be left empty: an empty question
// or error box answers Cancel, the others do nothing.
struct ChamadasCopia {
  std::function<void(const QString&)> info;          // the panel's status line
  std::function<void(qint64 bytes)> progresso;       // bytes done in the run, after each block
  // Let window events through; called at most every 50 ms (when empty, the run processes
  // events itself at that rate).
  std::function<void()> ceder;
  std::function<bool(const QString&)> perguntar;     // OK/Cancel question; true for OK
  std::function<void(const QString&)> avisar;        // message with OK only
  std::function<bool(const QString&)> erro;          // error box Retry/Cancel; true for Retry
  std::function<void(int disco)> disco;              // number of the medium being written or read
  std::function<void(const QString& origem, const QString& destino)> ficheiro;  // file begun
  std::function<void(qint64 bytes)> ficheiroFeito;   // file ended, bytes done in the run
  std::function<bool()> parar;                       // restore: true stops after the current block
  // Media needed, from the room each medium takes (that of the medium in the drive).
  std::function<void(int discos, qint64 porSuporte)> estimativa;
};

// The text of the error box for a failed step: TextoErro, the file and the system's reason.
QString textoFalha(const FalhaFicheiro& f);

// One row of the backup list: the file's name and its full path.
struct ItemCopia {
  QString nome;
  QString origem;
};

struct ResultadoCopia {
  qint64 copiados = 0;       // bytes counted by the run
  qint64 totalBytes = 0;     // bytes the run set out to copy
  int discos = 0;            // media written (diskette run)
  bool cancelou = false;     // Cancel at a disk-full prompt: "Operação Cancelada..." was shown or due
  bool interrompido = false; // stopped from the error box: no end panel
  QStringList falhados;      // files whose copy ended early
  RegBackupLst registo;      // the record written (the first one)
  // The bytes counted differ from the total, or a file was not copied whole.
  bool bytesPerdidos() const;
};

inline constexpr const char* kTextoBytesPerdidos = "Problemas ao Copiar Ficheiros... Bytes perdidos...";
inline constexpr const char* kTextoOperacaoCancelada = "Operação Cancelada...";
inline constexpr const char* kTextoSemFicheiros =
    "Não há ficheiros para copiar: a cópia de segurança não foi feita.";

// The diskette backup: every file of `lista` onto the media of `suporte`, each medium with
// its "Backup.lst" (TotalBytes = totalBytes; TotalDiscos estimated from the free room of the
// first medium, `totalDiscos` when that is unknown, and the media really used on the last
// one). A medium that refuses a block or a new file as full is swapped; Cancel in the error
// box ends the run. Each medium is flushed once, when its part is written. A source is
// opened as the restore opens one (never through a link, never waiting on a FIFO, a regular
// file only), here and in the folder runs: any other is refused by name in the error box.
ResultadoCopia copiarParaDisquetes(Suporte& suporte, const QList<ItemCopia>& lista, qint16 totalDiscos,
                                   qint64 totalBytes, const ChamadasCopia& c);

// The folder backup (copiarParaPasta) and the recovery of folder backups cut short
// (RecuperarCopiasPasta) are in copiapasta.h.

// Whether two paths name the same folder: by device and inode when both exist, else by
// their resolved, cleaned spellings.
bool mesmaPasta(const QString& a, const QString& b);
// Whether two paths name the same existing file (device and inode).
bool mesmoFicheiro(const QString& a, const QString& b);
// A stored name that may be used inside a folder: not empty, ".", ".." and without "/" or "\".
bool nomeSeguro(const QString& nome);
// A path without its trailing separators ("/" stays).
QString semBarraFinal(const QString& p);
// What a folder that could not be listed is told with: the folder and the system's reason.
QString textoPastaIlegivel(const QString& pasta, int err);

// A file of a folder's listing: its name (its bytes kept, plat::nomeDoSistema), its full
// path and its length.
struct FicheiroLista {
  QString nome;
  QString caminho;
  qint64 tamanho = 0;
};

// The file pattern of both windows: wildcards separated by ";" ("*" any run of characters,
// "?" one; every other character, blanks, "," and "[" included, stands for itself), blanks
// around each one left out, letters matched without regard to case. A trailing ".*" also
// matches no extension at all, so "*.*" is every name. No pattern at all is "*.*".
bool CorrespondePadrao(const QString& nome, const QString& padroes);

// The regular files of `pasta` matching the patterns, sorted by name without regard to case:
// no dotfiles, links, folders or special files. Names keep their bytes, so a name that is not
// UTF-8 is listed and opened as it stands. A folder that cannot be listed (or a file of it
// measured) is no empty one: false in *ok, the folder and the system's reason in *erro, and
// an empty list.
std::vector<FicheiroLista> ListarFicheiros(const QString& pasta, const QString& padroes = QStringLiteral("*.*"),
                                           bool* ok = nullptr, QString* erro = nullptr);

}  // namespace copias

// The folder backup and its recovery, for the callers that know them from here.
#include "backup/ficheiros/copiapasta.h"
