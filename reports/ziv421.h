#pragma once
// The filtered summaries: by day or weekday (Ziv421) and by week of the year (Ziv424),
// within a range of account codes and of document types. One class builds both; the
// differences follow from the type.
#include "reports/listagemresumo.h"
#include "reports/molduraresumo.h"
#include "reports/quadroresumo.h"
#include "reports/varrimentodiario.h"

class QComboBox;
namespace ctl {
class ChBx;
class Txt;
}  // namespace ctl
namespace plat {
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

class JanelaResumoFiltrado : public MolduraResumo {
  Q_OBJECT

 public:
  JanelaResumoFiltrado(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent = nullptr);

  relatorios::TipoResumo tipo() const { return tipo_; }
  bool porDias() const { return tipo_ == relatorios::TipoResumo::Dias; }

  // ---- controls, by their names (the frame's in MolduraResumo; Frame1 is the filter
  // panel, InfoLer and INF exist by day only) ----
  ctl::Txt* NConta1 = nullptr;
  QComboBox* Combo1 = nullptr;
  ctl::Txt* NConta2 = nullptr;
  QComboBox* Combo2 = nullptr;
  QComboBox* Doc1 = nullptr;
  QComboBox* Doc2 = nullptr;
  ctl::ChBx* ChBx2 = nullptr;  // by day: fold onto the weekdays; null by week
  plat::RotuloOculto* Ler1 = nullptr;  // by day: the run by calendar day
  plat::RotuloOculto* Ler2 = nullptr;  // by day: the run by weekday

  // What the listing reads: the data rows and the period fields.
  relatorios::DadosQuadro dados() const { return dadosGrelha(); }

  // ---- handlers ----
  void Botao2_Click() override;  // "Consultar"
  void Combo_LostFocus(QComboBox* lista);

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override;

 private:
  void criarControlos();
  void prepararGrelha();
  void carregar();
  void consultar(relatorios::Agrupamento agrupamento);

  relatorios::TipoResumo tipo_;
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

}  // namespace relatorios
