#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <stdexcept>

#include "printing/progresso.h"

namespace progresso_test {

QColor cor(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

TEST(DesenharBlocoProgresso, ShadesTheBlockInItsPlace) {
  QImage img(80, 24, QImage::Format_RGB32);
  img.fill(Qt::white);
  impressao::DesenharBlocoProgresso(img, 2, 2, 5, 172, 0, 0);  // x = 19, y 4 .. 18
  const int x = 19, y = 2;
  struct Caso {
    int px, py;
    QColor esperado;
    const char* parte;
  };
  for (const Caso& c : {Caso{x + 5, y + 9, QColor(0, 172, 0), "body"},
                        Caso{x + 5, y + 2, QColor(40, 212, 40), "light top"},
                        Caso{x, y + 9, QColor(40, 212, 40), "light left"},
                        Caso{x + 5, y + 16, QColor(40, 132, 40), "dark bottom"},
                        Caso{x + 10, y + 9, QColor(40, 132, 40), "dark right"},
                        Caso{x + 2, y + 3, QColor(20, 192, 20), "highlight"},
                        Caso{x + 8, y + 13, QColor(20, 152, 20), "shadow"},
                        Caso{x + 13, y + 9, QColor(Qt::white), "gap to the next block"},
                        Caso{x - 3, y + 9, QColor(Qt::white), "gap to the previous block"}})
    EXPECT_EQ(cor(img, c.px, c.py), c.esperado) << c.parte;

  // Components beyond 0..255 are clamped, and only green is lowered for the dark edge.
  img.fill(Qt::white);
  impressao::DesenharBlocoProgresso(img, 1, 2, 5, 250, 300, 10);
  EXPECT_EQ(cor(img, 5 + 5, 2 + 9), QColor(255, 250, 10));
  EXPECT_EQ(cor(img, 5 + 5, 2 + 2), QColor(255, 255, 50));
  EXPECT_EQ(cor(img, 5 + 5, 2 + 16), QColor(255, 210, 40));

  // Block 0 lies left of the picture: only its right edge shows.
  img.fill(Qt::white);
  impressao::DesenharBlocoProgresso(img, 0, 2, 5, 172, 0, 0);
  EXPECT_EQ(cor(img, 0, 2 + 9), QColor(40, 132, 40));
  for (int c = 2; c < img.width(); ++c) ASSERT_EQ(cor(img, c, 2 + 9), QColor(Qt::white)) << c;
}

TEST(PintarBarraProgresso, PaintsBlocksOnlyWhenTheirNumberChanges) {
  // 500 x 40 pixels at 10 units a pixel: a box 5000 units wide, 22 blocks.
  QPixmap pic(500, 40);
  pic.fill(Qt::white);
  QPixmap bloco(20, 20);
  bloco.fill(Qt::red);
  qint16 PCA = 0;
  EXPECT_EQ(impressao::PintarBarraProgresso(pic, bloco, 100, 50, PCA, 10), 12);  // blocks 0..11
  EXPECT_EQ(PCA, 11);
  QImage img = pic.toImage();
  EXPECT_EQ(img.pixelColor(5, 10), QColor(Qt::red));             // block 0 at 50
  EXPECT_EQ(img.pixelColor(247 + 10, 10), QColor(Qt::red));       // block 11 at 2470
  EXPECT_EQ(img.pixelColor(269 + 10, 10), QColor(Qt::white));     // block 12 not yet
  EXPECT_EQ(img.pixelColor(5, 3), QColor(Qt::white));             // top 50
  EXPECT_EQ(img.pixelColor(5, 36), QColor(Qt::white));            // height - 100

  // Same count again, or a new run starting where the last one ended: nothing painted.
  pic.fill(Qt::white);
  EXPECT_EQ(impressao::PintarBarraProgresso(pic, bloco, 200, 100, PCA, 10), 0);
  EXPECT_EQ(pic.toImage().pixelColor(5, 10), QColor(Qt::white));

  // Past the total the blocks run off the right edge; nothing fails.
  EXPECT_EQ(impressao::PintarBarraProgresso(pic, bloco, 100, 300, PCA, 10), 67);
  EXPECT_EQ(PCA, 66);
  EXPECT_EQ(pic.toImage().pixelColor(497, 10), QColor(Qt::red));

  // No total: an error for the caller, nothing painted, PCA kept.
  pic.fill(Qt::white);
  EXPECT_THROW(impressao::PintarBarraProgresso(pic, bloco, 0, 5, PCA, 10), std::domain_error);
  EXPECT_EQ(PCA, 66);
  EXPECT_EQ(pic.toImage().pixelColor(5, 10), QColor(Qt::white));

  // The same on images, as the windows' picture boxes hold them.
  QImage caixa(500, 40, QImage::Format_RGB32);
  caixa.fill(Qt::white);
  PCA = 0;
  EXPECT_EQ(impressao::PintarBarraProgresso(caixa, bloco.toImage(), 100, 50, PCA, 10), 12);
  EXPECT_EQ(caixa.pixelColor(247 + 10, 10), QColor(Qt::red));
  EXPECT_EQ(caixa.pixelColor(269 + 10, 10), QColor(Qt::white));
}

}  // namespace progresso_test
