// The main window read back by its control names: menus, the button ring, the
// instructions panel, the clock, the layout, the About box and the window opener.
// With CALV_PNG_DIR set, pictures of the window are saved there to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/base/abrirjanela.h"
#include "app/acerca.h"
#include "platform/imagem.h"
#include "app/ziv.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"

namespace ziv_test {

using namespace programa;

using namespace ctl;

using calvtest::MessageRecorder;

// A window of a module, as later modules will have them.
class JanelaModulo : public QWidget {
  Q_OBJECT
 public:
  // Counts constructions, which is how the tests tell a window loaded afresh from one that is only
  // shown again.
  JanelaModulo() { ++carregamentos; }
  // Static, so the count outlives each window and carries over between tests in the same process;
  // a test that reads it sets it to 0 first.
  static inline int carregamentos = 0;
  QString nivel;
};

// Every test gets a window whose controls come from the libraries beside the tests,
// never from a registry file of the machine.
class ZivTest : public testing::Test {
 protected:
  // The registry path is set before the ZIV is built, because the window creates its controls
  // while it is being constructed. The window state is cleared so that a maximised or full-screen
  // state cannot override the sizes that tests ask for.
  void SetUp() override {
    ctl::setFicheiroRegisto(registo_.filePath(QStringLiteral("controls.reg")));
    z = std::make_unique<ZIV>();
    z->setWindowState(Qt::WindowNoState);
    // Help requests and the way out are only recorded, in pedidos and terminou, so a test can
    // click through them without a viewer opening or the test run ending. Both functions hold the
    // fixture's this, so z must not outlive the fixture.
    z->mostrarAjuda = [this](const QString& p, QWidget* c) { pedidos.append({p, c}); };
    z->terminar = [this] { ++terminou; };
  }
  // Runs in the reverse of the set-up order: windows opened by the test go first, then the main
  // window, and only then is the registry path put back to empty.
  void TearDown() override {
    DescarregarJanelas();
    z.reset();
    ctl::setFicheiroRegisto({});
  }
  // Focus and key tests need the window to be active, not merely visible. A failed ASSERT_TRUE
  // returns from this helper only; the calling test carries on.
  void mostrar(int largura = 800, int altura = 600) {
    z->resize(largura, altura);
    z->show();
    QApplication::setActiveWindow(z.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(z.get()));
  }
  // The names of the button with the focus, "" for none.
  QString foco() const {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
  }
  void guardarPng(const QString& nome) {
    if (qEnvironmentVariableIsEmpty("CALV_PNG_DIR")) return;
    z->grab().save(qEnvironmentVariable("CALV_PNG_DIR") + QLatin1Char('/') + nome);
  }

  QTemporaryDir registo_;
  MessageRecorder recorder;
  std::unique_ptr<ZIV> z;
  // Page and calling widget of each help request, in the order the requests came.
  QList<QPair<QString, QWidget*>> pedidos;
  int terminou = 0;
};

// One line per menu: name, caption, "hidden" when not shown, then the entries as
// "name=caption" with "+" before an enabled one and "-" for a separator.
QStringList lerMenus(const ZIV& z) {
  // For example, a hidden menu with an enabled entry reads "Ziv07 Gestão Orçamental hidden |
  // +ziv071=...". Hidden menus still have their entries listed, so a change inside one is noticed
  // too.
  QStringList out;
  for (QAction* top : z.menuBar()->actions()) {
    QString linha = top->objectName() + QLatin1Char(' ') + top->text();
    // This is the action's own flag, not whether it is on screen, so it can be read from a window
    // that was never shown.
    if (!top->isVisible()) linha += QStringLiteral(" hidden");
    if (top->menu()) {
      for (QAction* a : top->menu()->actions()) {
        linha += QStringLiteral(" | ");
        // Separators are actions as well, so they are picked out before a name and caption are
        // read from them.
        if (a->isSeparator()) linha += QLatin1Char('-');
        else linha += (a->isEnabled() ? QStringLiteral("+") : QString()) + a->objectName() +
                      QLatin1Char('=') + a->text();
      }
    } else if (top->isEnabled()) {
      // An entry placed directly on the bar has no menu under it, so its enabled mark comes at the
      // end of the line, as in "ZivOut Sair do Sistema +".
      linha += QStringLiteral(" +");
    }
    out << linha;
  }
  return out;
}

TEST_F(ZivTest, MenuBarReadsBackAsDesigned) {
  const QStringList esperado = {
      "Ziv01 Plano de Contas | Ziv011=Definir Plano de Contas | Ziv012=Visualizar Contas",
      "Ziv02 Parâmetros | Ziv026=Definir Entidade | Ziv020=Definir Cabeçalho nas Listagens | - | "
      "Ziv021=Definir Documentos | - | Ziv022=Definir Cores do Plano de Contas | "
      "Ziv025=Definir Cores nas Listagens | - | Ziv023=Definir Funcionarios | "
      "Ziv024=Definir Niveis de Acesso | - | Ziv028=Definir Localização do Programa de Sócios | "
      "Ziv029=Definir Imagem de Fundo do Sistema",
      "Ziv03 Movimentos | Ziv031=Introdução de Receitas e Despesas",
      "Ziv04 Consultas e Listagens | Ziv041=Diário de Movimentos | - | Ziv046=Mapa de Receitas | "
      "Ziv047=Mapa de Despesas | Ziv048=Mapa de Receitas e Despesas | - | "
      "ziv0421=Resumo de movimentos por dias da semana | "
      "ziv0422=Resumo Diário de Receitas e Despesas | "
      "Ziv0423=Resumo de movimentos por Meses do Ano | "
      "Ziv0424=Resumo de movimentos por Semanas do Ano | "
      "Ziv0424b=Resumo de movimentos dos últimos anos | - | "
      "Ziv044=Relatório de Contas Resumido | Ziv043B=Relatório de Contas do Pelo Plano de Contas | "
      "Ziv049a=Relatório de Contas detalhado | - | ziv049Y=Balancete da Colectividade | "
      "ziv049X=Balanço da Colectividade | ziv049z=Variação Balancete por Meses do Ano | "
      "ziv049zb=Variação do Balancete nos Últimos Anos",
      "Ziv07 Gestão Orçamental hidden | +ziv071=Definir Orçamento Anual das Contas | "
      "+Ziv072=Verificar Situação do Orçamento - Anual | "
      "+Ziv073=Verificar Situação do Orçamento - Semestral | "
      "+Ziv074=Verificar Situação do Orçamento - Trimestral | "
      "+Ziv075=Verificar Situação do Orçamento - Mensal",
      "Ziv06 Anulações | ziv061=Anular um Registo no Diário | ziv062=Consultar Registos Anulados",
      "Ziv05 Utilitários | Ziv051=Indexar Contas | - | Ziv053=Efectuar Copias de Segurança | "
      "ziv054=Reposição de Cópias de Segurança | - | Ziv058=Limpeza de Ficheiros | "
      "+Ziv059=Acerca do Calvenor2020",
      "ZivOut Sair do Sistema +",
  };
  const QStringList lido = lerMenus(*z);
  // The sizes must agree before the loop, which indexes lido by the length of esperado. Comparing
  // line by line then names each menu that differs instead of stopping at the first.
  ASSERT_EQ(lido.size(), esperado.size());
  for (int i = 0; i < esperado.size(); ++i) EXPECT_EQ(lido[i], esperado[i]);

  // A module enables its own entry, which then opens its window.
  int aberturas = 0;
  EXPECT_TRUE(z->definirAbertura("Ziv041", [&] { ++aberturas; }));
  EXPECT_TRUE(z->itemMenu("Ziv041")->isEnabled());
  // trigger() does nothing on a disabled action, so the count of 1 also depends on definirAbertura
  // having enabled the entry.
  z->itemMenu("Ziv041")->trigger();
  EXPECT_EQ(aberturas, 1);
  EXPECT_FALSE(z->definirAbertura("Ziv04", [] {}));  // a menu, not an entry
  EXPECT_FALSE(z->definirAbertura("Nada", [] {}));

  z->itemMenu("ZivOut")->trigger();
  EXPECT_EQ(terminou, 1);
}

TEST_F(ZivTest, ControlsMembersAndColours) {
  EXPECT_EQ(z->windowTitle(), "Calvenor2020 - Ziruzad ar Ezorez oz Ozavevuz o Veruzivi");
  EXPECT_TRUE(z->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(z->Icon().isNull());
  EXPECT_EQ(z->PCA, 0);
  ASSERT_TRUE(z->LB3 && z->Hora && z->LA1 && z->la2 && z->BtImg1);
  EXPECT_EQ(z->LB3->Caption(), "  Operador:");
  EXPECT_EQ(z->Hora->Caption(), "00:00:00");
  ASSERT_TRUE(z->Fnivel);
  EXPECT_EQ(z->Fnivel->objectName(), "Fnivel");
  EXPECT_EQ(z->Fnivel->caption(), "0");
  EXPECT_EQ(z->Fnivel->parent(), z->LB3);
  EXPECT_FALSE(z->Image2->Picture().isNull());
  EXPECT_FALSE(z->Image3->Picture().isNull());
  EXPECT_FALSE(z->Image4->Picture().isNull());
  // The window is not shown in this test, so isVisible() would be false for its children whatever
  // their state. isHidden() tells a control hidden on purpose from one merely waiting for its
  // window.
  EXPECT_TRUE(z->Image4->isHidden());
  EXPECT_TRUE(z->iMAGEM->isHidden());
  EXPECT_TRUE(z->Picture1->isHidden());
  EXPECT_EQ(z->Timer1->objectName(), "Timer1");
  EXPECT_EQ(z->Timer1->interval(), 1000);
  EXPECT_TRUE(z->Timer1->isActive());

  // Places in twips, by name.
  struct Lugar {
    const char* nome;
    QRect twips;
    const char* pai;
  };
  // Each row gives left, top, width and height, then the name of the direct parent, whose corner
  // the place is measured from. At 15 twips to the pixel, the 1455 x 615 of a button is 97 x 41
  // pixels.
  const Lugar lugares[] = {
      {"BtImg1", {120, 120, 1455, 615}, "LA1"},  {"Botao1", {120, 720, 1455, 615}, "LA1"},
      {"Botao5", {120, 3120, 1455, 615}, "LA1"}, {"Botao6", {120, 6360, 1455, 615}, "LA1"},
      {"LB3", {120, 120, 5895, 380}, "la2"},     {"Hora", {10440, 150, 1095, 300}, "la2"},
      {"Image5", {9840, 60, 480, 480}, "la2"},   {"Image1(3)", {60, 4780, 1500, 1500}, "ZIVCliente"},
      {"Image1(5)", {7800, 120, 270, 270}, "Picture1"},
      {"Image4", {1800, 2640, 375, 615}, "ZIVCliente"},
      {"iMAGEM", {1800, 1320, 1695, 615}, "ZIVCliente"},
  };
  for (const Lugar& l : lugares) {
    SCOPED_TRACE(l.nome);
    auto* w = z->findChild<QWidget*>(l.nome);
    ASSERT_TRUE(w);
    // The twips are read from the controls' properties, not from geometry(), because some are no
    // whole number of pixels: the 380 of LB3 is 25.33. A property that a widget lacks reads as 0,
    // which no row contains, so it cannot pass unnoticed.
    EXPECT_EQ(QRect(w->property("Left").toInt(), w->property("Top").toInt(),
                    w->property("Width").toInt(), w->property("Height").toInt()),
              l.twips);
    EXPECT_EQ(w->parent()->objectName(), l.pai);
  }

  // Colours as the controls save them.
  auto saco = [](ctl::Controlo* c) {
    // Has the control write its properties into a bag and reads them from there. In the checks
    // below, the second argument of each read differs from the expected value (1 where black, 0,
    // is expected), so getting that argument back cannot pass for a saved value.
    ctl::PropertyBag b;
    c->WriteProperties(b);
    return b;
  };
  for (ctl::Controlo* painel : {z->LA1, z->la2}) {
    const ctl::PropertyBag b = saco(painel);
    // Colours are laid out as 0x00BBGGRR: 0x00C2DFE7 is red E7, green DF, blue C2, the same colour
    // that DesignSizeLooksRight finds in the picture.
    EXPECT_EQ(b.lerCor("BackColor", 0), 0x00C2DFE7u);
    EXPECT_EQ(b.lerCor("LinSupEsqCor", 0), 0x00DDF0F0u);
    EXPECT_EQ(b.lerCor("LinInfDirCor", 0), 0x00A6A6A6u);
    EXPECT_EQ(b.lerInt16("BorderSize", 0), 2);
  }
  const ctl::PropertyBag bt = saco(z->Botao(2));
  EXPECT_EQ(bt.lerTexto("Caption", {}), "Bancos");
  EXPECT_EQ(bt.lerCor("BackColor", 0), 0x00C2DFE7u);
  EXPECT_EQ(bt.lerCor("ForeColor", 0), 0x00FFFFFFu);
  EXPECT_EQ(bt.lerCor("CorFoco", 0), 0x00800000u);
  EXPECT_EQ(saco(z->LB3).lerCor("ForeColor", 1), 0x0001FBD0u);
  EXPECT_EQ(saco(z->LB3).lerCor("BackColor", 1), 0x00000000u);
  EXPECT_EQ(saco(z->Hora).lerCor("ForeColor", 1), 0x00800000u);
  EXPECT_EQ(saco(z->Hora).lerCor("BackColor", 1), 0x00FAE6D6u);

  // Only the way out and the instructions work before the modules come.
  const char* const legendas[] = {"Caixa", "Bancos", "Terceiros", "Recibos", "Imobilizado", "Sair"};
  for (int i = 1; i <= 6; ++i) {
    // Buttons are numbered from 1 and the captions from 0, hence i - 1.
    EXPECT_EQ(z->Botao(i)->Caption(), legendas[i - 1]);
    EXPECT_EQ(z->Botao(i)->isEnabled(), i == 6) << i;
  }
  EXPECT_TRUE(z->BtImg1->isEnabled());
  QTest::mouseClick(z->Botao(6), Qt::LeftButton);
  EXPECT_EQ(terminou, 1);
}

TEST_F(ZivTest, ButtonRingWrapsAndPassesOverDisabledButtons) {
  mostrar();
  // Botao1 to Botao5 wait for their modules: the ring keeps to the enabled ones.
  z->Botao(6)->SetFocus();
  // With Botao6 the only enabled button, the search goes right round and ends where it began.
  QTest::keyClick(z->Botao(6), Qt::Key_Right);
  EXPECT_EQ(foco(), "Botao6");

  for (int i = 1; i <= 5; ++i)
    ASSERT_TRUE(z->definirAbertura(QStringLiteral("Botao%1").arg(i), [] {}));
  struct Caso {
    int de;
    Qt::Key tecla;
    const char* para;
  };
  // Right and Down go to the next button, Left and Up to the previous one. The rows cover the wrap
  // at both ends (6 to 1, 1 to 6), steps in the middle, and a letter key, which must leave the
  // focus alone.
  const Caso casos[] = {
      {6, Qt::Key_Right, "Botao1"}, {6, Qt::Key_Down, "Botao1"}, {1, Qt::Key_Up, "Botao6"},
      {1, Qt::Key_Left, "Botao6"},  {3, Qt::Key_Down, "Botao4"}, {3, Qt::Key_Left, "Botao2"},
      {2, Qt::Key_A, "Botao2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.de);
    z->Botao(c.de)->SetFocus();
    // Each row sets its own starting button, so rows do not depend on one another. If the focus
    // did not get there, the result of the key would mean nothing, so the test stops.
    ASSERT_EQ(foco(), QStringLiteral("Botao%1").arg(c.de));
    QTest::keyClick(z->Botao(c.de), c.tecla);
    EXPECT_EQ(foco(), c.para);
  }
  // BtImg1 is not in the ring.
  z->BtImg1->SetFocus();
  QTest::keyClick(z->BtImg1, Qt::Key_Down);
  EXPECT_EQ(foco(), "BtImg1");

  // From 6 the next button is 1; now that it is disabled, the same key has to land on 2.
  z->Botao(1)->setEnabled(false);
  z->Botao(6)->SetFocus();
  QTest::keyClick(z->Botao(6), Qt::Key_Right);
  EXPECT_EQ(foco(), "Botao2");
}

TEST_F(ZivTest, InstructionsPanelOpensPagesAndHighlights) {
  mostrar();
  QTest::mouseClick(z->BtImg1, Qt::LeftButton);
  ASSERT_TRUE(z->Picture1->isVisible());
  // The panel shows the background behind it, and the entries take the pointer of
  // the close mark.
  const QImage fundo = z->Picture1->Desenho();
  EXPECT_EQ(qAlpha(fundo.pixel(fundo.width() / 2, fundo.height() / 2)), 255);
  EXPECT_EQ(z->Info(4)->cursor().shape(), Qt::BitmapCursor);
  // Centred in the client area.
  const QPoint centro = z->Picture1->geometry().center();
  const QPoint centroCliente = z->centralWidget()->rect().center();
  // One pixel of difference is allowed, because both QRect::center() and the step from twips to
  // pixels drop fractions.
  EXPECT_LE(std::abs(centro.x() - centroCliente.x()), 1);
  EXPECT_LE(std::abs(centro.y() - centroCliente.y()), 1);
  guardarPng("ziv_instrucoes.png");

  EXPECT_EQ(z->Info(3)->text(), "Configurações ");
  EXPECT_EQ(z->Info(15)->text(), "Controlo de Correspondencia");
  // Clicks entries 0 to 18 in order. Entry 19 is left out because it closes the panel, which is
  // tested further down.
  for (int k = 0; k < 19; ++k) QTest::mouseClick(z->Info(k), Qt::LeftButton);
  QStringList paginas;
  for (const auto& [pagina, chamador] : pedidos) {
    paginas << pagina;
    EXPECT_EQ(chamador, z.get());
  }
  QStringList esperado;
  // The page number is the entry's index, so entry 10 asks for "ajuda\ziv10.rtf". Entries 8, 9,
  // 16, 17 and 18 ask for nothing: 19 clicks give 14 requests.
  for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15})
    esperado << QStringLiteral("ajuda\\ziv%1.rtf").arg(k);
  EXPECT_EQ(paginas, esperado);
  EXPECT_TRUE(z->Picture1->isVisible());

  // Highlight: the first entry pointed at is compared with 0.
  EXPECT_EQ(z->corInfo(19), 0x00800000u);
  EXPECT_EQ(z->corInfo(8), 0x00800000u);
  EXPECT_EQ(z->corInfo(0), 0x00404040u);
  // The remembered entry starts as 0, so pointing at 0 first looks like no change and it stays
  // 0x00404040. Moving to 19 is a change and colours it; pointing at 19 again leaves it as it is.
  z->Info_MouseMove(0);
  EXPECT_EQ(z->corInfo(0), 0x00404040u);
  z->Info_MouseMove(19);
  EXPECT_EQ(z->corInfo(19), 0x00FF0000u);
  EXPECT_EQ(z->corInfo(0), 0x00404040u);
  z->Info_MouseMove(19);
  EXPECT_EQ(z->corInfo(19), 0x00FF0000u);
  z->Info_MouseMove(3);
  EXPECT_EQ(z->corInfo(3), 0x00FF0000u);
  // An entry that is left takes the common 0x00404040, not the 0x00800000 that 19 began with.
  EXPECT_EQ(z->corInfo(19), 0x00404040u);
  EXPECT_EQ(z->Info(3)->palette().color(QPalette::WindowText), QColor(0, 0, 255));

  QTest::mouseClick(z->Info(19), Qt::LeftButton);
  EXPECT_FALSE(z->Picture1->isVisible());
  QTest::mouseClick(z->BtImg1, Qt::LeftButton);
  ASSERT_TRUE(z->Picture1->isVisible());
  // The panel has two ways to close, entry 19 and this picture. The count below shows that neither
  // of them asks for a help page.
  QTest::mouseClick(z->Image1(5), Qt::LeftButton);
  EXPECT_FALSE(z->Picture1->isVisible());
  EXPECT_EQ(pedidos.size(), esperado.size());
}

TEST_F(ZivTest, PicturesFrameWhilePressedAndOnlyTheFifthOpens) {
  mostrar();
  int cax33 = 0;
  QTest::mousePress(z->Image1(2), Qt::LeftButton);
  EXPECT_EQ(z->Image1(2)->BorderStyle(), 1);
  QTest::mouseRelease(z->Image1(2), Qt::LeftButton);
  EXPECT_EQ(z->Image1(2)->BorderStyle(), 0);
  // The frame belongs to the left button only; a right press must not draw it.
  QTest::mousePress(z->Image1(2), Qt::RightButton);
  EXPECT_EQ(z->Image1(2)->BorderStyle(), 0);
  QTest::mouseRelease(z->Image1(2), Qt::RightButton);

  QTest::mouseClick(z->Image1(4), Qt::LeftButton);  // nothing yet: its window is not built
  ASSERT_TRUE(z->definirAbertura("Image1(4)", [&] { ++cax33; }));
  // Clicks all five pictures, indexes 0 to 4. The count of 1 shows that index 4 opens its window
  // once and that the other four do not reach it.
  for (int i = 0; i < 5; ++i) QTest::mouseClick(z->Image1(i), Qt::LeftButton);
  EXPECT_EQ(cax33, 1);
}

TEST_F(ZivTest, ClockShowsTheTimeFromTheFirstTick) {
  calvtest::FixedClock relogio(2024, 3, 5, 9, 7, 3);
  EXPECT_EQ(z->Hora->Caption(), "00:00:00");
  // Fires the timer's signal by name, so the tick comes at once and reads the fixed clock, with no
  // wait of 1000 ms. The hour 9 must come out as "09".
  ASSERT_TRUE(QMetaObject::invokeMethod(z->Timer1, "timeout"));
  EXPECT_EQ(z->Hora->Caption(), "09:07:03");
  relogio.set(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
  ASSERT_TRUE(QMetaObject::invokeMethod(z->Timer1, "timeout"));
  EXPECT_EQ(z->Hora->Caption(), "23:59:59");
}

TEST_F(ZivTest, LayoutFollowsTheClientArea) {
  mostrar();
  // The menu bar takes its height from the window, so it is measured and added to each resize to
  // give an exact client area.
  const int menu = z->menuBar()->height();
  // Larger than the design: 1000 x 700 pixels of client area, dx = 3000, dy = 2250.
  z->resize(1000, 700 + menu);
  QApplication::processEvents();
  // The numbers below all follow from this size. The design is 12000 x 8250 twips, and 1000 x 700
  // pixels are 15000 x 10500, which gives the 3000 and 2250.
  ASSERT_EQ(z->centralWidget()->size(), QSize(1000, 700));
  for (int vez = 0; vez < 2; ++vez) {  // a second layout adds nothing more
    SCOPED_TRACE(vez);
    EXPECT_EQ(z->Image3->Width(), 15000);
    EXPECT_EQ(z->Image2->Width(), 15000);
    EXPECT_EQ(z->Image2->Height(), 10500);
    // The design's 10080 plus dx. If a second layout added dx to the current place instead of the
    // design's, this would read 16080 on the second pass.
    EXPECT_EQ(z->LA1->Left(), 13080);
    EXPECT_EQ(z->LA1->Top(), 10500 / 2 - 7095 / 2);
    EXPECT_EQ(z->la2->Top(), 9810);
    EXPECT_EQ(z->la2->Width(), 14655);
    EXPECT_EQ(z->Hora->Left(), 13440);
    EXPECT_EQ(z->Image5->Left(), 12840);
    // Centred on the full client width: 7500 is half of 15000 and 8175 / 2 drops its fraction to
    // 4087, so the panel starts at 3413.
    EXPECT_EQ(z->Picture1->Left(), 7500 - 8175 / 2);
    z->Form_Resize();
  }
  guardarPng("ziv_grande.png");

  // Wider but not taller than the design: only the panel moves.
  auto fresca = std::make_unique<ZIV>();
  fresca->setWindowState(Qt::WindowNoState);
  fresca->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(fresca.get()));
  // 1000 pixels is wider than the design's 800, but 500 is less than its 550, so LA1, la2 and
  // Image2 keep their design values; the extra width alone does not stretch them.
  fresca->resize(1000, 500 + menu);
  QApplication::processEvents();
  EXPECT_EQ(fresca->centralWidget()->size(), QSize(1000, 500));
  EXPECT_EQ(fresca->LA1->Left(), 10080);
  EXPECT_EQ(fresca->la2->Width(), 11655);
  EXPECT_EQ(fresca->Image2->Width(), 12000);
  EXPECT_EQ(fresca->Picture1->Left(), 7500 - 8175 / 2);
  // With 500 pixels of height this is 3750 - 2467 = 1283 twips.
  EXPECT_EQ(fresca->Picture1->Top(), fresca->centralWidget()->height() * 15 / 2 - 4935 / 2);
}

TEST_F(ZivTest, DesignSizeLooksRight) {
  mostrar(800, 550 + 24);
  guardarPng("ziv.png");
  const QImage img = z->centralWidget()->grab().toImage();
  // The status bar's panel colour and the operator label's black.
  const QPoint la2 = z->la2->geometry().topLeft();
  // The point is 3 pixels down, above LB3, whose top of 120 twips is 8 pixels, so it hits the bare
  // panel.
  EXPECT_EQ(img.pixelColor(la2 + QPoint(200, 3)), QColor(0xE7, 0xDF, 0xC2));
  // LB3's place is relative to la2, so both corners are added to reach the picture's coordinates.
  // The point must fall inside the label, about 393 x 25 pixels, and clear of the caption's text.
  EXPECT_EQ(img.pixelColor(la2 + z->LB3->geometry().topLeft() + QPoint(300, 12)), QColor(Qt::black));
}

TEST_F(ZivTest, AboutBoxOpensOnceAndGoesBack) {
  z->itemMenu("Ziv059")->trigger();
  // A QPointer turns null when its widget is deleted, which lets the end of the test check that
  // the box is really gone and not just hidden.
  QPointer<QWidget> acerca = JanelaAberta("Acerca");
  ASSERT_TRUE(acerca);
  EXPECT_TRUE(acerca->isVisible());
  EXPECT_EQ(acerca->size(), QSize(642, 498));
  EXPECT_TRUE(acerca->windowFlags() & Qt::FramelessWindowHint);
  z->itemMenu("Ziv059")->trigger();
  EXPECT_EQ(JanelaAberta("Acerca"), acerca.data());
  auto* ok = acerca->findChild<ctl::Controlo*>("ok");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->Caption(), "Voltar");
  if (!qEnvironmentVariableIsEmpty("CALV_PNG_DIR"))
    acerca->grab().save(qEnvironmentVariable("CALV_PNG_DIR") + "/acerca.png");
  QTest::mouseClick(ok, Qt::LeftButton);
  // Deferred deletions wait for an event loop, and none is running here. Sending them by hand, to
  // every receiver, completes the unloading before the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(acerca);  // hidden and unloaded
  EXPECT_EQ(JanelaAberta("Acerca"), nullptr);
  EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(ZivTest, ModuleWindowsLoadOnceAndTakeTheirMembersEachTime) {
  JanelaModulo::carregamentos = 0;
  // Stays at -1 if the function that sets the members never runs, so that case differs from both 0
  // and 1.
  int cursorDurante = -1;
  auto abrirCaixa = [&] {
    AbrirJanela<JanelaModulo>("Cax", std::function<void(JanelaModulo&)>([&](JanelaModulo& j) {
                                j.nivel = z->Fnivel->caption();
                                // Read while the window is being opened, because the override
                                // cursor is already gone when the click returns.
                                cursorDurante = QGuiApplication::overrideCursor() ? 1 : 0;
                              }));
  };
  // Two buttons share one opening under the name "Cax", so the second one must find the window of
  // the first. They differ in the cursor: Botao1 opens without the hourglass, Botao4 with it.
  ASSERT_TRUE(z->definirAbertura("Botao1", abrirCaixa));
  ASSERT_TRUE(z->definirAbertura("Botao4", abrirCaixa));
  QTest::mouseClick(z->Botao(1), Qt::LeftButton);
  auto* cax = qobject_cast<JanelaModulo*>(JanelaAberta("Cax"));
  ASSERT_TRUE(cax);
  EXPECT_TRUE(cax->isVisible());
  EXPECT_EQ(cax->nivel, "0");
  EXPECT_EQ(cursorDurante, 0);

  // Open again: no second load, members set again.
  z->Fnivel->setCaption("3");
  QTest::mouseClick(z->Botao(4), Qt::LeftButton);  // documents: with the hourglass on
  EXPECT_EQ(JanelaModulo::carregamentos, 1);
  EXPECT_EQ(cax->nivel, "3");
  EXPECT_EQ(cursorDurante, 1);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  // Closing unloads it; the next opening loads it afresh.
  cax->close();
  // cax points to a deleted window after this, so later checks go through JanelaAberta and the
  // counter.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(JanelaAberta("Cax"), nullptr);
  QTest::mouseClick(z->Botao(1), Qt::LeftButton);
  EXPECT_EQ(JanelaModulo::carregamentos, 2);

  // A window that cannot be loaded is reported and nothing opens.
  EXPECT_EQ(AbrirJanela("Avariada", []() -> QWidget* { throw std::runtime_error("sem biblioteca"); }),
            nullptr);
  // The exception thrown by the loader does not leave AbrirJanela: it becomes a null result and
  // one message, with the window's name and the exception's text on a second line. A size of 1
  // also shows that the earlier openings reported nothing.
  ASSERT_EQ(recorder.texts().size(), 1);
  EXPECT_EQ(recorder.texts()[0], "Não foi possível abrir a janela Avariada.\nsem biblioteca");
  EXPECT_EQ(JanelaAberta("Avariada"), nullptr);
}

}  // namespace ziv_test

#include "ziv_test.moc"
