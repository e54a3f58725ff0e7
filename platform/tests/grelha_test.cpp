#include <gtest/gtest.h>

#include <numeric>

#include <QSignalSpy>
#include <QTest>

#include "platform/colors.h"
#include "platform/grelha.h"
#include "platform/testsupport/testsupport.h"

namespace grelha_test {

using plat::Grelha;

// A grid with one fixed row, no fixed column; column 0 holds a row id, the key columns
// follow. Returns the ids top to bottom after the sort.
struct CasoOrdem {
  const char* nome;
  std::vector<std::vector<QString>> linhas;  // key cells per row; id = position + 1
  int col, colSel, modo;
  std::vector<int> esperado;
};

QStringList ids(const Grelha& g) {
  QStringList out;
  for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, 0);
  return out;
}

Grelha* grelhaCom(const std::vector<std::vector<QString>>& linhas) {
  auto* g = new Grelha;
  g->setFixedCols(0);
  g->setCols(int(linhas.at(0).size()) + 1);
  g->setRows(1);
  for (size_t i = 0; i < linhas.size(); ++i) {
    QString item = QString::number(i + 1);
    for (const QString& k : linhas[i]) item += u'\t' + k;
    g->AddItem(item);
  }
  return g;
}

TEST(GrelhaSort, KeysOrderTable) {
  const std::vector<CasoOrdem> casos = {
      {"numbers by value, empty first, text after numbers",
       {{"10"}, {"9"}, {"1.234,50"}, {"-3"}, {"abc"}, {""}, {"0,5"}},
       1, 1, plat::flexSortGenericAscending, {6, 4, 7, 2, 1, 3, 5}},
      {"generic text ignores case; equal keys keep their order",
       {{"bento"}, {"Bruno"}, {"ana"}, {"Ana"}, {"Carla"}},
       1, 1, plat::flexSortGenericAscending, {3, 4, 1, 2, 5}},
      {"accented letters sort with their base letter",
       {{"Bruno"}, {QString::fromUtf8("Álvaro")}, {"Carla"}, {"Ana"}},
       1, 1, plat::flexSortGenericAscending, {2, 4, 1, 3}},
      {"descending keeps ties in their order",
       {{"b"}, {"a"}, {"B"}, {"c"}},
       1, 1, plat::flexSortGenericDescending, {4, 1, 3, 2}},
      {"descending numbers",
       {{"2"}, {"10"}, {"1,5"}},
       1, 1, plat::flexSortGenericDescending, {2, 1, 3}},
      {"a range of key columns, left to right",
       {{"x", "2"}, {"y", "1"}, {"x", "10"}, {"x", "1"}},
       1, 2, plat::flexSortGenericAscending, {4, 1, 3, 2}},
      {"ColSel before Col: the same range",
       {{"x", "2"}, {"y", "1"}, {"x", "10"}, {"x", "1"}},
       2, 1, plat::flexSortGenericAscending, {4, 1, 3, 2}},
      {"columns past ColSel are no keys",
       {{"x", "2"}, {"x", "1"}},
       1, 1, plat::flexSortGenericAscending, {1, 2}},
      {"case-sensitive text by character codes: amounts by their characters",
       {{"9,00"}, {"10,00"}, {"b"}, {"B"}, {"a"}},
       1, 1, plat::flexSortStringAscending, {2, 1, 4, 5, 3}},
      {"case-sensitive descending",
       {{"a"}, {"B"}, {"b"}},
       1, 1, plat::flexSortStringDescending, {3, 1, 2}},
      {"numeric: text that is no number counts 0",
       {{"5"}, {"x"}, {"-1"}},
       1, 1, plat::flexSortNumericAscending, {3, 2, 1}},
  };
  for (const CasoOrdem& c : casos) {
    SCOPED_TRACE(c.nome);
    std::unique_ptr<Grelha> g(grelhaCom(c.linhas));
    g->setCol(c.col);
    g->setColSel(c.colSel);
    g->setSort(c.modo);
    QStringList esperado;
    for (int id : c.esperado) esperado << QString::number(id);
    EXPECT_EQ(ids(*g), esperado);
    EXPECT_EQ(g->Sort(), 0);
  }
}

TEST(GrelhaSort, HiddenKeyColumnAndWholeRowsMove) {
  // Column 2 shows a date; the hidden column 3 holds its day serial, the real key.
  std::unique_ptr<Grelha> g(grelhaCom({{"c", "05-01-2024", "45296"},
                                      {"a", "31-12-2023", "45291"},
                                      {"b", "01-02-2024", "45323"}}));
  g->setColWidth(3, 0);
  g->setRowHeight(1, 500);  // row of id 1
  for (int r = 1; r <= 3; ++r) g->setRowData(r, 100 + r);
  g->setRow(1);
  g->setCol(1);
  g->setCellBackColor(0x0000FF);
  g->setCellFontBold(true);
  g->setCol(3);
  g->setSort(plat::flexSortGenericAscending);
  EXPECT_EQ(ids(*g), (QStringList{"2", "1", "3"}));
  EXPECT_EQ(g->TextMatrix(2, 2), "05-01-2024");
  // Formats, heights and row data went with their row.
  EXPECT_EQ(g->RowData(1), 102);
  EXPECT_EQ(g->RowData(2), 101);
  EXPECT_EQ(g->RowData(3), 103);
  EXPECT_EQ(g->RowData(4), 0);  // no such row
  EXPECT_EQ(g->RowHeight(2), 500);
  EXPECT_EQ(g->RowHeight(1), 240);
  g->setRow(2);
  g->setCol(1);
  EXPECT_EQ(g->CellBackColor(), 0x0000FFu);
  EXPECT_TRUE(g->CellFontBold());
  g->setRow(1);
  EXPECT_EQ(g->CellBackColor(), 0u);
  EXPECT_FALSE(g->CellFontBold());
  // The header row never moves.
  EXPECT_EQ(g->ColWidth(3), 0);
  // Row data moves with removed and inserted rows too; a new row has none.
  g->RemoveItem(1);
  EXPECT_EQ(g->RowData(1), 101);
  EXPECT_EQ(g->RowData(2), 103);
  g->AddItem(QStringLiteral("d"), 1);
  EXPECT_EQ(g->RowData(1), 0);
  EXPECT_EQ(g->RowData(2), 101);
}

TEST(GrelhaSort, SelectedRowRangeOnlyAndNothingToSort) {
  std::unique_ptr<Grelha> g(grelhaCom({{"d"}, {"c"}, {"b"}, {"a"}}));
  g->setTextMatrix(0, 1, "zz header");
  g->setCol(1);
  g->setRow(2);
  g->setRowSel(3);
  g->setSort(plat::flexSortGenericAscending);
  EXPECT_EQ(ids(*g), (QStringList{"1", "3", "2", "4"}));
  EXPECT_EQ(g->TextMatrix(0, 1), "zz header");

  Grelha so;  // header only, or a bad mode: nothing happens
  so.setRows(1);
  so.setSort(plat::flexSortGenericAscending);
  g->setRow(1);
  g->setSort(42);
  EXPECT_EQ(ids(*g), (QStringList{"1", "3", "2", "4"}));
}

TEST(Grelha, DefaultsAndIndicesOutOfRange) {
  Grelha g;
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.Cols(), 2);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_EQ(g.FixedCols(), 1);
  g.setTextMatrix(5, 0, "x");
  g.setTextMatrix(-1, 0, "x");
  g.setTextMatrix(0, 9, "x");
  EXPECT_EQ(g.TextMatrix(5, 0), "");
  EXPECT_EQ(g.TextMatrix(-1, -1), "");
  g.setRow(99);
  g.setCol(-4);
  EXPECT_EQ(g.Row(), 0);
  EXPECT_EQ(g.Col(), 0);
  EXPECT_EQ(g.ColWidth(7), 0);
  EXPECT_EQ(g.RowHeight(7), 0);
  g.setColWidth(7, 100);
  g.setRowHeight(-5, 100);
  g.setMergeRow(9, true);
  EXPECT_FALSE(g.MergeRow(9));
  g.RemoveItem(0);   // fixed row: ignored
  g.RemoveItem(12);
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_TRUE(g.cellRect(9, 9).isNull());
  g.setRows(0);
  g.setCols(0);
  g.setSort(1);
  g.setCellBackColor(5);
  EXPECT_EQ(g.Text(), "");
  EXPECT_EQ(g.FixedRows(), 0);
}

TEST(Grelha, ShapeAddRemoveAndClear) {
  Grelha g;
  g.setFixedCols(0);
  g.setCols(3);
  g.setRows(1);
  g.setTextMatrix(0, 0, "Cod");
  g.AddItem("1\tum\tx\textra ignored");
  g.AddItem("2\tdois");
  g.AddItem("0\tzero", 1);  // inserted before row 1
  ASSERT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.TextMatrix(1, 1), "zero");
  EXPECT_EQ(g.TextMatrix(2, 2), "x");
  EXPECT_EQ(g.TextMatrix(3, 2), "");
  g.RemoveItem(2);
  EXPECT_EQ(g.Rows(), 3);
  EXPECT_EQ(g.TextMatrix(2, 1), "dois");

  g.setCols(2);  // cells of the kept columns stay
  EXPECT_EQ(g.TextMatrix(2, 1), "dois");
  g.setCols(4);
  EXPECT_EQ(g.TextMatrix(2, 1), "dois");
  EXPECT_EQ(g.TextMatrix(2, 3), "");
  g.setRows(2);
  EXPECT_EQ(g.TextMatrix(1, 1), "zero");
  EXPECT_EQ(g.TextMatrix(2, 1), "");

  g.setRow(1);
  g.setCol(1);
  g.setCellBackColor(0xFF);
  g.Clear();
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.TextMatrix(0, 0), "");
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  EXPECT_EQ(g.CellBackColor(), 0u);

  // Two fixed rows on a one-row grid make room for them.
  g.setRows(1);
  g.setFixedRows(2);
  EXPECT_EQ(g.Rows(), 2);
  EXPECT_EQ(g.FixedRows(), 2);
  g.setRows(1);
  EXPECT_EQ(g.FixedRows(), 1);
}

TEST(Grelha, FormatStringCaptionsAndAlignments) {
  Grelha g;
  g.setFixedCols(0);
  g.setColAlignment(0, plat::flexAlignGeneral);
  g.setFormatString(QString::fromUtf8(">N.Reg|^Data|<NºCheque|Data"));
  EXPECT_EQ(g.Cols(), 4);
  EXPECT_EQ(g.TextMatrix(0, 0), "N.Reg");
  EXPECT_EQ(g.TextMatrix(0, 2), QString::fromUtf8("NºCheque"));
  EXPECT_EQ(g.TextMatrix(0, 3), "Data");
  EXPECT_EQ(g.ColAlignment(0), plat::flexAlignRightCenter);
  EXPECT_EQ(g.ColAlignment(1), plat::flexAlignCenterCenter);
  EXPECT_EQ(g.ColAlignment(2), plat::flexAlignLeftCenter);
  EXPECT_EQ(g.ColAlignment(3), plat::flexAlignGeneral);
  EXPECT_GT(g.ColWidth(2), g.ColWidth(3));
  EXPECT_EQ(g.FormatString(), QString::fromUtf8(">N.Reg|^Data|<NºCheque|Data"));
  // The cell's own alignment wins over the column's.
  g.setRow(0);
  g.setCol(0);
  EXPECT_EQ(g.CellAlignment(), plat::flexAlignRightCenter);
  g.setCellAlignment(plat::flexAlignCenterCenter);
  EXPECT_EQ(g.CellAlignment(), plat::flexAlignCenterCenter);
}

TEST(Grelha, SizesHideAndMinimumHeight) {
  Grelha g;
  g.setRows(5);
  EXPECT_EQ(g.RowHeight(1), 240);
  g.setRowHeight(2, 0);
  g.setColWidth(1, 0);
  EXPECT_EQ(g.RowHeight(2), 0);
  EXPECT_TRUE(g.cellRect(2, 0).isEmpty());
  EXPECT_TRUE(g.cellRect(1, 1).isEmpty());
  g.setRowHeightMin(300);
  EXPECT_EQ(g.RowHeight(1), 300);
  EXPECT_EQ(g.RowHeight(2), 0);  // hidden stays hidden
  g.setRowHeight(3, 450);
  EXPECT_EQ(g.RowHeight(3), 450);
  g.setRow(3);
  EXPECT_EQ(g.CellHeight(), 450);
  EXPECT_EQ(g.cellRect(3, 0).height(), 30);
  g.setColWidth(-1, 1500);  // every column
  EXPECT_EQ(g.ColWidth(1), 1500);
  g.setRowHeight(-1, -1);  // every row back to the default
  EXPECT_EQ(g.RowHeight(2), 300);
  g.setColWidth(0, 1000000);
  EXPECT_EQ(g.ColWidth(0), 65535);
}

TEST(Grelha, CellFormatCurrentCellOrSelection) {
  Grelha g;
  g.setFixedCols(0);
  g.setCols(3);
  g.setRows(4);
  g.setRow(1);
  g.setCol(0);
  EXPECT_EQ(g.CellFontName(), g.font().family());
  g.setCellFontName("Verdana");
  g.setCellFontSize(12);
  g.setCellFontItalic(true);
  g.setCellFontUnderline(true);
  g.setCellForeColor(0x800000);
  EXPECT_EQ(g.CellFontName(), "Verdana");
  EXPECT_EQ(g.CellFontSize(), 12.0);
  EXPECT_TRUE(g.CellFontItalic());
  EXPECT_TRUE(g.CellFontUnderline());
  EXPECT_EQ(g.CellForeColor(), 0x800000u);
  g.setCol(1);
  EXPECT_FALSE(g.CellFontItalic());

  // FillStyle 1: the whole selection.
  g.setFillStyle(1);
  g.setRow(1);
  g.setCol(1);
  g.setRowSel(2);
  g.setColSel(2);
  g.setCellBackColor(0xC0C0C0);
  g.setText("s");
  g.setFillStyle(0);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      g.setRow(r);
      g.setCol(c);
      const bool dentro = r >= 1 && r <= 2 && c >= 1;
      EXPECT_EQ(g.CellBackColor(), dentro ? 0xC0C0C0u : 0u) << r << "," << c;
      EXPECT_EQ(g.Text(), dentro ? "s" : "") << r << "," << c;
    }
}

TEST(Grelha, PaintsColoursHiddenColumnsAndMergedCaptions) {
  Grelha g;
  g.resize(400, 200);
  g.setFixedCols(0);
  g.setCols(4);
  g.setRows(3);
  for (int c = 0; c < 4; ++c) g.setColWidth(c, 1200);
  g.setColWidth(1, 0);
  g.setBackColor(0xFFFFFF);
  g.setBackColorFixed(0x00FF00);
  g.setRow(2);
  g.setCol(2);
  g.setCellBackColor(0x0000FF);  // red
  g.setMergeCells(1);
  g.setMergeRow(0, true);
  for (int c = 0; c < 4; ++c) g.setTextMatrix(0, c, c < 3 ? "Grupo" : "Outro");
  g.setRow(1);
  const QImage img = g.viewport()->grab().toImage();
  const QRect red = g.cellRect(2, 2);
  ASSERT_FALSE(red.isEmpty());
  EXPECT_EQ(red.left(), 80);  // column 1 takes no room
  EXPECT_EQ(img.pixelColor(red.topLeft() + QPoint(2, 2)), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(g.cellRect(2, 0).topLeft() + QPoint(2, 2)), QColor(255, 255, 255));
  // Merged captions draw no grid line between the merged cells of row 0.
  const QRect h0 = g.cellRect(0, 0);
  EXPECT_EQ(img.pixelColor(h0.right(), h0.top() + 2), QColor(0, 255, 0));
  const QRect h2 = g.cellRect(0, 2);
  EXPECT_NE(img.pixelColor(h2.right(), h2.top() + 2), QColor(0, 255, 0));
}

TEST(Grelha, TopRowIsLimitedAndScrollIsSignalled) {
  Grelha g;
  g.resize(300, 15 * 16 + 40);
  g.show();
  g.setRows(200);
  QSignalSpy scroll(&g, &Grelha::Scroll);
  g.setTopRow(50);
  EXPECT_EQ(g.TopRow(), 50);
  EXPECT_GE(scroll.count(), 1);
  EXPECT_EQ(g.cellRect(50, 1).top(), g.cellRect(0, 1).bottom() + 1);
  g.setTopRow(100000);
  EXPECT_LT(g.TopRow(), 199);
  EXPECT_GT(g.TopRow(), 150);
  g.setTopRow(0);  // a fixed row cannot be the top row
  EXPECT_EQ(g.TopRow(), 1);
}

TEST(Grelha, CellLeftAndTopPlaceAnEditorOverTheCurrentCell) {
  Grelha g;
  g.resize(400, 200);
  g.setRows(50);
  g.setCols(6);
  g.setColWidth(-1, 1500);  // 100 pixels
  g.setRowHeight(-1, 300);  // 20 pixels
  g.show();
  const QPoint vp = g.viewport()->geometry().topLeft();  // inside the grid's frame
  g.setRow(3);
  g.setCol(2);
  EXPECT_EQ(g.CellLeft(), vp.x() * 15 + 3000);
  EXPECT_EQ(g.CellTop(), vp.y() * 15 + 900);
  // An editor at the grid's place plus these covers the cell as painted.
  const QRect cell = g.cellRect(3, 2);
  EXPECT_EQ(QPoint(g.CellLeft() / 15, g.CellTop() / 15), g.viewport()->mapTo(&g, cell.topLeft()));
  g.setTopRow(3);  // scrolled: the fixed row stays above
  EXPECT_EQ(g.CellTop(), vp.y() * 15 + 300);
  g.setColWidth(2, 0);
  EXPECT_EQ(g.CellLeft(), 0);
  EXPECT_EQ(g.CellTop(), 0);
}

TEST(Grelha, MouseAndKeys) {
  Grelha g;
  g.resize(400, 300);
  g.setFixedCols(0);
  g.setCols(3);
  g.setRows(10);
  g.show();
  QSignalSpy click(&g, &Grelha::Click);
  QSignalSpy down(&g, &Grelha::MouseDown);
  QSignalSpy enter(&g, &Grelha::EnterCell);
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(3, 1).center());
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(click.count(), 1);
  EXPECT_EQ(enter.count(), 1);
  ASSERT_EQ(down.count(), 1);
  EXPECT_EQ(down.at(0).at(0).toInt(), 1);
  // A press on the header row: MouseRow tells, the current cell stays.
  QTest::mouseClick(g.viewport(), Qt::RightButton, {}, g.cellRect(0, 2).center());
  EXPECT_EQ(g.MouseRow(), 0);
  EXPECT_EQ(g.MouseCol(), 2);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(down.at(1).at(0).toInt(), 2);

  QTest::keyClick(&g, Qt::Key_Down);
  EXPECT_EQ(g.Row(), 4);
  qint16 pressed = 0;
  QObject::connect(&g, &Grelha::KeyPress, [&](qint16& k) { pressed = k; });
  QTest::keyClick(&g, Qt::Key_B);
  EXPECT_EQ(pressed, 'b');
  // A KeyDown handler that zeroes the code keeps the grid from moving.
  QObject::connect(&g, &Grelha::KeyDown, [](qint16& k, qint16) {
    if (k == 40) k = 0;
  });
  QTest::keyClick(&g, Qt::Key_Down);
  EXPECT_EQ(g.Row(), 4);
  QTest::keyClick(&g, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(g.Row(), 4);
  EXPECT_EQ(g.RowSel(), 3);
}

// Row texts share one block per row: whatever the mix of lengths, empty cells and
// characters beyond Latin-1, every cell reads back as set, and its neighbours stay.
TEST(GrelhaTextos, SetLinhaAndCellEditsKeepEveryCell) {
  const QString longo(70000, u'x');  // offsets past 16 bits
  const std::vector<QStringList> casos = {
      {"1", "", "Conta de água", "", "€ 12,50", "último"},
      {"", "", "", "", "", ""},
      {"2", QString::fromUtf16(u"漢字"), "", longo, "a", ""},
      {"só uma"},
  };
  Grelha g;
  g.setFixedCols(0);
  g.setCols(6);
  g.setRows(int(casos.size()) + 1);
  g.setRow(1);
  g.setCol(2);
  g.setCellBackColor(0xFF);  // formats are not touched by the texts
  plat::LinhaGrelha linha;  // one buffer for every row
  for (size_t i = 0; i < casos.size(); ++i) {
    linha.limpar();
    for (const QString& t : casos[i]) linha.celula(QStringView(t));
    g.setLinha(int(i) + 1, linha);
  }
  for (size_t i = 0; i < casos.size(); ++i)
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(g.TextMatrix(int(i) + 1, c), c < casos[i].size() ? casos[i][c] : QString()) << i << "," << c;
  EXPECT_EQ(g.CellBackColor(), 0xFFu);

  // A line longer than the grid is cut at Cols; a whole row replaces the one before it.
  linha.limpar();
  for (int c = 0; c < 8; ++c) linha.celula(QLatin1StringView("c"));
  g.setLinha(4, linha);
  EXPECT_EQ(g.TextMatrix(4, 5), "c");
  EXPECT_EQ(g.TextMatrix(4, 6), "");
  g.setLinha(99, linha);  // no such row
  g.setLinha(-1, linha);

  // Editing one cell: longer, shorter, empty, wider characters and back.
  struct Passo {
    int col;
    QString texto;
  };
  const std::vector<Passo> passos = {{2, "muito mais comprido do que era"}, {2, "c"}, {0, ""}, {5, "Ω"},
                                     {3, longo + "!"}, {5, "fim"}, {5, ""}, {4, ""}};
  QStringList esperado = casos[0];
  for (const Passo& p : passos) {
    g.setTextMatrix(1, p.col, p.texto);
    esperado[p.col] = p.texto;
    for (int c = 0; c < 6; ++c) ASSERT_EQ(g.TextMatrix(1, c), esperado[c]) << p.col << " " << c;
  }
  // The current cell's text and the selection with FillStyle 1 go through the same store.
  g.setRow(2);
  g.setCol(1);
  g.setRowSel(3);
  g.setColSel(2);
  g.setFillStyle(1);
  g.setText("é");
  EXPECT_EQ(g.TextMatrix(2, 1), "é");
  EXPECT_EQ(g.TextMatrix(3, 2), "é");
  EXPECT_EQ(g.TextMatrix(3, 3), longo);
}

TEST(GrelhaTextos, GrowingAndShrinkingRowsAndColumns) {
  Grelha g;
  g.setFixedCols(0);
  g.setCols(4);
  g.setRows(1000);
  for (int r = 0; r < 1000; ++r) g.setTextMatrix(r, r % 4, QString::number(r));
  g.setRow(999);
  g.setCol(3);
  g.setCellBackColor(0xFF00);
  g.setRows(10);
  g.setRows(1000);  // the rows that come back are empty and unformatted
  EXPECT_EQ(g.TextMatrix(9, 1), "9");
  EXPECT_EQ(g.TextMatrix(999, 3), "");
  g.setRow(999);
  g.setCol(3);
  EXPECT_EQ(g.CellBackColor(), 0u);

  // Columns that go take their texts and formats; they come back empty.
  g.setTextMatrix(5, 3, "tres");
  g.setTextMatrix(5, 1, "um");
  g.setRow(5);
  g.setCol(3);
  g.setCellBackColor(0xFF);
  g.setCol(1);
  g.setCellBackColor(0xFF0000);
  g.setCols(2);
  g.setCols(4);
  EXPECT_EQ(g.TextMatrix(5, 1), "um");
  EXPECT_EQ(g.TextMatrix(5, 3), "");
  EXPECT_EQ(g.CellBackColor(), 0xFF0000u);
  g.setCol(3);
  EXPECT_EQ(g.CellBackColor(), 0u);
}

// Rows set whole, some with characters beyond Latin-1, sort with their texts and formats.
TEST(GrelhaTextos, SortMovesRowsSetWhole) {
  Grelha g;
  g.setFixedCols(0);
  g.setCols(3);
  g.setRows(5);
  const std::vector<QStringList> linhas = {{"1", "30", "três €"}, {"2", "4", "quatro"}, {"3", "", "nada"}, {"4", "100", "cem Ω"}};
  plat::LinhaGrelha l;
  for (size_t i = 0; i < linhas.size(); ++i) {
    l.limpar();
    for (const QString& t : linhas[i]) l.celula(QStringView(t));
    g.setLinha(int(i) + 1, l);
  }
  g.setRow(4);
  g.setCol(2);
  g.setCellBackColor(0xFF);
  g.setRow(1);
  g.setCol(1);
  g.setSort(plat::flexSortGenericAscending);
  const std::vector<int> ordem = {3, 2, 1, 4};  // empty, then by value
  for (size_t i = 0; i < ordem.size(); ++i)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(g.TextMatrix(int(i) + 1, c), linhas[size_t(ordem[i] - 1)][c]);
  g.setRow(4);
  g.setCol(2);
  EXPECT_EQ(g.CellBackColor(), 0xFFu);
}

// Rows a source makes when read: only the rows read are made, and they read as if set; an
// edit keeps the row's other cells; a sort, an added or removed row store them first; Rows
// cuts the source and Clear drops it.
TEST(GrelhaTextos, RowsMadeWhenRead) {
  Grelha g;
  g.setFixedCols(0);
  g.setCols(3);
  g.setRows(1);
  g.setTextMatrix(0, 0, "titulo");
  g.setRows(2001);
  std::vector<int> feitas;
  g.setFonteLinhas(1, 2000, [&](int r, plat::LinhaGrelha& l) {
    feitas.push_back(r);
    l.celula(QString::number(3000 - r));  // descending keys
    l.celula(QStringLiteral("linha %1 ç").arg(r));
    if (r % 2) l.celula(QString::fromUtf16(u"Ω"));
  });
  EXPECT_TRUE(feitas.empty());
  EXPECT_EQ(g.TextMatrix(0, 0), "titulo");  // outside the source
  EXPECT_EQ(g.TextMatrix(7, 1), "linha 7 ç");
  EXPECT_EQ(g.TextMatrix(7, 2), QString::fromUtf16(u"Ω"));
  EXPECT_EQ(g.TextMatrix(8, 2), "");
  EXPECT_EQ(g.TextMatrix(7, 0), "2993");
  EXPECT_EQ(feitas, (std::vector<int>{7, 8}));  // a row read again is not made again

  g.setTextMatrix(9, 2, "novo");
  EXPECT_EQ(g.TextMatrix(9, 0), "2991");
  EXPECT_EQ(g.TextMatrix(9, 1), "linha 9 ç");
  EXPECT_EQ(g.TextMatrix(9, 2), "novo");
  plat::LinhaGrelha l;
  l.celula(QStringLiteral("5000"));
  g.setLinha(10, l);
  EXPECT_EQ(g.TextMatrix(10, 0), "5000");
  EXPECT_EQ(g.TextMatrix(10, 1), "");

  // The ascending sort reverses the rows, every one made from the source first.
  g.setRow(1);
  g.setCol(0);
  g.setSort(plat::flexSortNumericAscending);
  EXPECT_EQ(g.TextMatrix(1, 1), "linha 2000 ç");
  EXPECT_EQ(g.TextMatrix(1999, 0), "2999");
  EXPECT_EQ(g.TextMatrix(2000, 0), "5000");
  EXPECT_EQ(g.TextMatrix(1991, 2), "novo");
  EXPECT_EQ(g.TextMatrix(0, 0), "titulo");
  feitas.clear();
  g.setRows(2);
  EXPECT_EQ(g.TextMatrix(1, 1), "linha 2000 ç");  // stored by the sort
  EXPECT_TRUE(feitas.empty());

  // Cut by Rows: rows that come back are empty; Clear drops the source.
  g.setRows(101);
  g.setFonteLinhas(1, 100, [](int r, plat::LinhaGrelha& l) { l.celula(QString::number(r)); });
  g.setRows(51);
  g.setRows(101);
  EXPECT_EQ(g.TextMatrix(50, 0), "50");
  EXPECT_EQ(g.TextMatrix(60, 0), "");
  g.AddItem("fim");
  EXPECT_EQ(g.TextMatrix(49, 0), "49");
  EXPECT_EQ(g.TextMatrix(101, 0), "fim");
  g.setFonteLinhas(1, 100, [](int r, plat::LinhaGrelha& l) { l.celula(QString::number(-r)); });
  EXPECT_EQ(g.TextMatrix(3, 0), "3");  // a stored row keeps its texts
  g.setRows(201);
  g.setFonteLinhas(150, 1000, [](int r, plat::LinhaGrelha& l) { l.celula(QString::number(-r)); });
  EXPECT_EQ(g.TextMatrix(200, 0), "-200");  // cut at the last row
  g.Clear();
  EXPECT_EQ(g.TextMatrix(200, 0), "");
  EXPECT_EQ(g.TextMatrix(3, 0), "");
}

// A source object that keeps its rows as values: the cells' colours come from it (a colour
// set on a cell comes first), a sort of all its rows is its own and moves the rows' RowData
// and formats with them, and a sort it cannot do, or of rows with texts of their own, sorts
// the texts. Stored rows keep the source's colours.
class FonteValores : public plat::FonteLinhas {
 public:
  std::vector<int> valores;  // row r shows valores[r - 1]
  int ordenacoes = 0;
  void linha(int r, plat::LinhaGrelha& l) const override {
    l.celula(QString::number(valores[size_t(r - 1)]));
    l.celula(QStringLiteral("x"));
  }
  quint32 corFundo(int r, int c) const override { return c == 1 && valores[size_t(r - 1)] % 2 ? 0xFF : 0; }
  bool ordenar(int c0, int, int modo, std::vector<int>& ordem) override {
    if (c0 != 0 || modo != plat::flexSortGenericAscending) return false;
    ++ordenacoes;
    ordem.resize(valores.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return valores[size_t(a)] < valores[size_t(b)]; });
    std::vector<int> v;
    for (int i : ordem) v.push_back(valores[size_t(i)]);
    valores = v;
    return true;
  }
};

TEST(GrelhaTextos, ASourceOfValuesColoursAndSortsItsRows) {
  Grelha g;
  g.setFixedCols(0);
  g.setCols(2);
  g.setRows(5);
  auto fonte = std::make_shared<FonteValores>();
  fonte->valores = {30, 11, 20, 5};
  g.setFonte(1, 4, fonte);
  for (int r = 1; r <= 4; ++r) g.setRowData(r, 100 + r);
  EXPECT_EQ(g.Fonte(), fonte.get());
  auto coluna = [&](int c) {
    QStringList s;
    for (int r = 1; r < g.Rows(); ++r) s << g.TextMatrix(r, c);
    return s;
  };
  auto cor = [&](int r, int c) {
    g.setRow(r);
    g.setCol(c);
    return g.CellBackColor();
  };
  EXPECT_EQ(cor(2, 1), 0xFFu);
  EXPECT_EQ(cor(2, 0), 0u);
  EXPECT_EQ(cor(1, 1), 0u);
  g.setRow(1);
  g.setCol(0);
  g.setCellBackColor(0xFF00);  // the cell's own format moves with its row

  g.setRow(1);
  g.setCol(0);
  g.setColSel(1);
  g.setSort(plat::flexSortGenericAscending);
  EXPECT_EQ(fonte->ordenacoes, 1);
  EXPECT_EQ(coluna(0), (QStringList{"5", "11", "20", "30"}));
  EXPECT_EQ(g.RowData(1), 104);
  EXPECT_EQ(g.RowData(4), 101);
  EXPECT_EQ(cor(4, 0), 0xFF00u);
  EXPECT_EQ(cor(1, 1), 0xFFu);
  EXPECT_EQ(cor(3, 1), 0u);
  EXPECT_FALSE(g.TextosProprios(1));

  // Descending is not the source's: the texts sort, the rows stored with their colours.
  g.setRow(1);
  g.setCol(0);
  g.setColSel(0);
  g.setSort(plat::flexSortGenericDescending);
  EXPECT_EQ(fonte->ordenacoes, 1);
  EXPECT_EQ(g.Fonte(), nullptr);
  EXPECT_EQ(coluna(0), (QStringList{"30", "20", "11", "5"}));
  EXPECT_TRUE(g.TextosProprios(1));
  EXPECT_EQ(cor(4, 1), 0xFFu);
  EXPECT_EQ(cor(3, 1), 0xFFu);
  EXPECT_EQ(cor(1, 0), 0xFF00u);

  // A row with a text of its own: the texts sort, as they show.
  fonte->valores = {3, 1, 2, 9};
  g.setRows(1);
  g.setRows(5);
  g.setFonte(1, 4, fonte);
  g.setTextMatrix(4, 0, "0");
  g.setRow(1);
  g.setCol(0);
  g.setSort(plat::flexSortGenericAscending);
  EXPECT_EQ(fonte->ordenacoes, 1);
  EXPECT_EQ(coluna(0), (QStringList{"0", "1", "2", "3"}));
}

// Rows grow over the room of rows dropped before without anything of theirs: texts, formats,
// RowData, heights and merging, whether the room was kept or given back.
TEST(GrelhaTextos, RowsGrownAgainAreEmpty) {
  for (const int corte : {9000, 10}) {
    SCOPED_TRACE(corte);
    Grelha g;
    g.setCols(2);
    g.setRows(10000);
    for (int r : {5, 9500, 9999}) {
      g.setTextMatrix(r, 1, "t");
      g.setRowData(r, 7);
      g.setRowHeight(r, 500);
      g.setMergeRow(r, true);
      g.setRow(r);
      g.setCol(1);
      g.setCellBackColor(0xFF);
    }
    g.setRowData(9998, 3);
    g.RemoveItem(9999);
    g.setRows(corte);
    g.setRows(10000);
    for (int r : {9500, 9998, 9999}) {
      EXPECT_EQ(g.TextMatrix(r, 1), "") << r;
      EXPECT_EQ(g.RowData(r), 0) << r;
      EXPECT_EQ(g.RowHeight(r), 240) << r;
      EXPECT_FALSE(g.MergeRow(r)) << r;
      g.setRow(r);
      g.setCol(1);
      EXPECT_EQ(g.CellBackColor(), 0u) << r;
    }
    EXPECT_EQ(g.TextMatrix(5, 1), "t");
    EXPECT_EQ(g.RowHeight(5), 500);
    EXPECT_EQ(g.RowData(5), 7);
    EXPECT_TRUE(g.MergeRow(5));
  }
}

}  // namespace grelha_test
