#include "thirdparty/diarioentidades.h"

#include "thirdparty/listaentidades.h"

#include <QFile>

#include <cmath>

#include "cash/caixabytes.h"
#include "common/datas.h"
#include "common/gerirficheiros.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/recordscan.h"

namespace {

// Offsets in the 51-byte register (the table in entidadesficheiros.h; its layout test pins
// them), for the tests made before a record is decoded.
constexpr int kOffNReg = 0, kOffData = 4, kOffCodint = 14, kOffSituacao = 47;

const QString kFormatoValor = QStringLiteral("###,##0.00");

// The serial of a stored date; 0 when it is no date, as a typed bound that is none.
int serialDosBytes(const char* p) {
  int y, m, d;
  if (!caixabytes::diaDosBytes(p, y, m, d)) return 0;
  return plat::dateSerial(y, m, d).value_or(0);
}

// A register bound: the number typed, or none when the field holds no number.
bool limiteRegisto(const QString& texto, double& valor) {
  bool ok = false;
  const double v = plat::parseNumber(texto, &ok);
  if (!ok) return false;
  valor = v;
  return true;
}

}  // namespace

FiltroDiarioEntidades MontarFiltroDiarioEntidades(const CamposDiarioEntidades& c) {
  FiltroDiarioEntidades f;
  f.comRegistoDe = limiteRegisto(c.registoDe, f.registoDe);
  f.comRegistoAte = limiteRegisto(c.registoAte, f.registoAte);
  f.dataDe = ValorData(c.desde);
  f.dataAte = ValorData(c.ate);
  f.nomeDe = c.nomeDe.toUpper();
  f.nomeAte = c.nomeAte.toUpper();
  return f;
}

ConsultaDiarioEntidades ConsultarDiarioEntidades(const plat::RecordView& registos, const FiltroDiarioEntidades& f,
                                                 std::vector<RegRecEnt> entidades, const Designacoes& designacoes,
                                                 const ProgressoDiarioEntFn& progresso) {
  ConsultaDiarioEntidades out;
  out.entidades = std::move(entidades);
  out.designacoes = designacoes;
  // Each entity's name tested once: element e for entity e, and one answer for the
  // numbers past the file (no name, so the empty one).
  const size_t n = out.entidades.size();
  std::vector<char> nomeDentro(n + 1, 0);
  for (size_t e = 1; e <= n; ++e) nomeDentro[e] = NomeEntreLimites(out.entidades[e - 1].Nome, f.nomeDe, f.nomeAte);
  const bool semNomeDentro = NomeEntreLimites(QString(), f.nomeDe, f.nomeAte);

  const qint64 total = registos.count();
  const int len = kRegEntHis.length();
  double soma = 0;
  registos.forEach([&](qint64 r, const char* p) {
    if (progresso && r % kPassoProgressoDiarioEnt == 0) progresso(r, total);
    if (caixabytes::f32(p + kOffSituacao) != kRegistoEntValido) return;
    const qint32 nreg = qFromLittleEndian<qint32>(p + kOffNReg);
    if (f.comRegistoDe && !(nreg >= f.registoDe)) return;
    if (f.comRegistoAte && !(nreg <= f.registoAte)) return;
    const int serial = serialDosBytes(p + kOffData);
    if (!(serial >= f.dataDe && serial <= f.dataAte)) return;
    const qint32 codint = qFromLittleEndian<qint32>(p + kOffCodint);
    if (codint <= 0) return;
    if (!(quint64(codint) <= n ? nomeDentro[size_t(codint)] : semNomeDentro)) return;

    const RegEntHis h = kRegEntHis.decode(QByteArray::fromRawData(p, len));
    soma += h.Debito - h.Credito;
    out.linhas.push_back({h.NReg, h.codint, h.TipoDoc, h.Debito, h.Credito, soma, h.Data, h.NDoc});
  });
  if (progresso) progresso(total, total);
  return out;
}

ConsultaDiarioEntidades ConsultarDiarioEntidades(const FiltroDiarioEntidades& f,
                                                 const ProgressoDiarioEntFn& progresso) {
  std::vector<RegRecEnt> entidades = LerEntidades();
  const Designacoes designacoes = LerDesignacoes();
  const plat::RecordView v(QString::fromLatin1(kFicheiroRegistosEntidades), kRegEntHis.length());
  return ConsultarDiarioEntidades(v, f, std::move(entidades), designacoes, progresso);
}

CelulasDiarioEnt CelulasDiarioEntidades(const ConsultaDiarioEntidades& c, size_t i) {
  CelulasDiarioEnt k;
  if (i >= c.linhas.size()) return k;
  const RegistoDiarioListado& l = c.linhas[i];
  k[0] = QString::number(l.nreg);
  k[1] = NomeEntidade(c.entidades, l.codint);
  k[2] = l.data;
  // The designation of the document type taken as the nearest whole number.
  k[3] = std::isfinite(l.tipoDoc) ? DesignacaoDe(c.designacoes, plat::roundHalfEven(l.tipoDoc)) : QString();
  k[4] = l.ndoc;
  k[5] = plat::Format(l.debito, kFormatoValor);
  k[6] = plat::Format(l.credito, kFormatoValor);
  k[7] = plat::Format(l.soma, kFormatoValor);
  return k;
}

qint32 ContarRegistosEntidades() {
  // Read only: a count creates no file.
  QFile f(plat::resolvePath(QString::fromLatin1(kFicheiroRegistosEntidades)));
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return 0;
  return std::max<qint32>(0, ProximoRegisto(f, kRegEntHis.length()) - 1);
}
