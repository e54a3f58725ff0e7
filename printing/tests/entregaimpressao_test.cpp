// Printing to a printer: the pages are drawn into a private temporary PDF and reach the
// print system whole, as one job, once the print is complete; a stopped print sends
// nothing, and a job the print system refuses is said with the printer and the reason.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSocketNotifier>
#include <QSpontaneKeyEvent>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <cerrno>
#include <cups/cups.h>
#include <cups/ipp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "common/gerirficheiros.h"
#include "controls/btimg/btimg.h"
#include "platform/errosistema.h"
#include "platform/hiddenlabel.h"
#include "platform/yield.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/ui.h"
#include "printing/alvoimpressora.h"
#include "printing/dialogoimpressora.h"
#include "printing/entregaimpressao.h"
#include "printing/exemplo.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/testsupport/pararimpressao.h"
#include "printing/vabvx.h"

namespace entregaimpressao_test {

using comum::NomeFicheiroTemp;
using impressao::FecharSpoolEscrita;
using impressao::TrabalhoImpressao;

using namespace calvtest;

// A job as the stand-in was given it, with each document's bytes read at the hand-over.
struct Entregue {
  TrabalhoImpressao trabalho;
  std::vector<QByteArray> documentos;
};

// The pages of a PDF document: its page objects.
int paginasPdf(const QByteArray& pdf) {
  static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  return int(QString::fromLatin1(pdf).count(pagina));
}

// The text of a PDF document as pdftotext reads it; nullopt when the tool is not installed.
std::optional<QString> textoPdf(const QByteArray& pdf, const QString& pasta) {
  const QString ferramenta = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (ferramenta.isEmpty()) return std::nullopt;
  const QString ficheiro = pasta + QStringLiteral("/documento.pdf");
  QFile f(ficheiro);
  if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) return QString();
  f.close();
  QProcess p;
  p.start(ferramenta, {QStringLiteral("-layout"), ficheiro, QStringLiteral("-")});
  p.waitForFinished(60000);
  QFile::remove(ficheiro);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Two printers installed, "Escritorio" the current one, and a stand-in for the print
// system that records every job and answers `recusa` (empty: taken).
struct ComImpressora {
  TempProgramFolder pasta;
  MessageRecorder mensagens;
  std::vector<Entregue> trabalhos;
  QString recusa;
  ComImpressora() {
    FecharSpoolEscrita();
    impressao::DefinirFonteImpressoras({[] { return QStringList{QStringLiteral("Escritorio"), QStringLiteral("Etiquetas")}; },
                                        [] { return QStringLiteral("Escritorio"); }});
    EXPECT_TRUE(impressao::DefinirImpressoraActual(QStringLiteral("Escritorio")).isEmpty());
    impressao::DefinirOrientacaoImpressora(1);
    impressao::DefinirEntregaImpressao([this](const TrabalhoImpressao& t) {
      Entregue e{t, {}};
      QFile f(t.ficheiro);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << t.ficheiro.toStdString();
      for (const impressao::DocumentoImpressao& d : t.documentos) {
        f.seek(d.inicio);
        e.documentos.push_back(f.read(d.tamanho));
      }
      trabalhos.push_back(e);
      return recusa;
    });
  }
  ~ComImpressora() {
    FecharSpoolEscrita();
    impressao::DefinirEntregaImpressao({});
    impressao::DefinirFonteImpressoras({});
  }
  QString temp() const { return pasta.windowsFolder() + QStringLiteral("/temp"); }
  QStringList temporarios() const { return QDir(temp()).entryList(QDir::Files | QDir::Hidden); }
  QString spool(qint16 paginas) const {
    const QString s = NomeFicheiroTemp();
    impressao::EscreverListagemExemplo(s, paginas);
    FecharSpoolEscrita();
    return s;
  }
};

// Paper 8 cm wide, as on a label printer: every page a document of its own.
void papelEstreito(QPrinter& pr) {
  pr.setOutputFormat(QPrinter::PdfFormat);
  pr.setPageSize(QPageSize(QSizeF(80, 120), QPageSize::Millimeter));
  pr.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
  pr.setResolution(300);
  pr.setDocName(QStringLiteral("Etiquetas de Sócios"));
}

// Stopped once pages were drawn, by Esc or by the program, a print to the printer hands no
// job over and leaves neither its temporary file nor a message.
TEST(EntregaImpressao, AStoppedPrintHandsNothingOver) {
  for (const bool tecla : {true, false}) {
    SCOPED_TRACE(tecla ? "Esc" : "PararImpressao");
    ComImpressora a;
    CederSempre ceder;
    JanelaComFoco janela;
    const QString spool = a.spool(3);
    // The spool and the pages drawn so far.
    const QStringList aMeio = imprimirEParar(spool, 3, tecla, [&] { return ceder.bloco >= 11; },
                                             [&] { return a.temporarios(); });
    EXPECT_EQ(aMeio.size(), 2) << aMeio.join(u' ').toStdString();
    EXPECT_LT(ceder.bloco, 21);
    EXPECT_TRUE(a.trabalhos.empty());
    EXPECT_EQ(a.temporarios(), QStringList());
    EXPECT_TRUE(a.mensagens.texts().isEmpty()) << a.mensagens.texts().join(u'|').toStdString();
    EXPECT_FALSE(impressao::ImpressaoEmCurso());
  }
  // On narrow paper a page already complete as a document of its own goes with the rest.
  ComImpressora a;
  CederSempre ceder;
  const QString spool = a.spool(3);
  QPrinter pr(QPrinter::HighResolution);
  papelEstreito(pr);
  impressao::AlvoImpressora alvo(pr, QStringLiteral("Etiquetas"));
  QTimer t;
  t.setInterval(0);
  QObject::connect(&t, &QTimer::timeout, [&] {
    if (alvo.documentos() >= 2) impressao::PararImpressao();
  });
  t.start();
  EXPECT_FALSE(impressao::ImprimirSpool(alvo, 1, 3, spool, 0));
  t.stop();
  EXPECT_EQ(alvo.documentos(), 2);
  EXPECT_EQ(alvo.entregar(), QString());
  EXPECT_TRUE(a.trabalhos.empty());
  EXPECT_EQ(a.temporarios(), QStringList());
}

// A complete print is one job with every page drawn, for the chosen printer, under the
// listing's title, from a private file that is gone after the hand-over.
TEST(EntregaImpressao, ACompletePrintHandsOneJobWithAllItsPages) {
  struct Caso {
    const char* caso;
    QString impressora, titulo;
    int copias;
    std::vector<int> paginas;  // of each document
    bool paisagem;
  };
  const Caso casos[] = {
      {"a listing", QStringLiteral("Escritorio"), QStringLiteral("Diário de Movimentos"), 1, {3}, false},
      {"the preview's pages 2 to 3, landscape", QStringLiteral("Escritorio"), {}, 1, {2}, true},
      {"narrow paper, two copies", QStringLiteral("Etiquetas"), QStringLiteral("Etiquetas de Sócios"), 2, {1, 1, 1},
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    ComImpressora a;
    const QString spool = a.spool(3);
    QString titulo = c.titulo;
    if (c.paginas.size() > 1) {
      QPrinter pr(QPrinter::HighResolution);
      papelEstreito(pr);
      pr.setCopyCount(c.copias);
      impressao::AlvoImpressora alvo(pr, c.impressora);
      EXPECT_TRUE(impressao::ImprimirSpool(alvo, 1, 3, spool, 0));
      EXPECT_EQ(alvo.entregar(), QString());
    } else if (c.paisagem) {
      titulo = impressao::TituloSpool(spool);
      impressao::VaBvx* v = impressao::VaBvx::Abrir(spool, {1, 2, 3}, QString());
      v->Portrait->setCaption(QStringLiteral("1"));
      v->imprimirPaginas(2, 3);
      v->Botao3_Click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
      impressao::ImprimirSpoolImpressoraActual(spool, 1, 3, c.titulo);
    }
    EXPECT_TRUE(a.mensagens.texts().isEmpty()) << a.mensagens.texts().join(u'|').toStdString();
    EXPECT_EQ(a.temporarios(), QStringList());
    ASSERT_EQ(a.trabalhos.size(), 1u);
    const Entregue& e = a.trabalhos[0];
    EXPECT_EQ(e.trabalho.impressora, c.impressora);
    EXPECT_EQ(e.trabalho.titulo, titulo);
    EXPECT_EQ(e.trabalho.copias, c.copias);
    EXPECT_EQ(e.trabalho.paisagem, c.paisagem);
    EXPECT_TRUE(e.trabalho.ficheiro.startsWith(a.temp() + u'/')) << e.trabalho.ficheiro.toStdString();
    ASSERT_EQ(e.documentos.size(), c.paginas.size());
    for (size_t i = 0; i < c.paginas.size(); ++i) {
      EXPECT_TRUE(e.documentos[i].startsWith("%PDF-")) << i;
      EXPECT_TRUE(e.documentos[i].right(16).contains("%%EOF")) << i;
      EXPECT_EQ(paginasPdf(e.documentos[i]), c.paginas[i]) << i;
      EXPECT_EQ(e.trabalho.documentos[i].paginas, c.paginas[i]) << i;
    }
    // The pages as drawn: the header on each, every page number on A4 in portrait.
    const auto texto = textoPdf(e.documentos.back(), a.pasta.path());
    if (!texto) continue;
    EXPECT_EQ(texto->count(QStringLiteral("Associação Recreativa e C")), c.paginas.back());
    if (c.paginas.size() > 1 || c.paisagem) continue;
    for (const char* p : {"Página Nº 1 de 3", "Página Nº 2 de 3", "Página Nº 3 de 3"})
      EXPECT_TRUE(texto->contains(QString::fromUtf8(p))) << p;
  }
}

// A print that cannot be handed over, refused by the print system or lost on the way to
// its temporary file (a full disk), prints nothing and is said with the printer's name and
// the reason, never as done.
TEST(EntregaImpressao, AFailedHandOverIsToldWithThePrinterAndTheReason) {
  for (const bool discoCheio : {false, true}) {
    SCOPED_TRACE(discoCheio ? "full disk" : "refused");
    ComImpressora a;
    a.recusa = QStringLiteral("The printer is not accepting jobs.");
    const QString spool = a.spool(3);
    {
      std::optional<FullDisk> cheio;
      if (discoCheio) cheio.emplace(4096);
      impressao::ImprimirSpoolImpressoraActual(spool, 1, 3);
    }
    EXPECT_EQ(a.trabalhos.size(), discoCheio ? 0u : 1u);
    EXPECT_EQ(a.temporarios(), QStringList());
    ASSERT_EQ(a.mensagens.texts().size(), 1) << a.mensagens.texts().join(u'|').toStdString();
    const QString m = a.mensagens.texts()[0];
    EXPECT_EQ(a.mensagens.last().icon, plat::vbCritical);
    EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível imprimir a listagem na impressora Escritorio"))) << m.toStdString();
    EXPECT_TRUE(m.contains(discoCheio ? a.temp() + u'/' : a.recusa)) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("gravada"))) << m.toStdString();
  }
}

// A print system that does not answer: the stand-in blocks until the test lets it go (or, as
// the print system's hand-over does, until the program gives it up). The hand-over is given
// up within its bound and told with the printer's name; Esc or PararImpressao meanwhile give
// it up without a word; either way no job is handed and nothing is left. The event loop runs
// all along inside a window's run; elsewhere the wait is bounded too.
TEST(EntregaImpressao, APrintServerThatDoesNotAnswerIsGivenUpWithinItsBound) {
  struct Caso {
    const char* caso;
    bool dentroDeCorrida;
    int parar;  // 0 none (the bound), 1 Esc, 2 PararImpressao
  };
  const Caso casos[] = {
      {"out of time in a window's run", true, 0},
      {"Esc", true, 1},
      {"PararImpressao", true, 2},
      {"out of time outside a run", false, 0},
  };
  const int espera = impressao::EsperaEntrega();
  impressao::DefinirEsperaEntrega(400);
  const auto repor = qScopeGuard([espera] { impressao::DefinirEsperaEntrega(espera); });
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    ComImpressora a;
    std::atomic<bool> entrou{false}, solta{false};
    std::atomic<int> dados{0};
    impressao::DefinirEntregaImpressao([&](const TrabalhoImpressao& t) {
      entrou = true;
      const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!solta && !impressao::EntregaAbandonada() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (!impressao::EntregaAbandonada()) dados = int(t.documentos.size());
      return QString();
    });
    CederSempre ceder(c.dentroDeCorrida);
    QStringList avisos;
    impressao::DefinirAvisoImpressao([&avisos](const QString& t) { avisos << t; });
    const auto semAviso = qScopeGuard([] { impressao::DefinirAvisoImpressao({}); });
    JanelaComFoco janela;
    int voltas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++voltas; });
    relogio.start(10);
    const QString spool = a.spool(2);
    QElapsedTimer tempo;
    tempo.start();
    if (c.parar == 0) impressao::ImprimirSpoolImpressoraActual(spool, 1, 2);
    // Stopped once the loop has been seen to run while the hand-over waits.
    else imprimirEParar(spool, 2, c.parar == 1, [&] { return entrou && voltas >= 5; }, [] { return QStringList{"-"}; });
    const qint64 ms = tempo.elapsed();
    relogio.stop();
    solta = true;
    EXPECT_TRUE(entrou);
    EXPECT_LT(ms, 15000);  // given up, not let go
    EXPECT_TRUE(impressao::EsperarEntregasPendentes(20000));
    EXPECT_EQ(dados, 0) << "a job was handed over";
    EXPECT_EQ(a.temporarios(), QStringList());
    EXPECT_FALSE(impressao::ImpressaoEmCurso());
    if (c.dentroDeCorrida) {
      EXPECT_GT(voltas, 3) << "the event loop did not run meanwhile";
    }
    EXPECT_EQ(avisos, QStringList{QStringLiteral("A enviar para a impressora Escritorio …")});
    if (c.parar != 0) {
      EXPECT_TRUE(a.mensagens.texts().isEmpty()) << a.mensagens.texts().join(u'|').toStdString();
      continue;
    }
    ASSERT_EQ(a.mensagens.texts().size(), 1) << a.mensagens.texts().join(u'|').toStdString();
    EXPECT_EQ(a.mensagens.last().icon, plat::vbCritical);
    EXPECT_EQ(a.mensagens.texts()[0],
              QStringLiteral("Não foi possível imprimir a listagem na impressora Escritorio:\n"
                             "o servidor de impressão não respondeu em 1 segundo; a impressão foi cancelada"));
  }
}

// The reasons a print system gives for taking no job are told in Portuguese, whatever the
// print system's own language: from the IPP status it answers, and from the error of a
// connection to it that could not be made.
TEST(EntregaImpressao, TheRefusalsOfThePrintSystemAreToldInPortuguese) {
  const std::pair<int, const char*> estados[] = {
      {IPP_STATUS_OK, ""},
      {IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED, ""},
      {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, "a impressora não está a aceitar trabalhos"},
      {IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED, "a impressora não está a aceitar trabalhos"},
      {IPP_STATUS_ERROR_NOT_FOUND, "a impressora não existe no servidor de impressão"},
      {IPP_STATUS_ERROR_GONE, "a impressora não existe no servidor de impressão"},
      {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "não foi possível contactar o servidor de impressão"},
      {IPP_STATUS_ERROR_TIMEOUT, "o servidor de impressão não respondeu a tempo"},
      {IPP_STATUS_ERROR_BUSY, "a impressora está ocupada; tente mais tarde"},
      {IPP_STATUS_ERROR_FORBIDDEN, "o servidor de impressão não autorizou a impressão"},
      {IPP_STATUS_ERROR_NOT_AUTHORIZED, "o servidor de impressão não autorizou a impressão"},
      {IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, "o servidor de impressão não autorizou a impressão"},
      {IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, "a impressora não aceita documentos PDF"},
      {IPP_STATUS_ERROR_REQUEST_ENTITY, "a listagem é grande demais para o servidor de impressão"},
      {IPP_STATUS_ERROR_DEVICE, "a impressora tem um erro"},
      {IPP_STATUS_ERROR_INTERNAL, "o servidor de impressão teve um erro interno"},
      {IPP_STATUS_ERROR_TEMPORARY, "o servidor de impressão teve um erro passageiro; tente mais tarde"},
      {IPP_STATUS_ERROR_ATTRIBUTES_OR_VALUES, "a impressora não aceita as opções da impressão"},
      {IPP_STATUS_ERROR_JOB_CANCELED, "o trabalho foi cancelado no servidor de impressão"},
      {0x04FF, "o servidor de impressão recusou o trabalho (código IPP 0x04ff)"},
  };
  for (const auto& [estado, texto] : estados)
    EXPECT_EQ(impressao::RazaoEstadoImpressao(estado), QString::fromUtf8(texto)) << std::hex << estado;
  const std::pair<int, const char*> ligacoes[] = {
      {ECONNREFUSED, "o servidor de impressão recusou a ligação"},
      {ENOENT, "o servidor de impressão não está a funcionar"},
      {ETIMEDOUT, "o servidor de impressão não respondeu"},
      {EHOSTUNREACH, "o servidor de impressão não está ao alcance da rede"},
      {ECONNRESET, "o servidor de impressão fechou a ligação"},
      {EADDRNOTAVAIL, "este computador não tem um endereço livre para a ligação ao servidor de impressão"},
      {ENOBUFS, "o sistema não tem memória livre para a ligação ao servidor de impressão"},
      {ECONNABORTED, "a ligação ao servidor de impressão foi interrompida"},
      {EAFNOSUPPORT, "o sistema não permite o tipo de ligação que o servidor de impressão pede"},
      {EACCES, "o sistema não autorizou a ligação ao servidor de impressão"},
      {ENOTSOCK, "o endereço do servidor de impressão não é válido"},
      {ENOSPC, "não foi possível contactar o servidor de impressão: O disco está cheio"},
      {ENOKEY, "não foi possível contactar o servidor de impressão (erro 126 do sistema)"},
  };
  for (const auto& [erro, texto] : ligacoes)
    EXPECT_EQ(impressao::RazaoLigacaoImpressao(erro), QString::fromUtf8(texto)) << erro;
  // Every error a connection may end with, and any other, in Portuguese: never the C
  // library's own text.
  for (int erro = 1; erro <= 133; ++erro) {
    const QString r = impressao::RazaoLigacaoImpressao(erro);
    EXPECT_TRUE(r.contains(QStringLiteral("servidor de impressão"))) << erro << r.toStdString();
    EXPECT_FALSE(r.contains(QString::fromLocal8Bit(std::strerror(erro)), Qt::CaseInsensitive))
        << erro << r.toStdString();
  }

  // Told as the window tells a refusal: with the printer's name.
  ComImpressora a;
  a.recusa = impressao::RazaoEstadoImpressao(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS);
  impressao::ImprimirSpoolImpressoraActual(a.spool(1), 1, 1);
  EXPECT_EQ(a.mensagens.texts(), QStringList{QStringLiteral(
                                     "Não foi possível imprimir a listagem na impressora Escritorio:\n"
                                     "a impressora não está a aceitar trabalhos")});
}

// A job of one small document in `pasta`, for the print system's own hand-over.
TrabalhoImpressao trabalhoDeUmaPagina(const TempProgramFolder& pasta, const QString& impressora) {
  const QString ficheiro = pasta.file(QStringLiteral("documento.pdf"));
  pasta.write(QStringLiteral("documento.pdf"), "%PDF-1.4\n%%EOF\n");
  TrabalhoImpressao t;
  t.impressora = impressora;
  t.titulo = QStringLiteral("Diário de Movimentos");
  t.ficheiro = ficheiro;
  t.documentos = {{0, QFileInfo(ficheiro).size(), 1}};
  return t;
}

// The print system's own hand-over says why it took no job for a printer it does not
// know (or when there is no print system to ask); it is never taken for a job handed over.
TEST(EntregaImpressao, ThePrintSystemsRefusalIsItsReason) {
  TempProgramFolder pasta;
  const TrabalhoImpressao t = trabalhoDeUmaPagina(pasta, QStringLiteral("Calvenor2017-impressora-que-nao-existe"));
  ASSERT_FALSE(impressao::EntregaSubstituida());
  const QString razao = impressao::EntregarImpressao(t);
  // In Portuguese: no such printer, or no print system here to ask.
  EXPECT_TRUE(razao == impressao::RazaoEstadoImpressao(IPP_STATUS_ERROR_NOT_FOUND) ||
              razao.startsWith(QStringLiteral("o servidor de impressão")) ||
              razao.startsWith(QStringLiteral("não foi possível contactar o servidor de impressão")))
      << razao.toStdString();
}

// A print server on this machine, which the print system is sent to for as long as it
// stands. Connections are taken only while the event loop runs; until then they wait,
// unanswered.
// On port `porta` when given (one a server before it left), else on any free one.
struct ServidorLocal {
  int escuta = -1;
  quint16 porta = 0;
  std::optional<QSocketNotifier> chegada;
  QByteArray servidorAntes;
  explicit ServidorLocal(const std::function<void(int)>& aceite, quint16 pedida = 0)
      : servidorAntes(qgetenv("CUPS_SERVER")) {
    // The environment is not changed under a request still running in the background.
    EXPECT_TRUE(impressao::EsperarConsultasServidor(10000));
    escuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int sim = 1;
    ::setsockopt(escuta, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(pedida);
    socklen_t n = sizeof a;
    EXPECT_EQ(::bind(escuta, reinterpret_cast<sockaddr*>(&a), n), 0);
    EXPECT_EQ(::listen(escuta, 16), 0);
    EXPECT_EQ(::getsockname(escuta, reinterpret_cast<sockaddr*>(&a), &n), 0);
    porta = ntohs(a.sin_port);
    qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(porta));
    chegada.emplace(escuta, QSocketNotifier::Read);
    QObject::connect(&*chegada, &QSocketNotifier::activated, [this, aceite] {
      const int c = ::accept4(escuta, nullptr, nullptr, SOCK_CLOEXEC);
      if (c >= 0) aceite(c);
    });
  }
  ~ServidorLocal() {
    chegada.reset();
    ::close(escuta);
    // Closed, it ends the requests waiting on it; the environment changes once they are over.
    EXPECT_TRUE(impressao::EsperarConsultasServidor(10000));
    if (servidorAntes.isEmpty()) qunsetenv("CUPS_SERVER");
    else qputenv("CUPS_SERVER", servidorAntes);
  }
};

// One that takes every connection and then says nothing, or drops it at once.
struct ServidorMudo {
  std::vector<int> ligacoes;
  ServidorLocal local;
  explicit ServidorMudo(bool largar)
      : local([this, largar](int c) {
          if (!largar) return ligacoes.push_back(c);
          const linger reset{1, 0};
          ::setsockopt(c, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
          ::close(c);
        }) {}
  ~ServidorMudo() {
    for (int c : ligacoes) ::close(c);
  }
};

// One that answers IPP as the print system does (Create-Job gives job 7, or `criacao` when
// that is a refusal) except to the operation `calar`, which it leaves unanswered; it notes
// each operation it was sent with the job it names.
struct ServidorIpp {
  struct Ligacao {
    int fd;
    QByteArray dados;
    qsizetype continuado = -1;  // where the header stands that "100 Continue" answered
    std::optional<QSocketNotifier> leitura;
  };
  int calar;
  ipp_status_t criacao;
  // The queues it lists, as the print system does, the first its default; none: it answers
  // every request with no printer in it.
  QStringList impressoras;
  std::vector<std::pair<int, int>> pedidos;  // operation, job-id
  std::vector<std::unique_ptr<Ligacao>> ligacoes;
  ServidorLocal local;
  ServidorIpp(int calar, ipp_status_t criacao, quint16 porta = 0)
      : calar(calar), criacao(criacao), local(
                                             [this](int c) {
                                               auto l = std::make_unique<Ligacao>();
                                               l->fd = c;
                                               l->leitura.emplace(c, QSocketNotifier::Read);
                                               Ligacao* esta = l.get();
                                               QObject::connect(&*l->leitura, &QSocketNotifier::activated,
                                                                [this, esta] { ler(*esta); });
                                               ligacoes.push_back(std::move(l));
                                             },
                                             porta) {}
  ~ServidorIpp() {
    for (auto& l : ligacoes) {
      l->leitura.reset();
      ::close(l->fd);
    }
  }
  bool recebeu(int operacao) const {
    return std::any_of(pedidos.begin(), pedidos.end(), [operacao](const auto& p) { return p.first == operacao; });
  }
  void ler(Ligacao& l) {
    char b[1 << 16];
    const ssize_t n = ::read(l.fd, b, sizeof b);
    if (n <= 0) return l.leitura->setEnabled(false);
    l.dados.append(b, n);
    while (responder(l)) {
    }
  }
  // The request at the head of the buffer, once whole: noted, answered and taken off.
  bool responder(Ligacao& l) {
    const qsizetype fim = l.dados.indexOf("\r\n\r\n");
    if (fim < 0) return false;
    const QByteArray cabecalho = l.dados.left(fim + 2).toLower();
    if (cabecalho.contains("expect: 100-continue") && l.continuado != fim) {
      l.continuado = fim;
      escrever(l, "HTTP/1.1 100 Continue\r\n\r\n");
    }
    QByteArray corpo;
    qsizetype usado = fim + 4;
    if (cabecalho.contains("transfer-encoding: chunked")) {
      for (;;) {
        const qsizetype eol = l.dados.indexOf("\r\n", usado);
        if (eol < 0) return false;
        bool ok = false;
        const int tam = l.dados.mid(usado, eol - usado).trimmed().toInt(&ok, 16);
        if (!ok || l.dados.size() < eol + 2 + tam + 2) return false;
        corpo += l.dados.mid(eol + 2, tam);
        usado = eol + 2 + tam + 2;
        if (tam == 0) break;
      }
    } else {
      const qsizetype i = cabecalho.indexOf("content-length:");
      const int tam = i < 0 ? 0 : cabecalho.mid(i + 15, cabecalho.indexOf("\r\n", i) - i - 15).trimmed().toInt();
      if (l.dados.size() < usado + tam) return false;
      corpo = l.dados.mid(usado, tam);
      usado += tam;
    }
    l.dados.remove(0, usado);
    l.continuado = -1;
    if (!cabecalho.startsWith("post")) {
      // A printer's description file, or a page: there is none.
      escrever(l, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
      return true;
    }

    struct Leitura {
      const QByteArray& b;
      qsizetype pos = 0;
    } leitura{corpo};
    auto lerIpp = [](void* c, ipp_uchar_t* buf, size_t n) -> ssize_t {
      auto* r = static_cast<Leitura*>(c);
      const size_t k = std::min(n, size_t(r->b.size() - r->pos));
      std::memcpy(buf, r->b.constData() + r->pos, k);
      r->pos += qsizetype(k);
      return ssize_t(k);
    };
    ipp_t* pedido = ippNew();
    ippReadIO(&leitura, lerIpp, 1, nullptr, pedido);
    const int operacao = ippGetOperation(pedido);
    ipp_attribute_t* id = ippFindAttribute(pedido, "job-id", IPP_TAG_INTEGER);
    pedidos.emplace_back(operacao, id ? ippGetInteger(id, 0) : 0);
    const int numeroPedido = ippGetRequestId(pedido);
    // The queues the request is of: all, the default, or the one its URI names.
    QStringList descritas;
    ipp_status_t estado = operacao == IPP_OP_CREATE_JOB ? criacao : IPP_STATUS_OK;
    if (!impressoras.isEmpty()) {
      if (operacao == IPP_OP_CUPS_GET_PRINTERS) {
        descritas = impressoras;
      } else if (operacao == IPP_OP_CUPS_GET_DEFAULT) {
        descritas = impressoras.mid(0, 1);
      } else if (operacao == IPP_OP_GET_PRINTER_ATTRIBUTES) {
        ipp_attribute_t* uri = ippFindAttribute(pedido, "printer-uri", IPP_TAG_URI);
        const QString nome = uri ? QString::fromUtf8(ippGetString(uri, 0, nullptr)).section(u'/', -1) : QString();
        if (impressoras.contains(nome)) descritas << nome;
        else estado = IPP_STATUS_ERROR_NOT_FOUND;
      }
    }
    ippDelete(pedido);
    if (operacao == calar) return true;

    ipp_t* resposta = ippNew();
    ippSetVersion(resposta, 2, 0);
    ippSetStatusCode(resposta, estado);
    ippSetRequestId(resposta, numeroPedido);
    ippAddString(resposta, IPP_TAG_OPERATION, IPP_TAG_CHARSET, "attributes-charset", nullptr, "utf-8");
    ippAddString(resposta, IPP_TAG_OPERATION, IPP_TAG_LANGUAGE, "attributes-natural-language", nullptr, "en");
    for (const QString& nome : descritas) descrever(resposta, nome.toUtf8());
    if (operacao == IPP_OP_CREATE_JOB && criacao == IPP_STATUS_OK)
      ippAddInteger(resposta, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 7);
    QByteArray saida;
    auto escreverIpp = [](void* c, ipp_uchar_t* buf, size_t n) -> ssize_t {
      static_cast<QByteArray*>(c)->append(reinterpret_cast<const char*>(buf), qsizetype(n));
      return ssize_t(n);
    };
    ippWriteIO(&saida, escreverIpp, 1, nullptr, resposta);
    ippDelete(resposta);
    escrever(l, "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
                    QByteArray::number(saida.size()) + "\r\n\r\n" + saida);
    return true;
  }
  // A queue as the print system describes it: an idle PDF printer on A4.
  void descrever(ipp_t* resposta, const QByteArray& nome) const {
    const QByteArray uri = "ipp://127.0.0.1:" + QByteArray::number(local.porta) + "/printers/" + nome;
    ippAddSeparator(resposta);
    ippAddString(resposta, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, nome.constData());
    ippAddString(resposta, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, uri.constData());
    ippAddString(resposta, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, "file:///dev/null");
    ippAddInteger(resposta, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
    ippAddInteger(resposta, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddBoolean(resposta, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddString(resposta, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", nullptr, "none");
    ippAddString(resposta, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, nome.constData());
    ippAddString(resposta, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-make-and-model", nullptr, "PDF");
    ippAddString(resposta, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported", nullptr,
                 "application/pdf");
    ippAddString(resposta, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-supported", nullptr, "iso_a4_210x297mm");
    ippAddString(resposta, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr, "iso_a4_210x297mm");
  }
  static void escrever(Ligacao& l, const QByteArray& b) {
    for (qsizetype feito = 0; feito < b.size();) {
      const ssize_t n = ::write(l.fd, b.constData() + feito, size_t(b.size() - feito));
      if (n <= 0) return;
      feito += n;
    }
  }
};

// The IPP server above on `porta`, answering from a thread of its own: an ask that waits
// with no event loop gets its answer.
struct ServidorIppAParte {
  std::unique_ptr<QThread> fio;
  explicit ServidorIppAParte(quint16 porta, const QStringList& impressoras = {}) {
    QSemaphore pronto;
    fio.reset(QThread::create([porta, impressoras, &pronto] {
      ServidorIpp servidor(0, IPP_STATUS_OK, porta);
      servidor.impressoras = impressoras;
      pronto.release();
      QEventLoop ciclo;
      ciclo.exec();
    }));
    fio->start();
    pronto.acquire();
  }
  ~ServidorIppAParte() {
    fio->quit();
    fio->wait();
  }
};

// The system's print server takes connections and never answers (as a stopped or hung one
// does), asked with a short bound: the start's choice of printer keeps the printer of the
// settings, the list of printers is the last known, a printer made is a PDF one, a print
// goes to a PDF file told with the server's silence, and the printer set-up does not open
// and says why; each within its bound, and the second ask with no wait at all. The event
// loop runs while the set-up, or a print inside its window's run, waits, and Esc gives the
// wait up: nothing printed, nothing said.
TEST(EntregaImpressao, APrintServerThatDoesNotAnswerHoldsNothingBeyondItsBound) {
  ASSERT_FALSE(impressao::EntregaSubstituida());
  const int antes = impressao::EsperaServidorImpressao();
  constexpr int kBound = 300;
  impressao::DefinirEsperaServidorImpressao(kBound);
  const auto repor = qScopeGuard([antes] {
    impressao::DefinirEsperaServidorImpressao(antes);
    impressao::EsquecerConsultaServidor();
  });
  enum class Pedido { Arranque, Lista, Criar, Imprimir, Dialogo };
  struct Caso {
    const char* caso;
    Pedido pedido;
    bool comJanela, esc;
  };
  const Caso casos[] = {
      {"the start's choice of printer", Pedido::Arranque, false, false},
      {"the list of printers", Pedido::Lista, false, false},
      {"a printer made", Pedido::Criar, false, false},
      {"a print", Pedido::Imprimir, true, false},
      {"a print, Esc", Pedido::Imprimir, true, true},
      {"the printer set-up", Pedido::Dialogo, true, false},
      {"the printer set-up, Esc", Pedido::Dialogo, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    impressao::EsquecerConsultaServidor();
    ServidorMudo servidor(false);
    TempProgramFolder pasta;
    MessageRecorder mensagens;
    FecharSpoolEscrita();
    ASSERT_EQ(impressao::DefinirImpressoraActual(QStringLiteral("Escritorio")), QString());
    // A print waits as a print does: inside its window's run, as from a print panel.
    std::optional<CederSempre> ceder;
    if (c.pedido == Pedido::Imprimir) ceder.emplace();
    std::optional<JanelaComFoco> janela;
    if (c.comJanela) janela.emplace();
    int voltas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++voltas; });
    relogio.start(10);
    QTimer esc;
    if (c.esc) {
      esc.setSingleShot(true);
      QObject::connect(&esc, &QTimer::timeout, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
      esc.start(100);
    }
    QString spool;
    if (c.pedido == Pedido::Imprimir) {
      spool = NomeFicheiroTemp();
      impressao::EscreverListagemExemplo(spool, 1);
      FecharSpoolEscrita();
    }
    // Asked twice: the second time the server is known to be silent yet.
    for (int vez = 1; vez <= 2; ++vez) {
      SCOPED_TRACE(vez);
      mensagens.clear();
      QElapsedTimer tempo;
      tempo.start();
      switch (c.pedido) {
        case Pedido::Arranque:
          EXPECT_EQ(impressao::FixarImpressoraActual(), QStringLiteral("Escritorio"));
          break;
        case Pedido::Lista: {
          impressao::RespostaServidor r = impressao::RespostaServidor::Responde;
          EXPECT_EQ(impressao::ImpressorasInstaladas(&r), QStringList());
          EXPECT_EQ(r, impressao::RespostaServidor::Calado);
          break;
        }
        case Pedido::Criar: {
          const std::unique_ptr<QPrinter> p = impressao::CriarImpressoraActual(QStringLiteral("Diário"));
          ASSERT_TRUE(p);
          EXPECT_EQ(p->outputFormat(), QPrinter::PdfFormat);
          break;
        }
        case Pedido::Imprimir:
          if (vez == 2) {
            spool = NomeFicheiroTemp();
            impressao::EscreverListagemExemplo(spool, 1);
            FecharSpoolEscrita();
          }
          impressao::ImprimirSpoolImpressoraActual(spool, 1, 1);
          break;
        case Pedido::Dialogo:
          EXPECT_FALSE(impressao::ConfigurarImpressoraActual(&janela->campo, {.copias = true}));
          break;
      }
      const qint64 ms = tempo.elapsed();
      EXPECT_LT(ms, 10 * kBound);
      if (vez == 2 && !c.esc) {
        EXPECT_LT(ms, kBound) << "the second ask waited again";
      }
      EXPECT_EQ(impressao::ImpressoraActual(), QStringLiteral("Escritorio"));
      const QString m = mensagens.texts().join(u'|');
      EXPECT_FALSE(m.contains(QStringLiteral("Não há impressora"))) << m.toStdString();
      const QStringList pdfs = QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
      if (c.esc && vez == 1) {
        EXPECT_EQ(m, QString());
        EXPECT_TRUE(pdfs.isEmpty()) << pdfs.join(u' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(spool));
        EXPECT_GT(voltas, 3) << "the event loop did not run meanwhile";
        continue;
      }
      if (c.pedido == Pedido::Imprimir) {
        ASSERT_EQ(mensagens.texts().size(), 1) << m.toStdString();
        ASSERT_EQ(pdfs.size(), vez - (c.esc ? 1 : 0)) << pdfs.join(u' ').toStdString();
        const QString inicio = QStringLiteral(
            "Não foi possível imprimir na impressora Escritorio: o servidor de impressão não responde.\n"
            "A listagem foi gravada em PDF em\n");
        EXPECT_TRUE(m.startsWith(inicio)) << m.toStdString();
        EXPECT_TRUE(pdfs.contains(QFileInfo(m.mid(inicio.size())).fileName())) << m.toStdString();
        EXPECT_EQ(mensagens.last().icon, plat::vbExclamation);
      } else if (c.pedido == Pedido::Dialogo) {
        EXPECT_EQ(m, QStringLiteral("Não é possível escolher a impressora: o servidor de impressão não responde."));
      } else {
        EXPECT_EQ(m, QString());
      }
      if (c.comJanela && vez == 1) {
        EXPECT_GT(voltas, 3) << "the event loop did not run meanwhile";
      }
    }
  }

  // Found silent, the server is not waited for again with no event loop (a preview's page,
  // the printer list), not even once its request in the background has ended unanswered:
  // the ask answers at once and a fresh request goes meanwhile; once a request gets an
  // answer, the next ask goes to the server.
  {
    SCOPED_TRACE("asked after its request in the background ended unanswered");
    using impressao::RespostaServidor;
    const auto simples = [] { return impressao::ConsultarServidorImpressao(impressao::EsperaConsulta::Simples); };
    impressao::EsquecerConsultaServidor();
    const int vida = impressao::VidaConsultaServidor();
    impressao::DefinirVidaConsultaServidor(kBound);
    const auto reporVida = qScopeGuard([vida] { impressao::DefinirVidaConsultaServidor(vida); });
    std::optional<ServidorMudo> mudo(std::in_place, false);
    const quint16 porta = mudo->local.porta;
    EXPECT_EQ(simples(), RespostaServidor::Calado);
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * kBound));  // the request's life is over
    QElapsedTimer tempo;
    tempo.start();
    EXPECT_EQ(simples(), RespostaServidor::Calado);
    EXPECT_LT(tempo.elapsed(), kBound / 2) << "the silent server was waited for again";
    // The server answers again, on the same address.
    mudo.reset();
    const ServidorIppAParte servidor(porta);
    RespostaServidor r = RespostaServidor::Calado;
    tempo.restart();
    while ((r = simples()) != RespostaServidor::Responde && tempo.elapsed() < 30 * kBound)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(r, RespostaServidor::Responde);
  }
}

// A start that met a silent print server (a first start on a program folder, or its printer
// gone from the server) makes its choice of printer the first time the server answers: the
// server's default printer becomes current and is stored, and that print goes to it.
TEST(EntregaImpressao, AStartThatFoundThePrintServerSilentTakesItsDefaultPrinterOnceItAnswers) {
  ASSERT_FALSE(impressao::EntregaSubstituida());
  const int antes = impressao::EsperaServidorImpressao();
  impressao::DefinirEsperaServidorImpressao(300);
  const auto repor = qScopeGuard([antes] {
    impressao::DefinirEsperaServidorImpressao(antes);
    impressao::EsquecerConsultaServidor();
    impressao::DefinirEntregaImpressao({});
  });
  struct Caso {
    const char* caso;
    const char* definida;  // the printer of the settings at the start
    bool dialogo;          // first asked by the printer set-up, else by a print
  };
  const Caso casos[] = {
      {"a first start, then a print", "", false},
      {"a printer the server no longer lists, then a print", "Antiga", false},
      {"a first start, then the printer set-up", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    impressao::EsquecerConsultaServidor();
    TempProgramFolder pasta;
    MessageRecorder mensagens;
    FecharSpoolEscrita();
    const QString definida = QString::fromUtf8(c.definida);
    if (!definida.isEmpty()) {
      ASSERT_EQ(impressao::DefinirImpressoraActual(definida), QString());
    }
    std::optional<ServidorMudo> mudo(std::in_place, false);
    const quint16 porta = mudo->local.porta;
    EXPECT_EQ(impressao::FixarImpressoraActual(), definida);
    EXPECT_EQ(impressao::ImpressoraActual(), definida);
    // The server answers now, on the same address, and lists its printers.
    mudo.reset();
    const ServidorIppAParte servidor(porta, {QStringLiteral("Escritorio"), QStringLiteral("Etiquetas")});
    cupsSetServer(nullptr);  // this thread's print system reads its server anew
    QStringList trabalhos;
    impressao::DefinirEntregaImpressao([&trabalhos](const TrabalhoImpressao& t) {
      trabalhos << t.impressora;
      return QString();
    });
    if (c.dialogo) {
      JanelaComFoco janela;
      QString vista;
      QTimer fechar;
      QObject::connect(&fechar, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        fechar.stop();
        vista = impressao::ImpressoraActual();
        d->reject();
      });
      fechar.start(20);
      EXPECT_FALSE(impressao::ConfigurarImpressoraActual(&janela.campo, {.copias = true}));
      EXPECT_EQ(vista, QStringLiteral("Escritorio")) << "chosen only after the dialog";
    } else {
      const QString spool = NomeFicheiroTemp();
      impressao::EscreverListagemExemplo(spool, 1);
      FecharSpoolEscrita();
      impressao::ImprimirSpoolImpressoraActual(spool, 1, 1);
      EXPECT_EQ(trabalhos, QStringList{QStringLiteral("Escritorio")});
      EXPECT_EQ(QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
    }
    EXPECT_EQ(mensagens.texts(), QStringList());
    EXPECT_EQ(impressao::ImpressoraActual(), QStringLiteral("Escritorio"));
    const QString ini = QString::fromUtf8(pasta.read(QStringLiteral("Calvenor2017.ini")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Impressora=Escritorio"))) << ini.toStdString();
    impressao::DefinirEntregaImpressao({});
    cupsSetServer(nullptr);
  }
}

// A window closed from its title bar while the program waits for a silent print server
// (the preview's "Impressora") gives the wait up, as Esc does, and is closed then: the
// printer set-up does not open and nothing is said.
TEST(EntregaImpressao, AWindowClosedWhileThePrintServerIsAskedIsClosed) {
  const int antes = impressao::EsperaServidorImpressao();
  constexpr int kBound = 3000;
  impressao::DefinirEsperaServidorImpressao(kBound);
  const auto repor = qScopeGuard([antes] {
    impressao::DefinirEsperaServidorImpressao(antes);
    impressao::EsquecerConsultaServidor();
  });
  // As the window manager sends it: to the window's QWindow, spontaneous.
  const auto pelaBarra = [](QWidget* w) {
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(w->windowHandle(), &e);
  };
  for (const bool aPropria : {true, false}) {
    SCOPED_TRACE(aPropria ? "the preview" : "another window");
    impressao::EsquecerConsultaServidor();
    TempProgramFolder pasta;
    MessageRecorder mensagens;
    FecharSpoolEscrita();
    const QString spool = NomeFicheiroTemp();
    impressao::EscreverListagemExemplo(spool, 2);
    FecharSpoolEscrita();
    // Opened while the server answered: its paper is known.
    impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
    QPointer<impressao::VaBvx> v = impressao::VaBvx::Abrir(spool, {1, 2}, QStringLiteral("Diário de Movimentos"));
    impressao::DefinirFonteImpressoras({});
    ASSERT_TRUE(v);
    auto outra = std::make_unique<JanelaComFoco>();
    QPointer<QWidget> outraJanela(&outra->campo);
    ServidorMudo servidor(false);
    QWidget* fechada = aPropria ? static_cast<QWidget*>(v.data()) : &outra->campo;
    QTimer barra;
    barra.setSingleShot(true);
    QObject::connect(&barra, &QTimer::timeout, [&] { pelaBarra(fechada); });
    barra.start(300);
    QElapsedTimer tempo;
    tempo.start();
    QTest::mouseClick(v->Botao6, Qt::LeftButton);
    EXPECT_LT(tempo.elapsed(), kBound) << "the close did not give the wait up";
    EXPECT_EQ(mensagens.texts(), QStringList());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (aPropria) {
      EXPECT_TRUE(v.isNull() || !v->isVisible()) << "the close was dropped";
      EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
      EXPECT_TRUE(outra->campo.isVisible());
    } else {
      EXPECT_FALSE(outra->campo.isVisible()) << "the close was dropped";
      ASSERT_FALSE(v.isNull());
      EXPECT_TRUE(v->isVisible());
      v->Botao3_Click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

// A wait for the print server of 0.7 s, and a job for "Escritorio".
struct EsperaCurta {
  const int antes = impressao::EsperaEntrega();
  TempProgramFolder pasta;
  TrabalhoImpressao trabalho = trabalhoDeUmaPagina(pasta, QStringLiteral("Escritorio"));
  EsperaCurta() { impressao::DefinirEsperaEntrega(700); }
  ~EsperaCurta() { impressao::DefinirEsperaEntrega(antes); }
};

// The print system's own hand-over to a server that does not answer ends within its bound
// (or at Esc), and its thread with it: libcups is not left waiting on the server. A server
// that drops the connection is told as a connection lost, not as a refusal.
TEST(EntregaImpressao, ThePrintSystemsHandOverEndsWhenItsServerDoesNotAnswer) {
  struct Caso {
    const char* caso;
    bool largar, esc;
    const char* razao;
  };
  const Caso casos[] = {
      {"silent", false, false, "o servidor de impressão não respondeu em 1 segundo; a impressão foi cancelada"},
      {"silent, Esc", false, true, ""},
      {"dropped", true, false, "o servidor de impressão fechou a ligação"},
  };
  ASSERT_FALSE(impressao::EntregaSubstituida());
  const EsperaCurta e;
  const TrabalhoImpressao& t = e.trabalho;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    ServidorMudo servidor(c.largar);
    // A run that yields, with the event loop, for the cases that need it.
    std::optional<CederSempre> ceder;
    std::optional<JanelaComFoco> janela;
    QTimer esc;
    if (c.largar || c.esc) {
      ceder.emplace();
      janela.emplace();
    }
    if (c.esc) {
      esc.setSingleShot(true);
      QObject::connect(&esc, &QTimer::timeout, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
      esc.start(150);
    }
    QElapsedTimer tempo;
    tempo.start();
    bool parada = false;
    const QString razao = impressao::EntregarImpressao(t, &parada);
    EXPECT_LT(tempo.elapsed(), 5000);
    EXPECT_EQ(parada, c.esc);
    EXPECT_EQ(razao, QString::fromUtf8(c.razao));
    EXPECT_TRUE(impressao::EsperarEntregasPendentes(3000)) << "libcups still waits on the server";
  }
}

// The print system's own hand-over, with a server that answers: a job it began and that is
// given up (Esc, or out of time while its document goes) is cancelled; a refusal is told in
// Portuguese; a job taken is neither.
TEST(EntregaImpressao, AJobThePrintSystemBeganAndThatIsGivenUpIsCancelled) {
  struct Caso {
    const char* caso;
    int calar;
    ipp_status_t criacao;
    bool esc;
    const char* razao;
    bool cancelado;
  };
  const Caso casos[] = {
      {"Esc while the document goes", IPP_OP_SEND_DOCUMENT, IPP_STATUS_OK, true, "", true},
      {"out of time while the document goes", IPP_OP_SEND_DOCUMENT, IPP_STATUS_OK, false,
       "o servidor de impressão não respondeu em 1 segundo; a impressão foi cancelada", true},
      {"not accepting jobs", 0, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, false, "a impressora não está a aceitar trabalhos",
       false},
      {"taken", 0, IPP_STATUS_OK, false, "", false},
  };
  ASSERT_FALSE(impressao::EntregaSubstituida());
  const EsperaCurta e;
  const TrabalhoImpressao& t = e.trabalho;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    ServidorIpp servidor(c.calar, c.criacao);
    CederSempre ceder;
    JanelaComFoco janela;
    QTimer esc;
    if (c.esc) {
      QObject::connect(&esc, &QTimer::timeout, [&] {
        if (!servidor.recebeu(IPP_OP_SEND_DOCUMENT)) return;
        esc.stop();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      });
      esc.start(5);
    }
    bool parada = false;
    EXPECT_EQ(impressao::EntregarImpressao(t, &parada), QString::fromUtf8(c.razao));
    EXPECT_EQ(parada, c.esc);
    // The cancel goes after the wait, on a connection of its own.
    QElapsedTimer tempo;
    tempo.start();
    while (!impressao::EsperarEntregasPendentes(0) && tempo.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(impressao::EsperarEntregasPendentes(0));
    EXPECT_EQ(servidor.recebeu(IPP_OP_CREATE_JOB), true);
    EXPECT_EQ(servidor.recebeu(IPP_OP_SEND_DOCUMENT), c.criacao == IPP_STATUS_OK);
    const bool cancelado = std::find(servidor.pedidos.begin(), servidor.pedidos.end(),
                                     std::pair<int, int>(IPP_OP_CANCEL_JOB, 7)) != servidor.pedidos.end();
    EXPECT_EQ(cancelado, c.cancelado);
  }
}

}  // namespace entregaimpressao_test
