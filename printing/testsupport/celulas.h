#pragma once
// The printed counterpart of the window captions check: every text cell of a spool shows
// whole at the font its element names, as the renderer places it. A text the renderer
// would have to shrink by more than a point, condense or cut to fit across its cell, a
// cell lower than its font's line, a text that a later filled box covers and two texts
// whose letters run into each other all fail. A caption's leader of dots is filler: only
// the caption before it is held to these rules.
#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

#include "printing/alvoimagem.h"
#include "printing/spoolreader.h"

namespace calvtest {

// A caption followed by a leader of dots (and a colon) that runs on to an amount: the
// caption, which the reader needs, without the leader, which the amount's box may cover
// and which may run past its own cell. Other texts as they stand.
inline QString TextoSemGuia(const QString& texto) {
  qsizetype fim = texto.size();
  while (fim > 0 && texto[fim - 1].isSpace()) --fim;
  if (fim > 0 && texto[fim - 1] == u':') --fim;
  qsizetype pontos = fim;
  while (pontos > 0 && (texto[pontos - 1] == u'.' || texto[pontos - 1] == u'…')) --pontos;
  if (fim - pontos < 3) return texto;
  return texto.left(pontos);
}

// What does not show whole on the page, one line per fault, measured on paper (600 dpi)
// and on the preview (96 dpi).
inline QStringList CelulasCortadas(const impressao::IndiceSpool& indice) {
  // Room the renderer keeps free across a cell before it shrinks the text (cm), and the
  // slack allowed for the letters up and down (about a pixel on the screen).
  constexpr double kFolga = 0.12, kTolerancia = 0.03, kEncolhe = 1.0;
  QStringList out;
  for (const double dpi : {600.0, 96.0}) {
    QImage dispositivo = impressao::AlvoImagem::novaPagina(QSizeF(1, 1), dpi);
    const double pxCm = dpi / 2.54;
    for (const qint16 pagina : indice.paginas()) {
      const std::vector<impressao::RegElementoImpressao> els = indice.elementosDaPagina(pagina);
      struct Tinta {
        size_t elemento;
        QRectF rect;
      };
      std::vector<Tinta> tintas;
      auto nome = [&](const impressao::RegElementoImpressao& e) {
        return QStringLiteral("page %1, \"%2\" (%3 %4pt%5)")
            .arg(pagina)
            .arg(e.Texto, e.Fonte)
            .arg(e.Tamanho)
            .arg(e.Negrito ? QStringLiteral(" bold") : QString());
      };
      for (size_t i = 0; i < els.size(); ++i) {
        const impressao::RegElementoImpressao& e = els[i];
        const QString cmd = e.Comando.trimmed().toUpper();
        if (e.Texto.trimmed().isEmpty() || cmd.startsWith(QLatin1String("CODBAR"))) continue;
        impressao::FonteAlvo f;
        f.nome = e.Fonte;
        f.tamanho = e.Tamanho;
        f.negrito = e.Negrito != 0;
        f.italico = e.Italico != 0;
        f.sublinhado = e.Sublinhado != 0;
        // Only the caption of a leader must show whole and uncovered.
        const QString texto = TextoSemGuia(e.Texto);
        const double x1 = std::min(e.X1, e.X2), x2 = std::max(e.X1, e.X2);
        const double y1 = std::min(e.Y1, e.Y2), y2 = std::max(e.Y1, e.Y2);
        // The renderer shrinks a text that does not fit in half points: a point at most is
        // the room left for the stand-in faces; below that the text is no longer the page's.
        double largura = QFontMetricsF(impressao::fonteQt(f), &dispositivo).horizontalAdvance(texto) / pxCm;
        const double pedido = largura;
        while (largura + kFolga >= x2 - x1 && f.tamanho > e.Tamanho - kEncolhe && cmd != QLatin1String("NDIMINUI")) {
          f.tamanho -= 0.5;
          largura = QFontMetricsF(impressao::fonteQt(f), &dispositivo).horizontalAdvance(texto) / pxCm;
        }
        if (largura + kFolga >= x2 - x1) {
          out << QStringLiteral("%1 at %2 dpi: needs %3 cm across, has %4")
                     .arg(nome(e))
                     .arg(dpi)
                     .arg(pedido + kFolga, 0, 'f', 2)
                     .arg(x2 - x1, 0, 'f', 2);
          continue;
        }
        const QFontMetricsF fm(impressao::fonteQt(f), &dispositivo);
        // The renderer centres the font's line on the cell: a cell lower than the line puts
        // the letters on its borders and on the cells above and below.
        const double altura = fm.height() / pxCm;
        if (altura > y2 - y1 + kTolerancia) {
          out << QStringLiteral("%1 at %2 dpi: needs %3 cm high, has %4")
                     .arg(nome(e))
                     .arg(dpi)
                     .arg(altura, 0, 'f', 2)
                     .arg(y2 - y1, 0, 'f', 2);
          continue;
        }
        // Where its letters go: centred on the line's height, across by its alignment.
        const double base = (y1 + y2) / 2 - altura / 2 + fm.ascent() / pxCm;
        const QRectF tinta = fm.tightBoundingRect(texto);
        // A leader starts where its whole text would.
        const double inteira = texto.size() == e.Texto.size() ? largura : fm.horizontalAdvance(e.Texto) / pxCm;
        double x = x1 + 0.1;
        if (e.Alinhamento == 2) x = (x1 + x2) / 2 - inteira / 2;
        else if (e.Alinhamento == 1) x = x2 - inteira - 0.1;
        const QRectF r(QPointF(x + tinta.left() / pxCm, base + tinta.top() / pxCm),
                       QPointF(x + tinta.right() / pxCm, base + tinta.bottom() / pxCm));
        tintas.push_back({i, r.adjusted(kTolerancia, kTolerancia, -kTolerancia, -kTolerancia)});
      }
      for (size_t a = 0; a < tintas.size(); ++a) {
        const impressao::RegElementoImpressao& e = els[tintas[a].elemento];
        // A box filled over it later hides it; a mask fill (transparent) leaves it.
        for (size_t j = tintas[a].elemento + 1; j < els.size(); ++j) {
          const impressao::RegElementoImpressao& c = els[j];
          if (c.FundoTransparente != 0 || c.Comando.trimmed().toUpper().startsWith(QLatin1String("LINHA"))) continue;
          const QRectF caixa = QRectF(QPointF(c.X1, c.Y1), QPointF(c.X2, c.Y2)).normalized();
          if (caixa.intersects(tintas[a].rect)) {
            out << QStringLiteral("%1 at %2 dpi: covered by the box of \"%3\"").arg(nome(e)).arg(dpi).arg(c.Texto);
            break;
          }
        }
        for (size_t b = a + 1; b < tintas.size(); ++b)
          if (tintas[a].rect.intersects(tintas[b].rect))
            out << QStringLiteral("%1 at %2 dpi: runs into \"%3\"").arg(nome(e)).arg(dpi).arg(els[tintas[b].elemento].Texto);
      }
    }
  }
  out.removeDuplicates();
  return out;
}

}  // namespace calvtest
