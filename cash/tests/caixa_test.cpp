// The cash book's operations on its files: the rebuild of the totals, the number a user
// names a movement by, the annulment, the diary of a period and the marker removal.
#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <cstring>

#include "bank/ficheiros/marcadores.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixa.h"
#include "cash/tests/caixatestes.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/errosistema.h"

namespace caixa_test {

using namespace banco;
using namespace calvtest;
using namespace caixa;

// Writes the totals as given, without looking at the movements, so a test can start from totals
// that do not match them.
void escreverTotais(const TempProgramFolder& pasta, double ent, double sai) {
  pasta.write(QString::fromLatin1(kFicheiroTotaisCaixa), kRegCaxCcr.encode({ent, sai}));
}

// ---- rebuild of the totals ----

TEST(TotaisCaixa, RebuildTable) {
  // The expected label counts one step more than the whole records in the file: three movements
  // end at 4 of 4, and an empty or absent file at 1 of 1.
  struct Caso {
    const char* nome;
    QByteArray dados;
    bool existe;
    double entradas, saidas;
    const char* texto;  // the progress label at the end
  };
  std::vector<RegCaxHis> dezMil;
  // Added up as plain doubles, ten thousand times 0.1 drifts away from 1000, so the exact
  // comparison below would catch a rebuild that sums that way.
  for (int i = 1; i <= 10000; ++i) dezMil.push_back(mov(i, "01-02-2024", 1, 0.1, 0));
  // Movement 2 carries status 2, annulled, so its 30 must stay out: the money out is 40, not 70.
  const QByteArray tres = ficheiro({mov(1, "01-02-2024", 1, 100, 0), mov(2, "02-02-2024", 2, 0, 30, 2),
                                    mov(3, "03-02-2024", 2, 0, 40)});
  // The record numbered 0 is read and counted in the label, but its 7 and 8 do not reach the
  // totals. The torn tail of 100 bytes is shorter than a record, whose status field alone ends at
  // byte 162, so it adds neither a step nor an amount.
  const Caso casos[] = {
      {"three, one annulled", tres, true, 100, 40, "Registos Indexados.: 4 de 4"},
      {"10,000 x 0,1", ficheiro(dezMil), true, 1000, 0, "Registos Indexados.: 10001 de 10001"},
      {"NReg 0 with Sit 0", ficheiro({mov(1, "01-02-2024", 1, 5, 0), mov(0, "", 0, 7, 8)}), true, 5, 0,
       "Registos Indexados.: 3 de 3"},
      {"both amounts", ficheiro({mov(1, "01-02-2024", 1, 12.5, 2.25)}), true, 12.5, 2.25,
       "Registos Indexados.: 2 de 2"},
      {"a torn tail", tres + QByteArray(100, 'x'), true, 100, 40, "Registos Indexados.: 4 de 4"},
      {"empty file", QByteArray(), true, 0, 0, "Registos Indexados.: 1 de 1"},
      {"no file", QByteArray(), false, 0, 0, "Registos Indexados.: 1 de 1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TempProgramFolder pasta;
    if (c.existe) pasta.write(QString::fromLatin1(kFicheiroCaixa), c.dados);
    // Wrong totals are put there first, so a rebuild that reports success without writing would
    // still show 999.
    escreverTotais(pasta, 999, 999);
    qint64 ultimo = 0, total = 0;
    const ResultadoTotaisCaixa r = ReconstruirTotaisCaixa([&](const ProgressoTotaisCaixa& p) {
      // Progress may repeat a figure but must not go back. The last values are kept to be compared
      // with the label once the rebuild is over.
      EXPECT_GE(p.lidos, ultimo);
      ultimo = p.lidos;
      total = p.total;
    });
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(TextoProgressoTotaisCaixa(r.lidos, r.lidos), QString::fromLatin1(c.texto));
    // The last progress call must already show the finished state, or a window fed by these calls
    // would stop short of the end.
    EXPECT_EQ(TextoProgressoTotaisCaixa(ultimo, total), QString::fromLatin1(c.texto));
    EXPECT_EQ(r.totais.TotalEntradas, c.entradas);  // exact: summed in fixed point
    EXPECT_EQ(r.totais.TotalSaidas, c.saidas);
    // Read back from the file, since the returned totals alone would not prove that they were
    // stored.
    const RegCaxCcr lido = LerTotaisCaixa();
    EXPECT_EQ(lido.TotalEntradas, c.entradas);
    EXPECT_EQ(lido.TotalSaidas, c.saidas);
    EXPECT_EQ(TotaisCaixaDosFicheiros().TotalEntradas, c.entradas);
    EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroCaixa)), c.dados);  // never rewritten
  }
}

// The totals file may hold more than the first record. The rebuild replaces that record in place
// and leaves the bytes after it alone, and a write that fails leaves the earlier totals standing.
TEST(TotaisCaixa, RebuildKeepsOtherRecordsAndReportsAFailedWrite) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroCaixa), ficheiro({mov(1, "01-02-2024", 1, 10, 0)}));
  // Sixteen distinct bytes, as long as the two doubles of the totals, so a shift or a cut would
  // show up in the comparison.
  const QByteArray outro = hex("01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10");
  pasta.write(QString::fromLatin1(kFicheiroTotaisCaixa), kRegCaxCcr.encode({3, 4}) + outro);
  ASSERT_TRUE(ReconstruirTotaisCaixa().ok);
  EXPECT_EQ(pasta.read(QString::fromLatin1(kFicheiroTotaisCaixa)), kRegCaxCcr.encode({10, 0}) + outro);

  // The movements now add up to 20 while the stored total is 10, so the last check can tell an
  // untouched file from a rewritten one.
  pasta.write(QString::fromLatin1(kFicheiroCaixa), ficheiro({mov(1, "01-02-2024", 1, 20, 0)}));
  ResultadoTotaisCaixa r;
  {
    // The block limits the failure to the rebuild; the reads that follow run after it has ended.
    FullDisk cheio(0);
    r = ReconstruirTotaisCaixa();
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.falhaEscrita);
  EXPECT_TRUE(r.erro.contains(QLatin1String(kFicheiroTotaisCaixa)));
  EXPECT_TRUE(r.erro.contains(plat::razaoSistema(EFBIG)));
  EXPECT_EQ(LerTotaisCaixa().TotalEntradas, 10);
}

// ---- the typed number and the annulment ----

TEST(AnulacaoCaixa, OnlyAWholeNumberOfARecordNamesAMovement) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroCaixa),
              ficheiro({mov(1, "01-02-2024", 1, 10, 0), mov(2, "02-02-2024", 2, 0, 5, 2), mov(3, "03-02-2024", 2, 0, 7)}));
  // The file has records 1 to 3, so 0 and 4 fall outside. A refused text gives the number 0, while
  // an annulled movement still gives its own, as 2 does here. Blanks around the number do not
  // matter.
  struct Caso {
    const char* texto;
    EstadoPedidoCaixa estado;
    qint32 numero;
  } casos[] = {
      {"0", EstadoPedidoCaixa::Invalido, 0},   {"4", EstadoPedidoCaixa::Invalido, 0},
      {"", EstadoPedidoCaixa::Invalido, 0},    {"abc", EstadoPedidoCaixa::Invalido, 0},
      {"2,5", EstadoPedidoCaixa::Invalido, 0}, {"-1", EstadoPedidoCaixa::Invalido, 0},
      {"2", EstadoPedidoCaixa::JaAnulado, 2},  {"3", EstadoPedidoCaixa::Valido, 3},
      {" 1 ", EstadoPedidoCaixa::Valido, 1},
  };
  for (const Caso& c : casos) {
    const PedidoCaixa p = LerPedidoCaixa(QString::fromLatin1(c.texto));
    EXPECT_EQ(p.estado, c.estado) << c.texto;
    EXPECT_EQ(p.numero, c.numero) << c.texto;
  }
  // The request brings the record along with the number, so its amounts can be shown without
  // another read.
  EXPECT_EQ(LerPedidoCaixa(QStringLiteral("3")).mov.VSai, 7);
  EXPECT_EQ(TextoTipoAnulacaoCaixa(1), QStringLiteral("Entrada na Caixa"));
  // Kind 3 reads as money out too: of the kinds tried here, 1 alone gives the text for money in.
  EXPECT_EQ(TextoTipoAnulacaoCaixa(3), QStringLiteral("Saida de Caixa"));
  EXPECT_EQ(ValorAnulacaoCaixa(mov(1, "", 2, 0, 7)), 7);
  // The kind picks the amount even where both are filled: kind 1 with 3 in and 7 out gives 3.
  EXPECT_EQ(ValorAnulacaoCaixa(mov(1, "", 1, 3, 7)), 3);
}

// Compares whole files byte by byte, so an annulment that decoded and encoded the record again,
// instead of changing its status alone, would be caught.
TEST(AnulacaoCaixa, AnnulsOnlyAValidRecordAndOnlyItsStatus) {
  TempProgramFolder pasta;
  const QString nome = QString::fromLatin1(kFicheiroCaixa);
  QByteArray dados = ficheiro({mov(1, "01-02-2024", 1, 10, 0), mov(2, "02-02-2024", 2, 0, 5)});
  dados[42 + 99] = '\x01';  // a byte the text decoder would not give back: kept as it was
  pasta.write(nome, dados);
  escreverTotais(pasta, 10, 5);
  const AnulacaoCaixa a = AnularMovimentoCaixa(1);
  ASSERT_TRUE(a.anulado);
  QByteArray esperado = dados;
  // The status of the first record lies at bytes 158 to 161, and these four bytes are 2 as a
  // little-endian single-precision number.
  esperado.replace(158, 4, hex("00 00 00 40"));
  EXPECT_EQ(pasta.read(nome), esperado);
  // Taken out of the totals in the same save, as the rebuild would count them.
  EXPECT_EQ(LerTotaisCaixa().TotalEntradas, 0);
  EXPECT_EQ(LerTotaisCaixa().TotalSaidas, 5);
  EXPECT_EQ(TotaisCaixaDosFicheiros().TotalEntradas, LerTotaisCaixa().TotalEntradas);
  EXPECT_EQ(TotaisCaixaDosFicheiros().TotalSaidas, LerTotaisCaixa().TotalSaidas);
  // Read again at the moment of writing: a second annulment writes nothing.
  const AnulacaoCaixa b = AnularMovimentoCaixa(1);
  EXPECT_FALSE(b.anulado);
  EXPECT_TRUE(b.jaAnulado);
  EXPECT_EQ(pasta.read(nome), esperado);
  // The file has two records: 3 lies past the end and 0 before the first, and both count as
  // missing movements rather than as failures.
  EXPECT_TRUE(AnularMovimentoCaixa(3).inexistente);
  EXPECT_TRUE(AnularMovimentoCaixa(0).inexistente);
  // A failed write says which file and why, and leaves the record valid.
  AnulacaoCaixa c;
  {
    // Movement 2 is still valid here, so the call gets as far as writing instead of stopping at a
    // movement already annulled.
    FullDisk cheio(0);
    c = AnularMovimentoCaixa(2);
  }
  EXPECT_FALSE(c.anulado);
  EXPECT_TRUE(c.falhaEscrita);
  EXPECT_TRUE(c.erro.contains(nome));
  EXPECT_TRUE(c.erro.contains(plat::razaoSistema(EFBIG)));
  EXPECT_EQ(LerMovimentoCaixa(2)->Sit, kCaixaValido);
  EXPECT_EQ(LerTotaisCaixa().TotalSaidas, 5);
  // A file that cannot be opened is a failure with its name, never a missing movement.
  for (const char* f : {kFicheiroCaixa, kFicheiroTotaisCaixa}) {
    // Each of the two files is refused in turn. The movement must stay valid in the second round
    // as well, when the cash file opens and the totals file does not.
    FailingOpen recusa(QString::fromLatin1(f), EMFILE);
    const AnulacaoCaixa d = AnularMovimentoCaixa(2);
    EXPECT_FALSE(d.anulado || d.inexistente);
    EXPECT_EQ(d.erro, plat::readFailureText(QString::fromLatin1(f), QString::fromLocal8Bit(std::strerror(EMFILE))));
  }
  EXPECT_EQ(LerMovimentoCaixa(2)->Sit, kCaixaValido);
  EXPECT_EQ(LerTotaisCaixa().TotalSaidas, 5);
}

// Killed at any step, the movement's status and the totals change together or not at all.
TEST(AnulacaoCaixa, KilledAnywhereAnnulsAllOrNothing) {
  TempProgramFolder pasta;
  expectAllOrNothing(
      pasta.path(),
      [&] {
        // Both files are written anew by the preparation step, so a run does not start from what
        // an interrupted one left behind.
        pasta.write(QString::fromLatin1(kFicheiroCaixa), ficheiro({mov(1, "01-02-2024", 1, 10, 0)}));
        escreverTotais(pasta, 10, 0);
      },
      [] { AnularMovimentoCaixa(1); });
}

// Follows the totals through annulments from both sides: a movement may be taken out of them once,
// whichever side comes first.
TEST(AnulacaoCaixa, TheDiaryLinkAnnulsAndSubtractsOnce) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroCaixa),
              ficheiro({mov(1, "01-02-2024", 1, 10, 1), mov(0, "", 0, 0, 0), mov(3, "03-02-2024", 2, 0, 5)}));
  // These totals are deliberately not the sums of the records. The expected figures can then come
  // only from subtracting: 50 less 5 is 45, whereas a recount would give other numbers.
  escreverTotais(pasta, 100, 50);
  // The cash book's own annulment first takes it out of the totals; the diary's then finds
  // it annulled and takes nothing out again.
  ASSERT_TRUE(AnularMovimentoCaixa(3).anulado);
  EXPECT_EQ(LerTotaisCaixa().TotalSaidas, 45);
  AnulacaoLigadaCaixa l = AnularMovimentoCaixaLigado(3);
  // Finding the movement already annulled is a success with nothing done: ok is true while caixa
  // and totais are false.
  EXPECT_TRUE(l.ok);
  EXPECT_FALSE(l.caixa);
  EXPECT_FALSE(l.totais);
  EXPECT_EQ(LerTotaisCaixa().TotalSaidas, 45);
  l = AnularMovimentoCaixaLigado(1);
  // Both amounts of the movement leave the totals: 100 less 10 is 90, and 45 less 1 is 44.
  EXPECT_TRUE(l.caixa && l.totais);
  EXPECT_EQ(LerTotaisCaixa().TotalEntradas, 90);
  EXPECT_EQ(LerTotaisCaixa().TotalSaidas, 44);
  l = AnularMovimentoCaixaLigado(1);
  EXPECT_FALSE(l.caixa);
  EXPECT_EQ(LerTotaisCaixa().TotalEntradas, 90);
  // A link to a record that holds no movement of that number touches nothing.
  EXPECT_FALSE(AnularMovimentoCaixaLigado(2).caixa);
  EXPECT_EQ(LerMovimentoCaixa(2)->Sit, kCaixaValido);
  // The totals cannot be written: reported with the file, and the movement stays valid.
  pasta.write(QString::fromLatin1(kFicheiroCaixa), ficheiro({mov(1, "01-02-2024", 1, 10, 1)}));
  QFile::remove(pasta.file(QString::fromLatin1(kFicheiroTotaisCaixa)));
  // A folder under the name of the totals file cannot be opened for writing as a file, which gives
  // EISDIR.
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QString::fromLatin1(kFicheiroTotaisCaixa)));
  l = AnularMovimentoCaixaLigado(1);
  EXPECT_FALSE(l.ok);
  EXPECT_FALSE(l.caixa);
  EXPECT_EQ(LerMovimentoCaixa(1)->Sit, kCaixaValido);
  EXPECT_TRUE(l.erro.contains(QLatin1String(kFicheiroTotaisCaixa)));
  EXPECT_TRUE(l.erro.contains(plat::razaoSistema(EISDIR)));
}

// ---- dates ----

TEST(DatasCaixa, SerialTextsComparedAsText) {
  // A date becomes its count of days from 30-12-1899, written as text. Day 0 gives an empty text
  // and earlier days are negative, while a text that is no real date, such as 31-02-2024, comes
  // back unchanged.
  EXPECT_EQ(TextoSerialData(QStringLiteral("05-03-2024")), QStringLiteral("45356"));
  EXPECT_EQ(TextoSerialData(QStringLiteral("01-01-1920")), QStringLiteral("7306"));
  EXPECT_EQ(TextoSerialData(QStringLiteral("30-12-1899")), QString());  // serial 0
  EXPECT_EQ(TextoSerialData(QStringLiteral("29-12-1899")), QStringLiteral("-1"));
  EXPECT_EQ(TextoSerialData(QStringLiteral("abc")), QStringLiteral("abc"));
  EXPECT_EQ(TextoSerialData(QStringLiteral("31-02-2024")), QStringLiteral("31-02-2024"));
  // Texts compare character by character, so the first one often decides: "7306" comes after
  // "43905" because 7 is above 4, letters come after digits, and the minus sign before them.
  struct Caso {
    const char *a, *b;
    int sinal;
  } casos[] = {
      {"05-03-2024", "05-03-2024", 0},  {"04-03-2024", "05-03-2024", -1},
      {"5-3-2024", "05-03-2024", 0},    {"01-01-1920", "15-03-2020", 1},  // 7306 > 43905 as text
      {"abc", "05-03-2024", 1},         {"00-00-0000", "05-03-2024", -1},  // "0" < "4"
      {"01-01-0100", "05-03-2024", -1},  // "-657434": no lower bound
  };
  for (const Caso& c : casos) {
    const int r = CompararDatasCaixa(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
    // Only the sign of the comparison is agreed on, so its result is brought down to -1, 0 or 1
    // first.
    EXPECT_EQ((r > 0) - (r < 0), c.sinal) << c.a << " " << c.b;
  }
}

// ---- the diary of a period ----

TEST(DiarioCaixa, QueryTable) {
  // The comments beside the records give their part in the cases below. Movement 4 has a date
  // inside March but is annulled, so no case lists it, and neither does any list the record
  // numbered 0.
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroCaixa),
              ficheiro({
                  mov(1, "10-03-2024", 1, 100, 0),     // 1
                  mov(2, "01-03-2024", 2, 0, 30),      // 2: first bound
                  mov(3, "31-03-2024", 2, 0, 20),      // 3: last bound
                  mov(4, "15-03-2024", 1, 50, 0, 2),   // annulled
                  mov(5, "29-02-2024", 1, 70, 0),      // the day before
                  mov(6, "01-04-2024", 1, 80, 0),      // the day after
                  mov(7, "10-03-2024", 1, 12.5, 2.5),  // both amounts
                  mov(8, "01-01-1920", 1, 9, 0),       // 7306 > any 5-digit serial as text
                  mov(0, "", 0, 0, 0),                 // an empty record by number
              }));
  // The bounds are compared as serial texts, March 2024 being "45352" to "45382", but the rows
  // found are sorted by the value of the date. Movements 1 and 7 share a day and keep the order of
  // the file. A range of kinds that runs backwards, 2 to 1, lists nothing.
  struct Caso {
    const char* nome;
    const char *desde, *ate;
    int de, a;
    std::vector<qint32> registos;  // in listed order
  } casos[] = {
      {"bounds inclusive, sorted by date", "01-03-2024", "31-03-2024", 1, 2, {2, 1, 7, 3}},
      {"Desde after Ate", "31-03-2024", "01-03-2024", 1, 2, {}},
      {"kinds 1-1", "01-03-2024", "31-03-2024", 1, 1, {1, 7}},
      {"kinds 2-1", "01-03-2024", "31-03-2024", 2, 1, {}},
      {"the same day", "10-03-2024", "10-03-2024", 1, 2, {1, 7}},
      // "zzz" is above every serial text; 7306 sorts first by its value.
      {"a bound that is no date", "01-03-2024", "zzz", 1, 2, {8, 2, 1, 7, 3, 6}},
      {"1920 to 2024: 7306 > 45657 as text", "01-01-1920", "31-12-2024", 1, 2, {}},
      {"a 1920 period lists 1920", "01-01-1920", "31-12-1920", 1, 2, {8}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ConsultaDiarioCaixa q;
    q.desde = QString::fromLatin1(c.desde);
    q.ate = QString::fromLatin1(c.ate);
    q.movDe = c.de;
    q.movAte = c.a;
    std::vector<qint32> r;
    const DiarioCaixa d = ConsultarDiarioCaixa(q);
    for (const LinhaDiarioCaixa& l : d.linhas) r.push_back(l.registo);
    EXPECT_EQ(r, c.registos);
  }
}

// The balance belongs to the order of the rows and not to the file: here the file begins with the
// latest movement, which must come last.
TEST(DiarioCaixa, RunningBalanceFollowsTheSortedOrder) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroCaixa),
              ficheiro({mov(1, "20-03-2024", 2, 0, 40), mov(2, "01-03-2024", 1, 100, 0),
                        mov(3, "10-03-2024", 1, 12.5, 2.5), mov(4, "10-03-2024", 2, 0, 0.105)}));
  ConsultaDiarioCaixa q{QStringLiteral("01-03-2024"), QStringLiteral("31-03-2024"), 1, 2};
  DiarioCaixa d = ConsultarDiarioCaixa(q);
  // A reference to the rows inside d, so reversing l below changes the diary that the balance is
  // then worked out for.
  auto& l = d.linhas;
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].registo, 2);
  EXPECT_EQ(d.Serial(l[0]), QStringLiteral("45352"));
  EXPECT_EQ(l[0].saldo, 100);
  // Movement 3 has both amounts and both count: 100 plus 12.5 less 2.5 is 110.
  EXPECT_EQ(l[1].saldo, 110);
  EXPECT_EQ(l[2].saldo, 109.89);  // 0,105 shows as 0,11 and counts so
  EXPECT_EQ(l[3].registo, 1);
  EXPECT_EQ(l[3].saldo, 69.89);
  // After another order the balance is worked out again in that order.
  std::reverse(l.begin(), l.end());
  RecalcularSaldosCaixa(d);
  // Reversed, the list starts with the 40 paid out, so the balance begins at -40. The last row
  // still ends at 69.89, as the same amounts have been added.
  EXPECT_EQ(l[0].saldo, -40);
  EXPECT_EQ(l[3].saldo, 69.89);
  OrdenarDiarioCaixa(d);
  // Sorting and working out the balances are separate steps, and the second must follow the first,
  // or the rows would show balances from their former order.
  RecalcularSaldosCaixa(d);
  EXPECT_EQ(l[0].registo, 2);
  EXPECT_EQ(NomeMovimentoCaixa(1), QStringLiteral("Entrada de Caixa"));
  EXPECT_EQ(NomeMovimentoCaixa(2), QStringLiteral("Saida de Caixa"));
}

// The cells of each row as the grid shows them, made from the values kept: the stored
// texts without their trailing blanks and zeros (and the document and description without
// their leading blanks), cp1252 letters as they are, the amounts as shown.
TEST(DiarioCaixa, RowsAsTheGridShowsThem) {
  TempProgramFolder pasta;
  // A record with these bytes at offset..offset + width (zeros after them).
  const auto campo = [](QByteArray r, int offset, int largura, const QByteArray& bytes) {
    std::memset(r.data() + offset, 0, size_t(largura));
    std::memcpy(r.data() + offset, bytes.constData(), size_t(bytes.size()));
    return r;
  };
  // The document is the 20 bytes at offset 22, here with blanks on both sides of its text.
  QByteArray r1 = campo(kRegCaxHis.encode(mov(7, "05-03-2024", 1, 1234.5, 0)), 22, 20, "  D 7  ");
  // The length is passed because the text holds zero bytes, where a plain C string would end. In
  // cp1252, E9 is é and 80 is the euro sign; the mix of blanks and zeros after them has to go as a
  // whole.
  r1 = campo(r1, 42, 100, QByteArray("Caf\xE9 \x80  \0 \0\0\0\0\0\0\0\0   ", 22));
  // Both texts fill their fields to the last byte, so no blank or zero marks their end and the
  // width alone must stop the reading.
  const QByteArray r2 = campo(campo(kRegCaxHis.encode(mov(8, "06-03-2024", 2, 0, 0.105)), 22, 20,
                                    "ABCDEFGHIJKLMNOPQRST"),
                              42, 100, QByteArray(100, 'h'));
  // The long run of blanks stands between letters and must survive; just those after the C are
  // cut.
  const QByteArray r3 = campo(kRegCaxHis.encode(mov(9, "06-03-2024", 2, 0, 3)), 42, 100,
                              QByteArray("Ab") + QByteArray(14, ' ') + "C        ");
  pasta.write(QString::fromLatin1(kFicheiroCaixa), r1 + r2 + r3);
  const DiarioCaixa d = ConsultarDiarioCaixa({QStringLiteral("01-03-2024"), QStringLiteral("31-03-2024"), 1, 2});
  const QString h100(100, u'h');
  // The balance goes down by the amounts as shown: 1234.50 less 0.11 is 1234.39, and less 3 is
  // 1231.39. The last cell holds the serial text of the date.
  const DiarioCaixa::Celulas esperado[] = {
      {"7", "05-03-2024", "Entrada de Caixa", "D 7", "Café €", "1.234,50", "0,00", "1.234,50", "45356"},
      {"8", "06-03-2024", "Saida de Caixa", "ABCDEFGHIJKLMNOPQRST", h100, "0,00", "0,11", "1.234,39", "45357"},
      {"9", "06-03-2024", "Saida de Caixa", "D9", "Ab              C", "0,00", "3,00", "1.231,39", "45357"},
  };
  ASSERT_EQ(d.size(), std::size(esperado));
  for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(d[i], esperado[i]) << i;
  EXPECT_EQ(d.Data(d.linhas[0]), QStringLiteral("05-03-2024"));
  // The stored document keeps its leading blanks here and loses the trailing ones; the cell of the
  // grid above has lost both.
  EXPECT_EQ(d.NDoc(d.linhas[0]), QStringLiteral("  D 7"));
  // Past the last row: empty cells.
  plat::LinhaGrelha fora;
  // Asking for the row just past the end still gives a row with the full number of columns, so a
  // grid can draw it without checking first.
  d.Linha(d.size(), fora);
  EXPECT_EQ(fora.celulas(), kColunasDiarioCaixa);
  EXPECT_TRUE(fora.texto().isEmpty());
}

// ---- the marker ----

TEST(MarcadoresCaixa, RemovedFromBothFilesThroughARewrite) {
  // Covers both files in one call, with a damaged end on the cash file that must outlive the
  // rewrite.
  TempProgramFolder pasta;
  const QString cx = QString::fromLatin1(kFicheiroCaixa), bk = QString::fromLatin1(kFicheiroMovBancarios);
  // The first description has the marker twice. Both go and the blanks around them stay, hence the
  // leading blank in " Quota de Maio".
  pasta.write(cx, ficheiro({mov(1, "01-02-2024", 1, 10, 0, 0, "--> Quota -->de Maio"),
                            mov(2, "01-02-2024", 1, 10, 0, 0, "Sem marca")}) +
                      QByteArray("torn"));
  RegMovBancario b;
  b.NReg = 1;
  b.NDoc = QStringLiteral("-->CH 12");
  b.sit = 1;
  pasta.write(bk, kRegMovBancario.encode(b));
  const ResultadoMarcadores r = RemoverMarcadores();
  ASSERT_TRUE(r.ok) << r.erro.toStdString();
  // Records are counted, not markers: the description with two of them counts as 1, and the record
  // without any is left out.
  EXPECT_EQ(r.caixaAlterados, 1);
  EXPECT_EQ(r.bancoAlterados, 1);
  EXPECT_EQ(LerMovimentoCaixa(1)->Historico, QStringLiteral(" Quota de Maio"));
  EXPECT_EQ(LerMovimentoCaixa(2)->Historico, QStringLiteral("Sem marca"));
  EXPECT_FALSE(pasta.read(cx).contains("-->"));
  EXPECT_TRUE(pasta.read(cx).endsWith("torn"));
  EXPECT_EQ(kRegMovBancario.decode(pasta.read(bk)).NDoc, QStringLiteral("CH 12"));
  EXPECT_FALSE(pasta.read(bk).contains("-->"));
  // Only the two files in the folder: the temporary files are gone.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 2);
}

// Compares complete files with freshly encoded records, so leftovers of the old text behind the
// shortened one would show.
TEST(MarcadoresCaixa, EachRewrittenRecordIsTheRecordWrittenWithoutTheMarker) {
  TempProgramFolder pasta;
  const QString cx = QString::fromLatin1(kFicheiroCaixa), bk = QString::fromLatin1(kFicheiroMovBancarios);
  pasta.write(cx, ficheiro({mov(1, "01-02-2024", 1, 10, 0, 0, "-->A"), mov(2, "01-02-2024", 1, 10, 0, 0, "B")}));
  RegMovBancario b1, b2;
  b1.NReg = 1;
  // One marker inside the text and one at its end: "CH-->12-->" closes up to "CH12".
  b1.NDoc = QStringLiteral("CH-->12-->");
  b1.Deb = 5;
  b2.NReg = 2;
  // A blank splits the sign, so this is not the marker and the text must stay.
  b2.NDoc = QStringLiteral("-- >");
  b2.sit = 1;
  // The extra byte is no whole record. It has to come back unchanged at the end of the file.
  pasta.write(bk, kRegMovBancario.encode(b1) + kRegMovBancario.encode(b2) + QByteArray("x"));
  ASSERT_TRUE(RemoverMarcadores().ok);
  EXPECT_EQ(pasta.read(cx), ficheiro({mov(1, "01-02-2024", 1, 10, 0, 0, "A"), mov(2, "01-02-2024", 1, 10, 0, 0, "B")}));
  b1.NDoc = QStringLiteral("CH12");
  EXPECT_EQ(pasta.read(bk), kRegMovBancario.encode(b1) + kRegMovBancario.encode(b2) + QByteArray("x"));
}

TEST(MarcadoresCaixa, AFailedRewriteKeepsTheFileAndSaysWhy) {
  TempProgramFolder pasta;
  const QString cx = QString::fromLatin1(kFicheiroCaixa);
  // The marker is in the text on purpose: with nothing to remove, the test could pass without a
  // rewrite being tried.
  const QByteArray antes = ficheiro({mov(1, "01-02-2024", 1, 10, 0, 0, "A-->B")});
  pasta.write(cx, antes);
  ResultadoMarcadores r;
  {
    FullDisk cheio(10);
    r = RemoverMarcadores();
  }
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erro.contains(cx));
  EXPECT_TRUE(r.erro.contains(plat::razaoSistema(EFBIG)));
  // The file must still hold the marker: a rewrite that fails halfway may not leave a shortened or
  // partly changed file in its place.
  EXPECT_EQ(pasta.read(cx), antes);
}

}  // namespace caixa_test
