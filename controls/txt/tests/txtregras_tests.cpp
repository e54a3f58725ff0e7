/*
 * Runs the text box rules of txtregras through tables of cases: which keys pass, how dates and
 * numbers are written, and what a field holds once it is left. The rules are free functions on
 * plain values, so no widget is built. Txt calls them in a fixed order: filtrarTecla for a key,
 * separadorAceite for a separator it let through, then dataEscrita on a date box and textoAoSair
 * on leaving. Apart from the English case, the expected values need a locale with "," as decimal
 * and "." as grouping.
 */
#include <gtest/gtest.h>

#include "controls/txt/txtregras.h"
#include "platform/testsupport/testsupport.h"

namespace txtregras_tests {

TEST(TxtRegras, NumericKeyFilterInPtPt) {
  struct Case { char key; qint16 off; qint16 on; };
  const Case cases[] = {
      {'5', '5', '5'}, {'0', '0', '0'}, {'9', '9', '9'}, {'-', '-', '-'},
      {8, 8, 8},       {13, 13, 13},
      {'.', '.', ','},  // the decimal point is typed as "." and enters ","
      {',', ',', ','},  // a typed "," enters "," too
      {'a', 'a', 0},   {' ', ' ', 0}, {'+', '+', 0},
  };
  for (const Case& c : cases) {
    // Two copies, because filtrarTecla rewrites its argument as well as returning the key; both
    // results must agree.
    qint16 off = c.key, on = c.key;
    EXPECT_EQ(txtregras::filtrarTecla(off, false), c.off) << int(c.key);
    EXPECT_EQ(off, c.off);
    EXPECT_EQ(txtregras::filtrarTecla(on, true), c.on) << int(c.key);
    EXPECT_EQ(on, c.on);
  }
  qint16 swallowed = 0;  // a key the window already set to 0 stays swallowed
  EXPECT_EQ(txtregras::filtrarTecla(swallowed, true), 0);
}

TEST(TxtRegras, DecimalPointFollowsTheLocale) {
  // The guard has to live through both calls below, since the key filter and the number formatting
  // each follow the locale.
  calvtest::LocaleGuard en(QLocale(QLocale::English, QLocale::UnitedStates));
  qint16 k = '.';
  EXPECT_EQ(txtregras::filtrarTecla(k, true), '.');
  EXPECT_EQ(txtregras::formatarNumero("1234.5", "###,##0.00"), "1,234.50");
}

TEST(TxtRegras, DateFormatting) {
  struct Case { const char* text; const char* pattern; const char* out; };
  // Dates are read day first with any of the three separators, and the output takes the pattern's
  // own. A two-digit year 20 becomes 2020, and pattern letters work in either case.
  const Case cases[] = {
      {"1-3-2020", "dd-mm-yyyy", "01-03-2020"},
      {"01/03/2020", "dd-mm-yyyy", "01-03-2020"},
      {"1.3.20", "dd-mm-yyyy", "01-03-2020"},
      {"29-2-2024", "dd/mm/yyyy", "29/02/2024"},
      {"1-3-2020", "yyyy.mm.dd", "2020.03.01"},
      {"1-3-2020", "DD-MM-YYYY", "01-03-2020"},
      {"1-3-2020", "", "1-3-2020"},           // empty pattern: unchanged
      {"abc", "dd-mm-yyyy", "abc"},           // no date: unchanged
      {"00-00-0000", "dd-mm-yyyy", "00-00-0000"},
      {"31-02-2020", "dd-mm-yyyy", "31-02-2020"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(txtregras::formatarData(c.text, c.pattern), c.out) << c.text << " " << c.pattern;
}

TEST(TxtRegras, NumberFormatting) {
  struct Case { const char* text; const char* pattern; const char* out; };
  // Patterns keep "." for the decimal and "," for grouping whatever the locale. 2,675 must give
  // 2,68: as a binary double it lies just below the half, so rounding that directly would give
  // 2,67.
  const Case cases[] = {
      {"1234,5", "###,##0.00", "1.234,50"},
      {"1.234,5", "###,##0.00", "1.234,50"},
      {"-1234567,891", "###,##0.00", "-1.234.567,89"},
      {"0", "###,##0.00", "0,00"},
      {"2,675", "0.00", "2,68"},
      {"7", "00", "07"},
      {"12,34", "0.0", "12,3"},
      {"12", "0000", "0012"},
      {"3,5", "0", "4"},
      {"1234,5", "", "1234,5"},  // empty pattern: unchanged
      {"abc", "###,##0.00", "abc"},
      {"", "###,##0.00", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(txtregras::formatarNumero(c.text, c.pattern), c.out) << c.text << " " << c.pattern;
}

TEST(TxtRegras, LeavingChecksRestoresAndFormats) {
  struct Case {
    const char* text; const char* entrada; bool valData; bool valNum; const char* out;
  };
  const Case cases[] = {
      {"1-3-2020", "00-00-0000", true, false, "01-03-2020"},
      {"abc", "00-00-0000", true, false, "00-00-0000"},  // restored, still no date
      {"abc", "5-6-2021", true, false, "05-06-2021"},   // restored, then formatted
      {"1234,5", "0", false, true, "1.234,50"},
      {"xyz", "12", false, true, "12,00"},             // restored entry, formatted
      {"xyz", "", false, true, ""},
      {"xyz", "12", false, false, "xyz"},              // neither flag: text stays
  };
  // Both patterns go in with every row, so the two flags alone decide which check and format
  // apply.
  for (const Case& c : cases)
    EXPECT_EQ(txtregras::textoAoSair(c.text, c.entrada, c.valData, c.valNum, "dd-mm-yyyy",
                                     "###,##0.00"),
              c.out)
        << c.text;
}

TEST(TxtRegras, WhereASeparatorStandsAndWrittenDates) {
  // "|" marks the separator just typed.
  struct Separador { const char* text; bool cabe; };
  // A separator fits while some reading of the whole text remains. "1|234,56" becomes "1,234,56",
  // where the first comma can group; "1|2345,6" leaves four digits between commas and is refused.
  // Text that is no number, as "1a23", refuses nothing.
  const Separador separadores[] = {
      {"12|", true},        {"|5", true},          {"-|5", true},         {"1.234|", true},   {"1,234|", true},
      {"1.234.567|", true}, {"1|234,56", true},    {"12|345,6", true},    {"12,35|", false},  {"1,2|", false},
      {"1.2345|", false},   {"12||", false},       {"1|2345,6", false},   {"1.234|5,6", false}, {"1a23|", true},
  };
  for (const Separador& c : separadores) {
    QString t = QString::fromLatin1(c.text);
    const qsizetype pos = t.indexOf(u'|');
    t.remove(pos, 1);
    t.insert(pos, u',');
    // A second bar stands for a comma already there: "12||" is tested as "12,," with pos still 2.
    t.replace(u'|', u',');
    EXPECT_EQ(txtregras::separadorAceite(t, pos), c.cabe) << c.text;
  }
  struct Data { const char* text; const char* digitado; const char* out; };
  // The second value is what was typed since entry. Typing 15122026 inside "01-12-2026" leaves a
  // jumble, so the typed digits win if they make a whole date; "01" does not, and the text stays.
  const Data datas[] = {
      {"15-12-2026", "", "15-12-2026"},           {"15122026", "15122026", "15-12-2026"},
      {"31022026", "31022026", "31022026"},        {"01-01-202601-03-2026", "01-03-2026", "01-03-2026"},
      {"01-1215122026-2026", "15122026", "15-12-2026"}, {"01-1201-2026", "01", "01-1201-2026"},
      {"", "", ""},
  };
  for (const Data& d : datas) EXPECT_EQ(txtregras::dataEscrita(d.text, d.digitado), d.out) << d.text;
}

}  // namespace txtregras_tests
