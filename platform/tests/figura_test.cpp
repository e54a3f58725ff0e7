/*
 * Checks how plat::Figura turns bytes or a file into a picture, and how it draws the result.
 * Fixture metafiles with one half filled, images encoded in memory and deliberately damaged data
 * go in through deBytes or deFicheiro. The tests then look at the kind, the size and single pixels
 * of what imagem and desenhar produce. Input that is refused must leave a null figure and the one
 * format message, and a null figure must draw nothing. The file tests write each case into a
 * temporary folder first, because deFicheiro reads from disk.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>

#include "platform/figura.h"
#include "platform/testsupport/metaficheiros.h"
#include "platform/testsupport/testsupport.h"

namespace figura_test {

using calvtest::TempProgramFolder;
using plat::Figura;

// Red sits in the low byte, the reverse of QRgb, so these values go to the fixture builders while
// the expected colours are written as Qt::red and Qt::blue.
constexpr quint32 kVermelho = 0x000000FF, kAzul = 0x00FF0000;  // 0x00BBGGRR

// The result of save is not looked at: a format Qt cannot write leaves the array empty, and the
// test that uses these bytes asserts that they are not.
QByteArray bytesDe(const QImage& img, const char* formato) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, formato);
  return b;
}

QImage quadrado(QColor cor) {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(cor);
  return img;
}

// Whether a pixel is the colour, give or take the edge smoothing.
bool e(QRgb p, QColor cor) {
  // Each channel may be off by at most 39: against Qt::red a pixel of (216, 39, 0) passes and
  // (215, 0, 0) does not. The alpha test keeps a transparent pixel from counting as a colour.
  return qAlpha(p) > 200 && std::abs(qRed(p) - cor.red()) < 40 && std::abs(qGreen(p) - cor.green()) < 40 &&
         std::abs(qBlue(p) - cor.blue()) < 40;
}

TEST(Figura, MetafilesDrawTheirShapesStretchedIntoTheBox) {
  struct Caso {
    const char* nome;
    QByteArray dados;
    Figura::Tipo tipo;
    bool esquerdaCheia;  // which half the fixture fills
    QColor cor;
  };
  const Caso casos[] = {
      {"WMF", calvtest::wmfMeiaCaixa(kVermelho), Figura::Tipo::Wmf, true, Qt::red},
      {"EMF", calvtest::emfMeiaCaixa(kAzul), Figura::Tipo::Emf, false, Qt::blue},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QString erro;
    const Figura f = Figura::deBytes(c.dados, &erro);
    ASSERT_FALSE(f.isNull()) << erro.toStdString();
    EXPECT_EQ(f.tipo(), c.tipo);
    EXPECT_TRUE(f.vectorial());
    EXPECT_TRUE(f.svg().contains("<svg"));
    // The two fixtures differ slightly in size, 200 by 100 and about 199 by 99, so the ratio is
    // 2.0 or about 2.01 and needs the tolerance.
    EXPECT_NEAR(f.tamanho().width() / f.tamanho().height(), 2.0, 0.1);

    // At its own proportions and stretched into a tall box: the filled half stays a half.
    for (const QSize t : {QSize(200, 100), QSize(40, 120)}) {
      SCOPED_TRACE(t.width());
      const QImage img = f.imagem(t);
      ASSERT_EQ(img.size(), t);
      // The samples lie in the middle of each half, far from the smoothed edge between them: x is
      // 50 and 150 at a width of 200, 10 and 30 at a width of 40.
      const int cheia = c.esquerdaCheia ? t.width() / 4 : 3 * t.width() / 4;
      const int vazia = c.esquerdaCheia ? 3 * t.width() / 4 : t.width() / 4;
      // Rows near the top and the bottom show that the shape fills the whole height, yet stay two
      // pixels clear of the border.
      for (int y : {2, t.height() / 2, t.height() - 3}) {
        EXPECT_TRUE(e(img.pixel(cheia, y), c.cor)) << std::hex << img.pixel(cheia, y);
        EXPECT_EQ(qAlpha(img.pixel(vazia, y)), 0) << std::hex << img.pixel(vazia, y);
      }
    }

    // Drawn onto a painter into a box, nothing lands outside it.
    QImage pagina(300, 300, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
      // The inner block ends the painter before the pixels of the page are read.
      QPainter p(&pagina);
      f.desenhar(p, QRectF(100, 100, 100, 50));
    }
    // The box runs from 100 to 200 across and from 100 to 150 down, so 125 and 175 are the middles
    // of its halves and 125 is its middle row.
    const int cheia = c.esquerdaCheia ? 125 : 175;
    EXPECT_TRUE(e(pagina.pixel(cheia, 125), c.cor));
    // One point five pixels beyond each side. Those above and below use the filled column, where a
    // shape drawn too tall would show.
    for (const QPoint fora : {QPoint(cheia, 95), QPoint(cheia, 155), QPoint(95, 125), QPoint(205, 125)})
      EXPECT_EQ(pagina.pixel(fora), qRgb(255, 255, 255)) << fora.x() << "," << fora.y();
  }
}

TEST(Figura, TheContentDecidesNotTheName) {
  TempProgramFolder pasta;
  struct Caso {
    const char* nome;
    QByteArray dados;
    Figura::Tipo tipo;
    QSizeF tamanho;
  };
  // Qt writes no GIF: one red pixel, byte by byte.
  const QByteArray gif = calvtest::hex(
      "47494638396101000100800000FF0000000000 21F90400000000002C00000000010001000002024401003B");
  // Each name disagrees with its content or, like "c", has no extension at all, so a loader that
  // trusted the extension would fail here.
  const Caso casos[] = {
      {"barra.wmf", bytesDe(quadrado(Qt::green), "PNG"), Figura::Tipo::Pixeis, {8, 8}},  // older data
      {"logo.bmp", calvtest::emfMeiaCaixa(kAzul), Figura::Tipo::Emf, {199, 99}},
      {"FOTO.JPG", calvtest::wmfMeiaCaixa(kVermelho), Figura::Tipo::Wmf, {200, 100}},
      {"a.emf", bytesDe(quadrado(Qt::red), "BMP"), Figura::Tipo::Pixeis, {8, 8}},
      {"b.ico", bytesDe(quadrado(Qt::red), "JPEG"), Figura::Tipo::Pixeis, {8, 8}},
      {"c", gif, Figura::Tipo::Pixeis, {1, 1}},
      {"d.gif", bytesDe(quadrado(Qt::red), "ICO"), Figura::Tipo::Pixeis, {8, 8}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_FALSE(c.dados.isEmpty());
    pasta.write(c.nome, c.dados);
    QString erro;
    const Figura f = Figura::deFicheiro(pasta.file(c.nome), &erro);
    ASSERT_FALSE(f.isNull()) << erro.toStdString();
    EXPECT_EQ(f.tipo(), c.tipo);
    EXPECT_TRUE(erro.isEmpty());
    // One unit of slack covers the rounding of metafile bounds.
    EXPECT_NEAR(f.tamanho().width(), c.tamanho.width(), 1);
    EXPECT_NEAR(f.tamanho().height(), c.tamanho.height(), 1);
  }
}

TEST(Figura, AFileThatIsNoPictureIsRefusedWithTheFormatError) {
  TempProgramFolder pasta;
  const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                         "<rect width='10' height='10' fill='red'/></svg>";
  const QByteArray wmf = calvtest::wmfMeiaCaixa(kVermelho), emf = calvtest::emfMeiaCaixa(kAzul);
  struct Caso {
    const char* nome;
    QByteArray dados;
  };
  const Caso casos[] = {
      {"texto.wmf", "Isto não é uma figura.\r\n"},
      {"vazio.bmp", QByteArray()},
      {"desenho.emf", svg},                       // Qt reads it, the program does not
      {"cabecalho.wmf", wmf.left(30)},            // the placeable header and no more
      {"registos.emf", emf.left(88)},             // a header and no records
      {"zeros.jpg", QByteArray(4096, '\0')},
  };
  // The message is compared whole, so changing one letter of it in the program fails here.
  const QString esperado = QStringLiteral(
      "Erro Nº 481 - Formato de Foto Inválido... Intoduza fotos apenas do Tipo BMP,JPG,GIF,WMF,EMF");
  EXPECT_EQ(plat::MensagemFormatoFoto(), esperado);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    pasta.write(c.nome, c.dados);
    QString erro;
    const Figura f = Figura::deFicheiro(pasta.file(c.nome), &erro);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(erro, esperado);
    // A refused figure can still be used: imagem gives a null image and desenhar leaves the page
    // white.
    EXPECT_TRUE(f.imagem(QSize(10, 10)).isNull());
    QImage pagina(20, 20, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
      QPainter p(&pagina);
      f.desenhar(p, QRectF(0, 0, 20, 20));
    }
    EXPECT_EQ(pagina.pixel(10, 10), qRgb(255, 255, 255));
  }
  // A file that is not there says why, and it is not the format.
  QString erro;
  EXPECT_TRUE(Figura::deFicheiro(pasta.file("nada.wmf"), &erro).isNull());
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_NE(erro, esperado);
}

// Damaged metafiles: cut short, bytes overwritten, sizes and counts made huge. Each either
// loads whole or is refused; none takes down the program or holds it past the time cap.
TEST(Figura, DamagedMetafilesNeverCrashOrHang) {
  // A fixed seed gives the same damage on every run, so a failure can be repeated.
  QRandomGenerator aleatorio(46);
  QList<QByteArray> danificados;
  for (const QByteArray& base : {calvtest::wmfMeiaCaixa(kVermelho), calvtest::emfMeiaCaixa(kAzul)}) {
    // Cuts every seven bytes, beginning with the empty array.
    for (int n = 0; n < base.size(); n += 7) danificados << base.left(n);
    for (int k = 0; k < 60; ++k) {
      QByteArray d = base;
      // One to six bytes change, since bounded(6) gives 0 to 5. The same position may be drawn
      // twice.
      const int trocas = 1 + int(aleatorio.bounded(6));
      for (int t = 0; t < trocas; ++t) d[int(aleatorio.bounded(d.size()))] = char(aleatorio.bounded(256));
      danificados << d;
    }
    // Overwrites each aligned group of four bytes in turn with 0x7FFFFFFF in little-endian order:
    // the largest signed 32-bit number, or 0xFFFF and 0x7FFF where the field is 16 bits wide.
    for (int o = 0; o + 4 <= base.size(); o += 4) {
      QByteArray d = base;
      d.replace(o, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
      danificados << d;
    }
  }
  for (const QByteArray& d : danificados) {
    QString erro;
    const Figura f = Figura::deBytes(d, &erro);
    // Both outcomes are allowed, as some damage leaves a readable picture. What matters is that a
    // refusal carries the format message and that an accepted picture still renders at the size
    // asked for.
    if (f.isNull()) {
      EXPECT_EQ(erro, plat::MensagemFormatoFoto());
    } else {
      const QImage img = f.imagem(QSize(50, 25));
      EXPECT_EQ(img.size(), QSize(50, 25));
    }
  }
}

}  // namespace figura_test
