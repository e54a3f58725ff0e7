#include <gtest/gtest.h>

#include <QPainter>

#include "common/grelharotinas.h"
#include "common/teclas.h"
#include "platform/colors.h"
#include "platform/grelha.h"
#include "platform/testsupport/testsupport.h"

namespace grelharotinas_test {

using namespace comum;

using namespace calvtest;
using plat::Grelha;

// One fixed row, no fixed column, the given texts in column 1 from row 1.
void encher(Grelha& g, const QStringList& nomes) {
  g.setFixedCols(0);
  g.setCols(3);
  g.setRows(1);
  for (int i = 0; i < nomes.size(); ++i) g.AddItem(QString::number(i + 1) + u'\t' + nomes[i]);
}

TEST(ProcurarPorTecla, SameKeyGoesOnWithoutWrappingOtherKeyStartsOver) {
  Grelha g;
  encher(g, {"Ana", "Bruno", "bento", "Carla"});
  g.setCol(1);
  double ultimaTecla = 0, ultimaLinha = 0;
  struct Passo {
    char tecla;
    int linha;
  };
  for (const Passo p : {Passo{'b', 2}, Passo{'b', 3}, Passo{'b', 3}, Passo{'c', 4}, Passo{'b', 2}}) {
    SCOPED_TRACE(std::string(1, p.tecla) + " -> " + std::to_string(p.linha));
    ProcurarPorTecla(g, p.tecla, ultimaTecla, ultimaLinha);
    // The window's protocol: it keeps the key and the current row.
    ultimaTecla = p.tecla;
    ultimaLinha = g.Row();
    EXPECT_EQ(g.Row(), p.linha);
    EXPECT_EQ(g.FocusRect(), 0);
    EXPECT_EQ(PonteiroRato(), 0);
  }
  // The routine itself never touches the last key.
  double tecla = 66, linha = 0;
  ProcurarPorTecla(g, 'B', tecla, linha);
  EXPECT_EQ(tecla, 66);
  EXPECT_EQ(linha, 2);
}

TEST(ProcurarPorTecla, KeysOutsideSpaceToZAreIgnored) {
  Grelha g;
  encher(g, {QString::fromUtf8("ça"), "{x"});
  g.setCol(1);
  g.setRow(2);
  g.setFocusRect(2);
  double linha = 0;
  for (qint16 k : {qint16('{'), qint16(0xE7), qint16(13), qint16(-1)}) {
    ProcurarPorTecla(g, k, 0, linha);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.FocusRect(), 2);  // untouched: the routine did not start
    EXPECT_EQ(linha, 0);
  }
}

TEST(ProcurarPorTecla, ScansFromRowOneAndStaysInBounds) {
  Grelha g;
  g.setFixedCols(0);
  g.setCols(2);
  g.setRows(2);
  g.setFixedRows(2);
  g.setTextMatrix(1, 1, "Banco");  // second header row
  g.AddItem("x\tBraga");
  g.setCol(1);
  double linha = 0;
  ProcurarPorTecla(g, 'b', 0, linha);
  EXPECT_EQ(g.Row(), 1);
  // A last row from nowhere neither crashes nor wraps.
  linha = 1e300;
  ProcurarPorTecla(g, 'b', 'b', linha);
  linha = std::nan("");
  ProcurarPorTecla(g, 'b', 'b', linha);
  EXPECT_EQ(g.Row(), 1);
}

TEST(OrdenarEProcurar, SortsFromTheColumnRightwardsAndFindsThePrefix) {
  Grelha g;
  encher(g, {"carla", "Abel", "ABC", "abd", "Abel"});
  g.setTextMatrix(2, 2, "9");   // first Abel
  g.setTextMatrix(5, 2, "10");  // second Abel
  EXPECT_EQ(OrdenarEProcurar(g, 1, "abe"), 3.0);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 1);
  QStringList ordem;
  for (int r = 1; r < g.Rows(); ++r) ordem << g.TextMatrix(r, 1) + "/" + g.TextMatrix(r, 2);
  EXPECT_EQ(ordem, (QStringList{"ABC/", "abd/", "Abel/9", "Abel/10", "carla/"}));

  EXPECT_EQ(OrdenarEProcurar(g, 1, "ab"), 1.0);  // the first in the sorted order
  EXPECT_EQ(OrdenarEProcurar(g, 1, "CARLA"), 5.0);
  EXPECT_EQ(OrdenarEProcurar(g, 1, "carlas"), 0.0);  // longer than the cell
  EXPECT_EQ(OrdenarEProcurar(g, 1, ""), 1.0);
  EXPECT_EQ(OrdenarEProcurar(g, 7, "a"), 0.0);  // no such column
  EXPECT_EQ(PonteiroRato(), 0);

  Grelha so;
  encher(so, {});
  EXPECT_EQ(OrdenarEProcurar(so, 1, ""), 0.0);
}

// A header picture whose left third is blue and the rest green.
QPixmap cabecalho() {
  QImage img(90, 30, QImage::Format_RGB32);
  img.fill(Qt::green);
  QPainter p(&img);
  p.fillRect(0, 0, 30, 30, Qt::blue);
  return QPixmap::fromImage(img);
}

TEST(PintarCabecalhoGrelha, OneFixedRowPaintsShownHeaderCellsOnly) {
  Grelha g;
  g.resize(60, 200);
  g.setFixedCols(0);
  g.setCols(4);
  g.setRows(3);
  const int larguras[] = {1500, 0, 1200, 900};
  for (int c = 0; c < 4; ++c) g.setColWidth(c, larguras[c]);
  g.show();
  g.setLeftCol(3);
  ASSERT_EQ(g.LeftCol(), 3);
  QPixmap rascunho;
  PintarCabecalhoGrelha(g, rascunho, cabecalho());

  EXPECT_EQ(g.RowHeightMin(), 300);
  EXPECT_EQ(g.LeftCol(), 0);
  EXPECT_EQ(g.Row(), 0);  // left on the last header cell painted
  EXPECT_EQ(g.Col(), 3);
  g.setRow(0);
  g.setCol(0);
  const QPixmap p0 = g.CellPicture();
  ASSERT_FALSE(p0.isNull());
  EXPECT_EQ(p0.size(), QSize(300, 40));  // 3 x 1500 twips by 2 x 300 twips
  EXPECT_EQ(g.CellAlignment(), plat::flexAlignCenterCenter);
  // The picture was stretched to three boxes: the box holds its blue third only.
  const QImage i0 = p0.toImage();
  EXPECT_EQ(i0.pixelColor(5, 20), QColor(Qt::blue));
  EXPECT_EQ(i0.pixelColor(270, 20), QColor(Qt::blue));
  g.setCol(1);
  EXPECT_TRUE(g.CellPicture().isNull());  // hidden column
  EXPECT_NE(g.CellAlignment(), plat::flexAlignCenterCenter);
  g.setCol(2);
  EXPECT_EQ(g.CellPicture().size(), QSize(240, 40));
  g.setRow(1);
  g.setCol(0);
  EXPECT_TRUE(g.CellPicture().isNull());  // a data row is never touched
  EXPECT_EQ(rascunho.size(), QSize(180, 40));  // the last box drawn
}

TEST(PintarCabecalhoGrelha, TwoFixedRowsAndKeptMinimumHeight) {
  Grelha g;
  g.resize(60, 200);
  g.setFixedCols(0);
  g.setCols(4);
  g.setRows(2);
  g.setFixedRows(2);
  g.setRowHeightMin(200);
  const int larguras[] = {0, 0, 1500, 900};
  for (int c = 0; c < 4; ++c) g.setColWidth(c, larguras[c]);
  g.show();
  g.setLeftCol(3);
  QPixmap rascunho;
  PintarCabecalhoGrelha(g, rascunho, cabecalho());
  EXPECT_EQ(g.RowHeightMin(), 200);
  EXPECT_EQ(g.LeftCol(), 2);  // the first shown of columns 0 to 2
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 3);
  g.setRow(1);
  g.setCol(2);
  const QImage i1 = g.CellPicture().toImage();
  ASSERT_EQ(i1.size(), QSize(100, 32));  // 1 x 1500 twips by 2 x 240 twips
  EXPECT_EQ(g.CellAlignment(), plat::flexAlignCenterCenter);
  // Stretched to the box itself: blue third, then green.
  EXPECT_EQ(i1.pixelColor(10, 16), QColor(Qt::blue));
  EXPECT_EQ(i1.pixelColor(90, 16), QColor(Qt::green));
  g.setRow(0);
  EXPECT_EQ(g.CellPicture().size(), QSize(300, 32));
  g.setCol(0);
  EXPECT_TRUE(g.CellPicture().isNull());
}

TEST(RecuoNivel, TwoBlanksPerCharacterFromLevelTwo) {
  const struct {
    const char* codigo;
    int brancos;
  } casos[] = {{"1", 0}, {"11", 4}, {"111", 6}, {"1  ", 0}, {"", 0}, {" 1", 4}, {"6121 ", 8}};
  for (const auto& c : casos) EXPECT_EQ(RecuoNivel(c.codigo), QString(c.brancos, u' ')) << c.codigo;
}

QByteArray registo(double fundo, double texto, double altura, const char* fonte, qint16 negrito,
                   qint16 italico, qint16 sublinhado, qint16 tamanho) {
  return i16(0) + f64(fundo) + f64(texto) + f64(altura) + text(QString::fromLatin1(fonte), 50) +
         i16(negrito) + i16(italico) + i16(sublinhado) + i16(tamanho);
}

// Levels 1 to 3 of a chart of accounts; level 3 is the one the tests look at.
QByteArray ficheiroCores() {
  return registo(0xC0C0C0, 0, 0, "Arial", 1, 0, 0, 10) + registo(0xFFFFFF, 0x800000, 0, "Times New Roman", 0, 1, 0, 9) +
         registo(65535, 255, 5, "Verdana", 1, 0, 1, 12);
}

// Codes in column 2, heights go to column 4, as the chart window does.
void encherContas(Grelha& g, const QStringList& codigos) {
  g.setFixedCols(0);
  g.setCols(5);
  g.setRows(1);
  for (const QString& c : codigos) g.AddItem(c + "\t\t" + c + "\t\t300");
}

TEST(EstiloLinhaNivel, RecordLayoutMatchesHandWrittenBytes) {
  const QByteArray f = ficheiroCores();
  ASSERT_EQ(f.size(), 3 * 84);
  RegCorNivel r;
  r.CorFundo = 65535;
  r.CorTexto = 255;
  r.Altura = 5;
  r.Fonte = "Verdana";
  r.Negrito = 1;
  r.Sublinhado = 1;
  r.Tamanho = 12;
  EXPECT_EQ(kRegCorNivel.encode(r), f.mid(168, 84));
  const RegCorNivel back = kRegCorNivel.decode(f.mid(84, 84));
  EXPECT_EQ(back.Fonte, "Times New Roman");
  EXPECT_EQ(back.CorTexto, 0x800000);
  EXPECT_EQ(back.Italico, 1);
}

TEST(EstiloLinhaNivel, AppliesTheLevelRecordToTheRow) {
  TempProgramFolder pasta;
  pasta.write("Ziv_CorGrid.COR", ficheiroCores());
  Grelha g;
  encherContas(g, {"611", "61", "6111", "   ", "6  "});
  const EstilosNivel estilos;  // one read for every row below
  ASSERT_EQ(estilos.niveis(), 3);

  // Level 3 (record at byte 168): height 5 x 60, font and colours on column 1 only.
  EstiloLinhaNivel(g, g.TextMatrix(1, 2), 1, 4, 1, estilos);
  EXPECT_EQ(g.RowHeight(1), 300);
  EXPECT_EQ(g.TextMatrix(1, 4), "300");
  EXPECT_EQ(g.Row(), 1);
  g.setCol(1);
  EXPECT_EQ(g.CellFontName(), "Verdana");
  EXPECT_EQ(g.CellFontSize(), 12.0);
  EXPECT_TRUE(g.CellFontBold());
  EXPECT_FALSE(g.CellFontItalic());
  EXPECT_TRUE(g.CellFontUnderline());
  EXPECT_EQ(g.CellBackColor(), 65535u);
  EXPECT_EQ(g.CellForeColor(), 255u);
  for (int c : {0, 2}) {
    g.setCol(c);
    EXPECT_EQ(g.CellBackColor(), 0u) << c;
    EXPECT_FALSE(g.CellFontBold()) << c;
  }

  // Level 2: height 0 keeps the row's height, which is still written.
  EstiloLinhaNivel(g, "61", 2.0, 4, 1, estilos);
  EXPECT_EQ(g.RowHeight(2), 240);
  EXPECT_EQ(g.TextMatrix(2, 4), "240");
  g.setCol(1);
  EXPECT_EQ(g.CellFontName(), "Times New Roman");
  EXPECT_TRUE(g.CellFontItalic());

  // Level 4 has no record: looks untouched, height written.
  g.setRowHeight(3, 420);
  EstiloLinhaNivel(g, "6111", 3, 4, 1, estilos);
  EXPECT_EQ(g.TextMatrix(3, 4), "420");
  g.setCol(1);
  EXPECT_EQ(g.CellBackColor(), 0u);
  EXPECT_EQ(g.CellFontName(), g.font().family());

  // Blanks only name record 0: nothing at all happens.
  EstiloLinhaNivel(g, "   ", 4, 4, 1, estilos);
  EXPECT_EQ(g.TextMatrix(4, 4), "300");
  EXPECT_EQ(g.Row(), 3);

  // Trailing blanks do not count; two styled columns; rows or columns out of range are harmless.
  EstiloLinhaNivel(g, "6  ", 5, 4, 2, estilos);
  g.setRow(5);
  g.setCol(2);
  EXPECT_EQ(g.CellBackColor(), 0xC0C0C0u);
  EstiloLinhaNivel(g, "611", 99, 4, 1, estilos);
  EstiloLinhaNivel(g, "611", -1, 40, 9, estilos);
  EstiloLinhaNivel(g, "611", std::nan(""), 4, 1, estilos);
}

TEST(EstiloLinhaNivel, FileReadOncePerStylesObjectAndNeverCreated) {
  TempProgramFolder pasta;
  Grelha g;
  encherContas(g, {"611"});
  {
    const EstilosNivel nenhum;
    EXPECT_EQ(nenhum.niveis(), 0);
    EXPECT_EQ(nenhum.nivel(1), nullptr);
    EstiloLinhaNivel(g, "611", 1, 4, 1, nenhum);
    EXPECT_EQ(g.TextMatrix(1, 4), "240");
  }
  EXPECT_FALSE(pasta.exists("Ziv_CorGrid.COR"));

  pasta.write("ZIV_CORGRID.cor", ficheiroCores());  // names resolve without regard to case
  const EstilosNivel antes;
  QByteArray mudado = ficheiroCores();
  mudado.replace(168 + 18, 8, f64(7));
  pasta.write("ZIV_CORGRID.cor", mudado);
  EstiloLinhaNivel(g, "611", 1, 4, 1, antes);
  EXPECT_EQ(g.RowHeight(1), 300);  // the styles as read when the object was made
  EstiloLinhaNivel(g, "611", 1, 4, 1);  // the one-off form reads the file now
  EXPECT_EQ(g.RowHeight(1), 420);
  EXPECT_EQ(g.TextMatrix(1, 4), "420");
}

}  // namespace grelharotinas_test
