// The end of a desktop session tried on the program itself: started offscreen on a program
// folder of its own, it is sent the signal a logout, a shutdown or a terminal sends, and
// ends as "Sair" ends it, with 0.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

#include "app/tests/listagenslegendas.h"
#include "platform/testsupport/testsupport.h"

namespace fimsessao_test {

TEST(FimSessao, TheProgramSentASignalEndsWithZero) {
  for (const int sinal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sinal);
    calvtest::TempProgramFolder pasta;
    ASSERT_EQ(calvtest::EscreverDadosDemo(pasta), QString());
    QTemporaryDir casa;
    ASSERT_TRUE(casa.isValid());
    ASSERT_TRUE(QDir(casa.path()).mkpath(QStringLiteral("Desktop")));

    QProcess p;
    p.setProcessEnvironment(calvtest::ambienteEmCasa(casa.path()));
    p.setWorkingDirectory(casa.path());
    p.start(QStringLiteral(CALV_PROGRAMA), {QStringLiteral("--pasta"), pasta.path()});
    ASSERT_TRUE(p.waitForStarted(10000));
    // Its launcher on the desktop is the last step of its start, after the signals are taken.
    const QString lancador = casa.path() + QStringLiteral("/Desktop/Calvenor2017.desktop");
    for (int i = 0; i < 400 && !QFile::exists(lancador) && p.state() == QProcess::Running; ++i)
      p.waitForFinished(50);
    const bool pronto = QFile::exists(lancador) && p.state() == QProcess::Running;
    if (pronto) ::kill(pid_t(p.processId()), sinal);
    const bool terminou = pronto && p.waitForFinished(20000);
    if (p.state() != QProcess::NotRunning) {
      p.kill();
      p.waitForFinished(5000);
    }
    ASSERT_TRUE(pronto) << "the program did not start: " << p.readAllStandardError().toStdString();
    ASSERT_TRUE(terminou) << "the program did not end on the signal";
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
  }
}

}  // namespace fimsessao_test
