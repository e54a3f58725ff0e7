#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/copiapasta.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "backup/ficheiros/somasbackup.h"
#include "platform/errosistema.h"
#include "platform/estadocopias.h"
#include "platform/fdwrite.h"
#include "platform/recordfile.h"
#include "platform/programfolder.h"
#include "platform/yield.h"

namespace copias {

namespace {

QByteArray nativo(const QString& c) { return QFile::encodeName(c); }

// Lets the window live, at most every 50 ms: through the window's callback when it
// gave one, else through the event loop.
class Cedencia {
 public:
  explicit Cedencia(const ChamadasCopia& c) : c_(c) { t_.start(); }
  void operator()() {
    if (!c_.ceder) {
      y_();
      return;
    }
    if (t_.elapsed() < 50) return;
    c_.ceder();
    t_.restart();
  }
  void agora() {
    if (c_.ceder) c_.ceder();
    t_.restart();
  }

 private:
  const ChamadasCopia& c_;
  QElapsedTimer t_;
  plat::Yielder y_;
};

void info(const ChamadasCopia& c, const QString& t) {
  if (c.info) c.info(t);
}
bool perguntar(const ChamadasCopia& c, const QString& t) { return c.perguntar && c.perguntar(t); }
void avisar(const ChamadasCopia& c, const QString& t) {
  if (c.avisar) c.avisar(t);
}
// The error box: true for Retry.
bool repetir(const ChamadasCopia& c, const FalhaFicheiro& f) { return c.erro && c.erro(textoFalha(f)); }

// Runs a step until it succeeds or the user answers Cancel in the error box.
template <class F>
bool comRepeticao(const ChamadasCopia& c, F&& passo) {
  for (;;) {
    const FalhaFicheiro f = passo();
    if (!f) return true;
    if (!repetir(c, f)) return false;
  }
}

// A source opened for reading in blocks at known offsets, so a repeated read reads the same bytes.
class Origem {
 public:
  ~Origem() { fechar(); }
  FalhaFicheiro abrir(const QString& caminho) {
    fechar();
    caminho_ = caminho;
    fd_ = ::open(nativo(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return FalhaFicheiro::doErrno(errno, caminho);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return FalhaFicheiro::doErrno(errno, caminho);
    if (!S_ISREG(st.st_mode)) return {erros::kCaminho, caminho, QStringLiteral("Não é um ficheiro normal")};
    tamanho_ = st.st_size;
    return {};
  }
  qint64 tamanho() const { return tamanho_; }
  FalhaFicheiro ler(qint64 pos, char* buf, qint64 n) {
    qint64 lido = 0;
    while (lido < n) {
      const ssize_t r = ::pread(fd_, buf + lido, size_t(n - lido), off_t(pos + lido));
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return FalhaFicheiro::doErrno(errno, caminho_);
      if (r == 0) return {erros::kIO, caminho_, QStringLiteral("O ficheiro ficou mais pequeno durante a cópia")};
      lido += r;
    }
    return {};
  }
  void fechar() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  QString caminho_;
  qint64 tamanho_ = 0;
};

// The state of one backup run.
struct Corrida {
  const ChamadasCopia& c;
  Suporte* suporte;  // the medium of a diskette run; null in a folder run
  qint16 totalDiscos;
  qint64 totalBytes;
  qint64 copiados = 0;
  int disco = 1;
  bool cancelou = false;
  bool interrompido = false;
  QStringList falhados;
  QStringList escritos;        // destination paths written whole
  QList<SomaFicheiro> somas;   // their lengths and digests
  RegBackupLst registo;
  bool registoFeito = false;
  AbrirNaPasta abrirNaPasta;  // a folder run: the file of a name, as the run opens it
  Cedencia ceder;
  // A medium takes blocks of its own size; a folder larger ones, fewer calls for the same bytes.
  qint64 bloco;
  std::vector<char> buf;

  Corrida(const ChamadasCopia& cc, Suporte* s, qint16 td, qint64 tb)
      : c(cc), suporte(s), totalDiscos(td), totalBytes(tb), ceder(cc), bloco(s ? kBlocoCopia : kBlocoPasta),
        buf(size_t(bloco)) {}

  void contar(qint64 n) {
    copiados += n;
    if (c.progresso) c.progresso(copiados);
  }
  QString linhaDisco() const {
    return QStringLiteral("A criar Diskette Nº") + QString::number(disco) + QStringLiteral(" de ") +
           QString::number(totalDiscos);
  }

  // "Backup.lst" of the medium in the drive, for medium `disco`, written now.
  FalhaFicheiro gravarRegistoSuporte() {
    FalhaFicheiro f;
    auto e = suporte->criar(QString::fromLatin1(kBackupLst), &f);
    if (!e) return f;
    const RegBackupLst r = novoRegBackupLst(qint16(disco), totalDiscos, totalBytes);
    const QByteArray b = kRegBackupLst.encode(r);
    if ((f = e->escrever(b.constData(), b.size(), nullptr))) return f;
    if ((f = e->fechar())) return f;
    if (!registoFeito) {
      registo = r;
      registoFeito = true;
    }
    return {};
  }

  // The empty-medium check: a medium that lists anything is wiped on OK (its root's regular
  // files only); on Cancel the user puts in another one, which is checked in turn (the same
  // medium left in the drive would lose the segment just written). A failure goes to the
  // error box; Retry asks again. False when the user cancelled there.
  bool verificarVazio() {
    return comRepeticao(c, [&]() -> FalhaFicheiro {
      for (;;) {
        FalhaFicheiro f;
        const bool vazio = suporte->vazio(&f);
        if (f) return f;
        if (vazio) return {};
        if (perguntar(c, QStringLiteral("A Diskette que introduziu não está vazia.\r\nDeseja Limpar esta diskette?"))) {
          info(c, QStringLiteral("A limpar a Diskette..."));
          ceder.agora();
          return suporte->limpar();
        }
        info(c, QStringLiteral("Introduzir outra Diskette..."));
        avisar(c, QStringLiteral("Introduza outra Diskette e Click OK para Continuar"));
        suporte->suporteTrocado();
      }
    });
  }

  // Opens the destination afresh: a root file of the medium, or the folder run's file.
  std::unique_ptr<EscritaSuporte> abrirDestino(const QString& destino, FalhaFicheiro* f) {
    if (suporte) return suporte->criar(QFileInfo(destino).fileName(), f);
    if (abrirNaPasta) return abrirNaPasta(QFileInfo(destino).fileName(), f);
    return abrirEscritaPosix(destino, f, false);
  }

  // The medium is full in the middle of a file: the segment is already cut back to whole
  // blocks and closed. Asks for a new medium and prepares it, up to the reopened file.
  // False when the user cancelled (the prompt sets the cancel mark; the error box ends the run).
  bool novoSuporte(const QString& destino, std::unique_ptr<EscritaSuporte>* e) {
    info(c, QStringLiteral("Insira Novo Disco"));
    if (!perguntar(c, QStringLiteral("Disco Nº") + QString::number(disco) +
                          QStringLiteral(" está Cheio...\r\nInsira um novo disco para continuar..."))) {
      cancelou = true;
      return false;
    }
    suporte->suporteTrocado();
    if (!verificarVazio()) return interromper();
    if (!comRepeticao(c, [&] {
          FalhaFicheiro f;
          *e = abrirDestino(destino, &f);
          return f;
        }))
      return interromper();
    ++disco;
    if (c.disco) c.disco(disco);
    if (!comRepeticao(c, [&] { return gravarRegistoSuporte(); })) return interromper();
    info(c, linhaDisco());
    ceder.agora();
    return true;
  }
  bool interromper() {
    interrompido = true;
    return false;
  }

  // Copies one file in 32768-byte blocks, the first one the remainder of the length.
  void copiarFicheiro(const QString& origem, const QString& destino) {
    info(c, linhaDisco());
    const QString nome = QFileInfo(destino).fileName();
    if (!suporte && !abrirNaPasta && mesmoFicheiro(origem, destino)) {
      // The destination is emptied first: copying a file onto itself would lose it.
      repetir(c, {erros::kCaminho, destino, QStringLiteral("O destino é o próprio ficheiro de origem")});
      falhados << nome;
      return;
    }
    Origem o;
    if (!comRepeticao(c, [&] { return o.abrir(origem); })) {
      falhados << nome;
      return;
    }
    std::unique_ptr<EscritaSuporte> e;
    for (;;) {
      FalhaFicheiro f;
      e = abrirDestino(destino, &f);
      if (!f) break;
      // A medium that refuses a new file is full as one that refuses a block.
      if (suporte && f.numero == erros::kDiscoCheio) {
        if (const FalhaFicheiro fs = sincronizarSuporte()) {
          repetir(c, fs);
          return desistir(nome);
        }
        if (!novoSuporte(destino, &e)) {
          falhados << nome;
          return;
        }
        break;
      }
      // The same failure would meet every file after this one: Cancel ends the run.
      if (!repetir(c, f)) return desistir(nome);
    }
    SomaContinua soma;
    const qint64 L = o.tamanho();
    qint64 pos = 0;              // offset in the source
    qint64 naPeca = 0;           // bytes of the segment on this medium
    qint64 n = L % kBlocoCopia;  // the first block is the remainder; whole medium blocks after it
    while (pos < L) {
      if (n == 0) n = std::min(bloco, L - pos);
      if (!comRepeticao(c, [&] { return o.ler(pos, buf.data(), n); })) {
        e->fechar();
        falhados << nome;
        return;
      }
      bool cortarAntes = false;
      for (;;) {
        // Whatever portion of a failed block got through is cut off: the block is written again whole.
        FalhaFicheiro f = cortarAntes ? e->cortar(naPeca) : FalhaFicheiro{};
        if (!f) {
          cortarAntes = true;
          f = e->escrever(buf.data(), n, nullptr);
          if (!f) break;
          if (suporte && f.numero == erros::kDiscoCheio) {
            const FalhaFicheiro corte = e->cortar(naPeca);
            if (!corte) {
              FalhaFicheiro fe = e->fechar();
              if (!fe) fe = sincronizarSuporte();
              if (fe) {
                repetir(c, fe);
                return desistir(nome);
              }
              if (!novoSuporte(destino, &e)) return;
              naPeca = 0;
              cortarAntes = false;
              continue;
            }
            f = corte;
          }
        }
        if (!repetir(c, f)) {
          e->cortar(naPeca);  // no torn block is left behind
          e->fechar();
          return desistir(nome);
        }
      }
      soma.juntar(buf.data(), n);
      pos += n;
      naPeca += n;
      contar(n);
      n = 0;
      ceder();
    }
    if (L == 0) contar(0);
    if (const FalhaFicheiro f = e->fechar()) {
      repetir(c, f);
      falhados << nome;
      return;
    }
    escritos << destino;
    somas.append({nome, L, soma.resultado()});
  }

  // A failure on the destination the user gave up on: the file is not whole, and the run
  // ends as a cancel rather than meeting the same failure at every file left.
  void desistir(const QString& nome) {
    falhados << nome;
    cancelou = true;
  }

  // The medium in the drive flushed once, when its part of the run is written.
  FalhaFicheiro sincronizarSuporte() {
    info(c, QStringLiteral("A gravar os dados no disco..."));
    ceder.agora();
    return suporte->sincronizar();
  }

  template <class Destino>
  void copiarLista(const QList<ItemCopia>& lista, Destino&& destinoDe) {
    for (const ItemCopia& i : lista) {
      const QString destino = destinoDe(i.nome);
      if (c.ficheiro) c.ficheiro(i.origem, destino);
      if (cancelou) {
        avisar(c, QString::fromUtf8(kTextoOperacaoCancelada));
        break;
      }
      if (!nomeSeguro(i.nome)) {
        falhados << i.nome;
        continue;
      }
      copiarFicheiro(i.origem, destino);
      if (interrompido) return;
      if (c.ficheiroFeito) c.ficheiroFeito(copiados);
      ceder();
    }
  }

  ResultadoCopia resultado() const {
    ResultadoCopia r;
    r.copiados = copiados;
    r.totalBytes = totalBytes;
    r.discos = disco;
    r.cancelou = cancelou;
    r.interrompido = interrompido;
    r.falhados = falhados;
    r.registo = registo;
    return r;
  }
};

bool estatuto(const QString& caminho, struct stat* st) {
  return ::stat(nativo(caminho).constData(), st) == 0;
}

QString semBarraFinal(const QString& p) {
  QString r = QDir::cleanPath(QDir::fromNativeSeparators(p));
  while (r.size() > 1 && r.endsWith(QLatin1Char('/'))) r.chop(1);
  return r;
}

}  // namespace

bool ResultadoCopia::bytesPerdidos() const { return copiados != totalBytes || !falhados.isEmpty(); }

QString textoFalha(const FalhaFicheiro& f) {
  QString t = TextoErro(f.numero, f.razao);
  if (!f.ficheiro.isEmpty()) t += QStringLiteral("\r\n") + f.ficheiro;
  if (!f.razao.isEmpty()) t += QStringLiteral("\r\n") + f.razao;
  return t;
}

ResultadoCopia copiarParaDisquetes(Suporte& suporte, const QList<ItemCopia>& lista, qint16 totalDiscos,
                                   qint64 totalBytes, const ChamadasCopia& c) {
  Corrida k(c, &suporte, totalDiscos, totalBytes);
  if (lista.isEmpty()) {
    avisar(c, QString::fromUtf8(kTextoSemFicheiros));
    k.interrompido = true;
    return k.resultado();
  }
  k.contar(0);
  if (!k.verificarVazio()) {
    k.interrompido = true;
    return k.resultado();
  }
  // The count of media from the room the medium in the drive really has.
  const qint64 livre = suporte.livre();
  if (livre > 0) {
    k.totalDiscos = estimativaSuportes(totalBytes, livre - kRegBackupLst.length());
    if (c.estimativa) c.estimativa(k.totalDiscos, livre - kRegBackupLst.length());
  }
  if (c.disco) c.disco(1);
  if (!comRepeticao(c, [&] { return k.gravarRegistoSuporte(); })) {
    k.interrompido = true;
    return k.resultado();
  }
  k.copiarLista(lista, [&](const QString& nome) { return suporte.caminho(nome); });
  if (k.interrompido) return k.resultado();
  // The last medium's record tells how many media the set really took.
  if (k.disco != k.totalDiscos) {
    k.totalDiscos = qint16(std::min(k.disco, 32767));
    if (!comRepeticao(c, [&] {
          FalhaFicheiro f;
          auto e = suporte.criar(QString::fromLatin1(kBackupLst), &f);
          if (!e) return f;
          const QByteArray b = kRegBackupLst.encode(novoRegBackupLst(qint16(k.disco), k.totalDiscos, totalBytes));
          if ((f = e->escrever(b.constData(), b.size(), nullptr))) return f;
          return e->fechar();
        }))
      k.falhados << QString::fromLatin1(kBackupLst);
  }
  if (!comRepeticao(c, [&] { return k.sincronizarSuporte(); })) k.falhados << suporte.raiz();
  return k.resultado();
}

namespace {

// Flushes files written without flushing, once, after all the writes: each file's data
// written out and waited for (a failed write is told by its file), then its file system
// flushed once for their metadata and the disk's cache. One fsync a file would empty the
// disk's cache once a file, which costs more than the copy. Where the file system cannot
// write a range, each file is flushed on its own.
FalhaFicheiro sincronizarFicheiros(const QStringList& caminhos) {
  if (caminhos.isEmpty()) return {};
  bool porFicheiro = false;
  for (const QString& p : caminhos) {
    const int fd = ::open(nativo(p).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return FalhaFicheiro::doErrno(errno, p);
    int r = porFicheiro ? -1 : ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                                                SYNC_FILE_RANGE_WAIT_AFTER);
    if (r != 0 && (porFicheiro || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == ESPIPE)) {
      porFicheiro = true;
      errno = plat::syncDescriptor(fd);
      r = errno ? -1 : 0;
    }
    const int err = errno;
    ::close(fd);
    if (r != 0) return FalhaFicheiro::doErrno(err, p);
  }
  if (porFicheiro) return {};
  const int fd = ::open(nativo(caminhos.first()).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return FalhaFicheiro::doErrno(errno, caminhos.first());
  const int r = ::syncfs(fd);
  const int err = errno;
  ::close(fd);
  return r == 0 ? FalhaFicheiro{} : FalhaFicheiro::doErrno(err, QFileInfo(caminhos.first()).absolutePath());
}

}  // namespace

CopiaDeFicheiros copiarFicheirosParaPasta(const QList<ItemCopia>& lista, qint16 totalDiscos, qint64 totalBytes,
                                          const ChamadasCopia& c, const QString& pastaMostrada,
                                          const AbrirNaPasta& abrir) {
  Corrida k(c, nullptr, totalDiscos, totalBytes);
  k.abrirNaPasta = abrir;
  k.copiarLista(lista, [&](const QString& nome) { return QDir(pastaMostrada).filePath(nome); });
  return {k.resultado(), k.somas};
}


bool mesmaPasta(const QString& a, const QString& b) {
  if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
  const QString ra = plat::resolvePath(a), rb = plat::resolvePath(b);
  struct stat sa {}, sb {};
  if (estatuto(ra, &sa) && estatuto(rb, &sb)) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return semBarraFinal(QFileInfo(ra).absoluteFilePath()) == semBarraFinal(QFileInfo(rb).absoluteFilePath());
}

bool mesmoFicheiro(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  return estatuto(a, &sa) && estatuto(b, &sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool nomeSeguro(const QString& nome) {
  return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..") &&
         !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) && !nome.contains(QChar(0));
}

QStringList listarFicheiros(const QString& pasta, const QString& padroes) {
  QStringList filtros;
  for (QString p : padroes.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts)) {
    if (p == QLatin1String("*.*")) p = QStringLiteral("*");  // also names without a dot
    filtros << p;
  }
  if (filtros.isEmpty()) filtros << QStringLiteral("*");
  QDir d(pasta);
  if (!d.exists()) return {};
  d.setNameFilters(filtros);
  d.setFilter(QDir::Files | QDir::NoSymLinks);
  d.setSorting(QDir::Name | QDir::IgnoreCase);
  QStringList r;
  for (const QString& n : d.entryList()) {
    struct stat st {};
    if (::lstat(nativo(d.filePath(n)).constData(), &st) == 0 && S_ISREG(st.st_mode)) r << n;
  }
  return r;
}

namespace {

// The first chunk of a segment is the remainder of its length, then whole blocks.
template <class F>
void emBlocos(qint64 L, F&& f, qint64 bloco = kBlocoCopia) {
  qint64 pos = 0;
  qint64 n = L % kBlocoCopia;
  while (pos < L) {
    if (n == 0) n = std::min(bloco, L - pos);
    if (!f(pos, n)) return;
    pos += n;
    n = 0;
  }
}

// A file opened for appending at its end (created when missing); a link is refused.
struct Acrescento {
  int fd = -1;
  QString caminho;
  qint64 inicio = 0;
  ~Acrescento() {
    if (fd >= 0) ::close(fd);
  }
  FalhaFicheiro abrir(const QString& c) {
    caminho = c;
    if (fd >= 0) ::close(fd);
    fd = ::open(nativo(c).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return FalhaFicheiro::doErrno(errno, c);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FalhaFicheiro::doErrno(errno, c);
    if (!S_ISREG(st.st_mode)) return {erros::kCaminho, c, QStringLiteral("Não é um ficheiro normal")};
    inicio = st.st_size;
    return {};
  }
  FalhaFicheiro escreverEm(qint64 pos, const char* d, qint64 n) {
    if (!plat::writeAllAt(fd, pos, d, n)) {
      const int err = errno;
      // A portion of the chunk that got through is cut off, so a repeat writes it once.
      if (::ftruncate(fd, off_t(pos)) != 0) {}
      return FalhaFicheiro::doErrno(err, caminho);
    }
    return {};
  }
  FalhaFicheiro fechar() {
    if (fd < 0) return {};
    const int r = ::close(fd);
    fd = -1;
    return r == 0 ? FalhaFicheiro{} : FalhaFicheiro::doErrno(errno, caminho);
  }
};

constexpr qint16 kInterrompido = 18;  // the user stopped the run

QString textoAbortado() { return QStringLiteral("Carregamento de dados abortado..."); }

// The recorded total as a count: a damaged value (not a number, negative, beyond any
// medium) counts as nothing rather than as an undefined conversion.
qint64 totalDoRegisto(const RegBackupLst& r) {
  const double t = r.TotalBytes;
  if (!std::isfinite(t) || t < 0 || t > 0x1p62) return 0;
  return qint64(t);
}

// Empties the staging folder of everything but folders; a link standing for it is refused.
FalhaFicheiro prepararPastaDisquete(const QString& pasta) {
  struct stat st {};
  if (::lstat(nativo(pasta).constData(), &st) != 0) {
    if (errno != ENOENT) return FalhaFicheiro::doErrno(errno, pasta);
    if (::mkdir(nativo(pasta).constData(), 0755) != 0) return FalhaFicheiro::doErrno(errno, pasta);
    return {};
  }
  if (!S_ISDIR(st.st_mode)) return {erros::kCaminho, pasta, QStringLiteral("Não é uma pasta")};
  const QStringList nomes = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QString& n : nomes) {
    const QString c = QDir(pasta).filePath(n);
    if (::lstat(nativo(c).constData(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::unlink(nativo(c).constData()) != 0) return FalhaFicheiro::doErrno(errno, c);
  }
  return {};
}

}  // namespace

FalhaFicheiro juntarPeca(const QString& origem, const QString& destino, qint64* carregados, const ChamadasCopia& c) {
  struct stat st {};
  const bool continua = ::lstat(nativo(destino).constData(), &st) == 0;
  info(c, continua ? QStringLiteral("A Carregar ficheiro em modo Backup...") : QStringLiteral("A criar Buffer..."));
  Origem o;
  Acrescento d;
  FalhaFicheiro ultima;
  auto passo = [&](auto&& f) {
    return comRepeticao(c, [&] {
      ultima = f();
      return ultima;
    });
  };
  if (!passo([&] { return o.abrir(origem); })) return ultima;
  if (!passo([&] { return d.abrir(destino); })) return ultima;
  if (!continua) info(c, QStringLiteral("A ler o ficheiro..."));
  std::vector<char> buf(static_cast<size_t>(kBlocoCopia));
  Cedencia ceder(c);
  FalhaFicheiro fim;
  emBlocos(o.tamanho(), [&](qint64 pos, qint64 n) {
    if (!passo([&] { return o.ler(pos, buf.data(), n); }) ||
        !passo([&] { return d.escreverEm(d.inicio + pos, buf.data(), n); })) {
      fim = ultima;
      return false;
    }
    *carregados += n;
    if (c.progresso) c.progresso(*carregados);
    ceder();
    if (c.parar && c.parar()) {
      fim = {kInterrompido, destino, {}};
      return false;
    }
    return true;
  });
  if (fim) return fim;
  if (!passo([&] { return d.fechar(); })) return ultima;
  info(c, QStringLiteral("Leitura do Ficheiro Concluida..."));
  return {};
}

ResultadoLeitura lerDisquetes(Suporte& suporte, const QString& pastaPrograma, const ChamadasLeitura& c) {
  ResultadoLeitura r;
  r.pastaDisquete = QDir(pastaPrograma).filePath(QString::fromUtf8(kPastaDisquete));
  if (c.progresso) c.progresso(0);
  if (const FalhaFicheiro f = prepararPastaDisquete(r.pastaDisquete)) {
    avisar(c, textoFalha(f));
    return r;
  }
  Cedencia ceder(c);
  RegBackupLst reg;
  // A medium that is not ready: the user puts it in, or gives up ("abortado").
  auto pronto = [&](int d) {
    for (;;) {
      const FalhaFicheiro f = suporte.verificar();
      if (!f) return true;
      if (!perguntar(c, QStringLiteral("Introduza a Diskette no Leitor e Click OK..."))) {
        avisar(c, textoAbortado());
        r.fim = ResultadoLeitura::Abortado;
        return false;
      }
      suporte.suportePedido(d);
    }
  };
  // The check of medium d: it must hold a record bearing the number d.
  auto verificar = [&](int d) {
    for (;;) {
      info(c, QStringLiteral("A verificar a Diskette"));
      if (!pronto(d)) return false;
      FalhaFicheiro f;
      std::optional<RegBackupLst> lido = lerBackupLst(suporte.raiz(), &f);
      if (!lido && f.numero == erros::kNaoEncontrado) {
        avisar(c, QStringLiteral("A diskette que Introduziu não Contém uma Cópia Válida...\r A reposição será abortada..."));
        r.fim = ResultadoLeitura::SemCopia;
        return false;
      }
      info(c, QStringLiteral("A obter Relação da Cópia na Diskette"));
      if (lido)
        reg = *lido;
      else
        avisar(c, QString::number(f.numero) + QStringLiteral(" - ") + TextoErro(f.numero) + QLatin1Char('\r') + f.razao);
      if (c.registo) c.registo(reg);
      info(c, QStringLiteral("Diskette Nº") + QString::number(reg.NumDisco));
      if (reg.NumDisco == d) return true;
      if (!perguntar(c, QStringLiteral("A diskette que Introduziu não é a numero ") + QString::number(d) +
                            QStringLiteral("\rIntroduza a Diskette nº ") + QString::number(d) +
                            QStringLiteral(" e Click ok ..."))) {
        r.fim = ResultadoLeitura::Desistiu;
        return false;
      }
      suporte.suportePedido(d);
    }
  };

  if (!verificar(1)) return r;
  const int N = std::max<int>(1, reg.TotalDiscos);
  r.total = totalDoRegisto(reg);
  // The count set out on the record is an estimate: more media are asked for while the
  // bytes gathered fall short of the recorded total.
  // Once every recorded byte is in, no further medium is asked for: the count may be an
  // estimate above the media really used.
  auto falta = [&](int d) { return r.total > 0 ? r.carregados < r.total : d <= N; };
  auto completo = [&] { return r.total > 0 && r.carregados == r.total && r.falhados.isEmpty(); };
  for (int d = 1; d == 1 || falta(d); ++d) {
    if (!perguntar(c, QStringLiteral("Introduza a diskette nº") + QString::number(d))) break;
    suporte.suportePedido(d);
    if (!verificar(d)) {
      if (completo()) r.fim = ResultadoLeitura::Completo;
      return r;
    }
    r.total = totalDoRegisto(reg);
    FalhaFicheiro f;
    QStringList nomes;
    for (;;) {
      nomes = suporte.ficheiros(&f);
      if (!f) break;
      if (!pronto(d)) return r;
    }
    for (const QString& nome : nomes) {
      if (c.disco) c.disco(reg.NumDisco);
      const QString destino = QDir(r.pastaDisquete).filePath(nome);
      if (c.ficheiro) c.ficheiro(suporte.caminho(nome), destino);
      if (nome == QLatin1String(kBackupLst)) continue;
      if (!nomeSeguro(nome)) {
        r.falhados << nome;
        continue;
      }
      const FalhaFicheiro fj = juntarPeca(suporte.caminho(nome), destino, &r.carregados, c);
      if (fj.numero == kInterrompido) {
        avisar(c, textoAbortado());
        r.fim = ResultadoLeitura::Abortado;
        return r;
      }
      if (fj && !r.falhados.contains(nome)) r.falhados << nome;
      if (c.ficheiroFeito) c.ficheiroFeito(r.carregados);
      ceder();
    }
  }
  r.fim = (r.carregados == r.total && r.falhados.isEmpty()) ? ResultadoLeitura::Completo
                                                            : ResultadoLeitura::BytesPerdidos;
  return r;
}

namespace {

constexpr const char* kPrefixoRestauro = ".restauro-";

}  // namespace

void limparRestauro(const QString& pasta) {
  QDir d(pasta);
  // A journal still waiting to be finished may claim them.
  if (QFileInfo::exists(d.filePath(QString::fromLatin1(plat::kJournalName)))) return;
  const QStringList nomes = d.entryList({QString::fromLatin1(kPrefixoRestauro) + QLatin1Char('*')},
                                        QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& n : nomes) {
    struct stat st {};
    const QByteArray p = nativo(d.filePath(n));
    if (::lstat(p.constData(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(p.constData());
  }
}

namespace {

QString novoRestauro(const QString& pasta, int* fd, FalhaFicheiro* f) {
  QByteArray modelo = nativo(QDir(pasta).filePath(QString::fromLatin1(kPrefixoRestauro) + QStringLiteral("XXXXXX")));
  *fd = ::mkostemp(modelo.data(), O_CLOEXEC);
  if (*fd < 0) {
    *f = FalhaFicheiro::doErrno(errno, pasta);
    return {};
  }
  return QFile::decodeName(modelo);
}

}  // namespace

namespace {

// A file that is not the one the backup's checksum list names.
FalhaFicheiro falhaLista(const QString& origem) {
  return {52, origem, QStringLiteral("O ficheiro não é o que a cópia de segurança gravou")};
}

// A staged file and the file it replaces.
struct Troca {
  QString temp;
  QString destino;
  qint64 tamanho = 0;
  QByteArray resumo;
};

}  // namespace

ResultadoVolta copiarDeVolta(const QString& pastaOrigem, const QStringList& nomes, const QString& pastaPrograma,
                             const ChamadasCopia& c) {
  ResultadoVolta r;
  if (mesmaPasta(pastaOrigem, pastaPrograma)) {
    r.recusado = true;
    return r;
  }
  limparRestauro(pastaPrograma);
  const QString origemReal = plat::resolvePath(pastaOrigem);
  // A checksum list that is there but cannot be read is no backup without one.
  std::optional<QList<SomaFicheiro>> somas;
  if (!comRepeticao(c, [&] {
        FalhaFicheiro f;
        somas = lerSomas(origemReal, &f);
        return f.numero == erros::kNaoEncontrado ? FalhaFicheiro{} : f;
      })) {
    r.cancelado = true;
    r.falhados = nomes;
    return r;
  }
  std::vector<char> buf(static_cast<size_t>(kBlocoPasta));
  Cedencia ceder(c);
  std::vector<Troca> trocas;
  QStringList nomesTrocados;
  qint64 bytes = 0;
  int feitos = 0;
  auto desistir = [&] {
    for (const Troca& t : trocas) ::unlink(nativo(t.temp).constData());
    r.cancelado = true;
    r.falhados = nomes;
    return r;
  };
  // Every file is first staged beside its place and checked; none is put in place before
  // all are.
  for (const QString& nome : nomes) {
    // The program's state (the journal, the lock, temporaries, a backup's temporary folders
    // and marks) and the backup's own record and checksum list never come back into the
    // program folder; nor, from a backup with a checksum list, a file the list does not name.
    if (plat::isStateName(nome) || (somas && !procurarSoma(*somas, nome))) {
      r.falhados << nome;
      if (c.ficheiroFeito) c.ficheiroFeito(++feitos);
      continue;
    }
    const QString destino = nomeSeguro(nome) ? entradaSemCaixa(pastaPrograma, nome) : QString();
    const QString origem = QDir(origemReal).filePath(nome);
    if (c.ficheiro) c.ficheiro(origem, destino);
    // Names that would leave the folder, links and special files are never restored; a
    // missing file may come back (a medium put back in): Retry looks again.
    struct stat st {};
    const bool presente = !destino.isEmpty() && comRepeticao(c, [&]() -> FalhaFicheiro {
      if (::lstat(nativo(origem).constData(), &st) != 0) return FalhaFicheiro::doErrno(errno, origem);
      return {};
    });
    if (!destino.isEmpty() && !presente) return desistir();
    if (!presente || !S_ISREG(st.st_mode)) {
      r.falhados << nome;
      if (c.ficheiroFeito) c.ficheiroFeito(++feitos);
      continue;
    }
    const SomaFicheiro* esperado = somas ? procurarSoma(*somas, nome) : nullptr;
    // A folder in the file's place would only refuse it when the others are in.
    if (struct stat sd {}; ::lstat(nativo(destino).constData(), &sd) == 0 && S_ISDIR(sd.st_mode)) {
      repetir(c, FalhaFicheiro::doErrno(EISDIR, destino));
      return desistir();
    }
    QString temp;
    QByteArray resumo;  // the journal's digest of the staged file
    qint64 tamanho = 0;
    const bool ok = comRepeticao(c, [&]() -> FalhaFicheiro {
      Origem o;
      if (FalhaFicheiro f = o.abrir(origem)) return f;
      if (esperado && esperado->tamanho != o.tamanho()) return falhaLista(origem);
      int fd = -1;
      FalhaFicheiro falha;
      temp = novoRestauro(pastaPrograma, &fd, &falha);
      if (falha) return falha;
      plat::Resumo soma;
      // The list of an older backup holds digests of another kind, worked out beside.
      std::optional<SomaContinua> antiga;
      if (esperado && SomaContinua::antiga(esperado->soma)) antiga.emplace(esperado->soma);
      emBlocos(o.tamanho(), [&](qint64 pos, qint64 n) {
        if ((falha = o.ler(pos, buf.data(), n))) return false;
        if (!plat::writeAllAt(fd, pos, buf.data(), n)) {
          falha = FalhaFicheiro::doErrno(errno, destino);
          return false;
        }
        soma.juntar(buf.data(), n);
        if (antiga) antiga->juntar(buf.data(), n);
        if (c.progresso) c.progresso(bytes + pos + n);
        ceder();
        return true;
      }, kBlocoPasta);
      if (!falha && ::fchmod(fd, 0644) != 0) falha = FalhaFicheiro::doErrno(errno, destino);
      // Its writing to the disk starts beside the next files; the run is flushed once at its end.
      if (!falha) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
      if (::close(fd) != 0 && !falha) falha = FalhaFicheiro::doErrno(errno, destino);
      // The file must be the one the backup wrote, where the backup says what it wrote.
      resumo = soma.resultado();
      if (!falha && esperado &&
          (esperado->tamanho != o.tamanho() || esperado->soma != (antiga ? antiga->resultado() : resumo)))
        falha = falhaLista(origem);
      if (falha) {
        ::unlink(nativo(temp).constData());
        return falha;
      }
      tamanho = o.tamanho();
      return {};
    });
    if (!ok) return desistir();
    trocas.push_back({temp, destino, tamanho, resumo});
    nomesTrocados << nome;
    bytes += tamanho;
    if (c.progresso) c.progresso(bytes);
    if (c.ficheiroFeito) c.ficheiroFeito(++feitos);
    ceder();
  }
  // Flushed once, after all the writes; then all are put in place together.
  QStringList temps;
  for (const Troca& t : trocas) temps << t.temp;
  if (!comRepeticao(c, [&] { return sincronizarFicheiros(temps); })) return desistir();
  // Through the journal: a kill from here on is finished at the next start.
  std::vector<plat::StagedFile> staged;
  for (const Troca& t : trocas) staged.push_back({t.destino, t.temp, t.tamanho, t.resumo});
  QString erro;
  int falhou = 0;
  errno = 0;
  if (!plat::commitStagedFiles(staged, &erro, &falhou)) {
    const int e = errno ? errno : EIO;
    const QString qual = falhou >= 0 && size_t(falhou) < trocas.size() ? trocas[size_t(falhou)].destino : pastaPrograma;
    avisar(c, textoFalha({numeroErro(e), qual, erro}));
    return desistir();
  }
  for (const Troca& t : trocas) r.copiados << t.destino;
  r.ficheiros = int(trocas.size());
  r.bytes = bytes;
  return r;
}

}  // namespace copias
