// empacotar: packs files into a zip archive under one folder, for the archives the
// program unpacks ("ajuda.zip": every page as "ajuda/<name>").
//   empacotar saida.zip pasta ficheiro...
// A help page must be RTF; anything else stops the build rather than ship a page
// the help window cannot read.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

#include "platform/zip.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "uso: empacotar saida.zip pasta ficheiro...\n");
    return 2;
  }
  const QString saida = args[1];
  const QString pasta = args[2];
  QList<plat::ZipEntryData> entradas;
  QSet<QString> nomes;
  for (int i = 3; i < args.size(); ++i) {
    QFile f(args[i]);
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "empacotar: %s: %s\n", qPrintable(args[i]), qPrintable(f.errorString()));
      return 1;
    }
    const QByteArray dados = f.readAll();
    const QString nome = QFileInfo(args[i]).fileName();
    if (nome.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) && !dados.startsWith("{\\rtf")) {
      std::fprintf(stderr, "empacotar: %s não é RTF\n", qPrintable(args[i]));
      return 1;
    }
    if (nomes.contains(nome.toLower())) {
      std::fprintf(stderr, "empacotar: %s repetido\n", qPrintable(nome));
      return 1;
    }
    nomes.insert(nome.toLower());
    entradas.append({pasta + QLatin1Char('/') + nome, dados, plat::ZipEntryData::Kind::File});
  }
  QString erro;
  if (!plat::writeZip(saida, entradas, &erro)) {
    std::fprintf(stderr, "empacotar: %s\n", qPrintable(erro));
    return 1;
  }
  return 0;
}
