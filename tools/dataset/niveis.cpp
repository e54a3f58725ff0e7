// The access rules the program installs: levels 1 and 2 keep the operator away from the
// bank parameters and annulments and from the account form. In the fixed assets they
// may look but not write: level 1 neither enters new assets nor changes the locations,
// level 2 also keeps away from the assets in use (their cards and write-off), so only
// the consults of the assets acquired between dates and written off are left to it.
// The pictures follow their entries. Level 0, the one the main window hands unless an
// operator's level is set, changes nothing that shows.
#include "controls/base/niveisacesso.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

QList<Ficheiro> ficheirosNiveisAcesso(const Modelo&) {
  const ctl::RegNivelAcesso regras[] = {
      {1, QStringLiteral("mnu2"), 0, 1},  {1, QStringLiteral("mnu6"), 0, 1},  {1, QStringLiteral("mnu11"), 0, 1},
      {2, QStringLiteral("mnu2"), 0, 1},  {2, QStringLiteral("mnu6"), 0, 1},  {2, QStringLiteral("mnu11"), 0, 1},
      {0, QStringLiteral("Image1"), -1, 1},  // the background, shown already
      {0, QStringLiteral("mnu4"), 0, 0},     // kept but not in force
      {1, QStringLiteral("imb012"), 0, 1}, {1, QStringLiteral("imb013"), 0, 1},
      {2, QStringLiteral("imb012"), 0, 1}, {2, QStringLiteral("imb013"), 0, 1}, {2, QStringLiteral("imb011"), 0, 1},
      {0, QStringLiteral("imb01"), 0, 0},  // kept but not in force
  };
  QByteArray dados;
  for (const ctl::RegNivelAcesso& r : regras) dados += ctl::kRegNivelAcesso.encode(r);
  return {{QString::fromLatin1(ctl::kFicheiroNiveisAcesso), dados}};
}

}  // namespace dataset
