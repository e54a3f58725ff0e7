// Annulment and restoration of a bank movement by its number.
#include <gtest/gtest.h>

#include "bank/ficheiros/movbancarios.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace movbancarios_test {

using namespace banco;
using namespace calvtest;

const QString kHis = QString::fromLatin1(kFicheiroMovBancarios);

RegMovBancario mov(double nreg, float sit) {
  RegMovBancario m;
  m.NReg = nreg;
  m.DataMov = QStringLiteral("02-03-2026");
  m.CodInt = 1;
  m.Doc = 21;
  m.NDoc = QStringLiteral("1001");
  m.Cre = 12.5;
  m.sit = sit;
  return m;
}

// The number picks a record by its position, and that record must also hold the same NReg:
// position 3 holds NReg 7, so 3 is refused both ways. A matching NReg is not enough either, as the
// blank fourth record shows with state 0.
TEST(MovBancarios, StatusChangesOnlyOnTheRecordHoldingTheMovement) {
  using E = ResultadoEstadoMov;
  struct Caso {
    const char* nome;
    bool anular;
    qint32 n;
    E::Estado estado;
  };
  // Records: 1 valid, 2 annulled, 3 valid with NReg 7, 4 blank (sit 0, NReg 4).
  const Caso casos[] = {
      {"annul a valid one", true, 1, E::Feito},
      {"annul twice", true, 2, E::JaNoEstado},
      {"NReg differs", true, 3, E::OutroRegisto},
      {"a blank record", true, 4, E::OutroRegisto},
      {"past the end", true, 5, E::NaoExiste},
      {"number 0", true, 0, E::NaoExiste},
      {"restore an annulled one", false, 2, E::Feito},
      {"restore a valid one", false, 1, E::JaNoEstado},
      {"restore NReg differs", false, 3, E::OutroRegisto},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TempProgramFolder pasta;
    QByteArray b = kRegMovBancario.encode(mov(1, 1)) + kRegMovBancario.encode(mov(2, 2)) +
                   kRegMovBancario.encode(mov(7, 1)) + kRegMovBancario.encode(mov(4, 0));
    // NDoc starts at byte 34 and "1001" fills four places, so this byte lies beyond the text, in
    // the record that the first case annuls.
    b[34 + 10] = '\xE7';  // a byte of the document number that must come back as it was
    pasta.write(kHis, b);
    const ResultadoEstadoMov r = c.anular ? AnularMovBancario(c.n) : RestaurarMovBancario(c.n);
    EXPECT_EQ(r.estado, c.estado);
    QByteArray esperado = b;
    if (c.estado == E::Feito) {
      // The state is the last field, 4 bytes from 65 in a record of 69. Encoding a throwaway
      // record gives the bytes of 2 or 1 without writing them by hand.
      const QByteArray sit = kRegMovBancario.encode(mov(0, c.anular ? 2 : 1)).mid(65, 4);
      // For n = 2 this is byte 134. Nothing else may differ, so a record written back with any
      // other byte changed fails the test.
      esperado.replace((c.n - 1) * 69 + 65, 4, sit);
    }
    EXPECT_EQ(pasta.read(kHis), esperado);
  }
  // With no movement file the answer is the same as for a number past the end, and the attempt
  // must not create one.
  TempProgramFolder vazia;
  EXPECT_EQ(AnularMovBancario(1).estado, E::NaoExiste);
  EXPECT_FALSE(vazia.exists(kHis));
}

TEST(MovBancarios, AFailedWriteIsTold) {
  TempProgramFolder pasta;
  const QByteArray b = kRegMovBancario.encode(mov(1, 1));
  pasta.write(kHis, b);
  ResultadoEstadoMov r;
  {
    // The block ends the read-only state before the file is read again; r is declared outside so
    // that it outlives it.
    ReadOnlyFolder soLeitura(pasta.path());
    r = AnularMovBancario(1);
  }
  EXPECT_EQ(r.estado, ResultadoEstadoMov::Falhou);
  EXPECT_TRUE(r.erro.contains(kHis)) << r.erro.toStdString();
  EXPECT_EQ(pasta.read(kHis), b);
}

// The text taken out of every document number, the file rewritten only when one held it.
TEST(MovBancarios, TextTakenOutOfTheDocumentNumbers) {
  TempProgramFolder pasta;
  qint64 alterados = 0;
  QString erro;
  EXPECT_TRUE(RetirarDosNDoc("-->", alterados, erro));  // no file: passed over, none made
  EXPECT_FALSE(pasta.exists(kHis));
  EXPECT_EQ(alterados, 0);

  RegMovBancario a = mov(1, 1), b = mov(2, 1);
  // The text occurs twice in one number: both go, leaving "1001", yet alterados rises by 1, since
  // it counts records.
  a.NDoc = QStringLiteral("-->10-->01");
  pasta.write(kHis, kRegMovBancario.encode(a) + kRegMovBancario.encode(b));
  EXPECT_TRUE(RetirarDosNDoc("-->", alterados, erro)) << erro.toStdString();
  EXPECT_EQ(alterados, 1);
  a.NDoc = QStringLiteral("1001");
  EXPECT_EQ(pasta.read(kHis), kRegMovBancario.encode(a) + kRegMovBancario.encode(b));
  // The count is not set back to 0 by the call: the 1 from the call before is still there.
  EXPECT_TRUE(RetirarDosNDoc("-->", alterados, erro));
  EXPECT_EQ(alterados, 1);  // nothing left to take out
}

}  // namespace movbancarios_test
