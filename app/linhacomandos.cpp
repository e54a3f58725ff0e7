#include "app/linhacomandos.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>

#include "platform/programfolder.h"

namespace programa {

namespace {

const char* const kUtilizacao =
    "Utilização: Calvenor2017 [--pasta DIR]\n"
    "\n"
    "As receitas e as despesas de uma colectividade.\n"
    "\n"
    "  --pasta DIR   a pasta do programa, que guarda os ficheiros de dados e as definições;\n"
    "                sem esta opção, a pasta indicada em $CALVENOR_PASTA e, sem esta,\n"
    "                ~/.local/share/Calvenor2017\n"
    "  --help        mostra esta ajuda e termina\n"
    "  --version     mostra a versão e termina\n";

void escrever(std::FILE* f, const QString& texto) {
  std::fputs(texto.toUtf8().constData(), f);
  std::fflush(f);
}

void erro(const QString& texto) { escrever(stderr, QStringLiteral("Calvenor2017: ") + texto + QLatin1Char('\n')); }

// The options Qt takes for itself (with one dash or two), which QApplication removes later:
// those followed by a value, then those without one.
const char* const kQtComValor[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                   "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                   "style", "stylesheet", "display", "geometry", "name", "title",
                                   "visual", "qmljsdebugger"};
const char* const kQtSemValor[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// 2: the option takes a value after it, 1: it stands alone (or carries its value after "="),
// 0: Qt does not know it.
int opcaoQt(const QString& a) {
  if (!a.startsWith(QLatin1Char('-'))) return 0;
  QString nome = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
  const qsizetype igual = nome.indexOf(QLatin1Char('='));
  const bool comIgual = igual >= 0;
  if (comIgual) nome.truncate(igual);
  for (const char* o : kQtComValor)
    if (nome == QLatin1String(o)) return comIgual ? 1 : 2;
  for (const char* o : kQtSemValor)
    if (nome == QLatin1String(o) && !comIgual) return 1;
  return 0;
}

}  // namespace

std::optional<int> ResponderLinhaComandos(int argc, char** argv) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      escrever(stdout, QString::fromUtf8(kUtilizacao));
      return 0;
    }
    if (a == QLatin1String("--version")) {
      escrever(stdout, QStringLiteral("Calvenor2017 " CALVENOR_VERSAO "\n"));
      return 0;
    }
    if (a == QLatin1String("--pasta")) {
      if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
        erro(QStringLiteral("falta a pasta depois de --pasta."));
        return 2;
      }
      ++i;  // the folder, whatever its name
    } else if (a == QLatin1String("--pasta=")) {
      erro(QStringLiteral("falta a pasta depois de --pasta."));
      return 2;
    } else if (a.startsWith(QLatin1String("--pasta="))) {
      // the folder after "="
    } else if (const int qt = opcaoQt(a)) {
      if (qt == 2) ++i;  // Qt's value, whatever it is
    } else {
      // A mistyped option would otherwise start the program on the wrong folder or setting.
      erro((a.startsWith(QLatin1Char('-')) ? QStringLiteral("opção desconhecida: %1")
                                           : QStringLiteral("argumento desconhecido: %1"))
               .arg(a));
      escrever(stderr, QString::fromUtf8(kUtilizacao));
      return 2;
    }
  }
  const QString pasta = plat::chooseProgramFolder(args);
  const QFileInfo info(pasta);
  if (info.exists() && !info.isDir()) {
    erro(QStringLiteral("a pasta do programa \"%1\" é um ficheiro, não uma pasta.").arg(pasta));
    return 1;
  }
  return std::nullopt;
}

}  // namespace programa
