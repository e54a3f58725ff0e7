// The print route of a window: "Ver Antes" and "Imprimir" write it and run the print, except
// while a run of the window goes on.
#include <gtest/gtest.h>

#include <utility>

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
    vistas << rota.caption() + (janelas::RotaDe(&rota) == janelas::Rota::Previsualizar ? QStringLiteral(" preview")
                                                                                        : QStringLiteral(" printer"));
  });
  const struct {
    bool ocupada;
    janelas::Rota pedida;  // the route asked
    const char* rota;  // the label's caption after the route
    QStringList vistas;
  } casos[] = {
      {false, janelas::Rota::Impressora, "1", {"1 printer"}},
      {false, janelas::Rota::Previsualizar, "0", {"0 preview"}},
      {true, janelas::Rota::Impressora, "0", {}},
      {false, janelas::Rota::Impressora, "1", {"1 printer"}},
      {true, janelas::Rota::Previsualizar, "1", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.ocupada << int(c.pedida));
    vistas.clear();
    j.ocupado_ = c.ocupada;
    janelas::Encaminhar(j, &rota, c.pedida);
    EXPECT_EQ(rota.caption(), QString::fromLatin1(c.rota));
    EXPECT_EQ(vistas, c.vistas);
  }
  // What another window writes maps onto the route: what reads as 0 or as no number is the
  // preview, any other number the printer.
  for (const auto& [legenda, esperada] : {std::pair{"x", janelas::Rota::Previsualizar},
                                          std::pair{"0", janelas::Rota::Previsualizar},
                                          std::pair{"2", janelas::Rota::Impressora}}) {
    rota.setCaption(QString::fromLatin1(legenda));
    EXPECT_EQ(janelas::RotaDe(&rota), esperada) << legenda;
  }
}

}  // namespace rotaimpressao_test
