// The access rules the program installs: levels 1 and 2 keep the operator away from the
// bank parameters and annulments and from the account form; level 0, the one the main
// window hands unless an operator's level is set, changes nothing that shows.
#include "controls/base/niveisacesso.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

QList<Ficheiro> ficheirosNiveisAcesso(const Modelo&) {
  struct Regra {
    float nivel;
    const char* nome;
    qint16 activar;
    float activa;
  };
  const Regra regras[] = {
      {1, "mnu2", 0, 1},  {1, "mnu6", 0, 1},  {1, "mnu11", 0, 1},
      {2, "mnu2", 0, 1},  {2, "mnu6", 0, 1},  {2, "mnu11", 0, 1},
      {0, "Image1", -1, 1},  // the background, shown already
      {0, "mnu4", 0, 0},     // kept but not in force
  };
  QByteArray dados;
  for (const Regra& r : regras) {
    RegNivelAcesso n;
    n.Nivel = r.nivel;
    n.NomeControlo = QString::fromLatin1(r.nome);
    n.Activar = r.activar;
    n.Activa = r.activa;
    dados += kRegNivelAcesso.encode(n);
  }
  return {{QString::fromLatin1(kFicheiroNiveisAcesso), dados}};
}

}  // namespace dataset
