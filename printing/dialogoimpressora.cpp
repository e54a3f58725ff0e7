#include "printing/dialogoimpressora.h"

#include <QEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

#include "platform/ui.h"
#include "printing/entregaimpressao.h"
#include "printing/impressora.h"

namespace impressao {

namespace {

DialogoImpressora& substituto() {
  static DialogoImpressora d;
  return d;
}

// What the dialog's options do not hide, hidden each time it shows (it sets its controls
// from its options then): the choices that would go to the print system's own job, which
// the program's job does not take (a list of pages, odd or even pages, the last page
// first); unless offered, the page range (its option only disables one of its buttons) and
// the copies (their group goes with its spin box); and a tab left with nothing to show.
class Escondidos final : public QObject {
 public:
  Escondidos(QPrintDialog& dialogo, const OfertaImpressora& oferta)
      : QObject(&dialogo), dialogo_(dialogo), copias_(oferta.copias), paginas_(oferta.paginas > 0) {
    dialogo.installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == &dialogo_ && e->type() == QEvent::Show) esconder();
    return false;
  }

 private:
  void esconder() {
    for (const char* nome : {"pagesRadioButton", "pagesLineEdit", "pageSetLabel", "pageSetCombo", "reverse"})
      if (auto* w = dialogo_.findChild<QWidget*>(QLatin1String(nome))) w->hide();
    auto* intervalo = dialogo_.findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    if (intervalo && !paginas_) intervalo->hide();
    if (copias_) return;
    auto* copias = dialogo_.findChild<QSpinBox*>(QStringLiteral("copies"));
    if (!copias || !copias->parentWidget() || copias->parentWidget() == &dialogo_) return;
    QWidget* grupo = copias->parentWidget();
    grupo->hide();
    auto* separadores = dialogo_.findChild<QTabWidget*>(QStringLiteral("tabs"));
    const int i = separadores ? separadores->indexOf(grupo->parentWidget()) : -1;
    // The page range shares the tab when it is offered.
    if (i >= 0 && !paginas_) separadores->setTabVisible(i, false);
  }

  QPrintDialog& dialogo_;
  const bool copias_;
  const bool paginas_;
};

std::optional<EscolhaImpressora> dialogoQt(QWidget* pai, const OfertaImpressora& oferta) {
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
  const std::unique_ptr<QPrintDialog> dialogo = CriarDialogoImpressora(impressora, pai, oferta);
  if (dialogo->exec() != QDialog::Accepted) return std::nullopt;
  EscolhaImpressora e;
  // A PDF file chosen in the dialog is no printer: the selection stays.
  if (impressora.outputFormat() == QPrinter::NativeFormat) e.nome = impressora.printerName();
  e.orientacao = impressora.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  e.copias = impressora.copyCount();
  if (dialogo->printRange() == QAbstractPrintDialog::PageRange && impressora.fromPage() > 0) {
    e.dePagina = qint16(std::clamp(impressora.fromPage(), 1, 32767));
    e.atePagina = qint16(std::clamp(impressora.toPage(), 1, 32767));
  }
  return e;
}

}  // namespace

std::unique_ptr<QPrintDialog> CriarDialogoImpressora(QPrinter& impressora, QWidget* pai,
                                                     const OfertaImpressora& oferta) {
  auto dialogo = std::make_unique<QPrintDialog>(&impressora, pai);
  dialogo->setWindowTitle(QStringLiteral("Impressora"));
  dialogo->setOption(QAbstractPrintDialog::PrintToFile, false);
  // The job's copies are collated, whatever a box would say.
  dialogo->setOption(QAbstractPrintDialog::PrintCollateCopies, false);
  dialogo->setOption(QAbstractPrintDialog::PrintPageRange, oferta.paginas > 0);
  if (oferta.paginas > 0) {
    dialogo->setMinMax(1, oferta.paginas);
    impressora.setFromTo(0, 0);
    dialogo->setPrintRange(QAbstractPrintDialog::AllPages);
  }
  new Escondidos(*dialogo, oferta);
  return dialogo;
}

void DefinirDialogoImpressora(const DialogoImpressora& dialogo) { substituto() = dialogo; }

std::optional<EscolhaImpressora> ConfigurarImpressoraActual(QWidget* pai, const OfertaImpressora& oferta) {
  std::optional<EscolhaImpressora> e;
  try {
    e = substituto() ? substituto()(pai, oferta) : dialogoQt(pai, oferta);
  } catch (...) {
    return std::nullopt;
  }
  if (!e) return std::nullopt;
  if (!e->nome.isEmpty()) {
    const QString erro = DefinirImpressoraActual(e->nome);
    if (!erro.isEmpty())
      plat::MsgBox(QStringLiteral("Não foi possível gravar a impressora escolhida em\n%1").arg(erro),
                   plat::vbCritical);
  }
  DefinirOrientacaoImpressora(e->orientacao);
  // What was not offered is not taken.
  if (oferta.copias) DefinirCopiasImpressora(e->copias);
  else e->copias = 0;
  if (oferta.paginas > 0 && e->dePagina > 0) {
    e->dePagina = std::clamp<qint16>(e->dePagina, 1, oferta.paginas);
    e->atePagina = std::clamp<qint16>(e->atePagina, e->dePagina, oferta.paginas);
  } else {
    e->dePagina = e->atePagina = 0;
  }
  return e;
}

}  // namespace impressao
