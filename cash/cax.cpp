/*
 * Builds the cash module's window: a menu tree, five picture buttons drawn in code and the
 * handlers that open each cash form. Menus and pictures meet at the entry names: criarMenus ties a
 * name such as "Cax033" to its opener, and kImagens gives the same name to a picture. Renaming an
 * entry therefore means changing it in the menu list, the opener and the picture table.
 */
#include "cash/cax.h"

#include <QAction>
#include <QPainter>

#include <algorithm>
#include <array>

#include "cash/cax11.h"
#include "cash/cax32.h"
#include "cash/cax41.h"
#include "cash/cax42.h"
#include "cash/cax51.h"
#include "cash/cax59.h"
#include "cash/cax61.h"
#include "controls/base/abrirjanela.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/figurasmodulo.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/janela.h"
#include "platform/units.h"

namespace caixa {

namespace {

// The pictures and the entry each opens; picture 1 leads to no form here.
constexpr janelas::ImagemMenu kImagens[] = {
    {0, 120, "cax011", janelas::ImagemMenu::Abre}, {1, 1680, nullptr, janelas::ImagemMenu::Nada},
    {2, 3240, "Cax033", janelas::ImagemMenu::Abre}, {3, 4800, "Cax041", janelas::ImagemMenu::Abre},
    {4, 7920, nullptr, janelas::ImagemMenu::Sai},
};

// The pictures of the five buttons, drawn once: values in cash, entries, the cash sheet,
// the diary of cash movements, leaving.
QImage desenharBotao(int i) {
  const plat::CoresFiguraModulo cores{QColor(0xF4, 0xEC, 0xD8), QColor(0xC9, 0xB2, 0x86), QColor(0x6B, 0x4E, 0x22),
                                      QColor(0x4A, 0x32, 0x10)};
  return plat::FiguraModulo(cores, [i](QPainter& p) {
    switch (i) {
      case 0:  // a pile of coins
        p.setBrush(QColor(0xE8, 0xC0, 0x40));
        // The coins go from y 58 up to y 28, each new one overlapping the one below, so the top
        // coin is drawn last and whole.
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
  // Built on the first call and kept, so later calls hand out references to the same five pictures
  // without drawing again.
  static const std::array<QImage, 5> imagens{desenharBotao(0), desenharBotao(1), desenharBotao(2), desenharBotao(3),
                                             desenharBotao(4)};
  // An index out of range gets the nearest end: 7 gives picture 4, -1 gives picture 0.
  return imagens[size_t(std::clamp(i, 0, 4))];
}

QImage apagada(const QImage& img) {
  // The format fixes the pixel layout: the loop reads each scan line as QRgb values, which holds
  // for 32-bit ARGB but not for every format a picture may come in.
  QImage g = img.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < g.height(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(g.scanLine(y));
    for (int x = 0; x < g.width(); ++x) {
      // Squeezes the grey into 160 to 245: black gives 160 + 0, white 160 + 255 / 3 = 245. Alpha
      // is kept, so the picture's outline stays as drawn.
      const int v = 160 + qGray(p[x]) / 3;
      p[x] = qRgba(v, v, v, qAlpha(p[x]));
    }
  }
  return g;
}

}  // namespace

Cax::Cax(QWidget* parent)
    : JanelaMenuImagens(QStringLiteral("Cax"), QStringLiteral("Calvenor2020 - Gestão de Tesouraria - Caixa"), parent) {
  criarMenus();
  criarControlos();
  seguirTamanho();
  // Twips are 1/1440 inch, so at 96 dpi this is 634 by 436 pixels; it is set before the window is
  // maximized.
  resize(plat::twipsToPixels(9510), plat::twipsToPixels(6540));
  plat::maximizar(*this);
}

void Cax::criarMenus() {
  // The base is named outright, because this class's own criarMenus hides it and takes no
  // arguments. The call returns the action of the exit entry, which is connected below rather than
  // given an opener.
  QAction* sair = ctl::JanelaModulo::criarMenus(
      QStringLiteral("MenuCax"),
      {
          {"Cax01", "Valores em Caixa", {{"cax011", "Visualizar Valores em Caixa"}}},
          {"Cax03", "Movimentos", {{"Cax031", "Lançamentos na Caixa"}}},
          {"Cax04",
           "Consultas e Listagens",
           {{"Cax032", "Fecho de Caixa de um Dia"},
            {"Cax033", "Fecho de Caixa entre Datas"},
            {"Cax041", "Diário de Movimentos na Caixa"},
            {"Cax042", "Tabela de Movimentos na Caixa Mensal"}}},
          {"cax06", "Anulações", {{"cax061", "Anular um Registo da Caixa"}}},
          {"cax05", "Utilitários", {{"cax051", "Indexação de Ficheiros"}}},
      },
      QStringLiteral("Sair"), QStringLiteral("Sair da Caixa"));
  connect(sair, &QAction::triggered, this, &Cax::Sair_Click);
  // Cax031's form is not part of the program: it has no opener and stays disabled.
  definirAbertura(QStringLiteral("cax011"), [this] { cax011_Click(); });
  // Cax032, Cax042, cax061 and cax051 belong to no picture, so within this window the menu is what
  // leads to them.
  definirAbertura(QStringLiteral("Cax032"), [this] { Cax032_Click(); });
  definirAbertura(QStringLiteral("Cax033"), [this] { Cax033_Click(); });
  definirAbertura(QStringLiteral("Cax041"), [this] { Cax041_Click(); });
  definirAbertura(QStringLiteral("Cax042"), [this] { Cax042_Click(); });
  definirAbertura(QStringLiteral("cax061"), [this] { cax061_Click(); });
  definirAbertura(QStringLiteral("cax051"), [this] { cax051_Click(); });
}

void Cax::criarControlos() {
  Image2 = criarImagemEsticada(QStringLiteral("Image2"), 120, 9600, 7200);
  IM1 = criarFaixa(9615);
  criarImagens({.matriz = QStringLiteral("Image1"),
                .imagens = kImagens,
                // Picture 1 leads to no form here: shown greyed.
                .desenho = [](int i, bool) { return i == 1 ? apagada(pinturaBotao(i)) : pinturaBotao(i); },
                .clique = [this](int k) { Image1_Click(k); }});
  Fnivel = new plat::RotuloOculto(QStringLiteral("Fnivel"), QStringLiteral("0"), this);
  // The background spans the area of the picture buttons, so it must lie beneath them to leave
  // them visible and clickable.
  Image2->lower();
  acompanhar(Image2, 0, 120, kLarguraDesenho, kAlturaDesenho, true);
  acompanhar(IM1, 0, 0, 9615, 135);
}

// Each opener passes the form's type and name and keeps no pointer, so this window does not have
// to follow a form's lifetime.
void Cax::cax011_Click() { ctl::AbrirJanela<Cax11>(QStringLiteral("Cax11")); }
void Cax::Cax032_Click() { ctl::AbrirJanela<Cax32>(QStringLiteral("Cax32")); }
void Cax::Cax033_Click() { ctl::AbrirJanela<Cax33>(QStringLiteral("Cax33")); }
void Cax::Cax041_Click() { ctl::AbrirJanela<Cax41>(QStringLiteral("Cax41")); }
void Cax::Cax042_Click() { ctl::AbrirJanela<Cax42>(QStringLiteral("Cax42")); }
void Cax::cax061_Click() { ctl::AbrirJanela<Cax61>(QStringLiteral("Cax61")); }
void Cax::cax051_Click() { ctl::AbrirJanela<Cax51>(QStringLiteral("Cax51")); }
void Cax::AbrirCax59() { ctl::AbrirJanela<Cax59>(QStringLiteral("Cax59")); }

}  // namespace caixa
