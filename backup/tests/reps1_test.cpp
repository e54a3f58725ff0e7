// The restore window: its panels and captions, the folder check, the listing with its
// marks, the copy back into the program folder and the gathering of a set of removable
// media, with the window live during each run. With CALV_PNG_DIR set, each panel is saved
// there as a picture to look at.
#include <gtest/gtest.h>

#include <QTreeView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/copiapasta.h"
#include "backup/ficheiros/restauro.h"
#include "backup/ficheiros/registobackup.h"
#include "backup/copias.h"
#include "backup/reps1.h"
#include "backup/ficheiros/somasbackup.h"
#include "backup/suporteteste.h"
#include "backup/tests/copiasestragadas.h"
#include "controls/base/registo.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/errosistema.h"
#include "platform/grelha.h"
#include "platform/imagem.h"
#include "platform/listagempasta.h"
#include "platform/programfolder.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "platform/yield.h"

namespace reps1_test {

using plat::Imagem;

using copias::reps1;

using namespace calvtest;

// Answers like the recorder and, before each message box, runs `accao` with its text (to
// change media or act on the window in the middle of a run).
class Gravador : public MessageRecorder {
 public:
  std::function<void(const QString&)> accao;
  int msgBox(const QString& text, int flags, const QString& title) override {
    if (accao) accao(text);
    return MessageRecorder::msgBox(text, flags, title);
  }
};

QByteArray bytes(qint64 n, quint32 semente) {
  QByteArray b(n, Qt::Uninitialized);
  QRandomGenerator g(semente);
  for (qint64 i = 0; i < n; ++i) b[i] = char(g.generate() & 0xFF);
  return b;
}

void escrever(const QString& caminho, const QByteArray& b) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
  ASSERT_EQ(f.write(b), b.size());
}

QByteArray ler(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void registar(const QString& pasta, qint64 total) {
  const copias::RegBackupLst r = copias::novoRegBackupLst(1, 1, total, QDateTime(QDate(2025, 3, 5), QTime(14, 7)));
  ASSERT_FALSE(copias::gravarBackupLst(pasta, r));
}

// Record 1 of the sequence file: a 16-bit tagged value in a 128-byte record.
void sequencia(const TempProgramFolder& p, qint16 n) {
  QByteArray r = i16(2) + i16(n);
  r.append(128 - r.size(), '\0');
  p.write(QString::fromLatin1(copias::kSequenciaCopias), r);
}

QStringList linhas(const QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}

QList<bool> marcas(const QListWidget* l) {
  QList<bool> out;
  for (int i = 0; i < l->count(); ++i) out << (l->item(i)->checkState() == Qt::Checked);
  return out;
}

class Reps1 : public testing::Test {
 protected:
  void SetUp() override {
    plat::registerFontSubstitutions();
    ctl::setFicheiroRegisto(registo_.filePath(QStringLiteral("controls.reg")));
  }
  void TearDown() override {
    delete w_.data();
    ctl::setFicheiroRegisto({});
  }

  reps1& abrir() {
    w_ = new reps1;
    w_->show();
    QApplication::processEvents();
    return *w_;
  }
  // A backup folder outside the program folder with the given files.
  QString pastaCopia(const QString& nome, const QList<QPair<QString, QByteArray>>& ficheiros) {
    const QString p = fora_.filePath(nome);
    QDir().mkpath(p);
    for (const auto& f : ficheiros) escrever(p + u'/' + f.first, f.second);
    return p;
  }
  static QRect lugarTwips(QWidget* w) {
    if (auto* c = qobject_cast<ctl::Controlo*>(w)) return c->geometriaTwips();
    if (auto* i = qobject_cast<Imagem*>(w)) return QRect(i->Left(), i->Top(), i->Width(), i->Height());
    const QRect g = w->geometry();
    return QRect(plat::pixelsToTwips(g.x()), plat::pixelsToTwips(g.y()), plat::pixelsToTwips(g.width()),
                 plat::pixelsToTwips(g.height()));
  }

  TempProgramFolder pasta_;
  QTemporaryDir registo_, fora_;
  Gravador rec_;
  QPointer<reps1> w_;
};

TEST_F(Reps1, LoadsOnTheWarningWithItsCaptions) {
  reps1& w = abrir();
  EXPECT_EQ(w.width(), plat::twipsToPixels(9600));
  EXPECT_EQ(w.height(), plat::twipsToPixels(7200));
  EXPECT_TRUE(w.Frame1->isVisible());
  EXPECT_FALSE(w.Frame3->isVisible());
  EXPECT_FALSE(w.Frame4->isVisible());
  EXPECT_FALSE(w.FrameFlopy->isVisible());
  EXPECT_FALSE(w.Botao9->isEnabled());
  EXPECT_FALSE(w.Label45->isVisibleTo(&w));
  EXPECT_EQ(w.Label45->text(), plat::programFolder());
  EXPECT_EQ(w.Frame1->geometriaTwips(), QRect(2160, 480, 5055, 3735));
  EXPECT_EQ(w.FrameFlopy->geometriaTwips(), QRect(960, 1320, 7575, 4455));
  EXPECT_EQ(w.Botao1->geometriaTwips(), QRect(7680, 6480, 1815, 615));
  EXPECT_EQ(w.Label1->text(),
            QStringLiteral("       Ao exexutar esta opção, você irá substituir os ficheiros existentes por outros "
                           "ficheiros mais antigos.                             Antes de prosseguir com a Reposição "
                           "de uma Cópia de Segurança existente deveria efectuar uma cópia da situação actual."));
  const struct {
    ctl::Controlo* c;
    const char* legenda;
  } controlos[] = {
      {w.Topo, "Reposição de Cópias de Segurança..."},
      {w.Botao3, "Cancelar"},
      {w.Botao4, "Continuar"},
      {w.Nimbreluro10, "Indique a Localização da Cópia de Segurança a Importar"},
      {w.Botao10, "Cancelar"},
      {w.Botao12, "Repor Cópia de Segurança Existente em Diskette"},
      {w.Botao9, "Repor cópias apartir da Localização indicada"},
      {w.Nimbreluro8, "Reposição de uma Cópia de Segurança"},
      {w.Botao8, "Cancelar"},
      {w.Botao7, "Restaurar"},
      {w.Botao11, "Fechar"},
      {w.Botao13, "Cancelar"},
      {w.Botao14, "Iniciar Leitura"},
      {w.Botao1, "Voltar"},
  };
  for (const auto& c : controlos) EXPECT_EQ(c.c->Caption(), QString::fromUtf8(c.legenda)) << c.legenda;
  const struct {
    QLabel* l;
    const char* texto;
  } rotulos[] = {
      {w.Label3, "Atenção:"},
      {w.Label20, "Detalhes da Cópia"},
      {w.Label10, "Data da Cópia...........:"},
      {w.Label22, "Não Registado"},
      {w.Label15, "Hora..........................:"},
      {w.Label23, "Não Registado"},
      {w.Label11, "Tamanho em Bytes...:"},
      {w.Label24, "Não Registado"},
      {w.Label16, "Estado da Cópia........:"},
      {w.Label25, "Desconhecido"},
      {w.Label2, "Tipos de Ficheiro......:"},
      {w.Label14, "Ficheiros a Serem Recuperados"},
      {w.Label13, "Nº Total de Ficheiros:"},
      {w.NTot, "0"},
      {w.Label12, "Nº Total de Bytes......:"},
      {w.Nbyte, "0"},
      {w.Label19, "Relação de Ficheiros Recuperados"},
      {w.Label18, "Nº Total de Ficheiros:"},
      {w.Ntotc, "0"},
      {w.Label17, "Nº Total de Bytes......:"},
      {w.Nbytec, "0"},
      {w.Label43, "Atenção: PROBLEMAS AO CARREGAR FICHEIROS"},
      {w.Label28, "Atenção:"},
      {w.Label29, "Nº de Diskettes a ler............:"},
      {w.Label30, "Nº de Bytes a Carregar........:"},
      {w.Label31, "Data da Cópia.....................:"},
      {w.Label32, "Hora da Cópia.....................:"},
      {w.Label33, "Nº da Diskette Introduzida...:"},
      {w.Label34, "Nº de Bytes Carregados.......:"},
      {w.Label36, "Ficheiro a Ser Carregado"},
      {w.Label35, "0"},
      {w.Label41, "0"},
      {w.Label42, ""},
      {w.Label26, "0 % dos Ficheiros Carregados"},
      {w.Info2, "Introduza a Diskette Nº 1"},
  };
  for (const auto& r : rotulos) EXPECT_EQ(r.l->text(), QString::fromUtf8(r.texto)) << r.texto;
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("*.*"));
  EXPECT_EQ(w.ass->title(), QStringLiteral("Assinar"));
  EXPECT_EQ(w.ass1->text(), QStringLiteral("Marcar Todos"));
  EXPECT_EQ(w.ass2->text(), QStringLiteral("Desmarcar Todos"));
  EXPECT_EQ(w.Drive1->itemText(0), QStringLiteral("a:"));
  EXPECT_TRUE(w.Botao11->isHidden());
  EXPECT_TRUE(w.Frinfo2->isHidden());
  EXPECT_FALSE(w.Frinfo->isHidden());
}

// Each panel as the user meets it, at the design size: every text whole.
TEST_F(Reps1, EveryPanelShowsItsTextsWhole) {
  const QString copia = pastaCopia(QStringLiteral("old3"), {{QStringLiteral("ziv_base.db_"), QByteArray(1200, 'x')}});
  registar(copia, 1200);
  reps1& w = abrir();
  OlharJanela(w, "reps1_aviso.png");
  w.Botao4_Click();
  w.definirCaminhoDir1(copia);
  OlharJanela(w, "reps1_escolha.png");
  w.definirCaminhoDir1(pasta_.path());
  EXPECT_FALSE(w.Botao9->isEnabled());
  OlharJanela(w, "reps1_escolha_desactivado.png");
  w.Drive1->setCurrentIndex(0);  // "a:": the media panel, with or without a medium
  w.Drive1_Change();
  EXPECT_TRUE(w.FrameFlopy->isVisible());
  EXPECT_FALSE(w.Frame3->isVisible());
  OlharJanela(w, "reps1_suporte.png");
  w.Frinfo->hide();
  w.Frinfo2->show();
  w.Botao14->setEnabled(false);
  OlharJanela(w, "reps1_suporte_problemas.png");
  w.Frinfo2->hide();
  w.Label35->setText(QStringLiteral("3"));
  w.definirACarregar(4200000);
  w.Label38->setText(QStringLiteral("05-03-2025"));
  w.Label39->setText(QStringLiteral("14:07"));
  w.Label40->setText(QStringLiteral("2"));
  w.Label42->setText(QStringLiteral("ziv_movimentos.db_"));
  w.definirCarregados(2100000);
  OlharJanela(w, "reps1_suporte_contadores.png");
  w.Botao13_Click();
  w.definirCaminhoDir1(copia);
  w.Botao9_Click();
  OlharJanela(w, "reps1_ficheiros.png");
  w.Botao7_Click();
  OlharJanela(w, "reps1_ficheiros_fim.png");
}

// The folder check: the plain files but "Backup.lst" against the recorded total.
TEST_F(Reps1, FolderCheckComparesTheFilesWithTheRecord) {
  const struct {
    const char* caso;
    qint64 registado;  // -1: no record
    std::function<void(const QString&)> preparar;
    const char* estado;
  } casos[] = {
      {"equal", 300, [](const QString&) {}, "Optimo estado"},
      {"one byte more", 299, [](const QString&) {}, "Existem Bytes Perdidos"},
      {"one byte less", 301, [](const QString&) {}, "Existem Bytes Perdidos"},
      {"dotfiles and folders not counted", 300,
       [](const QString& p) {
         escrever(p + QStringLiteral("/.oculto"), QByteArray(50, 'o'));
         escrever(p + QStringLiteral("/sub/dentro.db_"), QByteArray(70, 's'));
       },
       "Optimo estado"},
      {"a file added since", 300, [](const QString& p) { escrever(p + QStringLiteral("/novo.db_"), "n"); },
       "Existem Bytes Perdidos"},
      {"no record", -1, [](const QString&) {}, "Desconhecido"},
  };
  reps1& w = abrir();
  w.Botao4_Click();
  int i = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString p = pastaCopia(QStringLiteral("caso%1").arg(i++),
                                 {{QStringLiteral("a.db_"), QByteArray(100, 'a')},
                                  {QStringLiteral("b.db_"), QByteArray(200, 'b')}});
    if (c.registado >= 0) registar(p, c.registado);
    c.preparar(p);
    w.definirCaminhoDir1(p);
    EXPECT_EQ(w.Label21->text(), p);
    EXPECT_EQ(w.Label25->text(), QString::fromUtf8(c.estado));
    EXPECT_TRUE(w.Botao9->isEnabled());  // a folder without a record can still be listed
    if (c.registado >= 0) {
      EXPECT_EQ(w.Label22->text(), QStringLiteral("05-03-2025"));
      EXPECT_EQ(w.Label23->text(), QStringLiteral("14:07"));
      EXPECT_EQ(w.Label24->text(), QString::number(c.registado));
    } else {
      EXPECT_EQ(w.Label22->text(), QStringLiteral("Não Registado"));
      EXPECT_EQ(w.Label23->text(), QStringLiteral("Não Registado"));
      EXPECT_EQ(w.Label24->text(), QStringLiteral("Não Registado"));
    }
  }
  // The check only reads: no record is made where there was none.
  EXPECT_FALSE(QFileInfo::exists(fora_.filePath(QStringLiteral("caso5/Backup.lst"))));
}

// A backup with a checksum list is sound only when every file it lists is there at its length.
TEST_F(Reps1, FolderCheckFollowsTheChecksumList) {
  const struct {
    const char* caso;
    std::function<void(const QString&)> preparar;
    const char* estado;
  } casos[] = {
      {"as written", [](const QString&) {}, "Optimo estado"},
      {"a file cut short", [](const QString& p) { escrever(p + QStringLiteral("/b.db_"), QByteArray(150, 'b')); },
       "Existem Bytes Perdidos"},
      // A killed run over an older backup: the lengths add up, the files are not the listed ones.
      {"lengths swapped", [](const QString& p) {
         escrever(p + QStringLiteral("/a.db_"), QByteArray(200, 'a'));
         escrever(p + QStringLiteral("/b.db_"), QByteArray(100, 'b'));
       },
       "Existem Bytes Perdidos"},
      {"a file missing", [](const QString& p) { QFile::remove(p + QStringLiteral("/b.db_")); }, "Existem Bytes Perdidos"},
  };
  reps1& w = abrir();
  w.Botao4_Click();
  int i = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const QString p = pastaCopia(QStringLiteral("somas%1").arg(i++), {{QStringLiteral("a.db_"), QByteArray(100, 'a')},
                                                                      {QStringLiteral("b.db_"), QByteArray(200, 'b')}});
    registar(p, 300);
    ASSERT_FALSE(copias::gravarSomas(p, {{QStringLiteral("a.db_"), 100, "aa"}, {QStringLiteral("b.db_"), 200, "bb"}}));
    c.preparar(p);
    w.definirCaminhoDir1(p);
    EXPECT_EQ(w.Label25->text(), QString::fromUtf8(c.estado));
  }
}

// The folder tree opens at a backup folder, else the user's home, with its branch open;
// staged files a restore cut short are gone when the window opens.
TEST_F(Reps1, TreeOpensAtTheBackupFolderAndLeftoversAreCleared) {
  pasta_.write(QStringLiteral(".restauro-abc123"), "resto");
  {
    reps1& w = abrir();
    EXPECT_FALSE(pasta_.exists(QStringLiteral(".restauro-abc123")));
    w.Botao4_Click();
    EXPECT_EQ(w.caminhoDir1(), QDir::cleanPath(QDir::homePath()));
    const QModelIndex i = w.Dir1->currentIndex();
    ASSERT_TRUE(i.isValid());
    EXPECT_TRUE(w.Dir1->isExpanded(i.parent()));
    delete w_.data();
  }
  sequencia(pasta_, 3);
  const QString numerada = copias::pastaCopiaPadrao(pasta_.path(), 3);
  ASSERT_TRUE(QDir().mkpath(numerada));
  reps1& w = abrir();
  w.Botao4_Click();
  EXPECT_EQ(w.caminhoDir1(), numerada);
  const QModelIndex i = w.Dir1->currentIndex();
  ASSERT_TRUE(i.isValid());
  for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) EXPECT_TRUE(w.Dir1->isExpanded(p));
}

// However the program folder is spelt, its files are never offered for restoring.
TEST_F(Reps1, ProgramFolderIsNeverListedHoweverSpelt) {
  const QString prog = pasta_.path();
  const QString ligacao = fora_.filePath(QStringLiteral("ligacao"));
  ASSERT_TRUE(QFile::link(prog, ligacao));
  const QString outra = pastaCopia(QStringLiteral("Outra"), {});
  // The last component with its letters in the other case.
  QString trocada = QFileInfo(prog).fileName();
  for (QChar& ch : trocada) ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
  const QString outraCaixa = QFileInfo(prog).absolutePath() + u'/' + trocada;
  const struct {
    const char* caso;
    QString caminho;
    bool listavel;
  } casos[] = {
      {"itself", prog, false},
      {"trailing slash", prog + u'/', false},
      {"through a link", ligacao, false},
      {"another folder", outra, true},
      {"its parent", QFileInfo(prog).absolutePath(), true},
      {"other letter case", outraCaixa, false},
  };
  reps1& w = abrir();
  w.Botao4_Click();
  for (const auto& c : casos) {
    w.definirCaminhoDir1(fora_.path());
    w.definirCaminhoDir1(c.caminho);
    EXPECT_EQ(w.Botao9->isEnabled(), c.listavel) << c.caso;
  }
}

// "Continuar" proposes the folder old<n> of the program folder by the last backup's number.
TEST_F(Reps1, ProposesTheOldFolderOfTheLastBackup) {
  for (const char* n : {"old0", "old1", "old7"}) QDir(pasta_.path()).mkdir(QString::fromLatin1(n));
  const struct {
    int ultima;  // -1: no sequence file
    const char* proposta;
  } casos[] = {{-1, "old0"}, {7, "old7"}, {12, "old12"}, {13, "old1"}, {24, "old1"}};
  for (const auto& c : casos) {
    QFile::remove(pasta_.file(QString::fromLatin1(copias::kSequenciaCopias)));
    if (c.ultima >= 0) sequencia(pasta_, qint16(c.ultima));
    reps1& w = abrir();
    w.Botao4_Click();
    EXPECT_TRUE(w.Frame3->isVisible());
    const QString esperado = pasta_.file(QString::fromLatin1(c.proposta));
    if (QFileInfo(esperado).isDir()) EXPECT_EQ(w.caminhoDir1(), esperado) << c.proposta;
    else EXPECT_NE(w.caminhoDir1(), esperado) << c.proposta;  // a missing folder is not proposed
    delete w_.data();
  }
  EXPECT_EQ(QDir(pasta_.path()).entryList({QString::fromLatin1(copias::kSequenciaCopias)}, QDir::Files).size(), 1);
}

TEST_F(Reps1, ListsTheMatchingPlainFilesAllMarked) {
  const QString p = pastaCopia(QStringLiteral("old2"), {{QStringLiteral("b.DB_"), QByteArray(20, 'b')},
                                                        {QStringLiteral("a.db_"), QByteArray(10, 'a')},
                                                        {QStringLiteral("c.txt"), QByteArray(5, 'c')},
                                                        {QStringLiteral(".d.db_"), QByteArray(7, 'd')},
                                                        {QStringLiteral("sub.db_/x"), QByteArray(3, 'x')}});
  ASSERT_TRUE(QFile::link(p + QStringLiteral("/a.db_"), p + QStringLiteral("/ligado.db_")));
  reps1& w = abrir();
  w.Botao4_Click();
  w.definirCaminhoDir1(p);
  w.Txt1->setTexto(QStringLiteral("*.Db_"));
  w.Botao9_Click();
  EXPECT_TRUE(w.Frame4->isVisible());
  EXPECT_EQ(linhas(w.List2), QStringList({p + QStringLiteral("/a.db_"), p + QStringLiteral("/b.DB_")}));
  EXPECT_EQ(marcas(w.List2), QList<bool>({true, true}));
  EXPECT_EQ(w.NTot->text(), QStringLiteral("2"));
  EXPECT_EQ(w.Nbyte->text(), QStringLiteral("30"));
  EXPECT_EQ(w.ficheirosFile3(), QStringList({QStringLiteral("a.db_"), QStringLiteral("b.DB_")}));
  EXPECT_TRUE(w.P1c->Picture().isNull());  // cleared at the end

  // One file: listed and counted, the strip has no zero scale to fail on.
  w.Botao8_Click();
  w.Txt1->setTexto(QStringLiteral("*.TXT"));
  w.Botao9_Click();
  EXPECT_EQ(linhas(w.List2), QStringList({p + QStringLiteral("/c.txt")}));
  EXPECT_EQ(w.Nbyte->text(), QStringLiteral("5"));

  // A folder that is gone lists nothing in its place, the program folder least of all.
  pasta_.write(QStringLiteral("ziv_base.db_"), "programa");
  ASSERT_TRUE(QDir(p).removeRecursively());
  w.Txt1->setTexto(QStringLiteral("*.*"));
  w.Botao9_Click();
  EXPECT_EQ(w.List2->count(), 0);
  EXPECT_EQ(w.NTot->text(), QStringLiteral("0"));
  ASSERT_FALSE(rec_.texts().isEmpty());
  EXPECT_TRUE(rec_.texts().last().startsWith(QStringLiteral("Erro Nº 76"))) << rec_.texts().last().toStdString();
}

TEST_F(Reps1, RightClickOpensTheMarkMenuAndItsEntriesMarkEveryLine) {
  const QString p = pastaCopia(QStringLiteral("old4"), {{QStringLiteral("a.db_"), QByteArray(10, 'a')},
                                                        {QStringLiteral("b.db_"), QByteArray(20, 'b')},
                                                        {QStringLiteral("c.db_"), QByteArray(30, 'c')}});
  reps1& w = abrir();
  w.definirCaminhoDir1(p);
  w.Botao9_Click();
  w.List2->item(1)->setCheckState(Qt::Unchecked);
  const QRect linha = w.List2->visualItemRect(w.List2->item(0));
  QTest::mouseClick(w.List2->viewport(), Qt::RightButton, {}, linha.center());
  QApplication::processEvents();
  EXPECT_TRUE(w.ass->isVisible());
  EXPECT_EQ(marcas(w.List2), QList<bool>({true, false, true}));  // a right click marks nothing
  w.ass->hide();
  w.ass2->trigger();
  EXPECT_EQ(marcas(w.List2), QList<bool>({false, false, false}));
  EXPECT_EQ(w.NTot->text(), QStringLiteral("3"));  // the totals count the listed files
  EXPECT_EQ(w.Nbyte->text(), QStringLiteral("60"));
  w.ass1->trigger();
  EXPECT_EQ(marcas(w.List2), QList<bool>({true, true, true}));
}

TEST_F(Reps1, CopyBackCopiesTheMarkedFilesOverTheProgramFiles) {
  const QByteArray a = bytes(40000, 1), b = bytes(70000, 2);
  const QString p = pastaCopia(QStringLiteral("old5"), {{QStringLiteral("ziv_base.db_"), a},
                                                        {QStringLiteral("ziv_caixa.db_"), "nao"},
                                                        {QStringLiteral("ziv_his.db_"), b}});
  pasta_.write(QStringLiteral("ziv_base.db_"), "antigo");
  pasta_.write(QStringLiteral("ziv_caixa.db_"), "fica");
  reps1& w = abrir();
  w.definirCaminhoDir1(p);
  w.Botao9_Click();
  w.List2->item(1)->setCheckState(Qt::Unchecked);
  w.Botao7_Click();
  EXPECT_EQ(pasta_.read(QStringLiteral("ziv_base.db_")), a);
  EXPECT_EQ(pasta_.read(QStringLiteral("ziv_his.db_")), b);
  EXPECT_EQ(pasta_.read(QStringLiteral("ziv_caixa.db_")), QByteArray("fica"));
  EXPECT_EQ(linhas(w.List1),
            QStringList({pasta_.file(QStringLiteral("ziv_base.db_")), pasta_.file(QStringLiteral("ziv_his.db_"))}));
  EXPECT_EQ(w.NTot->text(), QStringLiteral("2"));
  EXPECT_EQ(w.Nbyte->text(), QString::number(a.size() + b.size()));
  EXPECT_EQ(w.Ntotc->text(), QStringLiteral("2"));
  EXPECT_EQ(w.Nbytec->text(), QString::number(a.size() + b.size()));
  EXPECT_FALSE(w.Botao7->isVisibleTo(&w));
  EXPECT_FALSE(w.Botao8->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao11->isVisibleTo(&w));
  EXPECT_EQ(w.Botao11->Left(), w.Botao7->Left());
  EXPECT_TRUE(rec_.texts().isEmpty()) << rec_.texts().join(u'|').toStdString();
  // No temporary file is left behind.
  EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
  QTest::mouseClick(w.Botao11, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w_);
}

// "Restaurar" with nothing marked, in an empty folder or with every mark taken off, ends as a
// restore does: no file copied, the counters at 0, no message, "Fechar" in its place.
TEST_F(Reps1, RestoringNothingMarkedEndsWithFechar) {
  for (const bool vazia : {true, false}) {
    SCOPED_TRACE(vazia ? "empty folder" : "every mark taken off");
    const QString p = vazia ? pastaCopia(QStringLiteral("vazia"), {})
                            : pastaCopia(QStringLiteral("cheia"), {{QStringLiteral("a.db_"), "novo a"}});
    pasta_.write(QStringLiteral("a.db_"), "velho a");
    rec_.clear();
    reps1& w = abrir();
    w.definirCaminhoDir1(p);
    w.Botao9_Click();
    ASSERT_TRUE(w.Frame4->isVisible());
    ASSERT_EQ(w.List2->count(), vazia ? 0 : 1);
    if (!vazia) w.ass2_Click();
    w.Botao7_Click();
    EXPECT_TRUE(rec_.texts().isEmpty()) << rec_.texts().join(u'|').toStdString();
    EXPECT_EQ(pasta_.read(QStringLiteral("a.db_")), QByteArray("velho a"));
    EXPECT_TRUE(linhas(w.List1).isEmpty());
    for (QLabel* l : {w.NTot, w.Nbyte, w.Ntotc, w.Nbytec}) EXPECT_EQ(l->text(), QStringLiteral("0")) << l->objectName().toStdString();
    EXPECT_FALSE(w.Botao7->isVisibleTo(&w));
    EXPECT_FALSE(w.Botao8->isVisibleTo(&w));
    EXPECT_TRUE(w.Botao11->isVisibleTo(&w));
    EXPECT_EQ(w.Botao11->Left(), w.Botao7->Left());
    delete w_.data();
  }
}

// A file that cannot take the place of the old one, or a stored name that would leave the
// program folder, stops the whole restore: both are named in one message, no file is
// replaced, nothing is listed or counted.
TEST_F(Reps1, CopyBackThatFailsReplacesNothingAndNamesIt) {
  const QString p = pastaCopia(QStringLiteral("old6"), {{QStringLiteral("a.db_"), "novo a"},
                                                        {QStringLiteral("b.db_"), "novo b"},
                                                        {QStringLiteral("a\\..\\..\\fora.db_"), "fora"}});
  pasta_.write(QStringLiteral("a.db_"), "velho a");
  // A folder of that name stands where b.db_ would go: the rename cannot replace it.
  ASSERT_TRUE(QDir(pasta_.path()).mkpath(QStringLiteral("b.db_/dentro")));
  reps1& w = abrir();
  w.definirCaminhoDir1(p);
  w.Botao9_Click();
  ASSERT_EQ(w.List2->count(), 3);
  w.Botao7_Click();
  EXPECT_EQ(pasta_.read(QStringLiteral("a.db_")), QByteArray("velho a"));
  EXPECT_TRUE(QFileInfo(pasta_.file(QStringLiteral("b.db_/dentro"))).isDir());
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(pasta_.path()).absolutePath() + QStringLiteral("/fora.db_")));
  EXPECT_FALSE(QFileInfo::exists(pasta_.file(QStringLiteral("a\\..\\..\\fora.db_"))));
  EXPECT_TRUE(linhas(w.List1).isEmpty());
  EXPECT_EQ(w.Ntotc->text(), QStringLiteral("0"));
  EXPECT_EQ(w.Nbytec->text(), QStringLiteral("0"));
  ASSERT_EQ(rec_.texts().size(), 1) << rec_.texts().join(u'|').toStdString();
  const QString texto = rec_.texts().front();
  EXPECT_TRUE(texto.contains(QStringLiteral("b.db_ — há uma pasta com este nome"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("a\\..\\..\\fora.db_ — não é o nome"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("nenhum ficheiro da pasta do programa foi alterado"))) << texto.toStdString();
  EXPECT_TRUE(w.Botao11->isVisibleTo(&w));
  EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("a.db_")});
}

// A full disk during the copy back: on Cancel every old file stays whole and nothing is
// left behind; Retry, once there is room, puts every file back.
TEST_F(Reps1, CopyBackOnAFullDiskKeepsTheOldSet) {
  const QByteArray a = bytes(30000, 6), b = bytes(70000, 7);
  const QString p = pastaCopia(QStringLiteral("old9"), {{QStringLiteral("a.db_"), a}, {QStringLiteral("b.db_"), b}});
  pasta_.write(QStringLiteral("a.db_"), "antigo a");
  pasta_.write(QStringLiteral("b.db_"), "antigo b");
  reps1& w = abrir();
  w.definirCaminhoDir1(p);
  w.Botao9_Click();
  {
    FullDisk cheio(40000);  // a fits, b does not
    rec_.answer(plat::vbCancel).answer(plat::vbOK);
    w.Botao7_Click();
  }
  EXPECT_EQ(pasta_.read(QStringLiteral("a.db_")), QByteArray("antigo a"));
  EXPECT_EQ(pasta_.read(QStringLiteral("b.db_")), QByteArray("antigo b"));
  EXPECT_TRUE(linhas(w.List1).isEmpty());
  ASSERT_EQ(rec_.texts().size(), 2);
  EXPECT_TRUE(rec_.texts()[0].startsWith(QStringLiteral("Erro Nº 61"))) << rec_.texts()[0].toStdString();
  EXPECT_TRUE(rec_.texts()[0].contains(QStringLiteral("b.db_"))) << rec_.texts()[0].toStdString();
  EXPECT_TRUE(rec_.texts()[0].contains(QStringLiteral("O ficheiro excede o tamanho permitido"))) << rec_.texts()[0].toStdString();
  EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);

  auto cheio = std::make_unique<FullDisk>(40000);
  rec_.accao = [&](const QString&) { cheio.reset(); };  // room again before the Retry
  rec_.answer(plat::vbRetry);
  w.Botao7_Click();
  cheio.reset();
  rec_.accao = nullptr;
  EXPECT_EQ(pasta_.read(QStringLiteral("a.db_")), a);
  EXPECT_EQ(pasta_.read(QStringLiteral("b.db_")), b);
  EXPECT_EQ(linhas(w.List1), QStringList({pasta_.file(QStringLiteral("a.db_")), pasta_.file(QStringLiteral("b.db_"))}));
  EXPECT_EQ(w.Nbytec->text(), QString::number(a.size() + b.size()));
  EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
}

// A copy back that can be neither finished nor undone (the second file refused, then a flush
// of the folder failing while the first is put back) leaves its journal for the next start,
// and the window says so: never that no file was restored.
TEST_F(Reps1, CopyBackLeftForTheNextStartIsNotToldAsCancelled) {
  const QString p = pastaCopia(QStringLiteral("old10"), {{QStringLiteral("a.db_"), "novo a"}, {QStringLiteral("b.db_"), "novo b"}});
  bool visto = false;
  for (int n = 1; n < 10 && !visto; ++n) {
    SCOPED_TRACE(n);
    pasta_.write(QStringLiteral("a.db_"), "velho a");
    pasta_.write(QStringLiteral("b.db_"), "velho b");
    delete w_.data();
    reps1& w = abrir();
    w.definirCaminhoDir1(p);
    w.Botao9_Click();
    rec_.clear();
    {
      FailingReplacement troca(2);
      FailingSync falha(n);
      w.Botao7_Click();
    }
    const QString todos = rec_.texts().join(u'|');
    visto = pasta_.exists(QString::fromLatin1(plat::kJournalName));
    if (visto) {
      EXPECT_FALSE(todos.contains(QStringLiteral("nenhum ficheiro foi reposto"))) << todos.toStdString();
      EXPECT_TRUE(todos.contains(QStringLiteral("feche o programa e abra-o de novo"))) << todos.toStdString();
      EXPECT_TRUE(linhas(w.List1).isEmpty());
      EXPECT_EQ(w.Ntotc->text(), QStringLiteral("0"));
      plat::recoverInterruptedRewrite();
      EXPECT_EQ(pasta_.read(QStringLiteral("a.db_")), QByteArray("novo a"));
      EXPECT_EQ(pasta_.read(QStringLiteral("b.db_")), QByteArray("novo b"));
    } else {
      EXPECT_EQ(pasta_.read(QStringLiteral("a.db_")), QByteArray("velho a")) << todos.toStdString();
    }
  }
  EXPECT_TRUE(visto);
}

// Commands given during a run wait for it: a second run is refused and "Voltar" closes
// the window when the run has ended.
TEST_F(Reps1, CommandsDuringARunWaitForItsEnd) {
  const QString p = pastaCopia(QStringLiteral("old8"), {{QStringLiteral("a.db_"), "a"}, {QStringLiteral("b.db_"), "b"}});
  ASSERT_TRUE(QDir(pasta_.path()).mkpath(QStringLiteral("a.db_/x")));  // a's place refuses the restore
  reps1& w = abrir();
  w.definirCaminhoDir1(p);
  w.Botao9_Click();
  bool vivaDurante = false;
  QList<bool> marcasDurante;
  rec_.accao = [&](const QString&) {
    w.ass2_Click();
    marcasDurante = marcas(w.List2);
    w.Botao1_Click();
    QApplication::processEvents();
    vivaDurante = w.isVisible();
  };
  w.Botao7_Click();
  rec_.accao = nullptr;
  EXPECT_EQ(marcasDurante, QList<bool>({true, true}));
  EXPECT_TRUE(vivaDurante);
  // The run went on to its end: the restore refused as a whole.
  ASSERT_EQ(rec_.texts().size(), 1);
  EXPECT_TRUE(rec_.texts().front().contains(QStringLiteral("não foi reposta"))) << rec_.texts().front().toStdString();
  EXPECT_FALSE(QFileInfo::exists(pasta_.file(QStringLiteral("b.db_"))));
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w_);
}

// Each resize places the controls from their design places plus their share of the
// excess, whatever sizes came before.
TEST_F(Reps1, ResizeMovesFromTheDesignPlaces) {
  reps1& w = abrir();
  const QRect b1 = lugarTwips(w.Botao1), f4 = lugarTwips(w.Frame4), n9 = lugarTwips(w.Nimbreluro9),
              ff = lugarTwips(w.FrameFlopy), l2 = lugarTwips(w.List2), nt = lugarTwips(w.NTot), p1c = lugarTwips(w.P1c),
              n6 = lugarTwips(w.Nimbreluro6), topo = lugarTwips(w.Topo);
  for (const auto& [dx, dy] : {std::pair{1200, 600}, std::pair{600, 300}, std::pair{1800, 0}}) {
    w.resize(plat::twipsToPixels(9600 + dx), plat::twipsToPixels(7200 + dy));
    QApplication::processEvents();
    EXPECT_EQ(lugarTwips(w.Topo), topo.adjusted(0, 0, dx, 0));
    EXPECT_EQ(lugarTwips(w.Botao1), b1.translated(dx, dy));
    EXPECT_EQ(lugarTwips(w.Frame4), f4.adjusted(0, 0, dx, dy));
    EXPECT_EQ(lugarTwips(w.Nimbreluro9), QRect(n9.x() + dx / 2, n9.y(), n9.width() + dx / 2, n9.height() + dy));
    EXPECT_EQ(lugarTwips(w.FrameFlopy), ff.translated(dx / 2, dy / 2));
    EXPECT_EQ(lugarTwips(w.List2), l2.adjusted(0, 0, dx / 2, dy));
    EXPECT_EQ(lugarTwips(w.NTot), nt.translated(0, dy));
    EXPECT_EQ(lugarTwips(w.P1c), p1c.adjusted(0, 0, dx, 0));
    EXPECT_EQ(lugarTwips(w.Nimbreluro6), QRect(n6.x(), n6.y() + dy, n6.width() + dx, n6.height()));
  }
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  EXPECT_EQ(lugarTwips(w.Botao1), b1);
  EXPECT_EQ(lugarTwips(w.Frame4), f4);
}

// The percentage of a gathering, rounded, at least two digits, never dividing by zero.
TEST_F(Reps1, LoadedBytesGiveThePercentage) {
  reps1& w = abrir();
  const struct {
    double total;
    qint64 carregados;
    const char* texto;
  } casos[] = {{1000, 0, "00"}, {1000, 53, "05"}, {1000, 996, "100"}, {1000, 1000, "100"}, {0, 5, "00"}};
  for (const auto& c : casos) {
    w.definirACarregar(c.total);
    w.definirCarregados(-1);
    w.definirCarregados(c.carregados);
    EXPECT_EQ(w.Label41->text(), QString::number(c.carregados));
    EXPECT_EQ(w.Label26->text(), QString::fromLatin1(c.texto) + QStringLiteral(" % dos Ficheiros Carregados"))
        << c.total << " " << c.carregados;
  }
}

// ---- round trips ----

struct Conjunto {
  QList<QPair<QString, QByteArray>> ficheiros;
};

Conjunto conjuntoPadrao() {
  return {{{QStringLiteral("vazio.db_"), QByteArray()},
           {QStringLiteral("ziv_base.db_"), bytes(65536, 3)},
           {QStringLiteral("ziv_caixa.db_"), bytes(150000, 4)},
           {QStringLiteral("ziv_his.db_"), bytes(250000, 5)}}};
}

class Reps1Suporte : public Reps1 {
 protected:
  // Writes the set onto media of 100 KiB, as the backup window does, with `estimados` media
  // recorded as its estimate; returns the media used.
  int gravarConjunto(const Conjunto& c, qint16 estimados) {
    QList<copias::ItemCopia> lista;
    qint64 total = 0;
    for (const auto& f : c.ficheiros) {
      const QString origem = origem_.filePath(f.first);
      escrever(origem, f.second);
      lista.append({f.first, origem});
      total += f.second.size();
    }
    suporte_ = std::make_unique<copias::SuporteTeste>(media_.path(), 100 * 1024);
    copias::ChamadasCopia ch;
    ch.perguntar = [](const QString&) { return true; };
    const copias::ResultadoCopia r = copias::copiarParaDisquetes(*suporte_, lista, estimados, total, ch);
    EXPECT_FALSE(r.bytesPerdidos());
    suporte_->inserir(1);
    return suporte_->usados();
  }
  QTemporaryDir origem_, media_;
  std::unique_ptr<copias::SuporteTeste> suporte_;
};

// A spanned set gathered from its media and copied back into a fresh program folder gives
// every file byte for byte.
TEST_F(Reps1Suporte, SpannedSetRoundTripsByteForByte) {
  const Conjunto c = conjuntoPadrao();
  const int usados = gravarConjunto(c, copias::estimativaDisquetes(465536));
  ASSERT_GE(usados, 5);
  reps1& w = abrir();
  w.definirSuporte(suporte_.get());
  // The medium asked for is put in on OK; at the third the strip is part way.
  rec_.accao = [&](const QString& t) {
    if (t == QStringLiteral("Introduza a diskette nº3")) OlharJanela(w, "reps1_suporte_leitura.png");
  };
  w.Botao4_Click();
  w.Botao12_Click();
  w.Botao14_Click();
  EXPECT_FALSE(w.FrameFlopy->isVisible());
  EXPECT_TRUE(w.Frame4->isVisible());
  EXPECT_EQ(w.Label41->text(), QStringLiteral("465536"));
  EXPECT_EQ(w.Label37->text(), QStringLiteral("465536"));
  EXPECT_EQ(w.Label26->text(), QStringLiteral("100 % dos Ficheiros Carregados"));
  EXPECT_EQ(w.posicaoAnterior(), 465536.0);
  EXPECT_EQ(w.caminhoDir1(), reps1::pastaTemporaria());
  EXPECT_EQ(w.Label25->text(), QStringLiteral("Desconhecido"));  // the staged copy has no record
  EXPECT_EQ(w.NTot->text(), QStringLiteral("4"));
  EXPECT_EQ(w.Nbyte->text(), QStringLiteral("465536"));
  EXPECT_FALSE(w.Botao14->isEnabled());
  w.Botao7_Click();
  for (const auto& f : c.ficheiros) EXPECT_EQ(pasta_.read(f.first), f.second) << f.first.toStdString();
  EXPECT_EQ(w.Ntotc->text(), QStringLiteral("4"));
  EXPECT_EQ(w.Nbytec->text(), QStringLiteral("465536"));
}

// A set that took more media than its estimate is still gathered whole: more media are
// asked for while bytes are missing.
TEST_F(Reps1Suporte, MoreMediaThanEstimatedAreAskedFor) {
  const Conjunto c = conjuntoPadrao();
  const int usados = gravarConjunto(c, 2);
  ASSERT_GT(usados, 2);
  // A set made with a lower estimate on its first medium.
  ASSERT_FALSE(copias::gravarBackupLst(suporte_->pasta(1), copias::novoRegBackupLst(1, 2, 465536)));
  reps1& w = abrir();
  w.definirSuporte(suporte_.get());
  w.Botao12_Click();
  w.Botao14_Click();
  EXPECT_EQ(w.Label35->text(), QString::number(usados));  // the last medium tells the media used
  EXPECT_EQ(w.Label41->text(), QStringLiteral("465536"));
  EXPECT_TRUE(w.Frame4->isVisible());
  EXPECT_FALSE(w.Frinfo2->isVisible());
  for (const auto& f : c.ficheiros)
    EXPECT_EQ(ler(reps1::pastaTemporaria() + u'/' + f.first), f.second) << f.first.toStdString();
  EXPECT_TRUE(rec_.texts().contains(QStringLiteral("Introduza a diskette nº%1").arg(usados)));
}

// "Cancelar" during a gathering stops it after the block being copied.
TEST_F(Reps1Suporte, CancelStopsTheGatheringAfterTheCurrentBlock) {
  const Conjunto c = conjuntoPadrao();
  gravarConjunto(c, 5);
  reps1& w = abrir();
  w.definirSuporte(suporte_.get());
  w.Botao12_Click();
  rec_.accao = [&w](const QString& t) {
    if (t == QStringLiteral("Introduza a diskette nº2")) w.Botao13_Click();
  };
  w.Botao14_Click();
  rec_.accao = nullptr;
  EXPECT_TRUE(rec_.texts().contains(QStringLiteral("Carregamento de dados abortado...")))
      << rec_.texts().join(u'|').toStdString();
  EXPECT_TRUE(w.FrameFlopy->isVisible());  // the panel stays; the run is over
  EXPECT_FALSE(w.Frame4->isVisible());
  EXPECT_FALSE(w.aCorrer());
  // What medium 1 held, and at most one block of medium 2.
  qint64 noPrimeiro = 0;
  for (const QFileInfo& f : QDir(suporte_->pasta(1)).entryInfoList(QDir::Files))
    if (f.fileName() != QLatin1String(copias::kBackupLst)) noPrimeiro += f.size();
  const qint64 carregados = w.Label41->text().toLongLong();
  EXPECT_GE(carregados, noPrimeiro);
  EXPECT_LE(carregados, noPrimeiro + copias::kBlocoCopia);
}

// A wrong medium answered with Cancel ends the run with "Iniciar Leitura" enabled again; the
// next run starts its counters and strip afresh and gathers the set whole.
TEST_F(Reps1Suporte, WrongMediumCancelledLetsANewRunStartAfresh) {
  const Conjunto c = conjuntoPadrao();
  gravarConjunto(c, 5);
  reps1& w = abrir();
  w.definirSuporte(suporte_.get());
  w.Botao12_Click();
  suporte_->aoPedir = [](int n) { return n == 2 ? 3 : n; };
  rec_.answer(plat::vbOK).answer(plat::vbOK).answer(plat::vbCancel);
  w.Botao14_Click();
  EXPECT_TRUE(rec_.texts().contains(
      QStringLiteral("A diskette que Introduziu não é a numero 2\rIntroduza a Diskette nº 2 e Click ok ...")))
      << rec_.texts().join(u'|').toStdString();
  EXPECT_TRUE(w.Botao14->isEnabled());
  EXPECT_TRUE(w.FrameFlopy->isVisible());
  EXPECT_GT(w.Label41->text().toLongLong(), 0);

  rec_.clear();
  suporte_->aoPedir = nullptr;
  suporte_->inserir(1);
  w.Botao14_Click();
  EXPECT_TRUE(w.Frame4->isVisible());
  EXPECT_EQ(w.Label41->text(), QStringLiteral("465536"));
  EXPECT_EQ(w.posicaoAnterior(), 465536.0);
  for (const auto& f : c.ficheiros)
    EXPECT_EQ(ler(reps1::pastaTemporaria() + u'/' + f.first), f.second) << f.first.toStdString();
}

// The gathering writes only into a real staging folder, and only under the names it may use.
TEST_F(Reps1Suporte, GatheringKeepsToARealStagingFolder) {
  gravarConjunto(conjuntoPadrao(), 5);
  // A name that the platform would read as a way out of the staging folder.
  escrever(suporte_->pasta(1) + QStringLiteral("/a\\..\\..\\fora.db_"), "fora");
  // The staging folder is a link to a folder of other files.
  QTemporaryDir outra;
  escrever(outra.filePath(QStringLiteral("guardado.db_")), "guardado");
  ASSERT_TRUE(QFile::link(outra.path(), reps1::pastaTemporaria()));
  reps1& w = abrir();
  w.definirSuporte(suporte_.get());
  w.Botao12_Click();
  w.Botao14_Click();
  EXPECT_EQ(ler(outra.filePath(QStringLiteral("guardado.db_"))), QByteArray("guardado"));
  EXPECT_EQ(QDir(outra.path()).entryList(QDir::Files).size(), 1);
  EXPECT_FALSE(w.Botao14->isEnabled());
  EXPECT_FALSE(w.Frame4->isVisible());
  ASSERT_FALSE(rec_.texts().isEmpty());
  EXPECT_TRUE(rec_.texts().first().startsWith(QStringLiteral("Erro Nº 75"))) << rec_.texts().first().toStdString();

  // A real staging folder: the set is gathered, the refused name is not, and the totals differ.
  ASSERT_TRUE(QFile::remove(reps1::pastaTemporaria()));
  delete w_.data();
  reps1& v = abrir();
  v.definirSuporte(suporte_.get());
  suporte_->inserir(1);
  v.Botao12_Click();
  v.Botao14_Click();
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(pasta_.path()).absolutePath() + QStringLiteral("/fora.db_")));
  EXPECT_FALSE(QFileInfo::exists(pasta_.file(QStringLiteral("fora.db_"))));
  EXPECT_EQ(QDir(reps1::pastaTemporaria()).entryList(QDir::Files).size(), 4);
  EXPECT_TRUE(v.Frinfo2->isVisible());
  EXPECT_FALSE(v.Frame4->isVisible());
}

// A close asked during any of the window's runs is held back: the run goes on to its end,
// and the window closes from the event loop once its handler has returned.
TEST_F(Reps1Suporte, ACloseDuringEachRunWaitsForItsEnd) {
  gravarConjunto(conjuntoPadrao(), 5);
  const QString p = pastaCopia(QStringLiteral("old9"), {{QStringLiteral("a.db_"), "a"}, {QStringLiteral("b.db_"), "b"}});
  const int intervalo = plat::Yielder::defaultIntervalMs;
  plat::Yielder::defaultIntervalMs = 0;  // every step yields
  const auto listar = [p](reps1& w) {
    w.definirCaminhoDir1(p);
    w.Botao9_Click();
  };
  const struct {
    const char* corrida;
    std::function<void(reps1&)> preparar, correr;
  } casos[] = {
      {"list", [p](reps1& w) { w.definirCaminhoDir1(p); }, [](reps1& w) { w.Botao9_Click(); }},
      {"untick all", listar, [](reps1& w) { w.ass2_Click(); }},
      {"restore", listar, [](reps1& w) { w.Botao7_Click(); }},
      {"gather", [this](reps1& w) {
         w.definirSuporte(suporte_.get());
         w.Botao12_Click();
       },
       [](reps1& w) { w.Botao14_Click(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.corrida);
    reps1& w = abrir();
    c.preparar(w);
    bool aCorrer = false, vivaDurante = false;
    QTimer::singleShot(0, &w, [&] {
      aCorrer = w.aCorrer();
      w.close();
      vivaDurante = w.isVisible();
    });
    c.correr(w);
    EXPECT_TRUE(aCorrer);
    EXPECT_TRUE(vivaDurante);
    EXPECT_FALSE(w.aCorrer());
    EXPECT_TRUE(w.isVisible());  // not under the handler that ran
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w_);
    delete w_.data();
  }
  plat::Yielder::defaultIntervalMs = intervalo;
}

// A folder backup copied back into a fresh program folder gives every file byte for byte.
TEST_F(Reps1, FolderBackupRoundTripsByteForByte) {
  QTemporaryDir origem;
  const Conjunto c = conjuntoPadrao();
  QList<copias::ItemCopia> lista;
  qint64 total = 0;
  for (const auto& f : c.ficheiros) {
    escrever(origem.filePath(f.first), f.second);
    lista.append({f.first, origem.filePath(f.first)});
    total += f.second.size();
  }
  const QString destino = fora_.filePath(QStringLiteral("Cópia de Segurança 01"));
  QDir().mkpath(destino);
  copias::ChamadasCopia ch;
  const copias::ResultadoCopia r = copias::copiarParaPasta(pasta_.path(), destino, lista, copias::estimativaDisquetes(total), total, ch);
  ASSERT_FALSE(r.bytesPerdidos());
  reps1& w = abrir();
  w.Botao4_Click();
  w.definirCaminhoDir1(destino);
  EXPECT_EQ(w.Label25->text(), QStringLiteral("Optimo estado"));
  EXPECT_EQ(w.Label24->text(), QString::number(total));
  w.Botao9_Click();
  // The backup's record and checksum list belong to the backup: neither is listed, and the
  // restore, with every listed file marked, leaves neither in the program folder (as the
  // diskette restore does).
  for (int i = 0; i < w.List2->count(); ++i) {
    EXPECT_FALSE(w.List2->item(i)->text().endsWith(QLatin1String(copias::kBackupLst), Qt::CaseInsensitive));
    EXPECT_FALSE(w.List2->item(i)->text().endsWith(QLatin1String(copias::kSomasBackup), Qt::CaseInsensitive));
  }
  EXPECT_EQ(w.List2->count(), c.ficheiros.size());
  w.Botao7_Click();
  for (const auto& f : c.ficheiros) EXPECT_EQ(pasta_.read(f.first), f.second) << f.first.toStdString();
  EXPECT_EQ(w.Nbytec->text(), QString::number(total));
  EXPECT_FALSE(pasta_.exists(QString::fromLatin1(copias::kBackupLst)));
  EXPECT_FALSE(pasta_.exists(QString::fromLatin1(copias::kSomasBackup)));
}

// A backup of the version before killed as it copied into its hidden swap folder beside a
// chosen folder that held no backup: after the start, none of its copies (one cut short) is
// offered for restoring from that folder; the user's own file is all it lists.
TEST_F(Reps1, TheCopiesOfACutSwapOfTheVersionBeforeAreNotOffered) {
  const QString destino = fora_.filePath(QStringLiteral("escolhida"));
  const QString temp = fora_.filePath(QStringLiteral(".copia-abc123"));
  escrever(destino + QStringLiteral("/carta.txt"), "a carta");
  escrever(temp + QStringLiteral("/.calvenor2017-copia"), {});
  escrever(temp + QStringLiteral("/ziv_base.db_"), bytes(40000, 3));
  escrever(temp + QStringLiteral("/Ziv_His.db_"), bytes(60000, 4).left(5662));
  pasta_.write(QStringLiteral(".Trocas-pendentes.lst"),
               QFile::encodeName(fora_.path()).toPercentEncoding() + " .copia-abc123 escolhida\n");
  const QString dito = copias::RecuperarCopiasPasta(pasta_.path());
  EXPECT_FALSE(dito.contains(QStringLiteral("ficou como estava"))) << dito.toStdString();
  reps1& w = abrir();
  w.definirCaminhoDir1(destino);
  w.Txt1->setTexto(QStringLiteral("*.*"));
  w.Botao9_Click();
  EXPECT_EQ(linhas(w.List2), QStringList{destino + QStringLiteral("/carta.txt")});
  EXPECT_FALSE(QFileInfo::exists(temp));
}

// A backup with its checksum list is the files listed there: the other files of a folder the
// user chose (a 0-byte leftover, the user's own) are not offered, and the backup comes back
// whole without them.
TEST_F(Reps1, AFileTheChecksumListDoesNotNameIsNotOffered) {
  QTemporaryDir origem;
  escrever(origem.filePath(QStringLiteral("ziv_base.db_")), bytes(40000, 3));
  const QList<copias::ItemCopia> lista{{QStringLiteral("ziv_base.db_"), origem.filePath(QStringLiteral("ziv_base.db_"))}};
  const QString destino = fora_.filePath(QStringLiteral("escolhida"));
  QDir().mkpath(destino);
  ASSERT_FALSE(copias::copiarParaPasta(pasta_.path(), destino, lista, 1, 40000, copias::ChamadasCopia{}).bytesPerdidos());
  escrever(destino + QStringLiteral("/Barra_amarela.wmf"), {});
  pasta_.write(QStringLiteral("Barra_amarela.wmf"), "a barra");
  pasta_.write(QStringLiteral("ziv_base.db_"), "antigo");
  reps1& w = abrir();
  w.definirCaminhoDir1(destino);
  w.Botao9_Click();
  ASSERT_EQ(w.List2->count(), 1);
  EXPECT_TRUE(w.List2->item(0)->text().endsWith(QStringLiteral("/ziv_base.db_")));
  w.Botao7_Click();
  EXPECT_TRUE(rec_.texts().isEmpty()) << rec_.texts().join(u'|').toStdString();
  EXPECT_EQ(pasta_.read(QStringLiteral("ziv_base.db_")), bytes(40000, 3));
  EXPECT_EQ(pasta_.read(QStringLiteral("Barra_amarela.wmf")), QByteArray("a barra"));
}

// A restore from a backup that is not whole changes no byte and no entry of the program
// folder, and the window names the file and why, with nothing listed or counted as
// restored; a whole backup, and one as older versions wrote, come back through it.
TEST_F(Reps1, ABackupThatIsNotWholeIsNotRestoredAtAll) {
  using namespace copiasestragadas;
  int k = 0;
  for (const Estrago& e : estragos()) {
    SCOPED_TRACE(e.caso);
    const QString copia = fora_.filePath(QStringLiteral("Cópia de Segurança %1").arg(++k, 2, 10, QLatin1Char('0')));
    ASSERT_TRUE(fazerCopia(copia));
    const QString fora = fora_.filePath(QStringLiteral("fora%1").arg(k));
    QDir().mkpath(fora);
    e.estragar(copia, fora);
    for (const Ficheiro& f : ficheiros()) pasta_.write(f.nome, "actual " + f.nome.toUtf8());
    const std::map<QString, QByteArray> antes = retrato(pasta_.path());
    rec_.clear();
    if (e.fim == Fim::Cancelada) rec_.answer(plat::vbCancel);  // the error box
    reps1& w = abrir();
    w.definirCaminhoDir1(copia);
    w.Botao9_Click();
    w.Botao7_Click();
    const QString textos = rec_.texts().join(u'|');
    EXPECT_TRUE(w.Botao11->isVisibleTo(&w));
    if (e.fim == Fim::Reposta) {
      EXPECT_TRUE(textos.isEmpty()) << textos.toStdString();
      EXPECT_EQ(w.List1->count(), ficheiros().size());
      EXPECT_EQ(retrato(pasta_.path()), reposta(antes, copia));
    } else {
      EXPECT_EQ(retrato(pasta_.path()), antes);
      EXPECT_TRUE(linhas(w.List1).isEmpty());
      EXPECT_EQ(w.Ntotc->text(), QStringLiteral("0"));
      EXPECT_EQ(w.Nbytec->text(), QStringLiteral("0"));
      EXPECT_TRUE(textos.contains(e.nome) && textos.contains(e.razao)) << textos.toStdString();
    }
    delete w_.data();
  }
}

// A backup of no file (a program folder that could not be listed) is no sound backup: the
// window's check does not call it "Optimo estado", with a checksum list or without.
TEST_F(Reps1, ABackupOfNoFileIsNotSound) {
  for (const bool comSomas : {true, false}) {
    const QString destino = fora_.filePath(comSomas ? QStringLiteral("vazia1") : QStringLiteral("vazia2"));
    QDir().mkpath(destino);
    ASSERT_FALSE(copias::gravarBackupLst(destino, copias::novoRegBackupLst(1, 1, 0)));
    if (comSomas) {
      ASSERT_FALSE(copias::gravarSomas(destino, {}));
    }
    reps1& w = abrir();
    w.Botao4_Click();
    w.definirCaminhoDir1(destino);
    EXPECT_EQ(w.Label25->text(), QStringLiteral("Existem Bytes Perdidos")) << comSomas;
    delete w_.data();
  }
}

// Types `texto` into a pattern box as a user does: the box takes the focus, its text goes key
// by key, and each key goes where the focus is after the one before.
void teclar(ctl::Txt* caixa, const QString& texto, bool enter) {
  caixa->window()->activateWindow();
  caixa->SetFocus();
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  for (qsizetype i = caixa->Texto().size(); i > 0; --i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
  for (const QChar c : texto) QTest::keyClicks(QApplication::focusWidget(), QString(c));
  if (enter) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
}

// A file named by its bytes (a name that is not UTF-8 included).
void escreverBytes(const QByteArray& caminho, const QByteArray& b) {
  const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << caminho.toHex().toStdString();
  ASSERT_EQ(::write(fd, b.constData(), size_t(b.size())), b.size());
  ::close(fd);
}
QByteArray lerBytes(const QByteArray& caminho) {
  QByteArray b;
  const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<em falta>";
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) b.append(buf, n);
  ::close(fd);
  return b;
}

// Both windows read one pattern the same way: ";" between wildcards, "*" and "?" the only
// ones, blanks, "," and brackets standing for themselves, any letter case, "x.*" naming "x"
// too. Each pattern typed into the backup window's list and into the restore window's.
TEST_F(Reps1, OnePatternGivesTheSameFilesInBothWindows) {
  // A character outside the Basic Multilingual Plane is one character; a leading byte order
  // mark is one more.
  const QString riso = QStringLiteral("\U0001F600.db_"), marca = QStringLiteral("\uFEFFb.db_");
  const QStringList nomes = {"a.db_", "B.INF", "LEIAME", "a.db_ b.inf", "c.db_,d.inf", "[ab].x", "ab.x", "ab", riso, marca};
  const QString copia = fora_.filePath(QStringLiteral("old1"));
  QDir().mkpath(copia);
  for (const QString& n : nomes) {
    pasta_.write(n, n.toUtf8());
    escrever(copia + u'/' + n, n.toUtf8());
  }
  const struct {
    const char* padrao;
    QStringList ficheiros;
  } casos[] = {
      {"*.*", nomes},
      {"*.db_ *.inf", {"a.db_ b.inf"}},
      {"*.db_,*.inf", {"c.db_,d.inf"}},
      {"[ab].*", {"[ab].x"}},
      {"*.DB_;*.inf", {"a.db_", "B.INF", "a.db_ b.inf", "c.db_,d.inf", riso, marca}},
      {" ?.db_ ; leiame ", {"a.db_", "LEIAME", riso}},
      {"??.db_", {marca}},
      {"*?.db_", {"a.db_", riso, marca}},
      {"ab.*", {"ab.x", "ab"}},
      {"zz*", {}},
  };
  copias::Copias copias;
  copias.setAttribute(Qt::WA_DeleteOnClose, false);
  copias.show();
  reps1& w = abrir();
  w.Botao4_Click();
  w.definirCaminhoDir1(copia);
  const auto ordenados = [](QStringList l) {
    l.sort();
    return l;
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.padrao);
    teclar(copias.Txt1, QString::fromUtf8(c.padrao), true);
    QStringList naCopia;
    for (int r = 1; r < copias.Grid1->Rows(); ++r) naCopia << copias.Grid1->TextMatrix(r, 0);
    EXPECT_EQ(ordenados(naCopia), ordenados(c.ficheiros));
    w.Botao8_Click();
    teclar(w.Txt1, QString::fromUtf8(c.padrao), false);
    w.Botao9_Click();
    EXPECT_EQ(ordenados(w.ficheirosFile3()), ordenados(c.ficheiros));
  }
  EXPECT_TRUE(rec_.texts().isEmpty()) << rec_.texts().join(u'|').toStdString();
}

// A program file whose name is not UTF-8 (Latin-1, as an old zip unpacks it) is listed,
// backed up, checked and restored under its own bytes.
TEST_F(Reps1, ANameThatIsNotUtf8IsBackedUpAndRestoredByItsBytes) {
  const QByteArray latino = QByteArrayLiteral("Recibo\xe9.db_");
  const QByteArray programa = QFile::encodeName(pasta_.path()) + '/';
  const QString destino = copias::pastaCopiaPadrao(pasta_.path(), 1);
  // QTemporaryDir removes by decoded names: the undecodable ones go by their bytes.
  const struct Apagar {
    QList<QByteArray> caminhos;
    ~Apagar() {
      for (const QByteArray& c : caminhos) ::unlink(c.constData());
    }
  } apagar{{programa + latino, QFile::encodeName(destino) + '/' + latino}};
  escreverBytes(programa + latino, QByteArrayLiteral("recibo de 1998"));
  pasta_.write(QStringLiteral("ziv_base.db_"), "base");
  copias::Copias copias;
  copias.setAttribute(Qt::WA_DeleteOnClose, false);
  copias.show();
  QStringList listados;
  for (int r = 1; r < copias.Grid1->Rows(); ++r) listados << copias.Grid1->TextMatrix(r, 0);
  ASSERT_EQ(listados.size(), 2) << listados.join(u'|').toStdString();
  // Shown by its Latin-1 letter, backed up by its bytes.
  EXPECT_EQ(listados.value(0), QStringLiteral("Recibo\u00e9.db_"));
  copias.Botao3_Click();
  copias.Botao7_Click();
  ASSERT_TRUE(rec_.texts().isEmpty()) << rec_.texts().join(u'|').toStdString();
  EXPECT_EQ(lerBytes(QFile::encodeName(destino) + '/' + latino), QByteArrayLiteral("recibo de 1998"));

  // Gone from the program folder, and back from the backup by the restore window.
  ASSERT_EQ(::unlink((programa + latino).constData()), 0);
  pasta_.write(QStringLiteral("ziv_base.db_"), "outra");
  reps1& w = abrir();
  w.Botao4_Click();
  w.definirCaminhoDir1(destino);
  EXPECT_EQ(w.Label25->text(), QStringLiteral("Optimo estado"));
  w.Botao9_Click();
  ASSERT_EQ(w.ficheirosFile3().size(), 2);
  EXPECT_EQ(plat::nomeParaSistema(w.ficheirosFile3().value(0)), latino);
  ASSERT_GE(w.List2->count(), 1);
  EXPECT_TRUE(w.List2->item(0)->text().endsWith(QStringLiteral("/Recibo\u00e9.db_"))) << w.List2->item(0)->text().toStdString();
  w.Botao7_Click();
  EXPECT_TRUE(rec_.texts().isEmpty()) << rec_.texts().join(u'|').toStdString();
  EXPECT_EQ(lerBytes(programa + latino), QByteArrayLiteral("recibo de 1998"));
  EXPECT_EQ(pasta_.read(QStringLiteral("ziv_base.db_")), QByteArray("base"));
  EXPECT_EQ(w.Ntotc->text(), QStringLiteral("2"));
  // The restored files' list shows it as the files' list does.
  ASSERT_GE(w.List1->count(), 1);
  EXPECT_TRUE(w.List1->item(0)->text().endsWith(QStringLiteral("/Recibo\u00e9.db_"))) << w.List1->item(0)->text().toStdString();
}

// A message of either window that names a file whose name is not UTF-8 shows it by its
// Latin-1 letter, as the lists do, never by the private character that keeps its byte.
TEST_F(Reps1, ANameThatIsNotUtf8IsToldByItsLetter) {
  const QByteArray latino = QByteArrayLiteral("Recibo\xe9.db_");
  const QString mostrado = QStringLiteral("Recibo\u00e9.db_");
  const QByteArray programa = QFile::encodeName(pasta_.path()) + '/';
  const QString copia = fora_.filePath(QStringLiteral("latina"));
  QDir().mkpath(copia);
  const QByteArray naCopia = QFile::encodeName(copia) + '/' + latino;
  const struct Apagar {
    QList<QByteArray> caminhos;
    ~Apagar() {
      for (const QByteArray& c : caminhos) ::unlink(c.constData()), ::rmdir(c.constData());
    }
  } apagar{{programa + latino, naCopia}};
  const auto semCaracterPrivado = [](const QString& t) {
    return std::none_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0xEF80 && c.unicode() <= 0xEFFF; });
  };

  // The backup window: the file gone between the listing and the copy.
  escreverBytes(programa + latino, QByteArrayLiteral("recibo de 1998"));
  {
    copias::Copias janela;
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.show();
    ASSERT_EQ(::unlink((programa + latino).constData()), 0);
    rec_.answer(plat::vbCancel);
    janela.Botao3_Click();
    janela.Botao7_Click();
  }
  ASSERT_FALSE(rec_.texts().isEmpty());
  EXPECT_TRUE(rec_.texts().front().contains(mostrado)) << rec_.texts().front().toStdString();
  for (const QString& t : rec_.texts()) EXPECT_TRUE(semCaracterPrivado(t)) << t.toStdString();
  rec_.clear();

  // The restore window: a folder of that name stands where the file would go back.
  escreverBytes(naCopia, QByteArrayLiteral("recibo de 1998"));
  ASSERT_EQ(::mkdir((programa + latino).constData(), 0755), 0);
  reps1& w = abrir();
  w.Botao4_Click();
  w.definirCaminhoDir1(copia);
  w.Botao9_Click();
  ASSERT_EQ(w.List2->count(), 1);
  w.Botao7_Click();
  ASSERT_EQ(rec_.texts().size(), 1) << rec_.texts().join(u'|').toStdString();
  EXPECT_TRUE(rec_.texts().front().contains(mostrado + QStringLiteral(" — há uma pasta"))) << rec_.texts().front().toStdString();
  EXPECT_TRUE(semCaracterPrivado(rec_.texts().front())) << rec_.texts().front().toStdString();
}

// A backup folder that cannot be listed (a failing stick) is neither a sound backup nor an
// empty one: the check, the listing and the restore each say so, with the folder and the
// reason, and the program folder is left as it was.
TEST_F(Reps1, AFolderThatCannotBeListedIsToldSo) {
  const QString origem = fora_.filePath(QStringLiteral("origem"));
  escrever(origem + QStringLiteral("/ziv_base.db_"), "da copia");
  const QString destino = fora_.filePath(QStringLiteral("Cópia de Segurança 01"));
  QDir().mkpath(destino);
  ASSERT_FALSE(copias::copiarParaPasta(pasta_.path(), destino, {{QStringLiteral("ziv_base.db_"), origem + QStringLiteral("/ziv_base.db_")}},
                                       1, 8, copias::ChamadasCopia{})
                   .bytesPerdidos());
  pasta_.write(QStringLiteral("ziv_base.db_"), "actual");
  reps1& w = abrir();
  w.Botao4_Click();
  const QString razao = plat::razaoSistema(EIO);
  plat::failListingForTests(-1, EIO);
  w.definirCaminhoDir1(destino);
  EXPECT_EQ(w.Label25->text(), QStringLiteral("Desconhecido"));
  ASSERT_EQ(rec_.texts().size(), 1);
  EXPECT_TRUE(rec_.texts()[0].contains(destino) && rec_.texts()[0].contains(razao)) << rec_.texts()[0].toStdString();
  rec_.clear();
  w.Botao9_Click();
  plat::failListingForTests(0, 0);
  ASSERT_EQ(rec_.texts().size(), 1);
  EXPECT_TRUE(rec_.texts()[0].contains(destino) && rec_.texts()[0].contains(razao)) << rec_.texts()[0].toStdString();
  EXPECT_FALSE(w.Frame4->isVisible());  // nothing offered to restore
  EXPECT_TRUE(w.ficheirosFile3().isEmpty());
  rec_.clear();

  // Listed again once it can be, with every line unmarked: nothing is restored, as with any
  // list with no mark.
  w.Botao9_Click();
  ASSERT_EQ(w.List2->count(), 1);
  w.ass2_Click();
  w.Botao7_Click();
  EXPECT_TRUE(rec_.texts().isEmpty()) << rec_.texts().join(u'|').toStdString();
  EXPECT_TRUE(w.Botao11->isVisibleTo(&w));
  EXPECT_EQ(pasta_.read(QStringLiteral("ziv_base.db_")), QByteArray("actual"));
}

}  // namespace reps1_test
