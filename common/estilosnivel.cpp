/*
 * Measures account codes without their trailing blanks and keeps the level records in the order
 * scanned, so level n sits at index n - 1.
 */
#include "common/estilosnivel.h"

#include "platform/recordfile.h"

namespace comum {

int CaracteresCodigo(const QString& codigo) {
  int n = int(codigo.size());
  while (n > 0 && codigo.at(n - 1) == u' ') --n;
  return n;
}

QString RecuoNivel(const QString& codigo) {
  const int n = CaracteresCodigo(codigo);
  // "12" is indented by four blanks.
  return n <= 1 ? QString() : QString(2 * n, u' ');
}

EstilosNivel::EstilosNivel() {
  plat::scanRecords(QString::fromLatin1(kFicheiroCorGrid), kRegCorNivel,
                    [&](qint64, const RegCorNivel& r) { niveis_.push_back(r); });
}

const RegCorNivel* EstilosNivel::nivel(int n) const {
  return n >= 1 && n <= int(niveis_.size()) ? &niveis_[size_t(n) - 1] : nullptr;
}

}  // namespace comum
