// Writes the program's icon, the logo it draws for its windows, as a PNG file: the desktop
// launcher names it beside the program.
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>

#include "app/recursos.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("Utilização: icone FICHEIRO.png\n", stderr);
    return 2;
  }
  QSaveFile f(QString::fromLocal8Bit(argv[1]));
  QImageWriter w(&f, "png");
  if (!f.open(QIODevice::WriteOnly) || !w.write(programa::recursos::Logotipo()) || !f.commit()) {
    std::fprintf(stderr, "icone: %s: %s\n", argv[1],
                 qPrintable(w.error() != QImageWriter::UnknownError ? w.errorString() : f.errorString()));
    return 1;
  }
  return 0;
}
