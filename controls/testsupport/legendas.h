#pragma once
// The captions check of the window tests: every text a window shows whole, measured where
// and in the font it is drawn (labels, lists, buttons' wrapped captions, framed captions,
// grid cells; a grid cell or a label cut with "…" at the smallest readable size counts as
// whole).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

#include "controls/base/controlo.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/units.h"

namespace calvtest {

// What does not fit, one line per text: "window/control: text (needs x of y px)".
inline QStringList TextosCortados(QWidget* janela) {
  QStringList out;
  auto nome = [&](const QWidget* w) { return janela->objectName() + u'/' + w->objectName(); };
  auto medir = [&](const QWidget* w, const QFont& f, const QString& texto, double sala) {
    if (texto.isEmpty()) return;
    const double largura = QFontMetricsF(f, w).horizontalAdvance(texto);
    if (largura > sala + 0.01)
      out << QStringLiteral("%1: \"%2\" (%3 of %4 px)").arg(nome(w), texto).arg(largura, 0, 'f', 1).arg(sala);
  };
  for (QWidget* w : janela->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(janela) || w->width() <= 0) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      const int sala = plat::larguraParaTexto(l);
      // A label cut with "…" at the smallest readable size counts as whole, as a grid cell.
      if (sala >= 0) medir(l, l->font(), plat::textoMostrado(l), sala);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      medir(c, c->font(), c->currentText(), plat::larguraParaTexto(c));
    } else if (auto* k = qobject_cast<ctl::Controlo*>(w); k && !k->Caption().isEmpty()) {
      if (k->legendaQuebrada()) {
        // A wrapped caption (buttons) in its box as drawn: every line must show.
        const QRectF caixa = k->caixaLegendaPixeis();
        const QFontMetrics fm(k->Font()->qfont(), k);
        const QRect precisa =
            fm.boundingRect(QRect(0, 0, int(caixa.width()), 10000), Qt::TextWordWrap, k->Caption());
        if (precisa.height() > caixa.height() + 2)  // the clip gives a pixel above and below
          out << QStringLiteral("%1: \"%2\" needs %3 px high, has %4").arg(nome(k), k->Caption())
                     .arg(precisa.height()).arg(caixa.height());
      } else {
        // One line, unclipped: from where it starts (after a check box's mark) it must stay
        // within the control, and within the part of the control its parent shows.
        const double inicio = std::max(0.0, k->caixaLegendaPixeis().left());
        double fim = k->width();
        if (const QWidget* pai = k->parentWidget()) fim = std::min<double>(fim, pai->width() - k->x());
        medir(k, k->Font()->qfont(), k->Caption(), fim - inicio);
      }
    } else if (auto* g = qobject_cast<plat::Grelha*>(w)) {
      for (int r = 0; r < std::min(g->Rows(), 60); ++r) {
        if (g->RowHeight(r) <= 0) continue;
        for (int c = 0; c < g->Cols(); ++c) {
          if (g->ColWidth(c) <= 0) continue;
          // A cell of several lines: each line across, and all of them down its rows.
          const QFont f = g->FonteTexto(r, c);
          // A line too long even at the smallest readable size shows cut with "…" and whole
          // in the cell's tooltip, by design.
          const QStringList linhas = g->TextoMostrado(r, c).split(u'\n');
          for (const QString& l : linhas) medir(g->viewport(), f, l, g->TextWidth(r, c));
          if (linhas.size() > 1) {
            const QFontMetrics fm(f, g->viewport());
            const int altura = fm.boundingRect(QRect(0, 0, g->TextWidth(r, c), 100000), 0, linhas.join(u'\n')).height();
            if (altura > g->TextHeight(r, c))
              out << QStringLiteral("%1: \"%2\" needs %3 px high, has %4")
                         .arg(nome(g), linhas.join(u'|')).arg(altura).arg(g->TextHeight(r, c));
          }
        }
      }
    }
  }
  return out;
}

// Grids whose columns are wider than their view: each must show a horizontal scroll bar
// that lies whole inside the window, or the columns past the edge cannot be reached. One
// line per grid: "window/grid: columns x px in a view of y px, …".
inline QStringList GrelhasSemRolamento(QWidget* janela) {
  QStringList out;
  // Whole inside each of its parents up to the window, so nothing clips it.
  auto inteiro = [&](const QWidget* w) {
    for (const QWidget* p = w; p && p != janela; p = p->parentWidget()) {
      const QWidget* pai = p->parentWidget();
      if (!pai || !QRect(QPoint(0, 0), pai->size()).contains(p->geometry())) return false;
    }
    return true;
  };
  for (plat::Grelha* g : janela->findChildren<plat::Grelha*>()) {
    if (!g->isVisibleTo(janela) || g->width() <= 0) continue;
    int colunas = 0;
    for (int c = 0; c < g->Cols(); ++c) colunas += std::max(0, plat::twipsToPixels(g->ColWidth(c)));
    const int vista = g->viewport()->width();
    if (colunas <= vista) continue;
    const QScrollBar* barra = g->horizontalScrollBar();
    if (barra->isVisibleTo(janela) && barra->maximum() > barra->minimum() && inteiro(barra)) continue;
    out << QStringLiteral("%1/%2: columns %3 px in a view of %4 px, and no scroll bar to reach them")
               .arg(janela->objectName(), g->objectName())
               .arg(colunas)
               .arg(vista);
  }
  return out;
}

// The look of a window as the user sees it: grabbed once its events have run (a paint fits
// every text), saved as `nome` under CALV_PNG_DIR when that is set, and every text that
// does not fit fails the test.
inline void OlharJanela(QWidget& janela, const char* nome) {
  QApplication::processEvents();
  const QImage img = janela.grab().toImage();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  if (!dir.isEmpty()) img.save(QDir(dir).filePath(QString::fromLatin1(nome)));
  const QStringList c = TextosCortados(&janela);
  EXPECT_TRUE(c.isEmpty()) << nome << "\n" << c.join(u'\n').toStdString();
}

}  // namespace calvtest
