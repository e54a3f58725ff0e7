/*
 * Checks how MostrarAjuda finds a help page, installs the pages when they are missing and hands
 * the page to the help window. The sources are tried in order: the page in the program folder,
 * then a local ajuda.zip, then a download the user agrees to. FakeHelp takes the window's place
 * through the hooks, MessageRecorder supplies the answers and ServidorHttp plays the download
 * server. Tests compare the boxes shown, the files left in the folder and whether the caller ended
 * up disabled, which should happen only when a page was shown.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>

#include "app/ajudas.h"
#include "app/tests/servidorhttp.h"
#include "common/teclas.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/zip.h"

namespace ajudas_test {

using namespace programa;

using comum::PonteiroRato;

using calvtest::MessageRecorder;
using calvtest::ServidorHttp;
using calvtest::TempProgramFolder;
using Kind = plat::ZipEntryData::Kind;

const QString kInstalled = QStringLiteral("Foram instalados ficheiros de ajuda..");

// Records what the help window was asked to show.
struct FakeHelp {
  QStringList pages;
  QList<QWidget*> callers;
  // The hook captures this, so the destructor must clear it before the object goes; otherwise a
  // later request would call into a dead FakeHelp. Returning true reports that the window opened,
  // and the caller is then left disabled.
  FakeHelp() {
    GanchosAjuda g;
    g.abrirAjuda = [this](const QString& page, QWidget* caller) {
      pages << page;
      callers << caller;
      return true;
    };
    DefinirGanchosAjuda(g);
  }
  ~FakeHelp() { DefinirGanchosAjuda({}); }
};

// The pages under "ajuda/", or flat with an empty prefix.
QByteArray helpArchive(const QString& dir, const QString& prefix = "ajuda/") {
  // The archive is built on disk, read into memory and removed, so a caller passing the program
  // folder finds no stray file there afterwards.
  const QString path = dir + "/tmp-ajuda.zip";
  EXPECT_TRUE(plat::writeZip(path, {{prefix + "ziv3.rtf", "{\\rtf1 tres}", Kind::File},
                                    {prefix + "bnk01.rtf", "{\\rtf1 banco}", Kind::File}}));
  QFile f(path);
  f.open(QIODevice::ReadOnly);
  const QByteArray bytes = f.readAll();
  f.close();
  QFile::remove(path);
  return bytes;
}

TEST(MostrarAjuda, PagePresentOpensItAndDisablesTheCaller) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  FakeHelp help;
  // The folder and file differ in case from the name requested, and the request uses a backslash.
  // The hook must receive the path as spelled on disk, which matters where file names are
  // case-sensitive.
  QDir(pasta.path()).mkpath("Ajuda");
  pasta.write("Ajuda/ZIV3.rtf", "{\\rtf1 x}");
  QWidget caller;
  MostrarAjuda("ajuda\\ziv3.rtf", &caller);
  EXPECT_TRUE(rec.texts().isEmpty());
  EXPECT_EQ(help.pages, QStringList{pasta.file("Ajuda/ZIV3.rtf")});
  EXPECT_EQ(help.callers, QList<QWidget*>{&caller});
  EXPECT_FALSE(caller.isEnabled());
  // 0 is the normal pointer; the hourglass must not stay on after the call.
  EXPECT_EQ(PonteiroRato(), 0);
}

TEST(MostrarAjuda, WithoutAHelpWindowTheCallerStaysEnabled) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  // With no hook nobody would enable the caller again, so it must not be disabled.
  DefinirGanchosAjuda({});
  QDir(pasta.path()).mkpath("ajuda");
  pasta.write("ajuda/ziv3.rtf", "{\\rtf1 x}");
  QWidget caller;
  MostrarAjuda("ajuda\\ziv3.rtf", &caller);
  EXPECT_TRUE(caller.isEnabled());
}

TEST(MostrarAjuda, InstallsFromTheArchiveThenShowsThePage) {
  // With the empty prefix the entries lie at the archive's root, yet they must still land under
  // ajuda/.
  for (const QString& prefix : {QString("ajuda/"), QString()}) {
    SCOPED_TRACE(prefix.toStdString());
    TempProgramFolder pasta;
    MessageRecorder rec;
    FakeHelp help;
    pasta.write("ajuda.zip", helpArchive(pasta.path(), prefix));
    QWidget caller;
    MostrarAjuda("ajuda\\bnk01.rtf", &caller);
    EXPECT_EQ(rec.texts(), QStringList{kInstalled});
    ASSERT_FALSE(rec.messages().empty());
    EXPECT_EQ(rec.messages()[0].icon, plat::vbInformation);
    // The archive is removed once its pages are installed, so the second request below can only be
    // served from the folder.
    EXPECT_FALSE(pasta.exists("ajuda.zip"));
    EXPECT_EQ(pasta.read("ajuda/ziv3.rtf"), "{\\rtf1 tres}");
    EXPECT_EQ(help.pages, QStringList{pasta.file("ajuda/bnk01.rtf")});
    // A second request finds the page at once.
    rec.clear();
    MostrarAjuda("ajuda\\ziv3.rtf", &caller);
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_EQ(help.pages.size(), 2);
  }
}

TEST(MostrarAjuda, HostileArchiveIsRefusedAndKept) {
  // An absolute path, a path climbing out of the folder, and one whose ".." still resolves inside
  // it (ajuda/../x.rtf is x.rtf). The last is refused as well: the rule is on the name, not on
  // where it ends up.
  for (const QString& bad : {QString("/ajuda/ziv3.rtf"), QString("../ajuda/ziv3.rtf"), QString("ajuda/../x.rtf")}) {
    SCOPED_TRACE(bad.toStdString());
    TempProgramFolder pasta;
    MessageRecorder rec;
    FakeHelp help;
    // A good entry comes first, so the listing below also shows that nothing is installed when a
    // later entry is refused.
    ASSERT_TRUE(plat::writeZip(pasta.file("ajuda.zip"), {{"ajuda/ziv1.rtf", "ok", Kind::File},
                                                          {bad, "mau", Kind::File}}));
    QWidget caller;
    MostrarAjuda("ajuda\\ziv3.rtf", &caller);
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(rec.messages()[0].text.startsWith("Não foi possível instalar os ficheiros de ajuda."));
    EXPECT_TRUE(pasta.exists("ajuda.zip"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"ajuda.zip"});
    EXPECT_TRUE(help.pages.isEmpty());
    EXPECT_TRUE(caller.isEnabled());
    EXPECT_EQ(PonteiroRato(), 0);
  }
}

TEST(MostrarAjuda, MissingEverythingAndAnsweringNo) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  FakeHelp help;
  // The first answer dismisses the notice, the second declines the download.
  rec.answer(plat::vbOK).answer(plat::vbNo);
  QWidget caller;
  MostrarAjuda("ajuda\\bnk01.rtf", &caller);
  ASSERT_EQ(rec.messages().size(), 2u);
  EXPECT_EQ(rec.messages()[0].text,
            "Não foi encontrado o ficheiro de ajuda ajuda\\bnk01.rtf.\r\n"
            "Deverá instalar os ficheiros de ajuda.\r\n"
            "Caso não seja possivel transferir o ficheiro agora, em www.calvenor2017.example\r\n"
            "na secção downloads estão disponíveis ficheiros de ajuda.");
  EXPECT_EQ(rec.messages()[0].title, "Ficheiro de Ajuda em falta.");
  EXPECT_EQ(rec.messages()[0].icon, plat::vbInformation);
  EXPECT_EQ(rec.messages()[1].text, "Deseja importar os ficheiros de ajuda agora da internet?");
  EXPECT_EQ(rec.messages()[1].title, "Download de Ficheiros da Internet");
  EXPECT_EQ(rec.messages()[1].buttons, plat::vbYesNo);
  EXPECT_EQ(PonteiroRato(), 0);
  // Declining leaves no trace, not even an empty ajuda folder.
  EXPECT_TRUE(QDir(pasta.path()).isEmpty());
  EXPECT_TRUE(caller.isEnabled());
}

TEST(MostrarAjuda, DownloadsInstallsAndShows) {
  ServidorHttp srv;
  // The path is registered with plain spaces although the request arrives with %20, as the last
  // check shows.
  srv.definir("/Ziruzad ar Ezorez oz Ozavevuz o Veruzivi/downloads/ajuda.zip",
              {200, helpArchive(QDir::tempPath()), true});
  TempProgramFolder pasta;
  // The ini setting points the download at the local server, so it must be written before
  // MostrarAjuda runs. srv.base() already ends in a slash, which is why the expected address below
  // joins the path without one.
  pasta.write("Calvenor2017.ini", ("[Internet]\nServidorDownloads=" + srv.base() + "\n").toUtf8());
  MessageRecorder rec;
  FakeHelp help;
  // Two answers serve four boxes: the address notice and the final message come after them and
  // need no particular reply.
  rec.answer(plat::vbOK).answer(plat::vbYes);
  QWidget caller;
  MostrarAjuda("ajuda\\ziv3.rtf", &caller);
  ASSERT_EQ(rec.messages().size(), 4u);
  // The box shows the address with readable spaces; only the request sent to the server is
  // percent-encoded.
  EXPECT_EQ(rec.messages()[2].text,
            srv.base() + "Ziruzad ar Ezorez oz Ozavevuz o Veruzivi/downloads/ajuda.zip");
  EXPECT_EQ(rec.messages()[2].title, "Ficheiro a Importar");
  EXPECT_EQ(rec.messages()[3].text, kInstalled);
  EXPECT_EQ(help.pages, QStringList{pasta.file("ajuda/ziv3.rtf")});
  EXPECT_FALSE(pasta.exists("ajuda.zip"));
  EXPECT_FALSE(caller.isEnabled());
  // One request is enough: the archive is fetched whole, without a probe beforehand or a retry.
  ASSERT_EQ(srv.pedidos().size(), 1);
  EXPECT_TRUE(srv.pedidos()[0].startsWith(
      "GET /Ziruzad%20ar%20Ezorez%20oz%20Ozavevuz%20o%20Veruzivi/downloads/ajuda.zip HTTP/1.1"));
}

TEST(MostrarAjuda, FailedDownloadLeavesNoArchive) {
  ServidorHttp srv;  // every path is 404
  TempProgramFolder pasta;
  pasta.write("Calvenor2017.ini", ("[Internet]\nServidorDownloads=" + srv.base() + "\n").toUtf8());
  MessageRecorder rec;
  FakeHelp help;
  rec.answer(plat::vbOK).answer(plat::vbYes);
  QWidget caller;
  MostrarAjuda("ajuda\\ziv3.rtf", &caller);
  ASSERT_EQ(rec.messages().size(), 4u);
  EXPECT_EQ(rec.messages()[3].text,
            "Não foi possivel importar o ficheiro da internet.\r\n"
            "Verifique a conexão á internet e tente novamente.");
  EXPECT_EQ(rec.messages()[3].title, "Ligação á Internet");
  // A leftover ajuda.zip would be picked up by the next request as a local archive, and the
  // download would not be offered again.
  EXPECT_FALSE(pasta.exists("ajuda.zip"));
  EXPECT_TRUE(help.pages.isEmpty());
  // No page was shown, so the caller must remain usable and the pointer must be back to normal.
  EXPECT_TRUE(caller.isEnabled());
  EXPECT_EQ(PonteiroRato(), 0);
}

}  // namespace ajudas_test
