/*
 * Shows the module window for issued documents, where a menu tree and a row of drawn pictures lead
 * to the same entries. The constructor hands the base class the menus, the table of pictures and
 * one opening function per entry, tied together by the entry names. A click on a picture or on the
 * exit entry goes back to the base class. The pictures are painted in code, in colour or faded to
 * grey according to whether they can be used. Each activation reads the entity counter file again
 * and warns while it holds nothing.
 */
#include "documents/rec.h"

#include <QAction>
#include <QPainter>

#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "documents/rec11.h"
#include "documents/rec41.h"
#include "documents/rec42.h"
#include "documents/rec51.h"
#include "documents/rec61.h"
#include "platform/counters.h"
#include "platform/figurasmodulo.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/janelasterceiros.h"

namespace documentos {

namespace {

// The pictures: where each sits and the entry whose click it runs.
constexpr janelas::ImagemMenu kImagens[] = {
    {0, 120, "Rec011", janelas::ImagemMenu::Abre},
    {1, 1680, "Rec041", janelas::ImagemMenu::Abre},
    {2, 3240, "Rec042", janelas::ImagemMenu::Abre},
    {4, 7920, nullptr, janelas::ImagemMenu::Sai},
};

const QString kAvisoSemEntidades =
    QStringLiteral("     Deve abrir pelo menos uma ficha de terceiros para que possa\r\n"
                   "efectuar recibos sem quaisquer erros.");

// A sheet with the lines of a document, drawn at the painter's place.
void folha(QPainter& p, int x, int y, int linhas) {
  // The white brush is set between save and restore, so the caller's own brush is back for
  // whatever it draws next. The lines start 14 below the top and lie 10 apart: with 4 of them the
  // last is at y + 44, inside the sheet's height of 58.
  p.save();
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawRect(x, y, 44, 58);
  p.restore();
  for (int i = 0; i < linhas; ++i) p.drawLine(x + 8, y + 14 + i * 10, x + 36, y + 14 + i * 10);
}

// The member number is captured by value for the painting function. Numbers without a case of
// their own, such as 4 in the table, get the exit door.
QImage desenharFigura(int membro) {
  const plat::CoresFiguraModulo cores{QColor(0xE4, 0xF1, 0xE4), QColor(0x8F, 0xBF, 0x8F), QColor(0x2F, 0x5E, 0x2F),
                                      QColor(0x1E, 0x3F, 0x1E)};
  return plat::FiguraModulo(cores, [membro](QPainter& p) {
    switch (membro) {
      case 0:  // a receipt with the euro sign
        folha(p, 26, 16, 3);
        p.drawText(QRect(26, 50, 44, 22), Qt::AlignCenter, QStringLiteral("€"));
        break;
      case 1:  // a document under a magnifying glass
        folha(p, 18, 14, 4);
        p.save();
        p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0x90));
        p.drawEllipse(QPoint(58, 56), 15, 15);
        p.restore();
        p.drawLine(69, 67, 80, 78);
        break;
      case 2:  // a list of documents
        // Each sheet lies 10 further right and 8 further down than the one before, and its white
        // fill covers part of it, which gives the look of a pile.
        for (int i = 0; i < 3; ++i) folha(p, 18 + i * 10, 14 + i * 8, 2);
        break;
      default:
        plat::DesenharPortaSaida(p, QColor(0x6E, 0xA8, 0x6E));
        break;
    }
  });
}

// The same picture faded to grey, its rounded corners kept clear: its entry opens nothing yet.
QImage desenharIndisponivel(int membro) {
  // The loop below reads each scan line as QRgb values, which holds only for a 32-bit format;
  // ARGB32 also keeps the colours unmultiplied by the alpha.
  QImage img = desenharFigura(membro).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // One part of the grey to two parts of white: black gives (0 + 510) / 3 = 170 and white
      // stays 255, so the result lies between 170 and 255. The alpha is copied unchanged, so clear
      // corners stay clear.
      const int g = (qGray(linha[x]) + 2 * 0xFF) / 3;  // grey, lightened
      linha[x] = qRgba(g, g, g, qAlpha(linha[x]));
    }
  }
  return img;
}

// True when record 1 of the entity counter holds a value (0 included): an entity was
// created once. A missing, empty or never-written counter holds none.
bool ContadorEntidadesEscrito() {
  plat::RecordFile f(QString::fromLatin1(terceiros::kFicheiroContadorEntidades), plat::kCounterRecordLength,
                     plat::RecordFile::ReadOnly);
  return plat::RegContadorVariant::decode(f.readRaw(1)).tag != 0;
}

}  // namespace

Rec::Rec(QWidget* parent)
    : JanelaMenuImagens(QStringLiteral("Rec"),
                        QStringLiteral("Calvenor2020 - Controlo de Recibos e Outros Documentos Emitidos "), parent) {
  comum::CursorEspera();
  QAction* sair = criarMenus(
      QStringLiteral("MenuRec"),
      {
          {"Rec01", "Recibos e Outros Documentos", {{"Rec011", "Efectuar um Documento"}}},
          {"Rec04",
           "Consultas e Listagens",
           {{"Rec041", "Visualizar um Documento"}, {"Rec042", "Relação de documentos emitidos"}}},
          {"rec06", "Anulações", {{"rec061", "Anular um Documento"}}},
      },
      QStringLiteral("Mout"), QStringLiteral("Sair dos Recibos"));
  connect(sair, &QAction::triggered, this, &Rec::Mout_Click);

  Image2 = criarImagemEsticada(QStringLiteral("Image2"), 120, 9480, 6465);
  IM1 = criarFaixa(9495);
  // The drawing function is told whether the picture can be used, and picks the coloured or the
  // faded version. The click function receives the member number, which for the exit is 4, not 3.
  criarImagens({.matriz = QStringLiteral("Image1"),
                .imagens = kImagens,
                .desenho = [](int m, bool usavel) { return usavel ? desenharFigura(m) : desenharIndisponivel(m); },
                .indisponivel = janelas::ImagemIndisponivel::Esbatida,
                .clique = [this](int i) { Image1_Click(i); }});
  Fnivel = new plat::RotuloOculto(QStringLiteral("Fnivel"), QStringLiteral("0"), this);
  // The background goes below its sibling controls, so it cannot cover the strip or the pictures.
  Image2->lower();
  acompanhar(IM1, 0, 0, kLarguraDesenho, 135);
  acompanhar(Image2, 0, 120, kLarguraDesenho, kAlturaDesenho, true);

  // Each name must be the one given to criarMenus above, written the same way: "rec061" starts
  // with a small letter there and here.
  definirAbertura(QStringLiteral("Rec011"), [] { ctl::AbrirJanela<Rec11>(QStringLiteral("Rec11")); });
  definirAbertura(QStringLiteral("Rec041"), [] { ctl::AbrirJanela<Rec41>(QStringLiteral("Rec41")); });
  definirAbertura(QStringLiteral("Rec042"), [] { AbrirRec42(); });
  definirAbertura(QStringLiteral("rec061"), [] { ctl::AbrirJanela<Rec61>(QStringLiteral("Rec61")); });

  // A null icon is not set, so the window then keeps the icon it already has.
  if (const QIcon icone = terceiros::IconePrincipal(); !icone.isNull()) setWindowIcon(icone);
  seguirEMaximizar();
  comum::CursorNormal();
}

void Rec::AbrirRec51() { ctl::AbrirJanela<Rec51>(QStringLiteral("Rec51")); }

void Rec::Form_Activate() {
  // The file is opened afresh at every activation, so once an entity has been created the next
  // activation no longer warns.
  if (!ContadorEntidadesEscrito()) avisar(kAvisoSemEntidades);
}

}  // namespace documentos
