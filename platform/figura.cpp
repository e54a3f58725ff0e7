#include "platform/figura.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace plat {

QString MensagemFormatoFoto() {
  return QStringLiteral("Erro Nº %1").arg(kErroFormatoFoto) + QString::fromUtf8(kTextoFormatoFoto);
}

namespace {

// Raster kinds read through Qt: the ones the open dialog names, and PNG for older data
// that keeps PNG bytes under metafile names.
bool formatoPixeisAceite(const QByteArray& f) {
  return f == "bmp" || f == "jpeg" || f == "jpg" || f == "gif" || f == "ico" || f == "png";
}

quint32 byte(const QByteArray& d, qsizetype o) { return o < d.size() ? quint8(d.at(o)) : 0u; }
quint16 u16(const QByteArray& d, qsizetype o) { return quint16(byte(d, o) | byte(d, o + 1) << 8); }
quint32 u32(const QByteArray& d, qsizetype o) { return u16(d, o) | quint32(u16(d, o + 2)) << 16; }

bool eWmf(const QByteArray& d) {
  if (u32(d, 0) == 0x9AC6CDD7u) return d.size() >= 22 + 18;  // placeable header first
  const quint16 tipo = u16(d, 0), cabecalho = u16(d, 2), versao = u16(d, 4);
  return d.size() >= 18 && (tipo == 1 || tipo == 2) && cabecalho == 9 && (versao == 0x0100 || versao == 0x0300);
}

bool eEmf(const QByteArray& d) { return d.size() >= 88 && u32(d, 0) == 1 && u32(d, 40) == 0x464D4520u; }

// ---- conversion in a child process ----

bool escreverTudo(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= size_t(k);
  }
  return true;
}

// A copy of a placeable WMF with one more rectangle, over its whole frame, just before its
// end: scanned, it gives the frame's place in the player's coordinates, so the picture
// keeps the margins its frame gives it and is not cut to what it draws. Empty when the
// file has no placeable header or its records cannot be walked to their end.
QByteArray comMoldura(const QByteArray& d) {
  if (u32(d, 0) != 0x9AC6CDD7u) return {};
  const qint16 esquerda = qint16(u16(d, 6)), topo = qint16(u16(d, 8)), direita = qint16(u16(d, 10)),
               fundo = qint16(u16(d, 12));
  constexpr qsizetype kInicio = 22;
  qsizetype pos = kInicio + qsizetype(u16(d, kInicio + 2)) * 2;
  while (pos + 6 <= d.size()) {
    const quint32 palavras = u32(d, pos);
    if (u16(d, pos + 4) == 0) break;  // EOF
    if (palavras < 3 || palavras > quint32(d.size())) return {};
    pos += qsizetype(palavras) * 2;
  }
  if (pos + 6 > d.size()) return {};
  QByteArray r = d.left(pos);
  const auto poe16 = [&r](quint16 v) { r.append(char(v & 0xFF)).append(char(v >> 8)); };
  for (quint16 v : {quint16(7), quint16(0), quint16(0x041B), quint16(fundo), quint16(direita), quint16(topo),
                    quint16(esquerda), quint16(3), quint16(0), quint16(0)})
    poe16(v);
  // The header's file size in words, and its largest record.
  const quint32 total = quint32((r.size() - kInicio) / 2);
  for (int k = 0; k < 4; ++k) r[kInicio + 6 + k] = char((total >> (8 * k)) & 0xFF);
  if (u32(r, kInicio + 12) < 7)
    for (int k = 0; k < 4; ++k) r[kInicio + 12 + k] = char(k == 0 ? 7 : 0);
  return r;
}

// libwmf's player with its SVG layer over a copy of `dados`, scanned: `caixa` the box it
// draws in. `api` null when the file cannot be read that far.
struct LeituraWmf {
  explicit LeituraWmf(const QByteArray& dados) : copia(dados.begin(), dados.end()) {
    wmfAPI_Options opcoes;
    std::memset(&opcoes, 0, sizeof opcoes);
    opcoes.function = wmf_svg_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &opcoes) != wmf_E_None ||
        wmf_mem_open(api, copia.data(), long(copia.size())) != wmf_E_None || wmf_scan(api, 0, &caixa) != wmf_E_None) {
      if (api) wmf_api_destroy(api);
      api = nullptr;
    }
  }
  ~LeituraWmf() {
    if (api) wmf_api_destroy(api);
  }
  LeituraWmf(const LeituraWmf&) = delete;
  LeituraWmf& operator=(const LeituraWmf&) = delete;
  std::vector<unsigned char> copia;
  wmfAPI* api = nullptr;
  wmfD_Rect caixa{};
};

// WMF through libwmf's SVG layer, written to `fd`.
bool wmfParaSvg(const QByteArray& dados, int fd) {
  FILE* saida = ::fdopen(fd, "w");
  if (!saida) return false;
  std::optional<wmfD_Rect> moldura;
  if (const QByteArray emolduradas = comMoldura(dados); !emolduradas.isEmpty()) {
    const LeituraWmf m(emolduradas);
    if (m.api) moldura = m.caixa;
  }
  LeituraWmf l(dados);
  wmfAPI* api = l.api;
  if (!api) return false;
  const wmfD_Rect caixa = moldura.value_or(l.caixa);
  bool ok = true;
  unsigned int w = 0, h = 0;
  ok = ok && wmf_display_size(api, &w, &h, 96, 96) == wmf_E_None;
  ok = ok && w > 0 && h > 0 && w <= 100000 && h <= 100000 && caixa.BR.x > caixa.TL.x && caixa.BR.y > caixa.TL.y;
  if (ok) {
    wmf_svg_t* d = WMF_SVG_GetData(api);
    d->out = wmf_stream_create(api, saida);
    d->Description = const_cast<char*>("");
    d->bbox = caixa;
    d->width = w;
    d->height = h;
    wmfD_Rect jogo = caixa;
    ok = d->out && wmf_play(api, 0, &jogo) == wmf_E_None;
  }
  return ok && std::fflush(saida) == 0 && !std::ferror(saida);
}

// EMF through libemf2svg, written to `fd`.
bool emfParaSvg(const QByteArray& dados, int fd) {
  std::vector<char> copia(dados.begin(), dados.end());
  generatorOptions opcoes;
  std::memset(&opcoes, 0, sizeof opcoes);
  opcoes.nameSpace = const_cast<char*>("");
  opcoes.emfplus = true;
  opcoes.svgDelimiter = true;
  char* svg = nullptr;
  size_t n = 0;
  const int ok = emf2svg(copia.data(), copia.size(), &svg, &n, &opcoes);
  const bool escrito = ok != 0 && svg && n > 0 && escreverTudo(fd, svg, n);
  std::free(svg);
  return escrito;
}

// Milliseconds on a clock that only goes forward.
qint64 agoraMs() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The address space the process holds now, in bytes (0 when unknown).
quint64 espacoActual() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char b[64] = {};
  const ssize_t n = ::read(fd, b, sizeof b - 1);
  ::close(fd);
  if (n <= 0) return 0;
  return std::strtoull(b, nullptr, 10) * quint64(::sysconf(_SC_PAGESIZE));
}

// Runs `conversor` on `dados` in a child process and returns what it wrote: empty when it
// failed, crashed, ran past the time cap or wrote past the SVG cap.
QByteArray converterIsolado(const QByteArray& dados, bool (*conversor)(const QByteArray&, int)) {
  int canal[2];
  if (::pipe2(canal, O_CLOEXEC) != 0) return {};
  const quint64 espaco = espacoActual();
  const pid_t filho = ::fork();
  if (filho < 0) {
    ::close(canal[0]);
    ::close(canal[1]);
    return {};
  }
  if (filho == 0) {
    ::close(canal[0]);
    ::signal(SIGPIPE, SIG_DFL);
    const rlimit semCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &semCore);
    const rlim_t segundos = rlim_t(kConversaoMaximoMs / 1000 + 1);
    const rlimit cpu{segundos, segundos + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
    if (espaco > 0) {
      const rlimit memoria{rlim_t(espaco + kConversaoMaximoMemoria), rlim_t(espaco + kConversaoMaximoMemoria)};
      ::setrlimit(RLIMIT_AS, &memoria);
    }
    ::_exit(conversor(dados, canal[1]) ? 0 : 1);
  }
  ::close(canal[1]);
  const qint64 prazo = agoraMs() + kConversaoMaximoMs;
  QByteArray svg;
  bool completo = false;
  char bloco[65536];
  for (;;) {
    const qint64 resta = prazo - agoraMs();
    if (resta <= 0) break;
    pollfd p{canal[0], POLLIN, 0};
    const int r = ::poll(&p, 1, int(std::min<qint64>(resta, 1000)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) break;
    if (r == 0) continue;
    const ssize_t n = ::read(canal[0], bloco, sizeof bloco);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    if (n == 0) {
      completo = true;
      break;
    }
    if (svg.size() + n > kSvgMaximoBytes) break;
    svg.append(bloco, n);
  }
  ::close(canal[0]);
  // The child has closed its end: it ends at once unless it hangs, which the cap ends.
  int estado = 0;
  bool terminou = false;
  while (completo) {
    const pid_t w = ::waitpid(filho, &estado, WNOHANG);
    if (w == filho) {
      terminou = true;
      break;
    }
    if (w < 0 && errno != EINTR) break;
    if (agoraMs() >= prazo) break;
    ::usleep(2000);
  }
  if (!terminou) {
    ::kill(filho, SIGKILL);
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
    }
    return {};
  }
  if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) return {};
  return svg;
}

}  // namespace

Figura::Tipo TipoFigura(const QByteArray& dados) {
  if (eWmf(dados)) return Figura::Tipo::Wmf;
  if (eEmf(dados)) return Figura::Tipo::Emf;
  QBuffer b;
  b.setData(dados);
  if (!b.open(QIODevice::ReadOnly)) return Figura::Tipo::Nenhum;
  return formatoPixeisAceite(QImageReader::imageFormat(&b)) ? Figura::Tipo::Pixeis : Figura::Tipo::Nenhum;
}

Figura::Figura(const QImage& imagem) {
  if (imagem.isNull()) return;
  tipo_ = Tipo::Pixeis;
  pixeis_ = imagem;
}

Figura Figura::deFicheiro(const QString& caminho, QString* erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    if (erro) *erro = f.errorString();
    return {};
  }
  if (f.size() > kFiguraMaximoBytes) {
    if (erro) *erro = MensagemFormatoFoto();
    return {};
  }
  const QByteArray dados = f.read(kFiguraMaximoBytes + 1);
  if (f.error() != QFileDevice::NoError) {
    if (erro) *erro = f.errorString();
    return {};
  }
  return deBytes(dados, erro);
}

Figura Figura::deBytes(const QByteArray& dados, QString* erro) {
  Figura f;
  const Tipo tipo = dados.size() > kFiguraMaximoBytes ? Tipo::Nenhum : TipoFigura(dados);
  if (tipo == Tipo::Pixeis) {
    QBuffer b;
    b.setData(dados);
    b.open(QIODevice::ReadOnly);
    QImageReader leitor(&b);
    leitor.setAutoTransform(true);
    const QImage img = leitor.read();
    if (!img.isNull()) f = Figura(img);
  } else if (tipo == Tipo::Wmf || tipo == Tipo::Emf) {
    QByteArray svg = converterIsolado(dados, tipo == Tipo::Wmf ? &wmfParaSvg : &emfParaSvg);
    if (!svg.isEmpty()) {
      auto desenho = std::make_shared<QSvgRenderer>(svg);
      const QRectF vista = desenho->viewBoxF();
      if (desenho->isValid() && vista.width() > 0 && vista.height() > 0 && std::isfinite(vista.width()) &&
          std::isfinite(vista.height())) {
        f.tipo_ = tipo;
        f.svg_ = std::move(svg);
        f.desenho_ = std::move(desenho);
      }
    }
  }
  if (f.isNull() && erro) *erro = MensagemFormatoFoto();
  return f;
}

QSizeF Figura::tamanho() const {
  if (tipo_ == Tipo::Pixeis) return pixeis_.size();
  if (desenho_) return desenho_->defaultSize();
  return {};
}

void Figura::desenhar(QPainter& p, const QRectF& caixa) const {
  if (isNull() || !(caixa.width() > 0) || !(caixa.height() > 0)) return;
  if (tipo_ == Tipo::Pixeis) {
    p.drawImage(caixa, pixeis_);
    return;
  }
  p.save();
  p.setClipRect(caixa, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  desenho_->render(&p, caixa);
  p.restore();
}

QImage Figura::imagem(QSize t) const {
  if (isNull()) return {};
  if (tipo_ == Tipo::Pixeis && (!t.isValid() || t == pixeis_.size())) return pixeis_;
  if (!t.isValid()) t = tamanho().toSize();
  // At most some 16 million pixels, the proportions kept.
  t = QSize(std::max(1, t.width()), std::max(1, t.height()));
  constexpr double kPixeis = 16.0 * 1024 * 1024;
  const double area = double(t.width()) * double(t.height());
  if (area > kPixeis) {
    const double k = std::sqrt(kPixeis / area);
    t = QSize(std::max(1, int(t.width() * k)), std::max(1, int(t.height() * k)));
  }
  if (tipo_ == Tipo::Pixeis) return pixeis_.scaled(t, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QImage img(t, QImage::Format_ARGB32_Premultiplied);
  if (img.isNull()) return {};
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  desenhar(p, QRectF(QPointF(0, 0), QSizeF(t)));
  return img;
}

}  // namespace plat
