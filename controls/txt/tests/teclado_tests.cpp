// The text box typed into as a user types: keys to whatever has the focus, clicks through
// the window, the window active so the focus events happen as on a desktop.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QWidget>

#include "common/teclas.h"
#include "controls/txt/txt.h"
#include "platform/testsupport/teclado.h"
#include "platform/testsupport/testsupport.h"

namespace teclado_tests {

using namespace ctl;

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

// "," and "." stand as typed in a number box, whether the box filters its own keys or the
// window's handler does; a separator that would make the decimal one before it a thousands
// mark never gets in, except in place of a selection that held it.
TEST(TxtTeclado, CommaOrPointIsTheOneDecimalSeparator) {
  Caixas c(2);
  c.t[0]->setSoNumero(true);
  QObject::connect(c.t[1], &ctl::Controlo::KeyPress, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
  Utilizador u(c.w);
  ASSERT_TRUE(u.activa());
  struct Caso {
    const char* tecleado;
    const char* fica;
  } casos[] = {{"12,35", "12,35"}, {"12.35", "12.35"}, {"1,2.3,4", "1,234"}, {"-0,5", "-0,5"}, {",5", ",5"}};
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
  QObject::connect(focar, &Txt::GotFocus, [focar] { comum::FocarTexto(*focar); });
  for (Txt* caixa : {c.t[0], c.t[1], c.t[3]}) {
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

// A number box shows its separators as typed. Leaving it reads the text by one rule (the
// last separator is the decimal where both kinds appear; a lone point before three digits is
// of thousands) and shows that number in the locale's notation, grouped where it was typed
// grouped, or in the box's format. Enter shows it too, before the window's handlers see it.
TEST(TxtTeclado, LeavingShowsTheNumberTheTextReads) {
  Caixas c(3);
  c.t[0]->setSoNumero(true);
  c.t[0]->setValNum(true);
  c.t[0]->setFormatarNum(QStringLiteral("###,##0.00"));
  QObject::connect(c.t[1], &ctl::Controlo::KeyPress, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
  Utilizador u(c.w);
  ASSERT_TRUE(u.activa());
  struct Caso {
    const char* tecleado;
    const char* escrito;     // as it stands while typed
    const char* formatado;   // in the box that formats "###,##0.00" once left
    const char* semFormato;  // in the box that keeps the text, once left
  } casos[] = {
      {"1.234,56", "1.234,56", "1.234,56", "1.234,56"},
      {"1,234.56", "1,234.56", "1.234,56", "1.234,56"},
      {"1.234.567,89", "1.234.567,89", "1.234.567,89", "1.234.567,89"},
      {"10.000,00", "10.000,00", "10.000,00", "10.000,00"},
      {"1.234.567", "1.234.567", "1.234.567,00", "1.234.567"},
      {"10.000", "10.000", "10.000,00", "10.000"},
      {"1,234", "1,234", "1,23", "1,234"},
      {"12.35", "12.35", "12,35", "12,35"},
      {"12,35", "12,35", "12,35", "12,35"},
      {"0.125", "0.125", "0,13", "0,125"},
      {"1234.567", "1234.567", "1.234,57", "1234,567"},
      {"12,35.", "12,35", "12,35", "12,35"},
      {"-1.234,5", "-1.234,5", "-1.234,50", "-1.234,5"},
  };
  for (int i = 0; i < 2; ++i)
    for (const Caso& k : casos) {
      Txt* caixa = c.t[size_t(i)];
      SCOPED_TRACE((caixa->objectName() + " " + k.tecleado).toStdString());
      caixa->setTexto(QString());
      u.escreverEm(caixa, QString::fromLatin1(k.tecleado));
      EXPECT_EQ(caixa->Texto(), QString::fromLatin1(k.escrito));
      u.clicar(c.t[2]);
      EXPECT_EQ(caixa->Texto(), QString::fromLatin1(i == 0 ? k.formatado : k.semFormato));
    }
  // Enter: the window's KeyDown and KeyPress read the number already written.
  QStringList lido;
  QObject::connect(c.t[1], &ctl::Controlo::KeyDown, [&](qint16& k, qint16&) {
    if (k == 13) lido << c.t[1]->Texto();
  });
  QObject::connect(c.t[1], &ctl::Controlo::KeyPress, [&](qint16& k) {
    if (k == 13) lido << c.t[1]->Texto();
  });
  c.t[1]->setTexto(QString());
  u.escreverEm(c.t[1], QStringLiteral("1,234.5\n"));
  EXPECT_EQ(lido, QStringList({"1.234,5", "1.234,5"}));
  // A separator typed in the middle: a thousands point stands where it has three digits.
  c.t[1]->setTexto(QString());
  u.escreverEm(c.t[1], QStringLiteral("1234,56"));
  u.tecla(Qt::Key_Home);
  u.tecla(Qt::Key_Right);
  u.escrever(QStringLiteral("."));
  EXPECT_EQ(c.t[1]->Texto(), "1.234,56");
  u.escrever(QStringLiteral(","));
  EXPECT_EQ(c.t[1]->Texto(), "1.234,56");
  // A box with no number filter keeps its text.
  c.t[2]->setTexto(QStringLiteral("1.2.3"));
  u.clicar(c.t[2]);
  u.clicar(c.t[0]);
  EXPECT_EQ(c.t[2]->Texto(), "1.2.3");
}

// A date box selects its whole text on every entry (a click in its middle, Tab, Enter,
// the window's first focus), so a date typed replaces the old one; eight digits are a
// date; a whole date typed over a text that was not selected stands.
TEST(TxtTeclado, ADateBoxIsTypedOver) {
  Caixas c(3);
  c.t[0]->setSoNumero(true);
  c.t[0]->setValData(true);  // the kit's: a text that is no date goes back
  c.t[1]->setCaixaDeData(true);
  QObject::connect(c.t[1], &ctl::Controlo::KeyPress, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
  c.t[0]->setTexto(QStringLiteral("01-12-2026"));
  c.t[0]->SetFocus();  // the focus the window opens with
  Utilizador u(c.w);
  ASSERT_TRUE(u.activa());
  ASSERT_EQ(Utilizador::foco(), c.t[0]->Text1());
  EXPECT_EQ(c.t[0]->SelLength(), 10);
  u.escrever(QStringLiteral("01-03-2026\t"));
  EXPECT_EQ(c.t[0]->Texto(), "01-03-2026");
  // Entered by Tab and by a click in the middle.
  for (Txt* caixa : {c.t[0], c.t[1]}) {
    SCOPED_TRACE(caixa->objectName().toStdString());
    caixa->setTexto(QStringLiteral("01-12-2026"));
    u.clicar(c.t[2]);
    u.tecla(Qt::Key_Backtab);
    if (caixa == c.t[0]) u.tecla(Qt::Key_Backtab);
    ASSERT_EQ(Utilizador::foco(), caixa->Text1());
    u.escrever(QStringLiteral("02-01-2026"));
    EXPECT_EQ(caixa->Texto(), "02-01-2026");
    u.clicar(c.t[2]);
    u.clicar(caixa, caixa->rect().center());
    u.escrever(QStringLiteral("01-01-2026"));
    EXPECT_EQ(caixa->Texto(), "01-01-2026");
    u.clicar(c.t[2]);
    EXPECT_EQ(caixa->Texto(), "01-01-2026");
    // Eight digits.
    u.clicar(caixa);
    u.escrever(QStringLiteral("15122026"));
    u.clicar(c.t[2]);
    EXPECT_EQ(caixa->Texto(), "15-12-2026");
    // A whole date typed after a second click put the caret in the middle of the old one.
    u.clicar(caixa);
    u.clicar(caixa, caixa->rect().center());
    ASSERT_EQ(caixa->SelLength(), 0);
    u.escrever(QStringLiteral("03-04-2026"));
    u.clicar(c.t[2]);
    EXPECT_EQ(caixa->Texto(), "03-04-2026");
  }
  // A text that still is no date: the kit's box puts back the date it had, the window's
  // own is left to its window.
  for (Txt* caixa : {c.t[0], c.t[1]}) {
    caixa->setTexto(QStringLiteral("03-04-2026"));
    u.clicar(caixa);
    u.escrever(QStringLiteral("31-02-2026"));
    u.clicar(c.t[2]);
  }
  EXPECT_EQ(c.t[0]->Texto(), "03-04-2026");
  EXPECT_EQ(c.t[1]->Texto(), "31-02-2026");
}

// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V work in a digits box whose window filters its keys; a
// paste is typed key by key through the box's rules: what they drop, and what does not
// fit, is not taken; a box that hands on when full hands the rest of the paste on.
TEST(TxtTeclado, EditingKeysAndPasteInADigitsBox) {
  Caixas c(3);
  for (Txt* caixa : c.t)
    QObject::connect(caixa, &ctl::Controlo::KeyPress, [](qint16& k) { comum::FiltrarTeclaNumero(k); });
  c.t[0]->setMaxLength(11);
  // The first box hands on when full, as the NIB's parts do.
  c.t[1]->setMaxLength(4);
  QObject::connect(c.t[1], &ctl::Controlo::KeyPress, [&c](qint16& k) {
    if (k != 8 && c.t[1]->Texto().size() == 3) c.t[2]->SetFocus();
  });
  Utilizador u(c.w);
  ASSERT_TRUE(u.activa());
  c.t[0]->setTexto(QStringLiteral("30"));
  u.clicar(c.t[0]);
  u.tecla(Qt::Key_End);
  u.tecla(Qt::Key_A, Qt::ControlModifier);
  u.escrever(QStringLiteral("45"));
  EXPECT_EQ(c.t[0]->Texto(), "45");
  u.tecla(Qt::Key_A, Qt::ControlModifier);
  u.tecla(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "45");
  u.tecla(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(c.t[0]->Texto(), "");
  u.tecla(Qt::Key_V, Qt::ControlModifier);
  u.tecla(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c.t[0]->Texto(), "4545");
  // Letters and blanks dropped by the window's filter, the rest refused past the width.
  QGuiApplication::clipboard()->setText(QStringLiteral("0035 0123 abc\n000999"));
  u.tecla(Qt::Key_A, Qt::ControlModifier);
  u.tecla(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c.t[0]->Texto(), "00350123000");
  // A paste that fills a box that hands on goes on into the next box.
  QGuiApplication::clipboard()->setText(QStringLiteral("12345678"));
  u.clicar(c.t[1]);
  u.tecla(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(c.t[1]->Texto(), "1234");
  EXPECT_EQ(c.t[2]->Texto(), "5678");
  EXPECT_EQ(Utilizador::foco(), c.t[2]->Text1());
  // Undo is Qt's too.
  u.tecla(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(c.t[2]->Texto(), "");
  // "Paste" of the box's menu types through the same rules.
  QGuiApplication::clipboard()->setText(QStringLiteral("7a8"));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), c.t[2]->Text1()->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(c.t[2]->Text1(), &menu);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  QAction* colar = nullptr;
  for (QAction* a : popup->actions())
    if (a->text().startsWith(QLineEdit::tr("&Paste"))) colar = a;
  ASSERT_NE(colar, nullptr);
  colar->trigger();
  popup->close();
  EXPECT_EQ(c.t[2]->Texto(), "78");
}

}  // namespace teclado_tests
