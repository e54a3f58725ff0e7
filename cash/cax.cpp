#include "cash/cax.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QPainter>

#include "accounts/janelascontas.h"
#include "cash/cax11.h"
#include "cash/cax32.h"
#include "cash/cax41.h"
#include "cash/cax42.h"
#include "cash/cax51.h"
#include "cash/cax59.h"
#include "cash/cax61.h"
#include "controls/base/abrirjanela.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/colors.h"
#include "platform/figurasmodulo.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/units.h"

namespace {

constexpr int kLargura = 9600;

// The pictures of the five buttons, drawn once: values in cash, entries, the cash sheet,
// the diary of cash movements, leaving.
QImage desenharBotao(int i) {
  const plat::CoresFiguraModulo cores{QColor(0xF4, 0xEC, 0xD8), QColor(0xC9, 0xB2, 0x86), QColor(0x6B, 0x4E, 0x22),
                                      QColor(0x4A, 0x32, 0x10)};
  return plat::FiguraModulo(cores, [i](QPainter& p) {
    switch (i) {
      case 0:  // a pile of coins
        p.setBrush(QColor(0xE8, 0xC0, 0x40));
        for (int k = 0; k < 4; ++k) p.drawEllipse(QRectF(26, 58 - k * 10, 44, 16));
        break;
      case 1:  // a pen on a sheet
        p.setBrush(Qt::white);
        p.drawRect(QRectF(24, 20, 40, 56));
        p.drawLine(QPointF(44, 70), QPointF(74, 28));
        break;
      case 2:  // a closing sheet with its total line
        p.setBrush(Qt::white);
        p.drawRect(QRectF(24, 18, 48, 60));
        for (int k = 0; k < 4; ++k) p.drawLine(QPointF(32, 30 + k * 10), QPointF(64, 30 + k * 10));
        p.drawLine(QPointF(32, 70), QPointF(64, 70));
        break;
      case 3:  // an open book
        p.setBrush(Qt::white);
        p.drawRect(QRectF(16, 26, 32, 44));
        p.drawRect(QRectF(48, 26, 32, 44));
        for (int k = 0; k < 3; ++k) {
          p.drawLine(QPointF(22, 38 + k * 10), QPointF(42, 38 + k * 10));
          p.drawLine(QPointF(54, 38 + k * 10), QPointF(74, 38 + k * 10));
        }
        break;
      default:  // a door with an arrow out
        plat::DesenharPortaSaida(p, QColor(0x9C, 0x6B, 0x30));
        break;
    }
  });
}

const QImage& pinturaBotao(int i) {
  static const std::array<QImage, 5> imagens{desenharBotao(0), desenharBotao(1), desenharBotao(2), desenharBotao(3),
                                             desenharBotao(4)};
  return imagens[size_t(std::clamp(i, 0, 4))];
}

QImage apagada(const QImage& img) {
  QImage g = img.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < g.height(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(g.scanLine(y));
    for (int x = 0; x < g.width(); ++x) {
      const int v = 160 + qGray(p[x]) / 3;
      p[x] = qRgba(v, v, v, qAlpha(p[x]));
    }
  }
  return g;
}

}  // namespace

Cax::Cax(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Cax"));
  setWindowTitle(QStringLiteral("Calvenor2020 - Gestão de Tesouraria - Caixa"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
  setAttribute(Qt::WA_DeleteOnClose, true);
  cliente_ = new QWidget(this);
  cliente_->setObjectName(QStringLiteral("cliente"));
  // Black behind the pictures; the menu bar keeps the usual colours.
  QPalette pal = cliente_->palette();
  pal.setColor(QPalette::Window, Qt::black);
  cliente_->setPalette(pal);
  cliente_->setAutoFillBackground(true);
  setCentralWidget(cliente_);
  criarMenus();
  criarControlos();
  cliente_->installEventFilter(this);
  resize(plat::twipsToPixels(9510), plat::twipsToPixels(6540));
  plat::maximizar(*this);
}

void Cax::criarMenus() {
  struct Item {
    const char* nome;
    const char* legenda;
    bool activo;
  };
  struct Menu {
    const char* nome;
    const char* legenda;
    std::vector<Item> itens;
  };
  // Entries whose forms are not part of the program stay disabled.
  const Menu menus[] = {
      {"Cax01", "Valores em Caixa", {{"cax011", "Visualizar Valores em Caixa", true}}},
      {"Cax03", "Movimentos", {{"Cax031", "Lançamentos na Caixa", false}}},
      {"Cax04",
       "Consultas e Listagens",
       {{"Cax032", "Fecho de Caixa de um Dia", true},
        {"Cax033", "Fecho de Caixa entre Datas", true},
        {"Cax041", "Diário de Movimentos na Caixa", true},
        {"Cax042", "Tabela de Movimentos na Caixa Mensal", true}}},
      {"cax06", "Anulações", {{"cax061", "Anular um Registo da Caixa", true}}},
      {"cax05", "Utilitários", {{"cax051", "Indexação de Ficheiros", true}}},
  };
  QMenuBar* barra = menuBar();
  barra->setObjectName(QStringLiteral("MenuCax"));
  for (const Menu& m : menus) {
    QMenu* menu = barra->addMenu(QString::fromUtf8(m.legenda));
    menu->setObjectName(QString::fromLatin1(m.nome));
    menu->menuAction()->setObjectName(QString::fromLatin1(m.nome));
    for (const Item& it : m.itens) {
      QAction* a = menu->addAction(QString::fromUtf8(it.legenda));
      a->setObjectName(QString::fromLatin1(it.nome));
      a->setEnabled(it.activo);
    }
  }
  QAction* sair = barra->addAction(QStringLiteral("Sair da Caixa"));
  sair->setObjectName(QStringLiteral("Sair"));
  connect(sair, &QAction::triggered, this, &Cax::Sair_Click);
  connect(itemMenu(QStringLiteral("cax011")), &QAction::triggered, this, &Cax::cax011_Click);
  connect(itemMenu(QStringLiteral("Cax032")), &QAction::triggered, this, &Cax::Cax032_Click);
  connect(itemMenu(QStringLiteral("Cax033")), &QAction::triggered, this, &Cax::Cax033_Click);
  connect(itemMenu(QStringLiteral("Cax041")), &QAction::triggered, this, &Cax::Cax041_Click);
  connect(itemMenu(QStringLiteral("Cax042")), &QAction::triggered, this, &Cax::Cax042_Click);
  connect(itemMenu(QStringLiteral("cax061")), &QAction::triggered, this, &Cax::cax061_Click);
  connect(itemMenu(QStringLiteral("cax051")), &QAction::triggered, this, &Cax::cax051_Click);
}

void Cax::criarControlos() {
  QWidget* c = cliente_;
  Image2 = new Imagem(QStringLiteral("Image2"), c);
  Image2->Move(0, 120, 9600, 7200);
  Image2->setStretch(true);

  IM1 = new ctl::Nimbreluro(c);
  IM1->setObjectName(QStringLiteral("IM1"));
  IM1->setBackcolor(0x00C2DFE7);
  IM1->setBorderSize(2);
  IM1->setCaption(QString());
  IM1->Move(0, 0, 9615, 135);

  static constexpr int kEsquerdas[5] = {120, 1680, 3240, 4800, 7920};
  for (int i = 0; i < 5; ++i) {
    auto* img = new Imagem(QStringLiteral("Image1(%1)").arg(i), c);
    img->Move(kEsquerdas[i], 240, 1500, 1500);
    img->setStretch(true);
    // Picture 1 leads to no form here: shown greyed.
    img->setPicture(i == 1 ? apagada(pinturaBotao(i)) : pinturaBotao(i));
    image1_[size_t(i)] = img;
    connect(img, &Imagem::MouseDown, this, [this, i](qint16& b, qint16&, float&, float&) { Image1_MouseDown(i, b); });
    connect(img, &Imagem::MouseUp, this, [this, i](qint16& b, qint16&, float&, float&) { Image1_MouseUp(i, b); });
    connect(img, &Imagem::Click, this, [this, i] { Image1_Click(i); });
  }
  Fnivel = new plat::RotuloOculto(QStringLiteral("Fnivel"), QStringLiteral("0"), this);
  Image2->lower();
}

Imagem* Cax::Image1(int i) const { return (i >= 0 && i < 5) ? image1_[size_t(i)] : nullptr; }

QAction* Cax::itemMenu(const QString& nome) const {
  for (QAction* a : findChildren<QAction*>())
    if (a->objectName() == nome) return a;
  return nullptr;
}

bool Cax::disponivel(const char* nome) const {
  const QAction* a = itemMenu(QString::fromLatin1(nome));
  return a && a->isVisible() && a->isEnabled();
}

void Cax::cax011_Click() { AbrirJanela<Cax11>(QStringLiteral("Cax11")); }
void Cax::Cax032_Click() { AbrirJanela<Cax32>(QStringLiteral("Cax32")); }
void Cax::Cax033_Click() { AbrirJanela<Cax33>(QStringLiteral("Cax33")); }
void Cax::Cax041_Click() { AbrirJanela<Cax41>(QStringLiteral("Cax41")); }
void Cax::Cax042_Click() { AbrirJanela<Cax42>(QStringLiteral("Cax42")); }
void Cax::cax061_Click() { AbrirJanela<Cax61>(QStringLiteral("Cax61")); }
void Cax::cax051_Click() { AbrirJanela<Cax51>(QStringLiteral("Cax51")); }
void Cax::AbrirCax59() { AbrirJanela<Cax59>(QStringLiteral("Cax59")); }

void Cax::Sair_Click() {
  hide();
  close();
}

void Cax::Image1_Click(int i) {
  switch (i) {
    case 0:
      if (disponivel("cax011")) cax011_Click();
      break;
    case 2:
      if (disponivel("Cax033")) Cax033_Click();
      break;
    case 3:
      if (disponivel("Cax041")) Cax041_Click();
      break;
    case 4:
      Sair_Click();
      break;
    default:  // 1 has no form
      break;
  }
}

void Cax::Image1_MouseDown(int i, qint16 Button) {
  if (Button == 1 && Image1(i)) Image1(i)->setBorderStyle(1);
}

void Cax::Image1_MouseUp(int i, qint16 Button) {
  if (Button == 1 && Image1(i)) Image1(i)->setBorderStyle(0);
}

void Cax::dispor() {
  const int w = plat::pixelsToTwips(cliente_->width()), h = plat::pixelsToTwips(cliente_->height());
  const int dx = w - kLargura;
  // Placed from the design values, so repeated resizes do not add up.
  Image2->Move(0, 120, w, h);
  IM1->Move(0, 0, std::max(0, 9615 + dx), 135);
  Image1(4)->Move(7920 + dx, 240, 1500, 1500);
}

bool Cax::eventFilter(QObject* obj, QEvent* e) {
  if (obj == cliente_ && e->type() == QEvent::Resize && Image2) dispor();
  return QMainWindow::eventFilter(obj, e);
}
