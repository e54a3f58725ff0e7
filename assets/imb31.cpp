/*
 * Lists the active assets acquired between two typed dates, with their values depreciated to
 * today. The constructor hands a layout table to the shared list window and fills its consult
 * panel; the base's consult button then reaches consultar, which reads the assets, filters them
 * and passes the rows to mostrarLinhas. The row writer linhaAdquirido serves both the gathering of
 * rows and LinhasImoveis::Linha, so the same asset, day and starting sum must give the same cells.
 */
#include "assets/imb31.h"

#include <QLabel>

#include "assets/listagemimoveis.h"
#include "common/datas.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/ui.h"

namespace imobilizado {

namespace {

// The base window keeps a reference to this table, not a copy, so it must outlive the window.
// Column numbers count from 0 and follow the ten headings; the last width is 0, which keeps the
// day serial out of sight.
const DesenhoListaImoveis kDesenho{
    "IMB31",
    "Relação de Imóveis Adquiridos",
    0x00A6A6A6,
    "Cód.|<Descrição do Imóvel|Data Aquisição|^Duração|P.Compra|V.Actual|Soma|^Idade|Amortizado|Data",
    {800, 3000, 1200, 800, 1100, 1100, 1100, 800, 1100, 0},
    2,  // "Data Aquisição" sorts by...
    9,  // ...the day serial
    6,  // "Soma": the running sum of the current values
    QRect(120, 120, 9135, 5175),
    QSize(5055, 2055),
    QPoint(960, 1320),
    QPoint(2640, 1320),
    QSize(5175, 1695),
    false,
};

const QString kMoeda = QStringLiteral("###,##0.00");

// The ten cells of an asset; soma grows by its current value. Returns the amounts they show.
SomasImovel linhaAdquirido(plat::LinhaGrelha& l, const RegImovel& r, const QDate& hoje, double& soma) {
  const Amortizacao a = RegraAmortizacao(r.Valor, r.Duracao, r.DataAquisicao, hoje);
  soma += a.actual;
  l.limpar();
  // Headings sort by text, so the leading zeros keep number order: "0009" comes before "0010",
  // where "9" would follow "10".
  l.celula(plat::Format(r.Numero, QStringLiteral("0000")));
  l.celula(r.Descricao);
  l.celula(TextoDataImovel(r.DataAquisicao));
  l.celula(QString::number(r.Duracao));
  l.celula(plat::Format(r.Valor, kMoeda));
  l.celula(plat::Format(a.actual, kMoeda));
  l.celula(plat::Format(soma, kMoeda));
  l.celula(plat::Format(a.idade, QStringLiteral("0")));
  l.celula(plat::Format(a.acumulada, kMoeda));
  // As text, "02-01-2018" would sort after "01-02-2019"; the serial gives the date heading a true
  // order.
  l.celula(plat::Format(comum::ValorData(r.DataAquisicao), QStringLiteral("######")));
  return SomasMostradas(r, a);
}

}  // namespace

IMB31::IMB31(QWidget* parent) : JanelaListaImoveis(kDesenho, parent) {
  using namespace janelas;
  Nimbreluro2 = Titulo(FR1, QStringLiteral("Nimbreluro2"), QStringLiteral("Consultar Imóveis Adquiridos"), 120, 120,
                       4815, 495, 9.75);
  Label2 = Rotulo(FR1, QStringLiteral("Label2"), QStringLiteral("Entre:"), 360, 855, 720, 255, kAzul, true);
  Txt1 = CaixaData(FR1, QStringLiteral("Txt1"), 1140, 840, 1455);
  Txt1->setAplicarFoco(true);
  Label3 = Rotulo(FR1, QStringLiteral("Label3"), QStringLiteral("e"), 2700, 855, 300, 255, kAzul, true);
  Label3->setAlignment(Qt::AlignCenter);
  Txt2 = CaixaData(FR1, QStringLiteral("Txt2"), 3060, 840, 1455);
  Txt2->setAplicarFoco(true);

  const QString hoje = plat::today().toString(QStringLiteral("dd-MM-yyyy"));
  Txt1->setTexto(comum::InicioAno(hoje));
  Txt2->setTexto(hoje);
}

void IMB31::consultar() {
  // Cleared before the read, so a failed one leaves just the heading row and no assets from the
  // consult before.
  Grid1->setRows(1);
  LB1->setCaption(QStringLiteral("Relação de Imóveis adquiridos entre ") + Txt1->Texto() + QStringLiteral(" e ") +
                  Txt2->Texto());
  const Imoveis lidos = LerImoveis();
  if (!lidos.erro.isEmpty()) {
    // Told, and the panel stays for another try.
    comum::CursorNormal();
    plat::MsgBox(lidos.erro, plat::vbCritical);
    return;
  }
  const double inicio = comum::ValorData(Txt1->Texto()), fim = comum::ValorData(Txt2->Texto());
  const QDate hoje = plat::today();
  // These pointers reach into lidos.imoveis, which must stay unchanged until the loop below;
  // juntar copies each asset, so the rows don't depend on lidos afterwards.
  std::vector<const RegImovel*> listados;
  for (const RegImovel& r : lidos.imoveis) {
    if (r.Estado != EstadoActivo) continue;
    const double d = comum::ValorData(r.DataAquisicao);
    // Both ends count, so an asset acquired on the last day is listed; a first day later than the
    // last lists nothing.
    if (d >= inicio && d <= fim) listados.push_back(&r);
  }
  LinhasImoveis linhas(&linhaAdquirido, hoje);
  for (const RegImovel* r : listados) linhas.juntar(*r);
  Grid1->setRedraw(false);
  mostrarLinhas(std::move(linhas));
  Grid1->setRedraw(true);
  FR1->hide();
}

ListagemImoveis IMB31::listagem(bool) const { return ListagemImoveis::Adquiridos; }

// Takes the heading consultar wrote, so the listing names the dates of the last consult even if
// the boxes were edited since.
QString IMB31::tituloListagem(bool) const { return LB1->Caption(); }

QWidget* AbrirIMB31() {
  return ctl::AbrirJanela(QStringLiteral("IMB31"), [] { return static_cast<QWidget*>(new IMB31); });
}

}  // namespace imobilizado
