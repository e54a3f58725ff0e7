/*
 * Works out a detailed report of receipts and expenses for a period and shows it in a window with
 * a two-sided grid, a totals box and a print panel. The calculation passes over the diary once,
 * keeps the raw bytes of the fields shown and builds one list of light entries per side, sorted by
 * date. Texts are decoded only when a row is written. A click on "Consultar" stores the result in
 * relatorio_, and mostrar fills the grid from it. The listing later rebuilds its rows from that
 * same result through escreverLinha, so print and grid hold the same cells. The window's captions
 * and totals carry the rest from the run to the listing.
 */
#include "reports/ziv49a.h"

#include <QtEndian>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "accounts/ficheiros/diario.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "common/datas.h"
#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "janelas/rotaimpressao.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/locale.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/impressora.h"
#include "reports/saldoanterior.h"
#include "reports/varrimentodiario.h"

namespace relatorios {

namespace {

// The totals box uses this pattern through plat::Format. AcrescentarValor builds the same shape by
// hand for the rows, so a change here has to be made there too.
const QString kValor = QStringLiteral("###,##0.00");

// NUL counts as a blank, so a field of a record never written comes out as empty text.
bool branco(QChar c) { return c == u' ' || c.unicode() == 0; }

// Stored texts are padded with blanks (or NULs in a record never written).
QString semBrancosFinais(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && branco(s[n - 1])) --n;
  return s.left(n);
}

// Trims both ends; blanks between words stay.
QString semBrancos(const QString& s) {
  const QString t = semBrancosFinais(s);
  qsizetype i = 0;
  while (i < t.size() && branco(t[i])) ++i;
  return t.mid(i);
}

// The width of a stored text without its padding (blanks, or NULs in a record never
// written), eight bytes at a time: a byte is padding exactly when it reads 0x20 once bit 5
// is set.
int semPreenchimento(const char* t, int largura) {
  // The mask has the same byte eight times, so the test gives the same answer whatever the
  // machine's byte order.
  constexpr quint64 kBrancos = 0x2020202020202020ULL;
  // Works back from the end and leaves the last few bytes to the loop below. With a width of 20
  // and 5 letters, the first block takes 20 to 12, the next one holds the fifth letter and stops,
  // and the byte loop goes from 12 to 5.
  while (largura >= 8) {
    quint64 w;
    // Copied rather than read through a cast pointer, since the position in the record need not be
    // aligned for a 64-bit read.
    std::memcpy(&w, t + largura - 8, 8);
    if ((w | kBrancos) != kBrancos) break;
    largura -= 8;
  }
  while (largura > 0 && (t[largura - 1] == ' ' || t[largura - 1] == '\0')) --largura;
  return largura;
}

// Only the success of the parse matters; the parts of the date are dropped.
bool eData(const QString& t) {
  int a = 0, m = 0, d = 0;
  return plat::parseDateText(t, a, m, d);
}

// The descriptions of the document types, element t for record t (element 0 unused).
std::vector<QString> descricoes(const plat::RecordView* documentos) {
  // The placeholder puts the first record at index 1 and leaves index 0 to mean "no type". Without
  // a documents file it is the only element, so no type number passes the range test made later.
  std::vector<QString> d(1);
  if (!documentos) return d;
  documentos->forEach([&](qint64, const char* p) { d.push_back(contas::kRegDocumento.decode(p).Descricao); });
  return d;
}

}  // namespace

// Built at the first call and shared by later ones. Botao1_Click hands these texts to
// TituloPeriodo with the two dates.
const TextosTituloPeriodo& TextosRelatorioDetalhado() {
  static const TextosTituloPeriodo t{QStringLiteral("Relatório de Receitas e Despesas de %1 a %2"),
                                     QStringLiteral("Relatório de Receitas e Despesas do Mês de %1 de %2"),
                                     QStringLiteral("Relatório de Receitas e Despesas do Ano %1"),
                                     {QStringLiteral("Dia"), QStringLiteral("Mês"), QStringLiteral("Ano")}};
  return t;
}

// Sorts one side by date and keeps entries of the same date in diary order.
void OrdenarDatas(plat::VetorGrande<EntradaDetalhada>& lado) {
  const auto antes = [](const EntradaDetalhada& a, const EntradaDetalhada& b) { return a.serial < b.serial; };
  // A diary is mostly booked in date order: then nothing moves.
  if (std::is_sorted(lado.begin(), lado.end(), antes)) return;
  // The positions are sorted (equal dates by position), then each entry moves once.
  plat::VetorGrande<std::pair<int, size_t>> chaves(lado.size());
  // The position makes each key unique, so std::sort, which does not promise to keep equal
  // elements in order, still gives a stable result. Serials 5, 3, 5 become (3,1), (5,0), (5,2).
  for (size_t i = 0; i < lado.size(); ++i) chaves[i] = {lado[i].serial, i};
  std::sort(chaves.begin(), chaves.end());
  plat::VetorGrande<EntradaDetalhada> ordenado;
  ordenado.reserve(lado.size());
  for (const auto& c : chaves) ordenado.push_back(std::move(lado[c.second]));
  lado.swap(ordenado);
}

// Takes the files as views, so it can run on any set of records. The opening balance comes first
// and needs only a valid start date: with a bad end date or no diary, the result still carries
// that balance but has no rows.
RelatorioDetalhado CalcularRelatorioDetalhado(const QString& desde, const QString& ate,
                                              std::shared_ptr<const plat::RecordView> diario,
                                              const plat::RecordView* documentos, const plat::RecordView* caixa,
                                              const plat::RecordView* banco) {
  RelatorioDetalhado r;
  const bool temInicio = eData(desde);
  if (temInicio) r.saldoInicial = SaldoAnterior(comum::ValorData(desde), caixa, banco).saldo;
  // A bound that is no date would take in the movements whose date is none (serial 0).
  if (!temInicio || !eData(ate) || !diario) return r;

  // Each type's two texts, made once.
  const std::vector<QString> tipos = descricoes(documentos);
  r.tipoDocumento.resize(tipos.size());
  r.tipoDescricao.resize(tipos.size());
  for (size_t t = 0; t < tipos.size(); ++t) {
    // The separating blank is stored with the description, so a document cell is this text
    // followed directly by the number. Leading blanks stay here, while the description alone loses
    // both ends.
    r.tipoDocumento[t] = semBrancosFinais(tipos[t]) + u' ';
    r.tipoDescricao[t] = semBrancos(tipos[t]);
  }
  // Room for every record; only what is written becomes resident.
  const size_t registos = size_t(std::clamp<qint64>(diario->count(), 0, std::numeric_limits<quint32>::max()));
  // The count was held to 32 bits because an entry names its movement by a quint32 index.
  r.movimentos.reserve(registos);
  r.receitas.reserve(registos);
  r.despesas.reserve(registos);

  // Only the fields shown are copied, while the pass has the record at hand.
  constexpr int oData = plat::offsetOf(contas::kRegDiario, "Data"), oTipo = plat::offsetOf(contas::kRegDiario, "TipoDocumento"),
                oNumero = plat::offsetOf(contas::kRegDiario, "NumDocumento"), oHistorico = plat::offsetOf(contas::kRegDiario, "Historico");
  // The pass applies the period, adds up the totals and calls aoContar with the movement and its
  // record. The lambda works on r and tipos by reference, so both must outlive the call to
  // VarrerDiario.
  PedidoVarrimento p;
  p.regra.desde = comum::ValorData(desde);
  p.regra.ate = comum::ValorData(ate);
  p.somaTotais = ModoSoma::Moeda;
  p.aoContar = [&](const MovimentoMantido& m, const char* b) {
    // A movement with neither amount gets no row. The amounts are compared as integers, so the
    // test is exact.
    if (m.receita.raw == 0 && m.despesa.raw == 0) return;
    if (r.movimentos.size() >= std::numeric_limits<quint32>::max()) return;
    const quint32 i = quint32(r.movimentos.size());
    MovimentoDetalhado& d = r.movimentos.emplace_back();
    // The array sizes set how much is copied, so these arrays must never be wider than the
    // record's fields. The bytes stay in cp1252 until a cell is written.
    std::memcpy(d.data, b + oData, sizeof d.data);
    std::memcpy(d.numero, b + oNumero, sizeof d.numero);
    std::memcpy(d.historico, b + oHistorico, sizeof d.historico);
    float f;
    // The type is stored as a little-endian single. Its bits are read as an integer first, which
    // settles byte order and alignment, and only then taken as a float.
    const quint32 u = qFromLittleEndian<quint32>(b + oTipo);
    std::memcpy(&f, &u, 4);
    // The type's record taken to the nearest whole number; one that names no record has
    // no description.
    const double t = std::nearbyint(double(f));
    // The range is tested on the double before the cast, as converting a value out of range is
    // undefined. With three types loaded the size is 4, so 1 to 3 pass; a NaN fails both
    // comparisons and leaves the type unset.
    if (t >= 1 && t < double(tipos.size())) d.tipo = quint32(t);
    // A movement with both amounts goes into both lists, and the two entries share the index i.
    if (m.receita.raw != 0) r.receitas.push_back({m.serial, i, m.receita});
    if (m.despesa.raw != 0) r.despesas.push_back({m.serial, i, m.despesa});
  };
  // The view is moved into the pass, so diario must not be used after this line. Both lists are
  // filled by the time the call returns.
  const ResultadoVarrimento v = VarrerDiario(std::move(diario), p);
  r.totalReceitas = v.totalReceitas;
  r.totalDespesas = v.totalDespesas;
  // Each side is sorted on its own. A grid row therefore pairs the k-th receipt with the k-th
  // expense, and the two need have nothing else in common.
  OrdenarDatas(r.receitas);
  OrdenarDatas(r.despesas);
  return r;
}

// Appends the amount with two decimals and grouped thousands. The raw value counts
// ten-thousandths: 12345650 becomes (12345650 + 50) / 100 = 123457 cents, written "1.234,57" with
// a comma as decimal sign and a point between groups.
void AcrescentarValor(QString& out, plat::Currency v, QChar ponto, QChar grupo) {
  // Below 10^15 units the amount's 15-digit decimal form is the fixed point value itself,
  // so the pattern's rounding (half away from zero) is that of the integer.
  constexpr quint64 kExacto = 1000000000000000ULL;
  // Negated as an unsigned number, because the lowest qint64 has no positive counterpart and
  // negating it signed would overflow.
  const quint64 a = v.raw < 0 ? 0 - quint64(v.raw) : quint64(v.raw);
  if (a >= kExacto) {
    out += plat::Format(v.toDouble(), kValor);
    return;
  }
  quint64 n = (a + 50) / 100;
  // An amount that rounds to zero gets no minus sign: raw -40 gives "0,00", while raw -50 gives
  // "-0,01".
  const bool negativo = v.raw < 0 && n != 0;
  // Filled from the end backwards. Below the limit there are at most 12 whole digits, 3 group
  // marks, the decimal sign, 2 decimals and a minus, 19 characters in all.
  char16_t buf[32];
  char16_t* const fim = buf + 32;
  char16_t* c = fim;
  for (int i = 0; i < 2; ++i, n /= 10) *--c = char16_t(u'0' + n % 10);
  *--c = ponto.unicode();
  // The k == 0 case writes one digit before the decimal sign even when the whole part is zero. A
  // group mark goes in ahead of the fourth, seventh and tenth digit, counted from the right.
  for (int k = 0; k == 0 || n; ++k, n /= 10) {
    if (k && k % 3 == 0) *--c = grupo.unicode();
    *--c = char16_t(u'0' + n % 10);
  }
  if (negativo) *--c = u'-';
  out.append(QStringView(c, fim - c));
}

// Gives the amount in cents as the row shows it, so sums made from these agree with the figures on
// paper. Two amounts of raw 50 show 0,01 each and add up to 2 cents, though the exact sum is 0,01.
qint64 CentimosMostrados(plat::Currency v) {
  // As AcrescentarValor: the integer's rounding below 10^15 units, the pattern's above.
  constexpr quint64 kExacto = 1000000000000000ULL;
  const quint64 a = v.raw < 0 ? 0 - quint64(v.raw) : quint64(v.raw);
  // An amount for which the formatter yields no cents counts as zero.
  if (a >= kExacto) return plat::formattedCents(v.toDouble()).value_or(0);
  const qint64 n = qint64((a + 50) / 100);
  return v.raw < 0 ? -n : n;
}

// The separators are read once here instead of for each amount, so the cells written through one
// object share them.
TextosDetalhados::TextosDetalhados(const RelatorioDetalhado& r)
    : r_(r), ponto_(plat::decimalSeparator()), grupo_(plat::groupSeparator()) {}

// Adds the field's text to the end of out and never clears it. The amount comes from the entry
// itself; the other fields come from the movement it points to, and an index past the list adds
// nothing.
void TextosDetalhados::acrescentar(QString& out, const EntradaDetalhada& e, CampoDetalhado c) const {
  if (c == CampoDetalhado::Importancia) return AcrescentarValor(out, e.valor, ponto_, grupo_);
  if (e.movimento >= r_.movimentos.size()) return;
  const MovimentoDetalhado& m = r_.movimentos[e.movimento];
  const auto campo = [&](const char* t, int largura) {
    plat::cp1252::appendDecoded(out, t, semPreenchimento(t, largura));
  };
  // A type number beyond the table falls back to 0, which the cases below treat as no type.
  const size_t tipo = m.tipo < r_.tipoDocumento.size() ? m.tipo : 0;
  switch (c) {
    case CampoDetalhado::Historico:
      return campo(m.historico, int(sizeof m.historico));
    case CampoDetalhado::Data:
      return campo(m.data, int(sizeof m.data));
    case CampoDetalhado::Numero:
      return campo(m.numero, int(sizeof m.numero));
    case CampoDetalhado::Documento: {
      // The description and the number in one step: a row makes millions of these.
      static const QString branco(1, u' ');
      // Without a type a single blank still precedes the number.
      const QString& d = tipo ? r_.tipoDocumento[tipo] : branco;
      const int n = semPreenchimento(m.numero, int(sizeof m.numero));
      const qsizetype at = out.size();
      // In cp1252 each byte becomes one UTF-16 unit, so the final length is known before decoding.
      // The pointer is taken after the resize, which may move the buffer.
      out.resize(at + d.size() + n);
      char16_t* p = reinterpret_cast<char16_t*>(out.data()) + at;
      std::memcpy(p, d.utf16(), size_t(d.size()) * sizeof(char16_t));
      plat::cp1252::decodeInto(p + d.size(), m.numero, n);
      return;
    }
    case CampoDetalhado::Descricao:
      if (tipo) out += r_.tipoDescricao[tipo];
      return;
    // Already answered at the top of the function; it stays so that the switch names each field.
    case CampoDetalhado::Importancia:
      return;
  }
}

// Opens the data files and runs the calculation above. The three views passed by address end with
// this call, so the result must not keep pointers into their records.
RelatorioDetalhado CalcularRelatorioDetalhado(const QString& desde, const QString& ate) {
  const plat::RecordView documentos(QString::fromLatin1(contas::kFicheiroDocumentos), contas::kRegDocumento.length());
  const plat::RecordView caixa(QString::fromLatin1(caixa::kFicheiroCaixa), caixa::kRegCaxHis.length());
  const plat::RecordView banco(QString::fromLatin1(banco::kFicheiroMovBancarios), banco::kRegMovBancario.length());
  return CalcularRelatorioDetalhado(
      desde, ate, plat::openRecordView(QString::fromLatin1(contas::kFicheiroDiario), contas::kRegDiario.length()), &documentos,
      &caixa, &banco);
}

// ---- the window --------------------------------------------------------------------------

namespace {

// The design size in twips. dispor stretches and shifts the controls by the difference between the
// window's present size and this one.
constexpr int kLargura = 12000, kAltura = 9000;
const QString kTitulo = QStringLiteral("Relatório de Receitas e Despesas");

constexpr int kColunas = 14;
// The last six columns have no width: they hold each side's date, description and number out of
// sight. dadosListagem takes them along with the visible ones.
constexpr int kLarguras[kColunas] = {500, 3000, 1220, 1000, 500, 3000, 1220, 1000, 0, 0, 0, 0, 0, 0};
// The cells of each side: ordinal, history, document, amount, date, description, number.
constexpr int kLado[2][7] = {{0, 1, 2, 3, 8, 10, 12}, {4, 5, 6, 7, 9, 11, 13}};

// Each grid column's side and field, in column order (the ordinal where the field is none).
constexpr CampoDetalhado kCampos[6] = {CampoDetalhado::Historico, CampoDetalhado::Documento,
                                       CampoDetalhado::Importancia, CampoDetalhado::Data,
                                       CampoDetalhado::Descricao, CampoDetalhado::Numero};
// What one grid column shows: the side it belongs to and the field, where a null field stands for
// the ordinal.
struct CelulaDetalhada {
  int lado = 0;
  const CampoDetalhado* campo = nullptr;
};
// Turns kLado round, from "cells of a side" to "side and field of a column". Column 10 is
// kLado[0][5], so it gets side 0 and kCampos[4], the description. The two rows of kLado must name
// each column exactly once, or a column left out would show the ordinal of side 0.
const std::array<CelulaDetalhada, kColunas>& celulasDetalhadas() {
  static const std::array<CelulaDetalhada, kColunas> c = [] {
    std::array<CelulaDetalhada, kColunas> a{};
    for (int l = 0; l < 2; ++l)
      for (int i = 0; i < 7; ++i) a[size_t(kLado[l][i])] = {l, i ? &kCampos[i - 1] : nullptr};
    return a;
  }();
  return c;
}

// The rows of a computation: row k holds the k-th entry of each side.
size_t linhasDetalhadas(const relatorios::RelatorioDetalhado& r) {
  // The longer side sets the number of rows. The cap of 2^30 lets the count plus the two heading
  // rows fit in an int.
  return std::min<size_t>(std::max(r.receitas.size(), r.despesas.size()), size_t(1) << 30);
}

// Row k's cells as the grid shows them, written straight into `linha`.
void escreverLinha(const relatorios::RelatorioDetalhado& r, const relatorios::TextosDetalhados& textos, size_t k,
                   plat::LinhaGrelha& linha) {
  // The side that has run out gets a null pointer, and its cells stay empty, ordinal included.
  // With 3 receipts and 5 expenses, rows 4 and 5 show only the expense side.
  const relatorios::EntradaDetalhada* lados[2] = {k < r.receitas.size() ? &r.receitas[k] : nullptr,
                                                  k < r.despesas.size() ? &r.despesas[k] : nullptr};
  const QString n = QString::number(k + 1);
  linha.limpar();
  for (const CelulaDetalhada& c : celulasDetalhadas()) {
    if (const relatorios::EntradaDetalhada* e = lados[c.lado]) {
      if (c.campo) textos.acrescentar(linha.texto(), *e, *c.campo);
      else linha.texto() += n;
    }
    // Closes the cell even when nothing was written, since a skipped one would shift the later
    // texts a column to the left.
    linha.fechar();
  }
}

// The totals box: two columns of captions and framed values.
constexpr int kLegendaL = 2250, kValorL = 1455, kLinhaA = 300;
constexpr int kColunaEsq = 120, kColunaDir = 4560;
// The width follows from the right-hand column: 4560 + 2250 + 60 + 1455 + 120 = 8445 twips. dispor
// centres the box by it.
constexpr int kLab1L = kColunaDir + kLegendaL + 60 + kValorL + 120, kLab1A = 1260;
constexpr int kTopoLab1 = 5850;

// "do dia 5 de Março de 2024"; a text that is no date leaves the line as it was.
void tituloDoDia(QLabel* rotulo, const QString& data) {
  try {
    rotulo->setText(QStringLiteral("do dia ") + comum::DataPorExtenso(data));
  } catch (const comum::ErroTipo&) {
  }
}

}  // namespace

// The order matters: criarControlos makes the grid that prepararGrelha sets up, and dispor moves
// controls that must already exist.
Ziv49a::Ziv49a(QWidget* parent) : JanelaRelatorio(parent) {
  janelas::PrepararJanela(*this, QStringLiteral("Ziv49a"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Relatório de Contas detalhado"));
  criarControlos();
  prepararGrelha();
  // Read once, so both ends of the period and the line above the grid come from the same day even
  // if midnight passes meanwhile.
  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  Txt1->setTexto(comum::InicioMes(hoje));
  Txt2->setTexto(comum::FimMes(hoje));
  tituloDoDia(Label1, hoje);
  dispor();
  // The period panel is open from the start; its shadow is drawn once the window shows,
  // since it copies what the window shows.
  Fr1->show();
  Fr1->raise();
}

// Returns null for an index other than 0 or 1, so callers with a computed index must test the
// result.
plat::Imagem* Ziv49a::Image1(int i) const { return i >= 0 && i < 2 ? image1_[size_t(i)] : nullptr; }

// Runs once, from the constructor. The positions are the design ones in twips; dispor places again
// those that follow the window's size.
void Ziv49a::criarControlos() {
  using namespace janelas;
  for (int i = 0; i < 2; ++i) {
    image1_[size_t(i)] = new plat::Imagem(QStringLiteral("Image1(%1)").arg(i), this);
    image1_[size_t(i)]->setStretch(true);
    image1_[size_t(i)]->setPicture(janelas::Servicos().cabecalhoGrelha);
  }

  La1 = Painel(this, QStringLiteral("La1"), kTitulo, 120, 120, 11775, 495, kFundoJanela);
  La1->Font()->setName(QStringLiteral("Verdana"));
  La1->Font()->setSize(12);
  La1->Font()->setBold(true);

  La2 = Painel(this, QStringLiteral("La2"), QString(), 120, 720, 11775, 7215);
  Label1 = Rotulo(La2, QStringLiteral("Label1"), QString(), 600, 120, 10575, 375, kAzul, true);
  Label1->setAlignment(Qt::AlignCenter);
  QFont linha(QStringLiteral("Verdana"));
  linha.setPointSizeF(10);
  linha.setBold(true);
  Label1->setFont(linha);
  Grid1 = new plat::Grelha(La2);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  QFont fonteGrelha(QStringLiteral("MS Sans Serif"));
  fonteGrelha.setPointSizeF(8);
  Grid1->setFont(fonteGrelha);

  Lab1 = Painel(La2, QStringLiteral("Lab1"), QString(), 0, kTopoLab1, kLab1L, kLab1A);
  // A caption sits 30 twips lower than the value box of its row. The text is read as UTF-8 because
  // of its accents.
  const auto legenda = [&](const char* nome, const char* texto, int left, int top) {
    return Rotulo(Lab1, QLatin1String(nome), QString::fromUtf8(texto), left, top + 30, kLegendaL, 255);
  };
  const int valorEsq = kColunaEsq + kLegendaL + 60, valorDir = kColunaDir + kLegendaL + 60;
  Label2 = legenda("Label2", "Total das Receitas.............:", kColunaEsq, 120);
  Label3 = legenda("Label3", "Saldo do Dia Anterior.........:", kColunaEsq, 480);
  Label4 = legenda("Label4", "Total das Despesas.............:", kColunaDir, 120);
  Label5 = legenda("Label5", "Resultado do Exercício.......:", kColunaDir, 480);
  Label6 = legenda("Label6", "Saldo para o Dia Seguinte...:", kColunaDir, 840);
  AB1 = janelas::Valor(Lab1, QStringLiteral("AB1"), valorEsq, 120, kValorL, kLinhaA);
  AB2 = janelas::Valor(Lab1, QStringLiteral("AB2"), valorEsq, 480, kValorL, kLinhaA);
  AB3 = janelas::Valor(Lab1, QStringLiteral("AB3"), valorDir, 120, kValorL, kLinhaA);
  // The numbers do not follow the rows: AB5 is the result in the middle row and AB4 the closing
  // balance below it. mostrar fills them accordingly.
  AB5 = janelas::Valor(Lab1, QStringLiteral("AB5"), valorDir, 480, kValorL, kLinhaA);
  AB4 = janelas::Valor(Lab1, QStringLiteral("AB4"), valorDir, 840, kValorL, kLinhaA);

  La3 = Painel(this, QStringLiteral("La3"), QString(), 120, 8040, 11775, 855);
  Botao4 = BotaoImagem(La3, QStringLiteral("Botao4"), QStringLiteral("Imprimir"), 7080, 120, 1455, 615);
  Botao5 = BotaoImagem(La3, QStringLiteral("Botao5"), QStringLiteral("    Nova    Consulta"), 8640, 120, 1455, 615);
  Botao2 = BotaoImagem(La3, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 10200, 120, 1455, 615);

  SB1 = CaixaSombra(this);

  // The period panel.
  Fr1 = Painel(this, QStringLiteral("Fr1"), QString(), 0, 0, 4695, 2175);
  ctl::Nimbreluro* t1 = Painel(Fr1, QStringLiteral("Nimbreluro1"), QStringLiteral("Consultar Movimentos"), 120, 120,
                               4455, 375, kFundoJanela);
  t1->Font()->setName(QStringLiteral("Verdana"));
  t1->Font()->setSize(9);
  t1->Font()->setBold(true);
  Rotulo(Fr1, QStringLiteral("Label8"), QStringLiteral("Desde...:"), 240, 765, 840, 255);
  Txt1 = CaixaTexto(Fr1, QStringLiteral("Txt1"), 1080, 720, 1455, 345, true);
  Rotulo(Fr1, QStringLiteral("Label10"), QStringLiteral("até"), 2640, 765, 360, 255);
  Txt2 = CaixaTexto(Fr1, QStringLiteral("Txt2"), 3060, 720, 1455, 345, true);
  for (ctl::Txt* t : {Txt1, Txt2}) {
    t->setValData(true);
    t->setFormatarData(QStringLiteral("dd-mm-yyyy"));
    t->setAlinhamento(2);
    t->setAplicarFoco(true);
  }
  Botao3 = BotaoImagem(Fr1, QStringLiteral("Botao3"), QStringLiteral("Cancelar"), 720, 1320, 1455, 615);
  Botao1 = BotaoImagem(Fr1, QStringLiteral("Botao1"), QStringLiteral("Consultar"), 2520, 1320, 1455, 615);
  // Lies over the row of the dates while the files are read.
  Picture1 = janelas::CaixaBarra(Fr1, QStringLiteral("Picture1"), 240, 720, 4215, 345, true);

  // The print panel.
  Fr2 = Painel(this, QStringLiteral("Fr2"), QString(), 0, 0, 6255, 2535);
  ctl::Nimbreluro* t2 = Painel(Fr2, QStringLiteral("Nimbreluro2"), QStringLiteral("Imprimir Relatório"), 120, 120,
                               6015, 375, kFundoJanela);
  t2->Font()->setName(QStringLiteral("Verdana"));
  t2->Font()->setSize(9);
  t2->Font()->setBold(true);
  Option1 = Opcao(Fr2, QStringLiteral("Option1"), QStringLiteral("Impressão na Vertical"), 480, 720, 2655);
  Option2 = Opcao(Fr2, QStringLiteral("Option2"), QStringLiteral("Impressão na Horizontal"), 3240, 720, 2655);
  // Horizontal is the default, so the print buttons go through Label9 until the other option is
  // chosen.
  Option2->setChecked(true);
  Picture2 = janelas::CaixaBarra(Fr2, QStringLiteral("Picture2"), 240, 1140, 5775, 255, true);
  Botao6 = BotaoImagem(Fr2, QStringLiteral("Botao6"), QStringLiteral("Imprimir"), 480, 1680, 1455, 615);
  Botao7 = BotaoImagem(Fr2, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), 2400, 1680, 1455, 615);
  Botao8 = BotaoImagem(Fr2, QStringLiteral("Botao8"), QStringLiteral("Ver Antes"), 4320, 1680, 1455, 615);
  // Never seen by the user. The print buttons pass one of these labels to Encaminhar, its click
  // starts the listing for that orientation, and correrImpressao is given the same label.
  Label7 = new plat::RotuloOculto(QStringLiteral("Label7"), QStringLiteral("0"), Fr2);
  Label9 = new plat::RotuloOculto(QStringLiteral("Label9"), QStringLiteral("0"), Fr2);
  Fr2->hide();
  // Either panel gives way to the other.
  juntarPainel(Fr1);
  juntarPainel(Fr2);

  // The window is the context of each connection, so Qt drops the connection when the window is
  // destroyed.
  const auto clique = [this](ctl::Controlo* c, void (Ziv49a::*f)()) {
    connect(c, &ctl::Controlo::Click, this, [this, f] { (this->*f)(); });
  };
  clique(Botao1, &Ziv49a::Botao1_Click);
  clique(Botao2, &Ziv49a::Botao2_Click);
  clique(Botao3, &Ziv49a::Botao3_Click);
  clique(Botao4, &Ziv49a::Botao4_Click);
  clique(Botao5, &Ziv49a::Botao5_Click);
  clique(Botao6, &Ziv49a::Botao6_Click);
  clique(Botao7, &Ziv49a::Botao7_Click);
  clique(Botao8, &Ziv49a::Botao8_Click);
  connect(Label7, &plat::RotuloOculto::clicked, this, [this] { Label7_Click(); });
  connect(Label9, &plat::RotuloOculto::clicked, this, [this] { Label9_Click(); });
  connect(Txt1, &ctl::Controlo::KeyDown, this, [this](qint16& k, qint16& s) { Txt1_KeyDown(k, s); });
  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  connect(Txt1, &ctl::Controlo::LostFocus, this, [this] { Txt1_LostFocus(); });
  for (ctl::BtImg* b : {Botao1, Botao2, Botao3, Botao4, Botao5, Botao6, Botao7, Botao8})
    connect(b, &ctl::Controlo::KeyDown, this, [this, b](qint16& k, qint16&) { Botao_KeyDown(b, k); });

  // Each lower() sends its image beneath the others, so Image1(0) ends at the very bottom. Where
  // the two overlap, from 600 to 615 twips, Image1(1) is the one seen.
  for (plat::Imagem* im : {image1_[1], image1_[0]}) im->lower();
}

// Sets up two fixed heading rows: the name of the side above, the column titles below.
void Ziv49a::prepararGrelha() {
  const QString receitas = QStringLiteral("Receitas"), despesas = QStringLiteral("Despesas");
  const QStringList titulos{QStringLiteral("Nº"),    QStringLiteral("Designação"), QStringLiteral("Doc."),
                            QStringLiteral("Importância"), QStringLiteral("DataR"), QStringLiteral("dataD"),
                            QStringLiteral("docR"),  QStringLiteral("docD"),       QStringLiteral("ndocR"),
                            QStringLiteral("ndocD")};
  Grid1->setCols(kColunas);
  Grid1->setFixedCols(0);
  Grid1->setRows(2);
  Grid1->setFixedRows(2);
  relatorios::CoresGrelha(*Grid1);
  for (int c = 0; c < kColunas; ++c) {
    Grid1->setTextMatrix(0, c, c < 4 ? receitas : c < 8 ? despesas : QString());
    // The first four titles serve both sides, and the hidden columns take the rest: column 6 gets
    // titulos[2], "Doc.", and column 8 gets titulos[4], "DataR".
    Grid1->setTextMatrix(1, c, c < 8 ? titulos[c % 4] : titulos[c - 4]);
    Grid1->setColWidth(c, kLarguras[c]);
    for (int r = 0; r < 2; ++r) {
      Grid1->setRow(r);
      Grid1->setCol(c);
      // The alignment applies to the current cell, which is why row and column are set first.
      Grid1->setCellAlignment(plat::flexAlignCenterCenter);
    }
  }
  Grid1->setColAlignment(1, plat::flexAlignLeftCenter);
  Grid1->setColAlignment(5, plat::flexAlignLeftCenter);
  Grid1->setMergeCells(2);
  // Merging needs equal neighbours: "Receitas" in columns 0 to 3 and "Despesas" in 4 to 7 each
  // become one heading. The titles in row 1 stay separate.
  Grid1->setMergeRow(0, true);
  Grid1->setMergeRow(1, false);
  Grid1->setRowHeight(0, 375);
  // These are the first cells of the two merged headings.
  for (int c : {0, 4}) {
    Grid1->setRow(0);
    Grid1->setCol(c);
    Grid1->setCellFontSize(12);
    Grid1->setCellFontBold(true);
  }
  Grid1->setRow(1);
  Grid1->setCol(0);
}

// ---- the computation ---------------------------------------------------------------------

void Ziv49a::Botao1_Click() {
  // One run at a time; a close asked meanwhile waits for its end.
  correr([this] {
    // The period as it stands at the click.
    const QString d1 = Txt1->Texto(), d2 = Txt2->Texto();
    comum::CursorEspera();
    Picture1->show();
    Picture1->raise();
    // Paints the bar at once instead of waiting for the event loop, as the calculation follows
    // directly.
    Picture1->repaint();

    const relatorios::TituloPeriodoTextos t =
        relatorios::TituloPeriodo(d1, d2, relatorios::TextosRelatorioDetalhado());
    // The caption, tag and tooltip also serve as storage: dadosListagem reads them back, so the
    // listing carries the title of the last run, whatever the date boxes say by then.
    La1->setCaption(t.titulo);
    La1->setTag(t.tipo);
    La1->setToolTip(t.unidade);
    Label1->setText(QStringLiteral("De ") + d1 + QStringLiteral(" a ") + d2);

    SaldoInicial = TotalReceitas = TotalDespesas = 0;
    // Emptying the old result and its rows first frees their memory before the new lists are
    // built, and no old row stays under the new title.
    relatorio_ = {};
    Grid1->setRows(2);
    relatorio_ = relatorios::CalcularRelatorioDetalhado(d1, d2);
    mostrar();

    Picture1->hide();
    esconderPainel(Fr1);
    comum::CursorNormal();
  });
}

// Shows relatorio_ and copies its totals to the members that the listing reads later.
void Ziv49a::mostrar() {
  const relatorios::RelatorioDetalhado& r = relatorio_;
  SaldoInicial = r.saldoInicial;
  TotalReceitas = r.totalReceitas;
  TotalDespesas = r.totalDespesas;
  // Redrawing stays off while the rows are written, so the grid is not painted for each one. It
  // has to be switched on again below.
  Grid1->setRedraw(false);
  Grid1->setRows(2 + int(linhasDetalhadas(r)));
  // The texts are written straight into the row.
  const relatorios::TextosDetalhados textos(r);
  // One row object serves for the whole loop; escreverLinha clears it before each use.
  plat::LinhaGrelha linha;
  for (int k = 0; k + 2 < Grid1->Rows(); ++k) {
    escreverLinha(r, textos, size_t(k), linha);
    Grid1->setLinha(k + 2, linha);
  }
  Grid1->setRedraw(true);

  // An opening balance of 100 with receipts of 250 and expenses of 80 gives a result of 170 and a
  // closing balance of 270.
  const double resultado = TotalReceitas - TotalDespesas;
  AB1->setCaption(plat::Format(TotalReceitas, kValor));
  AB2->setCaption(plat::Format(SaldoInicial, kValor));
  AB3->setCaption(plat::Format(TotalDespesas, kValor));
  AB5->setCaption(plat::Format(resultado, kValor));
  AB4->setCaption(plat::Format(SaldoInicial + resultado, kValor));
}

// ---- the listings ------------------------------------------------------------------------

relatorios::DadosRelatorioDetalhado Ziv49a::dadosListagem() const {
  // Element k of linhas and element k of valores describe the same row, so both must get exactly
  // one entry per turn of the loop.
  relatorios::DadosRelatorioDetalhado d;
  // The rows from the computation, written as the grid shows them, with the amounts behind.
  const relatorios::RelatorioDetalhado& r = relatorio_;
  const size_t n = linhasDetalhadas(r);
  d.linhas.reserve(n);
  d.valores.reserve(n);
  const relatorios::TextosDetalhados textos(r);
  plat::LinhaGrelha linha;
  for (size_t k = 0; k < n; ++k) {
    escreverLinha(r, textos, k, linha);
    QStringList l;
    l.reserve(kColunas);
    // Takes the columns of zero width too, so the listing also has the dates, descriptions and
    // numbers.
    for (int c = 0; c < kColunas; ++c) l << linha.celula(c).toString();
    d.linhas.push_back(std::move(l));
    relatorios::ValoresLinhaDetalhada v;
    if (k < r.receitas.size()) v.receita = relatorios::CentimosMostrados(r.receitas[k].valor);
    if (k < r.despesas.size()) v.despesa = relatorios::CentimosMostrados(r.despesas[k].valor);
    d.valores.push_back(v);
  }
  d.saldoInicial = SaldoInicial;
  d.totalReceitas = TotalReceitas;
  d.totalDespesas = TotalDespesas;
  d.titulo = La1->Caption();
  d.tipo = La1->Tag();
  d.unidade = La1->toolTip();
  d.periodo = Label1->text();
  return d;
}

// Printing and previewing differ only in the route passed on; the label stands for the
// orientation, Label7 for vertical and Label9 for horizontal.
void Ziv49a::Botao6_Click() {
  janelas::Encaminhar(*this, Option1->isChecked() ? Label7 : Label9, janelas::Rota::Impressora);
}
void Ziv49a::Botao8_Click() {
  janelas::Encaminhar(*this, Option1->isChecked() ? Label7 : Label9, janelas::Rota::Previsualizar);
}
void Ziv49a::Label7_Click() { listagem(false); }
void Ziv49a::Label9_Click() { listagem(true); }

// Does nothing until a function has been set in listar.
void Ziv49a::listagem(bool horizontal) {
  // The listings let events through: one at a time, and no computation meanwhile.
  if (!listar) return;
  // The label has to be the one the print buttons choose for this orientation. The lambda captures
  // by reference, so it must run before correrImpressao returns; the listing's data are gathered
  // only then.
  correrImpressao(horizontal ? Label9 : Label7, Fr2,
                  [&](double modo) { return listar(dadosListagem(), horizontal, modo); });
}

// Draws how far the listing has come: row 25 of 100 on a bar 400 pixels wide fills 100 of them.
// The row is clamped, so the bar never overflows, and a count of zero leaves it white.
void Ziv49a::progressoListagem(int linha, int linhas) {
  if (!Picture2->isVisible()) {
    Picture2->show();
    Picture2->raise();
  }
  const QSize tamanho = Picture2->size();
  if (!tamanho.isEmpty()) {
    QImage img(tamanho, QImage::Format_RGB32);
    img.fill(Qt::white);
    // The painter lives only inside this block, so it has finished with the image before the
    // picture box receives it.
    if (linhas > 0) {
      const double parte = double(std::clamp(linha, 0, linhas)) / linhas;
      QPainter p(&img);
      p.fillRect(QRect(0, 0, int(std::lround(tamanho.width() * parte)), tamanho.height()), QColor(188, 243, 73));
    }
    Picture2->setPicture(img);
  }
  // Runs on each call, even when the box has no size and no bar is drawn.
  cederListagem_();
}

// ---- the other handlers ------------------------------------------------------------------

void Ziv49a::Botao3_Click() { fecharPainel(Fr1, Botao2); }
void Ziv49a::Botao5_Click() { abrirPainel(Fr1, Txt1); }
void Ziv49a::Botao4_Click() { abrirPainel(Fr2, Botao6); }
void Ziv49a::Botao7_Click() { fecharPainel(Fr2, Botao2); }
void Ziv49a::Botao2_Click() { voltar(); }

// Handles the up (38) and down (40) arrows. DataPorTecla changes the text in place, and the result
// is written back to the box. Only the start date is connected to this handler.
void Ziv49a::Txt1_KeyDown(qint16& keyCode, qint16 shift) {
  if (keyCode != 38 && keyCode != 40) return;
  QString data = Txt1->Texto();
  comum::DataPorTecla(data, keyCode, shift);
  Txt1->setTexto(data);
}

// Enter only moves the focus to "Consultar" and starts nothing by itself. As the focus leaves the
// box, Txt1_LostFocus updates the line above the grid.
void Ziv49a::Txt1_KeyPress(qint16& keyAscii) {
  if (keyAscii == 13) Botao1->SetFocus();
}

void Ziv49a::Txt1_LostFocus() {
  // The period panel closing over the box is no new date: the run's line stays.
  if (ocupado_) return;
  tituloDoDia(Label1, Txt1->Texto());
}

// The groups are the buttons of the period panel, the bottom bar and the print panel, each listed
// from left to right as placed.
void Ziv49a::Botao_KeyDown(ctl::BtImg* b, qint16 keyCode) {
  janelas::FocoNoGrupo({{Botao3, Botao1}, {Botao4, Botao5, Botao2}, {Botao6, Botao7, Botao8}}, b, keyCode, *this);
}

// ---- layout ---------------------------------------------------------------------------------

void Ziv49a::dispor() {
  const int w = plat::pixelsToTwips(width()), h = plat::pixelsToTwips(height());
  // Negative when the window is smaller than the design. `mais` then keeps sizes from falling
  // below zero.
  const int dx = w - kLargura, dy = h - kAltura;
  const auto mais = [](int design, double d) { return std::max(0, design + plat::roundToInt(d)); };
  // Placed from the design values: a second event at the same size changes nothing, and
  // any later size is followed.
  La1->Move(120, 120, mais(11775, dx), 495);
  La2->Move(120, 720, mais(11775, dx), mais(7215, dy));
  Label1->setGeometry(plat::twipsRect(600, 120, mais(10575, dx), 375));
  // The height ends 90 twips above the totals box: 5850 - 480 - 90 = 5280 at design size.
  Grid1->setGeometry(plat::twipsRect(15, 480, mais(11745, dx), mais(kTopoLab1 - 480 - 90, dy)));
  // The extra width goes to the histories and the documents.
  for (int c : {1, 5}) Grid1->setColWidth(c, mais(kLarguras[c], 0.35 * dx));
  // Two shares of 0.35 and two of 0.15 make up the whole of dx. A window 1000 twips wider adds 350
  // to each history and 150 to each document column.
  for (int c : {2, 6}) Grid1->setColWidth(c, mais(kLarguras[c], 0.15 * dx));
  comum::PintarCabecalhoGrelha(*Grid1, rascunho_, janelas::Servicos().cabecalhoGrelha);
  // Keeps its size, moves down with the window's height and is centred in La2, whose new width
  // must already be set.
  Lab1->Move(std::max(0, La2->Width() / 2 - kLab1L / 2), kTopoLab1 + dy, kLab1L, kLab1A);
  La3->Move(120, 8040 + dy, mais(11775, dx), 855);
  Botao4->Move(7080 + dx, 120, 1455, 615);
  Botao5->Move(8640 + dx, 120, 1455, 615);
  Botao2->Move(10200 + dx, 120, 1455, 615);
  image1_[0]->Move(0, 0, mais(12015, dx), 615);
  image1_[1]->Move(0, 600, mais(12015, dx), mais(8415, dy));
  recentrarPaineis();
}

void Ziv49a::depoisDeMostrar() {
  // Once shown: the period panel's shadow, then the focus in the start date.
  if (!Fr1->isVisible()) return;
  mostrarPainel(Fr1);
  Txt1->SetFocus();
}

}  // namespace relatorios
