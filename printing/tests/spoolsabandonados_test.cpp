// The spools a killed program leaves behind go at the next start and with the next spool;
// those a running program holds, this one's own included, and anything that is not a
// spool of the private folder stay.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/gerirficheiros.h"
#include "platform/programfolder.h"
#include "platform/testsupport/outroprocesso.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "printing/alvoimagem.h"
#include "printing/exemplo.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoollistagem.h"
#include "printing/spoolreader.h"
#include "printing/vabvx.h"

namespace spoolsabandonados_test {

using comum::LimparFicheirosTempAbandonados;
using impressao::SpoolListagem;

using namespace calvtest;

// Another copy of the program: a child that makes a spool of two pages through the
// listings' own code and waits, holding it, until it is killed.
struct OutroPrograma : OutroProcesso {
  QString spool;

  OutroPrograma()
      : OutroProcesso([] {
          SpoolListagem s = SpoolListagem::novo();
          impressao::EscreverListagemExemplo(s, 2);
          impressao::ConcluirSpoolEscrita();
          return QFile::encodeName(s.entregar());
        }),
        spool(QFile::decodeName(relato)) {}
};

// This program's open files that are `caminho` (its real path), removed or not: a lock
// left on a removed spool would keep its memory taken.
int abertos(const QString& caminho) {
  const QByteArray c = QFile::encodeName(caminho);
  int n = 0;
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return -1;
  while (const dirent* e = ::readdir(d)) {
    char alvo[4096];
    const ssize_t k = ::readlinkat(::dirfd(d), e->d_name, alvo, sizeof alvo - 1);
    if (k <= 0) continue;
    const QByteArray a(alvo, int(k));
    if (a == c || a == c + " (deleted)") ++n;
  }
  ::closedir(d);
  return n;
}

class SpoolsAbandonados : public ::testing::Test {
 protected:
  void SetUp() override {
    impressao::FecharSpoolEscrita();
    impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
    impressao::DefinirOrientacaoImpressora(1);
    temp = QFileInfo(plat::windowsFolder() + "/temp").canonicalFilePath() + "/";
  }
  void TearDown() override {
    if (impressao::VaBvx* v = impressao::VaBvx::instancia()) v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    impressao::FecharSpoolEscrita();
    impressao::DefinirFonteImpressoras({});
  }
  TempProgramFolder pasta;
  MessageRecorder mensagens;
  QString temp;  // the private folder, its real path with a closing separator
};

// The start and every new spool sweep; a spool is held from its creation, through its
// writing, reading and preview, until it is removed, and its lock goes with it.
TEST_F(SpoolsAbandonados, AKilledProgramsSpoolGoesAtTheNextStartAndWithTheNextSpool) {
  std::vector<SpoolListagem> novos;
  const struct {
    const char* quem;
    std::function<void()> varrer;
  } varreduras[] = {
      {"the start", [] { LimparFicheirosTempAbandonados(); }},
      {"a new spool", [&novos] { novos.push_back(SpoolListagem::novo()); }},
  };
  // Both children first: a child must not inherit a spool this program has open for writing.
  OutroPrograma outros[2];
  for (const OutroPrograma& o : outros) {
    ASSERT_GT(o.pid, 0);
    ASSERT_TRUE(o.spool.startsWith(temp)) << o.spool.toStdString();
    ASSERT_GT(QFileInfo(o.spool).size(), 0);
  }

  // This program's own: one shown in the preview, one read back, one still being written.
  const SpoolListagem mostrado = SpoolListagem::novo();
  impressao::EscreverListagemExemplo(mostrado, 2);
  impressao::VaBvx::Abrir(mostrado, {1, 2}, QString());
  const SpoolListagem lido = SpoolListagem::novo();
  impressao::EscreverListagemExemplo(lido, 1);
  impressao::ConcluirSpoolEscrita();
  ASSERT_GT(impressao::IndiceSpool::ler(lido).contagem(), 0);
  SpoolListagem escrito = SpoolListagem::novo();
  impressao::EscreverListagemExemplo(escrito, 1);
  ASSERT_EQ(impressao::SpoolEmEscrita(), escrito.caminho());
  const QString proprios[] = {mostrado, lido, escrito};

  for (size_t i = 0; i < std::size(varreduras); ++i) {
    SCOPED_TRACE(varreduras[i].quem);
    OutroPrograma& o = outros[i];
    varreduras[i].varrer();
    EXPECT_TRUE(QFile::exists(o.spool)) << "held by a running program";
    o.matar();
    EXPECT_TRUE(QFile::exists(o.spool));  // left behind by the kill
    varreduras[i].varrer();
    EXPECT_FALSE(QFile::exists(o.spool));
    for (const QString& p : proprios) EXPECT_TRUE(QFile::exists(p)) << p.toStdString();
  }
  EXPECT_EQ(impressao::SpoolEmEscrita(), escrito.caminho());
  for (const SpoolListagem& n : novos) EXPECT_TRUE(QFile::exists(n.caminho()));

  // Removed, a spool takes its lock with it: by the preview closing, by the printer, by
  // its owner.
  ASSERT_EQ(abertos(mostrado), 1);
  impressao::VaBvx::instancia()->Botao3_Click();
  EXPECT_FALSE(QFile::exists(mostrado));
  EXPECT_EQ(abertos(mostrado), 0);
  {
    QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), 30);
    impressao::AlvoImagem alvo(pagina);
    EXPECT_TRUE(impressao::ImprimirSpool(alvo, 1, 1, lido, 0));
  }
  EXPECT_FALSE(QFile::exists(lido));
  EXPECT_EQ(abertos(lido), 0);
  const QString e = escrito;
  escrito = SpoolListagem();
  EXPECT_FALSE(QFile::exists(e));
  EXPECT_EQ(abertos(e), 0);
}

// Only regular files named as spools, in the private folder, that nobody holds.
TEST_F(SpoolsAbandonados, OnlyUnheldSpoolFilesOfThePrivateFolderGo) {
  const QString fora = pasta.path() + "/fora/";
  ASSERT_TRUE(QDir().mkpath(fora));
  pasta.write("fora/BVX2.tmp", "alvo da ligacao");
  pasta.write("BVX7.tmp", "na pasta do programa");
  auto escrever = [](const QString& c) {
    QFile f(c);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
  };
  ASSERT_TRUE(QFile::link(fora + "BVX2.tmp", temp + "BVX1.tmp"));
  ASSERT_TRUE(QDir().mkpath(temp + "BVX3.tmp"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(temp + "BVX4.tmp").constData(), 0600), 0);
  for (const char* n : {"BVX5.txt", "notas.tmp", "bvx6.tmp", "BVX.tmp", "BVXa1.tmp", "BVX8.tmp", "BVX9.tmp"})
    ASSERT_TRUE(escrever(temp + n)) << n;
  // Held by another program: any other open file that has the lock.
  const int outro = ::open(QFile::encodeName(temp + "BVX9.tmp").constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(outro, 0);
  ASSERT_EQ(::flock(outro, LOCK_SH), 0);

  EXPECT_EQ(LimparFicheirosTempAbandonados(), 1);
  EXPECT_FALSE(QFileInfo::exists(temp + "BVX8.tmp"));
  EXPECT_TRUE(QFileInfo(temp + "BVX1.tmp").isSymLink());
  EXPECT_EQ(pasta.read("fora/BVX2.tmp"), "alvo da ligacao");
  EXPECT_TRUE(QFileInfo(temp + "BVX3.tmp").isDir());
  EXPECT_TRUE(QFileInfo::exists(temp + "BVX4.tmp"));
  for (const char* n : {"BVX5.txt", "notas.tmp", "bvx6.tmp", "BVX.tmp", "BVXa1.tmp", "BVX9.tmp"})
    EXPECT_TRUE(QFileInfo::exists(temp + n)) << n;
  EXPECT_TRUE(pasta.exists("BVX7.tmp"));
  ::close(outro);
  EXPECT_EQ(LimparFicheirosTempAbandonados(), 1);
  EXPECT_FALSE(QFileInfo::exists(temp + "BVX9.tmp"));
}

// A private folder that cannot be listed is no empty one: nothing goes.
TEST_F(SpoolsAbandonados, AFolderThatCannotBeListedIsLeftAlone) {
  const QString fora = pasta.path() + "/fora";
  ASSERT_TRUE(QDir().mkpath(fora));
  pasta.write("fora/BVX1.tmp", "x");
  // A link in the folder's place is not followed: it is removed, and an empty private
  // folder takes its place.
  ASSERT_TRUE(QDir(temp).removeRecursively());
  ASSERT_TRUE(QFile::link(fora, temp.chopped(1)));
  testing::internal::CaptureStderr();
  EXPECT_EQ(LimparFicheirosTempAbandonados(), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(pasta.exists("fora/BVX1.tmp"));
  EXPECT_FALSE(QFileInfo(temp.chopped(1)).isSymLink());
}

// With the private folder's name taken, the spools go to a folder in its place; the next
// start finds that folder again and sweeps it.
TEST_F(SpoolsAbandonados, AKilledProgramsSpoolInTheFolderInPlaceOfThePrivateOneGoesAtTheNextStart) {
  const QString alvo = pasta.path() + "/alvo";
  ASSERT_TRUE(QDir().mkpath(alvo));
  const StartWithoutRuntimeFolder arranque(pasta.path() + "/tmp", pasta.path() + "/cache");
  ASSERT_TRUE(QFile::link(alvo, arranque.privateFolder()));
  testing::internal::CaptureStderr();
  OutroPrograma o;
  ASSERT_GT(o.pid, 0);
  o.matar();
  ASSERT_TRUE(QFile::exists(o.spool)) << o.spool.toStdString();
  EXPECT_FALSE(o.spool.startsWith(arranque.privateFolder() + "/"));

  arranque.start();
  EXPECT_EQ(LimparFicheirosTempAbandonados(), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(QFile::exists(o.spool)) << o.spool.toStdString();
  EXPECT_TRUE(QDir(alvo).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

}  // namespace spoolsabandonados_test
