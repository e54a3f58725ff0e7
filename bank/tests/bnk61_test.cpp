// The account annulment window: the exact number among the active accounts with a code,
// the status written to the record where the account was found, and a failed or refused
// write told with "Eliminar" left as it was. With CALV_PNG_DIR set, the window is saved
// there as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>

#include "bank/bnk61.h"
#include "controls/btimg/btimg.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace bnk61_test {

using namespace banco;
using namespace calvtest;

const QString kBase = QString::fromLatin1(kFicheiroContasBancarias);

RegContaBancaria conta(qint16 codigo, const char* numero, const char* titular, float sit = 0) {
  RegContaBancaria c;
  c.CodInt = codigo;
  c.NumeroConta = QString::fromLatin1(numero);
  c.NomeTitular = QString::fromLatin1(titular);
  c.NomeBanco = QStringLiteral("Banco de %1").arg(QString::fromLatin1(titular));
  c.Sit = sit;
  return c;
}

// Record 1 and 3 share a number; record 4 has no code, record 5 is annulled, record 6
// holds code 7; the BIC and IBAN of every record are zero bytes, as an upgraded file has.
struct Contas {
  TempProgramFolder pasta;
  QByteArray ficheiro;
  Contas() {
    for (const RegContaBancaria& c :
         {conta(1, "111", "Ana"), conta(2, "ABC", "Bia"), conta(3, "111", "Rui"), conta(0, "ZERO", "Ze"),
          conta(5, "ANU", "Eva", 2), conta(7, "SEIS", "Ivo")}) {
      QByteArray r = kRegContaBancaria.encode(c);
      r.replace(466, 100, QByteArray(100, '\0'));
      ficheiro += r;
    }
    pasta.write(kBase, ficheiro);
  }
  // The file with record n annulled, nothing else changed.
  QByteArray anulado(int n) const {
    QByteArray b = ficheiro;
    b.replace((n - 1) * 570 + 566, 4, QByteArray("\0\0\0\x40", 4));
    return b;
  }
};

void procurar(BNK61& w, const QString& numero) {
  w.Txt1->setTexto(numero);
  qint16 enter = 13;
  w.Txt1_KeyPress(enter);
}

TEST(BNK61, LoadsWithEliminarOff) {
  Contas c;
  BNK61 w;
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("0"));
  EXPECT_FALSE(w.Botao2->isEnabled());
  EXPECT_EQ(w.size(), QSize(409, 209));  // 6135 x 3135 twips
}

// Exact number, case and blanks counting, among active records with a code; the status goes
// to the record where the account was found, every other byte kept; a second search for the
// same number then finds the next account with it, or nothing.
TEST(BNK61, FindsTheExactActiveNumberAndAnnulsThatRecord) {
  const struct {
    const char* numero;
    int registo;  // 0: nothing found
    const char* titular;
  } casos[] = {
      {"111", 1, "Ana"}, {" 111", 0, nullptr}, {"111 ", 0, nullptr}, {"abc", 0, nullptr}, {"ABC", 2, "Bia"},
      {"ZERO", 0, nullptr}, {"ANU", 0, nullptr}, {"SEIS", 6, "Ivo"}, {"", 0, nullptr},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.numero);
    Contas c;
    MessageRecorder msgs;
    BNK61 w;
    w.Titular->setText(QStringLiteral("antes"));
    procurar(w, QString::fromLatin1(k.numero));
    EXPECT_EQ(w.Botao2->isEnabled(), k.registo > 0);
    if (k.registo == 0) {
      EXPECT_EQ(w.Titular->text(), QStringLiteral("antes"));  // nothing found: the texts stay
      EXPECT_TRUE(msgs.texts().isEmpty());
      continue;
    }
    EXPECT_EQ(w.Titular->text(), QString::fromLatin1(k.titular));
    EXPECT_EQ(w.Banco->text(), QStringLiteral("Banco de %1").arg(QString::fromLatin1(k.titular)));
    w.Botao2_Click();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("Conta Anulada")});
    EXPECT_FALSE(w.Botao2->isEnabled());
    EXPECT_EQ(c.pasta.read(kBase), c.anulado(k.registo));
    // The annulled one is never found again; "111" now finds record 3.
    procurar(w, QString::fromLatin1(k.numero));
    EXPECT_EQ(w.Botao2->isEnabled(), k.registo == 1);
    if (k.registo == 1) {
      EXPECT_EQ(w.Titular->text(), QStringLiteral("Rui"));
    }
  }
}

// Refused when the record no longer holds that active account, told with the file and the
// reason when the write fails: the file stays, no "Conta Anulada", "Eliminar" stays on.
TEST(BNK61, ARefusedOrFailedWriteIsTold) {
  for (int caso = 0; caso < 3; ++caso) {
    SCOPED_TRACE(caso);
    Contas c;
    MessageRecorder msgs;
    BNK61 w;
    procurar(w, QStringLiteral("ABC"));
    ASSERT_TRUE(w.Botao2->isEnabled());
    QByteArray noDisco = c.ficheiro;
    if (caso == 0) noDisco = c.anulado(2);
    if (caso == 1) noDisco.replace(570 + 2, 3, "XYZ");
    c.pasta.write(kBase, noDisco);
    if (caso == 2) {
      ReadOnlyFolder soLeitura(c.pasta.path());
      w.Botao2_Click();
    } else {
      w.Botao2_Click();
    }
    ASSERT_EQ(msgs.texts().size(), 1);
    const QString m = msgs.texts()[0];
    EXPECT_TRUE(m.contains(kBase)) << m.toStdString();
    EXPECT_NE(m, QStringLiteral("Conta Anulada"));
    EXPECT_EQ(m.contains(QStringLiteral("não foi anulada")), caso < 2) << m.toStdString();
    EXPECT_TRUE(w.Botao2->isEnabled());
    EXPECT_EQ(c.pasta.read(kBase), noDisco);
  }
}

TEST(BNK61, CaptionsFitAtTheDesignSize) {
  Contas c;
  BNK61 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  auto olhar = [&](const char* nome) {
    QApplication::processEvents();
    if (!dir.isEmpty()) w.grab().toImage().save(QDir(dir).filePath(QString::fromLatin1(nome)));
    const QStringList cortados = TextosCortados(&w);
    EXPECT_TRUE(cortados.isEmpty()) << nome << "\n" << cortados.join(u'\n').toStdString();
  };
  olhar("bnk61_carregada.png");
  procurar(w, QStringLiteral("111"));
  olhar("bnk61.png");
}

}  // namespace bnk61_test
