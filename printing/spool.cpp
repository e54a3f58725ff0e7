#include "printing/spool.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/programfolder.h"

namespace {

// The writer's one open spool (FicheiroSpool of the listings). Elements are only ever
// appended, each with its own write, so a failure is seen at the element that caused it.
class SpoolEscrita {
 public:
  explicit SpoolEscrita(QString caminho) : caminho_(std::move(caminho)) {}
  ~SpoolEscrita() {
    if (fd_ >= 0) ::close(fd_);
  }
  SpoolEscrita(const SpoolEscrita&) = delete;
  SpoolEscrita& operator=(const SpoolEscrita&) = delete;

  const QString& caminho() const { return caminho_; }

  // Opens (or creates, owner-only) the spool; whole elements only: a torn tail left by
  // an earlier failure is cut off. False with errno set.
  bool abrir() {
    fd_ = ::open(QFile::encodeName(caminho_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    struct stat st{};
    if (::fstat(fd_, &st) != 0) return false;
    fim_ = st.st_size - st.st_size % kTamanhoElemento;
    return fim_ == st.st_size || ::ftruncate(fd_, fim_) == 0;
  }

  // Appends one element; on failure nothing of it stays. False with errno set.
  bool acrescentar(const QByteArray& registo) {
    qint64 feito = 0;
    while (feito < registo.size()) {
      const ssize_t n = ::pwrite(fd_, registo.constData() + feito, size_t(registo.size() - feito), fim_ + feito);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int e = n < 0 ? errno : EIO;
        // Back to the last whole element; should even that fail, the listing deletes the spool.
        [[maybe_unused]] const int cortado = ::ftruncate(fd_, fim_);
        errno = e;
        return false;
      }
      feito += n;
    }
    fim_ += feito;
    return true;
  }

 private:
  QString caminho_;
  int fd_ = -1;
  qint64 fim_ = 0;  // bytes of whole elements written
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
                               .arg(caminho, QString::fromLocal8Bit(std::strerror(erro)))
                               .toStdString());
}

}  // namespace

void GravarElemento(const RegElementoImpressao& e) {
  auto& f = ficheiroSpool();
  const QString caminho = plat::resolvePath(e.Spool);
  if (f && QFileInfo(f->caminho()).absoluteFilePath() != QFileInfo(caminho).absoluteFilePath()) f.reset();
  if (!f) {
    auto novo = std::make_unique<SpoolEscrita>(caminho);
    if (!novo->abrir()) falhaSpool(caminho, errno);
    f = std::move(novo);
  }
  if (!f->acrescentar(kRegElementoImpressao.encode(e))) {
    const int erro = errno;
    f.reset();
    falhaSpool(caminho, erro);
  }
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

void FecharSpoolEscrita() { ficheiroSpool().reset(); }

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
