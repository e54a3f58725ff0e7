#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the download tests. It runs on the test's
// thread: the code under test lets events run while it waits, which serves requests.
#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace calvtest {

class ServidorHttp : public QObject {
 public:
  struct Resposta {
    int estado = 200;
    QByteArray corpo;
    bool comprimento = true;  // send Content-Length; else the body ends when the connection closes
  };

  ServidorHttp() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }

  // The path as decoded ("/a b/x.zip").
  void definir(const QString& caminho, const Resposta& r) { rotas_[caminho] = r; }
  QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
  // Request heads as received, one per request.
  const QList<QByteArray>& pedidos() const { return pedidos_; }

 private:
  void serve(QTcpSocket* s) {
    QByteArray& buf = buffers_[s];
    buf += s->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QByteArray head = buf.left(end);
    buf.clear();
    pedidos_ << head;
    const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = first.size() > 1
                             ? QUrl::fromEncoded(first[1]).path(QUrl::FullyDecoded)
                             : QString();
    const Resposta r = rotas_.value(path, Resposta{404, "nada aqui", true});
    QByteArray out = "HTTP/1.1 " + QByteArray::number(r.estado) +
                     (r.estado < 300 ? " OK" : " Not Found") + "\r\nConnection: close\r\n";
    if (r.comprimento) out += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
    out += "\r\n" + r.corpo;
    s->write(out);
    s->disconnectFromHost();
  }

  QTcpServer server_;
  QHash<QString, Resposta> rotas_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QList<QByteArray> pedidos_;
};

}  // namespace calvtest
