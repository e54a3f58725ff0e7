// The cash book's files from the model: the cash movements and their totals.
#include "cash/caixaficheiros.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

QList<Ficheiro> ficheirosCaixa(const Modelo& m) {
  std::vector<RegCaxHis> regs;
  regs.reserve(m.caixa.size());
  for (const MovimentoCaixa& c : m.caixa) {
    RegCaxHis r;
    r.NReg = double(regs.size() + 1);
    r.Data = textoData(c.data);
    const bool entrada = c.valor.raw >= 0;
    r.Mov = entrada ? kCaixaEntrada : kCaixaSaida;
    r.NDoc = c.documento;
    r.Historico = c.historico;
    (entrada ? r.VEnt : r.VSai) = std::abs(c.valor.toDouble());
    r.Sit = c.anulado ? kCaixaAnulado : kCaixaValido;
    regs.push_back(r);
  }
  QByteArray his;
  his.reserve(qsizetype(regs.size()) * kRegCaxHis.length());
  for (const RegCaxHis& r : regs) his += kRegCaxHis.encode(r);
  return {
      {QString::fromLatin1(kFicheiroCaixa), his},
      // The totals a rebuild of the cash totals gives.
      {QString::fromLatin1(kFicheiroTotaisCaixa), kRegCaxCcr.encode(TotaisCaixa(regs))},
  };
}

}  // namespace dataset
