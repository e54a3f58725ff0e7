// The bank movements' files from the model: the movements of both accounts and their count.
#include "bank/movbancarios.h"
#include "platform/counters.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

QList<Ficheiro> ficheirosMovBancarios(const Modelo& m) {
  QByteArray his;
  his.reserve(qsizetype(m.banco.size()) * kRegMovBancario.length());
  for (size_t i = 0; i < m.banco.size(); ++i) {
    const MovimentoBanco& b = m.banco[i];
    RegMovBancario r;
    r.NReg = double(i + 1);
    r.DataMov = textoData(b.data);
    r.DataValor = textoData(b.dataValor);
    r.CodInt = b.conta;
    r.Doc = float(b.tipo);
    r.NDoc = b.documento;
    (b.valor.raw >= 0 ? r.Deb : r.Cre) = std::abs(b.valor.toDouble());
    r.sit = b.anulado ? kMovBancarioAnulado : kMovBancarioValido;
    his += kRegMovBancario.encode(r);
  }
  return {
      {QString::fromLatin1(kFicheiroMovBancarios), his},
      {QString::fromLatin1(kFicheiroContadorMovBancarios), plat::RegContadorVariant::encode(double(m.banco.size()))},
  };
}

}  // namespace dataset
