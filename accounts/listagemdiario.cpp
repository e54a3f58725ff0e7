#include "accounts/listagemdiario.h"

#include <QCollator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "accounts/contas.h"
#include "bank/movbancarios.h"
#include "cash/caixaficheiros.h"
#include "common/datas.h"
#include "common/gerirficheiros.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/locale.h"
#include "platform/recordfile.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/paginacao.h"
#include "printing/spool.h"

namespace {

constexpr int kLen = 143;
constexpr int kOffReg = 0, kOffData = 8, kOffCodInt = 18, kOffCodigo = 26, kOffTipo = 38, kOffNumDoc = 42,
              kOffReceita = 57, kOffDespesa = 65, kOffHist = 73, kOffLigCaixa = 123, kOffLigBanco = 131,
              kOffEstado = 139;
static_assert(kLen == kRegDiario.length());

template <class T>
T ler(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);  // the platform is little-endian, as the files
  return v;
}

// Bytes of a fixed text without the blanks (and NULs) around it.
std::pair<const char*, int> aparar(const char* p, int n) {
  int a = 0;
  while (a < n && (p[a] == ' ' || p[a] == '\0')) ++a;
  while (n > a && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  return {p + a, n - a};
}

bool ascii(const char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
  return true;
}

int compararBytes(const char* p, int n, const QByteArray& b) {
  const int m = int(b.size());
  const int c = std::memcmp(p, b.constData(), size_t(std::min(n, m)));
  if (c != 0) return c < 0 ? -1 : 1;
  return n < m ? -1 : (n > m ? 1 : 0);
}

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
  return plat::dateTextSerial(plat::cp1252::decode(p, 10));
}

// Upper-case letters, digits and blanks sort in the locale exactly as their codes do.
bool textoSimples(const char* p, int n) {
  for (int i = 0; i < n; ++i) {
    const char c = p[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')) return false;
  }
  return true;
}
bool textoSimples(const QByteArray& b) { return textoSimples(b.constData(), int(b.size())); }

const QCollator& collator() {
  static thread_local QCollator c = [] {
    QCollator k(plat::locale());
    k.setCaseSensitivity(Qt::CaseInsensitive);
    return k;
  }();
  return c;
}

// The history test of a record, from its bytes.
bool passaHistorico(const char* p, const FiltroDiario& f, const QByteArray& deB, const QByteArray& ateB, bool rapido) {
  auto [h, n] = aparar(p, 50);
  char buf[50];
  bool simples = rapido;
  if (simples) {
    for (int i = 0; i < n; ++i) {
      char c = h[i];
      if (c >= 'a' && c <= 'z') c = char(c - 32);
      buf[i] = c;
    }
    simples = textoSimples(buf, n);
  }
  if (simples) return compararBytes(buf, n, deB) >= 0 && compararBytes(buf, n, ateB) <= 0;
  const QString t = plat::cp1252::decode(h, n).toUpper();
  return CompararTextoLocal(t, f.historicoDe) >= 0 && CompararTextoLocal(t, f.historicoAte) <= 0;
}

bool passaConta(const char* p, const FiltroDiario& f) {
  auto [c, n] = aparar(p, 12);
  if (ascii(c, n) && ascii(f.contaDeBytes.constData(), int(f.contaDeBytes.size())) &&
      ascii(f.contaAteBytes.constData(), int(f.contaAteBytes.size())))
    return compararBytes(c, n, f.contaDeBytes) >= 0 && compararBytes(c, n, f.contaAteBytes) <= 0;
  const QString s = plat::cp1252::decode(c, n);
  return s.compare(f.contaDe) >= 0 && s.compare(f.contaAte) <= 0;
}

}  // namespace

int CompararTextoLocal(const QString& a, const QString& b) {
  const int c = collator().compare(a, b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

FiltroDiario MontarFiltroDiario(const CamposFiltroDiario& c, ModoDiario modo) {
  FiltroDiario f;
  f.modo = modo;
  f.registoDe = plat::parseNumber(c.registoDe);
  f.registoAte = plat::parseNumber(c.registoAte);
  f.dataDe = ValorData(c.desde);
  f.dataAte = ValorData(c.ate);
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

struct ChavesHistorico {
  QByteArray de, ate;
  bool rapido = false;
  explicit ChavesHistorico(const FiltroDiario& f)
      : de(plat::cp1252::encode(f.historicoDe)), ate(plat::cp1252::encode(f.historicoAte)) {
    rapido = textoSimples(de) && textoSimples(ate);
  }
};

// The tests of the query on one record's bytes, in the listing's order; the date serial
// is handed back for the sort.
bool passa(const char* p, const FiltroDiario& f, const ChavesHistorico& h, std::optional<int>& serial) {
  const bool validos = f.modo == ModoDiario::Validos;
  if (ler<float>(p + kOffEstado) != (validos ? kMovimentoValido : kMovimentoAnulado)) return false;
  const double reg = ler<double>(p + kOffReg);
  if (validos ? !(reg >= f.registoDe && reg <= f.registoAte) : !(reg > 0)) return false;
  if (!passaConta(p + kOffCodigo, f)) return false;
  serial = serialDe(p + kOffData);
  // The valid listing lets a date that is no date through; the annulled one counts it 0.
  if (serial || !validos) {
    const double v = serial ? *serial : 0;
    if (!(v >= f.dataDe && v <= f.dataAte)) return false;
  }
  if (!passaHistorico(p + kOffHist, f, h.de, h.ate, h.rapido)) return false;
  const float tipo = ler<float>(p + kOffTipo);
  return tipo >= f.tipoDe && tipo <= f.tipoAte;
}

}  // namespace

bool PassaFiltroDiario(const RegDiario& m, const FiltroDiario& f) {
  const QByteArray b = kRegDiario.encode(m);
  std::optional<int> s;
  return passa(b.constData(), f, ChavesHistorico(f), s);
}

const char* ConsultaDiario::registo(size_t i) const {
  if (i >= linhas.size() || !diario) return nullptr;
  return diario->record(linhas[i].indice + 1);
}

RegDiario ConsultaDiario::movimento(size_t i) const {
  const char* p = registo(i);
  return p ? kRegDiario.decode(p) : RegDiario{};
}

ConsultaDiario ConsultarDiario(const QByteArray& diario, const FiltroDiario& f) {
  return ConsultarDiario(std::make_shared<const plat::RecordView>(diario, kLen), f);
}

ConsultaDiario ConsultarDiario(std::shared_ptr<const plat::RecordView> diario, const FiltroDiario& f) {
  ConsultaDiario res;
  res.diario = std::move(diario);
  std::vector<MovimentoListado>& out = res.linhas;
  out.reserve(size_t(res.diario->count()));
  const ChavesHistorico h(f);
  // The listed records are copied while they are few: the rows then decode from the copy
  // instead of reading the file a second time in scattered windows. A large listing reads
  // the file again in order, so the copy never grows near the file's size.
  constexpr qsizetype kMaximoCopia = qsizetype(32) << 20;
  QByteArray copia;
  std::vector<qint64> origem;  // file index of each copied record
  bool copiar = res.diario->mapped() == false;
  res.diario->forEach([&](qint64 n, const char* p) {
    std::optional<int> s;
    if (!passa(p, f, h, s)) return;
    MovimentoListado l;
    l.indice = n - 1;
    if (copiar) {
      if (copia.size() + kLen <= kMaximoCopia) {
        l.indice = qint64(origem.size());
        origem.push_back(n - 1);
        copia.append(p, kLen);
      } else {
        copiar = false;
        for (MovimentoListado& x : out) x.indice = origem[size_t(x.indice)];
        copia = QByteArray();
        origem = {};
      }
    }
    l.numRegisto = ler<double>(p + kOffReg);
    l.dataValida = s.has_value();
    l.serial = s ? *s : 0;
    l.receita = plat::Currency::fromRaw(ler<qint64>(p + kOffReceita));
    l.despesa = plat::Currency::fromRaw(ler<qint64>(p + kOffDespesa));
    out.push_back(l);
  });
  const auto antes = [](const MovimentoListado& a, const MovimentoListado& b) {
    if (a.dataValida != b.dataValida) return a.dataValida;
    return a.serial < b.serial;
  };
  if (copiar && !origem.empty()) res.diario = std::make_shared<const plat::RecordView>(copia, kLen);
  // A diary is mostly written in date order: then there is nothing to sort.
  if (!std::is_sorted(out.begin(), out.end(), antes)) std::stable_sort(out.begin(), out.end(), antes);
  return res;
}

std::vector<plat::Currency> SaldosAcumulados(const std::vector<MovimentoListado>& linhas) {
  std::vector<plat::Currency> out;
  out.reserve(linhas.size());
  plat::Currency soma;
  for (const auto& l : linhas) {
    soma += l.receita - l.despesa;
    out.push_back(soma);
  }
  return out;
}

TotaisDiario SomarDiario(const std::vector<MovimentoListado>& linhas) {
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
  if (sit == kCaixaValido) m = {11, kCorVerde, false};
  else if (sit == kCaixaAnulado) m = {11, kCorVermelho, true};
  return m;
}

MarcaLigacao marcaBanco(bool mesmaData, plat::Currency valor, double valorBanco, float sit) {
  const bool mesmoValor = plat::Currency::fits(valorBanco) && plat::Currency::fromDouble(valorBanco) == valor;
  if (!mesmaData && !mesmoValor) return {};
  if (sit == kMovBancarioValido) {
    if (mesmaData && mesmoValor) return {12, kCorVerde, false};
    return {mesmaData ? 9 : 1, kCorVerde, false};
  }
  if (sit == kMovBancarioAnulado) {
    if (mesmaData && mesmoValor) return {12, kCorVermelho, false};
    return {mesmaData ? 9 : 1, kCorVermelho, true};
  }
  return {};
}

// Two stored 10-byte dates read alike (the decoding drops trailing blanks and NULs and is
// one-to-one on the rest).
bool mesmaDataBytes(const char* a, const char* b) {
  int n = 10, m = 10;
  while (n > 0 && (a[n - 1] == ' ' || a[n - 1] == '\0')) --n;
  while (m > 0 && (b[m - 1] == ' ' || b[m - 1] == '\0')) --m;
  return n == m && std::memcmp(a, b, size_t(n)) == 0;
}

}  // namespace

MarcaLigacao MarcaCaixa(const QString& data, plat::Currency valor, const RegCaxHis& c) {
  return marcaCaixa(c.Data == data, valor, c.valor(), c.Sit);
}

MarcaLigacao MarcaBanco(const QString& data, plat::Currency valor, const RegMovBancario& b) {
  return marcaBanco(b.DataMov == data, valor, b.valor(), b.sit);
}

LigacoesDiario LigacoesDiario::ler() {
  return LigacoesDiario(plat::openRecordView(QString::fromLatin1(kFicheiroCaixa), kRegCaxHis.length()),
                        plat::openRecordView(QString::fromLatin1(kFicheiroMovBancarios), kRegMovBancario.length()));
}

LigacoesDiario::LigacoesDiario(const QByteArray& caixa, const QByteArray& banco)
    : caixa_(std::make_shared<const plat::RecordView>(caixa, kRegCaxHis.length())),
      banco_(std::make_shared<const plat::RecordView>(banco, kRegMovBancario.length())) {}

std::vector<MarcaLigacao> LigacoesDiario::marcas(const RegDiario& m) const {
  MarcaLigacao k[2];
  const int n = marcas(nullptr, &m.Data, m.Receita - m.Despesa, m.LigacaoCaixa, m.LigacaoBanco, k);
  return std::vector<MarcaLigacao>(k, k + n);
}

int LigacoesDiario::marcas(const char* registo, MarcaLigacao out[2]) const {
  const plat::Currency valor = plat::Currency::fromRaw(::ler<qint64>(registo + kOffReceita)) -
                               plat::Currency::fromRaw(::ler<qint64>(registo + kOffDespesa));
  return marcas(registo + kOffData, nullptr, valor, ::ler<double>(registo + kOffLigCaixa),
                ::ler<double>(registo + kOffLigBanco), out);
}

int LigacoesDiario::marcas(const char* dataBytes, const QString* data, plat::Currency valor, double ligCaixa,
                           double ligBanco, MarcaLigacao out[2]) const {
  // Only the fields the checks read are taken from the linked records.
  static const int oData = OffsetCampo(kRegCaxHis, "Data"), oEnt = OffsetCampo(kRegCaxHis, "VEnt"),
                   oSai = OffsetCampo(kRegCaxHis, "VSai"), oSit = OffsetCampo(kRegCaxHis, "Sit");
  static const int bData = OffsetCampo(kRegMovBancario, "Data Mov."), bDeb = OffsetCampo(kRegMovBancario, "Deb"),
                   bCre = OffsetCampo(kRegMovBancario, "Cre"), bSit = OffsetCampo(kRegMovBancario, "sit");
  auto mesmaData = [&](const char* p) {
    if (dataBytes) return mesmaDataBytes(dataBytes, p);
    QString t;
    juntarTexto(t, p, 10, false);
    return t == *data;
  };
  int n = 0;
  const char* p = nullptr;
  if (const qint32 c = NumeroRegistoCaixa(ligCaixa); c > 0 && caixa_ && (p = caixa_->record(c))) {
    const MarcaLigacao k =
        marcaCaixa(mesmaData(p + oData), valor, ::ler<double>(p + oEnt) - ::ler<double>(p + oSai), ::ler<float>(p + oSit));
    if (k.coluna >= 0) out[n++] = k;
  }
  if (const qint32 b = NumeroRegistoBanco(ligBanco); b > 0 && banco_ && (p = banco_->record(b))) {
    const MarcaLigacao k =
        marcaBanco(mesmaData(p + bData), valor, ::ler<double>(p + bDeb) - ::ler<double>(p + bCre), ::ler<float>(p + bSit));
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

void LinhaMovimento(plat::LinhaGrelha& linha, const char* p, const MovimentoListado& l, plat::Currency saldo,
                    const std::vector<QString>& nomes, const QStringList& tipos, ModoDiario modo) {
  linha.limpar();
  QString& t = linha.texto();
  juntarNumeroSimples(t, ler<double>(p + kOffReg));
  linha.fechar();
  juntarTexto(t, p + kOffData, 10, false);
  linha.fechar();
  juntarTexto(t, p + kOffCodigo, 12, true);
  linha.fechar();
  const qint32 r = NumeroRegistoConta(ler<double>(p + kOffCodInt));
  if (r > 0 && r <= qint32(nomes.size())) t += nomes[size_t(r - 1)];
  linha.fechar();
  juntarTexto(t, p + kOffHist, 50, true);
  linha.fechar();
  const int pos = PosicaoDoTipo(ler<float>(p + kOffTipo), int(tipos.size()));
  if (pos >= 0) t += tipos[pos];
  linha.fechar();
  juntarTexto(t, p + kOffNumDoc, 15, true);
  linha.fechar();
  const auto receita = plat::Currency::fromRaw(ler<qint64>(p + kOffReceita));
  const auto despesa = plat::Currency::fromRaw(ler<qint64>(p + kOffDespesa));
  juntarCentimos(t, receita, true);
  linha.fechar();
  juntarCentimos(t, despesa, true);
  linha.fechar();
  juntarCentimos(t, saldo, true);
  linha.fechar();
  if (l.dataValida) juntarInteiro(t, l.serial);
  else juntarTexto(t, p + kOffData, 10, false);
  linha.fechar();
  if (modo == ModoDiario::Validos) {
    juntarNumeroSimples(t, ler<double>(p + kOffLigCaixa));
    linha.fechar();
    juntarNumeroSimples(t, ler<double>(p + kOffLigBanco));
    linha.fechar();
    juntarNumeroSimples(t, receita);
    linha.fechar();
    juntarNumeroSimples(t, despesa);
    linha.fechar();
  }
}

DadosGrelhaDiario LerDadosGrelhaDiario(const FiltroDiario& filtro) {
  DadosGrelhaDiario d;
  d.modo = filtro.modo;
  d.consulta = ConsultarDiario(plat::openRecordView(QString::fromLatin1(kFicheiroDiario), kRegDiario.length()), filtro);
  d.nomes = NomesContas();
  if (filtro.modo == ModoDiario::Validos) d.ligacoes = LigacoesDiario::ler();
  d.saldos = SaldosAcumulados(d.consulta.linhas);
  return d;
}

PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& g, const FiltroDiario& filtro, const QStringList& tipos) {
  return PreencherGrelhaDiario(g, LerDadosGrelhaDiario(filtro), tipos);
}

PreenchimentoDiario PreencherGrelhaDiario(plat::Grelha& g, const DadosGrelhaDiario& d, const QStringList& tipos) {
  const bool validos = d.modo == ModoDiario::Validos;
  const ConsultaDiario& consulta = d.consulta;
  const std::vector<MovimentoListado>& linhas = consulta.linhas;
  const std::vector<QString>& nomes = d.nomes;
  const LigacoesDiario& ligacoes = d.ligacoes;
  const std::vector<plat::Currency>& saldos = d.saldos;

  PreenchimentoDiario res;
  res.linhas = linhas.size();
  res.totais = SomarDiario(linhas);
  g.setRows(int(linhas.size()) + 1);
  plat::LinhaGrelha linha;  // one buffer for every row's texts
  MarcaLigacao marcas[2];
  for (size_t i = 0; i < linhas.size(); ++i) {
    const int r = int(i) + 1;
    const char* p = consulta.registo(i);
    if (!p) continue;
    LinhaMovimento(linha, p, linhas[i], saldos[i], nomes, tipos, d.modo);
    g.setLinha(r, linha);
    if (!validos) continue;
    const int n = ligacoes.marcas(p, marcas);
    for (int k = 0; k < n; ++k) {
      g.setRow(r);
      g.setCol(marcas[k].coluna);
      g.setCellBackColor(marcas[k].cor);
      if (marcas[k].revelar) res.revelarLigacoes = true;
    }
  }
  return res;
}

void SomaGrid(plat::Grelha& g) {
  if (g.Rows() < 2 || g.Cols() < 10) return;
  plat::Currency soma;
  for (int r = 1; r < g.Rows(); ++r) {
    soma += plat::Currency::fromDouble(plat::parseNumber(g.TextMatrix(r, 7)));
    soma -= plat::Currency::fromDouble(plat::parseNumber(g.TextMatrix(r, 8)));
    g.setTextMatrix(r, 9, TextoValor(soma));
  }
}

void OrdenarPorCabecalho(plat::Grelha& g, int coluna, ModoDiario modo) {
  if (coluna < 0 || coluna >= g.Cols()) return;
  int chave = coluna;
  if (coluna == 1) chave = 10;
  if (modo == ModoDiario::Validos && coluna == 7) chave = 13;
  if (modo == ModoDiario::Validos && coluna == 8) chave = 14;
  if (chave >= g.Cols()) return;
  if (g.Rows() > 2) {
    g.setRow(1);
    g.setCol(chave);
    g.setColSel(g.Cols() - 1);
    g.setSort(plat::flexSortGenericAscending);
  }
  SomaGrid(g);
}

// --- print ------------------------------------------------------------------------------

QString TituloDiario(ModoDiario modo, const QString& desde, const QString& ate) {
  const bool dia = desde == ate;
  if (modo == ModoDiario::Validos)
    return dia ? QStringLiteral("Diário de Receitas e Despesas") : QStringLiteral("Listagem de Receitas e Despesas");
  return dia ? QStringLiteral("Registos Anulados") : QStringLiteral("Listagem de Registos Anulados");
}

QString LinhaPeriodoDiario(const QString& desde, const QString& ate) {
  if (desde == ate) return QStringLiteral("Do dia ") + ate;
  return QStringLiteral("Desde ") + desde + QStringLiteral(" até ") + ate;
}

void IntervaloPaginas(const QString& de, const QString& ate, qint16 paginas, qint16& primeira, qint16& ultima) {
  auto paraPagina = [](const QString& t, double omissao) {
    bool ok = false;
    double v = plat::parseNumber(t, &ok);
    if (!ok) v = omissao;
    v = plat::roundHalfEven(v);
    return qint16(std::clamp(v, -32768.0, 32767.0));
  };
  primeira = paraPagina(de, 1);
  ultima = paraPagina(ate, paginas);
}

ResultadoListagem ImprimirDiario(const DadosImpressaoDiario& dados, const ProgressoListagemFn& progresso) {
  ResultadoListagem res;
  try {
    const RegCorListagem cores = LerCoresListagem();
    res.spool = SpoolListagem::novo();
    const QString spool = res.spool;
    const bool validos = dados.modo == ModoDiario::Validos;
    const int n = int(std::min<size_t>(dados.linhas.size(), 32767 * 34));
    const qint16 paginas = qint16(std::min<qint64>((qint64(n) + 33) / 34, 32767));
    qint16 de = 1, ate = 1;
    IntervaloPaginas(dados.paginaDe, dados.paginaAte, paginas, de, ate);
    const QString titulo = TituloDiario(dados.modo, dados.desde, dados.ate);
    const QString periodo = LinhaPeriodoDiario(dados.desde, dados.ate);

    auto estilo = [](double texto, double fundo, double borda, qint16 tamanho, bool negrito, bool caixa,
                     const QString& comando = {}) {
      EstiloElemento e;
      e.corTexto = texto;
      e.corFundo = fundo;
      e.corBorda = borda;
      e.fonte = QStringLiteral("Arial");
      e.tamanho = tamanho;
      e.negrito = negrito ? -1 : 0;
      e.fundoTransparente = -1;
      e.borda = caixa ? -1 : 0;
      e.comando = comando;
      return e;
    };
    const EstiloElemento eTitulo = estilo(cores.CorTextoTitulo, 0xFFFFFF, 0x0FFFFF, 14, true, false);
    const EstiloElemento ePeriodo = estilo(cores.CorTextoTitulo, 0xFFFFFF, 0xFFFFFF, 10, false, false);
    const EstiloElemento eColunas =
        estilo(cores.CorTextoColunas, cores.CorFundoColunas, validos ? cores.CorBordaColunas : cores.CorBordaDados,
               10, true, true, validos ? cores.ComandoColunas : QString());
    const EstiloElemento eCelula = estilo(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 8, false, true);
    EstiloElemento eHistorico = eCelula;
    eHistorico.borda = 0;
    EstiloElemento eQuadro = eCelula;
    eQuadro.tamanho = 7;
    const EstiloElemento eRodape = estilo(cores.CorTextoDados, cores.CorFundoDados, cores.CorBordaDados, 10, false, false);

    static const std::vector<ColunaListagem> kColunas41{
        {QStringLiteral("NºReg"), 0, 1.4, 2},      {QStringLiteral("Data"), 1.4, 3.1, 2},
        {QStringLiteral("NºConta"), 3.1, 4.5, 2},  {QStringLiteral("Histórico"), 4.5, 10, 2},
        {QStringLiteral("Documento"), 10, 12, 2},  {QStringLiteral("NºDoc."), 12, 14, 2},
        {QStringLiteral("Receita"), 14, 16, 2},    {QStringLiteral("Despesa"), 16, 18, 2},
        {QStringLiteral("Soma"), 18, 20, 2}};
    static const std::vector<ColunaListagem> kColunas62{
        {QStringLiteral("Data"), 0, 2, 2},         {QStringLiteral("NºConta"), 2, 4, 2},
        {QStringLiteral("Histórico"), 4, 9, 2},    {QStringLiteral("Documento"), 9, 12, 2},
        {QStringLiteral("NºDoc."), 12, 14, 2},     {QStringLiteral("Receita"), 14, 16, 2},
        {QStringLiteral("Despesa"), 16, 18, 2},    {QStringLiteral("Soma"), 18, 20, 2}};

    DesenhoListagem d;
    d.cabeca = [&](const BlocoPagina& b) {
      ImprimirCabecalho(QString::fromLatin1(kCabecalhoListagens), spool, b.pagina);
      EscreverElemento(spool, b.pagina, titulo, 2, 0, 20, 4.0, 5.0, eTitulo);
      EscreverElemento(spool, b.pagina, periodo, 1, 15, 20, 4.5, 5.0, ePeriodo);
      EscreverTitulosColunas(spool, b.pagina, validos ? kColunas41 : kColunas62, 5.0, 5.5, eColunas);
    };
    d.linha = [&](const LugarLinha& l) {
      const QStringList& c = dados.linhas[size_t(l.indice)];
      auto col = [&](int i) { return i < c.size() ? c[i] : QString(); };
      const double t = l.y1, b = l.y2;
      auto cel = [&](const QString& texto, float al, double x1, double x2, double y1, double y2,
                     const EstiloElemento& e) { EscreverElemento(spool, l.pagina, texto, al, x1, x2, y1, y2, e); };
      if (validos) {
        cel(col(0), 2, 0, 1.4, t, b, eCelula);
        cel(col(1), 2, 1.4, 3.1, t, b, eCelula);
        cel(col(2), 2, 3.1, 4.5, t, b, eCelula);
      } else {
        cel(col(1), 2, 0, 2, t, b, eCelula);
        cel(col(2), 2, 2, 4, t, b, eCelula);
      }
      const double h1 = validos ? 4.5 : 4, h2 = validos ? 10 : 9;
      // The history cell holds two lines over its frame: the account's name, small, at
      // the top and the movement's history at the bottom.
      cel(QString(), 0, h1, h2, t, b, eQuadro);
      EstiloElemento eNome = eHistorico;
      eNome.tamanho = 7;
      cel(col(3), 0, h1, h2, t, t + 0.4, eNome);
      cel(col(4), 0, h1, h2, t + 0.3, b, eHistorico);
      cel(col(5), 0, validos ? 10 : 9, 12, t, b, eCelula);
      cel(col(6), 0, 12, 14, t, b, eCelula);
      cel(col(7), 1, 14, 16, t, b, eCelula);
      cel(col(8), 1, 16, 18, t, b, eCelula);
      cel(col(9), 1, 18, 20, t, b, eCelula);
    };
    d.rodape = [&](const FimPagina& f) {
      EscreverElemento(spool, f.pagina, TextoPaginaDe(f.pagina, paginas), 1, 1, 20, f.y + 0.4, f.y + 1.0, eRodape);
    };
    RegraPaginacao regra;
    regra.inicioLinhas = 5.6;
    regra.linhasPorBloco = 34;
    regra.primeiraPaginaEscrita = de;
    regra.ultimaPaginaEscrita = ate;
    int feitas = 0;
    DesenhoListagem comProgresso = d;
    comProgresso.linha = [&](const LugarLinha& l) {
      d.linha(l);
      if (progresso) progresso(++feitas, n);
    };
    EscreverPaginas(regra, n, [](int) { return 0.6; }, comProgresso);
    ConcluirSpoolEscrita();
    res.paginas = paginas;
    for (int p = de; p <= ate; ++p) res.listaPaginas << QString::number(p);
    res.ok = true;
  } catch (const std::exception& e) {
    res.erro = res.spool.falhou(e);
  }
  return res;
}
