#include "app/linhacomandos.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstdio>

#include "platform/programfolder.h"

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
