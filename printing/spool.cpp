#include "printing/spool.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/programfolder.h"
#include "platform/errosistema.h"
#include "platform/yield.h"
#include "printing/renderizador.h"

namespace impressao {

namespace {

// The writer's one open spool (FicheiroSpool of the listings). Elements are gathered in a
// buffer and written in batches that start at one element and double up to 64 KB: a
// long listing costs one write per 64 KB, and a spool that cannot grow (a full disk)
// fails within its first few elements. Readers see the spool once it is closed
// (FecharSpoolEscrita), which writes out the rest.
// The titles of the last spools written, by their absolute paths.
struct TitulosSpool {
  static constexpr int kGuardados = 32;
  QHash<QString, QString> titulos;
  QStringList ordem;
  void guardar(const QString& chave, const QString& titulo) {
    if (titulo.isEmpty()) return;
    if (!titulos.contains(chave)) ordem << chave;
    titulos.insert(chave, titulo);
    while (ordem.size() > kGuardados) titulos.remove(ordem.takeFirst());
  }
};

TitulosSpool& titulosSpool() {
  static TitulosSpool t;
  return t;
}

class SpoolEscrita {
 public:
  SpoolEscrita(QString dado, QString caminho) : dado_(std::move(dado)), caminho_(std::move(caminho)) {}
  ~SpoolEscrita() {
    if (fd_ >= 0) {
      // Closing quietly: fechar() is the checked way.
      [[maybe_unused]] const bool ok = escreverBuffer();
      ::close(fd_);
    }
    try {
      titulosSpool().guardar(QFileInfo(caminho_).absoluteFilePath(), titulo());
    } catch (...) {
    }
  }
  SpoolEscrita(const SpoolEscrita&) = delete;
  SpoolEscrita& operator=(const SpoolEscrita&) = delete;

  const QString& dado() const { return dado_; }
  const QString& caminho() const { return caminho_; }

  // Opens (or creates, owner-only) the spool; whole elements only: a torn tail left by
  // an earlier failure is cut off. False with errno set.
  bool abrir() {
    fd_ = ::open(QFile::encodeName(caminho_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    struct stat st{};
    if (::fstat(fd_, &st) != 0) return false;
    fim_ = st.st_size - st.st_size % kTamanhoElemento;
    buffer_.reserve(kBuffer);
    return fim_ == st.st_size || ::ftruncate(fd_, fim_) == 0;
  }

  // Appends one element. False with errno set when a batch could not be written; the
  // file then holds the whole elements that fitted and no torn one.
  bool acrescentar(const RegElementoImpressao& e) {
    const size_t n = buffer_.size();
    buffer_.resize(n + kTamanhoElemento);
    kRegElementoImpressao.encode(e, buffer_.data() + n);
    if (buffer_.size() < lote_) return true;
    if (!escreverBuffer()) return false;
    lote_ = std::min(lote_ * 2, kBuffer);
    return true;
  }

  // The listing's title: the first text after its header, whose texts name the
  // association rather than the listing; without a header, its first text.
  void notarTexto(const QString& texto) {
    const QString t = texto.simplified();
    if (t.isEmpty()) return;
    if (primeiroTexto_.isEmpty()) primeiroTexto_ = t;
    if (depoisCabecalho_ && textoDepoisCabecalho_.isEmpty()) textoDepoisCabecalho_ = t;
  }
  void fimCabecalho() { depoisCabecalho_ = true; }
  QString titulo() const { return textoDepoisCabecalho_.isEmpty() ? primeiroTexto_ : textoDepoisCabecalho_; }

  // Writes out the buffer and closes. False with errno set.
  bool fechar() {
    const bool ok = escreverBuffer();
    const int e = errno;
    ::close(fd_);
    fd_ = -1;
    errno = e;
    return ok;
  }

 private:
  static constexpr size_t kBuffer = 64 * 1024 / kTamanhoElemento * kTamanhoElemento;

  // Writes the buffered elements at the end of the file. On failure the file is cut back
  // to the whole elements written (should even that fail, the listing deletes the spool).
  bool escreverBuffer() {
    size_t feito = 0;
    while (feito < buffer_.size()) {
      const ssize_t n = ::pwrite(fd_, buffer_.data() + feito, buffer_.size() - feito, fim_ + qint64(feito));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int e = n < 0 ? errno : EIO;
        fim_ += qint64(feito - feito % kTamanhoElemento);
        buffer_.clear();
        [[maybe_unused]] const int cortado = ::ftruncate(fd_, fim_);
        errno = e;
        return false;
      }
      feito += size_t(n);
    }
    fim_ += qint64(feito);
    buffer_.clear();
    return true;
  }

  QString dado_;     // the path as the listing gives it, compared first
  QString caminho_;  // resolved once
  QString primeiroTexto_, textoDepoisCabecalho_;
  bool depoisCabecalho_ = false;
  int fd_ = -1;
  qint64 fim_ = 0;  // bytes of whole elements in the file
  size_t lote_ = kTamanhoElemento;
  std::vector<char> buffer_;
};

std::unique_ptr<SpoolEscrita>& ficheiroSpool() {
  static std::unique_ptr<SpoolEscrita> f;
  return f;
}

QString chaveSpool(const QString& spool) {
  return QFileInfo(plat::resolvePath(spool)).absoluteFilePath();
}

QHash<QString, int>& retidos() {
  static QHash<QString, int> r;
  return r;
}

[[noreturn]] void falhaSpool(const QString& caminho, int erro) {
  throw std::runtime_error(QStringLiteral("Não foi possível gravar a listagem em %1: %2")
                               .arg(caminho, plat::razaoSistema(erro))
                               .toStdString());
}

}  // namespace

void GravarElemento(const RegElementoImpressao& e) {
  // The listing of a run whose window is closing goes nowhere: nothing more is written.
  if (plat::CorridaParada()) return;
  auto& f = ficheiroSpool();
  // The same path as the open spool's is taken as is: resolving it costs system calls.
  if (f && e.Spool != f->dado()) {
    const QString caminho = plat::resolvePath(e.Spool);
    if (QFileInfo(f->caminho()).absoluteFilePath() != QFileInfo(caminho).absoluteFilePath()) FecharSpoolEscrita();
  }
  if (!f) {
    const QString caminho = plat::resolvePath(e.Spool);
    auto novo = std::make_unique<SpoolEscrita>(e.Spool, caminho);
    if (!novo->abrir()) falhaSpool(caminho, errno);
    f = std::move(novo);
  }
  if (!f->acrescentar(e)) {
    const int erro = errno;
    const QString caminho = f->caminho();
    f.reset();
    falhaSpool(caminho, erro);
  }
  f->notarTexto(e.Texto);
  CederNaEscrita();
}

void FimCabecalhoSpool(const QString& spool) {
  auto& f = ficheiroSpool();
  if (f && (spool == f->dado() || chaveSpool(spool) == QFileInfo(f->caminho()).absoluteFilePath())) f->fimCabecalho();
}

QString TituloSpool(const QString& spool) {
  const QString chave = chaveSpool(spool);
  if (const auto& f = ficheiroSpool(); f && QFileInfo(f->caminho()).absoluteFilePath() == chave) return f->titulo();
  return titulosSpool().titulos.value(chave);
}

void GravarElemento(const QString& texto, float alinhamento, double X1, double X2, double Y2,
                    double Y1, double corTexto, double corFundo, double corBorda,
                    const QString& fonte, qint16 tamanho, qint16 negrito, qint16 italico,
                    qint16 sublinhado, qint16 fundoTransparente, qint16 borda, qint16 pagina,
                    const QString& spool, const QString& comando) {
  RegElementoImpressao e;
  e.Texto = texto;
  e.Alinhamento = alinhamento;
  e.X1 = X1;
  e.X2 = X2;
  e.Y2 = Y2;
  e.Y1 = Y1;
  e.CorTexto = corTexto;
  e.CorFundo = corFundo;
  e.CorBorda = corBorda;
  e.Fonte = fonte;
  e.Tamanho = tamanho;
  e.Negrito = negrito;
  e.Italico = italico;
  e.Sublinhado = sublinhado;
  e.FundoTransparente = fundoTransparente;
  e.Borda = borda;
  e.Pagina = pagina;
  e.Spool = spool;
  e.Comando = comando;
  GravarElemento(e);
}

qint16 NumeroPaginas(qint16 count, qint16 perPage) {
  if (perPage == 0) throw std::domain_error("NumeroPaginas: division by zero");
  const double q = double(count) / double(perPage);
  const double n = std::floor(q);
  const double r = q > n ? n + 1 : n;
  if (r > 32767 || r < -32768) throw std::overflow_error("NumeroPaginas: overflow");
  return qint16(r);
}

void FecharSpoolEscrita() noexcept { ficheiroSpool().reset(); }

void ConcluirSpoolEscrita() {
  auto& f = ficheiroSpool();
  if (!f) return;
  std::unique_ptr<SpoolEscrita> aberto = std::move(f);
  if (!aberto->fechar()) falhaSpool(aberto->caminho(), errno);
}

QString SpoolEmEscrita() {
  const auto& f = ficheiroSpool();
  return f ? f->caminho() : QString();
}

void ReterSpool(const QString& spool) { ++retidos()[chaveSpool(spool)]; }

void LibertarSpool(const QString& spool) {
  auto& r = retidos();
  const QString k = chaveSpool(spool);
  auto it = r.find(k);
  if (it == r.end()) return;
  if (--it.value() <= 0) r.erase(it);
}

bool SpoolRetido(const QString& spool) { return retidos().contains(chaveSpool(spool)); }

}  // namespace impressao
