/*
 * Builds the bank module's window and decides which bank form each menu entry opens. The
 * constructor makes the menus, then the pictures and the hidden level label, then links entry
 * names to opening functions, and last does what needs those controls. A change of FNivel passes
 * its caption to aplicarNivel. An activation reads the account counter and warns when it is zero
 * or unreadable, unless the developer's button is showing. That button writes a new value to the
 * same counter, and aRepor_ holds back activations and further clicks while its input box is open.
 */
#include "bank/bnk.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <cmath>

#include "bank/ficheiros/actualizacaocontas.h"
#include "bank/ficheiros/bancoficheiros.h"
#include "bank/bnk21.h"
#include "bank/bnk23.h"
#include "bank/bnk41.h"
#include "bank/bnk42.h"
#include "bank/bnk43.h"
#include "bank/bnk44.h"
#include "bank/bnk61.h"
#include "bank/bnk63.h"
#include "bank/bnk72.h"
#include "bank/bnkjuros.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/janelasbanco.h"
#include "common/teclas.h"
#include "controls/base/abrirjanela.h"
#include "designers/cabdesigner.h"
#include "janelas/janelas.h"
#include "platform/counters.h"
#include "platform/definicoes.h"
#include "platform/figurasmodulo.h"
#include "platform/format.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/units.h"

namespace banco {

namespace {

// The toolbar pictures and the entry each stands for; only some open it.
constexpr janelas::ImagemMenu kImagens[] = {
    {0, 120, "mnu11", janelas::ImagemMenu::Abre},  {1, 1680, "mnu31", janelas::ImagemMenu::Nada},
    {2, 6360, "mnu32", janelas::ImagemMenu::Nada}, {3, 4800, "mnu43", janelas::ImagemMenu::Abre},
    {4, 3240, "mnu33", janelas::ImagemMenu::Nada}, {5, 7920, "mnu45", janelas::ImagemMenu::Abre},
    {6, 7920, nullptr, janelas::ImagemMenu::Sai},
};

// The leading spaces push the shorter first line towards the middle of the message.
const QString kAvisoSemContas = QStringLiteral("     Deve abrir pelo menos uma conta bancária") + u'\n' +
                                QStringLiteral("para que possa consultar o sistema sem erros.") + u'\n';

// The toolbar pictures: the account card, entering movements, a cheque being written,
// the statement, deactivating movements, the cheques issued, leaving.
QImage desenharImagem(int i) {
  const plat::CoresFiguraModulo cores{QColor(0xDD, 0xE8, 0xF4), QColor(0x86, 0xA2, 0xC9), QColor(0x22, 0x3E, 0x6B),
                                      QColor(0x10, 0x24, 0x4A)};
  return plat::FiguraModulo(cores, [i](QPainter& p) {
    p.setBrush(Qt::white);
    switch (i) {
      case 0:  // a record card with a bank's columns
        p.drawRect(QRectF(18, 24, 60, 46));
        p.setBrush(QColor(0x9C, 0xB8, 0xDC));
        p.drawRect(QRectF(24, 32, 14, 14));
        // With k = 0, 1 and 2 the lines fall at heights 34, 42 and 50, beside the square and above
        // the long line at 60.
        for (int k = 0; k < 3; ++k) p.drawLine(QPointF(44, 34 + k * 8), QPointF(70, 34 + k * 8));
        p.drawLine(QPointF(24, 60), QPointF(70, 60));
        break;
      case 1:  // a ledger and a pen
        p.drawRect(QRectF(20, 18, 42, 60));
        for (int k = 0; k < 4; ++k) p.drawLine(QPointF(28, 30 + k * 10), QPointF(54, 30 + k * 10));
        p.drawLine(QPointF(50, 72), QPointF(78, 34));
        break;
      case 2:  // a cheque with its signature line
        p.drawRect(QRectF(12, 30, 72, 38));
        p.drawLine(QPointF(20, 42), QPointF(58, 42));
        p.drawLine(QPointF(50, 58), QPointF(76, 58));
        p.setBrush(QColor(0xE8, 0xC0, 0x40));
        p.drawEllipse(QRectF(62, 35, 14, 14));
        break;
      case 3:  // a statement sheet with a balance column
        p.drawRect(QRectF(24, 16, 48, 64));
        // Five entries at heights 28 to 64, nine apart, each with a text line and a shorter amount
        // line. The single line at 72 stands under the amounts only, as a total would.
        for (int k = 0; k < 5; ++k) {
          p.drawLine(QPointF(30, 28 + k * 9), QPointF(50, 28 + k * 9));
          p.drawLine(QPointF(56, 28 + k * 9), QPointF(66, 28 + k * 9));
        }
        p.drawLine(QPointF(54, 72), QPointF(66, 72));
        break;
      case 4:  // a sheet struck through
        p.drawRect(QRectF(24, 18, 48, 60));
        // The pen changes after the sheet's outline is drawn, so only the two crossing strokes
        // come out thick and red.
        p.setPen(QPen(QColor(0xB0, 0x20, 0x20), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(28, 24), QPointF(68, 72));
        p.drawLine(QPointF(68, 24), QPointF(28, 72));
        break;
      case 5:  // a pile of cheques
        // Painted from back to front: k = 2 goes down first at (24, 48) and k = 0 last at (14,
        // 24). Its white fill covers the others, and the line at height 34 lands on that front
        // cheque.
        for (int k = 2; k >= 0; --k) p.drawRect(QRectF(14 + k * 5, 24 + k * 12, 60, 30));
        p.drawLine(QPointF(20, 34), QPointF(52, 34));
        break;
      // Index 6, the picture that leaves, is drawn here, as would be a number with no case of its
      // own.
      default:  // a door with an arrow out
        plat::DesenharPortaSaida(p, QColor(0x30, 0x5C, 0x9C));
        break;
    }
  });
}

// Blends from dark blue to a lighter blue in the middle and back. The 640 by 10 pixels need not
// match the place it is shown in, since Image3 is made as a stretched picture. The constructor
// also hands the result to DefinirFaixaBanco for the bank forms.
QImage desenharFaixa() {
  QImage img(640, 10, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 640, 0);
  g.setColorAt(0, QColor(0x1C, 0x3A, 0x6E));
  g.setColorAt(0.5, QColor(0x6F, 0x9B, 0xD6));
  g.setColorAt(1, QColor(0x1C, 0x3A, 0x6E));
  p.fillRect(img.rect(), g);
  return img;
}

// The answer of the counter reset: a whole number from the highest account code up to
// the last code there can be. A lower counter would issue codes of existing accounts.
QString recusaContador(const QString& resposta, qint16 maiorCodigo, double* valor) {
  // valor is written only when the answer passes every test. A refusal returns its message and
  // leaves valor as the caller set it.
  bool ok = false;
  const double v = plat::parseNumber(resposta, &ok);
  // A fraction differs from its floor, as 12.5 does from 12, and is refused. Infinity equals its
  // own floor, so it needs the separate isfinite test.
  if (!ok || !std::isfinite(v) || v != std::floor(v) || v <= 0)
    return QStringLiteral("O nº da última ficha bancária tem de ser um número inteiro maior que 0.");
  if (v > kCodigoContaMaximo)
    return QStringLiteral("O nº da última ficha bancária não pode passar de %1.").arg(kCodigoContaMaximo);
  // With 12 as the highest code in use, 11 is refused and 12 is accepted.
  if (v < maiorCodigo)
    return QStringLiteral("Já existe a ficha bancária nº %1: o nº da última ficha não pode ser menor.")
        .arg(maiorCodigo);
  *valor = v;
  // An empty text means the answer was accepted; the caller tests for exactly that.
  return {};
}

}  // namespace

BNK::BNK(QWidget* parent)
    : JanelaMenuImagens(QStringLiteral("BNK"), QStringLiteral("Calvenor2020 - Gestão Bancária"), parent) {
  // Grey text on the frame's black.
  QPalette pal = cliente()->palette();
  pal.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
  cliente()->setPalette(pal);
  criarMenus();
  criarControlos();
  ligarJanelas();
  seguirEMaximizar();
  // Image3 gets its picture in criarControlos, so this has to come after that call.
  DefinirFaixaBanco(Image3->Picture());

  // An account file of the older form is upgraded before anything reads it.
  const ResultadoActualizacaoContas r = ActualizarFicheiroContas();
  if (!r.mensagem.isEmpty())
    plat::MsgBox(r.mensagem, r.estado == ResultadoActualizacaoContas::Convertido ? plat::vbInformation
                                                                                 : plat::vbExclamation);
  // The developer's button, for the exact operator label only.
  const QString programador = OperadorProgramador();
  // The test for an empty name comes first: without it, a label with nothing after its prefix
  // would match an empty developer name and show the button.
  Command1->setVisible(!programador.isEmpty() &&
                       janelas::LegendaOperador() == QStringLiteral("  Operador..: ") + programador);
}

// Gives each entry a control name beside its text. Those names are the keys used by ligarJanelas,
// the picture table and the access test on mnu43, so a name changed here has to change there too;
// being plain strings, the compiler does not catch a mismatch. Sair opens no form and is connected
// directly.
void BNK::criarMenus() {
  QAction* sair = ctl::JanelaModulo::criarMenus(
      QStringLiteral("MenuBNK"),
      {
          {"mnu1", "Ficheiro", {{"mnu11", "Ficha de Conta Bancária "}}},
          {"mnu2",
           "Parâmetros",
           {{"mnu21", "Definir Débitos"},
            {"mnu22", "Definir Créditos"},
            {"mnu25", "Definir Tipos de Conta"},
            {"mnu23", "Definir Cores das Listagens"},
            {"mnu24", "Definir Cabeçalho nas Listagens"}}},
          {"mnu3",
           "Movimentos",
           {{"mnu31", "Movimentar Contas Bancárias"},
            {"mnu32", "Emissão de Cheques"},
            {"mnu33", "Descativar Movimentos"}}},
          {"mnu4",
           "Consultas e Listagens",
           {{"mnu41", "Relação de Contas Bancárias"},
            {"mnu42", "Diário de Movimentos"},
            {"mnu43", "Extracto de Conta"},
            {"mnu44", "Balancete de Contas Bancárias"},
            {"mnu45", "Relação de Cheques emitidos"},
            {"cp1", "-"},
            {"mnu46", "Cálcular Empréstimo Bancário"}}},
          {"mnu6",
           "Anulações",
           {{"mnu61", "Anular uma Ficha Bancária"},
            {"mnu62", "Anular um Registo no Diário"},
            {"mnu63", "Anular um Cheque Emitido"},
            {"mnu64", "Registos Anulados"}}},
      },
      QStringLiteral("Sair"), QStringLiteral("Sair dos Bancos"));
  connect(sair, &QAction::triggered, this, &BNK::Sair_Click);
  // The movement file's raw editor rewrites the whole file: offered only where the
  // maintenance windows are switched on in the settings.
  QMenu* anulacoes = findChild<QMenu*>(QStringLiteral("mnu6"));
  // The default is false, so a settings store without this key leaves mnu65 out of the menu.
  if (anulacoes && plat::definicao(QStringLiteral("Manutencao/Janelas"), false).toBool()) {
    QAction* a = anulacoes->addAction(QStringLiteral("Histórico de Movimentos Bancários"));
    a->setObjectName(QStringLiteral("mnu65"));
    a->setEnabled(false);
  }
}

// Ties each entry name to the function that opens its form. The functions capture nothing of this
// window, except the statement link at the end, which needs its access rules.
void BNK::ligarJanelas() {
  definirAbertura(QStringLiteral("mnu11"), [] { AbrirBNK01(); });
  definirAbertura(QStringLiteral("mnu21"), [] { ctl::AbrirJanela<BNK21>(QStringLiteral("BNK21")); });
  definirAbertura(QStringLiteral("mnu22"), [] { ctl::AbrirJanela<BNK22>(QStringLiteral("BNK22")); });
  definirAbertura(QStringLiteral("mnu25"), [] { ctl::AbrirJanela<BNK24>(QStringLiteral("BNK24")); });
  definirAbertura(QStringLiteral("mnu23"), [] { ctl::AbrirJanela<BNK23>(QStringLiteral("BNK23")); });
  definirAbertura(QStringLiteral("mnu24"), [] { desenho::AbrirCabDesigner(QStringLiteral("Bnkcab.inf")); });
  definirAbertura(QStringLiteral("mnu41"), [] { ctl::AbrirJanela<BNK41>(QStringLiteral("BNK41")); });
  definirAbertura(QStringLiteral("mnu45"), [] { AbrirBnk45(); });
  definirAbertura(QStringLiteral("mnu46"), [] { ctl::AbrirJanela<BNKJuros>(QStringLiteral("BNKJuros")); });
  definirAbertura(QStringLiteral("mnu61"), [] { ctl::AbrirJanela<BNK61>(QStringLiteral("BNK61")); });
  definirAbertura(QStringLiteral("mnu63"), [] { ctl::AbrirJanela<Bnk63>(QStringLiteral("Bnk63")); });
  definirAbertura(QStringLiteral("mnu42"), [] { ctl::AbrirJanela<BNK42>(QStringLiteral("BNK42")); });
  definirAbertura(QStringLiteral("mnu43"), [] { AbrirBNK43(); });
  definirAbertura(QStringLiteral("mnu44"), [] { ctl::AbrirJanela<BNK44>(QStringLiteral("BNK44")); });
  definirAbertura(QStringLiteral("mnu62"), [] { ctl::AbrirJanela<BNK62>(QStringLiteral("BNK62")); });
  definirAbertura(QStringLiteral("mnu64"), [] { ctl::AbrirJanela<BNK64>(QStringLiteral("BNK64")); });
  definirAbertura(QStringLiteral("mnu65"), [] { ctl::AbrirJanela<BNK72>(QStringLiteral("BNK72")); });
  // The account card's statement button goes through the statement entry and its access rule.
  QPointer<BNK> bnk(this);
  // This function is stored elsewhere and may be called after the window is gone, so it holds a
  // QPointer instead of this: once the window is destroyed the pointer is null and the request
  // does nothing. disponivel is asked at each call, so the rules in force at that moment decide,
  // not those at load.
  DefinirExtractoConta([bnk](qint16 codInt) {
    if (bnk && bnk->disponivel("mnu43")) AbrirBNK43(codInt);
  });
}

void BNK::criarControlos() {
  Image1 = criarImagemEsticada(QStringLiteral("Image1"), 120, 9615, 7095);
  Image1->setPicture(janelas::FundoModulo(QColor(0x20, 0x2C, 0x40), QColor(0x05, 0x08, 0x10)));
  Image3 = criarImagemEsticada(QStringLiteral("Image3"), 0, 9600, 140);
  Image3->setPicture(desenharFaixa());
  criarImagens({.matriz = QStringLiteral("Image2"),
                .imagens = kImagens,
                .desenho = [](int i, bool) { return desenharImagem(i); },
                .indisponivel = janelas::ImagemIndisponivel::Escondida,
                .clique = [this](int k) { Image2_Click(k); }});

  FNivel = new plat::RotuloOculto(QStringLiteral("FNivel"), QStringLiteral("0"), this);
  // Connected after the label already holds "0", so that first value applies no rules through this
  // link; the first change of caption does.
  connect(FNivel, &plat::RotuloOculto::captionChanged, this, [this] { FNivel_Change(); });

  Command1 = new QPushButton(QStringLiteral("Command1"), cliente());
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(plat::twipsRect(120, 1920, 1455, 615));
  // Stays hidden until the constructor has compared the operator's label with the developer's
  // name.
  Command1->hide();
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  // The background goes to the bottom of the stack, or it could cover its sibling controls.
  Image1->lower();
  acompanhar(Image1, 0, 120, 9615, kAlturaDesenho, true);
  acompanhar(Image3, 0, 0, 9600, 140);
}

void BNK::FNivel_Change() { aplicarNivel(FNivel->caption()); }

void BNK::Form_Activate() {
  // The reset's input box can make this window active again as it comes and goes; the counter's
  // warnings must not appear on top of it.
  if (aRepor_) return;
  // Where the developer's button shows, it takes the focus and the counter warnings below are
  // passed over.
  if (!Command1->isHidden()) {
    Command1->setFocus();
    return;
  }
  // A counter that cannot be read says so: it is no sign that no account exists.
  QString naoLido;
  const double contas = LerContadorContas(&naoLido);
  if (!naoLido.isEmpty())
    avisar(naoLido);
  else if (contas == 0)
    avisar(kAvisoSemContas);
}

void BNK::Command1_Click() {
  if (aRepor_) return;
  QPointer<BNK> eu(this);
  QString naoLido;
  const double actual = LerContadorContas(&naoLido);
  if (!naoLido.isEmpty()) {
    // No last number to offer: the reset is not asked for.
    plat::MsgBox(naoLido, plat::vbCritical, QStringLiteral("BANCOS"));
    return;
  }
  // Set before the box opens and cleared after it closes, so neither Form_Activate nor a second
  // click acts meanwhile.
  aRepor_ = true;
  const std::optional<QString> resposta = plat::InputBox(QStringLiteral("Indica o nº da última ficha bancária"),
                                                         QStringLiteral("BANCOS"), plat::Format(actual, QString()));
  // The window can be destroyed while the input box is waiting. eu is then null, and the method
  // must leave before it touches aRepor_, which would belong to a deleted object.
  if (!eu) return;
  aRepor_ = false;
  if (!resposta) return;  // cancelled: nothing to say
  double valor = 0;
  // The highest code is read after the answer, so an account created while the box was open still
  // counts.
  if (const QString recusa = recusaContador(*resposta, MaiorCodigoConta(), &valor); !recusa.isEmpty()) {
    plat::MsgBox(recusa, plat::vbExclamation, QStringLiteral("BANCOS"));
    return;
  }
  const QString ficheiro = QString::fromLatin1(kFicheiroContadorContasBancarias);
  QString porque;
  // A successful write is silent; only a failure is reported, with the file and the reason.
  if (!plat::writeCounterDouble(ficheiro, valor, &porque))
    plat::MsgBox(plat::writeFailureText(ficheiro, porque), plat::vbCritical, QStringLiteral("BANCOS"));
}

}  // namespace banco
