#pragma once
// The summaries of revenue and expenses by day (Ziv422) and by month (Ziv423): the period
// panel, the computation into the grid, the two balances, and the print panel and chart
// that read what the window shows. One class builds both; the differences follow from the
// type.
#include "reports/listagemresumo.h"
#include "reports/molduraresumo.h"

class QLabel;
namespace ctl {
class BtImg;
class Nimbreluro;
}
namespace plat {
class RotuloOculto;
}

namespace relatorios {

class JanelaResumo : public MolduraResumo {
  Q_OBJECT

 public:
  JanelaResumo(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent = nullptr);

  relatorios::TipoResumo tipo() const { return tipo_; }

  // ---- controls, by their names (the frame's in MolduraResumo) ----
  plat::RotuloOculto* MaxValor = nullptr;  // the chart's axis maximum, "0" on opening
  ctl::Nimbreluro* caixaSaldos = nullptr;
  // By day: Label4 over Label5, Label6 over Label13. By month: Label16 over Label15,
  // Label14 over Label13. The others stay null.
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  ctl::BtImg* Botao10 = nullptr;  // "Gráfico de Barras"

  // The balance brought forward and the balance after the period, whichever labels the
  // type carries.
  QLabel* saldoAnterior() const { return Label5 ? Label5 : Label15; }
  QLabel* saldoSeguinte() const { return Label13; }

  // What the listing and the chart read: the data rows, the period fields, the balances.
  relatorios::DadosQuadro dados() const { return dadosGrelha(); }

  // ---- handlers ----
  void Botao2_Click() override;  // the computation
  void Botao4_Click() override;  // "Nova Consulta"
  void Botao9_Click() override;  // print panel
  void Botao10_Click();          // chart

 private:
  void criarControlos();
  void prepararGrelha();
  void carregar();
  void consultar();

  relatorios::TipoResumo tipo_;
};

class Ziv422 : public JanelaResumo {
  Q_OBJECT
 public:
  explicit Ziv422(QWidget* parent = nullptr)
      : JanelaResumo(relatorios::TipoResumo::Diario, QStringLiteral("Ziv422"), parent) {}
};
class Ziv423 : public JanelaResumo {
  Q_OBJECT
 public:
  explicit Ziv423(QWidget* parent = nullptr)
      : JanelaResumo(relatorios::TipoResumo::Mensal, QStringLiteral("Ziv423"), parent) {}
};

}  // namespace relatorios
