// Enabled set through a plain widget pointer (as a window sets controls found by name)
// gives every kind of control the same state and look as the control's own setter.
// With CALV_PNG set, each kind is also saved there enabled, disabled and enabled again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <functional>

#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/chbx/chbx.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/colors.h"

namespace activacao_test {

using namespace ctl;

// One control of a kind in the windows' usual look, at (0, 0) in its own parent.
struct Tipo {
  const char* nome;
  std::function<ctl::Controlo*(QWidget*)> criar;
  bool soALegenda;  // Enabled is the caption's state; the control stays usable
};

ctl::Controlo* botao(QWidget* pai) {
  auto* b = new ctl::Botao(pai);
  b->setBackcolor(0x00F0D9C4);
  b->setForeColor(0x00800000);
  b->Font()->setBold(true);
  b->setCaption("Gravar");
  b->Move(0, 0, 1500, 450);
  return b;
}

ctl::Controlo* imagem(QWidget* pai) {
  auto* b = BotaoPlacaPadrao(pai, "Ajuda", "Ajuda");
  b->Move(0, 0, 1500, 450);
  return b;
}

ctl::Controlo* caixa(QWidget* pai) {
  auto* c = new ctl::ChBx(pai);
  c->setBackcolor(0x00C0C0C0);
  c->setForeColor(0x00800000);
  c->setCaption("Anulados");
  c->Move(0, 0, 1800, 450);
  return c;
}

// A panel holding a button: what is inside must stay usable.
ctl::Controlo* painel(QWidget* pai) {
  auto* n = new ctl::Nimbreluro(pai);
  n->setBackcolor(0x00C2DFE7);
  n->setForeColor(0x00800000);
  n->setAlignment(ctl::kAlinhaEsquerda);
  n->setCaption("Saldo");
  n->Move(0, 0, 3000, 600);
  auto* dentro = botao(n);
  dentro->setObjectName("dentro");
  dentro->Move(1400, 75, 1500, 450);
  return n;
}

ctl::Controlo* texto(QWidget* pai) {
  auto* t = new Txt(pai);
  t->setTexto("1.234,50");
  t->Move(0, 0, 1500, 330);
  return t;
}

const Tipo kTipos[] = {{"Botao", botao, false},
                       {"BtImg", imagem, false},
                       {"ChBx", caixa, true},
                       {"Nimbreluro", painel, true},
                       {"Txt", texto, false}};

// What a window sees of a control's state, children included.
struct Estado {
  bool enabled, widget, legenda;
  quint32 cor;
  std::vector<bool> filhos;
  bool operator==(const Estado&) const = default;
};

Estado estado(ctl::Controlo* c) {
  Estado e{c->Enabled(), c->isEnabled(), c->legendaActiva(), c->corLegendaOle(), {}};
  if (auto* t = qobject_cast<Txt*>(c)) e.cor = t->corTextoMostrada();
  for (QWidget* f : c->findChildren<QWidget*>()) e.filhos.push_back(f->isEnabled());
  return e;
}

void guardar(const char* nome, const QList<QImage>& estados) {
  const QString pasta = qEnvironmentVariable("CALV_PNG");
  if (pasta.isEmpty()) return;
  QImage tira(estados[0].width() * int(estados.size()) + 8 * int(estados.size() - 1),
              estados[0].height(), QImage::Format_RGB32);
  tira.fill(Qt::white);
  QPainter p(&tira);
  for (int i = 0; i < estados.size(); ++i) p.drawImage(i * (estados[0].width() + 8), 0, estados[i]);
  p.end();
  tira.save(QDir(pasta).filePath(QStringLiteral("activacao_%1.png").arg(nome)));
}

TEST(Activacao, ThroughAPlainWidgetPointerAsThroughTheControl) {
  for (const Tipo& tipo : kTipos) {
    SCOPED_TRACE(tipo.nome);
    QWidget janelaA, janelaB;
    ctl::Controlo* a = tipo.criar(&janelaA);
    ctl::Controlo* b = tipo.criar(&janelaB);
    QWidget* simples = b;
    const QImage activo = a->grab().toImage();

    a->setEnabled(false);
    simples->setEnabled(false);
    EXPECT_FALSE(a->Enabled());
    EXPECT_EQ(estado(b), estado(a));
    const QImage inactivo = a->grab().toImage();
    EXPECT_EQ(b->grab().toImage(), inactivo);
    EXPECT_NE(inactivo, activo);  // a disabled control looks disabled
    if (tipo.soALegenda) {
      EXPECT_TRUE(b->isEnabled());
      EXPECT_FALSE(b->legendaActiva());
      for (QWidget* f : b->findChildren<QWidget*>()) EXPECT_TRUE(f->isEnabled());
    }

    // Enabled again: by the control's own setter, and by name (the late-bound path);
    // a control whose Enabled is the widget's state also through the plain pointer.
    a->setEnabled(true);
    if (tipo.soALegenda) b->setProperty("Enabled", true);
    else simples->setEnabled(true);
    EXPECT_TRUE(b->Enabled());
    EXPECT_EQ(estado(b), estado(a));
    EXPECT_EQ(a->grab().toImage(), activo);
    EXPECT_EQ(b->grab().toImage(), activo);
    guardar(tipo.nome, {activo, inactivo, b->grab().toImage()});
  }
}

// A parent disabled and enabled again takes the controls inside with it, and they show
// their enabled look again afterwards.
TEST(Activacao, AParentGivesBackTheEnabledLook) {
  for (const Tipo& tipo : kTipos) {
    SCOPED_TRACE(tipo.nome);
    QWidget janela;
    ctl::Controlo* c = tipo.criar(&janela);
    const Estado antes = estado(c);
    const QImage activo = c->grab().toImage();
    janela.setEnabled(false);
    EXPECT_FALSE(c->isEnabled());
    janela.setEnabled(true);
    EXPECT_EQ(estado(c), antes);
    EXPECT_EQ(c->grab().toImage(), activo);
  }
}

// A disabled button caption has its own colour, not the enabled one.
TEST(Activacao, DisabledButtonCaptionsHaveTheirOwnColour) {
  QWidget janela;
  auto* b = static_cast<ctl::Botao*>(botao(&janela));
  static_cast<QWidget*>(b)->setEnabled(false);
  EXPECT_EQ(b->corLegendaOle(), b->CorEnabled());
  EXPECT_NE(b->corLegendaMostrada(), plat::oleColor(b->ForeColor()));
  EXPECT_NE(b->corLegendaMostrada(), plat::oleColor(b->Backcolor()));

  auto* i = static_cast<BtImg*>(imagem(&janela));
  static_cast<QWidget*>(i)->setEnabled(false);
  EXPECT_EQ(i->imagemMostrada(), BtImg::Ena);
  EXPECT_EQ(i->corLegendaOle(), i->CorEnabled());
  static_cast<QWidget*>(i)->setEnabled(true);
  EXPECT_EQ(i->imagemMostrada(), BtImg::Nrm);
  EXPECT_EQ(i->corLegendaOle(), i->ForeColor());
}

// The help opened from a button: the button has the focus, the help window becomes the
// active one (its own window gets only a focus-out for the deactivation), then the
// button's window is disabled while the help is shown and enabled again when it closes.
// The button shows its disabled look meanwhile and its resting look afterwards.
TEST(Activacao, AButtonWithTheFocusInAnInactiveWindowTakesTheLookOfItsState) {
  for (const Tipo& tipo : {kTipos[0], kTipos[1]}) {
    SCOPED_TRACE(tipo.nome);
    QWidget janela;
    ctl::Controlo* c = tipo.criar(&janela);
    auto* outro = new QLineEdit(&janela);
    outro->move(0, 60);
    janela.resize(200, 100);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    outro->setFocus();
    const Estado repouso = estado(c);
    const QImage activo = c->grab().toImage();
    c->setFocus();
    ASSERT_TRUE(c->hasFocus());

    QWidget ajuda;
    ajuda.resize(100, 100);
    ajuda.show();
    QApplication::setActiveWindow(&ajuda);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ajuda));
    janela.setEnabled(false);
    const quint32 desactivada = qobject_cast<BtImg*>(c) ? static_cast<BtImg*>(c)->CorEnabled()
                                                        : static_cast<ctl::Botao*>(c)->CorEnabled();
    EXPECT_EQ(c->corLegendaOle(), desactivada);
    if (auto* i = qobject_cast<BtImg*>(c)) {
      EXPECT_EQ(i->imagemMostrada(), BtImg::Ena);
    }

    ajuda.close();
    janela.setEnabled(true);
    EXPECT_EQ(estado(c), repouso);
    EXPECT_EQ(c->grab().toImage(), activo);
    if (auto* i = qobject_cast<BtImg*>(c)) {
      EXPECT_EQ(i->imagemMostrada(), BtImg::Nrm);
    }
  }
}

}  // namespace activacao_test
