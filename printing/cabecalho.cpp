/*
 * Turns header design records into print elements on one page of a spool. The entry points that
 * take a file name load the design into memory, then pass it to the record-list printer, which
 * writes the records in order and ends with one FimCabecalhoSpool call. A record's Tipo decides
 * what it gives, and an unknown type is skipped silently. The offset is added to the vertical
 * positions alone.
 */
#include "printing/cabecalho.h"

#include <cmath>
#include <stdexcept>

#include "platform/recordfile.h"
#include "printing/spool.h"

namespace impressao {

namespace {

constexpr double kBranco = 16777215;

}  // namespace

qint16 TamanhoFonteCabecalho(double tamanho) {
  const double inteiro = std::nearbyint(tamanho);  // halves to even
  // Written as a negated range so that NaN, which fails both comparisons, throws too. The test
  // follows the rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and throws.
  if (!(inteiro >= -32768 && inteiro <= 32767)) throw std::overflow_error("header font size out of range");
  return qint16(inteiro);
}

void ImprimirRegistoCabecalho(const RegItemCabecalho& r, const QString& spool, qint16 pagina, double deslocamento,
                              bool todasAsFotos) {
  const QString arial = QStringLiteral("Arial");
  const double X1 = r.Left, X2 = r.Left + r.Width;
  // GravarElemento takes the bottom edge before the top one: top 2, Height 1.5 and an offset of 3
  // give Y1 = 5 and Y2 = 6.5, passed as 6.5, 5.
  const double Y1 = r.top + deslocamento, Y2 = r.top + r.Height + deslocamento;
  if (r.Tipo == QLatin1String("MED")) {
    if (!r.ToolTipText.isEmpty())
      GravarElemento({}, 2, X1, X2, Y2, Y1, kBranco, kBranco, kBranco, arial, 10, 0, 0, 0, 0, 0, pagina, spool,
                     r.ToolTipText);
    // A frame's border needs exactly -1, whereas a text's takes any nonzero value. It is a second
    // element, written after the picture and with a transparent background.
    if (r.BorderStyle == -1)
      GravarElemento({}, 2, X1, X2, Y2, Y1, kBranco, kBranco, r.BorderColor, arial, 10, 0, 0, 0, -1, -1, pagina,
                     spool, {});
  } else if (r.Tipo == QLatin1String("FOTO")) {
    if (todasAsFotos || r.Tag == QLatin1String("F1"))
      GravarElemento({}, 2, X1, X2, Y2, Y1, kBranco, kBranco, kBranco, arial, 10, 0, 0, 0, -1, 0, pagina, spool,
                     r.ToolTipText);
  } else if (r.Tipo == QLatin1String("TEXTO")) {
    const qint16 tamanho = TamanhoFonteCabecalho(r.FontSize);
    GravarElemento(r.Texto, r.Alinhamento, X1, X2, Y2, Y1, r.ForeColor, r.Backcolor, r.BorderColor, r.FontName,
                   tamanho, r.FontBold, r.FontItalic, r.FontUnderline, r.BackStile != 0 ? -1 : 0,
                   r.BorderStyle != 0 ? -1 : 0, pagina, spool, r.ToolTipText);
  }
}

void ImprimirRegistosCabecalho(const std::vector<RegItemCabecalho>& registos, const QString& spool,
                               qint16 pagina, double deslocamento, bool todasAsFotos) {
  for (const RegItemCabecalho& r : registos) ImprimirRegistoCabecalho(r, spool, pagina, deslocamento, todasAsFotos);
  // Runs even for an empty list; records printed singly through ImprimirRegistoCabecalho do not
  // get this call.
  FimCabecalhoSpool(spool);
}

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
  std::vector<RegItemCabecalho> registos;
  // Nothing is written until the whole design is read, so a read that throws leaves the spool
  // untouched.
  plat::scanRecords(ficheiroCabecalho, kRegItemCabecalho,
                    [&](qint64, const RegItemCabecalho& r) { registos.push_back(r); });
  ImprimirRegistosCabecalho(registos, spool, pagina, deslocamento);
}

void ImprimirCabecalho(const QString& ficheiroCabecalho, const QString& spool, qint16 pagina) {
  ImprimirCabecalhoDesl(ficheiroCabecalho, spool, pagina, 0);
}

}  // namespace impressao
