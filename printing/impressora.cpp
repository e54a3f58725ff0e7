#include "printing/impressora.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/clock.h"
#include "platform/definicoes.h"
#include "platform/programfolder.h"

namespace {

FonteImpressoras& fonte() {
  static FonteImpressoras f;
  return f;
}

int& orientacao() {
  static int o = 1;
  return o;
}

}  // namespace

QString ImpressoraActual() { return plat::definicao(QStringLiteral("Impressao/Impressora")).toString(); }

void DefinirImpressoraActual(const QString& nome) {
  plat::gravarDefinicao(QStringLiteral("Impressao/Impressora"), nome);
}

QString PastaPDF() {
  const QString p = plat::definicao(QStringLiteral("Impressao/PastaPDF")).toString();
  return p.isEmpty() ? plat::desktopFolder() : p;
}

void DefinirPastaPDF(const QString& pasta) { plat::gravarDefinicao(QStringLiteral("Impressao/PastaPDF"), pasta); }

int ResolucaoImpressao() {
  const int d = plat::definicao(QStringLiteral("Impressao/Resolucao"), 300).toInt();
  return d >= 72 && d <= 1200 ? d : 300;
}

void DefinirResolucaoImpressao(int dpi) { plat::gravarDefinicao(QStringLiteral("Impressao/Resolucao"), dpi); }

void DefinirFonteImpressoras(const FonteImpressoras& f) { fonte() = f; }

QStringList ImpressorasInstaladas() {
  if (fonte().instaladas) return fonte().instaladas();
  return QPrinterInfo::availablePrinterNames();
}

bool ImpressoraInstalada(const QString& nome) {
  return !nome.isEmpty() && ImpressorasInstaladas().contains(nome, Qt::CaseSensitive);
}

QString FixarImpressoraActual() {
  const QString actual = ImpressoraActual();
  const QStringList instaladas = ImpressorasInstaladas();
  if (!actual.isEmpty() && instaladas.contains(actual, Qt::CaseSensitive)) return actual;
  const QString sistema = fonte().predefinida ? fonte().predefinida() : QPrinterInfo::defaultPrinterName();
  for (const QString& nome : instaladas) {
    if (!sistema.isEmpty() && nome == sistema) {
      DefinirImpressoraActual(nome);
      return nome;
    }
  }
  return actual;
}

int OrientacaoImpressora() { return orientacao(); }

void DefinirOrientacaoImpressora(int o) {
  if (o == 1 || o == 2) orientacao() = o;
}

static QPageSize papelActual() {
  const QString nome = ImpressoraActual();
  if (!fonte().instaladas && ImpressoraInstalada(nome)) {
    const QPageSize s = QPrinterInfo::printerInfo(nome).defaultPageSize();
    if (s.isValid()) return s;
  }
  return QPageSize(QPageSize::A4);
}

QSizeF PapelImpressoraCm() {
  const QSizeF mm = papelActual().size(QPageSize::Millimeter);
  const QSizeF cm(mm.width() / 10.0, mm.height() / 10.0);
  return orientacao() == 2 ? cm.transposed() : cm;
}

std::unique_ptr<QPrinter> CriarImpressoraActual() {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const QString nome = ImpressoraActual();
  if (!fonte().instaladas && ImpressoraInstalada(nome)) {
    p->setPrinterName(nome);
  } else {
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setPageSize(papelActual());
    // Printable area as on a usual office printer.
    p->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    const QString pasta = PastaPDF();
    QDir().mkpath(pasta);
    const QString base = pasta + QStringLiteral("/Listagem ") +
                         plat::now().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString nomePdf = base + QStringLiteral(".pdf");
    for (int i = 2; QFileInfo::exists(nomePdf) && i < 10000; ++i)
      nomePdf = base + QStringLiteral("-%1.pdf").arg(i);
    p->setOutputFileName(nomePdf);
  }
  p->setResolution(ResolucaoImpressao());
  p->setPageOrientation(orientacao() == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  return p;
}
