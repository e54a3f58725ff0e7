/*
 * Checks the barcode control drawn directly, against quenlit::picture for the same code and
 * caption, and created by ProgID. The image taken before the first call is the reference for
 * refused codes. The second test sets the registry file before registering, and resets it last.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "controls/base/registo.h"
#include "controls/quenlit/ean.h"
#include "controls/quenlit/quenlit.h"

namespace quenlit_tests {

using namespace ctl;

// C linkage makes this name the plain exported symbol, despite the enclosing namespace.
extern "C" int DllRegisterServer();

TEST(Quenlit, DrawsTheGivenCodeAndShowsTheErrorForOthers) {
  Quenlit q;
  const QImage vazia = q.Image();
  EXPECT_EQ(vazia.size(), QSize(121, 84));
  EXPECT_FALSE(q.errorShown());

  q.GenerateBarcode("5901234123457", "Artigo");
  EXPECT_FALSE(q.errorShown());
  EXPECT_EQ(q.Image(), quenlit::picture("5901234123457", "Artigo"));
  EXPECT_NE(q.Image(), vazia);

  // A second call starts from a cleared surface.
  q.GenerateBarcode("96385074");
  EXPECT_EQ(q.Image(), quenlit::picture("96385074"));

  // Twelve digits, fourteen, none; the last two have thirteen characters, so only the point or
  // blank can refuse them.
  for (const char* mau : {"590123412345", "59012341234570", "", "59012341234.7", "5901234 23457"}) {
    q.GenerateBarcode(mau, "Artigo");
    EXPECT_TRUE(q.errorShown()) << mau;
    EXPECT_EQ(q.Image(), vazia) << mau;
  }
  // A good call hides the error caption again.
  q.GenerateBarcode("4006381333931");
  EXPECT_FALSE(q.errorShown());
}

TEST(Quenlit, CreatedByProgIdFromACleanRegistry) {
  QTemporaryDir dir;
  ctl::setFicheiroRegisto(dir.filePath("controls.reg"));
  ASSERT_EQ(DllRegisterServer(), ctl::kOk);
  EXPECT_TRUE(ctl::bibliotecaRegistada("Quenlitlib.Quenlit").value_or("").endsWith("libQuenlit.so"));
  QWidget janela;
  QString erro;
  Quenlit* q = ctl::criarControlo<Quenlit>("Quenlitlib.Quenlit", &janela, &erro);
  ASSERT_NE(q, nullptr) << erro.toStdString();
  q->GenerateBarcode("96385074");
  EXPECT_FALSE(q->errorShown());
  ctl::setFicheiroRegisto({});
}

}  // namespace quenlit_tests
