#pragma once
// The filtered summaries: by day or weekday (Ziv421) and by week of the year (Ziv424),
// within a range of account codes and of document types. One class builds both; the
// differences follow from the type.
#include <QPixmap>
#include <QWidget>

#include "reports/listagemresumo.h"
#include "reports/quadroresumo.h"
#include "reports/varrimentodiario.h"

class BtImg;
class Imagem;
class QComboBox;
class QLabel;
class Txt;
namespace ctl {
class ChBx;
class Nimbreluro;
}  // namespace ctl
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace relatorios {

// The filter panel's fields as they stand when a run starts.
struct FiltroResumo {
  QString desde, ate;           // "dd-mm-yyyy"
  QString contaDe, contaAte;    // the code fields, any "z" already appended
  int posicaoDe = -1, posicaoAte = -1;  // positions chosen in the document-type lists
};

// The pass of a filtered summary: the period, both code bounds and the document types
// from list position + 1 (nothing chosen, -1, gives the bound 0).
PedidoVarrimento PedidoFiltrado(const FiltroResumo& filtro, Agrupamento agrupamento);

// The pass and its table: every group gets its row, no balance column.
QuadroResumo ResumoFiltrado(const PedidoVarrimento& pedido);

}  // namespace relatorios

class JanelaResumoFiltrado : public QWidget {
  Q_OBJECT

 public:
  JanelaResumoFiltrado(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent = nullptr);

  relatorios::TipoResumo tipo() const { return tipo_; }
  bool porDias() const { return tipo_ == relatorios::TipoResumo::Dias; }
  bool ocupado() const { return ocupado_; }

  // ---- controls, by their names ----
  Imagem* Image1 = nullptr;  // backdrop strip behind the title
  Imagem* Image2 = nullptr;  // backdrop
  ctl::Nimbreluro* Lb2 = nullptr;  // title
  ctl::Nimbreluro* Lb3 = nullptr;  // grid frame
  plat::Grelha* Grid2 = nullptr;
  ctl::Nimbreluro* Lb4 = nullptr;  // bottom bar
  BtImg* Botao9 = nullptr;   // "Imprimir"
  BtImg* Botao4 = nullptr;   // "   Nova   Consulta"
  BtImg* Botao1 = nullptr;   // "Voltar"
  Imagem* SB1 = nullptr;     // shadow
  ctl::Nimbreluro* Frame1 = nullptr;  // filter panel
  Txt* Desde = nullptr;
  Txt* Ate = nullptr;
  Txt* NConta1 = nullptr;
  QComboBox* Combo1 = nullptr;
  Txt* NConta2 = nullptr;
  QComboBox* Combo2 = nullptr;
  QComboBox* Doc1 = nullptr;
  QComboBox* Doc2 = nullptr;
  ctl::ChBx* ChBx2 = nullptr;  // by day: fold onto the weekdays; null by week
  BtImg* Botao3 = nullptr;  // "Cancelar"
  BtImg* Botao2 = nullptr;  // "Consultar"
  ctl::Nimbreluro* InfoLer = nullptr;  // by day: wait panel over the fields; null by week
  Imagem* INF = nullptr;               // its progress of the diary read
  plat::RotuloOculto* Ler1 = nullptr;  // by day: the run by calendar day
  plat::RotuloOculto* Ler2 = nullptr;  // by day: the run by weekday
  relatorios::PainelImpressaoResumo* painel = nullptr;  // FramePrint and its controls

  // What the listing reads: the data rows and the period fields.
  relatorios::DadosQuadro dados() const;

  // ---- handlers ----
  void Botao1_Click();  // "Voltar"
  void Botao2_Click();  // "Consultar"
  void Botao3_Click();  // "Cancelar"
  void Botao4_Click();  // "Nova Consulta"
  void Botao9_Click();  // print panel
  void Combo_LostFocus(QComboBox* lista);
  void Data_LostFocus(Txt* campo);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void criarControlos();
  void prepararGrelha();
  void carregar();
  void dispor();
  void consultar(relatorios::Agrupamento agrupamento);
  void progresso(double registo);
  void fecharSePedido();

  relatorios::TipoResumo tipo_;
  bool ocupado_ = false;
  bool fecharPedido_ = false;
  bool mostrada_ = false;
  double escala_ = 0;  // the diary counter last read; 0 leaves the bar undrawn
  QPixmap rascunho_;
};

class Ziv421 : public JanelaResumoFiltrado {
  Q_OBJECT
 public:
  explicit Ziv421(QWidget* parent = nullptr)
      : JanelaResumoFiltrado(relatorios::TipoResumo::Dias, QStringLiteral("Ziv421"), parent) {}
};
class Ziv424 : public JanelaResumoFiltrado {
  Q_OBJECT
 public:
  explicit Ziv424(QWidget* parent = nullptr)
      : JanelaResumoFiltrado(relatorios::TipoResumo::Semanas, QStringLiteral("Ziv424"), parent) {}
};
