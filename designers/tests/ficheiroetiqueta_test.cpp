// Label design files: the bytes a save writes, the load's rounding and bounds, and a
// save that fails.
#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <cstring>

#include "designers/ficheiroetiqueta.h"
#include "designers/tests/registos.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/errosistema.h"

namespace ficheiroetiqueta_test {

using namespace desenho;

using namespace calvtest;

RegItemEtiqueta cartao(double altura, double largura) { return registos::moldura(altura, largura); }

RegItemEtiqueta texto(const QString& t, double left, double top, double largura, double altura) {
  return registos::texto(t, left, top, largura, altura, QStringLiteral("1"));
}

RegItemEtiqueta foto(const QString& ficheiro, double left, double top, double largura, double altura) {
  return registos::foto(QStringLiteral("F0"), ficheiro, left, top, largura, altura);
}

QStringList nomes(const std::vector<RegItemEtiqueta>& rs) {
  QStringList l;
  for (const auto& r : rs) l << (r.Tipo == QLatin1String("TEXTO") ? r.Texto : r.ToolTipText);
  return l;
}

// The card record, a bordered text, a picture and a borderless text, read back at the
// fields' byte offsets.
TEST(FicheiroEtiqueta, EachKindSetsItsFieldsAtTheirOffsets) {
  RegItemEtiqueta med = cartao(3.6, 7);
  med.Left = 0.5;
  med.top = 1.2;
  med.DistVert = 0.2;
  med.DistHor = 0.3;
  med.NcardH = 2;
  med.NcardV = 7;
  med.BorderStyle = -1;
  med.BorderColor = 255;
  med.ToolTipText = QStringLiteral("fundo.bmp");
  med.Texto = QStringLiteral("lixo");  // fields the card does not write
  med.FontName = QStringLiteral("Courier");
  med.Tag = QStringLiteral("X");
  med.Visible = -1;

  const QString longo = QString(200, QLatin1Char('n')) + QLatin1Char('x');
  RegItemEtiqueta t = texto(longo, 0.2, 0.3, 6, 0.5);
  t.Nreg = 2;
  t.BorderStyle = 1;
  t.BorderColor = 128;
  t.ToolTipText = QStringLiteral("dica");  // a text's hint is not kept
  t.DistVert = 9;                          // nor an item's grid
  t.NcardH = 9;
  RegItemEtiqueta f = foto(QStringLiteral("logo.bmp"), 5, 0.1, 1.5, 1.5);
  f.Nreg = 1;
  f.FontName = QStringLiteral("Verdana");
  RegItemEtiqueta t2 = texto(QStringLiteral("CD04"), 0.2, 1, 6, 0.5);
  t2.Tag = QStringLiteral("4");
  t2.BorderColor = 999;  // no border: not written

  const QByteArray b = desenho::BytesDesenhoEtiqueta({med, t, f, t2});
  ASSERT_EQ(b.size(), 4 * 572);
  auto campo = [&](int reg, int offset, int largura) { return b.mid((reg - 1) * 572 + offset, largura); };

  // Card: its texts zero bytes, its numbers where they belong.
  EXPECT_EQ(campo(1, 8, 10), text("MED", 10));
  EXPECT_EQ(campo(1, 46, 200), QByteArray(200, '\0'));
  EXPECT_EQ(campo(1, 246, 50), QByteArray(50, '\0'));
  EXPECT_EQ(campo(1, 362, 100), QByteArray(100, '\0'));
  EXPECT_EQ(campo(1, 318, 8), f64(3.6));
  EXPECT_EQ(campo(1, 342, 8), f64(0.2));
  EXPECT_EQ(campo(1, 358, 2), i16(2));
  EXPECT_EQ(campo(1, 360, 2), i16(7));
  EXPECT_EQ(campo(1, 462, 8), f64(1.2));
  EXPECT_EQ(campo(1, 470, 2), i16(0));
  EXPECT_EQ(campo(1, 472, 100), text("fundo.bmp", 100));

  // Text: 200 characters kept, the card's grid repeated, the hint blank.
  EXPECT_EQ(campo(2, 46, 200), text(longo.left(200), 200));
  EXPECT_EQ(campo(2, 246, 50), text("Arial", 50));
  EXPECT_EQ(campo(2, 318, 8), f64(0.5));
  EXPECT_EQ(campo(2, 342, 8), f64(0.2));
  EXPECT_EQ(campo(2, 358, 2), i16(2));
  EXPECT_EQ(campo(2, 362, 100), text("1", 100));
  EXPECT_EQ(campo(2, 462, 8), f64(0.3));
  EXPECT_EQ(campo(2, 472, 100), text("", 100));
  EXPECT_EQ(campo(2, 38, 8), f64(128));

  // Picture: "Arial" 10, the text before it carried.
  EXPECT_EQ(campo(3, 0, 8), f64(1));
  EXPECT_EQ(campo(3, 8, 10), text("FOTO", 10));
  EXPECT_EQ(campo(3, 46, 200), text(longo.left(200), 200));
  EXPECT_EQ(campo(3, 246, 50), text("Arial", 50));
  EXPECT_EQ(campo(3, 296, 8), f64(10));
  EXPECT_EQ(campo(3, 358, 2), i16(2));
  EXPECT_EQ(campo(3, 362, 100), text("F0", 100));
  EXPECT_EQ(campo(3, 472, 100), text("logo.bmp", 100));

  // Borderless text: the previous BorderColor stays.
  EXPECT_EQ(campo(4, 34, 4), f32(0));
  EXPECT_EQ(campo(4, 38, 8), f64(128));
  EXPECT_EQ(campo(4, 46, 200), text("CD04", 200));
  EXPECT_EQ(campo(4, 342, 8), f64(0.2));

  // A design without items is the card record alone.
  EXPECT_EQ(desenho::BytesDesenhoEtiqueta({med}), b.left(572));
}

// A load rounds places and sizes to 0.01 cm and keeps what lies on the card (3 x 7 cm):
// a text may pass it by 0.1 cm, a picture not at all.
TEST(FicheiroEtiqueta, LoadRoundsAndKeepsWhatLiesOnTheCard) {
  const struct {
    RegItemEtiqueta r;
    bool fica;
  } casos[] = {
      {texto("texto 0.05 à direita", 2, 1, 5.05, 0.5), true},
      {texto("texto 0.15 à direita", 2, 1, 5.15, 0.5), false},
      {texto("texto 0.05 abaixo", 0, 2.55, 3, 0.5), true},
      {texto("texto left negativo", -0.01, 1, 3, 0.5), false},
      {foto("foto no canto", 5, 1, 2, 2), true},
      {foto("foto 0.05 à direita", 5.05, 1, 2, 2), false},
      {texto("texto arredondado", 1.2349, 0.126, 3, 0.5), true},
  };
  std::vector<RegItemEtiqueta> registos = {cartao(3.004, 6.996)};
  QStringList ficam;
  for (const auto& c : casos) {
    registos.push_back(c.r);
    if (c.fica) ficam << (c.r.Tipo == QLatin1String("TEXTO") ? c.r.Texto : c.r.ToolTipText);
  }
  const desenho::CargaDesenho carga = desenho::CarregarDesenhoEtiqueta(registos, 0, 0);
  ASSERT_TRUE(carga.temMoldura);
  EXPECT_EQ(carga.moldura.Height, 3.0);
  EXPECT_EQ(carga.moldura.Width, 7.0);
  EXPECT_EQ(nomes(carga.elementos), ficam);
  const RegItemEtiqueta& arredondado = carga.elementos.back();
  EXPECT_EQ(arredondado.Left, 1.23);
  EXPECT_EQ(arredondado.top, 0.13);
}

// Save and read back: a missing file reads nothing and is not created; a save that fails
// keeps the old file and gives the reason.
TEST(FicheiroEtiqueta, SaveReadAndFailedSave) {
  TempProgramFolder pasta;
  EXPECT_TRUE(desenho::LerDesenhoEtiqueta(QStringLiteral("EntEtiquetas.inf")).empty());
  EXPECT_FALSE(pasta.exists(QStringLiteral("EntEtiquetas.inf")));

  const std::vector<RegItemEtiqueta> antigo = {cartao(3.6, 7), texto("Antigo", 0.2, 0.2, 5, 0.5)};
  QString erro;
  ASSERT_TRUE(desenho::GravarDesenhoEtiqueta(QStringLiteral("EntEtiquetas.inf"), antigo, &erro))
      << erro.toStdString();
  const QByteArray bytes = pasta.read(QStringLiteral("EntEtiquetas.inf"));
  EXPECT_EQ(bytes, desenho::BytesDesenhoEtiqueta(antigo));
  EXPECT_EQ(nomes(desenho::LerDesenhoEtiqueta(QStringLiteral("EntEtiquetas.inf"))),
            (QStringList{QString(), QStringLiteral("Antigo")}));

  const std::vector<RegItemEtiqueta> novo = {cartao(3, 19), texto("Novo", 1, 1, 5, 0.5), foto("a.bmp", 0, 0, 1, 1)};
  for (int codigo : {EIO, EFBIG}) {
    SCOPED_TRACE(codigo);
    bool ok;
    if (codigo == EIO) {
      FailingReplacement recusa(1, EIO);
      ok = desenho::GravarDesenhoEtiqueta(QStringLiteral("EntEtiquetas.inf"), novo, &erro);
    } else {
      FullDisk cheio(700);
      ok = desenho::GravarDesenhoEtiqueta(QStringLiteral("EntEtiquetas.inf"), novo, &erro);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(erro, plat::razaoSistema(codigo));
    EXPECT_EQ(pasta.read(QStringLiteral("EntEtiquetas.inf")), bytes);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"EntEtiquetas.inf"});
  }
}

}  // namespace ficheiroetiqueta_test
