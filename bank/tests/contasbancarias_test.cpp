// The accounts' operations: the code a new account takes, the writes and their failures,
// cards and cheque book, the types and the developer operator setting.
#include <gtest/gtest.h>

#include "bank/ficheiros/contasbancarias.h"
#include "platform/counters.h"
#include "platform/definicoes.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace contasbancarias_test {

using namespace banco;
using namespace calvtest;

// Both names do double duty in these tests: they locate the file in the temporary folder, and they
// are searched for in the error texts, which must name the file whose write failed.
const QString kBase = QString::fromLatin1(kFicheiroContasBancarias);
const QString kCint = QString::fromLatin1(kFicheiroContadorContasBancarias);

// Builds an account in memory only. Code 0 stands for an account not yet created, since CriarConta
// assigns the code itself. The account number follows from the code, so code 3 gives "1003".
RegContaBancaria conta(qint16 cod, const QString& titular, float sit = 0) {
  RegContaBancaria c;
  c.CodInt = cod;
  c.NumeroConta = QString::number(1000 + cod);
  c.NomeTitular = titular;
  c.Sit = sit;
  return c;
}

// Replaces the whole accounts file, with the first account in record 1, so callers pass the
// accounts in code order and without gaps. The counter file is left as it was, which lets a test
// set the two at odds.
void escreverContas(const TempProgramFolder& pasta, const std::vector<RegContaBancaria>& contas) {
  QByteArray b;
  for (const RegContaBancaria& c : contas) b += kRegContaBancaria.encode(c);
  pasta.write(kBase, b);
}

TEST(ContasBancarias, CodeOfANewAccount) {
  struct Caso {
    const char* nome;
    std::optional<double> contador;  // nullopt: no counter file
    int contas;                      // records 1..n already in "BNK_Base.db_"
    qint16 esperado;                 // 0: refused
  };
  // The last two cases reach 32767, the largest qint16, once through the counter and once through
  // the file. Either one alone is enough for a refusal, as no higher code fits the field.
  const Caso casos[] = {
      {"no counter, no accounts", std::nullopt, 0, 1},
      {"counter 4 over 4 accounts", 4, 4, 5},
      {"counter below the highest code", 2, 5, 6},
      {"counter above the file", 9, 3, 10},
      {"damaged counter", -7.5, 3, 4},
      {"counter at the limit", 32767, 0, 0},
      {"file at the limit", 0, 32767, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case gets its own folder, so a counter or account left by one case cannot change the
    // code the next one expects.
    TempProgramFolder pasta;
    if (c.contador) {
      ASSERT_TRUE(plat::writeCounterDouble(kCint, *c.contador));
    }
    std::vector<RegContaBancaria> contas;
    // The index is an int because a qint16 can never exceed 32767, and the case with that many
    // accounts would loop without end.
    for (int i = 1; i <= c.contas; ++i) contas.push_back(conta(qint16(i), QStringLiteral("T%1").arg(i)));
    escreverContas(pasta, contas);
    const QByteArray antes = pasta.read(kBase);
    const GravacaoConta g = CriarConta(conta(0, QStringLiteral("Nova")));
    EXPECT_EQ(g.codigo, c.esperado);
    EXPECT_EQ(g.ok, c.esperado > 0);
    // A refusal at the limit carries its own flag besides ok being false, so a caller can tell it
    // from a failed write.
    EXPECT_EQ(g.limite, c.esperado == 0);
    if (c.esperado == 0) {
      EXPECT_EQ(g.erro, TextoLimiteContas());
      EXPECT_EQ(pasta.read(kBase), antes);  // nothing written
      continue;
    }
    // The counter ends on the code just issued, even where it started below the file: from 2 over
    // 5 accounts it goes to 6.
    EXPECT_EQ(LerContadorContas(), c.esperado);
    const std::optional<RegContaBancaria> n = LerConta(c.esperado);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->CodInt, c.esperado);
    EXPECT_EQ(n->NomeTitular, QStringLiteral("Nova"));
    // The accounts before it are untouched.
    EXPECT_EQ(pasta.read(kBase).left(antes.size()), antes);
    // Creating an account also lays down a zeroed card record of 1112 bytes at its code's
    // position. With no length given, mid runs to the end of the file, so the comparison also
    // proves that nothing follows the record. For code 10 it starts at byte 10008.
    EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroCartoes)).mid((c.esperado - 1) * 1112),
              QByteArray(1112, '\0'));
    const RegNumCheques livro = LerLivroCheques(c.esperado);
    EXPECT_EQ(livro.CodInt, c.esperado);
    EXPECT_EQ(livro.PrimeiroCheque, 0);
    EXPECT_EQ(livro.UltimoCheque, 0);
  }
}

TEST(ContasBancarias, TextsAreCutToTheirFieldsAndListsKeepTheActiveOnes) {
  TempProgramFolder pasta;
  const QString sessenta = QString(60, u'M');
  for (const QString& t : {QStringLiteral("Primeira"), sessenta, QStringLiteral("Terceira")})
    ASSERT_TRUE(CriarConta(conta(0, t)).ok);
  EXPECT_EQ(LerConta(2)->NomeTitular, QString(50, u'M'));
  // Three records of 570 bytes each: the 60-letter name was cut to 50 and did not push the third
  // account out of place.
  EXPECT_EQ(pasta.read(kBase).size(), 3 * 570);

  ASSERT_TRUE(AnularConta(2).ok);
  RegContaBancaria c3 = *LerConta(3);
  c3.NomeTitular = QStringLiteral("Mudada");
  c3.Sit = 2;  // a save writes Sit 0 whatever the record held
  ASSERT_TRUE(RegravarConta(c3).ok);
  // An account above the counter is not read by the lists.
  escreverContas(pasta, {*LerConta(1), *LerConta(2), *LerConta(3), conta(4, QStringLiteral("Acima"))});
  // The counter still stands at 3 after three creations. Account 2 is left out because it is
  // annulled and account 4 because it lies above the counter, while account 3 is listed because
  // its save put the status back to 0.
  std::vector<qint16> codigos;
  for (const RegContaBancaria& c : ListarContas()) codigos.push_back(c.CodInt);
  EXPECT_EQ(codigos, (std::vector<qint16>{1, 3}));
  EXPECT_EQ(LerConta(3)->NomeTitular, QStringLiteral("Mudada"));
  EXPECT_EQ(LerConta(2)->Sit, kContaBancariaAnulada);
  // The annulled code is never issued again; the record above the counter is not overwritten.
  EXPECT_EQ(CriarConta(conta(0, QStringLiteral("Quinta"))).codigo, 5);
  // Code 0 belongs to no record, so a save with it is refused; only CriarConta takes an account
  // without a code.
  EXPECT_FALSE(RegravarConta(conta(0, QStringLiteral("Sem código"))).ok);
}

TEST(ContasBancarias, AFailedWriteIsReportedWithTheFile) {
  TempProgramFolder pasta;
  ASSERT_TRUE(CriarConta(conta(0, QStringLiteral("Primeira"))).ok);
  {
    // The folder is read-only just within this block. The account made before it gives the save a
    // real record to fail on, and the checks after the block read the files with normal access
    // restored.
    ReadOnlyFolder so(pasta.path());
    const GravacaoConta g = CriarConta(conta(0, QStringLiteral("Segunda")));
    EXPECT_FALSE(g.ok);
    // A creation writes several files, and the one reported here is the counter, not the accounts
    // file.
    EXPECT_TRUE(g.erro.contains(kCint)) << g.erro.toStdString();
    const GravacaoConta r = RegravarConta(*LerConta(1));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.erro.contains(kBase));
    EXPECT_TRUE(GravarCartoes(1, {}).contains(QLatin1String(kFicheiroCartoes)));
    EXPECT_TRUE(GravarLivroCheques(1, {1, 1, 2}).contains(QLatin1String(kFicheiroLivrosCheques)));
  }
  // The failed creation used up no code and left no half-made account: the counter and the list
  // still show only the first one.
  EXPECT_EQ(LerContadorContas(), 1);
  EXPECT_EQ(ListarContas().size(), 1u);
}

// Neither record sets CodInt; the code passed to GravarCartoes picks the position and is stored in
// the record. The 40 digits of one card number are cut to the field's 31, and account 2 shows none
// of account 1's notes.
TEST(ContasBancarias, CardsAreWrittenWholeForTheirAccount) {
  TempProgramFolder pasta;
  RegCartoesConta a;
  for (int i = 0; i < kCartoesPorConta; ++i) a.ObsCartao[size_t(i)] = QStringLiteral("nota %1").arg(i);
  a.NumeroCartao[3] = QString(40, u'9');
  ASSERT_EQ(GravarCartoes(1, a), QString());
  RegCartoesConta b;
  b.NumeroCartao[0] = QStringLiteral("só o primeiro");
  ASSERT_EQ(GravarCartoes(2, b), QString());
  const RegCartoesConta la = LerCartoes(1), lb = LerCartoes(2);
  EXPECT_EQ(la.CodInt, 1);
  EXPECT_EQ(la.ObsCartao[9], QStringLiteral("nota 9"));
  EXPECT_EQ(la.NumeroCartao[3], QString(31, u'9'));
  EXPECT_EQ(lb.CodInt, 2);
  EXPECT_TRUE(lb.ObsCartao[9].isEmpty());
  EXPECT_EQ(lb.NumeroCartao[0], QStringLiteral("só o primeiro"));
}

// The count is last minus first plus one, both ends included: 1050 - 1001 + 1 = 50. A reversed
// pair is not corrected, so 20 to 10 gives -9, and an empty end gives no count at all.
TEST(ContasBancarias, ChequeBookNumbers) {
  EXPECT_EQ(ContarCheques(QStringLiteral("1001"), QStringLiteral("1050")), 50);
  EXPECT_EQ(ContarCheques(QStringLiteral("1001"), QStringLiteral("1100")), 100);
  EXPECT_EQ(ContarCheques(QStringLiteral("0"), QStringLiteral("0")), 1);
  EXPECT_EQ(ContarCheques(QStringLiteral("20"), QStringLiteral("10")), -9);
  EXPECT_EQ(ContarCheques(QStringLiteral("1001"), QString()), std::nullopt);

  struct Caso {
    const char* primeiro;
    const char* ultimo;
    bool ok;
  };
  // Only whole numbers without a sign pass, though blanks around them and leading zeros are
  // accepted. A decimal comma, a minus sign or an exponent in either box refuses the pair.
  const Caso casos[] = {
      {"1001", "1050", true}, {" 0501 ", "525", true}, {"30", "10", true},  // reversed: kept as typed
      {"", "10", false},      {"10", "", false},       {"10,5", "20", false},
      {"-1", "20", false},    {"1", "-20", false},     {"1e3", "2000", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.primeiro) + " / " + c.ultimo);
    const LivroChequesDoPainel l = LerLivroChequesDoPainel(3, QString::fromUtf8(c.primeiro), QString::fromUtf8(c.ultimo));
    EXPECT_EQ(l.ok, c.ok);
    // An error text is present exactly when the pair is refused.
    EXPECT_EQ(l.erro.isEmpty(), c.ok);
    if (c.ok) {
      EXPECT_EQ(l.livro.CodInt, 3);
    }
  }
  EXPECT_EQ(LerLivroChequesDoPainel(1, QStringLiteral("0501"), QStringLiteral("525")).livro.PrimeiroCheque, 501);
  EXPECT_EQ(TextoNumeroCheque(1001), QStringLiteral("1001"));
  EXPECT_EQ(TextoNumeroCheque(0), QStringLiteral("0"));
  TempProgramFolder pasta;
  // The code 0 in the record is replaced by the account passed, 2, as the next check shows.
  ASSERT_EQ(GravarLivroCheques(2, {0, 1001, 1050}), QString());
  EXPECT_EQ(LerLivroCheques(2).CodInt, 2);
  EXPECT_EQ(LerLivroCheques(2).cheques(), 50);
}

TEST(ContasBancarias, TypesAndTheTypeASaveKeeps) {
  TempProgramFolder pasta;
  QByteArray b;
  // Only types 2, 4 and 21 get a name. Those without one produce no entry, so a position in the
  // list differs from the type code.
  for (qint16 n = 1; n <= 21; ++n)
    b += kRegTipoConta.encode({n, n == 2 || n == 4 || n == 21 ? QStringLiteral("Tipo %1").arg(n) : QString()});
  pasta.write(QString::fromLatin1(kFicheiroTiposConta), b);
  const std::vector<TipoConta> t = LerTiposConta();
  ASSERT_EQ(t.size(), 2u);  // record 21 is past the list
  EXPECT_EQ(t[0].entrada, QStringLiteral("02 - Tipo 2"));
  EXPECT_EQ(t[1].codigo, 4);
  // The index is the place in the list, not the code: type 4 is the second entry, hence 1.
  EXPECT_EQ(IndiceTipoConta(t, 4), 1);
  EXPECT_EQ(IndiceTipoConta(t, 2), 0);
  EXPECT_EQ(IndiceTipoConta(t, 3), -1);  // no entry: none shown, not the previous account's
  EXPECT_EQ(IndiceTipoConta(t, 0), -1);
  // Entry 1 is chosen, so its code 4 replaces the stored type 2.
  EXPECT_EQ(TipoContaAGravar(t, 1, 2), 4);
  EXPECT_EQ(TipoContaAGravar(t, -1, 3), 3);  // nothing chosen keeps the stored type
  // An entry that does not begin with a number yields 0 instead of failing.
  EXPECT_EQ(NumeroDaEntradaTipo(QStringLiteral("xx - y")), 0);
}

// Without a whole record the design colours stand in (never black on black), and the
// reader creates no file.
TEST(ContasBancarias, ColoursWithoutAWholeRecordAreTheDesignColours) {
  TempProgramFolder pasta;
  const QString nomeFicheiro = QString::fromLatin1(kFicheiroCoresBanco);
  // Comparing encoded records checks every colour at once, with no need to name the fields.
  const QByteArray predefinidas = kRegCoresBanco.encode(CoresBancoPredefinidas());
  EXPECT_EQ(kRegCoresBanco.encode(LerCoresBanco()), predefinidas);
  EXPECT_FALSE(pasta.exists(nomeFicheiro));
  for (const int tamanho : {0, 55}) {
    pasta.write(nomeFicheiro, QByteArray(tamanho, '\0'));
    EXPECT_EQ(kRegCoresBanco.encode(LerCoresBanco()), predefinidas) << tamanho;
    EXPECT_EQ(pasta.read(nomeFicheiro).size(), tamanho);
  }
  RegCoresBanco c;
  c.CorNomeListagem = 255;
  c.CorBordaFixo = 65280;
  pasta.write(nomeFicheiro, kRegCoresBanco.encode(c));
  EXPECT_EQ(LerCoresBanco().CorNomeListagem, 255);
  EXPECT_EQ(LerCoresBanco().CorBordaFixo, 65280);
  EXPECT_EQ(LerCoresBanco().CorFundoFixo, 0);  // a stored black stays black
}

TEST(ContasBancarias, DeveloperOperatorSetting) {
  TempProgramFolder pasta;
  const QString legenda = QStringLiteral("  Operador..: Ana Dev");
  EXPECT_EQ(OperadorProgramador(), QString());
  EXPECT_FALSE(EOperadorProgramador(legenda));  // an empty name never matches
  EXPECT_FALSE(EOperadorProgramador(QString()));
  // The setting is written only after the checks for its absence, and in a different letter case
  // from the caption, so the match below proves that case is ignored.
  ASSERT_EQ(plat::gravarDefinicao(QStringLiteral("Operador/Programador"), QStringLiteral("ana DEV")), QString());
  EXPECT_TRUE(EOperadorProgramador(legenda));
  EXPECT_FALSE(EOperadorProgramador(QStringLiteral("  Operador..: Rui")));
}

// Annulling by code writes the status alone: bytes a text round trip would change (the
// zero-byte BIC and IBAN an upgraded file has) stay as they were.
TEST(ContasBancarias, AnnulmentWritesTheStatusAlone) {
  TempProgramFolder pasta;
  ASSERT_TRUE(CriarConta(conta(0, QStringLiteral("Primeira"))).ok);
  QByteArray b = pasta.read(kBase);
  // Bytes 466 to 565 become zeros, right up to the status, which fills the last four bytes of the
  // 570-byte record.
  b.replace(466, 100, QByteArray(100, '\0'));
  pasta.write(kBase, b);
  ASSERT_TRUE(AnularConta(1).ok);
  // These four bytes are 2.0f in little-endian order, the annulled status. The rest of the
  // expected content is what was read before the annulment.
  b.replace(566, 4, QByteArray("\0\0\0\x40", 4));
  EXPECT_EQ(pasta.read(kBase), b);
  EXPECT_FALSE(AnularConta(2).ok);  // past the end: no account
}

}  // namespace contasbancarias_test
