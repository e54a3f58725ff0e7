#include "assets/imb.h"

#include <QAction>
#include <QMenuBar>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

#include "assets/imb11.h"
#include "assets/imb12.h"
#include "assets/imb14.h"
#include "assets/imb31.h"
#include "assets/imb33.h"
#include "assets/janelaimoveis.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/niveisacesso.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/figurasmodulo.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/units.h"

namespace imobilizado {

namespace {

constexpr int kMembros[] = {0, 1, 9};
constexpr int kEsquerdas[] = {120, 1680, 7920};

// The entry each picture stands for, in the order the links are made.
struct Ligacao {
  const char* entrada;
  int imagem;
};
constexpr Ligacao kLigacoes[] = {{"imb011", 1}, {"imb012", 0}};

const char* entradaDe(int i) {
  for (const Ligacao& l : kLigacoes)
    if (l.imagem == i) return l.entrada;
  return nullptr;
}

// The pictures: a new asset's card with a plus, the list of the assets in use, leaving.
QImage desenharImagem(int i) {
  const plat::CoresFiguraModulo cores{QColor(0xF6, 0xEF, 0xD9), QColor(0xC9, 0xB2, 0x7C), QColor(0x6B, 0x52, 0x22),
                                      QColor(0x4A, 0x36, 0x12)};
  return plat::FiguraModulo(cores, [i](QPainter& p) {
    p.setBrush(Qt::white);
    switch (i) {
      case 0:  // a blank card and a green plus over its corner
        p.drawRect(QRectF(16, 22, 52, 56));
        for (int k = 0; k < 3; ++k) p.drawLine(QPointF(24, 36 + k * 10), QPointF(54, 36 + k * 10));
        p.setBrush(QColor(0x3C, 0x9A, 0x3C));
        p.drawEllipse(QRectF(50, 12, 32, 32));
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(66, 19), QPointF(66, 37));
        p.drawLine(QPointF(57, 28), QPointF(75, 28));
        break;
      case 1:  // a sheet of rows, each with a small building and a value
        p.drawRect(QRectF(16, 14, 64, 68));
        p.setBrush(QColor(0xC9, 0xB2, 0x7C));
        for (int k = 0; k < 4; ++k) {
          const double y = 22 + k * 14;
          p.drawPolygon(QPolygonF({QPointF(22, y + 10), QPointF(22, y + 4), QPointF(27, y), QPointF(32, y + 4),
                                   QPointF(32, y + 10)}));
          p.drawLine(QPointF(38, y + 6), QPointF(60, y + 6));
          p.drawLine(QPointF(66, y + 6), QPointF(74, y + 6));
        }
        break;
      default:  // a door with an arrow out
        plat::DesenharPortaSaida(p, QColor(0x8A, 0x6A, 0x2C));
        break;
    }
  });
}

QImage desenharFundo() {
  QImage img(320, 240, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, 240);
  g.setColorAt(0, QColor(0x3A, 0x30, 0x1C));
  g.setColorAt(1, QColor(0x0C, 0x09, 0x04));
  p.fillRect(img.rect(), g);
  return img;
}

}  // namespace

IMB::IMB(QWidget* parent) : JanelaModulo(QStringLiteral("IMB"), QStringLiteral("Calvenor2020 - Gestão de Imóveis"), parent) {
  CursorEspera();
  criarMenus();
  criarControlos();
  ligarJanelas();
  seguirTamanho();
  // The main window's background picture and icon, taken when the window loads.
  const ServicosJanelasImoveis& s = ServicosImoveis();
  if (s.fundo)
    if (const QImage fundo = s.fundo(); !fundo.isNull()) Image2->setPicture(fundo);
  if (s.icone)
    if (const QIcon icone = s.icone(); !icone.isNull()) setWindowIcon(icone);
  resize(plat::twipsToPixels(kLarguraDesenho), plat::twipsToPixels(kAlturaDesenho) + menuBar()->sizeHint().height());
  plat::maximizar(*this);
  CursorNormal();
}

void IMB::criarMenus() {
  QAction* sair = JanelaModulo::criarMenus(
      QStringLiteral("MenuIMB"),
      {
          {"imb01",
           "Imobilizado",
           {{"imb012", "Inserir Novo Imóvel"},
            {"imb011", "Ficha - Imóveis Existentes"},
            {"imb013", "Localização de Imóveis"}}},
          {"imb03",
           "Consultas e Listagens",
           {{"imb031", "Imóveis adquiridos entre datas"},
            {"imb033", "Imóveis Abatidos"},
            {"imb032", "Impressão de Etiquetas"}}},
      },
      QStringLiteral("mnuend"), QStringLiteral("Sair do Imobilizado"));
  connect(sair, &QAction::triggered, this, &IMB::mnuend_Click);
}

void IMB::criarControlos() {
  QWidget* c = cliente();
  Image2 = new Imagem(QStringLiteral("Image2"), c);
  Image2->Move(0, 120, kLarguraDesenho, kAlturaDesenho);
  Image2->setStretch(true);
  Image2->setPicture(desenharFundo());

  IM1 = new ctl::Nimbreluro(c);
  IM1->setObjectName(QStringLiteral("IM1"));
  IM1->setBackcolor(0x00C2DFE7);      // RGB 231,223,194
  IM1->setLinSupEsqCor(0x00DDF0F0);   // RGB 240,240,221
  IM1->setLinInfDirCor(0x00A6A6A6);
  IM1->setBorderSize(2);
  IM1->setCaption(QString());
  IM1->Move(0, 0, 9495, 135);

  for (size_t k = 0; k < std::size(kMembros); ++k)
    criarImagem(QStringLiteral("Image1"), kMembros[k], kEsquerdas[k], [this](int i) { Image1_Click(i); })
        ->setPicture(desenharImagem(kMembros[k]));

  FNivel = new plat::RotuloOculto(QStringLiteral("FNivel"), QStringLiteral("0"), this);
  connect(FNivel, &plat::RotuloOculto::captionChanged, this, [this] { FNivel_Change(); });
  Image2->lower();
}

void IMB::ligarJanelas() {
  definirAbertura(QStringLiteral("imb012"), [] { AbrirIMB12(0); });
  definirAbertura(QStringLiteral("imb011"), [] { AbrirIMB11(); });
  definirAbertura(QStringLiteral("imb013"), [] { AbrirImb14(); });
  definirAbertura(QStringLiteral("imb031"), [] { AbrirIMB31(); });
  definirAbertura(QStringLiteral("imb033"), [] { AbrirIMB33(); });
  // The labels' window comes with the labels; until then the entry stays disabled.
  if (const auto& etiquetas = ServicosImoveis().etiquetas) definirAbertura(QStringLiteral("imb032"), etiquetas);
}

Imagem* IMB::Image1(int i) const { return imagem(i); }

void IMB::FNivel_Change() {
  CursorEspera();
  AplicarNiveisAcesso(*this, FNivel->caption());
  // A picture whose entry cannot be used is hidden; none is shown here.
  for (const Ligacao& l : kLigacoes)
    if (!disponivel(l.entrada)) Image1(l.imagem)->hide();
  CursorNormal();
}

void IMB::Image1_Click(int i) {
  // A picture the rules hid or disabled takes no click.
  const Imagem* img = Image1(i);
  if (!img || img->isHidden() || !img->isEnabled()) return;
  if (i == 9) {
    mnuend_Click();
    return;
  }
  const char* entrada = entradaDe(i);
  if (entrada && disponivel(entrada)) abrir(QString::fromLatin1(entrada));
}

void IMB::Image1_MouseDown(int i, qint16 Button) { premirImagem(i, Button); }
void IMB::Image1_MouseUp(int i, qint16 Button) { soltarImagem(i, Button); }

void IMB::mnuend_Click() {
  hide();
  close();
}

void IMB::dispor() {
  const int w = plat::pixelsToTwips(cliente()->width()), h = plat::pixelsToTwips(cliente()->height());
  const int dx = w - kLarguraDesenho, dy = h - kAlturaDesenho;
  // Placed from the design values, so repeated resizes do not add up.
  Image2->Move(0, 120, std::max(0, kLarguraDesenho + dx), std::max(0, kAlturaDesenho + dy));
  IM1->Move(0, 0, std::max(0, 9495 + dx), 135);
  Image1(9)->Move(7920 + dx, 240, 1500, 1500);
}

IMB* AbrirIMB(const QString& nivel) {
  return AbrirJanela<IMB>(QStringLiteral("IMB"), std::function<void(IMB&)>([nivel](IMB& w) {
                            // The level applies its rules also when it is the one the label holds.
                            if (w.FNivel->caption() == nivel)
                              w.FNivel_Change();
                            else
                              w.FNivel->setCaption(nivel);
                          }));
}

}  // namespace imobilizado
