#pragma once
// The ending at start of the folder backups cut short, and the file steps it shares with the
// run (copiapasta.cpp): the record of the runs into chosen folders ".Copias-pendentes.lst",
// the lock on a chosen folder, the run's temporaries and their renames, the swaps of the
// version before and the numbered folders' exchange. Internal to the files layer: only its
// own sources include it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "backup/ficheiros/copiapasta.h"
#include "backup/ficheiros/errosbackup.h"
#include "backup/ficheiros/somasbackup.h"
#include "platform/estadocopias.h"

namespace copias::corridas {

// The stop points of a run or a recovery, for tests.
class Passos {
 public:
  explicit Passos(ParadasCopia* p) : p_(p) {}
  // One step done; true when a test asked to stop right here (nothing is cleaned up after).
  bool parar() {
    if (!p_) return false;
    ++p_->passos;
    if (p_->aoPasso && !p_->parou) p_->aoPasso(p_->passos);
    if (p_->pararDepoisDoPasso > 0 && p_->passos >= p_->pararDepoisDoPasso && !p_->parou) p_->parou = true;
    return p_->parou;
  }
  bool parou() const { return p_ && p_->parou; }
  void compromisso() {
    if (p_) p_->passoDoCompromisso = p_->passos + 1;
  }
  bool semExchange() const { return p_ && p_->semRenameExchange; }
  bool trocaDeVoltaRecusada() const { return p_ && p_->trocaDeVoltaRecusada; }

 private:
  ParadasCopia* p_;
};

inline const FalhaFicheiro kParadoEnsaio{erros::kIO, {}, QStringLiteral("Cópia parada (ensaio).")};

QString em(const QString& pasta, const char* nome);
FalhaFicheiro sincronizarPasta(const QString& pasta);
FalhaFicheiro sincronizarDescritor(int fd, const QString& mostrado);

// ---- the record of the runs into chosen folders (its lines in recuperacao.cpp) ----

struct Esperado {
  qint64 tamanho = 0;
  QByteArray soma;
};

struct CorridaRegistada {
  QByteArray id;                        // empty: the damaged lines no run can be told from
  QByteArray pasta;                     // empty: its first line was lost, nothing was written
  std::map<int, QByteArray> ficheiros;  // temporary n -> the name it goes to
  int confirmados = -1;                 // the count of the commit; -1 not committed
  QList<QByteArray> linhas;             // its lines as written
  bool identidade = false;              // the folder's device and inode are recorded
  quint64 dispositivo = 0, inode = 0;
  int contados = -1;                    // the count of its files the first line gives; -1 unknown
  std::vector<Esperado> esperados;      // what each temporary holds, by the commit
  std::optional<Esperado> anterior;     // the folder's "Backup.sum" at the commit (none: not known, or none there)
  bool inicialConhecida = false;        // the first line gives the folder's "Backup.sum" as the run began
  std::optional<Esperado> inicial;      // that "Backup.sum" (none: the folder held none)
  bool danificada = false;              // a damaged line may be its own
  bool calada = false;                  // damaged lines of no run, told by the runs they may be of
  bool cortadaNoInicio = false;         // its first write cut by a kill: it made no file
  bool inicioRasgado = false;           // known only by its first line, cut short
  bool identidadeLida = false;          // device and inode read from a damaged first line
  quint64 dispositivoLido = 0, inodeLido = 0;
};

QByteArray nomeTemporario(const QByteArray& corrida, int n);

// The runs of the record, in the order they began (the damaged lines no run can be told
// from, first, under an empty id). *falha: the record refused or unreadable; *rasgado: its
// last line was cut short.
std::vector<CorridaRegistada> lerRegisto(const QString& pastaPrograma, FalhaFicheiro* falha, bool* existe = nullptr,
                                         bool* rasgado = nullptr);

// Rewrites the record with the lines of `ficam` alone (none: the record goes), flushed.
// *retirado: the record is gone, though the program folder's flush may have failed.
FalhaFicheiro gravarRegisto(const QString& pastaPrograma, const std::vector<CorridaRegistada>& ficam,
                            bool* retirado = nullptr);

// The record open for the lines of one run: each line is flushed before the step it tells of.
class Registo {
 public:
  Registo() = default;
  Registo(const Registo&) = delete;
  Registo& operator=(const Registo&) = delete;
  ~Registo();
  FalhaFicheiro abrir(const QString& pastaPrograma);
  // A line that fails is cut off again, so that a Retry does not append to its torn part.
  // A cut that fails leaves the line perhaps whole: incerto() tells it.
  FalhaFicheiro escrever(const QList<QByteArray>& campos) { return escrever(QList<QList<QByteArray>>{campos}); }
  // Several lines written and flushed at once.
  FalhaFicheiro escrever(const QList<QList<QByteArray>>& linhas);
  bool incerto() const { return incerto_; }

 private:
  int fd_ = -1;
  bool incerto_ = false;
  QString pasta_, caminho_;
};

// Holds a chosen folder for a whole run, or for the start that ends a run cut short there: a
// lock on the folder's own descriptor, so no file is made there for it and a kill lets it go.
// Two runs into one folder would mix their files under one checksum list.
class TrancaPasta {
 public:
  TrancaPasta() = default;
  TrancaPasta(const TrancaPasta&) = delete;
  TrancaPasta& operator=(const TrancaPasta&) = delete;
  ~TrancaPasta();
  // A folder that cannot be opened yet is told by the run's own checks (and locked at the
  // next call; erroAbertura() says why); a file system without locks goes on unlocked, with
  // the folder still held open. Error 55 when another holds it. Every later step goes
  // through descritor(): the path may lead elsewhere by then.
  FalhaFicheiro trancar(const QString& alvo);
  int descritor() const { return fd_; }
  int erroAbertura() const { return erro_; }

 private:
  int fd_ = -1;
  int erro_ = 0;
};

// The entry of the folder `dirfd` named `nome` in any letter case (a file, not a folder),
// else `nome`: as entradaSemCaixa, by the folder's descriptor.
QByteArray nomeSemCaixa(int dirfd, const QByteArray& nome);

// ---- the file steps of a run and of its ending ----

// Puts the run's temporary `temp` under `nome` in the folder `dirfd`: over a plain file (an
// older backup's) or on a free name, never over anything else. 0, or the errno; *alheio: the
// name holds what is not the run's to replace.
int porNoLugar(int dirfd, const QByteArray& temp, const QByteArray& nome, bool* alheio);
QString razaoAlheio(int err);

// A temporary of the run: a plain file of one link (what the run created, nothing put in its place).
enum class Temporario { Falta, DaCorrida, Outro, Erro };
Temporario verTemporario(int dirfd, const QByteArray& nome, int* err);

// A path of the system as the user is shown it.
QString mostrar(const QByteArray& pasta, const QByteArray& nome = {});

// Removes the temporaries that runs other than `corrida` left in the folder `dirfd` (path
// `pasta`): ".copia-<run>-<n>", plain files of one link, the program's own. Their runs' ids go
// to *corridas, and the folder is flushed. A run removes them before its commit: from then on
// no older run cut short puts its files over the new backup, and the start that ends such a
// run finds its temporaries gone. A failure when one could not go (or the listing failed).
FalhaFicheiro removerTemporariosAlheios(int dirfd, const QByteArray& pasta, const QByteArray& corrida,
                                        QList<QByteArray>* corridas);

constexpr const char* kMarcaTroca = plat::kMarcaTrocaCopia;      // inside a whole new backup: the name it goes to
constexpr const char* kMarcaPropria = plat::kMarcaPropriaCopia;  // in every temporary folder a run makes
constexpr const char* kMarcaLevadas = plat::kMarcaLevadasCopia;  // the chosen folder's entries a run moved in
constexpr const char* kSufixoAntiga = plat::kSufixoCopiaAntiga;  // the old backup moved aside during a swap

void tirarMarcas(const QString& pasta);
// Writes a mark file into a folder of the run whole and flushed.
FalhaFicheiro gravarNaPasta(const QString& pasta, const char* nome, const QByteArray& b, bool exclusivo = false);
// Removes the entry `nome` of the folder `fd`, a folder with all it holds.
bool removerEntrada(int fd, const QByteArray& nome);
// Removes a numbered folder's run's temporary folder, the run's own mark last.
bool removerPastaDaCorrida(const QString& temp, Passos& passos);

// ---- the ending at start ----

struct EmEspera {
  QByteArray pasta;           // the run's folder
  QString dito;               // what was told of it
  bool substituivel = false;  // a new backup into that folder goes on and replaces it
  QByteArray id;
  FalhaFicheiro falha;        // what failed in that folder: it refuses a backup into it alone
};
using PastasEmEspera = std::vector<EmEspera>;

// Ends every run cut short: the runs into chosen folders of the record, the swaps of the
// version before wherever they are, then those in the program folder (where a swap goes only
// to a numbered backup folder), and removes the temporary folders no swap waits for. What
// cannot be ended yet stays recorded for the next start. *texto gets what the user is told
// once (empty when nothing was mended); *emEspera the folders of the runs that wait, each
// with what was told of it and what failed there. The failure is returned: with emEspera,
// only one that is no single folder's (the record, the program folder, a swap).
// `pastaSegura`: the descriptor of a folder the caller holds locked (-1: none); its runs are
// ended under that lock.
FalhaFicheiro recuperar(const QString& pastaPrograma, QString* texto, Passos& passos,
                        PastasEmEspera* emEspera = nullptr, int pastaSegura = -1);

}  // namespace copias::corridas
