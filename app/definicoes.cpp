#include "app/definicoes.h"

#include <QSettings>

#include "platform/programfolder.h"

namespace {

QString setting(const char* key, const char* fallback) {
  QSettings s(plat::resolvePath(QString::fromLatin1(kFicheiroDefinicoes)), QSettings::IniFormat);
  const QVariant v = s.value(QLatin1String(key));
  // An unquoted value with commas reads back as a list.
  QString text = v.userType() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                        : v.toString();
  text = text.trimmed();
  return text.isEmpty() ? QString::fromUtf8(fallback) : text;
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
