// The bank account record form: the list, choosing, new, change and save, the developer's
// code column, a failed save, the cheque-book panel, the NIB notice and the balances on the
// demo data. With CALV_PNG_DIR set, the form and its panels are saved there as pictures.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QTest>

#include <cerrno>
#include <cstring>

#include "bank/bnk01.h"
#include "common/nib.h"
#include "bank/tests/bancotestes.h"
#include "bank/ficheiros/saldosconta.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/definicoes.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "controls/testsupport/legendas.h"
#include "platform/grelha.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/teclado.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "tools/dataset/conjunto.h"
#include "janelas/janelas.h"

namespace bnk01_test {

using comum::ValidarNIB;

using namespace banco;
using namespace calvtest;

RegContaBancaria conta(const char* numero, const char* banco, const char* titular) {
  RegContaBancaria c;
  c.NumeroConta = QString::fromUtf8(numero);
  c.NomeBanco = QString::fromUtf8(banco);
  c.NomeTitular = QString::fromUtf8(titular);
  c.TipoConta = 1;
  return c;
}

// Three accounts, made through the files layer; account 3's bank sorts first.
struct Contas {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 1};
  MessageRecorder rec;
  Contas() {
    EXPECT_TRUE(CriarConta(conta("111", "Banco Norte", "Ana Lopes")).ok);
    EXPECT_TRUE(CriarConta(conta("222", "Banco Norte", "Maria Silva")).ok);
    EXPECT_TRUE(CriarConta(conta("333", "Banco Azul", "Rui Costa")).ok);
  }
};

int linhaDoCodigo(const plat::Grelha& g, const QString& codigo) {
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, 0) == codigo) return r;
  return -1;
}

QStringList coluna(const plat::Grelha& g, int c) {
  QStringList l;
  for (int r = 1; r < g.Rows(); ++r) l << g.TextMatrix(r, c);
  return l;
}

void escolher(BNK01& w, const char* codigo) {
  const int r = linhaDoCodigo(*w.Grid1, QString::fromLatin1(codigo));
  ASSERT_GT(r, 0);
  w.Grid1->setRow(r);
  w.Btimg1_Click();
}

TEST(BNK01, FirstOpeningWithoutCounterThenTheFirstAccountIsCodeOne) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK01 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Frame1->Height(), 2895);
  EXPECT_EQ(w.Frame1->Top(), 6000);
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao5->isHidden());
  EXPECT_EQ(w.contaActual(), 0);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w.Botao6);

  w.Botao6_Click();
  EXPECT_TRUE(w.aEditar());
  EXPECT_EQ(w.INFO->Caption(), QStringLiteral("Abrir Nova Conta Bancária"));
  EXPECT_EQ(w.FR1->Backcolor(), 0x00DDF0F0u);
  EXPECT_EQ(w.Botao5->Backcolor(), 0x00DDF0F0u);
  EXPECT_EQ(w.Botao3->Backcolor(), 0x00DDF0F0u);
  w.Txt1->setTexto(QStringLiteral("0001234"));
  w.Txt3->setTexto(QStringLiteral("Clube Recreativo"));
  w.Botao5_Click();
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(w.contaActual(), 1);
  ASSERT_EQ(w.Grid1->Rows(), 2);
  EXPECT_EQ(w.Grid1->TextMatrix(1, 0), QStringLiteral("1"));
  EXPECT_EQ(w.Grid1->TextMatrix(1, 1), QStringLiteral("0001234"));
  EXPECT_FALSE(w.aEditar());
  EXPECT_EQ(w.INFO->Caption(), QStringLiteral("Visualizar uma Conta Bancária"));
  for (ctl::Moldura3D* c : std::initializer_list<ctl::Moldura3D*>{w.FR1, w.Botao5, w.Botao3})
    EXPECT_EQ(c->Backcolor(), 0x00D0E6ECu);
  ASSERT_TRUE(LerConta(1));
  EXPECT_EQ(LerConta(1)->NomeTitular, QStringLiteral("Clube Recreativo"));
}

// Choose 3, reload the list, cancel it, change and save: account 3 is rewritten, no other;
// its list row keeps the old holder until the list is reloaded.
TEST(BNK01, ChangeAfterReloadAndCancelRewritesTheChosenAccount) {
  Contas c;
  BNK01 w;
  EXPECT_EQ(w.Frame1->Height(), 7215);
  EXPECT_EQ(coluna(*w.Grid1, 2), QStringList({"Banco Azul", "Banco Norte", "Banco Norte"}));
  EXPECT_EQ(coluna(*w.Grid1, 3), QStringList({"Rui Costa", "Ana Lopes", "Maria Silva"}));

  w.Botao4_Click();  // no account chosen yet
  ASSERT_EQ(c.rec.texts(), QStringList{QStringLiteral("Seleccione a conta a alterar primeiro..")});
  EXPECT_EQ(c.rec.last().icon, plat::vbInformation);
  EXPECT_FALSE(w.aEditar());
  c.rec.clear();

  escolher(w, "3");
  EXPECT_EQ(w.contaActual(), 3);
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("333"));
  EXPECT_EQ(w.Frame1->Height(), 2895);
  w.Botao8_Click();
  EXPECT_EQ(w.Frame1->Height(), 7215);
  EXPECT_EQ(w.Grid1->Rows(), 4);
  w.BtImg2_Click();
  EXPECT_EQ(w.Frame1->Height(), 2895);
  EXPECT_EQ(w.INFO->Caption(), QStringLiteral("Visualizar uma Conta Bancária"));
  w.Botao4_Click();
  EXPECT_TRUE(w.aEditar());
  EXPECT_EQ(w.INFO->Caption(), QStringLiteral("Alterar a Conta Bancária"));
  EXPECT_EQ(w.FR1->Backcolor(), 0x00DDF0F0u);
  EXPECT_EQ(w.Botao5->Backcolor(), 0x00D0E6ECu);  // only a new account marks the buttons
  w.Txt3->setTexto(QStringLiteral("Rui Costa Neves"));
  w.Botao5_Click();
  EXPECT_TRUE(c.rec.messages().empty());
  EXPECT_EQ(LerConta(3)->NomeTitular, QStringLiteral("Rui Costa Neves"));
  EXPECT_EQ(LerConta(1)->NomeTitular, QStringLiteral("Ana Lopes"));
  EXPECT_EQ(LerConta(2)->NomeTitular, QStringLiteral("Maria Silva"));
  EXPECT_EQ(LerContadorContas(), 3);
  EXPECT_EQ(w.Grid1->Rows(), 4);
  EXPECT_EQ(w.Grid1->TextMatrix(linhaDoCodigo(*w.Grid1, "3"), 3), QStringLiteral("Rui Costa"));
  w.Botao8_Click();
  EXPECT_EQ(w.Grid1->TextMatrix(linhaDoCodigo(*w.Grid1, "3"), 3), QStringLiteral("Rui Costa Neves"));
}

// An accounts' counter that cannot be opened lists no account, and the window says so with
// the file and the reason.
TEST(BNK01, UnreadableCounterIsTold) {
  Contas c;
  const QString contador = QString::fromLatin1(kFicheiroContadorContasBancarias);
  calvtest::FailingOpen recusa(contador, EIO);
  BNK01 w;
  EXPECT_EQ(c.rec.texts(), QStringList{plat::readFailureText(contador, QString::fromLocal8Bit(std::strerror(EIO)))});
  EXPECT_EQ(c.rec.last().icon, plat::vbCritical);
  EXPECT_EQ(w.Grid1->Rows(), 1);
}

TEST(BNK01, SearchesByNumberAndByHolder) {
  Contas c;
  BNK01 w;
  w.Txt1->setTexto(QStringLiteral("999"));
  qint16 enter = 13;
  w.Txt1_KeyPress(enter);
  EXPECT_EQ(c.rec.texts(), QStringList{QStringLiteral("Esse Nº de conta não existe...")});
  c.rec.clear();
  // While entering a new account, the number of an existing one loads it: saving rewrites it.
  w.Botao6_Click();
  w.Txt1->setTexto(QStringLiteral("222"));
  w.Txt1_KeyPress(enter);
  EXPECT_TRUE(c.rec.messages().empty());
  EXPECT_EQ(w.contaActual(), 2);
  EXPECT_TRUE(w.aEditar());
  w.Botao5_Click();
  EXPECT_EQ(LerContadorContas(), 3);
  // By holder while viewing: the list sorted by holder, the row told and loaded.
  w.Txt3->setTexto(QStringLiteral("mar"));
  w.Txt3_KeyPress(enter);
  EXPECT_EQ(c.rec.texts(), QStringList{QStringLiteral("2")});
  EXPECT_EQ(w.contaActual(), 2);
  EXPECT_EQ(coluna(*w.Grid1, 3), QStringList({"Ana Lopes", "Maria Silva", "Rui Costa"}));
}

// A click on a list row chooses the row's own account, whatever its code cell says.
TEST(BNK01, TheRowsAccountWhateverItsCodeCellSays) {
  Contas c;
  BNK01 w;
  ASSERT_GT(w.Grid1->Rows(), 2);
  const int r = w.Grid1->Rows() - 1;
  const int codigo = w.Grid1->TextMatrix(r, 0).toInt();
  ASSERT_GT(codigo, 0);
  w.Grid1->setTextMatrix(r, 0, QString::number(codigo == 1 ? 2 : 1));
  w.Grid1->setRow(r);
  w.Grid1_Click();
  EXPECT_EQ(w.contaActual(), codigo);
}

// The code column shows for the developer operator only; an empty setting matches nobody.
TEST(BNK01, CodeColumnForTheDeveloperOperator) {
  struct Caso {
    const char* definicao;
    const char* legenda;
    int largura;
  };
  const Caso casos[] = {{"", "  Operador..: ", 0},
                        {"", "  Operador..: Ana", 0},
                        {"ana", "  Operador..: ANA MARTINS", 500},
                        {"Ana", "  Operador..: Rui", 0}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.definicao) + "/" + k.legenda);
    TempProgramFolder pasta;
    MessageRecorder rec;
    if (*k.definicao) {
      ASSERT_TRUE(plat::gravarDefinicao(QStringLiteral("Operador/Programador"), QString::fromLatin1(k.definicao)).isEmpty());
    }
    janelas::DefinirLegendaOperador([&] { return QString::fromLatin1(k.legenda); });
    BNK01 w;
    EXPECT_EQ(w.Grid1->ColWidth(0), k.largura);
    janelas::DefinirLegendaOperador({});
  }
}

TEST(BNK01, FailedSaveOnAFullDiskIsToldAndAddsNoRow) {
  Contas c;
  BNK01 w;
  w.Botao6_Click();
  w.Txt1->setTexto(QStringLiteral("444"));
  {
    FullDisk cheio(c.pasta.read(QString::fromLatin1(kFicheiroContasBancarias)).size());
    w.Botao5_Click();
  }
  ASSERT_EQ(c.rec.messages().size(), 1u);
  EXPECT_EQ(c.rec.last().icon, plat::vbCritical);
  EXPECT_TRUE(c.rec.last().text.contains(QStringLiteral("BNK_"))) << c.rec.last().text.toStdString();
  EXPECT_EQ(w.Grid1->Rows(), 4);
  EXPECT_EQ(w.contaActual(), 0);
  EXPECT_TRUE(w.aEditar());  // the panel stays open to try again
  EXPECT_EQ(ListarContas().size(), 3u);
}

TEST(BNK01, ChequeBookCountsAndRefusesWhatIsNoWholeNumber) {
  Contas c;
  ASSERT_TRUE(GravarLivroCheques(1, {1, 1001, 1050}).isEmpty());
  BNK01 w;
  w.Botao3_Click();  // no account: cannot save
  EXPECT_FALSE(w.Botao12->isEnabled());
  w.Botao13_Click();

  escolher(w, "1");
  w.Botao3_Click();
  EXPECT_TRUE(w.Botao12->isEnabled());
  EXPECT_EQ(w.Txt16->Texto(), QStringLiteral("1001"));
  EXPECT_EQ(w.Txt17->Texto(), QStringLiteral("1050"));
  EXPECT_EQ(w.Ncheque->Caption(), QStringLiteral("50"));
  w.Txt17->setTexto(QStringLiteral("1100"));
  w.Txt16_LostFocus();
  EXPECT_EQ(w.Ncheque->Caption(), QStringLiteral("100"));

  const char* const recusados[] = {"", "10,5", "-3", "12a"};
  for (const char* r : recusados) {
    SCOPED_TRACE(r);
    c.rec.clear();
    w.Txt16->setTexto(QString::fromLatin1(r));
    w.Txt16_LostFocus();
    EXPECT_EQ(w.Ncheque->Caption(), QStringLiteral("100"));  // the count stays as it was
    w.Botao12_Click();
    ASSERT_EQ(c.rec.messages().size(), 1u);
    EXPECT_EQ(c.rec.last().icon, plat::vbExclamation);
    EXPECT_TRUE(c.rec.last().text.contains(QStringLiteral("1º Cheque")));
    EXPECT_TRUE(w.Botao12->isEnabled());
    EXPECT_EQ(LerLivroCheques(1).UltimoCheque, 1050);
  }
  c.rec.clear();
  w.Txt16->setTexto(QStringLiteral("1001"));
  w.Botao12_Click();
  EXPECT_TRUE(c.rec.messages().empty());
  EXPECT_EQ(LerLivroCheques(1).PrimeiroCheque, 1001);
  EXPECT_EQ(LerLivroCheques(1).UltimoCheque, 1100);
  EXPECT_FALSE(w.Botao12->isEnabled());
  EXPECT_EQ(w.Botao12->Caption(), QStringLiteral("Gravado"));
}

// The proposed check digits come with the verdict of the whole number: an unknown bank is
// "NIB Incorrecto" at once, and leaving the check digits then says why.
TEST(BNK01, NibProposalShowsTheVerdictOfTheWholeNumber) {
  struct Caso {
    const char* banco;
    const char* digitos;
    const char* aviso;
    const char* titulo;  // of the message on leaving the check digits; "" none
  };
  const Caso casos[] = {{"0035", "11", "NIB Correcto", ""}, {"0001", nullptr, "NIB Incorrecto", "Banco do Nib Inválido"}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.banco);
    TempProgramFolder pasta;
    MessageRecorder rec;
    BNK01 w;
    w.Txt2->setTexto(QString::fromLatin1(k.banco));
    w.Txt13->setTexto(QStringLiteral("0001"));
    w.Txt14->setTexto(QStringLiteral("00000000001"));
    w.Txt14_LostFocus();
    if (k.digitos) {
      EXPECT_EQ(w.Txt15->Texto(), QString::fromLatin1(k.digitos));
    }
    EXPECT_FALSE(w.Txt15->Texto().isEmpty());
    EXPECT_TRUE(w.Label2->isVisibleTo(&w));
    EXPECT_EQ(w.Label2->text(), QString::fromUtf8(k.aviso));
    EXPECT_TRUE(rec.messages().empty());
    w.Txt15_LostFocus();
    EXPECT_EQ(w.Label2->text(), QString::fromUtf8(k.aviso));
    if (*k.titulo) {
      ASSERT_EQ(rec.messages().size(), 1u);
      EXPECT_EQ(rec.last().title, QString::fromUtf8(k.titulo));
      EXPECT_EQ(rec.last().icon, plat::vbCritical);
    } else {
      EXPECT_TRUE(rec.messages().empty());
    }
  }
}

// A new account typed at the keyboard: the NIB key by key, each part handing on to the next
// as its last digit lands, no message on the way, and the record stores what was typed.
TEST(BNK01, ANibTypedKeyByKeyIsStoredAsTyped) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK01 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  Utilizador u(w);
  ASSERT_TRUE(u.activa());
  u.clicar(w.Botao6);
  ASSERT_TRUE(w.aEditar());
  u.escreverEm(w.Txt1, QStringLiteral("0001234"));
  u.escreverEm(w.Txt3, QStringLiteral("Clube Recreativo"));
  u.clicar(w.Txt2);
  u.escrever(QStringLiteral("0035000112345678901"));
  EXPECT_EQ(w.Txt2->Texto(), "0035");
  EXPECT_EQ(w.Txt13->Texto(), "0001");
  EXPECT_EQ(w.Txt14->Texto(), "12345678901");
  EXPECT_EQ(Utilizador::foco(), w.Txt15->Text1());
  EXPECT_EQ(w.Label2->text(), "NIB Correcto");
  u.escrever(QStringLiteral("48"));
  EXPECT_EQ(w.Txt15->Texto(), "48");
  EXPECT_EQ(Utilizador::foco(), w.Txt18->Text1());
  EXPECT_TRUE(rec.messages().empty()) << rec.texts().join(u'|').toStdString();
  u.clicar(w.Botao5);
  EXPECT_TRUE(rec.messages().empty()) << rec.texts().join(u'|').toStdString();
  const std::optional<RegContaBancaria> c = LerConta(1);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->NumeroConta, "0001234");
  EXPECT_EQ(c->NomeTitular, "Clube Recreativo");
  EXPECT_EQ(c->NibBanco + c->NibBalcao + c->NibConta + c->NibDigitos, "003500011234567890148");
  EXPECT_EQ(ValidarNIB(c->NibBanco + c->NibBalcao + c->NibConta + c->NibDigitos), 0);
}

// A NIB pasted: the 21 digits (blanks between its parts dropped) into the first box fill the
// four boxes, as typing them does; a copied account number pastes into its own box.
TEST(BNK01, ANibPastedIntoItsFirstBoxFillsTheFourBoxes) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK01 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  Utilizador u(w);
  ASSERT_TRUE(u.activa());
  u.clicar(w.Botao6);
  ASSERT_TRUE(w.aEditar());
  QGuiApplication::clipboard()->setText(QStringLiteral("0035 0001 12345678901 48"));
  u.clicar(w.Txt2);
  u.tecla(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.Txt2->Texto(), "0035");
  EXPECT_EQ(w.Txt13->Texto(), "0001");
  EXPECT_EQ(w.Txt14->Texto(), "12345678901");
  EXPECT_EQ(w.Txt15->Texto(), "48");
  EXPECT_EQ(Utilizador::foco(), w.Txt18->Text1());
  EXPECT_EQ(w.Label2->text(), "NIB Correcto");
  EXPECT_TRUE(rec.messages().empty()) << rec.texts().join(u'|').toStdString();
  // The account part copied and pasted over its box.
  QGuiApplication::clipboard()->setText(QStringLiteral("00350123000"));
  u.clicar(w.Txt14);
  u.tecla(Qt::Key_A, Qt::ControlModifier);
  u.tecla(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(w.Txt14->Texto(), "00350123000");
}

// The demo accounts: the list, account 1's figures from its movements, and the look at the
// design size with every caption whole.
TEST(BNK01, DemoAccountsBalancesAndLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_TRUE(bancotestes::escreverDemo(pasta, QDate(2024, 5, 20)));

  BNK01 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Grid1->Rows(), 4);  // 1, 2 and 3; 4 is annulled
  EXPECT_EQ(linhaDoCodigo(*w.Grid1, "4"), -1);
  w.show();
  w.resize(plat::twipsToPixels(12015), plat::twipsToPixels(9015));
  QApplication::processEvents();
  OlharJanela(w, "bnk01_lista.png");
  w.BtImg2_Click();
  w.Botao3_Click();  // no account yet: "Gravar" disabled
  EXPECT_FALSE(w.Botao12->isEnabled());
  OlharJanela(w, "bnk01_cheques_sem_conta.png");
  w.Botao13_Click();

  escolher(w, "1");
  const SaldosConta s = CalcularSaldosConta(1);
  EXPECT_GT(s.movimentos, 0);
  auto f = [](plat::Currency v) { return plat::Format(v.toDouble(), QStringLiteral("###,##0.00")); };
  EXPECT_EQ(w.DebG->Caption(), f(s.debG));
  EXPECT_EQ(w.CreG->Caption(), f(s.creG));
  EXPECT_EQ(w.SalG->Caption(), f(s.salG()));
  EXPECT_EQ(w.DebM->Caption(), f(s.debM));
  EXPECT_EQ(w.SalA->Caption(), f(s.salA()));
  EXPECT_EQ(w.SalT->Caption(), w.SalG->Caption());
  EXPECT_EQ(w.SaldoDis->Caption(), f(s.disponivel()));
  EXPECT_NE(w.SalT->Caption(), QStringLiteral("0,00"));
  EXPECT_GE(w.Combo1->currentIndex(), 0);
  OlharJanela(w, "bnk01.png");

  w.Botao3_Click();
  OlharJanela(w, "bnk01_cheques.png");
  w.Botao13_Click();
  w.Botao2_Click();
  OlharJanela(w, "bnk01_cartoes.png");
  w.Botao10_Click();
  w.Botao4_Click();
  OlharJanela(w, "bnk01_alterar.png");
  w.BtImg3_Click();
  EXPECT_TRUE(rec.messages().empty());
}

// A new account saved right after an account with movements: its card shows its own
// balances, all nought, not those of the account shown before, and the list marks its row.
TEST(BNK01, ANewAccountSavedShowsItsOwnBalances) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  ASSERT_TRUE(bancotestes::escreverDemo(pasta, QDate(2024, 5, 20)));
  BNK01 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  escolher(w, "1");
  ASSERT_NE(w.SalT->Caption(), QStringLiteral("0,00"));
  w.Botao6_Click();
  w.Txt1->setTexto(QStringLiteral("0009876"));
  w.Txt3->setTexto(QStringLiteral("Clube Recreativo"));
  w.Botao5_Click();
  ASSERT_TRUE(rec.messages().empty());
  ASSERT_GT(w.contaActual(), 4);
  EXPECT_EQ(CalcularSaldosConta(qint16(w.contaActual())).movimentos, 0);
  const auto* lista = w.findChild<plat::Grelha*>(QStringLiteral("Grid1"));
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->Row(), linhaDoCodigo(*lista, QString::number(w.contaActual())));
  EXPECT_EQ(lista->TextMatrix(lista->Row(), 1), QStringLiteral("0009876"));
  for (ctl::Nimbreluro* f : {w.DebG, w.CreG, w.SalG, w.DebA, w.CreA, w.SalA, w.DebM, w.CreM, w.SalM, w.SalT,
                             w.SaldoDis})
    EXPECT_EQ(f->Caption(), QStringLiteral("0,00")) << f->objectName().toStdString();
}

}  // namespace bnk01_test
