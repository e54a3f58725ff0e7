// The bank movements' files from the model: the movements of both accounts and their count.
#include "bank/ficheiros/movbancarios.h"
#include "platform/counters.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

// The sign of the model's amount picks the column, and the amount is stored positive: -40 becomes
// 40 in Cre, while zero goes to Deb.
QList<Ficheiro> ficheirosMovBancarios(const Modelo& m) {
  QByteArray his;
  his.reserve(qsizetype(m.banco.size()) * banco::kRegMovBancario.length());
  for (size_t i = 0; i < m.banco.size(); ++i) {
    const MovimentoBanco& b = m.banco[i];
    banco::RegMovBancario r;
    // Numbers run from 1 in model order, and annulled movements keep theirs.
    r.NReg = double(i + 1);
    r.DataMov = textoData(b.data);
    r.DataValor = textoData(b.dataValor);
    r.CodInt = b.conta;
    r.Doc = float(b.tipo);
    r.NDoc = b.documento;
    (b.valor.raw >= 0 ? r.Deb : r.Cre) = std::abs(b.valor.toDouble());
    r.sit = b.anulado ? banco::kMovBancarioAnulado : banco::kMovBancarioValido;
    his += banco::kRegMovBancario.encode(r);
  }
  // The counter holds the number of movements, which equals the last NReg written, so both must
  // come from the same list.
  return {
      {QString::fromLatin1(banco::kFicheiroMovBancarios), his},
      {QString::fromLatin1(banco::kFicheiroContadorMovBancarios), plat::RegContadorVariant::encode(double(m.banco.size()))},
  };
}

}  // namespace dataset
