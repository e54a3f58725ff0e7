#include "printing/entregaimpressao.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cups/cups.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/errosistema.h"
#include "platform/yield.h"
#include "printing/renderizador.h"

namespace impressao {

namespace {

EntregaImpressao& substituta() {
  static EntregaImpressao e;
  return e;
}

std::atomic<int>& espera() {
  static std::atomic<int> ms{30000};
  return ms;
}

// One hand-over, shared by its thread and the caller that waits for it.
struct Entrega {
  std::mutex m;
  bool pronta = false;
  std::atomic<bool> abandonada{false};
  QString razao;

  // The thread's result, unless the caller gave it up first; false then.
  bool concluir(const QString& r) {
    const std::lock_guard<std::mutex> l(m);
    if (abandonada) return false;
    pronta = true;
    razao = r;
    return true;
  }
  // The caller's end of the wait: false when the thread had already answered.
  bool abandonar() {
    const std::lock_guard<std::mutex> l(m);
    if (pronta) return false;
    abandonada = true;
    return true;
  }
  bool terminada() {
    const std::lock_guard<std::mutex> l(m);
    return pronta;
  }
};

thread_local Entrega* entregaDaThread = nullptr;

// The hand-over threads still running.
struct Pendentes {
  std::mutex m;
  std::condition_variable mudou;
  int n = 0;
};
Pendentes& pendentes() {
  static Pendentes* p = new Pendentes;  // outlives the threads a quit leaves behind
  return *p;
}

// A connection lost on the way is told by its error: the status libcups sets then is its
// own, not one the print system answered.
QString razaoCups(http_t* http) {
  const ipp_status_t estado = cupsLastError();
  const int erro = http ? httpError(http) : 0;
  if (erro != 0 && (estado == IPP_STATUS_ERROR_INTERNAL || estado == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE))
    return RazaoLigacaoImpressao(erro);
  return RazaoEstadoImpressao(int(estado));
}

// libcups waits on the connection in steps of this many seconds, asking each time whether
// to go on: no longer once the hand-over is given up.
constexpr double kPassoEspera = 0.2;

int continuarEspera(http_t*, void* dados) { return static_cast<Entrega*>(dados)->abandonada ? 0 : 1; }

http_t* ligar(int ms, int* erro) {
  errno = 0;
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ms, nullptr);
  if (!http) *erro = errno ? errno : ECONNREFUSED;
  return http;
}

// A job given up or failed is cancelled on a connection of its own, in a few seconds at most.
QString cancelar(const QByteArray& impressora, int trabalho) {
  int erro = 0;
  http_t* http = ligar(5000, &erro);
  if (!http) return RazaoLigacaoImpressao(erro);
  httpSetTimeout(http, 5.0, nullptr, nullptr);
  const bool ok = cupsCancelJob2(http, impressora.constData(), trabalho, 0) == IPP_STATUS_OK;
  const QString razao = ok ? QString() : razaoCups(http);
  httpClose(http);
  return razao;
}

// A request to a printer's queue, from this user.
ipp_t* pedidoImpressora(ipp_op_t operacao, const QByteArray& impressora) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                   impressora.constData());
  ipp_t* pedido = ippNewRequest(operacao);
  ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  return pedido;
}

// Whether the print system has the printer as a queue: the status it answered
// (IPP_STATUS_OK when it has), or the error of a request that got no answer.
ipp_status_t consultarImpressora(http_t* http, const QByteArray& impressora) {
  ipp_t* pedido = pedidoImpressora(IPP_OP_GET_PRINTER_ATTRIBUTES, impressora);
  ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
  ipp_t* resposta = cupsDoRequest(http, pedido, "/");
  const ipp_status_t estado = resposta ? cupsLastError() : std::max(cupsLastError(), IPP_STATUS_ERROR_INTERNAL);
  ippDelete(resposta);
  return estado;
}

// Create-Job on the printer's queue, as cupsCreateJob sends it; the job's number, 0 when
// the print system took none.
int criarTrabalho(http_t* http, const QByteArray& impressora, const QByteArray& titulo, int n,
                  cups_option_t* opcoes) {
  ipp_t* pedido = pedidoImpressora(IPP_OP_CREATE_JOB, impressora);
  if (!titulo.isEmpty()) ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titulo.constData());
  cupsEncodeOptions2(pedido, n, opcoes, IPP_TAG_OPERATION);
  cupsEncodeOptions2(pedido, n, opcoes, IPP_TAG_JOB);
  ipp_t* resposta = cupsDoRequest(http, pedido, ("/printers/" + impressora).constData());
  ipp_attribute_t* id = resposta ? ippFindAttribute(resposta, "job-id", IPP_TAG_INTEGER) : nullptr;
  const int trabalho = id && cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE ? ippGetInteger(id, 0) : 0;
  ippDelete(resposta);
  return trabalho;
}

// The file's documents one after the other, each as its own document of one job, on a
// connection of the hand-over's own whose waits end once it is given up; a job that cannot
// be sent whole, or that was given up, is cancelled, so nothing of it prints. Owns `fd`.
QString entregarCups(const TrabalhoImpressao& t, int fd, Entrega& e) {
  struct Fecho {
    int fd;
    http_t* http = nullptr;
    ~Fecho() {
      ::close(fd);
      if (http) httpClose(http);
    }
  } fecho{fd};
  std::vector<std::pair<QByteArray, QByteArray>> opcoes;
  if (!t.papel.isEmpty()) opcoes.emplace_back("media", t.papel.toUtf8());
  if (t.copias > 1) {
    opcoes.emplace_back("copies", QByteArray::number(t.copias));
    if (t.agrupar) opcoes.emplace_back("Collate", "True");
  }
  if (!t.lados.isEmpty()) opcoes.emplace_back("sides", t.lados.toUtf8());
  if (t.paisagem) opcoes.emplace_back("landscape", "");
  int paginas = 1;
  for (const DocumentoImpressao& d : t.documentos) paginas = std::max(paginas, d.paginas);
  opcoes.emplace_back("page-ranges", "1-" + QByteArray::number(paginas));
  std::vector<cups_option_t> cups;
  for (auto& [nome, valor] : opcoes) cups.push_back({nome.data(), valor.data()});

  int erro = 0;
  fecho.http = ligar(EsperaEntrega(), &erro);
  if (!fecho.http) return RazaoLigacaoImpressao(erro);
  http_t* const http = fecho.http;
  httpSetTimeout(http, kPassoEspera, continuarEspera, &e);
  // The print system knows a printer's instance by its printer's name; the instance is
  // only the user's set of options for it.
  const QByteArray impressora = t.impressora.section(u'/', 0, 0).toUtf8();
  const QByteArray titulo = t.titulo.toUtf8();
  if (e.abandonada) return {};
  // cupsCreateJob looks the printer up first, and when that gets no answer it asks again on
  // connections of libcups' own that wait a minute or more, whatever was given up: a queue
  // the print system answers for takes the job on this connection alone; cupsCreateJob is
  // left for a printer it does not have as a queue (one found on the network).
  const ipp_status_t consulta = consultarImpressora(http, impressora);
  if (e.abandonada) return {};
  int trabalho = 0;
  if (consulta == IPP_STATUS_OK)
    trabalho = criarTrabalho(http, impressora, titulo, int(cups.size()), cups.data());
  else if (consulta == IPP_STATUS_ERROR_NOT_FOUND)
    trabalho = cupsCreateJob(http, impressora.constData(), titulo.constData(), int(cups.size()), cups.data());
  if (trabalho <= 0) return e.abandonada ? QString() : razaoCups(http);
  QString razao;
  QByteArray bloco(1 << 16, Qt::Uninitialized);
  for (size_t i = 0; i < t.documentos.size() && razao.isEmpty() && !e.abandonada; ++i) {
    const DocumentoImpressao& d = t.documentos[i];
    const bool ultimo = i + 1 == t.documentos.size();
    if (cupsStartDocument(http, impressora.constData(), trabalho, titulo.constData(), CUPS_FORMAT_PDF, ultimo) !=
        HTTP_STATUS_CONTINUE) {
      razao = razaoCups(http);
      break;
    }
    for (qint64 feito = 0; feito < d.tamanho && !e.abandonada;) {
      const size_t pedir = size_t(std::min<qint64>(bloco.size(), d.tamanho - feito));
      const ssize_t lido = ::pread(fd, bloco.data(), pedir, off_t(d.inicio + feito));
      if (lido < 0 && errno == EINTR) continue;
      if (lido <= 0) {
        razao = lido < 0 ? plat::razaoSistema(errno) : QStringLiteral("o ficheiro da impressão ficou incompleto");
        break;
      }
      if (cupsWriteRequestData(http, bloco.constData(), size_t(lido)) != HTTP_STATUS_CONTINUE) {
        razao = razaoCups(http);
        break;
      }
      feito += lido;
    }
    if (e.abandonada) break;
    const bool enviado = razao.isEmpty();
    // Every "successful-ok-…" status is below the redirections.
    if (cupsFinishDocument(http, impressora.constData()) >= IPP_STATUS_REDIRECTION_OTHER_SITE && enviado)
      razao = razaoCups(http);
  }
  // Taken whole, unless the wait ended first: then it goes as given up.
  if (razao.isEmpty() && !e.abandonada && e.concluir({})) return {};
  // A job of several documents that is not cancelled prints those it has once the print
  // system stops waiting for the next: the user is told so.
  const QString naoCancelado = cancelar(impressora, trabalho);
  if (!naoCancelado.isEmpty() && !razao.isEmpty())
    razao += QStringLiteral("\nO trabalho %1 não pôde ser cancelado e pode ainda imprimir as páginas já enviadas: %2")
                 .arg(trabalho)
                 .arg(naoCancelado);
  return razao;
}

}  // namespace

void DefinirEntregaImpressao(const EntregaImpressao& entrega) { substituta() = entrega; }

bool EntregaSubstituida() { return bool(substituta()); }

int EsperaEntrega() { return espera(); }

void DefinirEsperaEntrega(int ms) { espera() = std::max(1, ms); }

bool EntregaAbandonada() { return entregaDaThread && entregaDaThread->abandonada; }

bool EsperarEntregasPendentes(int ms) {
  Pendentes& p = pendentes();
  std::unique_lock<std::mutex> l(p.m);
  return p.mudou.wait_for(l, std::chrono::milliseconds(ms), [&p] { return p.n == 0; });
}

QString EntregarImpressao(const TrabalhoImpressao& trabalho, bool* parada) {
  if (parada) *parada = false;
  if (trabalho.documentos.empty()) return {};
  int fd = -1;
  if (!substituta()) {
    // Opened here, so the thread reads this file whatever becomes of its name.
    fd = ::open(QFile::encodeName(trabalho.ficheiro).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return plat::razaoSistema(errno);
  }
  auto e = std::make_shared<Entrega>();
  {
    const std::lock_guard<std::mutex> l(pendentes().m);
    ++pendentes().n;
  }
  std::thread([e, fd, t = trabalho, entrega = substituta()] {
    entregaDaThread = e.get();
    QString razao;
    try {
      razao = entrega ? entrega(t) : entregarCups(t, fd, *e);
    } catch (...) {
      razao = QStringLiteral("a entrega à impressora falhou");
    }
    e->concluir(razao);
    entregaDaThread = nullptr;
    Pendentes& p = pendentes();
    const std::lock_guard<std::mutex> l(p.m);
    --p.n;
    p.mudou.notify_all();
  }).detach();

  const int ms = EsperaEntrega();
  const FimEspera fim =
      EsperarEntrega([&e] { return e->terminada(); }, ms,
                     QStringLiteral("A enviar para a impressora %1 …").arg(trabalho.impressora));
  if (fim != FimEspera::Pronta && e->abandonar()) {
    if (fim == FimEspera::Parada) {
      if (parada) *parada = true;
      return {};
    }
    const int s = (ms + 999) / 1000;
    return QStringLiteral("o servidor de impressão não respondeu em %1; a impressão foi cancelada")
        .arg(s == 1 ? QStringLiteral("1 segundo") : QStringLiteral("%1 segundos").arg(s));
  }
  const std::lock_guard<std::mutex> l(e->m);
  return e->razao;
}

QString RazaoEstadoImpressao(int estado) {
  if (estado < IPP_STATUS_REDIRECTION_OTHER_SITE) return {};
  switch (estado) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
      return QStringLiteral("a impressora não está a aceitar trabalhos");
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
      return QStringLiteral("a impressora não existe no servidor de impressão");
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      return QStringLiteral("não foi possível contactar o servidor de impressão");
    case IPP_STATUS_ERROR_TIMEOUT:
      return QStringLiteral("o servidor de impressão não respondeu a tempo");
    case IPP_STATUS_ERROR_BUSY:
    case IPP_STATUS_ERROR_TOO_MANY_JOBS:
      return QStringLiteral("a impressora está ocupada; tente mais tarde");
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
    case IPP_STATUS_ERROR_ACCOUNT_AUTHORIZATION_FAILED:
      return QStringLiteral("o servidor de impressão não autorizou a impressão");
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED:
      return QStringLiteral("a impressora não aceita documentos PDF");
    case IPP_STATUS_ERROR_REQUEST_ENTITY:
      return QStringLiteral("a listagem é grande demais para o servidor de impressão");
    case IPP_STATUS_ERROR_DEVICE:
      return QStringLiteral("a impressora tem um erro");
    case IPP_STATUS_ERROR_CUPS_PKI:
    case IPP_STATUS_ERROR_CUPS_UPGRADE_REQUIRED:
      return QStringLiteral("não foi possível estabelecer uma ligação segura ao servidor de impressão");
    case IPP_STATUS_ERROR_INTERNAL:
      return QStringLiteral("o servidor de impressão teve um erro interno");
    case IPP_STATUS_ERROR_TEMPORARY:
      return QStringLiteral("o servidor de impressão teve um erro passageiro; tente mais tarde");
    case IPP_STATUS_ERROR_BAD_REQUEST:
    case IPP_STATUS_ERROR_REQUEST_VALUE:
    case IPP_STATUS_ERROR_CHARSET:
    case IPP_STATUS_ERROR_URI_SCHEME:
    case IPP_STATUS_ERROR_VERSION_NOT_SUPPORTED:
      return QStringLiteral("o servidor de impressão não aceitou o pedido da impressão");
    case IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED:
    case IPP_STATUS_ERROR_NOT_POSSIBLE:
      return QStringLiteral("o servidor de impressão não pode fazer esta impressão");
    case IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES:
    case IPP_STATUS_ERROR_CONFLICTING:
    case IPP_STATUS_ERROR_ATTRIBUTES_NOT_SETTABLE:
      return QStringLiteral("a impressora não aceita as opções da impressão");
    case IPP_STATUS_ERROR_COMPRESSION_NOT_SUPPORTED:
    case IPP_STATUS_ERROR_COMPRESSION_ERROR:
    case IPP_STATUS_ERROR_DOCUMENT_FORMAT_ERROR:
    case IPP_STATUS_ERROR_DOCUMENT_UNPRINTABLE:
      return QStringLiteral("a impressora não conseguiu ler o documento da impressão");
    case IPP_STATUS_ERROR_DOCUMENT_ACCESS:
      return QStringLiteral("o servidor de impressão não conseguiu obter o documento da impressão");
    case IPP_STATUS_ERROR_JOB_CANCELED:
      return QStringLiteral("o trabalho foi cancelado no servidor de impressão");
    case IPP_STATUS_ERROR_MULTIPLE_JOBS_NOT_SUPPORTED:
    case IPP_STATUS_ERROR_TOO_MANY_DOCUMENTS:
      return QStringLiteral("a impressora não aceita trabalhos de tantos documentos");
    case IPP_STATUS_ERROR_ACCOUNT_INFO_NEEDED:
    case IPP_STATUS_ERROR_ACCOUNT_CLOSED:
    case IPP_STATUS_ERROR_ACCOUNT_LIMIT_REACHED:
      return QStringLiteral("a conta de impressão não permite a impressão");
    default:
      break;
  }
  // Any other: its number, for whoever looks into it.
  return QStringLiteral("o servidor de impressão recusou o trabalho (código IPP 0x%1)")
      .arg(estado, 4, 16, QLatin1Char('0'));
}

QString RazaoLigacaoImpressao(int erro) {
  switch (erro) {
    case ECONNREFUSED:
      return QStringLiteral("o servidor de impressão recusou a ligação");
    case ENOENT:
      return QStringLiteral("o servidor de impressão não está a funcionar");
    case ETIMEDOUT:
      return QStringLiteral("o servidor de impressão não respondeu");
    case ECONNRESET:
    case ENETRESET:
    case EPIPE:
    case ENOTCONN:
    case EBADF:  // libcups closes a connection that failed, and its socket is gone then
      return QStringLiteral("o servidor de impressão fechou a ligação");
    case ECONNABORTED:
    case ESHUTDOWN:
    case EINTR:
      return QStringLiteral("a ligação ao servidor de impressão foi interrompida");
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EHOSTDOWN:
    case ENETDOWN:
    case ENONET:
      return QStringLiteral("o servidor de impressão não está ao alcance da rede");
    case EADDRNOTAVAIL:
    case EADDRINUSE:
      return QStringLiteral("este computador não tem um endereço livre para a ligação ao servidor de impressão");
    case EAFNOSUPPORT:
    case EPFNOSUPPORT:
    case EPROTONOSUPPORT:
    case ESOCKTNOSUPPORT:
    case EPROTOTYPE:
    case EOPNOTSUPP:
    case ENOPROTOOPT:
      return QStringLiteral("o sistema não permite o tipo de ligação que o servidor de impressão pede");
    case ENOTSOCK:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
    case EDESTADDRREQ:
      return QStringLiteral("o endereço do servidor de impressão não é válido");
    case EACCES:
    case EPERM:
      return QStringLiteral("o sistema não autorizou a ligação ao servidor de impressão");
    case ENOBUFS:
    case ENOMEM:
      return QStringLiteral("o sistema não tem memória livre para a ligação ao servidor de impressão");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("há demasiados ficheiros abertos para a ligação ao servidor de impressão");
    case EAGAIN:
    case EINPROGRESS:
    case EALREADY:
      return QStringLiteral("o servidor de impressão está ocupado; tente mais tarde");
    case EPROTO:
    case EBADMSG:
    case EMSGSIZE:
      return QStringLiteral("o servidor de impressão respondeu de forma inválida");
    case EIO:
      return QStringLiteral("houve um erro de leitura ou escrita na ligação ao servidor de impressão");
    default:
      break;
  }
  // Any other: the program's own text when it has one, else its number.
  const QString texto = plat::textoErroSistema(erro);
  if (!texto.isEmpty()) return QStringLiteral("não foi possível contactar o servidor de impressão: %1").arg(texto);
  return QStringLiteral("não foi possível contactar o servidor de impressão (erro %1 do sistema)").arg(erro);
}

namespace {

std::atomic<int>& esperaServidor() {
  static std::atomic<int> ms{3000};
  return ms;
}

// How long a request to a silent server stays asked in the background: while it does, the
// server is known not to answer, and an answer it still gets tells the next ask to go on.
std::atomic<int>& vidaConsulta() {
  static std::atomic<int> ms{120000};
  return ms;
}

// No password is asked of anyone for this request: a server that wants one has answered.
const char* semSenha(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

struct Prazo {
  std::chrono::steady_clock::time_point fim;
};
int antesDoPrazo(http_t*, void* dados) {
  return std::chrono::steady_clock::now() < static_cast<Prazo*>(dados)->fim ? 1 : 0;
}

// One short request (the server's default printer) on a connection of its own, for at most
// `ms`; blocks the calling thread.
RespostaServidor sondar(int ms, QString* razao) {
  cupsSetPasswordCB2(semSenha, nullptr);
  Prazo prazo{std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)};
  int erro = 0;
  http_t* http = ligar(ms, &erro);
  if (!http) {
    *razao = RazaoLigacaoImpressao(erro);
    return erro == ETIMEDOUT ? RespostaServidor::Calado : RespostaServidor::Desligado;
  }
  httpSetTimeout(http, kPassoEspera, antesDoPrazo, &prazo);
  ipp_t* pedido = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
  ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  ipp_t* resposta = cupsDoRequest(http, pedido, "/");
  // Any HTTP answer is an answer, a refusal too.
  const bool respondeu = resposta || httpGetStatus(http) > HTTP_STATUS_NONE;
  const int erroLigacao = httpError(http);
  ippDelete(resposta);
  httpClose(http);
  if (respondeu) return RespostaServidor::Responde;
  if (std::chrono::steady_clock::now() >= prazo.fim || erroLigacao == ETIMEDOUT) {
    *razao = QStringLiteral("o servidor de impressão não responde");
    return RespostaServidor::Calado;
  }
  *razao = RazaoLigacaoImpressao(erroLigacao ? erroLigacao : ECONNRESET);
  return RespostaServidor::Desligado;
}

// One ask of the print server, shared by its thread and whoever waits for it.
struct Consulta {
  std::mutex m;
  bool pronta = false;
  RespostaServidor resposta = RespostaServidor::Calado;
  QString razao;
  QByteArray servidor;  // the server it asks, as the environment names it
  // The program's thread only: when it was made; whether the server is known silent (an
  // ask timed out on it, or the one before it ended unanswered).
  QElapsedTimer desde;
  bool calado = false;
};

// The requests still running in the background (their threads are detached).
std::atomic<int>& sondasEmCurso() {
  static auto* n = new std::atomic<int>(0);  // outlives a thread a quit leaves behind
  return *n;
}

// The last ask, on the program's thread only.
std::shared_ptr<Consulta>& ultimaConsulta() {
  static auto* c = new std::shared_ptr<Consulta>;  // outlives a thread a quit leaves behind
  return *c;
}

QByteArray servidorPedido() { return qgetenv("CUPS_SERVER") + '|' + qgetenv("IPP_PORT"); }

// While the program waits for the print server, input other than Esc waits for the end, so
// nothing is started or closed under the wait; Esc gives it up. A window closed meanwhile (its
// title bar, the window manager) gives it up too, and is closed once the wait is over.
class SoEsc final : public QObject {
 public:
  bool esc = false;
  SoEsc() { QCoreApplication::instance()->installEventFilter(this); }
  ~SoEsc() override {
    QCoreApplication::instance()->removeEventFilter(this);
    // From the event loop, once the caller has left the wait behind.
    for (const QPointer<QWidget>& w : fechar_)
      if (w) QTimer::singleShot(0, w.data(), [w] {
          if (w) w->close();
        });
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) esc = true;
        return true;
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        return true;
      case QEvent::Close:
        if (!e->spontaneous()) return QObject::eventFilter(o, e);
        pedirFecho(o);
        e->ignore();
        esc = true;
        return true;
      default:
        return QObject::eventFilter(o, e);
    }
  }

 private:
  // The close reaches the window's QWindow first, then the widget: one window, noted once.
  void pedirFecho(QObject* o) {
    QWidget* w = qobject_cast<QWidget*>(o);
    if (!w) {
      if (const auto* janela = qobject_cast<QWindow*>(o))
        for (QWidget* t : QApplication::topLevelWidgets())
          if (t->windowHandle() == janela) w = t;
    }
    if (w && !fechar_.contains(w)) fechar_ << w;
  }
  QList<QPointer<QWidget>> fechar_;
};

bool janelasVisiveis() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
  const QWidgetList janelas = QApplication::topLevelWidgets();
  return std::any_of(janelas.begin(), janelas.end(), [](const QWidget* w) { return w->isVisible(); });
}

// Waits for the ask at most `ms`, as `espera` says: false when it is not answered by then,
// or given up (`parada`).
bool esperarConsulta(const std::shared_ptr<Consulta>& c, qint64 ms, EsperaConsulta espera, bool* parada) {
  auto pronta = [&c] {
    const std::lock_guard<std::mutex> l(c->m);
    return c->pronta;
  };
  if (espera == EsperaConsulta::Impressao) {
    const FimEspera fim =
        EsperarEntrega(pronta, int(ms), QStringLiteral("A contactar o servidor de impressão …"));
    *parada = fim == FimEspera::Parada;
    return fim == FimEspera::Pronta;
  }
  QElapsedTimer relogio;
  relogio.start();
  if (espera == EsperaConsulta::Simples || !janelasVisiveis()) {
    while (!pronta()) {
      if (relogio.elapsed() >= ms) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // A turn of the event loop taken here counts as a yield (plat::CederEventos): a quit
  // asked meanwhile closes no window under it and looks again later.
  SoEsc esc;
  QTimer despertar;
  despertar.start(20);
  while (!pronta()) {
    if (esc.esc || plat::CorridaParada()) {
      *parada = true;
      return false;
    }
    if (relogio.elapsed() >= ms) return false;
    plat::CederEventos(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace

bool ServidorImpressaoResponde(QString* razao) {
  QString r;
  const bool responde = sondar(3000, &r) == RespostaServidor::Responde;
  if (!responde && razao) *razao = r;
  return responde;
}

int EsperaServidorImpressao() { return esperaServidor(); }

void DefinirEsperaServidorImpressao(int ms) { esperaServidor() = std::max(1, ms); }

int VidaConsultaServidor() { return vidaConsulta(); }

void DefinirVidaConsultaServidor(int ms) { vidaConsulta() = std::max(1, ms); }

void EsquecerConsultaServidor() { ultimaConsulta().reset(); }

bool EsperarConsultasServidor(int ms) {
  QElapsedTimer relogio;
  relogio.start();
  while (sondasEmCurso().load() > 0) {
    if (relogio.elapsed() >= ms) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

RespostaServidor ConsultarServidorImpressao(EsperaConsulta espera, QString* razao) {
  const int ms = EsperaServidorImpressao();
  const QByteArray servidor = servidorPedido();
  std::shared_ptr<Consulta> c = ultimaConsulta();
  bool pendente = false;
  bool calado = false;
  if (c && c->servidor == servidor) {
    const std::lock_guard<std::mutex> l(c->m);
    pendente = !c->pronta;
    calado = pendente ? c->calado : c->resposta == RespostaServidor::Calado;
  }
  qint64 falta = ms;
  if (pendente) {
    // Still unanswered: the server is silent yet, unless this ask was given up early.
    falta = ms - c->desde.elapsed();
  } else {
    c = std::make_shared<Consulta>();
    c->servidor = servidor;
    c->desde.start();
    c->calado = calado;
    ultimaConsulta() = c;
    const int vida = std::max(VidaConsultaServidor(), ms);
    sondasEmCurso().fetch_add(1);
    std::thread([c, vida] {
      QString r;
      const RespostaServidor resposta = sondar(vida, &r);
      {
        const std::lock_guard<std::mutex> l(c->m);
        c->pronta = true;
        c->resposta = resposta;
        c->razao = r;
      }
      sondasEmCurso().fetch_sub(1);
    }).detach();
  }
  bool parada = false;
  // A wait with no event loop is not made again for a server known silent: the windows
  // would stand still for nothing. The request goes on in the background.
  const bool esperar = falta > 0 && !(c->calado && espera == EsperaConsulta::Simples);
  if (esperar && esperarConsulta(c, falta, espera, &parada)) {
    const std::lock_guard<std::mutex> l(c->m);
    if (razao) *razao = c->razao;
    return c->resposta;
  }
  if (parada) return RespostaServidor::Parada;
  c->calado = true;
  if (razao) *razao = QStringLiteral("o servidor de impressão não responde");
  return RespostaServidor::Calado;
}

// A server path that cannot exist: a connection to it fails at once.
SemServidorImpressao::SemServidorImpressao() { cupsSetServer("/dev/null/calvenor2017"); }

SemServidorImpressao::~SemServidorImpressao() { cupsSetServer(nullptr); }

}  // namespace impressao
