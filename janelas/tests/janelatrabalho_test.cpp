// The working-window shell on a small window: a close during a run that yields waits for
// its end (and the window is not deleted under the run), the base's own guard around a
// handler, every resize places from the design places, the first show's hooks, and the
// panels with their shadow.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "janelas/janelas.h"
#include "janelas/janelatrabalho.h"
#include "common/gerirficheiros.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "platform/yield.h"
#include "printing/alvoimpressora.h"
#include "printing/exemplo.h"
#include "printing/impressora.h"
#include "printing/spool.h"

namespace janelatrabalho_test {

using plat::Imagem;

constexpr int kLargura = 6000, kAltura = 4500;

class Janela : public janelas::JanelaTrabalho {
 public:
  Janela() {
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(plat::twipsToPixels(kLargura), plat::twipsToPixels(kAltura));
    canto = new QWidget(this);
    for (QWidget** p : {&A, &B, &C}) {
      *p = new QWidget(this);
      (*p)->resize(plat::twipsToPixels(1500), plat::twipsToPixels(900));
      (*p)->hide();
    }
    SB1 = new Imagem(QStringLiteral("SB1"), this);
    SB1->hide();
    juntarPainel(A);
    juntarPainel(B);
  }

  // A run that yields at every step; `durante` comes in from the event loop meanwhile.
  void correr(const std::function<void()>& durante, bool fimAntesDaGuarda) {
    plat::RunGuard guarda(ocupado_);
    if (!guarda) return;
    QTimer::singleShot(0, this, durante);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    if (fimAntesDaGuarda) fimDaCorrida();
    else fecharSePedido();
  }

  using JanelaTrabalho::esconderPainel;
  using JanelaTrabalho::mostrarPainel;
  using JanelaTrabalho::painel_;
  using JanelaTrabalho::voltarRetrato;

  void sair() override {
    ++saidas;
    JanelaTrabalho::sair();
  }
  void aoFechar() override { ++fechos; }
  bool emCurso() const override { return JanelaTrabalho::emCurso() || outraCorrida; }
  void aoMostrar() override { mostrarSincrono << depoisDeMostrado; }
  void depoisDeMostrar() override { ++depoisDeMostrado; }
  // The corner control keeps its design distance from the bottom right corner.
  void dispor() override {
    const int dx = std::max(0, plat::pixelsToTwips(width()) - kLargura);
    const int dy = std::max(0, plat::pixelsToTwips(height()) - kAltura);
    canto->setGeometry(plat::twipsRect(4500 + dx, 3600 + dy, 1200, 600));
    recentrarPaineis();
    ++disposicoes;
  }

  QWidget* canto = nullptr;
  QWidget *A = nullptr, *B = nullptr, *C = nullptr;
  bool outraCorrida = false;
  int saidas = 0, fechos = 0, depoisDeMostrado = 0, disposicoes = 0;
  QList<int> mostrarSincrono;  // the deferred hook's count at each call of the first
};

// A close asked during a run is noted and refused; when the run ends the window goes
// through its exit, from the event loop or at once; a close with no run goes at once.
TEST(JanelaTrabalho, CloseDuringARunWaitsForItsEnd) {
  struct Caso {
    const char* nome;
    bool fecharDurante, fimAntesDaGuarda;
    bool fechadaAoFimDaCorrida, fechadaDepois;
  } casos[] = {
      {"close during the run, from the event loop after it", true, false, false, true},
      {"close during the run, at once at its end", true, true, true, true},
      {"no close during the run", false, false, false, false},
      {"no close during the run, its end at once", false, true, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QPointer<Janela> j = new Janela;
    j->setAttribute(Qt::WA_DeleteOnClose, true);
    j->show();
    bool visivelDurante = false, vivaDurante = false;
    j->correr(
        [&] {
          if (c.fecharDurante) {
            EXPECT_FALSE(j->close());
          }
          QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          vivaDurante = !j.isNull();
          visivelDurante = j && j->isVisible();
        },
        c.fimAntesDaGuarda);
    EXPECT_TRUE(vivaDurante);
    EXPECT_TRUE(visivelDurante);
    ASSERT_FALSE(j.isNull());
    EXPECT_EQ(!j->isVisible(), c.fechadaAoFimDaCorrida);
    EXPECT_FALSE(j->ocupado());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(j.isNull(), c.fechadaDepois);
    delete j.data();
  }
}

// What the window counts as a run holds a close back too; an accepted close calls the
// window's closing step once, a refused one never.
TEST(JanelaTrabalho, OwnRunsHoldTheCloseAndTheClosingStepRunsOnce) {
  Janela j;
  j.show();
  j.outraCorrida = true;
  EXPECT_FALSE(j.close());
  EXPECT_TRUE(j.isVisible());
  EXPECT_EQ(j.fechos, 0);
  j.outraCorrida = false;
  EXPECT_TRUE(j.close());
  EXPECT_FALSE(j.isVisible());
  EXPECT_EQ(j.fechos, 1);
  EXPECT_EQ(j.saidas, 0);
}

// A window whose handlers run under the base's guard, noting each step in order.
class Corredora : public janelas::JanelaTrabalho {
 public:
  using JanelaTrabalho::correr;
  void aoFimDaCorrida() override { passos << QStringLiteral("fim"); }
  void sair() override {
    passos << QStringLiteral("sair");
    JanelaTrabalho::sair();
  }
  QStringList passos;
};

// The base runs a handler under its guard: a handler started while one yields is refused,
// a close asked meanwhile waits for the run's end step and then comes from the event loop,
// and the window is not deleted under the run; with no close asked the window stays.
TEST(JanelaTrabalho, TheBaseRunsAHandlerUnderItsGuard) {
  for (const bool fecharDurante : {true, false}) {
    SCOPED_TRACE(fecharDurante);
    QPointer<Corredora> j = new Corredora;
    j->setAttribute(Qt::WA_DeleteOnClose, true);
    j->show();
    int dentro = 0;
    bool vivaDurante = false;
    j->correr([&] {
      EXPECT_TRUE(j->ocupado());
      QTimer::singleShot(0, j.data(), [&] {
        j->correr([&] { ++dentro; });
        if (fecharDurante) {
          EXPECT_FALSE(j->close());
        }
      });
      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      vivaDurante = j && j->isVisible();
      j->passos << QStringLiteral("corrida");
    });
    EXPECT_EQ(dentro, 0);
    EXPECT_TRUE(vivaDurante);
    ASSERT_FALSE(j.isNull());
    EXPECT_FALSE(j->ocupado());
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->passos, (QStringList{QStringLiteral("corrida"), QStringLiteral("fim")}));
    QCoreApplication::processEvents();
    QStringList esperados{QStringLiteral("corrida"), QStringLiteral("fim")};
    if (fecharDurante) esperados << QStringLiteral("sair");
    EXPECT_EQ(j->passos, esperados);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(j.isNull(), fecharDurante);
    // Once the run is over the next one runs.
    if (j) {
      j->correr([&] { ++dentro; });
      EXPECT_EQ(dentro, 1);
    }
    delete j.data();
  }
}

// A print the run starts yields (Esc or a timer gets through), and a close asked during it
// stops it as Esc does: no PDF is left, not even a partial one, and the window goes once
// the run is over.
TEST(JanelaTrabalho, APrintInARunYieldsAndItsCloseStopsIt) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder mensagens;
  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  plat::Yielder::defaultIntervalMs = 0;
  QPointer<Corredora> j = new Corredora;
  j->setAttribute(Qt::WA_DeleteOnClose, true);
  j->show();
  const QString spool = comum::NomeFicheiroTemp();
  impressao::EscreverListagemExemplo(spool, 3);
  impressao::FecharSpoolEscrita();
  bool pedido = false, vivaDurante = false;
  QTimer t;
  t.setInterval(0);
  QObject::connect(&t, &QTimer::timeout, [&] {
    if (pedido || !j) return;
    pedido = true;
    EXPECT_FALSE(j->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    vivaDurante = j && j->isVisible();
  });
  j->correr([&] {
    t.start();
    impressao::ImprimirSpoolImpressoraActual(spool, 1, 3);
    t.stop();
  });
  plat::Yielder::defaultIntervalMs = 50;
  impressao::DefinirFonteImpressoras({});
  EXPECT_TRUE(pedido);
  EXPECT_TRUE(vivaDurante);
  EXPECT_EQ(QDir(pasta.desktopFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_TRUE(mensagens.messages().empty());
  ASSERT_FALSE(j.isNull());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(j.isNull());
}

// Back to portrait whatever the print left, then the window goes.
TEST(JanelaTrabalho, BackToPortraitOnTheWayOut) {
  calvtest::TempProgramFolder pasta;
  for (int orientacao : {1, 2}) {
    SCOPED_TRACE(orientacao);
    Janela j;
    j.show();
    impressao::DefinirOrientacaoImpressora(orientacao);
    j.voltarRetrato();
    EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(j.fechos, 1);
  }
}

// Each resize places from the design places plus the growth, whatever sizes came before.
TEST(JanelaTrabalho, EveryResizePlacesFromTheDesignPlaces) {
  Janela j;
  j.setWindowState(Qt::WindowNoState);
  j.show();
  QCoreApplication::processEvents();
  EXPECT_GE(j.disposicoes, 1);  // the size it showed with
  struct Tamanho {
    int dx, dy;
  } tamanhos[] = {{1500, 900}, {0, 0}, {3000, 0}, {-600, 300}, {1500, 900}};
  for (const Tamanho& t : tamanhos) {
    SCOPED_TRACE(testing::Message() << t.dx << "," << t.dy);
    const int antes = j.disposicoes;
    j.resize(plat::twipsToPixels(kLargura + t.dx), plat::twipsToPixels(kAltura + t.dy));
    EXPECT_EQ(j.disposicoes, antes + 1);
    EXPECT_EQ(j.canto->geometry(),
              plat::twipsRect(4500 + std::max(0, t.dx), 3600 + std::max(0, t.dy), 1200, 600));
  }
}

// The first show calls its hook at once and the deferred one from the event loop; a
// second show calls neither.
TEST(JanelaTrabalho, FirstShowHooksOnce) {
  Janela j;
  j.show();
  EXPECT_EQ(j.mostrarSincrono, QList<int>({0}));
  EXPECT_EQ(j.depoisDeMostrado, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(j.depoisDeMostrado, 1);
  j.hide();
  j.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(j.mostrarSincrono, QList<int>({0}));
  EXPECT_EQ(j.depoisDeMostrado, 1);
}

// A panel shows centred with the shadow drawn for it behind it; a joined panel gives way
// to another, a panel that is not joined stays; a layout centres the joined ones again;
// hiding takes the named or the open panel with the shadow.
TEST(JanelaTrabalho, PanelsShowCentredWithTheShadowAndGiveWay) {
  QList<QWidget*> sombreados;
  janelas::Servicos().sombra = [&](Imagem& sombra, QWidget& painel, QWidget&) {
    sombreados << &painel;
    sombra.show();
  };
  Janela j;
  j.setWindowState(Qt::WindowNoState);
  j.show();
  j.resize(plat::twipsToPixels(kLargura + 1500), plat::twipsToPixels(kAltura + 900));
  QCoreApplication::processEvents();
  struct Passo {
    const char* nome;
    QWidget* Janela::*mostrar;
    bool aVista[3];  // A, B, C
  } passos[] = {
      {"A", &Janela::A, {true, false, false}},
      {"B gives A way", &Janela::B, {false, true, false}},
      {"C, not joined: the joined give way", &Janela::C, {false, false, true}},
      {"A, and C stays", &Janela::A, {true, false, true}},
  };
  for (const Passo& p : passos) {
    SCOPED_TRACE(p.nome);
    QWidget* painel = j.*p.mostrar;
    j.mostrarPainel(painel);
    EXPECT_EQ(sombreados.last(), painel);
    EXPECT_EQ(j.painel_, painel);
    EXPECT_EQ(j.A->isVisible(), p.aVista[0]);
    EXPECT_EQ(j.B->isVisible(), p.aVista[1]);
    EXPECT_EQ(j.C->isVisible(), p.aVista[2]);
    EXPECT_LE(std::abs(2 * painel->x() + painel->width() - j.width()), 1);
    EXPECT_LE(std::abs(2 * painel->y() + painel->height() - j.height()), 1);
    // Over everything of the window.
    EXPECT_EQ(j.children().last(), painel);
  }
  // A layout centres the joined panels again and draws the shadow behind the one shown.
  const auto centrado = [&](QWidget* p) {
    return std::abs(2 * p->x() + p->width() - j.width()) <= 1 && std::abs(2 * p->y() + p->height() - j.height()) <= 1;
  };
  sombreados.clear();
  j.resize(plat::twipsToPixels(kLargura + 3000), plat::twipsToPixels(kAltura + 1800));
  EXPECT_EQ(sombreados, QList<QWidget*>({j.A}));
  EXPECT_TRUE(centrado(j.A));
  EXPECT_TRUE(centrado(j.B));
  EXPECT_FALSE(centrado(j.C));
  j.esconderPainel(j.C);
  EXPECT_FALSE(j.C->isVisible());
  EXPECT_FALSE(j.SB1->isVisible());
  EXPECT_EQ(j.painel_, j.A);
  // With the shadow gone a layout draws none.
  j.resize(plat::twipsToPixels(kLargura), plat::twipsToPixels(kAltura));
  EXPECT_EQ(sombreados, QList<QWidget*>({j.A}));
  EXPECT_TRUE(j.A->isVisible());
  j.esconderPainel();
  EXPECT_FALSE(j.A->isVisible());
  EXPECT_EQ(j.painel_, nullptr);
  janelas::Servicos().sombra = {};
}

}  // namespace janelatrabalho_test
