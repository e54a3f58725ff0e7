// The cheque annulment window: a row annulled where a search left it, the record's status
// alone written, a record changed meanwhile and a failed write told with the row kept.
// With CALV_PNG_DIR set, the window and its annul panel are saved there as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

#include "bank/bnk63.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/tests/bancotestes.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/grelha.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"

namespace bnk63_test {

using namespace banco;
using namespace calvtest;

const QString kCheques = QString::fromLatin1(kFicheiroCheques);

// Two accounts and one payee; four valid cheques of account 1 (one of another account),
// the third with a reserved text that a text round trip would not give back.
struct Cheques {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  QByteArray ficheiro;
  Cheques() {
    for (const char* t : {"Ana Silva", "Rui Costa"}) {
      RegContaBancaria c;
      c.NumeroConta = QStringLiteral("0045%1").arg(t[0]);
      c.NomeTitular = QString::fromLatin1(t);
      c.NomeBanco = QStringLiteral("Banco do Vale");
      EXPECT_TRUE(CriarConta(c).ok);
    }
    pasta.write(QString::fromLatin1(kFicheiroBeneficiarios),
                kRegBeneficiario.encode({1, QStringLiteral("Zeta Obras"), 0}));
    ficheiro = bancotestes::ficheiroCheques({{"10-01-2024", 1, "1003", 100, "Zeta Obras"},
                                             {"11-01-2024", 1, "1001", 20, "Zeta Obras"},
                                             {"12-01-2024", 1, "1002", 3, "Zeta Obras"},
                                             {"13-01-2024", 2, "501", 7, "Zeta Obras"},
                                             {"14-01-2024", 1, "1004", 0.5, "Zeta Obras"}});
    ficheiro.replace(2 * 162 + 38, 20, QByteArray("R\0\x80zz\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20));
    pasta.write(kCheques, ficheiro);
  }
};

// "NºCheque|Soma" of every row.
QStringList lista(const Bnk63& w) {
  QStringList out;
  for (int r = 1; r < w.Grid1->Rows(); ++r) out << w.Grid1->TextMatrix(r, 2) + u'|' + w.Grid1->TextMatrix(r, 5);
  return out;
}

void consultar(Bnk63& w) {
  w.Grid2->setRow(1);
  w.ConfirmarConta();
  w.Consultar_Click();
}

// The cheque-number search: it moves the row found to the front of the search order.
void procurar(Bnk63& w, const char* numero) {
  w.Txt3->setTexto(QString::fromLatin1(numero));
  qint16 enter = 13;
  w.Txt3_KeyPress(enter);
}

// The list by date with its sums; the search reorders by number and keeps each row's sum;
// the held cheque's row goes wherever the search put it, the sums run again without it,
// the record gets status 2 with every other byte as read, and the next query leaves it out.
TEST(Bnk63, AnnulsTheHeldChequeAndOnlyItsStatus) {
  Cheques c;
  MessageRecorder msgs;
  Bnk63 w;
  consultar(w);
  EXPECT_EQ(lista(w), (QStringList{QStringLiteral("1003|100,00 €"), QStringLiteral("1001|120,00 €"),
                                   QStringLiteral("1002|123,00 €"), QStringLiteral("1004|123,50 €")}));
  procurar(w, "1002");
  EXPECT_EQ(lista(w), (QStringList{QStringLiteral("1001|120,00 €"), QStringLiteral("1002|123,00 €"),
                                   QStringLiteral("1003|100,00 €"), QStringLiteral("1004|123,50 €")}));
  ASSERT_EQ(w.Grid1->Row(), 2);
  w.Botao5_Click();
  EXPECT_TRUE(w.FrNul->isVisibleTo(&w));
  EXPECT_EQ(w.chequeRetido(), 3);
  EXPECT_EQ(w.LbCheque->text(), QStringLiteral("1002"));
  EXPECT_EQ(w.LbData->text(), QStringLiteral("12-01-2024"));
  EXPECT_EQ(w.LbOrdem->text(), QStringLiteral("Zeta Obras"));
  EXPECT_EQ(w.LbValor->text(), QStringLiteral("3,00 €"));

  w.Botao6_Click();
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'\n').toStdString();
  EXPECT_FALSE(w.FrNul->isVisibleTo(&w));
  EXPECT_EQ(w.chequeRetido(), 0);
  // The sums run again over the valid cheques left, in the order shown.
  EXPECT_EQ(lista(w), (QStringList{QStringLiteral("1001|20,00 €"), QStringLiteral("1003|120,00 €"),
                                   QStringLiteral("1004|120,50 €")}));
  QByteArray esperado = c.ficheiro;
  esperado.replace(2 * 162 + 158, 4, QByteArray("\0\0\0\x40", 4));
  EXPECT_EQ(c.pasta.read(kCheques), esperado);

  w.Consultar_Click();
  EXPECT_EQ(lista(w), (QStringList{QStringLiteral("1003|100,00 €"), QStringLiteral("1001|120,00 €"),
                                   QStringLiteral("1004|120,50 €")}));

  // The only row of a list: the grid keeps its header row alone.
  c.pasta.write(kCheques, bancotestes::ficheiroCheques({{"10-01-2024", 1, "1", 1, "Zeta Obras"}}));
  w.Consultar_Click();
  w.Botao5_Click();
  w.Botao6_Click();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  w.Botao5_Click();  // no row: nothing to hold
  EXPECT_FALSE(w.FrNul->isVisibleTo(&w));
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// A record no longer holding the valid cheque (annulled or rewritten meanwhile) and a
// failed write are told, the first in words, the second with the file and the reason;
// the row, the file and the held cheque stay.
TEST(Bnk63, ARecordChangedMeanwhileOrAFailedWriteIsToldAndTheRowStays) {
  for (int caso = 0; caso < 3; ++caso) {
    SCOPED_TRACE(caso);
    Cheques c;
    MessageRecorder msgs;
    Bnk63 w;
    consultar(w);
    const QStringList antes = lista(w);
    w.Grid1->setRow(1);  // 1003, record 1
    w.Botao5_Click();
    QByteArray noDisco = c.ficheiro;
    if (caso == 0) noDisco.replace(158, 4, QByteArray("\0\0\0\x40", 4));
    if (caso == 1) noDisco.replace(20, 4, "7777");
    c.pasta.write(kCheques, noDisco);
    if (caso == 2) {
      ReadOnlyFolder soLeitura(c.pasta.path());
      w.Botao6_Click();
    } else {
      w.Botao6_Click();
    }
    ASSERT_EQ(msgs.texts().size(), 1);
    const QString m = msgs.texts()[0];
    EXPECT_TRUE(m.contains(kCheques)) << m.toStdString();
    EXPECT_EQ(m.contains(QStringLiteral("não foi anulado")), caso < 2) << m.toStdString();
    EXPECT_EQ(lista(w), antes);
    EXPECT_EQ(c.pasta.read(kCheques), noDisco);
    EXPECT_EQ(w.chequeRetido(), 1);
    w.Botao7_Click();
    EXPECT_EQ(w.chequeRetido(), 0);
    EXPECT_FALSE(w.FrNul->isVisibleTo(&w));
  }
}

// Every caption fits at the design size, on the picker, the list and the annul panel.
TEST(Bnk63, CaptionsFitAtTheDesignSize) {
  Cheques c;
  MessageRecorder msgs;
  Bnk63 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  auto olhar = [&](const char* nome) {
    QApplication::processEvents();
    if (!dir.isEmpty()) w.grab().toImage().save(QDir(dir).filePath(QString::fromLatin1(nome)));
    const QStringList cortados = TextosCortados(&w);
    EXPECT_TRUE(cortados.isEmpty()) << nome << "\n" << cortados.join(u'\n').toStdString();
  };
  olhar("bnk63_contas.png");
  w.Grid2->setRow(1);
  w.ConfirmarConta();
  olhar("bnk63_datas.png");
  w.Consultar_Click();
  w.Botao5_Click();
  olhar("bnk63_anular.png");
  EXPECT_TRUE(msgs.texts().isEmpty());
}

}  // namespace bnk63_test
