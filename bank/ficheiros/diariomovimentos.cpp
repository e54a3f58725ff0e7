/*
 * Turns the bank movements file into text rows ready for a grid, with their totals. The account
 * and kind tables are loaded first, because the scan only looks names up in them by index. Each
 * record is then tested on its raw bytes, and only one that passes is decoded and formatted. Rows,
 * movement numbers and sort keys grow side by side during the scan. At the end the small keys are
 * sorted, and the rows and numbers are put in that order. The remaining functions turn grid and
 * list texts back into numbers and word the refusals.
 */
#include "bank/ficheiros/diariomovimentos.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

#include "bank/ficheiros/parametrosbanco.h"
#include "cash/ficheiros/caixabytes.h"
#include "common/datas.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/recordscan.h"

namespace banco {

namespace {

// The fields the scan tests before decoding, straight from the bytes.
constexpr int kOffData = plat::offsetOf(kRegMovBancario, "Data Mov."), kOffDoc = plat::offsetOf(kRegMovBancario, "Doc"),
              kOffSit = plat::offsetOf(kRegMovBancario, "sit");

// A stored date as the grids show it: "dd-mm-yyyy" when it is a date, else as stored.
QString textoData(const QString& texto) {
  int y, m, d;
  if (plat::parseDateText(texto, y, m, d)) return plat::composeDateText(y, m, d);
  return texto;
}

// A listed row's sort key: the serial, and its place in file order.
struct Chave {
  int serial;
  // Position in both linhas and registos, so one sorted key places the row and its number
  // together.
  qint32 indice;
};

}  // namespace

TabelasMovimentos LerTabelasMovimentos() {
  TabelasMovimentos t;
  const plat::RecordView contas(QString::fromLatin1(kFicheiroContasBancarias), kRegContaBancaria.length());
  const qint64 n = std::min<qint64>(contas.count(), kCodigoContaMaximo);
  // One slot more than the records, so a code indexes directly; slot 0 keeps existe false.
  t.contas.resize(size_t(n) + 1);
  contas.forEach([&](qint64 r, const char* p) {
    if (r > n) return false;
    // fromRawData does not copy the bytes, so the record must be decoded while p is still valid.
    const RegContaBancaria c = kRegContaBancaria.decode(QByteArray::fromRawData(p, kRegContaBancaria.length()));
    t.contas[size_t(r)] = {true, c.NumeroConta.trimmed(), c.NomeBanco.trimmed()};
    return true;
  });
  const DescricoesFaixa deb = LerFaixaParametros(FaixaParametros::Debitos);
  const DescricoesFaixa cre = LerFaixaParametros(FaixaParametros::Creditos);
  for (int k = 0; k < kParametrosPorFaixa; ++k) {
    // With k = 0 the first debit goes to index 1 and the first credit to kDescrDebito + 1; index 0
    // stays empty.
    t.tipos[size_t(k + 1)] = deb[size_t(k)].trimmed();
    t.tipos[size_t(kDescrDebito + k + 1)] = cre[size_t(k)].trimmed();
  }
  return t;
}

DiarioMovimentos ConsultarMovimentos(const plat::RecordView& movimentos, const ConsultaMovimentos& c,
                                     const TabelasMovimentos& tabelas, const ProgressoMovimentosFn& progresso) {
  DiarioMovimentos out;
  const double desde = comum::ValorData(c.desde), ate = comum::ValorData(c.ate);
  const qint64 total = movimentos.count();
  const int len = kRegMovBancario.length();
  std::vector<CelulasMovimento> linhas;
  std::vector<qint32> registos;
  std::vector<Chave> chaves;
  caixabytes::UltimaData data;
  movimentos.forEach([&](qint64 n, const char* p) {
    // With 20000 records this reports at 8192 and 16384; the call after the scan reports 20000.
    if (progresso && n % kPassoProgressoMovimentos == 0) progresso(n, total);
    if (caixabytes::f32(p + kOffSit) != c.sit) return;
    const int serial = data.serial(p + kOffData).value_or(0);  // no date: 0, as a typed bound that is none
    if (serial < desde || serial > ate) return;
    const float doc = caixabytes::f32(p + kOffDoc);
    // Written as a negated range so that a kind that is not a number fails it and is left out.
    if (c.filtrarTipos && !(doc >= c.tipoDe && doc <= c.tipoAte)) return;

    const RegMovBancario m = kRegMovBancario.decode(QByteArray::fromRawData(p, len));
    // The index is taken before the row is added, so the first row gets 0.
    chaves.push_back({serial, qint32(linhas.size())});
    CelulasMovimento& k = linhas.emplace_back();
    k[0] = TextoNumeroMovimento(m.NReg);
    registos.push_back(NumeroRegistoBanco(m.NReg));
    k[1] = textoData(m.DataMov);
    k[2] = textoData(m.DataValor);
    k[3] = QString::number(m.CodInt);
    if (m.CodInt > 0 && size_t(m.CodInt) < tabelas.contas.size() && tabelas.contas[size_t(m.CodInt)].existe) {
      k[4] = tabelas.contas[size_t(m.CodInt)].numero;
      k[5] = tabelas.contas[size_t(m.CodInt)].banco;
    }
    // Kind 3 takes tipos[3], while 3.5 leaves the cell empty instead of being cut to 3.
    if (doc >= 1 && doc <= kDescrMovimentos && doc == std::floor(doc)) k[6] = tabelas.tipos[size_t(doc)];
    k[7] = m.NDoc.trimmed();
    k[8] = plat::FormatCurrency(m.Deb);
    k[9] = plat::FormatCurrency(m.Cre);
    k[10] = plat::Format(double(m.sit), QString());
    k[11] = plat::Format(double(serial), QStringLiteral("######"));
    // Totals add the stored amounts, not the formatted cell texts.
    out.totalDebitos += m.Deb;
    out.totalCreditos += m.Cre;
  });
  // Also runs for an empty file, so the callback must accept a total of 0.
  if (progresso) progresso(total, total);
  // As the grid's ascending sort orders the serial column: empty (no date) before numbers.
  // Keys sorted, each row then moved once.
  std::stable_sort(chaves.begin(), chaves.end(), [](const Chave& a, const Chave& b) {
    // Serial 0 goes ahead even of negative serials: -5, 0, 12 come out as 0, -5, 12.
    const bool va = a.serial != 0, vb = b.serial != 0;
    if (va != vb) return !va;
    return a.serial < b.serial;
  });
  out.linhas.reserve(linhas.size());
  out.registos.reserve(linhas.size());
  for (const Chave& c : chaves) {
    // Each index occurs once among the keys, so no row is moved from twice.
    out.linhas.push_back(std::move(linhas[size_t(c.indice)]));
    out.registos.push_back(registos[size_t(c.indice)]);
  }
  return out;
}

DiarioMovimentos ConsultarMovimentos(const ConsultaMovimentos& c, const ProgressoMovimentosFn& progresso) {
  const TabelasMovimentos t = LerTabelasMovimentos();
  const plat::RecordView v(QString::fromLatin1(kFicheiroMovBancarios), kRegMovBancario.length());
  return ConsultarMovimentos(v, c, t, progresso);
}

double LimiteTipoMovimento(const QString& entrada) {
  const QString s = entrada.left(2);
  int i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  bool negativo = false;
  if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negativo = s[i++] == u'-';
  // Only ASCII digits count, since isDigit also accepts other scripts, whose codes less '0' are
  // not their values. "7 " gives 7 and "-5" gives -5.
  double v = 0;
  while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) v = v * 10 + (s[i++].unicode() - '0');
  return negativo ? -v : v;
}

QString TextoNumeroMovimento(double n) { return plat::Format(n, QString()); }

qint32 MovimentoDaCelula(const QString& texto) {
  bool ok = false;
  const double v = plat::parseNumber(texto, &ok);
  return ok ? NumeroRegistoBanco(v) : 0;
}

QString TextoFalhaEstadoMov(const ResultadoEstadoMov& r, qint32 n, bool anular) {
  const QString accao = anular ? QStringLiteral("anulado") : QStringLiteral("restaurado");
  // Only a failed write leaves the switch, to return the reason already held in r.erro.
  switch (r.estado) {
    case ResultadoEstadoMov::Feito:
    case ResultadoEstadoMov::JaNoEstado:
      return {};
    case ResultadoEstadoMov::NaoExiste:
      return QStringLiteral("O movimento Nº %1 não existe no ficheiro de movimentos bancários.\nNada foi %2.")
          .arg(n)
          .arg(accao);
    case ResultadoEstadoMov::OutroRegisto:
      return QStringLiteral(
                 "O registo Nº %1 do ficheiro de movimentos bancários já não é o movimento listado.\n"
                 "Nada foi %2: faça nova consulta.")
          .arg(n)
          .arg(accao);
    case ResultadoEstadoMov::Falhou:
      break;
  }
  return r.erro;
}

}  // namespace banco
