// The print system's printer dialog shows the copies and a page range only where the print
// that follows takes them: the page range bounded by the listing's pages.
#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>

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
    for (const char* nome : {"pagesLineEdit", "pageSetCombo", "reverse"}) EXPECT_FALSE(mostra(*d, nome)) << nome;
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
