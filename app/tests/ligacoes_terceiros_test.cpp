#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include "app/ligacoes.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "designers/etqdesigner.h"
#include "designers/superficie.h"
#include "janelas/janelas.h"
#include "platform/counters.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/janelasterceiros.h"
#include "terceiros/trc.h"
#include "tools/dataset/conjunto.h"

namespace ligacoes_terceiros_test {

using namespace desenho;

using namespace programa;

using namespace ctl;

using namespace terceiros;

// "Terceiros" opens the third-parties window with the main window's level; the window takes
// the main window's background picture and icon itself as it loads.
TEST(LigacoesTerceiros, TerceirosOpensTheThirdPartiesWindow) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  ASSERT_TRUE(plat::writeCounterVariant(QString::fromLatin1(kFicheiroContadorEntidades), 3));
  {
    ZIV z;
    EXPECT_FALSE(z.Botao(3)->isEnabled());
    LigarJanelasTerceiros(z);
    ASSERT_TRUE(z.Botao(3)->isEnabled());
    z.setWindowIcon(QIcon(QPixmap::fromImage(z.Image2->Picture())));
    z.Fnivel->setCaption(QStringLiteral("2"));
    janelas::Servicos() = {};
    z.Botao_Click(3);
    auto* t = qobject_cast<TRC*>(JanelaAberta(QStringLiteral("TRC")));
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->FNivel->caption(), QStringLiteral("2"));
    EXPECT_EQ(t->Image2->Picture(), z.Image2->Picture());
    EXPECT_EQ(t->windowIcon().cacheKey(), z.Icon().cacheKey());
    EXPECT_TRUE(janelas::Servicos().sombra);  // the forms' shared services are in place
    // A second click brings the same window forward with the level again.
    z.Fnivel->setCaption(QStringLiteral("1"));
    z.Botao_Click(3);
    EXPECT_EQ(JanelaAberta(QStringLiteral("TRC")), t);
    EXPECT_EQ(t->FNivel->caption(), QStringLiteral("1"));
    t->itemMenu(QStringLiteral("Mout"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(JanelaAberta(QStringLiteral("TRC")));
    DescarregarJanelas();
  }
  // The main window gone, a window loading later finds no picture to take.
  EXPECT_TRUE(FundoPrincipal().isNull());
  EXPECT_TRUE(IconePrincipal().isNull());
  ServicosTerceiros() = {};
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
  ctl::setFicheiroRegisto({});
}

// "Definir Etiquetas" of the third-parties window opens the entity label designer on the
// sticky labels, with its title and the heading of its page panel.
TEST(LigacoesTerceiros, DefinirEtiquetasOpensTheLabelDesigner) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  ASSERT_TRUE(plat::writeCounterVariant(QString::fromLatin1(kFicheiroContadorEntidades), 3));
  for (const auto& f : dataset::ficheirosEtiquetas(dataset::modeloDe(dataset::Opcoes{QDate(2024, 3, 15), 0})))
    pasta.write(f.nome, f.dados);
  {
    ZIV z;
    LigarJanelasTerceiros(z);
    z.Botao_Click(3);
    auto* t = qobject_cast<TRC*>(JanelaAberta(QStringLiteral("TRC")));
    ASSERT_TRUE(t);
    QAction* entrada = t->itemMenu(QStringLiteral("Trc044"));
    ASSERT_TRUE(entrada);
    ASSERT_TRUE(entrada->isEnabled());
    entrada->trigger();
    auto* e = qobject_cast<EtqDesigner*>(JanelaAberta(QStringLiteral("EntDef")));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(&e->ligacao(), &desenho::LigacaoEntidades());
    EXPECT_EQ(e->OpFile->caption(), QStringLiteral("EntEtiquetas.inf"));
    EXPECT_EQ(e->Lb6->Caption(), QStringLiteral("Definir Etiquetas Autocolantes"));
    EXPECT_EQ(e->InfMed->Caption(), QStringLiteral("Distribuição das Etiquetas"));
    EXPECT_EQ(e->Label20->text(), QStringLiteral("Distância entre o topo do papel e a 1ª imagem"));
    EXPECT_EQ(e->Picture2->NumCampos, 5);  // the demo labels
    DescarregarJanelas();
  }
  ServicosTerceiros() = {};
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_terceiros_test
