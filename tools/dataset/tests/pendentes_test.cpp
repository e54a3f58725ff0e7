// What the third parties' documents due and trial balance show on the demo data at the
// build day: a customer with a part-paid document and documents past their term, a
// supplier the association owes, customers, suppliers and the state in the trial balance;
// and the header of the list of issued documents, the listings' one.
#include <gtest/gtest.h>

#include <QSet>

#include <map>
#include <optional>

#include "common/gerirficheiros.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "terceiros/ficheiros/balanceteentidades.h"
#include "terceiros/ficheiros/documentospendentes.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "tools/dataset/conjunto.h"

namespace pendentes_test {

using comum::NomeFicheiroTemp;

using namespace terceiros;
using plat::Currency;

QByteArray ficheiro(const QList<dataset::Ficheiro>& fs, const QString& nome) {
  for (const auto& f : fs)
    if (f.nome == nome) return f.dados;
  ADD_FAILURE() << nome.toStdString();
  return {};
}
QByteArray ficheiro(const QList<dataset::Ficheiro>& fs, const char* nome) { return ficheiro(fs, QString::fromLatin1(nome)); }

template <class L>
std::vector<typename L::Record> registos(const QByteArray& b, const L& layout) {
  EXPECT_EQ(b.size() % layout.length(), 0);
  std::vector<typename L::Record> out;
  for (qsizetype i = 0; i + layout.length() <= b.size(); i += layout.length())
    out.push_back(layout.decode(b.constData() + i));
  return out;
}

QDate data(const QString& t) { return QDate::fromString(t, QStringLiteral("dd-MM-yyyy")); }
Currency euros(double v) { return Currency::fromDouble(v); }
Currency montante(const QString& celula) { return euros(plat::parseNumber(celula)); }

struct Terceiros {
  QDate hoje;
  QList<dataset::Ficheiro> fs;
  std::vector<RegRecEnt> entidades;
  std::vector<RegEntHis> his;
  std::vector<RegEntCcr> totais;
};

Terceiros gerar(const QDate& hoje) {
  Terceiros t;
  t.hoje = hoje;
  QString erro;
  t.fs = dataset::gerarConjunto(dataset::Opcoes{hoje, 0}, &erro);
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  t.entidades = registos(ficheiro(t.fs, kFicheiroEntidades), kRegRecEnt);
  t.his = registos(ficheiro(t.fs, kFicheiroRegistosEntidades), kRegEntHis);
  t.totais = registos(ficheiro(t.fs, kFicheiroTotaisEntidades), kRegEntCcr);
  return t;
}

// The balance as the entity list shows it: debits minus credits of the totals.
Currency saldo(const Terceiros& t, const RegRecEnt& e) {
  const RegEntCcr& c = t.totais.at(size_t(e.codint - 1));
  return euros(c.Debitos) - euros(c.Creditos);
}

// One document still open, as the walk from the newest register finds it over the whole
// books: the part still open, whole but for the oldest one walked.
struct Aberto {
  qint32 nreg;
  QString ndoc;
  Currency valor;  // the open part
  bool parcial;
  qint64 diasVencido;  // age minus the payment term
};

std::vector<Aberto> abertos(const Terceiros& t, const RegRecEnt& e, bool receber) {
  const Currency b = receber ? saldo(t, e) : Currency() - saldo(t, e);
  Currency s;
  std::vector<Aberto> out;
  for (auto r = t.his.rbegin(); r != t.his.rend(); ++r) {
    const Currency v = euros(receber ? r->Debito : r->Credito);
    if (r->Situacao != kRegistoEntValido || r->codint != e.codint || v.raw == 0) continue;
    s += v;
    const bool parcial = s > b;
    out.push_back({r->NReg, r->NDoc, parcial ? v - (s - b) : v, parcial,
                   data(r->Data).daysTo(t.hoje) - e.PrazoPagamento});
    if (parcial) break;
  }
  return out;
}

int vencidos(const std::vector<Aberto>& a) {
  int n = 0;
  for (const Aberto& d : a) n += d.diasVencido >= 0;
  return n;
}

// The customer the demo shows: its oldest open document paid in part, two or more past
// their term.
std::optional<RegRecEnt> clienteComParcial(const Terceiros& t) {
  for (const RegRecEnt& e : t.entidades) {
    if (!e.activa() || e.Tipo != kEntidadeCliente || saldo(t, e).raw <= 0) continue;
    const std::vector<Aberto> a = abertos(t, e, true);
    if (!a.empty() && a.back().parcial && a.back().valor.raw > 0 && vencidos(a) >= 2) return e;
  }
  return std::nullopt;
}

// A supplier the association owes, with documents to pay.
std::optional<RegRecEnt> fornecedorAPagar(const Terceiros& t) {
  for (const RegRecEnt& e : t.entidades)
    if (e.activa() && e.Tipo == kEntidadeFornecedor && saldo(t, e).raw < 0 && !abertos(t, e, false).empty()) return e;
  return std::nullopt;
}

const QDate kDiasDeGeracao[] = {QDate(2024, 3, 15), QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2028, 2, 29),
                                QDate(2026, 12, 25)};

// The walk's rows against the documents open in the registers: one row each, the oldest
// in part, the last Saldo the balance.
void compararPendentes(const Terceiros& t, const RegRecEnt& e, bool receber) {
  SCOPED_TRACE(e.Nome.toStdString());
  ConsultaPendentes c;
  c.lado = receber ? LadoPendentes::Receber : LadoPendentes::Pagar;
  c.entidade = e.codint;
  c.saldo = saldo(t, e).toDouble();
  c.desde = dataset::textoData(QDate(t.hoje.year() - 2, 1, 1));
  c.ate = dataset::textoData(t.hoje);
  const DocumentosPendentes p = CalcularDocumentosPendentes(c);
  EXPECT_EQ(p.erro, QString());
  const std::vector<Aberto> esperados = abertos(t, e, receber);
  ASSERT_EQ(p.linhas.size(), esperados.size());
  std::map<qint32, const Aberto*> porRegisto;
  for (const Aberto& a : esperados) porRegisto[a.nreg] = &a;
  int vencidas = 0;
  for (const LinhaPendente& l : p.linhas) {
    const auto a = porRegisto.find(l[0].toInt());
    ASSERT_NE(a, porRegisto.end()) << l[0].toStdString();
    const Aberto& d = *a->second;
    EXPECT_EQ(l[3], d.parcial ? d.ndoc + QStringLiteral(" PgtºParc") : d.ndoc);
    EXPECT_EQ(montante(l[receber ? 4 : 5]), d.valor);
    EXPECT_EQ(l[11].toLongLong(), d.diasVencido);
    vencidas += l[11].toLongLong() >= 0;
  }
  EXPECT_EQ(montante(p.linhas.back()[6]), saldo(t, e));
  EXPECT_EQ(vencidas, vencidos(esperados));
}

TEST(DatasetPendentes, DemoHasPartPaidOverdueAndOwedDocumentsOnEveryBuildDay) {
  for (const QDate& d : kDiasDeGeracao) {
    SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
    const Terceiros t = gerar(d);
    EXPECT_TRUE(clienteComParcial(t).has_value());
    EXPECT_TRUE(fornecedorAPagar(t).has_value());
    // The trial balance of all entities lists customers, suppliers and the state.
    QSet<float> tipos;
    for (const RegRecEnt& e : t.entidades)
      if (e.activa() && e.codint > 0) tipos.insert(e.Tipo);
    EXPECT_EQ(tipos, (QSet<float>{kEntidadeCliente, kEntidadeFornecedor, kEntidadeEstado}));
  }
}

// Runs the documents-due walk and the trial balance on the demo files: enabled once both
// computations are in the tree (until then they return nothing).
TEST(DatasetPendentes, WalkAndTrialBalanceShowThemOnEveryBuildDay) {
  for (const QDate& d : kDiasDeGeracao) {
    SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
    const Terceiros t = gerar(d);
    calvtest::TempProgramFolder pasta;
    calvtest::FixedClock relogio(d.year(), d.month(), d.day());
    for (const auto& f : t.fs) pasta.write(f.nome, f.dados);

    const std::optional<RegRecEnt> cliente = clienteComParcial(t);
    ASSERT_TRUE(cliente.has_value());
    compararPendentes(t, *cliente, true);
    const std::optional<RegRecEnt> fornecedor = fornecedorAPagar(t);
    ASSERT_TRUE(fornecedor.has_value());
    compararPendentes(t, *fornecedor, false);

    const BalanceteEntidades b = CalcularBalanceteEntidades(dataset::textoData(d), TipoBalancete::Todas);
    EXPECT_EQ(b.erro, QString());
    QSet<QString> tipos;
    Currency soma;
    size_t activas = 0;
    for (const RegRecEnt& e : t.entidades) {
      if (!e.activa()) continue;
      ++activas;
      soma += saldo(t, e);
    }
    ASSERT_EQ(b.linhas.size(), activas);
    for (const LinhaBalancete& l : b.linhas) tipos.insert(l[0]);
    EXPECT_EQ(tipos, (QSet<QString>{"1", "2", "3"}));
    EXPECT_EQ(montante(b.linhas.back()[7]), soma);
  }
}

// The list of issued documents prints under the listings' header, which fits above its
// title (4 cm down).
TEST(DatasetPendentes, ListOfDocumentsHeaderIsTheListingsOneAndPrints) {
  calvtest::TempProgramFolder pasta;
  QString erro;
  const QList<dataset::Ficheiro> fs = dataset::gerarConjunto(dataset::Opcoes{QDate(2024, 3, 15), 0}, &erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  for (const auto& f : fs) pasta.write(f.nome, f.dados);
  EXPECT_EQ(pasta.read(QStringLiteral("RecCab2.inf")), pasta.read(QStringLiteral("poccab.inf")));
  // No letter texts: the built-in ones show.
  EXPECT_FALSE(pasta.exists(QStringLiteral("Ent34.inf")));
  EXPECT_FALSE(pasta.exists(QStringLiteral("Ent35.inf")));

  impressao::FecharSpoolEscrita();
  const QString spool = NomeFicheiroTemp();
  impressao::ImprimirCabecalho(QStringLiteral("RecCab2.inf"), spool, 1);
  impressao::FecharSpoolEscrita();
  const std::vector<impressao::RegElementoImpressao> elementos = impressao::IndiceSpool::ler(spool).elementos();
  ASSERT_GE(elementos.size(), 2u);
  EXPECT_TRUE(impressao::ElementoComTexto(elementos, dataset::associacaoDemo().nome).has_value());
  for (const impressao::RegElementoImpressao& e : elementos) {
    SCOPED_TRACE(e.Texto.toStdString());
    EXPECT_EQ(e.Pagina, 1);
    EXPECT_LE(e.Y2, 4.0);
    EXPECT_LE(e.X2, 20.3);
  }
}

}  // namespace pendentes_test
