#include "backup/ficheiros/copiapasta.h"
#include "backup/ficheiros/passos.h"
#include "backup/ficheiros/recuperacao.h"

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

using namespace corridas;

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
  QList<QByteArray> alheios;      // the runs whose temporaries this one removed here
  QList<QByteArray> tirados;      // the runs whose claim on this folder this one ended

  CorridaEscolhida(const QString& programa, const QString& alvo, Passos& p)
      : pastaPrograma(programa), passos(p), pasta(nativo(alvo)) {}
  CorridaEscolhida(const CorridaEscolhida&) = delete;
  CorridaEscolhida& operator=(const CorridaEscolhida&) = delete;
  ~CorridaEscolhida() {
    if (dirfd >= 0) ::close(dirfd);
  }

  // The folder's checksum list as it stands, as two fields of the record: its length and
  // digest, "- -" when there is none, nothing when it cannot be read (not known).
  QList<QByteArray> somasDaPasta(const QString& nomeSomas) const {
    const plat::LeituraEstado l = plat::lerFicheiroEstado(nomeSomas, plat::kLimiteEstado, dirfd);
    if (l.erro == ENOENT) return {"-", "-"};
    if (l.erro == 0) return {QByteArray::number(l.bytes.size()), plat::resumoDe(l.bytes)};
    return {};
  }

  // The run begins: its folder (path, device and inode), every name it writes and the
  // folder's checksum list then, recorded and flushed at once. A start that finds this run's
  // temporaries gone before its commit tells by that list whether the folder still holds the
  // backup from before this run.
  FalhaFicheiro comecar(const QList<QByteArray>& nomesDaCorrida, const QString& nomeSomas) {
    struct stat st {};
    if (::fstat(dirfd, &st) != 0) return FalhaFicheiro::doErrno(errno, mostrar(pasta));
    todos = nomesDaCorrida;
    esperados.assign(size_t(todos.size()), {});
    QList<QList<QByteArray>> linhas{{"P", id, pasta, QByteArray::number(quint64(st.st_dev)),
                                     QByteArray::number(quint64(st.st_ino)), QByteArray::number(todos.size())}};
    linhas.front() << somasDaPasta(nomeSomas);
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

  // The commit line: every temporary with the bytes it holds, and the folder's checksum list
  // as it stands (an unreadable one left out): a start that finds this run's temporaries gone
  // tells by it whether the folder still holds the backup from before this run.
  QList<QByteArray> compromisso(const QString& nomeSomas) const {
    QList<QByteArray> c{"C", id, QByteArray::number(todos.size())};
    for (const Esperado& x : esperados) c << QByteArray::number(x.tamanho) << x.soma;
    return c << somasDaPasta(nomeSomas);
  }

  // Before the commit: the temporaries other runs cut short left here go (see
  // removerTemporariosAlheios), so that none of them is put over this backup later.
  FalhaFicheiro tirarAlheios() { return removerTemporariosAlheios(dirfd, pasta, id, &alheios); }

  // The runs of the record whose claim on this folder this whole backup ended: those whose
  // temporaries were here, those waiting on this folder that it replaces (one that began in
  // another folder at this path, and left none here, waits on), and those whose damaged first
  // line gives this folder's device and inode. They leave the record with this one.
  void substituirEsperas() {
    FalhaFicheiro f;
    const std::vector<CorridaRegistada> l = lerRegisto(pastaPrograma, &f);
    struct stat sp {};
    if (f || ::fstat(dirfd, &sp) != 0) return;
    for (const CorridaRegistada& k : l) {
      if (k.id == id) continue;
      const bool aqui = !k.identidade || (k.dispositivo == sp.st_dev && k.inode == sp.st_ino);
      const bool lida = k.danificada && !k.id.isEmpty() && k.identidadeLida && k.dispositivoLido == sp.st_dev &&
                        k.inodeLido == sp.st_ino;
      // A run begun in this folder by another path (a stick mounted elsewhere then): its
      // temporaries went before this commit, and what it renamed this backup replaced.
      const bool destaPasta = !k.danificada && k.identidade && k.dispositivo == sp.st_dev && k.inode == sp.st_ino;
      if (alheios.contains(k.id) || (substituir.contains(k.id) && aqui) || lida || destaPasta) tirados << k.id;
    }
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
        if (FalhaFicheiro f = recuperar(pastaPrograma, nullptr, sem, &emEspera, tranca.descritor())) return f;
        for (const EmEspera& w : emEspera) {
          if (w.pasta != nativo(alvo) && !mesmaPasta(plat::nomeDoSistema(w.pasta), alvo)) continue;
          if (w.falha) return w.falha;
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

  // A folder the user chose: from here on reached only through the descriptor the lock holds,
  // never by its path again (a link changed or a folder moved meanwhile would lead elsewhere).
  CorridaEscolhida e(pastaPrograma, alvo, passos);
  e.substituir = substituir;
  if (!comRepeticao(c, [&]() -> FalhaFicheiro {
        if (FalhaFicheiro f = tranca.trancar(alvo)) return f;
        if (tranca.descritor() < 0) {
          const int err = tranca.erroAbertura() ? tranca.erroAbertura() : ENOENT;
          if (err == ENOENT || err == ENOTDIR) return {erros::kPastaNaoExiste, alvo, plat::razaoSistema(ENOENT)};
          return FalhaFicheiro::doErrno(err, alvo);
        }
        e.dirfd = ::fcntl(tranca.descritor(), F_DUPFD_CLOEXEC, 0);
        return e.dirfd < 0 ? FalhaFicheiro::doErrno(errno, alvo) : FalhaFicheiro{};
      }))
    return interromper();
  const QString nomeMarca = plat::nomeDoSistema(nomeSemCaixa(e.dirfd, plat::kMarcaCopiaDoPrograma));
  const QString nomeSomas = plat::nomeDoSistema(nomeSemCaixa(e.dirfd, kSomasBackup));
  const QString nomeRegisto = plat::nomeDoSistema(nomeSemCaixa(e.dirfd, kBackupLst));
  if (!comRepeticao(c, [&]() -> FalhaFicheiro {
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
  if (!comRepeticao(c, [&] { return e.comecar(todos, nomeSomas); })) return interromper();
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
  if (!comRepeticao(c, [&] { return e.tirarAlheios(); })) {
    e.desfazer();
    return interromper();
  }
  if (passos.parar()) return interromper();
  passos.compromisso();
  // The commit: from here on the new backup is the one, and a kill is completed by the next start.
  if (!comRepeticao(c, [&] { return e.registo.escrever(e.compromisso(nomeSomas)); })) {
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

}  // namespace copias
