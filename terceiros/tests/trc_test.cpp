// The third-parties window: its menus and pictures, the opening table, the level it keeps
// without acting on it, the warning while no entity exists, the exit, the pictures' pressed
// look and the resize rule. With CALV_PNG_DIR set, the window is saved there as pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <cerrno>
#include <cstring>

#include "controls/base/abrirjanela.h"
#include "controls/base/niveisacesso.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "platform/counters.h"
#include "platform/fonts.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/janelasterceiros.h"
#include "terceiros/trc.h"

namespace trc_test {

using namespace ctl;

using namespace terceiros;
using namespace calvtest;

const QString kAviso = QStringLiteral(
    "     Deve abrir pelo menos uma ficha de terceiros para que possa\r\n"
    "efectuar consultas sem quaisquer erros.");

// Which pictures can be used, "0..3456" style: the member or a dot.
QString usaveis(const TRC& t) {
  QString s;
  for (int i : {0, 3, 4, 5, 6}) s += t.Image1(i)->isEnabled() ? QChar(u'0' + i) : QChar(u'.');
  return s;
}

void activar(TRC& t) {
  QEvent e(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&t, &e);
}

void desactivar(TRC& t) {
  QEvent e(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&t, &e);
}

QString contador() { return QString::fromLatin1(kFicheiroContadorEntidades); }

// The entries whose windows are built; the rest wait for their subsystems.
const QStringList kConstruidas{QStringLiteral("TRC011"), QStringLiteral("Trc041"), QStringLiteral("Trc043"),
                               QStringLiteral("trc031"), QStringLiteral("trc032"), QStringLiteral("trc033"),
                               QStringLiteral("TRC051"), QStringLiteral("TRC061"), QStringLiteral("trc034"),
                               QStringLiteral("trc035"), QStringLiteral("trc036"), QStringLiteral("trc037"),
                               QStringLiteral("trc038")};

// Every menu with its entries in order and their captions; all visible, none enabled until
// given its window; the four entry pictures faded and deaf, the exit usable.
TEST(TRC, MenusAndPicturesAtOpening) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  TRC t;
  t.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(t.windowTitle(), QStringLiteral("Calvenor2020 - Gestão de Terceiros"));
  const struct {
    const char* menu;
    const char* titulo;
    std::vector<std::pair<const char*, const char*>> entradas;
  } menus[] = {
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
        {"Pip1", ""},
        {"Trc039", "Impressão de Etiquetas"},
        {"Trc0391", "Impressão de Moradas - Envelopes"},
        {"Trc0392", "Impressão de Moradas em Folha A-4"}}},
      {"TRC05", "Anulações", {{"TRC051", "Anular um Registo no Diário"}}},
      {"TRC06", "Utilitários", {{"TRC061", "Indexacção de Ficheiros"}}},
  };
  const QList<QAction*> barra = t.menuBar()->actions();
  ASSERT_EQ(barra.size(), 6);
  for (size_t m = 0; m < std::size(menus); ++m) {
    SCOPED_TRACE(menus[m].menu);
    EXPECT_EQ(barra[qsizetype(m)]->objectName(), QString::fromLatin1(menus[m].menu));
    EXPECT_EQ(barra[qsizetype(m)]->text(), QString::fromUtf8(menus[m].titulo));
    ASSERT_TRUE(barra[qsizetype(m)]->menu());
    const QList<QAction*> itens = barra[qsizetype(m)]->menu()->actions();
    ASSERT_EQ(size_t(itens.size()), menus[m].entradas.size());
    for (size_t k = 0; k < size_t(itens.size()); ++k) {
      const auto& [nome, legenda] = menus[m].entradas[k];
      EXPECT_EQ(itens[qsizetype(k)]->objectName(), QString::fromLatin1(nome));
      EXPECT_EQ(itens[qsizetype(k)]->text(), QString::fromUtf8(legenda));
      EXPECT_TRUE(itens[qsizetype(k)]->isVisible()) << nome;
      EXPECT_EQ(itens[qsizetype(k)]->isSeparator(), *legenda == 0) << nome;
      if (*legenda) {
        EXPECT_EQ(itens[qsizetype(k)]->isEnabled(), kConstruidas.contains(QString::fromLatin1(nome))) << nome;
      }
    }
  }
  EXPECT_EQ(barra[5]->objectName(), QStringLiteral("Mout"));
  EXPECT_EQ(barra[5]->text(), QStringLiteral("Sair"));
  EXPECT_TRUE(barra[5]->isEnabled());

  for (int i = 0; i < 8; ++i) EXPECT_EQ(t.Image1(i) != nullptr, i == 0 || (i >= 3 && i <= 6)) << i;
  EXPECT_EQ(usaveis(t), QStringLiteral("03456"));
  for (int i : {0, 3, 4, 5, 6}) {
    EXPECT_TRUE(t.Image1(i)->isVisibleTo(&t)) << i;
    EXPECT_EQ(t.Image1(i)->Picture().size(), QSize(100, 100)) << i;
    EXPECT_EQ(t.Image1(i)->Top(), 240) << i;
    EXPECT_EQ(t.Image1(i)->Width(), 1500) << i;
  }
  EXPECT_EQ(t.IM1->Height(), 135);
  EXPECT_TRUE(t.IM1->Caption().isEmpty());
  EXPECT_EQ(t.FNivel->caption(), QStringLiteral("0"));
  // Nothing written by opening it.
  EXPECT_FALSE(pasta.exists(contador()));
  EXPECT_TRUE(rec.texts().isEmpty());
}

// The level is kept and not acted on: rules of "ZivNiv.Inf" for it change nothing.
// The entries whose windows are built open them.
TEST(TRC, BuiltEntriesOpenTheirWindows) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  TRC t;
  t.setAttribute(Qt::WA_DeleteOnClose, false);
  const std::pair<const char*, const char*> casos[] = {
      {"TRC011", "TRC11"}, {"Trc041", "Trc41"}, {"Trc043", "Trc43"}, {"trc031", "TRC31"},
      {"trc032", "TRC32"}, {"trc033", "TRC33"}, {"TRC051", "TRC51"}, {"TRC061", "TRC61"},
      {"trc034", "TRC34"}, {"trc035", "TRC35"}, {"trc036", "Trc36"}, {"trc037", "Trc37"},
      {"trc038", "Trc38"}};
  ASSERT_EQ(std::size(casos), size_t(kConstruidas.size()));
  for (const auto& [entrada, janela] : casos) {
    QAction* a = t.itemMenu(QString::fromLatin1(entrada));
    ASSERT_TRUE(a) << entrada;
    a->trigger();
    EXPECT_TRUE(JanelaAberta(QString::fromLatin1(janela))) << janela;
  }
  t.Image1_Click(0);
  t.Image1_Click(3);
  DescarregarJanelas();
}

TEST(TRC, LevelKeptWithoutAccessRules) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  RegNivelAcesso r;
  r.Nivel = 3;
  r.NomeControlo = QStringLiteral("Trc03");
  r.Activar = 0;
  r.Activa = 1;
  pasta.write(QString::fromLatin1(kFicheiroNiveisAcesso), kRegNivelAcesso.encode(r));
  TRC t;
  t.setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_TRUE(t.definirAbertura(QStringLiteral("trc033"), [] {}));
  t.FNivel->setCaption(QStringLiteral("3"));
  EXPECT_EQ(t.FNivel->caption(), QStringLiteral("3"));
  EXPECT_TRUE(t.itemMenu(QStringLiteral("Trc03"))->isVisible());
  EXPECT_TRUE(t.itemMenu(QStringLiteral("trc033"))->isEnabled());
  EXPECT_EQ(usaveis(t), QStringLiteral("03456"));
}

// An entry given its window is enabled and opens it from the menu and from its picture;
// the picture follows the entry, and clicks only while the entry is visible and enabled.
TEST(TRC, OpeningTable) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  TRC t;
  t.setAttribute(Qt::WA_DeleteOnClose, false);
  QStringList abertas;
  auto abridor = [&](const char* nome) { return [&abertas, nome] { abertas << QString::fromLatin1(nome); }; };
  for (const char* nao : {"", "Trc03", "Pip1", "Mout", "TRC99"})
    EXPECT_FALSE(t.definirAbertura(QString::fromLatin1(nao), abridor(nao))) << nao;
  EXPECT_EQ(usaveis(t), QStringLiteral("03456"));

  const struct {
    const char* entrada;
    int imagem;  // -1: none
    const char* usaveis;
  } casos[] = {
      {"TRC011", 0, "03456"},  {"Trc041", -1, "03456"}, {"Trc043", -1, "03456"}, {"trc031", -1, "03456"},
      {"trc032", -1, "03456"}, {"trc033", 3, "03456"},  {"TRC051", -1, "03456"}, {"TRC061", -1, "03456"},
      {"trc034", 4, "03456"},  {"trc035", 5, "03456"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.entrada);
    const QString entrada = QString::fromLatin1(c.entrada);
    ASSERT_TRUE(t.definirAbertura(entrada, abridor(c.entrada)));
    EXPECT_EQ(usaveis(t), QString::fromLatin1(c.usaveis));
    abertas.clear();
    t.itemMenu(entrada)->trigger();
    EXPECT_EQ(abertas, QStringList{entrada});
    if (c.imagem < 0) continue;
    abertas.clear();
    t.Image1_Click(c.imagem);
    EXPECT_EQ(abertas, QStringList{entrada});
  }
  // Entries nobody gave a window stay visible and disabled.
  for (const char* e : {"Trc044", "Trc039", "Trc0391", "Trc0392"}) {
    EXPECT_TRUE(t.itemMenu(QString::fromLatin1(e))->isVisible()) << e;
    EXPECT_FALSE(t.itemMenu(QString::fromLatin1(e))->isEnabled()) << e;
  }
  // A second opener replaces the first; the entry runs it once.
  abertas.clear();
  ASSERT_TRUE(t.definirAbertura(QStringLiteral("TRC011"), abridor("outra")));
  t.itemMenu(QStringLiteral("TRC011"))->trigger();
  EXPECT_EQ(abertas, QStringList{QStringLiteral("outra")});
  // A hidden or disabled entry (or one under a disabled menu) leaves its picture's click idle.
  abertas.clear();
  t.itemMenu(QStringLiteral("trc033"))->setVisible(false);
  t.itemMenu(QStringLiteral("trc034"))->setEnabled(false);
  t.itemMenu(QStringLiteral("TRC01"))->setEnabled(false);
  for (int i : {0, 3, 4, 1, 2, 7, -1}) t.Image1_Click(i);
  EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u',').toStdString();
  t.Image1_Click(5);
  EXPECT_EQ(abertas, QStringList{QStringLiteral("trc035")});
  EXPECT_TRUE(rec.texts().isEmpty());
}

// Shown at an activation while "RecEntN.db_" is missing, empty or 0; the activation the
// box itself takes away and gives back (while it shows or once it closed) brings no second
// box; a real return of the focus does, until the first entity exists.
TEST(TRC, WarningWhileNoEntityExists) {
  TempProgramFolder pasta;
  RecorderComAccao rec;
  TRC t;
  t.setAttribute(Qt::WA_DeleteOnClose, false);
  // The box takes the activation away, and it comes back while the box is still up.
  rec.accao = [&] {
    desactivar(t);
    activar(t);
  };
  activar(t);
  ASSERT_EQ(rec.texts(), QStringList{kAviso});
  EXPECT_EQ(rec.last().buttons, plat::vbOKOnly);
  EXPECT_EQ(rec.last().icon, 0);
  // Or it comes back after the box closed.
  rec.accao = [&] { desactivar(t); };
  desactivar(t);
  activar(t);
  EXPECT_EQ(rec.texts().size(), 2);
  activar(t);  // the return from the box
  EXPECT_EQ(rec.texts().size(), 2);
  // Another window of the program takes the focus and gives it back: a new activation.
  rec.accao = [&] { desactivar(t); };
  desactivar(t);
  activar(t);
  EXPECT_EQ(rec.texts().size(), 3);
  activar(t);  // the return from this box
  EXPECT_EQ(rec.texts().size(), 3);
  EXPECT_FALSE(pasta.exists(contador()));

  const struct {
    const char* caso;
    QByteArray bytes;
    bool aviso;
  } casos[] = {
      {"empty file", QByteArray(), true},
      {"untyped empty value", QByteArray(128, '\0'), true},
      {"zero", plat::RegContadorVariant::encode(0), true},
      {"first entity", plat::RegContadorVariant::encode(1), false},
      {"beyond 32767", plat::RegContadorVariant::encode(40000), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    rec.clear();
    pasta.write(contador(), c.bytes);
    desactivar(t);
    activar(t);
    EXPECT_EQ(rec.texts().size(), c.aviso ? 1 : 0);
  }
}

// A counter that is there but cannot be opened is no empty register: the activation shows
// the file and the reason, never the warning, whatever the counter holds.
TEST(TRC, UnreadableCounterIsToldNotTakenForNoEntity) {
  const struct {
    const char* caso;
    QByteArray bytes;
    int erro;
  } casos[] = {
      {"zero, EIO", plat::RegContadorVariant::encode(0), EIO},
      {"empty file, EMFILE", QByteArray(), EMFILE},
      {"three entities, EIO", plat::RegContadorVariant::encode(3), EIO},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    pasta.write(contador(), c.bytes);
    MessageRecorder rec;
    TRC t;
    t.setAttribute(Qt::WA_DeleteOnClose, false);
    FailingOpen recusa(contador(), c.erro);
    activar(t);
    EXPECT_EQ(rec.texts(),
              QStringList{plat::readFailureText(contador(), QString::fromLocal8Bit(std::strerror(c.erro)))});
  }
}

// "Sair" and the exit picture close the window; what it opened stays open.
TEST(TRC, ExitByMenuAndPicture) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  ASSERT_TRUE(plat::writeCounterVariant(contador(), 1));
  for (int via = 0; via < 2; ++via) {
    auto* t = AbrirJanela<TRC>(QStringLiteral("TRC"));
    ASSERT_TRUE(t);
    t->definirAbertura(QStringLiteral("trc031"), [] { AbrirJanela<QWidget>(QStringLiteral("Aberta")); });
    t->itemMenu(QStringLiteral("trc031"))->trigger();
    ASSERT_TRUE(JanelaAberta(QStringLiteral("Aberta")));
    if (via == 0)
      t->itemMenu(QStringLiteral("Mout"))->trigger();
    else
      t->Image1_Click(6);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(JanelaAberta(QStringLiteral("TRC"))) << via;
    EXPECT_TRUE(JanelaAberta(QStringLiteral("Aberta"))) << via;
    DescarregarJanelas();
  }
  EXPECT_TRUE(rec.texts().isEmpty());
}

// Pressing a picture frames it until the left button is released; other buttons do not.
TEST(TRC, PictureBorderWhilePressed) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  TRC t;
  t.setAttribute(Qt::WA_DeleteOnClose, false);
  t.Image1_MouseDown(6, 2);
  EXPECT_EQ(t.Image1(6)->BorderStyle(), 0);
  t.Image1_MouseDown(6, 1);
  EXPECT_EQ(t.Image1(6)->BorderStyle(), 1);
  t.Image1_MouseUp(6, 1);
  EXPECT_EQ(t.Image1(6)->BorderStyle(), 0);
  t.Image1_MouseDown(2, 1);  // no such member: nothing
}

// The main window's background picture and icon, taken as the window loads.
TEST(TRC, TakesTheMainWindowsPictureAndIcon) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  QImage fundo(40, 30, QImage::Format_RGB32);
  fundo.fill(QColor(0x11, 0x88, 0x33));
  const QIcon icone(QPixmap::fromImage(fundo));
  ServicosTerceiros().fundo = [&] { return fundo; };
  ServicosTerceiros().icone = [&] { return icone; };
  {
    TRC t;
    t.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(t.Image2->Picture(), fundo);
    EXPECT_EQ(t.windowIcon().cacheKey(), icone.cacheKey());
  }
  ServicosTerceiros() = {};
  TRC t;  // without them: its own background
  t.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_FALSE(t.Image2->Picture().isNull());
}

// At the design size and larger: the strip and the background follow the inner size, the
// exit picture the right edge (on picture 5 at exactly 9600 twips); the captions fit.
TEST(TRC, ResizeAndLook) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_TRUE(plat::writeCounterVariant(contador(), 8));
  TRC t;
  t.setAttribute(Qt::WA_DeleteOnClose, false);
  for (const char* e : {"TRC011", "trc033"}) t.definirAbertura(QString::fromLatin1(e), [] {});
  t.show();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  auto olhar = [&](int largura, int altura, const char* nome) {
    SCOPED_TRACE(nome);
    t.setWindowState(Qt::WindowNoState);
    t.resize(largura, altura + t.menuBar()->height());
    QApplication::processEvents();
    const int w = plat::pixelsToTwips(t.centralWidget()->width());
    const int h = plat::pixelsToTwips(t.centralWidget()->height());
    EXPECT_EQ(t.IM1->Width(), w);
    EXPECT_EQ(t.Image2->Width(), w);
    EXPECT_EQ(t.Image2->Height(), h);
    EXPECT_EQ(t.Image1(6)->Left(), 7920 + w - TRC::kLarguraDesenho);
    EXPECT_EQ(t.Image1(5)->Left(), 7920);
    for (QAction* a : t.menuBar()->actions())
      EXPECT_LE(t.menuBar()->actionGeometry(a).right(), t.menuBar()->width()) << a->text().toStdString();
    const QStringList c = TextosCortados(&t);
    EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
    if (!dir.isEmpty()) t.grab().toImage().save(QDir(dir).filePath(QString::fromLatin1(nome)));
    return w;
  };
  EXPECT_EQ(olhar(plat::twipsToPixels(TRC::kLarguraDesenho), plat::twipsToPixels(TRC::kAlturaDesenho), "trc.png"),
            TRC::kLarguraDesenho);
  EXPECT_GT(olhar(1280, 960, "trc_maximizada.png"), TRC::kLarguraDesenho);
  // The longest menu, its entries measured in the menu's own font.
  auto* menu = t.findChild<QMenu*>(QStringLiteral("Trc03"));
  ASSERT_TRUE(menu);
  menu->popup(t.mapToGlobal(QPoint(0, t.menuBar()->height())));
  QApplication::processEvents();
  for (QAction* a : menu->actions())
    EXPECT_LE(menu->actionGeometry(a).right(), menu->width()) << a->text().toStdString();
  if (!dir.isEmpty()) menu->grab().toImage().save(QDir(dir).filePath(QStringLiteral("trc_menu3.png")));
  menu->hide();
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

}  // namespace trc_test
