// The access rules the program installs: levels 1 and 2 keep the operator away from the
// bank parameters and annulments and from the account form; level 0, the one the main
// window hands unless an operator's level is set, changes nothing that shows.
#include "controls/base/niveisacesso.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

QList<Ficheiro> ficheirosNiveisAcesso(const Modelo&) {
  const RegNivelAcesso regras[] = {
      {1, QStringLiteral("mnu2"), 0, 1},  {1, QStringLiteral("mnu6"), 0, 1},  {1, QStringLiteral("mnu11"), 0, 1},
      {2, QStringLiteral("mnu2"), 0, 1},  {2, QStringLiteral("mnu6"), 0, 1},  {2, QStringLiteral("mnu11"), 0, 1},
      {0, QStringLiteral("Image1"), -1, 1},  // the background, shown already
      {0, QStringLiteral("mnu4"), 0, 0},     // kept but not in force
  };
  QByteArray dados;
  for (const RegNivelAcesso& r : regras) dados += kRegNivelAcesso.encode(r);
  return {{QString::fromLatin1(kFicheiroNiveisAcesso), dados}};
}

}  // namespace dataset
