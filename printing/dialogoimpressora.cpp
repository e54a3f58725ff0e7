#include "printing/dialogoimpressora.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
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

// Whether `o` belongs to `dialogo`: a window it opens (its printer's properties) has it up
// its parents.
bool doDialogo(const QObject* o, const QObject& dialogo) {
  for (const QObject* p = o ? o->parent() : nullptr; p; p = p->parent())
    if (p == &dialogo) return true;
  return false;
}

// The tab of `separadores` that holds `w`; -1 when none does.
int separadorDe(const QTabWidget* separadores, const QWidget* w) {
  if (!separadores || !w) return -1;
  for (int i = 0; i < separadores->count(); ++i)
    if (separadores->widget(i) == w || separadores->widget(i)->isAncestorOf(w)) return i;
  return -1;
}

// What the dialog's options do not hide, hidden each time it shows (it sets its controls
// from its options then): the choices that would go to the print system's own job, which
// the program's job does not take (a list of pages, odd or even pages, the last page
// first, two-sided printing, colour or greyscale); unless offered, the page range (its
// option only disables one of its buttons) and the copies (their group goes with its spin
// box); a tab left with nothing to show, and the button that opens the tabs once none is
// left. The printer's properties window, made when its button is first pressed, keeps only
// the orientation, which the print takes: its paper, margins, pages per sheet and the
// printer's own job options are hidden as it shows. A control not found is left alone.
class Escondidos final : public QObject {
 public:
  Escondidos(QPrintDialog& dialogo, const OfertaImpressora& oferta)
      : QObject(&dialogo), dialogo_(dialogo), copias_(oferta.copias), paginas_(oferta.paginas > 0) {
    dialogo.installEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~Escondidos() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show) return false;
    if (o == &dialogo_) esconder();
    else if (auto* janela = qobject_cast<QDialog*>(o); janela && doDialogo(janela, dialogo_))
      esconderPropriedades(*janela);
    return false;
  }

 private:
  void esconder() {
    for (const char* nome :
         {"pagesRadioButton", "pagesLineEdit", "pageSetLabel", "pageSetCombo", "reverse", "colorMode", "duplex"})
      if (auto* w = dialogo_.findChild<QWidget*>(QLatin1String(nome))) w->hide();
    auto* separadores = dialogo_.findChild<QTabWidget*>(QStringLiteral("tabs"));
    // The tab of two-sided printing and colour holds nothing else.
    if (auto* cor = dialogo_.findChild<QWidget*>(QStringLiteral("colorMode")); cor && separadores) {
      const int i = separadorDe(separadores, cor->parentWidget());
      if (i >= 0 && separadores->widget(i) == cor->parentWidget()) separadores->setTabVisible(i, false);
    }
    auto* intervalo = dialogo_.findChild<QWidget*>(QStringLiteral("gbPrintRange"));
    if (intervalo && !paginas_) intervalo->hide();
    if (!copias_) {
      auto* copias = dialogo_.findChild<QSpinBox*>(QStringLiteral("copies"));
      if (copias && copias->parentWidget() && copias->parentWidget() != &dialogo_) {
        QWidget* grupo = copias->parentWidget();
        grupo->hide();
        const int i = separadorDe(separadores, grupo);
        // The page range shares the tab when it is offered.
        if (i >= 0 && !paginas_) separadores->setTabVisible(i, false);
      }
    }
    if (!separadores) return;
    for (int i = 0; i < separadores->count(); ++i)
      if (separadores->isTabVisible(i)) return;
    if (auto* botoes = dialogo_.findChild<QDialogButtonBox*>())
      for (QAbstractButton* b : botoes->buttons())
        if (botoes->buttonRole(b) == QDialogButtonBox::ResetRole) b->hide();
  }

  static void esconderPropriedades(QDialog& janela) {
    auto* retrato = janela.findChild<QWidget*>(QStringLiteral("portrait"));
    QWidget* orientacao = retrato ? retrato->parentWidget() : nullptr;
    QWidget* pagina = orientacao ? orientacao->parentWidget() : nullptr;
    if (!pagina || pagina == &janela) return;  // not the page set-up known: left as it is
    // The page keeps its orientation and the picture of it.
    for (QWidget* w : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w != orientacao && w->objectName() != QLatin1String("preview")) w->hide();
    if (auto* separadores = janela.findChild<QTabWidget*>(QStringLiteral("tabs"))) {
      const int manter = separadorDe(separadores, pagina);
      if (manter >= 0)
        for (int i = 0; i < separadores->count(); ++i)
          if (i != manter) separadores->setTabVisible(i, false);
    }
    janela.adjustSize();
  }

  QPrintDialog& dialogo_;
  const bool copias_;
  const bool paginas_;
};

std::optional<EscolhaImpressora> dialogoQt(QWidget* pai, const OfertaImpressora& oferta) {
  // The dialog asks the print system for its printers: only once its server answers.
  const QPointer<QWidget> guarda(pai);
  RespostaServidor servidor = ConsultarServidorImpressao(EsperaConsulta::Janelas);
  if (pai && !guarda) return std::nullopt;  // its window went while it waited
  if (servidor == RespostaServidor::Parada) return std::nullopt;
  // Asked before the dialog: a start that found the server silent makes its choice of
  // printer now.
  QStringList instaladas;
  if (servidor != RespostaServidor::Calado) instaladas = ImpressorasInstaladas(&servidor);
  if (servidor == RespostaServidor::Calado) {
    plat::MsgBox(QStringLiteral("Não é possível escolher a impressora: o servidor de impressão não responde."),
                 plat::vbExclamation);
    return std::nullopt;
  }
  QPrinter impressora(QPrinter::HighResolution);
  const QString actual = ImpressoraActual();
  if (!actual.isEmpty() && instaladas.contains(actual, Qt::CaseSensitive)) impressora.setPrinterName(actual);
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
