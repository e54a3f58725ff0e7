// The print route of a window: "Ver Antes" and "Imprimir" write it and run the print, except
// while a run of the window goes on.
#include <gtest/gtest.h>

#include "janelas/janelatrabalho.h"
#include "janelas/rotaimpressao.h"
#include "platform/hiddenlabel.h"

namespace rotaimpressao_test {

class Janela : public janelas::JanelaTrabalho {
 public:
  using JanelaTrabalho::ocupado_;
};

// Each route is written before the print runs and read back by the print; a route asked
// during a run is refused, so the print being written keeps the route it was given.
TEST(RotaImpressao, TheRouteIsWrittenAndRunUnlessARunGoesOn) {
  Janela j;
  plat::RotuloOculto rota(QStringLiteral("Label5"), QStringLiteral("0"), &j);
  QStringList vistas;
  QObject::connect(&rota, &plat::RotuloOculto::clicked, [&] {
    vistas << rota.caption() + (janelas::ParaPrevisualizar(&rota) ? QStringLiteral(" preview") : QStringLiteral(" printer"));
  });
  const struct {
    bool ocupada, impressora;
    const char* rota;  // the label's caption after the route
    QStringList vistas;
  } casos[] = {
      {false, true, "1", {"1 printer"}},
      {false, false, "0", {"0 preview"}},
      {true, true, "0", {}},
      {false, true, "1", {"1 printer"}},
      {true, false, "1", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.ocupada << c.impressora);
    vistas.clear();
    j.ocupado_ = c.ocupada;
    janelas::Encaminhar(j, &rota, c.impressora);
    EXPECT_EQ(rota.caption(), QString::fromLatin1(c.rota));
    EXPECT_EQ(vistas, c.vistas);
  }
  // What reads as no number is the preview too.
  rota.setCaption(QStringLiteral("x"));
  EXPECT_TRUE(janelas::ParaPrevisualizar(&rota));
}

}  // namespace rotaimpressao_test
