#include "reports/socios.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "cash/ficheiros/caixabytes.h"
#include "common/gerirficheiros.h"
#include "platform/counters.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"

namespace socios {

namespace {

// The fields the scans read straight from the bytes.
constexpr int kOffHisData = plat::offsetOf(kRegFerHis, "Data"), kOffHisMembro = plat::offsetOf(kRegFerHis, "Membro"),
              kOffHisDevido = plat::offsetOf(kRegFerHis, "ValorDevido"),
              kOffHisPago = plat::offsetOf(kRegFerHis, "ValorPago"),
              kOffHisEstado = plat::offsetOf(kRegFerHis, "Estado");
constexpr int kOffFichaMembro = plat::offsetOf(kRegFerSave, "Membro"),
              kOffFichaCampo = plat::offsetOf(kRegFerSave, "CampoNumerico"),
              kLargCampo = plat::widthOf(kRegFerSave, "CampoNumerico"),
              kOffFichaEstado = plat::offsetOf(kRegFerSave, "EstadoFicha");

const QString kEstadoSocios = QStringLiteral("A consultar dados dos sócios");

bool branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

QByteArrayView aparado(QByteArrayView v) {
  qsizetype a = 0, b = v.size();
  while (a < b && branco(v[a])) ++a;
  while (b > a && branco(v[b - 1])) --b;
  return v.sliced(a, b - a);
}

// A number with a point as the decimal separator; 0 for anything else.
double numeroTexto(QByteArrayView v) {
  v = aparado(v);
  if (v.isEmpty()) return 0;
  const char* a = v.data();
  const char* const b = a + v.size();
  if (*a == '+' && ++a < b && *a == '-') return 0;
  double d = 0;
  const auto [fim, erro] = std::from_chars(a, b, d, std::chars_format::general);
  return erro == std::errc() && fim == b && std::isfinite(d) ? d : 0;
}

// The fields of a line that count, the date as it stands.
struct CamposLinha {
  QByteArrayView data;
  double membro = 0, devido = 0, pago = 0;
};

CamposLinha lerCampos(QByteArrayView s) {
  QByteArrayView campos[8];
  int n = 0;
  qsizetype i = 0;
  const qsizetype len = s.size();
  while (n < 8) {
    while (i < len && branco(s[i])) ++i;
    qsizetype virgula;
    if (i < len && s[i] == '"') {
      const qsizetype fecho = s.indexOf('"', i + 1);
      const qsizetype fimTexto = fecho < 0 ? len : fecho;
      campos[n++] = s.sliced(i + 1, fimTexto - i - 1);
      virgula = fecho < 0 ? -1 : s.indexOf(',', fecho + 1);
    } else {
      virgula = s.indexOf(',', i);
      campos[n++] = aparado(s.sliced(i, (virgula < 0 ? len : virgula) - i));
    }
    if (virgula < 0) break;
    i = virgula + 1;
  }
  return {campos[1], numeroTexto(campos[2]), numeroTexto(campos[6]), numeroTexto(campos[7])};
}

// The day serial of a date field; 0 when it is no date.
int serialDoCampo(QByteArrayView v) {
  if (v.size() == 10) {
    int y, m, d;
    if (!caixabytes::diaDosBytes(v.data(), y, m, d)) return 0;
    return plat::dateSerial(y, m, d).value_or(0);
  }
  return plat::dateTextSerial(QString::fromLatin1(v.data(), v.size())).value_or(0);
}

// A stored text without its trailing blanks and NULs.
QString textoGuardado(const char* p, int largura) {
  while (largura > 0 && (p[largura - 1] == ' ' || p[largura - 1] == '\0')) --largura;
  return plat::cp1252::decode(p, largura);
}

// The day serial of a stored date; 0 when it is no date.
int serialDosBytes(const char* p) {
  int y, m, d;
  if (!caixabytes::diaDosBytes(p, y, m, d)) return 0;
  return plat::dateSerial(y, m, d).value_or(0);
}

// A whole member number within 0..maior, or -1: the entry belongs to no member of the table.
qint64 indiceMembro(double membro, qint64 maior) {
  const double k = plat::roundHalfEven(membro);
  if (!(k >= 0 && k <= double(maior))) return -1;
  return qint64(k);
}

// Rounded to cents as the "###,##0.00" text gives it. Away from a half cent the nearest
// cent is plain to see and the quotient is the double the text reads back as; only near
// a half cent (or for a huge amount) the text's 15 digits decide.
double centimos(double v) {
  const double x = v * 100;
  if (std::fabs(x) < 1e9 && std::fabs(x - std::floor(x) - 0.5) > 1e-5) {
    const double r = std::round(x) / 100;
    return r == 0 ? 0.0 : r;
  }
  return plat::roundHalfAway(v, 2);
}

// The sums due and paid per member and period: slot 0 what lies before the scheme's first
// period, slot b (b >= 1) the scheme's periods 1..b, added as the entries come.
class Somas {
 public:
  Somas(qint64 membros, int baldes) : baldes_(baldes), devido_(size_t(membros + 1) * size_t(baldes), 0.0),
                                      pago_(devido_.size(), 0.0) {}

  void juntar(qint64 membro, int balde, double devido, double pago) {
    if (balde < 0 || balde >= baldes_) return;
    double* d = devido_.data() + size_t(membro) * size_t(baldes_);
    double* p = pago_.data() + size_t(membro) * size_t(baldes_);
    if (balde == 0) {
      d[0] += devido;
      p[0] += pago;
      return;
    }
    for (int j = balde; j < baldes_; ++j) {
      d[j] += devido;
      p[j] += pago;
    }
  }

  // Member i's part added to the line, rounded to cents after each addition.
  void somarA(std::vector<double>& linha, qint64 membro) const {
    const double* d = devido_.data() + size_t(membro) * size_t(baldes_);
    const double* p = pago_.data() + size_t(membro) * size_t(baldes_);
    linha[0] = centimos(linha[0] + (d[0] - p[0]));
    for (int j = 1; j < baldes_; ++j) linha[size_t(j)] = centimos((linha[size_t(j)] + (d[0] + d[j])) - (p[0] + p[j]));
  }

 private:
  int baldes_;
  std::vector<double> devido_, pago_;
};

// The scheme's bucket of a day serial, remembered for the days seen: the entries of a
// history crowd into few days.
class Baldes {
 public:
  explicit Baldes(const balanco::EsquemaPeriodos& esquema) : esquema_(esquema) { serial_.fill(kNenhum); }
  int balde(int serial) {
    const size_t i = size_t(unsigned(serial)) % kLugares;
    if (serial_[i] != serial) {
      serial_[i] = serial;
      balde_[i] = esquema_.balde(serial);
    }
    return balde_[i];
  }

 private:
  static constexpr size_t kLugares = 1024;
  static constexpr int kNenhum = std::numeric_limits<int>::min();
  const balanco::EsquemaPeriodos& esquema_;
  std::array<int, kLugares> serial_, balde_{};
};

struct Passos {
  const balanco::ProgressoBalanco& p;
  double total = 0;
  void fase(double t) {
    total = t;
    if (p.fase) p.fase(t);
  }
  // A step of a phase without a width draws nothing.
  void passo(double feito) const {
    if (total > 0 && p.passo) p.passo(feito);
  }
};

// The history in records, entries in state 1 within the bound.
void lerRegistos(const QString& pasta, const balanco::EsquemaPeriodos& esquema, qint64 maior, Somas& somas,
                 Passos& passos) {
  const plat::RecordView v(CaminhoSocios(pasta, kFicheiroHistorico), kRegFerHis.length());
  passos.fase(double(v.isOpen() ? v.count() + 1 : 1));
  double feitos = 0;
  Baldes baldes(esquema);
  v.forEach([&](qint64, const char* p) {
    if (caixabytes::f32(p + kOffHisEstado) != EstadoQuotaValida) return;
    const int balde = baldes.balde(serialDosBytes(p + kOffHisData));
    if (balde < 0) return;
    passos.passo(++feitos);
    const qint64 k = indiceMembro(caixabytes::f64(p + kOffHisMembro), maior);
    if (k < 0) return;
    somas.juntar(k, balde, caixabytes::f64(p + kOffHisDevido), caixabytes::f64(p + kOffHisPago));
  });
}

// The history in text, every line within the bound; read in chunks, one line at a time.
void lerTexto(const QString& pasta, const balanco::EsquemaPeriodos& esquema, qint64 maior, Somas& somas,
              Passos& passos) {
  passos.fase(plat::readCounterVariant(CaminhoSocios(pasta, kFicheiroRegistosTexto)));
  QFile f(CaminhoSocios(pasta, kFicheiroHistoricoTexto));
  if (!f.open(QIODevice::ReadOnly)) return;
  double feitos = 0;
  Baldes baldes(esquema);
  auto linha = [&](QByteArrayView l) {
    if (l.endsWith('\r')) l.chop(1);
    if (aparado(l).isEmpty()) return;
    const CamposLinha e = lerCampos(l);
    const int balde = baldes.balde(serialDoCampo(e.data));
    if (balde < 0) return;
    passos.passo(++feitos);
    const qint64 k = indiceMembro(e.membro, maior);
    if (k < 0) return;
    somas.juntar(k, balde, e.devido, e.pago);
  };
  constexpr qint64 kBloco = qint64(1) << 20;
  QByteArray resto;
  QByteArray bloco(kBloco, Qt::Uninitialized);
  for (;;) {
    const qint64 n = f.read(bloco.data(), kBloco);
    if (n <= 0) break;
    QByteArrayView v(bloco.constData(), n);
    qsizetype fim;
    while ((fim = v.indexOf('\n')) >= 0) {
      if (resto.isEmpty()) {
        linha(v.first(fim));
      } else {
        resto.append(v.first(fim));
        linha(resto);
        resto.clear();
      }
      v = v.sliced(fim + 1);
    }
    resto.append(v);
  }
  linha(resto);
}

}  // namespace

LinhaFerHis LerLinhaFerHis(QByteArrayView s) {
  const CamposLinha c = lerCampos(s);
  return {QString::fromLatin1(c.data.data(), c.data.size()), c.membro, c.devido, c.pago};
}

QString PastaSocios() {
  const plat::RecordFile f(QString::fromLatin1(kFicheiroLocalFer), kRegLocalFer.length(), plat::RecordFile::ReadOnly);
  if (!f.isOpen()) return {};
  return f.read(kRegLocalFer, 1).Pasta;  // trailing blanks dropped, leading ones kept
}

QString CaminhoSocios(const QString& pasta, const char* ficheiro) {
  return plat::resolvePath(pasta + QLatin1Char('\\') + QLatin1String(ficheiro));
}

QString CriarLocalFer() {
  const QString nome = QString::fromLatin1(kFicheiroLocalFer);
  // Any file there, readable or not, is the user's: never written over.
  if (QFileInfo::exists(plat::resolvePath(nome))) return {};
  return plat::writeRecordText(nome, kRegLocalFer, 1, RegLocalFer{});
}

std::vector<double> LinhaSocios(const balanco::EsquemaPeriodos& esquema, Historico historico,
                                const balanco::ProgressoBalanco& progresso, QString* erro) {
  if (erro) erro->clear();
  const int baldes = std::max(1, esquema.baldes());
  std::vector<double> linha(size_t(baldes), 0.0);
  const QString pasta = PastaSocios();
  if (pasta.trimmed().isEmpty()) return linha;
  if (historico == Historico::Registos && !comum::VerificarPasta(pasta)) return linha;
  if (progresso.estado) progresso.estado(kEstadoSocios);
  Passos passos{progresso};

  // The member table: N of the product, but never past the member records there are,
  // as members past the end of "FerSave.dbf" never count.
  const plat::RecordView fichas(CaminhoSocios(pasta, kFicheiroFichas), kRegFerSave.length());
  bool lido = true;
  QString razao;
  const double n = plat::readCounterVariant(CaminhoSocios(pasta, kFicheiroCodigos), &lido, &razao);
  if (!lido) {
    // Not "no members": the caller tells it and shows no line.
    if (erro) *erro = plat::readFailureText(CaminhoSocios(pasta, kFicheiroCodigos), razao);
    return linha;
  }
  const qint64 registos = fichas.isOpen() ? fichas.count() : 0;
  const double ate = std::floor(n);
  const qint64 maior = !(ate > 0) ? 0 : ate < double(registos) ? qint64(ate) : registos;
  Somas somas(maior, baldes);

  if (historico == Historico::Registos) {
    passos.fase(double(maior));  // the table set to zero, a step per member
    for (qint64 i = 1; i <= maior; ++i) passos.passo(double(i));
    lerRegistos(pasta, esquema, maior, somas, passos);
  } else {
    lerTexto(pasta, esquema, maior, somas, passos);
  }

  passos.fase(double(maior));
  fichas.forEach([&](qint64 i, const char* p) {
    if (i > maior) return false;
    const bool conta = qFromLittleEndian<qint16>(p + kOffFichaEstado) == 0 &&
                       caixabytes::f64(p + kOffFichaMembro) > 0 &&
                       plat::isNumeric(textoGuardado(p + kOffFichaCampo, kLargCampo));
    if (conta) somas.somarA(linha, i);
    passos.passo(double(i));
    return true;
  });
  return linha;
}

}  // namespace socios
