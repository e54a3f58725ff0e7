/*
 * Pins what ConverterTexto returns in each mode: 1 upper case, 2 lower case, 3 title case with
 * particles kept small, and other numbers the text as given. Title case runs through a table of
 * input and expected pairs, while the other modes are mostly compared with Qt's own conversion or
 * with the input.
 */
#include <gtest/gtest.h>

#include "common/converter.h"

namespace converter_test {

using comum::ConverterTexto;

struct Caso {
  const char* entrada;
  const char* saida;
};

// Both sides are decoded from UTF-8 so that accented letters are compared as characters, and the
// message names the mode and the input, since one loop serves the whole table.
void verificar(const Caso* casos, size_t n, qint16 modo) {
  for (size_t i = 0; i < n; ++i)
    EXPECT_EQ(ConverterTexto(QString::fromUtf8(casos[i].entrada), modo),
              QString::fromUtf8(casos[i].saida))
        << "mode " << modo << ": [" << casos[i].entrada << "]";
}

TEST(ConverterTexto, TitleCase) {
  // A particle stays small even as the first or only word ("E filhos" gives "e Filhos"). The
  // abbreviations count only as whole words: "s.a." becomes "S.A.", but "s.a.-x" gives "S.a.-X".
  const Caso casos[] = {
      {"maria da silva", "Maria da Silva"},
      {"JOÃO DOS SANTOS E FILHOS", "João dos Santos e Filhos"},
      {"rua de s. joão", "Rua de S. João"},
      {"lda.", "LDA."},
      {"s.a.", "S.A."},
      {"paulo-lisboa", "Paulo-Lisboa"},
      {"x-a-a", "X-A-A"},
      {"abc-", "Abc-"},
      {"d'ávila", "D'Ávila"},
      {"O'NEIL", "O'Neil"},
      {"(lisboa)", "(Lisboa)"},
      {"s.a.-x", "S.a.-X"},
      {"a", "a"},
      {"E", "e"},
      {"E filhos", "e Filhos"},
      {"À", "à"},
      {"Á", "á"},
      {"AO DA DO DAS DOS COM EM OU NO", "ao da do das dos com em ou no"},
      {"ludwig VAN beethoven VON", "Ludwig van Beethoven von"},
      {"AVEC VOOR ODER", "avec voor oder"},
      {"deus", "Deus"},  // longer than the particle "de"
      {"  ab  cd  ", "  Ab  Cd  "},
      {"", ""},
      {"   ", "   "},
      {"ÉVORA ÇÃO", "Évora Ção"},
      {"\"o\" porto", "\"O\" Porto"},
      {"a&b", "A&B"},
      // Only the blank separates words; a tab inside a word still starts a capital.
      {"rua\tnova", "Rua\tNova"},
      {"x,de", "X,de"},
      // "ß" keeps its length; "µ" has no upper case in cp1252.
      {"straße µm", "Straße µm"},
  };
  verificar(casos, std::size(casos), 3);
}

TEST(ConverterTexto, UpperAndLowerMatchWholeTextConversion) {
  const char* textos[] = {"maria da silva", "  JoÃo  dos   SANTOS e Filhos ", "d'ávila (lisboa)",
                          "s.a.-x\tlda.", "ÇÉÃÕÜ çéãõü", ""};
  for (const char* t : textos) {
    const QString s = QString::fromUtf8(t);
    // Qt's toUpper turns "ß" into "SS", so no text in the list holds one; that letter is checked
    // on its own below.
    EXPECT_EQ(ConverterTexto(s, 1), s.toUpper()) << t;
    EXPECT_EQ(ConverterTexto(s, 2), s.toLower()) << t;
  }
  // No particle rule outside title case.
  EXPECT_EQ(ConverterTexto("da E de", 1), "DA E DE");
  // Lengths kept where a full case mapping would change them.
  EXPECT_EQ(ConverterTexto(QString::fromUtf8("straße"), 1), QString::fromUtf8("STRAßE"));
  EXPECT_EQ(ConverterTexto(QString::fromUtf8("µ ÿ"), 1), QString::fromUtf8("µ Ÿ"));
}

TEST(ConverterTexto, OtherModesReturnTheText) {
  const QString s = QString::fromUtf8("  maria DA silva-x ");
  for (qint16 modo : {qint16(0), qint16(4), qint16(-1), qint16(32767)})
    EXPECT_EQ(ConverterTexto(s, modo), s) << modo;
}

}  // namespace converter_test
