/*
 * Annuls one cheque picked from an account's list. JanelaCheques supplies the list and linhas_;
 * this class adds a confirmation panel. Botao5_Click copies the selected cheque into retido_ and
 * shows it, Botao6_Click annuls that copy and takes its line out, and Botao7_Click drops it.
 */
#include "bank/bnk63.h"

#include <QLabel>

#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "janelas/janelas.h"
#include "platform/grelha.h"
#include "platform/ui.h"

namespace {

constexpr int kBotaoL = 1575, kBotaoA = 615;

DesenhoJanelaCheques desenho() {
  DesenhoJanelaCheques d;
  d.nome = QStringLiteral("Bnk63");
  d.titulo = QStringLiteral("Anular um Cheque Emitido");
  d.tituloConta = QStringLiteral("Indique a Conta a Anular um Cheque Emitido");
  d.botao5 = QStringLiteral("Eliminar Cheque");
  d.largura = 12000;
  d.altura = 9000;
  d.grelhaCentrada = true;
  d.refazerSomaNaProcura = false;
  return d;
}

}  // namespace

Bnk63::Bnk63(QWidget* parent) : JanelaCheques(desenho(), parent) {
  using namespace janelas;
  FrNul = Painel(this, QStringLiteral("FrNul"), QString(), 0, 0, 7215, 3135);
  janelas::Titulo(FrNul, QStringLiteral("Nimbreluro3"), QStringLiteral("Eliminar o Cheque"), 120, 120, 6975, 495, 9,
                  janelas::kFundoJanela);
  // Each entry holds the address of a label pointer, so the loop creates the value label and
  // stores it in the member. The tops run 840, 1200, 1560 and 1920, and the captions are named
  // Label20 to Label23.
  const struct {
    const char* rotulo;
    const char* nome;
    QLabel** valor;
  } linhas[] = {{"Cheque Nº......:", "LbCheque", &LbCheque},
                {"Data Emissão..:", "LbData", &LbData},
                {"À Ordem de.....:", "LbOrdem", &LbOrdem},
                {"Valor................:", "LbValor", &LbValor}};
  int top = 840;
  int i = 0;
  for (const auto& l : linhas) {
    Rotulo(FrNul, QStringLiteral("Label%1").arg(20 + i++), QString::fromUtf8(l.rotulo), 240, top, 1935, 255);
    *l.valor = Rotulo(FrNul, QString::fromLatin1(l.nome), QString(), 2280, top, 4695, 255, 0, true);
    top += 360;
  }
  Botao6 = BotaoImagem(FrNul, QStringLiteral("Botao6"), QStringLiteral("Eliminar"), 1980, 2400, kBotaoL, kBotaoA);
  Botao7 = BotaoImagem(FrNul, QStringLiteral("Botao7"), QStringLiteral("Cancelar"), 3660, 2400, kBotaoL, kBotaoA);
  FrNul->hide();
  juntarPainel(FrNul);
  juntarBotoes({Botao6, Botao7}, false);

  connect(Botao5, &ctl::Controlo::Click, this, [this] { Botao5_Click(); });
  connect(Botao6, &ctl::Controlo::Click, this, [this] { Botao6_Click(); });
  connect(Botao7, &ctl::Controlo::Click, this, [this] { Botao7_Click(); });
  dispor();
}

void Bnk63::Botao5_Click() {
  const int r = Grid1->Row();
  // Grid row r shows linhas_[r - 1], as row 0 holds the titles. With 5 lines, rows 1 to 5 pass,
  // while row 0 or 6 is refused before the index is used.
  if (ocupado_ || Grid1->Rows() < 2 || r < 1 || r >= Grid1->Rows() || size_t(r) > linhas_.size()) return;
  // A copy, so it stays valid if the lines are reordered or erased while the panel is open.
  retido_ = linhas_[size_t(r - 1)].cheque;
  LbCheque->setText(Grid1->TextMatrix(r, 2));
  LbData->setText(Grid1->TextMatrix(r, 1));
  LbOrdem->setText(Grid1->TextMatrix(r, 3));
  LbValor->setText(Grid1->TextMatrix(r, 4));
  mostrarPainel(FrNul);
  Botao7->SetFocus();
}

void Bnk63::Botao6_Click() {
  // Goes on only for a held cheque whose record number is above 0.
  if (ocupado_ || !(retido_.NReg > 0)) return;
  // Told and nothing else changes when the record no longer holds the cheque or the
  // write fails: the row stays and the panel keeps the cheque.
  if (const QString erro = AnularCheque(retido_); !erro.isEmpty()) {
    plat::MsgBox(erro, plat::vbCritical | plat::vbOKOnly);
    return;
  }
  // The row of that cheque, wherever a search has moved it; the running sum is of the
  // valid cheques left, in the order shown.
  for (auto it = linhas_.begin(); it != linhas_.end(); ++it)
    if (it->cheque.NReg == retido_.NReg) {
      // erase invalidates the iterator, so the loop must stop here.
      linhas_.erase(it);
      break;
    }
  // The sums are redone before the grid is refilled, because each line after the erased one still
  // counts its amount.
  SomarCheques(linhas_);
  preencherGrid1();
  retido_ = {};
  esconderPainel(FrNul);
  Botao5->SetFocus();
}

// Clears the held cheque as well as hiding the panel, so that a cancelled choice is not kept for
// later.
void Bnk63::Botao7_Click() {
  esconderPainel(FrNul);
  retido_ = {};
  Botao5->SetFocus();
}
