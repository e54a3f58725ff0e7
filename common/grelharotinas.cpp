/*
 * Searches, sorts, paints and styles a grid through its current cell: most routines set the row
 * and column first and then act on that cell, so they leave the grid's current position changed.
 * Row numbers arrive as doubles and are checked by inteiro before use. The styling takes its looks
 * from an EstilosNivel, either the caller's or one loaded for the call.
 */
#include "common/grelharotinas.h"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>
#include <limits>

#include "common/teclas.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace comum {

namespace {

// A row number held in a double, as the windows keep it; false when it names no int.
bool inteiro(double v, int& out) {
  // NaN and infinities go first, and the range is tested before the cast, because converting a
  // double that int cannot hold is undefined. Halves round to even, so 2.5 names row 2.
  if (!std::isfinite(v)) return false;
  const double r = plat::roundHalfEven(v);
  if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return false;
  out = int(r);
  return true;
}

// A picture box of w x h twips, cleared to its back colour, with the header picture
// stretched to (larguraImagem x h) pixels at (0, 0).
QPixmap caixaComCabecalho(int wTw, int hTw, int fatorLargura, const QPixmap& cabecalho) {
  const int w = plat::twipsToPixels(wTw), h = plat::twipsToPixels(hTw);
  // A box without a single pixel gives a null pixmap, which the header painting tests for before
  // setting a picture.
  if (w <= 0 || h <= 0) return {};
  QPixmap caixa(w, h);
  caixa.fill(plat::oleColor(plat::systemColor(plat::kButtonFace)));
  if (!cabecalho.isNull()) {
    QPainter p(&caixa);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(0, 0, w * fatorLargura, h), cabecalho);
  }
  return caixa;
}

}  // namespace

void ProcurarPorTecla(plat::Grelha& grelha, qint16 codigoTecla, double ultimaTecla, double& ultimaLinha) {
  // Codes outside 32 (blank) to 122 ("z") leave the grid and ultimaLinha untouched.
  if (codigoTecla < 32 || codigoTecla > 122) return;
  CursorEspera();
  const int coluna = grelha.Col();
  grelha.setFocusRect(1);
  plat::CederEventos();

  int inicio = 1;
  int ultima = 0;
  // The same key again resumes below the last hit: after row 4 the search starts at 5. Another key
  // starts at row 1. There is no wrap to the top, and without a match ultimaLinha keeps its value.
  // A last row equal to the largest int starts at Rows(), which skips the loop instead of
  // overflowing.
  if (ultimaTecla == double(codigoTecla) && inteiro(ultimaLinha, ultima))
    inicio = ultima < std::numeric_limits<int>::max() ? std::max(1, ultima + 1) : grelha.Rows();
  const QString tecla = QString(QChar(char16_t(codigoTecla))).toUpper();
  for (int r = inicio; r < grelha.Rows(); ++r) {
    if (grelha.TextMatrix(r, coluna).left(1).toUpper() == tecla) {
      ultimaLinha = r;
      grelha.setRow(r);
      grelha.setTopRow(r);
      CursorNormal();
      break;
    }
  }
  grelha.setFocusRect(0);
  CursorNormal();
}

double OrdenarEProcurar(plat::Grelha& grelha, qint16 coluna, const QString& texto) {
  if (coluna < 0 || coluna >= grelha.Cols()) return 0;
  CursorEspera();
  grelha.setCol(coluna);
  grelha.setColSel(grelha.Cols() - 1);
  grelha.setSort(plat::flexSortGenericAscending);
  const QString procurado = texto.toUpper();
  // The search runs after the sort, so the row returned is valid for the new order. Row 0 is never
  // searched, which leaves 0 free to mean not found. An empty text matches the first row searched.
  for (int r = 1; r < grelha.Rows(); ++r) {
    if (grelha.TextMatrix(r, coluna).left(texto.size()).toUpper() == procurado) {
      grelha.setRow(r);
      CursorNormal();
      return r;
    }
  }
  CursorNormal();
  return 0;
}

void PintarCabecalhoGrelha(plat::Grelha& grelha, QPixmap& rascunho, const QPixmap& cabecalho) {
  if (grelha.RowHeightMin() == 0) grelha.setRowHeightMin(300);
  for (int i = 0; i < grelha.Cols(); ++i) {
    // Columns of no width are passed over.
    if (grelha.ColWidth(i) <= 0 || grelha.Rows() < 1) continue;
    grelha.setRow(0);
    grelha.setCol(i);
    // Three cells wide, the picture three boxes wide: the cell shows a narrow slice of it.
    rascunho = caixaComCabecalho(3 * grelha.CellWidth(), 2 * grelha.CellHeight(), 3, cabecalho);
    grelha.setCellAlignment(plat::flexAlignCenterCenter);
    if (!rascunho.isNull()) grelha.setCellPicture(rascunho);
    // With two fixed rows, the second gets a box of its own, one cell wide, showing the whole
    // picture width instead of a slice.
    if (grelha.FixedRows() == 2) {
      grelha.setRow(1);
      grelha.setCol(i);
      rascunho = caixaComCabecalho(grelha.CellWidth(), 2 * grelha.CellHeight(), 1, cabecalho);
      grelha.setCellAlignment(plat::flexAlignCenterCenter);
      if (!rascunho.isNull()) grelha.setCellPicture(rascunho);
    }
  }
  // The calls run from column 2 down to 0, so the last one made is for the lowest of these columns
  // that has a width.
  if (grelha.ColWidth(2) > 0) grelha.setLeftCol(2);
  if (grelha.ColWidth(1) > 0) grelha.setLeftCol(1);
  if (grelha.ColWidth(0) > 0) grelha.setLeftCol(0);
  plat::CederEventos();
}

bool EstilosNivel::aplicar(plat::Grelha& grelha, const QString& codigo, double linha, qint16 colunaAltura,
                           qint16 colunasEstilo) const {
  const int n = CaracteresCodigo(codigo);
  int row = 0;
  // Both checks come before anything is changed, so a false return leaves the grid as it was.
  if (n == 0 || !inteiro(linha, row) || row < 0 || row >= grelha.Rows()) return false;
  const RegCorNivel* reg = nivel(n);
  if (reg && reg->Altura > 0) {
    int altura = 0;
    // An Altura of 5 gives 300 twips.
    if (inteiro(reg->Altura * 60, altura)) grelha.setRowHeight(row, altura);
  }
  grelha.setRow(row);
  // The height is read back from the grid, so the column receives the row's actual height even
  // when the level has no record or its record keeps the height.
  grelha.setTextMatrix(row, colunaAltura, QString::number(grelha.RowHeight(row)));
  if (!reg) return true;
  // Column 0 is never styled; colunasEstilo = 3 styles columns 1 to 3, or fewer when the grid ends
  // sooner.
  for (int c = 1; c <= colunasEstilo && c < grelha.Cols(); ++c) {
    grelha.setCol(c);
    grelha.setCellFontName(reg->Fonte);
    grelha.setCellFontSize(reg->Tamanho);
    grelha.setCellFontBold(reg->Negrito != 0);
    grelha.setCellFontItalic(reg->Italico != 0);
    grelha.setCellFontUnderline(reg->Sublinhado != 0);
    grelha.setCellBackColor(plat::oleColorFromNumber(reg->CorFundo));
    grelha.setCellForeColor(plat::oleColorFromNumber(reg->CorTexto));
  }
  return true;
}

void EstiloLinhaNivel(plat::Grelha& grelha, const QString& codigo, double linha, qint16 colunaAltura,
                      qint16 colunasEstilo, const EstilosNivel& estilos) {
  estilos.aplicar(grelha, codigo, linha, colunaAltura, colunasEstilo);
}

void EstiloLinhaNivel(plat::Grelha& grelha, const QString& codigo, double linha, qint16 colunaAltura,
                      qint16 colunasEstilo) {
  // Loads the level records again on each call; for many rows, the overload that takes an
  // EstilosNivel reuses one load.
  EstilosNivel().aplicar(grelha, codigo, linha, colunaAltura, colunasEstilo);
}

}  // namespace comum
