#pragma once
// Downloads over HTTP (the help archive): DescarregarFicheiro and what the progress
// window DwnNet shows. The window itself registers callbacks; none are needed.
#include <QString>
#include <QUrl>
#include <functional>

namespace programa {

// Size of every piece of the body handed on (the last one may be shorter).
inline constexpr int kTamanhoBloco = 1024;
// Largest body accepted; a longer one fails the download.
inline constexpr qint64 kMaximoDownload = qint64(256) * 1024 * 1024;
// A transfer with no data for this long fails.
inline constexpr int kTempoLimiteMs = 30000;

struct ProgressoDownload {
  std::function<void()> abrir;                      // before the request (DwnNet load and show)
  std::function<void(qint64 nmax)> cabecalhos;      // size known (NMax; bring to front)
  std::function<void(qint64 recebidos, qint64 nmax)> bloco;  // after each piece
  std::function<void()> fechar;                     // at the end, always after abrir
};

struct ResultadoDownload {
  bool ok = false;     // the file was written
  int estado = 0;      // HTTP status, 0 when there was no response
  qint64 bytes = 0;    // body bytes received
  qint64 nmax = 0;     // Content-Length, 0 when absent
  QString erro;
};

// "3072 bytes de 10000 bytes".
QString TextoProgressoDownload(qint64 recebidos, qint64 nmax);
// Whole percentage of the expected size, truncated; -1 when the size is unknown (0).
int PercentagemDownload(qint64 recebidos, qint64 nmax);
// Block of the 25-block bar for a percentage (percent x 25 / 100, rounded down, 0..25);
// -1 for -1.
int BlocoProgressoDownload(int percentagem);

// The address as a URL, percent-encoded (spaces, accented letters); an invalid URL for
// anything that is not an http or https address.
QUrl EnderecoDownload(const QString& endereco);

// GET of the address (header "Range: bytes=0-") into the file (a name in the program
// folder or an absolute path). The body goes to a temporary file beside the target,
// in pieces of kTamanhoBloco, and replaces the target only when the status is 200/206,
// the body is not empty and complete. Events run meanwhile; a second call while one
// runs is refused.
ResultadoDownload DescarregarFicheiro(const QString& endereco, const QString& ficheiro,
                                      const ProgressoDownload& progresso = {});

}  // namespace programa
