// The shared frame, the property bag and the registry, on a minimal framed control.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "controls/base/erroexecucao.h"
#include "controls/base/moldura.h"
#include "controls/base/registo.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"

namespace base_test {

// The smallest framed control with a caption: it supplies the pure layout and property steps,
// leaving the behaviour under test to the base classes. Its 1800 x 510 twips are 120 x 34 pixels
// at 15 twips a pixel, the figures the frame tests rely on.
class Painel : public ctl::Moldura3D {
 public:
  Painel() {
    alinhamento_ = ctl::kAlinhaDireita;
    Move(0, 0, 1800, 510);
    // Called here because a virtual call made while the base class is being constructed would not
    // reach this override.
    relayout();
  }
  QString progId() const override { return QStringLiteral("Teste.Painel"); }
  void relayout() override {
    // The frame has to be laid out before the caption that sits inside it.
    disporMoldura();
    disporLegendaLinha(50);
  }
  void ReadProperties(const ctl::PropertyBag& b) override {
    setBackcolor(b.lerCor("BackColor", ctl::kCorTextoBotao));
    // Loading the border size runs no layout, which is why relayout() closes this method.
    lerBorderSize(b);
    lerAlinhamento(b, 1);
    relayout();
  }
  void WriteProperties(ctl::PropertyBag& b) const override {
    b.WriteProperty("BackColor", Backcolor(), ctl::kCorTextoBotao);
    gravarBorderSize(b);
    b.WriteProperty("Alignment", int(Alignment()), 1);
  }
};

// Follows one bag through writing, default removal and a text round trip, then reads hand-written
// lines that the writer would not produce.
TEST(PropertyBag, NamesIgnoreCaseDefaultsSkippedAndTextRoundTrip) {
  ctl::PropertyBag b;
  b.WriteProperty("BackColor", 0x00C00000u, ctl::kCorTextoBotao);
  b.WriteProperty("ForeColor", ctl::kCorTextoBotao, ctl::kCorTextoBotao);  // default: not written
  b.WriteProperty("Caption", QStringLiteral("Linha 1\nçã \\ =fim"), QStringLiteral("Caption"));
  b.WriteProperty("Enabled", false, true);
  b.WriteProperty("BorderSize", 0);  // no default: always written
  // The length is given because the bytes start with a zero, which would otherwise end the data at
  // once.
  b.WriteProperty("MouseIcon", QByteArray("\x00\x01\xff", 3));
  EXPECT_EQ(b.names(), (QStringList{"BackColor", "Caption", "Enabled", "BorderSize", "MouseIcon"}));
  EXPECT_EQ(b.lerCor("BACKCOLOR", 0), 0x00C00000u);
  // The odd default 7 proves that ForeColor was skipped: a stored entry would give its own colour.
  EXPECT_EQ(b.lerCor("forecolor", 7), 7u);
  b.WriteProperty("backcolor", ctl::kCorTextoBotao, ctl::kCorTextoBotao);  // back to default: gone
  EXPECT_FALSE(b.contains("BackColor"));

  QString erro;
  auto back = ctl::PropertyBag::fromText(b.toText(), &erro);
  ASSERT_TRUE(back) << erro.toStdString();
  // Compares names, values and order, so the round trip must keep all three.
  EXPECT_EQ(*back, b);
  EXPECT_EQ(back->lerTexto("caption", {}), QStringLiteral("Linha 1\nçã \\ =fim"));
  EXPECT_FALSE(back->lerBool("Enabled", true));
  EXPECT_EQ(back->lerBytes("mouseicon"), QByteArray("\x00\x01\xff", 3));

  // Colours as files keep them: a negative 32-bit value or a double.
  auto c = ctl::PropertyBag::fromText("A=i:-2147483630\nB=s:x\n");
  // Adding 2^32 to -2147483630 gives 2147483666, which is 0x80000012.
  ASSERT_TRUE(c);
  EXPECT_EQ(c->lerCor("a", 0), 0x80000012u);
  EXPECT_EQ(c->lerCor("b", 5), 5u);  // not a colour: default
  // The first line has an unknown type letter, the second an unknown escape; each makes the whole
  // bag unreadable.
  EXPECT_FALSE(ctl::PropertyBag::fromText("A=q:1\n", &erro));
  EXPECT_FALSE(ctl::PropertyBag::fromText("A=s:bad\\x\n"));
}

// Checks the line positions for widths 2 and 1, then that a negative width is ignored and that
// zero turns the lines off without losing the way back.
TEST(Moldura, FrameLinesByBorderSize) {
  Painel p;  // 1800 x 510
  struct Caso { int n; QLine pos; };
  // Width 2: top at 10, bottom at H-20, right at W-20, left at 10, inner lines shown.
  for (const Caso& c : {Caso{1, {0, 10, 1800, 10}}, Caso{2, {0, 490, 1800, 490}},
                        Caso{3, {1780, 0, 1780, 490}}, Caso{4, {10, 20, 10, 510}},
                        Caso{5, {10, 500, 1800, 500}}, Caso{6, {1790, 10, 1790, 490}}}) {
    EXPECT_EQ(p.linha(c.n).pos, c.pos) << "Line" << c.n;
    EXPECT_TRUE(p.linhaDesenhada(c.n));
  }
  // In pixels the two-wide top line covers rows 0 and 1. The bottom line at 490 twips falls in row
  // 32 and covers 32 and 33, the last two of 34.
  EXPECT_EQ(p.pixeisLinha(1), QRect(0, 0, 120, 2));
  EXPECT_EQ(p.pixeisLinha(2), QRect(0, 32, 120, 2));
  EXPECT_EQ(p.pixeisLinha(3), QRect(118, 0, 2, 33));

  // With one-pixel lines the bottom sits at 510 - 10 = 500 and the right at 1800 - 10 = 1790, and
  // the inner lines disappear.
  p.setBorderSize(1);
  for (const Caso& c : {Caso{1, {0, 0, 1790, 0}}, Caso{2, {0, 500, 1800, 500}},
                        Caso{3, {1790, 0, 1790, 490}}, Caso{4, {0, 20, 0, 500}}})
    EXPECT_EQ(p.linha(c.n).pos, c.pos) << "Line" << c.n;
  EXPECT_FALSE(p.linhaDesenhada(5));
  EXPECT_FALSE(p.linhaDesenhada(6));

  p.setBorderSize(3);
  p.setBorderSize(-1);  // ignored
  EXPECT_EQ(p.BorderSize(), 3);
  p.setBorderSize(0);
  // Resizing while the lines are off runs the layout again, which must not turn them back on.
  p.setWidth(900);
  EXPECT_EQ(p.BorderSize(), 0);
  for (int n = 1; n <= 6; ++n) EXPECT_FALSE(p.linhaDesenhada(n)) << n;
  ctl::PropertyBag b;
  p.WriteProperties(b);
  // Zero has to be stored explicitly, since a missing BorderSize leaves the width unchanged on
  // loading.
  EXPECT_EQ(b.ReadProperty("BorderSize"), QVariant(0));
  p.setBorderSize(2);  // the width comes back with the lines
  EXPECT_EQ(p.linha(1).largura, 2);
  EXPECT_TRUE(p.linhaDesenhada(5));
}

// Covers the line colour groups, caption alignment, the error for a bad alignment, font changes
// and the conversion between twips and pixels.
TEST(Moldura, ColoursAlignmentErrorAndExtender) {
  Painel p;
  p.setLinSupEsqCor(0x00E0E0E0);
  p.setLinInfDirCor(0x00404040);
  // The first colour goes to the top and left lines; the second to the bottom, the right and both
  // inner lines.
  for (int n : {1, 4}) EXPECT_EQ(p.linha(n).cor, 0x00E0E0E0u);
  for (int n : {2, 3, 5, 6}) EXPECT_EQ(p.linha(n).cor, 0x00404040u);

  p.setCaption("Total");
  const QRect antes = p.caixaLegenda();
  // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge, here
  // 1720.
  EXPECT_EQ(antes.right() + 1, 1800 - 80);  // right-aligned, 80 from the edge
  try {
    p.setAlignment(3);
    FAIL() << "no error";
  } catch (const ctl::ErroExecucao& e) {
    EXPECT_EQ(e.numero, 380);
  }
  // The refused value must leave both the alignment and the caption box as they were before the
  // exception.
  EXPECT_EQ(p.Alignment(), 1);
  EXPECT_EQ(p.caixaLegenda(), antes);
  p.setAlignment(0);
  EXPECT_EQ(p.caixaLegenda().left(), 50);

  QStringList mudou;
  QObject::connect(&p, &ctl::Controlo::PropertyChanged, [&](const QString& n) { mudou << n; });
  p.Font()->setBold(true);  // an attribute of the font object relayouts at once
  EXPECT_GT(p.caixaLegenda().width(), antes.width());
  // The signal is connected only now, so the earlier setters are not counted, and the font change
  // must report itself exactly once.
  EXPECT_EQ(mudou, QStringList{"Font"});

  p.Move(150, 300, 1500, 450);
  // At 15 twips a pixel, 150, 300, 1500 and 450 become 10, 20, 100 and 30. The bottom line follows
  // the new height: 450 - 20 = 430.
  EXPECT_EQ(p.geometry(), QRect(10, 20, 100, 30));
  EXPECT_EQ(p.linha(2).pos.y1(), 430);
  // Qt holds back resize events for hidden widgets, so the panel is shown before it is sized from
  // outside.
  p.show();
  p.resize(60, 40);  // sized in pixels from outside
  EXPECT_EQ(p.Width(), 900);
  EXPECT_EQ(p.Height(), 600);
  p.setTag("x");
  EXPECT_EQ(p.Tag(), "x");
  p.setVisible(false);
  EXPECT_FALSE(p.Visible());
}

// Goes through an unknown ProgID, a file that is no library and a missing file; each must give a
// null pointer and a reason.
TEST(Registo, MissingAndBrokenRegistrationsAreReportedNotFatal) {
  QTemporaryDir dir;
  // The folder "sub" does not exist yet, so the first registration has to create it.
  ctl::setFicheiroRegisto(dir.filePath("sub/controls.reg"));
  QString erro;
  EXPECT_EQ(ctl::criarControlo("Kelvast.Inexistente", nullptr, &erro), nullptr);
  EXPECT_TRUE(erro.contains("Kelvast.Inexistente"));

  // A registered file that is no library, and one that does not exist.
  QFile lixo(dir.filePath("libLixo.so"));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write("not an ELF");
  lixo.close();
  ASSERT_TRUE(ctl::registarProgId("Teste.Lixo", lixo.fileName(), "lixo"));
  ASSERT_TRUE(ctl::registarProgId("teste.falta", dir.filePath("libFalta.so"), ""));
  ASSERT_TRUE(ctl::registarProgId("TESTE.LIXO", lixo.fileName(), "outra vez"));  // replaces
  // Three registrations leave two entries, because the third differs from the first only in case.
  ASSERT_EQ(ctl::lerRegisto().size(), 2);
  EXPECT_EQ(ctl::criarControlo("Teste.Lixo", nullptr, &erro), nullptr);
  // This ProgID has no known library name, so the folder search adds nothing and the registry's
  // reason is the one reported.
  EXPECT_TRUE(erro.contains("registo inválido")) << erro.toStdString();
  EXPECT_EQ(ctl::criarControlo("Teste.Falta", nullptr, &erro), nullptr);
  EXPECT_TRUE(erro.contains("não existe")) << erro.toStdString();

  // Without a place for the reason it goes to a message box.
  calvtest::MessageRecorder rec;
  EXPECT_EQ(ctl::criarControlo("Teste.Falta", nullptr), nullptr);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().icon, plat::vbCritical);

  EXPECT_TRUE(ctl::anularRegistoProgId("teste.LIXO"));
  EXPECT_FALSE(ctl::bibliotecaRegistada("Teste.Lixo"));
  // The path is process-wide, so it is reset before the temporary folder goes away and other tests
  // run.
  ctl::setFicheiroRegisto({});
}

}  // namespace base_test
