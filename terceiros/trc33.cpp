/*
 * Shows the current-account statement of one entity over a period and hands its rows to the print,
 * by filling in the steps that JanelaEntidade leaves to its subclasses. Picking a row of Grid1
 * sets entidade_, and the period query computes that entity's rows, shows them in Grid2 and keeps
 * them in extracto_. The print joins the two again through each row's RowData, so Grid2 and
 * extracto_ have to be filled and emptied together.
 */
#include "terceiros/trc33.h"

#include <algorithm>

#include "common/datas.h"
#include "controls/base/abrirjanela.h"
#include "controls/txt/txt.h"
#include "platform/grelha.h"
#include "platform/linhassobpedido.h"
#include "platform/yield.h"
#include "terceiros/blocodestinatario.h"
#include "terceiros/ficheiros/extractoentidade.h"
#include "terceiros/extractoimpresso.h"
#include "terceiros/grelhaextractoentidade.h"

namespace terceiros {

namespace {

DesenhoJanelaEntidade desenho() {
  DesenhoJanelaEntidade d;
  d.nome = QStringLiteral("TRC33");
  d.titulo = QStringLiteral("Extracto de Conta de Terceiros");
  d.pedido = QStringLiteral("Indique a Entidade a Visualizar Extracto de Conta Corrente");
  d.tituloPeriodo = QStringLiteral("Visualizar o Extracto de C/Corrente");
  d.tituloImpressao = QStringLiteral("Imprimir Extracto de Conta");
  d.formatoEntidades = QStringLiteral("^Código|<Nome|<Morada|<Localidade|codint|Tipo|<Tipo");
  d.largurasEntidades = {1000, 3500, 3000, 3000, 0, 0, 1800};
  d.formatoLinhas = QStringLiteral("^NºReg|^Data|<Documento|<NºDoc.|>Débito|>Crédito|>Saldo|DataV");
  d.largurasLinhas = {800, 1200, 2000, 1300, 1200, 1200, 1200, 0};
  d.inicioPeriodo = &comum::InicioMes;
  return d;
}

}  // namespace

// Both calls are made here because a virtual call during the construction of JanelaEntidade would
// not reach the overrides of this class.
TRC33::TRC33(QWidget* parent) : JanelaEntidade(desenho(), parent) {
  carregar();
  dispor();
}

QString TRC33::encherEntidades() {
  MostrarEntidadesExtracto(*Grid1, LerEntidadesExtracto());
  return QString();
}

void TRC33::escolherLinha(int r) {
  // A row whose RowData is below 1 leaves the earlier choice as it was.
  if (const qint64 e = Grid1->RowData(r); e >= 1) entidade_ = double(e);
}

QString TRC33::consultarPeriodo(const QString& desde, const QString& ate) {
  ConsultaExtractoEntidade c;
  c.entidade = entidade_;
  c.desde = desde;
  c.ate = ate;
  plat::Yielder ceder(intervaloCeder_);
  ExtractoEntidade ex = CalcularExtractoEntidade(c, [&](qint64, qint64) {
    // Events run before the flag is read, so a "Voltar" handled in this very step already stops
    // the calculation.
    ceder();
    // "Voltar" meanwhile: the rows are not wanted any more.
    return !fecharPedido_;
  });
  Grid2->setRedraw(false);
  // A row's cells are made when it is shown or read.
  extracto_ = plat::MostrarLinhasSobPedido(*Grid2, std::move(ex.linhas));
  // Row 0 holds the headings, so a grid of one row has no statement row to select.
  if (Grid2->Rows() > 1) Grid2->setRow(1);
  Grid2->setRedraw(true);
  return QString();
}

void TRC33::limparLinhas() {
  Grid2->setFonteLinhas(0, 0, {});
  Grid2->setRows(1);
  extracto_.reset();
}

TRC33::EscritaImpressao TRC33::impressao() {
  DadosExtractoImpresso d;
  d.desde = Txt1->Texto();
  d.ate = Txt2->Texto();
  d.destinatario = LerDestinatario(entidade_);
  d.linhas.reserve(size_t(std::max(0, Grid2->Rows() - 1)));
  // The statement's rows in the order the grid shows them, their cells and balance from
  // the statement's values.
  for (int r = 1; r < Grid2->Rows(); ++r) {
    LinhaExtractoImpresso l;
    // RowData counts from 1: a row with 3 takes element 2. A row that matches no element is still
    // added, with its line left as constructed.
    if (const qint64 k = Grid2->RowData(r); extracto_ && k >= 1 && size_t(k) <= extracto_->size()) {
      const auto celulas = (*extracto_)[size_t(k - 1)];
      static_assert(std::tuple_size_v<decltype(celulas)> >= std::tuple_size_v<decltype(l.celulas)>);
      std::copy_n(celulas.begin(), l.celulas.size(), l.celulas.begin());
      l.saldo = extracto_->saldo(size_t(k - 1)).toDouble();
    }
    d.linhas.push_back(std::move(l));
  }
  // The data moves into the returned function, so the writing no longer depends on the grid or on
  // extracto_.
  return [d = std::move(d)](const impressao::ProgressoListagemFn& progresso) { return ImprimirExtractoEntidade(d, progresso); };
}

TRC33* AbrirTRC33() { return ctl::AbrirJanela<TRC33>(QStringLiteral("TRC33")); }

}  // namespace terceiros
