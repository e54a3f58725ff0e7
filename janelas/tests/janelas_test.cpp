#include <gtest/gtest.h>

#include <QCheckBox>
#include <QWidget>

#include "janelas/janelas.h"
#include "platform/units.h"

namespace janelas_test {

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
