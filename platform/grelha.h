#pragma once
// The listing grid of every window: fixed header rows and columns, cell texts, per-cell
// colours, fonts, pictures and alignment, hidden (zero-size) rows and columns, merged
// header captions and the generic sort of whole rows. Members carry the names and the
// semantics the windows were written against: sizes in twips, colours as OLE values,
// the current cell (Row, Col) and the selection end (RowSel, ColSel).
//
// Each row keeps its cell texts in one block (one byte a character while they fit Latin-1)
// carved from large chunks, and style indices into a shared pool only once a cell has a
// format, so filling, sorting and dropping a million rows touches no widget machinery and
// makes no allocation per cell: every change only marks the view dirty and one paint
// follows. Redraw(false) suppresses even that.
//
// Indices come from data: an out-of-range row or column is ignored by setters and reads
// as empty (or 0) from getters; nothing here asserts.
#include <QAbstractScrollArea>
#include <QAnyStringView>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "platform/linhagrelha.h"
#include "platform/memoriagrande.h"

namespace plat {

// CellAlignment / ColAlignment / CellPictureAlignment values.
enum GrelhaAlinhamento : int {
  flexAlignLeftTop = 0,
  flexAlignLeftCenter = 1,
  flexAlignLeftBottom = 2,
  flexAlignCenterTop = 3,
  flexAlignCenterCenter = 4,
  flexAlignCenterBottom = 5,
  flexAlignRightTop = 6,
  flexAlignRightCenter = 7,
  flexAlignRightBottom = 8,
  flexAlignGeneral = 9,  // numbers to the right, other text to the left, centred vertically
};

// Sort values.
enum GrelhaOrdem : int {
  flexSortNone = 0,
  flexSortGenericAscending = 1,   // cells that read as numbers by value, other text ignoring case
  flexSortGenericDescending = 2,
  flexSortNumericAscending = 3,   // every cell as a number (text that is none counts 0)
  flexSortNumericDescending = 4,
  flexSortStringNoCaseAscending = 5,
  flexSortStringNoCaseDescending = 6,
  flexSortStringAscending = 7,    // character codes, case counts
  flexSortStringDescending = 8,
};

// What the rows a grid makes on demand come from (setFonteLinhas, setFonte): their texts
// and, for a source that keeps its rows as values, their cells' back colours and their sort.
class FonteLinhas {
 public:
  virtual ~FonteLinhas() = default;
  // The texts of grid row `row`, as setLinha takes them.
  virtual void linha(int row, LinhaGrelha& linha) const = 0;
  // The back colour (an OLE value) of a cell of grid row `row`; 0 for the grid's own. A
  // colour set on the cell itself comes first.
  virtual quint32 corFundo(int row, int col) const {
    Q_UNUSED(row);
    Q_UNUSED(col);
    return 0;
  }
  // Sorts every row of the source on the key columns c0..c1 by `modo` as setSort would sort
  // their texts, and puts what it makes for each row in that order: ordem[i] is the place,
  // from the source's first row, of the row that becomes its i-th. False when it cannot
  // (the grid then sorts the texts).
  virtual bool ordenar(int c0, int c1, int modo, std::vector<int>& ordem) {
    Q_UNUSED(c0);
    Q_UNUSED(c1);
    Q_UNUSED(modo);
    Q_UNUSED(ordem);
    return false;
  }
};

class Grelha : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit Grelha(QWidget* parent = nullptr);
  ~Grelha() override;

  // --- shape -------------------------------------------------------------------------
  int Rows() const { return rows_; }
  void setRows(int n);  // keeps the cells of the rows that stay; FixedRows shrinks with it
  int Cols() const { return cols_; }
  void setCols(int n);
  int FixedRows() const { return fixedRows_; }
  void setFixedRows(int n);  // grows Rows when needed
  int FixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  // "<Cap|^Cap|>Cap;RowCap|RowCap": sets Cols, the captions of row 0 and the column
  // alignments ("<" left, "^" centred, ">" right, none: the column keeps its own), and
  // sizes each column to its caption. The part after ";" goes into column 0 from row 1.
  QString FormatString() const { return formatString_; }
  void setFormatString(const QString& format);

  // --- cell texts ----------------------------------------------------------------------
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  QString Text() const { return TextMatrix(row_, col_); }
  void setText(const QString& text);  // the current cell, or the selection with FillStyle 1

  // Sets the texts of a whole row at once: cell k from the line's cell k, the cells past
  // the line's end empty; formats stay. A missing row or columns past Cols are ignored.
  void setLinha(int row, const LinhaGrelha& linha);

  // A number kept with a row that moves with it when the rows are sorted, inserted or
  // removed; 0 for a new row or after Clear. Windows keep there where the row's values are.
  // A missing row reads 0 and ignores a set.
  qint64 RowData(int row) const;
  void setRowData(int row, qint64 dado);

  // Rows whose texts are made only when they are read or drawn: rows primeira ..
  // primeira + n - 1 that hold no texts of their own take their cells from fonte(row,
  // linha), which fills the line as setLinha takes it; a few rows made last are kept.
  // Texts set on such a row are stored as usual. Sorting, adding or removing rows first
  // stores the texts of every such row; Clear, a new source or an empty fonte drops it,
  // and Rows cuts it.
  void setFonteLinhas(int primeira, int n, std::function<void(int row, LinhaGrelha& linha)> fonte);
  // The same from a source object, which may also give the rows' colours and sort them (a
  // sort of all its rows, none of which holds texts of its own, is then the source's).
  void setFonte(int primeira, int n, std::shared_ptr<FonteLinhas> fonte);
  // The source of the rows and the first and last + 1 of them; null when there is none.
  FonteLinhas* Fonte() const;
  int PrimeiraDaFonte() const;
  int FimDaFonte() const;
  // A row holding texts of its own (set on it, or stored from the source).
  bool TextosProprios(int row) const;
  // The source's rows changed: they are made again when next read or drawn.
  void FonteMudou();

  // Appends a row (or inserts it before `index`), its cells from the tab-separated text.
  void AddItem(const QString& item, int index = -1);
  // Removes a non-fixed row; a fixed or missing row is ignored.
  void RemoveItem(int index);
  // Empties every cell's text and formatting; Rows, Cols and sizes stay.
  void Clear();

  // --- current cell and view -------------------------------------------------------------
  int Row() const { return row_; }
  void setRow(int r);  // also sets RowSel
  int Col() const { return col_; }
  void setCol(int c);  // also sets ColSel
  int RowSel() const { return rowSel_; }
  void setRowSel(int r);
  int ColSel() const { return colSel_; }
  void setColSel(int c);
  int TopRow() const { return topRow_; }
  void setTopRow(int r);  // limited to what can scroll
  int LeftCol() const { return leftCol_; }
  void setLeftCol(int c);
  int MouseRow() const { return mouseRow_; }  // cell under the pointer at the last mouse event
  int MouseCol() const { return mouseCol_; }

  // --- sizes (twips) -------------------------------------------------------------------
  // Width of a column; 0 hides it. col -1 sets every column; a negative width restores
  // the default.
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  // Height of a row as shown (at least RowHeightMin unless hidden); 0 hides it.
  // row -1 sets every row; a negative height restores the default.
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);
  int RowHeightMin() const { return rowHeightMin_; }
  void setRowHeightMin(int twips);
  int CellWidth() const { return ColWidth(col_); }    // of the current cell
  int CellHeight() const { return RowHeight(row_); }
  // Where the current cell lies, in twips from the grid's own top-left corner (its frame
  // included), so that the grid's place plus these lays an editor over the cell as shown
  // (scrolling counts); 0 when the cell is hidden or out of the grid.
  int CellLeft() const;
  int CellTop() const;

  int ColAlignment(int col) const;
  void setColAlignment(int col, int alignment);  // col -1: every column

  // --- current cell format (the selection with FillStyle 1) -----------------------------
  // Colours are OLE values; 0 means the grid's own colour for that cell.
  quint32 CellBackColor() const;
  void setCellBackColor(quint32 ole);
  quint32 CellForeColor() const;
  void setCellForeColor(quint32 ole);
  QString CellFontName() const;  // effective values
  void setCellFontName(const QString& name);  // "" = the grid's font
  double CellFontSize() const;
  void setCellFontSize(double points);  // 0 or less = the grid's size
  bool CellFontBold() const;
  void setCellFontBold(bool on);
  bool CellFontItalic() const;
  void setCellFontItalic(bool on);
  bool CellFontUnderline() const;
  void setCellFontUnderline(bool on);
  // The font a cell's text is drawn in: its own, made smaller when the text (its widest
  // line) is wider than the cell's room (TextWidth pixels).
  QFont FonteTexto(int row, int col) const;
  // The one line a cell shows: its text, or cut with "…" when even the smallest readable
  // font leaves it too wide (the whole text then shows as the cell's tooltip).
  QString TextoMostrado(int row, int col) const;
  int TextWidth(int col) const;
  // The room of the cell's text in pixels: its column's, or that of the cells it merges with
  // (AreaFundida); TextHeight likewise in height.
  int TextWidth(int row, int col) const;
  int TextHeight(int row, int col) const;
  // The lines a cell shows: its text broken at each CR LF, CR or LF.
  static QStringList LinhasDoTexto(QStringView texto);
  int CellAlignment() const;  // the column's alignment unless the cell has its own
  void setCellAlignment(int alignment);
  QPixmap CellPicture() const;
  void setCellPicture(const QPixmap& picture);
  int CellPictureAlignment() const;
  void setCellPictureAlignment(int alignment);
  int FillStyle() const { return fillStyle_; }
  void setFillStyle(int v) { fillStyle_ = v == 1 ? 1 : 0; }  // 0 current cell, 1 selection

  // --- merging ---------------------------------------------------------------------------
  // Neighbouring cells with equal non-empty text merge: across a row whose MergeRow is on,
  // down a column whose MergeCol is on; never across the edge of the fixed rows or columns.
  // MergeCells 0 never, 1 free, 2 a row's cells merge across only where those of the row
  // above do too, 3 a column's cells merge down only where those of the column to the left
  // do too, 4 both. The first row (column) that may merge, and the first past the fixed
  // edge, is bound by none. A run across and the runs of the same columns in the rows above
  // and below merge down into one block where each of its columns may: blocks never overlap.
  int MergeCells() const { return mergeCells_; }
  void setMergeCells(int v);
  bool MergeRow(int row) const;
  void setMergeRow(int row, bool on);
  bool MergeCol(int col) const;
  void setMergeCol(int col, bool on);
  // The merged block the cell belongs to: left/right its first and last column, top/bottom
  // its first and last row; the cell alone when it merges with none; empty for a missing one.
  QRect AreaFundida(int row, int col) const;

  // --- sort ----------------------------------------------------------------------------
  // Sorts rows Row..RowSel when they span more than one row, else all non-fixed rows, on
  // the key columns Col..ColSel left to right. Whole rows move with their formats and
  // heights; equal keys keep their order. Reads back as 0.
  int Sort() const { return 0; }
  void setSort(int mode);

  // --- look and behaviour ------------------------------------------------------------------
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);
  quint32 BackColor() const { return backColor_; }
  void setBackColor(quint32 ole);
  quint32 ForeColor() const { return foreColor_; }
  void setForeColor(quint32 ole);
  quint32 BackColorFixed() const { return backColorFixed_; }
  void setBackColorFixed(quint32 ole);
  quint32 ForeColorFixed() const { return foreColorFixed_; }
  void setForeColorFixed(quint32 ole);
  quint32 BackColorSel() const { return backColorSel_; }
  void setBackColorSel(quint32 ole);
  quint32 ForeColorSel() const { return foreColorSel_; }
  void setForeColorSel(quint32 ole);
  quint32 BackColorBkg() const { return backColorBkg_; }
  void setBackColorBkg(quint32 ole);
  quint32 GridColor() const { return gridColor_; }
  void setGridColor(quint32 ole);
  quint32 GridColorFixed() const { return gridColorFixed_; }
  void setGridColorFixed(quint32 ole);
  int HighLight() const { return highLight_; }  // 0 never, 1 always, 2 with focus
  void setHighLight(int v);
  int FocusRect() const { return focusRect_; }  // 0 none, 1 light, 2 heavy
  void setFocusRect(int v);
  int SelectionMode() const { return selectionMode_; }  // 0 free, 1 by row, 2 by column
  void setSelectionMode(int v);
  int AllowUserResizing() const { return allowUserResizing_; }  // 0 none, 1 cols, 2 rows, 3 both
  void setAllowUserResizing(int v) { allowUserResizing_ = v >= 0 && v <= 3 ? v : 0; }

  // Cell rectangle in viewport pixels (merging not applied); empty when hidden.
  QRect cellRect(int row, int col) const;

 signals:
  void Click();
  void DblClick();
  // button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in twips.
  void MouseDown(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  // The handler may change the code; 0 drops the key.
  void KeyDown(qint16& keyCode, qint16 shift);
  void KeyPress(qint16& keyAscii);
  void EnterCell();
  void LeaveCell();
  void RowColChange();
  void SelChange();
  void Scroll();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* e) override;

 private:
  struct Estilo;
  struct Impl;
  // A row: the texts of all its cells in one block (layout in grelha.cpp; null while every
  // cell is empty) and the cells' style indices into the pool (null while all are 0, else
  // Cols long; 0 = the grid's defaults). Both live in the grid's chunks (Impl).
  struct Linha {
    char* textos = nullptr;
    quint32* estilos = nullptr;
    qint64 dado = 0;  // RowData
  };

  bool validCell(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }
  QAnyStringView vista(int r, int c) const;  // empty for a missing cell
  bool daFonte(int r) const;                  // a row whose texts the source makes
  const LinhaGrelha& linhaDaFonte(int r) const;
  void fixarFonte();                          // stores the source's rows and drops it
  quint32 corDaFonte(int r, int c) const;     // 0 outside the source
  // Rows r0.. become the rows r0 + ordem[i], with their texts, formats and heights.
  void moverLinhas(int r0, const std::vector<int>& ordem);
  void definirTexto(int r, int c, QStringView text);
  quint32 estiloIndice(int r, int c) const;
  const QFont& fonteEstilo(quint32 si) const;
  QFont fonteTexto(quint32 si, const QString& texto, int larguraPx, const QPaintDevice* d) const;
  void definirEstilo(int r, int c, quint32 index);
  void largarLinha(Linha& l);  // its blocks become dead space
  void compactarSeCompensa();
  const Estilo& estiloDe(int r, int c) const;
  // Applies f to the style of the current cell, or of the selection with FillStyle 1.
  template <class F>
  void mudarEstilo(F&& f);
  void changed(bool geometry = false);
  void ensureLayout() const;
  int rowPx(int r) const;  // shown height in pixels
  int colPx(int c) const;
  int maxTopRow() const;
  int maxLeftCol() const;
  int rowAt(int y) const;  // viewport y -> row, -1 past the last
  int colAt(int x) const;
  int rowY(int r) const;  // viewport y of a row's top
  int colX(int c) const;
  void setCurrent(int r, int c, bool extend);
  void ensureVisible(int r, int c);
  bool selected(int r, int c) const;
  int resizeHandleAt(const QPoint& p, bool& isColumn) const;
  // Merging: the mode and the first row and column that may merge (bound by none before).
  struct Fusao {
    int modo = 0, primeiraLinha = 0, primeiraColuna = 0;
  };
  Fusao fusao() const;
  bool juntaNaLinha(const Fusao& f, int r, int c) const;   // (r, c) with (r, c + 1)
  bool juntaNaColuna(const Fusao& f, int r, int c) const;  // (r, c) with (r + 1, c)
  QRect areaFundida(const Fusao& f, int r, int c) const;
  void paintCells(QPainter& p, const std::vector<int>& rows, const std::vector<int>& cols,
                  const QRect& clip) const;

  int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
  // Per row, grown without a write: a new row's bytes are zero, which reads as no texts, no
  // formats, RowData 0, the default height and no merging; rows dropped are zeroed first.
  VetorZerado<Linha> linhas_;
  VetorZerado<int> rowHeight_;    // twips + 1, 0 default
  VetorZerado<char> mergeRow_;
  std::vector<int> colWidth_;     // twips, -1 default
  std::vector<int> colAlign_;
  std::vector<char> mergeCol_;
  QString formatString_;

  int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0, topRow_ = 0, leftCol_ = 0;
  int mouseRow_ = 0, mouseCol_ = 0;
  int rowHeightMin_ = 0;
  int fillStyle_ = 0, mergeCells_ = 0;
  bool redraw_ = true;
  quint32 backColor_, foreColor_, backColorFixed_, foreColorFixed_, backColorSel_, foreColorSel_,
      backColorBkg_, gridColor_, gridColorFixed_;
  int highLight_ = 1, focusRect_ = 1, selectionMode_ = 0, allowUserResizing_ = 0;

  std::unique_ptr<Impl> d_;
};

}  // namespace plat
