/*
 * Follows the label entries of two different windows, third parties on button 3 and assets on
 * button 5, to the selection windows they open. These all share the class SelecaoEtiquetas, so the
 * tests tell them apart by their definition, not by their type. Services kept outside the windows
 * are cleared at the end, after the main window is destroyed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/ligacoes.h"
#include "app/ziv.h"
#include "assets/imb.h"
#include "assets/janelaimoveis.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "janelas/janelas.h"
#include "labels/selecaoetiquetas.h"
#include "platform/counters.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/janelasterceiros.h"
#include "terceiros/trc.h"

namespace ligacoes_etiquetas_test {

using namespace programa;

using namespace ctl;

using namespace imobilizado;
using namespace terceiros;

// The third-parties window's entries for the labels, the envelopes and the A4 sheets, and
// the assets window's labels entry, open their selection windows.
TEST(LigacoesEtiquetas, MenuEntriesOpenTheSelectionWindows) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  ASSERT_TRUE(plat::writeCounterVariant(QString::fromLatin1(kFicheiroContadorEntidades), 3));
  {
    ZIV z;
    LigarJanelasTerceiros(z);
    LigarJanelasImobilizado(z);
    // The two wirings above give the buttons their windows; this one gives the label entries
    // theirs. With the assets wiring alone, "imb032" stays disabled.
    LigarJanelasEtiquetas(z);
    z.Botao_Click(3);
    auto* t = qobject_cast<TRC*>(JanelaAberta(QStringLiteral("TRC")));
    ASSERT_TRUE(t);
    const struct {
      const char* entrada;
      const char* janela;
      const char* titulo;
    } casos[] = {{"Trc039", "Trc39", "Impressão de Etiquetas"},
                 {"Trc0391", "Trc391", "Impressão de Envelopes"},
                 {"Trc0392", "Trc392", "Impressão de Endereços em Folha A-4"}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.entrada);
      QAction* a = t->itemMenu(QString::fromLatin1(c.entrada));
      ASSERT_TRUE(a);
      ASSERT_TRUE(a->isEnabled());
      a->trigger();
      auto* w = qobject_cast<etiquetas::SelecaoEtiquetas*>(JanelaAberta(QString::fromLatin1(c.janela)));
      ASSERT_TRUE(w);
      EXPECT_TRUE(w->isVisible());
      // The cast succeeds for any of the three windows, so the title is what proves the right one:
      // "Trc0391" must open "Trc391" with the envelopes' title. Titles hold accented letters and
      // are read as UTF-8, while the names are plain ASCII.
      EXPECT_EQ(w->definicao().titulo, QString::fromUtf8(c.titulo));
    }
    z.Botao_Click(5);
    auto* b = qobject_cast<IMB*>(JanelaAberta(QStringLiteral("IMB")));
    ASSERT_TRUE(b);
    QAction* a = b->itemMenu(QStringLiteral("imb032"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    auto* w = qobject_cast<etiquetas::SelecaoEtiquetas*>(JanelaAberta(QStringLiteral("IMB32")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    // Addresses are compared: the window must refer to the one shared definition, and a copy with
    // equal contents would fail.
    EXPECT_EQ(&w->definicao(), &etiquetas::DefinicaoIMB32());
    DescarregarJanelas();
  }
  // These services outlive the main window that filled them, so they are emptied to keep a later
  // test in the same process from calling into it.
  ServicosImoveis() = {};
  ServicosTerceiros() = {};
  janelas::Servicos() = {};
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
  ctl::setFicheiroRegisto({});
}

}  // namespace ligacoes_etiquetas_test
