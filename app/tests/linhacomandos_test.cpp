// The program's command line, tried on the program itself in an empty home folder: what it
// prints, its exit status, and that it wrote nothing and started no window.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "platform/testsupport/testsupport.h"

namespace linhacomandos_test {

struct Resultado {
  bool terminou = false;
  int estado = -1;
  QString saida, erros;
};

// Every file and folder under dir, as paths relative to it.
QStringList conteudo(const QString& dir) {
  QStringList l;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) l << QDir(dir).relativeFilePath(it.next());
  l.sort();
  return l;
}

// An empty home folder, a working folder of its own, no program folder in the environment.
struct Casa {
  QTemporaryDir casa, trabalho;
  QProcessEnvironment env = calvtest::ambienteEmCasa(casa.path());
  Resultado correr(const QStringList& argumentos) const {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(trabalho.path());
    p.start(QStringLiteral(CALV_PROGRAMA), argumentos);
    Resultado r;
    // A program that opened its window instead of answering does not end by itself.
    r.terminou = p.waitForStarted(10000) && p.waitForFinished(15000);
    if (!r.terminou) {
      p.kill();
      p.waitForFinished(5000);
    }
    r.estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.saida = QString::fromUtf8(p.readAllStandardOutput());
    r.erros = QString::fromUtf8(p.readAllStandardError());
    return r;
  }
};

TEST(LinhaComandos, HelpAndVersionAnswerOnTheTerminalAndWriteNothing) {
  const QString usoPasta = QStringLiteral("--pasta DIR");
  struct Caso {
    QStringList argumentos;
    QStringList contem;
  };
  const Caso casos[] = {
      {{"--help"}, {"Utilização: Calvenor2017", usoPasta, "$CALVENOR_PASTA", "--version"}},
      {{"-h"}, {"Utilização: Calvenor2017", usoPasta}},
      {{"--version"}, {"Calvenor2017 " CALVENOR_VERSAO "\n"}},
      // A folder named beside them is not made.
      {{"--pasta", "PastaNova", "--help"}, {"Utilização: Calvenor2017"}},
      {{"--version", "--pasta", "PastaNova"}, {"Calvenor2017 " CALVENOR_VERSAO}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos.join(' ').toStdString());
    Casa casa;
    ASSERT_TRUE(casa.casa.isValid() && casa.trabalho.isValid());
    const Resultado r = casa.correr(c.argumentos);
    ASSERT_TRUE(r.terminou) << "the program did not end by itself";
    EXPECT_EQ(r.estado, 0);
    for (const QString& t : c.contem) EXPECT_TRUE(r.saida.contains(t)) << r.saida.toStdString();
    EXPECT_EQ(r.erros, QString());
    EXPECT_EQ(conteudo(casa.casa.path()), QStringList());
    EXPECT_EQ(conteudo(casa.trabalho.path()), QStringList());
  }
  Casa casa;
  EXPECT_EQ(casa.correr({QStringLiteral("--version")}).saida, QStringLiteral("Calvenor2017 " CALVENOR_VERSAO "\n"));
}

// A program folder that is a file, named by --pasta or by $CALVENOR_PASTA, is told once
// and stops the program; so does a --pasta without its folder.
TEST(LinhaComandos, AFolderThatIsAFileOrIsMissingIsToldOnceAndStops) {
  Casa casa;
  ASSERT_TRUE(casa.casa.isValid() && casa.trabalho.isValid());
  const QString ficheiro = casa.trabalho.filePath(QStringLiteral("notas.txt"));
  {
    QFile f(ficheiro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("notas\n");
  }
  const QString eFicheiro = QStringLiteral("a pasta do programa \"%1\" é um ficheiro, não uma pasta.").arg(ficheiro);
  struct Caso {
    QStringList argumentos;
    bool variavel;
    int estado;
    QString mensagem;
  };
  const Caso casos[] = {
      {{"--pasta", ficheiro}, false, 1, eFicheiro},
      {{"--pasta=" + ficheiro}, false, 1, eFicheiro},
      {{}, true, 1, eFicheiro},
      {{"--pasta"}, false, 2, "falta a pasta depois de --pasta."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos.join(' ').toStdString());
    if (c.variavel) casa.env.insert(QStringLiteral("CALVENOR_PASTA"), ficheiro);
    else casa.env.remove(QStringLiteral("CALVENOR_PASTA"));
    const Resultado r = casa.correr(c.argumentos);
    ASSERT_TRUE(r.terminou) << "the program did not end by itself";
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.erros, QStringLiteral("Calvenor2017: ") + c.mensagem + QLatin1Char('\n'));
    EXPECT_EQ(r.saida, QString());
    EXPECT_EQ(conteudo(casa.casa.path()), QStringList());
    EXPECT_EQ(conteudo(casa.trabalho.path()), QStringList{QStringLiteral("notas.txt")});
  }
}

// An option that is neither the program's nor Qt's gives the usage and stops with 2, before
// a window or a folder is made; Qt's own options still reach Qt.
TEST(LinhaComandos, AnUnknownOptionGivesTheUsageAndStops) {
  struct Caso {
    QStringList argumentos;
    QString mensagem;
  };
  const Caso casos[] = {
      {{"--bogus"}, "opção desconhecida: --bogus"},
      {{"-x"}, "opção desconhecida: -x"},
      {{"--pasta", "PastaNova", "--bogus"}, "opção desconhecida: --bogus"},
      {{"--style", "fusion", "--pastas"}, "opção desconhecida: --pastas"},
      {{"PastaNova"}, "argumento desconhecido: PastaNova"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos.join(' ').toStdString());
    Casa casa;
    ASSERT_TRUE(casa.casa.isValid() && casa.trabalho.isValid());
    const Resultado r = casa.correr(c.argumentos);
    ASSERT_TRUE(r.terminou) << "the program did not end by itself";
    EXPECT_EQ(r.estado, 2);
    EXPECT_TRUE(r.erros.startsWith(QStringLiteral("Calvenor2017: ") + c.mensagem + QLatin1Char('\n')))
        << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Utilização: Calvenor2017"))) << r.erros.toStdString();
    EXPECT_EQ(r.saida, QString());
    EXPECT_EQ(conteudo(casa.casa.path()), QStringList());
    EXPECT_EQ(conteudo(casa.trabalho.path()), QStringList());
  }
  // Qt's options, with their values, are not the program's to refuse.
  Casa casa;
  const Resultado r = casa.correr({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--style=fusion"),
                                   QStringLiteral("-reverse"), QStringLiteral("--version")});
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.erros, QString());
}

}  // namespace linhacomandos_test
