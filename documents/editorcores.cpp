/*
 * Builds a window for editing one record of document colours plus a command text, and writes it
 * back on request. The constructor loads the record into reg_ and paints one button per colour
 * from it. A picked colour goes into reg_ at once, while the command text stays in its box until
 * Gravar() collects it. Both kinds of edit pass through alterado(), which re-arms the save button
 * that a successful save switches off.
 */
#include "documents/editorcores.h"

#include <QLabel>
#include <QPushButton>

#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "documents/ficheiros/documentos.h"
#include "janelas/janelas.h"
#include "platform/colors.h"
#include "platform/recordfile.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "terceiros/ficheiros/entidades.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace documentos {

namespace {

constexpr int kLargura = 5415, kAltura = 4935;
constexpr int kBotaoL = 1575, kBotaoA = 615;

// What the printed documents use each colour for.
const char* const kUsos[EditorCoresDoc::kCores] = {
    "Texto dos títulos",   "Fundo dos títulos",    "Texto dos dados",        "Fundo dos dados",
    "Contorno dos dados", "Contorno dos títulos", "Cor 7 (não é usada)"};

}  // namespace

EditorCoresDoc::EditorCoresDoc(QWidget* parent) : QWidget(parent) {
  using namespace janelas;
  PrepararJanela(*this, QStringLiteral("EditorCoresDoc"), kLargura, kAltura);
  setWindowTitle(QStringLiteral("Definir cores nos documentos"));
  Nimbreluro2 = Titulo(this, QStringLiteral("Nimbreluro2"), QStringLiteral("Definir cores nos documentos"), 120, 120,
                       kLargura - 240, 375, 9);
  ctl::Nimbreluro* quadro = Painel(this, QStringLiteral("Nimbreluro1"), QString(), 120, 600, kLargura - 240, 3315);
  for (int i = 0; i < kCores; ++i) {
    // Rows are 375 twips apart: the seventh (i = 6) starts at 2370 and its button ends at 2685,
    // just above the command box at 2745.
    const int topo = 120 + i * 375;
    Label[size_t(i)] = Rotulo(quadro, QStringLiteral("Label%1").arg(i + 1), QString::fromUtf8(kUsos[i]), 240, topo + 30,
                              2895, 255);
    auto* b = new QPushButton(quadro);
    b->setObjectName(QStringLiteral("Cor%1").arg(i + 1));
    b->setGeometry(plat::twipsRect(3360, topo, 1575, 315));
    b->setCursor(Qt::PointingHandCursor);
    Cor[size_t(i)] = b;
    connect(b, &QPushButton::clicked, this, [this, i] { EscolherCor(i); });
  }
  Rotulo(quadro, QStringLiteral("Label8"), QStringLiteral("Comando dos títulos:"), 240, 2790, 1815, 255);
  Comando = CaixaTexto(quadro, QStringLiteral("Comando"), 2160, 2745, 2775, 345, false);

  Botao2 = BotaoSimples(this, QStringLiteral("Botao2"), QStringLiteral("Voltar"), 960, 4080, kBotaoL, kBotaoA);
  Botao1 = BotaoSimples(this, QStringLiteral("Botao1"), QStringLiteral("Gravar"), 2880, 4080, kBotaoL, kBotaoA);
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Gravar(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { close(); });

  const QString f = QString::fromLatin1(kFicheiroCoresDoc);
  // A read failure is only reported; the window still opens with whatever LerCoresDocumento()
  // returns.
  if (const QString r = terceiros::RazaoIlegivel(f); !r.isEmpty()) plat::MsgBox(terceiros::TextoFalhaLeitura(f, r), plat::vbExclamation);
  reg_ = LerCoresDocumento();
  for (int i = 0; i < kCores; ++i) mostrarCor(i);
  Comando->setTexto(reg_.ComandoColunas.trimmed());
  // Connected after the box is filled, so loading the text does not count as an edit.
  connect(Comando, &ctl::Txt::Change, this, [this] { alterado(); });
}

// The order here must match kUsos, since one index picks both the label and the field: 4 is the
// data outline, 5 the title outline. There is no range check, so callers must pass 0 to kCores -
// 1.
double& EditorCoresDoc::cor(int i) {
  double* cores[kCores] = {&reg_.CorTextoColunas, &reg_.CorFundoColunas, &reg_.CorTextoDados,  &reg_.CorFundoDados,
                           &reg_.CorBordaDados,   &reg_.CorBordaColunas, &reg_.CorTextoTitulo};
  return *cores[i];
}

void EditorCoresDoc::mostrarCor(int i) {
  // The record keeps colours as doubles in OLE order, red in the low byte: 255 shows as #ff0000.
  const QColor c = plat::oleColor(plat::oleColorFromNumber(cor(i)));
  Cor[size_t(i)]->setStyleSheet(
      QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }").arg(c.name()));
}

void EditorCoresDoc::EscolherCor(int i) {
  if (i < 0 || i >= kCores) return;
  const std::optional<quint32> c = plat::ui().colorDialog(plat::oleColorFromNumber(cor(i)));
  // A cancelled dialog leaves the record and the save button as they were.
  if (!c) return;
  cor(i) = double(*c);
  mostrarCor(i);
  alterado();
}

void EditorCoresDoc::alterado() {
  Botao1->setCaption(QStringLiteral("Gravar"));
  Botao1->setEnabled(true);
}

void EditorCoresDoc::Gravar() {
  reg_.ComandoColunas = Comando->Texto();
  const QString erro = plat::writeRecordText(QString::fromLatin1(kFicheiroCoresDoc), impressao::kRegCorListagem, 1, reg_);
  // On failure the button stays enabled, so the user can try again with the edits intact.
  if (!erro.isEmpty()) {
    plat::MsgBox(erro, plat::vbExclamation);
    return;
  }
  Botao1->setCaption(QStringLiteral("Gravado"));
  Botao1->setEnabled(false);
}

}  // namespace documentos
