/*
 * Shows the print panel of a document: paper model, number of copies, and buttons to print,
 * preview or cancel. LerOpcoes loads the stored choices into the controls, and later changes by
 * the user are written back as they happen, not when printing starts. Both print buttons pass
 * through one hidden label, whose caption tells printing from previewing and whose click runs
 * aoImprimir. The form then reads the choices through a4 and vias.
 */
#include "documents/painelimpressaodoc.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <cmath>
#include <optional>

#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "designers/cabdesigner.h"
#include "documents/ficheiros/documentos.h"
#include "documents/editorcores.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace documentos {

namespace {

// The taller form leaves room for the two configuration buttons: 4335 - 3495 = 840 twips, the same
// distance by which the lower buttons move down, from 2520 to 3360.
constexpr int kLargura = 5295, kAlturaSimples = 3495, kAlturaConfiguracao = 4335;
constexpr int kBotaoL = 1575, kBotaoA = 615;
constexpr const char* kViasPorOmissao = "3";

QFont fonteEscolha(bool negrito) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(8.25);
  f.setBold(negrito);
  return f;
}

void pintarAzul(QWidget* w) {
  QPalette p = w->palette();
  for (auto papel : {QPalette::WindowText, QPalette::ButtonText}) p.setColor(papel, plat::oleColor(janelas::kAzul));
  w->setPalette(p);
}

// An empty text means success and shows nothing, so the result of a save can be passed straight
// in.
void avisar(const QString& erro) {
  if (!erro.isEmpty()) plat::MsgBox(erro, plat::vbExclamation);
}

}  // namespace

PainelImpressaoDoc::PainelImpressaoDoc(QWidget& janela, bool comConfiguracao, const NomesPainelImpressaoDoc& nomes)
    : QObject(&janela),
      janela_(janela),
      gravarViasAoEscolher_(nomes.gravarViasAoEscolher),
      outroModeloA4_(nomes.outroModeloA4) {
  using namespace janelas;
  FrPrint = Painel(&janela, QStringLiteral("FrPrint"), QString(), 0, 0, kLargura,
                   comConfiguracao ? kAlturaConfiguracao : kAlturaSimples, kFundoJanela);
  FrPrint->hide();
  Nimbreluro1 = Titulo(FrPrint, nomes.titulo, QStringLiteral("Imprimir o Documento"), 120, 120, 5055, 375, 9);

  Frame2 = new QGroupBox(QStringLiteral("Modelo do Documento"), FrPrint);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setFont(fonteEscolha(true));
  pintarAzul(Frame2);
  Frame2->setGeometry(plat::twipsRect(120, 600, 5055, 1200));
  Option1 = janelas::Escolha<QRadioButton>(Frame2, QStringLiteral("Option1"),
                                           QStringLiteral("A-4 (Uma Impressão por Folha)"), 240, 360, 4575);
  Option2 = janelas::Escolha<QRadioButton>(Frame2, QStringLiteral("Option2"),
                                           QStringLiteral("A-5 (Duas Impressões por Folha A-4)"), 240, 750, 4575);
  for (QRadioButton* o : {Option1, Option2}) o->setFont(fonteEscolha(false));

  QLabel* vias = Rotulo(FrPrint, nomes.rotuloVias, QStringLiteral("Nº de vias a Imprimir"), 240, 1950, 2535, 255,
                        kAzul, true);
  vias->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Combo1 = Lista(FrPrint, QStringLiteral("Combo1"), {"1", "2", "3", "4", "5"}, 2880, 1920, 975, 315);
  Combo1->setCurrentText(QString::fromLatin1(kViasPorOmissao));
  // Copies are saved in one of two ways: at once when an entry is picked, or through eventFilter
  // when the list loses the focus. The activated signal comes only from the user, so LerOpcoes
  // setting the text does not write the value back.
  if (gravarViasAoEscolher_)
    connect(Combo1, &QComboBox::activated, this,
            [this](int) { avisar(GravarViasDoc(float(plat::parseNumber(Combo1->currentText())))); });
  else
    Combo1->installEventFilter(this);

  const int topoBotoes = comConfiguracao ? 3360 : 2520;
  // BtImg5 and BtImg6 are created only in this variant.
  if (comConfiguracao) {
    BtImg5 = BotaoImagem(FrPrint, QStringLiteral("BtImg5"), QStringLiteral("Configurar cabeçalho dos documentos"), 240,
                         2400, 2355, kBotaoA);
    BtImg6 = BotaoImagem(FrPrint, QStringLiteral("BtImg6"), QStringLiteral("Configurar as cores no documento"), 2700,
                         2400, 2355, kBotaoA);
    connect(BtImg5, &ctl::Controlo::Click, this, [] {
      comum::CursorEspera();
      desenho::AbrirCabDesigner(QStringLiteral("RecCab.Inf"), QStringLiteral("Definir cabeçalho nos documentos"));
      comum::CursorNormal();
    });
    connect(BtImg6, &ctl::Controlo::Click, this, [] { AbrirEditorCoresDoc(); });
  }
  // Left to right: "Cancelar", "Imprimir", "Ver Antes".
  const char* textos[3] = {"Imprimir", "Ver Antes", "Cancelar"};
  // The index fixes each button's role: 0 prints, 1 previews, 2 cancels. Positions are separate,
  // so index 2 stands leftmost at 240. The names in nomes.botoes must follow the same order.
  const int lefts[3] = {1860, 3480, 240};
  for (int i = 0; i < 3; ++i)
    botao14_[i] =
        BotaoImagem(FrPrint, nomes.botoes[i], QString::fromUtf8(textos[i]), lefts[i], topoBotoes, kBotaoL, kBotaoA);
  Label24 = new plat::RotuloOculto(nomes.rotuloOculto, QStringLiteral("0"), &janela);

  // The clicked signal does not fire on setChecked, so loading the stored model in LerOpcoes does
  // not save it again.
  connect(Option1, &QRadioButton::clicked, this, [this] {
    if (Option1->isChecked()) avisar(GravarModeloDoc(kModeloA4));
  });
  connect(Option2, &QRadioButton::clicked, this, [this] {
    if (Option2->isChecked()) avisar(GravarModeloDoc(kModeloA5));
  });
  // The caption is set before the click, because aoImprimir runs from the click and the caption is
  // what tells it to print ("1") or preview ("0").
  connect(botao14_[0], &ctl::Controlo::Click, this, [this] {
    Label24->setCaption(QStringLiteral("1"));
    Label24->click();
  });
  connect(botao14_[1], &ctl::Controlo::Click, this, [this] {
    Label24->setCaption(QStringLiteral("0"));
    Label24->click();
  });
  // Cancelling only closes the panel; a model or number of copies already saved stays saved.
  connect(botao14_[2], &ctl::Controlo::Click, this, [this] { Esconder(); });
  // Without an aoImprimir callback the click does nothing. The panel is not closed here, so that
  // is left to the callback.
  connect(Label24, &plat::RotuloOculto::clicked, this, [this] {
    if (aoImprimir) aoImprimir();
  });
}

bool PainelImpressaoDoc::eventFilter(QObject* o, QEvent* e) {
  // The list's own popup takes the focus while it is open: that is no leaving.
  if (o == Combo1 && e->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
    avisar(GravarViasDoc(float(plat::parseNumber(Combo1->currentText()))));
  // The event is passed on after the save, so the list still handles its own loss of focus.
  return QObject::eventFilter(o, e);
}

ctl::BtImg* PainelImpressaoDoc::Botao14(int i) const { return i >= 0 && i < 3 ? botao14_[i] : nullptr; }

// Loads the stored model and copies into the controls. A read error is reported, and the controls
// still get usable values.
void PainelImpressaoDoc::LerOpcoes() {
  ImpressaoDoc opcoes;
  const QString erro = LerImpressaoDoc(opcoes);
  avisar(erro);
  // Another model selects neither option (the print then takes A-4). Where it selects A-4
  // instead, a missing value reads as 0 and a file that cannot be read leaves A-4.
  std::optional<float> modelo = opcoes.modelo;
  // With this setting on, a stored model that is neither of the two selects A-4, while a missing
  // one selects A-5. With it off, either case leaves both options clear, since an empty optional
  // equals no value.
  if (outroModeloA4_) modelo = erro.isEmpty() ? opcoes.modelo.value_or(kModeloA5) : kModeloA4;
  // Qt refuses to uncheck the selected button of an exclusive group, so exclusivity is lifted
  // while both are set. Otherwise an earlier choice would survive when neither should be selected.
  Option1->setAutoExclusive(false);
  Option2->setAutoExclusive(false);
  Option1->setChecked(modelo == kModeloA4 || (outroModeloA4_ && modelo != kModeloA5));
  Option2->setChecked(modelo == kModeloA5);
  Option1->setAutoExclusive(true);
  Option2->setAutoExclusive(true);
  // Copies outside the list's entries leave its "3".
  const float v = opcoes.vias.value_or(0);
  // Only whole numbers from 1 to 5 are taken: 2 selects "2", while 2.5, 6 or a missing value, read
  // as 0, falls back to "3".
  if (v >= 1 && v <= 5 && v == std::floor(v))
    Combo1->setCurrentText(QString::number(int(v)));
  else
    Combo1->setCurrentText(QString::fromLatin1(kViasPorOmissao));
}

// Tests the A-5 option, so having neither selected counts as A-4.
bool PainelImpressaoDoc::a4() const { return !Option2->isChecked(); }
int PainelImpressaoDoc::vias() const { return Combo1->currentText().toInt(); }

void PainelImpressaoDoc::Mostrar(plat::Imagem* sombra) {
  // Kept so that Esconder can hide the same shadow later; the caller must keep it alive until
  // then.
  sombra_ = sombra;
  janelas::Centrar(FrPrint);
  janelas::MostrarPainel(sombra, FrPrint, janela_);
}

void PainelImpressaoDoc::Esconder() {
  if (sombra_) sombra_->hide();
  FrPrint->hide();
}

void AbrirEditorCoresDoc() {
  ctl::AbrirJanela<EditorCoresDoc>(QStringLiteral("EditorCoresDoc"));
}

}  // namespace documentos
