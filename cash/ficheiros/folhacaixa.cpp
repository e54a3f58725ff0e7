/*
 * Works out two cash reports, each in a single pass over the raw record bytes: the sheet of a
 * period, with money in and money out side by side, and the day table of one month. In both, Sit 0
 * alone lets a record count; NReg is not tested. The overloads without a view open the cash file
 * and hand over to those that take one. The sheet's rows hold offsets into texts kept in the sheet
 * itself, so sorting moves rows and leaves the texts where they are.
 */
#include "cash/ficheiros/folhacaixa.h"

#include <QString>

#include <algorithm>
#include <limits>
#include <optional>

#include "cash/ficheiros/caixa.h"
#include "cash/ficheiros/caixabytes.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/linhagrelha.h"
#include "platform/linhassobpedido.h"
#include "platform/recordscan.h"

namespace caixa {

using namespace caixabytes;

namespace {
QString nome(const char* n) { return QString::fromLatin1(n); }

void avisar(const ProgressoCaixaFn& progresso, qint64 n, qint64 total) {
  if (progresso && (n % kPassoProgressoCaixa == 0 || n == total)) progresso(n, total);
}

// The order of OrdenarDiarioCaixa over the dates' serial texts, keyed by the serials
// themselves: a date by its day, a text that is no date by its number when it reads as
// one, else after them by the text.
struct ChaveData {
  bool numero = false;
  double valor = 0;
};

// A date text takes its day serial as key, so "05-03-2024" gives 45356 and ties with a text that
// reads as that number. For other texts parseNumber sets both the value and the flag.
ChaveData chaveData(const QString& data) {
  ChaveData k;
  const std::optional<int> s = plat::dateTextSerial(data);
  k.numero = s.has_value();
  k.valor = s.value_or(0);
  if (!s) k.valor = plat::parseNumber(data, &k.numero);
  return k;
}

using Lado = plat::VetorGrande<LinhaFolhaCaixa>;

// chaves[i] must belong to lado[i]. Indices are sorted instead of rows, so keys and rows stay in
// step while the comparator reads both; lado is replaced only at the end.
void ordenarLado(const FolhaCaixa& f, Lado& lado, const std::vector<ChaveData>& chaves) {
  const auto antes = [&](size_t a, size_t b) {
    const ChaveData &x = chaves[a], &y = chaves[b];
    if (x.numero != y.numero) return x.numero;
    if (x.numero) return x.valor < y.valor;
    return f.Data(lado[a]).compare(f.Data(lado[b])) < 0;
  };
  std::vector<size_t> ordem(lado.size());
  for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
  // A side already in date order (the file's own order, mostly) stays as it is.
  if (std::is_sorted(ordem.begin(), ordem.end(), antes)) return;
  // Stable, so movements with equal keys keep the order they had.
  std::stable_sort(ordem.begin(), ordem.end(), antes);
  Lado ordenadas;
  ordenadas.reserve(lado.size());
  for (size_t i : ordem) ordenadas.push_back(lado[i]);
  lado = std::move(ordenadas);
}

// For a sheet already built, whose keys were not kept: they are made again from the stored date
// texts.
void ordenarLado(const FolhaCaixa& f, Lado& lado) {
  std::vector<ChaveData> chaves;
  chaves.reserve(lado.size());
  for (const LinhaFolhaCaixa& l : lado) chaves.push_back(chaveData(f.Data(l)));
  ordenarLado(f, lado, chaves);
}

const QString kValor = QStringLiteral("###,##0.00");
}  // namespace

void FolhaCaixa::Linha(size_t k, plat::LinhaGrelha& linha) const {
  linha.limpar();
  QString& t = linha.texto();
  const LinhaFolhaCaixa* ent = k < recebimentos.size() ? &recebimentos[k] : nullptr;
  const LinhaFolhaCaixa* sai = k < pagamentos.size() ? &pagamentos[k] : nullptr;
  const plat::NumberFormat& valor = plat::numberFormat(kValor);
  // The shorter side still closes its four cells, which keeps the columns aligned. With three
  // receipts and one payment, row k = 2 shows number 3 on the left and blanks on the right.
  for (const LinhaFolhaCaixa* l : {ent, sai}) {
    if (l) plat::juntarNumero(t, qint64(k) + 1);
    linha.fechar();
    if (l) t += Historico(*l).trimmed();
    linha.fechar();
    if (l) t += NDoc(*l).trimmed();
    linha.fechar();
    if (l) valor.append(l == ent ? l->VEnt : l->VSai, t);
    linha.fechar();
  }
  if (ent) t += Data(*ent);
  linha.fechar();
  if (sai) t += Data(*sai);
  linha.fechar();
}

FolhaCaixa CalcularFolhaCaixa(const plat::RecordView& caixa, const ConsultaFolhaCaixa& c,
                              const ProgressoCaixaFn& progresso) {
  const qint64 total = caixa.count();
  FolhaCaixa f;
  const QString desde = TextoSerialData(c.desde), ate = TextoSerialData(c.ate);
  // Many movements share a date: the last date's verdict is kept.
  char ultimaData[kLargData];
  // antes and dentro describe the date in ultimaData and mean nothing until temUltima is set.
  bool temUltima = false, antes = false, dentro = false;
  ChaveData chave;  // the last date's, for the order by date
  std::vector<ChaveData> chavesRecebimentos, chavesPagamentos;
  // Room for every record, in pages touched only as entries are written: no copy as they grow.
  f.recebimentos.reserve(size_t(total));
  f.pagamentos.reserve(size_t(total));
  f.reservarTextos(total);
  char buf[12];
  caixa.forEach([&](qint64 n, const char* p) {
    avisar(progresso, n, total);
    if (f32(p + kOffSit) != kCaixaValido) return;
    const char* data = p + kOffData;
    if (!temUltima || std::memcmp(data, ultimaData, kLargData) != 0) {
      std::memcpy(ultimaData, data, kLargData);
      temUltima = true;
      QString texto;
      const int k = serialDosBytes(data, buf, texto);
      const QString s = k >= 0 ? QString::fromLatin1(buf, k) : texto;
      // Bounds and date are compared as serial texts, not as numbers. For 01-03-2024 to 31-03-2024
      // the bounds are "45352" and "45382": "45351" falls before the period, "45356" inside it.
      antes = s.compare(desde, Qt::CaseSensitive) < 0;
      dentro = s.compare(desde, Qt::CaseSensitive) >= 0 && s.compare(ate, Qt::CaseSensitive) <= 0;
      if (dentro && c.ordenarPorData) chave = chaveData(caixabytes::textoData(data));
    }
    // The amounts brought forward take both VEnt and VSai whatever Mov holds; the kind is tested
    // only for rows inside the period.
    if (antes) {
      f.EntradasAnteriores += f64(p + kOffVEnt);
      f.SaidasAnteriores += f64(p + kOffVSai);
    }
    if (!dentro) return;
    const float mov = f32(p + kOffMov);
    if (mov != kCaixaEntrada && mov != kCaixaSaida) return;
    LinhaFolhaCaixa l;
    l.registo = qint32(n);
    l.VEnt = f64(p + kOffVEnt);
    l.VSai = f64(p + kOffVSai);
    // Must come before push_back, which copies the row: this call fills in its text offset and
    // lengths.
    f.guardarTextos(l, p);
    if (mov == kCaixaEntrada) {
      f.TotalRecebimentos += l.VEnt;
      f.recebimentos.push_back(l);
      // Pushed together with its row, so both keep the same index for ordenarLado.
      if (c.ordenarPorData) chavesRecebimentos.push_back(chave);
    } else {
      f.TotalPagamentos += l.VSai;
      f.pagamentos.push_back(l);
      if (c.ordenarPorData) chavesPagamentos.push_back(chave);
    }
  });
  if (c.ordenarPorData) {
    ordenarLado(f, f.recebimentos, chavesRecebimentos);
    ordenarLado(f, f.pagamentos, chavesPagamentos);
  }
  return f;
}

FolhaCaixa CalcularFolhaCaixa(const ConsultaFolhaCaixa& c, const ProgressoCaixaFn& progresso) {
  const plat::RecordView caixa(nome(kFicheiroCaixa), kRegCaxHis.length());
  if (!caixa.isOpen()) return {};
  return CalcularFolhaCaixa(caixa, c, progresso);
}

void OrdenarDatasFolhaCaixa(FolhaCaixa& folha) {
  ordenarLado(folha, folha.recebimentos);
  ordenarLado(folha, folha.pagamentos);
}

MesCaixa CalcularMesCaixa(const plat::RecordView& caixa, int mes, const QString& ano, bool soDiasComMovimentos,
                          const ProgressoCaixaFn& progresso) {
  MesCaixa r;
  bool ok = false;
  const QString a = ano.trimmed();
  const int y = a.toInt(&ok);
  // A bad year or month returns with calculado still false and no rows.
  if (a.isEmpty() || !ok || y < 100 || y > 9999 || mes < 1 || mes > 12) return r;
  const std::optional<int> primeiro = plat::dateSerial(y, mes, 1);
  // The month ends the day before the next one starts: March 2024 runs from 45352 to 45383 - 1, 31
  // days. December 9999 has no following month, so the day after the last serial stands in.
  const std::optional<int> seguinte =
      mes == 12 ? (y < 9999 ? plat::dateSerial(y + 1, 1, 1) : std::optional<int>(plat::kMaxDateSerial + 1))
                : plat::dateSerial(y, mes + 1, 1);
  if (!primeiro || !seguinte) return r;
  const int first = *primeiro, last = *seguinte - 1;
  const int dias = last - first + 1;
  r.calculado = true;
  // Indexed by day of the month from 1; element 0 stays unused.
  std::vector<double> entradas(size_t(dias) + 1, 0.0), saidas(size_t(dias) + 1, 0.0);
  const qint64 total = caixa.count();
  caixa.forEach([&](qint64 n, const char* p) {
    avisar(progresso, n, total);
    if (f32(p + kOffSit) != kCaixaValido) return;
    int yy = 0, mm = 0, dd = 0;
    int s = 0;  // a text that is no date has the serial 0, before any month
    if (diaDosBytes(p + kOffData, yy, mm, dd)) s = plat::dateSerial(yy, mm, dd).value_or(0);
    // Serials are compared as numbers here, unlike the sheet's text comparison.
    if (s < first) {
      r.saldoAnterior += f64(p + kOffVEnt) - f64(p + kOffVSai);
    } else if (s <= last) {
      const int d = s - first + 1;
      // For 05-03-2024, 45356 - 45352 + 1 = 5 must equal the day read from the date.
      if (d < 1 || d > dias || dd != d) return;  // the day indexes the arrays: checked
      entradas[size_t(d)] += f64(p + kOffVEnt);
      saidas[size_t(d)] += f64(p + kOffVSai);
    }
  });
  // Runs after the scan, since saldoAnterior is complete only then. With 100 brought forward, 50
  // in on day 1 and 20 out on day 2, soma goes 50, 30 and saldo 150, 130.
  for (int d = 1; d <= dias; ++d) {
    const double e = entradas[size_t(d)], s = saidas[size_t(d)];
    r.resultado += e - s;
    // Tests each sum, not their difference, so a day with 50 in and 50 out is still listed.
    if (soDiasComMovimentos && e == 0 && s == 0) continue;
    LinhaMesCaixa l;
    l.dia = d;
    l.data = plat::composeDateText(y, mes, d);
    l.entradas = e;
    l.saidas = s;
    l.soma = r.resultado;
    l.saldo = r.saldoAnterior + r.resultado;
    r.linhas.push_back(std::move(l));
  }
  return r;
}

MesCaixa CalcularMesCaixa(int mes, const QString& ano, bool soDiasComMovimentos, const ProgressoCaixaFn& progresso) {
  const plat::RecordView caixa(nome(kFicheiroCaixa), kRegCaxHis.length());
  if (!caixa.isOpen()) {
    // A missing file: no movement, but the month still has its days.
    const plat::RecordView vazio(QByteArray(), kRegCaxHis.length());
    return CalcularMesCaixa(vazio, mes, ano, soDiasComMovimentos, progresso);
  }
  return CalcularMesCaixa(caixa, mes, ano, soDiasComMovimentos, progresso);
}

}  // namespace caixa
