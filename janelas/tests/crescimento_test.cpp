// The growth of a window past its design size on a small frame: every control follows it by
// its parts from the place it was built at, whatever sizes came before.
#include <gtest/gtest.h>

#include <QWidget>

#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/crescimento.h"
#include "janelas/janelas.h"
#include "platform/units.h"

namespace crescimento_test {

using janelas::Crescimento;

constexpr int kLargura = 6000, kAltura = 4500;

// A list window's frame in twips, a grid that is a plain widget at places that are no whole
// pixels, and a button that keeps to the middle.
struct Moldura {
  QWidget janela;
  ctl::Nimbreluro* titulo = janelas::Painel(&janela, QStringLiteral("LB1"), QString(), 120, 120, 5775, 495);
  ctl::Nimbreluro* corpo = janelas::Painel(&janela, QStringLiteral("LB2"), QString(), 120, 720, 5775, 2800);
  QWidget* grelha = new QWidget(corpo);
  ctl::Nimbreluro* barra = janelas::Painel(&janela, QStringLiteral("LB3"), QString(), 120, 3600, 5775, 855);
  ctl::Botao* voltar = janelas::BotaoSimples(barra, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 4080, 120,
                                             1575, 615);
  ctl::Botao* meio = janelas::BotaoSimples(&janela, QStringLiteral("Botao2"), QStringLiteral("Confirmar"), 2000, 3000,
                                           1575, 615);
  Crescimento crescimento{kLargura, kAltura};

  Moldura() {
    grelha->setGeometry(plat::twipsRect(20, 20, 5740, 2760));
    crescimento.moldura(titulo, {corpo, grelha}, barra, {voltar});
    crescimento.juntar({meio}, Crescimento::MeioDireita | Crescimento::Baixo);
  }

  void tamanho(int largura, int altura) {
    janela.resize(plat::twipsToPixels(largura), plat::twipsToPixels(altura));
    crescimento.dispor(janela);
  }

  // The places for a growth of gx, gy.
  void esperar(int gx, int gy) const {
    EXPECT_EQ(titulo->geometriaTwips(), QRect(120, 120, 5775 + gx, 495));
    EXPECT_EQ(corpo->geometriaTwips(), QRect(120, 720, 5775 + gx, 2800 + gy));
    EXPECT_EQ(grelha->geometry(), plat::twipsRect(20, 20, 5740 + gx, 2760 + gy));
    EXPECT_EQ(barra->geometriaTwips(), QRect(120, 3600 + gy, 5775 + gx, 855));
    EXPECT_EQ(voltar->geometriaTwips(), QRect(4080 + gx, 120, 1575, 615));
    EXPECT_EQ(meio->geometriaTwips(), QRect(2000 + gx / 2, 3000 + gy, 1575, 615));
  }
};

// The title and the bar widen, the body grows both ways, the bar moves down, its button
// right, the middle button by half the widening; a plain widget lands where its design
// value plus the growth would; below the design size the design places stay.
TEST(Crescimento, ControlsFollowTheGrowthFromTheirDesignPlaces) {
  const struct {
    int dx, dy;  // the window's size against its design
    int gx, gy;  // the growth the controls follow
  } casos[] = {{1500, 900, 1500, 900}, {0, 0, 0, 0},    {-600, 300, 0, 300},
               {45, -300, 45, 0},      {1500, 900, 1500, 900}, {-900, -900, 0, 0}};
  Moldura m;
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    m.tamanho(kLargura + c.dx, kAltura + c.dy);
    EXPECT_EQ(m.crescimento.excesso(m.janela), QSize(c.gx, c.gy));
    m.esperar(c.gx, c.gy);
  }
}

// A window narrower than the least width grows in neither direction; from that width on
// it grows as usual.
TEST(Crescimento, NothingGrowsBelowTheLeastWidth) {
  const struct {
    int largura;
    int gx, gy;
  } casos[] = {{5700, 0, 0}, {5775, 0, 900}, {7500, 1500, 900}, {5400, 0, 0}};
  Moldura m;
  m.crescimento.semCrescerAbaixoDe(5775);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.largura);
    m.tamanho(c.largura, kAltura + 900);
    m.esperar(c.gx, c.gy);
  }
}

}  // namespace crescimento_test
