// The diary's files from the model: the movements on the demo chart's accounts, the
// register counter and the document types.
#include "accounts/ficheiros/diario.h"
#include "platform/counters.h"
#include "tools/dataset/conjunto.h"
#include "tools/dataset/plano.h"

namespace dataset {

// Turns the model's movements into diary records numbered by position from 1, with a counter file
// holding the same total. Each movement is tied to its account by code, through a map from the
// live accounts to their record numbers. The date helper is shared with the other generators and
// writes 5 March 2024 as 05-03-2024.
QString textoData(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

// Deleted accounts are skipped but still counted, so later numbers do not shift. An unknown or
// deleted code gives 0.
double codIntDemo(const QString& codigo) {
  const auto& plano = planoDemo();
  for (size_t i = 0; i < plano.size(); ++i)
    if (plano[i].codigo == codigo && !plano[i].eliminada) return double(i + 1);
  return 0;
}

QList<Ficheiro> ficheirosDiario(const Modelo& m) {
  QByteArray his, docs;
  his.reserve(qsizetype(m.diario.size()) * contas::kRegDiario.length());
  // The internal number of a live account of the model's chart: its record.
  QHash<QString, double> codInt;
  for (size_t i = 0; i < m.plano.size(); ++i)
    if (!m.plano[i].eliminada) codInt.insert(m.plano[i].codigo, double(i + 1));
  for (size_t i = 0; i < m.diario.size(); ++i) {
    const Movimento& d = m.diario[i];
    auto it = codInt.find(d.conta);
    // A code with no live account is remembered as 0, and its movement is still written.
    if (it == codInt.end()) it = codInt.insert(d.conta, 0);
    contas::RegDiario r;
    r.NumRegisto = double(i + 1);
    r.Data = textoData(d.data);
    r.CodInt = *it;
    r.Codigo = d.conta;
    r.TipoDocumento = float(d.tipo);
    r.NumDocumento = d.documento;
    // The sign picks the column and both amounts are stored without it: raw -500 becomes an
    // expense of 500. Zero falls on the expense side.
    if (d.valor.raw > 0) r.Receita = d.valor;
    else r.Despesa = plat::Currency::fromRaw(-d.valor.raw);
    r.Historico = d.historico;
    r.LigacaoCaixa = d.caixa;
    r.LigacaoBanco = d.banco;
    r.Estado = d.anulado ? contas::kMovimentoAnulado : contas::kMovimentoValido;
    his += contas::kRegDiario.encode(r);
  }
  for (int t = 0; t < tiposDocumento().size(); ++t) {
    contas::RegDocumento r;
    r.Numero = qint16(t + 1);
    r.Descricao = tiposDocumento()[t];
    docs += contas::kRegDocumento.encode(r);
  }
  return {
      {QString::fromLatin1(contas::kFicheiroDiario), his},
      {QString::fromLatin1(contas::kFicheiroContadorDiario), plat::RegContadorDouble::encode(double(m.diario.size()))},
      {QString::fromLatin1(contas::kFicheiroDocumentos), docs},
  };
}

}  // namespace dataset
