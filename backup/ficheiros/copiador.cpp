#include "backup/ficheiros/copiador.h"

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

  // Opens the destination afresh: a root file of the medium, or a path in a folder run.
  std::unique_ptr<EscritaSuporte> abrirDestino(const QString& destino, FalhaFicheiro* f) {
    if (suporte) return suporte->criar(QFileInfo(destino).fileName(), f);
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
    if (!suporte && mesmoFicheiro(origem, destino)) {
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

constexpr const char* kPrefixoTemporario = plat::kPrefixoCopiaTemporaria;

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

FalhaFicheiro sincronizarPasta(const QString& pasta) {
  const int err = plat::syncFolder(pasta);
  return err == 0 ? FalhaFicheiro{} : FalhaFicheiro::doErrno(err, pasta);
}

constexpr const char* kMarcaTroca = plat::kMarcaTrocaCopia;      // inside a whole new backup: the name it goes to
constexpr const char* kMarcaPropria = plat::kMarcaPropriaCopia;  // in every temporary folder a run makes
constexpr const char* kMarcaLevadas = plat::kMarcaLevadasCopia;  // the chosen folder's entries a run moved in
constexpr const char* kSufixoAntiga = plat::kSufixoCopiaAntiga;  // the old backup moved aside during a swap

QString em(const QString& pasta, const char* nome) { return QDir(pasta).filePath(QString::fromLatin1(nome)); }

// The marks a swap leaves in the backup it put in place.
void tirarMarcas(const QString& pasta) {
  for (const char* m : {kMarcaTroca, kMarcaPropria, kMarcaLevadas}) ::unlink(nativo(em(pasta, m)).constData());
}

QString lerMarca(const QString& temp) {
  QFile f(em(temp, kMarcaTroca));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString n = QString::fromUtf8(f.read(4096)).trimmed();
  return nomeSeguro(n) && !n.startsWith(QLatin1Char('.')) ? n : QString();
}

// The names a run recorded before it moved them in from the chosen folder.
QStringList lerLevadas(const QString& temp) {
  QFile f(em(temp, kMarcaLevadas));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList r;
  for (const QByteArray& l : f.read(16 << 20).split('\n')) {
    const QString n = QString::fromUtf8(QByteArray::fromPercentEncoding(l));
    if (nomeSeguro(n)) r << n;
  }
  return r;
}

// Writes a mark file into a folder of the run whole and flushed.
FalhaFicheiro gravarNaPasta(const QString& pasta, const char* nome, const QByteArray& b) {
  const QString c = em(pasta, nome);
  const int fd = ::open(nativo(c).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return FalhaFicheiro::doErrno(errno, c);
  int err = plat::writeAll(fd, b.constData(), b.size()) ? 0 : errno;
  if (err == 0) err = plat::syncDescriptor(fd);
  if (::close(fd) != 0 && err == 0) err = errno;
  return err ? FalhaFicheiro::doErrno(err, c) : FalhaFicheiro{};
}

// Writes the swap's mark into a whole new backup: the bare name of the place it goes to.
FalhaFicheiro gravarMarca(const QString& temp, const QString& alvoNome) {
  return gravarNaPasta(temp, kMarcaTroca, alvoNome.toUtf8() + '\n');
}

// The entries of a backup folder that are not the backup's own: what a folder the user chose
// held beside it. The backup's own are its record, its checksum list and the files named
// there, the swap's marks and temporary folders.
QStringList alheias(const QString& pasta) {
  QDir d(pasta);
  const std::optional<QList<SomaFicheiro>> somas = lerSomas(pasta);
  QStringList r;
  for (const QString& n : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (plat::isBackupStateName(n)) continue;
    if (somas && procurarSoma(*somas, n)) continue;
    r << n;
  }
  return r;
}

bool existe(const QString& c) {
  struct stat st {};
  return ::lstat(nativo(c).constData(), &st) == 0 || errno != ENOENT;
}

// Moves the entries `nomes` of `de` into `para` (same file system: renames). A name the
// other folder holds already stays where it is. Every name is tried; those that could not
// move go to *ficam, and the first failure is returned.
FalhaFicheiro moverEntradas(const QString& de, const QString& para, const QStringList& nomes,
                            QStringList* ficam = nullptr) {
  FalhaFicheiro primeira;
  for (const QString& n : nomes) {
    const QByteArray o = nativo(QDir(de).filePath(n)), t = nativo(QDir(para).filePath(n));
    if (existe(QFile::decodeName(t))) continue;
    if (::rename(o.constData(), t.constData()) != 0 && errno != ENOENT) {
      if (!primeira) primeira = FalhaFicheiro::doErrno(errno, QFile::decodeName(o));
      if (ficam) *ficam << n;
    }
  }
  return primeira;
}

// A plain folder (no link) of the name a run's temporary folder has; where `marcada`, it
// also bears the run's own mark.
bool pastaDaCorrida(const QString& temp, bool marcada) {
  struct stat st {};
  if (::lstat(nativo(temp).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (!marcada) return true;
  return ::lstat(nativo(em(temp, kMarcaPropria)).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name mkdtemp gives a run's temporary folder.
bool nomeTemporario(const QString& n) {
  static const QRegularExpression nome(QStringLiteral("^\\.copia-[A-Za-z0-9]{6}$"));
  return nome.match(n).hasMatch();
}

// A swap in the program folder goes only to a numbered backup folder.
QString pastaNumerada(const QString& n) {
  for (int k = 1; k <= kCopiasNaSequencia; ++k)
    if (n == nomePastaCopia(k)) return n;
  return {};
}

// A swap into a folder the user chose, recorded in the program folder from before the run
// writes beside that folder until its temporary folder is gone: the folder it stands in, the
// temporary folder's name and the chosen folder's name.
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
  if (!existe(caminho)) return {};
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    *falha = {numeroErro(f, errno), caminho, plat::razaoFicheiro(f)};
    return {};
  }
  const QByteArray texto = f.read(1 << 20);
  if (f.error() != QFileDevice::NoError) {
    *falha = {erros::kIO, caminho, plat::razaoFicheiro(f)};
    return {};
  }
  std::vector<TrocaPendente> r;
  for (const QByteArray& linha : texto.split('\n')) {
    const QList<QByteArray> p = linha.split(' ');
    if (p.size() != 3) continue;
    auto campo = [&](int i) { return QString::fromUtf8(QByteArray::fromPercentEncoding(p[i])); };
    TrocaPendente t{campo(0), campo(1), campo(2)};
    if (!QDir::isAbsolutePath(t.pai) || !nomeTemporario(t.temp) || !nomeSeguro(t.alvo) ||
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
  QString erro;
  errno = 0;
  if (plat::rewritePath(caminho, texto, &erro)) return {};
  return {numeroErro(errno ? errno : EIO), caminho, erro};
}

bool mesmaTroca(const TrocaPendente& a, const TrocaPendente& b) { return a.temp == b.temp && mesmaPasta(a.pai, b.pai); }

FalhaFicheiro registarPendente(const QString& pastaPrograma, const TrocaPendente& t) {
  FalhaFicheiro f;
  std::vector<TrocaPendente> l = lerPendentes(pastaPrograma, &f);
  if (f) return f;
  l.push_back(t);
  return gravarPendentes(pastaPrograma, l);
}

FalhaFicheiro retirarPendente(const QString& pastaPrograma, const TrocaPendente& t) {
  FalhaFicheiro f;
  std::vector<TrocaPendente> l = lerPendentes(pastaPrograma, &f);
  if (f) return f;
  const auto fim = std::remove_if(l.begin(), l.end(), [&](const TrocaPendente& x) { return mesmaTroca(x, t); });
  if (fim == l.end()) return {};
  l.erase(fim, l.end());
  return gravarPendentes(pastaPrograma, l);
}

// What mending the swap of one temporary folder did.
struct Remendo {
  bool mexeu = false;    // something was renamed or removed: its folder is to be flushed
  bool inteiro = true;   // false: an entry could not go back, the swap waits for the next start
  QString dito;          // what the user is told, empty when nothing is worth telling
};

// Finishes or undoes the swap of the temporary folder `n` of `pasta` into the folder
// `alvoNome` beside it (empty: it has no place to go and is only removed). A whole new
// backup (its mark names its place) whose place is empty is put there; an old backup moved
// aside goes back to its place when no new one took it; what a chosen folder held beside its
// backup goes back to it. `escolhida`: a folder the user chose, where only folders bearing
// the run's own mark are touched and every mending is told.
Remendo mendar(const QString& pasta, const QString& n, const QString& alvoNome, bool escolhida) {
  Remendo r;
  const QDir d(pasta);
  const QString temp = d.filePath(n), lado = temp + QString::fromLatin1(kSufixoAntiga);
  const QString alvo = alvoNome.isEmpty() ? QString() : d.filePath(alvoNome);
  const QString mostrado = escolhida ? alvo : alvoNome;
  const bool haTemp = pastaDaCorrida(temp, escolhida), haLado = pastaDaCorrida(lado, escolhida);
  if (!haTemp && !haLado) return r;
  r.mexeu = true;
  if (haTemp && !alvo.isEmpty() && lerMarca(temp) == alvoNome) {
    struct stat st {};
    if (::lstat(nativo(alvo).constData(), &st) != 0 && errno == ENOENT) {
      if (::rename(nativo(temp).constData(), nativo(alvo).constData()) == 0) {
        tirarMarcas(alvo);
        r.dito = QStringLiteral("a cópia de segurança \"%1\" foi posta no lugar").arg(mostrado);
      } else {
        r.inteiro = false;  // the only whole backup: kept for the next start
      }
    }
  }
  if (haLado) {
    struct stat st {};
    if (!alvo.isEmpty() && lerMarca(lado) == alvoNome && ::lstat(nativo(alvo).constData(), &st) != 0 &&
        errno == ENOENT) {
      // An old backup moved aside whose place is empty (the new one never came): back there.
      tirarMarcas(lado);
      if (::rename(nativo(lado).constData(), nativo(alvo).constData()) == 0)
        r.dito = QStringLiteral("a cópia de segurança \"%1\" anterior foi reposta").arg(mostrado);
    }
    if (pastaDaCorrida(lado, escolhida)) QDir(lado).removeRecursively();
  }
  if (pastaDaCorrida(temp, escolhida)) {
    // The new backup did not take the place, which holds the older one: what the chosen
    // folder held beside it, moved in before the swap, goes back first (a numbered folder's
    // run moves nothing in).
    if (escolhida && QFileInfo(alvo).isDir()) {
      QStringList ficam;
      (void)moverEntradas(temp, alvo, lerLevadas(temp), &ficam);
      r.inteiro = ficam.isEmpty();
    }
    if (r.inteiro) QDir(temp).removeRecursively();
  }
  if (!alvo.isEmpty() && QFileInfo(alvo).isDir() && !QFileInfo(alvo).isSymLink()) {
    // A new backup that stands in its place bears its mark until the swap ends.
    const bool nova = lerMarca(alvo) == alvoNome && QFileInfo::exists(em(alvo, kMarcaPropria));
    if (escolhida && r.dito.isEmpty())
      r.dito = nova ? QStringLiteral("a cópia de segurança \"%1\" foi concluída").arg(mostrado)
                    : QStringLiteral("a cópia de segurança anterior em \"%1\" ficou como estava").arg(mostrado);
    tirarMarcas(alvo);
  }
  return r;
}

// Finishes or undoes every swap cut short: those recorded for folders the user chose,
// wherever they are, then those in the program folder (where a swap goes only to a numbered
// backup folder), and removes the temporary folders no swap waits for. A swap that cannot be
// ended yet (its folder out of reach, an entry that would not go back, a failed flush) stays
// recorded for the next start. *texto gets what the user is told once (empty when nothing
// was mended); the failure is returned.
FalhaFicheiro recuperarTrocas(const QString& pastaPrograma, QString* texto) {
  QStringList contado;
  FalhaFicheiro falha;
  std::vector<TrocaPendente> pendentes = lerPendentes(pastaPrograma, &falha);
  std::vector<TrocaPendente> ficam;
  auto flush = [&](const QString& pasta) {
    const FalhaFicheiro f = sincronizarPasta(pasta);
    if (f && !falha) falha = f;
    return !f;
  };
  for (const TrocaPendente& t : pendentes) {
    if (!QFileInfo(t.pai).isDir()) {
      contado << QStringLiteral("a cópia de segurança em \"%1\" aguarda que a pasta volte a estar acessível")
                     .arg(QDir(t.pai).filePath(t.alvo));
      ficam.push_back(t);
      continue;
    }
    const Remendo r = mendar(t.pai, t.temp, t.alvo, true);
    if (!r.dito.isEmpty()) contado << r.dito;
    // Flushed even when nothing was left to do: an earlier mending may have failed its flush.
    const QString alvo = QDir(t.pai).filePath(t.alvo);
    bool guardado = flush(t.pai);
    if (guardado && QFileInfo(alvo).isDir()) guardado = flush(alvo);
    if (!r.inteiro || !guardado) ficam.push_back(t);
  }
  // The program folder's own temporary folders, but those of swaps still waiting.
  const QDir d(pastaPrograma);
  QStringList bases;
  static const QRegularExpression nome(QStringLiteral("^\\.copia-[A-Za-z0-9]{6}(\\.antiga)?$"));
  for (const QString& n : d.entryList({QString::fromLatin1(kPrefixoTemporario) + QLatin1Char('*')},
                                      QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
    if (!nome.match(n).hasMatch()) continue;
    const QString base = n.endsWith(QLatin1String(kSufixoAntiga)) ? n.chopped(qsizetype(std::strlen(kSufixoAntiga))) : n;
    const bool espera = std::any_of(ficam.begin(), ficam.end(), [&](const TrocaPendente& t) {
      return t.temp == base && mesmaPasta(t.pai, pastaPrograma);
    });
    if (!espera && !bases.contains(base)) bases << base;
  }
  bool mexeu = false;
  for (const QString& base : bases) {
    QString alvoNome = pastaNumerada(lerMarca(d.filePath(base)));
    if (alvoNome.isEmpty()) alvoNome = pastaNumerada(lerMarca(d.filePath(base + QString::fromLatin1(kSufixoAntiga))));
    const Remendo r = mendar(pastaPrograma, base, alvoNome, false);
    if (!r.dito.isEmpty()) contado << r.dito;
    mexeu = mexeu || r.mexeu;
  }
  // The renames are the mending: until the folder is on the disk it is not done.
  if (mexeu) flush(pastaPrograma);
  if (ficam.size() != pendentes.size())
    if (const FalhaFicheiro f = gravarPendentes(pastaPrograma, ficam); f && !falha) falha = f;
  if (falha)
    contado << QStringLiteral("não foi possível acabar a reparação (%1: %2); será repetida no próximo arranque")
                   .arg(falha.ficheiro, falha.razao);
  if (texto)
    *texto = contado.isEmpty() ? QString()
                               : QStringLiteral("Uma cópia de segurança foi interrompida: %1.").arg(contado.join(QStringLiteral("; ")));
  return falha;
}

// A new temporary folder inside `pasta`.
QString pastaTemporaria(const QString& pasta, FalhaFicheiro* f) {
  QByteArray modelo = nativo(QDir(pasta).filePath(QString::fromLatin1(kPrefixoTemporario) + QStringLiteral("XXXXXX")));
  if (!::mkdtemp(modelo.data())) {
    *f = FalhaFicheiro::doErrno(errno, pasta);
    if (errno == ENOENT && !QFileInfo(pasta).isDir()) f->numero = erros::kPastaNaoExiste;
    return {};
  }
  // The run's mark, made by the run alone (O_EXCL): beside a chosen folder only a recorded
  // folder that bears it is ever touched.
  const QString marca = QDir(QFile::decodeName(modelo)).filePath(QString::fromLatin1(kMarcaPropria));
  const int fd = ::open(nativo(marca).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    *f = FalhaFicheiro::doErrno(errno, marca);
    QDir(QFile::decodeName(modelo)).removeRecursively();
    return {};
  }
  ::close(fd);
  *f = {};
  return QFile::decodeName(modelo);
}

int passosTroca = 0;  // for tests: the swap stops after this step, as a killed program would
bool paradoEnsaio = false;  // a test's stop was reached: nothing is cleaned up after it
bool semTrocaParaTestes = false;  // for tests: as on a file system without RENAME_EXCHANGE

// One step of the swap done; true when a test asked to stop right here.
bool pararTroca(int& passo) {
  ++passo;
  if (passosTroca > 0 && passo >= passosTroca) {
    passosTroca = 0;
    paradoEnsaio = true;
    return true;
  }
  return false;
}

const FalhaFicheiro kParadoEnsaio{erros::kIO, {}, QStringLiteral("Cópia parada (ensaio).")};

// Puts the whole new backup `nova` (a temporary folder beside it) in the place of `destino`:
// exchanged with the old one in one step where the file system can, else the old one moved
// aside and the new one moved in, with the mark in the new one naming the place, so that the
// start-up recovery (recuperarTrocas) finishes a swap cut between the two renames. What a
// chosen folder held beside its old backup comes along first: its names go to *levadas
// (and into the new folder's list) before they move, and a failed swap leaves them in `nova`
// for the caller to take back. The old backup is removed only once the new one stands in
// its place.
FalhaFicheiro trocarPasta(const QString& nova, const QString& destino, bool levarAlheias, QStringList* levadas) {
  const QByteArray n = nativo(nova), d = nativo(destino);
  const QString pai = QFileInfo(destino).absolutePath();
  const QString nome = QFileInfo(destino).fileName();
  int passo = 0;
  struct stat st {};
  const bool haVelha = ::lstat(d.constData(), &st) == 0;
  if (!haVelha && errno != ENOENT) return FalhaFicheiro::doErrno(errno, destino);
  if (haVelha && !S_ISDIR(st.st_mode)) return {erros::kCaminho, destino, QStringLiteral("Não é uma pasta")};
  QStringList nomes;
  if (haVelha && levarAlheias) {
    for (const QString& a : alheias(destino))
      if (!existe(QDir(nova).filePath(a))) nomes << a;
    QByteArray lista;
    for (const QString& a : nomes) lista += a.toUtf8().toPercentEncoding() + '\n';
    if (FalhaFicheiro f = gravarNaPasta(nova, kMarcaLevadas, lista)) return f;
  }
  if (FalhaFicheiro f = gravarMarca(nova, nome)) return f;
  if (FalhaFicheiro f = sincronizarPasta(nova)) return f;
  if (pararTroca(passo)) return kParadoEnsaio;
  if (!haVelha) {
    if (::rename(n.constData(), d.constData()) != 0) return FalhaFicheiro::doErrno(errno, destino);
    if (FalhaFicheiro f = sincronizarPasta(pai)) return f;
    tirarMarcas(destino);
    return {};
  }
  if (levarAlheias) {
    *levadas = nomes;
    if (FalhaFicheiro f = moverEntradas(destino, nova, nomes)) return f;
    if (FalhaFicheiro f = sincronizarPasta(nova)) return f;
    if (FalhaFicheiro f = sincronizarPasta(destino)) return f;
    if (pararTroca(passo)) return kParadoEnsaio;
  }
  // The old backup bears the run's mark too, so that once exchanged it is known for the run's
  // own folder and removed even by a later start.
  const QString marcaVelha = em(destino, kMarcaPropria);
  if (const int fd = ::open(nativo(marcaVelha).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644); fd >= 0)
    ::close(fd);
  if (!semTrocaParaTestes && ::renameat2(AT_FDCWD, n.constData(), AT_FDCWD, d.constData(), RENAME_EXCHANGE) == 0) {
    if (FalhaFicheiro f = sincronizarPasta(pai)) {
      ::renameat2(AT_FDCWD, n.constData(), AT_FDCWD, d.constData(), RENAME_EXCHANGE);
      ::unlink(nativo(marcaVelha).constData());
      return f;
    }
    if (pararTroca(passo)) return kParadoEnsaio;
    QDir(nova).removeRecursively();  // the old folder now stands under the temporary name
    tirarMarcas(destino);
    return {};
  }
  if (!semTrocaParaTestes && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
    const FalhaFicheiro f = FalhaFicheiro::doErrno(errno, destino);
    ::unlink(nativo(marcaVelha).constData());
    return f;
  }
  // No exchange: the old one aside under the new one's name and a suffix, with a mark of its
  // own, then the new one in its place.
  const QString lado = nova + QString::fromLatin1(kSufixoAntiga);
  const QByteArray l = nativo(lado);
  if (FalhaFicheiro f = gravarMarca(destino, nome)) {
    tirarMarcas(destino);
    return f;
  }
  if (::rename(d.constData(), l.constData()) != 0) {
    const FalhaFicheiro f = FalhaFicheiro::doErrno(errno, destino);
    tirarMarcas(destino);
    return f;
  }
  if (pararTroca(passo)) return kParadoEnsaio;
  if (::rename(n.constData(), d.constData()) != 0) {
    const FalhaFicheiro f = FalhaFicheiro::doErrno(errno, destino);
    ::rename(l.constData(), d.constData());
    tirarMarcas(destino);
    return f;
  }
  if (FalhaFicheiro f = sincronizarPasta(pai)) {
    ::rename(d.constData(), n.constData());
    ::rename(l.constData(), d.constData());
    tirarMarcas(destino);
    return f;
  }
  if (pararTroca(passo)) return kParadoEnsaio;
  QDir(lado).removeRecursively();
  tirarMarcas(destino);
  return {};
}

}  // namespace

ResultadoCopia copiarParaPasta(const QString& pastaPrograma, const QString& destino, const QList<ItemCopia>& lista,
                               qint16 totalDiscos, qint64 totalBytes, const ChamadasCopia& c, int* numeroUsado) {
  Corrida k(c, nullptr, totalDiscos, totalBytes);
  if (numeroUsado) *numeroUsado = 0;
  if (mesmaPasta(destino, pastaPrograma)) {
    k.interrompido = true;
    return k.resultado();
  }
  // A backup of no file would stand for a sound one: refused before anything is written.
  if (lista.isEmpty()) {
    avisar(c, QString::fromUtf8(kTextoSemFicheiros));
    k.interrompido = true;
    return k.resultado();
  }
  k.contar(0);
  // What a run cut short left is ended first; a run never starts over a mending that failed.
  if (!comRepeticao(c, [&] { return recuperarTrocas(pastaPrograma, nullptr); })) {
    k.interrompido = true;
    return k.resultado();
  }
  int n = 0;
  if (!comRepeticao(c, [&] {
        FalhaFicheiro f;
        n = avancarSequencia(pastaPrograma, plat::today(), &f);
        return f;
      })) {
    k.interrompido = true;
    return k.resultado();
  }
  if (numeroUsado) *numeroUsado = n;
  if (c.disco) c.disco(1);
  const QString alvo = semBarraFinal(destino);
  // Every backup, into its numbered folder or into a folder the user chose, is written whole
  // into a temporary folder beside its place and swapped in only when complete: an older
  // backup there stays whole until the new one stands in its place, and a run cut short
  // leaves one of the two under the visible name (or a swap the next start finishes).
  const bool padrao = alvo == semBarraFinal(pastaCopiaPadrao(pastaPrograma, n));
  const QString onde = QFileInfo(alvo).absolutePath();
  if (!padrao && !comRepeticao(c, [&]() -> FalhaFicheiro {
        if (QFileInfo(alvo).isDir()) return {};
        return {erros::kPastaNaoExiste, alvo, plat::razaoSistema(ENOENT)};
      })) {
    k.interrompido = true;
    return k.resultado();
  }
  QString temp;
  if (!comRepeticao(c, [&] {
        FalhaFicheiro f;
        temp = pastaTemporaria(onde, &f);
        return f;
      })) {
    k.interrompido = true;
    return k.resultado();
  }
  // Beside a chosen folder the next start knows the run's folder only from this record.
  const TrocaPendente pendente{onde, QFileInfo(temp).fileName(), QFileInfo(alvo).fileName()};
  if (!padrao && !comRepeticao(c, [&] { return registarPendente(pastaPrograma, pendente); })) {
    QDir(temp).removeRecursively();
    k.interrompido = true;
    return k.resultado();
  }
  paradoEnsaio = false;
  k.copiarLista(lista, [&](const QString& nome) { return QDir(temp).filePath(nome); });
  const RegBackupLst r = novoRegBackupLst(1, totalDiscos, totalBytes);
  QStringList levadas;  // the chosen folder's own entries moved into the new backup
  const bool completo = !k.interrompido && !k.resultado().bytesPerdidos() &&
                        comRepeticao(c, [&] { return sincronizarFicheiros(k.escritos); }) &&
                        comRepeticao(c, [&]() -> FalhaFicheiro {
                          if (paradoEnsaio) return kParadoEnsaio;
                          if (FalhaFicheiro f = gravarSomas(temp, k.somas)) return f;
                          if (FalhaFicheiro f = gravarBackupLst(temp, r)) return f;
                          if (FalhaFicheiro f = sincronizarPasta(temp)) return f;
                          if (FalhaFicheiro f = trocarPasta(temp, alvo, !padrao, &levadas)) return f;
                          levadas.clear();
                          return {};
                        });
  if (completo) k.registo = r;
  else if (!k.resultado().bytesPerdidos() && !k.interrompido) k.interrompido = true;
  // A test's stop leaves the folders as a killed program would. Otherwise a failed run takes
  // back what it moved in from the chosen folder, and only that: the files it wrote go with
  // its temporary folder. An entry that would not go back keeps the folder, and its record,
  // for the next start.
  if (!paradoEnsaio) {
    QStringList ficam;
    if (QFileInfo(temp).isDir()) {
      if (!levadas.isEmpty()) (void)moverEntradas(temp, alvo, levadas, &ficam);
      if (ficam.isEmpty()) QDir(temp).removeRecursively();
    }
    // A record left behind only names a folder that is gone: the next start drops it.
    if (!padrao && ficam.isEmpty()) (void)retirarPendente(pastaPrograma, pendente);
  }
  return k.resultado();
}

QString RecuperarCopiasPasta(const QString& pastaPrograma) {
  QString texto;
  (void)recuperarTrocas(pastaPrograma, &texto);  // the text names the failure
  return texto;
}

void pararTrocaDepoisDoPassoParaTestes(int passo) {
  passosTroca = passo > 0 ? passo : 0;
  paradoEnsaio = false;
}
bool trocaParadaParaTestes() { return paradoEnsaio; }
void semRenameExchangeParaTestes(bool sem) { semTrocaParaTestes = sem; }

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

}  // namespace copias
