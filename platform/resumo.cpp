/*
 * Streams bytes through one XXH3 state that the object owns: created and reset in the constructor,
 * freed in the destructor.
 */
#include "platform/resumo.h"

#include <xxhash.h>

namespace plat {

struct Resumo::Estado {
  XXH3_state_t* s = XXH3_createState();
};

Resumo::Resumo() : e_(new Estado) {
  if (!e_->s) throw std::bad_alloc();
  XXH3_128bits_reset(e_->s);
}

Resumo::~Resumo() {
  XXH3_freeState(e_->s);
  delete e_;
}

void Resumo::juntar(const char* dados, qint64 n) {
  if (n > 0) XXH3_128bits_update(e_->s, dados, size_t(n));
}

QByteArray Resumo::resultado() const {
  XXH128_canonical_t c;
  // The canonical form is big-endian, so the digits do not depend on the machine's byte order.
  XXH128_canonicalFromHash(&c, XXH3_128bits_digest(e_->s));
  return QByteArray(reinterpret_cast<const char*>(c.digest), sizeof c.digest).toHex();
}

QByteArray resumoDe(QByteArrayView b) {
  Resumo r;
  r.juntar(b);
  return r.resultado();
}

}  // namespace plat
