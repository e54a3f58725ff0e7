#include "platform/traducoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace plat {

QList<QTranslator*> instalarTraducoesQt(const QString& pasta) {
  QList<QTranslator*> instalados;
  auto* app = QCoreApplication::instance();
  if (!app) return instalados;
  const QString dir = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
  // Most wanted first.
  static const char* const kCatalogos[] = {"qtbase_pt_PT", "qt_pt_PT", "qtbase_pt", "qt_pt", "qtbase_pt_BR"};
  QList<QTranslator*> carregados;
  for (const char* nome : kCatalogos) {
    // By its exact name: QTranslator would otherwise try shorter names ("qtbase_pt_PT",
    // "qtbase_pt", "qtbase") on its own.
    const QString ficheiro = QDir(dir).filePath(QString::fromLatin1(nome) + QStringLiteral(".qm"));
    if (!QFileInfo(ficheiro).isFile()) continue;
    auto* t = new QTranslator(app);
    if (t->load(ficheiro)) carregados << t;
    else delete t;
  }
  // The last one installed is searched first.
  for (auto it = carregados.crbegin(); it != carregados.crend(); ++it)
    if (QCoreApplication::installTranslator(*it)) instalados.prepend(*it);
    else delete *it;
  return instalados;
}

}  // namespace plat
