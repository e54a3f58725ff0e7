#include "documents/rec.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

#include <utility>
#include <vector>

#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/niveisacesso.h"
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
#include "platform/janela.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "terceiros/entidadesficheiros.h"
#include "terceiros/janelasterceiros.h"

namespace {

// The pictures: where each sits and the entry whose click it runs (none for the exit).
struct Figura {
  int membro;
  int left;
  const char* entrada;
};
constexpr Figura kFiguras[] = {
    {0, 120, "Rec011"},
    {1, 1680, "Rec041"},
    {2, 3240, "Rec042"},
    {4, 7920, nullptr},
};

const QString kAvisoSemEntidades =
    QStringLiteral("     Deve abrir pelo menos uma ficha de terceiros para que possa\r\n"
                   "efectuar recibos sem quaisquer erros.");

// A sheet with the lines of a document, drawn at the painter's place.
void folha(QPainter& p, int x, int y, int linhas) {
  p.save();
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  p.drawRect(x, y, 44, 58);
  p.restore();
  for (int i = 0; i < linhas; ++i) p.drawLine(x + 8, y + 14 + i * 10, x + 36, y + 14 + i * 10);
}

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
  QImage img = desenharFigura(membro).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int g = (qGray(linha[x]) + 2 * 0xFF) / 3;  // grey, lightened
      linha[x] = qRgba(g, g, g, qAlpha(linha[x]));
    }
  }
  return img;
}

const Figura* figuraDe(int membro) {
  for (const Figura& f : kFiguras)
    if (f.membro == membro) return &f;
  return nullptr;
}

// True when record 1 of the entity counter holds a value (0 included): an entity was
// created once. A missing, empty or never-written counter holds none.
bool ContadorEntidadesEscrito() {
  plat::RecordFile f(QString::fromLatin1(kFicheiroContadorEntidades), plat::kCounterRecordLength,
                     plat::RecordFile::ReadOnly);
  return plat::RegContadorVariant::decode(f.readRaw(1)).tag != 0;
}

}  // namespace

Rec::Rec(QWidget* parent)
    : JanelaModulo(QStringLiteral("Rec"),
                   QStringLiteral("Calvenor2020 - Controlo de Recibos e Outros Documentos Emitidos "), parent) {
  CursorEspera();
  criarMenus();
  criarControlos();
  ligarJanelas();
  mostrarImagens();
  seguirTamanho();
  if (const QIcon icone = IconePrincipal(); !icone.isNull()) setWindowIcon(icone);
  resize(plat::twipsToPixels(kLarguraDesenho), plat::twipsToPixels(kAlturaDesenho) + menuBar()->sizeHint().height());
  plat::maximizar(*this);
  CursorNormal();
}

void Rec::criarMenus() {
  QAction* sair = JanelaModulo::criarMenus(
      QStringLiteral("MenuRec"),
      {
          {"Rec01", "Recibos e Outros Documentos", {{"Rec011", "Efectuar um Documento"}}},
          {"Rec04",
           "Consultas e Listagens",
           {{"Rec041", "Visualizar um Documento"},
            {"Rec042", "Relação de documentos emitidos"},
            {"Rec043", "Bases de dados de Documentos Emitidos"}}},
          {"rec06", "Anulações", {{"rec061", "Anular um Documento"}}},
      },
      QStringLiteral("Mout"), QStringLiteral("Sair dos Recibos"));
  connect(sair, &QAction::triggered, this, &Rec::Mout_Click);
}

void Rec::criarControlos() {
  QWidget* c = cliente();
  Image2 = new Imagem(QStringLiteral("Image2"), c);
  Image2->Move(0, 120, 9480, 6465);
  Image2->setStretch(true);

  IM1 = new ctl::Nimbreluro(c);
  IM1->setObjectName(QStringLiteral("IM1"));
  IM1->setBackcolor(0x00C2DFE7);  // beige
  IM1->setBorderSize(2);
  IM1->setCaption(QString());
  IM1->Move(0, 0, 9495, 135);

  for (const Figura& f : kFiguras)
    criarImagem(QStringLiteral("Image1"), f.membro, f.left, [this](int i) { Image1_Click(i); });

  Fnivel = new plat::RotuloOculto(QStringLiteral("Fnivel"), QStringLiteral("0"), this);
  Image2->lower();
}

Imagem* Rec::Image1(int i) const { return imagem(i); }

void Rec::ligarJanelas() {
  definirAbertura(QStringLiteral("Rec011"), [] { AbrirJanela<Rec11>(QStringLiteral("Rec11")); });
  definirAbertura(QStringLiteral("Rec041"), [] { AbrirJanela<Rec41>(QStringLiteral("Rec41")); });
  definirAbertura(QStringLiteral("Rec042"), [] { AbrirRec42(); });
  definirAbertura(QStringLiteral("Rec043"), [] { AbrirJanela<Rec51>(QStringLiteral("Rec51")); });
  definirAbertura(QStringLiteral("rec061"), [] { AbrirJanela<Rec61>(QStringLiteral("Rec61")); });
}

bool Rec::definirAbertura(const QString& entrada, std::function<void()> abrirJanela) {
  if (!JanelaModulo::definirAbertura(entrada, std::move(abrirJanela))) return false;
  mostrarImagens();
  return true;
}

// A picture whose entry cannot be used stays in its place, faded and deaf to clicks.
void Rec::mostrarImagens() {
  for (const Figura& f : kFiguras) {
    const bool usavel = !f.entrada || EntradaDisponivel(itemMenu(QString::fromLatin1(f.entrada)));
    Imagem* img = Image1(f.membro);
    img->setPicture(usavel ? desenharFigura(f.membro) : desenharIndisponivel(f.membro));
    img->setEnabled(usavel);
  }
}

void Rec::Image1_Click(int i) {
  const Figura* f = figuraDe(i);
  if (!f) return;
  if (!f->entrada) {
    Mout_Click();
    return;
  }
  const QString entrada = QString::fromLatin1(f->entrada);
  if (EntradaDisponivel(itemMenu(entrada))) abrir(entrada);
}

void Rec::Image1_MouseDown(int i, qint16 Button) { premirImagem(i, Button); }
void Rec::Image1_MouseUp(int i, qint16 Button) { soltarImagem(i, Button); }

void Rec::Mout_Click() {
  hide();
  close();
}

void Rec::Form_Activate() {
  if (ContadorEntidadesEscrito()) return;
  QPointer<Rec> eu(this);
  avisando_ = true;
  plat::MsgBox(kAvisoSemEntidades, plat::vbOKOnly);
  if (eu) avisando_ = false;
}

bool Rec::event(QEvent* e) {
  if (e->type() == QEvent::WindowDeactivate && avisando_) {
    regressoDoAviso_ = true;
  } else if (e->type() == QEvent::WindowActivate) {
    // The activation the box gives back, while it shows or after it closed, is not a new one.
    const bool regresso = std::exchange(regressoDoAviso_, false);
    if (!regresso && !avisando_) Form_Activate();
  }
  return QMainWindow::event(e);
}

void Rec::dispor() {
  const int w = plat::pixelsToTwips(cliente()->width()), h = plat::pixelsToTwips(cliente()->height());
  // Placed from the design values, so repeated resizes do not add up.
  IM1->Move(0, 0, w, 135);
  Image2->Move(0, 120, w, h);
  Image1(4)->Move(7920 + w - kLarguraDesenho, 240, 1500, 1500);
}
