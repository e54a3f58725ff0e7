#pragma once
// A full disk for the life of the object: no file of this process grows past `bytes`
// (RLIMIT_FSIZE), and SIGXFSZ is ignored so the write fails with EFBIG instead of ending
// the process. Both are put back by the destructor.
#include <csignal>
#include <sys/resource.h>

class LimiteTamanhoFicheiro {
 public:
  explicit LimiteTamanhoFicheiro(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &antigo_);
    sinal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = antigo_;
    r.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  ~LimiteTamanhoFicheiro() {
    ::setrlimit(RLIMIT_FSIZE, &antigo_);
    std::signal(SIGXFSZ, sinal_);
  }
  LimiteTamanhoFicheiro(const LimiteTamanhoFicheiro&) = delete;
  LimiteTamanhoFicheiro& operator=(const LimiteTamanhoFicheiro&) = delete;

 private:
  rlimit antigo_{};
  void (*sinal_)(int) = SIG_DFL;
};
