// The upgrade of an account file of the older record form.
#include <gtest/gtest.h>

#include <QtEndian>

#include "bank/ficheiros/actualizacaocontas.h"
#include "bank/ficheiros/bancoficheiros.h"
#include "platform/counters.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace actualizacaocontas_test {

using namespace banco;
using namespace calvtest;

const QString kBase = QString::fromLatin1(kFicheiroContasBancarias);
const QString kCint = QString::fromLatin1(kFicheiroContadorContasBancarias);
const QString kOld = QString::fromLatin1(kFicheiroContasAntigas);
const QString kNova = QString::fromLatin1(kFicheiroContasConvertidas);

// Pads with blanks or cuts to exactly largura bytes, so the replacement never shifts the fields
// behind it.
void texto(QByteArray& r, int de, int largura, const char* t) {
  QByteArray b = QByteArray(t).leftJustified(largura, ' ', true);
  r.replace(de, largura, b);
}

// An older record: code, account number (10), holder, branch (30), e-mail (50), NIB, status.
QByteArray antigo(qint16 cod, const char* numero, float sit = 0) {
  // Starting from blanks leaves the unused tail of wide fields as padding; the status at 423 takes
  // four bytes, which ends the record at 427.
  QByteArray r(kComprimentoContaAntiga, ' ');
  qToLittleEndian<qint16>(cod, r.data());
  texto(r, 2, 10, numero);
  texto(r, 12, 50, "Clube Recreativo");
  texto(r, 112, 50, "Banco do Vale");
  texto(r, 262, 30, "Sede");
  texto(r, 352, 50, "tesouraria@clube.pt");
  texto(r, 402, 4, "0045");
  texto(r, 406, 4, "0230");
  texto(r, 410, 11, "40012345678");
  texto(r, 421, 2, "93");
  qToLittleEndian<float>(sit, r.data() + 423);
  return r;
}

// The length alone decides here, since the filler bytes are no real records. A length divisible by
// 570 counts as current, even 427 * 570, which would also fit 570 older records. 859 and 1711
// bytes divide by neither length and are reported as damaged. In every case the file stays byte
// for byte, no side file or counter appears, and a message comes only with damage.
TEST(ActualizacaoContas, OnlyTheOlderFormIsConverted) {
  struct Caso {
    const char* nome;
    qint64 tamanho;  // bytes of "BNK_Base.db_"
    ResultadoActualizacaoContas::Estado estado;
  };
  const Caso casos[] = {
      {"empty", 0, ResultadoActualizacaoContas::Actual},
      {"current form", 570 * 2, ResultadoActualizacaoContas::Actual},
      {"a multiple of both", 427 * 570, ResultadoActualizacaoContas::Actual},
      {"damaged", 427 * 2 + 5, ResultadoActualizacaoContas::Danificado},
      {"damaged current file", 570 * 3 + 1, ResultadoActualizacaoContas::Danificado},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TempProgramFolder pasta;
    const QByteArray bytes(c.tamanho, '\x01');
    pasta.write(kBase, bytes);
    const ResultadoActualizacaoContas r = ActualizarFicheiroContas();
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(pasta.read(kBase), bytes);
    EXPECT_FALSE(pasta.exists(kOld));
    EXPECT_FALSE(pasta.exists(kNova));
    EXPECT_FALSE(pasta.exists(kCint));
    EXPECT_EQ(r.mensagem.isEmpty(), c.estado == ResultadoActualizacaoContas::Actual);
  }
  TempProgramFolder pasta;
  EXPECT_EQ(ActualizarFicheiroContas().estado, ResultadoActualizacaoContas::Actual);
  EXPECT_FALSE(pasta.exists(kBase));  // a missing file is not created
}

// Follows three older records through a whole conversion: the live file, the kept original, the
// converted copy, the counter and the message. The middle record has code 0 and no number, and the
// last carries status 2, so neither may be dropped or reset.
TEST(ActualizacaoContas, ThreeOldAccountsBecomeThreeRecordsAndTheCounter) {
  TempProgramFolder pasta;
  const QByteArray velho = antigo(1, "0123456789") + antigo(0, "") + antigo(3, "77", 2);
  pasta.write(kBase, velho);
  // A counter file of zeros is already there, so the 3 read back below must come from the
  // conversion.
  pasta.write(kCint, QByteArray(128, '\0'));
  const ResultadoActualizacaoContas r = ActualizarFicheiroContas();
  ASSERT_EQ(r.estado, ResultadoActualizacaoContas::Convertido) << r.mensagem.toStdString();
  EXPECT_EQ(r.ultimoCodigo, 3);
  EXPECT_EQ(r.mensagem, QStringLiteral("Foi efectuada uma actualização nas fichas bancárias. Cod.3"));
  EXPECT_EQ(plat::readCounterDouble(kCint), 3);
  // The original survives unchanged under its own name, while the converted copy stays equal to
  // the live file.
  EXPECT_EQ(pasta.read(kOld), velho);
  const QByteArray novo = pasta.read(kBase);
  ASSERT_EQ(novo.size(), 3 * 570);
  EXPECT_EQ(pasta.read(kNova), novo);

  const RegContaBancaria c = kRegContaBancaria.decode(novo.left(570));
  EXPECT_EQ(c.CodInt, 1);
  // The number field grows from 10 to 11 bytes, which moves the branch from offset 262 to 263.
  EXPECT_EQ(novo.mid(2, 11), QByteArray("0123456789 "));  // widened, blank-padded
  EXPECT_EQ(c.NomeTitular, QStringLiteral("Clube Recreativo"));
  EXPECT_EQ(c.NomeBanco, QStringLiteral("Banco do Vale"));
  EXPECT_EQ(novo.mid(263, 50), QByteArray("Sede").leftJustified(50, ' '));
  // The e-mail starts at 352 + 1 + 20 = 373, after the wider number and a branch grown from 30 to
  // 50.
  EXPECT_EQ(novo.mid(373, 70), QByteArray("tesouraria@clube.pt").leftJustified(70, ' '));
  EXPECT_EQ(c.NibBanco + c.NibBalcao + c.NibConta + c.NibDigitos, QStringLiteral("004502304001234567893"));
  // The NIB ends at 464 and the status takes the last four of the 570 bytes, so these 102 bytes
  // have no older counterpart and must be zeros, not blanks.
  EXPECT_EQ(novo.mid(464, 102), QByteArray(102, '\0'));  // type 0, no BIC, no IBAN
  EXPECT_EQ(c.Sit, 0);
  // A record with code 0 is converted all the same; the status comes along.
  EXPECT_EQ(kRegContaBancaria.decode(novo.mid(570, 570)).CodInt, 0);
  EXPECT_EQ(kRegContaBancaria.decode(novo.mid(1140, 570)).Sit, 2);
  // Once converted, the next load leaves it alone.
  EXPECT_EQ(ActualizarFicheiroContas().estado, ResultadoActualizacaoContas::Actual);
}

// When the folder refuses writes, the conversion must fail with a message naming the live file,
// leave that file's bytes alone and create no counter.
TEST(ActualizacaoContas, AFailedStepLeavesTheLiveFile) {
  TempProgramFolder pasta;
  const QByteArray velho = antigo(1, "1") + antigo(2, "2");
  pasta.write(kBase, velho);
  ResultadoActualizacaoContas r;
  {
    // The guard lives only for the call, so the checks below run after it is gone.
    ReadOnlyFolder soLeitura(pasta.path());
    r = ActualizarFicheiroContas();
  }
  EXPECT_EQ(r.estado, ResultadoActualizacaoContas::Falhou);
  EXPECT_TRUE(r.mensagem.contains(kBase)) << r.mensagem.toStdString();
  EXPECT_FALSE(r.mensagem.contains(QStringLiteral("Foi efectuada")));
  EXPECT_EQ(pasta.read(kBase), velho);
  EXPECT_FALSE(pasta.exists(kCint));
}

}  // namespace actualizacaocontas_test
