#pragma once
// The listing and the bar chart of the period summaries (by day, by month, by year): the
// table of the summary grid under two-level column heads, 41 rows a page, over a chosen
// page range; and the grid's groups as bars with the balance line. Both read only what
// the window shows; the print panel is the same in every summary window.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class BtImg;
class ChBx;
class Imagem;
class QLabel;
class Txt;
namespace ctl {
class Nimbreluro;
}
namespace plat {
class RotuloOculto;
}

namespace relatorios {

// Ziv422, Ziv423, Ziv424b.
enum class TipoResumo { Diario, Mensal, Anual };

// What a summary window shows when its listing or chart runs.
struct DadosQuadro {
  std::vector<QStringList> linhas;  // the grid's data rows, columns 0 to 10 as shown
  QString desde, ate;               // the period fields as they stand
  QString saldoAnterior;            // the balance brought forward label (Label5 / Label15)
  QString saldoSeguinte;            // the balance after the period (Label13)
};

// The page total of the table: the rows listed (every row, or with `soComValores` only
// those whose revenue or expenses read as a number other than 0) over 41, a part page
// counting whole; 0 when no row is listed.
qint16 PaginasQuadro(const std::vector<QStringList>& linhas, bool soComValores);

// The print panel FramePrint of a summary window, its controls children of the window
// (found by their names), hidden until Mostrar.
class PainelImpressaoResumo : public QObject {
  Q_OBJECT

 public:
  // `dados` reads the window at the moment a listing runs.
  PainelImpressaoResumo(QWidget& janela, TipoResumo tipo, std::function<DadosQuadro()> dados);

  ctl::Nimbreluro* FramePrint = nullptr;
  Txt* Txt1 = nullptr;   // first page
  Txt* Txt2 = nullptr;   // last page; its tag the page total
  ChBx* ChBx1 = nullptr;
  ctl::Nimbreluro* InfP = nullptr;  // wait panel
  BtImg* Botao5 = nullptr;  // "Imprimir"
  BtImg* Botao6 = nullptr;  // "Cancelar"
  BtImg* Botao7 = nullptr;  // "Ver Antes"
  BtImg* Botao8 = nullptr;  // "Definições Impressora"

  // The window's Botao9: Txt1 "1", the page total in Txt2 and its tag, the shadow, the panel.
  void Mostrar(Imagem* sombra);
  void Esconder();
  bool ocupado() const { return ocupado_; }

  // Runs after a print instead of hiding the shadow (the daily summary puts it back
  // behind its period panel).
  std::function<void()> depoisDeImprimir;

 private:
  QWidget& janela_;
  TipoResumo tipo_;
  std::function<DadosQuadro()> dados_;
  Imagem* sombra_ = nullptr;
  bool ocupado_ = false;
};

// The window's Botao10: writes the chart of the grid into a new spool and opens the
// preview. Returns the axis maximum, which the window keeps in MaxValor.
double MostrarGraficoResumo(TipoResumo tipo, const DadosQuadro& dados);

}  // namespace relatorios
