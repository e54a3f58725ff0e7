// spooldump: shows what a listing wrote. Prints the elements of a spool file as text and
// renders its pages to PNG files or a PDF file. The spool is never changed or deleted.
//
//   spooldump SPOOL [--texto] [--png PREFIXO] [--pdf FICHEIRO] [--dpi N]
//             [--paginas A-B] [--paisagem] [--ecra] [--pasta DIR]
//   spooldump --exemplo SPOOL [N]     writes a sample listing of N pages (2) into SPOOL
//
// --png writes PREFIXO-<page>.png per page; --pdf one PDF of the pages; --dpi the PNG
// resolution (96 by default); --ecra draws as the preview does (0.3 cm further right);
// --pasta the program folder in which pictures named by bare name are found, as the
// program finds them (the spool's own folder by default).
// Without --png or --pdf the elements are printed as text.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTextStream>

#include <cstdio>

#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "printing/alvoimpressora.h"
#include "printing/exemplo.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"

namespace {

int uso() {
  std::fprintf(stderr,
               "usage: spooldump SPOOL [--texto] [--png PREFIX] [--pdf FILE] [--dpi N]\n"
               "                 [--paginas A-B] [--paisagem] [--ecra] [--pasta DIR]\n"
               "       spooldump --exemplo SPOOL [PAGES]\n");
  return 2;
}

QString cor(double v) { return QStringLiteral("%1").arg(plat::oleColorFromNumber(v), 6, 16, QLatin1Char('0')); }

void escreverTexto(const impressao::IndiceSpool& ix, qint16 de, qint16 ate) {
  QTextStream out(stdout);
  for (qint32 n = 1; n <= ix.contagem(); ++n) {
    const impressao::RegElementoImpressao e = ix.elemento(n);
    if (e.Pagina < de || e.Pagina > ate) continue;
    out << QStringLiteral("p%1 #%2 [%3,%4 - %5,%6] ")
               .arg(e.Pagina)
               .arg(n)
               .arg(e.X1, 0, 'f', 2)
               .arg(e.Y1, 0, 'f', 2)
               .arg(e.X2, 0, 'f', 2)
               .arg(e.Y2, 0, 'f', 2)
        << '"' << e.Texto << '"'
        << QStringLiteral(" al=%1 %2 %3pt%4%5%6 txt=%7 fundo=%8 borda=%9")
               .arg(e.Alinhamento)
               .arg(e.Fonte)
               .arg(e.Tamanho)
               .arg(e.Negrito ? QStringLiteral(" N") : QString())
               .arg(e.Italico ? QStringLiteral(" I") : QString())
               .arg(e.Sublinhado ? QStringLiteral(" S") : QString())
               .arg(cor(e.CorTexto), cor(e.CorFundo), cor(e.CorBorda))
        << (e.FundoTransparente ? " transparente" : "") << (e.Borda ? " comborda" : "");
    if (!e.Comando.isEmpty()) out << " cmd=\"" << e.Comando << '"';
    out << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  plat::registerFontSubstitutions();

  const QStringList a = app.arguments().mid(1);
  if (a.isEmpty()) return uso();
  if (a[0] == QLatin1String("--exemplo")) {
    if (a.size() < 2) return uso();
    const int n = a.size() > 2 ? a[2].toInt() : 2;
    if (n < 1 || n > 1000) return uso();
    try {
      impressao::EscreverListagemExemplo(QFileInfo(a[1]).absoluteFilePath(), qint16(n));
      impressao::FecharSpoolEscrita();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "spooldump: %s\n", e.what());
      return 1;
    }
    return 0;
  }
  QString spool, png, pdf, pasta;
  bool texto = false, paisagem = false, ecra = false;
  double dpi = 96;
  qint16 de = 1, ate = 32767;
  for (int i = 0; i < a.size(); ++i) {
    const QString& s = a[i];
    auto proximo = [&](QString& v) {
      if (i + 1 >= a.size()) return false;
      v = a[++i];
      return true;
    };
    QString v;
    if (s == QLatin1String("--texto")) texto = true;
    else if (s == QLatin1String("--paisagem")) paisagem = true;
    else if (s == QLatin1String("--ecra")) ecra = true;
    else if (s == QLatin1String("--png")) { if (!proximo(png)) return uso(); }
    else if (s == QLatin1String("--pdf")) { if (!proximo(pdf)) return uso(); }
    else if (s == QLatin1String("--pasta")) { if (!proximo(pasta)) return uso(); }
    else if (s == QLatin1String("--dpi")) {
      if (!proximo(v)) return uso();
      dpi = v.toDouble();
      if (!(dpi >= 10 && dpi <= 1200)) return uso();
    } else if (s == QLatin1String("--paginas")) {
      if (!proximo(v)) return uso();
      const QStringList p = v.split(u'-');
      de = qint16(p.value(0).toInt());
      ate = qint16(p.size() > 1 ? p[1].toInt() : de);
    } else if (s.startsWith(QLatin1String("--")) || !spool.isEmpty()) return uso();
    else spool = s;
  }
  if (spool.isEmpty()) return uso();

  // A path on the command line is the user's: taken as given, relative to the current
  // folder, not through the program folder.
  QFile ficheiro(QFileInfo(spool).absoluteFilePath());
  if (!ficheiro.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "spooldump: cannot read %s: %s\n", qPrintable(ficheiro.fileName()),
                 qPrintable(ficheiro.errorString()));
    return 1;
  }
  const impressao::IndiceSpool ix = impressao::IndiceSpool::deBytes(ficheiro.readAll());
  const QFileInfo pastaPrograma(pasta.isEmpty() ? QFileInfo(ficheiro.fileName()).absolutePath() : pasta);
  if (!pastaPrograma.isDir()) {
    std::fprintf(stderr, "spooldump: no folder %s\n", qPrintable(pastaPrograma.filePath()));
    return 1;
  }
  plat::setProgramFolder(pastaPrograma.absoluteFilePath());
  if (ix.contagem() == 0) std::fprintf(stderr, "spooldump: no elements in %s\n", qPrintable(ficheiro.fileName()));
  if (texto || (png.isEmpty() && pdf.isEmpty())) escreverTexto(ix, de, ate);

  const QSizeF papel = paisagem ? QSizeF(29.7, 21.0) : QSizeF(21.0, 29.7);
  const qint16 preview = ecra ? -1 : 0;
  int falhas = 0;
  if (!png.isEmpty()) {
    for (qint16 p : ix.paginas()) {
      if (p < de || p > ate) continue;
      const QImage img = impressao::DesenharPaginaImagem(ix, p, papel, dpi, preview);
      const QString nome = QStringLiteral("%1-%2.png").arg(png).arg(p);
      if (!img.save(nome)) {
        std::fprintf(stderr, "spooldump: cannot write %s\n", qPrintable(nome));
        ++falhas;
      } else {
        std::printf("%s\n", qPrintable(nome));
      }
    }
  }
  if (!pdf.isEmpty()) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    impressora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    impressora.setResolution(int(dpi < 150 ? 300 : dpi));
    impressao::AlvoImpressora alvo(impressora);
    // Drawn from the index so the spool stays where it is.
    for (qint16 p : ix.paginas()) {
      if (p < de || p > ate) continue;
      impressao::DesenharPaginas(alvo, ix, p, p, preview);
      alvo.novaPagina();
    }
    alvo.fimDocumento();
    std::printf("%s (%d pages)\n", qPrintable(pdf), alvo.folhas());
  }
  return falhas ? 1 : 0;
}
