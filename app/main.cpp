// Calvenor2017: start-up.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QMainWindow>

#include "platform/locale.h"
#include "platform/programfolder.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Calvenor2017"));

  const QString folder = plat::chooseProgramFolder(QApplication::arguments());
  QDir().mkpath(folder);
  plat::setProgramFolder(folder);
  plat::setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal));

  QMainWindow w;
  w.setObjectName(QStringLiteral("ZIV"));
  w.setWindowTitle(QStringLiteral("Calvenor2017"));
  w.resize(800, 600);
  w.show();
  return app.exec();
}
