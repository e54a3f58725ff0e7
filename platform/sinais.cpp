#include "platform/sinais.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/errosistema.h"

namespace plat {

namespace {

constexpr std::array<int, 3> kSinais = {SIGTERM, SIGHUP, SIGINT};

int tubo[2] = {-1, -1};                  // read end, write end
volatile sig_atomic_t recebidos = 0;     // signals taken so far
std::array<struct sigaction, 3> antes{};  // the actions there were

struct Estado {
  QPointer<QSocketNotifier> notificador;  // the application's child: it goes with it
  std::function<void()> sair;
  bool saiu = false;
};
Estado& estado() {
  static Estado e;
  return e;
}

// Only what is safe in a handler: write(), sigaction(), raise().
extern "C" void aoSinal(int sinal) {
  const int erro = errno;
  if (recebidos > 0) {
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    sigaction(sinal, &padrao, nullptr);
    raise(sinal);  // blocked until the handler returns, then it ends the program
  } else {
    recebidos = 1;
    const char b = char(sinal);
    [[maybe_unused]] const ssize_t n = write(tubo[1], &b, 1);
  }
  errno = erro;
}

void fecharTubo() {
  for (int& fd : tubo) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

// From the event loop: the pipe drained, then the way out, once.
void lerTubo() {
  char b[16];
  while (::read(tubo[0], b, sizeof b) > 0) {
  }
  Estado& e = estado();
  if (e.saiu) return;
  e.saiu = true;
  if (e.sair) e.sair();
}

}  // namespace

QString TomarSinaisTermino(std::function<void()> sair) {
  Estado& e = estado();
  e.sair = std::move(sair);
  if (tubo[0] >= 0) return {};
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return razaoSistema(ENOTSUP);
  if (::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) return razaoSistema(errno);
  struct sigaction accao {};
  accao.sa_handler = aoSinal;
  sigemptyset(&accao.sa_mask);
  for (int s : kSinais) sigaddset(&accao.sa_mask, s);  // one handler at a time
  accao.sa_flags = SA_RESTART;
  recebidos = 0;
  e.saiu = false;
  for (size_t i = 0; i < kSinais.size(); ++i) {
    if (sigaction(kSinais[i], &accao, &antes[i]) == 0) continue;
    const int erro = errno;
    for (size_t j = 0; j < i; ++j) sigaction(kSinais[j], &antes[j], nullptr);
    fecharTubo();
    return razaoSistema(erro);
  }
  e.notificador = new QSocketNotifier(tubo[0], QSocketNotifier::Read, app);
  QObject::connect(e.notificador, &QSocketNotifier::activated, e.notificador, [] { lerTubo(); });
  return {};
}

void LargarSinaisTermino() {
  Estado& e = estado();
  if (tubo[0] < 0) return;
  for (size_t i = 0; i < kSinais.size(); ++i) sigaction(kSinais[i], &antes[i], nullptr);
  delete e.notificador.data();
  fecharTubo();
  e.sair = {};
  e.saiu = false;
  recebidos = 0;
}

}  // namespace plat
