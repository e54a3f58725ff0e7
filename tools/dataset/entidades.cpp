// The third parties' files from the model: the entities and their counter, the registers
// of their current accounts, the designations and payment methods, and the totals as the
// rebuild makes them from those registers.
#include "platform/counters.h"
#include "platform/recordscan.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/ficheiros/reconstrucaoentidades.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

namespace {

QByteArray designacoes(const Modelo& m) {
  const std::array<int, 11> proximo = proximosNumeros(m);
  const QStringList& nomes = designacoesDocumentos();
  const QStringList& modos = modosPagamento();
  QByteArray b;
  // Records 1..10 the designations, 11..20 unused, 21..30 the payment methods: all
  // written, as the two forms leave the file.
  for (int r = 1; r <= terceiros::kPrimeiroModoPagamento + terceiros::kModosPagamento - 1; ++r) {
    terceiros::RegRecDocs d;
    if (r <= terceiros::kDesignacoes) {
      if (r <= nomes.size()) d.Designacao = nomes[r - 1];
      d.Numero = qint16(proximo[size_t(r)]);
    } else if (r >= terceiros::kPrimeiroModoPagamento && r - terceiros::kPrimeiroModoPagamento < modos.size()) {
      d.Designacao = modos[r - terceiros::kPrimeiroModoPagamento];
    }
    b += terceiros::kRegRecDocs.encode(d);
  }
  return b;
}

}  // namespace

QList<Ficheiro> ficheirosEntidades(const Modelo& m) {
  const qint32 n = qint32(m.terceiros.size());
  std::vector<qint32> ultimo(size_t(n) + 1, 0);
  QByteArray his;
  his.reserve(qsizetype(m.documentos.size()) * terceiros::kRegEntHis.length());
  for (size_t i = 0; i < m.documentos.size(); ++i) {
    const DocumentoLancado& d = m.documentos[i];
    terceiros::RegEntHis r;
    r.NReg = qint32(i + 1);
    r.Data = textoData(d.data);
    r.codint = d.entidade;
    r.TipoDoc = float(d.designacao);
    r.NDoc = QString::number(d.numero);
    r.Debito = d.debito.toDouble();
    r.Credito = d.credito.toDouble();
    r.Situacao = d.anulado ? terceiros::kRegistoEntAnulado : terceiros::kRegistoEntValido;
    his += terceiros::kRegEntHis.encode(r);
    if (d.entidade >= 1 && d.entidade <= n) ultimo[size_t(d.entidade)] = r.NReg;
  }

  QByteArray ent;
  ent.reserve(qsizetype(n) * terceiros::kRegRecEnt.length());
  for (const TerceiroDemo& t : m.terceiros) {
    terceiros::RegRecEnt r;
    r.codint = t.codint;
    r.Codigo = QString::number(t.codint);  // the window proposes the number as the code
    r.Nome = t.nome;
    r.Morada1 = t.morada1;
    r.Morada2 = t.morada2;
    r.Localidade = t.localidade;
    r.Contribuinte = t.nif;
    r.Telefone1 = t.telefone;
    r.Email = t.email;
    r.Prefixo = t.prefixo;
    r.PrazoPagamento = qint16(t.prazo);
    r.Tipo = float(t.tipo);
    r.UltimoRegisto = t.codint >= 1 && t.codint <= n ? ultimo[size_t(t.codint)] : 0;
    r.Activo = t.anulado ? terceiros::kEntidadeAnulada : terceiros::kEntidadeActiva;
    ent += terceiros::kRegRecEnt.encode(r);
  }

  // The totals exactly as the rebuild writes them, so a rebuild of the demo changes nothing.
  const plat::RecordView registos(his, terceiros::kRegEntHis.length());
  const QByteArray totais = terceiros::FicheiroTotaisEntidades(terceiros::SomarRegistosEntidades(registos, n), QByteArray());

  return {
      {QString::fromLatin1(terceiros::kFicheiroEntidades), ent},
      {QString::fromLatin1(terceiros::kFicheiroContadorEntidades), plat::RegContadorVariant::encode(double(n))},
      {QString::fromLatin1(terceiros::kFicheiroTotaisEntidades), totais},
      {QString::fromLatin1(terceiros::kFicheiroRegistosEntidades), his},
      {QString::fromLatin1(terceiros::kFicheiroDocumentos), designacoes(m)},
  };
}

}  // namespace dataset
