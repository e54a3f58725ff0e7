#include "backup/ficheiros/copiapasta.h"
#include "backup/ficheiros/passos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/errosistema.h"
#include "platform/estadocopias.h"
#include "platform/fdwrite.h"
#include "platform/ficheiroestado.h"
#include "platform/listagempasta.h"
#include "platform/recordfile.h"
#include "platform/resumo.h"

namespace copias {

namespace {

QString em(const QString& pasta, const char* nome) { return QDir(pasta).filePath(QString::fromLatin1(nome)); }

FalhaFicheiro sincronizarPasta(const QString& pasta) {
  const int err = plat::syncFolder(pasta);
  return err == 0 ? FalhaFicheiro{} : FalhaFicheiro::doErrno(err, pasta);
}

FalhaFicheiro sincronizarDescritor(int fd, const QString& mostrado) {
  const int err = plat::syncDescriptor(fd);
  // A file system that cannot flush a folder at all counts as done.
  return err == 0 || err == EINVAL ? FalhaFicheiro{} : FalhaFicheiro::doErrno(err, mostrado);
}

// The stop points of a run or a recovery, for tests.
class Passos {
 public:
  explicit Passos(ParadasCopia* p) : p_(p) {}
  // One step done; true when a test asked to stop right here (nothing is cleaned up after).
  bool parar() {
    if (!p_) return false;
    ++p_->passos;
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

const FalhaFicheiro kParadoEnsaio{erros::kIO, {}, QStringLiteral("Cópia parada (ensaio).")};

// ---- the record of the runs into chosen folders ----------------------------------------------
//
// ".Copias-pendentes.lst" in the program folder:
//   P <run> <folder> <dev> <inode> <count>   the run begins, into that folder (its path's bytes,
//                                            its device and inode) with that many files
//   F <run> <n> <name>    the run's temporary n (".copia-<run>-<n>") is for that name
//   C <run> <count> (<length> <digest>)...   every temporary written and flushed, each of
//                                            those bytes: the run is committed
// The P line and every F line are written and flushed at once, before the first file. Each
// field is percent-encoded and the line closed by the digest of what precedes it, as the
// save journal's lines are. A last line cut short by a kill is left out (its step never
// came); a whole line whose digest fails is damage, and no run it may belong to is decided
// on. The version before wrote "P <run> <folder>", an F line before each file and
// "C <run> <count>": still read.

QString caminhoRegisto(const QString& pastaPrograma) {
  return entradaSemCaixa(pastaPrograma, QString::fromLatin1(plat::kCopiasPendentes));
}

QByteArray nomeTemporario(const QByteArray& corrida, int n) {
  return QByteArray(plat::kPrefixoCopiaTemporaria) + corrida + '-' + QByteArray::number(n);
}

// A line as appended: it begins with a line break too, so that a line torn before it never
// swallows it (the empty lines are left out).
QByteArray linhaRegisto(const QList<QByteArray>& campos) {
  QByteArray l;
  for (const QByteArray& c : campos) l += c.toPercentEncoding() + ' ';
  return '\n' + l + plat::resumoDe(l) + '\n';
}

// Whether a line (without its line break) bears its own digest.
bool linhaVerificada(const QByteArray& linha) {
  const qsizetype fim = linha.lastIndexOf(' ');
  return fim >= 0 && linha.mid(fim + 1) == plat::resumoDe(QByteArrayView(linha).first(fim + 1));
}

// The folder a line that fails its digest seems to name (its third field, a full path), if any.
QByteArray pastaDaLinha(const QByteArray& linha) {
  const QList<QByteArray> campos = linha.split(' ');
  if (campos.size() < 4 || campos[0] != "P") return {};
  const QByteArray p = QByteArray::fromPercentEncoding(campos[2]);
  return p.startsWith('/') ? p : QByteArray();
}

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
  bool danificada = false;              // a damaged line may be its own
  bool calada = false;                  // damaged lines of no run, told by the runs they may be of
  bool cortadaNoInicio = false;         // its first write cut by a kill: it made no file
};

// The runs of the record, in the order they began (the damaged lines no run can be told
// from, first, under an empty id). *falha: the record refused or unreadable; *rasgado: its
// last line was cut short.
std::vector<CorridaRegistada> lerRegisto(const QString& pastaPrograma, FalhaFicheiro* falha, bool* existe = nullptr,
                                         bool* rasgado = nullptr) {
  *falha = {};
  if (rasgado) *rasgado = false;
  const QString caminho = caminhoRegisto(pastaPrograma);
  const plat::LeituraEstado l = plat::lerFicheiroEstado(caminho);
  if (existe) *existe = l.existe();
  if (l.erro == ENOENT) return {};
  if (l.erro) {
    *falha = falhaEstado(l, caminho);
    return {};
  }
  std::vector<CorridaRegistada> r;
  static const QRegularExpression id(QStringLiteral("^[0-9a-f]{32}$"));
  auto corrida = [&](const QByteArray& k) {
    auto it = std::find_if(r.begin(), r.end(), [&](const CorridaRegistada& c) { return c.id == k; });
    if (it != r.end()) return it;
    CorridaRegistada c;
    c.id = k;
    r.push_back(c);
    return r.end() - 1;
  };
  QList<QByteArray> danificadas;
  QByteArray ultima;  // the run of the last whole line
  bool cortado = false;
  const QList<QByteArray> linhas = l.bytes.split('\n');
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const QByteArray& linha = linhas[i];
    if (linha.isEmpty()) continue;
    if (!linhaVerificada(linha)) {
      // The last line, unclosed, was cut by a kill as it was written, unless it is whole
      // with its line break changed.
      if (i + 1 == linhas.size() && !linhaVerificada(linha.chopped(1))) {
        cortado = true;
      } else {
        danificadas << linha + '\n';
      }
      continue;
    }
    QList<QByteArray> campos = linha.left(linha.lastIndexOf(' ')).split(' ');
    for (QByteArray& c : campos) c = QByteArray::fromPercentEncoding(c);
    if (campos.size() < 3 || !id.match(QString::fromLatin1(campos[1])).hasMatch()) {
      danificadas << linha + '\n';
      continue;
    }
    auto it = corrida(campos[1]);
    bool ok = false, ok2 = false, ok3 = false;
    if (campos[0] == "P" && campos.size() == 3 && campos[2].startsWith('/')) {
      it->pasta = campos[2];
    } else if (campos[0] == "P" && campos.size() == 6 && campos[2].startsWith('/')) {
      it->pasta = campos[2];
      it->dispositivo = campos[3].toULongLong(&ok);
      it->inode = campos[4].toULongLong(&ok2);
      it->contados = campos[5].toInt(&ok3);
      it->identidade = ok && ok2;
      if (!ok || !ok2 || !ok3 || it->contados < 0) it->danificada = true;
    } else if (campos[0] == "F" && campos.size() == 4) {
      const int n = campos[2].toInt(&ok);
      if (!ok || n < 0 || !nomeSeguro(plat::nomeDoSistema(campos[3]))) it->danificada = true;
      else it->ficheiros[n] = campos[3];
    } else if (campos[0] == "C" && campos.size() >= 3 && campos.size() % 2 == 1) {
      const int n = campos[2].toInt(&ok);
      if (!ok || n < 0) {
        it->danificada = true;
      } else {
        it->confirmados = n;
        for (qsizetype j = 3; j + 1 < campos.size(); j += 2)
          it->esperados.push_back({campos[j].toLongLong(), campos[j + 1]});
        if (!it->esperados.empty() && it->esperados.size() != size_t(n)) it->danificada = true;
      }
    } else {
      it->danificada = true;
    }
    it->linhas << linha + '\n';
    ultima = it->id;
  }
  for (CorridaRegistada& k : r) {
    const bool seguidos = k.ficheiros.empty() || k.ficheiros.rbegin()->first == int(k.ficheiros.size()) - 1;
    // Its first lines cut by a kill as they were written, before any file was made.
    k.cortadaNoInicio = cortado && k.id == ultima && k.contados > int(k.ficheiros.size()) &&
                        k.confirmados < 0 && seguidos;
    // A run begun with its count lost some of its lines (cut at a line end).
    if (k.contados >= 0 && !k.cortadaNoInicio &&
        (int(k.ficheiros.size()) != k.contados ||
         (!k.ficheiros.empty() && k.ficheiros.rbegin()->first != k.contados - 1)))
      k.danificada = true;
    if (k.contados >= 0 && k.confirmados >= 0 && k.confirmados != k.contados) k.danificada = true;
  }
  if (!danificadas.isEmpty()) {
    // A damaged line is the run's whose id it still bears; one that bears none may be any run's.
    // The folder a damaged line seems to give goes to a run that has none, to be named and
    // replaced by a whole backup there, never to end the run by.
    CorridaRegistada resto;
    resto.danificada = true;
    for (const QByteArray& linha : danificadas) {
      const QList<QByteArray> campos = linha.split(' ');
      auto it = campos.size() > 1 ? std::find_if(r.begin(), r.end(), [&](const CorridaRegistada& k) { return k.id == campos[1]; })
                                  : r.end();
      if (it != r.end()) {
        it->danificada = true;
        it->linhas << linha;
        if (it->pasta.isEmpty()) it->pasta = pastaDaLinha(linha);
      } else {
        resto.linhas << linha;
        if (resto.pasta.isEmpty()) resto.pasta = pastaDaLinha(linha);
      }
    }
    if (!resto.linhas.isEmpty()) {
      resto.calada = !r.empty();
      for (CorridaRegistada& k : r) {
        k.danificada = true;
        if (k.pasta.isEmpty()) k.pasta = resto.pasta;
      }
      r.insert(r.begin(), resto);
    }
  }
  if (rasgado) *rasgado = cortado;
  return r;
}

// Rewrites the record with the lines of `ficam` alone (none: the record goes), flushed.
// *retirado: the record is gone, though the program folder's flush may have failed.
FalhaFicheiro gravarRegisto(const QString& pastaPrograma, const std::vector<CorridaRegistada>& ficam,
                            bool* retirado = nullptr) {
  const QString caminho = caminhoRegisto(pastaPrograma);
  if (retirado) *retirado = false;
  // Damaged lines no run can be told from go with the last run they may belong to.
  if (std::all_of(ficam.begin(), ficam.end(), [](const CorridaRegistada& k) { return k.id.isEmpty(); })) {
    if (::unlink(nativo(caminho).constData()) != 0 && errno != ENOENT) return FalhaFicheiro::doErrno(errno, caminho);
    if (retirado) *retirado = true;
    return sincronizarPasta(pastaPrograma);
  }
  QByteArray texto;
  for (const CorridaRegistada& k : ficam)
    for (const QByteArray& l : k.linhas) texto += l;
  return regravar(caminho, texto);
}

// The record open for the lines of one run: each line is flushed before the step it tells of.
class Registo {
 public:
  Registo() = default;
  Registo(const Registo&) = delete;
  Registo& operator=(const Registo&) = delete;
  ~Registo() {
    if (fd_ >= 0) ::close(fd_);
  }
  FalhaFicheiro abrir(const QString& pastaPrograma) {
    if (fd_ >= 0) ::close(fd_);  // a Retry opens it again
    fd_ = -1;
    pasta_ = pastaPrograma;
    caminho_ = caminhoRegisto(pastaPrograma);
    struct stat st {};
    const bool novo = ::lstat(nativo(caminho_).constData(), &st) != 0 && errno == ENOENT;
    // Never through a link, and a FIFO in its place is refused rather than waited on.
    fd_ = ::open(nativo(caminho_).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd_ < 0) return FalhaFicheiro::doErrno(errno, caminho_);
    if (::fstat(fd_, &st) != 0) return FalhaFicheiro::doErrno(errno, caminho_);
    if (!S_ISREG(st.st_mode)) return {erros::kCaminho, caminho_, plat::LeituraEstado{EINVAL, {}}.razao()};
    if (novo) return sincronizarPasta(pasta_);
    return {};
  }
  // A line that fails is cut off again, so that a Retry does not append to its torn part.
  // A cut that fails leaves the line perhaps whole: incerto() tells it.
  FalhaFicheiro escrever(const QList<QByteArray>& campos) { return escrever(QList<QList<QByteArray>>{campos}); }
  // Several lines written and flushed at once.
  FalhaFicheiro escrever(const QList<QList<QByteArray>>& linhas) {
    QByteArray l;
    for (const QList<QByteArray>& campos : linhas) l += linhaRegisto(campos);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return FalhaFicheiro::doErrno(errno, caminho_);
    int err = plat::writeAll(fd_, l.constData(), l.size()) ? 0 : errno;
    if (err == 0) err = plat::syncDescriptorData(fd_);
    if (err == 0) return {};
    if (::ftruncate(fd_, st.st_size) != 0) incerto_ = true;
    return FalhaFicheiro::doErrno(err, caminho_);
  }
  bool incerto() const { return incerto_; }

 private:
  int fd_ = -1;
  bool incerto_ = false;
  QString pasta_, caminho_;
};

// The folder of a recorded run, by the path the run was given: a chosen folder reached
// through a link is the user's choice, and its entries are then opened relative to it.
int abrirPasta(const QByteArray& pasta) {
  return ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Moves the entry `nome` of the folder `de` to the name `novo` in `para`, never over an
// entry `para` holds. 0, or the errno (EEXIST: the name is taken there).
int moverSemSubstituir(int de, const QByteArray& nome, int para, const QByteArray& novo) {
  if (::renameat2(de, nome.constData(), para, novo.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // A file system without RENAME_NOREPLACE: a file by a new link (which fails on a taken
  // name), a folder by a rename after a look (a rename replaces at most an empty folder).
  struct stat st {};
  if (::fstatat(de, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) {
    if (::linkat(de, nome.constData(), para, novo.constData(), 0) != 0) return errno;
    return ::unlinkat(de, nome.constData(), 0) == 0 ? 0 : errno;
  }
  if (::fstatat(para, novo.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ::renameat(de, nome.constData(), para, novo.constData()) == 0 ? 0 : errno;
}

int moverSemSubstituir(int de, int para, const QByteArray& nome) { return moverSemSubstituir(de, nome, para, nome); }

// Puts the run's temporary `temp` under `nome` in the folder `dirfd`: over a plain file (an
// older backup's) or on a free name, never over anything else, the user's or put there after
// the run's check. 0, or the errno; *alheio: the name holds what is not the run's to replace
// (ELOOP a link, EISDIR a folder, EINVAL any other kind).
int porNoLugar(int dirfd, const QByteArray& temp, const QByteArray& nome, bool* alheio) {
  *alheio = false;
  for (int vez = 0; vez < 3; ++vez) {
    struct stat st {};
    if (::fstatat(dirfd, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISREG(st.st_mode)) return ::renameat(dirfd, temp.constData(), dirfd, nome.constData()) == 0 ? 0 : errno;
      *alheio = true;
      return S_ISLNK(st.st_mode) ? ELOOP : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    if (errno != ENOENT) return errno;
    if (::renameat2(dirfd, temp.constData(), dirfd, nome.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno == EEXIST) continue;  // taken meanwhile: looked at again
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
    // A file system without RENAME_NOREPLACE: the name was free a moment ago. (A new link
    // would leave a temporary of two links to a kill, no longer known for the run's.)
    return ::renameat(dirfd, temp.constData(), dirfd, nome.constData()) == 0 ? 0 : errno;
  }
  return EEXIST;
}

// Why a name is not the run's to replace, in the user's words.
QString razaoAlheio(int err) { return plat::LeituraEstado{err, {}}.razao(); }

// A temporary of the run: a plain file of one link (what the run created, nothing put in its place).
enum class Temporario { Falta, DaCorrida, Outro, Erro };
Temporario verTemporario(int dirfd, const QByteArray& nome, int* err) {
  struct stat st {};
  if (::fstatat(dirfd, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    *err = errno;
    return errno == ENOENT ? Temporario::Falta : Temporario::Erro;
  }
  return S_ISREG(st.st_mode) && st.st_nlink == 1 ? Temporario::DaCorrida : Temporario::Outro;
}

QString mostrar(const QByteArray& pasta, const QByteArray& nome = {}) {
  return plat::nomeDoSistema(nome.isEmpty() ? pasta : pasta + '/' + nome);
}

struct Desfecho {
  bool fica = false;       // the run waits in the record for the next start
  bool substituivel = false;  // it waits, yet a new backup into its folder may go on and replaces it
  QStringList ditos;       // what the user is told
  FalhaFicheiro falha;     // the first failure
};

bool daSoma(int fd, const QByteArray& nome, const SomaFicheiro& soma);

// Whether the name `nome` of the folder `dirfd` holds the bytes the commit gave its temporary.
bool comOsBytes(int dirfd, const QByteArray& nome, const Esperado& e) {
  struct stat st {};
  if (::fstatat(dirfd, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_size != e.tamanho)
    return false;
  return daSoma(dirfd, nome, {plat::nomeDoSistema(nome), e.tamanho, e.soma});
}

// Whether the folder `dirfd` holds what only this run made: one of its temporaries (named by
// the run's random id), or, committed, each of its files with the bytes it wrote. A medium
// mounted again may number its folders afresh (FAT gives inodes at every mount, a share or a
// stick another device): still the folder the run began in.
bool guardaACorrida(int dirfd, const CorridaRegistada& k) {
  for (const auto& [n, nome] : k.ficheiros) {
    int err = 0;
    if (verTemporario(dirfd, nomeTemporario(k.id, n), &err) == Temporario::DaCorrida) return true;
  }
  if (k.confirmados < 0 || k.ficheiros.empty() || k.esperados.size() != k.ficheiros.size()) return false;
  for (const auto& [n, nome] : k.ficheiros)
    if (size_t(n) >= k.esperados.size() || !comOsBytes(dirfd, nome, k.esperados[size_t(n)])) return false;
  return true;
}

// Ends one recorded run: a committed one is completed (each temporary left renamed over its
// name, in order, the checksum list and the record last), one not committed loses its
// temporaries; only names the record lists, only plain files of one link. A name taken by
// anything but a plain file is not replaced: the run waits there, and so does the rest of
// it (the lists go last). The folder is
// flushed before the run leaves the record, even when nothing is left to rename: a run
// killed after its renames, or whose flush failed, left them unflushed. Nothing is renamed or
// removed for a run the record cannot tell whole, into a folder that is not the one it began
// in, or committed with a temporary gone whose name lacks its bytes: it waits, and is told.
Desfecho acabarCorrida(const CorridaRegistada& k, Passos& passos) {
  Desfecho d;
  if (k.id.isEmpty()) {
    // Damaged lines that bear no run: told here only when there is no run they may belong to.
    d.fica = d.substituivel = true;
    if (k.calada) return d;
    d.ditos << (k.pasta.isEmpty() ? QStringLiteral("o registo das cópias de segurança está danificado: uma cópia de "
                                                   "segurança numa pasta escolhida pode estar incompleta")
                                  : QStringLiteral("o registo das cópias de segurança está danificado: a cópia de "
                                                   "segurança em \"%1\" pode estar incompleta")
                                        .arg(mostrar(k.pasta)));
    return d;
  }
  if (k.pasta.isEmpty()) {
    if (k.ficheiros.empty() && !k.danificada) return d;  // its first line never reached the disk: nothing was written
    // Its first line was lost after it was written: its temporaries are somewhere, unknown.
    d.fica = true;
    d.substituivel = k.danificada;
    d.ditos << QStringLiteral("o registo de uma cópia de segurança não diz a pasta em que foi feita: os seus "
                              "ficheiros temporários (\"%1\") ficaram como estavam")
                   .arg(QString::fromLatin1(nomeTemporario(k.id, k.ficheiros.empty() ? 0 : k.ficheiros.begin()->first)));
    return d;
  }
  const QString pasta = mostrar(k.pasta);
  auto duvidosa = [&] {
    d.fica = d.substituivel = true;
    d.ditos << QStringLiteral("o registo da cópia de segurança em \"%1\" está danificado: a cópia pode estar "
                              "incompleta e nada foi mudado nessa pasta; uma nova cópia de segurança para lá "
                              "fica inteira")
                   .arg(pasta);
    return d;
  };
  if (k.danificada) return duvidosa();
  const int dirfd = abrirPasta(k.pasta);
  if (dirfd < 0) {
    // Out of reach however it fails: the run waits, and only a run into that folder waits with it.
    const int err = errno;
    d.fica = true;
    d.ditos << (err == ENOENT ? QStringLiteral("a cópia de segurança em \"%1\" aguarda que a pasta volte a estar acessível")
                                    .arg(pasta)
                              : QStringLiteral("a cópia de segurança em \"%1\" aguarda que a pasta volte a estar "
                                               "acessível (%2)")
                                    .arg(pasta, plat::razaoSistema(err)));
    return d;
  }
  struct stat sp {};
  if (k.identidade && (::fstat(dirfd, &sp) != 0 || sp.st_dev != k.dispositivo || sp.st_ino != k.inode) &&
      !guardaACorrida(dirfd, k)) {
    // Another folder at its path (another medium, an empty mount point, a link moved): its
    // temporaries are in the folder it began in.
    ::close(dirfd);
    d.fica = d.substituivel = true;
    d.ditos << QStringLiteral("a cópia de segurança em \"%1\" aguarda que a pasta em que foi começada volte a estar "
                              "acessível: o caminho leva agora a outra pasta")
                   .arg(pasta);
    return d;
  }
  const bool confirmada = k.confirmados >= 0;
  // What is there of each temporary, before anything is touched.
  std::map<int, Temporario> estado;
  std::map<int, int> errosVistos;
  for (const auto& [n, nome] : k.ficheiros) {
    int err = 0;
    estado[n] = verTemporario(dirfd, nomeTemporario(k.id, n), &err);
    errosVistos[n] = err;
  }
  if (confirmada) {
    // A temporary gone counts as put in place only when its name holds its bytes.
    QStringList faltam;
    for (const auto& [n, nome] : k.ficheiros) {
      if (estado[n] != Temporario::Falta && estado[n] != Temporario::Outro) continue;
      if (size_t(n) < k.esperados.size() ? comOsBytes(dirfd, nome, k.esperados[size_t(n)]) : k.esperados.empty())
        continue;
      faltam << QStringLiteral("\"%1\"").arg(plat::nomeDoSistema(nome));
    }
    if (!faltam.isEmpty()) {
      ::close(dirfd);
      d.fica = d.substituivel = true;
      d.ditos << QStringLiteral("a cópia de segurança em \"%1\" não está inteira (%2 sem os dados da cópia) e não "
                                "pode ser reposta; uma nova cópia de segurança para lá fica inteira")
                     .arg(pasta, plat::limitarNomes(faltam).join(QStringLiteral(", ")));
      return d;
    }
  } else if (k.cortadaNoInicio
                 ? std::any_of(estado.begin(), estado.end(), [](const auto& e) { return e.second != Temporario::Falta; })
                 : !k.ficheiros.empty() && estado.rbegin()->second != Temporario::Falta &&
                       std::any_of(estado.begin(), estado.end(), [](const auto& e) { return e.second == Temporario::Falta; })) {
    // Every file written, yet some gone: renamed after a commit the record lost; or a file
    // made by a run whose record was cut before any could be.
    ::close(dirfd);
    return duvidosa();
  }
  // A run not committed loses its temporaries last first, so that one cut short still shows
  // what it shows when cut as it wrote them.
  std::vector<std::pair<int, QByteArray>> ordem(k.ficheiros.begin(), k.ficheiros.end());
  if (!confirmada) std::reverse(ordem.begin(), ordem.end());
  for (const auto& [n, nome] : ordem) {
    const QByteArray temp = nomeTemporario(k.id, n);
    int err = errosVistos[n];
    const Temporario t = estado[n];
    if (t == Temporario::Falta) continue;  // put in place, removed or never made
    if (t == Temporario::Outro) {
      d.ditos << QStringLiteral("\"%1\" não é um ficheiro da cópia e ficou como estava").arg(mostrar(k.pasta, temp));
      continue;
    }
    bool alheio = false;
    if (t != Temporario::Erro)
      err = confirmada ? porNoLugar(dirfd, temp, nome, &alheio) : ::unlinkat(dirfd, temp.constData(), 0) == 0 ? 0 : errno;
    if (alheio) {
      d.fica = true;
      d.ditos << QStringLiteral("\"%1\" %2: a cópia de segurança em \"%3\" não o substituiu e aguarda, com o seu "
                                "ficheiro temporário \"%4\", que o nome fique livre")
                     .arg(mostrar(k.pasta, nome), razaoAlheio(err), pasta, QString::fromLatin1(temp));
      break;
    }
    if (err != 0) {
      d.fica = true;
      if (!d.falha) d.falha = FalhaFicheiro::doErrno(err, mostrar(k.pasta, confirmada ? nome : temp));
      if (confirmada) break;  // the names after it wait with it
      continue;
    }
    if (passos.parar()) break;
  }
  if (!passos.parou()) {
    if (const FalhaFicheiro f = sincronizarDescritor(dirfd, pasta)) {
      d.fica = true;
      if (!d.falha) d.falha = f;
    } else {
      passos.parar();
    }
  }
  ::close(dirfd);
  if (!d.fica) {
    if (confirmada && k.confirmados != int(k.ficheiros.size()))
      d.ditos << QStringLiteral("a cópia de segurança em \"%1\" foi concluída, mas o registo estava danificado: "
                                "a cópia pode estar incompleta").arg(pasta);
    else
      d.ditos << (confirmada ? QStringLiteral("a cópia de segurança em \"%1\" foi concluída").arg(pasta)
                             : QStringLiteral("a cópia de segurança anterior em \"%1\" ficou como estava").arg(pasta));
  }
  return d;
}

// ---- the swaps of the version before, and the numbered folders' exchange ---------------------

constexpr const char* kMarcaTroca = plat::kMarcaTrocaCopia;      // inside a whole new backup: the name it goes to
constexpr const char* kMarcaPropria = plat::kMarcaPropriaCopia;  // in every temporary folder a run makes
constexpr const char* kMarcaLevadas = plat::kMarcaLevadasCopia;  // the chosen folder's entries a run moved in
constexpr const char* kSufixoAntiga = plat::kSufixoCopiaAntiga;  // the old backup moved aside during a swap

// The marks a swap leaves in the backup it put in place.
void tirarMarcas(const QString& pasta) {
  for (const char* m : {kMarcaTroca, kMarcaPropria, kMarcaLevadas}) ::unlink(nativo(em(pasta, m)).constData());
}

QString lerMarca(const QString& temp) {
  const plat::LeituraEstado l = plat::lerFicheiroEstado(em(temp, kMarcaTroca), 4096);
  if (l.erro) return {};
  const QString n = QString::fromUtf8(l.bytes).trimmed();
  return nomeSeguro(n) && !n.startsWith(QLatin1Char('.')) ? n : QString();
}

// What mending the swap of one temporary folder did.
struct Remendo {
  bool mexeu = false;    // something was renamed or removed: its folder is to be flushed
  bool inteiro = true;   // false: something could not be ended, the swap waits for the next start
  QString dito;          // what the user is told, empty when nothing is worth telling
  FalhaFicheiro falha;   // a state file that could not be read
  bool avisado = false;  // the user is told what stays
  bool porUtilizador = false;  // what stays only the user can end: told once, not kept for the next start
};

// Writes a mark file into a folder of the run whole and flushed. A FIFO in its place is
// refused rather than waited on.
FalhaFicheiro gravarNaPasta(const QString& pasta, const char* nome, const QByteArray& b, bool exclusivo = false) {
  const QString c = em(pasta, nome);
  const int fd = ::open(nativo(c).constData(),
                        O_WRONLY | O_CREAT | (exclusivo ? O_EXCL : O_TRUNC) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return FalhaFicheiro::doErrno(errno, c);
  int err = plat::writeAll(fd, b.constData(), b.size()) ? 0 : errno;
  if (err == 0) err = plat::syncDescriptor(fd);
  if (::close(fd) != 0 && err == 0) err = errno;
  return err ? FalhaFicheiro::doErrno(err, c) : FalhaFicheiro{};
}

bool existe(const QString& c) {
  struct stat st {};
  return ::lstat(nativo(c).constData(), &st) == 0 || errno != ENOENT;
}

// A plain folder (no link) of the name a run's temporary folder has; where `marcada`, it
// also bears the run's own mark.
bool pastaDaCorrida(const QString& temp, bool marcada) {
  struct stat st {};
  if (::lstat(nativo(temp).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (!marcada) return true;
  return ::lstat(nativo(em(temp, kMarcaPropria)).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes the entry `nome` of the folder `fd`, a folder with all it holds.
bool removerEntrada(int fd, const QByteArray& nome) {
  struct stat st {};
  if (::fstatat(fd, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(fd, nome.constData(), 0) == 0 || errno == ENOENT;
  const int sub = ::openat(fd, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (sub < 0) return false;
  const plat::ListagemPasta lista = plat::listarPasta(sub);
  bool tudo = lista.erro == 0;
  for (const QByteArray& n : lista.nomes) tudo = removerEntrada(sub, n) && tudo;
  ::close(sub);
  return tudo && ::unlinkat(fd, nome.constData(), AT_REMOVEDIR) == 0;
}

// Removes a numbered folder's run's temporary folder, the run's own mark last, and that only
// once a listing shows nothing else left: a removal cut short or refused leaves a folder
// that is still known for the run's, and its record stays. True when it is gone.
bool removerPastaDaCorrida(const QString& temp, Passos& passos) {
  const int fd = ::open(nativo(temp).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const QByteArray marca(kMarcaPropria);
  const plat::ListagemPasta antes = plat::listarPasta(fd);
  for (const QByteArray& n : antes.nomes) {
    if (n == marca) continue;
    (void)removerEntrada(fd, n);
    if (passos.parar()) {
      ::close(fd);
      return false;
    }
  }
  const plat::ListagemPasta depois = antes.erro == 0 ? plat::listarPasta(fd) : antes;
  bool ok = depois.erro == 0 &&
            std::all_of(depois.nomes.begin(), depois.nomes.end(), [&](const QByteArray& n) { return n == marca; });
  if (ok && !depois.nomes.empty()) ok = ::unlinkat(fd, marca.constData(), 0) == 0;
  ::close(fd);
  return ok && ::rmdir(nativo(temp).constData()) == 0;
}

// Whether the file `nome` of the folder `fd` is the one the checksum list names, by its
// length and digest: a file of that name with other bytes is not the backup's to remove.
bool daSoma(int fd, const QByteArray& nome, const SomaFicheiro& soma) {
  const int f = ::openat(fd, nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (f < 0) return false;
  SomaContinua resumo(soma.soma);
  qint64 lidos = 0;
  char buf[65536];
  ssize_t k = 0;
  while ((k = ::read(f, buf, sizeof buf)) > 0) {
    resumo.juntar(buf, k);
    lidos += k;
  }
  ::close(f);
  return k == 0 && lidos == soma.tamanho && resumo.resultado() == soma.soma;
}

// Empties the temporary folder `temp` of a swap into the chosen folder `alvo` (empty: it has
// none) and removes it. Only the backup's own entries are removed: the files its checksum
// list names (with the bytes it names), the list and the record, and the marks. Every other
// entry is the user's (the version before moved them in, and its list of them may be torn,
// emptied or lost) and goes back to `alvo` by its bytes, never over a name there; with no
// checksum list, only what that list names is. One that cannot go back keeps the folder and
// its mark, and the user is told (r->porUtilizador: only the user can end it).
// True when the folder is gone.
bool esvaziarPastaEscolhida(const QString& temp, const QString& alvo, Passos& passos, Remendo* r) {
  auto falhar = [&](const FalhaFicheiro& f) {
    if (!r->falha) r->falha = f;
    r->inteiro = false;
    return false;
  };
  // The list of what was moved in: one that is not a plain file of ours under the cap is
  // refused by name, and everything stays.
  QByteArray levadas;
  {
    const QString c = em(temp, kMarcaLevadas);
    const plat::LeituraEstado l = plat::lerFicheiroEstado(c);
    if (l.erro && l.erro != ENOENT) return falhar(falhaEstado(l, c));
    levadas = l.bytes;
  }
  FalhaFicheiro fs;
  QString somasLidas;
  std::optional<QList<SomaFicheiro>> somas = lerSomas(temp, &fs, &somasLidas);
  // With no checksum list the run had not yet moved anything in (the version before moved
  // entries only after it wrote that list): its plain files are its own copies, whole or
  // cut, but for those the list of moved entries names.
  const bool semSomas = !somas;
  if (semSomas) {
    if (fs.numero != erros::kNaoEncontrado) return falhar(fs);
    somas.emplace();
    somasLidas.clear();
  }
  QSet<QByteArray> daLista;
  if (semSomas)
    for (const QByteArray& l : levadas.split('\n'))
      if (!l.isEmpty()) daLista.insert(QByteArray::fromPercentEncoding(l));
  // By its bytes, or as the version before spelt a name that is not UTF-8: a name it may
  // mean stays the user's.
  auto levada = [&](const QByteArray& n) {
    return daLista.contains(n) || daLista.contains(QFile::decodeName(n).toUtf8());
  };
  const QByteArray nomeSomas = somasLidas.isEmpty() ? QByteArray() : nativo(QFileInfo(somasLidas).fileName());
  const int fd = ::open(nativo(temp).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return falhar(FalhaFicheiro::doErrno(errno, temp));
  const int afd = alvo.isEmpty() ? -1 : ::open(nativo(alvo).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int semAlvo = afd >= 0 ? 0 : alvo.isEmpty() ? ENOENT : errno;
  auto fechar = [&] {
    ::close(fd);
    if (afd >= 0) ::close(afd);
  };
  const plat::ListagemPasta lista = plat::listarPasta(fd);
  if (lista.erro != 0) {
    fechar();
    return falhar(FalhaFicheiro::doErrno(lista.erro, temp));
  }
  // The backup's own entries, in the order they go: the checksum list after the files it
  // names, so that a removal cut short still knows them, and the run's own mark last.
  const QByteArray propria(kMarcaPropria);
  auto ordem = [&](const QByteArray& n) -> int {
    struct stat st {};
    if (::fstatat(fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT ? -2 : -1;
    if (S_ISDIR(st.st_mode)) return -1;
    if (n == propria) return S_ISREG(st.st_mode) ? 4 : -1;
    // Of the lists and marks only a plain file of one link is the backup's, and of the
    // checksum list only the spelling read: a link, a FIFO or another spelling is the user's.
    const bool simples = S_ISREG(st.st_mode) && st.st_nlink == 1;
    const QString nome = plat::nomeDoSistema(n);
    if (!nomeSomas.isEmpty() && n == nomeSomas) return simples ? 3 : -1;
    if (nome.compare(QLatin1String(kSomasBackup), Qt::CaseInsensitive) == 0) return -1;
    if (ficheiroDoRegisto(nome) || n == kMarcaTroca || n == kMarcaLevadas || n == plat::kMarcaCopiaDoPrograma)
      return simples ? 2 : -1;
    if (semSomas) return simples && !levada(n) ? 1 : -1;
    const SomaFicheiro* soma = procurarSoma(*somas, nome);
    if (S_ISREG(st.st_mode) && soma && nativo(soma->nome) == n && daSoma(fd, n, *soma)) return 1;
    return -1;  // the user's
  };
  std::vector<std::pair<int, QByteArray>> proprias;
  QStringList ficaram;
  bool soNomesTomados = true;  // what stays waits on the user alone (its name taken, no place)
  bool mexeu = false;
  for (const QByteArray& n : lista.nomes) {
    const int o = ordem(n);
    if (o == -2) continue;
    if (o > 0) {
      proprias.emplace_back(o, n);
      continue;
    }
    const int e = afd < 0 ? semAlvo : moverSemSubstituir(fd, afd, n);
    if (e != 0) {
      ficaram << QStringLiteral("\"%1\" (%2)").arg(plat::nomeDoSistema(n), plat::razaoSistema(e));
      if (e != EEXIST && e != ENOTEMPTY && !(afd < 0 && (e == ENOENT || e == ENOTDIR))) soNomesTomados = false;
      continue;
    }
    mexeu = true;
    if (passos.parar()) {
      fechar();
      return false;
    }
  }
  if (mexeu && afd >= 0) {
    if (const FalhaFicheiro f = sincronizarDescritor(afd, alvo)) {
      fechar();
      return falhar(f);
    }
  }
  // Where something stays, only the run's own copies go (a backup whole by its checksum
  // list stays with it): the lists and marks still tell what is the user's there.
  std::stable_sort(proprias.begin(), proprias.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (const auto& [o, n] : proprias) {
    if (o == 4 || (!ficaram.isEmpty() && (o > 1 || !semSomas))) break;
    if (::unlinkat(fd, n.constData(), 0) != 0 && errno != ENOENT) {
      const int e = errno;
      fechar();
      return falhar(FalhaFicheiro::doErrno(e, mostrar(nativo(temp), n)));
    }
    if (passos.parar()) {
      fechar();
      return false;
    }
  }
  if (!ficaram.isEmpty()) {
    fechar();
    r->inteiro = false;
    // A name taken or a place that is gone is not ended by trying again: told once, with
    // where the entries are and what the user may do.
    r->porUtilizador = soNomesTomados;
    const QString nomes = plat::limitarNomes(ficaram).join(QStringLiteral(", "));
    const QString dito =
        alvo.isEmpty()
            ? QStringLiteral("a pasta \"%1\" de uma cópia de segurança interrompida não diz a que pasta pertence: "
                             "%2 não pôde voltar e ficou lá; pode levar à mão o que lá ficou e apagar depois "
                             "a pasta")
                  .arg(temp, nomes)
        : soNomesTomados
            ? QStringLiteral("a cópia de segurança em \"%1\" não foi acabada: %2 não pôde voltar para lá e "
                             "ficou em \"%3\"; pode levar à mão o que lá ficou e apagar depois essa pasta")
                  .arg(alvo, nomes, temp)
            : QStringLiteral("a cópia de segurança em \"%1\" não foi acabada: %2 não pôde voltar para lá e "
                             "ficou em \"%3\"; será tentado de novo no próximo arranque")
                  .arg(alvo, nomes, temp);
    r->dito = r->dito.isEmpty() ? dito : r->dito + QStringLiteral("; ") + dito;
    r->avisado = true;
    return false;
  }
  // The mark goes only once a listing shows nothing else there.
  const plat::ListagemPasta resta = plat::listarPasta(fd);
  const bool vazia = resta.erro == 0 && std::all_of(resta.nomes.begin(), resta.nomes.end(),
                                                    [&](const QByteArray& n) { return n == propria; });
  if (!vazia) {
    fechar();
    return falhar(FalhaFicheiro::doErrno(resta.erro ? resta.erro : ENOTEMPTY, temp));
  }
  if (!resta.nomes.empty() && ::unlinkat(fd, propria.constData(), 0) != 0 && errno != ENOENT) {
    const int e = errno;
    fechar();
    return falhar(FalhaFicheiro::doErrno(e, temp));
  }
  fechar();
  if (::rmdir(nativo(temp).constData()) != 0) return falhar(FalhaFicheiro::doErrno(errno, temp));
  return true;
}

// The name mkdtemp gives a run's temporary folder.
bool nomePastaTemporaria(const QString& n) {
  static const QRegularExpression nome(QStringLiteral("^\\.copia-[A-Za-z0-9]{6}$"));
  return nome.match(n).hasMatch();
}

// A swap in the program folder goes only to a numbered backup folder.
QString pastaNumerada(const QString& n) {
  for (int k = 1; k <= kCopiasNaSequencia; ++k)
    if (n == nomePastaCopia(k)) return n;
  return {};
}

// A swap into a folder the user chose that the version before recorded in
// ".Trocas-pendentes.lst": the folder it stands in, the temporary folder and the chosen one.
struct TrocaPendente {
  QString pai;
  QString temp;
  QString alvo;
};

QString caminhoPendentes(const QString& pastaPrograma) {
  return entradaSemCaixa(pastaPrograma, QString::fromLatin1(plat::kTrocasPendentes));
}

// The pending swaps; lines that are not well formed are left out. A missing file is none.
std::vector<TrocaPendente> lerPendentes(const QString& pastaPrograma, FalhaFicheiro* falha) {
  *falha = {};
  const QString caminho = caminhoPendentes(pastaPrograma);
  const plat::LeituraEstado l = plat::lerFicheiroEstado(caminho);
  if (l.erro == ENOENT) return {};
  if (l.erro) {
    *falha = falhaEstado(l, caminho);
    return {};
  }
  std::vector<TrocaPendente> r;
  for (const QByteArray& linha : l.bytes.split('\n')) {
    const QList<QByteArray> p = linha.split(' ');
    if (p.size() != 3) continue;
    auto campo = [&](int i) { return QString::fromUtf8(QByteArray::fromPercentEncoding(p[i])); };
    TrocaPendente t{campo(0), campo(1), campo(2)};
    if (!QDir::isAbsolutePath(t.pai) || !nomePastaTemporaria(t.temp) || !nomeSeguro(t.alvo) ||
        t.alvo.startsWith(QLatin1Char('.')))
      continue;
    r.push_back(t);
  }
  return r;
}

// Writes the pending swaps whole and flushed; none removes the file.
FalhaFicheiro gravarPendentes(const QString& pastaPrograma, const std::vector<TrocaPendente>& l) {
  const QString caminho = caminhoPendentes(pastaPrograma);
  if (l.empty()) {
    if (::unlink(nativo(caminho).constData()) != 0) return errno == ENOENT ? FalhaFicheiro{} : FalhaFicheiro::doErrno(errno, caminho);
    return sincronizarPasta(pastaPrograma);
  }
  QByteArray texto;
  for (const TrocaPendente& t : l)
    texto += t.pai.toUtf8().toPercentEncoding() + ' ' + t.temp.toUtf8().toPercentEncoding() + ' ' +
             t.alvo.toUtf8().toPercentEncoding() + '\n';
  return regravar(caminho, texto);
}

// Finishes or undoes the swap of the temporary folder `n` of `pasta` into the folder
// `alvoNome` beside it (empty: it has no place to go and is only removed). A whole new
// backup (its mark names its place) whose place is empty is put there; an old backup moved
// aside goes back to its place when no new one took it; what a chosen folder held beside its
// backup goes back to it. `escolhida`: a folder the user chose, where only folders bearing
// the run's own mark are touched and every mending is told.
Remendo mendar(const QString& pasta, const QString& n, const QString& alvoNome, bool escolhida, Passos& passos) {
  Remendo r;
  const QDir d(pasta);
  const QString temp = d.filePath(n), lado = temp + QString::fromLatin1(kSufixoAntiga);
  const QString alvo = alvoNome.isEmpty() ? QString() : d.filePath(alvoNome);
  const QString mostrado = escolhida ? alvo : alvoNome;
  const bool haTemp = pastaDaCorrida(temp, escolhida), haLado = pastaDaCorrida(lado, escolhida);
  if (!haTemp && !haLado) {
    // The older backup's folder lost the run's mark as it was being removed: the new backup
    // stands, and its swap ends with its marks. What is left of the older one is not known
    // for the run's any more: told once, never removed.
    if (escolhida && !alvo.isEmpty() && pastaDaCorrida(alvo, true) && lerMarca(alvo) == alvoNome) {
      r.mexeu = true;
      tirarMarcas(alvo);
      r.dito = QStringLiteral("a cópia de segurança \"%1\" foi concluída").arg(mostrado);
      for (const QString& p : {temp, lado})
        if (pastaDaCorrida(p, false))
          r.dito += QStringLiteral("; a pasta \"%1\", que ficou da cópia de segurança anterior, não tem a marca "
                                   "do programa e não foi mexida: veja o que contém e apague-a à mão")
                        .arg(p);
    }
    return r;
  }
  r.mexeu = true;
  bool tentarDeNovo = false;
  if (haTemp && !alvo.isEmpty() && lerMarca(temp) == alvoNome) {
    // Its marks stay until the rest is ended, so a start cut short here is told again.
    const int e = moverSemSubstituir(AT_FDCWD, nativo(temp), AT_FDCWD, nativo(alvo));
    if (e == 0) {
      r.dito = QStringLiteral("a cópia de segurança \"%1\" foi posta no lugar").arg(mostrado);
      if (passos.parar()) return r;
    } else if (e != EEXIST) {
      r.inteiro = false;  // the only whole backup: kept for the next start
      tentarDeNovo = true;
    }
  }
  if (haLado) {
    int eLado = -1;  // -1: its mark names no place here
    if (!alvo.isEmpty() && lerMarca(lado) == alvoNome) {
      // An old backup moved aside whose place is empty (the new one never came): back there.
      if ((eLado = moverSemSubstituir(AT_FDCWD, nativo(lado), AT_FDCWD, nativo(alvo))) == 0) {
        tirarMarcas(alvo);
        r.dito = QStringLiteral("a cópia de segurança \"%1\" anterior foi reposta").arg(mostrado);
        if (passos.parar()) return r;
      }
    }
    if (pastaDaCorrida(lado, escolhida)) {
      // In a chosen folder what the user had beside the older backup goes back to the place,
      // and the older backup goes only once a backup stands there.
      const bool ido = !escolhida                    ? removerPastaDaCorrida(lado, passos)
                       : QFileInfo(alvo).isDir() ? esvaziarPastaEscolhida(lado, alvo, passos, &r)
                                                 : false;
      if (!ido) r.inteiro = false;
      // With no folder at its place, or a mark that names another, the older backup has
      // nowhere to go but by the user's hand.
      if (!ido && escolhida && !tentarDeNovo && !QFileInfo(alvo).isDir() &&
          (eLado == -1 || eLado == EEXIST || eLado == ENOTEMPTY)) {
        r.porUtilizador = r.avisado = true;
        const QString dito =
            alvo.isEmpty()
                ? QStringLiteral("a cópia de segurança anterior ficou em \"%1\", que não diz a que pasta pertence; "
                                 "pode repô-la à mão ou apagá-la")
                      .arg(lado)
                : QStringLiteral("a cópia de segurança em \"%1\" não foi acabada: a anterior ficou em \"%2\"; pode "
                                 "repô-la à mão ou fazer uma nova cópia de segurança")
                      .arg(alvo, lado);
        r.dito = r.dito.isEmpty() ? dito : r.dito + QStringLiteral("; ") + dito;
      }
    }
    if (passos.parou()) return r;
  }
  if (pastaDaCorrida(temp, escolhida)) {
    // The new backup did not take the place, which holds the older one: in a chosen folder
    // what the user had there, moved in before the swap, goes back to it (a numbered
    // folder's run moves nothing in). Also when what is left of the older one waits on the
    // user, as the swap is not kept for a later start.
    if ((r.inteiro || (r.porUtilizador && !r.falha)) &&
        !(escolhida ? esvaziarPastaEscolhida(temp, alvo, passos, &r) : removerPastaDaCorrida(temp, passos)))
      r.inteiro = false;
    if (passos.parou()) return r;
  }
  if (!alvo.isEmpty() && QFileInfo(alvo).isDir() && !QFileInfo(alvo).isSymLink()) {
    // A new backup that stands in its place bears its mark until the swap ends.
    const bool nova = lerMarca(alvo) == alvoNome && QFileInfo::exists(em(alvo, kMarcaPropria));
    // "The older one stayed" only where there is one: else the run's copies went, nothing more.
    auto anterior = [&] {
      return QFileInfo::exists(caminhoBackupLst(alvo)) ||
             QFileInfo::exists(entradaSemCaixa(alvo, QString::fromLatin1(kSomasBackup)));
    };
    if (escolhida && r.dito.isEmpty() && r.inteiro)
      r.dito = nova         ? QStringLiteral("a cópia de segurança \"%1\" foi concluída").arg(mostrado)
               : anterior() ? QStringLiteral("a cópia de segurança anterior em \"%1\" ficou como estava").arg(mostrado)
                          : QStringLiteral("a cópia de segurança em \"%1\" não chegou a ser feita: os ficheiros que "
                                           "já tinha copiado foram retirados")
                                .arg(mostrado);
    // A swap left to the user ends here too: nothing reads its marks after.
    if (r.inteiro || (r.porUtilizador && !r.falha)) tirarMarcas(alvo);
  }
  return r;
}

// The text told once: at most a screenful of what was mended.
QString textoRecuperacao(const QStringList& contado) {
  if (contado.isEmpty()) return {};
  QStringList itens = plat::limitarNomes(contado);
  if (itens.size() > plat::kNomesNumEcra && itens.last().endsWith(QLatin1Char('.'))) itens.last().chop(1);
  return QStringLiteral("Uma cópia de segurança foi interrompida: %1.").arg(itens.join(QStringLiteral("; ")));
}

// Ends every run cut short: the runs into chosen folders of the record, the swaps of the
// version before wherever they are, then those in the program folder (where a swap goes only
// to a numbered backup folder), and removes the temporary folders no swap waits for. What
// cannot be ended yet stays recorded for the next start. *texto gets what the user is told
// once (empty when nothing was mended); *emEspera the folders of the runs that wait, each
// with what was told of it; the failure is returned.
struct EmEspera {
  QByteArray pasta;           // the run's folder
  QString dito;               // what was told of it
  bool substituivel = false;  // a new backup into that folder goes on and replaces it
  QByteArray id;
};
using PastasEmEspera = std::vector<EmEspera>;
FalhaFicheiro recuperar(const QString& pastaPrograma, QString* texto, Passos& passos,
                        PastasEmEspera* emEspera = nullptr) {
  QStringList contado;
  FalhaFicheiro falha;
  bool falhaDita = false;  // the failure is told in words of its own
  auto anotar = [&](const FalhaFicheiro& f) {
    if (f && !falha) falha = f;
  };
  auto acabar = [&]() -> FalhaFicheiro {
    if (passos.parou()) return kParadoEnsaio;
    if (falha && !falhaDita)
      contado << QStringLiteral("não foi possível acabar a reparação (%1: %2); será repetida no próximo arranque")
                     .arg(falha.ficheiro, falha.razao);
    if (texto) *texto = textoRecuperacao(contado);
    return falha;
  };

  // The program folder's own temporary folders, listed first: a folder that cannot be read
  // is not one without swaps, and nothing is ended (every record stays) until it can be.
  QStringList temporarias;
  {
    const int pfd = ::open(nativo(pastaPrograma).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    plat::ListagemPasta lista;
    if (pfd < 0) lista.erro = errno;
    else lista = plat::listarPasta(pfd);
    static const QRegularExpression nome(QStringLiteral("^\\.copia-[A-Za-z0-9]{6}(\\.antiga)?$"));
    for (const QByteArray& n : lista.nomes) {
      struct stat st {};
      const QString q = plat::nomeDoSistema(n);
      if (nome.match(q).hasMatch() && ::fstatat(pfd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISDIR(st.st_mode))
        temporarias << q;
    }
    if (pfd >= 0) ::close(pfd);
    if (lista.erro) {
      falha = FalhaFicheiro::doErrno(lista.erro, pastaPrograma);
      falhaDita = true;
      contado << QStringLiteral("a pasta do programa \"%1\" não pôde ser lida (%2): nada foi reparado; será tentado "
                                "de novo no próximo arranque")
                     .arg(pastaPrograma, falha.razao);
      return acabar();
    }
  }

  // The runs into chosen folders.
  FalhaFicheiro fr;
  bool haRegisto = false;
  bool rasgado = false;
  const std::vector<CorridaRegistada> corridas = lerRegisto(pastaPrograma, &fr, &haRegisto, &rasgado);
  anotar(fr);
  std::vector<CorridaRegistada> esperam;
  for (const CorridaRegistada& k : corridas) {
    const Desfecho d = acabarCorrida(k, passos);
    if (passos.parou()) return acabar();
    contado << d.ditos;
    anotar(d.falha);
    if (d.fica) esperam.push_back(k);
    if (d.fica && emEspera && !k.pasta.isEmpty())
      emEspera->push_back({k.pasta, d.ditos.join(QStringLiteral("; ")), d.substituivel, k.id});
  }
  // A record of no run (a run stopped as it made it) goes too, and a last line cut short is
  // cut off, so that no line appended later closes it.
  if (!fr && haRegisto && (esperam.size() != corridas.size() || corridas.empty() || rasgado)) {
    bool retirado = false;
    const FalhaFicheiro f = gravarRegisto(pastaPrograma, esperam, &retirado);
    if (f && retirado) {
      // The runs are ended and their folders flushed: no later start repeats anything.
      contado << QStringLiteral("o registo das cópias de segurança foi retirado, mas a pasta do programa não pôde "
                                "ser guardada no disco (%1: %2)")
                     .arg(f.ficheiro, f.razao);
      if (!falha) falhaDita = true;
    }
    anotar(f);
    if (passos.parar()) return acabar();
  }

  // The swaps the version before recorded.
  FalhaFicheiro fp;
  std::vector<TrocaPendente> pendentes = lerPendentes(pastaPrograma, &fp);
  anotar(fp);
  std::vector<TrocaPendente> ficam;
  auto flush = [&](const QString& pasta) {
    const FalhaFicheiro f = sincronizarPasta(pasta);
    anotar(f);
    return !f;
  };
  for (const TrocaPendente& t : pendentes) {
    if (!QFileInfo(t.pai).isDir()) {
      contado << QStringLiteral("a cópia de segurança em \"%1\" aguarda que a pasta volte a estar acessível")
                     .arg(QDir(t.pai).filePath(t.alvo));
      ficam.push_back(t);
      continue;
    }
    const Remendo r = mendar(t.pai, t.temp, t.alvo, true, passos);
    if (passos.parou()) return acabar();
    if (!r.dito.isEmpty()) contado << r.dito;
    anotar(r.falha);
    if (!r.inteiro && !r.falha && !r.avisado)
      contado << QStringLiteral("a cópia de segurança em \"%1\" não foi acabada; será tentado de novo no próximo arranque")
                     .arg(QDir(t.pai).filePath(t.alvo));
    // Flushed even when nothing was left to do: an earlier mending may have failed its flush.
    const QString alvo = QDir(t.pai).filePath(t.alvo);
    bool guardado = flush(t.pai);
    if (guardado && QFileInfo(alvo).isDir()) guardado = flush(alvo);
    // What only the user can end is not kept: every start would say it again.
    if ((!r.inteiro && (!r.porUtilizador || r.falha)) || !guardado) ficam.push_back(t);
  }
  if (!fp && ficam.size() != pendentes.size()) {
    anotar(gravarPendentes(pastaPrograma, ficam));
    if (passos.parar()) return acabar();
  }

  // The program folder's own temporary folders, but those of the recorded swaps: they wait,
  // or were ended or told above.
  const QDir d(pastaPrograma);
  QStringList bases;
  for (const QString& n : temporarias) {
    const QString base = n.endsWith(QLatin1String(kSufixoAntiga)) ? n.chopped(qsizetype(std::strlen(kSufixoAntiga))) : n;
    const bool espera = std::any_of(pendentes.begin(), pendentes.end(), [&](const TrocaPendente& t) {
      return t.temp == base && mesmaPasta(t.pai, pastaPrograma);
    });
    if (!espera && !bases.contains(base)) bases << base;
  }
  bool mexeu = false, numeradaEspera = false;
  for (const QString& base : bases) {
    // A swap whose mark names anything but a numbered folder, or that moved a folder's
    // entries in, went to a folder the user chose inside the program folder (as the version
    // before did): its folders hold the user's entries and are ended as a chosen folder's.
    bool escolhida = false;
    QString alvoNome;
    for (const QString& t : {d.filePath(base), d.filePath(base + QString::fromLatin1(kSufixoAntiga))}) {
      if (existe(em(t, kMarcaLevadas))) escolhida = true;
      if (!existe(em(t, kMarcaTroca))) continue;
      const QString n = lerMarca(t);
      if (pastaNumerada(n).isEmpty()) escolhida = true;
      if (alvoNome.isEmpty()) alvoNome = n;
    }
    const Remendo r = mendar(pastaPrograma, base, alvoNome, escolhida, passos);
    if (passos.parou()) return acabar();
    if (!r.dito.isEmpty()) contado << r.dito;
    anotar(r.falha);
    mexeu = mexeu || r.mexeu;
    if (!escolhida && (existe(d.filePath(base)) || existe(d.filePath(base + QString::fromLatin1(kSufixoAntiga)))))
      numeradaEspera = true;
  }
  // An exchange killed as it removed the older backup left the marks in the new one, and
  // nothing that names it: once no numbered folder's exchange waits, they go from every
  // numbered folder (the backup's own files stay, its mark ".Backup.calvenor2017" with them).
  if (!numeradaEspera)
    for (int k = 1; k <= kCopiasNaSequencia; ++k) {
      const QString p = pastaCopiaPadrao(pastaPrograma, k);
      bool tirada = false;
      for (const char* m : {kMarcaTroca, kMarcaPropria}) {
        struct stat st {};
        const QByteArray c = nativo(em(p, m));
        if (::lstat(c.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(c.constData()) == 0) tirada = true;
      }
      if (tirada) flush(p);
    }
  // The renames are the mending: until the folder is on the disk it is not done.
  if (mexeu) flush(pastaPrograma);
  return acabar();
}

// A new temporary folder inside `pasta`, bearing the run's own mark.
QString pastaTemporaria(const QString& pasta, FalhaFicheiro* f) {
  QByteArray modelo = nativo(QDir(pasta).filePath(QString::fromLatin1(plat::kPrefixoCopiaTemporaria) + QStringLiteral("XXXXXX")));
  if (!::mkdtemp(modelo.data())) {
    *f = FalhaFicheiro::doErrno(errno, pasta);
    if (errno == ENOENT && !QFileInfo(pasta).isDir()) f->numero = erros::kPastaNaoExiste;
    return {};
  }
  const QString temp = plat::nomeDoSistema(modelo);
  if ((*f = gravarNaPasta(temp, kMarcaPropria, {}, true))) {
    removerEntrada(AT_FDCWD, modelo);
    return {};
  }
  return temp;
}

// The end of an exchange that stands: once the folder that holds both is flushed (unless
// `sincronizada`), the old backup under the temporary name `nova` goes and the new one in
// `destino` loses its marks.
FalhaFicheiro acabarTroca(const QString& nova, const QString& destino, Passos& passos, bool sincronizada = false) {
  if (!sincronizada)
    if (FalhaFicheiro f = sincronizarPasta(QFileInfo(destino).absolutePath())) return f;
  if (passos.parar()) return kParadoEnsaio;
  (void)removerPastaDaCorrida(nova, passos);  // the old folder, now under the temporary name
  if (passos.parou()) return kParadoEnsaio;
  tirarMarcas(destino);
  return {};
}

// Puts the whole new backup `nova` (a temporary folder beside it) in the place of the
// numbered folder `destino`: exchanged with the old one in one step where the file system
// can, else the old one moved aside and the new one moved in, with the mark in the new one
// naming the place, so that the start-up recovery finishes a swap cut between the two
// renames. The old backup is removed only once the new one stands in its place.
// *trocada: the exchange stands and could not be undone after a failed flush; the old
// backup is then under the temporary name, and acabarTroca ends the swap on a Retry.
FalhaFicheiro trocarPasta(const QString& nova, const QString& destino, Passos& passos, bool* trocada) {
  const QByteArray n = nativo(nova), d = nativo(destino);
  const QString pai = QFileInfo(destino).absolutePath();
  const QString nome = QFileInfo(destino).fileName();
  struct stat st {};
  const bool haVelha = ::lstat(d.constData(), &st) == 0;
  if (!haVelha && errno != ENOENT) return FalhaFicheiro::doErrno(errno, destino);
  if (haVelha && !S_ISDIR(st.st_mode)) return {erros::kCaminho, destino, QStringLiteral("Não é uma pasta")};
  if (FalhaFicheiro f = gravarNaPasta(nova, kMarcaTroca, nome.toUtf8() + '\n')) return f;
  if (FalhaFicheiro f = sincronizarPasta(nova)) return f;
  if (passos.parar()) return kParadoEnsaio;
  if (!haVelha) {
    if (::rename(n.constData(), d.constData()) != 0) return FalhaFicheiro::doErrno(errno, destino);
    if (FalhaFicheiro f = sincronizarPasta(pai)) return f;
    tirarMarcas(destino);
    return {};
  }
  // The old backup bears the run's mark too, so that once exchanged it is known for the run's
  // own folder and removed even by a later start.
  const QString marcaVelha = em(destino, kMarcaPropria);
  if (const int fd = ::open(nativo(marcaVelha).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
      fd >= 0)
    ::close(fd);
  if (!passos.semExchange() && ::renameat2(AT_FDCWD, n.constData(), AT_FDCWD, d.constData(), RENAME_EXCHANGE) == 0) {
    if (FalhaFicheiro f = sincronizarPasta(pai)) {
      if (passos.trocaDeVoltaRecusada() ||
          ::renameat2(AT_FDCWD, n.constData(), AT_FDCWD, d.constData(), RENAME_EXCHANGE) != 0) {
        *trocada = true;  // the new backup stands in the place, the old one under the temporary name
        return f;
      }
      ::unlink(nativo(marcaVelha).constData());
      return f;
    }
    return acabarTroca(nova, destino, passos, true);
  }
  if (!passos.semExchange() && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
    const FalhaFicheiro f = FalhaFicheiro::doErrno(errno, destino);
    ::unlink(nativo(marcaVelha).constData());
    return f;
  }
  // No exchange: the old one aside under the new one's name and a suffix, with a mark of its
  // own, then the new one in its place.
  const QString lado = nova + QString::fromLatin1(kSufixoAntiga);
  const QByteArray l = nativo(lado);
  if (FalhaFicheiro f = gravarNaPasta(destino, kMarcaTroca, nome.toUtf8() + '\n')) {
    tirarMarcas(destino);
    return f;
  }
  if (::rename(d.constData(), l.constData()) != 0) {
    const FalhaFicheiro f = FalhaFicheiro::doErrno(errno, destino);
    tirarMarcas(destino);
    return f;
  }
  if (passos.parar()) return kParadoEnsaio;
  // An older backup that cannot go back to its place is told where it is (the next start
  // puts it back).
  auto ficouAoLado = [&](FalhaFicheiro f) {
    f.razao += QStringLiteral("; a cópia de segurança anterior ficou em \"%1\"").arg(lado);
    return f;
  };
  if (::rename(n.constData(), d.constData()) != 0) {
    const FalhaFicheiro f = FalhaFicheiro::doErrno(errno, destino);
    if (::rename(l.constData(), d.constData()) != 0) return ficouAoLado(f);
    tirarMarcas(destino);
    return f;
  }
  if (FalhaFicheiro f = sincronizarPasta(pai)) {
    if (::rename(d.constData(), n.constData()) != 0 || ::rename(l.constData(), d.constData()) != 0)
      return ficouAoLado(f);
    tirarMarcas(destino);
    return f;
  }
  if (passos.parar()) return kParadoEnsaio;
  (void)removerPastaDaCorrida(lado, passos);
  if (passos.parou()) return kParadoEnsaio;
  tirarMarcas(destino);
  return {};
}

// The calls of the window while a test's stop holds the run as killed: no box is shown and
// every error box answers Cancel, so the run ends with nothing more done.
ChamadasCopia chamadasComParagem(const ChamadasCopia& c, const Passos& passos) {
  ChamadasCopia r = c;
  r.erro = [&c, &passos](const QString& t) { return !passos.parou() && c.erro && c.erro(t); };
  r.avisar = [&c, &passos](const QString& t) {
    if (!passos.parou() && c.avisar) c.avisar(t);
  };
  return r;
}

// Flushes the run's temporaries in the folder `dirfd` (see sincronizarFicheiros), then the
// folder itself.
FalhaFicheiro sincronizarTemporarios(int dirfd, const QByteArray& pasta, const QList<QByteArray>& nomes) {
  if (FalhaFicheiro f = sincronizarFicheiros(dirfd, pasta, nomes)) return f;
  return sincronizarDescritor(dirfd, mostrar(pasta));
}

// The run into a folder the user chose (see copiapasta.h): its own files only, each written as
// a temporary of the run, all recorded before the first is made, and put in place after the
// commit.
struct CorridaEscolhida {
  const QString& pastaPrograma;
  Passos& passos;
  QByteArray pasta;   // the folder's path, as the record keeps it
  int dirfd = -1;
  QByteArray id;
  Registo registo;
  QList<QByteArray> todos;        // the name of each temporary n, as recorded
  std::vector<Esperado> esperados;  // what each one holds, once written
  qsizetype seguinte = 0;         // where the next name is looked for in `todos`
  QList<QByteArray> temporarios;  // made by the run, in order
  QList<int> feitos;              // the n of each one
  QList<QByteArray> nomes;        // the name each one goes to
  qsizetype proprios = 0;         // the run's own files written
  bool registada = false;
  QList<QByteArray> substituir;   // the runs waiting on this folder that a whole backup here replaces
  QList<QByteArray> tirados;      // those of them this one replaced

  CorridaEscolhida(const QString& programa, const QString& alvo, Passos& p)
      : pastaPrograma(programa), passos(p), pasta(nativo(alvo)) {}
  CorridaEscolhida(const CorridaEscolhida&) = delete;
  CorridaEscolhida& operator=(const CorridaEscolhida&) = delete;
  ~CorridaEscolhida() {
    if (dirfd >= 0) ::close(dirfd);
  }

  // The run begins: its folder (path, device and inode) and every name it writes, recorded
  // and flushed at once.
  FalhaFicheiro comecar(const QList<QByteArray>& nomesDaCorrida) {
    struct stat st {};
    if (::fstat(dirfd, &st) != 0) return FalhaFicheiro::doErrno(errno, mostrar(pasta));
    todos = nomesDaCorrida;
    esperados.assign(size_t(todos.size()), {});
    QList<QList<QByteArray>> linhas{{"P", id, pasta, QByteArray::number(quint64(st.st_dev)),
                                     QByteArray::number(quint64(st.st_ino)), QByteArray::number(todos.size())}};
    for (qsizetype n = 0; n < todos.size(); ++n) linhas.push_back({"F", id, QByteArray::number(n), todos[n]});
    if (FalhaFicheiro f = registo.abrir(pastaPrograma)) return f;
    return registo.escrever(linhas);
  }

  // The next temporary of the run for `nome` (already recorded), made exclusively.
  std::unique_ptr<EscritaSuporte> abrir(const QString& nome, FalhaFicheiro* f) {
    if (passos.parar()) {
      *f = kParadoEnsaio;
      return {};
    }
    const QByteArray final = nativo(nome);
    qsizetype n = seguinte;
    while (n < todos.size() && todos[n] != final) ++n;
    if (n >= todos.size()) {
      *f = {erros::kCaminho, mostrar(pasta, final), plat::LeituraEstado{EINVAL, {}}.razao()};
      return {};
    }
    const QByteArray temp = nomeTemporario(id, int(n));
    const int fd = ::openat(dirfd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      *f = FalhaFicheiro::doErrno(errno, mostrar(pasta, temp));
      return {};
    }
    seguinte = n + 1;
    temporarios << temp;
    feitos << int(n);
    nomes << final;
    if (passos.parar()) {
      ::close(fd);
      *f = kParadoEnsaio;
      return {};
    }
    *f = {};
    return escritaDeDescritor(fd, mostrar(pasta, temp), false);
  }

  // The lengths and digests of the listed files written, in the order they were made.
  bool anotar(const QList<SomaFicheiro>& somas) {
    if (somas.size() > feitos.size()) return false;
    for (qsizetype i = 0; i < somas.size(); ++i) {
      if (nomes[i] != nativo(somas[i].nome)) return false;
      esperados[size_t(feitos[i])] = {somas[i].tamanho, somas[i].soma};
    }
    return true;
  }

  // One of the run's own files (the mark, the checksum list, the record) as a temporary; one
  // that fails goes, so that a Retry makes it again.
  FalhaFicheiro escreverProprio(const QString& nome, const QByteArray& b) {
    FalhaFicheiro f;
    std::unique_ptr<EscritaSuporte> e = abrir(nome, &f);
    if (!e) return f;
    if (!(f = e->escrever(b.constData(), b.size(), nullptr))) f = e->fechar();
    else (void)e->fechar();
    if (f && !passos.parou()) {
      (void)::unlinkat(dirfd, temporarios.takeLast().constData(), 0);
      seguinte = feitos.takeLast();
      nomes.removeLast();
      return f;
    }
    if (!f) esperados[size_t(feitos.last())] = {b.size(), plat::resumoDe(b)};
    return f;
  }

  // The commit line: every temporary with the bytes it holds.
  QList<QByteArray> compromisso() const {
    QList<QByteArray> c{"C", id, QByteArray::number(todos.size())};
    for (const Esperado& x : esperados) c << QByteArray::number(x.tamanho) << x.soma;
    return c;
  }

  // The runs waiting on this folder that this whole backup replaces: their temporaries here
  // go (plain files of one link under the run's own names), then they leave the record with
  // this one. One that began in another folder at this path, and left none here, waits on.
  void substituirEsperas() {
    if (substituir.isEmpty()) return;
    FalhaFicheiro f;
    const std::vector<CorridaRegistada> l = lerRegisto(pastaPrograma, &f);
    struct stat sp {};
    if (f || ::fstat(dirfd, &sp) != 0) return;
    const plat::ListagemPasta lista = plat::listarPasta(dirfd);
    if (lista.erro) return;
    bool mexeu = false;
    for (const CorridaRegistada& k : l) {
      if (!substituir.contains(k.id)) continue;
      const QByteArray prefixo = QByteArray(plat::kPrefixoCopiaTemporaria) + k.id + '-';
      bool achados = false, todosIdos = true;
      for (const QByteArray& n : lista.nomes) {
        bool numero = false;
        if (!n.startsWith(prefixo) || (n.mid(prefixo.size()).toUInt(&numero), !numero)) continue;
        achados = true;
        int err = 0;
        if (verTemporario(dirfd, n, &err) == Temporario::DaCorrida && ::unlinkat(dirfd, n.constData(), 0) == 0)
          mexeu = true;
        else
          todosIdos = false;
      }
      const bool aqui = !k.identidade || (k.dispositivo == sp.st_dev && k.inode == sp.st_ino);
      if (todosIdos && (achados || aqui)) tirados << k.id;
    }
    if (mexeu && sincronizarDescritor(dirfd, mostrar(pasta))) tirados.clear();
  }

  // A name the run replaces must be a plain file: a folder, a link or a FIFO of the user's
  // under it is not the run's to replace.
  FalhaFicheiro verificarNome(const QString& nome) const {
    struct stat st {};
    const QByteArray b = nativo(nome);
    if (::fstatat(dirfd, b.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return errno == ENOENT ? FalhaFicheiro{} : FalhaFicheiro::doErrno(errno, mostrar(pasta, b));
    if (S_ISREG(st.st_mode)) return verificarDono(b, st.st_uid);
    const int err = S_ISLNK(st.st_mode) ? ELOOP : EINVAL;
    return {erros::kCaminho, mostrar(pasta, b), plat::LeituraEstado{err, {}}.razao()};
  }

  // In a shared folder (sticky) another user's file would refuse the rename after the commit.
  FalhaFicheiro verificarDono(const QByteArray& b, uid_t dono) const {
    struct stat p {};
    if (::fstat(dirfd, &p) != 0) return FalhaFicheiro::doErrno(errno, mostrar(pasta));
    if (podeSubstituirNaPasta(p.st_mode, p.st_uid, dono, ::geteuid())) return {};
    return {erros::kPermissao, mostrar(pasta, b),
            QStringLiteral("pertence a outro utilizador, e nesta pasta partilhada só o dono o pode substituir")};
  }

  // The temporaries are made and renamed in the folder: this user must be able to write there.
  FalhaFicheiro verificarEscrita() const {
    if (::faccessat(dirfd, ".", W_OK | X_OK, AT_EACCESS) == 0) return {};
    if (errno == EACCES || errno == EPERM)
      return {erros::kPermissao, mostrar(pasta), QStringLiteral("este utilizador não pode escrever nesta pasta")};
    return FalhaFicheiro::doErrno(errno, mostrar(pasta));
  }

  // A run that does not reach its commit takes away its temporaries and its lines: the
  // folder is as it was. What would not go stays recorded for the next start.
  void desfazer() {
    if (passos.parou() || !registada) return;
    // A commit line that could not be cut off may stand: it goes before any temporary does,
    // else a start would complete the run without them. Kept, the next start ends the run as
    // the record says (every temporary is whole and flushed by then).
    if (registo.incerto() && desconfirmar()) return;
    bool tudo = true;
    for (auto t = temporarios.crbegin(); t != temporarios.crend(); ++t)  // last first, as a start removes them
      if (::unlinkat(dirfd, t->constData(), 0) != 0 && errno != ENOENT) tudo = false;
    if (tudo && !temporarios.isEmpty() && sincronizarDescritor(dirfd, mostrar(pasta))) tudo = false;
    if (tudo) retirar();
  }

  // The record rewritten without the run's commit; a failure when it may still stand.
  FalhaFicheiro desconfirmar() {
    FalhaFicheiro f;
    std::vector<CorridaRegistada> l = lerRegisto(pastaPrograma, &f);
    if (f) return f;
    for (CorridaRegistada& k : l)
      if (k.id == id) k.linhas.removeIf([](const QByteArray& linha) { return linha.startsWith("C "); });
    return gravarRegisto(pastaPrograma, l);
  }

  // The run's lines leave the record (the other runs' stay).
  FalhaFicheiro retirar() {
    FalhaFicheiro f;
    std::vector<CorridaRegistada> l = lerRegisto(pastaPrograma, &f);
    if (f) return f;
    l.erase(std::remove_if(l.begin(), l.end(),
                           [&](const CorridaRegistada& k) { return k.id == id || tirados.contains(k.id); }),
            l.end());
    return gravarRegisto(pastaPrograma, l);
  }
};

// Holds a chosen folder for a whole run: a lock on the folder's own descriptor, so no file is
// made there for it and a kill lets it go. Two runs into one folder would mix their files
// under one checksum list.
class TrancaPasta {
 public:
  TrancaPasta() = default;
  TrancaPasta(const TrancaPasta&) = delete;
  TrancaPasta& operator=(const TrancaPasta&) = delete;
  ~TrancaPasta() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A folder that cannot be opened yet is told by the run's own checks (and locked at the
  // next call); a file system without locks goes on unlocked.
  FalhaFicheiro trancar(const QString& alvo) {
    if (fd_ >= 0) return {};
    const int fd = ::open(nativo(alvo).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    int r;
    do r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    const int err = r == 0 ? 0 : errno;
    if (r == 0) fd_ = fd;
    else ::close(fd);
    if (err != EWOULDBLOCK) return {};
    return {erros::kOcupado, {},
            QStringLiteral("A pasta \"%1\" está a ser usada por outra cópia de segurança. Tente de novo quando "
                           "ela acabar.")
                .arg(alvo)};
  }

 private:
  int fd_ = -1;
};

QByteArray novaCorrida() {
  quint32 b[4];
  QRandomGenerator::system()->fillRange(b);
  return QByteArray(reinterpret_cast<const char*>(b), sizeof b).toHex();
}

}  // namespace

bool podeSubstituirNaPasta(mode_t modoPasta, uid_t donoPasta, uid_t donoNome, uid_t uid) {
  return !(modoPasta & S_ISVTX) || uid == 0 || uid == donoNome || uid == donoPasta;
}

ResultadoCopia copiarParaPasta(const QString& pastaPrograma, const QString& destino, const QList<ItemCopia>& lista,
                               qint16 totalDiscos, qint64 totalBytes, const ChamadasCopia& c0, int* numeroUsado,
                               ParadasCopia* paradas) {
  Passos passos(paradas);
  const ChamadasCopia c = chamadasComParagem(c0, passos);
  ResultadoCopia k;
  k.totalBytes = totalBytes;
  k.discos = 1;
  auto interromper = [&] {
    k.interrompido = true;
    return k;
  };
  if (numeroUsado) *numeroUsado = 0;
  if (mesmaPasta(destino, pastaPrograma)) return interromper();
  // A backup of no file would stand for a sound one: refused before anything is written.
  if (lista.isEmpty()) {
    avisar(c, QString::fromUtf8(kTextoSemFicheiros));
    return interromper();
  }
  if (c.progresso) c.progresso(0);
  const QString alvo = semBarraFinal(QFileInfo(QDir::fromNativeSeparators(destino)).absoluteFilePath());
  // Held before anything is mended or written: a run into it from another program folder
  // is not in this one's record.
  TrancaPasta tranca;
  if (!comRepeticao(c, [&] { return tranca.trancar(alvo); })) return interromper();
  // What a run cut short left is ended first; a run never starts over a mending that failed,
  // nor into a folder where a run still waits (its renames would come after this one's),
  // unless that run can never be ended there: this one, whole, then replaces it.
  QList<QByteArray> substituir;
  if (!comRepeticao(c, [&]() -> FalhaFicheiro {
        Passos sem(nullptr);
        PastasEmEspera emEspera;
        substituir.clear();
        if (FalhaFicheiro f = recuperar(pastaPrograma, nullptr, sem, &emEspera)) return f;
        for (const EmEspera& w : emEspera) {
          if (w.pasta != nativo(alvo) && !mesmaPasta(plat::nomeDoSistema(w.pasta), alvo)) continue;
          if (!w.substituivel) return {erros::kCaminho, alvo, w.dito};
          substituir << w.id;
        }
        return {};
      }))
    return interromper();
  int n = 0;
  if (!comRepeticao(c, [&] {
        FalhaFicheiro f;
        n = avancarSequencia(pastaPrograma, plat::today(), &f);
        return f;
      }))
    return interromper();
  if (numeroUsado) *numeroUsado = n;
  if (c.disco) c.disco(1);
  const RegBackupLst r = novoRegBackupLst(1, totalDiscos, totalBytes);
  const QByteArray marca(kConteudoMarcaCopia);
  auto copiaFeita = [&](const CopiaDeFicheiros& feita) {
    k.copiados = feita.resultado.copiados;
    k.cancelou = feita.resultado.cancelou;
    k.interrompido = feita.resultado.interrompido;
    k.falhados = feita.resultado.falhados;
    return !k.interrompido && !k.bytesPerdidos();
  };

  if (alvo == QDir::cleanPath(pastaCopiaPadrao(pastaPrograma, n))) {
    // The numbered folder is the program's own: the new one is written whole beside it and
    // exchanged with the older one, which stays whole until the new one stands in its place.
    const QString onde = QFileInfo(alvo).absolutePath();
    QString temp;
    bool trocada = false;
    if (!comRepeticao(c, [&] {
          FalhaFicheiro f;
          temp = pastaTemporaria(onde, &f);
          return f;
        }))
      return interromper();
    const CopiaDeFicheiros feita = copiarFicheirosParaPasta(lista, totalDiscos, totalBytes, c, alvo, [&](const QString& nome, FalhaFicheiro* f) {
      return abrirEscritaPosix(QDir(temp).filePath(nome), f, false);
    });
    if (passos.parou()) return interromper();
    const bool completo = copiaFeita(feita) && comRepeticao(c, [&]() -> FalhaFicheiro {
      const int dfd = ::open(nativo(temp).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dfd < 0) return FalhaFicheiro::doErrno(errno, temp);
      QList<QByteArray> nomes;
      for (const SomaFicheiro& s : feita.somas) nomes << nativo(s.nome);
      const FalhaFicheiro f = sincronizarTemporarios(dfd, nativo(temp), nomes);
      ::close(dfd);
      return f;
    }) && comRepeticao(c, [&]() -> FalhaFicheiro {
      if (passos.parou()) return kParadoEnsaio;
      if (trocada) return acabarTroca(temp, alvo, passos);  // temp holds the old backup now
      if (FalhaFicheiro f = gravarNaPasta(temp, plat::kMarcaCopiaDoPrograma, marca)) return f;
      if (FalhaFicheiro f = gravarSomas(temp, feita.somas)) return f;
      if (FalhaFicheiro f = gravarBackupLst(temp, r)) return f;
      if (FalhaFicheiro f = sincronizarPasta(temp)) return f;
      return trocarPasta(temp, alvo, passos, &trocada);
    });
    if (passos.parou()) return interromper();
    if (completo) k.registo = r;
    else if (!k.bytesPerdidos()) k.interrompido = true;
    // A failed run's folder goes with what it wrote; the older backup was not touched. An
    // exchange that could not be undone left the older backup in it: the next start ends it.
    if (!completo && !trocada && QFileInfo(temp).isDir()) removerEntrada(AT_FDCWD, nativo(temp));
    return k;
  }

  // A folder the user chose.
  if (!comRepeticao(c, [&]() -> FalhaFicheiro {
        if (QFileInfo(alvo).isDir()) return tranca.trancar(alvo);
        return {erros::kPastaNaoExiste, alvo, plat::razaoSistema(ENOENT)};
      }))
    return interromper();
  CorridaEscolhida e(pastaPrograma, alvo, passos);
  e.substituir = substituir;
  const QString nomeMarca = QFileInfo(entradaSemCaixa(alvo, QString::fromLatin1(plat::kMarcaCopiaDoPrograma))).fileName();
  const QString nomeSomas = QFileInfo(entradaSemCaixa(alvo, QString::fromLatin1(kSomasBackup))).fileName();
  const QString nomeRegisto = QFileInfo(caminhoBackupLst(alvo)).fileName();
  if (!comRepeticao(c, [&]() -> FalhaFicheiro {
        if (e.dirfd < 0) e.dirfd = ::open(e.pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (e.dirfd < 0) return FalhaFicheiro::doErrno(errno, alvo);
        if (FalhaFicheiro f = e.verificarEscrita()) return f;
        for (const ItemCopia& i : lista)
          if (nomeSeguro(i.nome))
            if (FalhaFicheiro f = e.verificarNome(i.nome)) return f;
        for (const QString& nome : {nomeMarca, nomeSomas, nomeRegisto})
          if (FalhaFicheiro f = e.verificarNome(nome)) return f;
        return {};
      }))
    return interromper();
  e.id = novaCorrida();
  // The next start knows the run's temporaries only from this record: every name is known
  // now, and recorded at once.
  QList<QByteArray> todos;
  for (const ItemCopia& i : lista)
    if (nomeSeguro(i.nome)) todos << nativo(i.nome);
  for (const QString& nome : {nomeMarca, nomeSomas, nomeRegisto}) todos << nativo(nome);
  if (!comRepeticao(c, [&] { return e.comecar(todos); })) return interromper();
  e.registada = true;
  if (passos.parar()) return interromper();
  const CopiaDeFicheiros feita = copiarFicheirosParaPasta(lista, totalDiscos, totalBytes, c, alvo, [&](const QString& nome, FalhaFicheiro* f) {
    return e.abrir(nome, f);
  });
  if (passos.parou()) return interromper();
  // The run's own files, the checksum list and the record last.
  const QList<std::pair<QString, QByteArray>> proprios{
      {nomeMarca, marca}, {nomeSomas, textoSomas(feita.somas)}, {nomeRegisto, kRegBackupLst.encode(r)}};
  const bool escrito = copiaFeita(feita) && e.anotar(feita.somas) && comRepeticao(c, [&]() -> FalhaFicheiro {
    for (; e.proprios < proprios.size(); ++e.proprios)
      if (FalhaFicheiro f = e.escreverProprio(proprios[e.proprios].first, proprios[e.proprios].second)) return f;
    return {};
  }) && !passos.parou() && e.temporarios.size() == e.todos.size() &&
                       comRepeticao(c, [&] { return sincronizarTemporarios(e.dirfd, e.pasta, e.temporarios); });
  if (passos.parou()) return interromper();
  if (!escrito) {
    if (!k.bytesPerdidos()) k.interrompido = true;
    e.desfazer();
    return k;
  }
  if (passos.parar()) return interromper();
  passos.compromisso();
  // The commit: from here on the new backup is the one, and a kill is completed by the next start.
  if (!comRepeticao(c, [&] { return e.registo.escrever(e.compromisso()); })) {
    e.desfazer();
    return interromper();
  }
  if (passos.parar()) return interromper();
  for (qsizetype i = 0; i < e.temporarios.size(); ++i) {
    if (!comRepeticao(c, [&]() -> FalhaFicheiro {
          bool alheio = false;
          const int err = porNoLugar(e.dirfd, e.temporarios[i], e.nomes[i], &alheio);
          if (err == 0) return {};
          if (alheio) return {erros::kCaminho, mostrar(e.pasta, e.nomes[i]), razaoAlheio(err)};
          return FalhaFicheiro::doErrno(err, mostrar(e.pasta, e.nomes[i]));
        }))
      return interromper();  // committed: the next start puts the rest in place
    if (passos.parar()) return interromper();
  }
  if (!comRepeticao(c, [&] { return sincronizarDescritor(e.dirfd, alvo); })) return interromper();
  if (passos.parar()) return interromper();
  e.substituirEsperas();
  (void)e.retirar();  // a line left behind names temporaries that are gone: the next start drops it
  k.registo = r;
  return k;
}

QString RecuperarCopiasPasta(const QString& pastaPrograma, ParadasCopia* paradas) {
  Passos passos(paradas);
  QString texto;
  (void)recuperar(pastaPrograma, &texto, passos);  // the text names the failure
  return texto;
}

}  // namespace copias
