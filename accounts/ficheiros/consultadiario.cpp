#include "accounts/ficheiros/consultadiario.h"

#include <QCollator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>
#include <stdexcept>

#include "accounts/ficheiros/contas.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "common/datas.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/linhagrelha.h"
#include "platform/locale.h"
#include "platform/recordbytes.h"
#include "platform/recordfile.h"

namespace contas {

namespace {

constexpr int kLen = kRegDiario.length();
constexpr int kOffReg = plat::offsetOf(kRegDiario, "NumRegisto"), kOffData = plat::offsetOf(kRegDiario, "Data"),
              kOffCodInt = plat::offsetOf(kRegDiario, "CodInt"), kOffCodigo = plat::offsetOf(kRegDiario, "Codigo"),
              kOffTipo = plat::offsetOf(kRegDiario, "TipoDocumento"),
              kOffNumDoc = plat::offsetOf(kRegDiario, "NumDocumento"),
              kOffReceita = plat::offsetOf(kRegDiario, "Receita"), kOffDespesa = plat::offsetOf(kRegDiario, "Despesa"),
              kOffHist = plat::offsetOf(kRegDiario, "Historico"),
              kOffLigCaixa = plat::offsetOf(kRegDiario, "LigacaoCaixa"),
              kOffLigBanco = plat::offsetOf(kRegDiario, "LigacaoBanco"),
              kOffEstado = plat::offsetOf(kRegDiario, "Estado");
constexpr int kLargData = plat::widthOf(kRegDiario, "Data"), kLargCodigo = plat::widthOf(kRegDiario, "Codigo"),
              kLargHist = plat::widthOf(kRegDiario, "Historico"), kLargNumDoc = plat::widthOf(kRegDiario, "NumDocumento");
// The linked cash and bank movements' dates are compared with the diary's byte for byte.
static_assert(plat::widthOf(caixa::kRegCaxHis, "Data") == kLargData && plat::widthOf(banco::kRegMovBancario, "Data Mov.") == kLargData);

using plat::campoLE;

// Bytes of a fixed text without the blanks (and NULs) around it.
std::pair<const char*, int> aparar(const char* p, int n) {
  int a = 0;
  while (a < n && (p[a] == ' ' || p[a] == '\0')) ++a;
  while (n > a && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  return {p + a, n - a};
}

bool branco(char c) { return c == ' ' || c == '\0'; }

// Day serial of a stored date: the usual "dd-mm-yyyy" straight from the bytes, anything
// else through the general date reading.
std::optional<int> serialDe(const char* p) {
  auto dig = [&](int i) { return p[i] >= '0' && p[i] <= '9'; };
  if (dig(0) && dig(1) && p[2] == '-' && dig(3) && dig(4) && p[5] == '-' && dig(6) && dig(7) && dig(8) && dig(9)) {
    const int d = (p[0] - '0') * 10 + (p[1] - '0');
    const int m = (p[3] - '0') * 10 + (p[4] - '0');
    const int y = (p[6] - '0') * 1000 + (p[7] - '0') * 100 + (p[8] - '0') * 10 + (p[9] - '0');
    return plat::dateSerial(y, m, d);
  }
  return plat::dateTextSerial(plat::cp1252::decode(p, kLargData));
}

// --- account range ---------------------------------------------------------------------

// A fixed field of `largura` bytes, less the blanks and NULs around it, decoded, against
// the characters of b: -1, 0 or 1 as QString::compare gives. The trailing blanks are
// only looked for where the comparison gets to them.
int compararCampo(const char* p, int largura, const char16_t* b, qsizetype m) {
  int a = 0;
  while (a < largura && branco(p[a])) ++a;
  p += a;
  largura -= a;
  for (qsizetype i = 0;; ++i) {
    const bool fimCampo = i >= largura || (branco(p[i]) && std::all_of(p + i, p + largura, branco));
    if (fimCampo) return i < m ? -1 : 0;
    if (i >= m) return 1;
    const char16_t c = plat::cp1252::toUnicode(static_cast<unsigned char>(p[i]));
    if (c != b[i]) return c < b[i] ? -1 : 1;
  }
}

bool ascii(const char* p, qsizetype n) {
  return std::all_of(p, p + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The account bounds as the test compares them. A code of plain ASCII is compared with
// the bounds' single-byte form while that is ASCII too, any other as decoded text with
// the bounds as typed; the two differ only where a bound holds a character the code page
// lacks (stored as '?').
struct ChavesConta {
  std::u16string deBytes, ateBytes;  // the single-byte form, widened
  const QString* de = nullptr;
  const QString* ate = nullptr;
  bool bytesAscii = false;  // both single-byte forms are ASCII
  bool iguais = false;      // ... and equal to the bounds as typed
  explicit ChavesConta(const FiltroDiario& f)
      : de(&f.contaDe), ate(&f.contaAte), deB(&f.contaDeBytes), ateB(&f.contaAteBytes) {
    const QByteArray& d = f.contaDeBytes;
    const QByteArray& t = f.contaAteBytes;
    bytesAscii = ascii(d.constData(), d.size()) && ascii(t.constData(), t.size());
    deBytes.assign(d.begin(), d.end());
    ateBytes.assign(t.begin(), t.end());
    iguais = bytesAscii && QStringView(deBytes) == f.contaDe && QStringView(ateBytes) == f.contaAte;
    // A code that starts before the lower bound's first character, or after the upper
    // one's (or any code but the empty one when the upper bound is empty), is out.
    rapido = !bytesAscii || iguais;
    primeiroDe = f.contaDe.isEmpty() ? 0 : f.contaDe.front().unicode();
    primeiroAte = f.contaAte.isEmpty() ? 0 : f.contaAte.front().unicode();
    // Every text between two bounds begins with what the bounds have in common ("611"
    // of "611" and "611z"): a code without it is out before any comparison.
    if (iguais)
      while (prefixo < kLargCodigo && prefixo < d.size() && prefixo < t.size() && d[prefixo] == t[prefixo]) ++prefixo;
    std::memcpy(prefixoBytes, d.constData(), size_t(prefixo));
  }
  bool rapido = false;
  char16_t primeiroDe = 0, primeiroAte = 0;
  qsizetype prefixo = 0;
  bool passa(const char* p) const { return iguais ? passaBytes(p) : passaTexto(p); }

 private:
  bool passaTexto(const char* p) const {
    // Most codes differ from the bounds in their first character.
    if (rapido && !branco(p[0])) {
      const char16_t c = plat::cp1252::toUnicode(static_cast<unsigned char>(p[0]));
      if (c < primeiroDe || c > primeiroAte) return false;
    }
    const char16_t *bd = reinterpret_cast<const char16_t*>(de->utf16()), *ba = reinterpret_cast<const char16_t*>(ate->utf16());
    qsizetype nd = de->size(), na = ate->size();
    if (bytesAscii && ascii(p, kLargCodigo)) {
      bd = deBytes.data();
      ba = ateBytes.data();
      nd = qsizetype(deBytes.size());
      na = qsizetype(ateBytes.size());
    }
    return compararCampo(p, kLargCodigo, bd, nd) >= 0 && compararCampo(p, kLargCodigo, ba, na) <= 0;
  }
  // Bounds of plain ASCII as typed: the code's bytes order as its characters do, a byte
  // of 0x80 or more standing for a character past every ASCII one.
  static int compararBytes(const unsigned char* c, int n, const QByteArray& b) {
    const int m = int(b.size());
    for (int i = 0, k = std::min(n, m); i < k; ++i)
      if (c[i] != static_cast<unsigned char>(b[i])) return c[i] < static_cast<unsigned char>(b[i]) ? -1 : 1;
    return n < m ? -1 : (n > m ? 1 : 0);
  }
  bool passaBytes(const char* p) const {
    const auto* c = reinterpret_cast<const unsigned char*>(p);
    int a = 0;
    while (a < kLargCodigo && branco(p[a])) ++a;
    if (kLargCodigo - a < prefixo) return false;
    for (qsizetype i = 0; i < prefixo; ++i)
      if (c[a + i] != static_cast<unsigned char>(prefixoBytes[i])) return false;
    int n = kLargCodigo;
    while (n > a && branco(p[n - 1])) --n;
    return compararBytes(c + a, n - a, *deB) >= 0 && compararBytes(c + a, n - a, *ateB) <= 0;
  }
  const QByteArray* deB = nullptr;
  const QByteArray* ateB = nullptr;
  char prefixoBytes[kLargCodigo] = {};
};

// --- history range ---------------------------------------------------------------------

// Place of a character in the collation of the locales with the common Latin order, where
// blanks, digits and letters (case aside) sort in this order by their codes alone and
// join no other character; -1 for any other character.
int lugarSimples(char16_t c) {
  if (c == u' ') return 0;
  if (c >= u'0' && c <= u'9') return 1 + (c - u'0');
  if (c >= u'A' && c <= u'Z') return 11 + (c - u'A');
  if (c >= u'a' && c <= u'z') return 11 + (c - u'a');
  return -1;
}

struct Colacao {
  QCollator collator;
  bool ordemSimples = false;  // lugarSimples gives this collation's order
};

// Whether the collator orders texts of blanks, digits and letters as lugarSimples does:
// the known Latin order of the languages trusted here, checked on every text of up to
// two such characters (and some with an inner blank), so a locale that joins two letters
// into one (as some sort "ch" or "aa") is caught.
bool verificarOrdemSimples(const QCollator& c) {
  const QLocale::Language l = c.locale().language();
  if (l != QLocale::Portuguese && l != QLocale::English && l != QLocale::C) return false;
  QStringList textos{QString()};
  QString simbolos;
  for (char16_t x = 0; x < 128; ++x)
    if (lugarSimples(x) > 0 && !(x >= u'a' && x <= u'z')) simbolos += QChar(x);
  for (QChar a : simbolos) {
    textos << QString(a);
    for (QChar b : simbolos) textos << QString(a) + b;
    textos << QString(a) + u' ' + u'0' << QString(a) + u' ' + u'Z';
  }
  // lugarSimples order, then by length: the order a text of them must have.
  auto chave = [](const QString& s) {
    QList<int> k;
    for (QChar ch : s) k << lugarSimples(ch.unicode());
    return k;
  };
  std::sort(textos.begin(), textos.end(), [&](const QString& a, const QString& b) { return chave(a) < chave(b); });
  for (qsizetype i = 1; i < textos.size(); ++i)
    if (c.compare(textos[i - 1], textos[i]) >= 0 || c.compare(textos[i], textos[i - 1]) <= 0) return false;
  return true;
}

const Colacao& colacao() {
  static thread_local Colacao c = [] {
    Colacao k{QCollator(plat::locale())};
    k.collator.setCaseSensitivity(Qt::CaseInsensitive);
    k.ordemSimples = verificarOrdemSimples(k.collator);
    return k;
  }();
  return c;
}

// A history bound prepared once: its text, and the place of each of its characters.
struct LimiteHistorico {
  QString texto;  // trimmed and upper-cased, as the filter holds it
  std::vector<signed char> lugares;
  explicit LimiteHistorico(const QString& t) : texto(t) {
    for (QChar c : t) lugares.push_back(static_cast<signed char>(lugarSimples(c.unicode())));
  }
};

// The comparison of a stored history (the bytes without the blanks and NULs around them)
// with a bound in the locale's order, case aside, decided on the bytes where the answer
// cannot depend on the collation's particulars: up to the first difference every
// character is a blank, a digit or a letter, and so is either side of it (or one text
// ends there). Empty when only the locale's comparison can tell.
std::optional<int> compararRapido(const char* h, int n, const LimiteHistorico& b) {
  if (!colacao().ordemSimples) return std::nullopt;
  const int m = int(b.lugares.size());
  for (int i = 0;; ++i) {
    if (i == n) {
      if (i == m) return 0;
      if (b.lugares[size_t(i)] >= 0) return -1;
      return std::nullopt;
    }
    const int x = lugarSimples(char16_t(static_cast<unsigned char>(h[i])));
    if (x < 0) return std::nullopt;
    if (i == m) return 1;
    const int y = b.lugares[size_t(i)];
    if (y < 0) return std::nullopt;
    if (x != y) return x < y ? -1 : 1;
  }
}

int compararExato(const char* h, int n, const LimiteHistorico& b) {
  return CompararTextoLocal(plat::cp1252::decode(h, n).toUpper(), b.texto);
}

struct ChavesHistorico {
  LimiteHistorico de, ate;
  explicit ChavesHistorico(const FiltroDiario& f) : de(f.historicoDe), ate(f.historicoAte) {}
  bool passa(const char* p) const {
    auto [h, n] = aparar(p, kLargHist);
    // No text sorts before the empty one.
    if (!de.texto.isEmpty()) {
      const std::optional<int> c = compararRapido(h, n, de);
      if ((c ? *c : compararExato(h, n, de)) < 0) return false;
    }
    const std::optional<int> c = compararRapido(h, n, ate);
    return (c ? *c : compararExato(h, n, ate)) <= 0;
  }
};

}  // namespace

std::optional<int> CompararHistoricoRapido(QByteArrayView historico, const QString& limite) {
  auto [h, n] = aparar(historico.data(), int(historico.size()));
  return compararRapido(h, n, LimiteHistorico(limite));
}

int CompararTextoLocal(const QString& a, const QString& b) {
  const int c = colacao().collator.compare(a, b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

FiltroDiario MontarFiltroDiario(const CamposFiltroDiario& c, ModoDiario modo) {
  FiltroDiario f;
  f.modo = modo;
  f.registoDe = plat::parseNumber(c.registoDe);
  f.registoAte = plat::parseNumber(c.registoAte);
  f.dataDe = comum::ValorData(c.desde);
  f.dataAte = comum::ValorData(c.ate);
  // "01-01-0100" is the valid listing's way of saying "from the first movement".
  if (modo == ModoDiario::Validos && c.desde == QLatin1String("01-01-0100")) f.dataDe = -999999;
  f.contaDe = c.contaDe;
  f.contaAte = c.contaAte;
  f.contaDeBytes = plat::cp1252::encode(c.contaDe);
  f.contaAteBytes = plat::cp1252::encode(c.contaAte);
  f.historicoDe = c.historicoDe.trimmed().toUpper();
  f.historicoAte = c.historicoAte.trimmed().toUpper();
  f.tipoDe = c.docDe + 1;
  f.tipoAte = c.docAte + 1;
  return f;
}

namespace {

// The tests of the query, prepared once; each on one record's bytes.
struct Testes {
  const FiltroDiario& f;
  ChavesConta conta;
  ChavesHistorico historico;
  explicit Testes(const FiltroDiario& filtro) : f(filtro), conta(filtro), historico(filtro) {}
  mutable char ultimaData_[kLargData] = {};
  mutable std::optional<int> ultimoSerial_;
  mutable bool temData_ = false;

  // Every test (they only combine by "and": the account first, which a query of one
  // account fails on most records, then the cheapest); the date serial is handed back
  // for the sort.
  bool passa(const char* p, std::optional<int>& serial) const {
    const bool validos = f.modo == ModoDiario::Validos;
    if (!conta.passa(p + kOffCodigo)) return false;
    if (campoLE<float>(p + kOffEstado) != (validos ? kMovimentoValido : kMovimentoAnulado)) return false;
    const double reg = campoLE<double>(p + kOffReg);
    if (validos ? !(reg >= f.registoDe && reg <= f.registoAte) : !(reg > 0)) return false;
    const float tipo = campoLE<float>(p + kOffTipo);
    if (!(tipo >= f.tipoDe && tipo <= f.tipoAte)) return false;
    // A diary in date order holds runs of records of one day: their date is read once.
    if (!temData_ || std::memcmp(ultimaData_, p + kOffData, kLargData) != 0) {
      std::memcpy(ultimaData_, p + kOffData, kLargData);
      ultimoSerial_ = serialDe(p + kOffData);
      temData_ = true;
    }
    serial = ultimoSerial_;
    // The valid listing lets a date that is no date through; the annulled one counts it 0.
    if (serial || !validos) {
      const double v = serial ? *serial : 0;
      if (!(v >= f.dataDe && v <= f.dataAte)) return false;
    }
    return historico.passa(p + kOffHist);
  }
};

}  // namespace

bool PassaFiltroDiario(const RegDiario& m, const FiltroDiario& f) {
  const QByteArray b = kRegDiario.encode(m);
  std::optional<int> s;
  return Testes(f).passa(b.constData(), s);
}

const char* ConsultaDiario::registo(size_t i) const {
  if (i >= linhas.size() || !diario) return nullptr;
  return diario->record(linhas[i].indice + 1);
}

RegDiario ConsultaDiario::movimento(size_t i) const {
  const char* p = registo(i);
  return p ? kRegDiario.decode(p) : RegDiario{};
}

QString ConsultaDiario::erroLeitura() const {
  if (!erro.isEmpty()) return erro;
  return diario ? diario->errorString() : QString();
}

ConsultaDiario ConsultarDiario(const QByteArray& diario, const FiltroDiario& f) {
  return ConsultarDiario(std::make_shared<const plat::RecordView>(diario, kLen), f);
}

ConsultaDiario ConsultarDiario(std::shared_ptr<const plat::RecordView> diario, const FiltroDiario& f) {
  ConsultaDiario res;
  res.diario = std::move(diario);
  plat::VetorGrande<MovimentoListado>& out = res.linhas;
  const Testes testes(f);
  // The listed records are copied as the scan passes them and the rows decode from the
  // copy: the diary is read once, and a file cut short later (under a mapped view, a bus
  // error) no longer reaches them. The copy first has room for a listing of a few
  // accounts or months, so such a query of a large diary never asks for room for all of
  // it; past that room it takes room for every record once, then is cut to what was listed.
  constexpr size_t kPrimeiros = size_t(1) << 16;
  const size_t registos = size_t(res.diario->count());
  size_t capacidade = std::min(registos, kPrimeiros) * size_t(kLen);
  out.reserve(std::min(registos, kPrimeiros));
  plat::BlocoGrande copia;
  size_t copiados = 0;
  auto reservar = [&](size_t bytes) {
    plat::BlocoGrande maior(static_cast<char*>(plat::alocarGrande(bytes)));
    if (!maior) throw std::bad_alloc();
    if (copiados > 0) std::memcpy(maior.get(), copia.get(), copiados);
    copia = std::move(maior);
    capacidade = bytes;
  };
  if (capacidade > 0) reservar(capacidade);
  const bool lido = res.diario->forEach([&](qint64, const char* p) {
    std::optional<int> s;
    if (!testes.passa(p, s)) return;
    if (copiados + kLen > capacidade) {
      if (capacidade >= registos * size_t(kLen)) return;  // the view never holds more than its count
      reservar(registos * size_t(kLen));
      out.reserve(registos);
    }
    std::memcpy(copia.get() + copiados, p, kLen);
    copiados += kLen;
    MovimentoListado l;
    l.indice = qint64(out.size());  // row k of the scan is record k of the copy
    l.numRegisto = campoLE<double>(p + kOffReg);
    l.dataValida = s.has_value();
    l.serial = s ? *s : 0;
    l.receita = plat::Currency::fromRaw(campoLE<qint64>(p + kOffReceita));
    l.despesa = plat::Currency::fromRaw(campoLE<qint64>(p + kOffDespesa));
    out.push_back(l);
  });
  if (!lido) res.erro = res.diario->errorString();
  // A short listing gives back the room of the records it did not list.
  if (copia && copiados < capacidade / 2) {
    plat::BlocoGrande justa(static_cast<char*>(plat::alocarGrande(copiados)));
    if (justa) {
      std::memcpy(justa.get(), copia.get(), copiados);
      copia = std::move(justa);
    }
  }
  if (out.size() < out.capacity() / 2) out.shrink_to_fit();
  res.diario = std::make_shared<const plat::RecordView>(std::move(copia), copiados, kLen);
  const auto antes = [](const MovimentoListado& a, const MovimentoListado& b) {
    if (a.dataValida != b.dataValida) return a.dataValida;
    return a.serial < b.serial;
  };
  // A diary is mostly written in date order: then there is nothing to sort.
  if (!std::is_sorted(out.begin(), out.end(), antes)) std::stable_sort(out.begin(), out.end(), antes);
  return res;
}

plat::VetorGrande<plat::Currency> SaldosAcumulados(std::span<const MovimentoListado> linhas) {
  plat::VetorGrande<plat::Currency> out;
  out.reserve(linhas.size());
  plat::Currency soma;
  for (const auto& l : linhas) {
    soma += l.receita - l.despesa;
    out.push_back(soma);
  }
  return out;
}

TotaisDiario SomarDiario(std::span<const MovimentoListado> linhas) {
  TotaisDiario t;
  for (const auto& l : linhas) {
    t.receitas += l.receita;
    t.despesas += l.despesa;
  }
  return t;
}

namespace {

// Decimal digits of v appended to out.
void juntarInteiro(QString& out, qint64 v) {
  char buf[24];
  int n = 0;
  quint64 a = v < 0 ? quint64(-(v + 1)) + 1 : quint64(v);  // the most negative value cannot be negated
  do {
    buf[n++] = char('0' + a % 10);
    a /= 10;
  } while (a != 0);
  if (v < 0) buf[n++] = '-';
  std::reverse(buf, buf + n);
  out.append(QLatin1StringView(buf, n));
}

// An amount in cents, half away from zero, as "###,##0.00" (grupos) or "0.00" writes it,
// straight from the fixed-point value.
void juntarCentimos(QString& out, plat::Currency v, bool grupos) {
  const qint64 raw = v.raw;
  const bool negativo = raw < 0;
  // |raw| / 100 rounded half away from zero; the most negative value cannot be negated.
  const quint64 a = negativo ? quint64(-(raw + 1)) + 1 : quint64(raw);
  const quint64 centimos = (a + 50) / 100;
  if (centimos == 0) {  // no "-0,00"
    out += QLatin1Char('0');
    out += plat::decimalSeparator();
    out += QLatin1String("00");
    return;
  }
  char inteiros[24];
  int n = 0;
  for (quint64 x = centimos / 100; n == 0 || x != 0; x /= 10) inteiros[n++] = char('0' + x % 10);
  // The separators need not be Latin-1: the text is made in UTF-16 and appended once.
  char16_t t[48];
  int k = 0;
  if (negativo) t[k++] = u'-';
  const char16_t grupo = plat::groupSeparator().unicode();
  for (int i = n - 1; i >= 0; --i) {
    t[k++] = char16_t(inteiros[i]);
    if (grupos && i > 0 && i % 3 == 0) t[k++] = grupo;
  }
  t[k++] = plat::decimalSeparator().unicode();
  const int c = int(centimos % 100);
  t[k++] = char16_t('0' + c / 10);
  t[k++] = char16_t('0' + c % 10);
  out.append(QStringView(t, k));
}

void juntarNumeroSimples(QString& out, double v) {
  if (std::abs(v) < 1e15 && v == std::floor(v)) juntarInteiro(out, qint64(v));
  else out += plat::Format(v, QString());
}

void juntarNumeroSimples(QString& out, plat::Currency v) {
  if (v.raw % 10000 == 0) juntarInteiro(out, v.raw / 10000);
  else out += plat::Format(v.toDouble(), QString());
}

// A stored text appended as the record decoding reads it (without the trailing blanks and
// NULs), then trimmed of white space at both ends when `aparar`, as QString::trimmed does.
void juntarTexto(QString& out, const char* p, int largura, bool aparar) {
  int n = largura;
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  const qsizetype inicio = out.size();
  plat::cp1252::appendDecoded(out, p, n);
  if (!aparar) return;
  qsizetype fim = out.size();
  while (fim > inicio && out.at(fim - 1).isSpace()) --fim;
  out.truncate(fim);
  qsizetype i = inicio;
  while (i < fim && out.at(i).isSpace()) ++i;
  if (i > inicio) out.remove(inicio, i - inicio);
}

}  // namespace

// --- link check -------------------------------------------------------------------------

namespace {

// The checks with the dates already compared.
MarcaLigacao marcaCaixa(bool mesmaData, plat::Currency valor, double valorCaixa, float sit) {
  MarcaLigacao m;
  // Amounts are compared at the diary's precision: the cash amounts are floating point.
  // An amount no currency can hold matches nothing.
  if (!mesmaData || !plat::Currency::fits(valorCaixa) || plat::Currency::fromDouble(valorCaixa) != valor) return m;
  if (sit == caixa::kCaixaValido) m = {11, kCorVerde, false};
  else if (sit == caixa::kCaixaAnulado) m = {11, kCorVermelho, true};
  return m;
}

MarcaLigacao marcaBanco(bool mesmaData, plat::Currency valor, double valorBanco, float sit) {
  const bool mesmoValor = plat::Currency::fits(valorBanco) && plat::Currency::fromDouble(valorBanco) == valor;
  if (!mesmaData && !mesmoValor) return {};
  if (sit == banco::kMovBancarioValido) {
    if (mesmaData && mesmoValor) return {12, kCorVerde, false};
    return {mesmaData ? 9 : 1, kCorVerde, false};
  }
  if (sit == banco::kMovBancarioAnulado) {
    if (mesmaData && mesmoValor) return {12, kCorVermelho, false};
    return {mesmaData ? 9 : 1, kCorVermelho, true};
  }
  return {};
}

// Two stored dates read alike (the decoding drops trailing blanks and NULs and is
// one-to-one on the rest).
bool mesmaDataBytes(const char* a, const char* b) {
  if (std::memcmp(a, b, size_t(kLargData)) == 0) return true;  // mostly
  int n = kLargData, m = kLargData;
  while (n > 0 && (a[n - 1] == ' ' || a[n - 1] == '\0')) --n;
  while (m > 0 && (b[m - 1] == ' ' || b[m - 1] == '\0')) --m;
  return n == m && std::memcmp(a, b, size_t(n)) == 0;
}

}  // namespace

MarcaLigacao MarcaCaixa(const QString& data, plat::Currency valor, const caixa::RegCaxHis& c) {
  return marcaCaixa(c.Data == data, valor, c.valor(), c.Sit);
}

MarcaLigacao MarcaBanco(const QString& data, plat::Currency valor, const banco::RegMovBancario& b) {
  return marcaBanco(b.DataMov == data, valor, b.valor(), b.sit);
}

LigacoesDiario LigacoesDiario::ler() {
  return LigacoesDiario(plat::openRecordView(QString::fromLatin1(caixa::kFicheiroCaixa), caixa::kRegCaxHis.length()),
                        plat::openRecordView(QString::fromLatin1(banco::kFicheiroMovBancarios), banco::kRegMovBancario.length()));
}

LigacoesDiario::LigacoesDiario(const QByteArray& caixa, const QByteArray& banco)
    : caixa_(std::make_shared<const plat::RecordView>(caixa, caixa::kRegCaxHis.length())),
      banco_(std::make_shared<const plat::RecordView>(banco, banco::kRegMovBancario.length())) {}

std::vector<MarcaLigacao> LigacoesDiario::marcas(const RegDiario& m) const {
  MarcaLigacao k[2];
  const int n = marcas(nullptr, &m.Data, m.Receita - m.Despesa, m.LigacaoCaixa, m.LigacaoBanco, k);
  return std::vector<MarcaLigacao>(k, k + n);
}

int LigacoesDiario::marcas(const char* registo, MarcaLigacao out[2]) const {
  const plat::Currency valor = plat::Currency::fromRaw(plat::campoLE<qint64>(registo + kOffReceita)) -
                               plat::Currency::fromRaw(plat::campoLE<qint64>(registo + kOffDespesa));
  return marcas(registo + kOffData, nullptr, valor, plat::campoLE<double>(registo + kOffLigCaixa),
                plat::campoLE<double>(registo + kOffLigBanco), out);
}

int LigacoesDiario::marcas(const char* dataBytes, const QString* data, plat::Currency valor, double ligCaixa,
                           double ligBanco, MarcaLigacao out[2]) const {
  // Only the fields the checks read are taken from the linked records.
  constexpr int oData = plat::offsetOf(caixa::kRegCaxHis, "Data"), oEnt = plat::offsetOf(caixa::kRegCaxHis, "VEnt"),
                oSai = plat::offsetOf(caixa::kRegCaxHis, "VSai"), oSit = plat::offsetOf(caixa::kRegCaxHis, "Sit");
  constexpr int bData = plat::offsetOf(banco::kRegMovBancario, "Data Mov."), bDeb = plat::offsetOf(banco::kRegMovBancario, "Deb"),
                bCre = plat::offsetOf(banco::kRegMovBancario, "Cre"), bSit = plat::offsetOf(banco::kRegMovBancario, "sit");
  auto mesmaData = [&](const char* p) {
    if (dataBytes) return mesmaDataBytes(dataBytes, p);
    QString t;
    juntarTexto(t, p, kLargData, false);
    return t == *data;
  };
  int n = 0;
  const char* p = nullptr;
  if (const qint32 c = caixa::NumeroRegistoCaixa(ligCaixa); c > 0 && caixa_ && (p = caixa_->record(c))) {
    const MarcaLigacao k =
        marcaCaixa(mesmaData(p + oData), valor, plat::campoLE<double>(p + oEnt) - plat::campoLE<double>(p + oSai), plat::campoLE<float>(p + oSit));
    if (k.coluna >= 0) out[n++] = k;
  }
  if (const qint32 b = banco::NumeroRegistoBanco(ligBanco); b > 0 && banco_ && (p = banco_->record(b))) {
    const MarcaLigacao k =
        marcaBanco(mesmaData(p + bData), valor, plat::campoLE<double>(p + bDeb) - plat::campoLE<double>(p + bCre), plat::campoLE<float>(p + bSit));
    if (k.coluna >= 0) out[n++] = k;
  }
  return n;
}

// --- grid rows --------------------------------------------------------------------------

QString TextoValor(plat::Currency v) {
  QString s;
  juntarCentimos(s, v, true);
  return s;
}
QString TextoTotal(plat::Currency v) {
  QString s;
  juntarCentimos(s, v, false);
  return s;
}
QString TextoNumeroSimples(double v) {
  QString s;
  juntarNumeroSimples(s, v);
  return s;
}
QString TextoNumeroSimples(plat::Currency v) {
  QString s;
  juntarNumeroSimples(s, v);
  return s;
}

std::vector<QString> NomesContas() {
  std::vector<QString> out;
  plat::scanRecords(QString::fromLatin1(kFicheiroContas), kRegConta,
                    [&](qint64, const RegConta& c) { out.push_back(c.Designacao.trimmed()); });
  return out;
}

QStringList CelulasMovimento(const RegDiario& m, const MovimentoListado& l, plat::Currency saldo,
                             const std::vector<QString>& nomes, const QStringList& tipos, ModoDiario modo) {
  QStringList c;
  c.reserve(15);
  c << TextoNumeroSimples(m.NumRegisto) << m.Data << m.Codigo.trimmed();
  const qint32 r = NumeroRegistoConta(m.CodInt);
  c << (r > 0 && r <= qint32(nomes.size()) ? nomes[size_t(r - 1)] : QString());
  c << m.Historico.trimmed();
  const int pos = PosicaoDoTipo(m.TipoDocumento, int(tipos.size()));
  c << (pos >= 0 ? tipos[pos] : QString());
  c << m.NumDocumento.trimmed() << TextoValor(m.Receita) << TextoValor(m.Despesa) << TextoValor(saldo);
  // The date key: the day serial, or the text itself when it is no date.
  c << (l.dataValida ? QString::number(l.serial) : m.Data);
  if (modo == ModoDiario::Validos)
    c << TextoNumeroSimples(m.LigacaoCaixa) << TextoNumeroSimples(m.LigacaoBanco)
      << TextoNumeroSimples(m.Receita) << TextoNumeroSimples(m.Despesa);
  return c;
}

void JuntarCelulaMovimento(QString& t, int coluna, const char* p, const MovimentoListado& l, plat::Currency saldo,
                           const std::vector<QString>& nomes, const QStringList& tipos, ModoDiario modo) {
  switch (coluna) {
    case 0: juntarNumeroSimples(t, campoLE<double>(p + kOffReg)); break;
    case 1: juntarTexto(t, p + kOffData, kLargData, false); break;
    case 2: juntarTexto(t, p + kOffCodigo, kLargCodigo, true); break;
    case 3:
      if (const qint32 r = NumeroRegistoConta(campoLE<double>(p + kOffCodInt)); r > 0 && r <= qint32(nomes.size()))
        t += nomes[size_t(r - 1)];
      break;
    case 4: juntarTexto(t, p + kOffHist, kLargHist, true); break;
    case 5:
      if (const int pos = PosicaoDoTipo(campoLE<float>(p + kOffTipo), int(tipos.size())); pos >= 0) t += tipos[pos];
      break;
    case 6: juntarTexto(t, p + kOffNumDoc, kLargNumDoc, true); break;
    case 7: juntarCentimos(t, plat::Currency::fromRaw(campoLE<qint64>(p + kOffReceita)), true); break;
    case 8: juntarCentimos(t, plat::Currency::fromRaw(campoLE<qint64>(p + kOffDespesa)), true); break;
    case 9: juntarCentimos(t, saldo, true); break;
    case 10:
      // The date key: the day serial, or the text itself when it is no date.
      if (l.dataValida) juntarInteiro(t, l.serial);
      else juntarTexto(t, p + kOffData, kLargData, false);
      break;
    default:
      if (modo != ModoDiario::Validos) break;
      if (coluna == 11) juntarNumeroSimples(t, campoLE<double>(p + kOffLigCaixa));
      else if (coluna == 12) juntarNumeroSimples(t, campoLE<double>(p + kOffLigBanco));
      else if (coluna == 13) juntarNumeroSimples(t, plat::Currency::fromRaw(campoLE<qint64>(p + kOffReceita)));
      else if (coluna == 14) juntarNumeroSimples(t, plat::Currency::fromRaw(campoLE<qint64>(p + kOffDespesa)));
      break;
  }
}

void LinhaMovimento(plat::LinhaGrelha& linha, const char* p, const MovimentoListado& l, plat::Currency saldo,
                    const std::vector<QString>& nomes, const QStringList& tipos, ModoDiario modo) {
  linha.limpar();
  const int colunas = modo == ModoDiario::Validos ? 15 : 11;
  for (int k = 0; k < colunas; ++k) {
    JuntarCelulaMovimento(linha.texto(), k, p, l, saldo, nomes, tipos, modo);
    linha.fechar();
  }
}

MovimentoListado MovimentoDoRegisto(const char* p) {
  MovimentoListado l;
  l.numRegisto = campoLE<double>(p + kOffReg);
  const std::optional<int> s = serialDe(p + kOffData);
  l.dataValida = s.has_value();
  l.serial = s ? *s : 0;
  l.receita = plat::Currency::fromRaw(campoLE<qint64>(p + kOffReceita));
  l.despesa = plat::Currency::fromRaw(campoLE<qint64>(p + kOffDespesa));
  return l;
}

DadosGrelhaDiario LerDadosGrelhaDiario(const FiltroDiario& filtro) {
  DadosGrelhaDiario d;
  d.modo = filtro.modo;
  auto diario = plat::openRecordView(QString::fromLatin1(kFicheiroDiario), kRegDiario.length());
  if (diario->isOpen()) d.registosDiario = diario->count();
  d.consulta = ConsultarDiario(std::move(diario), filtro);
  d.nomes = NomesContas();
  if (filtro.modo == ModoDiario::Validos) d.ligacoes = LigacoesDiario::ler();
  d.saldos = SaldosAcumulados(d.consulta.linhas);
  return d;
}

// --- the listing kept as values -----------------------------------------------------------

namespace {
// The byte: bits 0-1 the cash mark (1 green, 2 red), bits 2-3 the bank mark's column (1 for
// 12, 2 for 1, 3 for 9), bit 4 a red bank mark.
constexpr int kColunasBanco[4] = {-1, 12, 1, 9};
}  // namespace

quint8 MarcasCompactas(const MarcaLigacao* marcas, int n) {
  quint8 b = 0;
  for (int k = 0; k < n; ++k) {
    const MarcaLigacao& m = marcas[k];
    const bool vermelho = m.cor == kCorVermelho;
    if (m.coluna == 11) b |= vermelho ? 2 : 1;
    else if (const int* c = std::find(kColunasBanco + 1, kColunasBanco + 4, m.coluna); c != kColunasBanco + 4)
      b |= quint8((c - kColunasBanco) << 2) | (vermelho ? 16 : 0);
  }
  return b;
}

quint32 CorDasMarcas(quint8 b, int coluna) {
  if (coluna == 11 && (b & 3)) return (b & 3) == 2 ? kCorVermelho : kCorVerde;
  if (const int c = (b >> 2) & 3; c && kColunasBanco[c] == coluna) return b & 16 ? kCorVermelho : kCorVerde;
  return 0;
}

namespace {

// The marks of a row into the list.
void marcar(ListaDiario& lista, const LigacoesDiario& ligacoes, const char* p) {
  MarcaLigacao m[2];
  const int n = ligacoes.marcas(p, m);
  for (int k = 0; k < n; ++k)
    if (m[k].revelar) lista.revelarLigacoes = true;
  lista.marcas.push_back(MarcasCompactas(m, n));
}

// The running balance in the list's order.
void somarSaldos(ListaDiario& lista) {
  lista.saldos.clear();
  lista.saldos.reserve(lista.valores.size());
  plat::Currency soma;
  for (const qint64 v : lista.valores) {
    soma += plat::Currency::fromRaw(v);
    lista.saldos.push_back(soma);
  }
}

}  // namespace

ListaDiario LerListaDiario(const FiltroDiario& f) {
  ListaDiario res;
  res.modo = f.modo;
  const bool validos = f.modo == ModoDiario::Validos;
  // Chunks that stay in the processor's cache while the tests and the marks read them.
  plat::RecordViewOptions trechos;
  trechos.chunkBytes = qint64(256) << 10;
  const auto leitura = std::make_shared<const plat::RecordView>(QString::fromLatin1(kFicheiroDiario), kLen, trechos);
  if (leitura->isOpen()) res.registosDiario = leitura->count();
  // A row keeps its record's place in 32 bits.
  if (leitura->count() > qint64(std::numeric_limits<quint32>::max())) {
    res.erro = QStringLiteral("O ficheiro tem registos a mais.");
    return res;
  }
  const Testes testes(f);
  const LigacoesDiario ligacoes = validos ? LigacoesDiario::ler() : LigacoesDiario();
  // Room for every record at once: only the pages the rows fill are ever touched, and a
  // list that grows by copying would touch twice as many. A short list is cut to its size.
  const size_t registos = size_t(std::max<qint64>(leitura->count(), 0));
  res.registos.reserve(registos);
  res.saldos.reserve(registos);
  if (validos) res.marcas.reserve(registos);
  bool ordenado = true, exacto = true;
  qint32 ultima = std::numeric_limits<qint32>::min();
  qint64 soma = 0;
  // A date that is no date sorts after every date.
  auto chaveData = [](const std::optional<int>& s) { return s ? qint32(*s) : std::numeric_limits<qint32>::max(); };
  const bool lido = leitura->forEach([&](qint64 n, const char* p) {
    std::optional<int> s;
    if (!testes.passa(p, s)) return;
    const qint32 chave = chaveData(s);
    if (chave < ultima) ordenado = false;
    ultima = chave;
    res.registos.push_back(quint32(n - 1));
    const plat::Currency receita = plat::Currency::fromRaw(campoLE<qint64>(p + kOffReceita));
    const plat::Currency despesa = plat::Currency::fromRaw(campoLE<qint64>(p + kOffDespesa));
    res.totais.receitas += receita;
    res.totais.despesas += despesa;
    // The balance in file order; while no sum leaves the currency's range, each row's
    // amount is the step from the balance before it.
    qint64 v;
    if (__builtin_sub_overflow(receita.raw, despesa.raw, &v) || __builtin_add_overflow(soma, v, &soma)) exacto = false;
    res.saldos.push_back(plat::Currency::fromRaw(soma));
    if (validos) marcar(res, ligacoes, p);
  });
  if (!lido) res.erro = leitura->errorString();
  auto ajustar = [](auto& v) {
    if (v.size() < v.capacity() / 2) v.shrink_to_fit();
  };
  ajustar(res.registos);
  ajustar(res.saldos);
  ajustar(res.marcas);
  // The rows read their records in place: the same file mapped, which a later rewrite
  // through a new file does not change.
  res.diario = leitura->mappedView();
  if (!res.diario) res.diario = leitura;
  if (ordenado && exacto) return res;
  // Out of date order, or past the currency's range: the amounts from the records, the rows
  // by date (equal dates in file order) and the balance added again as the currency adds.
  const char* bytes = res.diario->records();
  auto registo = [&](size_t i) {
    return bytes ? bytes + qint64(res.registos[i]) * kLen : res.diario->record(qint64(res.registos[i]) + 1);
  };
  res.valores.reserve(res.registos.size());
  for (size_t i = 0; i < res.registos.size(); ++i) {
    const char* p = registo(i);
    res.valores.push_back(p ? (plat::Currency::fromRaw(campoLE<qint64>(p + kOffReceita)) -
                               plat::Currency::fromRaw(campoLE<qint64>(p + kOffDespesa))).raw
                            : 0);
  }
  if (!ordenado) {
    std::vector<qint32> datas(res.registos.size());
    for (size_t i = 0; i < datas.size(); ++i) {
      const char* p = registo(i);
      datas[i] = p ? chaveData(serialDe(p + kOffData)) : std::numeric_limits<qint32>::max();
    }
    std::vector<quint32> ordem(res.registos.size());
    std::iota(ordem.begin(), ordem.end(), 0u);
    std::stable_sort(ordem.begin(), ordem.end(), [&](quint32 a, quint32 b) { return datas[a] < datas[b]; });
    auto reordenar = [&](auto& v) {
      std::remove_reference_t<decltype(v)> novo;
      novo.reserve(v.size());
      for (const quint32 i : ordem) novo.push_back(v[i]);
      v = std::move(novo);
    };
    reordenar(res.registos);
    reordenar(res.valores);
    if (validos) reordenar(res.marcas);
  }
  somarSaldos(res);
  return res;
}

ListaDiario ListaDeDados(const DadosGrelhaDiario& d) {
  ListaDiario res;
  res.modo = d.modo;
  res.diario = d.consulta.diario;
  res.erro = d.consulta.erroLeitura();
  res.registosDiario = d.registosDiario;
  res.totais = SomarDiario(d.consulta.linhas);
  const size_t n = d.consulta.linhas.size();
  res.registos.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const MovimentoListado& l = d.consulta.linhas[i];
    res.registos.push_back(quint32(l.indice));
    if (d.modo == ModoDiario::Validos) {
      const char* p = d.consulta.registo(i);
      if (p) marcar(res, d.ligacoes, p);
      else res.marcas.push_back(0);
    }
  }
  res.saldos = d.saldos;
  return res;
}

}  // namespace contas
