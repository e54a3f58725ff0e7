// The locations window: new locations numbered by their records, renaming in place, the
// change that needs a row, a failed write that leaves the list and the file, the names
// read back without trailing blanks, the exit and the look. With CALV_PNG_DIR set, the
// window is saved there as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>

#include "assets/imb14.h"
#include "assets/ficheiros/imoveis.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/ui.h"
#include "tools/dataset/conjunto.h"

namespace imb14_test {

using namespace ctl;

using namespace imobilizado;
using namespace calvtest;

const QString kFicheiro = QString::fromLatin1(kFicheiroLocais);

QByteArray locais(const QStringList& nomes) {
  QByteArray b;
  qint32 n = 0;
  for (const QString& nome : nomes) {
    RegLocalImovel l;
    l.Numero = ++n;
    l.Nome = nome;
    l.Estado = EstadoActivo;
    b += kRegLocalImovel.encode(l);
  }
  return b;
}

std::vector<RegLocalImovel> registos(const TempProgramFolder& pasta) {
  const QByteArray b = pasta.read(kFicheiro);
  EXPECT_EQ(b.size() % kRegLocalImovel.length(), 0);
  std::vector<RegLocalImovel> out;
  for (qsizetype i = 0; i + kRegLocalImovel.length() <= b.size(); i += kRegLocalImovel.length())
    out.push_back(kRegLocalImovel.decode(b.constData() + i));
  return out;
}

// The list as "1 Sede|2 Bar".
QString lista(const Imb14& w) {
  QStringList l;
  for (int r = 1; r < w.Grid1->Rows(); ++r) l << w.Grid1->TextMatrix(r, 0) + u' ' + w.Grid1->TextMatrix(r, 1);
  return l.join(u'|');
}

void inserir(Imb14& w, const QString& nome) {
  w.Botao1_Click();
  w.Txt1->setTexto(nome);
  w.Botao3_Click();
}

// A missing file lists nothing; the first save writes record 1 and the list shows "1";
// the next ones follow as 2 and 3, in the file and in the list.
TEST(Imb14, NewLocationsTakeTheNextRecord) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  Imb14 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Localização de Imóveis"));
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 0), QStringLiteral("N.Ordem"));
  EXPECT_EQ(w.Grid1->TextMatrix(0, 1), QStringLiteral("Nome do Local"));
  EXPECT_EQ(w.Grid1->ColWidth(1), 3000);
  EXPECT_TRUE(w.Frame1->isHidden());
  EXPECT_FALSE(pasta.exists(kFicheiro));

  w.Botao1_Click();
  EXPECT_FALSE(w.Frame1->isHidden());
  EXPECT_EQ(w.Frame1->title(), QStringLiteral(" Inserir Novo Local "));
  EXPECT_EQ(w.Label3->caption(), QStringLiteral("0"));
  w.Txt1->setTexto(QStringLiteral("Sede"));
  w.Botao3_Click();
  EXPECT_TRUE(w.Frame1->isHidden());
  EXPECT_EQ(lista(w), QStringLiteral("1 Sede"));
  auto r = registos(pasta);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].Numero, 1);
  EXPECT_EQ(r[0].Nome, QStringLiteral("Sede"));
  EXPECT_EQ(r[0].Estado, EstadoActivo);

  inserir(w, QStringLiteral("Pavilhão"));
  // The panel is refilled empty for the next one.
  w.Botao1_Click();
  EXPECT_TRUE(w.Txt1->Texto().isEmpty());
  w.Txt1->setTexto(QStringLiteral("Bar"));
  w.Botao3_Click();
  EXPECT_EQ(lista(w), QStringLiteral("1 Sede|2 Pavilhão|3 Bar"));
  r = registos(pasta);
  ASSERT_EQ(r.size(), 3u);
  for (size_t i = 0; i < r.size(); ++i) {
    EXPECT_EQ(r[i].Numero, qint32(i + 1));
    EXPECT_EQ(r[i].Estado, EstadoActivo);
  }
  EXPECT_EQ(r[1].Nome, QStringLiteral("Pavilhão"));
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// Renaming location 2 rewrites record 2 in place: the file keeps its length, row 2 shows
// the new name, the others stay.
TEST(Imb14, RenameRewritesItsRecordAndRow) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  pasta.write(kFicheiro, locais({QStringLiteral("Sede"), QStringLiteral("Pavilhão"), QStringLiteral("Bar")}));
  Imb14 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(lista(w), QStringLiteral("1 Sede|2 Pavilhão|3 Bar"));
  w.Grid1->setRow(2);
  w.Botao2_Click();
  EXPECT_FALSE(w.Frame1->isHidden());
  EXPECT_EQ(w.Frame1->title(), QStringLiteral(" Alterar Local "));
  EXPECT_EQ(w.Label3->caption(), QStringLiteral("2"));
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("Pavilhão"));
  w.Txt1->setTexto(QStringLiteral("Pavilhão Gimnodesportivo"));
  w.Botao3_Click();
  EXPECT_TRUE(w.Frame1->isHidden());
  EXPECT_EQ(lista(w), QStringLiteral("1 Sede|2 Pavilhão Gimnodesportivo|3 Bar"));
  EXPECT_EQ(pasta.read(kFicheiro).size(), 3 * kRegLocalImovel.length());
  const auto r = registos(pasta);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].Numero, 2);
  EXPECT_EQ(r[1].Nome, QStringLiteral("Pavilhão Gimnodesportivo"));
  EXPECT_EQ(r[1].Estado, EstadoActivo);
  EXPECT_EQ(r[0].Nome, QStringLiteral("Sede"));
  EXPECT_EQ(r[2].Nome, QStringLiteral("Bar"));

  // "Inserir Novo Local" after a change starts a new one again.
  inserir(w, QStringLiteral("Armazém"));
  EXPECT_EQ(lista(w), QStringLiteral("1 Sede|2 Pavilhão Gimnodesportivo|3 Bar|4 Armazém"));
}

// The location changed is the row's own and the window keeps it, whatever the number cell
// or the label showing it say.
TEST(Imb14, TheRowsLocationWhateverItsCellsSay) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  pasta.write(kFicheiro, locais({QStringLiteral("Sede"), QStringLiteral("Pavilhão"), QStringLiteral("Bar")}));
  Imb14 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Grid1->setTextMatrix(2, 0, QStringLiteral("3"));
  w.Grid1->setRow(2);
  w.Botao2_Click();
  EXPECT_EQ(w.Label3->caption(), QStringLiteral("2"));
  w.Label3->setCaption(QStringLiteral("3"));
  w.Txt1->setTexto(QStringLiteral("Ginásio"));
  w.Botao3_Click();
  const auto r = registos(pasta);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].Nome, QStringLiteral("Ginásio"));
  EXPECT_EQ(r[2].Nome, QStringLiteral("Bar"));
  EXPECT_EQ(w.Grid1->TextMatrix(2, 1), QStringLiteral("Ginásio"));
}

// "Alterar Local" with no location row current opens nothing.
TEST(Imb14, ChangeWithoutALocationRowDoesNothing) {
  for (const bool comLocais : {false, true}) {
    SCOPED_TRACE(comLocais);
    TempProgramFolder pasta;
    MessageRecorder rec;
    if (comLocais) pasta.write(kFicheiro, locais({QStringLiteral("Sede")}));
    Imb14 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Grid1->setRow(0);
    w.Botao2_Click();
    EXPECT_TRUE(w.Frame1->isHidden());
    EXPECT_EQ(w.Label3->caption(), QStringLiteral("0"));
  }
}

// A write that fails says so with the file's name; the list, the file and the open panel
// with its name stay as they were.
TEST(Imb14, FailedWriteLeavesListAndFile) {
  const struct {
    const char* caso;
    int linha;  // 0: a new location, else the row changed
    bool discoCheio;
  } casos[] = {
      {"new location, disk full", 0, true},
      {"new location, read-only folder", 0, false},
      {"rename, read-only folder", 2, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    MessageRecorder rec;
    const QByteArray antes = locais({QStringLiteral("Sede"), QStringLiteral("Pavilhão"), QStringLiteral("Bar")});
    pasta.write(kFicheiro, antes);
    Imb14 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    if (c.linha > 0) {
      w.Grid1->setRow(c.linha);
      w.Botao2_Click();
    } else {
      w.Botao1_Click();
    }
    w.Txt1->setTexto(QStringLiteral("Campo de Jogos"));
    if (c.discoCheio) {
      FullDisk cheio(antes.size());
      w.Botao3_Click();
    } else {
      ReadOnlyFolder soLeitura(pasta.path());
      w.Botao3_Click();
    }
    ASSERT_EQ(rec.texts().size(), 1);
    EXPECT_TRUE(rec.texts()[0].contains(kFicheiro)) << rec.texts()[0].toStdString();
    EXPECT_EQ(rec.last().icon, plat::vbCritical);
    EXPECT_EQ(pasta.read(kFicheiro), antes);
    EXPECT_EQ(lista(w), QStringLiteral("1 Sede|2 Pavilhão|3 Bar"));
    EXPECT_FALSE(w.Frame1->isHidden());
    EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("Campo de Jogos"));
    // Once the file can be written the same panel saves.
    w.Botao3_Click();
    EXPECT_TRUE(w.Frame1->isHidden());
    EXPECT_EQ(rec.texts().size(), 1);
    EXPECT_EQ(lista(w), c.linha > 0 ? QStringLiteral("1 Sede|2 Campo de Jogos|3 Bar")
                                    : QStringLiteral("1 Sede|2 Pavilhão|3 Bar|4 Campo de Jogos"));
  }
}

// A file that cannot be read is told as the window loads; the list stays empty and a
// save that cannot write says so too.
TEST(Imb14, UnreadableFileIsTold) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  ASSERT_TRUE(QDir(pasta.path()).mkdir(kFicheiro));
  Imb14 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_EQ(rec.texts().size(), 1);
  EXPECT_TRUE(rec.texts()[0].contains(kFicheiro)) << rec.texts()[0].toStdString();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  inserir(w, QStringLiteral("Sede"));
  ASSERT_EQ(rec.texts().size(), 2);
  EXPECT_TRUE(rec.texts()[1].contains(kFicheiro)) << rec.texts()[1].toStdString();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_FALSE(w.Frame1->isHidden());
}

// The row shows the name as typed; the next opening reads it back without trailing blanks
// (leading ones stay) and cut to the record's 100 characters.
TEST(Imb14, NamesReadBackWithoutTrailingBlanks) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  const QString longo = QString(120, u'x');
  {
    auto* w = qobject_cast<Imb14*>(AbrirImb14());
    ASSERT_TRUE(w);
    inserir(*w, QStringLiteral("  Bar   "));
    inserir(*w, longo);
    EXPECT_EQ(w->Grid1->TextMatrix(1, 1), QStringLiteral("  Bar   "));
    EXPECT_EQ(w->Grid1->TextMatrix(2, 1), longo);
    w->Botao7_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(JanelaAberta(QStringLiteral("Imb14")));
  }
  auto* w = qobject_cast<Imb14*>(AbrirImb14());
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Grid1->TextMatrix(1, 1), QStringLiteral("  Bar"));
  EXPECT_EQ(w->Grid1->TextMatrix(2, 1), longo.left(100));
  EXPECT_EQ(TextoLocal(1, registos(pasta)[0].Nome), QStringLiteral("01 -   Bar"));
  DescarregarJanelas();
}

// The demo locations at the design size, the list and then the entry panel.
TEST(Imb14, Look) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  dataset::Modelo m;
  m.hoje = QDate(2024, 5, 20);
  for (const dataset::Ficheiro& f : dataset::ficheirosImoveis(m)) pasta.write(f.nome, f.dados);
  Imb14 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(lista(w), QStringLiteral("1 Sede|2 Pavilhão|3 Campo de Jogos|4 Armazém|5 Bar"));
  OlharJanela(w, "imb14.png");
  w.Grid1->setRow(3);
  w.Botao2_Click();
  QApplication::processEvents();
  OlharJanela(w, "imb14_alterar.png");
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

}  // namespace imb14_test
