#include "printing/cabecalho.h"

#include <cmath>
#include <stdexcept>

#include "platform/recordfile.h"
#include "printing/spool.h"

namespace {

constexpr double kBranco = 16777215;

}  // namespace

void ImprimirCabecalhoDesl(const QString& nomeCabecalho, const QString& spool, qint16 pagina,
                           double deslocamento) {
  // "zivCab.inf" is another name of the listings' header, "poccab.inf".
  const QString ficheiroCabecalho = nomeCabecalho.compare(QLatin1String("zivCab.inf"), Qt::CaseInsensitive) == 0
                                        ? QStringLiteral("poccab.inf")
                                        : nomeCabecalho;
  plat::RecordFile f(ficheiroCabecalho, kRegItemCabecalho.length());
  if (!f.isOpen())
    throw std::runtime_error("the header design cannot be opened: " + ficheiroCabecalho.toStdString());
  f.close();
  const QString arial = QStringLiteral("Arial");
  plat::scanRecords(ficheiroCabecalho, kRegItemCabecalho, [&](qint64, const RegItemCabecalho& r) {
    const double X1 = r.Left, X2 = r.Left + r.Width;
    const double Y1 = r.top + deslocamento, Y2 = r.top + r.Height + deslocamento;
    if (r.Tipo == QLatin1String("MED")) {
      if (!r.ToolTipText.isEmpty())
        GravarElemento({}, 2, X1, X2, Y2, Y1, kBranco, kBranco, kBranco, arial, 10, 0, 0, 0, 0, 0,
                       pagina, spool, r.ToolTipText);
      if (r.BorderStyle == -1)
        GravarElemento({}, 2, X1, X2, Y2, Y1, kBranco, kBranco, r.BorderColor, arial, 10, 0, 0, 0,
                       -1, -1, pagina, spool, {});
    } else if (r.Tipo == QLatin1String("FOTO")) {
      if (r.Tag == QLatin1String("F1"))
        GravarElemento({}, 2, X1, X2, Y2, Y1, kBranco, kBranco, kBranco, arial, 10, 0, 0, 0, -1, 0,
                       pagina, spool, r.ToolTipText);
    } else if (r.Tipo == QLatin1String("TEXTO")) {
      const double tamanho = std::nearbyint(r.FontSize);  // halves to even
      if (!(tamanho >= -32768 && tamanho <= 32767))
        throw std::overflow_error("header font size out of range");
      GravarElemento(r.Texto, r.Alinhamento, X1, X2, Y2, Y1, r.ForeColor, r.Backcolor, r.BorderColor,
                     r.FontName, qint16(tamanho), r.FontBold, r.FontItalic, r.FontUnderline,
                     r.BackStile != 0 ? -1 : 0, r.BorderStyle != 0 ? -1 : 0, pagina, spool,
                     r.ToolTipText);
    }
  });
}

void ImprimirCabecalho(const QString& ficheiroCabecalho, const QString& spool, qint16 pagina) {
  ImprimirCabecalhoDesl(ficheiroCabecalho, spool, pagina, 0);
}
