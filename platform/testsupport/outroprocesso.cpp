/*
 * Forks a child and gets its line back through a pipe; the constructor blocks until the newline
 * arrives or the child ends.
 */
#include "platform/testsupport/outroprocesso.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace calvtest {

OutroProcesso::OutroProcesso(const std::function<QByteArray()>& trabalho) {
  int p[2];
  if (::pipe(p) != 0) return;
  pid = ::fork();
  if (pid == 0) {
    ::close(p[0]);
    // The child leaves through _exit, so it does not run the exit handlers inherited from the test
    // program.
    try {
      const QByteArray l = trabalho();
      if (l.isEmpty()) _exit(2);
      const QByteArray linha = l + '\n';
      if (::write(p[1], linha.constData(), size_t(linha.size())) != linha.size()) _exit(2);
    } catch (...) {
      _exit(3);
    }
    for (;;) ::pause();
  }
  ::close(p[1]);
  char c;
  while (pid > 0 && ::read(p[0], &c, 1) == 1 && c != '\n') relato += c;
  ::close(p[0]);
  // No line means no usable child, so it is reaped here.
  if (relato.isEmpty()) matar();
}

void OutroProcesso::matar() {
  if (pid > 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  pid = -1;
}

}  // namespace calvtest
