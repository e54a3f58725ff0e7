/*
 * Finds an active bank account by its number, shows its holder and bank, and annuls it. Control
 * runs from procurar, which keeps the account in encontrada_, to Botao2_Click, which annuls what
 * is kept there. "Eliminar" is enabled only while an account is held, so a search has to succeed
 * before each annulment.
 */
#include "bank/bnk61.h"

#include <QLabel>

#include "common/teclas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "janelas/janelas.h"
#include "platform/ui.h"

namespace banco {

BNK61::BNK61(QWidget* parent) : QWidget(parent) {
  using namespace janelas;
  PrepararJanela(*this, QStringLiteral("BNK61"), 6135, 3135);
  setWindowTitle(QStringLiteral("Anular uma Conta Bancária"));
  janelas::Titulo(this, QStringLiteral("La1"), QStringLiteral("Anular uma Conta Bancária"), 120, 120, 5895, 495, 10,
                  janelas::kFundoJanela);
  ctl::Nimbreluro* dados = Painel(this, QStringLiteral("La2"), QString(), 120, 720, 5895, 1575);
  Rotulo(dados, QStringLiteral("Label1"), QStringLiteral("Nº da conta....:"), 120, 225, 1695, 255);
  Txt1 = CaixaTexto(dados, QStringLiteral("Txt1"), 1860, 180, 2295, 345, false);
  Txt1->setAlinhamento(2);
  Txt1->setAplicarFoco(true);
  Txt1->setTexto(QStringLiteral("0"));
  Botao3 = BotaoImagem(dados, QStringLiteral("Botao3"), QStringLiteral("Confirmar"), 4275, 120, 1455, 465);
  Rotulo(dados, QStringLiteral("Label2"), QStringLiteral("Titular...............:"), 120, 825, 1695, 255);
  Titular = Rotulo(dados, QStringLiteral("Titular"), QString(), 1860, 825, 3915, 255, 0, true);
  Rotulo(dados, QStringLiteral("Label3"), QStringLiteral("Banco..............:"), 120, 1185, 1695, 255);
  Banco = Rotulo(dados, QStringLiteral("Banco"), QString(), 1860, 1185, 3915, 255, 0, true);
  Botao2 = BotaoImagem(this, QStringLiteral("Botao2"), QStringLiteral("Eliminar"), 2955, 2430, 1455, 555);
  Botao1 = BotaoImagem(this, QStringLiteral("Botao1"), QStringLiteral("Voltar"), 4560, 2430, 1455, 555);
  Botao2->setEnabled(false);

  connect(Txt1, &ctl::Controlo::KeyPress, this, [this](qint16& k) { Txt1_KeyPress(k); });
  connect(Botao3, &ctl::Controlo::Click, this, [this] { Botao3_Click(); });
  connect(Botao2, &ctl::Controlo::Click, this, [this] { Botao2_Click(); });
  connect(Botao1, &ctl::Controlo::Click, this, [this] { Botao1_Click(); });
}

// Enter in the number box does the same search as "Confirmar".
void BNK61::Txt1_KeyPress(qint16& k) {
  if (k == 13) procurar();
}

void BNK61::Botao3_Click() { procurar(); }

// Each search replaces the account held, and one that finds nothing empties it and disables
// "Eliminar". An account found earlier therefore cannot be annulled by way of a failed search,
// even while its names are still on show.
void BNK61::procurar() {
  encontrada_ = ProcurarContaActiva(Txt1->Texto());
  Botao2->setEnabled(encontrada_.has_value());
  if (!encontrada_) return;  // the holder and bank shown stay
  Titular->setText(encontrada_->conta.NomeTitular);
  Banco->setText(encontrada_->conta.NomeBanco);
}

void BNK61::Botao2_Click() {
  // Without this test an empty optional would be dereferenced below, which is undefined behaviour.
  if (!encontrada_) return;
  comum::CursorEspera();
  const GravacaoConta r = AnularConta(*encontrada_);
  comum::CursorNormal();
  if (!r.ok) {
    // Told, and "Eliminar" stays as it was.
    plat::MsgBox(r.erro, plat::vbCritical | plat::vbOKOnly);
    return;
  }
  // Dropped only after a successful write: a second click cannot annul the same account again,
  // while after a failure the account is still held for another try.
  encontrada_.reset();
  Botao2->setEnabled(false);
  plat::MsgBox(QStringLiteral("Conta Anulada"), plat::vbOKOnly);
}

void BNK61::Botao1_Click() { close(); }

}  // namespace banco
