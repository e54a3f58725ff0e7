// dataset: writes the demo data set "dados_do_cvn.zip".
//   dataset [--movimentos N] [--contas N] [--data AAAA-MM-DD] [saida.zip]
// The dates follow the day it runs on unless --data fixes it; --movimentos asks for the
// scaled model of about N diary movements (benchmark data), --contas for a four-level
// chart of about N accounts that the movements spread over.
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

#include "platform/clock.h"
#include "tools/dataset/conjunto.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  dataset::Opcoes opcoes;
  opcoes.hoje = plat::today();
  QString saida = QString::fromLatin1(dataset::kArquivoDados);
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if ((a == QLatin1String("--movimentos") || a == QLatin1String("--contas") || a == QLatin1String("--data")) &&
        i + 1 < args.size()) {
      const QString v = args[++i];
      if (a == QLatin1String("--movimentos")) {
        bool ok = false;
        opcoes.movimentos = v.toLongLong(&ok);
        if (!ok || opcoes.movimentos < 0) {
          std::fprintf(stderr, "dataset: --movimentos precisa de um número >= 0\n");
          return 2;
        }
      } else if (a == QLatin1String("--contas")) {
        bool ok = false;
        opcoes.contas = v.toLongLong(&ok);
        if (!ok || opcoes.contas < 0 || opcoes.contas > dataset::kMaximoContasPlano) {
          std::fprintf(stderr, "dataset: --contas precisa de um número de 0 a %lld\n",
                       static_cast<long long>(dataset::kMaximoContasPlano));
          return 2;
        }
      } else {
        opcoes.hoje = QDate::fromString(v, Qt::ISODate);
        if (!opcoes.hoje.isValid()) {
          std::fprintf(stderr, "dataset: --data precisa de AAAA-MM-DD\n");
          return 2;
        }
      }
    } else if (!a.startsWith(QLatin1String("--"))) {
      saida = a;
    } else {
      std::fprintf(stderr, "uso: dataset [--movimentos N] [--contas N] [--data AAAA-MM-DD] [saida.zip]\n");
      return 2;
    }
  }
  QString erro;
  if (!dataset::escreverArquivo(saida, opcoes, &erro)) {
    std::fprintf(stderr, "dataset: %s\n", qPrintable(erro));
    return 1;
  }
  return 0;
}
