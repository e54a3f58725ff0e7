/*
 * Lists the written-off assets of a range of locations, with values depreciated to today. The
 * constructor gives the shared list window its layout and fills two location lists; consultar
 * turns the chosen entries into number bounds, filters the assets read and hands the rows to
 * mostrarLinhas. The base's print panel offers a complete and a simple listing here, and listagem
 * and tituloListagem answer for whichever was picked.
 */
#include "assets/imb33.h"

#include <QComboBox>
#include <QLabel>

#include "assets/listagemimoveis.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/ui.h"

namespace imobilizado {

namespace {

// The format and widths come from another source file, but both are constants set before dynamic
// initialisation begins, so they are ready when this table copies the widths. The final true makes
// the base create the two listing options and Label7, the simple listing's label.
const DesenhoListaImoveis kDesenho{
    "IMB33",
    "Relação de Imóveis Abatidos",
    0x00C2DFE7,
    kFormatoGrelhaImoveis,
    std::vector<int>(std::begin(kLargurasGrelhaImoveis), std::end(kLargurasGrelhaImoveis)),
    4,   // "Data Aquisição" sorts by...
    11,  // ...the day serial
    8,   // "Soma": the running sum of the current values
    QRect(15, 15, 9340, 5385),
    QSize(4455, 2535),
    QPoint(720, 1800),
    QPoint(2280, 1800),
    QSize(5175, 2055),
    true,
};

}  // namespace

IMB33::IMB33(QWidget* parent) : JanelaListaImoveis(kDesenho, parent) {
  using namespace janelas;
  Nimbreluro2 = Titulo(FR1, QStringLiteral("Nimbreluro2"), QStringLiteral("Consultar Imóveis Abatidos"), 120, 120, 4215,
                       495, 9.75);
  Label5 = Rotulo(FR1, QStringLiteral("Label5"), QStringLiteral("Do Local..:"), 360, 870, 1155, 255, kAzul, true);
  Combo1 = Lista(FR1, QStringLiteral("Combo1"), {}, 1560, 840, 2655, 315);
  Label6 = Rotulo(FR1, QStringLiteral("Label6"), QStringLiteral("Ao Local..:"), 360, 1230, 1155, 255, kAzul, true);
  Combo2 = Lista(FR1, QStringLiteral("Combo2"), {}, 1560, 1200, 2655, 315);
  for (QLabel* l : {Label5, Label6}) {
    QFont f = l->font();
    f.setPointSizeF(9.75);
    l->setFont(f);
  }

  const Locais locais = LerLocais();
  // An unreadable file leaves both lists empty; the window stays usable.
  if (!locais.erro.isEmpty()) plat::MsgBox(locais.erro, plat::vbCritical);
  // Shows the first entry in Combo1, which LocalInferior reads as 0, and the last in Combo2.
  EncherListasLocais(Combo1, Combo2, TextosLocais(locais.locais));
}

void IMB33::consultar() {
  Grid1->setRows(1);
  const Imoveis lidos = LerImoveis();
  if (!lidos.erro.isEmpty()) {
    // Told, and the panel stays for another try.
    comum::CursorNormal();
    plat::MsgBox(lidos.erro, plat::vbCritical);
    return;
  }
  // The number before " - ", so location 100 is not read as 10.
  const qint32 inferior = LocalInferior(Combo1), superior = CodigoLocal(Combo2->currentText());
  // Read once, so the rows share one depreciation day even if midnight passes during the consult.
  const QDate hoje = plat::today();
  std::vector<const RegImovel*> listados;
  // Both bounds count. With Combo1 on its first entry and Combo2 on location 5, the range is 0 to
  // 5 and takes in assets whose Local is 0; a lower bound above the upper one lists nothing.
  for (const RegImovel& r : lidos.imoveis)
    if (r.Estado == EstadoAbatido && r.Local >= inferior && r.Local <= superior) listados.push_back(&r);
  LinhasImoveis linhas(&LinhaImovel, hoje);
  for (const RegImovel* r : listados) linhas.juntar(*r);
  Grid1->setRedraw(false);
  mostrarLinhas(std::move(linhas));
  Grid1->setRedraw(true);
  // Reached only after a successful read, so the choices stay in view when the read fails.
  FR1->hide();
}

ListagemImoveis IMB33::listagem(bool completa) const {
  return completa ? ListagemImoveis::AbatidosCompleta : ListagemImoveis::AbatidosSimples;
}

QString IMB33::tituloListagem(bool completa) const {
  const QString titulo = QStringLiteral("Relação de Imóveis Abatidos");
  if (completa) return titulo;
  // Both lists on the same entry give the prefix and that location's name; two different entries
  // give the general title.
  return TituloPorLocal(titulo, QStringLiteral("Relação de imóveis abatidos - "), Combo1->currentText(),
                        Combo2->currentText());
}

QWidget* AbrirIMB33() {
  return ctl::AbrirJanela(QStringLiteral("IMB33"), [] { return static_cast<QWidget*>(new IMB33); });
}

}  // namespace imobilizado
