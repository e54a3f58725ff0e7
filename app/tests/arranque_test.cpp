#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>

#include "app/arranque.h"
#include "platform/programfolder.h"
#include "platform/travapasta.h"
#include "platform/listagempasta.h"
#include "platform/recordfile.h"
#include "common/teclas.h"
#include "platform/testsupport/writefailure.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/ui.h"
#include "platform/zip.h"
#include "platform/errosistema.h"

namespace arranque_test {

using namespace programa;

using comum::PonteiroRato;

using calvtest::MessageRecorder;
using calvtest::TempProgramFolder;

const QString kInstalled = QStringLiteral("Foram instalados ficheiros de configuração.");
const QString kNotFound = QStringLiteral("Não foi encontrado o ficheiro de configuração.");
const QString kShortcut = QStringLiteral("Foi criado um icone no ambiante de trabalho.");

void makeDataArchive(const TempProgramFolder& pasta) {
  ASSERT_TRUE(plat::writeZip(pasta.file("dados_do_cvn.zip"),
                             {{"ZIV_Base.db_", "plano", plat::ZipEntryData::Kind::File},
                              {"poccab.inf", "cabecalho", plat::ZipEntryData::Kind::File}}));
}

// A start with no executable, so only the installation step speaks.
OpcoesArranque semAtalho() {
  OpcoesArranque o;
  o.executavel = QStringLiteral("/nonexistent/Calvenor2017");
  return o;
}

TEST(Arranque, FirstRunMatrix) {
  struct Case {
    const char* what;
    bool archive;
    const char* marker;  // created before the start, as spelled
    QStringList messages;
    bool installed;
  };
  const Case cases[] = {
      {"archive, no markers", true, nullptr, {kInstalled}, true},
      {"archive, pochis present", true, "pochis.db_", {}, false},
      {"archive, chart present in other case", true, "ZIV_BASE.DB_", {}, false},
      {"no archive, no markers", false, nullptr, {kNotFound}, false},
      {"no archive, marker present", false, "pochis.db_", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempProgramFolder pasta;
    MessageRecorder rec;
    if (c.archive) makeDataArchive(pasta);
    if (c.marker) pasta.write(c.marker, "x");
    ArranqueZIV(semAtalho());
    EXPECT_EQ(rec.texts(), c.messages);
    EXPECT_EQ(pasta.exists("poccab.inf"), c.installed);
    // The archive goes only once it was installed.
    EXPECT_EQ(pasta.exists("dados_do_cvn.zip"), c.archive && !c.installed);
    if (c.installed) {
      EXPECT_EQ(pasta.read("ZIV_Base.db_"), "plano");
      EXPECT_EQ(rec.messages()[0].icon, plat::vbInformation);
      EXPECT_EQ(rec.messages()[0].title, "Calvenor2017");
    }
    if (c.messages == QStringList{kNotFound}) {
      EXPECT_EQ(rec.messages()[0].icon, 0);
      EXPECT_EQ(rec.messages()[0].buttons, plat::vbOKOnly);
    }
  }
}

TEST(Arranque, FailedInstallationIsReportedAndKeepsTheArchive) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  ASSERT_TRUE(plat::writeZip(pasta.file("dados_do_cvn.zip"),
                             {{"poccab.inf", "x", plat::ZipEntryData::Kind::File},
                              {"../fora.txt", "x", plat::ZipEntryData::Kind::File}}));
  ArranqueZIV(semAtalho());
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_TRUE(rec.messages()[0].text.startsWith("Não foi possível instalar os ficheiros de configuração."));
  EXPECT_TRUE(rec.messages()[0].text.contains("../fora.txt"));
  EXPECT_NE(rec.messages()[0].text, kInstalled);
  EXPECT_TRUE(pasta.exists("dados_do_cvn.zip"));
  EXPECT_FALSE(pasta.exists("poccab.inf"));
}

// A full disk half-way through (after "pochis.db_", the 5th entry): nothing is
// installed, the failure is reported with its reason, the archive stays, and the next
// start installs everything.
TEST(Arranque, InstallationThatFailsHalfWayIsRetriedAtTheNextStart) {
  using K = plat::ZipEntryData::Kind;
  TempProgramFolder pasta;
  ASSERT_TRUE(plat::writeZip(pasta.file("dados_do_cvn.zip"),
                             {{"ZIV_Base.db_", "plano", K::File},
                              {"ZIVBaseInt.db_", "contador", K::File},
                              {"poccab.inf", "cabecalho", K::File},
                              {"ajuda/ziv0.rtf", "ajuda", K::File},
                              {"pochis.db_", "diario", K::File},
                              {"ZIV_Saldos.db_", QByteArray(300000, 's'), K::File}}));
  {
    MessageRecorder rec;
    const calvtest::FullDisk limite(100000);
    ArranqueZIV(semAtalho());
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_TRUE(rec.messages()[0].text.startsWith("Não foi possível instalar os ficheiros de configuração."));
    EXPECT_TRUE(rec.messages()[0].text.contains(plat::razaoSistema(EFBIG)))
        << rec.messages()[0].text.toStdString();
  }
  // The folder's lock stays beside the files (the lock is on it, not the file itself).
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{plat::kNomeTravaPasta, "dados_do_cvn.zip"}));
  {
    MessageRecorder rec;
    ArranqueZIV(semAtalho());
    EXPECT_EQ(rec.texts(), QStringList{kInstalled});
  }
  EXPECT_EQ(pasta.read("pochis.db_"), "diario");
  EXPECT_EQ(pasta.read("ajuda/ziv0.rtf"), "ajuda");
  EXPECT_EQ(pasta.read("ZIV_Saldos.db_").size(), 300000);
  QStringList instalados = QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  instalados.removeAll(plat::kNomeTravaPasta);
  instalados.sort();
  EXPECT_EQ(instalados, (QStringList{"ZIVBaseInt.db_", "ZIV_Base.db_", "ZIV_Saldos.db_", "ajuda", "poccab.inf",
                                     "pochis.db_"}));
}

// A joint save killed after its journal is finished before the window opens, and said once.
TEST(Arranque, InterruptedJointSaveIsFinishedFirstAndToldOnce) {
  TempProgramFolder pasta;
  pasta.write("pochis.db_", "x");
  pasta.write("BNK_His.Db_", "velho");
  pasta.write("Ziv_His.db_", "velho");
  plat::stopRewriteAfterStepForTests(3);
  EXPECT_FALSE(plat::rewriteFiles({{"BNK_His.Db_", "novo"}, {"Ziv_His.db_", "novo"}}));
  for (int vez = 0; vez < 2; ++vez) {
    MessageRecorder rec;
    ArranqueZIV(semAtalho());
    EXPECT_EQ(rec.texts(), vez == 0 ? QStringList{"Uma gravação foi interrompida e foi agora concluída: "
                                                  "BNK_His.Db_, Ziv_His.db_."}
                                    : QStringList{});
  }
  EXPECT_EQ(pasta.read("BNK_His.Db_"), "novo");
  EXPECT_EQ(pasta.read("Ziv_His.db_"), "novo");
}

// A joint save of three files killed after its first replacement, then a start whose
// listing of the program folder fails once: the start says it could not read the folder,
// never that nothing changed; the journal stays and a joint save is refused. The next start,
// which can read the folder, finishes the save.
TEST(Arranque, AFailedListingOfTheFolderIsNoEmptyFolder) {
  TempProgramFolder pasta;
  pasta.write("pochis.db_", "x");
  const char* nomes[] = {"BNK_His.Db_", "BNK_NHis.Db_", "Ziv_His.db_"};
  for (const char* n : nomes) pasta.write(n, "velho");
  plat::stopRewriteAfterStepForTests(5);
  EXPECT_FALSE(plat::rewriteFiles({{nomes[0], "novo"}, {nomes[1], "novo"}, {nomes[2], "novo"}}));
  plat::stopRewriteAfterStepForTests(0);
  ASSERT_EQ(pasta.read(nomes[0]), "novo");
  const QByteArray diario = pasta.read(plat::kJournalName);
  {
    MessageRecorder rec;
    plat::failListingForTests(1, EIO);
    ArranqueZIV(semAtalho());
    plat::failListingForTests(0, 0);
    ASSERT_EQ(rec.texts().size(), 1) << rec.texts().join("|").toStdString();
    const QString m = rec.texts().front();
    EXPECT_FALSE(m.contains("Nenhum ficheiro foi alterado")) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Não foi possível ler a pasta do programa \"%1\"")
                               .arg(QDir::toNativeSeparators(pasta.path()))))
        << m.toStdString();
    EXPECT_TRUE(m.contains(plat::razaoSistema(EIO))) << m.toStdString();
  }
  EXPECT_EQ(pasta.read(plat::kJournalName), diario);
  EXPECT_EQ(pasta.read(nomes[1]), "velho");
  QString erro;
  EXPECT_FALSE(plat::rewriteFiles({{"Outro.db_", "x"}, {"Mais.db_", "y"}}, &erro));
  EXPECT_FALSE(pasta.exists("Outro.db_"));
  MessageRecorder rec;
  ArranqueZIV(semAtalho());
  EXPECT_EQ(rec.texts(), QStringList{"Uma gravação foi interrompida e foi agora concluída: "
                                     "BNK_His.Db_, BNK_NHis.Db_, Ziv_His.db_."});
  for (const char* n : nomes) EXPECT_EQ(pasta.read(n), "novo") << n;
  EXPECT_FALSE(pasta.exists(plat::kJournalName));
  EXPECT_TRUE(plat::rewriteFiles({{"Outro.db_", "x"}, {"Mais.db_", "y"}}));
}

// A damaged journal whose save may have replaced only some of its files: the start says so,
// then asks at every start until the user confirms the files; a "No" keeps joint saves of
// them waiting.
TEST(Arranque, FilesADamagedJournalMayHaveMixedWaitForTheUsersWord) {
  TempProgramFolder pasta;
  pasta.write("pochis.db_", "x");
  pasta.write("BNK_His.Db_", "novo");
  pasta.write(".BNK_His.Db_.Ab12Cd", "velho");
  pasta.write("Ziv_His.db_", "velho");
  pasta.write(".Ziv_His.db_.Ef34Gh", "novo");
  pasta.write(plat::kJournalName, "CALVENOR-GRAVACAO 3\nestragado\n");
  for (const int resposta : {plat::vbNo, plat::vbYes}) {
    MessageRecorder rec;
    if (resposta == plat::vbNo) rec.answer(plat::vbOK);  // the first start also tells what it found
    rec.answer(resposta);
    ArranqueZIV(semAtalho());
    const QStringList t = rec.texts();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.back().startsWith("Os ficheiros \"BNK_His.Db_\", \"Ziv_His.db_\" podem ter parte"))
        << t.back().toStdString();
    EXPECT_EQ(t.size(), resposta == plat::vbNo ? 2 : 1);
    for (const QString& m : t) EXPECT_FALSE(m.contains("Nenhum ficheiro foi alterado")) << m.toStdString();
    EXPECT_EQ(plat::rewriteFiles({{"BNK_His.Db_", "outro"}, {"Ziv_His.db_", "outro"}}), resposta == plat::vbYes);
  }
  MessageRecorder rec;
  ArranqueZIV(semAtalho());
  EXPECT_TRUE(rec.texts().isEmpty());
}

// The list of files that may be mixed planted as a FIFO or a link to /dev/zero, or holding
// 10^5 names: the start neither hangs nor aborts, and its question names the list and why, or
// a screenful of the files and how many more.
TEST(Arranque, APlantedListOfMixedFilesNeitherHangsTheStartNorFloodsIt) {
  const QString lista = QStringLiteral(".Gravacao-misturados.lst");
  QByteArray cemMil;
  for (int i = 0; i < 100000; ++i) cemMil += QByteArray("F" + QByteArray::number(i) + ".db_").toBase64() + '\n';
  for (const char* caso : {"fifo", "zero", "cem mil"}) {
    SCOPED_TRACE(caso);
    TempProgramFolder pasta;
    pasta.write("pochis.db_", "x");
    const QByteArray c = QFile::encodeName(pasta.file(lista));
    if (caso == std::string("fifo")) ASSERT_EQ(::mkfifo(c.constData(), 0600), 0);
    else if (caso == std::string("zero")) ASSERT_EQ(::symlink("/dev/zero", c.constData()), 0);
    else pasta.write(lista, cemMil);
    ::alarm(60);  // a hang fails the test instead of blocking the run
    MessageRecorder rec;
    rec.answer(plat::vbNo);
    ArranqueZIV(semAtalho());
    ::alarm(0);
    ASSERT_EQ(rec.texts().size(), 1) << rec.texts().join("|").left(500).toStdString();
    const QString q = rec.texts().front();
    EXPECT_LT(q.size(), 2500) << q.left(500).toStdString();
    EXPECT_TRUE(q.contains(caso == std::string("cem mil") ? QStringLiteral("e mais 99980 ficheiros") : "\"" + lista + "\""))
        << q.toStdString();
    EXPECT_FALSE(plat::rewriteFiles({{"F7.db_", "x"}, {"Outro.db_", "y"}}));
  }
}

TEST(Arranque, StepsRunInOrderAroundTheHourglass) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  QStringList log;
  OpcoesArranque o = semAtalho();
  o.selecionarImpressora = [&] { log << QStringLiteral("impressora %1 %2").arg(PonteiroRato()).arg(rec.messages().size()); };
  o.mostrarJanela = [&] { log << QStringLiteral("janela %1 %2").arg(PonteiroRato()).arg(rec.messages().size()); };
  ArranqueZIV(o);
  EXPECT_EQ(log, (QStringList{"impressora 0 0", "janela 0 1"}));
}

TEST(Arranque, DesktopLauncherIsMadeOnceAndOnlyWithTheExecutable) {
  TempProgramFolder pasta;
  pasta.write("pochis.db_", "x");
  const QString exe = pasta.file("bin/Calvenor2017");
  QDir().mkpath(QFileInfo(exe).path());
  QFile(exe).open(QIODevice::WriteOnly);
  const QString launcher = pasta.desktopFolder() + "/Calvenor2017.desktop";

  {  // no executable: nothing, silently
    MessageRecorder rec;
    OpcoesArranque o;
    o.executavel = pasta.file("bin/outro");
    ArranqueZIV(o);
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_FALSE(QFile::exists(launcher));
  }
  {  // first start: made, with the message
    MessageRecorder rec;
    OpcoesArranque o;
    o.executavel = exe;
    o.icone = QStringLiteral("/usr/share/icons/calvenor.png");
    ArranqueZIV(o);
    EXPECT_EQ(rec.texts(), QStringList{kShortcut});
    EXPECT_EQ(rec.messages()[0].icon, plat::vbInformation);
    QFile f(launcher);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nExec=\"" + exe + "\" \"--pasta\" \"" + pasta.path() + "\"\n"));
    EXPECT_TRUE(text.contains("\nPath=" + pasta.path() + "\n"));
    EXPECT_TRUE(text.contains("\nIcon=/usr/share/icons/calvenor.png\n"));
    EXPECT_TRUE(QFileInfo(launcher).permissions() & QFileDevice::ExeOwner);
  }
  {  // second start: left alone, no message
    MessageRecorder rec;
    QFile f(launcher);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("do utilizador");
    f.close();
    OpcoesArranque o;
    o.executavel = exe;
    ArranqueZIV(o);
    EXPECT_TRUE(rec.texts().isEmpty());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), "do utilizador");
  }
  {  // no desktop folder: nothing is created, no message
    MessageRecorder rec;
    QFile::remove(launcher);
    QDir(pasta.desktopFolder()).removeRecursively();
    OpcoesArranque o;
    o.executavel = exe;
    ArranqueZIV(o);
    EXPECT_TRUE(rec.texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pasta.desktopFolder()));
  }
}

TEST(Arranque, LauncherTextQuotesAndEscapes) {
  Atalho a;
  a.nome = QStringLiteral("Calvenor2017");
  a.alvo = QStringLiteral("/opt/A \"b\" $c `d` 100%/e\\f/Calvenor2017");
  a.argumentos = {QStringLiteral("--pasta"), QStringLiteral("/dados/Associação 1")};
  a.pastaTrabalho = QStringLiteral("/dados/Associação 1\\x");
  a.icone = QStringLiteral("calvenor2017");
  const QString text = QString::fromUtf8(TextoLancador(a));
  // Inside quotes ", `, $ and \ take a backslash; the value level then doubles every
  // backslash, and % is doubled so it is no field code.
  EXPECT_TRUE(text.contains(
      "\nExec=\"/opt/A \\\\\"b\\\\\" \\\\$c \\\\`d\\\\` 100%%/e\\\\\\\\f/Calvenor2017\" "
      "\"--pasta\" \"/dados/Associação 1\"\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("\nPath=/dados/Associação 1\\\\x\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\nType=Application\n"));
  EXPECT_TRUE(text.contains("\nName=Calvenor2017\n"));
}

// A data archive that carries a save journal and its "temporary": the first start installs
// the data and leaves both out (and says so once); the second start has no journal to follow,
// and the file beside the folder stays as it was.
TEST(Arranque, ADataArchiveCarriesNoProgramState) {
  using K = plat::ZipEntryData::Kind;
  TempProgramFolder pasta;
  QTemporaryDir fora;
  const QString vitima = fora.filePath(".bashrc");
  {
    QFile f(vitima);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("o bashrc de alguém");
  }
  const QByteArray carga = "rm -rf ~";
  QByteArray j = "CALVENOR-GRAVACAO 1\n";
  j += QFile::encodeName(vitima).toBase64() + ' ' + QFile::encodeName(pasta.file(".bashrc.Ab12Cd")).toBase64() + ' ' +
       QByteArray::number(carga.size()) + ' ' + QCryptographicHash::hash(carga, QCryptographicHash::Sha1).toHex() + '\n';
  j += "FIM " + QCryptographicHash::hash(j, QCryptographicHash::Sha1).toHex() + '\n';
  ASSERT_TRUE(plat::writeZip(pasta.file("dados_do_cvn.zip"), {{"ZIV_Base.db_", "plano", K::File},
                                                               {".Gravacao.jnl", j, K::File},
                                                               {".bashrc.Ab12Cd", carga, K::File},
                                                               {".restauro-q1w2e3", carga, K::File},
                                                               {"pochis.db_", "diario", K::File}}));
  {
    MessageRecorder rec;
    EXPECT_TRUE(ArranqueZIV(semAtalho()));
    ASSERT_EQ(rec.texts().size(), 1);
    const QString t = rec.texts().front();
    EXPECT_TRUE(t.startsWith(kInstalled)) << t.toStdString();
    EXPECT_TRUE(t.contains(".Gravacao.jnl") && t.contains(".bashrc.Ab12Cd")) << t.toStdString();
  }
  EXPECT_FALSE(pasta.exists(".Gravacao.jnl"));
  EXPECT_FALSE(pasta.exists(".bashrc.Ab12Cd"));
  EXPECT_FALSE(pasta.exists(".restauro-q1w2e3"));
  EXPECT_EQ(pasta.read("pochis.db_"), "diario");
  plat::largarPastaPrograma();
  {
    MessageRecorder rec;
    EXPECT_TRUE(ArranqueZIV(semAtalho()));
    EXPECT_EQ(rec.texts(), QStringList());
  }
  QFile f(vitima);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "o bashrc de alguém");
}

// A second program on the same folder (another process holds its lock): the start says so
// in Portuguese and stops before it touches any file, the mending included; once the other
// one is gone (kill -9), its lock is taken over.
TEST(Arranque, ASecondProgramOnTheFolderStopsBeforeTouchingAnyFile) {
  TempProgramFolder pasta;
  makeDataArchive(pasta);
  pasta.write(".A.db_.Ab12Cd", "temporário de uma gravação em curso");
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  const QByteArray trava = QFile::encodeName(pasta.file(plat::kNomeTravaPasta));
  const pid_t outro = ::fork();
  if (outro == 0) {
    ::close(p[0]);
    const int fd = ::open(trava.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
    if (::write(p[1], &ok, 1) != 1 || ok != '1') _exit(2);
    for (;;) ::pause();
  }
  ::close(p[1]);
  char ok = 0;
  const bool tem = ::read(p[0], &ok, 1) == 1 && ok == '1';
  ::close(p[0]);
  const auto matar = [&] {
    ::kill(outro, SIGKILL);
    ::waitpid(outro, nullptr, 0);
  };
  if (!tem) matar();
  ASSERT_TRUE(tem);
  const auto antes = calvtest::folderContents(pasta.path());
  {
    MessageRecorder rec;
    bool mostrou = false;
    OpcoesArranque o = semAtalho();
    o.mostrarJanela = [&] { mostrou = true; };
    EXPECT_FALSE(ArranqueZIV(o));
    EXPECT_FALSE(mostrou);
    ASSERT_EQ(rec.texts().size(), 1);
    EXPECT_TRUE(rec.texts().front().contains("está a ser usada por outro programa")) << rec.texts().front().toStdString();
  }
  EXPECT_EQ(calvtest::folderContents(pasta.path()), antes);
  matar();
  {
    MessageRecorder rec;
    EXPECT_TRUE(ArranqueZIV(semAtalho()));
    EXPECT_EQ(rec.texts(), QStringList{kInstalled});
  }
  EXPECT_FALSE(pasta.exists(".A.db_.Ab12Cd"));
}

// Nor does it carry a backup's state: temporary folders of a run (one whose swap mark names
// "Socios"), an older backup moved aside, the swap's marks, a backup's record and checksum
// list and the pending swaps are left out and named once each, however many entries they
// hold; the next start moves nothing and announces nothing.
TEST(Arranque, ADataArchiveCarriesNoBackupState) {
  using K = plat::ZipEntryData::Kind;
  TempProgramFolder pasta;
  QDir().mkpath(pasta.file("Socios"));
  pasta.write("Socios/socios.dbf", "os sócios");
  ASSERT_TRUE(plat::writeZip(pasta.file("dados_do_cvn.zip"),
                             {{"ZIV_Base.db_", "plano", K::File},
                              {".copia-a1b2c3/", {}, K::Directory},
                              {".copia-a1b2c3/.troca", "Socios\n", K::File},
                              {".copia-a1b2c3/ziv_his.db_", "historico", K::File},
                              {".copia-a1b2c3/pochis.db_", "outro", K::File},
                              {".copia-d4e5f6.antiga/.troca", "Cópia de Segurança 01\n", K::File},
                              {".copia-d4e5f6.antiga/ziv_base.db_", "velho", K::File},
                              {"Backup.lst", QByteArray(29, '\0'), K::File},
                              {"backup.SUM", "0 0 ZIV_Base.db_\n", K::File},
                              {".troca", "Socios\n", K::File},
                              {".calvenor2017-copia", {}, K::File},
                              {".levadas", "socios.dbf\n", K::File},
                              {".Trocas-pendentes.lst", "%2Ftmp .copia-zzzzzz Socios\n", K::File},
                              {".Copias-pendentes.lst", "P 0123456789abcdef0123456789abcdef %2Ftmp x\n", K::File},
                              {"pochis.db_", "diario", K::File}}));
  const QStringList deixados{".copia-a1b2c3", ".copia-d4e5f6.antiga", "Backup.lst", "backup.SUM", ".troca", ".calvenor2017-copia", ".levadas",
                             ".Trocas-pendentes.lst", ".Copias-pendentes.lst"};
  {
    MessageRecorder rec;
    EXPECT_TRUE(ArranqueZIV(semAtalho()));
    ASSERT_EQ(rec.texts().size(), 1);
    const QString t = rec.texts().front();
    EXPECT_TRUE(t.startsWith(kInstalled)) << t.toStdString();
    for (const QString& d : deixados) EXPECT_EQ(t.count(d), 1) << d.toStdString() << " in " << t.toStdString();
  }
  for (const QString& d : deixados) EXPECT_FALSE(QFileInfo::exists(pasta.file(d))) << d.toStdString();
  EXPECT_FALSE(QFileInfo::exists(pasta.file("Cópia de Segurança 01")));
  EXPECT_EQ(pasta.read("pochis.db_"), "diario");
  plat::largarPastaPrograma();
  {
    MessageRecorder rec;
    EXPECT_TRUE(ArranqueZIV(semAtalho()));
    EXPECT_EQ(rec.texts(), QStringList());
  }
  EXPECT_EQ(calvtest::folderContents(pasta.file("Socios")), (std::map<QString, QByteArray>{{"socios.dbf", "os sócios"}}));
  EXPECT_FALSE(QFileInfo::exists(pasta.file("Cópia de Segurança 01")));
}

// The hidden folders of backups killed midway, each up to a whole copy of the data, go at
// the start when no swap waits for them.
TEST(Arranque, TheStartRemovesTheFoldersOfBackupsCutShort) {
  TempProgramFolder pasta;
  makeDataArchive(pasta);
  QDir().mkpath(pasta.file(".copia-a1b2c3"));
  pasta.write(".copia-a1b2c3/ziv_his.db_", QByteArray(50000, 'h'));
  {
    MessageRecorder rec;
    EXPECT_TRUE(ArranqueZIV(semAtalho()));
  }
  EXPECT_FALSE(QFileInfo::exists(pasta.file(".copia-a1b2c3")));
}

// A spool that a killed program left in the private temp folder goes at the start; one
// that another running program holds stays.
TEST(Arranque, TheStartRemovesTheSpoolsNoRunningProgramHolds) {
  TempProgramFolder pasta;
  makeDataArchive(pasta);
  const QString temp = plat::windowsFolder() + "/temp/";
  for (const char* n : {"BVX41.tmp", "BVX42.tmp"}) {
    QFile f(temp + n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(QByteArray(4740, ' ')) == 4740) << n;
  }
  const int outro = ::open(QFile::encodeName(temp + "BVX42.tmp").constData(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(outro, 0);
  ASSERT_EQ(::flock(outro, LOCK_EX), 0);
  {
    MessageRecorder rec;
    EXPECT_TRUE(ArranqueZIV(semAtalho()));
  }
  EXPECT_FALSE(QFileInfo::exists(temp + "BVX41.tmp"));
  EXPECT_TRUE(QFileInfo::exists(temp + "BVX42.tmp"));
  ::close(outro);
}

}  // namespace arranque_test
