/*
 * Checks the rules for account codes as plain text functions: which code is an ancestor or child
 * of another, how codes sort, what code is suggested next and how a range is closed at its upper
 * end. A code's ancestors are its shorter beginnings, so leading zeros count and "01" belongs
 * under "0".
 */
#include <gtest/gtest.h>

#include "accounts/ficheiros/codigos.h"
#include "platform/testsupport/testsupport.h"

namespace codigos_test {

using namespace contas;

TEST(CodigosConta, HierarchyRules) {
  const QStringList contas{"1", "12", "123", "13", "01"};
  EXPECT_EQ(Ascendentes("1234", contas), (QStringList{"1", "12", "123"}));
  EXPECT_EQ(Ascendentes("01", contas), QStringList{});  // "01" is not below "1"
  EXPECT_EQ(PrefixosCodigo("123"), (QStringList{"1", "12"}));

  struct Caso {
    const char *codigo, *outro;
    bool descendente, filho;
  } casos[] = {{"12", "1", true, true},     {"123", "1", true, false}, {"13", "12", false, false},
               {"1", "1", false, false},    {"01", "0", true, true},   {"1", "12", false, false}};
  for (const Caso& c : casos) {
    EXPECT_EQ(EDescendente(c.codigo, c.outro), c.descendente) << c.codigo << " " << c.outro;
    EXPECT_EQ(EFilhoDirecto(c.codigo, c.outro), c.filho) << c.codigo << " " << c.outro;
  }
  EXPECT_EQ(NivelCodigo("123 "), 3);

  // Text order puts an account just before its descendants: "101" follows "10" and precedes "11",
  // where numeric order would put it last.
  QStringList ordem{"2", "11", "101", "1", "10"};
  std::sort(ordem.begin(), ordem.end(), CodigoAntes);
  EXPECT_EQ(ordem, (QStringList{"1", "10", "101", "11", "2"}));
}

TEST(CodigosConta, SuggestedCodesAndUpperBound) {
  // The sibling is the number plus one, so "0199" gives "200" without its zero, while the child is
  // the text with "0" added. Neither result is held to twelve digits here.
  struct Caso {
    const char* codigo;
    const char* irmao;  // nullptr: the button does nothing
    const char* filho;
  } casos[] = {{"12", "13", "120"},  {"9", "10", "90"},      {"0199", "200", "01990"},
               {"0", "1", "00"},     {"999999999999", "1000000000000", "9999999999990"},
               {"", nullptr, "0"},   {"1a", nullptr, "1a0"}};
  for (const Caso& c : casos) {
    const auto irmao = ProximoIrmao(c.codigo);
    if (c.irmao) {
      ASSERT_TRUE(irmao) << c.codigo;
      EXPECT_EQ(*irmao, QString::fromLatin1(c.irmao));
    } else {
      EXPECT_FALSE(irmao) << c.codigo;
    }
    EXPECT_EQ(PrimeiroFilho(c.codigo), QString::fromLatin1(c.filho));
  }
  EXPECT_EQ(CodigoArmazenado(" 1234567890123 "), QStringLiteral("123456789012"));

  // Equal bounds get a "z" after the upper one. Digits sort before it, so "129999999999" falls
  // below "12z" while "13" falls above.
  const QString sup = LimiteSuperiorComZ("12", "12");
  EXPECT_EQ(sup, QStringLiteral("12z"));
  EXPECT_EQ(LimiteSuperiorComZ("12", "15"), QStringLiteral("15"));
  for (const char* dentro : {"12", "120", "129999999999"}) EXPECT_TRUE(CodigoNoIntervalo(dentro, "12", sup)) << dentro;
  for (const char* fora : {"11", "13", "1"}) EXPECT_FALSE(CodigoNoIntervalo(fora, "12", sup)) << fora;
  EXPECT_FALSE(CodigoNoIntervalo("120", "12", "12"));  // unchanged bound: the account alone
}

}  // namespace codigos_test
