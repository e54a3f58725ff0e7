#pragma once
// The summaries of revenue and expenses by day (Ziv422) and by month (Ziv423): the period
// panel, the computation into the grid, the two balances, and the print panel and chart
// that read what the window shows. One class builds both; the differences follow from the
// type.
#include <QPixmap>
#include <QWidget>

#include "reports/listagemresumo.h"

class BtImg;
class Imagem;
class QLabel;
class Txt;
namespace ctl {
class Nimbreluro;
}
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

class JanelaResumo : public QWidget {
  Q_OBJECT

 public:
  JanelaResumo(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent = nullptr);

  relatorios::TipoResumo tipo() const { return tipo_; }
  bool ocupado() const { return ocupado_; }

  // ---- controls, by their names ----
  Imagem* Image1 = nullptr;  // background
  Imagem* Image2 = nullptr;
  ctl::Nimbreluro* Lb2 = nullptr;  // title strip
  plat::RotuloOculto* MaxValor = nullptr;  // the chart's axis maximum, "0" on opening
  ctl::Nimbreluro* Lb3 = nullptr;  // grid frame
  plat::Grelha* Grid2 = nullptr;
  ctl::Nimbreluro* Lb4 = nullptr;  // bottom bar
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
  BtImg* Botao10 = nullptr;  // "Gráfico de Barras"
  BtImg* Botao9 = nullptr;   // "Imprimir"
  BtImg* Botao4 = nullptr;   // "   Nova   Consulta"
  BtImg* Botao1 = nullptr;   // "Voltar"
  Imagem* SB1 = nullptr;     // shadow
  ctl::Nimbreluro* Frame1 = nullptr;  // period panel
  Txt* Desde = nullptr;
  Txt* Ate = nullptr;
  BtImg* Botao2 = nullptr;  // "Consultar"
  BtImg* Botao3 = nullptr;  // "Cancelar"
  ctl::Nimbreluro* InfoLer = nullptr;  // wait panel
  Imagem* INF = nullptr;               // progress of the diary read
  relatorios::PainelImpressaoResumo* painel = nullptr;  // FramePrint and its controls

  // The balance brought forward and the balance after the period, whichever labels the
  // type carries.
  QLabel* saldoAnterior() const { return Label5 ? Label5 : Label15; }
  QLabel* saldoSeguinte() const { return Label13; }

  // What the listing and the chart read: the data rows, the period fields, the balances.
  relatorios::DadosQuadro dados() const;

  // ---- handlers ----
  void Botao1_Click();   // "Voltar"
  void Botao2_Click();   // the computation
  void Botao3_Click();   // "Cancelar"
  void Botao4_Click();   // "Nova Consulta"
  void Botao9_Click();   // print panel
  void Botao10_Click();  // chart
  void Data_LostFocus(Txt* campo);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void criarControlos();
  void prepararGrelha();
  void carregar();
  void dispor();
  void consultar();
  void progresso(double registo);
  void fecharSePedido();

  relatorios::TipoResumo tipo_;
  bool ocupado_ = false;
  bool fecharPedido_ = false;
  bool mostrada_ = false;
  double escala_ = 0;  // the diary counter last read; 0 leaves the bar undrawn
  QPixmap rascunho_;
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
