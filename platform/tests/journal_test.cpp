#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errosistema.h"
#include "platform/ficheiroestado.h"
#include "platform/jointsave.h"
#include "platform/listagempasta.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/resumo.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace journal_test {

using namespace calvtest;

QByteArray bytesDe(char c, int n) { return QByteArray(n, c); }

// A joint rewrite killed after any of its steps is finished or dropped at the next start:
// the folder holds the old set or the new one, with no journal and no temporary left.
TEST(Journal, KilledAtEveryStepLeavesOldOrNewSet) {
  TempProgramFolder pasta;
  const std::vector<plat::FileRewrite> novos = {
      {"bnk_his.db_", bytesDe('A', 138)}, {"ZIV_HIS.db_", bytesDe('B', 286)}, {"Novo.db_", "novo"}};
  const int passos = expectAllOrNothing(
      pasta.path(),
      [&] {
        pasta.write("BNK_His.Db_", bytesDe('a', 207));
        pasta.write("Ziv_His.db_", bytesDe('b', 286));
      },
      [&] { plat::rewriteFiles(novos); });
  EXPECT_EQ(passos, plat::rewriteStepsForTests(novos.size()));
}

// A name that is not UTF-8 (a Latin-1 byte, kept as it is on disk) is told by its letter.
TEST(Journal, TheStartTellsANameThatIsNotUtf8ByItsLetter) {
  TempProgramFolder pasta;
  const QString latino = plat::nomeDoSistema(QByteArrayLiteral("Recibo\xe9.db_"));
  pasta.write("A.db_", "velho a");
  plat::stopRewriteAfterStepForTests(3);
  EXPECT_FALSE(plat::rewriteFiles({{"A.db_", "novo a"}, {latino, "novo b"}}));
  const QString texto = plat::recoverInterruptedRewrite().message();
  EXPECT_TRUE(texto.contains(QStringLiteral("Recibo\u00e9.db_"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QChar(0xEFE9))) << texto.toStdString();
}

TEST(Journal, StartUpTellsWhatItMendedOnce) {
  TempProgramFolder pasta;
  pasta.write("A.db_", "velho a");
  pasta.write("B.db_", "velho b");
  // Stopped right after the journal: finished at the start.
  plat::stopRewriteAfterStepForTests(3);
  EXPECT_FALSE(plat::rewriteFiles({{"A.db_", "novo a"}, {"B.db_", "novo b"}}));
  EXPECT_TRUE(pasta.exists(plat::kJournalName));
  // Another joint save waits until the mending is done.
  EXPECT_FALSE(plat::rewriteFiles({{"A.db_", "x"}, {"C.db_", "y"}}));
  plat::Recovery r = plat::recoverInterruptedRewrite();
  EXPECT_EQ(r.finished, (QStringList{"A.db_", "B.db_"}));
  EXPECT_EQ(r.message(), QStringLiteral("Uma gravação foi interrompida e foi agora concluída: A.db_, B.db_."));
  EXPECT_EQ(pasta.read("A.db_"), "novo a");
  EXPECT_EQ(pasta.read("B.db_"), "novo b");
  EXPECT_EQ(plat::recoverInterruptedRewrite().message(), QString());

  // A damaged journal that no longer says what it saved is set aside; the file its
  // leftover temporary was written for may be mixed, so joint saves of it wait until the
  // user confirms it, and the temporaries stay for a person to look at this once.
  pasta.write(plat::kJournalName, "CALVENOR-GRAVACAO 1\nQQ");
  pasta.write(".A.db_.Xy12Z9", "orfao");
  r = plat::recoverInterruptedRewrite();
  EXPECT_FALSE(r.refused.isEmpty());
  EXPECT_TRUE(r.refusedAs.startsWith(".Gravacao-recusada-")) << r.refusedAs.toStdString();
  EXPECT_TRUE(r.message().contains(r.refusedAs));
  EXPECT_TRUE(r.message().contains("\"A.db_\" podem ter parte")) << r.message().toStdString();
  EXPECT_FALSE(r.message().contains("Nenhum ficheiro foi alterado")) << r.message().toStdString();
  EXPECT_EQ(r.temporariesRemoved, 0);
  EXPECT_FALSE(pasta.exists(plat::kJournalName));
  EXPECT_EQ(pasta.read("A.db_"), "novo a");
  EXPECT_EQ(pasta.read(r.refusedAs), "CALVENOR-GRAVACAO 1\nQQ");
  EXPECT_EQ(plat::filesThatMayBeMixed(), QStringList{"A.db_"});
  QString erro;
  EXPECT_FALSE(plat::rewriteFiles({{"a.DB_", "outra a"}, {"B.db_", "outra b"}}, &erro));
  EXPECT_TRUE(erro.contains("\"A.db_\"")) << erro.toStdString();
  EXPECT_EQ(pasta.read("A.db_"), "novo a");
  EXPECT_TRUE(plat::rewriteFiles({{"B.db_", "so b"}, {"C.db_", "c"}}));  // other files go on
  EXPECT_EQ(plat::confirmMixedFiles(), QString());
  EXPECT_TRUE(plat::filesThatMayBeMixed().isEmpty());
  EXPECT_TRUE(plat::rewriteFiles({{"A.db_", "outra a"}, {"B.db_", "outra b"}}));
  // The next start removes the orphan; the journal set aside stays.
  r = plat::recoverInterruptedRewrite();
  EXPECT_EQ(r.temporariesRemoved, 1);
  EXPECT_EQ(r.message(), QString());
  EXPECT_EQ(folderContents(pasta.path()).size(), 4u);
}

// Temporaries of the program's own saves go at the start; other hidden files stay.
TEST(Journal, StartUpRemovesOnlyOwnTemporaries) {
  TempProgramFolder pasta;
  const char* orfaos[] = {".EntCcr.db_.a1B2c3", ".BNK_His.Db_.ZZZZZZo", ".BNK_His.Db_.ZZZZZZn", ".restauro-q1w2e3"};
  for (const char* n : orfaos) pasta.write(n, "x");
  pasta.write(".config", "fica");
  pasta.write("EntCcr.db_", "fica");
  const plat::Recovery r = plat::recoverInterruptedRewrite();
  EXPECT_EQ(r.temporariesRemoved, 4);
  EXPECT_EQ(r.message(), QString());
  EXPECT_EQ(folderContents(pasta.path()),
            (std::map<QString, QByteArray>{{".config", "fica"}, {"EntCcr.db_", "fica"}}));
}

// Record changes to several files: reads see the changes, commit writes them all together,
// and a file that cannot be opened stops the save with its name and reason.
TEST(Journal, JointSaveOfRecords) {
  TempProgramFolder pasta;
  pasta.write("L.db_", bytesDe('l', 10) + "tor");  // two whole records and a torn tail
  plat::JointSave s;
  EXPECT_EQ(s.nextRecord("l.DB_", 5), 3);
  EXPECT_TRUE(s.writeRaw("L.db_", 5, 3, "12345"));
  EXPECT_EQ(s.nextRecord("L.db_", 5), 4);
  EXPECT_EQ(s.readRaw("L.db_", 5, 3), "12345");
  EXPECT_EQ(s.readRaw("L.db_", 5, 9), QByteArray(5, '\0'));
  EXPECT_TRUE(s.writeRaw("N.db_", 4, 2, "ab"));
  EXPECT_EQ(pasta.read("L.db_"), bytesDe('l', 10) + "tor");  // nothing written before the commit
  EXPECT_EQ(s.commit(), QString());
  EXPECT_EQ(pasta.read("L.db_"), bytesDe('l', 10) + "12345");
  EXPECT_EQ(pasta.read("N.db_"), QByteArray(4, '\0') + "ab" + QByteArray(2, '\0'));

  for (const int err : {EMFILE, EIO}) {
    FailingOpen falha("l.db_", err);
    plat::JointSave t;
    EXPECT_TRUE(t.writeRaw("N.db_", 4, 1, "zz"));
    EXPECT_EQ(t.nextRecord("L.db_", 5), 0);
    EXPECT_FALSE(t.writeRaw("N.db_", 4, 1, "yy"));
    EXPECT_EQ(t.commit(), plat::readFailureText("L.db_", QString::fromLocal8Bit(std::strerror(err))));
    EXPECT_EQ(pasta.read("N.db_").left(2), QByteArray(2, '\0'));
  }
}

const auto sha1 = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex(); };

// A journal of the version before (absolute paths, SHA-1 digests) naming files of this very
// folder is still finished at the start.
TEST(Journal, AnEarlierVersionsJournalIsFinished) {
  TempProgramFolder pasta;
  pasta.write("A.db_", "velho a");
  pasta.write(".A.db_.Ab12Cd", "novo a");
  pasta.write("B.db_", "novo b");  // already put in before the kill
  QByteArray j = "CALVENOR-GRAVACAO 1\n";
  for (const char* n : {"A", "B"}) {
    const QByteArray alvo = QFile::encodeName(pasta.file(QStringLiteral("%1.db_").arg(n)));
    const QByteArray temp = QFile::encodeName(pasta.file(QStringLiteral(".%1.db_.%2").arg(n, *n == 'A' ? "Ab12Cd" : "Ef34Gh")));
    const QByteArray novo = QByteArray("novo ") + char(*n + 32);
    j += alvo.toBase64() + ' ' + temp.toBase64() + ' ' + QByteArray::number(novo.size()) + ' ' + sha1(novo) + '\n';
  }
  j += "FIM " + sha1(j) + '\n';
  pasta.write(plat::kJournalName, j);
  const plat::Recovery r = plat::recoverInterruptedRewrite();
  EXPECT_EQ(r.finished, (QStringList{"A.db_", "B.db_"}));
  EXPECT_TRUE(r.failed.isEmpty());
  EXPECT_EQ(folderContents(pasta.path()), (std::map<QString, QByteArray>{{"A.db_", "novo a"}, {"B.db_", "novo b"}}));
}

// A recovery that cannot finish changes nothing: an entry whose temporary does not hold the
// journal's digest, or whose temporary is missing, keeps every file as it was and the
// journal, and the user is told which file and why. Saves of several files then say why
// they wait, in words, instead of "busy".
TEST(Journal, ARecoveryThatCannotFinishChangesNothing) {
  for (const bool estragado : {true, false}) {
    TempProgramFolder pasta;
    pasta.write("ZIV_Base.db_", "velho base");
    pasta.write(".ZIV_Base.db_.Ab12Cd", "novo base");
    pasta.write("ZIV_CCR.db_", "velho ccr");
    if (estragado) pasta.write(".ZIV_CCR.db_.Ef34Gh", "estragado");
    const QByteArray j = plat::journalBytesForTests(
        {{"ZIV_Base.db_", ".ZIV_Base.db_.Ab12Cd", 9, plat::resumoDe("novo base")},
         {"ZIV_CCR.db_", ".ZIV_CCR.db_.Ef34Gh", 8, plat::resumoDe("novo ccr")}});
    pasta.write(plat::kJournalName, j);
    const auto antes = folderContents(pasta.path());
    const plat::Recovery r = plat::recoverInterruptedRewrite();
    EXPECT_EQ(r.failed, QStringList{"ZIV_CCR.db_"});
    ASSERT_EQ(r.failedWhy.size(), 1);
    EXPECT_TRUE(r.finished.isEmpty());
    EXPECT_EQ(folderContents(pasta.path()), antes) << "a file was changed";
    const QString m = r.message();
    EXPECT_TRUE(m.contains("ZIV_CCR.db_")) << m.toStdString();
    EXPECT_TRUE(m.contains(r.failedWhy.front())) << m.toStdString();
    EXPECT_TRUE(m.contains(estragado ? "não tem os dados" : "falta o ficheiro temporário")) << m.toStdString();
    EXPECT_TRUE(m.contains("Nenhum ficheiro foi alterado")) << m.toStdString();
    QString erro;
    EXPECT_FALSE(plat::rewriteFiles({{"ZIV_Base.db_", "x"}, {"ZIV_CCR.db_", "y"}}, &erro));
    EXPECT_TRUE(erro.contains(plat::kJournalName)) << erro.toStdString();
    EXPECT_EQ(folderContents(pasta.path()), antes);
  }
}

// What a planted journal may name: every shape that once made the recovery write, move in
// or delete a file outside the program folder. Each leaves every file outside the folder
// byte-identical, and the folder's own files too; none is called "concluída".
TEST(Journal, PlantedJournalsNeverReachOutsideTheFolder) {
  QTemporaryDir raiz;
  ASSERT_TRUE(raiz.isValid());
  const QString fora = raiz.filePath("vitima");
  const QString pastaP = raiz.filePath("programa");
  ASSERT_TRUE(QDir().mkpath(fora));
  ASSERT_TRUE(QDir().mkpath(pastaP));
  const auto escrever = [](const QString& c, const QByteArray& b) {
    QFile f(c);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
  };
  const QByteArray novo = "conteudo do atacante";
  const QByteArray h = plat::resumoDe(novo);
  const QByteArray h1 = sha1(novo);
  const QByteArray b64 = [](const QString& c) { return QFile::encodeName(c).toBase64(); }(fora);
  (void)b64;
  struct Caso {
    const char* nome;
    std::function<QByteArray()> preparar;  // lays out the folder, returns the journal's bytes
  };
  const QByteArray absAlvo = QFile::encodeName(fora + "/.bashrc");
  const QByteArray absTemp = QFile::encodeName(fora + "/.bashrc.Ab12Cd");
  const auto v1 = [&](const QList<QPair<QByteArray, QByteArray>>& e, const QByteArray& digest) {
    QByteArray j = "CALVENOR-GRAVACAO 1\n";
    for (const auto& [a, t] : e) j += a.toBase64() + ' ' + t.toBase64() + ' ' + QByteArray::number(novo.size()) + ' ' + digest + '\n';
    return j + "FIM " + sha1(j) + '\n';
  };
  const auto v2 = [&](const QByteArray& alvo, const QByteArray& temp) {
    return plat::journalBytesForTests({{"A.db_", ".A.db_.Ab12Cd", novo.size(), h}, {alvo, temp, novo.size(), h}}, 2);
  };
  const QString p = pastaP;
  const std::vector<Caso> casos = {
      {"v1 absolute target and temporary outside", [&] {
         escrever(fora + "/.bashrc.Ab12Cd", novo);
         return v1({{absAlvo, absTemp}}, h1);
       }},
      {"v1 absolute target outside, temporary inside", [&] {
         escrever(p + "/.bashrc.Ab12Cd", novo);
         return v1({{absAlvo, QFile::encodeName(p + "/.bashrc.Ab12Cd")}}, h1);
       }},
      {"v1 absolute target inside, temporary outside", [&] {
         escrever(fora + "/.A.db_.Ab12Cd", novo);
         return v1({{QFile::encodeName(p + "/A.db_"), QFile::encodeName(fora + "/.A.db_.Ab12Cd")}}, h1);
       }},
      {"v1 path with .. out of the folder", [&] {
         escrever(p + "/.bashrc.Ab12Cd", novo);
         return v1({{QFile::encodeName(p + "/../vitima/.bashrc"), QFile::encodeName(p + "/.bashrc.Ab12Cd")}}, h1);
       }},
      {"v1 relative ../ names", [&] {
         escrever(fora + "/.bashrc.Ab12Cd", novo);
         return v1({{"../vitima/.bashrc", "../vitima/.bashrc.Ab12Cd"}}, h1);
       }},
      {"v1 journal of another folder (a copy)", [&] {
         escrever(fora + "/.A.db_.Ab12Cd", novo);
         return v1({{QFile::encodeName(fora + "/A.db_"), QFile::encodeName(fora + "/.A.db_.Ab12Cd")}}, h1);
       }},
      {"v2 absolute names", [&] {
         escrever(fora + "/.bashrc.Ab12Cd", novo);
         return v2(absAlvo, absTemp);
       }},
      {"v2 ../ names", [&] {
         escrever(fora + "/.bashrc.Ab12Cd", novo);
         return v2("../vitima/.bashrc", "../vitima/.bashrc.Ab12Cd");
       }},
      {"v2 a symlinked subfolder", [&] {
         QFile::link(fora, p + "/sub");
         escrever(fora + "/.bashrc.Ab12Cd", novo);
         return v2("sub/.bashrc", "sub/.bashrc.Ab12Cd");
       }},
      {"v3 ../ names", [&] {
         escrever(fora + "/.bashrc.Ab12Cd", novo);
         return plat::journalBytesForTests({{"A.db_", ".A.db_.Ab12Cd", novo.size(), h},
                                            {"../vitima/.bashrc", "../vitima/.bashrc.Ab12Cd", novo.size(), h}});
       }},
      {"v2 a temporary outside the folder", [&] {
         escrever(fora + "/.B.db_.Ab12Cd", novo);
         return v2("B.db_", "../vitima/.B.db_.Ab12Cd");
       }},
      {"v2 a temporary that is a symlink", [&] {
         escrever(fora + "/segredo", novo);
         QFile::link(fora + "/segredo", p + "/.B.db_.Ab12Cd");
         return v2("B.db_", ".B.db_.Ab12Cd");
       }},
      {"v2 a target that is a symlink out of the folder", [&] {
         QFile::link(fora + "/.bashrc", p + "/B.db_");
         escrever(p + "/.B.db_.Ab12Cd", novo);
         return v2("B.db_", ".B.db_.Ab12Cd");
       }},
      {"v2 a temporary that is not the program's name", [&] {
         escrever(p + "/Outro.db_", novo);
         return v2("B.db_", "Outro.db_");
       }},
      {"v2 the journal itself as target", [&] {
         escrever(p + "/..Gravacao.jnl.Ab12Cd", novo);
         return v2(".Gravacao.jnl", "..Gravacao.jnl.Ab12Cd");
       }},
      {"the journal is a symlink to a journal outside", [&] {
         escrever(fora + "/j", v2("B.db_", ".B.db_.Ab12Cd"));
         escrever(p + "/.B.db_.Ab12Cd", novo);
         QFile::link(fora + "/j", p + "/" + plat::kJournalName);
         return QByteArray();
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QDir(fora).removeRecursively();
    QDir(pastaP).removeRecursively();
    QDir().mkpath(fora);
    QDir().mkpath(pastaP);
    escrever(fora + "/.bashrc", "o bashrc de alguém");
    escrever(fora + "/A.db_", "A de fora");
    escrever(p + "/A.db_", "A velho");
    escrever(p + "/B.db_.keep", "fica");
    const QByteArray j = c.preparar();
    if (!j.isEmpty()) escrever(p + "/" + plat::kJournalName, j);
    escrever(p + "/.A.db_.Ab12Cd", novo);
    const auto foraAntes = folderContents(fora);
    const QString antigo = plat::programFolder();
    plat::setProgramFolder(pastaP);
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(pastaP);  // "../x" once resolved against the working folder
    const plat::Recovery r = plat::recoverInterruptedRewrite();
    QDir::setCurrent(cwd);
    plat::setProgramFolder(antigo);
    EXPECT_EQ(folderContents(fora), foraAntes);
    EXPECT_TRUE(r.finished.isEmpty());
    EXPECT_FALSE(r.message().contains("foi agora concluída")) << r.message().toStdString();
    EXPECT_FALSE(r.message().isEmpty());
    QFile a(p + "/A.db_");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "A velho");
    EXPECT_FALSE(QFileInfo(p + "/" + plat::kJournalName).exists() && !QFileInfo(p + "/" + plat::kJournalName).isSymLink() &&
                 r.refused.isEmpty() && r.failed.isEmpty());
  }
}

// A folder copied after a crash finishes its own save from its own files: the journal names
// bare names, so the copy comes out whole and the original folder is not touched.
TEST(Journal, ACopiedFolderFinishesItsOwnSave) {
  QTemporaryDir raiz;
  const QString a = raiz.filePath("original"), b = raiz.filePath("copia");
  QDir().mkpath(a);
  const QString antigo = plat::programFolder();
  plat::setProgramFolder(a);
  for (const char* n : {"BNK_His.db_", "Ziv_His.db_", "BNK_NHis.db_"}) {
    QFile f(a + "/" + n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("velho");
  }
  plat::stopRewriteAfterStepForTests(4);  // the journal written, none replaced
  EXPECT_FALSE(plat::rewriteFiles({{"BNK_His.db_", "novo 1"}, {"Ziv_His.db_", "novo 2"}, {"BNK_NHis.db_", "novo 3"}}));
  plat::stopRewriteAfterStepForTests(0);
  QFile jf(a + "/" + plat::kJournalName);
  ASSERT_TRUE(jf.open(QIODevice::ReadOnly));
  const QByteArray j = jf.readAll();
  EXPECT_TRUE(j.startsWith("CALVENOR-GRAVACAO 3\n"));
  EXPECT_FALSE(j.contains(QFile::encodeName(a).toBase64()));
  // The copy.
  QDir().mkpath(b);
  for (const QString& n : QDir(a).entryList(QDir::Files | QDir::Hidden)) QFile::copy(a + "/" + n, b + "/" + n);
  const auto originalAntes = folderContents(a);
  plat::setProgramFolder(b);
  const plat::Recovery r = plat::recoverInterruptedRewrite();
  plat::setProgramFolder(antigo);
  EXPECT_EQ(r.finished.size(), 3);
  EXPECT_EQ(folderContents(b), (std::map<QString, QByteArray>{
                                   {"BNK_His.db_", "novo 1"}, {"Ziv_His.db_", "novo 2"}, {"BNK_NHis.db_", "novo 3"}}));
  EXPECT_EQ(folderContents(a), originalAntes);
}

// A folder that cannot be flushed after the files are put in is a failed save: at every flush
// of a joint save, a failure leaves the old set and says so.
TEST(Journal, AFailedFlushIsAFailedSave) {
  TempProgramFolder pasta;
  int falhas = 0;
  for (int n = 1; n < 40; ++n) {
    pasta.write("A.db_", "velho a");
    pasta.write("B.db_", "velho b");
    QString erro;
    bool ok;
    {
      FailingSync falha(n);
      ok = plat::rewriteFiles({{"A.db_", "novo a"}, {"B.db_", "novo b"}}, &erro);
    }
    if (ok) {
      // The n-th flush was past the save's last one.
      EXPECT_EQ(pasta.read("A.db_"), "novo a");
      break;
    }
    ++falhas;
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(plat::recoverInterruptedRewrite().failed, QStringList());
    const auto agora = folderContents(pasta.path());
    const bool velho = agora == std::map<QString, QByteArray>{{"A.db_", "velho a"}, {"B.db_", "velho b"}};
    const bool novo = agora == std::map<QString, QByteArray>{{"A.db_", "novo a"}, {"B.db_", "novo b"}};
    EXPECT_TRUE(velho || novo) << "flush " << n;
  }
  EXPECT_GE(falhas, 5);
  // A single file's save too.
  {
    FailingSync falha(-1);
    QString erro;
    EXPECT_FALSE(plat::rewriteFile("C.db_", "c", &erro));
    EXPECT_FALSE(erro.isEmpty());
  }
}

// The bank files of one save, before and after it.
const std::map<QString, QByteArray> kBancoVelho = {
    {"BNK_His.Db_", "velho his"}, {"BNK_NHis.Db_", "velho nhis"}, {"Ziv_His.db_", "velho ziv"}};
const std::map<QString, QByteArray> kBancoNovo = {
    {"BNK_His.Db_", "novo his"}, {"BNK_NHis.Db_", "novo nhis"}, {"Ziv_His.db_", "novo ziv"}};

// The folder as a bank rewrite stopped after `passo` left it (4: the journal written; 5: the
// first file replaced too).
std::map<QString, QByteArray> bancoParado(const TempProgramFolder& pasta, int passo) {
  for (const auto& [n, b] : kBancoVelho) pasta.write(n, b);
  plat::stopRewriteAfterStepForTests(passo);
  std::vector<plat::FileRewrite> novos;
  for (const char* n : {"BNK_His.Db_", "BNK_NHis.Db_", "Ziv_His.db_"}) novos.push_back({n, kBancoNovo.at(n)});
  EXPECT_FALSE(plat::rewriteFiles(novos));
  plat::stopRewriteAfterStepForTests(0);
  return folderContents(pasta.path());
}

void porPasta(const TempProgramFolder& pasta, const std::map<QString, QByteArray>& conteudo) {
  for (const QString& n : QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) QFile::remove(pasta.file(n));
  for (const auto& [n, b] : conteudo) pasta.write(n, b);
}

std::map<QString, QByteArray> banco(const TempProgramFolder& pasta) {
  std::map<QString, QByteArray> m;
  for (const auto& [n, b] : kBancoVelho) m[n] = pasta.read(n);
  return m;
}

// A bank rewrite killed after its first replacement, with any one byte of its journal
// flipped: every line is still read from its other copy, so the save is finished, and the
// start never says that nothing changed.
TEST(Journal, ADamagedJournalOfABegunSaveNeverSaysNothingChanged) {
  TempProgramFolder pasta;
  const auto parado = bancoParado(pasta, 5);
  ASSERT_EQ(pasta.read("BNK_His.Db_"), "novo his");
  ASSERT_EQ(pasta.read("BNK_NHis.Db_"), "velho nhis");
  const QByteArray jornal = parado.at(plat::kJournalName);
  // In every line: its first byte, one in its middle, its last and its line break.
  std::vector<qsizetype> bytes;
  for (qsizetype inicio = 0, fim; (fim = jornal.indexOf('\n', inicio)) >= 0; inicio = fim + 1)
    for (const qsizetype k : {inicio, (inicio + fim) / 2, fim - 1, fim}) bytes.push_back(k);
  ASSERT_EQ(bytes.size(), 4u * 8);
  for (const qsizetype k : bytes) {
    SCOPED_TRACE(k);
    auto estragado = parado;
    estragado[plat::kJournalName][k] = char(jornal[k] ^ 0x20);
    porPasta(pasta, estragado);
    const QString m = plat::recoverInterruptedRewrite().message();
    EXPECT_FALSE(m.contains("Nenhum ficheiro foi alterado")) << m.toStdString();
    ASSERT_EQ(banco(pasta), kBancoNovo) << m.toStdString();
    EXPECT_TRUE(plat::filesThatMayBeMixed().isEmpty());
  }
}

// Both copies of one line damaged: the save is undone when every file it replaced is still
// known with its old file beside it, nothing is said changed only when it never began, and
// otherwise the files named may be mixed: joint saves of them wait until a restore puts them
// in or the user confirms them.
TEST(Journal, ADamagedJournalIsUndoneOrItsFilesHeldBack) {
  const struct {
    const char* caso;
    int passo;
    int linha;  // the entry whose two lines are damaged
    const char* resultado;
  } casos[] = {
      {"first replaced, the third entry lost", 5, 3, "desfeita"},
      {"first replaced, the second entry lost", 5, 2, "misturados"},
      {"first replaced, the first entry lost", 5, 1, "misturados"},
      {"none replaced, the second entry lost", 4, 2, "nada"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    auto parado = bancoParado(pasta, c.passo);
    QList<QByteArray> linhas = parado.at(plat::kJournalName).split('\n');
    ASSERT_EQ(linhas.size(), 1 + 6 + 1 + 1);  // head, three lines twice, the last line, ""
    for (const int l : {c.linha, c.linha + 3}) linhas[l][0] = linhas[l][0] == 'Q' ? 'R' : 'Q';
    parado[plat::kJournalName] = linhas.join('\n');
    porPasta(pasta, parado);
    const plat::Recovery r = plat::recoverInterruptedRewrite();
    const QString m = r.message();
    EXPECT_FALSE(r.refusedAs.isEmpty()) << m.toStdString();
    EXPECT_EQ(m.contains("Nenhum ficheiro foi alterado"), QLatin1String(c.resultado) == "nada") << m.toStdString();
    if (QLatin1String(c.resultado) == "misturados") {
      EXPECT_NE(banco(pasta), kBancoVelho);
      EXPECT_NE(banco(pasta), kBancoNovo);
      EXPECT_EQ(plat::filesThatMayBeMixed().size(), 3);
      for (const char* c : {"BNK_His.Db_", "BNK_NHis.Db_", "Ziv_His.db_"}) {
        const QString n = QString::fromLatin1(c);
        EXPECT_TRUE(plat::filesThatMayBeMixed().contains(n)) << n.toStdString();
        EXPECT_TRUE(m.contains("\"" + n + "\"")) << m.toStdString();
      }
      EXPECT_TRUE(m.contains("podem ter parte dos dados novos e parte dos antigos")) << m.toStdString();
      // Still held back at the next start; a joint save of one of them waits.
      EXPECT_EQ(plat::recoverInterruptedRewrite().message(), QString());
      QString erro;
      EXPECT_FALSE(plat::rewriteFiles({{"Ziv_His.db_", "x"}, {"Outro.db_", "y"}}, &erro));
      EXPECT_TRUE(erro.contains("\"Ziv_His.db_\"")) << erro.toStdString();
      plat::JointSave js;
      js.replaceAll("Outro.db_", "y");
      js.replaceAll("ziv_his.db_", "x");
      EXPECT_TRUE(js.commit().startsWith(plat::writeFailureText("ziv_his.db_", {}))) << js.failure().toStdString();
      EXPECT_FALSE(pasta.exists("Outro.db_"));
      // A restore puts two of them in; the third still waits, until the user confirms it.
      std::vector<plat::StagedFile> repostos;
      const struct {
        const char *escrito, *nome, *temp;
      } copia[] = {{"BNK_His.Db_", "BNK_His.Db_", ".restauro-aaaaaa"}, {"bnk_nhis.db_", "BNK_NHis.Db_", ".restauro-bbbbbb"}};
      for (const auto& f : copia) {
        const QByteArray b = kBancoVelho.at(f.nome);
        pasta.write(f.temp, b);
        repostos.push_back({plat::resolvePath(f.escrito), pasta.file(f.temp), b.size(), plat::resumoDe(b)});
      }
      EXPECT_TRUE(plat::commitStagedFiles(repostos));
      EXPECT_EQ(plat::filesThatMayBeMixed(), QStringList{"Ziv_His.db_"});
      EXPECT_FALSE(plat::rewriteFiles({{"Ziv_His.db_", "x"}, {"Outro.db_", "y"}}));
      EXPECT_TRUE(plat::mixedFilesQuestion(plat::filesThatMayBeMixed()).contains("Ziv_His.db_"));
      EXPECT_EQ(plat::confirmMixedFiles(), QString());
      EXPECT_TRUE(plat::rewriteFiles({{"Ziv_His.db_", "x"}, {"Outro.db_", "y"}}));
    } else {
      EXPECT_EQ(banco(pasta), kBancoVelho) << m.toStdString();
      EXPECT_TRUE(plat::filesThatMayBeMixed().isEmpty());
      if (QLatin1String(c.resultado) == "desfeita") {
        EXPECT_TRUE(m.contains("foi desfeita: os ficheiros \"BNK_His.Db_\" voltaram")) << m.toStdString();
      }
      EXPECT_TRUE(plat::rewriteFiles({{"Ziv_His.db_", "x"}, {"BNK_His.Db_", "y"}}));
    }
  }
}

// A listing of the program folder that the system refuses (1 the next listing, for the life
// of the object).
struct FailingListing {
  FailingListing(int nth, int err) { plat::failListingForTests(nth, err); }
  ~FailingListing() { plat::failListingForTests(0, 0); }
  FailingListing(const FailingListing&) = delete;
  FailingListing& operator=(const FailingListing&) = delete;
};

const int kListagemFalha[] = {EIO, EMFILE, ENOMEM, ENOSPC};

// What a start whose listing of the program folder failed must say and keep: never that
// nothing changed, the reason and the folder named, the folder as it was, the journal in
// place and joint saves refused until a start can read the folder.
void esperarPastaPorLer(const TempProgramFolder& pasta, const plat::Recovery& r, int err,
                        const std::map<QString, QByteArray>& antes) {
  const QString m = r.message();
  EXPECT_FALSE(m.contains("Nenhum ficheiro foi alterado")) << m.toStdString();
  EXPECT_TRUE(m.contains("Não foi possível ler a pasta")) << m.toStdString();
  EXPECT_TRUE(m.contains(QDir::toNativeSeparators(pasta.path()))) << m.toStdString();
  EXPECT_TRUE(m.contains(plat::razaoSistema(err))) << m.toStdString();
  EXPECT_TRUE(r.refusedAs.isEmpty()) << m.toStdString();
  EXPECT_EQ(folderContents(pasta.path()), antes);
  EXPECT_TRUE(plat::filesThatMayBeMixed().isEmpty());
  QString erro;
  EXPECT_FALSE(plat::rewriteFiles({{"Outro.db_", "x"}, {"Mais.db_", "y"}}, &erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_FALSE(pasta.exists("Outro.db_"));
}

// A bank rewrite killed after its first replacement, its journal whole, then a start whose
// listing of the folder fails once: the folder is no empty folder that the journal names
// too many files of. The journal stays for the next start, which finishes the save.
TEST(Journal, AFailedListingAtTheStartKeepsTheJournalAndHoldsJointSaves) {
  for (const int err : kListagemFalha) {
    SCOPED_TRACE(err);
    TempProgramFolder pasta;
    const auto parado = bancoParado(pasta, 5);
    ASSERT_EQ(pasta.read("BNK_His.Db_"), "novo his");
    plat::Recovery r;
    {
      FailingListing falha(1, err);
      r = plat::recoverInterruptedRewrite();
    }
    esperarPastaPorLer(pasta, r, err, parado);
    EXPECT_TRUE(r.message().contains(plat::kJournalName)) << r.message().toStdString();
    r = plat::recoverInterruptedRewrite();
    EXPECT_EQ(r.finished, (QStringList{"BNK_His.Db_", "BNK_NHis.Db_", "Ziv_His.db_"})) << r.message().toStdString();
    EXPECT_EQ(folderContents(pasta.path()), kBancoNovo);
    EXPECT_TRUE(plat::rewriteFiles({{"Outro.db_", "x"}, {"Mais.db_", "y"}}));
  }
}

// A start whose look for the journal is refused (not that it is missing) cannot tell that
// there is none: it says it could not read the folder, keeps the journal and the temporaries
// it needs, and holds joint saves; the next start finishes the save.
TEST(Journal, AJournalThatCannotBeLookedForIsNotTakenForNone) {
  struct FailingLookup {
    explicit FailingLookup(int err) { plat::failJournalLookupForTests(err); }
    ~FailingLookup() { plat::failJournalLookupForTests(0); }
  };
  for (const int err : kListagemFalha) {
    SCOPED_TRACE(err);
    TempProgramFolder pasta;
    const auto parado = bancoParado(pasta, 5);
    plat::Recovery r;
    {
      FailingLookup falha(err);
      r = plat::recoverInterruptedRewrite();
    }
    esperarPastaPorLer(pasta, r, err, parado);
    r = plat::recoverInterruptedRewrite();
    EXPECT_EQ(r.finished, (QStringList{"BNK_His.Db_", "BNK_NHis.Db_", "Ziv_His.db_"})) << r.message().toStdString();
    EXPECT_EQ(folderContents(pasta.path()), kBancoNovo);
    EXPECT_TRUE(plat::rewriteFiles({{"Outro.db_", "x"}, {"Mais.db_", "y"}}));
  }
}

// A damaged journal whose save may have left files mixed, and a failed listing of the
// temporaries that tell which: no file is left out of the list of possibly mixed files.
// The journal stays, and the next start that can read the folder lists every one.
TEST(Journal, AFailedListingOfTheTemporariesLeavesNoFileOutOfTheMixed) {
  for (const int err : kListagemFalha) {
    SCOPED_TRACE(err);
    TempProgramFolder pasta;
    auto parado = bancoParado(pasta, 5);
    QList<QByteArray> linhas = parado.at(plat::kJournalName).split('\n');
    for (const int l : {1, 4}) linhas[l][0] = linhas[l][0] == 'Q' ? 'R' : 'Q';  // the first entry lost
    parado[plat::kJournalName] = linhas.join('\n');
    porPasta(pasta, parado);
    plat::Recovery r;
    {
      FailingListing falha(2, err);  // the first listing counts the folder's files
      r = plat::recoverInterruptedRewrite();
    }
    esperarPastaPorLer(pasta, r, err, parado);
    r = plat::recoverInterruptedRewrite();
    EXPECT_FALSE(r.refusedAs.isEmpty());
    EXPECT_EQ(plat::filesThatMayBeMixed().size(), 3) << r.message().toStdString();
    EXPECT_TRUE(plat::filesThatMayBeMixed().contains("BNK_His.Db_"));
  }
}

// Temporaries left by saves that no journal claims, and a listing of them that fails: the
// start says it could not read the folder, and joint saves wait for a start that can.
TEST(Journal, AFailedListingOfLeftoverTemporariesIsSaid) {
  TempProgramFolder pasta;
  pasta.write("A.db_", "a");
  pasta.write(".A.db_.a1B2c3", "orfao");
  const auto antes = folderContents(pasta.path());
  plat::Recovery r;
  {
    FailingListing falha(1, EMFILE);
    r = plat::recoverInterruptedRewrite();
  }
  esperarPastaPorLer(pasta, r, EMFILE, antes);
  r = plat::recoverInterruptedRewrite();
  EXPECT_EQ(r.temporariesRemoved, 1);
  EXPECT_EQ(r.message(), QString());
  EXPECT_TRUE(plat::rewriteFiles({{"Outro.db_", "x"}, {"Mais.db_", "y"}}));

  // A program folder that cannot even be opened is no missing one either; a missing one is
  // nothing to tell.
  const QString antiga = plat::programFolder();
  plat::setProgramFolder(pasta.file("A.db_"));
  const QString m = plat::recoverInterruptedRewrite().message();
  plat::setProgramFolder(pasta.file("falta"));
  EXPECT_EQ(plat::recoverInterruptedRewrite().message(), QString());
  plat::setProgramFolder(antiga);
  EXPECT_TRUE(m.contains("Não foi possível ler a pasta do programa") && m.contains(plat::razaoSistema(ENOTDIR)))
      << m.toStdString();
}

// A temporary that is a hard link to a file elsewhere (planted under the program's own
// temporary name) is never moved in, by the start's mending or by a restore: the start names
// it and changes nothing, and the file elsewhere stays byte for byte.
TEST(Journal, HardLinkedTemporariesAreNeverMovedIn) {
  QTemporaryDir raiz;
  ASSERT_TRUE(raiz.isValid());
  const QString fora = raiz.filePath("segredo");
  TempProgramFolder pasta;
  const QByteArray novo = "dados de outra pessoa";
  pasta.write("A.db_", "velho a");
  pasta.write("B.db_", "velho b");
  pasta.write(".A.db_.Ab12Cd", "novo a");
  pasta.plantHardLink(".B.db_.Ef34Gh", fora, novo);
  pasta.write(plat::kJournalName, plat::journalBytesForTests({{"A.db_", ".A.db_.Ab12Cd", 6, plat::resumoDe("novo a")},
                                                              {"B.db_", ".B.db_.Ef34Gh", novo.size(), plat::resumoDe(novo)}}));
  const auto antes = folderContents(pasta.path());
  const plat::Recovery r = plat::recoverInterruptedRewrite();
  EXPECT_EQ(r.failed, QStringList{"B.db_"});
  EXPECT_TRUE(r.message().contains("tem outro nome")) << r.message().toStdString();
  EXPECT_EQ(folderContents(pasta.path()), antes);
  ::unlink(QFile::encodeName(pasta.file(plat::kJournalName)).constData());

  // A restore's staged file.
  pasta.plantHardLink(".restauro-q1w2e3", fora, novo);
  QString erro;
  EXPECT_FALSE(plat::commitStagedFiles({{pasta.file("B.db_"), pasta.file(".restauro-q1w2e3"), novo.size(), plat::resumoDe(novo)},
                                        {pasta.file("A.db_"), pasta.file(".A.db_.Ab12Cd"), 6, plat::resumoDe("novo a")}},
                                       &erro));
  EXPECT_TRUE(erro.contains(".restauro-q1w2e3")) << erro.toStdString();
  EXPECT_EQ(pasta.read("B.db_"), "velho b");
  EXPECT_EQ(pasta.read("A.db_"), "velho a");
  QFile f(fora);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), novo);
  EXPECT_EQ(QFileInfo(fora).size(), novo.size());
}

// A journal of more entries than the folder has files is no journal of this folder: refused
// at once, in one message.
TEST(Journal, AJournalOfMoreEntriesThanFilesIsRefusedOnce) {
  TempProgramFolder pasta;
  for (const char* n : {"A.db_", "B.db_", "C.db_"}) pasta.write(n, "velho");
  std::vector<plat::JournalEntryForTests> e;
  const QByteArray h = plat::resumoDe("novo");
  for (int i = 0; i < 100000; ++i) {
    const QByteArray n = "F" + QByteArray::number(i) + ".db_";
    e.push_back({n, "." + n + ".Ab12Cd", 4, h});
  }
  for (const int versao : {2, 3}) {
    SCOPED_TRACE(versao);
    pasta.write(plat::kJournalName, plat::journalBytesForTests(e, versao));
    const plat::Recovery r = plat::recoverInterruptedRewrite();
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_FALSE(r.refusedAs.isEmpty());
    EXPECT_TRUE(r.refused.contains("100000")) << r.refused.toStdString();
    EXPECT_LE(r.message().count("\r\n"), 3) << r.message().left(500).toStdString();
    EXPECT_FALSE(pasta.exists(plat::kJournalName));
  }
  EXPECT_EQ(pasta.read("A.db_"), "velho");
}

// A joint rewrite whose replacement fails and whose folder then cannot be flushed while the
// old files are put back says so, and keeps its journal: the next start leaves a whole set.
TEST(Journal, ARollBackThatCannotBeFlushedKeepsItsJournal) {
  TempProgramFolder pasta;
  pasta.write("A.db_", "velho a");
  pasta.write("B.db_", "velho b");
  QString erro;
  {
    // Flushes: the two temporaries, the journal, its folder; then the put-back's folder.
    FailingReplacement recusa(2, EACCES);
    FailingSync falha(5, EIO);
    EXPECT_FALSE(plat::rewriteFiles({{"A.db_", "novo a"}, {"B.db_", "novo b"}}, &erro));
  }
  EXPECT_EQ(erro, plat::razaoSistema(EIO));
  EXPECT_TRUE(pasta.exists(plat::kJournalName));
  const plat::Recovery r = plat::recoverInterruptedRewrite();
  EXPECT_TRUE(r.failed.isEmpty()) << r.message().toStdString();
  const auto agora = folderContents(pasta.path());
  EXPECT_TRUE(agora == (std::map<QString, QByteArray>{{"A.db_", "velho a"}, {"B.db_", "velho b"}}) ||
              agora == (std::map<QString, QByteArray>{{"A.db_", "novo a"}, {"B.db_", "novo b"}}));
}

// A hang fails the test instead of blocking the run: the process is ended after `segundos`.
struct GuardaTempo {
  explicit GuardaTempo(unsigned segundos) { ::alarm(segundos); }
  ~GuardaTempo() { ::alarm(0); }
  GuardaTempo(const GuardaTempo&) = delete;
  GuardaTempo& operator=(const GuardaTempo&) = delete;
};

// A file of `tamanho` bytes that takes no room on the disk: "QUFB" and then zeros, no line break.
void ficheiroEsparso(const QString& caminho, qint64 tamanho) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("QUFB");
  ASSERT_TRUE(f.resize(tamanho));
}

// The list of files that may be mixed, planted as a FIFO, a link to /dev/zero, one line of
// 200 MB or 10^5 names: each is refused by name or capped, without a hang or an abort, and
// the question the start asks names a screenful of files at most.
TEST(Journal, APlantedListOfMixedFilesNeitherHangsNorExhausts) {
  const QString lista = QString::fromLatin1(".Gravacao-misturados.lst");
  QByteArray cemMil;
  for (int i = 0; i < 100000; ++i) cemMil += QByteArray("F" + QByteArray::number(i) + ".db_").toBase64() + '\n';
  const struct {
    const char* caso;
    std::function<void(const TempProgramFolder&)> plantar;
    const char* razao;  // empty: the list is read
  } casos[] = {
      {"FIFO", [&](const TempProgramFolder& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p.file(lista)).constData(), 0600), 0); },
       "não é um ficheiro normal"},
      {"link to /dev/zero", [&](const TempProgramFolder& p) { ASSERT_TRUE(QFile::link("/dev/zero", p.file(lista))); },
       "é uma ligação simbólica"},
      {"one line of 200 MB", [&](const TempProgramFolder& p) { ficheiroEsparso(p.file(lista), qint64(200) << 20); },
       "é maior do que o programa aceita"},
      {"10^5 names", [&](const TempProgramFolder& p) { p.write(lista, cemMil); }, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    pasta.write("F7.db_", "velho");
    c.plantar(pasta);
    GuardaTempo guarda(60);
    const QStringList misturados = plat::filesThatMayBeMixed();
    const QString pergunta = plat::mixedFilesQuestion(misturados);
    EXPECT_LT(pergunta.size(), 2500) << pergunta.left(500).toStdString();
    EXPECT_LE(pergunta.count(QLatin1Char('"')), 2 * plat::kNomesNumEcra);
    QString erro;
    EXPECT_FALSE(plat::rewriteFiles({{"F7.db_", "novo"}, {"Outro.db_", "y"}}, &erro));
    EXPECT_LT(erro.size(), 500) << erro.left(500).toStdString();
    EXPECT_EQ(pasta.read("F7.db_"), "velho");
    if (*c.razao) {
      EXPECT_EQ(misturados, QStringList{lista});
      EXPECT_TRUE(pergunta.contains("\"" + lista + "\"") && pergunta.contains(c.razao)) << pergunta.toStdString();
      EXPECT_TRUE(erro.contains(lista)) << erro.toStdString();
    } else {
      EXPECT_EQ(misturados.size(), 100000);
      EXPECT_TRUE(pergunta.contains("\"F0.db_\"") && pergunta.contains("e mais 99980 ficheiros")) << pergunta.toStdString();
      EXPECT_TRUE(erro.contains("\"F7.db_\"")) << erro.toStdString();
    }
    // The user's word removes the list: joint saves go on.
    EXPECT_EQ(plat::confirmMixedFiles(), QString());
    EXPECT_TRUE(plat::rewriteFiles({{"F7.db_", "novo"}, {"Outro.db_", "y"}}));
  }
}

// The journal planted as a FIFO, a link to /dev/zero or a file over its cap: the start neither
// hangs nor reads it, and names it with the reason; a journal it cannot read says nothing of
// what its save changed.
TEST(Journal, APlantedJournalNeitherHangsNorExhausts) {
  const QString diario = QString::fromLatin1(plat::kJournalName);
  const struct {
    const char* caso;
    std::function<void(const TempProgramFolder&)> plantar;
    bool posto;  // set aside (not a journal of the program's) or kept for the next start
  } casos[] = {
      {"FIFO", [&](const TempProgramFolder& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p.file(diario)).constData(), 0600), 0); },
       true},
      {"link to /dev/zero", [&](const TempProgramFolder& p) { ASSERT_TRUE(QFile::link("/dev/zero", p.file(diario))); }, true},
      {"over its cap", [&](const TempProgramFolder& p) { ficheiroEsparso(p.file(diario), qint64(65) << 20); }, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    pasta.write("A.db_", "velho");
    c.plantar(pasta);
    GuardaTempo guarda(60);
    const plat::Recovery r = plat::recoverInterruptedRewrite();
    const QString m = r.message();
    EXPECT_LT(m.size(), 1000) << m.left(500).toStdString();
    EXPECT_TRUE(m.contains(c.posto ? r.refusedAs : diario)) << m.toStdString();
    EXPECT_EQ(r.refusedAs.isEmpty(), !c.posto) << m.toStdString();
    if (!c.posto) {
      EXPECT_TRUE(m.contains("é maior do que o programa aceita")) << m.toStdString();
      EXPECT_FALSE(m.contains("Nenhum ficheiro foi alterado")) << m.toStdString();
      EXPECT_FALSE(plat::rewriteFiles({{"A.db_", "novo"}, {"B.db_", "y"}}));
    }
    EXPECT_EQ(pasta.read("A.db_"), "velho");
  }
}

// However many files the start names (finished, failed, undone, mixed), its message names a
// screenful and says how many more.
TEST(Journal, TheStartsMessageNamesAScreenfulOfFiles) {
  QStringList muitos;
  for (int i = 0; i < 100000; ++i) muitos << QStringLiteral("F%1.db_").arg(i);
  const std::function<void(plat::Recovery&)> casos[] = {
      [&](plat::Recovery& r) { r.finished = muitos; },
      [&](plat::Recovery& r) {
        r.failed = muitos;
        r.failedWhy = QStringList(muitos.size(), QStringLiteral("o ficheiro não existe"));
      },
      [&](plat::Recovery& r) {
        r.failed = QStringList{"F0.db_"};
        r.alreadyIn = muitos;
      },
      [&](plat::Recovery& r) {
        r.refused = QStringLiteral("o diário está danificado");
        r.undone = muitos;
      },
      [&](plat::Recovery& r) {
        r.refused = QStringLiteral("o diário está danificado");
        r.mayBeMixed = true;
        r.mixed = muitos;
      },
  };
  for (const auto& preparar : casos) {
    plat::Recovery r;
    preparar(r);
    const QString m = r.message();
    EXPECT_LT(m.size(), 3000) << m.left(500).toStdString();
    EXPECT_TRUE(m.contains("F19.db_") && !m.contains("F20.db_")) << m.left(500).toStdString();
    EXPECT_TRUE(m.contains("e mais 99980 ficheiros")) << m.left(3000).toStdString();
  }
}

// The digest files are checked by, as stored in backup lists and journals: its value for
// known bytes must never change.
TEST(Resumo, StoredDigestsStayTheSame) {
  EXPECT_EQ(plat::resumoDe(QByteArray()), QByteArray("99aa06d3014798d86001c324468d497f"));
  plat::Resumo r;
  r.juntar("Calve", 5);
  r.juntar(QByteArrayView("nor"));
  EXPECT_EQ(r.resultado(), plat::resumoDe("Calvenor"));
  EXPECT_EQ(r.resultado().size(), plat::kDigitosResumo);
  EXPECT_NE(plat::resumoDe("Calvenor"), plat::resumoDe("calvenor"));
}

}  // namespace journal_test
