// The movement kinds and account types files: the ranges read and written, the kinds in
// use, and the colours' save; checked against hand-written bytes.
#include <gtest/gtest.h>

#include "bank/ficheiros/parametrosbanco.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace parametrosbanco_test {

using namespace banco;
using namespace calvtest;

// One record by hand: the 16-bit number, then the text blank-padded to `largura`.
QByteArray registo(qint16 n, const QByteArray& texto, int largura) {
  QByteArray b;
  b.append(char(n & 0xFF)).append(char((n >> 8) & 0xFF));
  b += texto.left(largura);
  b += QByteArray(largura - qMin<qsizetype>(texto.size(), largura), ' ');
  return b;
}

// The credit kinds saved into a file that does not exist: records 1 to 20 zero bytes,
// 21 to 40 written whole, blank ones too. Reading creates nothing. Both ranges read at
// once are the two read apart, whatever the file holds.
TEST(ParametrosBanco, CreditKindsIntoAnEmptyFile) {
  TempProgramFolder pasta;
  const QString nome = QString::fromLatin1(kFicheiroDescrMovimentos);
  const auto ambasComoApart = [] {
    const DescricoesMovimento d = LerDescricoesMovimento();
    EXPECT_EQ(d.debitos, LerFaixaParametros(FaixaParametros::Debitos));
    EXPECT_EQ(d.creditos, LerFaixaParametros(FaixaParametros::Creditos));
  };
  EXPECT_EQ(LerFaixaParametros(FaixaParametros::Creditos), DescricoesFaixa{});
  ambasComoApart();
  EXPECT_FALSE(pasta.exists(nome));
  DescricoesFaixa t;
  t[0] = QStringLiteral("Pagamento com Cheque");
  t[19] = QStringLiteral("Último");
  ASSERT_EQ(GravarFaixaParametros(FaixaParametros::Creditos, t), QString());
  QByteArray esperado(20 * 32, '\0');
  for (qint16 n = 21; n <= 40; ++n)
    esperado += registo(n, n == 21 ? QByteArray("Pagamento com Cheque") : n == 40 ? QByteArray("\xDAltimo") : QByteArray(), 30);
  EXPECT_EQ(pasta.read(nome), esperado);
  EXPECT_EQ(LerFaixaParametros(FaixaParametros::Creditos), t);
  EXPECT_EQ(LerFaixaParametros(FaixaParametros::Debitos), DescricoesFaixa{});
  // The debit kinds then fill records 1 to 20 and leave the credit kinds alone.
  DescricoesFaixa d;
  d[2] = QStringLiteral("Juros Creditados  ");
  ASSERT_EQ(GravarFaixaParametros(FaixaParametros::Debitos, d), QString());
  EXPECT_EQ(pasta.read(nome).mid(2 * 32, 32), registo(3, "Juros Creditados", 30));
  EXPECT_EQ(pasta.read(nome).mid(20 * 32), esperado.mid(20 * 32));
  EXPECT_EQ(LerFaixaParametros(FaixaParametros::Debitos)[2], QStringLiteral("Juros Creditados"));
  ambasComoApart();
  // Cut in the middle of the credit kinds: those past the end read empty.
  pasta.write(nome, pasta.read(nome).left(20 * 32 + 5 * 32 + 7));
  ASSERT_EQ(LerDescricoesMovimento().creditos[0], QStringLiteral("Pagamento com Cheque"));
  ambasComoApart();
}

// Texts are cut at the range's width: 30 for the kinds, 50 for the account types.
TEST(ParametrosBanco, DescriptionsAreCutAtTheirWidth) {
  const struct {
    FaixaParametros faixa;
    const char* ficheiro;
    int comprimento, primeiro, largura;
  } casos[] = {{FaixaParametros::Debitos, kFicheiroDescrMovimentos, 32, 1, 30},
               {FaixaParametros::Creditos, kFicheiroDescrMovimentos, 32, 21, 30},
               {FaixaParametros::TiposConta, kFicheiroTiposConta, 52, 1, 50}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ficheiro);
    TempProgramFolder pasta;
    const DefinicaoFaixa d = DefinicaoDaFaixa(c.faixa);
    EXPECT_EQ(QString::fromLatin1(d.ficheiro), QString::fromLatin1(c.ficheiro));
    EXPECT_EQ(d.comprimento, c.comprimento);
    EXPECT_EQ(d.primeiro, c.primeiro);
    DescricoesFaixa t;
    const QByteArray longo = QByteArray("ABCDEFGHIJ").repeated(6);  // 60 characters
    t[4] = QString::fromLatin1(longo.left(c.largura + 1));
    ASSERT_EQ(GravarFaixaParametros(c.faixa, t), QString());
    const QByteArray b = pasta.read(QString::fromLatin1(c.ficheiro));
    ASSERT_EQ(b.size(), qsizetype(c.primeiro - 1 + 20) * c.comprimento);
    EXPECT_EQ(b.mid(qsizetype(c.primeiro - 1 + 4) * c.comprimento, c.comprimento),
              registo(qint16(c.primeiro + 4), longo, c.largura));
    EXPECT_EQ(LerFaixaParametros(c.faixa)[4], QString::fromLatin1(longo.left(c.largura)));
  }
}

// A write that fails says which file and why.
TEST(ParametrosBanco, AFailedWriteIsTold) {
  TempProgramFolder pasta;
  DescricoesFaixa t;
  t[0] = QStringLiteral("Conta à ordem");
  QString erro;
  {
    FullDisk cheio(0);
    erro = GravarFaixaParametros(FaixaParametros::TiposConta, t);
  }
  EXPECT_TRUE(erro.contains(QString::fromLatin1(kFicheiroTiposConta))) << erro.toStdString();
  EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroTiposConta)).size(), 0);
  {
    FullDisk cheio(0);
    erro = GravarCoresBanco(RegCoresBanco{});
  }
  EXPECT_TRUE(erro.contains(QString::fromLatin1(kFicheiroCoresBanco))) << erro.toStdString();
}

// The kinds in use, debit ones first, blank ones left out.
TEST(ParametrosBanco, KindsInUse) {
  TempProgramFolder pasta;
  EXPECT_TRUE(ListarTiposMovimento().empty());
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroDescrMovimentos)));
  DescricoesFaixa d, c;
  d[0] = QStringLiteral("Depósito em Numerário");
  d[2] = QStringLiteral("   ");
  c[1] = QStringLiteral("Transferência Emitida");
  ASSERT_EQ(GravarFaixaParametros(FaixaParametros::Creditos, c), QString());
  ASSERT_EQ(GravarFaixaParametros(FaixaParametros::Debitos, d), QString());
  const std::vector<TipoMovimento> k = ListarTiposMovimento();
  ASSERT_EQ(k.size(), 2u);
  EXPECT_EQ(k[0].entrada, QStringLiteral("01-D-Depósito em Numerário"));
  EXPECT_TRUE(k[0].debito());
  EXPECT_EQ(k[1].codigo, 22);
  EXPECT_EQ(k[1].entrada, QStringLiteral("22-C-Transferência Emitida"));
  EXPECT_FALSE(k[1].debito());
}

}  // namespace parametrosbanco_test
