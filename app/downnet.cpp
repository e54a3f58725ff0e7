/*
 * Downloads one file over HTTP while the event loop keeps running, and computes the figures a
 * progress display needs. DescarregarFicheiro checks the address, streams the body in pieces into
 * a QSaveFile and commits it only if no error was recorded, so a failed transfer leaves an
 * existing target untouched. The network signals and the final drain share the same local state
 * through two lambdas.
 */
#include "app/downnet.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include "platform/programfolder.h"
#include "platform/yield.h"
#include "platform/errosistema.h"

namespace programa {

QString TextoProgressoDownload(qint64 recebidos, qint64 nmax) {
  return QStringLiteral("%1 bytes de %2 bytes").arg(recebidos).arg(nmax);
}

// 3072 of 10000 bytes gives 307200 / 10000 = 30. The result can pass 100 when more arrives than
// announced, and is capped at 1000.
int PercentagemDownload(qint64 recebidos, qint64 nmax) {
  if (nmax <= 0 || recebidos < 0) return -1;
  return int(std::min<qint64>(recebidos * 100 / nmax, 1000));
}

// 30 percent gives 750 / 100 = block 7; anything above 100 percent stays at block 25.
int BlocoProgressoDownload(int percentagem) {
  if (percentagem < 0) return -1;
  return std::min(percentagem * 25 / 100, 25);
}

QUrl EnderecoDownload(const QString& endereco) {
  const QUrl u(endereco.trimmed(), QUrl::TolerantMode);
  const QString scheme = u.scheme().toLower();
  // An address typed without a scheme parses with an empty host and is refused here.
  if (!u.isValid() || u.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return {};
  return u;
}

ResultadoDownload DescarregarFicheiro(const QString& endereco, const QString& ficheiro,
                                      const ProgressoDownload& progresso) {
  static bool running = false;
  ResultadoDownload r;
  plat::RunGuard guard(running);
  if (!guard) {
    r.erro = QStringLiteral("já está um download em curso");
    return r;
  }
  const QUrl url = EnderecoDownload(endereco);
  if (!url.isValid()) {
    r.erro = QStringLiteral("endereço inválido: %1").arg(endereco);
    return r;
  }
  QSaveFile out(plat::resolvePath(ficheiro));
  if (!out.open(QIODevice::WriteOnly)) {
    r.erro = plat::razaoFicheiro(out);
    return r;
  }

  plat::CederEventos();
  if (progresso.abrir) progresso.abrir();

  QNetworkAccessManager nam;
  QNetworkRequest req(url);
  req.setRawHeader("Range", "bytes=0-");
  // The body must arrive as stored, so its length can be checked against Content-Length.
  req.setRawHeader("Accept-Encoding", "identity");
  req.setTransferTimeout(kTempoLimiteMs);
  QNetworkReply* reply = nam.get(req);

  bool headers = false, success = false, failed = false;
  // Runs on several signals but reports once, when a status exists; pump calls it first so the
  // status is known before any piece is judged.
  auto onHeaders = [&] {
    if (headers) return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return;
    headers = true;
    r.estado = status.toInt();
    success = r.estado == 200 || r.estado == 206;
    bool ok = false;
    const qint64 len = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    r.nmax = ok && len > 0 ? len : 0;
    if (progresso.cabecalhos) progresso.cabecalhos(r.nmax);
  };
  // With 2500 bytes waiting, two pieces of 1024 are taken and 452 stay buffered until more data
  // comes or the transfer ends.
  auto pump = [&](bool finished) {
    onHeaders();
    while (!failed && (reply->bytesAvailable() >= kTamanhoBloco ||
                       (finished && reply->bytesAvailable() > 0))) {
      const QByteArray piece = reply->read(kTamanhoBloco);
      if (piece.isEmpty()) break;
      if (!success) continue;  // an error page is not the file
      if (out.write(piece) != piece.size()) {
        r.erro = plat::razaoFicheiro(out);
        // Set before abort(), which ends the wait loop, so the final pump writes nothing more.
        failed = true;
        reply->abort();
        break;
      }
      r.bytes += piece.size();
      if (r.bytes > kMaximoDownload) {
        r.erro = QStringLiteral("ficheiro demasiado grande");
        failed = true;
        reply->abort();
        break;
      }
      if (progresso.bloco) progresso.bloco(r.bytes, r.nmax);
    }
  };

  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, onHeaders);
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] { pump(false); });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // A reply that has already finished would not emit the signal again, and the loop would never
  // quit.
  if (!reply->isFinished()) loop.exec();
  pump(true);

  if (!failed) {
    // Tested before the reply's own error, since Qt also reports a status such as 404 as an error
    // and the number would be lost.
    if (headers && !success)
      r.erro = QStringLiteral("resposta HTTP %1").arg(r.estado);
    else if (reply->error() != QNetworkReply::NoError)
      r.erro = reply->errorString();  // refused, timed out, cut short
    else if (r.bytes == 0)
      r.erro = QStringLiteral("resposta vazia");
    else if (r.nmax > 0 && r.bytes < r.nmax)
      r.erro = QStringLiteral("resposta incompleta");
  }
  r.ok = r.erro.isEmpty();
  if (r.ok && !out.commit()) {
    r.erro = plat::razaoFicheiro(out);
    r.ok = false;
  }
  if (!r.ok) out.cancelWriting();
  if (progresso.fechar) progresso.fechar();
  return r;
}

}  // namespace programa
