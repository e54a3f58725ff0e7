#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "controls/base/erroexecucao.h"
#include "controls/base/registo.h"
#include "common/teclas.h"
#include "controls/txt/txt.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"

namespace txt_tests {

using namespace ctl;

extern "C" int DllRegisterServer();

// A shown, active window with the field and a second field to move the focus to.
struct Janela {
  QWidget w;
  Txt* txt = new Txt(&w);
  Txt* outro = new Txt(&w);
  QStringList eventos;
  Janela() {
    w.resize(300, 100);
    txt->Move(0, 0, 1800, 315);
    outro->Move(0, 600, 1800, 315);
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    outro->SetFocus();
    QObject::connect(txt, &Txt::Change, [this] { eventos << "Change " + txt->Texto(); });
    QObject::connect(txt, &Txt::GotFocus, [this] { eventos << "GotFocus " + txt->Texto(); });
    QObject::connect(txt, &Txt::LostFocus, [this] { eventos << "LostFocus " + txt->Texto(); });
  }
  void entrar() { txt->SetFocus(); }
  void sair() { outro->setFocus(Qt::TabFocusReason); }
  void escrever(const QString& s) { QTest::keyClicks(txt->Text1(), s); }
};

TEST(Txt, NumericFilterAfterTheWindowsKeyPress) {
  Janela j;
  j.txt->setTexto("");
  j.txt->setSoNumero(true);
  j.entrar();
  j.escrever("12,5a.-3 ");
  EXPECT_EQ(j.txt->Texto(), "12,5-3");
  // A separator stays as it was typed; one that would make "12.5" a thousands mark is not typed.
  j.txt->setTexto("");
  j.escrever("12.5a,-3 ");
  EXPECT_EQ(j.txt->Texto(), "12.5-3");

  // The window sees the key first: its 0 swallows a digit, its "5" passes for a letter.
  QObject::connect(j.txt, &ctl::Controlo::KeyPress, [](qint16& k) {
    if (k == 'x') k = '5';
    if (k == '9') k = 0;
  });
  j.txt->setTexto("");
  j.escrever("9x9.");
  EXPECT_EQ(j.txt->Texto(), "5.");

  // Without SoNumero every key passes.
  j.txt->setSoNumero(false);
  j.txt->setTexto("");
  j.escrever("a.,");
  EXPECT_EQ(j.txt->Texto(), "a.,");
}

TEST(Txt, MaxLengthHoldsTypedPastedAndSetText) {
  Janela j;
  j.txt->setTexto("");
  EXPECT_EQ(j.txt->MaxLength(), 0);
  j.txt->setMaxLength(4);
  j.entrar();
  j.escrever("abcde");
  EXPECT_EQ(j.txt->Texto(), "abcd");
  j.txt->setSelStart(1);
  j.txt->setSelText("XYZ");  // as a paste: no room left
  EXPECT_EQ(j.txt->Texto(), "abcd");
  j.txt->setTexto(QString::fromUtf8("12€456"));  // one stored byte a character: "€" counts one
  EXPECT_EQ(j.txt->Texto(), QString::fromUtf8("12€4"));
  j.txt->setMaxLength(2);  // a lower limit cuts what is there
  EXPECT_EQ(j.txt->Texto(), "12");
  j.txt->setMaxLength(0);  // no limit
  j.txt->setTexto(QString(100, 'x'));
  EXPECT_EQ(j.txt->Texto().size(), 100);
}

TEST(Txt, LeaveStepsRunBeforeTheWindowsLostFocus) {
  Janela j;
  j.txt->setValNum(true);
  j.txt->setFormatarNum("###,##0.00");
  j.txt->setTexto("0");
  j.entrar();
  j.txt->setTexto("1234,5");
  j.sair();
  EXPECT_EQ(j.txt->Texto(), "1.234,50");
  EXPECT_EQ(j.eventos, (QStringList{"Change 0", "GotFocus 0", "Change 1234,5",
                                    "Change 1.234,50", "LostFocus 1.234,50"}));

  // Letters go back to the text on entry, formatted.
  j.entrar();
  j.txt->setTexto("abc");
  j.sair();
  EXPECT_EQ(j.txt->Texto(), "1.234,50");
}

TEST(Txt, DateCheckAndFormatOnLeaving) {
  struct Case { const char* entrada; const char* escrito; const char* fica; };
  const Case cases[] = {
      {"00-00-0000", "1-3-2020", "01-03-2020"},
      {"00-00-0000", "abc", "00-00-0000"},
      {"05-06-2021", "31-02-2021", "05-06-2021"},
      {"05-06-2021", "7/8/21", "07-08-2021"},
  };
  Janela j;
  j.txt->setValData(true);
  j.txt->setFormatarData("dd-mm-yyyy");
  for (const Case& c : cases) {
    j.txt->setTexto(c.entrada);
    j.entrar();
    j.txt->Text1()->selectAll();
    j.escrever(c.escrito);
    ASSERT_EQ(j.txt->Texto(), c.escrito);
    j.sair();
    EXPECT_EQ(j.txt->Texto(), c.fica) << c.escrito;
  }
}

TEST(Txt, NeitherCheckLeavesTheTextAlone) {
  Janela j;
  j.txt->setTexto("1-3-2020");
  j.entrar();
  j.sair();
  EXPECT_EQ(j.txt->Texto(), "1-3-2020");
}

TEST(Txt, FocusColoursAndSelectAll) {
  Janela j;
  Txt* t = j.txt;
  t->setTexto("abcdef");
  t->setBackcolor(0x00FFFFFF);
  t->setCorFoco(0x00FFFF00);
  t->setForeColor(0x00800000);
  t->setForeColorFoco(0x000000FF);
  t->setAplicarFoco(true);
  j.entrar();
  EXPECT_EQ(t->SelStart(), 0);
  EXPECT_EQ(t->SelLength(), 6);
  EXPECT_EQ(t->Backcolor(), 0x00FFFF00u);  // the focus fill as shown
  EXPECT_EQ(t->corTextoMostrada(), 0x000000FFu);
  // A colour set while focused lasts until the focus leaves.
  t->setBackcolor(0x0000FF00);
  j.sair();
  EXPECT_EQ(t->Backcolor(), 0x00FFFFFFu);
  EXPECT_EQ(t->corTextoMostrada(), 0x00800000u);

  // Without AplicarFoco the caret stays where it was, even on a Tab.
  t->setAplicarFoco(false);
  t->setSelStart(2);
  t->Text1()->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(t->SelLength(), 0);
  EXPECT_EQ(t->SelStart(), 2);
}

TEST(Txt, EnabledGivesBackTheColourLoadedFromTheBag) {
  ctl::PropertyBag bag;
  bag.WriteProperty("ForeColor", 0x00008000u);
  bag.WriteProperty("CorEnabled", 0x000000FFu);
  bag.WriteProperty("Enabled", false);
  bag.WriteProperty("BorderSize", 2);
  Txt t;
  t.ReadProperties(bag);
  EXPECT_FALSE(t.Enabled());
  EXPECT_EQ(t.corTextoMostrada(), 0x00008000u);  // loaded disabled: normal colour
  t.setForeColor(0x00FF0000);
  t.setEnabled(true);
  EXPECT_EQ(t.corTextoMostrada(), 0x00008000u);
  t.setEnabled(false);
  EXPECT_EQ(t.corTextoMostrada(), 0x000000FFu);
}

TEST(Txt, SelectionPropertiesServeFocarTexto) {
  Txt t;
  t.setTexto("12345");
  t.setSelStart(1);
  t.setSelLength(3);
  EXPECT_EQ(t.SelText(), "234");
  t.setSelText("x");
  EXPECT_EQ(t.Texto(), "1x5");
  t.setSelStart(99);  // clamped to the text
  EXPECT_EQ(t.SelStart(), 3);
  t.setSelStart(0);
  t.setSelLength(99);
  EXPECT_EQ(t.SelLength(), 3);
  t.setSelStart(1);
  comum::FocarTexto(t);
  EXPECT_EQ(t.SelText(), "1x5");
}

TEST(Txt, FrameClickPutsTheFocusInTheFieldBeforeClick) {
  Janela j;
  bool campoComFoco = false;
  int cliques = 0;
  QObject::connect(j.txt, &ctl::Controlo::Click, [&] {
    ++cliques;
    campoComFoco = j.txt->Text1()->hasFocus();
  });
  QTest::mouseClick(j.txt, Qt::LeftButton, {}, QPoint(1, 1));  // on the frame, outside Text1
  EXPECT_EQ(cliques, 1);
  EXPECT_TRUE(campoComFoco);
  EXPECT_EQ(j.eventos.join(" | "), "GotFocus Text1");
  QTest::mouseClick(j.txt->Text1(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(cliques, 2);
}

TEST(Txt, BagWritesInOrderWithoutDefaults) {
  Txt t;
  ctl::PropertyBag bag;
  t.WriteProperties(bag);
  // The design look differs from the bag's defaults almost everywhere.
  EXPECT_EQ(bag.names(),
            (QStringList{"LinInfDirCor", "LinSupEsqCor", "BackColor", "CorFoco", "CorEnabled",
                         "ForeColorFoco", "ForeColor", "FormatarData", "FormatarNum", "Texto",
                         "BorderSize"}));
  EXPECT_EQ(bag.lerTexto("FormatarData", "?"), "");
  EXPECT_EQ(bag.lerTexto("Texto", "?"), "Text1");

  // Loading a bag of only defaults writes back only the BorderSize.
  ctl::PropertyBag minima;
  minima.WriteProperty("borderSIZE", 0);
  Txt u;
  u.ReadProperties(minima);
  EXPECT_EQ(u.Texto(), "Texto");
  EXPECT_EQ(u.FormatarNum(), "###,##0.00");
  EXPECT_EQ(u.BorderSize(), 0);
  ctl::PropertyBag volta;
  u.WriteProperties(volta);
  EXPECT_EQ(volta.names(), QStringList{"BorderSize"});

  // Everything set comes back.
  u.setAlinhamento(1);
  u.setValNum(true);
  u.setSoNumero(true);
  u.setPassChar("*");
  u.setTexto("segredo");
  ctl::PropertyBag cheia;
  u.WriteProperties(cheia);
  Txt v;
  v.ReadProperties(cheia);
  EXPECT_EQ(v.Alinhamento(), 1);
  EXPECT_TRUE(v.ValNum());
  EXPECT_TRUE(v.SoNumero());
  EXPECT_EQ(v.PassChar(), "*");
  EXPECT_EQ(v.Text1()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(v.Texto(), "segredo");

  EXPECT_THROW(v.setAlinhamento(3), ctl::ErroExecucao);
  EXPECT_EQ(v.Alinhamento(), 1);
}

TEST(Txt, FieldInsetAndSizeMessage) {
  calvtest::MessageRecorder rec;
  Txt t;
  t.Move(0, 0, 1500, 450);
  EXPECT_EQ(t.Text1()->geometry(), QRect(2, 2, 96, 26));  // 30 twips in, W - 60 x H - 60
  EXPECT_TRUE(rec.texts().isEmpty());
  t.setWidth(45);
  EXPECT_EQ(rec.texts(), QStringList{Txt::kMsgDimensoes});
  EXPECT_EQ(t.Text1()->width(), 96);  // kept
  rec.clear();
  t.Move(0, 0, 45, 45);
  EXPECT_EQ(rec.texts().size(), 2);  // width and height
}

TEST(Txt, CreatedByProgIdFromACleanRegistry) {
  QTemporaryDir dir;
  ctl::setFicheiroRegisto(dir.filePath("controls.reg"));
  ASSERT_EQ(DllRegisterServer(), ctl::kOk);
  EXPECT_TRUE(ctl::bibliotecaRegistada("PRAVEL.TXT").value_or("").endsWith("libPravolin.so"));
  QWidget janela;
  QString erro;
  Txt* t = ctl::criarControlo<Txt>("Pravel.Txt", &janela, &erro);
  ASSERT_NE(t, nullptr) << erro.toStdString();
  EXPECT_EQ(t->Texto(), "Text1");
  ctl::setFicheiroRegisto({});
}

}  // namespace txt_tests
