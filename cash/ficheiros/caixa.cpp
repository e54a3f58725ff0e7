/*
 * Reads, annuls, totals and lists the records of the cash movement file. An annulment changes a
 * movement's status and subtracts its amounts from the totals record through one JointSave, so
 * both belong to the same commit; the overloads that take a JointSave leave that commit to their
 * caller. The rebuild ignores the stored totals and sums the movements again. The diary query
 * filters the records in one pass, then sorts the rows by date, then runs the balance over them in
 * that order.
 */
#include "cash/ficheiros/caixa.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "cash/ficheiros/caixabytes.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/linhagrelha.h"
#include "platform/jointsave.h"
#include "platform/programfolder.h"
#include "platform/recordbytes.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"

namespace caixa {

namespace {

using namespace caixabytes;

// Records between two progress reports. With 10000 records somarVista reports at 4096 and 8192,
// then once more at the end with 10001 of 10001.
constexpr qint64 kIntervaloProgresso = 4096;

QString nome(const char* n) { return QString::fromLatin1(n); }

// Reads record n of "CaxHis.db_" when the file holds it whole.
std::optional<QByteArray> lerBytes(qint32 n) {
  // Records are numbered from 1, so zero and negative numbers are refused before the file is
  // opened.
  if (n < 1) return std::nullopt;
  plat::RecordFile f(nome(kFicheiroCaixa), kRegCaxHis.length(), plat::RecordFile::ReadOnly);
  if (!f.isOpen() || n > f.count()) return std::nullopt;
  return f.readRaw(n);
}

// The numeric key of a serial text for the grid's sort.
bool chaveNumerica(const QString& t, double& v) {
  bool ok = false;
  v = plat::parseNumber(t, &ok);
  return ok;
}

}  // namespace

// ---- reading ----

qint32 NumeroRegistosCaixa() {
  plat::RecordFile f(nome(kFicheiroCaixa), kRegCaxHis.length(), plat::RecordFile::ReadOnly);
  // A file that does not open counts as empty, so each typed number is then refused by
  // LerPedidoCaixa.
  return f.isOpen() ? f.count() : 0;
}

std::optional<RegCaxHis> LerMovimentoCaixa(qint32 n) {
  const std::optional<QByteArray> b = lerBytes(n);
  if (!b) return std::nullopt;
  return kRegCaxHis.decode(*b);
}

RegCaxCcr LerTotaisCaixa() {
  plat::RecordFile f(nome(kFicheiroTotaisCaixa), kRegCaxCcr.length(), plat::RecordFile::ReadOnly);
  if (!f.isOpen()) return {};
  return f.read(kRegCaxCcr, 1);
}

// ---- the typed number ----

PedidoCaixa LerPedidoCaixa(const QString& texto) {
  PedidoCaixa p;
  bool ok = false;
  const double v = plat::parseNumber(texto, &ok);
  const qint32 total = NumeroRegistosCaixa();
  // Refuses text, infinities, fractions and numbers outside the file. With 50 records 12 passes,
  // while 12.5, 0 and 51 return p as constructed. The upper bound also makes the casts to qint32
  // below exact.
  if (!ok || !std::isfinite(v) || v != std::floor(v) || v < 1 || v > total) return p;
  const std::optional<RegCaxHis> m = LerMovimentoCaixa(qint32(v));
  if (!m) return p;
  p.numero = qint32(v);
  p.mov = *m;
  // Any status other than kCaixaValido is treated as annulled.
  p.estado = m->Sit == kCaixaValido ? EstadoPedidoCaixa::Valido : EstadoPedidoCaixa::JaAnulado;
  return p;
}

QString TextoTipoAnulacaoCaixa(float mov) {
  // Every value other than an entry reads as an exit here, whereas NomeMovimentoCaixa gives an
  // empty name to a value it does not know.
  return mov == kCaixaEntrada ? QStringLiteral("Entrada na Caixa") : QStringLiteral("Saida de Caixa");
}

// The receipt when it is positive, otherwise the payment: VEnt 0 with VSai 25 gives 25.
double ValorAnulacaoCaixa(const RegCaxHis& m) { return m.VEnt > 0 ? m.VEnt : m.VSai; }

// ---- annulment ----

namespace {

// Both amounts are subtracted from record 1 of the totals file, whatever the movement type. It
// uses the caller's JointSave, so the new totals are committed together with the other changes in
// it.
void retirarDosTotais(plat::JointSave& s, const RegCaxHis& m) {
  const QString f = nome(kFicheiroTotaisCaixa);
  RegCaxCcr tot = s.read(f, kRegCaxCcr, 1);
  tot.TotalEntradas -= m.VEnt;
  tot.TotalSaidas -= m.VSai;
  s.write(f, kRegCaxCcr, 1, tot);
}

}  // namespace

// Makes the changes in s without committing them. The caller commits when anulado is true;
// otherwise exactly one of falhaEscrita, inexistente and jaAnulado tells why not.
AnulacaoCaixa AnularMovimentoCaixa(plat::JointSave& s, qint32 n, bool exigirNumero) {
  AnulacaoCaixa r;
  const QString f = nome(kFicheiroCaixa);
  const int len = kRegCaxHis.length();
  // A missing file gives 0 records and ends as inexistente; only a file that exists can raise a
  // read failure here.
  const qint32 total = QFileInfo::exists(plat::resolvePath(f)) ? s.count(f, len) : 0;
  if (!s.failure().isEmpty()) {  // a file that cannot be read is no missing movement
    r.falhaEscrita = true;
    r.erro = s.failure();
    return r;
  }
  if (n < 1 || n > total) {
    r.inexistente = true;
    return r;
  }
  const QByteArray lido = s.readRaw(f, len, n);
  r.mov = kRegCaxHis.decode(lido);
  // With exigirNumero the record must also carry its own position as NReg, so a link pointing at a
  // slot that holds another number annuls nothing.
  if (exigirNumero && r.mov.NReg != double(n)) {
    r.inexistente = true;
    return r;
  }
  // Returns before anything is written, so the amounts of a movement already annulled are not
  // subtracted again.
  if (r.mov.Sit != kCaixaValido) {
    r.jaAnulado = true;
    return r;
  }
  // Only the status bytes change; the rest goes back exactly as read.
  QByteArray bytes = lido;
  // The status is stored as a four-byte little-endian float; memcpy puts it at its offset without
  // any demand on alignment.
  const float sit = qToLittleEndian(kCaixaAnulado);
  std::memcpy(bytes.data() + kOffSit, &sit, 4);
  s.writeRaw(f, len, n, bytes);
  retirarDosTotais(s, r.mov);
  // Covers the read of the record as well as both writes, since failure() is not consulted in
  // between.
  if (!s.failure().isEmpty()) {
    r.falhaEscrita = true;
    r.erro = s.failure();
    return r;
  }
  r.anulado = true;
  r.mov.Sit = kCaixaAnulado;
  return r;
}

AnulacaoCaixa AnularMovimentoCaixa(qint32 n, bool exigirNumero) {
  plat::JointSave s;
  AnulacaoCaixa r = AnularMovimentoCaixa(s, n, exigirNumero);
  if (r.anulado) {
    if (const QString erro = s.commit(); !erro.isEmpty()) {
      // The commit failed, so the result goes back to describing a movement that is still valid.
      r.anulado = false;
      r.falhaEscrita = true;
      r.erro = erro;
      r.mov.Sit = kCaixaValido;
    }
  }
  return r;
}

// Changes the totals only. It neither checks nor marks the movement's status, so calling it twice
// for one movement subtracts the amounts twice.
bool RetirarDosTotaisCaixa(const RegCaxHis& m, QString* erro) {
  plat::JointSave s;
  retirarDosTotais(s, m);
  const QString e = s.commit();
  if (e.isEmpty()) return true;
  if (erro) *erro = e;
  return false;
}

// Annuls the cash movement that another record points to. A link to a missing, renumbered or
// already annulled movement is no error: both flags come back false and ok is left alone. The
// caller commits s.
AnulacaoLigadaCaixa AnularMovimentoCaixaLigado(plat::JointSave& s, qint32 ligacao) {
  AnulacaoLigadaCaixa r;
  const AnulacaoCaixa a = AnularMovimentoCaixa(s, ligacao, true);
  if (a.falhaEscrita) {
    r.ok = false;
    r.erro = a.erro;
    return r;
  }
  r.caixa = r.totais = a.anulado;
  return r;
}

AnulacaoLigadaCaixa AnularMovimentoCaixaLigado(qint32 ligacao) {
  plat::JointSave s;
  AnulacaoLigadaCaixa r = AnularMovimentoCaixaLigado(s, ligacao);
  if (r.ok && r.caixa) {
    if (const QString erro = s.commit(); !erro.isEmpty()) {
      // The flags were set before the commit; starting from a fresh result keeps them from
      // reporting an annulment that was not saved.
      r = AnulacaoLigadaCaixa{};
      r.ok = false;
      r.erro = erro;
    }
  }
  return r;
}

// ---- totals ----

namespace {

// The sums over a view; false when a read failed part-way.
bool somarVista(const plat::RecordView& caixa, const ProgressoTotaisCaixaFn& progresso, SomaTotaisCaixa& s) {
  // One more than the records, to count the read at the end of the file; an empty file therefore
  // still reports 1 of 1.
  const qint64 total = caixa.count() + 1;
  const bool leu = caixa.forEach([&](qint64 n, const char* p) {
    s.juntar(f64(p + kOffNReg), f32(p + kOffSit), f64(p + kOffVEnt), f64(p + kOffVSai));
    if (progresso && n % kIntervaloProgresso == 0) progresso({n, total});
  });
  if (progresso) progresso({total, total});  // the records and the read at the end
  return leu;
}

}  // namespace

SomaTotaisCaixa SomarTotaisCaixa(const plat::RecordView& caixa, const ProgressoTotaisCaixaFn& progresso) {
  SomaTotaisCaixa s;
  somarVista(caixa, progresso, s);
  return s;
}

RegCaxCcr TotaisCaixaDosFicheiros() {
  return SomarTotaisCaixa(plat::RecordView(nome(kFicheiroCaixa), kRegCaxHis.length())).totais();
}

// Sums every movement first and writes the totals record only after a complete read, so a read
// failure leaves the stored totals as they were. A movement file that does not exist is an empty
// book, and the totals are written from empty sums.
ResultadoTotaisCaixa ReconstruirTotaisCaixa(const ProgressoTotaisCaixaFn& progresso) {
  ResultadoTotaisCaixa r;
  SomaTotaisCaixa s;
  {
    // Read whole and summed with no yield before the write below.
    const plat::RecordView caixa(nome(kFicheiroCaixa), kRegCaxHis.length());
    const bool existe = QFileInfo::exists(plat::resolvePath(nome(kFicheiroCaixa)));
    // When the file is open, an incomplete sum is the failure; when it is not, the failure is that
    // the file exists and still could not be opened.
    if (caixa.isOpen() ? !somarVista(caixa, progresso, s) : existe) {
      r.falhaLeitura = true;
      r.erro = caixa.errorString().isEmpty()
                   ? QStringLiteral("Não foi possível ler o ficheiro \"%1\".").arg(nome(kFicheiroCaixa))
                   : plat::readFailureText(nome(kFicheiroCaixa), caixa.errorString());
      return r;
    }
    if (!caixa.isOpen() && progresso) progresso({1, 1});
    r.registos = caixa.isOpen() ? caixa.count() : 0;
  }
  r.lidos = r.registos + 1;
  r.validos = s.validos;
  r.transbordo = s.transbordo;
  r.totais = s.totais();
  plat::RecordFile t(nome(kFicheiroTotaisCaixa), kRegCaxCcr.length());
  if (!t.write(kRegCaxCcr, 1, r.totais)) {
    r.falhaEscrita = true;
    r.erro = plat::writeFailureText(nome(kFicheiroTotaisCaixa), t.errorString());
    return r;
  }
  r.ok = true;
  return r;
}

QString TextoProgressoTotaisCaixa(qint64 lidos, qint64 total) {
  return QStringLiteral("Registos Indexados.: %1 de %2").arg(lidos).arg(total);
}

// ---- dates ----

QString TextoSerialData(const QString& data) {
  // Text that is no date comes back unchanged, and the callers compare it as text.
  const std::optional<int> s = plat::dateTextSerial(data);
  if (!s) return data;
  char buf[12];
  return QString::fromLatin1(buf, digitosSerial(*s, buf));
}

int CompararDatasCaixa(const QString& a, const QString& b) {
  // The digits are compared as text, which follows the calendar for serials of equal length:
  // "45000" comes before "45001".
  return TextoSerialData(a).compare(TextoSerialData(b), Qt::CaseSensitive);
}

// ---- the diary of cash movements ----

QString NomeMovimentoCaixa(float mov) {
  if (mov == kCaixaEntrada) return QStringLiteral("Entrada de Caixa");
  if (mov == kCaixaSaida) return QStringLiteral("Saida de Caixa");
  return {};
}

QString DiarioCaixa::Serial(const LinhaDiarioCaixa& l) const {
  return l.serial >= 0 && size_t(l.serial) < seriais.size() ? seriais[size_t(l.serial)].texto : QString();
}

void DiarioCaixa::Linha(size_t i, plat::LinhaGrelha& linha) const {
  linha.limpar();
  // A row past the end still closes each column, so the grid receives a full row of empty cells.
  if (i >= linhas.size()) {
    for (int k = 0; k < kColunasDiarioCaixa; ++k) linha.fechar();
    return;
  }
  static const QString kInteiro = QStringLiteral("0"), kValor = QStringLiteral("###,##0.00");
  const LinhaDiarioCaixa& l = linhas[i];
  // This is the row's own buffer: values are appended in place and fechar() ends the cell. A
  // missing or extra fechar() would shift the later columns.
  QString& t = linha.texto();
  plat::numberFormat(kInteiro).append(l.NReg, t);
  linha.fechar();
  plat::cp1252::appendDecoded(t, textos.data() + l.texto, l.nData);
  linha.fechar();
  linha.celula(NomeMovimentoCaixa(l.Mov));
  t += NDoc(l).trimmed();
  linha.fechar();
  t += Historico(l).trimmed();
  linha.fechar();
  const plat::NumberFormat& valor = plat::numberFormat(kValor);
  for (double v : {l.VEnt, l.VSai, l.saldo}) {
    valor.append(v, t);
    linha.fechar();
  }
  t += Serial(l);
  linha.fechar();
}

// Keeps the valid movements whose type and date lie within the request, both ends included. The
// balance starts at zero and covers only the rows listed, so it depends on the filter.
DiarioCaixa ConsultarDiarioCaixa(const plat::RecordView& caixa, const ConsultaDiarioCaixa& c) {
  DiarioCaixa out;
  const QString desde = TextoSerialData(c.desde), ate = TextoSerialData(c.ate);
  // A period that no text lies in lists nothing.
  if (desde.compare(ate) > 0 || c.movDe > c.movAte) return out;
  // Room for every record, in pages touched only as rows are written: no copy as they grow.
  const qint64 total = caixa.count();
  out.linhas.reserve(size_t(total));
  out.reservarTextos(total);
  // Many movements share a date: the last date's verdict is kept.
  char ultimaData[kLargData];
  bool temUltima = false, ultimaDentro = false;
  char buf[12];
  caixa.forEach([&](qint64 n, const char* p) {
    if (f32(p + kOffSit) != kCaixaValido) return;
    const float mov = f32(p + kOffMov);
    // Written as a negated range so that a NaN type, for which every comparison is false, is left
    // out.
    if (!(mov >= float(c.movDe) && mov <= float(c.movAte))) return;
    const char* data = p + kOffData;
    // The raw bytes are compared, so a run of equal dates is converted once. Dates A, A, B, A
    // convert three times and, if accepted, give A two entries in seriais; the sort therefore
    // compares their values and not just their indexes.
    if (!temUltima || std::memcmp(data, ultimaData, kLargData) != 0) {
      std::memcpy(ultimaData, data, kLargData);
      temUltima = true;
      QString texto;
      const int k = serialDosBytes(data, buf, texto);
      // A result of zero or more is the number of serial digits in buf; a negative one means that
      // the date has no serial and its text is in texto.
      if (k >= 0) {
        const QLatin1StringView s(buf, k);
        ultimaDentro = s.compare(desde, Qt::CaseSensitive) >= 0 && s.compare(ate, Qt::CaseSensitive) <= 0;
        if (ultimaDentro) texto = QString(s);
      } else {
        ultimaDentro = texto.compare(desde) >= 0 && texto.compare(ate) <= 0;
      }
      if (ultimaDentro) {
        DiarioCaixa::SerialData serial;
        serial.numero = chaveNumerica(texto, serial.valor);
        serial.texto = std::move(texto);
        out.seriais.push_back(std::move(serial));
      }
    }
    if (!ultimaDentro) return;
    LinhaDiarioCaixa l;
    l.registo = qint32(n);
    // The last entry belongs to this record's date: an accepted date adds its entry when the bytes
    // change, and rows of a rejected date have already returned.
    l.serial = qint32(out.seriais.size() - 1);
    l.NReg = f64(p + kOffNReg);
    l.Mov = mov;
    l.VEnt = f64(p + kOffVEnt);
    l.VSai = f64(p + kOffVSai);
    out.guardarTextos(l, p);
    out.linhas.push_back(l);
  });
  // The order of these two calls matters, because each balance is built on the rows above it.
  OrdenarDiarioCaixa(out);
  RecalcularSaldosCaixa(out);
  return out;
}

DiarioCaixa ConsultarDiarioCaixa(const ConsultaDiarioCaixa& c) {
  const plat::RecordView caixa(nome(kFicheiroCaixa), kRegCaxHis.length());
  if (!caixa.isOpen()) return {};
  return ConsultarDiarioCaixa(caixa, c);
}

// Sorts by date serial, with dates that have no numeric serial after the others in text order:
// 45000, 45001, then "abc". Rows of the same day keep their order.
void OrdenarDiarioCaixa(DiarioCaixa& diario) {
  const std::vector<DiarioCaixa::SerialData>& seriais = diario.seriais;
  const auto chave = [&](const LinhaDiarioCaixa& l) -> const DiarioCaixa::SerialData* {
    return l.serial >= 0 && size_t(l.serial) < seriais.size() ? &seriais[size_t(l.serial)] : nullptr;
  };
  static const DiarioCaixa::SerialData kNenhum;
  const auto antes = [&](const LinhaDiarioCaixa& x, const LinhaDiarioCaixa& y) {
    // The same index means the same date; this settles most comparisons within a day without
    // touching the texts.
    if (x.serial == y.serial) return false;
    const DiarioCaixa::SerialData* a = chave(x);
    const DiarioCaixa::SerialData* b = chave(y);
    if (!a) a = &kNenhum;
    if (!b) b = &kNenhum;
    if (a->numero != b->numero) return a->numero;
    if (a->numero) return a->valor < b->valor;
    return a->texto.compare(b->texto) < 0;
  };
  // Rows already by date (the file's own order, mostly) stay as they are.
  if (std::is_sorted(diario.linhas.begin(), diario.linhas.end(), antes)) return;
  std::stable_sort(diario.linhas.begin(), diario.linhas.end(), antes);
}

// Must run again after any change to the order or the amounts. A receipt of 100.10 and then a
// payment of 30.05 give 10010 and 10010 - 3005 = 7005 cents, shown as 70.05.
void RecalcularSaldosCaixa(DiarioCaixa& diario) {
  // In cents, as the list shows the amounts: exact over any number of rows.
  qint64 saldo = 0;
  for (LinhaDiarioCaixa& l : diario.linhas) {
    // An amount that yields no cents counts as zero and leaves the balance as it was.
    const qint64 e = plat::formattedCents(l.VEnt).value_or(0);
    const qint64 s = plat::formattedCents(l.VSai).value_or(0);
    // Beyond any cash book: held at the limit rather than wrapped.
    if (__builtin_add_overflow(saldo, e, &saldo)) saldo = std::numeric_limits<qint64>::max();
    if (__builtin_sub_overflow(saldo, s, &saldo)) saldo = std::numeric_limits<qint64>::min();
    l.saldo = double(saldo) / 100.0;
  }
}

}  // namespace caixa
