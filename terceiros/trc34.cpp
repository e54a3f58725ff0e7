/*
 * Lists the documents still open that make up an entity's balance, for the receivable or the
 * payable side, and gathers them for a letter. The side, fixed at construction, selects the texts,
 * the entities read, the documents calculated and the kind of letter. Choosing an entity stores
 * its number and balance together, and the period query uses both. Each grid has its rows kept
 * beside it, entidades_ for Grid1 and documentos_ for Grid2, and RowData leads from a grid row to
 * its stored one whatever the sort order.
 */
#include "terceiros/trc34.h"

#include <algorithm>
#include <limits>

#include "common/datas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "platform/grelha.h"
#include "platform/linhassobpedido.h"
#include "terceiros/cartapagamento.h"
#include "terceiros/painelcarta.h"

namespace terceiros {

namespace {

// What the two windows say differently.
DesenhoJanelaEntidade desenho(LadoPendentes lado) {
  DesenhoJanelaEntidade d;
  if (lado == LadoPendentes::Pagar) {
    d.nome = QStringLiteral("TRC35");
    d.titulo = QStringLiteral("Documentos por Pagar a Terceiros");
    d.pedido = QStringLiteral("Indique a Entidade a Visualizar Documentos por Pagar");
    d.tituloPeriodo = QStringLiteral("Visualizar Documentos por Pagar");
    d.tituloImpressao = QStringLiteral("Imprimir Documentos por Pagar");
    d.definicoes = QStringLiteral("Definir carta de Envio de Pagamento");
  } else {
    d.nome = QStringLiteral("TRC34");
    d.titulo = QStringLiteral("Documentos por Receber de Terceiros");
    d.pedido = QStringLiteral("Indique a Entidade a Visualizar Documentos por Liquidar");
    d.tituloPeriodo = QStringLiteral("Visualizar Documentos por Receber");
    d.tituloImpressao = QStringLiteral("Imprimir Documentos por Receber");
    d.definicoes = QStringLiteral("Definições do Pedido de Liquidação");
  }
  d.topoBarra = 825;
  d.formatoEntidades = QStringLiteral("^Código|<Nome|<Morada|<Localidade|codint|Tipo|<Tipo|>Saldo C/c");
  d.largurasEntidades = {1000, 3500, 3000, 3000, 0, 0, 1800, 1200};
  d.formatoLinhas = QStringLiteral(
      "^NºReg|^Data|<Documento|<NºDoc.|>Débito|>Crédito|>Saldo|DataV|Nreg|^NºDias|^Prazo|^D.Vc|Soma Vc.");
  // One width for each of the thirteen headings above, in the same order; the zeros keep DataV and
  // Nreg out of sight.
  d.largurasLinhas = {800, 1000, 2000, 1300, 1100, 1100, 1100, 0, 0, 600, 600, 600, 1100};
  d.inicioPeriodo = &comum::InicioAno;
  d.exigeEntidade = true;
  return d;
}

}  // namespace

TRC34::TRC34(LadoPendentes lado, QWidget* parent) : JanelaEntidade(desenho(lado), parent), lado_(lado) {
  // The panel has to exist before carregar, since aoCarregar calls it without a null test.
  painel = new PainelCarta(*this, lado_ == LadoPendentes::Pagar);
  connect(Botao9, &ctl::Controlo::Click, this, [this] { Botao9_Click(); });
  carregar();
  dispor();
}

// ---- the entity ----------------------------------------------------------------------------

QString TRC34::encherEntidades() {
  EntidadesPendentes ents = LerEntidadesPendentes(lado_);
  // Each row's entity and balance kept beside it, found again through the row (its RowData)
  // after a sort.
  entidades_ = plat::MostrarLinhasSobPedido(*Grid1, std::move(ents.linhas));
  // Only the linhas member was moved from, so erro is still intact here.
  return ents.erro;
}

void TRC34::aoCarregar() { painel->LerDefinicoes(); }

void TRC34::escolherLinha(int r) {
  // Number and balance come from the same stored row and change together; a RowData outside 1 to
  // size() changes neither.
  if (const qint64 k = Grid1->RowData(r); entidades_ && k >= 1 && size_t(k) <= entidades_->size()) {
    entidade_ = double(entidades_->codint(size_t(k - 1)));
    saldo_ = entidades_->saldo(size_t(k - 1));
  }
}

// The range is tested before the cast because converting a double that does not fit a qint32 is
// undefined. An entity of 0, or one above 2147483647, gives 0.
qint32 TRC34::entidade() const {
  return entidade_ >= 1 && entidade_ <= std::numeric_limits<qint32>::max() ? qint32(entidade_) : 0;
}

// ---- the documents ---------------------------------------------------------------------------

QString TRC34::consultarPeriodo(const QString& desde, const QString& ate) {
  ConsultaPendentes c;
  c.lado = lado_;
  c.entidade = entidade();
  c.saldo = saldo_;
  c.desde = desde;
  c.ate = ate;
  DocumentosPendentes d = CalcularDocumentosPendentes(c);
  // Copied first, because the whole of d is moved into the grid's rows below.
  const QString erro = d.erro;
  Grid2->setRedraw(false);
  // Each row's texts and amounts kept beside it, for the letter.
  documentos_ = plat::MostrarLinhasSobPedido(*Grid2, std::move(d));
  if (Grid2->Rows() > 1) Grid2->setRow(1);
  Grid2->setRedraw(true);
  return erro;
}

void TRC34::limparLinhas() {
  Grid2->setFonteLinhas(0, 0, {});
  Grid2->setRows(1);
  documentos_.reset();
}

// ---- the print -----------------------------------------------------------------------------

void TRC34::Botao9_Click() {
  if (ocupado_) return;
  painel->Mostrar(SB1);
}

TRC34::EscritaImpressao TRC34::impressao() {
  CartaDocumentos c;
  c.pagar = lado_ == LadoPendentes::Pagar;
  c.entidade = entidade();
  c.textos = painel->Definicoes();
  c.linhas.reserve(size_t(std::max(0, Grid2->Rows() - 1)));
  // linhas and valores run in parallel: entry i of both describes the same grid row.
  c.valores.reserve(c.linhas.capacity());
  // The documents in the order the grid shows them.
  for (int r = 1; r < Grid2->Rows(); ++r) {
    const qint64 k = Grid2->RowData(r);
    if (documentos_ && k >= 1 && size_t(k) <= documentos_->size()) {
      c.linhas.push_back(documentos_->linhas[size_t(k - 1)]);
      c.valores.push_back(documentos_->valoresDe(size_t(k - 1)));
    } else {
      // A grid row without a stored document still adds to both lists, which keeps their indexes
      // in step.
      c.linhas.push_back({});
      c.valores.push_back(kSemValoresPendente);
    }
  }
  return [c = std::move(c)](const impressao::ProgressoListagemFn& progresso) { return EscreverCarta(c, progresso); };
}

// ---- layout --------------------------------------------------------------------------------

void TRC34::dispor() {
  JanelaEntidade::dispor();
  // dispor can run only with a panel that may not have been created yet, hence the test.
  if (painel) painel->Centrar();
}

// The name passed is the one desenho gives to the window of that side.
TRC34* AbrirTRC34() { return ctl::AbrirJanela<TRC34>(QStringLiteral("TRC34")); }
TRC35* AbrirTRC35() { return ctl::AbrirJanela<TRC35>(QStringLiteral("TRC35")); }

}  // namespace terceiros
