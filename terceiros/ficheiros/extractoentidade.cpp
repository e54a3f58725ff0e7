/*
 * Builds one entity's account statement in a single scan of the registers, and the entity list
 * from which one is picked. CalcularExtractoEntidade sends each matching register to the previous
 * balance or to the rows, packs the rows' text bytes into one shared string, sorts by day and only
 * then works out the running balance, which depends on the final order. Linha and saldo just read
 * that finished state, so a row is formatted when it is asked for. The picker works alike: juntar
 * stores raw record bytes, and Linha trims and decodes them later.
 */
#include "terceiros/ficheiros/extractoentidade.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "cash/ficheiros/caixabytes.h"
#include "common/datas.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/recordscan.h"

namespace terceiros {

namespace {

using namespace enthis;

const QString kFormatoValor = QStringLiteral("###,##0.00");

// An amount as its grid cell shows it, to the cent.
plat::Currency mostrado(double v) { return v == 0 ? plat::Currency{} : plat::Currency::fromDouble(plat::amountShown(v)); }

// The day serial of a stored date; 0 when it is no date.
int serialDosBytes(const char* p) {
  int y, m, d;
  return caixabytes::diaDosBytes(p, y, m, d) ? plat::dateSerial(y, m, d).value_or(0) : 0;
}

// The comparison is exact, so a kind other than these three gives a null string and the picker's
// kind name cell stays empty.
QString nomeTipo(float tipo) {
  if (tipo == kEntidadeCliente) return QStringLiteral("Cliente / Patrocinador");
  if (tipo == kEntidadeFornecedor) return QStringLiteral("Fornecedor");
  if (tipo == kEntidadeEstado) return QStringLiteral("Estado");
  return {};
}

}  // namespace

ExtractoEntidade CalcularExtractoEntidade(const plat::RecordView& registos, const ConsultaExtractoEntidade& c,
                                          const Designacoes& designacoes,
                                          const ProgressoExtractoEntidadeFn& progresso) {
  ExtractoEntidade ex;
  LinhasExtractoEntidade& out = ex.linhas;
  out.designacoes_ = designacoes;
  const qint64 total = registos.count();
  const double desde = comum::ValorData(c.desde), ate = comum::ValorData(c.ate);
  // A number that is no whole entity above 0 names no entity's registers.
  const bool escolhida = std::isfinite(c.entidade) && c.entidade >= 1 && c.entidade <= 2147483647.0 &&
                         c.entidade == std::floor(c.entidade);
  // The range test must come before this cast, since converting a double outside qint32 is
  // undefined. 12.5 fails the floor test and gives 0 instead of entity 12.
  const qint32 entidade = escolhida ? qint32(c.entidade) : 0;
  std::vector<LinhasExtractoEntidade::Registo>& regs = out.regs_;
  // An entity's registers come mostly in date order: the last date's serial is kept.
  char ultimaData[kLargData];
  int ultimoSerial = 0;
  bool temUltima = false;
  registos.forEach([&](qint64 n, const char* p) {
    ex.lidos = n;
    // With 10000 registers the caller is told at 4096, 8192 and 10000. This comes before the
    // entity filter, so the caller can stop the scan even while no register matches.
    if (progresso && (n % kPassoExtractoEntidade == 0 || n == total) && !progresso(n, total)) {
      ex.interrompido = true;
      return false;
    }
    // Without a valid entity every register is skipped here, yet the scan runs on, so lidos and
    // the progress calls still cover the file.
    if (!escolhida || qFromLittleEndian<qint32>(p + kOffCodint) != entidade ||
        caixabytes::f32(p + kOffSituacao) != kRegistoEntValido)
      return true;
    // The raw bytes are compared, so a repeated date costs no parsing. temUltima is tested first
    // because ultimaData holds nothing until the first match.
    if (!temUltima || std::memcmp(p + kOffData, ultimaData, kLargData) != 0) {
      std::memcpy(ultimaData, p + kOffData, kLargData);
      temUltima = true;
      ultimoSerial = serialDosBytes(p + kOffData);
    }
    const int serial = ultimoSerial;
    const double debito = caixabytes::f64(p + kOffDebito), credito = caixabytes::f64(p + kOffCredito);
    // A register whose date is no date has serial 0, so when the period starts at a serial above 0
    // it goes into the previous balance, not the rows. The sum is taken before any rounding to the
    // cent; debits add and credits subtract.
    if (serial < desde) {
      ex.anterior += plat::Currency::fromDouble(debito);
      ex.anterior -= plat::Currency::fromDouble(credito);
      return true;
    }
    if (serial > ate) return true;
    LinhasExtractoEntidade::Registo r;
    r.nreg = qFromLittleEndian<qint32>(p + kOffNReg);
    r.serial = serial;
    r.debito = debito;
    r.credito = credito;
    // The type converted to a whole number, as the designations are numbered.
    if (const float tipo = caixabytes::f32(p + kOffTipoDoc); std::isfinite(tipo)) {
      // A stored 2.5 rounds to 2 and becomes index 1. Anything outside 1 to kDesignacoes keeps the
      // default -1, which Linha shows as an empty cell.
      const double k = plat::roundHalfEven(tipo);
      if (k >= 1 && k <= kDesignacoes) r.designacao = qint8(k - 1);
    }
    // The offset is taken before the bytes are appended. If textos_ holds 100 bytes, a 10-byte
    // date and a 6-byte number put this row at 100 and the next at 116.
    r.texto = qint32(out.textos_.size());
    r.data = quint8(plat::semBrancosFinais(p + kOffData, kLargData));
    out.textos_.append(p + kOffData, r.data);
    r.nDoc = quint8(plat::semBrancosFinais(p + kOffNDoc, kLargNDoc));
    out.textos_.append(p + kOffNDoc, r.nDoc);
    regs.push_back(r);
    return true;
  });
  if (ex.interrompido) {
    // The rows are not wanted any more.
    regs.clear();
    out.textos_.clear();
    return ex;
  }

  // By day alone: same-day registers keep their file order (a file in date order needs no sort).
  const auto antes = [](const LinhasExtractoEntidade::Registo& a, const LinhasExtractoEntidade::Registo& b) {
    return a.serial < b.serial;
  };
  // Each row carries its own offset into textos_, so sorting moves the rows and leaves the text
  // bytes where they are.
  if (!std::is_sorted(regs.begin(), regs.end(), antes)) std::stable_sort(regs.begin(), regs.end(), antes);
  // The running balance follows the amounts as shown; the "Saldo Anterior" row, first
  // whatever the dates, shows the previous balance on its side.
  plat::Currency saldo;
  out.comAnterior_ = ex.anterior != plat::Currency{};
  if (out.comAnterior_) {
    const plat::Currency zero;
    // Only one side is filled: a previous balance of -150 shows debit 0 and credit 150, and the
    // running balance starts at -150.
    out.debitoAnterior_ = (ex.anterior > zero ? ex.anterior : zero).toDouble();
    out.creditoAnterior_ = (ex.anterior < zero ? -ex.anterior : zero).toDouble();
    saldo += mostrado(out.debitoAnterior_);
    saldo -= mostrado(out.creditoAnterior_);
    out.saldoAnterior_ = saldo.raw;
  }
  // This must follow the sort, as each balance includes all rows above it. From 100.00, a row with
  // debit 50.00 and credit 30.00 stores 120.00.
  for (LinhasExtractoEntidade::Registo& r : regs) {
    saldo += mostrado(r.debito);
    saldo -= mostrado(r.credito);
    r.saldo = saldo.raw;
  }
  return ex;
}

void LinhasExtractoEntidade::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  QString& t = linha.texto();
  const plat::NumberFormat& valor = plat::numberFormat(kFormatoValor);
  if (comAnterior_ && i == 0) {
    // celula closes the cell it writes, so the bare fechar after it leaves the next one empty:
    // here the date, and below the document number. That makes the eight cells of the grid.
    linha.celula(QLatin1StringView("0"));
    linha.fechar();
    linha.celula(kTextoSaldoAnteriorEntidade);
    linha.fechar();
    valor.append(debitoAnterior_, t);
    linha.fechar();
    valor.append(creditoAnterior_, t);
    linha.fechar();
    valor.append(plat::Currency{saldoAnterior_}.toDouble(), t);
    linha.fechar();
    linha.celula(QLatin1StringView("0"));
    return;
  }
  // Grid row 1 is regs_[0] when the balance row exists. Row 0 has returned above, so the unsigned
  // index cannot wrap. saldo maps rows the same way, and the two must stay in step.
  if (comAnterior_) --i;
  if (i >= regs_.size()) {
    // A row past the end still closes all its cells, so the line has the full number of columns.
    for (int k = 0; k < kColunasExtractoEntidade; ++k) linha.fechar();
    return;
  }
  const Registo& r = regs_[i];
  const char* textos = textos_.data() + r.texto;
  plat::juntarNumero(t, r.nreg);
  linha.fechar();
  plat::cp1252::appendDecoded(t, textos, r.data);
  linha.fechar();
  if (r.designacao >= 0) t += designacoes_[size_t(r.designacao)];
  linha.fechar();
  plat::cp1252::appendDecoded(t, textos + r.data, r.nDoc);
  linha.fechar();
  valor.append(r.debito, t);
  linha.fechar();
  valor.append(r.credito, t);
  linha.fechar();
  valor.append(plat::Currency{r.saldo}.toDouble(), t);
  linha.fechar();
  plat::juntarNumero(t, r.serial);
  linha.fechar();
}

plat::Currency LinhasExtractoEntidade::saldo(size_t i) const {
  if (comAnterior_ && i == 0) return plat::Currency{saldoAnterior_};
  if (comAnterior_) --i;
  return i < regs_.size() ? plat::Currency{regs_[i].saldo} : plat::Currency{};
}

ExtractoEntidade CalcularExtractoEntidade(const ConsultaExtractoEntidade& c,
                                          const ProgressoExtractoEntidadeFn& progresso) {
  const plat::RecordView v(QString::fromLatin1(kFicheiroRegistosEntidades), kRegEntHis.length());
  if (!v.isOpen()) return {};
  return CalcularExtractoEntidade(v, c, LerDesignacoes(), progresso);
}

namespace {
// Offsets and widths of the texts a picker shows, and of the kind and state, in a
// "RecEnt.db_" record. The code, name and first address line lie side by side, the town
// apart.
constexpr int kOffCodigoEnt = plat::offsetOf(kRegRecEnt, "Codigo"),
              kLargCodigoAMorada = plat::offsetOf(kRegRecEnt, "Morada1") + plat::widthOf(kRegRecEnt, "Morada1") -
                                   kOffCodigoEnt,
              kOffLocalidadeEnt = plat::offsetOf(kRegRecEnt, "Localidade"),
              kLargLocalidade = plat::widthOf(kRegRecEnt, "Localidade");
constexpr std::array<int, 4> kLargTextosEnt{plat::widthOf(kRegRecEnt, "Codigo"), plat::widthOf(kRegRecEnt, "Nome"),
                                            plat::widthOf(kRegRecEnt, "Morada1"), kLargLocalidade};
constexpr size_t kBytesTextos = size_t(kLargCodigoAMorada + kLargLocalidade);
constexpr int kOffTipoEnt = plat::offsetOf(kRegRecEnt, "Tipo"), kOffActivoEnt = plat::offsetOf(kRegRecEnt, "Activo");
// juntar copies code, name and address as one block and Linha splits it by these widths. A gap
// between the fields would shift the later cells, so the layout is checked when compiling.
static_assert(kLargTextosEnt[0] + kLargTextosEnt[1] + kLargTextosEnt[2] == kLargCodigoAMorada);

float floatDosBytes(const char* p) { return qFromLittleEndian<float>(p); }
}  // namespace

// n may count inactive records too, as it only sets capacity. Zero or less is turned away because
// a negative value cast to size_t would ask for a huge block.
template <int N>
void LinhasEscolhaEntidades<N>::reservar(qint64 n) {
  if (n <= 0) return;
  regs_.reserve(size_t(n));
  textos_.reserve(size_t(n) * kBytesTextos);
}

// Both containers grow together, one Registo and kBytesTextos bytes per call; Linha finds row i's
// texts by that fixed stride.
template <int N>
void LinhasEscolhaEntidades<N>::juntar(qint32 codint, const char* p, double saldo) {
  regs_.push_back({codint, TipoEntidade(p), saldo});
  textos_.append(p + kOffCodigoEnt, size_t(kLargCodigoAMorada));
  textos_.append(p + kOffLocalidadeEnt, size_t(kLargLocalidade));
}

template <int N>
double LinhasEscolhaEntidades<N>::saldo(size_t i) const {
  return i < regs_.size() ? plat::amountShown(regs_[i].saldo) : 0;
}

template <int N>
void LinhasEscolhaEntidades<N>::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  // Row 2 needs three whole text slots, hence i + 1: the check keeps the reads below inside
  // textos_.
  if (i >= regs_.size() || (i + 1) * kBytesTextos > textos_.size()) {
    for (int k = 0; k < N; ++k) linha.fechar();
    return;
  }
  const Registo& r = regs_[i];
  QString& t = linha.texto();
  const char* p = textos_.data() + i * kBytesTextos;
  // Trimming affects only what is decoded; p advances by the full stored width, or the next text
  // would start inside this one's padding.
  for (int largura : kLargTextosEnt) {
    plat::cp1252::appendDecoded(t, p, plat::semBrancosFinais(p, largura));
    linha.fechar();
    p += largura;
  }
  plat::juntarNumero(t, r.codint);
  linha.fechar();
  t += plat::Format(r.tipo, QString());
  linha.fechar();
  t += nomeTipo(r.tipo);
  linha.fechar();
  // Decided when compiling: the seven-column list has no balance cell, the eight-column one closes
  // an eighth.
  if constexpr (N > kColunasEntidadesExtracto) {
    t += plat::Format(r.saldo, kFormatoValor);
    linha.fechar();
  }
}

// The template bodies live in this source file, so a list with another column count needs its own
// line here or it will not link.
template class LinhasEscolhaEntidades<kColunasEntidadesExtracto>;
template class LinhasEscolhaEntidades<kColunasEntidadesExtracto + 1>;

plat::RecordViewOptions LeituraEntidades() {
  plat::RecordViewOptions o;
  // 128 << 10 is 131072 bytes, that is 128 KiB.
  o.chunkBytes = qint64(128) << 10;
  return o;
}

bool EntidadeActiva(const char* registo) { return floatDosBytes(registo + kOffActivoEnt) == kEntidadeActiva; }
float TipoEntidade(const char* registo) { return floatDosBytes(registo + kOffTipoEnt); }

LinhasEntidadesExtracto LerEntidadesExtracto() {
  LinhasEntidadesExtracto out;
  const plat::RecordView v(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.length(), LeituraEntidades());
  if (!v.isOpen()) return out;
  out.reservar(v.count());
  v.forEach([&](qint64 n, const char* p) {
    // The record number becomes the entity's number, so skipped records leave gaps: with record 2
    // inactive, row 1 holds entity 3. The limit keeps the cast to qint32 exact.
    if (EntidadeActiva(p) && n <= std::numeric_limits<qint32>::max()) out.juntar(qint32(n), p);
  });
  return out;
}

}  // namespace terceiros
