/*
 * Shows the assets in use in a grid and lets the user consult them by date and location, open a
 * card or write one off. Every filling goes through encher, which rereads the file and applies a
 * filter: consultar supplies the date and locations, and Actualizar_Change accepts everything when
 * the hidden label turns "1". A write-off takes two steps: Botao7_Click arms it and shows the
 * panel, then Botao12_Click carries it out. Handlers test ocupado() or run inside correr() so that
 * they do not cut into work under way.
 */
#include "assets/imb11.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <limits>

#include "assets/imb12.h"
#include "assets/listagemimoveis.h"
#include "common/datas.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/clock.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/ui.h"

namespace imobilizado {

namespace {

// Width and height of the buttons. The x positions in the constructor depend on the width: 720 +
// 1335 = 2055 leaves a gap of 105 before the next button at 2160.
constexpr int kBotaoL = 1335, kBotaoA = 615;

// Values are matched to the fields by position, so one inserted or swapped here shifts the meaning
// of those after it. The column widths have to agree with the columns in kFormatoGrelhaImoveis.
const DesenhoListaImoveis kDesenho{
    "IMB11",
    "Relação de Imóveis Existentes",
    janelas::kFundoJanela,
    kFormatoGrelhaImoveis,
    std::vector<int>(std::begin(kLargurasGrelhaImoveis), std::end(kLargurasGrelhaImoveis)),
    4,
    11,
    8,
    QRect(15, 15, 9340, 5385),
    QSize(4455, 2895),
    QPoint(600, 2160),
    QPoint(2400, 2160),
    QSize(5175, 2055),
    true,
};

// The number a write-off names: digits only, above 0 and within the record numbers; 0 else.
qint32 NumeroImovel(const QString& texto) {
  // Blanks around the number are accepted, but any other character voids the whole text: " 12 "
  // gives 12, while "12a" and "-3" give 0. CodigoLocal, by contrast, reads the leading digits and
  // ignores the rest.
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  qint64 n = 0;
  for (QChar c : t) {
    if (c < u'0' || c > u'9') return 0;
    n = n * 10 + (c.unicode() - u'0');
    // Checked on each digit, so a very long text is rejected before n can overflow.
    if (n > std::numeric_limits<qint32>::max()) return 0;
  }
  return qint32(n);
}

}  // namespace

// LB3, FR1 and Grid1 belong to the base class, whose constructor has to create them before this
// body uses them as parents and connects to them.
IMB11::IMB11(QWidget* parent) : JanelaListaImoveis(kDesenho, parent) {
  using namespace janelas;
  comum::CursorEspera();
  Botao6 = BotaoSimples(LB3, QStringLiteral("Botao6"), QStringLiteral("Inserir Novo"), 720, 120, kBotaoL, kBotaoA);
  Botao8 = BotaoSimples(LB3, QStringLiteral("Botao8"), QStringLiteral("Alterar Imóvel"), 2160, 120, kBotaoL, kBotaoA);
  Botao7 = BotaoSimples(LB3, QStringLiteral("Botao7"), QStringLiteral("Eliminar Imóvel"), 3600, 120, kBotaoL, kBotaoA);
  Actualizar = new plat::RotuloOculto(QStringLiteral("Actualizar"), QStringLiteral("0"), LB3);

  // The consult.
  Nimbreluro2 = janelas::Titulo(FR1, QStringLiteral("Nimbreluro2"), QStringLiteral("Consultar Imóveis Existentes em:"),
                                120, 120, 4215, 495, 9.75);
  Rotulo(FR1, QStringLiteral("Label2"), QStringLiteral("Em............:"), 480, 855, 1095, 255);
  Txt1 = CaixaTexto(FR1, QStringLiteral("Txt1"), 1680, 825, 1335, 285, true);
  Txt1->setValData(true);
  Txt1->setFormatarData(QStringLiteral("dd-mm-yyyy"));
  Txt1->setAplicarFoco(true);
  Txt1->setAlinhamento(2);
  Rotulo(FR1, QStringLiteral("Label3"), QStringLiteral("Do Local..:"), 480, 1275, 1095, 255);
  Combo1 = Lista(FR1, QStringLiteral("Combo1"), {}, 1680, 1245, 2535, 315);
  Rotulo(FR1, QStringLiteral("Label4"), QStringLiteral("Ao Local..:"), 480, 1695, 1095, 255);
  Combo2 = Lista(FR1, QStringLiteral("Combo2"), {}, 1680, 1665, 2535, 315);

  // The write-off.
  FRNul = Painel(this, QStringLiteral("FRNul"), QString(), 0, 0, 4935, 2415, kFundoJanela);
  Nimbreluro3 = janelas::Titulo(FRNul, QStringLiteral("Nimbreluro3"), QStringLiteral("Eliminar Imóvel"), 120, 120, 4695,
                                495, 9.75);
  Rotulo(FRNul, QStringLiteral("Label5"), QStringLiteral("Código......:"), 360, 855, 1215, 255);
  Txt2 = CaixaTexto(FRNul, QStringLiteral("Txt2"), 1680, 825, 1095, 285, true);
  Txt2->setAlinhamento(2);
  Rotulo(FRNul, QStringLiteral("Label6"), QStringLiteral("Descrição.:"), 360, 1275, 1215, 255);
  Txt3 = CaixaTexto(FRNul, QStringLiteral("Txt3"), 1680, 1245, 3015, 285, false);
  Botao13 = BotaoSimples(FRNul, QStringLiteral("Botao13"), QStringLiteral("Cancelar"), 840, 1680, 1455, kBotaoA);
  Botao12 = BotaoSimples(FRNul, QStringLiteral("Botao12"), QStringLiteral("Eliminar"), 2640, 1680, 1455, kBotaoA);
  NR = new plat::RotuloOculto(QStringLiteral("NR"), QStringLiteral("0"), FRNul);
  // Stays hidden until Botao7_Click has found an asset on the current row and filled the fields.
  FRNul->hide();

  // The inner function copies fn and this, because the helper's own parameters are gone by the
  // time a click arrives.
  auto clique = [this](ctl::Controlo* c, void (IMB11::*fn)()) {
    connect(c, &ctl::Controlo::Click, this, [this, fn] { (this->*fn)(); });
  };
  clique(Botao6, &IMB11::Botao6_Click);
  clique(Botao7, &IMB11::Botao7_Click);
  clique(Botao8, &IMB11::Botao8_Click);
  clique(Botao12, &IMB11::Botao12_Click);
  clique(Botao13, &IMB11::Botao13_Click);
  // Connected after the label was created with "0", so loading the window starts no refill.
  connect(Actualizar, &plat::RotuloOculto::captionChanged, this, [this] { Actualizar_Change(); });
  connect(Grid1, &plat::Grelha::KeyDown, this, [this](qint16& k, qint16 s) { Grid1_KeyDown(k, s); });

  // Qt writes the month as MM, since mm means minutes there; the control's own format above uses
  // mm for the month. The two spellings must not be made alike.
  Txt1->setTexto(plat::today().toString(QStringLiteral("dd-MM-yyyy")));
  const Locais locais = LerLocais();
  EncherListasLocais(Combo1, Combo2, TextosLocais(locais.locais));
  dispor();
  // Raised after the layout so that the consult panel lies over the grid when the window opens.
  FR1->raise();
  comum::CursorNormal();
  // Without the locations only the assets stored without one can be consulted.
  if (!locais.erro.isEmpty()) plat::MsgBox(locais.erro, plat::vbCritical);
}

// ---- filling the grid ---------------------------------------------------------------------------

bool IMB11::encher(const std::function<bool(const RegImovel&)>& incluir) {
  // A failed read returns before the grid is touched, so the rows already shown remain. The cursor
  // is restored first because the message waits for the user.
  const Imoveis lidos = LerImoveis();
  if (!lidos.erro.isEmpty()) {
    comum::CursorNormal();
    plat::MsgBox(lidos.erro, plat::vbCritical);
    return false;
  }
  // Pointers into lidos.imoveis, which is not changed again, so they hold until the rows are
  // built. Adding to that vector in between could invalidate them.
  std::vector<const RegImovel*> escolhidos;
  for (const RegImovel& r : lidos.imoveis)
    if (r.Estado == EstadoActivo && incluir(r)) escolhidos.push_back(&r);
  // Leaves room for the heading: n assets need n + 1 rows, and that sum must still fit in an int.
  const size_t n = std::min<size_t>(escolhidos.size(), size_t(std::numeric_limits<int>::max() - 1));
  LinhasImoveis linhas(&LinhaImovel, plat::today());
  for (size_t i = 0; i < n; ++i) linhas.juntar(*escolhidos[i]);
  // Redrawing is off while the rows are replaced, so the grid does not repaint half filled. Both
  // calls must stay paired, or the grid would stop updating.
  Grid1->setRedraw(false);
  mostrarLinhas(std::move(linhas));
  Grid1->setRedraw(true);
  return true;
}

void IMB11::consultar() {
  // Both ends count: from 2 to 5 keeps locations 2, 3, 4 and 5, and a lower end above the upper
  // one keeps none. An empty upper list gives 0, the number of assets without a location.
  const qint32 inferior = LocalInferior(Combo1);
  const qint32 superior = CodigoLocal(Combo2->currentText());
  // The date only chooses the assets; their depreciation is counted to today.
  const double limite = comum::ValorData(Txt1->Texto());
  const bool ok = encher([&](const RegImovel& r) {
    return r.Local >= inferior && r.Local <= superior && comum::ValorData(r.DataAquisicao) <= limite;
  });
  // After a failed read the panel stays open, so the consult can be repeated.
  if (ok) FR1->hide();
}

void IMB11::Actualizar_Change() {
  // The reset to "0" at the end re-enters this handler once and stops here. Setting the same text
  // again must raise no signal, or the two would call each other without end.
  if (Actualizar->caption() != QStringLiteral("1")) {
    Actualizar->setCaption(QStringLiteral("0"));
    return;
  }
  // A search or a print letting events through: the refill follows it.
  if (ocupado()) {
    // Tries again every 100 ms while the label still holds "1". Having this window as context
    // drops the pending call if the window is destroyed.
    QTimer::singleShot(100, this, [this] { Actualizar_Change(); });
    return;
  }
  correr([this] {
    comum::CursorEspera();
    // Accepts every record, so a refill discards the date and locations of the last consult;
    // encher still leaves out assets written off.
    encher([](const RegImovel&) { return true; });
    comum::CursorNormal();
  });
  // Needed for the next request: a label left at "1" would not change when "1" is set again.
  Actualizar->setCaption(QStringLiteral("0"));
}

// ---- the cards ------------------------------------------------------------------------------------

void IMB11::Botao6_Click() {
  if (ocupado()) return;
  AbrirIMB12(1.0f);
}

void IMB11::Botao8_Click() {
  // The window is disabled below only when a card really opened; otherwise no card would be there
  // to enable it again.
  if (ocupado()) return;
  const int r = Grid1->Row();
  // Row 0 is the heading, so a grid of fewer than two rows holds no asset and a row below 1 names
  // none.
  if (Grid1->Rows() < 2 || r < 1 || r >= Grid1->Rows()) return;
  const RegImovel* imovel = imovelDaLinha(r);
  if (!imovel) return;
  // The card enables this window again as it closes.
  if (AbrirIMB13(QString::number(imovel->Numero))) setEnabled(false);
}

// ---- the write-off --------------------------------------------------------------------------------

void IMB11::Grid1_KeyDown(qint16& tecla, qint16) {
  // Takes the same path as the button: the key only opens the panel, and nothing is written until
  // Botao12 is clicked.
  if (tecla == 46) Botao7_Click();
}

void IMB11::Botao7_Click() {
  if (ocupado()) return;
  const int r = Grid1->Row();
  if (Grid1->Rows() < 2 || r < 1 || r >= Grid1->Rows()) return;
  const RegImovel* imovel = imovelDaLinha(r);
  if (!imovel) return;
  // Arms the write-off: abater does nothing while this is 0. It serves as a flag only, since the
  // asset is identified by the number in Txt2.
  linhaAbate_ = r;
  NR->setCaption(QString::number(r));
  Txt2->setTexto(QString::number(imovel->Numero));
  Txt3->setTexto(imovel->Descricao);
  FRNul->show();
  FRNul->raise();
  Botao12->SetFocus();
}

void IMB11::Botao13_Click() {
  if (ocupado()) return;
  // Only hides the panel; the fields and linhaAbate_ keep their values until the next Botao7_Click
  // overwrites them.
  FRNul->hide();
}

void IMB11::Botao12_Click() {
  correr([this] {
    comum::CursorEspera();
    // Whatever the outcome, the steps after it disarm the write-off and close the panel, so a new
    // attempt starts again from a grid row.
    abater();
    linhaAbate_ = 0;
    NR->setCaption(QStringLiteral("0"));
    FRNul->hide();
    comum::CursorNormal();
  });
}

// Writes off the asset whose number the field holds, when it is one in use; its row, found
// by its number, leaves the grid. Another number or none writes nothing and says nothing.
void IMB11::abater() {
  if (linhaAbate_ <= 0) return;
  const qint32 n = NumeroImovel(Txt2->Texto());
  if (n <= 0) return;
  QString erro;
  // False with no message means the number names no asset in use, which ends quietly; only a file
  // failure is shown.
  if (!AbaterImovel(n, &erro)) {
    if (!erro.isEmpty()) {
      comum::CursorNormal();
      plat::MsgBox(erro, plat::vbCritical);
    }
    return;
  }
  // Searched by number because Txt2 may name an asset on another row than the one chosen. If the
  // grid does not show it, no row is removed but the write-off stands.
  for (int r = 1; r < Grid1->Rows(); ++r) {
    const RegImovel* imovel = imovelDaLinha(r);
    if (!imovel || imovel->Numero != n) continue;
    // Two rows mean the heading and this last asset, so the grid is cut back to its heading
    // instead of removing the item.
    if (Grid1->Rows() == 2) Grid1->setRows(1);
    else Grid1->RemoveItem(r);
    // Leaves at once, since a removal shifts the rows that follow and Rows() has changed.
    break;
  }
  Txt2->setTexto(QString());
  Txt3->setTexto(QString());
  comum::CursorNormal();
  plat::MsgBox(QStringLiteral("Imóvel eliminado"), plat::vbInformation);
}

// ---- the listings ---------------------------------------------------------------------------------

ListagemImoveis IMB11::listagem(bool completa) const {
  return completa ? ListagemImoveis::EmUsoCompleta : ListagemImoveis::EmUsoSimples;
}

QString IMB11::tituloListagem(bool completa) const {
  // The date and the locations are read from the controls when the title is asked for. The
  // complete listing names only the date; the simple one also passes both location texts to
  // TituloPorLocal.
  const QString titulo = QStringLiteral("Relação de Imóveis Existentes em ") + TextoDataImovel(Txt1->Texto());
  if (completa) return titulo;
  return TituloPorLocal(titulo, QStringLiteral("Relação de imóveis existentes - "), Combo1->currentText(),
                        Combo2->currentText());
}

QWidget* AbrirIMB11() {
  // The cast makes the function return QWidget*, where it would otherwise be deduced as IMB11*.
  // The window is created without a parent.
  return ctl::AbrirJanela(QStringLiteral("IMB11"), [] { return static_cast<QWidget*>(new IMB11()); });
}

}  // namespace imobilizado
