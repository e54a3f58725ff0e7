// The third parties of the demo data set, checked on the files as the program reads them:
// entities, counter, registers, totals and designations agree on every build day and in
// the scaled set.
#include <gtest/gtest.h>

#include <QSet>

#include <map>

#include "common/nib.h"
#include "platform/counters.h"
#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"

namespace entidades_test {

using comum::NIFValido;

using namespace terceiros;
using plat::Currency;

// Looks a file up by name in the generated set. A missing file records a failure and gives empty
// bytes, which registos reads as zero records, so the other checks can still run and report.
QByteArray ficheiro(const QList<dataset::Ficheiro>& fs, const char* nome) {
  for (const auto& f : fs)
    if (f.nome == QLatin1String(nome)) return f.dados;
  ADD_FAILURE() << nome;
  return {};
}

// Cuts the bytes into records of the layout's fixed length and decodes each one in file order. The
// size expectation does not stop the test. The loop takes a record only when all its bytes are
// there, so a cut-off tail is reported but never decoded.
template <class L>
std::vector<typename L::Record> registos(const QByteArray& b, const L& layout) {
  EXPECT_EQ(b.size() % layout.length(), 0);
  std::vector<typename L::Record> out;
  for (qsizetype i = 0; i + layout.length() <= b.size(); i += layout.length())
    out.push_back(layout.decode(b.constData() + i));
  return out;
}

// Text in another form gives an invalid date, which ligacoes tests before it compares dates.
QDate data(const QString& t) { return QDate::fromString(t, QStringLiteral("dd-MM-yyyy")); }
Currency euros(double v) { return Currency::fromDouble(v); }

// One generated data set with its files decoded once, shared read-only by the checks. The vectors
// keep file order, and the checks rely on it: entity n stands at index n - 1 in both entidades and
// totais.
struct Terceiros {
  QDate hoje;
  bool escalado = false;
  // The raw bytes stay beside the decoded records because ligacoes writes two of the files to a
  // folder for the program's own readers.
  QList<dataset::Ficheiro> fs;
  std::vector<RegRecEnt> entidades;
  std::vector<RegEntHis> his;
  std::vector<RegEntCcr> totais;
  std::vector<RegRecDocs> docs;
  plat::RegContadorVariant contador;
};

// Builds the set for a build day and decodes the files of the third parties. With movimentos at 0
// it is the small demo set; above 0 it is the scaled one, and escalado then leaves out the checks
// that hold for the demo only. An error from the generator fails the test but does not stop the
// decoding.
Terceiros gerar(const QDate& hoje, qint64 movimentos = 0) {
  Terceiros t;
  t.hoje = hoje;
  t.escalado = movimentos > 0;
  QString erro;
  t.fs = dataset::gerarConjunto(dataset::Opcoes{hoje, movimentos}, &erro);
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  t.entidades = registos(ficheiro(t.fs, kFicheiroEntidades), kRegRecEnt);
  t.his = registos(ficheiro(t.fs, kFicheiroRegistosEntidades), kRegEntHis);
  t.totais = registos(ficheiro(t.fs, kFicheiroTotaisEntidades), kRegEntCcr);
  t.docs = registos(ficheiro(t.fs, terceiros::kFicheiroDocumentos), kRegRecDocs);
  t.contador = plat::RegContadorVariant::decode(ficheiro(t.fs, kFicheiroContadorEntidades));
  return t;
}

using Verificar = QString (*)(const Terceiros&);
// A check returns an empty string when all agrees, or else a text naming the first disagreement it
// meets. That text is what the failed expectation prints, so it should say which record is at
// fault.
struct Verificacao {
  const char* nome;
  bool escalado;  // also holds in the scaled set
  Verificar verificar;
};

QString entidades(const Terceiros& t) {
  if (t.entidades.empty()) return "nenhuma entidade";
  // The counter's tag depends on the count: up to 32767, the largest signed 16-bit number, it must
  // be 2, and above that 3. The 200 entities of the scaled set therefore need tag 2 and value 200.
  if (t.contador.tag != (t.entidades.size() <= 32767 ? 2 : 3) || t.contador.value != double(t.entidades.size()))
    return QStringLiteral("contador %1 (tipo %2)").arg(t.contador.value).arg(t.contador.tag);
  for (size_t i = 0; i < t.entidades.size(); ++i) {
    const RegRecEnt& e = t.entidades[i];
    const QString quem = QStringLiteral("entidade %1: ").arg(i + 1);
    // The code must equal the position in the file, counted from 1. totais and demonstracao index
    // the vectors by codint - 1 and would read another entity's record without this.
    if (e.codint != qint32(i + 1)) return quem + "codint";
    if (e.Codigo != QString::number(e.codint) || e.Nome.isEmpty() || e.Prefixo.isEmpty() || e.Localidade.isEmpty())
      return quem + "código, nome, prefixo ou localidade";
    if (e.Contribuinte.size() != 9 || !NIFValido(e.Contribuinte)) return quem + "NIF " + e.Contribuinte;
    if (e.PrazoPagamento != 0 && e.PrazoPagamento != 30 && e.PrazoPagamento != 60) return quem + "prazo";
    if (e.Tipo != kEntidadeCliente && e.Tipo != kEntidadeFornecedor && e.Tipo != kEntidadeEstado) return quem + "tipo";
    if (e.Activo != kEntidadeActiva && e.Activo != kEntidadeAnulada) return quem + "activo";
  }
  return {};
}

// Every register names an entity and a designation that exist, as the program's tables
// read them from the files.
QString ligacoes(const Terceiros& t) {
  // The folder has to exist and hold both files before LerEntidades and LerDesignacoes run, as
  // these take no path or data from the caller.
  calvtest::TempProgramFolder pasta;
  for (const char* nome : {kFicheiroEntidades, terceiros::kFicheiroDocumentos}) pasta.write(QLatin1String(nome), ficheiro(t.fs, nome));
  const std::vector<RegRecEnt> tabela = LerEntidades();
  const Designacoes designacoes = LerDesignacoes();
  if (tabela.size() != t.entidades.size()) return "tabela de entidades";
  QDate anterior;
  for (size_t i = 0; i < t.his.size(); ++i) {
    const RegEntHis& r = t.his[i];
    const QString qual = QStringLiteral("registo %1: ").arg(i + 1);
    if (r.NReg != qint32(i + 1)) return qual + "NReg";
    const QDate d = data(r.Data);
    // The books open on 1 January two years before the build day: for 15-03-2024 the dates
    // accepted run from 01-01-2022 to 15-03-2024, both included.
    if (!d.isValid() || d > t.hoje || d < QDate(t.hoje.year() - 2, 1, 1)) return qual + "data " + r.Data;
    // Equal dates may follow each other, only a step back is a fault. The first register has no
    // predecessor, hence the validity test. demonstracao takes the first register as the oldest on
    // the strength of this order.
    if (anterior.isValid() && d < anterior) return qual + "fora de ordem";
    anterior = d;
    const RegRecEnt* e = EntidadeDe(tabela, r.codint);
    if (!e || e->codint != r.codint) return qual + "sem entidade";
    if (DesignacaoDe(designacoes, r.TipoDoc).isEmpty()) return qual + "sem designação";
    // NDoc is text, and toInt gives 0 for anything that is not a number, so the lower bound also
    // catches an empty or garbled one.
    if (r.NDoc.toInt() < 1 || r.NDoc.toInt() > 32767) return qual + "número " + r.NDoc;
    if (r.Situacao != kRegistoEntValido && r.Situacao != kRegistoEntAnulado) return qual + "situação";
    // A register has an amount on one side at most. Both sides at zero pass, since the state's
    // registers look like that.
    if (r.Debito < 0 || r.Credito < 0 || (r.Debito > 0 && r.Credito > 0)) return qual + "débito e crédito";
    // Looser than estado, which accepts no amount at all on the state's registers but runs on the
    // demo set only. In the scaled set a state debit passes if the document is a receipt.
    if (e->Tipo == kEntidadeEstado && r.Debito != 0 && int(r.TipoDoc) != dataset::DocRecibo)
      return qual + "débito do Estado sem recibo";
    if (e->Tipo == kEntidadeFornecedor && r.Debito != 0) return qual + "débito de fornecedor";
  }
  return {};
}

// The totals are the sums of the valid registers, summed here afresh; UltimoRegisto the
// entity's newest register.
QString totais(const Terceiros& t) {
  const size_t n = t.entidades.size();
  if (t.totais.size() != n) return "registos de totais";
  // One slot more than there are entities, so that codint indexes directly and slot 0 stays
  // unused. An entity without registers keeps zeros, and its totals and UltimoRegisto must then be
  // 0 too.
  std::vector<Currency> deb(n + 1), cre(n + 1);
  std::vector<qint32> ultimo(n + 1);
  for (const RegEntHis& r : t.his) {
    // Has to come before the indexing below, which would otherwise leave the vectors.
    if (r.codint < 1 || size_t(r.codint) > n) return "entidade fora do ficheiro";
    // Stands before the test for valid registers on purpose: an annulled register counts as the
    // entity's newest one, although its amounts stay out of the sums.
    ultimo[size_t(r.codint)] = std::max(ultimo[size_t(r.codint)], r.NReg);
    if (!r.valido()) continue;
    deb[size_t(r.codint)] += Currency::fromDouble(r.Debito);
    cre[size_t(r.codint)] += Currency::fromDouble(r.Credito);
  }
  for (size_t e = 1; e <= n; ++e) {
    const RegEntCcr& c = t.totais[e - 1];
    const QString quem = QStringLiteral("entidade %1: ").arg(e);
    if (c.codint != qint32(e)) return quem + "codint dos totais";
    // Both sides are compared as Currency, so the tiny binary remainders of doubles do not show up
    // as differences.
    if (Currency::fromDouble(c.Debitos) != deb[e] || Currency::fromDouble(c.Creditos) != cre[e])
      return quem + QStringLiteral("totais %1/%2").arg(c.Debitos).arg(c.Creditos);
    if (t.entidades[e - 1].UltimoRegisto != ultimo[e])
      return quem + QStringLiteral("último registo %1, não %2").arg(t.entidades[e - 1].UltimoRegisto).arg(ultimo[e]);
  }
  return {};
}

// Next numbers follow the last number used of each designation: above every number used
// while the numbering has not started again.
QString designacoes(const Terceiros& t) {
  // The 30 records are three blocks of ten: document designations, an unused block, and payment
  // modes.
  if (t.docs.size() != 30) return QStringLiteral("%1 registos em Rec_Docs").arg(t.docs.size());
  const QStringList nomes = {"Recibo", "Factura", "Nota de Débito", "Nota de Crédito", "Venda a Dinheiro"};
  for (int r = 1; r <= 10; ++r) {
    const RegRecDocs& d = t.docs[size_t(r - 1)];
    // Records past the five names must have an empty designation, yet their next number still has
    // to be at least 1.
    if (d.Designacao != (r <= nomes.size() ? nomes[r - 1] : QString())) return "designação " + d.Designacao;
    if (d.Numero < 1) return QStringLiteral("próximo número %1 do registo %2").arg(d.Numero).arg(r);
  }
  for (int r = 11; r <= 20; ++r)
    if (!t.docs[size_t(r - 1)].Designacao.isEmpty() || t.docs[size_t(r - 1)].Numero != 0) return "registos 11 a 20";
  const QStringList modos = {"Numerário", "Cheque", "Transferência", "Multibanco"};
  for (int r = 21; r <= 30; ++r) {
    const RegRecDocs& d = t.docs[size_t(r - 1)];
    if (d.Designacao != (r - 21 < modos.size() ? modos[r - 21] : QString()) || d.Numero != 0)
      return "modo de pagamento " + d.Designacao;
  }
  // maior keeps the highest number each designation has used, ultimo the one on its last register
  // in file order. They differ once the numbering has started again.
  std::map<int, int> maior, ultimo;
  for (const RegEntHis& r : t.his) {
    const int tipo = int(r.TipoDoc), numero = r.NDoc.toInt();
    maior[tipo] = std::max(maior[tipo], numero);
    ultimo[tipo] = numero;
  }
  for (const auto& [tipo, u] : ultimo) {
    const qint16 proximo = t.docs[size_t(tipo - 1)].Numero;
    // After 412 comes 413; after 32767 the remainder is 0 and the next number is 1 again.
    if (proximo != u % 32767 + 1) return QStringLiteral("designação %1: próximo %2 depois de %3").arg(tipo).arg(proximo).arg(u);
    // Demo set only. Once a numbering has passed 32767 and restarted, a next number of 6 is right
    // although 32767 was used before.
    if (!t.escalado && proximo <= maior[tipo]) return QStringLiteral("designação %1: número usado").arg(tipo);
  }
  return {};
}

// The state's registers carry neither debit nor credit, as the program writes them; its
// documents are there, a declaration and a payment a month.
QString estado(const Terceiros& t) {
  // demonstracao calls this only after finding exactly one state entity, so the loop cannot settle
  // on the wrong one of several.
  qint32 codint = 0;
  for (const RegRecEnt& e : t.entidades)
    if (e.Tipo == kEntidadeEstado) codint = e.codint;
  int registos = 0;
  for (const RegEntHis& r : t.his) {
    if (r.codint != codint) continue;
    ++registos;
    if (r.Debito != 0 || r.Credito != 0) return QStringLiteral("Estado com valores em %1").arg(r.Data);
  }
  if (registos == 0) return "Estado sem registos";
  for (const RegEntCcr& c : t.totais)
    if (c.codint == codint && (c.Debitos != 0 || c.Creditos != 0)) return "totais do Estado";
  return {};
}

// What the demo shows: the kinds of entity, the registers over two years up to today.
QString demonstracao(const Terceiros& t) {
  if (t.entidades.size() != 8) return "oito entidades";
  std::map<float, int> tipos;
  int anuladas = 0;
  QSet<int> prazos;
  for (const RegRecEnt& e : t.entidades) {
    ++tipos[e.Tipo];
    anuladas += !e.activa();
    prazos.insert(e.PrazoPagamento);
  }
  if (tipos[kEntidadeCliente] < 4 || tipos[kEntidadeFornecedor] != 2 || tipos[kEntidadeEstado] != 1 || anuladas != 1)
    return "tipos de entidade";
  // Set equality works both ways: each of the three terms must occur, and no other may.
  if (prazos != QSet<int>{0, 30, 60}) return "prazos";
  const QDate inicioMes(t.hoje.year(), t.hoje.month(), 1);
  int outros = 0, anulados = 0, doMes = 0, deHoje = 0, doEstado = 0, pagamentos = 0;
  for (const RegEntHis& r : t.his) {
    const QDate d = data(r.Data);
    // The state's registers are counted apart, because their monthly rhythm would swamp the range
    // expected of the others.
    if (t.entidades[size_t(r.codint - 1)].Tipo == kEntidadeEstado) {
      ++doEstado;
      continue;
    }
    ++outros;
    anulados += !r.valido();
    doMes += d >= inicioMes;
    deHoje += d == t.hoje;
    pagamentos += int(r.TipoDoc) == dataset::DocRecibo && r.Credito > 0;
  }
  if (outros < 24 || outros > 34) return QStringLiteral("%1 registos").arg(outros);
  // The state's: a declaration and a payment a month of the books.
  const int meses = 24 + t.hoje.month();
  // For 15-03-2024 the books cover 24 + 3 = 27 months, so 51 to 54 registers pass. The upper bound
  // is two for every month, the lower one allows three fewer.
  if (doEstado < 2 * meses - 3 || doEstado > 2 * meses) return QStringLiteral("%1 registos do Estado").arg(doEstado);
  // On the first of a month this month's registers are all today's.
  const int hojeEsperados = t.hoje.day() == 1 ? doMes : 1;
  if (anulados != 2 || doMes < 2 || deHoje != hojeEsperados || pagamentos < 4)
    return QStringLiteral("anulados %1, do mês %2, de hoje %3, do Estado %4").arg(anulados).arg(doMes).arg(deHoje).arg(doEstado);
  // The oldest register must be at least 18 months old: for 15-03-2024, dated 15-09-2022 or
  // earlier. The file is not empty here, as the count above has already required 24 registers.
  if (data(t.his.front().Data) > t.hoje.addYears(-1).addMonths(-6)) return "menos de dois anos";
  // Customers with an invoice partly paid, and suppliers owed money.
  int parciais = 0, aPagar = 0;
  for (size_t e = 0; e < t.entidades.size(); ++e) {
    const RegEntCcr& c = t.totais[e];
    // Credits show that something was paid, a positive balance that something is still owed;
    // either alone would not prove a part payment.
    if (t.entidades[e].Tipo == kEntidadeCliente && c.Creditos > 0 && c.saldo() > 0) ++parciais;
    if (t.entidades[e].Tipo == kEntidadeFornecedor && c.saldo() < 0) ++aPagar;
  }
  if (parciais < 2 || aPagar != 2) return "saldos por pagar";
  return estado(t);
}

// The list is built at the first call and kept. The last check is marked as not holding in the
// scaled set because it expects the demo's exact counts.
const std::vector<Verificacao>& verificacoes() {
  static const std::vector<Verificacao> v = {
      {"entidades, NIF, prazos e contador", true, entidades},
      {"registos: entidade, designação, data e lados", true, ligacoes},
      {"totais e último registo", true, totais},
      {"designações, próximos números e modos de pagamento", true, designacoes},
      {"entidades e registos da demonstração", false, demonstracao},
  };
  return v;
}

// The expectation does not stop the run, so one pass shows the first fault of every check that
// applies, with the build day.
void verificar(const Terceiros& t) {
  for (const Verificacao& v : verificacoes()) {
    if (t.escalado && !v.escalado) continue;
    EXPECT_EQ(v.verificar(t), QString()) << v.nome << " (" << t.hoje.toString(Qt::ISODate).toStdString() << ")";
  }
}

TEST(DatasetTerceiros, LinksAndTotalsAgreeOnEveryBuildDay) {
  // The days include 1 January, when the current month has a single day, a year's last day and a
  // leap day, where date arithmetic is most likely to slip.
  for (const QDate d : {QDate(2024, 3, 15), QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2028, 2, 29),
                        QDate(2026, 12, 25)}) {
    SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
    verificar(gerar(d));
  }
}

TEST(DatasetTerceiros, ScaledSetGrowsWithTheAskedSize) {
  const Terceiros t = gerar(QDate(2024, 3, 15), 20000);
  verificar(t);
  // One entity per hundred movements, about as many registers as movements.
  EXPECT_EQ(t.entidades.size(), 200u);
  EXPECT_GT(t.his.size(), 18000u);
  EXPECT_LT(t.his.size(), 22000u);
}

TEST(DatasetTerceiros, KnownBalancesOfTheDemo) {
  // The sponsor's invoices 1250 + 1500 + 75 + 1500 against payments 1250 + 1000; the
  // supplier's annulled invoice counts nothing; the state's registers carry nothing.
  const Terceiros t = gerar(QDate(2024, 3, 15));
  // Stops the test here if the size is wrong, as the lines below index up to entity 8.
  ASSERT_EQ(t.totais.size(), 8u);
  EXPECT_EQ(euros(t.totais[0].Debitos), euros(4325));
  EXPECT_EQ(euros(t.totais[0].Creditos), euros(2250));
  // The sum is 2002.15. Going through Currency on both sides spares the comparison the rounding of
  // adding doubles.
  EXPECT_EQ(euros(t.totais[4].Creditos), euros(420.35 + 380.10 + 512.60 + 455.20 + 233.90));
  EXPECT_EQ(t.totais[6].Creditos, 0);
  EXPECT_EQ(t.totais[6].Debitos, 0);
  // The entity made this month has nothing posted.
  EXPECT_EQ(t.entidades[7].UltimoRegisto, 0);
  EXPECT_EQ(t.totais[7].saldo(), 0);
}

}  // namespace entidades_test
