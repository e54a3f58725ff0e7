#include "bank/ficheiros/extracto.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "bank/ficheiros/parametrosbanco.h"
#include "cash/ficheiros/caixabytes.h"
#include "common/datas.h"
#include "platform/counters.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/linhagrelha.h"
#include "platform/recordscan.h"

namespace banco {

namespace {

// The fields the scan reads before decoding, straight from the bytes.
constexpr int kOffNReg = plat::offsetOf(kRegMovBancario, "NReg"),
              kOffData = plat::offsetOf(kRegMovBancario, "Data Mov."),
              kOffValor = plat::offsetOf(kRegMovBancario, "Data Valor"),
              kOffCodInt = plat::offsetOf(kRegMovBancario, "CodInt"), kOffDoc = plat::offsetOf(kRegMovBancario, "Doc"),
              kOffNDoc = plat::offsetOf(kRegMovBancario, "NDoc"), kOffDeb = plat::offsetOf(kRegMovBancario, "Deb"),
              kOffCre = plat::offsetOf(kRegMovBancario, "Cre"), kOffSit = plat::offsetOf(kRegMovBancario, "sit");
constexpr int kLargData = plat::widthOf(kRegMovBancario, "Data Mov."),
              kLargNDoc = plat::widthOf(kRegMovBancario, "NDoc");
static_assert(plat::widthOf(kRegMovBancario, "Data Valor") == kLargData);  // both dates read with one width

// An amount as its cell shows it, to the currency format's decimals; 0 shows nothing.
inline plat::Currency valorMostrado(double v) {
  if (v == 0) return {};
  // Below 2^44 cents the shown amount read back to four decimals is the cents x 100 exactly.
  constexpr qint64 kExacto = qint64(1) << 44;
  if (qint64 c = 0; plat::centimosDirectos(v, c) && c > -kExacto && c < kExacto) return plat::Currency{c * 100};
  return plat::Currency::fromDouble(plat::currencyShown(v));
}

void juntarMoeda(QString& t, qint64 raw) { plat::appendCurrency(plat::Currency{raw}.toDouble(), t); }

// A date cell: "dd-mm-yyyy" of its serial, or the stored text when it is no date.
void juntarData(QString& t, bool eData, int serial, const char* guardado, int n) {
  char16_t d[10];
  if (eData && plat::writeDateText(serial, d)) t.append(QStringView(d, 10));
  else if (!eData) plat::cp1252::appendDecoded(t, guardado, n);
}

}  // namespace

TabelaTipos LerTabelaTipos() {
  TabelaTipos t;
  const DescricoesMovimento d = LerDescricoesMovimento();
  for (int i = 0; i < kParametrosPorFaixa; ++i) {
    t[size_t(1 + i)] = d.debitos[size_t(i)];
    t[size_t(1 + kParametrosPorFaixa + i)] = d.creditos[size_t(i)];
  }
  return t;
}

qint64 EscalaProgressoExtracto(qint64 registos) {
  const double n = plat::readCounterVariant(QString::fromLatin1(kFicheiroContadorMovBancarios));
  if (std::isfinite(n) && n >= 1 && n <= plat::kMaxSaneCounter) return qint64(n);
  return registos;
}

Extracto CalcularExtracto(const plat::RecordView& movimentos, const ConsultaExtracto& c, const TabelaTipos& tipos,
                          const ProgressoExtractoFn& progresso, qint64 escala) {
  Extracto ex;
  LinhasExtracto& out = ex.linhas;
  out.tipos_ = tipos;
  const qint64 total = movimentos.count();
  if (escala <= 0) escala = total;
  const double desde = comum::ValorData(c.desde), ate = comum::ValorData(c.ate);
  plat::VetorGrande<LinhasExtracto::Movimento>& movs = out.movs_;
  // Room for every record, in pages touched only as rows are written: no copy as it grows.
  movs.reserve(size_t(total));
  caixabytes::UltimaData dataMov, dataValor;
  const auto juntarTexto = [&out](const char* p, int n) { out.textos_.juntar(p, size_t(n)); };
  // Kept in locals: the loop stores nothing for a record of another account.
  const qint16 conta = c.conta;
  const bool comProgresso = bool(progresso);
  qint64 lidos = 0;
  bool foraDoDia = false;  // a row dated before the one above it
  // The first rows of the days holding a row valued before the one above it, and of this day.
  std::vector<size_t> diasForaDoValor;
  size_t inicioDia = 0;
  // Told at every kPassoProgressoExtracto-th record and at the last.
  qint64 proximoProgresso = comProgresso ? std::min(kPassoProgressoExtracto, total) : -1;
  movimentos.forEach([&](qint64 n, const char* p) {
    lidos = n;
    if (n == proximoProgresso) {
      progresso(n, escala);
      proximoProgresso = std::min(n + kPassoProgressoExtracto, total);
    }
    // Both tests at once: the accounts alternate at random, so each branch would miss often.
    if (!((qFromLittleEndian<qint16>(p + kOffCodInt) == conta) & (caixabytes::f32(p + kOffSit) == kMovBancarioValido)))
      return;
    const std::optional<int> sMov = dataMov.serial(p + kOffData);
    const double s = sMov.value_or(0);
    if (sMov && s < desde) {
      ex.anterior += plat::Currency::fromDouble(caixabytes::f64(p + kOffDeb));
      ex.anterior -= plat::Currency::fromDouble(caixabytes::f64(p + kOffCre));
    }
    if (s < desde || s > ate) return;
    // Written in place: a row built aside and copied in is read back before its stores land.
    LinhasExtracto::Movimento& m = movs.emplace_back();
    m.contab = m.disp = 0;
    m.comDisp = false;
    m.tipo = -1;
    m.dataMov = m.dataValor = 0;
    m.movData = sMov.has_value();
    m.serialMov = sMov.value_or(0);
    const std::optional<int> sValor = dataValor.serial(p + kOffValor);
    m.valorData = sValor.has_value();
    m.serialValor = sValor.value_or(0);
    m.nreg = caixabytes::f64(p + kOffNReg);
    m.deb = caixabytes::f64(p + kOffDeb);
    m.cre = caixabytes::f64(p + kOffCre);
    // A kind outside the table leaves its cell empty.
    if (const float doc = caixabytes::f32(p + kOffDoc); std::isfinite(doc)) {
      // Kinds are stored whole: only another value needs the rounding.
      const double k = doc >= 0 && doc <= kTiposMovimento && doc == float(int(doc)) ? double(doc)
                                                                                    : plat::roundHalfEven(doc);
      if (k >= 0 && k <= kTiposMovimento) m.tipo = qint8(k);
    }
    static_assert(sizeof(m.doc) == kLargNDoc);
    m.nDoc = quint8(plat::semBrancosFinais(p + kOffNDoc, kLargNDoc));
    std::memcpy(m.doc, p + kOffNDoc, kLargNDoc);
    m.texto = qint32(out.textos_.size());
    if (!m.movData) {
      m.dataMov = quint8(plat::semBrancosFinais(p + kOffData, kLargData));
      juntarTexto(p + kOffData, m.dataMov);
    }
    if (!m.valorData) {
      m.dataValor = quint8(plat::semBrancosFinais(p + kOffValor, kLargData));
      juntarTexto(p + kOffValor, m.dataValor);
    }
    // The order the rows come in, learnt here rather than by another walk over them.
    if (const size_t k = movs.size(); k > 1) {
      const LinhasExtracto::Movimento& a = movs[k - 2];
      foraDoDia |= m.serialMov < a.serialMov;
      if (m.serialMov != a.serialMov) inicioDia = k - 1;
      else if (m.serialValor < a.serialValor && (diasForaDoValor.empty() || diasForaDoValor.back() != inicioDia))
        diasForaDoValor.push_back(inicioDia);
    }
  });
  ex.lidos = lidos;

  // By movement date, then value date; the brought-forward row goes first whatever the
  // dates (a movement dated before 1900 has a serial below its key 0). A file kept in
  // date order needs no sort.
  const auto antes = [](const LinhasExtracto::Movimento& a, const LinhasExtracto::Movimento& b) {
    return a.serialMov != b.serialMov ? a.serialMov < b.serialMov : a.serialValor < b.serialValor;
  };
  if (foraDoDia) {
    std::stable_sort(movs.begin(), movs.end(), antes);
  } else {
    // Already by day: only the days seen out of their value dates' order are put in it.
    for (const size_t inicio : diasForaDoValor) {
      const auto i = movs.begin() + std::ptrdiff_t(inicio);
      const auto fim = std::find_if(i, movs.end(), [&](const LinhasExtracto::Movimento& m) { return m.serialMov != i->serialMov; });
      std::stable_sort(i, fim, antes);
    }
  }
  out.comAnterior_ = ex.anterior != plat::Currency{};
  out.anterior_ = ex.anterior;
  // Every row moves the book balance by its amounts as shown (to the cent), and the
  // available one only when its value date lies in the period.
  plat::Currency contab = ex.anterior, disp = ex.anterior;
  for (LinhasExtracto::Movimento& m : movs) {
    const plat::Currency deb = valorMostrado(m.deb), cre = valorMostrado(m.cre);
    contab += deb;
    contab -= cre;
    m.contab = contab.raw;
    if (m.valorData && m.serialValor >= desde && m.serialValor <= ate) {
      disp += deb;
      disp -= cre;
      m.comDisp = true;
      m.disp = disp.raw;
    }
  }
  return ex;
}

void LinhasExtracto::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  QString& t = linha.texto();
  if (comAnterior_ && i == 0) {
    linha.fechar();
    linha.fechar();
    linha.fechar();
    linha.celula(kTextoSaldoAnterior);
    linha.fechar();
    linha.fechar();
    linha.fechar();
    juntarMoeda(t, anterior_.raw);
    linha.fechar();
    juntarMoeda(t, anterior_.raw);
    linha.fechar();
    linha.celula(QLatin1StringView("0"));
    linha.fechar();
    return;
  }
  if (comAnterior_) --i;
  if (i >= movs_.size()) {
    for (int k = 0; k < kColunasExtracto; ++k) linha.fechar();
    return;
  }
  static const QString kInteiro = QStringLiteral("0");
  const Movimento& m = movs_[i];
  const char* datas = textos_.data() + m.texto;
  // A whole record number is its digits, as "0" writes it; any other goes through the pattern.
  if (m.nreg == std::trunc(m.nreg) && std::fabs(m.nreg) < 1e15)
    plat::juntarNumero(t, qint64(m.nreg));
  else
    plat::numberFormat(kInteiro).append(m.nreg, t);
  linha.fechar();
  juntarData(t, m.movData, m.serialMov, datas, m.dataMov);
  linha.fechar();
  juntarData(t, m.valorData, m.serialValor, datas + m.dataMov, m.dataValor);
  linha.fechar();
  if (m.tipo >= 0) t += tipos_[size_t(m.tipo)];
  linha.fechar();
  plat::cp1252::appendDecoded(t, m.doc, m.nDoc);
  linha.fechar();
  if (m.deb != 0) plat::appendCurrency(m.deb, t);
  linha.fechar();
  if (m.cre != 0) plat::appendCurrency(m.cre, t);
  linha.fechar();
  juntarMoeda(t, m.contab);
  linha.fechar();
  if (m.comDisp) juntarMoeda(t, m.disp);
  linha.fechar();
  plat::juntarNumero(t, m.serialMov);
  linha.fechar();
  plat::juntarNumero(t, m.serialValor);
  linha.fechar();
}

Extracto CalcularExtracto(const ConsultaExtracto& c, const ProgressoExtractoFn& progresso) {
  // Chunks that stay in the processor's cache while the pass reads them.
  plat::RecordViewOptions o;
  o.chunkBytes = qint64(128) << 10;
  const plat::RecordView v(QString::fromLatin1(kFicheiroMovBancarios), kRegMovBancario.length(), o);
  if (!v.isOpen()) return {};
  return CalcularExtracto(v, c, LerTabelaTipos(), progresso, EscalaProgressoExtracto(v.count()));
}

}  // namespace banco
