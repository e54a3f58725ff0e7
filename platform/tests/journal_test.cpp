#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include "platform/jointsave.h"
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

  // A torn journal: nothing was replaced yet, the old files stand.
  pasta.write(plat::kJournalName, "CALVENOR-GRAVACAO 1\nQQ");
  pasta.write(".A.db_.Xy12Z9", "orfao");
  r = plat::recoverInterruptedRewrite();
  EXPECT_TRUE(r.rolledBack);
  EXPECT_FALSE(r.message().isEmpty());
  EXPECT_EQ(r.temporariesRemoved, 1);
  EXPECT_EQ(folderContents(pasta.path()),
            (std::map<QString, QByteArray>{{"A.db_", "novo a"}, {"B.db_", "novo b"}}));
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

// A journal left by the version before, with SHA-1 digests of the new files, is still
// finished at the start; a file whose temporary does not match its digest is not put in.
TEST(Journal, AnEarlierVersionsJournalIsFinished) {
  TempProgramFolder pasta;
  pasta.write("A.db_", "velho a");
  pasta.write(".A.db_.Ab12Cd", "novo a");
  pasta.write("B.db_", "velho b");
  pasta.write(".B.db_.Ef34Gh", "estragado");
  const auto sha1 = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha1).toHex(); };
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
  EXPECT_EQ(r.finished, QStringList{"A.db_"});
  EXPECT_EQ(r.failed, QStringList{"B.db_"});
  EXPECT_EQ(pasta.read("A.db_"), "novo a");
  EXPECT_EQ(pasta.read("B.db_"), "velho b");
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
