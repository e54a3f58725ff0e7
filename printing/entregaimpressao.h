#pragma once
// The hand-over of a finished print to the print system (CUPS): one job, sent whole in one
// step once the print is complete, so a print stopped or failed midway sends nothing. Tests
// install a stand-in that records what it is given.
#include <QString>

#include <functional>
#include <vector>

namespace impressao {

// One document of a job: a whole PDF, at its place in the job's file.
struct DocumentoImpressao {
  qint64 inicio = 0;   // byte offset in the file
  qint64 tamanho = 0;  // bytes
  int paginas = 0;
};

// A job: the documents lie one after the other in one PDF file of the program's private
// temporary folder, which is removed after the hand-over, whatever its result. On paper
// narrower than 10 cm each page is a document of its own; otherwise a job has one.
struct TrabalhoImpressao {
  QString impressora;  // the printer's name as the print system lists it ("nome/instância" too)
  QString titulo;      // the job's title
  QString ficheiro;
  std::vector<DocumentoImpressao> documentos;
  int copias = 1;
  bool agrupar = true;  // collated copies
  QString papel;        // the page size's name ("A4"), the job's media
  bool paisagem = false;
  QString lados;  // "one-sided", "two-sided-long-edge" or "two-sided-short-edge"
};

// Hands the job over; empty when the print system took it, otherwise its reason.
using EntregaImpressao = std::function<QString(const TrabalhoImpressao& trabalho)>;
// Installs a replacement; an empty function restores the print system (libcups).
void DefinirEntregaImpressao(const EntregaImpressao& entrega);
bool EntregaSubstituida();

// The hand-over runs in a thread of its own, which touches no window; the caller waits for
// it at most EsperaEntrega() ms, with the wait window up, yielding as a print does inside a
// window's run (EsperarEntrega in renderizador.h). Esc or the run asked to stop meanwhile
// give it up: `parada` is set and nothing is said. A hand-over given up (stopped, or out of
// time) creates no job, or cancels the one it created, and prints nothing. Returns empty
// when the job was taken (or given up), otherwise why nothing was printed.
QString EntregarImpressao(const TrabalhoImpressao& trabalho, bool* parada = nullptr);
int EsperaEntrega();              // 30 000 ms
void DefinirEsperaEntrega(int ms);  // for tests
// Inside a hand-over's thread: whether the program gave it up. A stand-in then ends with
// no job, as the print system's hand-over does.
bool EntregaAbandonada();
// For tests: waits until no hand-over thread is left, at most `ms`; false when one still runs.
bool EsperarEntregasPendentes(int ms);

// Why the print system took no job, in Portuguese: from the IPP status it answered
// (ipp_status_t; empty for a success), and from the error (errno) of a connection to it that
// could not be made.
QString RazaoEstadoImpressao(int estadoIpp);
QString RazaoLigacaoImpressao(int erro);
// Whether the print system can be reached now (a bounded try: a connection and one short
// request); when not, its reason.
bool ServidorImpressaoResponde(QString* razao = nullptr);

// The print server as a short request of its own finds it: it answered; it does not answer
// (it took the connection and said nothing, or the connection hangs); it cannot be reached
// (refused, not running: the print system's own calls fail at once then); or the user gave
// the wait up (Esc, or the run asked to stop).
enum class RespostaServidor { Responde, Calado, Desligado, Parada };
// Asks the print server, in a thread of its own on a connection of its own, and waits for
// it at most EsperaServidorImpressao() ms, as `espera` says: only waits (Simples); as a
// print waits for its hand-over (Impressao: the wait window up, yielding inside a window's
// run, where Esc gives it up; EsperarEntrega); or, with windows up, with the event loop
// running (Janelas: the windows repaint, input other than Esc waits for the end, Esc gives
// it up), as before a modal dialog. A request still unanswered stays asked in the
// background for VidaConsultaServidor() ms: an ask made meanwhile of the same server waits
// no further and gets Calado, and once the server answers the next ask is made anew. Once
// an ask has found the server silent, a Simples ask waits no more until a request gets an
// answer: it gets Calado at once, and a request is made in the background when none is
// under way. Call from the program's thread.
enum class EsperaConsulta { Simples, Impressao, Janelas };
RespostaServidor ConsultarServidorImpressao(EsperaConsulta espera = EsperaConsulta::Simples, QString* razao = nullptr);
int EsperaServidorImpressao();               // 3 000 ms
void DefinirEsperaServidorImpressao(int ms);  // for tests
int VidaConsultaServidor();                   // 120 000 ms, never less than the wait
void DefinirVidaConsultaServidor(int ms);     // for tests
// For tests: forgets a request still unanswered, so the next ask is made anew.
void EsquecerConsultaServidor();
// For tests: waits at most `ms` for the requests still running in the background to end (they
// read the environment, which a test must not change under them); false when some are left.
bool EsperarConsultasServidor(int ms);

// While it stands, the print system's calls made on this thread fail at once, as with no
// print server: a PDF printer can then be made while the server does not answer.
class SemServidorImpressao {
 public:
  SemServidorImpressao();
  ~SemServidorImpressao();
  SemServidorImpressao(const SemServidorImpressao&) = delete;
  SemServidorImpressao& operator=(const SemServidorImpressao&) = delete;
};

}  // namespace impressao
