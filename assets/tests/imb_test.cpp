// The fixed-assets window: the access rules on its menus and pictures with the pictures'
// links, the menus and pictures opening their windows, the labels' entry, the main
// window's picture and icon, the exit, the pressed look, the resize rule and the demo
// levels. With CALV_PNG_DIR set, the window is saved there as pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <map>

#include "assets/imb.h"
#include "assets/janelaimoveis.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/niveisacesso.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "platform/fonts.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "tools/dataset/conjunto.h"

namespace imb_test {

using namespace ctl;

using namespace imobilizado;
using namespace calvtest;

struct Regra {
  float nivel;
  const char* nome;
  qint16 activar;
  float activa = 1;
};

QByteArray regras(const std::vector<Regra>& rs) {
  QByteArray b;
  for (const Regra& r : rs) {
    RegNivelAcesso n;
    n.Nivel = r.nivel;
    n.NomeControlo = QString::fromLatin1(r.nome);
    n.Activar = r.activar;
    n.Activa = r.activa;
    b += kRegNivelAcesso.encode(n);
  }
  return b;
}

// Which pictures show, "019" style: the member or a dot.
QString imagens(const IMB& b) {
  QString s;
  for (int i : {0, 1, 9}) s += b.Image1(i)->isHidden() ? QChar(u'.') : QChar(u'0' + i);
  return s;
}

// The entry opens a counter instead of its window; enabled or not as it was.
void espiar(IMB& b, const char* entrada, std::map<QString, int>& abertas) {
  QAction* a = b.itemMenu(QString::fromLatin1(entrada));
  ASSERT_TRUE(a) << entrada;
  const bool activa = a->isEnabled();
  const QString nome = QString::fromLatin1(entrada);
  ASSERT_TRUE(b.definirAbertura(nome, [&abertas, nome] { ++abertas[nome]; }));
  a->setEnabled(activa);
}

const char* const kEntradas[] = {"imb012", "imb011", "imb013", "imb031", "imb033", "imb032"};

// The rules of the level handed through AbrirIMB, then the links: a picture whose entry
// cannot be used (itself or a menu above it hidden or disabled) is hidden and its click
// opens nothing.
TEST(IMB, AccessRulesAndThePicturesLinks) {
  const struct {
    const char* caso;
    const char* nivel;
    std::vector<Regra> rs;
    const char* imagens;
    bool abreNovo;      // Image1(0) -> imb012
    bool abreExistentes;  // Image1(1) -> imb011
    bool imb011Visivel;
  } casos[] = {
      {"no rule", "2", {}, "019", true, true, true},
      {"an inactive rule", "2", {{2, "imb011", 0, 0}}, "019", true, true, true},
      {"a rule of another level", "2", {{3, "imb011", 0}}, "019", true, true, true},
      {"imb011 hides its picture", "2", {{2, "imb011", 0}}, "0.9", true, false, false},
      {"imb01 refuses both pictures", "2", {{2, "imb01", 0}}, "..9", false, false, true},
      {"imb03 leaves the pictures", "2", {{2, "imb03", 0}}, "019", true, true, true},
      {"Image1 in small letters with blanks", "2", {{2, "image1   ", 0}}, "...", false, false, true},
      {"the later rule wins", "2", {{2, "imb012", 0}, {2, "imb012", -1}}, "019", true, true, true},
      {"the later rule hides", "2", {{2, "imb012", -1}, {2, "IMB012", 0}}, ".19", false, true, true},
      {"level 0, the label's own", "0", {{0, "imb012", 0}}, ".19", false, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    MessageRecorder rec;
    pasta.write(QString::fromLatin1(kFicheiroNiveisAcesso), regras(c.rs));
    IMB* b = AbrirIMB(QString::fromLatin1(c.nivel));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->FNivel->caption(), QString::fromLatin1(c.nivel));
    EXPECT_EQ(imagens(*b), QString::fromLatin1(c.imagens));
    EXPECT_EQ(b->itemMenu(QStringLiteral("imb011"))->isVisible(), c.imb011Visivel);
    EXPECT_EQ(b->itemMenu(QStringLiteral("imb011"))->isEnabled(), c.imb011Visivel);
    std::map<QString, int> abertas;
    espiar(*b, "imb012", abertas);
    espiar(*b, "imb011", abertas);
    b->Image1_Click(0);
    b->Image1_Click(1);
    EXPECT_EQ(abertas[QStringLiteral("imb012")], c.abreNovo ? 1 : 0);
    EXPECT_EQ(abertas[QStringLiteral("imb011")], c.abreExistentes ? 1 : 0);
    EXPECT_TRUE(b->isEnabled());
    DescarregarJanelas();
  }
}

// Hiding "Imobilizado" leaves its entries' own state alone, yet neither picture opens.
TEST(IMB, HiddenMenuHeadingKeepsThePicturesShut) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  pasta.write(QString::fromLatin1(kFicheiroNiveisAcesso), regras({{1, "imb01", 0}}));
  IMB b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  std::map<QString, int> abertas;
  espiar(b, "imb012", abertas);
  espiar(b, "imb011", abertas);
  b.FNivel->setCaption(QStringLiteral("1"));
  EXPECT_TRUE(b.itemMenu(QStringLiteral("imb012"))->isVisible());
  EXPECT_TRUE(b.itemMenu(QStringLiteral("imb012"))->isEnabled());
  EXPECT_FALSE(b.itemMenu(QStringLiteral("imb01"))->isVisible());
  // Even a picture shown again by hand stays deaf while its menu is hidden.
  b.Image1(0)->show();
  b.Image1(1)->show();
  b.Image1_Click(0);
  b.Image1_Click(1);
  EXPECT_TRUE(abertas.empty());
}

TEST(IMB, PictureClickWhileItsEntryIsDisabledOpensNothing) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  IMB b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  std::map<QString, int> abertas;
  espiar(b, "imb012", abertas);
  espiar(b, "imb011", abertas);
  b.itemMenu(QStringLiteral("imb012"))->setEnabled(false);
  b.Image1_Click(0);
  b.itemMenu(QStringLiteral("imb012"))->trigger();
  EXPECT_EQ(abertas[QStringLiteral("imb012")], 0);
  b.Image1_Click(1);
  EXPECT_EQ(abertas[QStringLiteral("imb011")], 1);
  EXPECT_FALSE(JanelaAberta(QStringLiteral("IMB12")));
}

// Each entry opens its window; the pictures run the entries of a new asset and of the
// assets in use. The labels' entry stays disabled until the labels give their window.
TEST(IMB, MenusAndPicturesOpenTheirWindows) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  IMB b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(b.windowTitle(), QStringLiteral("Calvenor2020 - Gestão de Imóveis"));
  const struct {
    const char* nome;
    const char* legenda;
  } legendas[] = {{"imb01", "Imobilizado"},
                  {"imb012", "Inserir Novo Imóvel"},
                  {"imb011", "Ficha - Imóveis Existentes"},
                  {"imb013", "Localização de Imóveis"},
                  {"imb03", "Consultas e Listagens"},
                  {"imb031", "Imóveis adquiridos entre datas"},
                  {"imb033", "Imóveis Abatidos"},
                  {"imb032", "Impressão de Etiquetas"},
                  {"mnuend", "Sair do Imobilizado"}};
  for (const auto& l : legendas) {
    QAction* a = b.itemMenu(QString::fromLatin1(l.nome));
    ASSERT_TRUE(a) << l.nome;
    EXPECT_EQ(a->text(), QString::fromUtf8(l.legenda)) << l.nome;
  }
  for (const char* e : kEntradas)
    EXPECT_EQ(b.itemMenu(QString::fromLatin1(e))->isEnabled(), qstrcmp(e, "imb032") != 0) << e;

  // The locations' window is built: its entry opens it as it is.
  b.itemMenu(QStringLiteral("imb013"))->trigger();
  EXPECT_TRUE(JanelaAberta(QStringLiteral("Imb14")));
  DescarregarJanelas();

  std::map<QString, int> abertas;
  for (const char* e : kEntradas) {
    espiar(b, e, abertas);
    b.itemMenu(QString::fromLatin1(e))->trigger();
  }
  for (const char* e : kEntradas)
    EXPECT_EQ(abertas[QString::fromLatin1(e)], qstrcmp(e, "imb032") != 0 ? 1 : 0) << e;
  b.Image1_Click(0);
  b.Image1_Click(1);
  EXPECT_EQ(abertas[QStringLiteral("imb012")], 2);
  EXPECT_EQ(abertas[QStringLiteral("imb011")], 2);
  EXPECT_FALSE(b.definirAbertura(QStringLiteral("imb01"), [] {}));
  EXPECT_FALSE(b.definirAbertura(QStringLiteral("mnuend"), [] {}));
  EXPECT_FALSE(b.definirAbertura(QStringLiteral("imb099"), [] {}));
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

TEST(IMB, LabelsEntryOpensOnceTheLabelsGiveTheirWindow) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  int etiquetas = 0;
  ServicosImoveis().etiquetas = [&etiquetas] { ++etiquetas; };
  {
    IMB b;
    b.setAttribute(Qt::WA_DeleteOnClose, false);
    QAction* a = b.itemMenu(QStringLiteral("imb032"));
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
  }
  ServicosImoveis().etiquetas = {};
  EXPECT_EQ(etiquetas, 1);
}

// The main window's background picture and icon, when it gives them; the window's own
// otherwise.
TEST(IMB, TakesTheMainWindowsPictureAndIcon) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  QImage fundo(40, 30, QImage::Format_RGB32);
  fundo.fill(QColor(10, 200, 30));
  QPixmap px(16, 16);
  px.fill(Qt::red);
  const QIcon icone(px);
  {
    IMB proprio;
    proprio.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_FALSE(proprio.Image2->Picture().isNull());
    EXPECT_NE(proprio.Image2->Picture(), fundo);
  }
  ServicosImoveis().fundo = [fundo] { return fundo; };
  ServicosImoveis().icone = [icone] { return icone; };
  {
    IMB b;
    b.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(b.Image2->Picture(), fundo);
    EXPECT_EQ(b.windowIcon().cacheKey(), icone.cacheKey());
  }
  ServicosImoveis().fundo = {};
  ServicosImoveis().icone = {};
}

TEST(IMB, ExitByEntryAndPicture) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  for (int via = 0; via < 2; ++via) {
    IMB* b = AbrirIMB(QStringLiteral("0"));
    ASSERT_TRUE(b);
    if (via == 0)
      b->itemMenu(QStringLiteral("mnuend"))->trigger();
    else
      b->Image1_Click(9);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(JanelaAberta(QStringLiteral("IMB"))) << via;
  }
  // The next opening loads the window afresh, its level back at "0" before the handed one.
  IMB* b = AbrirIMB(QStringLiteral("3"));
  ASSERT_TRUE(b);
  EXPECT_EQ(b->FNivel->caption(), QStringLiteral("3"));
  DescarregarJanelas();
}

// Pressing a picture frames it until the button is released; another button does not.
TEST(IMB, PictureBorderWhilePressed) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  IMB b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  b.Image1_MouseDown(1, 2);
  EXPECT_EQ(b.Image1(1)->BorderStyle(), 0);
  b.Image1_MouseDown(1, 1);
  EXPECT_EQ(b.Image1(1)->BorderStyle(), 1);
  EXPECT_EQ(b.Image1(0)->BorderStyle(), 0);
  b.Image1_MouseUp(1, 1);
  EXPECT_EQ(b.Image1(1)->BorderStyle(), 0);
  EXPECT_FALSE(b.Image1(5));
  b.Image1_MouseDown(5, 1);  // no such member: nothing
  b.Image1_Click(5);
}

// The design size and larger: the exit picture follows the right edge, the background
// grows both ways and the strip across; the menu bar's captions fit.
TEST(IMB, LayoutAndLook) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  IMB b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  b.FNivel_Change();
  b.show();
  EXPECT_EQ(b.IM1->Backcolor(), 0x00C2DFE7u);
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  auto olhar = [&](int largura, int altura, const char* nome) {
    b.setWindowState(Qt::WindowNoState);
    b.resize(largura, altura + b.menuBar()->height());
    QApplication::processEvents();
    const int dx = plat::pixelsToTwips(b.centralWidget()->width()) - IMB::kLarguraDesenho;
    const int dy = plat::pixelsToTwips(b.centralWidget()->height()) - IMB::kAlturaDesenho;
    EXPECT_EQ(b.Image1(9)->Left(), 7920 + dx) << nome;
    EXPECT_EQ(b.Image1(0)->Left(), 120) << nome;
    EXPECT_EQ(b.Image1(1)->Left(), 1680) << nome;
    EXPECT_EQ(b.IM1->Width(), 9495 + dx) << nome;
    EXPECT_EQ(b.Image2->Width(), 9600 + dx) << nome;
    EXPECT_EQ(b.Image2->Height(), 7200 + dy) << nome;
    for (QAction* a : b.menuBar()->actions())
      EXPECT_LE(b.menuBar()->actionGeometry(a).right(), b.menuBar()->width()) << nome << a->text().toStdString();
    const QStringList c = TextosCortados(&b);
    EXPECT_TRUE(c.isEmpty()) << nome << "\n" << c.join(u'\n').toStdString();
    if (!dir.isEmpty()) b.grab().toImage().save(QDir(dir).filePath(QString::fromLatin1(nome)));
  };
  olhar(plat::twipsToPixels(IMB::kLarguraDesenho), plat::twipsToPixels(IMB::kAlturaDesenho), "imb.png");
  olhar(1280, 960, "imb_maximizada.png");
  // The listings' menu with the labels' entry, which shows disabled.
  auto* menu = b.findChild<QMenu*>(QStringLiteral("imb03"));
  ASSERT_TRUE(menu);
  menu->popup(b.mapToGlobal(QPoint(0, b.menuBar()->height())));
  QApplication::processEvents();
  EXPECT_FALSE(menu->actions().at(2)->isEnabled());
  if (!dir.isEmpty()) menu->grab().toImage().save(QDir(dir).filePath(QStringLiteral("imb_menu3.png")));
  menu->hide();
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// The demo rules: level 0 keeps every entry; level 1 neither enters assets nor changes the
// locations; level 2 also keeps away from the assets in use.
TEST(IMB, DemoAccessLevels) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  dataset::Modelo m;
  m.hoje = QDate(2024, 5, 20);
  for (const dataset::Ficheiro& f : dataset::ficheirosNiveisAcesso(m)) pasta.write(f.nome, f.dados);
  const struct {
    const char* nivel;
    const char* imagens;
    const char* ocultas;  // the entries hidden, "|"-separated
  } casos[] = {
      {"0", "019", ""},
      {"1", ".19", "imb012|imb013"},
      {"2", "..9", "imb012|imb013|imb011"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nivel);
    IMB* b = AbrirIMB(QString::fromLatin1(c.nivel));
    ASSERT_TRUE(b);
    EXPECT_EQ(imagens(*b), QString::fromLatin1(c.imagens));
    const QStringList ocultas = QString::fromLatin1(c.ocultas).split(u'|', Qt::SkipEmptyParts);
    for (const char* e : kEntradas) {
      const QString n = QString::fromLatin1(e);
      EXPECT_EQ(b->itemMenu(n)->isVisible(), !ocultas.contains(n)) << e;
    }
    for (const char* h : {"imb01", "imb03", "mnuend"}) EXPECT_TRUE(b->itemMenu(QString::fromLatin1(h))->isVisible()) << h;
    DescarregarJanelas();
  }
}

}  // namespace imb_test
