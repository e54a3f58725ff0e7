// The print of the bank trial balance read back from the spool: pages of 41
// account lines, the carried-forward and totals lines with their sums, the page
// lines, the looks.
#include "bank/listagembalancete.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bank/ficheiros/bancoficheiros.h"
#include "platform/format.h"
#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace listagembalancete_test {

using namespace banco;
using namespace calvtest;

constexpr const char* kCabecalho = "Clube da Ribeira";

void escreverCabecalho(const TempProgramFolder& pasta) {
  impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
  pasta.write(QString::fromLatin1(kFicheiroCabecalhoBanco), impressao::kRegItemCabecalho.encode(t));
}

// Account i: number "N<i>", amounts i × (k + 1) + 0,25 in column k (grouped
// past 1.000).
double valor(int i, int k) { return i * (k + 1) * 100 + 0.25; }

std::vector<LinhaImpressaoBalancete> contas(int n) {
  std::vector<LinhaImpressaoBalancete> out;
  for (int i = 1; i <= n; ++i) {
    LinhaImpressaoBalancete l;
    l.numero = QStringLiteral("N%1").arg(i);
    l.banco = QStringLiteral("Banco %1").arg(i);
    for (int k = 0; k < 6; ++k) {
      l.montantes[size_t(k)] = valor(i, k);
      l.valores[size_t(k)] = plat::Format(valor(i, k), QStringLiteral("###,##0.00"));
    }
    out.push_back(l);
  }
  return out;
}

QStringList somas(int ate) {
  QStringList t;
  for (int k = 0; k < 6; ++k) {
    double s = 0;
    for (int i = 1; i <= ate; ++i) s += valor(i, k);
    t << plat::Format(s, QStringLiteral("###,##0.00"));
  }
  return t;
}

// The elements of a page whose top lies at y, left to right.
std::vector<impressao::RegElementoImpressao> naLinha(const std::vector<impressao::RegElementoImpressao>& els, double y) {
  std::vector<impressao::RegElementoImpressao> out;
  for (const impressao::RegElementoImpressao& e : els)
    if (std::abs(e.Y1 - y) < 1e-6) out.push_back(e);
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.X1 < b.X1; });
  return out;
}

QStringList textos(const std::vector<impressao::RegElementoImpressao>& els) {
  QStringList t;
  for (const auto& e : els) t << e.Texto;
  return t;
}

// 0, 40, 41, 50 and 82 accounts: 41 lines a page from 5.8 cm; the
// carried-forward line 0.1 cm below a full page's last line with the sums so
// far, the page line 0.5 cm below it; the totals line 0.1 cm below the last
// account line, moved to a page of its own when that line filled its page.
TEST(ListagemBalancete, PagesCarriedForwardAndTotals) {
  TempProgramFolder pasta;
  escreverCabecalho(pasta);
  const struct {
    int contas;
    std::vector<int> porPagina;
  } casos[] = {{0, {0}}, {40, {40}}, {41, {41, 0}}, {50, {41, 9}}, {82, {41, 41, 0}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.contas);
    const impressao::ResultadoListagem r = ImprimirBalancete(contas(k.contas), QStringLiteral("15-06-2024"), true);
    ASSERT_TRUE(r.ok);
    const qint16 n = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, n);
    const impressao::IndiceSpool s = impressao::IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), n);
    int conta = 0;
    for (qint16 p = 1; p <= n; ++p) {
      SCOPED_TRACE(p);
      const auto els = s.elementosDaPagina(p);
      const QStringList t = textos(els);
      for (const char* fixo :
           {kCabecalho, "Balancete de Contas Bancárias em 15-06-2024", "Nº de Conta", "Banco", "Movimento Geral",
            "Movimento do Ano", "Saldos da Conta", "Contabilístico", "Disponível"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(fixo))) << fixo;
      EXPECT_EQ(t.count(QStringLiteral("Débitos")), 2);
      EXPECT_EQ(t.count(QStringLiteral("Créditos")), 2);
      const int linhas = k.porPagina[size_t(p - 1)];
      for (int i = 0; i < linhas; ++i) {
        ++conta;
        const auto l = naLinha(els, 5.8 + 0.5 * i);
        ASSERT_EQ(l.size(), 8u);
        EXPECT_EQ(l[0].Texto, QStringLiteral("N%1").arg(conta));
        EXPECT_EQ(l[1].Texto, QStringLiteral("Banco %1").arg(conta));
        EXPECT_NEAR(l[0].Y2, 6.3 + 0.5 * i, 1e-6);
      }
      const bool ultima = p == n;
      const double y = 5.8 + 0.5 * linhas + 0.1;
      const auto l = naLinha(els, y);
      ASSERT_EQ(l.size(), 7u);
      EXPECT_EQ(l[0].Texto, ultima ? QStringLiteral("T O T A I S") : QStringLiteral("A transportar"));
      EXPECT_EQ(l[0].X1, 0);
      EXPECT_EQ(l[0].X2, 8.3);
      EXPECT_NEAR(l[0].Y2, y + 0.5, 1e-6);
      EXPECT_EQ(textos(l).mid(1), somas(conta));
      const auto pagina = naLinha(els, y + 0.5);
      ASSERT_EQ(pagina.size(), 1u);
      EXPECT_EQ(pagina[0].Texto, QStringLiteral("Página Nº %1 de %2").arg(p).arg(n));
      if (!ultima) {
        EXPECT_NEAR(y, 26.4, 1e-6);
      }
    }
    EXPECT_EQ(conta, k.contas);
  }
}

// The looks: title in colour 1 on white, the titles 3 on 2 bordered 7, the
// account lines 5 on 4 bordered 6 (the border follows the tick), the
// carried-forward amounts bordered and filled, the totals amounts bordered over
// a transparent fill, the labels bold without a border, the page line
// transparent without a border. Arial everywhere, no command.
TEST(ListagemBalancete, LooksOfTheElements) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroCoresBanco), kRegCoresBanco.encode(RegCoresBanco{1, 2, 3, 4, 5, 6, 7}));
  for (bool comLinhas : {true, false}) {
    SCOPED_TRACE(comLinhas);
    const impressao::ResultadoListagem r = ImprimirBalancete(contas(41), QStringLiteral("15-06-2024"), comLinhas);
    ASSERT_TRUE(r.ok);
    const impressao::IndiceSpool s = impressao::IndiceSpool::ler(r.spool);
    const auto els1 = s.elementosDaPagina(1), els2 = s.elementosDaPagina(2);
    const qint16 contaBorda = comLinhas ? -1 : 0;
    const struct {
      const std::vector<impressao::RegElementoImpressao>* els;
      QString texto;
      double cor, fundo, borda;
      qint16 tamanho, negrito, transparente, rebordo;
      float alinhamento;
      double x1, x2, y1, y2;
    } casos[] = {
        {&els1, "Balancete de Contas Bancárias em 15-06-2024", 1, 0xFFFFFF, 0xFFFFFF, 14, -1, -1, 0, 2, 0, 20.3, 4, 5},
        {&els1, "Nº de Conta", 3, 2, 7, 10, -1, 0, -1, 2, 0, 2.5, 5, 5.7},
        {&els1, "Banco", 3, 2, 7, 10, -1, 0, -1, 2, 2.5, 8.3, 5, 5.7},
        {&els1, "Movimento do Ano", 3, 2, 7, 8, -1, 0, -1, 2, 12.3, 16.3, 5, 5.35},
        {&els1, "Disponível", 3, 2, 7, 8, -1, 0, -1, 2, 18.3, 20.3, 5.35, 5.7},
        {&els1, "N1", 5, 4, 6, 8, 0, 0, contaBorda, 1, 0, 2.5, 5.8, 6.3},
        {&els1, "Banco 1", 5, 4, 6, 8, 0, 0, contaBorda, 0, 2.5, 8.3, 5.8, 6.3},
        {&els1, "100,25", 5, 4, 6, 8, 0, 0, contaBorda, 1, 8.3, 10.3, 5.8, 6.3},
        {&els1, "A transportar", 5, 4, 6, 8, -1, 0, 0, 1, 0, 8.3, 26.4, 26.9},
        {&els1, somas(41)[5], 5, 4, 6, 8, 0, 0, -1, 1, 18.3, 20.3, 26.4, 26.9},
        {&els1, "Página Nº 1 de 2", 5, 4, 6, 8, 0, -1, 0, 1, 0, 20.3, 26.9, 27.4},
        {&els2, "T O T A I S", 5, 4, 6, 8, -1, 0, 0, 1, 0, 8.3, 5.9, 6.4},
        {&els2, somas(41)[0], 5, 4, 6, 8, 0, -1, -1, 1, 8.3, 10.3, 5.9, 6.4},
        {&els2, "Página Nº 2 de 2", 5, 4, 6, 8, 0, -1, 0, 1, 0, 20.3, 6.4, 6.9},
    };
    for (const auto& k : casos) {
      SCOPED_TRACE(k.texto.toStdString());
      const auto e = impressao::ElementoComTexto(*k.els, k.texto);
      ASSERT_TRUE(e);
      EXPECT_EQ(e->CorTexto, k.cor);
      EXPECT_EQ(e->CorFundo, k.fundo);
      EXPECT_EQ(e->CorBorda, k.borda);
      EXPECT_EQ(e->Tamanho, k.tamanho);
      EXPECT_EQ(e->Negrito, k.negrito);
      EXPECT_EQ(e->FundoTransparente, k.transparente);
      EXPECT_EQ(e->Borda, k.rebordo);
      EXPECT_EQ(e->Alinhamento, k.alinhamento);
      EXPECT_EQ(e->X1, k.x1);
      EXPECT_EQ(e->X2, k.x2);
      EXPECT_NEAR(e->Y1, k.y1, 1e-6);
      EXPECT_NEAR(e->Y2, k.y2, 1e-6);
      EXPECT_EQ(e->Fonte.trimmed(), QStringLiteral("Arial"));
      EXPECT_EQ(e->Italico, 0);
      EXPECT_EQ(e->Sublinhado, 0);
      EXPECT_TRUE(e->Comando.trimmed().isEmpty());
    }
  }
}

}  // namespace listagembalancete_test
