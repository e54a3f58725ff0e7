#include "terceiros/ficheiros/diarioentidades.h"

#include "terceiros/ficheiros/extractoentidade.h"
#include "terceiros/ficheiros/listaentidades.h"

#include <QFile>

#include <QtEndian>

#include <cmath>
#include <cstring>

#include "cash/ficheiros/caixabytes.h"
#include "common/datas.h"
#include "common/gerirficheiros.h"
#include "platform/cp1252.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/recordscan.h"

namespace terceiros {

namespace {

using namespace enthis;
// The name in a "RecEnt.db_" record.
constexpr int kOffNomeEnt = plat::offsetOf(kRegRecEnt, "Nome"), kLargNomeEnt = plat::widthOf(kRegRecEnt, "Nome");

const QString kFormatoValor = QStringLiteral("###,##0.00");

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
  f.dataDe = comum::ValorData(c.desde);
  f.dataAte = comum::ValorData(c.ate);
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
  double soma = 0;
  // The registers come mostly in date order: the last date's serial is kept.
  caixabytes::UltimaData data;
  registos.forEach([&](qint64 r, const char* p) {
    if (progresso && r % kPassoProgressoDiarioEnt == 0) progresso(r, total);
    if (caixabytes::f32(p + kOffSituacao) != kRegistoEntValido) return;
    const qint32 nreg = qFromLittleEndian<qint32>(p + kOffNReg);
    if (f.comRegistoDe && !(nreg >= f.registoDe)) return;
    if (f.comRegistoAte && !(nreg <= f.registoAte)) return;
    // No date: 0, as a typed bound that is none.
    const int serial = data.serial(p + kOffData).value_or(0);
    if (!(serial >= f.dataDe && serial <= f.dataAte)) return;
    const qint32 codint = qFromLittleEndian<qint32>(p + kOffCodint);
    if (codint <= 0) return;
    if (!(quint64(codint) <= n ? nomeDentro[size_t(codint)] : semNomeDentro)) return;

    RegistoDiarioListado l;
    l.nreg = nreg;
    l.codint = codint;
    l.tipoDoc = caixabytes::f32(p + kOffTipoDoc);
    l.debito = caixabytes::f64(p + kOffDebito);
    l.credito = caixabytes::f64(p + kOffCredito);
    soma += l.debito - l.credito;
    l.soma = soma;
    const size_t em = out.textos.size();
    l.texto = qint32(em);
    l.data = quint8(plat::semBrancosFinais(p + kOffData, kLargData));
    l.ndoc = quint8(plat::semBrancosFinais(p + kOffNDoc, kLargNDoc));
    // A row with neither text adds none: the buffer may not be there yet.
    if (l.data + l.ndoc > 0) {
      out.textos.resize(em + l.data + l.ndoc);
      if (l.data) std::memcpy(out.textos.data() + em, p + kOffData, l.data);
      if (l.ndoc) std::memcpy(out.textos.data() + em + l.data, p + kOffNDoc, l.ndoc);
    }
    out.linhas.push_back(l);
  });
  if (progresso) progresso(total, total);
  return out;
}

ConsultaDiarioEntidades ConsultarDiarioEntidades(const FiltroDiarioEntidades& f,
                                                 const ProgressoDiarioEntFn& progresso) {
  // The rows show the entities' names alone: the other fields stay undecoded.
  std::vector<RegRecEnt> entidades;
  {
    const plat::RecordView v(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.length(), LeituraEntidades());
    entidades.resize(size_t(std::max<qint64>(0, v.count())));
    v.forEach([&](qint64 r, const char* p) {
      if (r >= 1 && quint64(r) <= entidades.size())
        entidades[size_t(r - 1)].Nome =
            plat::cp1252::decode(p + kOffNomeEnt, plat::semBrancosFinais(p + kOffNomeEnt, kLargNomeEnt));
    });
  }
  const Designacoes designacoes = LerDesignacoes();
  // In chunks of the size `cat` reads: a small buffer stays in the cache where a large one
  // is copied out to memory and faulted in anew.
  plat::RecordViewOptions leitura;
  leitura.chunkBytes = qint64(128) << 10;
  const plat::RecordView v(QString::fromLatin1(kFicheiroRegistosEntidades), kRegEntHis.length(), leitura);
  return ConsultarDiarioEntidades(v, f, std::move(entidades), designacoes, progresso);
}

void ConsultaDiarioEntidades::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  if (i >= linhas.size()) {
    for (int k = 0; k < kColunasDiarioEnt; ++k) linha.fechar();
    return;
  }
  const RegistoDiarioListado& l = linhas[i];
  QString& t = linha.texto();
  const plat::NumberFormat& valor = plat::numberFormat(kFormatoValor);
  const char* p = textos.data() + l.texto;
  plat::juntarNumero(t, l.nreg);
  linha.fechar();
  if (const RegRecEnt* e = EntidadeDe(entidades, l.codint)) t += e->Nome;
  linha.fechar();
  plat::cp1252::appendDecoded(t, p, l.data);
  linha.fechar();
  // The designation of the document type taken as the nearest whole number.
  if (std::isfinite(l.tipoDoc)) t += DesignacaoDe(designacoes, plat::roundHalfEven(l.tipoDoc));
  linha.fechar();
  plat::cp1252::appendDecoded(t, p + l.data, l.ndoc);
  linha.fechar();
  valor.append(l.debito, t);
  linha.fechar();
  valor.append(l.credito, t);
  linha.fechar();
  valor.append(l.soma, t);
  linha.fechar();
}

CelulasDiarioEnt CelulasDiarioEntidades(const ConsultaDiarioEntidades& c, size_t i) { return c[i]; }

qint32 ContarRegistosEntidades() {
  // Read only: a count creates no file.
  QFile f(plat::resolvePath(QString::fromLatin1(kFicheiroRegistosEntidades)));
  if (!f.exists() || !f.open(QIODevice::ReadOnly)) return 0;
  return std::max<qint32>(0, comum::ProximoRegisto(f, kRegEntHis.length()) - 1);
}

}  // namespace terceiros
