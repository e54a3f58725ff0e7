#pragma once
// The design surface shared by the designers: numbered families of text elements
// (`XCampo`, each with its border outline `SBorda`) and pictures (`Foto`), the element list
// `Grid1` (stacking order and file order), the selection handles, the mouse editing with its
// 0.2 cm edge zones, the position boxes, the style controls and the in-place editor `Txt3`.
// Element 0 of each family belongs to the surface; a further element starts as a copy of
// element 0 as it stands, and a deleted one is only hidden, so numbers are not reused until
// the surface is cleared. Geometry is in centimetres (single precision), 567 twips each.
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

#include "platform/figura.h"
#include "printing/cabecalho.h"

class QComboBox;
class QMenu;
namespace ctl {
class ChBx;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
}

namespace desenho {

inline constexpr double kTwipsPorCm = 567.0;
inline constexpr float kZonaBorda = 0.2f;

// Where a pointer offset (twips) falls on an element of width w and height h (cm). The
// comparisons are strict and in single precision: exactly at w - 0.2 is neither zone nor
// interior, and an element no more than 0.2 cm wide is right zone all across.
struct ZonasBorda {
  bool direita = false;
  bool baixo = false;
  bool interior = false;
};
ZonasBorda Zonas(float largura, float altura, float x, float y);

// What the label designer does otherwise than the header designer.
struct Politica {
  QStringList tipos;      // the kind list `Combo1`
  int entradaFoto = 1;    // its entry that means a picture; every other entry is a text
  QString tagTextoFixo;   // the tag of a fixed text, the one the editor opens on
  QString dicaTextoFixo;  // the hint a fixed text gets from the kind list
  // The hint of a data field: the text entries after the fixed text's, each written on the
  // surface as "CD" and its entry in two digits.
  QString dicaCampo;
  // A new picture's size: this, or with `fotoComoAnterior` that of the picture numbered
  // one below (deleted or not), the first one keeping picture element 0's, which starts so.
  float larguraFotoNova = 2.5f, alturaFotoNova = 2.8f;
  bool fotoComoAnterior = false;
  // A new fixed text repeats the text of the one selected before the add (words, size,
  // colours, font); otherwise the words and size of the text numbered one below. Never a
  // data field's.
  bool textoNovoDoCorrente = false;
  bool premirTextoSelecciona = true;  // a press on a text selects it and sets the kind list
  // The menu and the delete tell a picture from a text by `FotoSeleccionada` rather than by
  // the kind list, and a right press on a text makes that text current before the menu.
  bool menuPelaFotoSeleccionada = false;
  // A picture drag resizes whenever the pointer is in an edge zone, whatever the press chose.
  bool fotoArrastaPelaZona = false;
  // Leaving the editor shows its text again and brings it back to the card's left or top
  // edge when it starts beyond the card.
  bool editorTrazParaOCartao = false;
  // A click on the empty surface hands the focus to the add button.
  bool cliqueFocaAdicionar = false;
  // A loaded picture with this tag shows the surface's built-in picture.
  QString tagImagemInterna;

  bool entradaTexto(int i) const { return i >= 0 && i < tipos.size() && i != entradaFoto; }
  // A text entry after the fixed text's: a data field.
  bool entradaCampo(int i) const { return entradaTexto(i) && i > tagTextoFixo.toInt(); }
  static QString codigoCampo(int i) { return QStringLiteral("CD%1").arg(i, 2, 10, QLatin1Char('0')); }
  // The tag a new picture carries; only such pictures take a file by double click.
  QString tagFoto() const { return QStringLiteral("F") + QString::number(entradaFoto); }
  // The entry a selected text puts the kind list on: its tag when that names a text kind,
  // else the fixed text, so the boxes never address a picture while a text is selected.
  // A selected picture always puts it on the picture entry, whatever its tag.
  int entradaDoTexto(const QString& tag) const {
    bool ok = false;
    const int k = tag.trimmed().toInt(&ok);
    return ok && entradaTexto(k) ? k : tagTextoFixo.toInt();
  }
};
Politica PoliticaCabecalho();
// The label designers': picture entry 0, fixed text 1, the data fields after it.
Politica PoliticaEtiqueta(const QStringList& tipos);

// One element on the surface: its place in centimetres, a tag, a hint and the mouse
// events in twips relative to its top-left corner.
class Elemento : public QWidget {
  Q_OBJECT
 public:
  Elemento(QWidget* pai, int numero);
  int numero() const { return numero_; }
  float Left() const { return l_; }
  float Top() const { return t_; }
  float Width() const { return w_; }
  float Height() const { return h_; }
  void setLeft(float v);
  void setTop(float v);
  void setWidth(float v);   // a negative size is refused
  void setHeight(float v);
  void Move(float l, float t, float w, float h);
  QString Tag;
  QString ToolTipText;
  void copiarDe(const Elemento& o);

 signals:
  void MouseDown(int n, qint16 botao, qint16 shift, float x, float y);
  void MouseMove(int n, qint16 botao, qint16 shift, float x, float y);
  void Click(int n);
  void DblClick(int n);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void colocar();

 private:
  int numero_;
  float l_ = 0, t_ = 0, w_ = 0, h_ = 0;
  bool premido_ = false;
};

// A text element.
class ElementoTexto : public Elemento {
  Q_OBJECT
 public:
  using Elemento::Elemento;
  QString Caption() const { return caption_; }
  void setCaption(const QString& s);  // raises Change when the text differs
  QFont Fonte;                        // name, size in points, bold, italic, underline
  quint32 ForeColor = 0x00800000;
  quint32 BackColor = 0x00FFFFFF;
  qint16 BackStyle = 1;    // 0 transparent, 1 opaque
  qint16 BorderStyle = 0;  // 0 none, 1 single line
  qint16 Alignment = 0;    // 0 left, 1 right, 2 centre
  void copiarDe(const ElementoTexto& o);

 signals:
  void Change(int n);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString caption_;
};

// The border outline of a text element: a line drawn in its colour, no mouse events.
class MolduraTexto : public Elemento {
  Q_OBJECT
 public:
  MolduraTexto(QWidget* pai, int numero);
  quint32 BorderColor = 0;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A picture element, its picture stretched over it.
class ElementoFoto : public Elemento {
  Q_OBJECT
 public:
  using Elemento::Elemento;
  plat::Figura Picture;
  void copiarDe(const ElementoFoto& o);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// The controls of the window that show and change the selected element.
struct PainelElemento {
  QComboBox* Combo1 = nullptr;  // kinds
  ctl::Txt* NCampo = nullptr;
  ctl::Txt *Topo = nullptr, *Esq = nullptr, *Comp = nullptr, *Alt = nullptr;
  ctl::Nimbreluro *Fundo = nullptr, *Borda = nullptr, *Letra = nullptr;
  ctl::ChBx *ChBx9 = nullptr, *ChBx10 = nullptr;
  QWidget *FRA1 = nullptr, *FRA2 = nullptr;
  ctl::Txt* Txt11 = nullptr;
  QComboBox* Combo2 = nullptr;  // sizes
  ctl::ChBx *ChBx1 = nullptr, *ChBx2 = nullptr, *ChBx3 = nullptr;  // bold, italic, underline
  ctl::ChBx *ChBx4 = nullptr, *ChBx5 = nullptr, *ChBx6 = nullptr;  // left, centre, right
  QWidget* LB2 = nullptr;   // the design area holding the surface
  QWidget* Botao2 = nullptr;  // takes the focus when the editor closes
  QMenu* Px = nullptr;
};

// `Picture2`.
class Superficie : public QWidget {
  Q_OBJECT
 public:
  Superficie(QWidget* pai, Politica politica);
  ~Superficie() override;

  // Connects the panel's controls to the handlers below.
  void ligar(const PainelElemento& p);
  const Politica& politica() const { return pol_; }

  // Size in twips; place within the design area in twips.
  int larguraTwips() const { return largura_; }
  int alturaTwips() const { return altura_; }
  void setTamanhoTwips(int largura, int altura);
  int LeftTwips() const { return left_; }
  int TopTwips() const { return top_; }
  void setLugarTwips(int left, int top);

  // Background picture, stretched over the surface.
  void setImagemFundo(const plat::Figura& img);
  const plat::Figura& imagemFundo() const { return fundo_; }

  // ---- families; nullptr for a number that names no element ----
  ElementoTexto* XCampo(int n) const;
  MolduraTexto* SBorda(int n) const;
  ElementoFoto* Foto(int n) const;
  plat::Grelha* Grid1 = nullptr;
  QWidget* Shape[5] = {};
  ctl::Txt* Txt3 = nullptr;

  // ---- state ----
  int NumCampos = 0;
  int NumFotos = 0;
  bool CampoSeleccionado = false;
  int FotoSeleccionada = 0;
  bool Redimensionar = false;
  double PontoInicialX = 0, PontoInicialY = 0;
  QString UltimoCaminho;
  QImage imagemMarcador;  // what a new picture shows until it has its own
  QImage imagemInterna;   // what a loaded picture tagged `tagImagemInterna` shows

  // Removes every element above 0, hides the elements 0, zero counters, empties Grid1.
  void Limpar();
  // The listed elements as design records, in Grid1 order.
  std::vector<impressao::RegItemCabecalho> registos() const;
  // Creates a listed element from a record, in front of the others.
  void criarTexto(const impressao::RegItemCabecalho& r);
  void criarFoto(const impressao::RegItemCabecalho& r);
  // Sets the caption of text n keeping its kind tag: a text changed by the program for
  // the user's own words (a replace over every item) must not take the kind list's entry,
  // which every other caption change stamps on the text.
  void setCaptionMantendoTipo(int n, const QString& s);

  // ---- handlers ----
  void Seleccionar(const Elemento* e);
  void Botao2_Click();  // add
  void Botao3_Click();  // delete
  void XCampo_Click(int n);
  void XCampo_Change(int n);
  void XCampo_DblClick(int n);
  void XCampo_MouseDown(int n, qint16 botao, qint16 shift, float x, float y);
  void XCampo_MouseMove(int n, qint16 botao, qint16 shift, float x, float y);
  void Foto_MouseDown(int n, qint16 botao, qint16 shift, float x, float y);
  void Foto_MouseMove(int n, qint16 botao, qint16 shift, float x, float y);
  void Foto_DblClick(int n);
  void Txt3_LostFocus();
  void Txt3_DblClick();
  void Combo1_Click();
  void Pxs_Click(int i);
  // The list's current row moved to `linha` (only the program moves it): its element is
  // marked by the handles.
  void Grid1_EnterCell(int linha);
  void Topo_Change();
  void Esq_Change();
  void Comp_Change();
  void Alt_Change();
  void ChBx1_Click();
  void ChBx2_Click();
  void ChBx3_Click();
  void ChBx4_Click();
  void ChBx5_Click();
  void ChBx6_Click();
  void ChBx9_Click();
  void ChBx10_Click();
  void Combo2_Click();
  void Txt11_Enter();
  void Txt11_DblClick();
  void AlterarFonteTexto();
  void Letra_Click();
  void Fundo_DblClick();
  void Borda_Click();
  // A click on the surface outside the elements; on the design area (commit false).
  void Picture2_Click(bool confirmarEditor = true);

 signals:
  void Click();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  ElementoTexto* novoTexto(int n);
  MolduraTexto* novaMoldura(int n);
  ElementoFoto* novaFoto(int n);
  void ligarTexto(ElementoTexto* t);
  void ligarFoto(ElementoFoto* f);
  int numeroSeleccionado(bool* ok = nullptr) const;
  bool textoSeleccionado() const;  // the kind list names a text
  void seguirMoldura(int n);
  void acrescentarLinha(int n, const QString& tipo);
  int linhaDe(int n, const QString& tipo) const;
  void escreverCaixa(ctl::Txt* caixa, float v);
  void mudarGeometria(int qual, ctl::Txt* caixa);  // 0 top, 1 left, 2 width, 3 height
  void escolherCor(ctl::Nimbreluro* amostra);
  void menuEm(const Elemento* e);

  Politica pol_;
  PainelElemento p_;
  std::vector<ElementoTexto*> textos_;
  std::vector<MolduraTexto*> molduras_;
  std::vector<ElementoFoto*> fotos_;
  int largura_ = 0, altura_ = 0, left_ = 120, top_ = 120;
  plat::Figura fundo_;
  bool semCarimbo_ = false;
};

}  // namespace desenho
