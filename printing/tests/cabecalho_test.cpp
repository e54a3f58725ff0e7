/*
 * Checks how a header design file becomes print elements in a spool. Each test builds design
 * records with Item and registo, writes them into a temporary program folder, and prints them
 * through the fixture's imprimir, which returns the decoded elements. The cases cover frames,
 * texts, pictures, a vertical shift, a missing design and a header name that stands for another.
 */
#include <gtest/gtest.h>

#include "common/gerirficheiros.h"
#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"

namespace cabecalho_test {

using comum::NomeFicheiroTemp;

using namespace calvtest;

// Members follow the order of the design record, and the designated initialisers in the tests must
// keep that order too. A member left out stays zero or blank.
struct Item {
  QString tipo{};
  float alinhamento = 0;
  double backcolor = 0;
  float backStile = 0;
  float borderStyle = 0;
  double borderColor = 0;
  QString texto{};
  QString fontName{};
  double fontSize = 0;
  qint16 bold = 0, italic = 0, underline = 0;
  double foreColor = 0;
  double height = 0, width = 0, left = 0;
  QString tag{};
  double top = 0;
  QString toolTip{};
};

// One design record, field by field as the designer lays them out.
QByteArray registo(const Item& i) {
  // The constant zeros and the -1 fill fields that these tests do not vary; they must stay, since
  // they hold the later fields at their offsets.
  QByteArray b = f64(0) + text(i.tipo, 10) + f32(i.alinhamento) + f64(i.backcolor) + f32(i.backStile) +
                 f32(i.borderStyle) + f64(i.borderColor) + text(i.texto, 100) + text(i.fontName, 50) +
                 f64(i.fontSize) + i16(i.bold) + i16(i.italic) + i16(i.underline) + f64(i.foreColor) +
                 f64(i.height) + f64(i.width) + f64(i.left) + f64(0) + f64(0) + i16(0) + i16(0) +
                 text(i.tag, 100) + f64(i.top) + i16(-1) + text(i.toolTip, 100);
  // A wrong width here would shift each following record of a design, so the size is checked
  // before any of them is used.
  EXPECT_EQ(b.size(), 472);
  return b;
}

class Cabecalho : public ::testing::Test {
 protected:
  void SetUp() override { impressao::FecharSpoolEscrita(); }
  // Runs before the fixture's members are destroyed, so no spool is still open when the temporary
  // folder goes.
  void TearDown() override { impressao::FecharSpoolEscrita(); }

  std::vector<impressao::RegElementoImpressao> imprimir(const QString& ficheiro, double desl = 0) {
    const QString spool = NomeFicheiroTemp();
    // A zero shift takes the plain entry point, so both functions are exercised. Page 4 is passed
    // to check that the number reaches each element.
    if (desl == 0) impressao::ImprimirCabecalho(ficheiro, spool, 4);
    else impressao::ImprimirCabecalhoDesl(ficheiro, spool, 4, desl);
    // Elements are buffered until the spool is closed; reading earlier could miss some of them.
    impressao::FecharSpoolEscrita();
    return impressao::IndiceSpool::ler(spool).elementos();
  }

  TempProgramFolder pasta;
};

TEST_F(Cabecalho, TurnsEachDesignRecordIntoElements) {
  Item med{.tipo = "MED", .borderStyle = -1, .borderColor = 255, .height = 3, .width = 19,
           .toolTip = "fundo.bmp"};
  Item t1{.tipo = "TEXTO", .alinhamento = 2, .backcolor = 65535, .backStile = -1, .borderStyle = 1,
          .borderColor = 128, .texto = QString::fromUtf8("Associação"), .fontName = "Verdana",
          .fontSize = 8.5, .bold = -1, .underline = -1, .foreColor = 16711680, .height = 0.6,
          .width = 10, .left = 4.5, .top = 0.5, .toolTip = "Ndiminui"};
  Item t2 = t1;
  // The sizes 8.5 and 9.5 together pin rounding to even: they must give 8 and 10, while rounding
  // halves up would give 9 for the first and truncating would give 9 for the second.
  t2.fontSize = 9.5;
  t2.backStile = 0;
  t2.borderStyle = 0;
  t2.toolTip = "";
  Item t3 = t2;
  t3.fontSize = 10.25;
  Item foto{.tipo = "FOTO", .fontName = "Arial", .fontSize = 10, .height = 2, .width = 2.5, .left = 1,
            .tag = "F1", .top = 0.2, .toolTip = "logo.jpg"};
  Item foto2 = foto;
  // Differs from the first picture only in its tag, so its absence from the output shows that the
  // tag decides.
  foto2.tag = "F2";
  Item outro{.tipo = "LINHA", .texto = "nada"};
  // Seven records give six elements: two from the frame, one from each of the three texts and one
  // from picture F1. F2 and the LINHA record give none.
  pasta.write("poccab.inf", registo(med) + registo(t1) + registo(t2) + registo(t3) + registo(foto) +
                                registo(foto2) + registo(outro));

  const auto e = imprimir("POCCAB.INF");  // names are matched without regard to case
  ASSERT_EQ(e.size(), 6u);
  // Frame: background picture first, then the border.
  EXPECT_EQ(e[0].Comando, "fundo.bmp");
  EXPECT_EQ(e[0].FundoTransparente, 0);
  EXPECT_EQ(e[0].Borda, 0);
  EXPECT_EQ(e[0].Alinhamento, 2.0f);
  EXPECT_EQ(e[0].Fonte, "Arial");
  EXPECT_EQ(e[0].CorFundo, 16777215.0);
  EXPECT_EQ((std::vector<double>{e[0].X1, e[0].X2, e[0].Y1, e[0].Y2}), (std::vector<double>{0, 19, 0, 3}));
  EXPECT_EQ(e[1].Comando, "");
  EXPECT_EQ(e[1].CorBorda, 255.0);
  // The border is drawn after the picture over the same rectangle, so it must keep what lies
  // beneath or it would cover the picture.
  EXPECT_EQ(e[1].FundoTransparente, -1);
  EXPECT_EQ(e[1].Borda, -1);
  // Texts.
  EXPECT_EQ(e[2].Texto, QString::fromUtf8("Associação"));
  EXPECT_EQ(e[2].Fonte, "Verdana");
  EXPECT_EQ(e[2].Tamanho, 8);  // 8.5 to even
  EXPECT_EQ((std::vector<qint16>{e[2].Negrito, e[2].Italico, e[2].Sublinhado}), (std::vector<qint16>{-1, 0, -1}));
  EXPECT_EQ((std::vector<double>{e[2].CorTexto, e[2].CorFundo, e[2].CorBorda}),
            (std::vector<double>{16711680, 65535, 128}));
  EXPECT_EQ(e[2].FundoTransparente, -1);
  EXPECT_EQ(e[2].Borda, -1);  // a text's border needs only a non-zero style
  EXPECT_EQ(e[2].Comando, "Ndiminui");
  EXPECT_NEAR(e[2].X1, 4.5, 1e-12);
  // Right and bottom edges are sums: 4.5 + 10 = 14.5 here and 0.5 + 0.6 = 1.1 below. The tolerance
  // allows for binary rounding.
  EXPECT_NEAR(e[2].X2, 14.5, 1e-12);
  EXPECT_NEAR(e[2].Y1, 0.5, 1e-12);
  EXPECT_NEAR(e[2].Y2, 1.1, 1e-12);
  EXPECT_EQ(e[3].Tamanho, 10);  // 9.5 to even
  EXPECT_EQ(e[3].FundoTransparente, 0);
  EXPECT_EQ(e[3].Borda, 0);
  EXPECT_EQ(e[4].Tamanho, 10);  // 10.25
  // Picture F1 only.
  EXPECT_EQ(e[5].Comando, "logo.jpg");
  EXPECT_EQ(e[5].FundoTransparente, -1);
  EXPECT_EQ(e[5].Borda, 0);
  EXPECT_NEAR(e[5].X2, 3.5, 1e-12);
  for (const auto& x : e) EXPECT_EQ(x.Pagina, 4);

  // The same design 14 cm lower.
  const auto d = imprimir("poccab.inf", 14);
  // Stops the test on a different count, since the loop indexes both lists with the same number.
  ASSERT_EQ(d.size(), e.size());
  for (size_t i = 0; i < d.size(); ++i) {
    EXPECT_NEAR(d[i].Y1, e[i].Y1 + 14, 1e-9);
    EXPECT_NEAR(d[i].Y2, e[i].Y2 + 14, 1e-9);
    EXPECT_EQ(d[i].X1, e[i].X1);
  }
}

TEST_F(Cabecalho, FrameBorderNeedsMinusOneAndMissingDesignGivesNothing) {
  Item med{.tipo = "MED", .borderStyle = 1, .borderColor = 255, .height = 3, .width = 19};
  pasta.write("BNKCAB.INF", registo(med));
  // The frame has no picture name and its border style is 1, not -1, so neither of its two
  // possible elements is written.
  EXPECT_TRUE(imprimir("BNKCAB.INF").empty());
  EXPECT_TRUE(imprimir("reccab.inf").empty());
  EXPECT_TRUE(pasta.exists("reccab.inf"));  // left empty, as the old readers did
  EXPECT_EQ(pasta.read("reccab.inf").size(), 0);
}

// "zivCab.inf", in any case, is the listings' header "poccab.inf".
TEST_F(Cabecalho, ZivCabIsTheListingsHeader) {
  Item t{.tipo = "TEXTO", .texto = "Clube", .fontName = "Arial", .fontSize = 10, .height = 0.5, .width = 5,
         .top = 1};
  pasta.write("poccab.inf", registo(t));
  for (const char* nome : {"zivCab.inf", "ZIVCAB.INF", "zivcab.inf"}) {
    const auto e = imprimir(nome);
    ASSERT_EQ(e.size(), 1u) << nome;
    EXPECT_EQ(e[0].Texto, "Clube");
  }
  // Reading a missing design creates an empty file, as the test above shows, so its absence proves
  // that the name was replaced before any file was opened.
  EXPECT_FALSE(pasta.exists("zivCab.inf"));
}

}  // namespace cabecalho_test
