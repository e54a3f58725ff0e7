#include <gtest/gtest.h>

#include <QCheckBox>
#include <QWidget>

#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/testsupport/teclado.h"
#include "platform/units.h"

namespace janelas_test {

using namespace ctl;

// The kit's date box, filled, clicked in the middle and typed over: the date typed is the
// one it keeps when left, and so are eight digits; a text that still is no date goes back.
TEST(JanelasCaixaData, AFilledDateIsTypedOver) {
  QWidget w;
  w.resize(400, 120);
  Txt* desde = janelas::CaixaData(&w, QStringLiteral("Desde"), 120, 120, 1335, 285, QStringLiteral("01-12-2026"));
  Txt* ate = janelas::CaixaData(&w, QStringLiteral("Ate"), 120, 720, 1335, 285, QStringLiteral("31-12-2026"));
  calvtest::Utilizador u(w);
  ASSERT_TRUE(u.activa());
  u.clicar(ate);
  struct Caso {
    const char* tecleado;
    const char* fica;
  } casos[] = {{"01-01-2026", "01-01-2026"}, {"15122026", "15-12-2026"}, {"1-3-2026", "1-3-2026"},
               {"99-99-2026", "1-3-2026"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    u.clicar(desde, desde->rect().center());
    u.escrever(QString::fromLatin1(c.tecleado));
    u.clicar(ate);
    EXPECT_EQ(desde->Texto(), QString::fromLatin1(c.fica));
  }
}

// Asked to fit, an option button or check box steps its font down from 8.25 points until the
// caption fits the design width, and no further than 6 points; not asked, it keeps 8.25.
TEST(JanelasEscolha, FitsItsCaptionToTheDesignWidthOnlyWhenAsked) {
  const QString legenda = QStringLiteral("Apresentar apenas dias com movimentos");
  auto larguraA = [&](double pontos) {  // twips the caption takes at that size
    QCheckBox medida(legenda);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(pontos);
    medida.setFont(f);
    return medida.sizeHint().width() * 15;
  };
  const int folgada = larguraA(8.25) + 600, justa = larguraA(7.5);
  const struct {
    int largura;
    bool caber;
    double menor, maior;  // the font size it ends with lies in [menor, maior]
  } casos[] = {{folgada, true, 8.25, 8.25}, {justa, true, 7.5, 8.0}, {300, true, 6, 6}, {300, false, 8.25, 8.25}};
  QWidget pai;
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.largura << (c.caber ? " fitted" : " as designed"));
    auto* e = janelas::Escolha<QCheckBox>(&pai, QStringLiteral("Check1"), legenda, 120, 240, c.largura, 255, c.caber);
    EXPECT_EQ(e->objectName(), "Check1");
    EXPECT_EQ(e->geometry(), plat::twipsRect(120, 240, c.largura, 255));
    const double pontos = e->font().pointSizeF();
    EXPECT_GE(pontos, c.menor);
    EXPECT_LE(pontos, c.maior);
    // A fitted caption that stopped above the smallest size fits, and would not one step up.
    if (c.caber && pontos > 6 && pontos < 8.25) {
      EXPECT_LE(e->sizeHint().width(), e->width());
      EXPECT_GT(larguraA(pontos + 0.25), c.largura);
    }
    delete e;
  }
}

}  // namespace janelas_test
