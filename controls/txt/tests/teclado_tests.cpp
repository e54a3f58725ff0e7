// The text box typed into as a user types: keys to whatever has the focus, clicks through
// the window, the window active so the focus events happen as on a desktop.
#include <gtest/gtest.h>

#include <QWidget>

#include "common/teclas.h"
#include "controls/txt/txt.h"
#include "platform/testsupport/teclado.h"
#include "platform/testsupport/testsupport.h"

namespace teclado_tests {

using calvtest::Utilizador;

struct Caixas {
  QWidget w;
  std::vector<Txt*> t;
  QStringList eventos;
  explicit Caixas(int n) {
    w.resize(400, 60 + 40 * n);
    for (int i = 0; i < n; ++i) {
      Txt* c = new Txt(&w);
      c->setObjectName(QStringLiteral("C%1").arg(i));
      c->Move(150, 150 + 600 * i, 2400, 315);
      c->setTexto(QString());
      QObject::connect(c, &Txt::GotFocus, [this, c] { eventos << c->objectName() + " GotFocus " + c->Texto(); });
      QObject::connect(c, &Txt::LostFocus, [this, c] { eventos << c->objectName() + " LostFocus " + c->Texto(); });
      t.push_back(c);
    }
  }
};

// A box that hands the focus on as its last digit is typed: the digit lands in it, its
// leave check and LostFocus see the whole part, and only then the next box is entered.
TEST(TxtTeclado, TheKeyLandsBeforeTheFocusMovesOn) {
  Caixas c(3);
  const int comprimento[] = {4, 4, 11};
  for (int i = 0; i < 3; ++i) {
    Txt* caixa = c.t[size_t(i)];
    caixa->setMaxLength(comprimento[i]);
    caixa->setValNum(true);
    caixa->setFormatarNum(QString(comprimento[i], u'0'));
    Txt* seguinte = c.t[size_t((i + 1) % 3)];
    QObject::connect(caixa, &ctl::Controlo::KeyPress, [caixa, seguinte, n = comprimento[i]](qint16& k) {
      if (k != 8 && (caixa->Texto().size() == n - 1 || k == 13)) seguinte->SetFocus();
    });
  }
  Utilizador u(c.w);
  ASSERT_TRUE(u.activa());
  u.clicar(c.t[0]);
  c.eventos.clear();
  u.escrever(QStringLiteral("0035000112345678901"));
  EXPECT_EQ(c.t[0]->Texto(), "0035");
  EXPECT_EQ(c.t[1]->Texto(), "0001");
  EXPECT_EQ(c.t[2]->Texto(), "12345678901");
  EXPECT_EQ(c.eventos, QStringList({"C0 LostFocus 0035", "C1 GotFocus ", "C1 LostFocus 0001", "C2 GotFocus ",
                                    "C2 LostFocus 12345678901", "C0 GotFocus 0035"}));
  // Enter hands on too, and a short part is completed by its leave check.
  EXPECT_EQ(Utilizador::foco(), c.t[0]->Text1());
  c.t[0]->setTexto(QString());
  u.escrever(QStringLiteral("35\n"));
  EXPECT_EQ(c.t[0]->Texto(), "0035");
  EXPECT_EQ(Utilizador::foco(), c.t[1]->Text1());
}

// "," and "." both give the decimal comma in a number box, whether the box filters its own
// keys or the window's handler does; a second separator never gets in, except in place of
// a selection that held the first.
TEST(TxtTeclado, CommaOrPointIsTheOneDecimalSeparator) {
  Caixas c(2);
  c.t[0]->setSoNumero(true);
  QObject::connect(c.t[1], &ctl::Controlo::KeyPress, [](qint16& k) { FiltrarTeclaNumero(k); });
  Utilizador u(c.w);
  ASSERT_TRUE(u.activa());
  struct Caso {
    const char* tecleado;
    const char* fica;
  } casos[] = {{"12,35", "12,35"}, {"12.35", "12,35"}, {"1,2.3,4", "1,234"}, {"-0,5", "-0,5"}, {",5", ",5"}};
  for (Txt* caixa : c.t)
    for (const Caso& k : casos) {
      SCOPED_TRACE((caixa->objectName() + " " + k.tecleado).toStdString());
      caixa->setTexto(QString());
      u.escreverEm(caixa, QString::fromLatin1(k.tecleado));
      EXPECT_EQ(caixa->Texto(), QString::fromLatin1(k.fica));
    }
  // A typed amount replacing a selected one: the selection's comma does not count.
  c.t[0]->setTexto(QStringLiteral("1.234,00"));
  u.clicar(c.t[0]);
  c.t[0]->setSelStart(0);
  c.t[0]->setSelLength(8);
  u.escrever(QStringLiteral("7,5"));
  EXPECT_EQ(c.t[0]->Texto(), "7,5");
  // A text box without a number filter keeps every comma.
  Caixas texto(1);
  Utilizador v(texto.w);
  ASSERT_TRUE(v.activa());
  v.escreverEm(texto.t[0], QStringLiteral("Rua A, 5, 1º"));
  EXPECT_EQ(texto.t[0]->Texto(), "Rua A, 5, 1º");
}

// A box that selects its text on entry (its own AplicarFoco or the window's FocarTexto)
// keeps it selected when a click gives it the focus: the keys that follow replace it.
// A box that does not select keeps the caret where the click put it.
TEST(TxtTeclado, AClickThatGivesTheFocusKeepsTheEntrysSelection) {
  Caixas c(4);
  c.t[0]->setAplicarFoco(true);
  Txt* focar = c.t[1];
  QObject::connect(focar, &Txt::GotFocus, [focar] { FocarTexto(*focar); });
  for (Txt* caixa : c.t) {
    caixa->setValData(true);
    caixa->setFormatarData(QStringLiteral("dd-mm-yyyy"));
  }
  Utilizador u(c.w);
  ASSERT_TRUE(u.activa());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    u.clicar(c.t[3]);
    c.t[size_t(i)]->setTexto(QStringLiteral("15-06-2024"));
    u.escreverEm(c.t[size_t(i)], QStringLiteral("01-02-2025"));
    u.clicar(c.t[3]);
    EXPECT_EQ(c.t[size_t(i)]->Texto(), "01-02-2025");
  }
  // No selection on entry: the click puts the caret at the end of a short text.
  c.t[2]->setTexto(QStringLiteral("12"));
  u.clicar(c.t[2]);
  u.escrever(QStringLiteral("3"));
  EXPECT_EQ(c.t[2]->Texto(), "123");
  // A second click in a box that has the focus places the caret, as ever.
  u.clicar(c.t[0]);
  u.clicar(c.t[0], QPoint(c.t[0]->width() - 4, c.t[0]->height() / 2));
  EXPECT_EQ(c.t[0]->SelLength(), 0);
}

}  // namespace teclado_tests
