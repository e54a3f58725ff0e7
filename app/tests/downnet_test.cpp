/*
 * Exercises the download helpers from the progress arithmetic up to whole transfers. Addresses and
 * progress values are checked as plain function results, while transfers run against a local HTTP
 * server whose replies are registered by path before the request. Each transfer names its target
 * as plain "ajuda.zip", and the result is looked for in the temporary program folder alive at that
 * moment, so that folder must exist before the call.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "app/definicoes.h"
#include "app/downnet.h"
#include "app/tests/servidorhttp.h"
#include "platform/testsupport/testsupport.h"

namespace downnet_test {

using namespace programa;

using calvtest::ServidorHttp;
using calvtest::TempProgramFolder;

QByteArray body(int n) {
  QByteArray b(n, '\0');
  // Since 7 * 256 is a multiple of 256, i * 7 alone would repeat every 256 bytes. Adding i / 256
  // shifts each run, so byte 0 is 0 but byte 1024 is 4, and a 1024-byte piece written twice or out
  // of place shows up.
  for (int i = 0; i < n; ++i) b[i] = char(i * 7 + i / 256);
  return b;
}

TEST(DwnNet, ProgressTextAndBlocks) {
  EXPECT_EQ(TextoProgressoDownload(3072, 10000), "3072 bytes de 10000 bytes");
  EXPECT_EQ(TextoProgressoDownload(1500, 0), "1500 bytes de 0 bytes");
  // Percentages round down (999 of 1000 gives 99) and a block covers four points, so 30 gives 7.
  // An unknown size gives -1 for both instead of a division by zero.
  const struct { qint64 got, max; int percent, block; } cases[] = {
      {1024, 10000, 10, 2}, {10000, 10000, 100, 25}, {300, 10000, 3, 0},
      {3000, 10000, 30, 7}, {999, 1000, 99, 24},   {5, 0, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PercentagemDownload(c.got, c.max), c.percent) << c.got << "/" << c.max;
    EXPECT_EQ(BlocoProgressoDownload(PercentagemDownload(c.got, c.max)), c.block) << c.got;
  }
}

TEST(DwnNet, AddressIsPercentEncodedAndOnlyHttp) {
  EXPECT_EQ(EnderecoDownload("http://h.example/Ziruzad ar Ezorez/Associação/downloads/ajuda.zip").toEncoded(),
            "http://h.example/Ziruzad%20ar%20Ezorez/Associa%C3%A7%C3%A3o/downloads/ajuda.zip");
  EXPECT_TRUE(EnderecoDownload("https://h.example/x").isValid());
  for (const char* bad : {"file:///etc/passwd", "ftp://h.example/x", "ajuda.zip", ""})
    EXPECT_FALSE(EnderecoDownload(bad).isValid()) << bad;
}

TEST(DwnNet, DownloadAddressComesFromTheSettingsFile) {
  TempProgramFolder pasta;
  EXPECT_EQ(EnderecoAjudaZip(), QString(kServidorDownloadsPadrao) +
                                    "Ziruzad ar Ezorez oz Ozavevuz o Veruzivi/downloads/ajuda.zip");
  EXPECT_EQ(SitioWeb(), kSitioWebPadrao);
  pasta.write("calvenor2017.INI",
              "[Internet]\nServidorDownloads=http://127.0.0.1:8080/base\nSitioWeb=www.exemplo.pt\n");
  // The base was written without a final slash, so one is put in. The defaults read earlier in
  // this test must not stick once the file exists.
  EXPECT_EQ(EnderecoAjudaZip(),
            "http://127.0.0.1:8080/base/Ziruzad ar Ezorez oz Ozavevuz o Veruzivi/downloads/ajuda.zip");
  EXPECT_EQ(SitioWeb(), "www.exemplo.pt");
}

TEST(DwnNet, DownloadsInPiecesOf1024WithAndWithoutContentLength) {
  ServidorHttp srv;
  const QByteArray data = body(10000);
  srv.definir("/com/ajuda.zip", {200, data, true});
  srv.definir("/sem/ajuda.zip", {200, body(5000), false});
  for (const bool withLength : {true, false}) {
    SCOPED_TRACE(withLength ? "Content-Length" : "no Content-Length");
    TempProgramFolder pasta;
    QList<qint64> counts;
    QStringList events;
    ProgressoDownload p;
    p.abrir = [&] { events << "abrir"; };
    p.cabecalhos = [&](qint64 n) { events << QString("nmax %1").arg(n); };
    // The count received is cumulative, not the size of the piece.
    p.bloco = [&](qint64 got, qint64) { counts << got; };
    p.fechar = [&] { events << "fechar"; };
    const ResultadoDownload r = DescarregarFicheiro(
        srv.base() + (withLength ? "com" : "sem") + "/ajuda.zip", "ajuda.zip", p);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.estado, 200);
    const int size = withLength ? 10000 : 5000;
    EXPECT_EQ(r.bytes, size);
    EXPECT_EQ(r.nmax, withLength ? 10000 : 0);
    EXPECT_EQ(pasta.read("ajuda.zip"), withLength ? data : body(5000));
    EXPECT_EQ(events, (QStringList{"abrir", QString("nmax %1").arg(r.nmax), "fechar"}));
    // Every piece is 1024 bytes but the last.
    ASSERT_EQ(counts.size(), (size + 1023) / 1024);
    // For 10000 bytes that is 10 calls: nine full pieces reach 9216 and the last brings 784.
    for (int i = 0; i + 1 < counts.size(); ++i) EXPECT_EQ(counts[i], (i + 1) * 1024);
    EXPECT_EQ(counts.back(), size);
    EXPECT_EQ(pasta.exists("ajuda.zip"), true);
  }
  ASSERT_FALSE(srv.pedidos().isEmpty());
  EXPECT_TRUE(srv.pedidos()[0].contains("\r\nRange: bytes=0-")) << srv.pedidos()[0].toStdString();
}

TEST(DwnNet, FailuresLeaveTheTargetUntouched) {
  ServidorHttp srv;
  srv.definir("/vazio", {200, {}, true});
  srv.definir("/vazio-sem", {200, {}, false});
  srv.definir("/erro", {500, "falhou", true});
  // An empty body counts as a failure even with status 200, with or without a declared length.
  const struct { const char* path; int status; } cases[] = {
      {"/nada", 404}, {"/erro", 500}, {"/vazio", 200}, {"/vazio-sem", 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    TempProgramFolder pasta;
    pasta.write("ajuda.zip", "anterior");
    const ResultadoDownload r = DescarregarFicheiro(srv.base() + (c.path + 1), "ajuda.zip");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.estado, c.status);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(pasta.read("ajuda.zip"), "anterior");
    // Hidden files are listed too, so a leftover partial download would also fail here.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ajuda.zip"});
  }
  {  // nobody listening
    TempProgramFolder pasta;
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    // The port has to be read before close(), after which serverPort() returns 0.
    const quint16 port = closed.serverPort();
    closed.close();
    const ResultadoDownload r =
        DescarregarFicheiro(QString("http://127.0.0.1:%1/x").arg(port), "ajuda.zip");
    EXPECT_FALSE(r.ok);
    // With no HTTP reply there is no status to report, hence 0.
    EXPECT_EQ(r.estado, 0);
    EXPECT_FALSE(pasta.exists("ajuda.zip"));
  }
}

}  // namespace downnet_test
