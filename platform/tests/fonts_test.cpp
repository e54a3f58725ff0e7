// Labels kept inside their box: a text that fits shows whole in its design font; one too
// long even at the smallest readable size shows cut with "…" and tells its whole text as a
// tooltip, the label's own text unchanged.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include "platform/fonts.h"

namespace fonts_test {

// The tooltip a label gives when the pointer rests on it; empty when it gives none.
QString tooltipMostrado(QLabel& l) {
  // A label with nothing to tell ignores the event; the tip of the last one may still fade.
  QHelpEvent e(QEvent::ToolTip, QPoint(2, 2), l.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&l, &e);
  const QString t = e.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return t;
}

// Letters as wide as the label's fitted font draws them, in pixels on the label.
double pixeisDaLetra(const QLabel& l) {
  const QFont f = l.font();
  const double px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * l.logicalDpiY() / 72.0;
  return px * (f.stretch() > 0 ? f.stretch() : 100) / 100.0;
}

TEST(AjusteTexto, LabelTooLongAtTheReadableFloorShowsCutWithTheWholeTextAsTooltip) {
  plat::registerFontSubstitutions();
  const QString longo = QStringLiteral("Transferência Bancária para a conta do fornecedor habitual");
  const struct {
    QString texto;
    int largura;
    bool cortado;
  } casos[] = {
      {QStringLiteral("Caixa"), 120, false},  // fits in its design font
      {QStringLiteral("Transferência Bancária"), 110, false},  // fits once smaller or narrower
      {longo, 60, true},                       // not even at the floor
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    QWidget janela;
    QLabel l(c.texto, &janela);
    QFont desenho(QStringLiteral("Verdana"));
    desenho.setPointSizeF(9.75);
    l.setFont(desenho);
    l.setGeometry(0, 0, c.largura, 20);
    plat::ajustarAoTamanho(&l);
    janela.resize(200, 40);
    janela.show();
    (void)janela.grab();  // a paint fits the font

    EXPECT_EQ(l.text(), c.texto);
    const QString mostrado = plat::textoMostrado(&l);
    const QFontMetricsF fm(l.font(), &l);
    EXPECT_LE(fm.horizontalAdvance(mostrado), plat::larguraParaTexto(&l) + 0.01);
    EXPECT_GE(pixeisDaLetra(l), plat::kMenorPixeisLegiveis - 0.01);
    if (c.cortado) {
      EXPECT_TRUE(mostrado.endsWith(u'…')) << mostrado.toStdString();
      EXPECT_TRUE(c.texto.startsWith(mostrado.chopped(1))) << mostrado.toStdString();
      EXPECT_EQ(tooltipMostrado(l), c.texto);
    } else {
      EXPECT_EQ(mostrado, c.texto);
      EXPECT_EQ(tooltipMostrado(l), QString());
      if (c.texto == QStringLiteral("Caixa")) {
        EXPECT_EQ(l.font(), desenho);
      }
    }
  }
}

// A label with a tooltip of its own keeps it; a text set later that fits again shows whole
// and gives no tooltip.
TEST(AjusteTexto, OwnTooltipKeptAndAFittingTextShowsWholeAgain) {
  plat::registerFontSubstitutions();
  QWidget janela;
  QLabel l(QStringLiteral("Relação de Documentos Emitidos no período pedido"), &janela);
  l.setGeometry(0, 0, 50, 20);
  l.setToolTip(QStringLiteral("Ajuda"));
  plat::ajustarAoTamanho(&l);
  janela.resize(100, 40);
  janela.show();
  (void)janela.grab();
  EXPECT_TRUE(plat::textoMostrado(&l).endsWith(u'…'));
  EXPECT_EQ(tooltipMostrado(l), QStringLiteral("Ajuda"));

  l.setToolTip({});
  l.setText(QStringLiteral("Caixa"));
  (void)janela.grab();
  EXPECT_EQ(plat::textoMostrado(&l), QStringLiteral("Caixa"));
  EXPECT_EQ(tooltipMostrado(l), QString());
}

}  // namespace fonts_test
