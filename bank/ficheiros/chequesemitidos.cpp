/*
 * Filters one account's cheques by payee and date, sorts them, keeps a running sum, annuls a
 * cheque and plans the printed pages. A query scans the records once, turns the matches into rows
 * and hands them to the sort, which then has the sums worked out again, since a row's sum depends
 * on the rows before it. The filter compares payees by the same key that picks the default bounds,
 * so both agree on what a range holds. The annulment reads the record again and writes it back
 * only while it still matches the row shown.
 */
#include "bank/ficheiros/chequesemitidos.h"

#include <QFileInfo>

#include <QCollator>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

#include "common/datas.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/locale.h"
#include "platform/recordbytes.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"

namespace banco {

// ---- payees ----

std::vector<QString> ListarBeneficiarios() {
  std::vector<QString> out;
  const plat::RecordView v(QString::fromLatin1(kFicheiroBeneficiarios), kRegBeneficiario.length());
  v.forEach([&](qint64, const char* p) {
    const RegBeneficiario b = kRegBeneficiario.decode(p);
    if (b.listado()) out.push_back(b.Nome);
  });
  return out;
}

QByteArray ChaveBeneficiario(const QString& nome) {
  qsizetype n = nome.size();
  while (n > 0 && nome[n - 1] == u' ') --n;
  return plat::cp1252::encode(nome.left(n).toUpper());
}

// Walks the names once, keeping the original spelling beside the smallest and the largest key. The
// comparisons are strict, so among names with equal keys the first in the list becomes the bound.
LimitesBeneficiario LimitesPredefinidos(const std::vector<QString>& nomes) {
  LimitesBeneficiario l;
  if (nomes.empty()) return l;
  QByteArray menor = ChaveBeneficiario(nomes.front()), maior = menor;
  l.de = l.ate = nomes.front();
  for (const QString& n : nomes) {
    const QByteArray k = ChaveBeneficiario(n);
    if (k < menor) menor = k, l.de = n;
    if (maior < k) maior = k, l.ate = n;
  }
  return l;
}

// ---- the filter ----

std::vector<LinhaCheque> ConsultarCheques(const plat::RecordView& cheques, const FiltroCheques& f) {
  std::vector<LinhaCheque> out;
  const QByteArray de = ChaveBeneficiario(f.deBeneficiario), ate = ChaveBeneficiario(f.ateBeneficiario);
  const double desde = comum::ValorData(f.desde), ateDia = comum::ValorData(f.ate);
  constexpr int kOffCodInt = plat::offsetOf(kRegChequeEmitido, "CodInt"),
                kOffSit = plat::offsetOf(kRegChequeEmitido, "Sit");
  cheques.forEach([&](qint64, const char* p) {
    // The account and the status first, straight from the bytes: most records are passed over.
    float sit;
    const quint32 u = qFromLittleEndian<quint32>(p + kOffSit);
    std::memcpy(&sit, &u, 4);
    if (sit != kChequeValido || qFromLittleEndian<qint16>(p + kOffCodInt) != f.conta) return;
    const RegChequeEmitido c = kRegChequeEmitido.decode(p);
    const QByteArray k = ChaveBeneficiario(c.Beneficiario);
    // Both ends are included, since a key equal to a bound fails neither test. An empty upper
    // bound lets through just the cheques with a blank payee, because any other key sorts after
    // it.
    if (k < de || ate < k) return;
    const double dia = comum::ValorData(c.Data);
    // A cheque whose date is no date counts as day 0 here, so it drops out as soon as the range
    // starts later than that.
    if (desde > dia || ateDia < dia) return;
    LinhaCheque l;
    l.cheque = c;
    if (const std::optional<int> s = plat::dateTextSerial(c.Data)) {
      l.data = plat::dateText(*s);
      l.serial = QString::number(*s);
    } else {
      l.data = l.serial = c.Data;
    }
    out.push_back(std::move(l));
  });
  // Column 6 is the last one, so the serial is the sole key and cheques of the same day stay in
  // record order. The call also fills in the sums.
  OrdenarCheques(out, 6);
  return out;
}

std::vector<LinhaCheque> ConsultarCheques(const FiltroCheques& f) {
  const plat::RecordView v(QString::fromLatin1(kFicheiroCheques), kRegChequeEmitido.length());
  return ConsultarCheques(v, f);
}

namespace {

// A cell's key as the grid's generic sort makes it: empty < number < text.
struct Chave {
  int classe = 0;  // 0 empty, 1 number, 2 text
  double numero = 0;
  QString texto;
};

Chave chaveTexto(const QString& t) {
  Chave k;
  if (t.isEmpty()) return k;
  bool ok = false;
  const double v = plat::parseNumber(t, &ok);
  if (ok) {
    k.classe = 1;
    k.numero = v;
  } else {
    k.classe = 2;
    k.texto = t;
  }
  return k;
}

Chave chaveNumero(double v) { return {1, v, {}}; }

Chave chave(const LinhaCheque& l, int coluna) {
  switch (coluna) {
    case 0: return chaveNumero(l.cheque.NReg);
    case 1: return chaveTexto(l.data);
    case 2: return chaveTexto(l.cheque.NCheque);
    case 3: return chaveTexto(l.cheque.Beneficiario);
    case 4: return chaveNumero(l.cheque.Valor);
    case 5: return chaveNumero(l.soma);
    default: return chaveTexto(l.serial);
  }
}

}  // namespace

void OrdenarCheques(std::vector<LinhaCheque>& linhas, int coluna, bool refazerSoma) {
  if (coluna == 1) coluna = 6;
  if (coluna < 0 || coluna >= kColunasCheques) return;
  const int nk = kColunasCheques - coluna;
  // One flat table holds the keys, row after row: key k of row i is at i * nk + k. Sorting on
  // column 4 gives nk = 7 - 4 = 3 (amount, sum, serial), so row 2 has its keys at 6 to 8. The sum
  // used as a key is the one from before this sort.
  std::vector<Chave> chaves(linhas.size() * size_t(nk));
  for (size_t i = 0; i < linhas.size(); ++i)
    for (int k = 0; k < nk; ++k) chaves[i * size_t(nk) + size_t(k)] = chave(linhas[i], coluna + k);
  QCollator collator(plat::locale());
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  auto compara = [&](size_t a, size_t b) {
    for (int k = 0; k < nk; ++k) {
      const Chave& x = chaves[a * size_t(nk) + size_t(k)];
      const Chave& y = chaves[b * size_t(nk) + size_t(k)];
      if (x.classe != y.classe) return x.classe < y.classe ? -1 : 1;
      int c = 0;
      if (x.classe == 1) c = x.numero < y.numero ? -1 : (x.numero > y.numero ? 1 : 0);
      else if (x.classe == 2) c = collator.compare(x.texto, y.texto);
      if (c != 0) return c;
    }
    return 0;
  };
  std::vector<size_t> ordem(linhas.size());
  std::iota(ordem.begin(), ordem.end(), size_t(0));
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return compara(a, b) < 0; });
  std::vector<LinhaCheque> novas;
  novas.reserve(linhas.size());
  for (size_t i : ordem) novas.push_back(std::move(linhas[i]));
  linhas = std::move(novas);
  if (refazerSoma) SomarCheques(linhas);
}

void SomarCheques(std::vector<LinhaCheque>& linhas) {
  // In cents, as the list shows the amounts: exact over any number of rows.
  qint64 soma = 0;
  for (LinhaCheque& l : linhas) {
    // An amount that gives no cents adds 0. Amounts of 10.10 and 0.20 become 1010 and 20, so the
    // sums read 10.10 and 10.30.
    const qint64 c = plat::formattedCents(l.cheque.Valor).value_or(0);
    // On overflow the builtin has already stored a wrapped value in soma, so the limit on the side
    // of the amount's sign replaces it.
    if (__builtin_add_overflow(soma, c, &soma)) soma = c > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    l.soma = double(soma) / 100.0;
  }
}

// ---- the annulment ----

QString AnularCheque(const RegChequeEmitido& mostrado) {
  const QString ficheiro = QString::fromLatin1(kFicheiroCheques);
  const double n = mostrado.NReg;
  const QString recusa =
      QStringLiteral("O cheque Nº %1 já não é um cheque válido no registo %2 de \"%3\": não foi anulado.")
          .arg(mostrado.NCheque, plat::Format(n, QStringLiteral("0")), ficheiro);
  // These tests must come before the cast to a whole number, which is undefined for NaN or a value
  // out of range. A number such as 2.5 or 0 names no record and is refused.
  if (!std::isfinite(n) || n < 1 || n != std::floor(n) || n > std::numeric_limits<qint32>::max()) return recusa;
  const qint64 registo = qint64(n);
  QByteArray bytes;
  {
    plat::RecordFile f(ficheiro, kRegChequeEmitido.length(), plat::RecordFile::ReadOnly);
    // A failed open is no missing cheque.
    if (!f.isOpen() && QFileInfo::exists(f.path())) return plat::readFailureText(ficheiro, f.errorString());
    if (!f.isOpen() || registo > f.count()) return recusa;
    bytes = f.readRaw(registo);
  }
  const RegChequeEmitido c = kRegChequeEmitido.decode(bytes);
  if (c.NReg != n || !c.valido() || c.CodInt != mostrado.CodInt || c.NCheque != mostrado.NCheque) return recusa;
  RegChequeEmitido anulado = c;
  anulado.Sit = kChequeAnulado;
  // Only the status changes: whatever the other bytes hold goes back unchanged.
  return plat::writeRecordText(ficheiro, kRegChequeEmitido.length(), registo,
                               plat::ComCampos(kRegChequeEmitido, bytes, anulado, {"Sit"}));
}

// ---- the printed list ----

std::vector<PaginaCheques> PaginarCheques(int linhas) {
  // 85 rows give pages of 40, 40 and 5 rows starting at 0, 40 and 80, with footers at 20.5, 20.5
  // and 3. The loop tests at its end, so an empty list still gets a page, with its footer at 0.5.
  std::vector<PaginaCheques> paginas;
  const int n = std::max(0, linhas);
  int i = 0;
  do {
    PaginaCheques p;
    p.primeira = i;
    p.linhas = std::min(kLinhasPaginaCheques, n - i);
    // After the rows y has moved 0.5 a row; the footer goes 0.5 below.
    p.yRodape = 0.5 * p.linhas + 0.5;
    paginas.push_back(p);
    i += p.linhas;
  } while (i < n);
  return paginas;
}

QString RodapeCheques(int pagina, int linhas) {
  // Adding 39 before the division rounds it up: 40 rows give 79 / 40 = 1 page, 41 give 80 / 40 =
  // 2.
  const int total = std::max(1, (std::max(0, linhas) + kLinhasPaginaCheques - 1) / kLinhasPaginaCheques);
  return QStringLiteral("Página nº %1 de %2").arg(pagina).arg(total);
}

}  // namespace banco
