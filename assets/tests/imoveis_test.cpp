// The asset and location files byte for byte, their writers against a failing disk, the
// location texts and the depreciation rule with the card's preview.
#include <gtest/gtest.h>

#include "assets/ficheiros/imoveis.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace imoveis_test {

using namespace imobilizado;
using namespace calvtest;

// Builds the expected bytes of one asset record by hand, apart from the codec under test, so a
// changed width or field order in kRegImovel shows up as a mismatch.
QByteArray registoImovel(qint32 n, const char* descricao, const char* data, qint16 vida, double valor, qint16 local,
                         double quantidade, double preco, float estado) {
  // Field order and widths are the file format: 4 + 100 + 10 + 2 + 8 + 2 + 8 + 8 + 4 = 146 bytes.
  // The state comes last, at offset 142, which the write-off test relies on.
  return i32(n) + text(QString::fromUtf8(descricao), 100) + text(QString::fromLatin1(data), 10) + i16(vida) +
         f64(valor) + i16(local) + f64(quantidade) + f64(preco) + f32(estado);
}

TEST(Imoveis, RegistosByteAByte) {
  const QByteArray bytes = registoImovel(3, "Mesa de ténis", "15-03-2019", 8, 450.5, 2, 2, 225.25, 1.0f);
  ASSERT_EQ(bytes.size(), 146);
  const RegImovel r = kRegImovel.decode(bytes);
  EXPECT_EQ(r.Numero, 3);
  EXPECT_EQ(r.Descricao, QStringLiteral("Mesa de ténis"));
  EXPECT_EQ(r.DataAquisicao, QStringLiteral("15-03-2019"));
  EXPECT_EQ(r.Duracao, 8);
  EXPECT_EQ(r.Valor, 450.5);
  EXPECT_EQ(r.Local, 2);
  EXPECT_EQ(r.Quantidade, 2);
  EXPECT_EQ(r.PrecoUnitario, 225.25);
  EXPECT_EQ(r.Estado, EstadoActivo);
  // Encoding the decoded record must give the same bytes back, including the fill of the
  // fixed-width texts that decoding strips.
  EXPECT_EQ(kRegImovel.encode(r), bytes);

  // A location is 4 + 100 + 4 = 108 bytes. The closing float has no check of its own; only the
  // round trip below covers it.
  const QByteArray local = i32(4) + text(QStringLiteral("Armazém"), 100) + f32(1.0f);
  ASSERT_EQ(local.size(), 108);
  const RegLocalImovel l = kRegLocalImovel.decode(local);
  EXPECT_EQ(l.Numero, 4);
  EXPECT_EQ(l.Nome, QStringLiteral("Armazém"));
  EXPECT_EQ(kRegLocalImovel.encode(l), local);
}

TEST(Imoveis, TextoLocalELeitura) {
  // The number is padded to at least two digits and the name loses its trailing blanks; 100 keeps
  // all three digits.
  EXPECT_EQ(TextoLocal(7, QStringLiteral("Armazém   ")), QStringLiteral("07 - Armazém"));
  EXPECT_EQ(TextoLocal(12, QStringLiteral("Sala")), QStringLiteral("12 - Sala"));
  EXPECT_EQ(TextoLocal(100, QStringLiteral("Bar")), QStringLiteral("100 - Bar"));
  // Read back by the whole number, not its first two digits.
  for (qint32 n : {7, 12, 100}) EXPECT_EQ(CodigoLocal(TextoLocal(n, QStringLiteral("X"))), n);
  // A text with no leading number reads as 0, which is no location's number, since numbering
  // starts at 1.
  EXPECT_EQ(CodigoLocal(QString()), 0);
  EXPECT_EQ(CodigoLocal(QStringLiteral("Sede")), 0);
  // What is left begins right after the hyphen, so its space stays, whatever the number of digits
  // before it.
  EXPECT_EQ(RestoTextoLocal(QStringLiteral("07 - Sala")), QStringLiteral(" Sala"));
  EXPECT_EQ(RestoTextoLocal(QStringLiteral("100 - Sala")), QStringLiteral(" Sala"));
}

TEST(Imoveis, LocaisGravadosLidosERenomeados) {
  TempProgramFolder pasta;
  QString erro;
  EXPECT_TRUE(LerLocais().locais.empty());
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroLocais)));  // reading creates nothing
  // Code 0 appends and returns the new number; any other code used here rewrites that record in
  // place.
  EXPECT_EQ(GravarLocal(0, QStringLiteral("Sede"), &erro), 1);
  EXPECT_EQ(GravarLocal(0, QStringLiteral("Bar  "), &erro), 2);
  // 200 characters go into a 100-character field: the save succeeds and the list below shows the
  // name cut to 100.
  EXPECT_EQ(GravarLocal(0, QString(200, u'x'), &erro), 3);
  const qint64 tamanho = pasta.read(QString::fromLatin1(kFicheiroLocais)).size();
  EXPECT_EQ(GravarLocal(2, QStringLiteral("Bar novo"), &erro), 2);
  // An unchanged size shows that the rename overwrote record 2 rather than adding a fourth.
  EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroLocais)).size(), tamanho);
  const Locais l = LerLocais();
  ASSERT_TRUE(l.erro.isEmpty());
  ASSERT_EQ(l.locais.size(), 3u);
  EXPECT_EQ(TextosLocais(l.locais),
            QStringList({QStringLiteral("01 - Sede"), QStringLiteral("02 - Bar novo"), QStringLiteral("03 - ") + QString(100, u'x')}));
}

TEST(Imoveis, EscritaFalhadaDeixaOFicheiro) {
  TempProgramFolder pasta;
  QString erro;
  ASSERT_EQ(GravarLocal(0, QStringLiteral("Sede"), &erro), 1);
  RegImovel r;
  r.Descricao = QStringLiteral("Baliza");
  ASSERT_EQ(AcrescentarImovel(r, &erro), 1);
  // Both files are kept as they stand before the failures, to be compared byte for byte at the
  // end.
  const QByteArray locais = pasta.read(QString::fromLatin1(kFicheiroLocais));
  const QByteArray imoveis = pasta.read(QString::fromLatin1(kFicheiroImoveis));
  {
    // The limit lets an append start but not finish: the asset file holds 146 bytes, the limit is
    // 156 and a second record needs 292. The location file would grow from 108 to 216, so it fails
    // too.
    FullDisk cheio(imoveis.size() + 10);
    // 0 means failure here, as real numbers start at 1.
    EXPECT_EQ(AcrescentarImovel(r, &erro), 0);
    EXPECT_TRUE(erro.contains(QString::fromLatin1(kFicheiroImoveis))) << erro.toStdString();
    EXPECT_EQ(GravarLocal(0, QStringLiteral("Bar"), &erro), 0);
    EXPECT_FALSE(erro.isEmpty());
  }
  {
    ReadOnlyFolder protegida(pasta.path());
    // Asset 1 exists and is in use, so only the write can fail; that is why a message is expected,
    // unlike the refusals in the next test.
    EXPECT_FALSE(AbaterImovel(1, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(RegravarImovel(1, r, &erro));
    EXPECT_FALSE(erro.isEmpty());
  }
  // A failed append must leave no partial record behind, or later records would be read out of
  // step.
  EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroLocais)), locais);
  EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroImoveis)), imoveis);
}

TEST(Imoveis, AcrescentarRegravarEAbater) {
  TempProgramFolder pasta;
  QString erro;
  QByteArray sete;
  for (int n = 1; n <= 7; ++n) sete += registoImovel(n, "Cadeira", "01-01-2020", 5, 10, 1, 1, 10, 1.0f);
  pasta.write(QString::fromLatin1(kFicheiroImoveis), sete);
  RegImovel novo;
  // The number and state given here must be ignored: appending assigns the next position, 8, and
  // marks the asset active.
  novo.Numero = 99;
  novo.Estado = 0;
  EXPECT_EQ(AcrescentarImovel(novo, &erro), 8);
  RegImovel lido;
  ASSERT_TRUE(LerImovel(8, lido, &erro));
  EXPECT_EQ(lido.Numero, 8);
  EXPECT_EQ(lido.Estado, EstadoActivo);
  EXPECT_FALSE(LerImovel(9, lido, &erro));

  // Writing off changes the state alone, and only of an asset in use.
  ASSERT_TRUE(AbaterImovel(3, &erro));
  ASSERT_TRUE(LerImovel(3, lido, &erro));
  EXPECT_EQ(lido.Estado, EstadoAbatido);
  // Record 3 starts at 2 * 146 = 292, and its first 142 bytes are everything before the state.
  EXPECT_EQ(kRegImovel.encode(lido).left(142), sete.mid(2 * 146, 142));
  // Taken after the write-off, so the refused calls below can be shown to write nothing.
  const QByteArray antes = pasta.read(QString::fromLatin1(kFicheiroImoveis));
  struct Caso {
    qint32 n;
    const char* porque;
  } casos[] = {{3, "já abatido"}, {9, "depois do fim"}, {0, "zero"}, {-1, "negativo"}};
  for (const Caso& c : casos) {
    EXPECT_FALSE(AbaterImovel(c.n, &erro)) << c.porque;
    // False with an empty message means there was nothing to write off; false with a message means
    // the disk operation failed.
    EXPECT_TRUE(erro.isEmpty()) << c.porque;
  }
  // Rewriting past the end is refused and does not append.
  EXPECT_FALSE(RegravarImovel(9, novo, &erro));
  EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroImoveis)), antes);

  // A card's save makes the asset active again under its own number.
  novo.Descricao = QStringLiteral("Cadeira nova");
  // novo still carries number 99 and state 0, so both must come from the save itself.
  ASSERT_TRUE(RegravarImovel(3, novo, &erro));
  ASSERT_TRUE(LerImovel(3, lido, &erro));
  EXPECT_EQ(lido.Numero, 3);
  EXPECT_EQ(lido.Estado, EstadoActivo);
  EXPECT_EQ(LerImoveis().imoveis.size(), 8u);
}

TEST(Imoveis, RegraAmortizacao) {
  struct Caso {
    double valor;
    int vida;
    const char* data;
    QDate referencia;
    // Age is the difference between calendar years, not full years elapsed: 31-12-2021 to
    // 01-01-2022 counts 1. A future year gives a negative age and an unreadable date gives 0.
    int idade;
    // The yearly amount is rounded to cents, and 0 when the life is 0. The accumulated one is
    // yearly times age until the age exceeds the life, then the whole value: 100 over 3 years
    // gives 99.99 at age 3 and 100 at age 4.
    double anual, acumulada, actual;
  } casos[] = {
      {1000, 4, "10-06-2020", {2022, 3, 1}, 2, 250, 500, 500},
      {100, 3, "01-01-2019", {2022, 1, 1}, 3, 33.33, 99.99, 0.01},
      {100, 3, "01-01-2018", {2022, 1, 1}, 4, 33.33, 100, 0},
      {100, 0, "01-01-2022", {2022, 5, 5}, 0, 0, 0, 100},
      {100, 0, "01-01-2021", {2022, 5, 5}, 1, 0, 100, 0},
      {100, 10, "01-01-2023", {2022, 5, 5}, -1, 10, -10, 110},
      {100, 10, "31-12-2021", {2022, 1, 1}, 1, 10, 10, 90},
      {100, 10, "sem data", {2022, 1, 1}, 0, 10, 0, 100},
  };
  for (const Caso& c : casos) {
    const Amortizacao a = RegraAmortizacao(c.valor, c.vida, QString::fromLatin1(c.data), c.referencia);
    EXPECT_EQ(a.idade, c.idade) << c.data;
    EXPECT_DOUBLE_EQ(a.anual, c.anual) << c.data;
    EXPECT_DOUBLE_EQ(a.acumulada, c.acumulada) << c.data;
    EXPECT_DOUBLE_EQ(a.actual, c.actual) << c.data;
  }
}

TEST(Imoveis, PrevisaoDaFicha) {
  // A fixed day keeps the ages below the same whenever the test runs.
  const QDate hoje(2026, 12, 17);
  // Five years on there is no end-of-life rule: the current value goes negative.
  PrevisaoAmortizacao p = PreverAmortizacao(QStringLiteral("100,00"), QStringLiteral("3"), QStringLiteral("17-12-2021"),
                                            hoje, QStringLiteral("0,00"));
  EXPECT_TRUE(p.anualCalculado);
  EXPECT_DOUBLE_EQ(p.anual, 33.33);
  // 2026 - 2021 = 5 years, and 100 - 5 * 33.33 = -66.65; RegraAmortizacao would stop at 0 here.
  EXPECT_DOUBLE_EQ(p.actual, -66.65);
  // Life 0 keeps the yearly figure shown and computes the value from it.
  p = PreverAmortizacao(QStringLiteral("1.000,00"), QStringLiteral("0"), QStringLiteral("17-12-2022"), hoje,
                        QStringLiteral("100,00"));
  EXPECT_FALSE(p.anualCalculado);
  EXPECT_DOUBLE_EQ(p.anual, 100);
  EXPECT_TRUE(p.actualCalculado);
  // Four years at the 100 already shown: 1000 - 400 = 600.
  EXPECT_DOUBLE_EQ(p.actual, 600);
  // A date that is no date counts age 0; a value that is no number computes nothing.
  p = PreverAmortizacao(QStringLiteral("1.000,00"), QStringLiteral("10"), QStringLiteral("31-02"), hoje, {});
  EXPECT_DOUBLE_EQ(p.actual, 1000);
  p = PreverAmortizacao(QStringLiteral("abc"), QStringLiteral("10"), QStringLiteral("17-12-2022"), hoje,
                        QStringLiteral("5,00"));
  // Both flags stay false, so the caller can tell that neither figure is a result.
  EXPECT_FALSE(p.anualCalculado);
  EXPECT_FALSE(p.actualCalculado);
}

}  // namespace imoveis_test
