// On the untouched demo data every report that shows a year's closing balance gives one
// figure, and every bank account one available balance today, through the program's own
// report routines, on every build day.
#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>

#include "bank/ficheiros/balancetebanco.h"
#include "bank/ficheiros/extracto.h"
#include "bank/ficheiros/saldosconta.h"
#include "common/datas.h"
#include "controls/txt/txt.h"
#include "platform/format.h"
#include "platform/testsupport/testsupport.h"
#include "reports/balanco.h"
#include "reports/quadroresumo.h"
#include "reports/saldoanterior.h"
#include "reports/variacao.h"
#include "reports/varrimentodiario.h"
#include "reports/ziv44.h"
#include "tools/dataset/conjunto.h"

namespace saldos_test {

using comum::ValorData;

using namespace banco;
using namespace relatorios;

qint64 centimos(double v) { return std::llround(v * 100); }
// An amount as a window shows it: "###,##0.00", or in the currency form (the statement).
qint64 centimos(const QString& texto) {
  bool ok = false;
  double v = plat::parseNumber(texto, &ok);
  if (!ok) v = plat::parseCurrency(texto, &ok);
  EXPECT_TRUE(ok) << texto.toStdString();
  return centimos(v);
}

QString dia(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

// The years summary as its window runs it with its default range (ten years back to this
// year): the balance at the end of each year, by year.
std::map<int, qint64> resumoAnos(int primeiro, int ultimo) {
  PedidoVarrimento p;
  p.regra = PeriodoAnos(primeiro, ultimo);
  p.agrupamento = Agrupamento::Ano;
  const Saldos s = SaldoAnterior(ValorData(QStringLiteral("01-01-%1").arg(primeiro)));
  OpcoesQuadro o;
  o.comSaldo = true;
  o.saldoAnterior = s.saldo;
  const QuadroResumo q = MontarQuadro(p, VarrerDiario(p), o);
  std::map<int, qint64> fim;
  for (const LinhaQuadro& l : q.linhas) {
    EXPECT_EQ(l.celulas.size(), 11);
    if (l.celulas.size() == 11) fim[primeiro + int(l.grupo)] = centimos(l.celulas[10]);
  }
  return fim;
}

// The monthly summary of a year as its window runs it: the balance carried out of it.
qint64 resumoMeses(int ano) {
  PedidoVarrimento p;
  p.regra.desde = ValorData(QStringLiteral("01-01-%1").arg(ano));
  p.regra.ate = ValorData(QStringLiteral("31-12-%1").arg(ano));
  p.agrupamento = Agrupamento::Mes;
  OpcoesQuadro o;
  o.saldoAnterior = SaldoAnterior(p.regra.desde).saldo;
  return centimos(MontarQuadro(p, VarrerDiario(p), o).textoSaldoSeguinte);
}

// The available balance of an account's statement over its default period (this year to
// today): the last available cell shown, or the balance brought forward.
qint64 extractoDisponivel(qint16 conta, const QDate& hoje) {
  const Extracto ex = CalcularExtracto(ConsultaExtracto{conta, dia(QDate(hoje.year(), 1, 1)), dia(hoje)});
  qint64 disponivel = centimos(ex.anterior.toDouble());
  for (const LinhaExtracto& l : ex.linhas)
    if (!l[8].isEmpty()) disponivel = centimos(l[8]);
  return disponivel;
}

TEST(DatasetModelo, ReportsGiveOneClosingBalanceAndOneAvailableBalance) {
  // Mid-year, New Year's Day (the current year still empty), the last day of a year, a
  // leap day and Christmas (the seat closed), the first working day of a year.
  for (const QDate hoje : {QDate(2024, 3, 15), QDate(2025, 1, 1), QDate(2025, 12, 31), QDate(2028, 2, 29),
                           QDate(2026, 12, 25), QDate(2027, 1, 4)}) {
    SCOPED_TRACE(hoje.toString(Qt::ISODate).toStdString());
    calvtest::TempProgramFolder pasta;
    calvtest::FixedClock relogio(hoje.year(), hoje.month(), hoje.day());
    dataset::Opcoes o;
    o.hoje = hoje;
    QString erro;
    for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();

    const int primeiro = hoje.year() - 10;
    const std::map<int, qint64> anos = resumoAnos(primeiro, hoje.year());
    ASSERT_EQ(anos.size(), 11u);
    Ziv44 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    for (int ano = primeiro; ano <= hoje.year(); ++ano) {
      SCOPED_TRACE(ano);
      const qint64 fim = anos.at(ano);
      EXPECT_EQ(resumoMeses(ano), fim);
      w.Txt1->setTexto(dia(QDate(ano, 1, 1)));
      w.Txt2->setTexto(dia(QDate(ano, 12, 31)));
      w.Botao2_Click();
      EXPECT_EQ(centimos(w.SDSegue->text()), fim);
      EXPECT_EQ(w.Label15->text(), QStringLiteral("0,00"));
      EXPECT_FALSE(w.Label15->isVisibleTo(&w));
      const balanco::ValoresBalanco b = balanco::CalculoBalanco(dia(QDate(ano, 12, 31)));
      EXPECT_EQ(centimos(b.linhas[balanco::Caixa]) + centimos(b.linhas[balanco::Bancos]), fim);
    }
    // Before the books the years show the opening balances, which are more than nothing.
    EXPECT_GT(anos.at(primeiro), 0);
    // The balance variation by years: cash and banks at the end of each of its years.
    const balanco::Variacao v = balanco::CalcularVariacao(balanco::TipoVariacao::Anos, dia(hoje));
    int vistos = 0;
    for (const auto& linha : v.celulas) {
      const int ano = linha[0].toInt();
      if (ano < primeiro || ano > hoje.year()) continue;
      ++vistos;
      EXPECT_EQ(centimos(linha[1]) + centimos(linha[2]), anos.at(ano)) << ano;
    }
    EXPECT_EQ(vistos, 11);

    const std::vector<LinhaBalancete> balancete = CalcularBalancete(dia(hoje), hoje);
    ASSERT_EQ(balancete.size(), 3u);  // the open accounts
    for (const LinhaBalancete& l : balancete) {
      SCOPED_TRACE(l.codigo);
      const qint64 disponivel = centimos(l.disponivel());
      EXPECT_EQ(extractoDisponivel(l.codigo, hoje), disponivel);
      EXPECT_EQ(centimos(CalcularSaldosConta(l.codigo).disponivel().toDouble()), disponivel);
    }
  }
}

}  // namespace saldos_test
