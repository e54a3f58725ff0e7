#include "printing/dialogoimpressora.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/ui.h"
#include "printing/entregaimpressao.h"
#include "printing/impressora.h"

namespace impressao {

namespace {

DialogoImpressora& substituto() {
  static DialogoImpressora d;
  return d;
}

std::optional<EscolhaImpressora> dialogoQt(QWidget* pai) {
  // The dialog asks the print system for its printers: only once its server answers.
  const QPointer<QWidget> guarda(pai);
  const RespostaServidor servidor = ConsultarServidorImpressao(EsperaConsulta::Janelas);
  if (pai && !guarda) return std::nullopt;  // its window went while it waited
  if (servidor == RespostaServidor::Parada) return std::nullopt;
  if (servidor == RespostaServidor::Calado) {
    plat::MsgBox(QStringLiteral("Não é possível escolher a impressora: o servidor de impressão não responde."),
                 plat::vbExclamation);
    return std::nullopt;
  }
  QPrinter impressora(QPrinter::HighResolution);
  const QString actual = ImpressoraActual();
  if (!actual.isEmpty() && ImpressoraInstalada(actual)) impressora.setPrinterName(actual);
  impressora.setPageOrientation(OrientacaoImpressora() == 2 ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
  impressora.setCopyCount(CopiasImpressora());
  QPrintDialog dialogo(&impressora, pai);
  dialogo.setWindowTitle(QStringLiteral("Impressora"));
  dialogo.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
  EscolhaImpressora e;
  // A PDF file chosen in the dialog is no printer: the selection stays.
  if (impressora.outputFormat() == QPrinter::NativeFormat) e.nome = impressora.printerName();
  e.orientacao = impressora.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  e.copias = impressora.copyCount();
  return e;
}

}  // namespace

void DefinirDialogoImpressora(const DialogoImpressora& dialogo) { substituto() = dialogo; }

bool ConfigurarImpressoraActual(QWidget* pai, bool copias) {
  std::optional<EscolhaImpressora> e;
  try {
    e = substituto() ? substituto()(pai) : dialogoQt(pai);
  } catch (...) {
    return false;
  }
  if (!e) return false;
  if (!e->nome.isEmpty()) {
    const QString erro = DefinirImpressoraActual(e->nome);
    if (!erro.isEmpty())
      plat::MsgBox(QStringLiteral("Não foi possível gravar a impressora escolhida em\n%1").arg(erro),
                   plat::vbCritical);
  }
  DefinirOrientacaoImpressora(e->orientacao);
  if (copias) DefinirCopiasImpressora(e->copias);
  return true;
}

}  // namespace impressao
