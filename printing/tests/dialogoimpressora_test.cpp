// The print system's printer dialog shows the copies and a page range only where the print
// that follows takes them: the page range bounded by the listing's pages. Of the rest it
// shows the printer and the orientation alone, which the print takes.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "printing/dialogoimpressora.h"

namespace dialogoimpressora_test {

using impressao::OfertaImpressora;

// Whether the dialog shows its control `nome` once its options are open (a button
// under the printer opens them).
bool mostra(QWidget& dialogo, const char* nome) {
  auto* w = dialogo.findChild<QWidget*>(QLatin1String(nome));
  auto* opcoes = dialogo.findChild<QWidget*>(QStringLiteral("tabs"));
  return w && opcoes && w->isVisibleTo(opcoes->parentWidget());
}

// Whether `separadores` shows a tab holding `w`.
bool separadorVisivel(const QTabWidget* separadores, const QWidget* w) {
  for (int i = 0; separadores && w && i < separadores->count(); ++i)
    if (separadores->isTabVisible(i) && separadores->widget(i)->isAncestorOf(w)) return true;
  return false;
}

// What the printer's properties window shows, opened with its button and closed.
struct Propriedades {
  bool aberta = false;
  bool orientacao = false;       // portrait and landscape
  QStringList outros;            // the controls shown besides
  QStringList separadoresOutros;  // tabs shown that do not hold the orientation
};

Propriedades abrirPropriedades(QPrintDialog& d) {
  Propriedades p;
  auto* botao = d.findChild<QPushButton*>(QStringLiteral("properties"));
  if (!botao || !botao->isEnabled()) return p;
  // Looked at from within the window's own event loop; the timer goes with this call.
  QTimer abrir;
  abrir.setSingleShot(true);
  QObject::connect(&abrir, &QTimer::timeout, [&d, &p] {
    QDialog* janela = nullptr;
    for (QDialog* j : d.findChildren<QDialog*>())
      if (j->isVisible()) janela = j;
    if (!janela) return;
    p.aberta = true;
    auto vista = [janela](const char* nome) {
      auto* w = janela->findChild<QWidget*>(QLatin1String(nome));
      return w && w->isVisibleTo(janela);
    };
    p.orientacao = vista("portrait") && vista("landscape");
    for (const char* nome : {"pageSizeCombo", "pageWidth", "unitCombo", "topMargin", "leftMargin",
                             "pagesPerSheetCombo", "pagesPerSheetLayoutCombo", "paperSource"})
      if (vista(nome)) p.outros << QLatin1String(nome);
    auto* retrato = janela->findChild<QWidget*>(QStringLiteral("portrait"));
    auto* separadores = janela->findChild<QTabWidget*>(QStringLiteral("tabs"));
    for (int i = 0; separadores && i < separadores->count(); ++i)
      if (separadores->isTabVisible(i) && !separadores->widget(i)->isAncestorOf(retrato))
        p.separadoresOutros << separadores->tabText(i);
    janela->reject();
  });
  abrir.start(0);
  botao->click();
  return p;
}

TEST(DialogoImpressora, ShowsTheCopiesAndPagesOnlyWhereTheyAreOffered) {
  struct Caso {
    const char* nome;
    OfertaImpressora oferta;
    bool copias, paginas;
  };
  const Caso casos[] = {
      {"the printer and orientation only", {}, false, false},
      {"the copies", {.copias = true}, true, false},
      {"the copies and seven pages", {.copias = true, .paginas = 7}, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QPrinter impressora;
    const std::unique_ptr<QPrintDialog> d = impressao::CriarDialogoImpressora(impressora, nullptr, c.oferta);
    d->show();  // the dialog sets its controls from its options as it shows
    EXPECT_EQ(mostra(*d, "copies"), c.copias);
    EXPECT_FALSE(mostra(*d, "collate")) << "the job's copies are always collated";
    EXPECT_EQ(mostra(*d, "printRange"), c.paginas);
    EXPECT_EQ(mostra(*d, "from"), c.paginas);
    // Choices that would go to the print system's own job, which the program's job does
    // not take.
    for (const char* nome : {"pagesLineEdit", "pageSetCombo", "reverse", "duplex", "duplexLong", "colorMode",
                             "grayscale"})
      EXPECT_FALSE(mostra(*d, nome)) << nome;
    auto* separadores = d->findChild<QTabWidget*>(QStringLiteral("tabs"));
    ASSERT_TRUE(separadores);
    EXPECT_FALSE(separadorVisivel(separadores, d->findChild<QWidget*>(QStringLiteral("duplex"))))
        << "a tab of choices the job does not take";
    EXPECT_EQ(separadorVisivel(separadores, d->findChild<QWidget*>(QStringLiteral("copies"))), c.copias || c.paginas);
    // The button that opens the tabs goes with the last of them.
    auto* botoes = d->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(botoes);
    int abrirSeparadores = 0;
    for (QAbstractButton* b : botoes->buttons())
      if (botoes->buttonRole(b) == QDialogButtonBox::ResetRole && b->isVisibleTo(d.get())) ++abrirSeparadores;
    EXPECT_EQ(abrirSeparadores, c.copias || c.paginas ? 1 : 0);
    // The printer's properties: the orientation, which the print takes, and nothing else.
    const Propriedades p = abrirPropriedades(*d);
    EXPECT_TRUE(p.aberta);
    EXPECT_TRUE(p.orientacao);
    EXPECT_EQ(p.outros, QStringList());
    EXPECT_EQ(p.separadoresOutros, QStringList());
    EXPECT_FALSE(d->testOption(QAbstractPrintDialog::PrintToFile));
    if (c.paginas) {
      EXPECT_EQ(d->minPage(), 1);
      EXPECT_EQ(d->maxPage(), c.oferta.paginas);
      auto* de = d->findChild<QSpinBox*>(QStringLiteral("from"));
      auto* ate = d->findChild<QSpinBox*>(QStringLiteral("to"));
      ASSERT_TRUE(de && ate);
      EXPECT_EQ(de->minimum(), 1);
      EXPECT_EQ(de->maximum(), c.oferta.paginas);
      EXPECT_EQ(ate->maximum(), c.oferta.paginas);
      // Every page, unless the user chooses a range.
      EXPECT_EQ(d->printRange(), QAbstractPrintDialog::AllPages);
      auto* todas = d->findChild<QRadioButton*>(QStringLiteral("printAll"));
      ASSERT_TRUE(todas);
      EXPECT_TRUE(todas->isChecked());
    }
    d->hide();
  }
}

}  // namespace dialogoimpressora_test
