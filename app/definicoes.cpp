/*
 * Reads the internet addresses from the settings, with built-in fallbacks, and builds the help
 * archive's address from them.
 */
#include "app/definicoes.h"

#include "platform/definicoes.h"

namespace programa {

namespace {
QString setting(const char* key, const char* fallback) {
  return plat::definicaoTexto(QString::fromLatin1(key), QString::fromUtf8(fallback));
}
}  // namespace

QString ServidorDownloads() {
  QString base = setting("Internet/ServidorDownloads", kServidorDownloadsPadrao);
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
  return base;
}

QString SitioWeb() { return setting("Internet/SitioWeb", kSitioWebPadrao); }

QString EnderecoAjudaZip() {
  return ServidorDownloads() + QString::fromUtf8(kDescricaoPrograma) +
         QStringLiteral("/downloads/ajuda.zip");
}

}  // namespace programa
