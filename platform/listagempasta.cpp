#include "platform/listagempasta.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

int failListingAt = 0;
int failListingErr = 0;

// The error a test asked this listing to fail with; 0 for none.
int injectedListingFailure() {
  if (failListingAt < 0) return failListingErr;
  if (failListingAt > 0 && --failListingAt == 0) return failListingErr;
  return 0;
}

}  // namespace

ListagemPasta listarPasta(int dirfd) {
  ListagemPasta r;
  if (const int err = injectedListingFailure()) {
    r.erro = err;
    return r;
  }
  const int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    r.erro = errno;
    return r;
  }
  DIR* d = ::fdopendir(fd);
  if (!d) {
    r.erro = errno;
    ::close(fd);
    return r;
  }
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) {
      r.erro = errno;  // 0 at the end of the folder
      break;
    }
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    r.nomes.emplace_back(e->d_name);
  }
  ::closedir(d);
  if (r.erro != 0) r.nomes.clear();
  return r;
}

void failListingForTests(int nth, int err) {
  failListingAt = nth;
  failListingErr = err;
}

}  // namespace plat
