// The movement file rewritten from its table: valid rows renumbered, the diary's links
// following, every cell checked before any file changes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "accounts/ficheiros/diario.h"
#include "bank/manutencaomov.h"
#include "platform/counters.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace manutencaomov_test {

using contas::RegDiario;
using contas::kFicheiroDiario;
using contas::kRegDiario;

using namespace banco;
using namespace calvtest;

const QString kHis = QString::fromLatin1(kFicheiroMovBancarios);
const QString kCopia = QString::fromLatin1(kFicheiroCopiaMovBancarios);
const QString kContador = QString::fromLatin1(kFicheiroContadorMovBancarios);
const QString kDiario = QString::fromLatin1(kFicheiroDiario);

// DataMov, CodInt and NDoc carry the starting number, so a record stays recognisable after its
// NReg changes: mov(3, 1) keeps 03-03-2026, 3 and "Chq 3" even once renumbered 2. Numbers 1 to 9
// give a real day of the month.
RegMovBancario mov(double nreg, float sit) {
  RegMovBancario m;
  m.NReg = nreg;
  m.DataMov = QStringLiteral("0%1-03-2026").arg(int(nreg) % 10);
  m.DataValor = QStringLiteral("10-03-2026");
  m.CodInt = qint16(nreg);
  m.Doc = 21;
  m.NDoc = QStringLiteral("Chq %1").arg(nreg);
  m.Deb = 0.1 + 0.2;  // no short decimal form: an unedited cell must keep every bit
  m.Cre = 1234567.891;
  m.sit = sit;
  return m;
}

QByteArray ficheiro(const std::vector<RegMovBancario>& ms) {
  QByteArray b;
  for (const RegMovBancario& m : ms) b += kRegMovBancario.encode(m);
  return b;
}

// Diary records 1.. with these bank links.
QByteArray diario(const std::vector<double>& ligacoes) {
  QByteArray b;
  double n = 0;
  for (double l : ligacoes) {
    RegDiario d;
    d.NumRegisto = ++n;
    d.Data = QStringLiteral("05-03-2026");
    d.Codigo = QStringLiteral("62.1");
    d.Historico = QStringLiteral("Transferência");
    d.Receita = plat::Currency::fromDouble(10);
    // The cash link gets a value of its own, 101 for the first record, so a rewrite that touched
    // the wrong link would show in the byte comparison.
    d.LigacaoCaixa = n + 100;
    d.LigacaoBanco = l;
    b += kRegDiario.encode(d);
  }
  return b;
}

// Records 1, 2 (annulled) and 3; the diary links to each, to none, to a number past the
// file and to a number that is no record number.
const std::vector<RegMovBancario> kTres = {mov(1, 1), mov(2, 2), mov(3, 1)};
const std::vector<double> kLigacoes = {1, 2, 3, 0, 9, 2.5};

// The counter holds 3, the number of the last record, so the three files agree before a rewrite.
// The copy is not written here, which lets a test tell whether the rewrite made it.
void escrever(const TempProgramFolder& pasta) {
  pasta.write(kHis, ficheiro(kTres));
  pasta.write(kDiario, diario(kLigacoes));
  pasta.write(kContador, plat::RegContadorVariant::encode(3));
}

// The text matters because a save reads it back. A float is shown with the digits a float needs,
// so 0.1f gives 0,1 and not the longer tail it has as a double; 1e20 is written out in full, as a
// cell with an exponent is refused.
TEST(ManutencaoMov, CellsShowNumbersThatReadBackExactly) {
  EXPECT_EQ(TextoNumeroCelula(12.5), "12,5");
  EXPECT_EQ(TextoNumeroCelula(-3.0), "-3");
  EXPECT_EQ(TextoNumeroCelula(0.1 + 0.2), "0,30000000000000004");
  EXPECT_EQ(TextoNumeroCelula(1e20), "100000000000000000000");
  EXPECT_EQ(TextoNumeroCelula(1.0f), "1");
  EXPECT_EQ(TextoNumeroCelula(0.1f), "0,1");
  TempProgramFolder pasta;
  pasta.write(kHis, ficheiro({mov(1, 1), mov(0, 1), mov(-4, 2), mov(4, 2)}));
  const std::vector<QStringList> linhas = LerLinhasManutencaoMov();
  ASSERT_EQ(linhas.size(), 2u);  // NReg 0 or less is left out, both states shown
  EXPECT_EQ(linhas[0], (QStringList{"1", "01-03-2026", "10-03-2026", "1", "21", "Chq 1", "0,30000000000000004",
                                    "1234567,891", "1"}));
  EXPECT_EQ(linhas[1].value(8), "2");
  // A missing file is created empty and shows no rows.
  TempProgramFolder vazia;
  // The call names no folder, and pasta is still alive: the file turns up in vazia, so the folder
  // constructed last is the one in use.
  EXPECT_TRUE(LerLinhasManutencaoMov().empty());
  EXPECT_TRUE(vazia.exists(kHis));
}

TEST(ManutencaoMov, RewriteKeepsValidRowsRenumberedAndMovesDiaryLinks) {
  struct Caso {
    const char* nome;
    // Gets the rows as read from kTres, where row i is record i + 1 and column 8 is the state. The
    // annulled row is among them, so a case can restore it by putting 1 there.
    std::function<void(std::vector<QStringList>&)> editar;
    std::vector<RegMovBancario> ficam;  // the records expected, in order, before renumbering
    // In the first case records 1 and 3 stay and become 1 and 2, so links 1, 2, 3, 0, 9 turn into
    // 1, 0, 2, 0, 0: a link to a number that left or was never there is cleared, while 2.5 stays
    // as it was.
    std::vector<double> ligacoes;       // the diary's links after
  } casos[] = {
      {"the annulled one leaves, 3 becomes 2", [](auto&) {}, {kTres[0], kTres[2]}, {1, 0, 2, 0, 0, 2.5}},
      {"2 -> 1 restores it", [](auto& l) { l[1][8] = QStringLiteral("1"); },
       {kTres[0], kTres[1], kTres[2]}, {1, 2, 3, 0, 0, 2.5}},
      {"a deleted row leaves", [](auto& l) { l.erase(l.begin()); }, {kTres[2]}, {0, 0, 1, 0, 0, 2.5}},
      {"everything deleted", [](auto& l) { l.clear(); }, {}, {0, 0, 0, 0, 0, 2.5}},
      {"rows moved: grid order gives the numbers", [](auto& l) { std::swap(l[0], l[2]); },
       {kTres[2], kTres[0]}, {2, 0, 1, 0, 0, 2.5}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TempProgramFolder pasta;
    escrever(pasta);
    std::vector<QStringList> linhas = LerLinhasManutencaoMov();
    c.editar(linhas);
    const ResultadoRegravacaoMov r = RegravarMovimentos(linhas);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_TRUE(r.substituidos);
    std::vector<RegMovBancario> esperado;
    for (const RegMovBancario& m : c.ficam) {
      RegMovBancario n = m;
      // The new number is the place in the new file, taken before the record is added, so the
      // first gets 1. Setting the state matters for kTres[1], which still holds 2 in the table of
      // cases.
      n.NReg = double(esperado.size() + 1);
      n.sit = 1;
      esperado.push_back(n);
    }
    EXPECT_EQ(pasta.read(kHis), ficheiro(esperado));
    // The copy holds the movements from before the rewrite, the annulled one included, whatever
    // the rows became.
    EXPECT_EQ(pasta.read(kCopia), ficheiro(kTres));
    EXPECT_EQ(pasta.read(kDiario), diario(c.ligacoes));
    EXPECT_EQ(r.movimentos, qint32(esperado.size()));
    // The counter follows the new last number: with everything deleted it is 0, no longer the 3
    // that escrever wrote.
    EXPECT_EQ(plat::readCounterVariant(kContador), double(esperado.size()));
    // Nothing set aside or half-written stays in the folder.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
  }
}

// The fields hold values that a trip through cell text could lose: an empty date, accented text, a
// negative code, a signed zero. Bytes are compared because values would not do: -0.0 equals 0.0.
TEST(ManutencaoMov, UneditedValidFileComesBackByteForByte) {
  TempProgramFolder pasta;
  RegMovBancario a = mov(1, 1), b = mov(2, 1);
  a.DataValor.clear();
  a.NDoc = QStringLiteral("Débito ç");
  a.CodInt = -5;
  b.Deb = -0.0;
  b.Doc = 7.5f;
  // The smallest positive double: a cell rounded to a fixed number of decimals would read back as
  // 0.
  b.Cre = std::numeric_limits<double>::denorm_min();
  const QByteArray antes = ficheiro({a, b});
  pasta.write(kHis, antes);
  pasta.write(kDiario, diario({2, 1}));
  ASSERT_TRUE(RegravarMovimentos(LerLinhasManutencaoMov()).ok());
  EXPECT_EQ(pasta.read(kHis), antes);
  EXPECT_EQ(pasta.read(kDiario), diario({2, 1}));
  // No counter was written to this folder, so the 2 can come only from the rewrite.
  EXPECT_EQ(plat::readCounterVariant(kContador), 2);
}

TEST(ManutencaoMov, DatesAreCutAtTenCharacters) {
  TempProgramFolder pasta;
  escrever(pasta);
  std::vector<QStringList> linhas = LerLinhasManutencaoMov();
  linhas[0][1] = QStringLiteral("15-03-20245");
  linhas[0][2] = QStringLiteral("não é data nenhuma");
  ASSERT_TRUE(RegravarMovimentos(linhas).ok());
  const QByteArray f = pasta.read(kHis);
  // NReg takes the first 8 bytes, so the first record has its movement date at 8 and its value
  // date at 18. The typed 15-03-20245 has eleven characters; its first ten make a real date and
  // the row is accepted.
  EXPECT_EQ(f.mid(8, 10), "15-03-2024");
  EXPECT_EQ(f.mid(18, 10), QByteArray("n\xE3o \xE9 data"));  // a value date is not checked
}

// Row 2 is the annulled movement, which a rewrite drops, yet a bad cell in it stops the save too.
// 40000 fails because CodInt is a qint16, which ends at 32767; 0 and 2,5 fail as record numbers.
TEST(ManutencaoMov, AnInvalidCellIsToldAndNothingIsWritten) {
  struct Caso {
    int linha;  // 1-based
    // Counted from 0, unlike linha: it directly indexes both the cells of a row and the titles
    // split from kFormatoManutencaoMov.
    int coluna;
    const char* texto;
  } casos[] = {
      {1, 6, "12,3x"}, {2, 7, ""},          {3, 3, "40000"},      {1, 4, "abc"},
      {2, 8, "um"},    {3, 1, "31-02-2026"}, {1, 1, ""},          {2, 6, "1e5"},
      {3, 0, "0"},     {1, 0, "2,5"},        {3, 6, "1.2.3,4,5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.linha) + "/" + std::to_string(c.coluna) + " " + c.texto);
    TempProgramFolder pasta;
    escrever(pasta);
    std::vector<QStringList> linhas = LerLinhasManutencaoMov();
    linhas[size_t(c.linha - 1)][c.coluna] = QString::fromUtf8(c.texto);
    const ResultadoRegravacaoMov r = RegravarMovimentos(linhas);
    EXPECT_EQ(r.estado, ResultadoRegravacaoMov::CelulaInvalida);
    EXPECT_EQ(r.linha, c.linha);
    EXPECT_EQ(r.coluna, c.coluna);
    EXPECT_FALSE(r.substituidos);
    const QString coluna = QString::fromLatin1(kFormatoManutencaoMov).split('|')[c.coluna];
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Linha %1, coluna \"%2\"").arg(c.linha).arg(coluna)))
        << r.erro.toStdString();
    EXPECT_EQ(pasta.read(kHis), ficheiro(kTres));
    EXPECT_EQ(pasta.read(kDiario), diario(kLigacoes));
    EXPECT_EQ(plat::readCounterVariant(kContador), 3);
    // No copy either: the cells are checked before the first file is made, not merely before the
    // movements are replaced.
    EXPECT_FALSE(pasta.exists(kCopia));
  }
}

TEST(ManutencaoMov, AFailedStepLeavesMovementsAndDiaryAsTheyWere) {
  enum Falha { RenomearMovimentos, RenomearDiario, PastaSoLeitura, ContadorPasta };
  struct Caso {
    const char* nome;
    Falha falha;
    const char* ficheiro;  // named in the message
    bool substituidos;
  } casos[] = {
      {"the movement file's rename", RenomearMovimentos, "BNK_His.Db_", false},
      {"the diary's rename: the movement file goes back", RenomearDiario, "Ziv_His.db_", false},
      {"a read-only folder", PastaSoLeitura, "bnk_his2.db_", false},
      {"the counter cannot be written: nothing changes", ContadorPasta, "BNK_NHis.Db_", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TempProgramFolder pasta;
    escrever(pasta);
    // A folder under the counter's name keeps it from being written. The file has to go first, or
    // mkdir would fail.
    if (c.falha == ContadorPasta) {
      QFile::remove(pasta.file(kContador));
      ASSERT_TRUE(QDir(pasta.path()).mkdir(kContador));
    }
    // Read before a rename or write is made to fail, so the rows are good and the error belongs to
    // the save.
    const std::vector<QStringList> linhas = LerLinhasManutencaoMov();
    ResultadoRegravacaoMov r;
    if (c.falha == RenomearMovimentos || c.falha == RenomearDiario) {
      // Replacements count from 1: the movement file comes first, the diary second. Refusing the
      // second therefore finds the movements already replaced, and they have to be put back. The
      // refusal ends with this block, before the folder is checked.
      FailingReplacement recusa(c.falha == RenomearMovimentos ? 1 : 2);
      r = RegravarMovimentos(linhas);
    } else if (c.falha == PastaSoLeitura) {
      ReadOnlyFolder so(pasta.path());
      r = RegravarMovimentos(linhas);
    } else {
      r = RegravarMovimentos(linhas);
    }
    EXPECT_EQ(r.estado, ResultadoRegravacaoMov::Falhou);
    EXPECT_TRUE(r.erro.contains(QString::fromLatin1(c.ficheiro))) << r.erro.toStdString();
    EXPECT_EQ(r.substituidos, c.substituidos);
    // The counter is a folder in this case, so its value cannot be read as 3 and the count of
    // three files below would not hold.
    if (c.falha == ContadorPasta) {
      EXPECT_EQ(pasta.read(kHis), ficheiro(kTres));
      EXPECT_EQ(pasta.read(kDiario), diario(kLigacoes));
      continue;
    }
    EXPECT_EQ(pasta.read(kHis), ficheiro(kTres));
    EXPECT_EQ(pasta.read(kDiario), diario(kLigacoes));
    EXPECT_EQ(plat::readCounterVariant(kContador), 3);
    // Hidden files are listed as well, so a hidden leftover is counted too. The three expected are
    // the movements, the diary and the counter.
    QStringList ficheiros = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
    ficheiros.removeOne(kCopia);  // the copy may be there: it holds the file as it was
    EXPECT_EQ(ficheiros.size(), 3) << ficheiros.join(' ').toStdString();
    if (pasta.exists(kCopia)) { EXPECT_EQ(pasta.read(kCopia), ficheiro(kTres)); }
  }
}

// A movement file or diary that cannot be opened (too many open files, an I/O error) is no
// empty file: the table says so and offers nothing, and a save changes nothing.
TEST(ManutencaoMov, AFailedOpenIsNoEmptyFile) {
  for (const QString& falha : {kHis, kDiario}) {
    SCOPED_TRACE(falha.toStdString());
    TempProgramFolder pasta;
    escrever(pasta);
    const std::vector<QStringList> linhas = LerLinhasManutencaoMov();
    const auto antes = folderContents(pasta.path());
    // Stays in force until the end of the pass, so both the reading of the table and the save meet
    // it; the good rows and the folder's contents were taken before.
    FailingOpen recusa(falha, EIO);
    QString erro;
    const std::vector<QStringList> lidas = LerLinhasManutencaoMov(&erro);
    // Filling the table does not need the diary, so a diary that cannot be opened leaves the rows
    // whole and the message empty. That failure comes out at the save.
    if (falha == kHis) {
      EXPECT_TRUE(lidas.empty());
      EXPECT_EQ(erro, plat::readFailureText(kHis, QString::fromLocal8Bit(std::strerror(EIO))));
    } else {
      EXPECT_EQ(lidas, linhas);
      EXPECT_EQ(erro, QString());
    }
    const ResultadoRegravacaoMov r = RegravarMovimentos(linhas);
    EXPECT_EQ(r.estado, ResultadoRegravacaoMov::Falhou);
    EXPECT_TRUE(r.erro.contains(falha)) << r.erro.toStdString();
    QStringList sem;
    auto depois = folderContents(pasta.path());
    // The save may have made its copy before it met the failure, so the copy is kept out of the
    // comparison.
    depois.erase(kCopia);
    auto esperado = antes;
    esperado.erase(kCopia);
    EXPECT_EQ(depois, esperado);
  }
}

// Killed at any step, the movements, the diary's links and the counter change together or
// not at all once the start-up has mended the folder.
TEST(ManutencaoMov, KilledAnywhereRenumbersAllOrNothing) {
  TempProgramFolder pasta;
  const int passos = expectAllOrNothing(
      pasta.path(),
      [&] {
        escrever(pasta);
        // A rewrite gives the copy these same bytes, so with it already in place the folders
        // before and after differ only in the movements, the diary and the counter.
        pasta.write(kCopia, ficheiro(kTres));  // the copy of the file as it was, made first
      },
      [&] { RegravarMovimentos(LerLinhasManutencaoMov()); });
  // The 3 matches the files that change together: movements, diary and counter. A rewrite that
  // gains or loses a step breaks this equality.
  EXPECT_EQ(passos, plat::rewriteStepsForTests(3));
}

}  // namespace manutencaomov_test
