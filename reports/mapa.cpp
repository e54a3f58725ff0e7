/*
 * Builds a map of receipts, expenses or both from the diary of a period and hands out its rows as
 * grid cells, print rows or text lists. ConsultarMapa gathers the rows in one pass, each holding
 * indexes into shared tables of accounts, documents and days and an offset into one byte buffer;
 * it then sorts them and fills in the days and sums. Linha and Impressa decode a row from those
 * tables on each call, so they depend on the order in which the pass stored the texts. Amounts are
 * whole cents throughout.
 */
#include "reports/mapa.h"

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "cash/ficheiros/caixabytes.h"
#include "common/datas.h"
#include "common/erros.h"
#include "platform/codigosvistos.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/linhagrelha.h"
#include "platform/linhassobpedido.h"
#include "platform/locale.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/units.h"
#include "reports/varrimentodiario.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace relatorios {

namespace {
// Cuts spaces and null characters from the end only, in whatever mix they come; those inside the
// text stay.
QString semBrancosFinais(QString s) {
  qsizetype n = s.size();
  while (n > 0 && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QChar(0))) --n;
  s.truncate(n);
  return s;
}
}  // namespace

CaminhosContas::CaminhosContas(std::vector<ContaAtiva> contas) : contas_(std::move(contas)) {
  // The sort is stable, so accounts whose codes differ only in case, or not at all, keep the order
  // they were given in.
  std::stable_sort(contas_.begin(), contas_.end(), [](const ContaAtiva& a, const ContaAtiva& b) {
    return a.codigo.compare(b.codigo, Qt::CaseInsensitive) < 0;
  });
  // The index holds positions in contas_, so it must be filled after the sort, and contas_ must
  // not be reordered later.
  for (int i = 0; i < int(contas_.size()); ++i) porCodigo_.emplace(contas_[size_t(i)].codigo, i);
}

CaminhosContas CaminhosContas::LerPlano() {
  std::vector<ContaAtiva> v;
  for (const contas::RegConta& c : contas::LerContas(true)) {
    // An inactive account gets no line in any path; the accounts under it keep theirs.
    if (!c.activa()) continue;
    v.push_back({semBrancosFinais(c.Codigo), semBrancosFinais(c.Designacao)});
  }
  return CaminhosContas(std::move(v));
}

std::vector<LinhaCaminho> CaminhosContas::Linhas(const QString& codigo) const {
  std::vector<LinhaCaminho> r;
  // Tries every prefix, shortest first: "211" looks up "2", "21" and "211". A prefix the plan does
  // not have adds nothing, and one found more than once adds a line for each match.
  for (int k = 1; k <= codigo.size(); ++k) {
    const auto [de, ate] = porCodigo_.equal_range(codigo.left(k));
    for (auto it = de; it != ate; ++it) r.push_back({k, contas_[size_t(it->second)].descricao});
  }
  return r;
}

QString CaminhosContas::Caminho(const QString& codigo, int recuo) const {
  QString s;
  // With recuo 5, accounts "1" named A and "11" named B, the code "11" gives A, a return, 5
  // spaces, B, a return and then 10 spaces. That last indent is where Linha appends the movement's
  // history.
  for (const LinhaCaminho& l : Linhas(codigo))
    s += QString(recuo * (l.comprimento - 1), QLatin1Char(' ')) + l.descricao + QChar(13);
  return s + QString(recuo * int(codigo.size()), QLatin1Char(' '));
}

QString NomeMapa(TipoMapa tipo) {
  switch (tipo) {
    case TipoMapa::Receitas:
      return QStringLiteral("Mapa de Receitas");
    case TipoMapa::Despesas:
      return QStringLiteral("Mapa de Despesas");
    case TipoMapa::ReceitasDespesas:
      break;
  }
  return QStringLiteral("Mapa de Receitas e Despesas");
}

QString TituloMapa(TipoMapa tipo, const QString& desde, const QString& ate) {
  bool mes = false;
  try {
    mes = comum::MesCompleto(desde, ate);
  } catch (const comum::ErroTipo&) {
    mes = false;  // a period text that is no date: the plain title
  }
  int y = 0, m = 0, d = 0;
  // The month and year are taken from the end of the period; if it does not parse, the plain name
  // is used, as for a period that is not a whole month.
  if (!mes || !plat::parseDateText(ate, y, m, d)) return NomeMapa(tipo);
  return NomeMapa(tipo) + QStringLiteral(" do mês de ") + comum::NomeMes(qint16(m)) + QStringLiteral(" de ") +
         QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
}

namespace {

// Offsets and widths come from the record's layout at compile time, so the pass can read fields
// straight from the raw bytes and a layout change carries over here.
constexpr int kOffData = plat::offsetOf(contas::kRegDiario, "Data");
constexpr int kOffCodigo = plat::offsetOf(contas::kRegDiario, "Codigo");
constexpr int kOffTipo = plat::offsetOf(contas::kRegDiario, "TipoDocumento");
constexpr int kOffNumDoc = plat::offsetOf(contas::kRegDiario, "NumDocumento");
constexpr int kOffHistorico = plat::offsetOf(contas::kRegDiario, "Historico");
constexpr int kLargData = plat::widthOf(contas::kRegDiario, "Data"), kLargCodigo = plat::widthOf(contas::kRegDiario, "Codigo"),
              kLargNumDoc = plat::widthOf(contas::kRegDiario, "NumDocumento"),
              kLargHistorico = plat::widthOf(contas::kRegDiario, "Historico");

// The descriptions of "Ziv_Dscr.db_", element t for record t (element 0 unused), in one read.
std::vector<QString> descricoesDocumentos() {
  // Element 0 stays empty and stands for no document, so a record number can be used directly as
  // an index.
  std::vector<QString> d(1);
  plat::scanRecords(QString::fromLatin1(contas::kFicheiroDocumentos), contas::kRegDocumento, [&](qint64 n, const contas::RegDocumento& r) {
    if (n >= qint64(d.size())) d.resize(size_t(n) + 1);
    d[size_t(n)] = semBrancosFinais(r.Descricao);
  });
  return d;
}

// Cents shown by "###,##0.00": half away from zero.
qint64 centimos(plat::Currency v) { return v.raw >= 0 ? (v.raw + 50) / 100 : -((-v.raw + 50) / 100); }

}  // namespace

// The length returned by writeCents bounds the text, so the buffer needs no terminator.
QString TextoValorMapa(qint64 c) {
  char16_t t[plat::kCentsWidth];
  return QString(reinterpret_cast<const QChar*>(t), plat::writeCents(c, t));
}

MapaConsultado ConsultarMapa(TipoMapa tipo, double desde, double ate, const CaminhosContas& contas,
                             const std::function<void(double registo)>& progresso) {
  MapaConsultado mapa;
  mapa.tipo_ = tipo;
  PedidoVarrimento p;
  p.regra.desde = desde;
  p.regra.ate = ate;
  p.regra.valores = tipo == TipoMapa::Receitas   ? Valores::ComReceita
                    : tipo == TipoMapa::Despesas ? Valores::ComDespesa
                                                 : Valores::Todos;
  p.progresso = progresso;
  mapa.documentos_ = descricoesDocumentos();
  // With no documents this is 0, so the range test below rejects every type.
  const double ultimoDocumento = double(mapa.documentos_.size()) - 1;

  // The rows are made from the records as the pass counts them, so the diary is read once:
  // each account's path made once, the texts of the rows gathered.
  plat::CodigosVistos porCodigo;
  // Appends a field without its trailing blanks and returns the length kept; that length is stored
  // in 8 bits, so a field must not be wider than 255.
  const auto juntar = [&](const char* c, int largura) {
    largura = plat::semBrancosFinais(c, largura);
    mapa.textos_.juntar(c, size_t(largura));
    return quint8(largura);
  };
  p.aoContar = [&](const MovimentoMantido& m, const char* reg) {
    MapaConsultado::Movimento l;
    l.serial = m.serial;
    // em gives a reference to the slot of this code; a negative value marks a code not met before,
    // and the slot then receives the index of the account about to be added.
    qint32& conta = porCodigo.em(reg + kOffCodigo);
    if (conta < 0) {
      const int n = plat::semBrancosFinais(reg + kOffCodigo, kLargCodigo);
      const QString codigo = plat::cp1252::decode(reg + kOffCodigo, n);
      conta = qint32(mapa.contas_.size());
      QString caminho = contas.Caminho(codigo, 5);
      // Counted before the path is moved into the table, since the moved-from text can no longer
      // be relied on.
      const int retornos = int(caminho.count(QChar(13)));
      mapa.contas_.push_back({codigo, std::move(caminho), retornos});
    }
    l.conta = conta;
    // The type's record taken to the nearest whole number (half to even).
    const double t = std::nearbyint(double(caixabytes::f32(reg + kOffTipo)));
    // The range is tested on the double before the conversion, so a huge or NaN type becomes 0 and
    // is never cast: 2.5 rounds to record 2, 3.5 to record 4.
    l.documento = t >= 1 && t <= ultimoDocumento ? qint32(t) : 0;
    // The offset is taken before anything is appended. History, document number and then an
    // unreadable date must go in exactly this order, because the readers find the later parts by
    // adding up the lengths of the earlier ones.
    l.texto = qint64(mapa.textos_.size());
    l.historico = juntar(reg + kOffHistorico, kLargHistorico);
    l.numDoc = juntar(reg + kOffNumDoc, kLargNumDoc);
    if (!m.serial) l.data = juntar(reg + kOffData, kLargData);  // a date that is no date is shown as it stands
    const qint64 receita = centimos(m.receita), despesa = centimos(m.despesa);
    // In the map of both kinds valor is the receipt and outro the expense. In a map of one kind
    // valor is that kind's amount, and outro is overwritten with a running total after the sort.
    l.valor = tipo == TipoMapa::Despesas ? despesa : receita;
    l.outro = despesa;
    mapa.linhas_.push_back(l);
  };
  // Room for a row a record, in pages touched only as rows are written: no copy as it grows.
  const std::shared_ptr<const plat::RecordView> diario =
      plat::openRecordView(QString::fromLatin1(contas::kFicheiroDiario), contas::kRegDiario.length());
  mapa.linhas_.reserve(size_t(diario->count()));
  const ResultadoVarrimento lido = VarrerDiario(diario, p);
  // A missing diary is an empty one; one that exists and fails to read is a failure.
  const QString ficheiro = QString::fromLatin1(contas::kFicheiroDiario);
  if (!lido.lido && QFileInfo::exists(plat::resolvePath(ficheiro))) {
    QString razao = lido.diario ? lido.diario->errorString() : QString();
    if (razao.isEmpty()) razao = QStringLiteral("O ficheiro não pode ser lido até ao fim.");
    // A fresh map goes back with only the type and the error, so rows read before the failure are
    // not shown as a complete map.
    MapaConsultado falhado;
    falhado.tipo_ = tipo;
    falhado.erro_ = plat::readFailureText(ficheiro, razao);
    return falhado;
  }

  // Date order; one day's movements keep their file order. Then the days and the sums.
  const auto antes = [](const MapaConsultado::Movimento& a, const MapaConsultado::Movimento& b) {
    // Movements without a valid date have serial 0, which puts them before those with a positive
    // serial.
    return a.serial < b.serial;
  };
  // A diary kept day by day is in date order already.
  if (!std::is_sorted(mapa.linhas_.begin(), mapa.linhas_.end(), antes))
    std::stable_sort(mapa.linhas_.begin(), mapa.linhas_.end(), antes);
  SomasMapa& s = mapa.somas_;
  for (size_t i = 0; i < mapa.linhas_.size(); ++i) {
    MapaConsultado::Movimento& l = mapa.linhas_[i];
    // Relies on the sort: a new day starts wherever the serial changes. All undated rows share one
    // entry with empty texts, and their own date text stays in the byte buffer.
    if (i == 0 || mapa.linhas_[i - 1].serial != l.serial)
      mapa.dias_.push_back(l.serial ? MapaConsultado::DiaMapa{plat::dateText(l.serial), QString::number(l.serial)}
                                    : MapaConsultado::DiaMapa{});
    l.dia = qint32(mapa.dias_.size()) - 1;
    // receitas adds up valor whatever the kind, so in a map of expenses it holds the expenses. In
    // a map of one kind outro becomes the total so far: amounts of 1000 and 250 give 1000 and
    // 1250.
    s.receitas += l.valor;
    if (tipo == TipoMapa::ReceitasDespesas)
      s.despesas += l.outro;
    else
      l.outro = s.receitas;
  }
  return mapa;
}

void MapaConsultado::Linha(size_t i, plat::LinhaGrelha& linha) const {
  // A row past the end still gets all its cells, empty, so a reader can ask for any column.
  if (i >= linhas_.size()) {
    linha.limpar();
    for (int c = 0; c < kColunasMapa; ++c) linha.fechar();
    return;
  }
  static const QString kNenhum;
  const Movimento& m = linhas_[i];
  const DiaMapa& d = dias_[size_t(m.dia)];
  const ContaMapa& conta = contas_[size_t(m.conta)];
  const QString& documento =
      m.documento > 0 && size_t(m.documento) < documentos_.size() ? documentos_[size_t(m.documento)] : kNenhum;
  const char* textos = textos_.data() + m.texto;
  // Written in place into room for the longest the parts can make, then cut to its end: a
  // map of a year is a few hundred thousand rows, and each append would check its room.
  char16_t* const inicio =
      linha.limparPara((m.serial ? d.data.size() : m.data) + conta.codigo.size() + conta.caminho.size() +
                       2 * m.historico + documento.size() + m.numDoc + 2 * plat::kCentsWidth + d.serial.size());
  char16_t* o = inicio;
  const auto fechar = [&] { linha.fecharEm(o - inicio); };
  const auto copiar = [&](const QString& s) { o = std::copy_n(reinterpret_cast<const char16_t*>(s.constData()), s.size(), o); };
  const auto decodificar = [&](const char* b, int n) {
    plat::cp1252::decodeInto(o, b, n);
    o += n;
  };
  if (m.serial)
    copiar(d.data);
  else
    decodificar(textos + m.historico + m.numDoc, m.data);  // a date that is no date, as it stands
  fechar();
  copiar(conta.codigo);
  fechar();
  copiar(conta.caminho);
  // Remembers where the decoded history starts, so the later column can copy it without decoding
  // it again.
  const char16_t* const historico = o;
  decodificar(textos, m.historico);
  fechar();
  copiar(documento);
  fechar();
  decodificar(textos + m.historico, m.numDoc);
  fechar();
  o += plat::writeCents(m.valor, o);
  fechar();
  o += plat::writeCents(m.outro, o);
  fechar();
  o = std::copy_n(historico, m.historico, o);  // the history again, as column 2 ends
  fechar();
  copiar(d.serial);
  fechar();
  // Cuts the text to what was written, since the room was only an upper bound.
  linha.texto().resize(o - inicio);
}

QStringList MapaConsultado::Celulas(size_t i) const {
  plat::LinhaGrelha l;
  Linha(i, l);
  QStringList c;
  c.reserve(kColunasMapa);
  for (int k = 0; k < kColunasMapa; ++k) c << l.celula(k).toString();
  return c;
}

std::vector<QStringList> MapaConsultado::Linhas() const {
  std::vector<QStringList> v;
  v.reserve(linhas_.size());
  // One row buffer serves the whole loop; its cells are copied out as strings before the next row
  // overwrites it.
  plat::LinhaGrelha l;
  for (size_t i = 0; i < linhas_.size(); ++i) {
    Linha(i, l);
    QStringList c;
    c.reserve(kColunasMapa);
    for (int k = 0; k < kColunasMapa; ++k) c << l.celula(k).toString();
    v.push_back(std::move(c));
  }
  return v;
}

void MapaConsultado::Impressa(size_t i, LinhaMapaImpressa& l) const {
  if (i >= linhas_.size()) {
    // Clears the fields, since the caller reuses the same object and would otherwise keep the
    // previous row's texts.
    l = {};
    return;
  }
  const Movimento& m = linhas_[i];
  const char* textos = textos_.data() + m.texto;
  // Into the texts' own room, kept from row to row.
  const auto decodificar = [](QString& s, const char* b, int n) {
    s.resize(n);
    plat::cp1252::decodeInto(reinterpret_cast<char16_t*>(s.data()), b, n);
  };
  if (m.serial)
    l.data = dias_[size_t(m.dia)].data;
  else
    decodificar(l.data, textos + m.historico + m.numDoc, m.data);  // a date that is no date, as it stands
  l.codigo = contas_[size_t(m.conta)].codigo;
  decodificar(l.historico, textos, m.historico);
  if (m.documento > 0 && size_t(m.documento) < documentos_.size())
    l.documento = documentos_[size_t(m.documento)];
  else
    l.documento.clear();
  decodificar(l.numDoc, textos + m.historico, m.numDoc);
  l.valor = m.valor;
  l.outro = m.outro;
}

QString MapaConsultado::Codigo(size_t i) const {
  return i < linhas_.size() ? contas_[size_t(linhas_[i].conta)].codigo : QString();
}

// The height grows with the length of the code: a code of 4 characters gives 1240. AlturaLinhaMapa
// works the same figure out from a row's texts, so the two must change together.
int MapaConsultado::Altura(size_t i) const {
  return i < linhas_.size() ? 310 * int(contas_[size_t(linhas_[i].conta)].codigo.size()) : 0;
}

int MapaConsultado::LinhasCaminho(size_t i) const {
  if (i >= linhas_.size()) return 1;
  const Movimento& m = linhas_[i];
  // The history's stored bytes: a carriage return is byte 13 in cp1252 as in Unicode.
  const char* h = textos_.data() + m.texto;
  // A path with 2 returns and a history with 1 make 2 + 1 + 1 = 4 lines.
  return contas_[size_t(m.conta)].retornos + int(std::count(h, h + m.historico, '\r')) + 1;
}

int AlturaLinhaMapa(const QStringList& linha) { return 310 * int(linha.value(kMapaConta).size()); }

QString SomasMapa::textoReceitas() const { return TextoValorMapa(receitas); }
QString SomasMapa::textoDespesas() const { return TextoValorMapa(despesas); }
QString SomasMapa::textoResultado() const { return TextoValorMapa(receitas - despesas); }

qint64 CentimosMapa(const QString& texto) {
  // The form the map writes, read straight: [-]d[dd][.ddd]...,dd
  const QChar dec = plat::decimalSeparator(), grupo = plat::groupSeparator();
  const auto digito = [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; };
  const qsizetype n = texto.size();
  const bool negativo = n > 0 && texto.at(0) == QLatin1Char('-');
  const qsizetype i0 = negativo ? 1 : 0;
  // The quick way needs at least one digit, the decimal separator and two decimals after any sign;
  // other forms go to the general parser below.
  if (n - i0 >= 4 && texto.at(n - 3) == dec && digito(texto.at(n - 2)) && digito(texto.at(n - 1))) {
    qint64 v = 0;
    int seguidos = 0, grupos = 0, total = 0;
    bool ok = true;
    for (qsizetype k = i0; ok && k < n - 3; ++k) {
      const QChar c = texto.at(k);
      if (digito(c)) {
        v = v * 10 + (c.unicode() - '0');
        ++seguidos;
        // At most 15 whole digits are accepted, so that v times 100 plus the decimals fits in 64
        // bits.
        ok = ++total <= 15;
      } else if (c == grupo) {
        // The first group may have 1 to 3 digits and each later one must have exactly 3;
        // "1234.567,89" is therefore left to the general parser.
        ok = seguidos > 0 && (grupos == 0 ? seguidos <= 3 : seguidos == 3);
        seguidos = 0;
        ++grupos;
      } else {
        ok = false;
      }
    }
    // The last group is checked here because no separator follows it. With a comma for decimals,
    // "-1.234,56" gives v = 1234, then 123456, and returns -123456.
    if (ok && seguidos > 0 && (grupos == 0 || seguidos == 3)) {
      v = v * 100 + (texto.at(n - 2).unicode() - '0') * 10 + (texto.at(n - 1).unicode() - '0');
      return negativo ? -v : v;
    }
  }
  bool ok = false;
  const double d = plat::parseNumber(texto, &ok);
  // A text that is no number, or one that formattedCents has no value for, counts as 0, so callers
  // cannot tell it from a real zero.
  return ok ? plat::formattedCents(d).value_or(0) : 0;
}

}  // namespace relatorios
