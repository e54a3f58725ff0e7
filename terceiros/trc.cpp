/*
 * Sets up a menu window whose menu bar and pictures share one set of entry names: the constructor
 * creates the entries, places the controls and then binds names to the functions that open the
 * forms. A picture carries an entry's name, so the opening bound to that entry serves the picture
 * as well. The pictures are painted in code: the base class receives desenharImagem as a callback,
 * which looks the member up in kFiguras and draws it in colour or faded. On activation the entity
 * counter is read from its file, and a message tells of an unreadable counter or of one at zero.
 */
#include "terceiros/trc.h"

#include <QAction>
#include <QPainter>

#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/counters.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/janelasterceiros.h"
#include "terceiros/trc11.h"
#include "terceiros/trc31.h"
#include "terceiros/trc32.h"
#include "terceiros/trc33.h"
#include "terceiros/trc34.h"
#include "terceiros/trc36.h"
#include "terceiros/trc41.h"
#include "terceiros/trc51.h"
#include "terceiros/trc61.h"

namespace terceiros {

namespace {

// The pictures: where each sits and the entry whose click it runs.
constexpr janelas::ImagemMenu kImagens[] = {
    {0, 120, "TRC011", janelas::ImagemMenu::Abre},  {3, 4800, "trc033", janelas::ImagemMenu::Abre},
    {4, 6360, "trc034", janelas::ImagemMenu::Abre}, {5, 7920, "trc035", janelas::ImagemMenu::Abre},
    {6, 7920, nullptr, janelas::ImagemMenu::Sai},
};

// What each picture shows: its words and its gradient.
struct Figura {
  // The same number that opens a row of kImagens. It is a key and not a position: member 3 is the
  // second row here.
  int membro;
  // UTF-8 text; the lines break only at the \n, as desenharFigura asks for no word wrap.
  const char* palavras;
  // claro is the top of the gradient and escuro the bottom; the frame is a darker shade of escuro.
  QRgb claro, escuro;
};
// Each member listed in kImagens needs a row here, or desenharImagem hands back a null image for
// it.
constexpr Figura kFiguras[] = {
    {0, "FICHA\nENTIDADE", qRgb(0xDA, 0xE8, 0xFB), qRgb(0x6E, 0x9C, 0xE0)},
    {3, "Extracto\nConta C/c", qRgb(0xFF, 0xF7, 0xCC), qRgb(0xE6, 0xC2, 0x3C)},
    {4, "Documentos\nPor\nReceber", qRgb(0xFD, 0xE4, 0xEE), qRgb(0xE4, 0x8C, 0xB0)},
    {5, "Documentos\nPor Pagar", qRgb(0xDE, 0xF5, 0xDE), qRgb(0x7C, 0xC4, 0x7C)},
    {6, "SAIR de\nTerceiros", qRgb(0xEE, 0xE8, 0xFB), qRgb(0xA8, 0x96, 0xDE)},
};

const QString kAvisoSemEntidades =
    QStringLiteral("     Deve abrir pelo menos uma ficha de terceiros para que possa\r\n"
                   "efectuar consultas sem quaisquer erros.");

// A 100 x 100 square in its gradient with the words in dark blue, as large as they fit.
QImage desenharFigura(const Figura& f) {
  // The pixels of a new QImage are uninitialised, so the gradient has to cover the whole square
  // before anything else is drawn.
  QImage img(100, 100, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient g(0, 0, 0, 100);
  g.setColorAt(0, QColor(f.claro));
  g.setColorAt(1, QColor(f.escuro));
  p.fillRect(img.rect(), g);
  // A pen 2 wide is centred on its line, so the rectangle from 1 to 99 paints from 0 to 2 and from
  // 98 to 100: the whole frame stays inside the picture.
  p.setPen(QPen(QColor(f.escuro).darker(140), 2));
  p.drawRect(QRectF(1, 1, 98, 98));
  const QString palavras = QString::fromUtf8(f.palavras);
  const QRect area(6, 6, 88, 88);
  QFont fonte(QStringLiteral("Arial"));
  fonte.setBold(true);
  // Tries 16 pixels first and stops at the first size whose text fits 88 x 88. When none fits, the
  // font keeps the last size tried, 8, and the words may run past the area.
  for (int px = 16; px >= 8; --px) {
    fonte.setPixelSize(px);
    const QRect r = QFontMetrics(fonte).boundingRect(area, Qt::AlignCenter, palavras);
    if (r.width() <= area.width() && r.height() <= area.height()) break;
  }
  p.setFont(fonte);
  p.setPen(QColor(0x12, 0x22, 0x6E));
  p.drawText(area, Qt::AlignCenter, palavras);
  return img;
}

// The same picture faded to grey: its entry opens nothing yet.
QImage desenharIndisponivel(const Figura& f) {
  // Passing through Grayscale8 drops the colour; the return to RGB32 gives the faded picture the
  // same format as the usable one.
  QImage img = desenharFigura(f).convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
  QPainter p(&img);
  // White at 0x78, 120 of 255, covers a little under half: a grey of 128 comes out near 188, while
  // white stays white.
  p.fillRect(img.rect(), QColor(0xFF, 0xFF, 0xFF, 0x78));
  return img;
}

// The picture of member `membro` (its words and gradient), usable or faded.
QImage desenharImagem(int membro, bool usavel) {
  for (const Figura& f : kFiguras)
    if (f.membro == membro) return usavel ? desenharFigura(f) : desenharIndisponivel(f);
  return {};
}

}  // namespace

TRC::TRC(QWidget* parent)
    : JanelaMenuImagens(QStringLiteral("TRC"), QStringLiteral("Calvenor2020 - Gestão de Terceiros"), parent) {
  comum::CursorEspera();
  // The names given here are repeated letter for letter, mixed case included, in kImagens and in
  // the definirAbertura calls below. The action returned is the one for "Sair".
  QAction* sair = criarMenus(
      QStringLiteral("MenuTRC"),
      {
          {"TRC01", "Ficheiro", {{"TRC011", "Criar ou Alterar lista de Entidades "}}},
          {"Trc04",
           "Parâmetros",
           {{"Trc041", "Definir Documentos"}, {"Trc044", "Definir Etiquetas"}, {"Trc043", "Definir Modos de Pagamento"}}},
          {"Trc03",
           "Consultas e Listagens",
           {{"trc031", "Listagem de Entidades"},
            {"trc032", "Diário de Movimentos"},
            {"trc033", "Extracto Conta Corrente"},
            {"trc034", "Documentos por Receber"},
            {"trc035", "Documentos por Pagar"},
            {"trc036", "Balancete de Entidades"},
            {"trc037", "Balancete de Clientes / Colaboradores"},
            {"trc038", "Balancete de Fornecedores"},
            {"Pip1", "-"},
            {"Trc039", "Impressão de Etiquetas"},
            {"Trc0391", "Impressão de Moradas - Envelopes"},
            {"Trc0392", "Impressão de Moradas em Folha A-4"}}},
          {"TRC05", "Anulações", {{"TRC051", "Anular um Registo no Diário"}}},
          {"TRC06", "Utilitários", {{"TRC061", "Indexacção de Ficheiros"}}},
      },
      QStringLiteral("Mout"), QStringLiteral("Sair"));
  connect(sair, &QAction::triggered, this, &TRC::Mout_Click);

  Image2 = criarImagemEsticada(QStringLiteral("Image2"), 135, kLarguraDesenho, kAlturaDesenho);
  // A generated background goes in first, so the window has one even when FundoPrincipal returns a
  // null image further down.
  Image2->setPicture(janelas::FundoModulo(QColor(0x2A, 0x24, 0x40), QColor(0x08, 0x06, 0x10)));
  IM1 = criarFaixa(kLarguraDesenho);
  // desenharImagem gets the member and whether it is usable; a click comes back through
  // Image1_Click with the member number, not the position in kImagens.
  criarImagens({.matriz = QStringLiteral("Image1"),
                .imagens = kImagens,
                .desenho = desenharImagem,
                .indisponivel = janelas::ImagemIndisponivel::Esbatida,
                .clique = [this](int i) { Image1_Click(i); }});
  FNivel = new plat::RotuloOculto(QStringLiteral("FNivel"), QStringLiteral("0"), this);
  // Puts the background beneath its sibling controls, so that it cannot cover the strip or the
  // pictures.
  Image2->lower();
  // The strip takes the band from 0 to 135 and the background starts at 135, so the two meet
  // without overlapping.
  acompanhar(IM1, 0, 0, kLarguraDesenho, 135);
  acompanhar(Image2, 0, 135, kLarguraDesenho, kAlturaDesenho, true);

  // The entries behind the four pictures that open a form, TRC011 and trc033 to trc035, are bound
  // in this block; taking one of these calls out would leave its picture faded.
  definirAbertura(QStringLiteral("TRC011"), [] { ctl::AbrirJanela<TRC11>(QStringLiteral("TRC11")); });
  definirAbertura(QStringLiteral("Trc041"), [] { ctl::AbrirJanela<Trc41>(QStringLiteral("Trc41")); });
  definirAbertura(QStringLiteral("Trc043"), [] { ctl::AbrirJanela<Trc43>(QStringLiteral("Trc43")); });
  definirAbertura(QStringLiteral("trc031"), [] { ctl::AbrirJanela<TRC31>(QStringLiteral("TRC31")); });
  definirAbertura(QStringLiteral("trc032"), [] { AbrirTRC32(); });
  definirAbertura(QStringLiteral("trc033"), [] { AbrirTRC33(); });
  definirAbertura(QStringLiteral("trc034"), [] { AbrirTRC34(); });
  definirAbertura(QStringLiteral("trc035"), [] { AbrirTRC35(); });
  definirAbertura(QStringLiteral("trc036"), [] { AbrirTrc36(); });
  definirAbertura(QStringLiteral("trc037"), [] { AbrirTrc37(); });
  definirAbertura(QStringLiteral("trc038"), [] { AbrirTrc38(); });
  definirAbertura(QStringLiteral("TRC051"), [] { ctl::AbrirJanela<TRC51>(QStringLiteral("TRC51")); });
  definirAbertura(QStringLiteral("TRC061"), [] { ctl::AbrirJanela<TRC61>(QStringLiteral("TRC61")); });

  // The main window's background picture and icon, taken when the window loads.
  if (const QImage fundo = FundoPrincipal(); !fundo.isNull()) Image2->setPicture(fundo);
  // A null icon is passed over, so the window keeps the icon it has.
  if (const QIcon icone = IconePrincipal(); !icone.isNull()) setWindowIcon(icone);
  // Runs once the strip and the background are registered with acompanhar and the final background
  // is in place.
  seguirEMaximizar();
  comum::CursorNormal();
}

void TRC::Form_Activate() {
  // A counter that cannot be read says so: it is no sign that the register is empty.
  const QString contador = QString::fromLatin1(kFicheiroContadorEntidades);
  bool lido = true;
  QString razao;
  // The number returned counts only if lido is still true afterwards, which is why the failure is
  // tested before the comparison with zero.
  const double entidades = plat::readCounterVariant(contador, &lido, &razao);
  if (!lido)
    avisar(plat::readFailureText(contador, razao));
  else if (entidades == 0)
    avisar(kAvisoSemEntidades);
}

// The base class does the whole placing; this override only puts the waiting cursor around it.
void TRC::dispor() {
  comum::CursorEspera();
  JanelaMenuImagens::dispor();
  comum::CursorNormal();
}

}  // namespace terceiros
