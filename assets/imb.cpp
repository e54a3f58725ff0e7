/*
 * Builds the fixed-assets menu window and links its menu entries and pictures to the windows they
 * open. The constructor creates menus and controls first and then attaches the openers by entry
 * name, so a name must match in the menu table, the picture table and the links. AbrirIMB hands
 * over the operator's level through FNivel, whose change signal leads to the access rules. The
 * background, the icon and the label window come from ServicosImoveis and may each be absent.
 */
#include "assets/imb.h"

#include <QAction>
#include <QPainter>

#include <functional>

#include "assets/imb11.h"
#include "assets/imb12.h"
#include "assets/imb14.h"
#include "assets/imb31.h"
#include "assets/imb33.h"
#include "assets/janelaimoveis.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/figurasmodulo.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"

namespace imobilizado {

namespace {

// The pictures and the entry each stands for.
constexpr janelas::ImagemMenu kImagens[] = {
    {0, 120, "imb012", janelas::ImagemMenu::Abre},
    {1, 1680, "imb011", janelas::ImagemMenu::Abre},
    {9, 7920, nullptr, janelas::ImagemMenu::Sai},
};

// The pictures: a new asset's card with a plus, the list of the assets in use, leaving.
QImage desenharImagem(int i) {
  // Draws by the picture number used in kImagens, not by position in that table: 0 and 1 have
  // their own drawing and 9 falls to the default. A new entry needs a case here, or it shows the
  // exit door.
  const plat::CoresFiguraModulo cores{QColor(0xF6, 0xEF, 0xD9), QColor(0xC9, 0xB2, 0x7C), QColor(0x6B, 0x52, 0x22),
                                      QColor(0x4A, 0x36, 0x12)};
  return plat::FiguraModulo(cores, [i](QPainter& p) {
    p.setBrush(Qt::white);
    switch (i) {
      case 0:  // a blank card and a green plus over its corner
        p.drawRect(QRectF(16, 22, 52, 56));
        for (int k = 0; k < 3; ++k) p.drawLine(QPointF(24, 36 + k * 10), QPointF(54, 36 + k * 10));
        // Painted after the card so that the disc covers its corner. The disc is centred on (66,
        // 28), and the two strokes of the plus, each 18 long, cross at that point.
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
          // Rows start at 22, 36, 50 and 64. The last building ends at 74, inside the sheet's
          // lower edge at 82; a fifth row would cross it.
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

}  // namespace

IMB::IMB(QWidget* parent)
    : JanelaMenuImagens(QStringLiteral("IMB"), QStringLiteral("Calvenor2020 - Gestão de Imóveis"), parent) {
  // The wait cursor covers the whole load. The order matters: the picture from s.fundo needs the
  // Image2 that criarControlos creates, and ligarJanelas names entries that must exist by then.
  comum::CursorEspera();
  criarMenus();
  criarControlos();
  ligarJanelas();
  // The main window's background picture and icon, taken when the window loads.
  const ServicosJanelasImoveis& s = ServicosImoveis();
  // Without this service, or when it returns a null image, the window keeps the background made in
  // criarControlos.
  if (s.fundo)
    if (const QImage fundo = s.fundo(); !fundo.isNull()) Image2->setPicture(fundo);
  if (s.icone)
    if (const QIcon icone = s.icone(); !icone.isNull()) setWindowIcon(icone);
  seguirEMaximizar();
  comum::CursorNormal();
}

void IMB::criarMenus() {
  // Qualified because this method hides the base one of the same name. The base returns the action
  // of the leaving entry, which is connected by hand, while the other entries get their openers in
  // ligarJanelas.
  QAction* sair = ctl::JanelaModulo::criarMenus(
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
  Image2 = criarImagemEsticada(QStringLiteral("Image2"), 120, kLarguraDesenho, kAlturaDesenho);
  // A background of the window's own, replaced later in the constructor when the main window
  // supplies a picture.
  Image2->setPicture(janelas::FundoModulo(QColor(0x3A, 0x30, 0x1C), QColor(0x0C, 0x09, 0x04)));
  IM1 = criarFaixa(9495);
  IM1->setLinSupEsqCor(0x00DDF0F0);  // RGB 240,240,221
  // The bytes run blue, green, red as in the line above, but three equal bytes read the same
  // either way: grey 166,166,166.
  IM1->setLinInfDirCor(0x00A6A6A6);
  // desenho ignores its second argument, so a picture is drawn alike in both states. Clicks pass
  // through Image1_Click, the same handler other code can call.
  criarImagens({.matriz = QStringLiteral("Image1"),
                .imagens = kImagens,
                .desenho = [](int i, bool) { return desenharImagem(i); },
                .indisponivel = janelas::ImagemIndisponivel::Escondida,
                .soVisiveis = true,
                .clique = [this](int i) { Image1_Click(i); }});

  // Created with "0" before the signal is connected, so the starting level does not run
  // FNivel_Change; the rules wait for AbrirIMB to hand one over.
  FNivel = new plat::RotuloOculto(QStringLiteral("FNivel"), QStringLiteral("0"), this);
  connect(FNivel, &plat::RotuloOculto::captionChanged, this, [this] { FNivel_Change(); });
  // Puts the background beneath its sibling widgets, which it would otherwise be able to cover.
  Image2->lower();
  acompanhar(Image2, 0, 120, kLarguraDesenho, kAlturaDesenho, true);
  acompanhar(IM1, 0, 0, 9495, 135);
}

void IMB::ligarJanelas() {
  // Passes 0, whereas the insert button of IMB11 opens the same window with 1.
  definirAbertura(QStringLiteral("imb012"), [] { AbrirIMB12(0); });
  definirAbertura(QStringLiteral("imb011"), [] { AbrirIMB11(); });
  definirAbertura(QStringLiteral("imb013"), [] { AbrirImb14(); });
  definirAbertura(QStringLiteral("imb031"), [] { AbrirIMB31(); });
  definirAbertura(QStringLiteral("imb033"), [] { AbrirIMB33(); });
  // The labels' window comes with the labels; until then the entry stays disabled.
  if (const auto& etiquetas = ServicosImoveis().etiquetas) definirAbertura(QStringLiteral("imb032"), etiquetas);
}

void IMB::FNivel_Change() { aplicarNivel(FNivel->caption()); }

IMB* AbrirIMB(const QString& nivel) {
  // A new window already holds "0", so a level of "0" would be no change of caption; the direct
  // call is what applies its rules. nivel is captured by value, so the function keeps its own
  // copy.
  return ctl::AbrirJanela<IMB>(QStringLiteral("IMB"), std::function<void(IMB&)>([nivel](IMB& w) {
                            // The level applies its rules also when it is the one the label holds.
                            if (w.FNivel->caption() == nivel)
                              w.FNivel_Change();
                            else
                              w.FNivel->setCaption(nivel);
                          }));
}

}  // namespace imobilizado
