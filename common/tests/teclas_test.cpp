/*
 * Exercises the helpers that filter typed keys, step a date by key, select a field's text and
 * switch the wait cursor. The filter and the date stepper return a result and also take their
 * argument by reference, so the tests look at both. Results depend on the locale's decimal
 * separator and on today's date, which some tests pin with a guard object. The cursor test works
 * on Qt's application-wide override stack and leaves it empty.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "common/teclas.h"
#include "platform/locale.h"
#include "platform/testsupport/testsupport.h"

namespace teclas_test {

using namespace comum;

using calvtest::LocaleGuard;

struct Filtro {
  qint16 in, out;
};

// The key is copied first because the filter overwrites what it is given; the returned and the
// written-back value must agree.
void expectFilter(const Filtro* begin, const Filtro* end, const char* where) {
  for (auto c = begin; c != end; ++c) {
    qint16 key = c->in;
    EXPECT_EQ(FiltrarTeclaNumero(key), c->out) << where << " key " << c->in;
    EXPECT_EQ(key, c->out) << where << " key " << c->in << " written back";
  }
}

// A stand-in for the text box: the routine only needs the selection setters and Texto.
struct FakeTxt {
  QString texto;
  // Starting at -1 keeps a setter that was never called from passing for the 0 expected on an
  // empty text.
  int selStart = -1, selLength = -1;
  void setSelStart(int v) { selStart = v; }
  void setSelLength(int v) { selLength = v; }
  QString Texto() const { return texto; }
};

// Either separator key gives the locale's own, so '.' comes back as ','. A result of 0 swallows
// the key, while 8 and 13 pass through.
TEST(FiltrarTeclaNumero, CommaSeparatorLocale) {
  const Filtro cases[] = {{'5', '5'}, {'0', '0'}, {'9', '9'}, {'a', 0}, {',', ','}, {'.', ','},
                          {'-', '-'}, {8, 8},     {13, 13},   {' ', 0}, {'/', 0},  {':', 0},
                          {0, 0},     {-1, 0},    {233, 0}};
  expectFilter(std::begin(cases), std::end(cases), "pt-PT");
}

TEST(FiltrarTeclaNumero, PointSeparatorLocale) {
  LocaleGuard guard(QLocale::c());
  const Filtro cases[] = {{'5', '5'}, {'.', '.'}, {',', '.'}, {'-', '-'}, {'a', 0}};
  expectFilter(std::begin(cases), std::end(cases), "C");
}

// Key 38 steps up and 40 down; shift 0, 1 or 2 picks day, month or year. Only a day step carries
// into the other fields, and years stop at 100 and 9999.
TEST(DataPorTecla, StepsDayMonthYear) {
  struct Case {
    const char* data;
    qint16 tecla, shift;
    const char* esperado;
  } cases[] = {
      {"31-12-2022", 38, 0, "01-01-2023"},
      {"01-03-2024", 40, 0, "29-02-2024"},
      {"1-3-24", 40, 0, "29-02-2024"},
      {"15-12-2022", 38, 1, "15-01-2022"},  // wraps within the year
      {"15-01-2022", 40, 1, "15-12-2022"},
      {"5-6-2022", 38, 1, "05-07-2022"},
      {"31-01-2022", 38, 1, "31-02-2022"},  // day kept even where the month lacks it
      {"15-06-2022", 38, 2, "15-06-2023"},
      {"29-02-2024", 38, 2, "29-02-2025"},
      {"15-06-0101", 40, 2, "15-06-0100"},
      {"15-06-0100", 40, 2, "15-06-0100"},
      {"15-06-9999", 38, 2, "15-06-9999"},
  };
  for (const auto& c : cases) {
    QString data = c.data;
    EXPECT_EQ(DataPorTecla(data, c.tecla, c.shift), c.esperado) << c.data;
    EXPECT_EQ(data, c.esperado) << c.data << " written back";
  }
}

TEST(DataPorTecla, OtherKeysLeaveTheText) {
  for (auto [tecla, shift] : {std::pair<qint16, qint16>{37, 0}, {39, 0}, {13, 0}, {38, 3}, {40, 4}, {38, -1}}) {
    QString data = "19-03-2022";
    EXPECT_EQ(DataPorTecla(data, tecla, shift), "19-03-2022") << tecla << "/" << shift;
    EXPECT_EQ(data, "19-03-2022");
  }
  QString vazio;
  EXPECT_EQ(DataPorTecla(vazio, 37, 0), "");
}

// Result and argument differ here: today is returned while the text stays as typed. 31-02-2022,
// which a month step can produce, counts as no date on the next step.
TEST(DataPorTecla, NoDateGivesTodayAndKeepsTheArgument) {
  calvtest::FixedClock clock(2023, 7, 4);
  struct Case {
    const char* data;
    qint16 tecla, shift;
  } cases[] = {
      {"", 38, 0},           {"", 40, 1},           {"abc", 38, 2},
      {"31-02-2022", 38, 0}, {"31-02-2022", 40, 1}, {"31-02-2022", 38, 2},
      {"31-12-9999", 38, 0}, {"01-01-0100", 40, 0},  // a day past either end of the range
  };
  for (const auto& c : cases) {
    QString data = c.data;
    EXPECT_EQ(DataPorTecla(data, c.tecla, c.shift), "04-07-2023") << c.data << "/" << c.shift;
    EXPECT_EQ(data, c.data);
  }
}

TEST(FocarTexto, SelectsTheWholeText) {
  FakeTxt t{"12,50"};
  FocarTexto(t);
  EXPECT_EQ(t.selStart, 0);
  EXPECT_EQ(t.selLength, 5);
  FakeTxt vazio;
  FocarTexto(vazio);
  EXPECT_EQ(vazio.selStart, 0);
  EXPECT_EQ(vazio.selLength, 0);
}

TEST(Cursor, HourglassWithoutNesting) {
  CursorNormal();
  EXPECT_EQ(PonteiroRato(), 0);
  CursorEspera();
  EXPECT_EQ(PonteiroRato(), 11);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  CursorEspera();
  CursorNormal();  // one CursorNormal after two CursorEspera clears it
  EXPECT_EQ(PonteiroRato(), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // An override someone else pushed is cleared too, and the hourglass replaces it.
  QGuiApplication::setOverrideCursor(Qt::CrossCursor);
  // Pushed twice so that undoing a single level would leave a cursor behind and fail the last
  // check.
  QGuiApplication::setOverrideCursor(Qt::CrossCursor);
  EXPECT_EQ(PonteiroRato(), 0);
  CursorEspera();
  EXPECT_EQ(PonteiroRato(), 11);
  CursorNormal();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace teclas_test
