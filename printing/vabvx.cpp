#include "printing/vabvx.h"

#include <QBuffer>
#include <QDir>
#include <QStandardPaths>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "common/gerirficheiros.h"
#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/colors.h"
#include "platform/hiddenlabel.h"
#include "platform/janela.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/alvoimagem.h"
#include "printing/dialogoimpressora.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "platform/errosistema.h"

namespace impressao {

namespace {

constexpr int kLarguraDesenho = 12000;  // design size, twips
constexpr int kAlturaDesenho = 9000;
// The title until a listing gives its own.
const QString kTituloInicial = QStringLiteral("Visualizar uma Listagem");
constexpr double kDpiEcra = 96;          // 15 twips a pixel
// Largest sharper rendering kept for a zoom (pixels); beyond it the page is stretched.
constexpr double kPixeisZoomMax = 16e6;

constexpr quint32 kAzul = 0x00800000;
constexpr quint32 kBordas = 0x00E1AA86;
constexpr quint32 kFundoJanela = 0x00C2DFE7;
constexpr quint32 kFundoClaro = 0x00FAE6D6;

const char* const kCancelada = "Operação cancelada...";

QPointer<VaBvx>& aberta() {
  static QPointer<VaBvx> v;
  return v;
}

QPixmap& imagemFundo() {
  static QPixmap p;
  return p;
}

int tw(double pixeis) { return plat::roundToInt(pixeis * plat::kTwipsPerPixel); }
int px(double twips) { return plat::roundToInt(twips / plat::kTwipsPerPixel); }

// A scroll bound as the old 16-bit property took it: halves to even; out of range keeps
// the previous value.
void limite(int& destino, double valor) {
  const double r = std::nearbyint(valor);
  if (std::isfinite(r) && r >= -32768 && r <= 32767) destino = int(r);
}

// The bar with the old semantics: a minimum above the maximum runs the other way.
void aplicarBarra(QScrollBar* b, int minimo, int maximo) {
  const QSignalBlocker g(b);
  const bool invertida = minimo > maximo;
  b->setInvertedAppearance(invertida);
  b->setInvertedControls(invertida);
  b->setRange(std::min(minimo, maximo), std::max(minimo, maximo));
}

QPixmap fundoPredefinido() {
  QImage img(400, 60, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, img.height());
  g.setColorAt(0, plat::oleColor(0x00FBF0E6));
  g.setColorAt(1, plat::oleColor(0x00E8C9AE));
  p.fillRect(img.rect(), g);
  p.end();
  return QPixmap::fromImage(img);
}

QLabel* imagemEsticada(const QString& nome, QWidget* pai, const QPixmap& imagem) {
  auto* l = new QLabel(pai);
  l->setObjectName(nome);
  l->setScaledContents(true);
  l->setPixmap(imagem);
  return l;
}

QString spoolCompleto(const QString& spool) {
  return spool.isEmpty() ? QString() : QFileInfo(plat::resolvePath(spool)).absoluteFilePath();
}

}  // namespace

// The page image: shows the rendering stretched to the page's size (painting only the
// part that is exposed), drags the page and exports it with the right button.
class PaginaPreview : public QWidget {
 public:
  PaginaPreview(VaBvx* janela, QWidget* pai) : QWidget(pai), janela_(janela) {
    setObjectName(QStringLiteral("P1s"));
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    const QImage& img = janela_->imagemMostrada();
    const QRect r = e->rect();
    if (img.isNull() || width() <= 0 || height() <= 0) {
      p.fillRect(r, Qt::white);
      return;
    }
    const double sx = double(img.width()) / width(), sy = double(img.height()) / height();
    p.setRenderHint(QPainter::SmoothPixmapTransform, sx > 1.01 || sy > 1.01);
    p.drawImage(QRectF(r), img, QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy));
  }
  void mouseMoveEvent(QMouseEvent* e) override { janela_->rato(e, false); }
  void mousePressEvent(QMouseEvent* e) override { janela_->rato(e, true); }
  void mouseReleaseEvent(QMouseEvent*) override { setCursor(Qt::OpenHandCursor); }

 private:
  VaBvx* janela_;
};

// ---------------------------------------------------------------------------------------

VaBvx* VaBvx::instancia() { return aberta(); }

VaBvx* VaBvx::criar() {
  if (!aberta()) aberta() = new VaBvx;
  return aberta();
}

VaBvx* VaBvx::Abrir(const QString& spool, const QList<qint16>& paginas, const QString& titulo,
                    int orientacao) {
  // The run that asks is going with its window: nothing opens, and the spool stays with
  // its owner, who deletes it. That holds up to the moment the preview shows: a close that
  // came while the listing ended, or while the preview loads, waits in the event queue, so
  // the run yields once more just before (CederAntesDeMostrar) and looks again.
  if (plat::CorridaParada()) return nullptr;
  const int orientacaoAntes = OrientacaoImpressora();
  if (orientacao == 1 || orientacao == 2) DefinirOrientacaoImpressora(orientacao);
  auto desistir = [orientacaoAntes] {
    DefinirOrientacaoImpressora(orientacaoAntes);
    return nullptr;
  };
  if (aberta()) {
    // The preview that shows takes the new listing in place of its own, which it deletes:
    // what takes long (the spool's index) is read before the last look, the swap after it.
    IndiceSpool indice = lerIndice(spool);
    if (!CederAntesDeMostrar()) return desistir();
    if (VaBvx* v = aberta()) {
      v->carregar(spool, paginas, titulo, orientacao, &indice);
      v->mostrar();
      return v;
    }
    // Closed meanwhile: a new one opens.
  }
  // A new preview loads hidden, and no other code knows it until it shows.
  auto* v = new VaBvx;
  v->carregar(spool, paginas, titulo, orientacao, nullptr);
  if (!CederAntesDeMostrar()) {
    v->descartar();
    return desistir();
  }
  if (VaBvx* outra = aberta()) {
    // Another listing's preview opened while this one loaded: it takes this listing, and
    // the index read for it when its first page was drawn (none: it reads its own).
    std::optional<IndiceSpool> indice;
    if (!v->caminhoIndice_.isEmpty() && v->caminhoIndice_ == spoolCompleto(spool)) indice = std::move(v->indice_);
    v->descartar();
    outra->carregar(spool, paginas, titulo, orientacao, indice ? &*indice : nullptr);
    outra->mostrar();
    return outra;
  }
  aberta() = v;
  v->mostrar();
  return v;
}

IndiceSpool VaBvx::lerIndice(const QString& spool) {
  const QString caminho = spoolCompleto(spool);
  if (caminho.isEmpty()) return {};
  if (spoolCompleto(SpoolEmEscrita()) == caminho) FecharSpoolEscrita();
  return IndiceSpool::ler(caminho);
}

void VaBvx::carregar(const QString& spool, const QList<qint16>& paginas, const QString& titulo, int orientacao,
                     IndiceSpool* lido) {
  Combo1->clear();  // a preview already open shows the new listing only
  Directorio->setCaption(spool);
  if (lido) {
    // Read from this spool just now, closed for writing: the page drawn takes it.
    caminhoIndice_ = spoolCompleto(spool);
    tamanhoIndice_ = QFileInfo(caminhoIndice_).size();
    indice_ = std::move(*lido);
  }
  if (orientacao == 1 || orientacao == 2)
    Portrait->setCaption(orientacao == 2 ? QStringLiteral("1") : QStringLiteral("0"));
  for (qint16 p : paginas) Combo1->addItem(QString::number(p));
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  if (!titulo.isEmpty()) Info->setCaption(titulo);
}

void VaBvx::descartar() {
  // The spool stays with the listing that wrote it.
  soltarSpool();
  fechado_ = true;
  if (aberta() == this) aberta() = nullptr;
  hide();
  deleteLater();
}

void VaBvx::DefinirImagemFundo(const QPixmap& imagem) { imagemFundo() = imagem; }

VaBvx::VaBvx(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool) {
  setObjectName(QStringLiteral("VaBvx"));
  setAttribute(Qt::WA_DeleteOnClose, false);  // closing runs fechar(), which deletes later
  QPalette pal = palette();
  pal.setColor(QPalette::Window, plat::oleColor(kFundoJanela));
  setPalette(pal);
  setAutoFillBackground(true);
  resize(px(kLarguraDesenho), px(kAlturaDesenho));
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());

  // Load.
  comum::CursorEspera();
  criarControlos();
  {
    const QSignalBlocker g(Combo2);
    for (int z = 10; z <= 200; z += 10) Combo2->addItem(QString::number(z));
    for (int z = 250; z <= 2500; z += 50) Combo2->addItem(QString::number(z));
  }
  papelCm_ = PapelImpressoraCm();
  superficieTwips_ = QSizeF(plat::cmToTwips(papelCm_.width()), plat::cmToTwips(papelCm_.height()));
  superficie_ = AlvoImagem::novaPagina(papelCm_, kDpiEcra);
  Combo2->setCurrentIndex(9);  // "100"
  pagina_.setSize(superficieTwips_);
  aplicarPagina();
  definirLimitesBarras();
  comum::CursorNormal();
}

VaBvx::~VaBvx() {
  if (!fechado_) {
    // Destroyed without closing (the program ends): the spool goes all the same.
    const QString s = spoolRetido_;
    soltarSpool();
    if (!s.isEmpty()) {
      if (spoolCompleto(SpoolEmEscrita()) == s) FecharSpoolEscrita();
      comum::ApagarFicheiroTemp(s);
    }
  }
}

void VaBvx::criarControlos() {
  const QPixmap fundo = imagemFundo().isNull() ? fundoPredefinido() : imagemFundo();
  Image4[2] = imagemEsticada(QStringLiteral("Image4_2"), this, fundo);
  Image4[0] = imagemEsticada(QStringLiteral("Image4_0"), this, fundo);

  auto painel = [this](const QString& nome, QWidget* pai, quint32 fundoCor) {
    auto* n = new ctl::Nimbreluro(pai);
    n->setObjectName(nome);
    n->setCaption(QString());
    n->setBackcolor(fundoCor);
    n->setLinSupEsqCor(kBordas);
    n->setLinInfDirCor(kBordas);
    n->setBorderSize(1);
    return n;
  };

  Info = painel(QStringLiteral("Info"), this, kFundoClaro);
  Info->Font()->setName(QStringLiteral("Verdana"));
  Info->Font()->setSize(14.25);
  Info->setAlignment(ctl::kAlinhaCentro);
  Info->setForeColor(kAzul);
  // The window's title, for the desktop's lists of windows, is the listing's title.
  connect(Info, &ctl::Controlo::PropertyChanged, this, [this](const QString& nome) {
    if (nome == QLatin1String("Caption")) setWindowTitle(Info->Caption());
  });
  Info->setCaption(kTituloInicial);
  Portrait = new plat::RotuloOculto(QStringLiteral("Portrait"), QStringLiteral("0"), Info);
  connect(Portrait, &plat::RotuloOculto::captionChanged, this, [this] { Portrait_Change(); });
  Directorio = new plat::RotuloOculto(QStringLiteral("Directorio"), QString(), this);
  connect(Directorio, &plat::RotuloOculto::captionChanged, this, [this] { Directorio_Change(); });

  LB2 = painel(QStringLiteral("LB2"), this, kFundoJanela);
  Image4[1] = imagemEsticada(QStringLiteral("Image4_1"), LB2, fundo);

  QFont fonteRotulo(QStringLiteral("MS Sans Serif"));
  fonteRotulo.setPointSizeF(8.25);
  auto rotulo = [&](const QString& nome, const QString& texto) {
    auto* l = new QLabel(texto, LB2);
    l->setObjectName(nome);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setFont(fonteRotulo);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, plat::oleColor(kAzul));
    l->setPalette(p);
    return l;
  };
  Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Página Nº"));
  Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("% Zoom"));

  QFont fonteLista(QStringLiteral("MS Sans Serif"));
  fonteLista.setPointSizeF(9.75);
  fonteLista.setBold(true);
  auto lista = [&](const QString& nome) {
    auto* c = new QComboBox(LB2);
    c->setObjectName(nome);
    c->setEditable(false);
    c->setFont(fonteLista);
    c->setPlaceholderText(QStringLiteral(" "));  // entries added are not chosen by themselves
    QPalette p = c->palette();
    for (auto papel : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
      p.setColor(papel, plat::oleColor(kAzul));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Button, Qt::white);
    c->setPalette(p);
    c->setFocusPolicy(Qt::StrongFocus);
    return c;
  };
  Combo1 = lista(QStringLiteral("Combo1"));
  Combo2 = lista(QStringLiteral("Combo2"));
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
  connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Click(); });

  auto botao = [this](const QString& nome, const QString& texto) { return ctl::BotaoPlacaPadrao(LB2, nome, texto); };
  BtImg1 = botao(QStringLiteral("BtImg1"), QStringLiteral("Exportar p/Ficheiro"));
  Botao6 = botao(QStringLiteral("Botao6"), QStringLiteral("Impressora"));
  Botao5 = botao(QStringLiteral("Botao5"), QStringLiteral("Centrar Pág."));
  Botao2 = botao(QStringLiteral("Botao2"), QStringLiteral("Pág. Anterior"));
  Botao1 = botao(QStringLiteral("Botao1"), QStringLiteral("Pág. Seguinte"));
  Botao4 = botao(QStringLiteral("Botao4"), QStringLiteral("Imprimir Pág."));
  Botao3 = botao(QStringLiteral("Botao3"), QStringLiteral("Voltar"));
  connect(BtImg1, &ctl::BtImg::Click, this, [this] { BtImg1_Click(); });
  connect(Botao1, &ctl::BtImg::Click, this, [this] { Botao1_Click(); });
  connect(Botao2, &ctl::BtImg::Click, this, [this] { Botao2_Click(); });
  connect(Botao3, &ctl::BtImg::Click, this, [this] { Botao3_Click(); });
  connect(Botao4, &ctl::BtImg::Click, this, [this] { Botao4_Click(); });
  connect(Botao5, &ctl::BtImg::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::BtImg::Click, this, [this] { Botao6_Click(); });
  for (ctl::BtImg* b : {Botao1, Botao2, Botao3, Botao4, Botao5, Botao6})
    connect(b, &ctl::BtImg::KeyDown, this, [this, b](qint16& tecla, qint16&) { moverComTecla(b, tecla); });

  FR1 = painel(QStringLiteral("FR1"), this, kFundoClaro);
  // The page moves in FR1's coordinates but shows only between the bars: without the
  // clip it covers FR1's margins and border, down to the window's bottom edge.
  visor_ = new QWidget(FR1);
  visor_->setObjectName(QStringLiteral("P1sVisor"));
  P1s = new PaginaPreview(this, visor_);
  HS1 = new QScrollBar(Qt::Horizontal, FR1);
  HS1->setObjectName(QStringLiteral("HS1"));
  VS1 = new QScrollBar(Qt::Vertical, FR1);
  VS1->setObjectName(QStringLiteral("VS1"));
  for (QScrollBar* b : {HS1, VS1}) {
    b->setSingleStep(100);
    b->setPageStep(1000);
  }
  aplicarBarra(HS1, 0, 32767);
  aplicarBarra(VS1, -2500, 2500);
  {
    const QSignalBlocker g(VS1);
    VS1->setValue(1000);
  }
  limites_[0] = 0;
  limites_[1] = 32767;
  connect(HS1, &QScrollBar::valueChanged, this, [this](int v) {
    pagina_.moveLeft(-v);
    aplicarPagina();
  });
  connect(VS1, &QScrollBar::valueChanged, this, [this](int v) {
    pagina_.moveTop(-v);
    aplicarPagina();
  });

  // Design places; dispor() keeps them in step with the window.
  pagina_ = QRectF(2280, 120, 5295, 6855);
  dispor();
}

void VaBvx::dispor() {
  const int dx = tw(width()) - kLarguraDesenho;
  const int dy = tw(height()) - kAlturaDesenho;
  auto w = [](int v) { return std::max(0, v); };
  Image4[2]->setGeometry(plat::twipsRect(0, 0, w(12000 + dx), 615));
  Image4[0]->setGeometry(plat::twipsRect(0, 600, w(12000 + dx), 975));
  Info->Move(120, 120, w(11775 + dx), 375);
  LB2->Move(120, 720, w(11775 + dx), 735);
  Image4[1]->setGeometry(plat::twipsRect(0, 15, w(11745 + dx), 705));
  Label1->setGeometry(plat::twipsRect(120, 30, 975, 255));
  Combo1->setGeometry(plat::twipsRect(120, 240, 975, 360));
  Label2->setGeometry(plat::twipsRect(1200, 30, 975, 255));
  Combo2->setGeometry(plat::twipsRect(1200, 240, 855, 360));
  // The buttons keep their distance from the right edge; the lists stay at the left.
  const std::pair<ctl::BtImg*, int> botoes[] = {{BtImg1, 3360}, {Botao6, 4560}, {Botao5, 5760}, {Botao2, 6960},
                                           {Botao1, 8160}, {Botao4, 9360}, {Botao3, 10560}};
  for (auto [b, esquerda] : botoes) b->Move(esquerda + dx, 120, 1095, 495);
  FR1->Move(0, 1550, w(12000 + dx), w(7455 + dy));
  VS1->setGeometry(plat::twipsRect(11640 + dx, 120, 255, w(6855 + dy)));
  HS1->setGeometry(plat::twipsRect(120, 7080 + dy, w(11775 + dx), 255));
  visor_->setGeometry(plat::twipsRect(120, 120, w(11520 + dx), w(6960 + dy)));
}

void VaBvx::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (!FR1) return;
  // Every size is taken from the design size, so a second resize to the same size changes
  // nothing and a smaller window does not shrink its controls twice.
  dispor();
  pagina_.moveLeft(tw(width()) / 2.0 - superficieTwips_.width() / 2.0);
  pagina_.moveTop(120);
  aplicarPagina();
}

void VaBvx::mostrar() {
  plat::mostrarMaximizada(*this);
  raise();
  activateWindow();
}

void VaBvx::aplicarPagina() {
  if (!P1s) return;
  // pagina_ is in FR1's coordinates; P1s sits in the viewport.
  P1s->setGeometry(px(pagina_.left()) - visor_->x(), px(pagina_.top()) - visor_->y(),
                   std::max(1, px(pagina_.width())), std::max(1, px(pagina_.height())));
  P1s->update();
}

const QImage& VaBvx::imagemMostrada() const { return zoomImagem_.isNull() ? superficie_ : zoomImagem_; }

qint16 VaBvx::paginaActual() const {
  bool ok = false;
  const int p = Combo1->currentIndex() >= 0 ? Combo1->currentText().trimmed().toInt(&ok) : 0;
  return ok && p >= 1 && p <= 32767 ? qint16(p) : 0;
}

int VaBvx::zoom() const {
  bool ok = false;
  const int z = Combo2->currentText().toInt(&ok);
  return ok && z > 0 ? z : 100;
}

bool VaBvx::carregarIndice() {
  const QString caminho = spoolCompleto(Directorio->caption());
  if (caminho.isEmpty()) {
    indice_ = IndiceSpool();
    caminhoIndice_.clear();
    return false;
  }
  // The listing may still hold its spool open for writing: the renderer closes it before
  // drawing, and so does this read.
  if (spoolCompleto(SpoolEmEscrita()) == caminho) FecharSpoolEscrita();
  const qint64 tamanho = QFileInfo(caminho).size();
  if (caminho != caminhoIndice_ || tamanho != tamanhoIndice_) {
    indice_ = IndiceSpool::ler(caminho);
    caminhoIndice_ = caminho;
    tamanhoIndice_ = tamanho;
  }
  return true;
}

void VaBvx::Combo1_Click() {
  comum::CursorEspera();
  const qint16 p = paginaActual();
  QImage nova;
  if (p > 0 && carregarIndice()) {
    try {
      nova = DesenharPaginaImagem(indice_, p, papelCm_, kDpiEcra, -1);
    } catch (...) {
    }
  }
  superficie_ = nova.isNull() ? AlvoImagem::novaPagina(papelCm_, kDpiEcra) : nova;
  zoomImagem_ = QImage();
  zoomDpi_ = 0;
  desenharZoom();
  if (P1s) P1s->update();
  comum::CursorNormal();
}

// The rendering a zoom shows: sharper above 100 %, drawn again from the page index in
// memory (never from the spool file); reduced below it.
void VaBvx::desenharZoom() {
  const int z = zoom();
  const qint16 p = paginaActual();
  if (z < 100 && !superficie_.isNull()) {
    // Smaller: the surface reduced once by averaging, which reads better than stretching.
    if (zoomDpi_ != -z || zoomImagem_.isNull()) {
      zoomImagem_ = superficie_.scaled(std::max(1, qRound(superficie_.width() * z / 100.0)),
                                       std::max(1, qRound(superficie_.height() * z / 100.0)),
                                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      zoomDpi_ = -z;
    }
    return;
  }
  if (z <= 100 || p <= 0 || indice_.contagem() == 0 || papelCm_.isEmpty()) {
    zoomImagem_ = QImage();
    zoomDpi_ = 0;
    return;
  }
  const double polegadas = papelCm_.width() / 2.54 * papelCm_.height() / 2.54;
  const double dpiMax = polegadas > 0 ? std::sqrt(kPixeisZoomMax / polegadas) : kDpiEcra;
  const int dpi = int(std::min(kDpiEcra * z / 100.0, std::max(dpiMax, kDpiEcra)));
  if (dpi == zoomDpi_ && !zoomImagem_.isNull()) return;
  try {
    zoomImagem_ = DesenharPaginaImagem(indice_, p, papelCm_, dpi, -1);
    zoomDpi_ = dpi;
  } catch (...) {
    zoomImagem_ = QImage();
    zoomDpi_ = 0;
  }
}

void VaBvx::Combo2_Click() {
  if (!P1s) return;
  const double w0 = pagina_.width(), h0 = pagina_.height();
  const double z = zoom();
  const float largura = float(z * superficieTwips_.width() / 100.0);
  const float altura = float(z * superficieTwips_.height() / 100.0);
  const double dW = largura - w0, dH = altura - h0;
  pagina_.setRect(pagina_.left() - dW / 2, pagina_.top() - dH / 2, largura, altura);
  definirLimitesBarras();
  comum::CursorEspera();
  desenharZoom();
  comum::CursorNormal();
  aplicarPagina();
}

void VaBvx::definirLimitesBarras() {
  const double alturaFR1 = FR1->Height(), larguraFR1 = FR1->Width();
  limite(limites_[3], pagina_.height() - alturaFR1);
  limite(limites_[2], -(pagina_.height() - alturaFR1) / 3);
  limite(limites_[1], pagina_.width() - larguraFR1);
  limite(limites_[0], -(pagina_.width() - larguraFR1) / 3);
  aplicarBarra(HS1, limites_[0], limites_[1]);
  aplicarBarra(VS1, limites_[2], limites_[3]);
}

void VaBvx::rato(QMouseEvent* e, bool premido) {
  const double X = tw(e->position().x()), Y = tw(e->position().y());
  if (premido) {
    if (e->button() == Qt::RightButton) {
      exportarComRato();
    } else if (e->button() == Qt::LeftButton) {
      P1s->setCursor(Qt::ClosedHandCursor);
    }
    return;
  }
  if (e->buttons() == Qt::NoButton) {
    agarrar_ = QPointF(X, Y);
  } else if (e->buttons() == Qt::LeftButton) {
    // The grab point stays: the point grabbed stays under the pointer.
    pagina_.moveLeft(pagina_.left() + X - agarrar_.x());
    pagina_.moveTop(pagina_.top() + Y - agarrar_.y());
    aplicarPagina();
  }
}

void VaBvx::Botao1_Click() {
  const int i = Combo1->currentIndex();
  if (i < Combo1->count() - 1) Combo1->setCurrentIndex(i + 1);
}

void VaBvx::Botao2_Click() {
  const int i = Combo1->currentIndex();
  if (i > 0) Combo1->setCurrentIndex(i - 1);
}

void VaBvx::Botao3_Click() {
  if (adiarFecho()) return;
  fechar();
}

bool VaBvx::adiarFecho() {
  if (!aImprimir_) return false;
  fecharPedido_ = true;
  plat::PararCorrida(aImprimir_);  // the print stops at its next yield, as on Esc
  return true;
}

void VaBvx::Botao4_Click() {
  const qint16 p = paginaActual();
  if (p > 0) imprimirPaginas(p, p);
}

void VaBvx::Botao5_Click() {
  pagina_.moveLeft(tw(width()) / 2.0 - pagina_.width() / 2.0);
  pagina_.moveTop(500);
  aplicarPagina();
}

void VaBvx::Botao6_Click() {
  QPointer<VaBvx> vivo(this);
  std::optional<EscolhaImpressora> escolha;
  {
    const plat::RunGuard guarda(ocupado_);
    if (!guarda) return;
    // The dialog offers the copies and the listing's pages, which its print takes.
    const qint16 ultima = carregarIndice() ? indice_.ultimaPagina() : 0;
    try {
      escolha = ConfigurarImpressoraActual(this, {.copias = true, .paginas = ultima});
    } catch (...) {
    }
  }
  // The dialog's "Imprimir" prints the pages chosen (every page of the listing by default)
  // on the printer chosen, in the copies chosen.
  if (!escolha || !vivo || !carregarIndice()) return;
  const qint16 ultima = indice_.ultimaPagina();
  if (ultima <= 0) return;
  const qint16 de = escolha->dePagina > 0 ? std::min(escolha->dePagina, ultima) : qint16(1);
  const qint16 ate = escolha->dePagina > 0 ? std::clamp(escolha->atePagina, de, ultima) : ultima;
  imprimirPaginas(de, ate, true);
}

void VaBvx::BtImg1_Click() { exportar(true); }

void VaBvx::exportarComRato() { exportar(false); }

void VaBvx::imprimirPaginas(qint16 de, qint16 ate, bool orientacaoEscolhida) {
  const QString spool = Directorio->caption();
  if (spool.isEmpty() || de <= 0 || ate < de) return;
  const plat::RunGuard guarda(ocupado_);
  if (!guarda) return;
  comum::CursorEspera();
  // The orientation just chosen in the printer dialog holds for that print.
  bool numero = false;
  const double o = Portrait->caption().trimmed().toDouble(&numero);
  if (!orientacaoEscolhida && numero && o == 1) DefinirOrientacaoImpressora(2);
  else if (!orientacaoEscolhida && numero && o == 0) DefinirOrientacaoImpressora(1);
  // Named after the title a listing gave the window, else after the spool's.
  const QString titulo = Info->Caption() == kTituloInicial ? QString() : Info->Caption();
  {
    // The print yields: the panel's pages, zoom and buttons wait for its end (Esc stops it),
    // and a close asked meanwhile is done then.
    const plat::RunGuard imprimir(aImprimir_);
    const CorridaQueCede ceder(aImprimir_);
    QWidget* const controlos[] = {Combo1, Combo2, BtImg1, Botao1, Botao2, Botao3, Botao4, Botao5, Botao6};
    for (QWidget* c : controlos) c->setEnabled(false);
    ImprimirSpoolImpressoraActual(spool, de, ate, titulo);
    for (QWidget* c : controlos) c->setEnabled(true);
  }
  comum::CursorNormal();
  if (std::exchange(fecharPedido_, false)) QTimer::singleShot(0, this, [this] { close(); });
}

void VaBvx::exportar(bool comNomeProposto) {
  const plat::RunGuard guarda(ocupado_);
  if (!guarda) return;
  QPointer<VaBvx> vivo(this);
  const QString proposto = comNomeProposto
                               ? Info->Caption() + QStringLiteral(" - Pagina nº ") + Combo1->currentText()
                               : ultimoNomeJpg_;
  // A picture goes where the user keeps pictures, not into the program folder.
  const std::optional<QString> nome =
      plat::ui().saveFileDialog(QStringLiteral("Guardar a imagem com o nome de ..."), QStringLiteral("jpg|*.jpg"),
                                PastaImagens(), proposto);
  if (!vivo) return;
  if (!nome) {
    plat::MsgBox(QString::fromUtf8(kCancelada), plat::vbOKOnly);
    return;
  }
  if (nome->isEmpty()) return;
  ultimoNomeJpg_ = *nome;
  // A path chosen in the dialog is used as chosen, never matched without regard to case.
  const QString ficheiro = *nome + QStringLiteral(".jpg");
  QString erro;
  if (!GravarJPG(superficie_, ficheiro, 80, &erro)) {
    plat::MsgBox(QString::fromUtf8(kCancelada) + QStringLiteral("\r\n") + ficheiro + QStringLiteral(": ") + erro,
                 plat::vbOKOnly);
    return;
  }
  if (!comNomeProposto) plat::MsgBox(ficheiro, plat::vbOKOnly, QStringLiteral("Imagem Gravada em:"));
}

void VaBvx::moverComTecla(ctl::BtImg* origem, qint16 tecla) {
  if (tecla != 37 && tecla != 39) return;
  ctl::BtImg* const anel[] = {Botao6, Botao5, Botao2, Botao1, Botao4, Botao3};
  constexpr int n = 6;
  for (int i = 0; i < n; ++i)
    if (anel[i] == origem) {
      ctl::BtImg* destino = anel[(i + (tecla == 37 ? n - 1 : 1)) % n];
      destino->SetFocus();
      return;
    }
}

void VaBvx::Directorio_Change() {
  const QString anterior = spoolRetido_;
  soltarSpool();
  const QString s = spoolCompleto(Directorio->caption());
  // The spool shown before is nobody else's: it goes now, or it would stay in the temp
  // folder for good.
  if (!anterior.isEmpty() && anterior != s && !SpoolRetido(anterior)) {
    if (spoolCompleto(SpoolEmEscrita()) == anterior) FecharSpoolEscrita();
    comum::ApagarFicheiroTemp(anterior);
  }
  if (!s.isEmpty()) {
    ReterSpool(s);
    spoolRetido_ = s;
  }
  caminhoIndice_.clear();
  indice_ = IndiceSpool();
  if (paginaActual() > 0) Combo1_Click();
}

void VaBvx::Portrait_Change() {
  papelCm_ = PapelImpressoraCm();
  superficieTwips_ = QSizeF(plat::cmToTwips(papelCm_.width()), plat::cmToTwips(papelCm_.height()));
  pagina_.setSize(superficieTwips_);
  // The page chosen is drawn again on the new paper.
  if (paginaActual() > 0) {
    Combo1_Click();
  } else {
    superficie_ = AlvoImagem::novaPagina(papelCm_, kDpiEcra);
    zoomImagem_ = QImage();
    zoomDpi_ = 0;
  }
  aplicarPagina();
}

void VaBvx::soltarSpool() {
  if (spoolRetido_.isEmpty()) return;
  LibertarSpool(spoolRetido_);
  spoolRetido_.clear();
}

void VaBvx::fechar() {
  if (fechado_) return;
  fechado_ = true;
  if (aberta() == this) aberta() = nullptr;
  comum::CursorEspera();
  const QString s = spoolRetido_;
  soltarSpool();
  if (!s.isEmpty()) {
    if (spoolCompleto(SpoolEmEscrita()) == s) FecharSpoolEscrita();
    comum::ApagarFicheiroTemp(s);  // a spool that cannot be deleted stays; the window closes all the same
  }
  comum::CursorNormal();
  hide();
  deleteLater();
}

void VaBvx::closeEvent(QCloseEvent* e) {
  if (adiarFecho()) {
    e->ignore();
    return;
  }
  e->accept();
  fechar();
}

QString PastaImagens() {
  const QString imagens = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!imagens.isEmpty() && QDir(imagens).exists()) return imagens;
  return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

bool GravarJPG(const QImage& imagem, const QString& ficheiro, int qualidade, QString* erro) {
  QByteArray jpeg;
  {
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, "jpeg");
    w.setQuality(std::clamp(qualidade, 0, 100));
    if (imagem.isNull() || !w.write(imagem)) {
      if (erro) *erro = imagem.isNull() ? QStringLiteral("sem imagem") : w.errorString();
      return false;
    }
  }
  // Written aside, unbuffered so every failed write is seen, and renamed over the
  // target: a failed export keeps the file that was there.
  QSaveFile f(ficheiro);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(jpeg) != jpeg.size() || !f.commit()) {
    if (erro) *erro = plat::razaoFicheiro(f);
    f.cancelWriting();
    return false;
  }
  return true;
}

}  // namespace impressao
