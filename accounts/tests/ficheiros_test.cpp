/*
 * Pins the fixed-width records of the chart of accounts and the diary to exact bytes, then runs
 * the functions that create, find, delete and renumber them on files in a temporary program
 * folder. An account's internal number is also its position in the chart and balance files, so the
 * tests read records by offset and compare whole files. Failures are provoked by damaged counters
 * and refused opens, and the files must come out unharmed.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "platform/counters.h"
#include "platform/recordfile.h"
#include "platform/testsupport/writefailure.h"
#include "platform/testsupport/testsupport.h"

namespace ficheiros_test {

using namespace contas;

using namespace calvtest;

TEST(FicheirosPlano, LayoutsAgainstHandWrittenBytes) {
  // The record is 8 + 12 + 50 + 4 = 74 bytes: a little-endian double, two texts padded with blanks
  // and a float. "Á" takes the single byte C1, so "Água" needs 46 blanks to fill its 50.
  RegConta c;
  c.CodInt = 3;
  c.Codigo = QStringLiteral("6211");
  c.Designacao = QString::fromUtf8("Água");
  c.Sit = 2;
  const QByteArray conta = hex("00 00 00 00 00 00 08 40") + QByteArray("6211        ") + hex("C1") +
                           QByteArray("gua") + QByteArray(46, ' ') + hex("00 00 00 40");
  ASSERT_EQ(conta.size(), 74);
  EXPECT_EQ(kRegConta.encode(c), conta);
  EXPECT_EQ(kRegConta.decode(conta).Designacao, QString::fromUtf8("Água"));

  // Amounts are 64-bit little-endian integers and the year a 16-bit one: 2024 is 07E8, stored as
  // E8 07. Four amounts and the year make 34 bytes.
  RegSaldoConta s;
  s.ReceitasGerais = plat::Currency::fromRaw(1);
  s.DespesasGerais = plat::Currency::fromRaw(-1);
  s.ReceitasAno = plat::Currency::fromRaw(0x0102030405060708);
  s.Ano = 2024;
  const QByteArray saldo = hex("01 00 00 00 00 00 00 00 | FF FF FF FF FF FF FF FF | 08 07 06 05 04 03 02 01 |"
                               "00 00 00 00 00 00 00 00 | E8 07");
  EXPECT_EQ(kRegSaldoConta.encode(s), saldo);
  EXPECT_EQ(kRegSaldoConta.decode(saldo).DespesasGerais.raw, -1);

  // The fields add up to 143 bytes, with the state float last, at offset 139. A raw amount counts
  // ten-thousandths, so 25 is 250000, or 03D090 in hexadecimal, stored as 90 D0 03.
  RegDiario m;
  m.NumRegisto = 1;
  m.Data = QStringLiteral("05-03-2024");
  m.CodInt = 2;
  m.Codigo = QStringLiteral("611");
  m.TipoDocumento = 1;
  m.NumDocumento = QStringLiteral("R12");
  m.Receita = plat::Currency::fromRaw(250000);  // 25
  m.Despesa = plat::Currency::fromRaw(1);
  m.Historico = QStringLiteral("Quota");
  m.LigacaoCaixa = 7;
  m.LigacaoBanco = 0;
  m.Estado = 2;
  const QByteArray mov = hex("00 00 00 00 00 00 F0 3F") + QByteArray("05-03-2024") + hex("00 00 00 00 00 00 00 40") +
                         QByteArray("611         ") + hex("00 00 80 3F") + QByteArray("R12            ") +
                         hex("90 D0 03 00 00 00 00 00 | 01 00 00 00 00 00 00 00") + QByteArray("Quota") +
                         QByteArray(45, ' ') + hex("00 00 00 00 00 00 1C 40 | 00 00 00 00 00 00 00 00 | 00 00 00 40");
  ASSERT_EQ(mov.size(), 143);
  EXPECT_EQ(kRegDiario.encode(m), mov);
  const RegDiario back = kRegDiario.decode(mov);
  EXPECT_EQ(back.Receita.raw, 250000);
  EXPECT_TRUE(back.anulado());

  RegDocumento d;
  d.Numero = 3;
  d.Descricao = QStringLiteral("Recibo");
  EXPECT_EQ(kRegDocumento.encode(d), hex("03 00") + QByteArray("Recibo") + QByteArray(34, ' '));
}

TEST(FicheirosPlano, NewNumbersCounterFormsAndZeroBalanceOfTheYear) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 6, 1);
  EXPECT_EQ(CriarConta(QStringLiteral("1"), QStringLiteral("Receitas")), 1.0);
  // The first two bytes tell the form of the number that follows: 02 is a 16-bit integer, here 1.
  // The file stays 128 bytes long whatever the form.
  EXPECT_EQ(pasta.read("ZIVBaseInt.db_").left(4), hex("02 00 01 00"));
  EXPECT_EQ(pasta.read("ZIVBaseInt.db_").size(), 128);
  // A new account also gets a balance record, all zeros but for the year, which comes from the
  // fixed clock.
  EXPECT_EQ(pasta.read("ZIV_CCR.db_"), QByteArray(32, '\0') + hex("E8 07"));
  EXPECT_EQ(pasta.read("ZIV_Base.db_").size(), 74);

  // FF 7F is 32767, the largest signed 16-bit value. The next number needs the 32-bit form, tag
  // 03, and its balance record goes to position 32768, which stretches the file to that many
  // records.
  pasta.write("ZIVBaseInt.db_", hex("02 00 FF 7F") + QByteArray(124, '\0'));
  EXPECT_EQ(NovoCodInt(), 32768.0);
  EXPECT_EQ(pasta.read("ZIVBaseInt.db_").left(6), hex("03 00 00 80 00 00"));
  EXPECT_EQ(pasta.read("ZIV_CCR.db_").size(), 32768 * 34);
}

// A lost, zero or low counter once made a new account overwrite record 1.
TEST(FicheirosPlano, ANewAccountNeverOverwritesALiveOneWhateverTheCounter) {
  // Two accounts are on file in each case, so the next free number is 3 whether the counter is
  // absent, too low or absurdly high. A number taken from the counter alone would land on a live
  // record or far past the end.
  struct Caso {
    const char* nome;
    std::optional<QByteArray> contador;
  } casos[] = {
      {"lost", std::nullopt},
      {"zero", plat::RegContadorVariant::encode(0)},
      {"low", plat::RegContadorVariant::encode(1)},
      {"damaged", plat::RegContadorVariant::encode(5e8)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TempProgramFolder pasta;
    FixedClock relogio(2024, 6, 1);
    ASSERT_EQ(CriarConta(QStringLiteral("6"), QStringLiteral("Despesas")), 1.0);
    ASSERT_EQ(CriarConta(QStringLiteral("7"), QStringLiteral("Receitas")), 2.0);
    // The counter left by the two creations is removed first, so the case without a value really
    // runs with no counter file.
    QFile::remove(pasta.file("ZIVBaseInt.db_"));
    if (c.contador) pasta.write("ZIVBaseInt.db_", *c.contador);
    QString erro;
    EXPECT_EQ(CriarConta(QStringLiteral("8"), QStringLiteral("Outras"), &erro), 3.0);
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(LerConta(1).Designacao, "Despesas");
    EXPECT_EQ(LerConta(2).Designacao, "Receitas");
    EXPECT_EQ(LerConta(3).Designacao, "Outras");
    EXPECT_EQ(UltimoCodInt(), 3.0);
  }
}

// A new account whose counter or chart cannot be read is told as a read of that file, not as
// a write, and nothing is saved.
TEST(FicheirosPlano, ACounterThatCannotBeReadIsNoFailedWrite) {
  const QString eio = QString::fromLocal8Bit(std::strerror(EIO));
  for (const char* f : {kFicheiroContadorContas, kFicheiroContas}) {
    SCOPED_TRACE(f);
    TempProgramFolder pasta;
    FixedClock relogio(2024, 6, 1);
    ASSERT_EQ(CriarConta(QStringLiteral("6"), QStringLiteral("Despesas")), 1.0);
    // A snapshot of the whole folder also catches a half-done creation, such as a counter moved on
    // or a balance record added before the chart was found unreadable.
    const auto antes = folderContents(pasta.path());
    QString erro;
    {
      // The refusal lasts only for this block; the comparison below has to open the same file
      // again.
      FailingOpen recusa(QString::fromLatin1(f), EIO);
      EXPECT_EQ(CriarConta(QStringLiteral("7"), QStringLiteral("Receitas"), &erro), 0.0);
    }
    EXPECT_EQ(erro, plat::readFailureText(QString::fromLatin1(f), eio));
    EXPECT_EQ(folderContents(pasta.path()), antes);
  }
}

TEST(FicheirosPlano, DeleteKeepsRecordAndCodeAndSavingReactivates) {
  TempProgramFolder pasta;
  FixedClock relogio(2024, 6, 1);
  ASSERT_EQ(CriarConta(QStringLiteral("1"), QStringLiteral("Receitas")), 1.0);
  ASSERT_EQ(CriarConta(QStringLiteral("11"), QStringLiteral("Quotas")), 2.0);
  // Codes are stored with twelve characters, so the thirteenth digit is lost on saving. The search
  // cuts its argument the same way and therefore still finds the account.
  ASSERT_EQ(CriarConta(QStringLiteral("1234567890123"), QStringLiteral("Longa")), 3.0);
  EXPECT_EQ(LerConta(3).Codigo, QStringLiteral("123456789012"));
  EXPECT_EQ(ProcurarConta(QStringLiteral("1234567890123"))->CodInt, 3.0);  // found as stored

  ASSERT_TRUE(EliminarConta(2));
  // Record 2 starts at byte 74 and its state lies 8 + 12 + 50 = 70 bytes further on. Deleting only
  // sets that float to 2; the record keeps its place, which its number depends on.
  EXPECT_EQ(pasta.read("ZIV_Base.db_").mid(74 + 70, 4), hex("00 00 00 40"));
  EXPECT_EQ(LerContas(true).size(), 2u);
  EXPECT_EQ(LerContas(false).size(), 3u);
  // The search also returns deleted accounts, which lets a code be taken up again under its old
  // number instead of getting a second record.
  const auto achada = ProcurarConta(QStringLiteral("11"));
  ASSERT_TRUE(achada);
  EXPECT_EQ(achada->CodInt, 2.0);
  EXPECT_FALSE(ProcurarConta(QStringLiteral("011")));
  EXPECT_FALSE(EliminarConta(9));  // no account there
  EXPECT_FALSE(EliminarConta(2.5));

  ASSERT_TRUE(GravarConta(achada->CodInt, QStringLiteral("11"), QStringLiteral("Quotas de sócios")));
  EXPECT_TRUE(LerConta(2).activa());
  EXPECT_EQ(LerConta(2).Designacao, QString::fromUtf8("Quotas de sócios"));
  EXPECT_EQ(UltimoCodInt(), 3.0);
}

TEST(FicheirosDiario, StatusChangeKeepsEveryOtherByteAndTypeListsArePositional) {
  TempProgramFolder pasta;
  RegDiario m;
  m.NumRegisto = 1;
  m.Codigo = QStringLiteral("61");
  QByteArray bytes = kRegDiario.encode(m);
  // Byte 100 lies inside the history text, bytes 73 to 122, where the encoder pads with blanks.
  // Decoding and encoding the whole record again would lose it, so only the four state bytes may
  // be written.
  bytes[100] = '\0';  // a byte the encoder would never write must survive the rewrite
  pasta.write("Ziv_His.db_", bytes);
  ASSERT_TRUE(MudarEstadoMovimento(1, kMovimentoAnulado));
  QByteArray esperado = bytes;
  esperado.replace(139, 4, hex("00 00 00 40"));
  EXPECT_EQ(pasta.read("Ziv_His.db_"), esperado);
  EXPECT_FALSE(MudarEstadoMovimento(2, kMovimentoValido));  // past the end
  EXPECT_EQ(pasta.read("Ziv_His.db_").size(), 143);

  // The record numbered 0 is left out of the list but keeps its place in the file. "Factura" is
  // thus at list position 1, which maps to type 2, while the description of type 2 is read from
  // the second record, "Esquecido".
  RegDocumento a{1, QStringLiteral("Recibo")}, zero{0, QStringLiteral("Esquecido")}, c{3, QStringLiteral("Factura")};
  pasta.write("Ziv_Dscr.db_", kRegDocumento.encode(a) + kRegDocumento.encode(zero) + kRegDocumento.encode(c));
  const QStringList lista = ListaTiposDocumento();
  EXPECT_EQ(lista, (QStringList{QStringLiteral("Recibo"), QStringLiteral("Factura")}));
  EXPECT_EQ(TipoDaPosicao(1), 2);  // shifted, as the lists work
  EXPECT_EQ(PosicaoDoTipo(2, int(lista.size())), 1);
  EXPECT_EQ(PosicaoDoTipo(0, int(lista.size())), -1);
  EXPECT_EQ(PosicaoDoTipo(3, int(lista.size())), -1);
  EXPECT_EQ(DescricaoTipoDocumento(2), QStringLiteral("Esquecido"));
  EXPECT_EQ(ContadorDiario(), 0.0);  // missing counter
}

// After the bank movements are renumbered, each link follows its movement or becomes 0; a
// link naming no movement stays, and no other byte changes.
TEST(FicheirosDiario, BankLinksFollowTheRenumberedMovements) {
  const std::vector<double> antes = {1, 2, 3, 0, 9, 2.5, -1};
  const std::vector<double> depois = {1, 0, 2, 0, 5, 2.5, -1};
  // Builds a diary whose cash links, 101 and up, differ from every bank link, so a change made in
  // the wrong field shows in the comparison.
  const auto ficheiro = [](const std::vector<double>& ligacoes) {
    QByteArray b;
    double n = 0;
    for (double l : ligacoes) {
      RegDiario d;
      d.NumRegisto = ++n;
      d.Data = QStringLiteral("01-04-2026");
      d.Historico = QStringLiteral("Mov %1").arg(n);
      d.LigacaoCaixa = n + 100;
      d.LigacaoBanco = l;
      b += kRegDiario.encode(d);
    }
    return b;
  };
  // The map sends 1 to 1, 3 to 2 and 9 to 5; link 2 is missing from it and becomes 0. Three links
  // change, as 1 keeps its value and is not counted. The two odd bytes at the end form no full
  // record and must stay.
  QByteArray diario = ficheiro(antes) + QByteArray("\x01\x02");
  EXPECT_EQ(RenumerarLigacoesBanco(diario, {{1, 1}, {3, 2}, {9, 5}}), 3);
  EXPECT_EQ(diario, ficheiro(depois) + QByteArray("\x01\x02"));
  QByteArray vazio;
  EXPECT_EQ(RenumerarLigacoesBanco(vazio, {{1, 2}}), 0);
  EXPECT_TRUE(vazio.isEmpty());
}

}  // namespace ficheiros_test
