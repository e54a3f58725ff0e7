// The backup window: its file list, counters, backup list, pattern and grid commands, the
// panels, the runs onto the test medium and into folders, and its look at the design size.
// With CALV_PNG_DIR set, the panels are saved there as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/copiapasta.h"
#include "backup/copias.h"
#include "backup/ficheiros/registobackup.h"
#include "backup/suporteteste.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/listagempasta.h"
#include "platform/errosistema.h"
#include "platform/programfolder.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/ui.h"
#include "platform/units.h"
#include "tools/dataset/conjunto.h"

#include <sys/resource.h>
#include <unistd.h>

namespace copias_test {

using copias::Copias;

const QString kCancelado = QStringLiteral("Operação Cancelada...");
const QString kPerdidos = QStringLiteral("Problemas ao Copiar Ficheiros... Bytes perdidos...");

QByteArray bytes(qint64 n, char semente = 1) {
  QByteArray b(n, Qt::Uninitialized);
  for (qint64 i = 0; i < n; ++i) b[i] = char((i * 7 + semente) & 0xFF);
  return b;
}

// The window on a program folder of its own.
struct Janela {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  std::unique_ptr<Copias> w;

  void abrir() {
    w = std::make_unique<Copias>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  QStringList coluna(plat::Grelha* g, int c) const {
    QStringList l;
    for (int r = 1; r < g->Rows(); ++r) l << g->TextMatrix(r, c);
    return l;
  }
  void padrao(const QString& p) {
    w->Txt1->setTexto(p);
    qint16 enter = 13;
    w->Txt1_KeyPress(enter);
  }
};

// Regular files matching the pattern in any case, by name; never the record, a dotfile, a
// link or a folder. Every value of the row and both summaries.
TEST(Copias, ListsTheMatchingRegularFilesWithTheirSums) {
  Janela j;
  j.pasta.write(QStringLiteral("ZIV_His.DB_"), bytes(300));
  j.pasta.write(QStringLiteral("dados.dbf"), bytes(1000));
  j.pasta.write(QStringLiteral("foto.JPG"), bytes(20));
  j.pasta.write(QStringLiteral("BACKUP.LST"), bytes(29));
  j.pasta.write(QStringLiteral("backup.lst"), bytes(29));
  j.pasta.write(QStringLiteral(".oculto.db"), bytes(5));
  j.pasta.write(QStringLiteral("nota.xyz"), bytes(5));
  ASSERT_TRUE(QDir(j.pasta.path()).mkdir(QStringLiteral("pasta.dat")));
  ASSERT_TRUE(QFile::link(j.pasta.file(QStringLiteral("dados.dbf")), j.pasta.file(QStringLiteral("ligacao.db"))));
  j.abrir();
  const Copias& w = *j.w;
  EXPECT_EQ(j.coluna(w.Grid1, 0), (QStringList{"dados.dbf", "foto.JPG", "ZIV_His.DB_"}));
  EXPECT_EQ(j.coluna(w.Grid1, 1), (QStringList{j.pasta.file("dados.dbf"), j.pasta.file("foto.JPG"),
                                              j.pasta.file("ZIV_His.DB_")}));
  EXPECT_EQ(j.coluna(w.Grid1, 2), (QStringList{"1000", "20", "300"}));
  EXPECT_EQ(j.coluna(w.Grid1, 3), (QStringList{plat::Format(1000, "###,##0"), plat::Format(1020, "###,##0"),
                                              plat::Format(1320, "###,##0")}));
  EXPECT_EQ(j.coluna(w.Grid1, 4), (QStringList{"dbf", "JPG", "DB_"}));
  EXPECT_EQ(w.NumFich->text(), "3");
  EXPECT_EQ(w.Label10->text(), "3");
  EXPECT_EQ(w.NumBytes->text(), plat::Format(1320, "###,##0"));
  EXPECT_EQ(w.Label9->text(), w.NumBytes->text());
  EXPECT_EQ(w.NumDisk->text(), "1");
  EXPECT_TRUE(w.Label8->text().endsWith("Mb"));
  EXPECT_EQ(w.Grid1->TextMatrix(0, 1), " Localizaçao ");
}

TEST(Copias, DiskettesNeededAtTheEdgeOfADiskette) {
  const struct {
    qint64 bytes;
    const char* disquetes;
  } casos[] = {{1439971, "1"}, {1439972, "2"}, {0, "0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.bytes);
    Janela j;
    j.pasta.write(QStringLiteral("a.dbf"), QByteArray());
    ASSERT_TRUE(QFile::resize(j.pasta.file("a.dbf"), c.bytes));
    j.abrir();
    EXPECT_EQ(j.w->NumDisk->text(), c.disquetes);
  }
}

// Backup folders by name, newest first, each record read without creating one.
TEST(Copias, BackupListHoldsTheBackupFoldersNewestFirst) {
  Janela j;
  const QDir d(j.pasta.path());
  struct Pasta {
    const char* nome;
    const char* data;
    const char* hora;
    qint64 total;
  };
  const Pasta pastas[] = {{"OLD1", "05-03-2025", "14:07", 2000000},
                          {"old3", "05-03-2025", "09:30", 1000},
                          {"Cópia de Segurança 07", "06-03-2025", "08:00", 5},
                          {"cópia de segurança 08", "07-03-2025", "08:00", 6}};
  for (const Pasta& p : pastas) {
    ASSERT_TRUE(d.mkdir(QString::fromUtf8(p.nome)));
    copias::RegBackupLst r;
    r.NumDisco = 1;
    r.TotalDiscos = 2;
    r.TotalBytes = double(p.total);
    r.Data = QString::fromLatin1(p.data);
    r.Hora = QString::fromLatin1(p.hora);
    ASSERT_FALSE(copias::gravarBackupLst(d.filePath(QString::fromUtf8(p.nome)), r));
  }
  ASSERT_TRUE(d.mkdir(QStringLiteral("OLD2")));  // no record
  j.pasta.write(QStringLiteral("Cópia de Segurança 09.txt"), "x");
  ASSERT_TRUE(QFile::link(d.filePath("OLD1"), d.filePath("OLD9")));
  j.abrir();
  const Copias& w = *j.w;
  EXPECT_EQ(j.coluna(w.Grid2, 3), (QStringList{d.filePath("Cópia de Segurança 07"), d.filePath("OLD1"),
                                              d.filePath("old3"), d.filePath("OLD2")}));
  EXPECT_EQ(j.coluna(w.Grid2, 1), (QStringList{"06-03-2025", "05-03-2025", "05-03-2025", ""}));
  EXPECT_EQ(j.coluna(w.Grid2, 2), (QStringList{"08:00", "14:07", "09:30", ""}));
  EXPECT_EQ(j.coluna(w.Grid2, 4), (QStringList{"5", "2000000", "1000", ""}));
  EXPECT_EQ(w.Grid2->ColWidth(0), 0);
  EXPECT_TRUE(QDir(d.filePath("OLD2")).isEmpty());

  // Twice the same pattern: every file and every backup once.
  j.pasta.write(QStringLiteral("x.dbf"), bytes(3));
  j.padrao(QStringLiteral("*.dbf"));
  j.padrao(QStringLiteral("*.dbf"));
  EXPECT_EQ(j.coluna(w.Grid1, 0), QStringList{"x.dbf"});
  EXPECT_EQ(w.Grid2->Rows(), 5);
}

// The pattern: without regard to case; an empty one changes nothing; leaving the box with
// text reloads; Delete and a header click recount.
TEST(Copias, PatternDeleteAndSortRecountTheList) {
  Janela j;
  j.pasta.write(QStringLiteral("b.dbf"), bytes(30));
  j.pasta.write(QStringLiteral("a.dbf"), bytes(200));
  j.pasta.write(QStringLiteral("c.txt"), bytes(1));
  j.abrir();
  Copias& w = *j.w;
  j.padrao(QStringLiteral("*.DBF"));
  EXPECT_EQ(j.coluna(w.Grid1, 0), (QStringList{"a.dbf", "b.dbf"}));
  j.padrao(QString());
  EXPECT_EQ(w.Grid1->Rows(), 3);
  j.pasta.write(QStringLiteral("d.dbf"), bytes(5));
  w.Txt1->setTexto(QStringLiteral("*.DBF"));
  w.Txt1_LostFocus();
  EXPECT_EQ(j.coluna(w.Grid1, 0), (QStringList{"a.dbf", "b.dbf", "d.dbf"}));

  // A click on the header of the sizes: smallest first, the sums in that order.
  w.show();
  QApplication::processEvents();
  const QRect cab = w.Grid1->cellRect(0, 2);
  QTest::mouseClick(w.Grid1->viewport(), Qt::RightButton, {}, cab.center());
  EXPECT_EQ(j.coluna(w.Grid1, 0), (QStringList{"a.dbf", "b.dbf", "d.dbf"}));
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, cab.center());
  EXPECT_EQ(j.coluna(w.Grid1, 0), (QStringList{"d.dbf", "b.dbf", "a.dbf"}));
  EXPECT_EQ(j.coluna(w.Grid1, 3), (QStringList{"5", "35", "235"}));

  // Delete the current row, then down to none: the counters follow.
  qint16 del = 46;
  w.Grid1->setRow(2);
  w.Grid1_KeyDown(del);
  EXPECT_EQ(j.coluna(w.Grid1, 0), (QStringList{"d.dbf", "a.dbf"}));
  EXPECT_EQ(w.NumBytes->text(), "205");
  w.Grid1_KeyDown(del);
  w.Grid1_KeyDown(del);
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.NumFich->text(), "0");
  EXPECT_EQ(w.NumBytes->text(), "0");
  EXPECT_EQ(w.NumDisk->text(), "0");
  w.Grid1_KeyDown(del);
  EXPECT_EQ(w.Grid1->Rows(), 1);
}

// The panels open and close as the buttons say; the destination panel's choice replaces the
// proposed folder only on "Confirmar".
TEST(Copias, PanelsAndDestination) {
  Janela j;
  ASSERT_TRUE(QDir(j.pasta.path()).mkdir(QStringLiteral("destino")));
  j.abrir();
  Copias& w = *j.w;
  w.show();
  w.Botao10_Click();
  EXPECT_TRUE(w.FrameExist->isVisible());
  EXPECT_EQ(w.Botao10->Caption(), "Ocultar a Relação das Cópias de Segurança Existentes");
  w.Botao10_Click();
  EXPECT_FALSE(w.FrameExist->isVisible());
  EXPECT_EQ(w.Botao10->Caption(), "Relação das Cópias de Segurança Existentes");

  w.Botao2_Click();
  EXPECT_TRUE(w.FrameFlopy->isVisible());
  EXPECT_FALSE(w.Final->isVisible());
  EXPECT_FALSE(w.Botao1->isEnabled());
  EXPECT_FALSE(w.Botao2->isEnabled());
  w.Botao5_Click();
  EXPECT_FALSE(w.FrameFlopy->isVisible());
  EXPECT_TRUE(w.Botao1->isEnabled() && w.Botao2->isEnabled() && w.Botao3->isEnabled());

  w.Botao3_Click();
  const QString proposta = j.pasta.path() + "/Cópia de Segurança 01";
  EXPECT_TRUE(w.FrameDisk->isVisible());
  EXPECT_EQ(w.ParaDisco->text(), proposta);
  EXPECT_FALSE(w.Botao2->isEnabled() || w.Botao3->isEnabled());
  EXPECT_FALSE(QFile::exists(j.pasta.file(copias::kSequenciaCopias)));  // the set-up only reads

  w.Botao11_Click();
  EXPECT_TRUE(w.FR4->isVisible());
  w.definirCaminhoDir1(j.pasta.file("destino"));
  EXPECT_EQ(w.Dest->text(), j.pasta.file("destino"));
  w.Botao12_Click();
  EXPECT_FALSE(w.FR4->isVisible());
  EXPECT_EQ(w.ParaDisco->text(), proposta);
  w.Botao11_Click();
  w.Botao13_Click();
  EXPECT_EQ(w.ParaDisco->text(), j.pasta.file("destino"));
  EXPECT_EQ(w.ParaDisco->toolTip(), j.pasta.file("destino"));

  // "Criar Nova Pasta": Cancel creates nothing, a name creates it and Dest follows, a name
  // that reaches out of the folder is refused.
  j.rec.answerCancel().answerInput("nova").answerInput("../fora");
  w.Botao14_Click();
  EXPECT_EQ(QDir(j.pasta.file("destino")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  w.Botao14_Click();
  EXPECT_TRUE(QFileInfo(j.pasta.file("destino/nova")).isDir());
  EXPECT_EQ(w.Dest->text(), j.pasta.file("destino/nova"));
  w.Botao14_Click();
  EXPECT_FALSE(QFileInfo::exists(j.pasta.file("destino/fora")));
  ASSERT_EQ(j.rec.messages().size(), 4u);
  EXPECT_EQ(j.rec.messages()[0].text, "Indique o mone da pasta a criar em \r" + j.pasta.file("destino"));
  EXPECT_EQ(j.rec.messages()[0].title, "Nova Pasta");
  EXPECT_TRUE(j.rec.messages()[3].text.startsWith(QStringLiteral("Erro Nº 75")));

  // "a:" with no medium named: the error, and the folder list stays.
  j.rec.clear();
  const QString antes = w.Dest->text();
  w.Drive1->setCurrentIndex(w.Drive1->findData("a:"));
  ASSERT_EQ(j.rec.texts().size(), 1);
  EXPECT_TRUE(j.rec.texts()[0].startsWith(QStringLiteral("Erro Nº 71")));
  EXPECT_EQ(w.Dest->text(), antes);

  w.Botao8_Click();
  EXPECT_FALSE(w.FrameDisk->isVisible());
  EXPECT_TRUE(w.Botao2->isEnabled() && w.Botao3->isEnabled());
}

// The folder run into the proposed numbered folder: created, the files byte for byte, the
// record, the number used, a row at the end of the list; the program folder itself refused.
TEST(Copias, FolderRunIntoTheNumberedFolder) {
  Janela j;
  calvtest::FixedClock relogio(2025, 3, 5, 14, 7);
  j.pasta.write(QStringLiteral("a.dbf"), bytes(70000));
  j.pasta.write(QStringLiteral("b.dbf"), QByteArray());
  j.abrir();
  Copias& w = *j.w;
  w.show();

  w.Botao3_Click();
  w.ParaDisco->setText(j.pasta.path() + "/");
  w.Botao7_Click();
  EXPECT_EQ(j.rec.texts(), QStringList{" O destino não pode ser o mesmo da origem"});
  EXPECT_FALSE(QFile::exists(j.pasta.file(copias::kSequenciaCopias)));
  EXPECT_TRUE(w.Botao7->isVisible() && w.Botao7->isEnabled());
  j.rec.clear();

  w.Botao8_Click();
  w.Botao3_Click();
  w.Botao7_Click();
  EXPECT_TRUE(j.rec.texts().isEmpty()) << j.rec.texts().join('|').toStdString();
  const QString destino = j.pasta.path() + "/Cópia de Segurança 01/";
  EXPECT_EQ(w.ParaDisco->text(), destino);
  for (const char* n : {"a.dbf", "b.dbf"}) {
    QFile f(destino + n);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
    EXPECT_EQ(f.readAll(), j.pasta.read(n)) << n;
  }
  const std::optional<copias::RegBackupLst> r = copias::lerBackupLst(destino);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->NumDisco, 1);
  EXPECT_EQ(r->TotalBytes, 70000);
  EXPECT_EQ(copias::ultimaCopia(j.pasta.path()), 1);
  const int ultima = w.Grid2->Rows() - 1;
  ASSERT_EQ(ultima, 1);
  EXPECT_EQ(w.Grid2->TextMatrix(ultima, 1), r->Data);
  EXPECT_EQ(w.Grid2->TextMatrix(ultima, 2), r->Hora);
  EXPECT_EQ(w.Grid2->TextMatrix(ultima, 3), destino);
  EXPECT_EQ(w.Grid2->TextMatrix(ultima, 4), "70000");
  EXPECT_EQ(w.Label18->text(), "70000");
  EXPECT_EQ(w.Label31->text(), "100 % dos Ficheiros Copiados");
  EXPECT_EQ(w.DifByte->text(), "0");
  EXPECT_FALSE(w.Botao7->isVisible());
  EXPECT_FALSE(w.Botao8->isVisible());
  EXPECT_TRUE(w.Botao9->isVisible());
  w.Botao9_Click();
  EXPECT_FALSE(w.FrameDisk->isVisible());
  EXPECT_FALSE(w.Botao9->isVisible());
  EXPECT_TRUE(w.Botao2->isEnabled() && w.Botao3->isEnabled());
}

// The run copies the files the grid lists after a sort and a deletion, each row its own file.
TEST(Copias, FolderRunCopiesTheRowsLeftAfterASortAndADeletion) {
  Janela j;
  j.pasta.write(QStringLiteral("a.dbf"), bytes(200));
  j.pasta.write(QStringLiteral("b.dbf"), bytes(30, 2));
  j.pasta.write(QStringLiteral("d.dbf"), bytes(5, 3));
  j.abrir();
  Copias& w = *j.w;
  j.padrao(QStringLiteral("*.dbf"));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  // The pattern box is left first (its leaving lists the folder again).
  w.Grid1->setFocus();
  QApplication::processEvents();
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, w.Grid1->cellRect(0, 2).center());
  ASSERT_EQ(j.coluna(w.Grid1, 0), (QStringList{"d.dbf", "b.dbf", "a.dbf"}));
  qint16 del = 46;
  w.Grid1->setRow(2);
  w.Grid1_KeyDown(del);
  ASSERT_EQ(j.coluna(w.Grid1, 0), (QStringList{"d.dbf", "a.dbf"}));

  w.Botao3_Click();
  w.Botao7_Click();
  EXPECT_TRUE(j.rec.texts().isEmpty()) << j.rec.texts().join('|').toStdString();
  const QString destino = j.pasta.path() + "/Cópia de Segurança 01/";
  for (const char* n : {"a.dbf", "d.dbf"}) {
    QFile f(destino + n);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << n;
    EXPECT_EQ(f.readAll(), j.pasta.read(n)) << n;
  }
  EXPECT_FALSE(QFile::exists(destino + "b.dbf"));
  const std::optional<copias::RegBackupLst> r = copias::lerBackupLst(destino);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->TotalBytes, 205);
}

// Nothing to copy but an empty file: no share divides by zero, the run ends clean.
TEST(Copias, FolderRunOfNoBytes) {
  Janela j;
  j.pasta.write(QStringLiteral("vazio.dbf"), QByteArray());
  j.abrir();
  Copias& w = *j.w;
  w.show();
  w.Botao3_Click();
  w.Botao7_Click();
  EXPECT_TRUE(j.rec.texts().isEmpty()) << j.rec.texts().join('|').toStdString();
  EXPECT_EQ(w.Label31->text(), "0  % dos Ficheiros Copiados");  // Label18 never changed
  EXPECT_EQ(w.Grid2->Rows(), 2);
  EXPECT_TRUE(QFileInfo::exists(j.pasta.path() + "/Cópia de Segurança 01/vazio.dbf"));
}

// A chosen folder that has gone: the error box, no numbered folder made; Cancel closes the
// panel. A full disk: error 61 with Retry and Cancel, never the prompt for a new medium.
TEST(Copias, FolderRunErrorsGoToTheErrorBox) {
  Janela j;
  j.pasta.write(QStringLiteral("a.dbf"), bytes(100000));
  QTemporaryDir fora;
  const QString sumida = fora.filePath("sumida");
  ASSERT_TRUE(QDir().mkdir(sumida));
  j.abrir();
  Copias& w = *j.w;
  w.show();
  w.Botao3_Click();
  w.ParaDisco->setText(sumida);
  ASSERT_TRUE(QDir(sumida).removeRecursively());
  j.rec.answer(plat::vbCancel);
  w.Botao7_Click();
  ASSERT_EQ(j.rec.messages().size(), 1u);
  EXPECT_TRUE(j.rec.messages()[0].text.startsWith(QStringLiteral("Erro Nº 76")));
  EXPECT_EQ(j.rec.messages()[0].buttons, plat::vbRetryCancel);
  EXPECT_FALSE(QFileInfo::exists(j.pasta.path() + "/Cópia de Segurança 01"));
  EXPECT_FALSE(QFileInfo::exists(sumida));
  EXPECT_FALSE(w.FrameDisk->isVisible());
  EXPECT_TRUE(w.Botao2->isEnabled() && w.Botao3->isEnabled());
  EXPECT_EQ(w.Grid2->Rows(), 1);

  j.rec.clear();
  w.Botao3_Click();
  j.rec.answer(plat::vbRetry).answer(plat::vbCancel);
  {
    calvtest::FullDisk cheio(40000);
    w.Botao7_Click();
  }
  ASSERT_GE(j.rec.messages().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(j.rec.messages()[size_t(i)].text.startsWith(QStringLiteral("Erro Nº 61")))
        << j.rec.messages()[size_t(i)].text.toStdString();
    EXPECT_EQ(j.rec.messages()[size_t(i)].buttons, plat::vbRetryCancel);
  }
  // Never the diskette recovery.
  for (const QString& t : j.rec.texts()) EXPECT_FALSE(t.contains(QStringLiteral("Disco Nº"))) << t.toStdString();
  EXPECT_EQ(w.Grid2->Rows(), 1);
}

// Diskettes of 100 KiB on the test medium: prompts from the recorder, the end panel; a
// Cancel at a prompt marks the run, and the next run starts clean.

// The end panel's icon: a red cross for a run that did not end whole.
bool iconeDeErro(const Copias& w) {
  const QImage img = w.Image1->Picture();
  if (img.isNull()) return false;
  const QColor c = img.pixelColor(img.width() / 2, img.height() / 2);
  return c.red() > 150 && c.green() < 80;
}

TEST(Copias, DisketteRunsSpanAndEachRunStartsClean) {
  Janela j;
  j.pasta.write(QStringLiteral("a.dbf"), QByteArray());
  j.pasta.write(QStringLiteral("b.dbf"), bytes(65536, 2));
  j.pasta.write(QStringLiteral("c.dbf"), bytes(150000, 3));
  j.pasta.write(QStringLiteral("d.dbf"), bytes(250000, 4));
  QTemporaryDir media;
  j.abrir();
  Copias& w = *j.w;
  w.abrirSuporte = [&](copias::FalhaFicheiro*) {
    return std::unique_ptr<copias::Suporte>(std::make_unique<copias::SuporteTeste>(media.path(), 100 * 1024));
  };
  w.show();

  // First run: Cancel at the first full medium; "c.dbf" and "d.dbf" are not begun.
  w.Botao2_Click();
  j.rec.answer(plat::vbCancel);
  w.Botao4_Click();
  EXPECT_TRUE(j.rec.texts().contains(kCancelado)) << j.rec.texts().join('|').toStdString();
  EXPECT_EQ(w.Cancelou->caption(), "1");
  EXPECT_EQ(w.Label21->text(), kPerdidos);
  EXPECT_TRUE(iconeDeErro(w));
  EXPECT_TRUE(w.Final->isVisible());
  for (ctl::Botao* b : {w.Botao1, w.Botao2, w.Botao3, w.Botao4, w.Botao5}) EXPECT_TRUE(b->isEnabled());
  w.Botao6_Click();
  EXPECT_FALSE(w.FrameFlopy->isVisible());

  // Second run on fresh media: every prompt OK, the whole list copied.
  j.rec.clear();
  QTemporaryDir media2;
  w.abrirSuporte = [&](copias::FalhaFicheiro*) {
    return std::unique_ptr<copias::Suporte>(std::make_unique<copias::SuporteTeste>(media2.path(), 100 * 1024));
  };
  // Medium 1 fills in "c.dbf", 2 and 3 in "c.dbf" and "d.dbf", 4 in "d.dbf".
  for (int i = 0; i < 4; ++i) j.rec.answer(plat::vbOK);
  w.Botao2_Click();
  w.Botao4_Click();
  const QStringList prompts = j.rec.texts();
  ASSERT_EQ(prompts.size(), 4) << prompts.join('|').toStdString();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(prompts[i], QStringLiteral("Disco Nº%1 está Cheio...\r\nInsira um novo disco para continuar...").arg(i + 1));
  EXPECT_EQ(w.Cancelou->caption(), "0");
  EXPECT_EQ(w.Label21->text().left(40), QStringLiteral("     Finalizou a Cópia de Segurança de T"));
  EXPECT_FALSE(iconeDeErro(w));
  EXPECT_EQ(w.NumDisk->text(), "5");  // from the room of the medium, not a diskette's
  EXPECT_EQ(w.Label18->text(), QString::number(65536 + 150000 + 250000));
  EXPECT_EQ(w.Label32->text(), "100 % dos Ficheiros Copiados");
  // Media live in numbered folders; the segments joined in medium order give each file.
  const int usados = int(QDir(media2.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
  EXPECT_EQ(usados, 5);
  EXPECT_EQ(w.DisCo->caption(), QString::number(usados));
  for (const char* n : {"a.dbf", "b.dbf", "c.dbf", "d.dbf"}) {
    QByteArray junto;
    for (int m = 1; m <= usados; ++m) {
      QFile f(media2.path() + "/" + QString::number(m) + "/" + n);
      if (f.open(QIODevice::ReadOnly)) junto += f.readAll();
    }
    EXPECT_EQ(junto, j.pasta.read(n)) << n;
  }
}

// No medium named for "a:": the error box, Retry asks again; Cancel leaves the panel open
// without its end panel, every button enabled.
TEST(Copias, DisketteRunWithoutAMedium) {
  Janela j;
  j.pasta.write(QStringLiteral("a.dbf"), bytes(10));
  j.abrir();
  Copias& w = *j.w;
  w.show();
  w.Botao2_Click();
  j.rec.answer(plat::vbRetry).answer(plat::vbCancel);
  w.Botao4_Click();
  ASSERT_EQ(j.rec.messages().size(), 2u);
  for (const calvtest::UiMessage& m : j.rec.messages()) {
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Erro Nº 71 - O disco não está preparado..."))) << m.text.toStdString();
    EXPECT_EQ(m.buttons, plat::vbRetryCancel);
  }
  EXPECT_TRUE(w.FrameFlopy->isVisible());
  EXPECT_FALSE(w.Final->isVisible());
  for (ctl::Botao* b : {w.Botao1, w.Botao2, w.Botao3, w.Botao4, w.Botao5}) EXPECT_TRUE(b->isEnabled());
}

// A run lets the window live: a close, "Voltar" and a new pattern asked meanwhile wait for
// its end; a second run and the grid commands are refused.
TEST(Copias, CloseAndPatternDuringARunWaitForItsEnd) {
  calvtest::TempProgramFolder pasta;
  pasta.write(QStringLiteral("a.dbf"), bytes(150000));
  pasta.write(QStringLiteral("b.txt"), bytes(10));
  QTemporaryDir media;
  auto* w = new Copias();
  QPointer<Copias> vivo(w);
  w->abrirSuporte = [&](copias::FalhaFicheiro*) { return std::make_unique<copias::SuporteTeste>(media.path(), 100 * 1024); };
  w->show();
  calvtest::RecorderComAccao rec;
  rec.accao = [&] {
    EXPECT_TRUE(w->ocupado());
    w->close();
    w->Botao1_Click();
    w->Txt1->setTexto(QStringLiteral("*.txt"));
    w->aplicarPadrao();
    w->Botao4_Click();  // refused
    qint16 del = 46;
    w->Grid1_KeyDown(del);  // refused too
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Grid1->Rows(), 3);
  };
  rec.answer(plat::vbOK);
  w->Botao2_Click();
  w->Botao4_Click();
  ASSERT_TRUE(vivo);
  EXPECT_EQ(w->Grid1->TextMatrix(1, 0), "b.txt");
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
}

// Placed from the design places: two resizes to one size give one layout.
TEST(Copias, ResizeFromTheDesignPlaces) {
  Janela j;
  j.abrir();
  Copias& w = *j.w;
  w.show();
  const int dx = 1500, dy = 900;
  w.resize(plat::twipsToPixels(12000 + dx), plat::twipsToPixels(9000 + dy));
  QApplication::processEvents();
  const auto lugares = [&] {
    return QList<QRect>{w.Topo->geometry(), w.Grid1->geometry(), w.Fundo3->geometry(), w.Botao1->geometry(),
                        w.Grid2->geometry(), w.fre->geometry()};
  };
  const QList<QRect> uma = lugares();
  w.resize(w.width() + 30, w.height());
  w.resize(plat::twipsToPixels(12000 + dx), plat::twipsToPixels(9000 + dy));
  QApplication::processEvents();
  EXPECT_EQ(lugares(), uma);
  EXPECT_EQ(w.Topo->Width(), 11775 + dx);
  EXPECT_EQ(w.Botao1->Left(), 10080 + dx);
  EXPECT_EQ(w.Botao1->Top(), 8280 + dy);
  EXPECT_EQ(w.Fundo3->Top(), 4560 + dy / 2);
  EXPECT_EQ(w.FrameDisk->x(), (w.width() - w.FrameDisk->width()) / 2);
}

// The window at its design size on the demo data, each panel in turn: every caption and
// cell fits, disabled buttons look disabled.
TEST(Copias, LookAtTheDesignSizeOnTheDemoData) {
  calvtest::TempProgramFolder pasta;
  calvtest::MessageRecorder rec;
  dataset::Opcoes o;
  o.hoje = QDate(2025, 3, 5);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) {
    QDir().mkpath(QFileInfo(pasta.file(f.nome)).path());
    pasta.write(f.nome, f.dados);
  }
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  Copias w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  EXPECT_GE(w.Grid2->Rows(), 2);  // the demo backup
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  const auto olhar = [&](const char* nome) {
    QApplication::processEvents();
    const QImage img = w.grab().toImage();
    if (!dir.isEmpty()) img.save(QDir(dir).filePath(QString::fromLatin1(nome)));
    const QStringList c = calvtest::TextosCortados(&w);
    EXPECT_TRUE(c.isEmpty()) << nome << ": " << c.join(u'\n').toStdString();
  };
  olhar("copias.png");
  w.Botao10_Click();
  olhar("copias_relacao.png");
  w.Botao10_Click();
  w.Botao2_Click();
  olhar("copias_disquetes.png");
  w.FrameInfo->hide();
  w.Final->show();
  olhar("copias_final.png");
  w.Botao6_Click();
  w.Botao5_Click();
  w.Botao3_Click();
  olhar("copias_pasta.png");
  w.Botao11_Click();
  olhar("copias_destino.png");
  w.Botao12_Click();
  // The second backup of the demo data, its strip full and its long paths shown whole.
  w.Botao7_Click();
  EXPECT_EQ(w.ParaDisco->text(), pasta.path() + "/Cópia de Segurança 02/");
  EXPECT_EQ(w.Label31->text(), "100 % dos Ficheiros Copiados");
  olhar("copias_pasta_fim.png");
  EXPECT_TRUE(rec.messages().empty());
}

// A program folder that cannot be listed is no empty one: the list says so, with the folder
// and the reason, instead of an empty list a backup would copy as a sound one.
TEST(Copias, UmaPastaQueNaoSePodeListarNaoEUmaPastaVazia) {
  calvtest::TempProgramFolder pasta;
  pasta.write("ziv0.db_", "dados");
  bool ok = true;
  QString erro;
  EXPECT_EQ(copias::ListarFicheiros(pasta.path(), "*.*", &ok, &erro).size(), 1u);
  EXPECT_TRUE(ok);
  {
    calvtest::FailingOpen recusa(QFileInfo(pasta.path()).fileName(), EIO);
    EXPECT_TRUE(copias::ListarFicheiros(pasta.path(), "*.*", &ok, &erro).empty());
  }
  EXPECT_FALSE(ok);
  EXPECT_TRUE(erro.contains(pasta.path())) << erro.toStdString();
  ok = true;
  EXPECT_TRUE(copias::ListarFicheiros(pasta.path() + "/nao-existe", "*.*", &ok, &erro).empty());
  EXPECT_FALSE(ok);
}

// The window lists its folder twice, for the files and for the backups: whichever listing
// fails is told once, with the folder and the reason, and only its list is left empty.
TEST(Copias, UmaListagemFalhadaDaJanelaEDitaUmaVez) {
  const struct {
    int falha;  // the listing that fails: 1 the files', 2 the backups', -1 both
    bool ficheiros, copias;
  } casos[] = {{1, false, true}, {2, true, false}, {-1, false, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.falha);
    Janela j;
    j.pasta.write("ziv0.db_", "dados");
    const QString copia = QDir(j.pasta.path()).filePath(QStringLiteral("OLD1"));
    ASSERT_TRUE(QDir().mkdir(copia));
    plat::failListingForTests(c.falha, EIO);
    j.abrir();
    plat::failListingForTests(0, 0);
    const QStringList ditos = j.rec.texts();
    ASSERT_EQ(ditos.size(), 1) << ditos.join(u'|').toStdString();
    EXPECT_TRUE(ditos[0].contains(j.pasta.path()) && ditos[0].contains(plat::razaoSistema(EIO))) << ditos[0].toStdString();
    EXPECT_EQ(j.coluna(j.w->Grid1, 0), c.ficheiros ? QStringList{"ziv0.db_"} : QStringList{});
    EXPECT_EQ(j.coluna(j.w->Grid2, 3), c.copias ? QStringList{copia} : QStringList{});
  }
}

}  // namespace copias_test
