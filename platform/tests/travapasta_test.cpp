#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/programfolder.h"
#include "platform/travapasta.h"
#include "platform/testsupport/outroprocesso.h"
#include "platform/testsupport/testsupport.h"

namespace travapasta_test {

using namespace calvtest;

// Another process holds the folder's lock (as a second copy of the program would): a child
// that takes it with plain system calls and waits. Killed, its lock is free at once.
struct OutroPrograma : OutroProcesso {
  explicit OutroPrograma(const QString& pasta)
      : OutroProcesso([c = QFile::encodeName(pasta + "/" + plat::kNomeTravaPasta)]() -> QByteArray {
          const int fd = ::open(c.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
          return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "1" : "";
        }) {}
};

TEST(TravaPasta, ASecondProgramOnTheFolderIsRefusedAndAStaleLockTakenOver) {
  TempProgramFolder pasta;
  plat::largarPastaPrograma();
  OutroPrograma outro(pasta.path());
  ASSERT_GT(outro.pid, 0);
  QString razao;
  EXPECT_EQ(plat::travarPastaPrograma(&razao), plat::Trava::Ocupada);
  const QString texto = plat::textoTravaPasta(plat::Trava::Ocupada);
  EXPECT_TRUE(texto.contains("está a ser usada por outro programa")) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(pasta.path())));
  // The other program dies (kill -9): its lock goes with it and this one takes the folder.
  outro.matar();
  EXPECT_EQ(plat::travarPastaPrograma(&razao), plat::Trava::Obtida);
  EXPECT_EQ(plat::travarPastaPrograma(&razao), plat::Trava::Obtida);  // held already
  // Now the other one is refused.
  OutroPrograma terceiro(pasta.path());
  EXPECT_EQ(terceiro.pid, -1);
  plat::largarPastaPrograma();
}

// A lock file left behind by a program that ended (with a dead process's number in it) is
// no lock: it is taken over.
TEST(TravaPasta, ALeftOverLockFileIsTakenOver) {
  TempProgramFolder pasta;
  plat::largarPastaPrograma();
  pasta.write(plat::kNomeTravaPasta, "999999\n");
  EXPECT_EQ(plat::travarPastaPrograma(), plat::Trava::Obtida);
  EXPECT_EQ(pasta.read(plat::kNomeTravaPasta), QByteArray::number(qint64(::getpid())) + '\n');
  plat::largarPastaPrograma();
}

// A link in place of the lock file is not followed.
TEST(TravaPasta, ALinkInPlaceOfTheLockIsRefused) {
  TempProgramFolder pasta;
  plat::largarPastaPrograma();
  QFile::link(pasta.file("alvo"), pasta.file(plat::kNomeTravaPasta));
  QString razao;
  EXPECT_EQ(plat::travarPastaPrograma(&razao), plat::Trava::Falhou);
  EXPECT_FALSE(razao.isEmpty());
  EXPECT_FALSE(pasta.exists("alvo"));
  EXPECT_TRUE(plat::textoTravaPasta(plat::Trava::Falhou, razao).startsWith("Não foi possível reservar"));
}

// A FIFO in place of the lock file neither hangs the start nor is taken for the lock.
TEST(TravaPasta, AFifoInPlaceOfTheLockIsRefusedWithoutAHang) {
  TempProgramFolder pasta;
  plat::largarPastaPrograma();
  ASSERT_EQ(::mkfifo(QFile::encodeName(pasta.file(plat::kNomeTravaPasta)).constData(), 0600), 0);
  ::alarm(60);  // a hang fails the test instead of blocking the run
  QString razao;
  EXPECT_EQ(plat::travarPastaPrograma(&razao), plat::Trava::Falhou);
  ::alarm(0);
  EXPECT_TRUE(razao.contains(plat::kNomeTravaPasta)) << razao.toStdString();
}

// A hard link to a file elsewhere in place of the lock file is refused by name, and the
// file elsewhere keeps its bytes; the lock file is its owner's alone, a left-over one too.
TEST(TravaPasta, AHardLinkedLockIsRefusedAndTheLockIsPrivate) {
  TempProgramFolder pasta;
  plat::largarPastaPrograma();
  QTemporaryDir fora;
  ASSERT_TRUE(fora.isValid());
  const QString alvo = fora.filePath("alheio");
  pasta.plantHardLink(plat::kNomeTravaPasta, alvo, "dados alheios");
  QString razao;
  EXPECT_EQ(plat::travarPastaPrograma(&razao), plat::Trava::Falhou);
  EXPECT_TRUE(plat::textoTravaPasta(plat::Trava::Falhou, razao).contains(plat::kNomeTravaPasta)) << razao.toStdString();
  QFile f(alvo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "dados alheios");
  ASSERT_TRUE(QFile::remove(pasta.file(plat::kNomeTravaPasta)));

  for (const bool antigo : {false, true}) {
    SCOPED_TRACE(antigo);
    if (antigo) {
      pasta.write(plat::kNomeTravaPasta, "999999\n");
      ASSERT_TRUE(QFile::setPermissions(pasta.file(plat::kNomeTravaPasta), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    EXPECT_EQ(plat::travarPastaPrograma(), plat::Trava::Obtida);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(pasta.file(plat::kNomeTravaPasta)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    plat::largarPastaPrograma();
    QFile::remove(pasta.file(plat::kNomeTravaPasta));
  }
}

}  // namespace travapasta_test
