#include "backup/ficheiros/recuperacao.h"
#include "backup/ficheiros/passos.h"
#include "backup/ficheiros/registobackup.h"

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

namespace copias::corridas {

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


// ---- the record of the runs into chosen folders ----------------------------------------------
//
// ".Copias-pendentes.lst" in the program folder:
//   P <run> <folder> <dev> <inode> <count> <length> <digest>
//                         the run begins, into that folder (its path's bytes, its device and
//                         inode) with that many files, the folder holding that "Backup.sum"
//                         ("- -": none; left out when it could not be read)
//   F <run> <n> <name>    the run's temporary n (".copia-<run>-<n>") is for that name
//   C <run> <count> (<length> <digest>)... <length> <digest>
//                         every temporary written and flushed, each of those bytes, and
//                         the folder's "Backup.sum" then ("- -": it had none): committed
// The P line and every F line are written and flushed at once, before the first file. Each
// field is percent-encoded and the line closed by the digest of what precedes it, as the
// save journal's lines are. A last line cut short by a kill is left out (its step never
// came); a whole line whose digest fails is damage, and no run it may belong to is decided
// on. The version before wrote "P <run> <folder>", an F line before each file and
// "C <run> <count>", and later ones the C line without the folder's "Backup.sum" and the P
// line without it: still read, the folder's list then not known.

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

// The folder's device and inode a damaged first line seems to give: they name the folder a
// whole backup ends the run in, never one to end the run by.
void identidadeDaLinha(const QByteArray& linha, CorridaRegistada* k) {
  const QList<QByteArray> campos = linha.split(' ');
  if (campos.size() < 7 || campos[0] != "P") return;
  bool ok = false, ok2 = false;
  k->dispositivoLido = campos[3].toULongLong(&ok);
  k->inodeLido = campos[4].toULongLong(&ok2);
  k->identidadeLida = ok && ok2;
}

// The runs of the record, in the order they began (the damaged lines no run can be told
// from, first, under an empty id). *falha: the record refused or unreadable; *rasgado: its
// last line was cut short.
std::vector<CorridaRegistada> lerRegisto(const QString& pastaPrograma, FalhaFicheiro* falha, bool* existe,
                                         bool* rasgado) {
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
  QByteArray rasgada;  // the last line, cut short
  const QList<QByteArray> linhas = l.bytes.split('\n');
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const QByteArray& linha = linhas[i];
    if (linha.isEmpty()) continue;
    if (!linhaVerificada(linha)) {
      // The last line, unclosed, was cut by a kill as it was written, unless it is whole
      // with its line break changed.
      if (i + 1 == linhas.size() && !linhaVerificada(linha.chopped(1))) {
        cortado = true;
        rasgada = linha;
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
    } else if (campos[0] == "P" && (campos.size() == 6 || campos.size() == 8) && campos[2].startsWith('/')) {
      it->pasta = campos[2];
      it->dispositivo = campos[3].toULongLong(&ok);
      it->inode = campos[4].toULongLong(&ok2);
      it->contados = campos[5].toInt(&ok3);
      it->identidade = ok && ok2;
      if (!ok || !ok2 || !ok3 || it->contados < 0) it->danificada = true;
      // The folder's checksum list as the run began ("- -": none); without it, not known.
      if (campos.size() == 8 && campos[6] == "-" && campos[7] == "-") {
        it->inicialConhecida = true;
      } else if (campos.size() == 8) {
        bool ok4 = false;
        const qint64 tamanho = campos[6].toLongLong(&ok4);
        if (!ok4 || tamanho < 0 || campos[7].isEmpty()) {
          it->danificada = true;
        } else {
          it->inicial = Esperado{tamanho, campos[7]};
          it->inicialConhecida = true;
        }
      }
    } else if (campos[0] == "F" && campos.size() == 4) {
      const int n = campos[2].toInt(&ok);
      if (!ok || n < 0 || !nomeSeguro(plat::nomeDoSistema(campos[3]))) it->danificada = true;
      else it->ficheiros[n] = campos[3];
    } else if (campos[0] == "C" && campos.size() >= 3 && campos.size() % 2 == 1) {
      const int n = campos[2].toInt(&ok);
      const qsizetype pares = (campos.size() - 3) / 2;
      // No pair (the version before), one for each temporary, or those and the folder's list.
      if (!ok || n < 0 || (pares != 0 && pares != n && pares != qsizetype(n) + 1)) {
        it->danificada = true;
      } else {
        it->confirmados = n;
        for (qsizetype j = 3; j + 1 < campos.size(); j += 2) {
          const bool daPasta = (j - 3) / 2 == n;
          if (daPasta && campos[j] == "-" && campos[j + 1] == "-") continue;
          const qint64 tamanho = campos[j].toLongLong(&ok2);
          if (!ok2 || tamanho < 0 || campos[j + 1].isEmpty()) {
            it->danificada = true;
            break;
          }
          if (daPasta) it->anterior = Esperado{tamanho, campos[j + 1]};
          else it->esperados.push_back({tamanho, campos[j + 1]});
        }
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
  if (cortado && rasgada.startsWith("P ")) {
    // A first line cut short names its run and, once past its path, its folder: a kill as it
    // was written left no file of the run there, a record cut later may have.
    const QList<QByteArray> campos = rasgada.split(' ');
    const QByteArray k = campos.size() > 1 ? campos[1] : QByteArray();
    if (campos.size() >= 4 && id.match(QString::fromLatin1(k)).hasMatch() &&
        std::none_of(r.begin(), r.end(), [&](const CorridaRegistada& c) { return c.id == k; })) {
      CorridaRegistada c;
      c.id = k;
      c.pasta = pastaDaLinha(rasgada);
      c.cortadaNoInicio = c.inicioRasgado = !c.pasta.isEmpty();
      c.linhas << rasgada + '\n';
      if (c.cortadaNoInicio) r.push_back(c);
    }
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
        if (!it->identidade) identidadeDaLinha(linha, &*it);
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
                            bool* retirado) {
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

FalhaFicheiro Registo::abrir(const QString& pastaPrograma) {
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

Registo::~Registo() {
  if (fd_ >= 0) ::close(fd_);
}

FalhaFicheiro Registo::escrever(const QList<QList<QByteArray>>& linhas) {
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

TrancaPasta::~TrancaPasta() {
  if (fd_ >= 0) ::close(fd_);
}

FalhaFicheiro TrancaPasta::trancar(const QString& alvo) {
  if (fd_ >= 0) return {};
  const int fd = ::open(nativo(alvo).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  erro_ = fd < 0 ? errno : 0;
  if (fd < 0) return {};
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  const int err = r == 0 ? 0 : errno;
  if (err != EWOULDBLOCK) fd_ = fd;
  else ::close(fd);
  if (err != EWOULDBLOCK) return {};
  return {erros::kOcupado, {},
          QStringLiteral("A pasta \"%1\" está a ser usada por outra cópia de segurança. Tente de novo quando "
                         "ela acabar.")
              .arg(alvo)};
}

QByteArray nomeSemCaixa(int dirfd, const QByteArray& nome) {
  struct stat st {};
  if (::fstatat(dirfd, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) return nome;
  const QString procurado = plat::nomeDoSistema(nome);
  for (const QByteArray& b : plat::listarPasta(dirfd).nomes)
    // Files only: a folder of another spelling is no entry for the name.
    if (plat::nomeDoSistema(b).compare(procurado, Qt::CaseInsensitive) == 0 &&
        !(::fstatat(dirfd, b.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode)))
      return b;
  return nome;
}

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
Temporario verTemporario(int dirfd, const QByteArray& nome, int* err) {
  struct stat st {};
  if (::fstatat(dirfd, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    *err = errno;
    return errno == ENOENT ? Temporario::Falta : Temporario::Erro;
  }
  return S_ISREG(st.st_mode) && st.st_nlink == 1 ? Temporario::DaCorrida : Temporario::Outro;
}

QString mostrar(const QByteArray& pasta, const QByteArray& nome) {
  return plat::nomeDoSistema(nome.isEmpty() ? pasta : pasta + '/' + nome);
}

FalhaFicheiro removerTemporariosAlheios(int dirfd, const QByteArray& pasta, const QByteArray& corrida,
                                        QList<QByteArray>* corridas) {
  const plat::ListagemPasta lista = plat::listarPasta(dirfd);
  if (lista.erro) return FalhaFicheiro::doErrno(lista.erro, mostrar(pasta));
  static const QRegularExpression temporario(QStringLiteral("^\\.copia-([0-9a-f]{32})-[0-9]+$"));
  bool mexeu = false;
  for (const QByteArray& n : lista.nomes) {
    const QRegularExpressionMatch m = temporario.match(QString::fromLatin1(n));
    if (!m.hasMatch()) continue;
    const QByteArray id = m.captured(1).toLatin1();
    int err = 0;
    // Only what the program made: a file of two links or of another kind is the user's.
    if (id == corrida || verTemporario(dirfd, n, &err) != Temporario::DaCorrida) continue;
    if (::unlinkat(dirfd, n.constData(), 0) != 0 && errno != ENOENT) return FalhaFicheiro::doErrno(errno, mostrar(pasta, n));
    mexeu = true;
    if (corridas && !corridas->contains(id)) *corridas << id;
  }
  return mexeu ? sincronizarDescritor(dirfd, mostrar(pasta)) : FalhaFicheiro{};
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

// The run's temporaries in the folder `dirfd`, by a listing: also those whose lines the record lost.
bool temTemporarios(int dirfd, const QByteArray& corrida) {
  const QByteArray prefixo = QByteArray(plat::kPrefixoCopiaTemporaria) + corrida + '-';
  const plat::ListagemPasta lista = plat::listarPasta(dirfd);
  if (lista.erro) return true;  // not known to have none
  return std::any_of(lista.nomes.begin(), lista.nomes.end(), [&](const QByteArray& n) {
    bool numero = false;
    n.mid(prefixo.size()).toUInt(&numero);
    return n.startsWith(prefixo) && numero;
  });
}

// The folder `dirfd` as a restore finds it: "Backup.lst", and every file its checksum list
// names, with its bytes. By the descriptor: the path may lead to another folder by now.
bool pastaInteira(int dirfd) {
  const QByteArray lst = nomeSemCaixa(dirfd, kBackupLst), sum = nomeSemCaixa(dirfd, kSomasBackup);
  if (plat::lerFicheiroEstado(plat::nomeDoSistema(lst), plat::kLimiteEstado, dirfd).erro != 0) return false;
  const plat::LeituraEstado l = plat::lerFicheiroEstado(plat::nomeDoSistema(sum), plat::kLimiteEstado, dirfd);
  if (l.erro != 0) return false;
  const QList<SomaFicheiro> somas = somasDoTexto(l.bytes);
  if (somas.isEmpty()) return false;
  return std::all_of(somas.begin(), somas.end(), [&](const SomaFicheiro& s) { return daSoma(dirfd, nativo(s.nome), s); });
}

// Whether the folder `dirfd` holds any of a backup's lists.
bool temCopia(int dirfd) {
  struct stat st {};
  return ::fstatat(dirfd, nomeSemCaixa(dirfd, kBackupLst).constData(), &st, 0) == 0 ||
         ::fstatat(dirfd, nomeSemCaixa(dirfd, kSomasBackup).constData(), &st, 0) == 0;
}

// What the folder holds, told after what was done there.
QString estadoDaPasta(int dirfd, const QByteArray& pasta) {
  return pastaInteira(dirfd) ? QStringLiteral("a cópia de segurança que a pasta tem está inteira e pode ser reposta")
         : temCopia(dirfd) ? QStringLiteral("a cópia de segurança que a pasta tem não está inteira e não pode ser reposta")
                           : QStringLiteral("a pasta não tem nenhuma cópia de segurança");
}

// Whether the folder holds a whole backup that is not the run's: one written there after the
// run was cut (it took the run's temporaries away before its own commit).
bool outraCopiaInteira(int dirfd, const CorridaRegistada& k) {
  if (!pastaInteira(dirfd)) return false;
  for (const auto& [n, nome] : k.ficheiros)
    if (plat::nomeDoSistema(nome).compare(QLatin1String(kSomasBackup), Qt::CaseInsensitive) == 0)
      return !(size_t(n) < k.esperados.size() && comOsBytes(dirfd, nome, k.esperados[size_t(n)]));
  return true;
}

// Whether the folder's checksum list is `somas`, the one it held when the run began or
// committed: the backup from before the run, which the run never touched.
bool laAntesDaCorrida(int dirfd, const std::optional<Esperado>& somas) {
  return somas && comOsBytes(dirfd, nomeSemCaixa(dirfd, kSomasBackup), *somas);
}

// A run that a later backup in the folder took the place of, whole.
QString ditoMaisRecente(const QString& pasta) {
  return QStringLiteral("a cópia de segurança em \"%1\" não foi posta no lugar: a pasta contém agora uma cópia de "
                        "segurança mais recente, que ficou como estava")
      .arg(pasta);
}

// Whether `fd` is the folder the caller holds (its device and inode).
bool aPastaSegura(int fd, const struct stat* segura) {
  struct stat st {};
  return segura && ::fstat(fd, &st) == 0 && st.st_dev == segura->st_dev && st.st_ino == segura->st_ino;
}

// Ends one recorded run: a committed one is completed (each temporary left renamed over its
// name, in order, the checksum list and the record last), one not committed loses its
// temporaries; only names the record lists, only plain files of one link. A name taken by
// anything but a plain file is not replaced: the run waits there, and so does the rest of
// it (the lists go last). The folder is held as a run holds it (one another run holds is
// left as it is, and the run waits) and flushed before the run leaves the record, even when
// nothing is left to rename: a run killed after its renames, or whose flush failed, left
// them unflushed. Nothing is renamed or removed for a run the record cannot tell whole, into
// a folder that is not the one it began in, committed with a temporary gone whose name lacks
// its bytes, or with a temporary that lacks the bytes the commit gives it: it waits, and is
// told with what the folder holds. A committed run whose temporaries a later backup took
// away renames nothing: the folder holds that backup, and the run is dropped; one not
// committed says the older backup stayed only over the checksum list its first line gives
// the folder as it began. `segura` and `seguraFd`: the folder the caller already holds (its
// device and inode, its descriptor), if any; a run whose record names that folder by them is
// ended there, wherever its path leads.
Desfecho acabarCorrida(const CorridaRegistada& k, Passos& passos, const struct stat* segura, int seguraFd) {
  Desfecho d;
  // The folder's state, when its path opens (never the folder to end the run by).
  auto estadoPeloCaminho = [&]() -> QString {
    if (k.pasta.isEmpty()) return {};
    const int fd = abrirPasta(k.pasta);
    if (fd < 0) return {};
    const QString e = QStringLiteral(" (%1)").arg(estadoDaPasta(fd, k.pasta));
    ::close(fd);
    return e;
  };
  if (k.id.isEmpty()) {
    // Damaged lines that bear no run: told here only when there is no run they may belong to.
    d.fica = d.substituivel = true;
    if (k.calada) return d;
    d.ditos << (k.pasta.isEmpty() ? QStringLiteral("o registo das cópias de segurança está danificado: uma cópia de "
                                                   "segurança numa pasta escolhida pode estar incompleta")
                                  : QStringLiteral("o registo das cópias de segurança está danificado: a cópia de "
                                                   "segurança em \"%1\" pode estar incompleta%2")
                                        .arg(mostrar(k.pasta), estadoPeloCaminho()));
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
  auto duvidosa = [&](const QString& estado) {
    d.fica = d.substituivel = true;
    d.ditos << QStringLiteral("o registo da cópia de segurança em \"%1\" está danificado: a cópia pode estar "
                              "incompleta e nada foi mudado nessa pasta%2; uma nova cópia de segurança para lá "
                              "fica inteira")
                   .arg(pasta, estado);
    return d;
  };
  if (k.danificada) return duvidosa(estadoPeloCaminho());
  int dirfd = abrirPasta(k.pasta);
  if (segura && k.identidade && k.dispositivo == segura->st_dev && k.inode == segura->st_ino &&
      (dirfd < 0 || !aPastaSegura(dirfd, segura))) {
    // The folder the caller holds is the one the run began in, now at another path (a stick
    // mounted elsewhere, a link gone): ended there, before the caller's run takes its
    // temporaries away.
    if (dirfd >= 0) ::close(dirfd);
    dirfd = ::fcntl(seguraFd, F_DUPFD_CLOEXEC, 0);
  }
  if (dirfd < 0) {
    // Out of reach however it fails: the run waits, and only a run into that folder waits with it.
    const int err = errno;
    if (k.inicioRasgado) return d;  // nothing of it known to be anywhere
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
  // Held as a run holds it: a run into it, from this program folder or another, goes on.
  if (!aPastaSegura(dirfd, segura)) {
    int r;
    do r = ::flock(dirfd, LOCK_EX | LOCK_NB);
    while (r != 0 && errno == EINTR);
    if (r != 0 && errno == EWOULDBLOCK) {
      ::close(dirfd);
      d.fica = d.substituivel = true;
      // Only what the next start does whatever it finds: it looks again.
      d.ditos << (confirmada ? QStringLiteral("a pasta \"%1\" está a ser usada por outra cópia de segurança: nada foi "
                                              "mudado nela, e a cópia de segurança interrompida que lá ficou será "
                                              "vista de novo na próxima vez que o programa começar")
                             : QStringLiteral("a pasta \"%1\" está a ser usada por outra cópia de segurança: nada foi "
                                              "mudado nela, e os ficheiros temporários da cópia de segurança "
                                              "interrompida que lá ficaram serão vistos de novo na próxima vez que o "
                                              "programa começar"))
                         .arg(pasta);
      return d;
    }
  }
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
    if (!faltam.isEmpty() && outraCopiaInteira(dirfd, k)) {
      // A later backup stands there whole, or the one from before the run (a later run took
      // this one's temporaries away and never committed): nothing of the run goes over it,
      // what is left of the run's own goes, and the run with it.
      const bool daAnterior = laAntesDaCorrida(dirfd, k.anterior);
      for (const auto& [n, nome] : k.ficheiros)
        if (estado[n] == Temporario::DaCorrida && ::unlinkat(dirfd, nomeTemporario(k.id, n).constData(), 0) != 0 &&
            errno != ENOENT) {
          d.fica = d.substituivel = true;
          if (!d.falha) d.falha = FalhaFicheiro::doErrno(errno, mostrar(k.pasta, nomeTemporario(k.id, n)));
        }
      if (const FalhaFicheiro f = sincronizarDescritor(dirfd, pasta)) {
        d.fica = d.substituivel = true;
        if (!d.falha) d.falha = f;
      }
      ::close(dirfd);
      if (!d.fica)
        d.ditos << (daAnterior ? QStringLiteral("a cópia de segurança em \"%1\" não chegou a ser concluída: os seus "
                                                "ficheiros temporários foram retirados da pasta, e a cópia de "
                                                "segurança anterior ficou como estava")
                                     .arg(pasta)
                               : ditoMaisRecente(pasta));
      return d;
    }
    if (!faltam.isEmpty()) {
      const QString e = estadoDaPasta(dirfd, k.pasta);
      ::close(dirfd);
      d.fica = d.substituivel = true;
      d.ditos << QStringLiteral("a cópia de segurança em \"%1\" não está inteira (%2 sem os dados da cópia) e nada "
                                "foi posto no lugar (%3); uma nova cópia de segurança para lá fica inteira")
                     .arg(pasta, plat::limitarNomes(faltam).join(QStringLiteral(", ")), e);
      return d;
    }
    // Each temporary as the commit gives it, before the first rename: one cut short (a copy
    // of the folder cut, a medium that lost its last writes) is never put under its name.
    QStringList errados;
    if (!k.esperados.empty())
      for (const auto& [n, nome] : k.ficheiros)
        if (estado[n] == Temporario::DaCorrida &&
            (size_t(n) >= k.esperados.size() || !comOsBytes(dirfd, nomeTemporario(k.id, n), k.esperados[size_t(n)])))
          errados << QStringLiteral("\"%1\" (o ficheiro temporário \"%2\")")
                         .arg(plat::nomeDoSistema(nome), QString::fromLatin1(nomeTemporario(k.id, n)));
    if (!errados.isEmpty()) {
      const QString e = estadoDaPasta(dirfd, k.pasta);
      ::close(dirfd);
      d.fica = d.substituivel = true;
      d.ditos << QStringLiteral("a cópia de segurança em \"%1\" não está inteira: %2 não tem os dados que a cópia "
                                "lá escreveu, e nada foi posto no lugar (%3); uma nova cópia de segurança para lá "
                                "fica inteira")
                     .arg(pasta, plat::limitarNomes(errados).join(QStringLiteral(", ")), e);
      return d;
    }
  } else if (k.cortadaNoInicio
                 ? temTemporarios(dirfd, k.id)
                 : !k.ficheiros.empty() && estado.rbegin()->second != Temporario::Falta &&
                       std::any_of(estado.begin(), estado.end(), [](const auto& e) { return e.second == Temporario::Falta; })) {
    // Every file written, yet some gone: renamed after a commit the record lost; or a file
    // made by a run whose record was cut before any could be (its lines lost with it).
    const QString e = QStringLiteral(" (%1)").arg(estadoDaPasta(dirfd, k.pasta));
    ::close(dirfd);
    return duvidosa(e);
  }
  if (k.inicioRasgado) {
    ::close(dirfd);
    return d;  // cut as it was written: it made nothing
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
  if (!d.fica && !passos.parou()) {
    // Told as the folder stands: a restore's check of it, not what the record hoped for.
    const bool inteira = pastaInteira(dirfd);
    if (confirmada && k.confirmados != int(k.ficheiros.size()))
      d.ditos << QStringLiteral("a cópia de segurança em \"%1\" foi concluída, mas o registo estava danificado: "
                                "a cópia pode estar incompleta").arg(pasta);
    else if (confirmada)
      d.ditos << (inteira ? QStringLiteral("a cópia de segurança em \"%1\" foi concluída").arg(pasta)
                          : QStringLiteral("a cópia de segurança em \"%1\" foi posta no lugar, mas não está inteira e "
                                           "não pode ser reposta; uma nova cópia de segurança para lá fica inteira")
                                .arg(pasta));
    else if (inteira && !k.inicialConhecida)
      // A first line with no checksum list of the folder (the version before's, or a list it
      // could not read): a whole backup from another program folder may stand there since.
      d.ditos << QStringLiteral("a cópia de segurança em \"%1\" não chegou a ser feita: os seus ficheiros temporários "
                                "foram retirados da pasta, e não se sabe como ficou a cópia de segurança anterior; %2")
                     .arg(pasta, estadoDaPasta(dirfd, k.pasta));
    else if (inteira && !laAntesDaCorrida(dirfd, k.inicial))
      // Not the checksum list the folder held as the run began (or it held none): a whole
      // backup made since, from another program folder, took the run's temporaries away.
      d.ditos << ditoMaisRecente(pasta);
    else
      d.ditos << (inteira ? QStringLiteral("a cópia de segurança anterior em \"%1\" ficou como estava").arg(pasta)
                  : !temCopia(dirfd)
                      ? QStringLiteral("a cópia de segurança em \"%1\" não chegou a ser feita: os ficheiros que já "
                                       "tinha copiado foram retirados")
                            .arg(pasta)
                          : QStringLiteral("os ficheiros temporários da cópia de segurança interrompida em \"%1\" foram "
                                           "retirados; %2")
                                .arg(pasta, estadoDaPasta(dirfd, k.pasta)));
  }
  ::close(dirfd);
  return d;
}

// ---- the swaps of the version before, and the numbered folders' exchange ---------------------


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
FalhaFicheiro gravarNaPasta(const QString& pasta, const char* nome, const QByteArray& b, bool exclusivo) {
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
  // The names as the windows show them (a byte that is not UTF-8 as its Latin-1 letter).
  return plat::nomeParaMostrar(
      QStringLiteral("Uma cópia de segurança foi interrompida: %1.").arg(itens.join(QStringLiteral("; "))));
}

FalhaFicheiro recuperar(const QString& pastaPrograma, QString* texto, Passos& passos, PastasEmEspera* emEspera,
                        int pastaSegura) {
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
  struct stat st {};
  const struct stat* segura = pastaSegura >= 0 && ::fstat(pastaSegura, &st) == 0 ? &st : nullptr;
  for (const CorridaRegistada& k : corridas) {
    const Desfecho d = acabarCorrida(k, passos, segura, pastaSegura);
    if (passos.parou()) return acabar();
    contado << d.ditos;
    // A backup that asks is refused only by a failure in its own folder: a run that waits in
    // another blocks none into any other.
    if (!emEspera || k.pasta.isEmpty()) anotar(d.falha);
    if (d.fica) esperam.push_back(k);
    if (d.fica && emEspera && !k.pasta.isEmpty())
      emEspera->push_back({k.pasta, plat::nomeParaMostrar(d.ditos.join(QStringLiteral("; "))), d.substituivel, k.id,
                           d.falha});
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

}  // namespace copias::corridas

namespace copias {

QString RecuperarCopiasPasta(const QString& pastaPrograma, ParadasCopia* paradas) {
  corridas::Passos passos(paradas);
  QString texto;
  (void)corridas::recuperar(pastaPrograma, &texto, passos);  // the text names the failure
  return texto;
}

}  // namespace copias
