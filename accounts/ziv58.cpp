/*
 * Deletes whole groups of data files chosen with tick boxes. GruposLimpeza pairs each caption with
 * its file names, and the constructor makes one box per entry, so a box and its group share the
 * same index. The delete button walks both lists together, removes the files of the ticked groups,
 * colours the cleared captions and gathers the failures into one message at the end.
 */
#include "accounts/ziv58.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "janelas/janelas.h"
#include "common/teclas.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/colors.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "platform/errosistema.h"

namespace contas {

namespace {

// Colours in OLE order, blue in the high byte and red in the low one: this is a dark blue, and the
// next is pure red.
constexpr quint32 kCorLegenda = 0x00800000;
constexpr quint32 kCorLimpo = 0x000000FF;

// Sets both text roles, since the widget style decides which of them a check box caption is drawn
// with.
void corLegenda(QCheckBox* c, quint32 ole) {
  QPalette p = c->palette();
  p.setColor(QPalette::WindowText, plat::oleColor(ole));
  p.setColor(QPalette::ButtonText, plat::oleColor(ole));
  c->setPalette(p);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The order matters: position i here is box i in the window. A file may stand in two
// groups, as RecEnt.db_ does; with both ticked, the second finds it already gone, which does not
// count as a failure.
const std::vector<GrupoLimpeza>& GruposLimpeza() {
  static const std::vector<GrupoLimpeza> g = {
      {QStringLiteral("Plano de Contas"), {"ZivBaseInt.db_", "Ziv_Base.db_", "Ziv_Ccr.db_"}},
      {QStringLiteral("Histórico de Receitas e Despesas"), {"Ziv_Nreg.db_", "Ziv_His.db_"}},
      {QStringLiteral("Histórico de Movimentos na Caixa"), {"Caxccr.db_", "CaxHis.db_"}},
      {QStringLiteral("Fichas de Contas Bancárias"), {"Bnk_Cint.db_", "Bnk_Card.db_", "Bnk_NCheque.db_", "Bnk_Base.db_"}},
      {QStringLiteral("Histórico de Movimentos Bancários"), {"Bnk_nHis.db_", "Bnk_His.db_"}},
      {QStringLiteral("Histórico de Cheques Emitidos"), {"Bnk_cH.db_"}},
      {QStringLiteral("Fichas de Terceiros"), {"RecEntN.db_", "RecEnt.db_", "EntCcr.db_"}},
      // The entities file goes with the current-account history too, as the window always did.
      {QStringLiteral("Histórico C/c de Terceiros"), {"EntHis.db_", "Entccr.db_", "RecEnt.db_"}},
      {QStringLiteral("Histórico de documentos emitidos"), {"Rec_Lin.db_", "Rec_Cab.db_"}},
      {QStringLiteral("Relação de Imóveis existentes"), {"ImbBas.db_"}},
  };
  return g;
}

Ziv58::Ziv58(QWidget* parent) : QWidget(parent) {
  using namespace janelas;
  PrepararJanela(*this, QStringLiteral("Ziv58"), 7935, 5655);
  setWindowTitle(QStringLiteral("Limpeza de Ficheiros"));
  LB1 = Painel(this, QStringLiteral("LB1"), QStringLiteral("Limpeza de Ficheiros na Totalidade"), 0, 0, 7935, 615);
  Label1 = Rotulo(this, QStringLiteral("Label1"), QStringLiteral("ATENÇÃO:"), 240, 720, 1500, 255, 0x000000FF, true);
  Label2 = Rotulo(this, QStringLiteral("Label2"),
                  QStringLiteral("     Esta operação é uma operação muito delicada, pois ao se limpar os ficheiros "
                                 "abaixo designados, perderêmos todos os dados existentes no sistema. Certefique-se "
                                 "de que é este o passo que pretende efectuar."),
                  240, 960, 7455, 735, kAzul);
  Label2->setWordWrap(true);
  Label3 = Rotulo(this, QStringLiteral("Label3"), QStringLiteral("Ficheiros a limpar na totalidade"), 240, 1800, 4000,
                  255, 0x000000FF, true);
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("Frame1"));
  area->setAutoFillBackground(true);
  QPalette pa = area->palette();
  pa.setColor(QPalette::Window, Qt::white);
  area->setPalette(pa);
  // Positions are given in twips and converted here; the boxes below are placed relative to this
  // white area, not to the window.
  area->setGeometry(plat::twipsRect(240, 2100, 7455, 2520));
  const auto& grupos = GruposLimpeza();
  // The count is fixed, so the table needs at least ten entries and Check at least ten places;
  // change them together.
  for (int i = 0; i < 10; ++i) {
    auto* c = new QCheckBox(grupos[size_t(i)].legenda, area);
    c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
    corLegenda(c, kCorLegenda);
    // The first six boxes fill the left column and the others the right. For i = 7 this gives
    // column 1, row 1, so x = 120 + 3720 = 3840 and y = 120 + 390 = 510 twips.
    const int coluna = i < 6 ? 0 : 1, linha = i < 6 ? i : i - 6;
    c->setGeometry(plat::twipsRect(120 + coluna * 3720, 120 + linha * 390, 3600, 315));
    Check[size_t(i)] = c;
  }
  auto* barra = Painel(this, QStringLiteral("LB2"), QString(), 0, 4800, 7935, 855);
  Botao2 = BotaoSimples(barra, QStringLiteral("Botao2"), QStringLiteral("Eliminar"), 4680, 180, 1455, 495);
  Botao1 = BotaoSimples(barra, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 6240, 180, 1455, 495);
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
}

// Removes files one by one with no way back: a failure neither stops the remaining files nor
// restores those already deleted. Unticked groups are left alone.
void Ziv58::Botao2_Click() {
  if (!Botao2->isEnabled()) return;
  comum::CursorEspera();
  QStringList falhas;  // "file: reason" of every present file that could not be deleted
  const auto& grupos = GruposLimpeza();
  // Bounded by both lists, so a longer table never reads past the boxes.
  for (size_t i = 0; i < grupos.size() && i < Check.size(); ++i) {
    if (!Check[i]->isChecked()) continue;
    bool limpo = true;
    for (const QString& nome : grupos[i].ficheiros) {
      const QString caminho = plat::resolvePath(nome);
      // A missing file is passed over; one that stays is reported, and its group does
      // not turn red, so the red captions never claim a group that was not cleared.
      if (::unlink(QFile::encodeName(caminho).constData()) != 0 && errno != ENOENT) {
        // Keeps the full path with the system's reason, so the final message can list every
        // failure on its own line.
        falhas << QStringLiteral("%1: %2").arg(caminho, plat::razaoSistema(errno));
        limpo = false;
      }
    }
    // Red means that none of the group's files failed to go, so a ticked group whose files were
    // all missing turns red as well.
    if (limpo) corLegenda(Check[i], kCorLimpo);
  }
  // One pass per window: the button goes off even when no box was ticked or some files failed, and
  // the test at the top then turns later calls away.
  Botao2->setEnabled(false);
  // The normal cursor comes back before the message box, which waits for the user.
  comum::CursorNormal();
  if (!falhas.isEmpty())
    plat::MsgBox(QStringLiteral("Não foi possível apagar os ficheiros:\r\n") + falhas.join(QStringLiteral("\r\n")),
                 plat::vbExclamation);
}

// Hiding first takes the window off the screen at once; close() still delivers the close event to
// a hidden window.
void Ziv58::Botao1_Click() {
  hide();
  close();
}

}  // namespace contas
