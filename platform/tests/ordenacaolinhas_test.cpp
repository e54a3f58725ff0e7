#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <numeric>
#include <vector>

#include "platform/grelha.h"
#include "platform/ordenacaolinhas.h"

namespace ordenacaolinhas_test {

// The places of awkward cells agree with the grid's generic sort of their texts: a place
// is lower exactly where the sort puts a cell before another it does not find equal, and
// equal exactly where it finds them equal. Among them: empty and blank cells, numbers in
// the locale's forms, texts alike but for case and accents, texts sharing a long start,
// punctuation and digits, and characters the collation expands ("æ", "ß", "½", "…"),
// whose order the places of single characters get wrong and the collation puts right; and
// the same without those.
void verificar(const QStringList& textos) {
  const std::vector<quint32> lugar =
      plat::LugaresCelulas(size_t(textos.size()), [&](size_t j, QString& t) { t += textos[qsizetype(j)]; });
  ASSERT_EQ(lugar.size(), size_t(textos.size()));

  // The grid's sort of the texts in their order and in the reverse order: it keeps equal
  // cells in the order it is given, so two cells are equal where the two sorts put them the
  // other way round.
  auto posicoes = [&](bool inverso) {
    plat::Grelha g;
    g.setFixedCols(0);
    g.setCols(2);
    g.setRows(int(textos.size()) + 1);
    for (int i = 0; i < textos.size(); ++i) {
      const int j = inverso ? int(textos.size()) - 1 - i : i;
      g.setTextMatrix(i + 1, 0, textos[j]);
      g.setTextMatrix(i + 1, 1, QString::number(j));
    }
    g.setRow(1);
    g.setCol(0);
    g.setColSel(0);
    g.setSort(plat::flexSortGenericAscending);
    std::vector<int> pos(size_t(textos.size()));
    for (int r = 1; r < g.Rows(); ++r) pos[size_t(g.TextMatrix(r, 1).toInt())] = r;
    return pos;
  };
  const std::vector<int> directa = posicoes(false), inversa = posicoes(true);
  int iguais = 0;
  for (size_t i = 0; i < lugar.size(); ++i)
    for (size_t j = 0; j < lugar.size(); ++j) {
      if (i == j) continue;
      const bool antes = directa[i] < directa[j];
      const bool igual = antes != (inversa[i] < inversa[j]);
      iguais += igual;
      SCOPED_TRACE(qPrintable(QStringLiteral("\"%1\" and \"%2\"").arg(textos[qsizetype(i)], textos[qsizetype(j)])));
      if (igual) EXPECT_EQ(lugar[i], lugar[j]);
      else EXPECT_EQ(lugar[i] < lugar[j], antes);
    }
  EXPECT_GT(iguais, 10);  // "", "  "; "12", " 12 ", "12,0"; the cases of "agua"; ...
  // The places are dense from 0.
  std::vector<quint32> ordenados = lugar;
  std::sort(ordenados.begin(), ordenados.end());
  EXPECT_EQ(ordenados.front(), 0u);
  for (size_t i = 1; i < ordenados.size(); ++i) EXPECT_LE(ordenados[i], ordenados[i - 1] + 1);
}

TEST(LugaresCelulas, AgreeWithTheGridsSortOfTheTexts) {
  const QStringList textos{
      "", "  ", "12", " 12 ", "12,0", "1.234,5", "1234,5", "-3,5", "-0", "0", "6.1", "61", "6a", "Água", "agua",
      "AGUA", "água", "Ágape", "agua ", "æz", "af", "ae", "aez", "straße", "strasse", "strasze",
      "Quotas de Janeiro - 12 efectivos", "Quotas de janeiro - 12 efectivos", "Quotas de Janeiro - 2 efectivos",
      "Quotas de Janeiro", "Quotas de Janeiro - 12 efectivas", "10/2024", "9/2024", "1/2025", "10/2023", "A-1", "a-1",
      "A1", "Nº 5", "nº 5", "n.º 5", "No 5", "€ 5", "…", "...", "½", "1/2", "Ç1", "c1", "z", "Z", "zz", "-", "3-",
      "a\tb", "a b"};
  {
    SCOPED_TRACE("all");
    verificar(textos);
  }
  QStringList simples;
  for (const QString& t : textos)
    if (!t.contains(QRegularExpression(QStringLiteral("[æß½…]")))) simples << t;
  SCOPED_TRACE("without the expanded characters");
  verificar(simples);
}

// Runs long enough to be split by the digits of their keys end as a stable sort of the rows
// on the columns left to right does, ascending and descending: a first column of three
// values, then keys over the whole 32 bits with repeats, then a column of two values.
TEST(OrdenacaoColunas, LongRunsSplitAsAStableSortOnTheColumns) {
  constexpr size_t n = 200000;
  std::vector<std::array<quint32, 3>> chaves(n);
  for (size_t i = 0; i < n; ++i)
    chaves[i] = {quint32((i * 7919) % 3), quint32((i % 50000) * 2654435761u), quint32(i % 2)};
  for (const bool desc : {false, true}) {
    SCOPED_TRACE(desc ? "descending" : "ascending");
    plat::OrdenacaoColunas o(n, desc);
    for (size_t k = 0; k < 3 && o.empatadas() > 0; ++k) {
      o.chaves([&](quint32 r) { return chaves[r][k]; });
      o.separar();
    }
    std::vector<int> ordem;
    o.ordem(ordem);
    std::vector<int> esperada(n);
    std::iota(esperada.begin(), esperada.end(), 0);
    std::stable_sort(esperada.begin(), esperada.end(), [&](int a, int b) {
      return desc ? chaves[size_t(b)] < chaves[size_t(a)] : chaves[size_t(a)] < chaves[size_t(b)];
    });
    EXPECT_EQ(ordem, esperada);
  }
}

// Values met again, just after or further on, take the number they took first, through the
// table's growth; each number keeps a row that holds its value.
TEST(DistintosBytes, NumbersEachValueOnceInTheOrderFirstMet) {
  std::vector<std::string> valores;
  // Each value twice in a row, and again further on.
  for (int i = 0; i < 20000; ++i) valores.push_back(std::to_string((i / 2 * 37) % 5000) + (i / 2 % 2 ? "" : "x"));
  auto bytes = [&](quint32 r) { return std::string_view(valores[r]); };
  plat::DistintosBytes<decltype(bytes)> d(bytes);
  std::map<std::string, quint32> primeiro;
  for (quint32 r = 0; r < valores.size(); ++r) {
    const quint32 j = d.numero(r);
    const auto [it, novo] = primeiro.try_emplace(valores[r], quint32(primeiro.size()));
    ASSERT_EQ(j, it->second) << r;
  }
  d.largarTabela();
  ASSERT_EQ(d.size(), primeiro.size());
  for (const auto& [v, j] : primeiro) EXPECT_EQ(valores[d.linha(j)], v);
}

}  // namespace ordenacaolinhas_test
