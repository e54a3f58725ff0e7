/*
 * Checks the date routines against tables of date texts, in day-month-year order with either "-"
 * or "/" and two- or four-digit years. The routines fail in different ways, and the tests fix
 * which: ValorData gives 0, the week, month and year bounds give an empty text, and DataPorExtenso
 * and the period routines throw ErroTipo.
 */
#include <gtest/gtest.h>

#include "platform/testsupport/testsupport.h"

#include "common/datas.h"

namespace datas_test {

using namespace comum;

// Serials count days from 30-12-1899, so that date and an unreadable text both give 0 and the
// result alone can't tell them apart. Earlier dates are negative, as -657434 for 01-01-0100.
TEST(ValorData, DaySerialOrZero) {
  struct Case {
    const char* text;
    double serial;
  } cases[] = {
      {"30-12-1899", 0},  {"31-12-1899", 1},  {"01-01-1900", 2},   {"19-03-2022", 44639},
      {"01-01-0100", -657434}, {"19/3/22", 44639}, {"29-02-2024", 45351},
      {"29-02-2023", 0},  {"", 0},           {"abc", 0},          {"31-02-2022", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ValorData(c.text), c.serial) << c.text;
}

TEST(DataPorExtenso, DayMonthNameYear) {
  // The day and the year lose their leading zeros: "05" is written 5 and "0100" is written 100.
  EXPECT_EQ(DataPorExtenso("05-03-2022"), QString::fromUtf8("5 de Março de 2022"));
  EXPECT_EQ(DataPorExtenso("01-12-2022"), "1 de Dezembro de 2022");
  EXPECT_EQ(DataPorExtenso("1/1/22"), "1 de Janeiro de 2022");
  EXPECT_EQ(DataPorExtenso("31-12-0100"), "31 de Dezembro de 100");
  for (const char* t : {"", "abc", "31-02-2022"}) EXPECT_THROW(DataPorExtenso(t), ErroTipo) << t;
}

TEST(Nomes, WeekdayAndMonth) {
  EXPECT_EQ(NomeDiaSemana(1), "Domingo");
  EXPECT_EQ(NomeDiaSemana(2.0), "Segunda-feira");
  EXPECT_EQ(NomeDiaSemana(7), QString::fromUtf8("Sábado"));
  // A number with a fraction isn't rounded to a day: 6.9999999 gives an empty text rather than
  // Sábado.
  for (double bad : {0.0, 8.0, 1.5, -1.0, 6.9999999, std::nan("")})
    EXPECT_EQ(NomeDiaSemana(bad), "") << bad;
  EXPECT_EQ(NomeMes(1), "Janeiro");
  EXPECT_EQ(NomeMes(3), QString::fromUtf8("Março"));
  EXPECT_EQ(NomeMes(12), "Dezembro");
  for (qint16 bad : {0, 13, -1, 32767}) EXPECT_EQ(NomeMes(bad), "") << bad;
}

TEST(Limites, WeekMonthYearBounds) {
  struct Case {
    // The routine is a pointer, so one table serves all five; `nome` is there only for the failure
    // message.
    QString (*rotina)(const QString&);
    const char* nome;
    const char* data;
    const char* esperado;
  } cases[] = {
      {InicioSemana, "InicioSemana", "19-03-2022", "13-03-2022"},  // Saturday
      {InicioSemana, "InicioSemana", "20-03-2022", "20-03-2022"},  // Sunday
      {InicioSemana, "InicioSemana", "01-01-2022", "26-12-2021"},  // across the year
      {InicioSemana, "InicioSemana", "1-1-1900", "31-12-1899"},
      {InicioSemana, "InicioSemana", "01-01-0100", ""},  // that Sunday has no date
      {FimMes, "FimMes", "15-02-2024", "29-02-2024"},
      {FimMes, "FimMes", "15-02-2023", "28-02-2023"},
      {FimMes, "FimMes", "10-12-2022", "31-12-2022"},
      {FimMes, "FimMes", "1-4-22", "30-04-2022"},
      {FimMes, "FimMes", "01-12-9999", "31-12-9999"},
      {InicioMes, "InicioMes", "15-02-2024", "01-02-2024"},
      {InicioMes, "InicioMes", "5/6/0100", "01-06-0100"},
      {InicioAno, "InicioAno", "15-02-2024", "01-01-2024"},
      {FimAno, "FimAno", "15-02-2024", "31-12-2024"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rotina(c.data), c.esperado) << c.nome << " " << c.data;
  for (auto rotina : {InicioSemana, InicioMes, FimMes, InicioAno, FimAno})
    for (const char* t : {"", "abc", "30-02-2022"}) EXPECT_EQ(rotina(t), "") << t;
}

TEST(Periodos, DaysAndMonthsBetween) {
  // Both end days count, so a date with itself gives 1 and a period reversed by one day gives 0.
  EXPECT_EQ(DiasEntre("01-01-2022", "01-01-2022"), 1);
  EXPECT_EQ(DiasEntre("01-01-2022", "31-01-2022"), 31);
  EXPECT_EQ(DiasEntre("02-01-2022", "01-01-2022"), 0);
  EXPECT_EQ(DiasEntre("01-01-2024", "31-12-2024"), 366);
  // The whole span is the last serial, 2958465, less the first, -657434, plus 1 for counting both
  // ends.
  EXPECT_EQ(DiasEntre("01-01-0100", "31-12-9999"), 2958465 + 657434 + 1);
  // Months are counted by calendar month touched, whatever the day: January to March is 3 - 1 + 1
  // = 3, and March back to January is 1 - 3 + 1 = -1.
  EXPECT_EQ(MesesEntre("15-01-2022", "01-03-2022"), 3);
  EXPECT_EQ(MesesEntre("31-12-2021", "01-01-2022"), 2);
  EXPECT_EQ(MesesEntre("03-05-2022", "28-05-2022"), 1);
  EXPECT_EQ(MesesEntre("01-03-2022", "01-01-2022"), -1);
  for (auto [a, b] : {std::pair{"", "01-01-2022"}, {"01-01-2022", "abc"}, {"29-02-2023", "01-03-2023"}}) {
    EXPECT_THROW(DiasEntre(a, b), ErroTipo) << a << " " << b;
    EXPECT_THROW(MesesEntre(a, b), ErroTipo) << a << " " << b;
    EXPECT_THROW(MesCompleto(a, b), ErroTipo) << a << " " << b;
  }
}

TEST(Periodos, MesCompleto) {
  struct Case {
    const char* primeira;
    const char* ultima;
    bool esperado;
  } cases[] = {
      {"01-03-2022", "31-03-2022", true},
      {"01-02-2024", "29-02-2024", true},
      {"01-02-2023", "28-02-2023", true},
      {"01-03-2022", "30-03-2022", false},
      {"01-03-2022", "30-04-2022", false},  // two months
      {"01-03-2022", "31-03-2023", false},  // same month, other year
      {"1-3-2022", "31-03-2022", false},    // not written as InicioMes writes it
      {"01/03/2022", "31-03-2022", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MesCompleto(c.primeira, c.ultima), c.esperado) << c.primeira << " " << c.ultima;
}

}  // namespace datas_test
