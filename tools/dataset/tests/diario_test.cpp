// The invariants of the demo books, checked on the files as a program would read them:
// one table of checks run over the data set of a few build days and over a scaled set.
#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <functional>
#include <map>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "accounts/ficheiros/reconstrucao.h"
#include "bank/ficheiros/bancoficheiros.h"
#include "bank/ficheiros/chequesemitidos.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/ficheiros/movbancarios.h"
#include "bank/ficheiros/nibconta.h"
#include "bank/ficheiros/saldosconta.h"
#include "cash/ficheiros/caixa.h"
#include "common/nib.h"
#include "controls/base/niveisacesso.h"
#include "platform/counters.h"
#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"
#include "tools/dataset/conjunto.h"

namespace diario_test {

using namespace ctl;

using contas::ReconstruirSaldos;
using contas::RegDiario;
using contas::ResultadoReconstrucao;
using contas::kFicheiroContadorDiario;
using contas::kFicheiroDiario;
using contas::kFicheiroSaldos;
using contas::kRegDiario;

using comum::NIFValido;

using namespace banco;
using namespace caixa;
using plat::Currency;

// Looks a file up by its exact name. A missing one records a test failure without stopping the
// test and comes back as empty bytes, so the decoding that follows gives no records instead of
// crashing.
QByteArray ficheiro(const QList<dataset::Ficheiro>& fs, const char* nome) {
  for (const auto& f : fs)
    if (f.nome == QLatin1String(nome)) return f.dados;
  ADD_FAILURE() << nome;
  return {};
}

// Cuts the bytes into fixed-length records and decodes each, so element n - 1 is record n of the
// file. A partial record at the end is dropped: with records of 128 bytes, 300 bytes give two,
// since the third would end at 384.
template <class L>
std::vector<typename L::Record> registos(const QByteArray& b, const L& layout) {
  std::vector<typename L::Record> out;
  for (qsizetype i = 0; i + layout.length() <= b.size(); i += layout.length())
    out.push_back(layout.decode(b.constData() + i));
  return out;
}

// An empty or malformed text gives an invalid QDate, which compares as earlier than any valid
// date; the order check in minimos() relies on that for its first record.
QDate data(const QString& t) { return QDate::fromString(t, QStringLiteral("dd-MM-yyyy")); }
// Amounts go from double to Currency before they are added or compared, so sums and equality tests
// work on the integer in raw and need no tolerance.
Currency valor(double v) { return Currency::fromDouble(v); }

// One generated set, held twice: the raw files in fs, for the checks that need bytes or a folder,
// and the decoded tables. A record number n found in a link field is element n - 1 of its table,
// in the order of the file.
struct Conjunto {
  QDate hoje;
  bool escalado = false;
  QList<dataset::Ficheiro> fs;
  std::vector<RegDiario> diario;
  std::vector<RegCaxHis> caixa;
  std::vector<RegMovBancario> banco;
  std::vector<RegContaBancaria> contas;
  std::vector<RegChequeEmitido> cheques;
  std::vector<RegNumCheques> livros;
  std::vector<RegCartoesConta> cartoes;
  std::vector<RegBeneficiario> beneficiarios;
};

// Generates the set once and decodes the tables that the checks share. With movimentos at 0 it is
// the demo set; any positive count marks it as scaled, which later leaves out the checks that hold
// for the demo set alone. Errors are recorded and the function still returns, because a fatal
// assertion cannot be used where a value is returned.
Conjunto gerar(const QDate& hoje, qint64 movimentos = 0) {
  Conjunto c;
  c.hoje = hoje;
  c.escalado = movimentos > 0;
  QString erro;
  c.fs = dataset::gerarConjunto(dataset::Opcoes{hoje, movimentos}, &erro);
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  c.diario = registos(ficheiro(c.fs, kFicheiroDiario), kRegDiario);
  c.caixa = registos(ficheiro(c.fs, kFicheiroCaixa), kRegCaxHis);
  c.banco = registos(ficheiro(c.fs, kFicheiroMovBancarios), kRegMovBancario);
  c.contas = registos(ficheiro(c.fs, kFicheiroContasBancarias), kRegContaBancaria);
  c.cheques = registos(ficheiro(c.fs, kFicheiroCheques), kRegChequeEmitido);
  c.livros = registos(ficheiro(c.fs, kFicheiroLivrosCheques), kRegNumCheques);
  c.cartoes = registos(ficheiro(c.fs, kFicheiroCartoes), kRegCartoesConta);
  c.beneficiarios = registos(ficheiro(c.fs, kFicheiroBeneficiarios), kRegBeneficiario);
  return c;
}

// The fees of the categories, as the association charges them.
const std::map<QString, Currency> kQuotas = {
    {"111", Currency::fromDouble(7.5)}, {"112", Currency::fromDouble(3)}, {"114", Currency::fromDouble(5)}};

// A failed check says what it found; an empty text is a pass.
using Verificar = std::function<QString(const Conjunto&)>;
// One row of the table of checks. The function must return an empty text on a pass, since
// verificar() compares the result with an empty string and prints whatever else it gets.
struct Verificacao {
  const char* nome;
  bool escalado;  // also holds on the scaled set
  Verificar verificar;
};

// Follows each diary record to its cash or bank record and compares the two sides, counting the
// uses of each target. It then goes through the records with no use, which must cancel out in
// pairs.
QString ligacoes(const Conjunto& c) {
  // The counters are indexed by record number, which starts at 1, so they have one element more
  // than the tables and element 0 stays unused.
  std::vector<int> usoCaixa(c.caixa.size() + 1), usoBanco(c.banco.size() + 1);
  for (size_t i = 0; i < c.diario.size(); ++i) {
    const RegDiario& m = c.diario[i];
    const QString onde = QStringLiteral("registo %1: ").arg(i + 1);
    if (m.NumRegisto != double(i + 1)) return onde + "número";
    const qint32 lc = NumeroRegistoCaixa(m.LigacaoCaixa), lb = NumeroRegistoBanco(m.LigacaoBanco);
    // The two tests are equal when both links are present and also when neither is, so this one
    // comparison refuses both cases.
    if ((lc > 0) == (lb > 0)) return onde + "não liga a exactamente um movimento";
    // Net amount with its sign: a receipt is positive and an expense negative, the same sense as
    // valor() of the cash and bank records it is compared with.
    const Currency v = m.Receita - m.Despesa;
    if (lc > 0) {
      // The bound is tested before the link is used as an index, so a wrong link is reported as a
      // failure and not read past the table.
      if (size_t(lc) > c.caixa.size()) return onde + "caixa fora do ficheiro";
      const RegCaxHis& x = c.caixa[size_t(lc - 1)];
      ++usoCaixa[size_t(lc)];
      if (x.Data != m.Data || valor(x.valor()) != v || x.NDoc != m.NumDocumento) return onde + "caixa difere";
      // Annulled in the diary means annulled in cash; the reverse may hold (annulled at the
      // cash desk only).
      if (m.anulado() ? x.Sit != kCaixaAnulado : (x.Sit != kCaixaValido && x.Sit != kCaixaAnulado))
        return onde + "estado da caixa";
      // The kind must follow the sign of the diary amount: a receipt of 20 needs an entry, an
      // expense of 20 an exit.
      if (x.Mov != (v.raw > 0 ? kCaixaEntrada : kCaixaSaida)) return onde + "tipo da caixa";
    } else {
      if (size_t(lb) > c.banco.size()) return onde + "banco fora do ficheiro";
      const RegMovBancario& x = c.banco[size_t(lb - 1)];
      ++usoBanco[size_t(lb)];
      // A cheque's document is its number (checked against the cheques file).
      if (x.DataMov != m.Data || valor(x.valor()) != v ||
          (int(x.Doc) != dataset::BancoCheque && x.NDoc != m.NumDocumento))
        return onde + "banco difere";
      // The same for the bank: annulled in the diary means annulled in the bank.
      if (m.anulado() ? x.sit != kMovBancarioAnulado : (x.sit != kMovBancarioValido && x.sit != kMovBancarioAnulado))
        return onde + "estado do banco";
      if (x.CodInt != dataset::kContaOrdem && x.CodInt != dataset::kContaVale && x.CodInt != dataset::kContaAntiga)
        return onde + "conta bancária";
    }
  }
  // Two diary movements on one cash record would each match it on their own, so sharing shows only
  // in the counts.
  for (size_t n = 1; n < usoCaixa.size(); ++n)
    if (usoCaixa[n] > 1) return QStringLiteral("caixa %1 ligada %2 vezes").arg(n).arg(usoCaixa[n]);
  for (size_t n = 1; n < usoBanco.size(); ++n)
    if (usoBanco[n] > 1) return QStringLiteral("banco %1 ligado %2 vezes").arg(n).arg(usoBanco[n]);

  // What no movement of the diary names: the openings, deposits and transfers between
  // the accounts, each in a pair with the same document, date and opposite amount.
  QHash<QString, Currency> pares;  // date + document -> sum of both sides
  // An unlinked cash record with a document must be valid and take money out, which makes its
  // amount negative. A deposit of 200 puts -200 here under its date and document; the bank loop
  // below adds +200 under the same key, and the pair ends at zero.
  for (size_t n = 1; n < usoCaixa.size(); ++n) {
    const RegCaxHis& x = c.caixa[n - 1];
    if (usoCaixa[n] || x.NDoc.isEmpty()) continue;  // the opening float has no document
    if (!x.valido() || x.VSai <= 0) return QStringLiteral("caixa %1 solta").arg(n);
    pares[x.Data + x.NDoc] += valor(x.valor());
  }
  for (size_t n = 1; n < usoBanco.size(); ++n) {
    const RegMovBancario& x = c.banco[n - 1];
    // Opening balances are left out because they bring money into the books with no other side to
    // match.
    if (usoBanco[n] || int(x.Doc) == dataset::BancoSaldoAbertura) continue;
    if (!x.valido()) return QStringLiteral("banco %1 solto e anulado").arg(n);
    if (int(x.Doc) == dataset::BancoDeposito && x.CodInt != dataset::kContaOrdem) return "depósito fora da conta à ordem";
    // Both sides of a transfer between two bank accounts arrive here, with opposite signs under
    // one key, so they cancel without any cash record.
    pares[x.DataMov + x.NDoc] += valor(x.valor());
  }
  for (auto it = pares.cbegin(); it != pares.cend(); ++it)
    if (it.value().raw != 0) return QStringLiteral("par desigual: ") + it.key();
  return {};
}

// Running balances in file order, which is date order.
struct Saldos {
  // The minimum starts at zero, not at the first balance, so it goes below zero only if the
  // running balance does. Balances of 50, 20 and 80 leave it at 0; 50, -10 and 80 leave it at -10.
  Currency caixa, minCaixa;
  // Indexed by the account's number, so element 0 belongs to no account and keeps its zero.
  std::array<Currency, dataset::kContasBancarias + 1> conta{}, minConta{};
  // Adding element 0 as well does no harm, because saldos() takes in only account numbers from 1
  // up.
  Currency bancos() const {
    Currency t;
    for (const Currency& c : conta) t += c;
    return t;
  }
};
// Adds up the valid cash and bank records, up to and including the day ate; an invalid date, the
// default, means no limit. The minima depend on the order of the records, so they mean something
// only if the files are in date order, which minimos() verifies before it uses them.
Saldos saldos(const Conjunto& c, const QDate& ate = {}) {
  Saldos s;
  for (const RegCaxHis& x : c.caixa)
    if (x.valido() && (!ate.isValid() || data(x.Data) <= ate)) {
      s.caixa += valor(x.valor());
      s.minCaixa = std::min(s.minCaixa, s.caixa);
    }
  // The account number is part of the condition because it becomes an index below. A movement on
  // an unknown account is therefore skipped here without notice, and minimos() has to refuse it.
  for (const RegMovBancario& x : c.banco)
    if (x.valido() && (!ate.isValid() || data(x.DataMov) <= ate) && x.CodInt >= 1 &&
        x.CodInt <= dataset::kContasBancarias) {
      const size_t k = size_t(x.CodInt);
      s.conta[k] += valor(x.valor());
      s.minConta[k] = std::min(s.minConta[k], s.conta[k]);
    }
  return s;
}

// The cash movements annulled at the cash desk only: their diary movement is valid.
std::vector<const RegCaxHis*> soNaCaixa(const Conjunto& c) {
  // The pointers refer to records inside c, so the result may be used only while that set lives
  // and its cash table is unchanged.
  std::vector<const RegCaxHis*> out;
  for (const RegDiario& m : c.diario) {
    const qint32 lc = NumeroRegistoCaixa(m.LigacaoCaixa);
    // The link's range is tested again here although ligacoes() does it too: a failed check does
    // not stop the ones after it, so this code may run on a set with bad links.
    if (m.valido() && lc > 0 && size_t(lc) <= c.caixa.size() && c.caixa[size_t(lc - 1)].Sit == kCaixaAnulado)
      out.push_back(&c.caixa[size_t(lc - 1)]);
  }
  return out;
}

// The bank movements annulled in the bank only: their diary movement is valid.
std::vector<const RegMovBancario*> soNoBanco(const Conjunto& c) {
  // The counterpart of soNaCaixa() for the bank table, with the same limit on the life of the
  // pointers.
  std::vector<const RegMovBancario*> out;
  for (const RegDiario& m : c.diario) {
    const qint32 lb = NumeroRegistoBanco(m.LigacaoBanco);
    if (m.valido() && lb > 0 && size_t(lb) <= c.banco.size() && c.banco[size_t(lb - 1)].sit == kMovBancarioAnulado)
      out.push_back(&c.banco[size_t(lb - 1)]);
  }
  return out;
}

// Compares the diary's result with the change in cash and bank together, from the day before its
// first movement to the end. Valid movements of +100 and +50 make 150; if the 50 is annulled at
// the desk only, it is taken off and the books must have moved by 100. Deposits and transfers do
// not disturb this, since they leave one balance and enter another.
QString resultado(const Conjunto& c) {
  Currency res;
  // What the cash desk or the bank annulled alone is in the diary's result, not in their books.
  for (const RegCaxHis* x : soNaCaixa(c)) res -= valor(x->valor());
  for (const RegMovBancario* x : soNoBanco(c)) res -= valor(x->valor());
  QDate primeiro;
  for (const RegDiario& m : c.diario) {
    // The earliest date is searched for and not read from the first record, so the result does not
    // depend on the order of the diary.
    if (!primeiro.isValid() || data(m.Data) < primeiro) primeiro = data(m.Data);
    if (m.valido()) res += m.Receita - m.Despesa;
  }
  // The balance at the end of the day before the first movement is the starting point, so the
  // opening amounts count as what was already there and not as a gain.
  const Saldos antes = saldos(c, primeiro.addDays(-1)), fim = saldos(c);
  const Currency variacao = (fim.caixa + fim.bancos()) - (antes.caixa + antes.bancos());
  if (res != variacao)
    return QStringLiteral("resultado %1, variação %2").arg(res.toDouble()).arg(variacao.toDouble());
  // Openings dated on or after the first diary movement would be counted as change and upset the
  // comparison. Requiring positive balances beforehand, in cash and in the account at kContaOrdem,
  // shows that they come earlier.
  if ((antes.caixa.raw <= 0) || antes.conta[dataset::kContaOrdem].raw <= 0) return "sem saldos de abertura";
  return {};
}

// Verifies that both files are in date order before it asks for running balances, because a
// minimum taken over records out of order would say nothing about any real day.
QString minimos(const Conjunto& c) {
  QString anterior;
  for (const RegCaxHis& x : c.caixa) {
    // On the first record anterior is empty and gives an invalid date, which no valid date
    // precedes, so the comparison needs no special case. Equal dates pass.
    if (data(x.Data) < data(anterior)) return "caixa fora de ordem: " + x.Data;
    anterior = x.Data;
  }
  anterior.clear();
  for (const RegMovBancario& x : c.banco) {
    if (data(x.DataMov) < data(anterior)) return "banco fora de ordem: " + x.DataMov;
    anterior = x.DataMov;
    // These must be refused here: saldos() leaves them out of its sums, so an overdrawn unknown
    // account would not show in the minima below.
    if (x.CodInt < 1 || x.CodInt > dataset::kContasBancarias) return "conta bancária desconhecida";
  }
  const Saldos s = saldos(c);
  if (s.minCaixa.raw < 0) return QStringLiteral("caixa mínima %1").arg(s.minCaixa.toDouble());
  for (qint16 k = 1; k <= dataset::kContasBancarias; ++k)
    if (s.minConta[size_t(k)].raw < 0)
      return QStringLiteral("conta %1 mínima %2").arg(k).arg(s.minConta[size_t(k)].toDouble());
  return {};
}

// The association's calendar: the yearly items in their month, the monthly ones.
const std::map<QString, int> kAnuais = {
    {"213", 1},  {"121", 4},  {"133", 6}, {"1321", 7}, {"131", 8},
    {"252", 9},  {"122", 10}, {"123", 11}, {"1322", 12}};
const QStringList kMensais = {"211", "212", "23", "24", "26"};

// Counts the valid movements of each scheduled code per period, then requires exactly one in each
// period of the two complete years before the build year. In the build year itself one is the most
// allowed, and none is accepted because the item may not be due yet.
QString calendario(const Conjunto& c) {
  const int ano = c.hoje.year();
  std::map<QString, std::map<int, int>> vezes;  // code -> year * 100 + month (0 for yearly) -> count
  for (const RegDiario& m : c.diario) {
    if (!m.valido()) continue;
    const QDate d = data(m.Data);
    if (const auto it = kAnuais.find(m.Codigo); it != kAnuais.end()) {
      if (d.month() != it->second) return QStringLiteral("%1 em %2").arg(m.Codigo, m.Data);
      // Yearly items are keyed by the year with month 0 and monthly ones by year and month:
      // something in April 2023 is counted under 202300 if yearly and under 202304 if monthly.
      ++vezes[m.Codigo][d.year() * 100];
    } else if (kMensais.contains(m.Codigo)) {
      if (!dataset::diaUtil(d)) return QStringLiteral("%1 num dia não útil: %2").arg(m.Codigo, m.Data);
      ++vezes[m.Codigo][d.year() * 100 + d.month()];
    }
  }
  auto falha = [](const QString& codigo, int periodo, int n) {
    return QStringLiteral("%1: %2 vezes em %3").arg(codigo).arg(n).arg(periodo);
  };
  for (const auto& [codigo, mes] : kAnuais) {
    // Indexing the map creates a zero for a period that was not met, so a missing item is reported
    // as 0 times just as a repeated one is as 2.
    for (int a = ano - 2; a < ano; ++a)
      if (const int n = vezes[codigo][a * 100]; n != 1) return falha(codigo, a, n);
    if (const int n = vezes[codigo][ano * 100]; n > 1) return falha(codigo, ano, n);
  }
  for (const QString& codigo : kMensais) {
    for (int a = ano - 2; a < ano; ++a)
      for (int mes = 1; mes <= 12; ++mes)
        if (const int n = vezes[codigo][a * 100 + mes]; n != 1) return falha(codigo, a * 100 + mes, n);
    // Goes over the periods actually met, which brings in the months of the build year; those of
    // the earlier years have already passed the stricter test above.
    for (const auto& [periodo, n] : vezes[codigo])
      if (n > 1) return falha(codigo, periodo, n);
  }
  return {};
}

QString diasUteis(const Conjunto& c) {
  for (const RegMovBancario& x : c.banco) {
    if (int(x.Doc) == dataset::BancoSaldoAbertura) continue;
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so anything above 5 is a weekend.
    if (data(x.DataMov).dayOfWeek() > 5) return "movimento bancário ao fim de semana: " + x.DataMov;
  }
  return {};
}

// A fee movement gathers several members, so its amount must be a whole multiple of the fee and
// agree with the count in its text. At 7.50 each, a text with " - 12 sócios" needs exactly 90.00.
// Annulled fees are held to the same rules, as nothing here filters them out.
QString quotas(const Conjunto& c) {
  for (const RegDiario& m : c.diario) {
    const auto it = kQuotas.find(m.Codigo);
    if (it == kQuotas.end()) continue;
    const Currency v = m.Receita - m.Despesa;
    // The remainder is taken on the integer amounts and so is exact. The sign is tested first
    // because a zero or negative multiple would also leave no remainder.
    if (v.raw <= 0 || v.raw % it->second.raw != 0)
      return QStringLiteral("quota %1 de %2").arg(v.toDouble()).arg(m.Codigo);
    // The count of members the text names pays that amount.
    const QRegularExpression n(QStringLiteral(" - (\\d+) sócios"));
    const auto r = n.match(m.Historico);
    if (!r.hasMatch() || r.captured(1).toLongLong() * it->second.raw != v.raw) return "texto da quota: " + m.Historico;
    if (data(m.Data).day() > 10) return "quota depois do dia 10: " + m.Data;
  }
  return {};
}

// Document numbers have the form number/year and run without gaps from 1 for each type in each
// year, in the order of the diary. For one type 1/2024, 2/2024 and then 1/2025 pass, while 1/2024
// followed by 3/2024 fails. Annulled movements keep their number and count as well.
QString documentos(const Conjunto& c) {
  std::map<std::pair<int, int>, int> ultimo;
  for (const RegDiario& m : c.diario) {
    const QStringList p = m.NumDocumento.split('/');
    const int ano = data(m.Data).year();
    if (p.size() != 2 || p[1].toInt() != ano) return "documento " + m.NumDocumento + " em " + m.Data;
    // A reference into the map, created as 0 the first time a type and year are met; writing to it
    // below moves the sequence on.
    int& u = ultimo[{int(m.TipoDocumento), ano}];
    // A first part that is not a number converts to 0 and fails here too, since the expected
    // number is at least 1.
    if (p[0].toInt() != u + 1) return QStringLiteral("documento %1 depois de %2").arg(m.NumDocumento).arg(u);
    u = p[0].toInt();
    if (m.TipoDocumento < 1 || m.TipoDocumento > 7) return "tipo de documento";
  }
  return {};
}

// First compares the stored counters and cash totals with the decoded tables, then writes the set
// to a folder and runs the program's own rebuilds there. The rebuilt files must equal the
// generated ones byte for byte, so a user who runs a rebuild on the demo books sees no change.
QString reconstrucoes(const Conjunto& c) {
  if (plat::RegContadorDouble::decode(ficheiro(c.fs, kFicheiroContadorDiario)).value != double(c.diario.size()))
    return "contador do diário";
  if (plat::RegContadorVariant::decode(ficheiro(c.fs, kFicheiroContadorMovBancarios)).value != double(c.banco.size()))
    return "contador do banco";
  const RegCaxCcr t = kRegCaxCcr.decode(ficheiro(c.fs, kFicheiroTotaisCaixa)), r = TotaisCaixa(c.caixa);
  if (t.TotalEntradas != r.TotalEntradas || t.TotalSaidas != r.TotalSaidas) return "totais da caixa";
  // The rebuilds take no path and work on the program folder, so the temporary one must exist and
  // hold the whole set before they are called.
  calvtest::TempProgramFolder pasta;
  // Sets the clock to the day of the generated set, so that the comparison does not depend on the
  // day the tests run.
  calvtest::FixedClock relogio(c.hoje.year(), c.hoje.month(), c.hoje.day());
  for (const auto& f : c.fs) pasta.write(f.nome, f.dados);
  const ResultadoTotaisCaixa rc = ReconstruirTotaisCaixa();
  if (!rc.ok) return "reconstrução da caixa: " + rc.erro;
  if (pasta.read(kFicheiroTotaisCaixa) != ficheiro(c.fs, kFicheiroTotaisCaixa)) return "totais da caixa diferem";
  const ResultadoReconstrucao rr = ReconstruirSaldos();
  if (!rr.concluida) return "reconstrução: " + rr.erro;
  if (pasta.read(kFicheiroSaldos) != ficheiro(c.fs, kFicheiroSaldos)) return "saldos diferem da reconstrução";
  return {};
}

// The books must begin by 10 January two years before the build year, end no later than the build
// day, and hold at least three annulled movements.
QString periodo(const Conjunto& c) {
  int anulados = 0;
  bool anuladoHoje = false;
  QDate primeiro, ultimo;
  for (const RegDiario& m : c.diario) {
    const QDate d = data(m.Data);
    if (!primeiro.isValid() || d < primeiro) primeiro = d;
    if (!ultimo.isValid() || d > ultimo) ultimo = d;
    anulados += m.anulado();
    anuladoHoje |= m.anulado() && d == c.hoje;
  }
  if (primeiro > QDate(c.hoje.year() - 2, 1, 10)) return "primeiro movimento " + primeiro.toString();
  if (ultimo > c.hoje) return "movimento depois do dia";
  if (anulados < 3) return "poucos anulados";
  // Both values being equal is the failure: an open seat with nothing annulled today, or a closed
  // seat with something annulled.
  if (anuladoHoje == dataset::sedeFechada(c.hoje)) return "anulado de hoje";
  return {};
}

// Today and yesterday, when the seat opens, show cash at the desk; nothing is annulled at
// the desk only (the diary's result would then differ from the cash).
QString caixaDeHoje(const Conjunto& c) {
  // Only cash records that the diary names are counted below, so a deposit, which is also an exit
  // from the cash, cannot pass for a payment of the day.
  QSet<qint32> ligados;
  for (const RegDiario& m : c.diario)
    if (const qint32 lc = NumeroRegistoCaixa(m.LigacaoCaixa); lc > 0) ligados.insert(lc);
  for (const QDate dia : {c.hoje.addDays(-1), c.hoje}) {
    if (dataset::sedeFechada(dia) || dia.year() < c.hoje.year() - 2) continue;
    int entradas = 0, saidas = 0;
    for (size_t n = 1; n <= c.caixa.size(); ++n) {
      const RegCaxHis& x = c.caixa[n - 1];
      if (!x.valido() || data(x.Data) != dia || !ligados.contains(qint32(n))) continue;
      entradas += x.Mov == kCaixaEntrada;
      saidas += x.Mov == kCaixaSaida;
    }
    // A valid day needs at least two receipts and one payment; the message gives both counts, so
    // it shows which side is short.
    if (entradas < 2 || saidas < 1)
      return QStringLiteral("%1: %2 entradas, %3 saídas").arg(dia.toString(Qt::ISODate)).arg(entradas).arg(saidas);
  }
  // The loop returns on its first element: it passes on an empty list and otherwise names the date
  // of the first offender.
  for (const RegCaxHis* x : soNaCaixa(c)) return "anulado só na caixa: " + x->Data;
  return {};
}

// The month table and today's sheet have something to show: a day of this month up to
// today without cash, a positive balance brought into the month, and, when the seat
// opens, today's receipts and payments both.
QString mesDaCaixa(const Conjunto& c) {
  // The first day of the build month splits the valid cash records: those before it form the
  // balance brought forward, those from it to the build day mark their day as used.
  const QDate inicioMes(c.hoje.year(), c.hoje.month(), 1);
  QSet<int> diasComCaixa;
  Currency transportado;
  int entradasHoje = 0, saidasHoje = 0;
  for (const RegCaxHis& x : c.caixa) {
    if (!x.valido()) continue;
    const QDate d = data(x.Data);
    if (d < inicioMes) transportado += valor(x.VEnt) - valor(x.VSai);
    else if (d <= c.hoje) diasComCaixa.insert(d.day());
    // Tested apart from the branches above because a record of the build day also counts among the
    // month's days. The amount must be on the side its kind names, so an entry with nothing in
    // VEnt does not count.
    if (d == c.hoje) {
      entradasHoje += x.Mov == kCaixaEntrada && x.VEnt > 0;
      saidasHoje += x.Mov == kCaixaSaida && x.VSai > 0;
    }
  }
  // Days are counted once each, so on the 15th at most 14 may have cash. On the 1st this means no
  // cash at all on that day.
  if (diasComCaixa.size() >= c.hoje.day()) return QStringLiteral("todos os dias do mês com caixa");
  if (transportado.raw <= 0) return "saldo transportado " + QString::number(transportado.toDouble(), 'f', 2);
  if (!dataset::sedeFechada(c.hoje) && (entradasHoje < 1 || saidasHoje < 1))
    return QStringLiteral("hoje: %1 entradas, %2 saídas").arg(entradasHoje).arg(saidasHoje);
  return {};
}

// The accounts: codes 1 to the counter, the old one annulled, NIBs valid, IBAN from the
// NIB, a type of the types file, bank and branch in the directory; every bank movement
// names an account up to the counter; cards and cheque books numbered like the accounts.
QString contasBancarias(const Conjunto& c) {
  // Works in two ways: the decoded tables are tested directly, and then the program's own readers
  // are run on the set, written to a temporary program folder, so that the files are also shown to
  // work together.
  const double contador = plat::RegContadorDouble::decode(ficheiro(c.fs, kFicheiroContadorContasBancarias)).value;
  if (contador != dataset::kContasBancarias || c.contas.size() != size_t(contador)) return "contador das contas";
  // The readers called below are given no folder, so the files must be in place before the first
  // of them runs.
  calvtest::TempProgramFolder pasta;
  for (const auto& f : c.fs) pasta.write(f.nome, f.dados);
  const std::vector<TipoConta> tipos = LerTiposConta();
  if (tipos.size() != 5) return "tipos de conta";
  for (size_t i = 0; i < c.contas.size(); ++i) {
    const RegContaBancaria& r = c.contas[i];
    const QString onde = QStringLiteral("conta %1: ").arg(i + 1);
    if (r.CodInt != qint16(i + 1)) return onde + "código";
    if (r.Sit != (r.CodInt == dataset::kContaAntiga ? kContaBancariaAnulada : kContaBancariaActiva)) return onde + "estado";
    const std::optional<qint16> v = ValidarNIBDasPartes(r.NibBanco, r.NibBalcao, r.NibConta, r.NibDigitos);
    // Comparing the optional with 0 also fails when it holds no value, so a NIB that could not be
    // validated is refused together with one that gave another result.
    if (v != 0 || r.NibBanco.size() != 4 || r.NibBalcao.size() != 4 || r.NibConta.size() != 11) return onde + "NIB";
    // PT50 is followed by the 21 digits of the NIB: 4 for the bank, 4 for the branch, 11 for the
    // account and 2 check digits. The IBAN is compared as one text without spaces.
    if (r.IBAN != "PT50" + r.NibBanco + r.NibBalcao + r.NibConta + r.NibDigitos) return onde + "IBAN";
    if (IndiceTipoConta(tipos, r.TipoConta) < 0) return onde + "tipo";
    const DadosBalcao d = ProcurarBancoBalcao(r.NibBanco, r.NibBalcao);
    if (!d.balcao || d.nomeBanco != r.NomeBanco || d.dependencia != r.Dependencia || d.morada != r.Morada)
      return onde + "banco e balcão do directório";
  }
  // The program's own list must give accounts 1, 2 and 3 in that order, which also shows that the
  // annulled one is left out.
  std::vector<qint16> activas;
  for (const RegContaBancaria& r : ListarContas()) activas.push_back(r.CodInt);
  if (activas != std::vector<qint16>{1, 2, 3}) return "lista das contas";
  for (const RegMovBancario& x : c.banco)
    if (x.CodInt < 1 || x.CodInt > contador) return "movimento de uma conta acima do contador";
  if (c.cartoes.size() != c.contas.size() || c.livros.size() != c.contas.size()) return "cartões e livros de cheques";
  // Cards per account, indexed by account number: the non-empty numbers in each record are
  // counted, and two, none, one and none are expected for accounts 1 to 4.
  int cartoes[dataset::kContasBancarias + 1] = {};
  for (size_t i = 0; i < c.cartoes.size(); ++i) {
    if (c.cartoes[i].CodInt != qint16(i + 1) || c.livros[i].CodInt != qint16(i + 1)) return "numeração de cartões";
    for (const QString& n : c.cartoes[i].NumeroCartao) cartoes[i + 1] += !n.isEmpty();
  }
  if (cartoes[1] != 2 || cartoes[2] != 0 || cartoes[3] != 1 || cartoes[4] != 0) return "cartões por conta";
  // Elements 0 and 2 are the books of accounts 1 and 3: 50 cheques from 1001 to 1050 and 25 from
  // 501 to 525. cheques() tests the issued numbers against these ranges.
  if (c.livros[0].PrimeiroCheque != 1001 || c.livros[0].UltimoCheque != 1050 || c.livros[2].PrimeiroCheque != 501 ||
      c.livros[2].UltimoCheque != 525)
    return "livros de cheques";
  // Comparing the encoded records covers each stored field at once, without listing the colours
  // one by one.
  if (kRegCoresBanco.encode(LerCoresBanco()) != kRegCoresBanco.encode(CoresBancoPredefinidas())) return "cores";
  if (ficheiro(c.fs, kFicheiroCabecalhoBanco).isEmpty()) return "cabeçalho das listagens bancárias";
  // The main window hands level 0: its rules in force hide nothing.
  const std::vector<RegNivelAcesso> regras = registos(ficheiro(c.fs, kFicheiroNiveisAcesso), kRegNivelAcesso);
  if (regras.empty()) return "regras de acesso";
  // Rules that are switched off or belong to another level may hide controls; only those in force
  // for level 0 must have Activar at -1.
  for (const RegNivelAcesso& r : regras)
    if (r.Activa == 1 && r.Nivel == 0 && r.Activar != -1) return "regra do nível 0 que esconde " + r.NomeControlo;
  return {};
}

// The diary's bank movements: on accounts 1 and 3, the oldest few on 4 (its first month
// only, then its money moved and its balance 0), the kinds of the books, value dates the
// next working days up to today, at most two small ones of this year blank; the balances
// the record form computes agree.
QString movimentosDasContas(const Conjunto& c) {
  // Two passes with different scope: the first sees only the bank movements that the diary names
  // and counts their kinds and accounts, the second sees the whole bank file and tests dates and
  // sides.
  std::map<int, int> porTipo;
  int naAntiga = 0, semValor = 0, contaOrdem = 0, contaVale = 0;
  for (const RegDiario& m : c.diario) {
    const qint32 lb = NumeroRegistoBanco(m.LigacaoBanco);
    if (lb <= 0 || size_t(lb) > c.banco.size()) continue;
    const RegMovBancario& x = c.banco[size_t(lb - 1)];
    ++porTipo[int(x.Doc)];
    contaOrdem += x.CodInt == dataset::kContaOrdem;
    contaVale += x.CodInt == dataset::kContaVale;
    if (x.CodInt == dataset::kContaAntiga) {
      ++naAntiga;
      if (data(x.DataMov) >= QDate(c.hoje.year() - 2, 2, 1)) return "conta antiga depois do primeiro mês";
    }
  }
  for (const RegMovBancario& x : c.banco) {
    if (int(x.Doc) == dataset::BancoSaldoAbertura) continue;
    if (x.DataValor.isEmpty()) {
      ++semValor;
      // A blank value date is accepted only for a movement of the build year of at most 50 in
      // either direction; the total is limited further down.
      if (data(x.DataMov).year() != c.hoje.year() || std::abs(x.valor()) > 50)
        return "data valor em branco: " + x.DataMov;
      continue;
    }
    const QDate dv = data(x.DataValor), dm = data(x.DataMov);
    // The value date may equal the movement's date or follow it by up to 10 days, but not pass the
    // build day. For a build day of 15 March, a movement of the 14th may be valued on the 14th or
    // 15th.
    if (!dv.isValid() || dv < dm || dm.daysTo(dv) > 10 || dv > c.hoje)
      return "data valor " + x.DataValor + " de " + x.DataMov;
  }
  if (naAntiga == 0 || contaOrdem == 0 || contaVale == 0) return "contas dos movimentos do diário";
  for (int tipo : {dataset::BancoTransfRecebida, dataset::BancoCheque, dataset::BancoTransfEmitida,
                   dataset::BancoDebitoDirecto})
    if (porTipo[tipo] == 0) return QStringLiteral("nenhum movimento do tipo %1").arg(tipo);
  if (semValor > 2) return QStringLiteral("%1 datas valor em branco").arg(semValor);
  // Every movement's kind is described, money in under 1..20 and money out under 21..40.
  const std::vector<RegDescrMovimento> kinds =
      registos(ficheiro(c.fs, kFicheiroDescrMovimentos), kRegDescrMovimento);
  if (kinds.size() != size_t(kDescrMovimentos)) return "tipos de movimento: 40 registos";
  // The kind of a movement is used below as a position in this table, so record n must describe
  // kind n.
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].Codigo != qint16(i + 1)) return "tipos de movimento: numeração";
  for (const RegMovBancario& x : c.banco) {
    const int k = int(x.Doc);
    if (k < 1 || k > kDescrMovimentos || kinds[size_t(k - 1)].Descricao.trimmed().isEmpty())
      return QStringLiteral("movimento de um tipo sem descrição: %1").arg(k);
    // Deb holds money in and Cre money out, and the kind must agree with the side used. A cheque,
    // kind 21, with 80 in Cre has both tests false and passes; the same kind with 80 in Deb fails.
    // A movement of zero is on neither side and is exempt.
    if ((k <= kDescrDebito) != (x.Deb > 0 && x.Cre == 0) && x.valor() != 0)
      return QStringLiteral("tipo %1 do lado errado").arg(k);
  }

  const Saldos s = saldos(c);
  const plat::RecordView v(ficheiro(c.fs, kFicheiroMovBancarios), kRegMovBancario.length());
  for (qint16 k = 1; k <= dataset::kContasBancarias; ++k) {
    // The program's balance, computed from the file's bytes, is compared with the sum made here
    // from the decoded records, so two independent routes must reach the same amount for each
    // account.
    const SaldosConta sc = CalcularSaldosConta(v, k, c.hoje);
    if (sc.contabilistico() != s.conta[size_t(k)]) return QStringLiteral("saldo da conta %1").arg(k);
  }
  if (s.conta[size_t(dataset::kContaAntiga)].raw != 0) return "conta antiga com saldo";
  return {};
}

// Cheques and kind-21 movements one to one (date, account, amount, number); numbers inside
// the account's book; one annulled cheque that never reached the bank; the payees offered.
QString cheques(const Conjunto& c) {
  // Indexes the bank's cheque movements by account and number, then matches each issued cheque
  // against that index. The counts at the end turn this one-way search into a one-to-one match.
  if (c.beneficiarios.size() != 6) return "seis beneficiários";
  QSet<QString> listados;
  int foraDeUso = 0;
  for (const RegBeneficiario& b : c.beneficiarios) {
    if (b.listado()) listados.insert(b.Nome);
    foraDeUso += b.Sit == 2;
  }
  if (foraDeUso != 1 || !listados.contains(QStringLiteral("Águas da Ribeira, E.M."))) return "beneficiários";
  QHash<QString, qint64> movimentos;  // account + number -> bank record
  int chequesBanco = 0;
  for (size_t i = 0; i < c.banco.size(); ++i) {
    const RegMovBancario& x = c.banco[i];
    if (int(x.Doc) != dataset::BancoCheque) continue;
    ++chequesBanco;
    // The number alone would not do, as each account has its own book; account 1 with cheque 1001
    // becomes the key 1/1001.
    const QString k = QStringLiteral("%1/%2").arg(x.CodInt).arg(x.NDoc);
    if (movimentos.contains(k)) return "cheque com dois movimentos: " + k;
    movimentos.insert(k, qint64(i));
  }
  int anulados = 0, validos = 0;
  QSet<QString> numeros;
  for (size_t i = 0; i < c.cheques.size(); ++i) {
    const RegChequeEmitido& ch = c.cheques[i];
    const QString k = QStringLiteral("%1/%2").arg(ch.CodInt).arg(ch.NCheque);
    if (ch.NReg != double(i + 1)) return "número de registo do cheque " + k;
    if (numeros.contains(k)) return "cheque repetido " + k;
    numeros.insert(k);
    // Tested before the account is used to pick its book, which is at position CodInt - 1.
    if (ch.CodInt < 1 || size_t(ch.CodInt) > c.livros.size()) return "conta do cheque " + k;
    const RegNumCheques& livro = c.livros[size_t(ch.CodInt - 1)];
    const double n = ch.NCheque.toDouble();
    if (n < livro.PrimeiroCheque || n > livro.UltimoCheque) return "cheque fora do livro " + k;
    if (!listados.contains(ch.Beneficiario)) return "beneficiário " + ch.Beneficiario;
    if (ch.Sit == kChequeAnulado) {
      ++anulados;
      // An annulled cheque must have no bank movement, and so it skips the comparison of date and
      // amount below. It must still have a unique number, lie within its book and name a listed
      // payee, as those tests come first.
      if (movimentos.contains(k)) return "cheque anulado no banco " + k;
      continue;
    }
    if (!ch.valido()) return "estado do cheque " + k;
    ++validos;
    const auto it = movimentos.constFind(k);
    if (it == movimentos.cend()) return "cheque sem movimento " + k;
    const RegMovBancario& x = c.banco[size_t(*it)];
    // A cheque takes money out, so its amount must be in Cre with nothing in Deb.
    if (x.DataMov != ch.Data || valor(x.Cre) != valor(ch.Valor) || x.Deb != 0 || !x.valido())
      return "cheque e movimento diferem " + k;
  }
  // Keys are unique on both sides and each valid cheque has found its movement, so equal totals
  // prove that no cheque movement is left without a cheque.
  if (validos != chequesBanco) return "movimentos de cheque sem cheque";
  if (anulados != 1) return QStringLiteral("%1 cheques anulados").arg(anulados);
  // The limits of 8 and 40 describe the demo set only; a scaled set issues cheques in another
  // quantity.
  if (!c.escalado && (validos < 8 || validos > 40)) return QStringLiteral("%1 cheques").arg(validos);
  // The filter of the cheque lists, with its default payee bounds, finds every valid cheque.
  const plat::RecordView v(ficheiro(c.fs, kFicheiroCheques), kRegChequeEmitido.length());
  // The set gives the names in no fixed order; the bounds are derived from them as the payee range
  // for the query.
  std::vector<QString> nomes(listados.begin(), listados.end());
  const LimitesBeneficiario l = LimitesPredefinidos(nomes);
  size_t achados = 0;
  // The query takes one account at a time, so the hits of both are added. Its dates run from 1900
  // to the build day, leaving the payee bounds as the limit that could drop a cheque.
  for (qint16 conta : {dataset::kContaOrdem, dataset::kContaVale})
    achados += ConsultarCheques(v, {conta, l.de, l.ate, QStringLiteral("01-01-1900"), dataset::textoData(c.hoje)}).size();
  if (achados != size_t(validos)) return "o filtro dos cheques deixa cheques de fora";
  return {};
}

// What the movement windows show on the build day: a diary-linked movement today when the
// bank works, nothing dated after today, nothing annulled in the bank only.
QString movimentosDeHoje(const Conjunto& c) {
  // Record numbers of the bank movements named by the diary; a transfer between accounts made
  // today is not among them and does not satisfy the check.
  QSet<qint32> ligados;
  for (const RegDiario& m : c.diario)
    if (const qint32 lb = NumeroRegistoBanco(m.LigacaoBanco); lb > 0) ligados.insert(lb);
  bool ligadoHoje = false;
  for (size_t n = 1; n <= c.banco.size(); ++n) {
    const RegMovBancario& x = c.banco[n - 1];
    const QDate d = data(x.DataMov);
    if (d == c.hoje && x.valido() && ligados.contains(qint32(n))) ligadoHoje = true;
    if (d > c.hoje) return "movimento futuro: " + x.DataMov;
  }
  // A movement is required only if the day is a working day and the seat is open as well; on other
  // days its absence is correct.
  if (dataset::diaUtil(c.hoje) && !dataset::sedeFechada(c.hoje) && !ligadoHoje) return "nenhum movimento ligado hoje";
  for (const RegMovBancario* x : soNoBanco(c)) return "anulado só no banco: " + x->DataMov;
  return {};
}

// Generates the set again with the same options and compares names, order and contents, so a
// generator that used the clock or an unseeded random source would show up here with the name of
// its file.
QString mesmosBytes(const Conjunto& c) {
  if (c.escalado) return {};
  const auto de_novo = dataset::gerarConjunto(dataset::Opcoes{c.hoje, 0});
  if (de_novo.size() != c.fs.size()) return "outro número de ficheiros";
  for (qsizetype i = 0; i < c.fs.size(); ++i)
    if (de_novo[i].nome != c.fs[i].nome || de_novo[i].dados != c.fs[i].dados) return "difere: " + c.fs[i].nome;
  return {};
}

// Built on first use and shared by the tests. The checks do not depend on one another's results,
// so a new one can go anywhere in the list; its flag must be true only if it also holds for a
// scaled set.
const std::vector<Verificacao>& verificacoes() {
  static const std::vector<Verificacao> v = {
      {"ligações um a um, mesma data, valor e documento", true, ligacoes},
      {"resultado do diário = variação de caixa e bancos", true, resultado},
      {"caixa e contas nunca negativas", true, minimos},
      {"itens anuais e mensais uma vez no seu período", false, calendario},
      {"movimentos bancários em dias úteis", true, diasUteis},
      {"quotas da tabela fixa", true, quotas},
      {"números de documento por tipo e ano", true, documentos},
      {"contadores, totais e saldos das reconstruções", true, reconstrucoes},
      {"período, anulados", false, periodo},
      {"caixa de hoje e de ontem, nada anulado só na caixa", false, caixaDeHoje},
      {"mês corrente: dia sem caixa, transportado positivo, hoje dos dois lados", false, mesDaCaixa},
      {"contas bancárias: códigos, NIB, tipos, cartões e livros", true, contasBancarias},
      {"movimentos das contas e os seus saldos", true, movimentosDasContas},
      {"cheques e movimentos de cheque um a um", true, cheques},
      {"hoje no banco: ligado, nada futuro, nada anulado só no banco", false, movimentosDeHoje},
      {"mesmo dia, mesmos bytes", false, mesmosBytes},
  };
  return v;
}

// An empty diary stops here, because checks that walk its records would pass with nothing to look
// at. After that each failure is recorded and the next check still runs, so one run shows every
// broken rule.
void verificar(const Conjunto& c) {
  ASSERT_GT(c.diario.size(), 0u);
  for (const Verificacao& v : verificacoes()) {
    if (c.escalado && !v.escalado) continue;
    EXPECT_EQ(v.verificar(c), QString()) << v.nome << " (" << c.hoje.toString(Qt::ISODate).toStdString() << ")";
  }
}

TEST(DatasetModelo, InvariantsHoldOnEveryBuildDay) {
  // Mid-year, New Year's Day (the current year still empty), the last day of a year, a
  // leap day and Christmas (the seat closed).
  for (const QDate d : {QDate(2024, 3, 15), QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2028, 2, 29),
                        QDate(2026, 12, 25)}) {
    // Adds the build day to failures raised while the set is being generated, which do not carry
    // it in their own message.
    SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
    const Conjunto c = gerar(d);
    verificar(c);
    // About two whole years plus the current one, but an association's size of books.
    EXPECT_GT(c.diario.size(), 600u);
    // The bounds are wide because the current year adds anything from nothing, on 1 January, to a
    // whole year on 31 December.
    EXPECT_LT(c.diario.size(), 3000u);
  }
}

// The size asked for is a target, not an exact count: 30 percent either way is accepted, so 20000
// may give between 14000 and 26000 diary records.
TEST(DatasetModelo, ScaledModelKeepsTheInvariantsAtTheAskedSize) {
  const Conjunto c = gerar(QDate(2024, 3, 15), 20000);
  verificar(c);
  EXPECT_GT(c.diario.size(), 14000u);
  EXPECT_LT(c.diario.size(), 26000u);
}

// Tests the model before it is turned into files, since the tax numbers of the entities and the
// dates of the members are directly at hand there.
TEST(DatasetModelo, EntitiesHaveValidTaxNumbersAndMembersTheirCategories) {
  const dataset::Modelo m = dataset::construirModelo(QDate(2024, 3, 15));
  QSet<QString> nifs;
  for (const auto& e : m.entidades) {
    EXPECT_EQ(e.nif.size(), 9) << e.nome.toStdString();
    EXPECT_TRUE(NIFValido(e.nif)) << e.nif.toStdString();
    EXPECT_FALSE(nifs.contains(e.nif));
    nifs.insert(e.nif);
    // Internal account numbers start at 1, so a positive result means that the entity's account
    // was found in the demo chart.
    EXPECT_GT(dataset::codIntDemo(e.conta), 0) << e.conta.toStdString();
  }
  // Ties the fee table of these tests to the model. A category whose account is not in the table
  // makes at() throw, which fails the test as well.
  for (const auto& c : m.categorias) EXPECT_EQ(kQuotas.at(c.conta), c.quota) << c.conta.toStdString();
  // Members join and leave over the books, the categories are all represented.
  std::map<int, int> porCategoria;
  // Joining counts from the first day of the books, so founding members are left out; a member who
  // has not left has an invalid leaving date.
  int entraram = 0, sairam = 0;
  for (const auto& s : m.socios) {
    ++porCategoria[s.categoria];
    entraram += s.admissao >= m.inicio;
    sairam += s.saida.isValid();
  }
  // The map has keys only for categories met among the members, so an equal size means that none
  // of them is without a member.
  EXPECT_EQ(porCategoria.size(), m.categorias.size());
  EXPECT_GT(entraram, 5);
  EXPECT_GT(sairam, 5);
}

}  // namespace diario_test
