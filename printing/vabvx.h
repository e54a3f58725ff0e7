#pragma once
// The print preview: shows one page of a spool at a time, zooms and moves it, prints
// pages on the current printer, exports the page shown as a JPEG file, and deletes the
// spool when it closes. One instance at a time; closing destroys it.
//
// A listing opens it with Abrir(), or step by step as the listings always did:
//   VaBvx* v = VaBvx::criar();
//   v->Directorio->setCaption(spool);
//   v->Portrait->setCaption("1");                // optional, after the orientation is set
//   v->Combo1->addItem("1"); ... addItem("N");
//   v->Combo1->setCurrentIndex(0);               // draws page 1
//   v->Info->setCaption(titulo);
//   v->mostrar();
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include "printing/spoolreader.h"

class QLabel;
class QMouseEvent;
class QScrollBar;
namespace ctl {
class BtImg;
class Nimbreluro;
}
namespace plat {
class RotuloOculto;
}

namespace impressao {

class VaBvx : public QWidget {
  Q_OBJECT

 public:
  // The preview open now; nullptr when there is none.
  static VaBvx* instancia();
  // The open preview, or a new one (loaded, not shown yet).
  static VaBvx* criar();
  // Everything a listing does to show its spool: the spool path, its pages in order, the
  // title (empty keeps "Visualizar uma Listagem"), the orientation (1 portrait,
  // 2 landscape: also set on the current printer; 0 leaves both as they are). Draws the
  // first page and shows the window maximised. A preview already open takes the new
  // listing in place of the old one, whose spool is deleted. Inside a run asked to stop
  // (plat::CorridaParada: the listing's window is closing) nothing opens: nullptr, and the
  // spool is left to its owner.
  static VaBvx* Abrir(const QString& spool, const QList<qint16>& paginas, const QString& titulo,
                      int orientacao = 0);

  ~VaBvx() override;

  // Shows the window maximised and in front.
  void mostrar();
  // A print of its pages is under way: a close asked now stops it and waits for its end.
  bool aImprimir() const { return aImprimir_; }

  // ---- Controls, by their names ----
  ctl::Nimbreluro* Info = nullptr;       // the title
  plat::RotuloOculto* Portrait = nullptr;  // "0" portrait, "1" landscape
  // The spool path. The spool is kept from deletion by direct prints while it is shown,
  // and deleted when the window closes or another spool takes its place.
  plat::RotuloOculto* Directorio = nullptr;
  ctl::Nimbreluro* LB2 = nullptr;        // button panel
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* Combo1 = nullptr;  // page numbers; choosing one draws it
  QComboBox* Combo2 = nullptr;  // zoom percentages
  ctl::BtImg* BtImg1 = nullptr;  // "Exportar p/Ficheiro"
  ctl::BtImg* Botao1 = nullptr;  // "Pág. Seguinte"
  ctl::BtImg* Botao2 = nullptr;  // "Pág. Anterior"
  ctl::BtImg* Botao3 = nullptr;  // "Voltar"
  ctl::BtImg* Botao4 = nullptr;  // "Imprimir Pág."
  ctl::BtImg* Botao5 = nullptr;  // "Centrar Pág."
  ctl::BtImg* Botao6 = nullptr;  // "Impressora"
  ctl::Nimbreluro* FR1 = nullptr;  // page frame
  QWidget* P1s = nullptr;       // the page image, clipped to the part of FR1 the bars bound
  QScrollBar* HS1 = nullptr;
  QScrollBar* VS1 = nullptr;
  QLabel* Image4[3] = {};       // background pictures

  // ---- Handlers ----
  void Combo1_Click();  // draws the chosen page
  void Combo2_Click();  // zoom
  void Botao1_Click();  // next page
  void Botao2_Click();  // previous page
  void Botao3_Click();  // close: deletes the spool; during a print, once it ends
  void Botao4_Click();  // prints the page shown
  void Botao5_Click();  // centres the page
  void Botao6_Click();  // printer set-up
  void BtImg1_Click();  // JPEG export with a proposed name
  // JPEG export from the right mouse button on the page: no proposed name, and the path
  // is shown after a successful save.
  void exportarComRato();
  // Prints pages de..ate of the spool on the current printer (the spool stays).
  void imprimirPaginas(qint16 de, qint16 ate, bool orientacaoEscolhida = false);

  // ---- State ----
  qint16 paginaActual() const;           // number of the chosen page; 0 for none
  int zoom() const;                      // percentage
  QRectF paginaTwips() const { return pagina_; }  // the page image in the page frame
  // The render surface: the chosen page at the screen's resolution (what the JPEG holds).
  const QImage& superficie() const { return superficie_; }
  QSizeF superficieTwips() const { return superficieTwips_; }
  // The rendering the page image shows: the surface, a sharper one for a zoom above 100 %
  // (drawn again from the page index, never from the spool file), or the surface reduced
  // for a zoom below it.
  const QImage& imagemMostrada() const;

  // The picture behind the panels (the main window's header strip). A null picture gives
  // the window's own gradient. Taken when a preview loads.
  static void DefinirImagemFundo(const QPixmap& imagem);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  explicit VaBvx(QWidget* parent = nullptr);
  friend class PaginaPreview;

  void criarControlos();
  void dispor();  // layout from the design size and the window's excess over it
  void Portrait_Change();
  void Directorio_Change();
  void aplicarPagina();
  void definirLimitesBarras();
  void desenharZoom();
  bool carregarIndice();
  static IndiceSpool lerIndice(const QString& spool);
  // A listing in place of the one shown; `lido`: its index, read already.
  void carregar(const QString& spool, const QList<qint16>& paginas, const QString& titulo, int orientacao,
                IndiceSpool* lido);
  // A preview loaded for a run asked to stop meanwhile: it goes unseen, its spool kept.
  void descartar();
  void exportar(bool comNomeProposto);
  void fechar();
  void soltarSpool();
  void moverComTecla(ctl::BtImg* origem, qint16 tecla);
  void rato(QMouseEvent* e, bool premido);

  // The part of FR1 where the page shows: from the bars' margin at the top left to the
  // bars. P1s is its child, so the page is clipped there.
  QWidget* visor_ = nullptr;
  IndiceSpool indice_;
  QString caminhoIndice_;
  qint64 tamanhoIndice_ = -1;
  QString spoolRetido_;

  QSizeF papelCm_;
  QSizeF superficieTwips_;
  QImage superficie_;
  QImage zoomImagem_;
  int zoomDpi_ = 0;
  QRectF pagina_;         // twips: left, top, width, height of the page image
  QPointF agarrar_;       // grab point, twips relative to the page image
  int limites_[4] = {0, 0, -2500, 2500};  // HS1 min, max; VS1 min, max
  QString ultimoNomeJpg_;
  // While a print runs (it yields to the event loop): a close is noted for its end and
  // refused (true).
  bool adiarFecho();

  bool ocupado_ = false;
  bool aImprimir_ = false;     // a print of the spool is under way
  bool fecharPedido_ = false;  // a close that came during it
  bool fechado_ = false;
};

// Writes `imagem` as a JPEG file at `qualidade` (0..100). False, with the reason in
// *erro, when it cannot be written.
bool GravarJPG(const QImage& imagem, const QString& ficheiro, int qualidade, QString* erro = nullptr);
// Where the page export proposes to save: the user's pictures folder, else the home folder.
QString PastaImagens();

}  // namespace impressao
