#pragma once
// Another process beside the test (as a second copy of the program would be): a child that
// does its work, reports one line, and waits holding what it took (a lock, an open file)
// until it is killed.
#include <QByteArray>

#include <functional>
#include <sys/types.h>

namespace calvtest {

class OutroProcesso {
 public:
  // `trabalho` runs in the child and gives the line it reports; an empty one (or a throw)
  // ends the child at once, and this one kills nothing later.
  explicit OutroProcesso(const std::function<QByteArray()>& trabalho);
  ~OutroProcesso() { matar(); }
  OutroProcesso(const OutroProcesso&) = delete;
  OutroProcesso& operator=(const OutroProcesso&) = delete;

  // Killed (SIGKILL) and reaped; pid -1 after.
  void matar();

  pid_t pid = -1;     // -1: no child runs (it failed, or was killed)
  QByteArray relato;  // the line the child reported, without its end
};

}  // namespace calvtest
