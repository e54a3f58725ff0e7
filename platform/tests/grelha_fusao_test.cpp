// Merged cells in every merge mode, and cells of several lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>

#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/testsupport/testsupport.h"

namespace grelha_fusao_test {

using plat::Grelha;

constexpr quint32 kBranco = 0xFFFFFF, kLinha = 0x0000FF;  // white cells, red grid lines

QString blocos(const Grelha& g) {
  // Every cell that merges with another, as "row,col->block": one entry per cell.
  QStringList out;
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) {
      const QRect a = g.AreaFundida(r, c);
      if (a.width() * a.height() > 1)
        out << QStringLiteral("%1,%2->r%3-%4 c%5-%6").arg(r).arg(c).arg(a.top()).arg(a.bottom()).arg(a.left()).arg(a.right());
    }
  return out.join(u' ');
}

QString esperado(const std::vector<QRect>& bs) {
  QStringList out;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c)
      for (const QRect& a : bs)
        if (a.contains(c, r))
          out << QStringLiteral("%1,%2->r%3-%4 c%5-%6").arg(r).arg(c).arg(a.top()).arg(a.bottom()).arg(a.left()).arg(a.right());
  return out.join(u' ');
}

// rows r0..r1, columns c0..c1
QRect bloco(int r0, int r1, int c0, int c1) { return QRect(QPoint(c0, r0), QPoint(c1, r1)); }

// Whether a grid line is painted between two neighbouring cells (text drawn in the cells'
// own colour, so only the lines show).
bool linhaEntre(const QImage& img, const Grelha& g, int r, int c, bool direita) {
  const QRect a = g.cellRect(r, c);
  const QPoint p = direita ? QPoint(a.right(), a.center().y()) : QPoint(a.center().x(), a.bottom());
  return img.pixelColor(p) == QColor(255, 0, 0);
}

// One grid, every mode: which cells merge, and the painter draws the same blocks.
TEST(GrelhaFusao, MergeModesTable) {
  const std::vector<QStringList> textos = {
      {"X", "X", "Y", "Y"},
      {"P", "P", "P", "Q"},
      {"P", "K", "K", "Q"},
      {"Z", "K", "K", "Q"},
      {"", "", "W", "W"},  // empty cells never merge
      {"R", "R", "S", "S"},  // MergeRow off
  };
  struct Caso {
    int modo;
    std::vector<QRect> blocos;
  };
  const std::vector<Caso> casos = {
      {0, {}},
      // Free: runs across, blocks where the runs of neighbouring rows match.
      {1, {bloco(0, 0, 0, 1), bloco(0, 0, 2, 3), bloco(1, 1, 0, 2), bloco(2, 3, 1, 2), bloco(1, 3, 3, 3),
           bloco(4, 4, 2, 3)}},
      // Rows restricted: row 1 merges only under row 0's X X; K K and W W have no run above.
      {2, {bloco(0, 0, 0, 1), bloco(0, 0, 2, 3), bloco(1, 1, 0, 1), bloco(2, 3, 1, 1), bloco(2, 3, 2, 2),
           bloco(1, 3, 3, 3)}},
      // Columns restricted: P over Z stops K merging down, and so Q.
      {3, {bloco(0, 0, 0, 1), bloco(0, 0, 2, 3), bloco(1, 1, 0, 2), bloco(2, 2, 1, 2), bloco(3, 3, 1, 2),
           bloco(4, 4, 2, 3)}},
      {4, {bloco(0, 0, 0, 1), bloco(0, 0, 2, 3), bloco(1, 1, 0, 1)}},
  };
  Grelha g;
  g.resize(400, 200);
  g.setFixedRows(0);
  g.setFixedCols(0);
  g.setRows(int(textos.size()));
  g.setCols(4);
  g.setBackColor(kBranco);
  g.setForeColor(kBranco);
  g.setGridColor(kLinha);
  g.setHighLight(0);
  for (int r = 0; r < g.Rows(); ++r) {
    g.setMergeRow(r, r != 5);
    for (int c = 0; c < 4; ++c) g.setTextMatrix(r, c, textos[size_t(r)][c]);
  }
  for (int c = 0; c < 4; ++c) g.setMergeCol(c, true);
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.modo);
    g.setMergeCells(k.modo);
    EXPECT_EQ(blocos(g), esperado(k.blocos));
    const QImage img = g.viewport()->grab().toImage();
    for (int r = 0; r < g.Rows(); ++r)
      for (int c = 0; c < 4; ++c) {
        const QRect a = g.AreaFundida(r, c);
        if (c + 1 < 4) {
          EXPECT_EQ(linhaEntre(img, g, r, c, true), !a.contains(c + 1, r)) << r << "," << c;
        }
        if (r + 1 < g.Rows()) {
          EXPECT_EQ(linhaEntre(img, g, r, c, false), !a.contains(c, r + 1)) << r << "," << c;
        }
      }
  }
  g.setMergeCells(7);  // no such mode: never
  EXPECT_EQ(g.MergeCells(), 0);
  EXPECT_TRUE(g.AreaFundida(6, 0).isEmpty());
  EXPECT_TRUE(g.AreaFundida(0, -1).isEmpty());
  EXPECT_EQ(g.AreaFundida(0, 0), QRect(0, 0, 1, 1));
}

// Two header rows over eleven columns: the groups in row 0, the year in column 0 over both.
void cabecasDoResumo(Grelha& g) {
  const char* const topo[] = {"Ano", "Receitas", "Receitas", "Receitas", "Despesas", "Despesas", "Despesas",
                              "Resultados", "Resultados", "Resultados", "Resultados"};
  const char* const titulos[] = {"Ano", "Total do Ano", "%", "Soma", "Total do Ano", "%", "Soma",
                                 "Resultado-Ano", "%", "Soma", "Saldo"};
  const int larguras[] = {1000, 1200, 600, 1200, 1200, 600, 1200, 1200, 600, 1200, 1200};
  g.setCols(11);
  g.setFixedCols(0);
  g.setRows(2);
  g.setFixedRows(2);
  for (int c = 0; c < 11; ++c) {
    g.setTextMatrix(0, c, topo[c]);
    g.setTextMatrix(1, c, titulos[c]);
    g.setColWidth(c, larguras[c]);
    for (int r = 0; r < 2; ++r) {
      g.setRow(r);
      g.setCol(c);
      g.setCellAlignment(plat::flexAlignCenterCenter);
    }
  }
  g.setMergeCells(3);
  g.setMergeRow(0, true);
  g.setMergeCol(0, true);
}

// Merging restricted to columns on these heads looks as free merging does.
TEST(GrelhaFusao, SummaryHeadsRestrictedToColumns) {
  Grelha g;
  g.resize(800, 120);
  cabecasDoResumo(g);
  g.AddItem("2023\t1.000,00\t50 %\t1.000,00");
  g.AddItem("2024\t1.000,00\t50 %\t2.000,00");  // equal texts in data rows stay apart
  EXPECT_EQ(g.AreaFundida(0, 0), bloco(0, 1, 0, 0));
  EXPECT_EQ(g.AreaFundida(1, 0), bloco(0, 1, 0, 0));
  EXPECT_EQ(g.AreaFundida(0, 2), bloco(0, 0, 1, 3));
  EXPECT_EQ(g.AreaFundida(0, 4), bloco(0, 0, 4, 6));
  EXPECT_EQ(g.AreaFundida(0, 10), bloco(0, 0, 7, 10));
  EXPECT_EQ(g.AreaFundida(1, 2), bloco(1, 1, 2, 2));
  EXPECT_EQ(g.AreaFundida(3, 1), bloco(3, 3, 1, 1));
  // Room for the group caption: its three columns less the line and the margins.
  EXPECT_EQ(g.TextWidth(0, 2), (1200 + 600 + 1200) / 15 - 5);
  EXPECT_EQ(g.TextHeight(1, 0), 2 * 16 - 1);
  QStringList modo3;
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < 11; ++c) {
      const QRect a = g.AreaFundida(r, c);
      modo3 << QStringLiteral("%1,%2,%3,%4").arg(a.left()).arg(a.top()).arg(a.right()).arg(a.bottom());
    }
  g.setMergeCells(1);
  QStringList modo1;
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < 11; ++c) {
      const QRect a = g.AreaFundida(r, c);
      modo1 << QStringLiteral("%1,%2,%3,%4").arg(a.left()).arg(a.top()).arg(a.right()).arg(a.bottom());
    }
  EXPECT_EQ(modo3, modo1);
}

TEST(GrelhaLinhas, BreaksAtCarriageReturnsAndLineFeeds) {
  const std::vector<std::pair<QString, QStringList>> casos = {
      {"uma", {"uma"}},
      {"", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"fim\r\n", {"fim", ""}},
  };
  for (const auto& [texto, linhas] : casos) EXPECT_EQ(Grelha::LinhasDoTexto(texto), linhas) << texto.toStdString();
}

// Rows of dark pixels, counted as bands, inside a rectangle of an image.
int bandasEscuras(const QImage& img, const QRect& r) {
  int bandas = 0;
  bool antes = false;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    bool escura = false;
    for (int x = r.left(); x <= r.right() && !escura; ++x) escura = qGray(img.pixel(x, y)) < 128;
    if (escura && !antes) ++bandas;
    antes = escura;
  }
  return bandas;
}

TEST(GrelhaLinhas, CellShowsEachLineAndIsMeasuredByItsWidest) {
  Grelha g;
  g.resize(400, 200);
  g.setFixedRows(0);
  g.setFixedCols(0);
  g.setCols(2);
  g.setRows(3);
  g.setColWidth(0, 1500);  // 100 px
  g.setBackColor(kBranco);
  g.setForeColor(0);
  g.setGridColor(kBranco);
  g.setHighLight(0);
  const QString tres = QStringLiteral("Conta\r\nBanco\nCaixa");
  g.setTextMatrix(0, 0, tres);
  g.setRowHeight(0, 3 * 240);
  g.setTextMatrix(1, 0, tres);  // a row of one line's height shows what fits
  const QImage img = g.viewport()->grab().toImage();
  EXPECT_EQ(bandasEscuras(img, g.cellRect(0, 0)), 3);
  EXPECT_LE(bandasEscuras(img, g.cellRect(1, 0)), 2);
  EXPECT_EQ(bandasEscuras(img, g.cellRect(2, 0)), 0);  // clipped to its own cell

  // Three lines whose whole string would not fit the column: each line does, so the font
  // stays; a line that does not fit makes the font smaller until it does.
  const QFontMetricsF fm(g.font(), g.viewport());
  ASSERT_GT(fm.horizontalAdvance(tres), g.TextWidth(0, 0));
  EXPECT_EQ(g.FonteTexto(0, 0), g.font());
  // Still too wide at the smallest readable size: that line shows cut with "…".
  g.setTextMatrix(0, 0, QStringLiteral("Conta\r\nUma designação muito comprida\r\nCaixa"));
  const QFont menor = g.FonteTexto(0, 0);
  EXPECT_LT(menor.pointSizeF(), g.font().pointSizeF());
  const QStringList mostradas = g.TextoMostrado(0, 0).split(u'\n');
  ASSERT_EQ(mostradas.size(), 3);
  EXPECT_EQ(mostradas[0], QStringLiteral("Conta"));
  EXPECT_TRUE(mostradas[1].startsWith(QStringLiteral("Uma ")) && mostradas[1].endsWith(u'…'));
  EXPECT_LE(QFontMetricsF(menor, g.viewport()).horizontalAdvance(mostradas[1]), g.TextWidth(0, 0));
  EXPECT_EQ(g.TextHeight(0, 0), 3 * 16 - 1);
}

// A look: two-level merged heads over data, one cell of three lines.
TEST(GrelhaLinhas, LookOfMergedHeadsAndLines) {
  Grelha g;
  g.resize(800, 160);
  cabecasDoResumo(g);
  g.AddItem("2023\t1.000,00\t50 %\t1.000,00\t800,00\t40 %\t800,00\t200,00\t20 %\t200,00\t1.200,00");
  g.AddItem("Notas\tPrimeira linha\r\nSegunda linha\r\nTerceira");
  g.setRowHeight(3, 3 * 240);
  g.setColWidth(1, 1500);
  const QImage img = g.grab().toImage();
  if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty())
    img.save(QDir(dir).filePath("grelha_cabecas_linhas.png"));
  EXPECT_EQ(bandasEscuras(g.viewport()->grab().toImage(), g.cellRect(3, 1).adjusted(2, 0, -2, -1)), 3);
  // Every line of every cell fits its room, across and down.
  for (int r = 0; r < g.Rows(); ++r)
    for (int c = 0; c < g.Cols(); ++c) {
      const QFontMetricsF m(g.FonteTexto(r, c), g.viewport());
      const QStringList linhas = Grelha::LinhasDoTexto(g.TextMatrix(r, c));
      for (const QString& l : linhas)
        EXPECT_LE(m.horizontalAdvance(l), g.TextWidth(r, c)) << r << "," << c << " " << l.toStdString();
      const QRectF precisa = m.boundingRect(QRectF(0, 0, g.TextWidth(r, c), 1e5), 0, linhas.join(u'\n'));
      EXPECT_LE(precisa.height(), g.TextHeight(r, c)) << r << "," << c;
    }
}

// A text made smaller to fit its cell stops at letters still readable on the screen; what
// is then too long shows cut with "…", and whole in the cell's tooltip.
TEST(GrelhaLinhas, ShrinkStopsAtAReadableSizeThenCutsWithAnEllipsis) {
  Grelha g;
  g.resize(400, 120);
  g.setFixedRows(0);
  g.setFixedCols(0);
  g.setCols(2);
  g.setRows(2);
  const QString texto = QStringLiteral("Transferência Bancária");
  struct Caso {
    int larguraTwips;
    bool inteiro;
  };
  for (const Caso c : {Caso{3000, true}, Caso{1200, false}, Caso{450, false}}) {
    SCOPED_TRACE(c.larguraTwips);
    g.setColWidth(0, c.larguraTwips);
    g.setTextMatrix(0, 0, texto);
    const QFont f = g.FonteTexto(0, 0);
    const double pixeis = f.pointSizeF() * g.viewport()->logicalDpiY() / 72.0 * (f.stretch() > 0 ? f.stretch() : 100) / 100.0;
    EXPECT_GE(pixeis, plat::kMenorPixeisLegiveis - 0.01);
    const QString mostrado = g.TextoMostrado(0, 0);
    EXPECT_EQ(mostrado == texto, c.inteiro) << mostrado.toStdString();
    if (!c.inteiro) {
      EXPECT_TRUE(mostrado.endsWith(u'…')) << mostrado.toStdString();
    }
    EXPECT_LE(QFontMetricsF(f, g.viewport()).horizontalAdvance(mostrado), g.TextWidth(0, 0) + 0.01);
  }
}

}  // namespace grelha_fusao_test
