#include <gtest/gtest.h>

#include "platform/programfolder.h"
#include "platform/testsupport/testsupport.h"
#include "printing/alvogravacao.h"
#include "printing/coreslistagem.h"
#include "printing/impressao.h"
#include "printing/impressora.h"

namespace impressao_test {

using impressao::FixarImpressoraActual;
using impressao::TamanhoQueCabe;
using impressao::TextoEmDuasLinhas;

using namespace calvtest;

TEST(DigitoControloEAN13, CompletesTwelveDigits) {
  struct Caso {
    const char* codigo;
    const char* esperado;
  };
  for (const Caso& c : {Caso{"123456789012", "1234567890128"}, Caso{"400638133393", "4006381333931"},
                        Caso{"1234567890129", "1234567890128"}, Caso{"123", "0000000001236"},
                        Caso{"000000000000", "0000000000000"}, Caso{"12AB", "12AB3"}})
    EXPECT_EQ(impressao::DigitoControloEAN13(c.codigo), c.esperado) << c.codigo;
}

// Over the seven digits printed: a longer code keeps its last seven and gets their own
// check digit, not the EAN-13 one.
TEST(DigitoControloEAN8, CompletesTheLastSevenDigits) {
  struct Caso {
    const char* codigo;
    const char* esperado;
  };
  for (const Caso& c : {Caso{"123", "00001236"}, Caso{"7", "00000079"}, Caso{"1234567", "12345670"},
                        Caso{"12345678", "23456785"}, Caso{"5512345678901", "45678905"},
                        Caso{"0", "00000000"}})
    EXPECT_EQ(impressao::DigitoControloEAN8(c.codigo), c.esperado) << c.codigo;
}

TEST(TextPlacement, CentresAndAlignsWithTheTargetMetrics) {
  impressao::AlvoGravacao alvo;
  alvo.definirFonte({"Arial", 10});  // 0.2 cm a character, 0.35 cm high
  EXPECT_DOUBLE_EQ(impressao::XCentrado(alvo, "", 2, 6), 4);
  EXPECT_DOUBLE_EQ(impressao::XCentrado(alvo, "abcd", 2, 6), 3.6);
  EXPECT_DOUBLE_EQ(impressao::XDireita(alvo, "abcd", 6), 5.2);
  EXPECT_DOUBLE_EQ(impressao::YCentrado(alvo, "x", 1, 2), 1.325);
  QFont f("Verdana");
  f.setPointSizeF(20);
  f.setBold(true);
  EXPECT_DOUBLE_EQ(impressao::LarguraTextoFonte(alvo, f, "ab"), 0.8);
  EXPECT_DOUBLE_EQ(impressao::AlturaTextoFonte(alvo, f, "ab"), 0.7);
  EXPECT_EQ(alvo.fonte().nome, "Verdana");
  EXPECT_TRUE(alvo.fonte().negrito);
}

// A free-length text in a fixed box: whole on one line when it fits, smaller when that is
// enough, else on two lines broken between words that each fit at the size given.
TEST(TextoEmDuasLinhas, OneLineThenSmallerThenTwoLines) {
  impressao::FonteAlvo f;
  f.nome = QStringLiteral("Arial");
  f.negrito = f.italico = true;
  const QString curto = QStringLiteral("São: cem euros");
  const QString longo = QStringLiteral(
      "São: setecentos e setenta e sete mil setecentos e setenta e sete euros e setenta e sete cêntimos");
  impressao::TextoEmLinhas t = TextoEmDuasLinhas(curto, 8.5, f, 10, 8);
  EXPECT_EQ(t.linhas, QStringList{curto});
  EXPECT_EQ(t.tamanho, 10);

  t = TextoEmDuasLinhas(longo, 8.5, f, 10, 8);
  ASSERT_EQ(t.linhas.size(), 2);
  EXPECT_EQ(t.linhas.join(u' '), longo);
  EXPECT_GE(t.tamanho, 8);
  EXPECT_EQ(TamanhoQueCabe(t.linhas, 8.5, f, t.tamanho, qint16(t.tamanho - 1)), t.tamanho);
  EXPECT_NE(TamanhoQueCabe({longo}, 8.5, f, 8, 7), 8);  // it did need the second line

  // A box a little too narrow at 10 points: one line, a size or two down.
  double largura = 6;
  while (largura > 1 && TamanhoQueCabe({curto}, largura, f, 10, 7) == 10) largura -= 0.05;
  const qint16 cabe = TamanhoQueCabe({curto}, largura, f, 10, 7);
  ASSERT_TRUE(cabe == 9 || cabe == 8) << cabe;
  t = TextoEmDuasLinhas(curto, largura, f, 10, 8);
  EXPECT_EQ(t.linhas, QStringList{curto});
  EXPECT_EQ(t.tamanho, cabe);

  // No blank to break at: one line at the smallest size, left to the renderer.
  const QString semBrancos(200, u'x');
  t = TextoEmDuasLinhas(semBrancos, 8.5, f, 10, 8);
  EXPECT_EQ(t.linhas, QStringList{semBrancos});
  EXPECT_EQ(t.tamanho, 8);
}

TEST(CoresListagem, ReadsTheFileAndFallsBackWithoutCreatingIt) {
  TempProgramFolder pasta;
  // Missing: readable defaults, and no file appears.
  const impressao::RegCorListagem d = impressao::LerCoresListagem();
  EXPECT_EQ(d.CorFundoDados, 16777215.0);
  EXPECT_NE(d.CorTextoDados, d.CorFundoDados);
  EXPECT_NE(d.CorTextoColunas, d.CorFundoColunas);
  EXPECT_FALSE(pasta.exists("ZivCrLst.inf"));
  // An empty file, as old readers left it, reads as missing.
  pasta.write("ZivCrLst.inf", {});
  EXPECT_EQ(impressao::LerCoresListagem().CorFundoDados, 16777215.0);

  const QByteArray rec = f64(1) + f64(2) + f64(3) + f64(4) + f64(5) + f64(6) + f64(7) +
                         text("imagens\\titulo.bmp", 300);
  pasta.write("ZivCrLst.inf", rec);
  for (const char* nome : {"ZivCrLst.inf", "poccrlst.inf", "POCCRLST.INF", "zivcrlst.INF"}) {
    const impressao::RegCorListagem c = impressao::LerCoresListagem(nome);
    EXPECT_EQ((std::vector<double>{c.CorTextoColunas, c.CorFundoColunas, c.CorTextoDados, c.CorFundoDados,
                                   c.CorBordaDados, c.CorBordaColunas, c.CorTextoTitulo}),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7}))
        << nome;
    EXPECT_EQ(c.ComandoColunas, "imagens\\titulo.bmp");
  }
}

TEST(ImpressoraActual, SeededFromTheSystemDefaultAndKeptWhenInstalled) {
  TempProgramFolder pasta;
  QStringList instaladas{"Escritorio", "escritorio", "Sala"};
  QString sistema = "escritorio";
  impressao::DefinirFonteImpressoras({[&] { return instaladas; }, [&] { return sistema; }});
  EXPECT_EQ(impressao::ImpressoraActual(), "");
  EXPECT_EQ(FixarImpressoraActual(), "escritorio");  // exact case
  EXPECT_EQ(impressao::ImpressoraActual(), "escritorio");
  impressao::DefinirImpressoraActual("Sala");  // the program's own choice
  sistema = "Escritorio";
  EXPECT_EQ(FixarImpressoraActual(), "Sala");  // kept: still installed
  instaladas.removeAll("Sala");
  EXPECT_EQ(FixarImpressoraActual(), "Escritorio");
  sistema = "ESCRITORIO";
  impressao::DefinirImpressoraActual("Removida");
  EXPECT_EQ(FixarImpressoraActual(), "Removida");  // no exact match: nothing changes
  instaladas.clear();
  EXPECT_EQ(FixarImpressoraActual(), "Removida");
  impressao::DefinirFonteImpressoras({});
}

}  // namespace impressao_test
