// The help archive as built: every page the program asks for is there, under "ajuda/",
// and reads through the program's RTF reader into Portuguese text.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <optional>

#include "app/ajudar2.h"
#include "app/ajudas.h"
#include "app/ligacoes.h"
#include "app/rtf.h"
#include "app/ziv.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/controlo.h"
#include "controls/base/registo.h"
#include "platform/colors.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/zip.h"

namespace paginas_test {

using namespace programa;

using namespace ctl;

TEST(AjudaZip, HoldsEveryPageAndEachReads) {
  QStringList esperadas;
  for (int k = 0; k <= 15; ++k) esperadas << QStringLiteral("ajuda/ziv%1.rtf").arg(k);
  esperadas << "ajuda/bnk01.rtf" << "ajuda/rec11.rtf" << "ajuda/rec61.rtf";
  QString erro;
  QStringList nomes = plat::zipEntryNames(CALV_AJUDA_ZIP, &erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  nomes.sort();
  esperadas.sort();
  EXPECT_EQ(nomes, esperadas);

  // Unpacked as MostrarAjuda installs it: only entries under "ajuda".
  calvtest::TempProgramFolder pasta;
  plat::UnzipOptions opts;
  opts.intoFolder = kPastaAjuda;
  const plat::UnzipResult r = plat::unzipArchive(CALV_AJUDA_ZIP, pasta.path(), opts);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  for (const QString& n : esperadas) {
    QTextDocument doc;
    ASSERT_TRUE(rtf::carregarFicheiroRtf(pasta.file(n), &doc, &erro)) << n.toStdString();
    const QString texto = doc.toPlainText();
    EXPECT_GT(texto.size(), 150) << n.toStdString();
    // No escape or control word leaks into the text.
    EXPECT_FALSE(texto.contains('\\')) << n.toStdString();
    EXPECT_FALSE(texto.contains('{')) << n.toStdString();
    // The title: centred, bold, first line.
    const QTextBlock titulo = doc.begin();
    EXPECT_TRUE(titulo.blockFormat().alignment() & Qt::AlignHCenter) << n.toStdString();
  }
  // Accented letters come back from the cp1252 escapes.
  QTextDocument doc;
  ASSERT_TRUE(rtf::carregarFicheiroRtf(pasta.file("ajuda/ziv0.rtf"), &doc));
  EXPECT_TRUE(doc.toPlainText().startsWith(QStringLiteral("Visão geral do sistema")));
  EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("associação")));
}

// A real page in the help window: the sheet over the backdrop, the page in the box.
// With CALV_PNG set the picture is saved there to look at.
TEST(AjudaZip, PageShowsInTheHelpWindow) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  plat::UnzipOptions opts;
  opts.intoFolder = kPastaAjuda;
  ASSERT_TRUE(plat::unzipArchive(CALV_AJUDA_ZIP, pasta.path(), opts).ok);
  QWidget chamador;
  ASSERT_TRUE(AbrirJanelaAjuda(pasta.file("ajuda/ziv0.rtf"), &chamador));
  Ajudar2* w = JanelaAjudaAberta();
  ASSERT_NE(w, nullptr);
  const QImage img = w->grab().toImage();
  if (!qEnvironmentVariableIsEmpty("CALV_PNG")) img.save(qEnvironmentVariable("CALV_PNG"));
  // The sheet's colour between the toolbar and the box; the box white at its foot.
  EXPECT_EQ(img.pixelColor(200, 85), plat::oleColor(0x00D0E6EC));
  EXPECT_EQ(img.pixelColor(200, 530), QColor(Qt::white));
  EXPECT_TRUE(w->RTF1()->toPlainText().startsWith(QStringLiteral("Visão geral do sistema")));
  w->Label2_Click();
  EXPECT_TRUE(chamador.isEnabled());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The entries a window offers: its menus' headings and entries (as shown, without the
// accelerator marks) and its buttons' captions, each with whether a click does something.
void juntarEntradas(QWidget* janela, QHash<QString, bool>& entradas) {
  std::function<void(QMenu*, bool)> percorrer = [&](QMenu* menu, bool activo) {
    for (QAction* a : menu->actions()) {
      if (a->isSeparator() || !a->isVisible()) continue;
      const QString legenda = a->text().remove(u'&').simplified();
      const bool ok = activo && a->isEnabled();
      if (!legenda.isEmpty() && !entradas.contains(legenda)) entradas.insert(legenda, ok);
      if (a->menu()) percorrer(a->menu(), ok);
    }
  };
  for (QMenuBar* barra : janela->findChildren<QMenuBar*>())
    for (QAction* a : barra->actions()) {
      if (!a->isVisible() || !a->menu()) continue;
      const QString legenda = a->text().remove(u'&').simplified();
      if (!entradas.contains(legenda)) entradas.insert(legenda, a->isEnabled());
      percorrer(a->menu(), a->isEnabled());
    }
  for (ctl::Controlo* b : janela->findChildren<ctl::Controlo*>()) {
    const QString legenda = b->Caption().simplified();
    if (b->objectName().startsWith(QLatin1String("Botao")) && !legenda.isEmpty() && !entradas.contains(legenda))
      entradas.insert(legenda, b->isEnabled());
  }
}

// The sentences of a page (its paragraphs cut at ". ", ": " kept together).
QStringList frases(const QString& texto) {
  QStringList out;
  for (const QString& paragrafo : texto.split(u'\n', Qt::SkipEmptyParts))
    for (const QString& f : paragrafo.split(QStringLiteral(". "), Qt::SkipEmptyParts)) out << f;
  return out;
}

// Every page against the program as linked: each entry a page names in «…» is a real
// caption of the main window or of the module window the page speaks of, and a sentence
// that names a disabled entry says that this program does not offer it, while one that
// names an enabled entry does not. No page promises a later version.
TEST(AjudaZip, PagesMatchTheMainWindow) {
  calvtest::TempProgramFolder pasta;
  QTemporaryDir registo;
  ctl::setFicheiroRegisto(registo.filePath(QStringLiteral("controls.reg")));
  ctl::acrescentarPastaControlos(QStringLiteral(CALV_PASTA_CONTROLOS));
  calvtest::MessageRecorder rec;
  plat::UnzipOptions opts;
  opts.intoFolder = kPastaAjuda;
  ASSERT_TRUE(plat::unzipArchive(CALV_AJUDA_ZIP, pasta.path(), opts).ok);
  {
    ZIV z;
    LigarJanelas(z);
    QHash<QString, bool> principal;
    juntarEntradas(&z, principal);
    // Each module window as its button opens it.
    QHash<QString, QHash<QString, bool>> modulos;
    const char* const janelas[] = {"", "Cax", "BNK", "TRC", "Rec", "IMB"};
    for (int i = 1; i <= 5; ++i) {
      const struct {
        int botao;
        const char* janela;
      } b{i, janelas[i]};
      z.Botao_Click(b.botao);
      QWidget* janela = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(b.janela)) janela = w;
      ASSERT_NE(janela, nullptr) << b.janela;
      juntarEntradas(janela, modulos[QString::fromLatin1(b.janela)]);
    }
    ASSERT_TRUE(principal.value(QStringLiteral("Relatório de Contas Resumido")));
    ASSERT_FALSE(principal.value(QStringLiteral("Definir Funcionarios"), true));

    const struct {
      const char* pagina;
      const char* modulos;  // the module windows it speaks of, looked up before the main one
    } paginas[] = {{"ziv0", ""},       {"ziv1", ""},     {"ziv2", ""},      {"ziv3", ""},
                   {"ziv4", ""},       {"ziv5", "Cax,Rec"}, {"ziv6", ""},   {"ziv7", ""},
                   {"ziv8", "BNK"},    {"ziv9", ""},     {"ziv10", "Cax"},  {"ziv11", "BNK"},
                   {"ziv12", "TRC"},   {"ziv13", "Rec"}, {"ziv14", "IMB"},  {"ziv15", "TRC"},
                   {"bnk01", "BNK"},   {"rec11", "Rec"}, {"rec61", "Rec"}};
    const QRegularExpression nomeada(QStringLiteral("«([^»]+)»"));
    int nomeadas = 0;
    for (const auto& p : paginas) {
      SCOPED_TRACE(p.pagina);
      QTextDocument doc;
      ASSERT_TRUE(rtf::carregarFicheiroRtf(pasta.file(QStringLiteral("ajuda/%1.rtf").arg(p.pagina)), &doc));
      const QString texto = doc.toPlainText();
      for (const char* promessa : {"ainda não", "nesta versão", "próxima versão", "versão futura", "versão posterior"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(promessa), Qt::CaseInsensitive)) << promessa;
      QHash<QString, bool> modulo;
      for (const QString& m : QString::fromLatin1(p.modulos).split(u',', Qt::SkipEmptyParts))
        for (auto e = modulos[m].cbegin(); e != modulos[m].cend(); ++e)
          if (!modulo.contains(e.key())) modulo.insert(e.key(), e.value());
      for (const QString& frase : frases(texto)) {
        const bool naoOferece = frase.contains(QStringLiteral("não oferece"));
        for (auto it = nomeada.globalMatch(frase); it.hasNext();) {
          const QString legenda = it.next().captured(1).simplified();
          ++nomeadas;
          const std::optional<bool> activa = modulo.contains(legenda)      ? std::optional(modulo.value(legenda))
                                             : principal.contains(legenda) ? std::optional(principal.value(legenda))
                                                                           : std::nullopt;
          if (!activa) {
            ADD_FAILURE() << "no entry \"" << legenda.toStdString() << "\" in: " << frase.toStdString();
            continue;
          }
          EXPECT_EQ(naoOferece, !*activa) << legenda.toStdString() << " in: " << frase.toStdString();
        }
      }
    }
    EXPECT_GT(nomeadas, 100);
    // The reports page tells what the summarised report's red difference means.
    QTextDocument doc;
    ASSERT_TRUE(rtf::carregarFicheiroRtf(pasta.file(QStringLiteral("ajuda/ziv9.rtf")), &doc));
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("a vermelho")));
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("sem o movimento do diário")));
    DescarregarJanelas();
  }
  ctl::setFicheiroRegisto({});
}

}  // namespace paginas_test
