// The entity register window: the grid of active entities, a new entity, choosing and
// editing, annulling then saving, the code check, the term refused before a number is
// taken, failed reads and writes told, the keys, the sort, the resize and the look at the
// design size. With CALV_PNG_DIR set, the window is saved there as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/counters.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/teclado.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "terceiros/ficheiros/gravarentidade.h"
#include "terceiros/trc11.h"

namespace trc11_test {

using namespace ctl;

using namespace terceiros;
using namespace calvtest;

const QString kEnt = QString::fromLatin1(kFicheiroEntidades);
const QString kCont = QString::fromLatin1(kFicheiroContadorEntidades);
const QString kCcr = QString::fromLatin1(kFicheiroTotaisEntidades);

RegRecEnt ficha(const char* codigo, const char* nome, float tipo, const char* morada = "",
                const char* localidade = "") {
  RegRecEnt e;
  e.Codigo = QString::fromUtf8(codigo);
  e.Nome = QString::fromUtf8(nome);
  e.Morada1 = QString::fromUtf8(morada);
  e.Localidade = QString::fromUtf8(localidade);
  e.Prefixo = QStringLiteral("Exmº Sr.");
  e.Tipo = tipo;
  return e;
}

RegRecEnt lida(qint32 n) {
  RegRecEnt e;
  EXPECT_TRUE(LerFichaEntidade(n, e).isEmpty());
  return e;
}

// Entities 1 to 4 through the save routine, 3 annulled; entity 2 has totals 150 / 40.
struct Entidades {
  TempProgramFolder pasta;
  MessageRecorder rec;
  Entidades() {
    plat::registerFontSubstitutions();
    const RegRecEnt fichas[] = {
        ficha("C001", "Clube Recreativo do Norte", kEntidadeCliente, "Rua das Flores, 12", "Braga"),
        ficha("F001", "Papelaria Central, Lda.", kEntidadeFornecedor, "Avenida da Liberdade, 200", "Lisboa"),
        ficha("C002", "Antigo Patrocinador", kEntidadeCliente),
        ficha("E001", "Autoridade Tributária", kEntidadeEstado, "Rua do Comércio", "Porto")};
    for (const RegRecEnt& f : fichas) EXPECT_TRUE(GravarEntidade(f, QStringLiteral("30")).ok);
    EXPECT_TRUE(AnularEntidade(3).isEmpty());
    EXPECT_TRUE(plat::writeRecordText(kCcr, kRegEntCcr, 2, RegEntCcr{2, 150, 40}).isEmpty());
  }
};

int linhaDe(const plat::Grelha& g, qint32 codint) {
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, TRC11::kColCodint) == QString::number(codint)) return r;
  return -1;
}

QStringList coluna(const plat::Grelha& g, int c) {
  QStringList l;
  for (int r = 1; r < g.Rows(); ++r) l << g.TextMatrix(r, c);
  return l;
}

void escolher(TRC11& w, qint32 codint) {
  const int r = linhaDe(*w.Grid1, codint);
  ASSERT_GT(r, 0);
  w.Grid1->setRow(r);
  w.Grid1_DblClick();
}

bool comFoco(QWidget* w) {
  if (auto* t = qobject_cast<Txt*>(w)) return t->Text1()->hasFocus();
  return w->hasFocus();
}

// No entity yet: a header row only, nothing to choose; the first entity gets number 1 with
// the proposed code empty, its row at the bottom with its kind's name, zero totals, and
// "Gravado" until the next new entity.
TEST(TRC11, FirstEntityFromAnEmptyFolder) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  TRC11 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 6), QStringLiteral("Tipo"));
  EXPECT_EQ(w.Grid1->ColWidth(TRC11::kColCodint), 0);
  EXPECT_EQ(w.Codigo->Texto(), QStringLiteral("0"));
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("0"));
  EXPECT_EQ(w.DEB->Caption(), QStringLiteral("0,00"));
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Cliente / Patrocinador"));
  EXPECT_FALSE(w.Botao2->isEnabled());
  EXPECT_FALSE(w.Botao4->isEnabled());
  w.Grid1_DblClick();
  qint16 enter = 13;
  w.Grid1_KeyPress(enter);
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("0"));
  EXPECT_FALSE(w.Botao2->isEnabled());

  w.show();
  QApplication::processEvents();
  w.Botao3_Click();
  EXPECT_EQ(w.Codigo->Texto(), QString());
  EXPECT_EQ(w.Prefix->Texto(), QStringLiteral("Exmº Sr."));
  EXPECT_TRUE(comFoco(w.Codigo));
  EXPECT_TRUE(w.Botao2->isEnabled());
  w.Nome->setTexto(QStringLiteral("Junta de Freguesia"));
  w.Combo1->setCurrentIndex(2);
  w.Botao2_Click();
  EXPECT_TRUE(rec.messages().empty());
  ASSERT_EQ(w.Grid1->Rows(), 2);
  EXPECT_EQ(w.Grid1->TextMatrix(1, TRC11::kColCodint), QStringLiteral("1"));
  EXPECT_EQ(w.Grid1->TextMatrix(1, TRC11::kColTipo), QStringLiteral("3"));
  EXPECT_EQ(w.Grid1->TextMatrix(1, TRC11::kColNomeTipo), QStringLiteral("Estado"));
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravado"));
  EXPECT_FALSE(w.Botao2->isEnabled());
  EXPECT_TRUE(comFoco(w.Botao3));
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("0"));
  EXPECT_EQ(pasta.read(kCont).left(4), hex("02 00 01 00"));
  EXPECT_EQ(pasta.read(kCcr), i32(1) + f64(0) + f64(0));
  const RegRecEnt e = lida(1);
  EXPECT_EQ(e.Nome, QStringLiteral("Junta de Freguesia"));
  EXPECT_EQ(e.Tipo, kEntidadeEstado);
  EXPECT_EQ(e.Activo, kEntidadeActiva);
  // A second save needs a new entity first.
  w.Botao2_Click();
  EXPECT_EQ(w.Grid1->Rows(), 2);
  // "Inserir" set to "1" does what "Inserir Nova Ficha" does: the entity receiving 2 is proposed "1".
  w.Inserir->setCaption(QStringLiteral("1"));
  EXPECT_EQ(w.Codigo->Texto(), QStringLiteral("1"));
  EXPECT_TRUE(w.Botao2->isEnabled());
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));

  // "Voltar" closes the window.
  QPointer<TRC11> v = new TRC11;
  v->show();
  v->Botao1_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(v.isNull());
}

// Loading shows the active entities in record order; choosing one fills the form and its
// figures; an edited save rewrites it (UltimoRegisto 0), keeps its totals and its row.
TEST(TRC11, ChooseAndEditAnEntity) {
  Entidades d;
  RegRecEnt antes = lida(2);
  antes.UltimoRegisto = 17;
  ASSERT_TRUE(plat::writeRecordText(kEnt, kRegRecEnt, 2, antes).isEmpty());
  TRC11 w;
  EXPECT_EQ(coluna(*w.Grid1, TRC11::kColCodint), QStringList({"1", "2", "4"}));
  EXPECT_EQ(coluna(*w.Grid1, TRC11::kColCodigo), QStringList({"C001", "F001", "E001"}));
  EXPECT_EQ(coluna(*w.Grid1, TRC11::kColNomeTipo),
            QStringList({"Cliente / Patrocinador", "Fornecedor", "Estado"}));
  EXPECT_EQ(w.Grid1->TextMatrix(2, TRC11::kColMorada), QStringLiteral("Avenida da Liberdade, 200"));

  escolher(w, 2);
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("2"));
  EXPECT_EQ(w.Codigo->Texto(), QStringLiteral("F001"));
  EXPECT_EQ(w.Nome->Texto(), QStringLiteral("Papelaria Central, Lda."));
  EXPECT_EQ(w.Loca->Texto(), QStringLiteral("Lisboa"));
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("30"));
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Fornecedor"));
  EXPECT_EQ(w.DEB->Caption(), QStringLiteral("150,00"));
  EXPECT_EQ(w.CRE->Caption(), QStringLiteral("40,00"));
  EXPECT_EQ(w.SAD->Caption(), QStringLiteral("110,00"));
  EXPECT_TRUE(w.Botao2->isEnabled());
  EXPECT_TRUE(w.Botao4->isEnabled());

  // An entity without a totals record shows zeros.
  escolher(w, 4);
  EXPECT_EQ(w.SAD->Caption(), QStringLiteral("0,00"));
  escolher(w, 2);

  w.Nome->setTexto(QStringLiteral("Papelaria Nova"));
  w.Txt1->setTexto(QString());  // empty counts 0
  w.Botao2_Click();
  EXPECT_TRUE(d.rec.messages().empty());
  const RegRecEnt e = lida(2);
  EXPECT_EQ(e.Nome, QStringLiteral("Papelaria Nova"));
  EXPECT_EQ(e.PrazoPagamento, 0);
  EXPECT_EQ(e.UltimoRegisto, 0);
  RegEntCcr t;
  EXPECT_TRUE(LerTotaisEntidade(2, t).isEmpty());
  EXPECT_EQ(t.Debitos, 150);
  EXPECT_EQ(w.Grid1->TextMatrix(linhaDe(*w.Grid1, 2), TRC11::kColNome), QStringLiteral("Papelaria Central, Lda."));
  EXPECT_EQ(w.Grid1->Rows(), 4);
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("2"));
  EXPECT_EQ(plat::readCounterVariant(kCont), 4);  // no number taken
}

// The entity a row loads, annuls and is saved as is the row's own, whatever its codint
// cell says.
TEST(TRC11, TheRowsEntityWhateverItsCodintCellSays) {
  Entidades d;
  TRC11 w;
  const int r = linhaDe(*w.Grid1, 2);
  ASSERT_GT(r, 0);
  w.Grid1->setTextMatrix(r, TRC11::kColCodint, QStringLiteral("4"));
  w.Grid1->setRow(r);
  w.Grid1_DblClick();
  EXPECT_EQ(w.Codigo->Texto(), QStringLiteral("F001"));
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("2"));
  w.Botao4_Click();
  EXPECT_EQ(lida(2).Activo, kEntidadeAnulada);
  EXPECT_EQ(lida(4).Activo, kEntidadeActiva);
  EXPECT_EQ(coluna(*w.Grid1, TRC11::kColCodigo), QStringList({"C001", "E001"}));
}

// Annulling takes the row out and sets Activo 0; "Gravar" then writes the entity back as
// active while its row stays out. Annulling the only row leaves the header alone.
TEST(TRC11, AnnulThenSave) {
  Entidades d;
  TRC11 w;
  escolher(w, 2);
  w.Botao4_Click();
  EXPECT_TRUE(d.rec.messages().empty());
  EXPECT_EQ(lida(2).Activo, kEntidadeAnulada);
  EXPECT_EQ(lida(2).Nome, QStringLiteral("Papelaria Central, Lda."));
  EXPECT_EQ(coluna(*w.Grid1, TRC11::kColCodint), QStringList({"1", "4"}));
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("2"));
  EXPECT_TRUE(w.Botao2->isEnabled());
  w.Botao2_Click();
  EXPECT_EQ(lida(2).Activo, kEntidadeActiva);
  EXPECT_EQ(coluna(*w.Grid1, TRC11::kColCodint), QStringList({"1", "4"}));
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravado"));
  EXPECT_EQ(plat::readCounterVariant(kCont), 4);

  TempProgramFolder outra;
  ASSERT_TRUE(GravarEntidade(ficha("S", "Sozinha", kEntidadeCliente), QString()).ok);
  TRC11 so;
  ASSERT_EQ(so.Grid1->Rows(), 2);
  escolher(so, 1);
  so.Botao4_Click();
  EXPECT_EQ(so.Grid1->Rows(), 1);
  EXPECT_EQ(lida(1).Activo, kEntidadeAnulada);
  // Nothing chosen: nothing to annul.
  TRC11 nova;
  nova.Botao4_Click();
  EXPECT_TRUE(d.rec.messages().empty());
}

// Enter in Codigo with another listed entity's code asks; No goes on and keeps the form,
// Yes loads that entity. The entity's own code and an annulled entity's code ask nothing.
TEST(TRC11, CodeCheckYesAndNo) {
  Entidades d;
  TRC11 w;
  w.show();
  QApplication::processEvents();
  w.Botao3_Click();
  const QString pergunta = QStringLiteral("Código já atribuído.\r\n\r\nDeseja chamar esta ficha?");
  qint16 enter = 13;

  w.Codigo->setTexto(QStringLiteral("C002"));  // annulled entity 3
  w.Codigo_KeyPress(enter);
  EXPECT_TRUE(d.rec.messages().empty());
  EXPECT_TRUE(comFoco(w.Prefix));

  w.Codigo->setTexto(QStringLiteral("F001"));
  w.Nome->setTexto(QStringLiteral("Escrito"));
  d.rec.answer(plat::vbNo);
  w.Codigo_KeyPress(enter);
  ASSERT_EQ(d.rec.texts(), QStringList{pergunta});
  EXPECT_EQ(d.rec.last().buttons, plat::vbYesNo);
  EXPECT_EQ(d.rec.last().icon, 0);
  EXPECT_TRUE(comFoco(w.Codigo));
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("0"));
  EXPECT_EQ(w.Nome->Texto(), QStringLiteral("Escrito"));
  d.rec.clear();

  d.rec.answer(plat::vbYes);
  w.Codigo_KeyPress(enter);
  ASSERT_EQ(d.rec.texts(), QStringList{pergunta});
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("2"));
  EXPECT_EQ(w.Nome->Texto(), QStringLiteral("Papelaria Central, Lda."));
  EXPECT_EQ(w.Grid1->Row(), linhaDe(*w.Grid1, 2));
  EXPECT_TRUE(w.Botao4->isEnabled());
  d.rec.clear();

  // Its own code: on to Prefix, no question. "c001" is not "C001".
  w.Codigo_KeyPress(enter);
  EXPECT_TRUE(d.rec.messages().empty());
  EXPECT_TRUE(comFoco(w.Prefix));
  w.Codigo->setTexto(QStringLiteral("c001"));
  w.Codigo_KeyPress(enter);
  EXPECT_TRUE(d.rec.messages().empty());
}

// A term the record cannot hold is refused before the counter is read: no number used,
// nothing written, "Gravar" still there. A failed write is told with its file and never
// followed by "Gravado"; the row is not added.
TEST(TRC11, RefusedTermAndFailedWrites) {
  Entidades d;
  const QByteArray ent = d.pasta.read(kEnt), cont = d.pasta.read(kCont), ccr = d.pasta.read(kCcr);
  TRC11 w;
  w.Botao3_Click();
  w.Nome->setTexto(QStringLiteral("Nova"));
  w.Txt1->setTexto(QStringLiteral("40000"));
  w.Botao2_Click();
  ASSERT_EQ(d.rec.texts(), QStringList{TextoPrazoInvalido()});
  EXPECT_EQ(d.rec.last().icon, plat::vbExclamation);
  EXPECT_EQ(d.pasta.read(kEnt), ent);
  EXPECT_EQ(d.pasta.read(kCont), cont);
  EXPECT_EQ(d.pasta.read(kCcr), ccr);
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
  EXPECT_TRUE(w.Botao2->isEnabled());
  EXPECT_EQ(w.Grid1->Rows(), 4);
  d.rec.clear();

  w.Txt1->setTexto(QStringLiteral("15"));
  {
    ReadOnlyFolder so(d.pasta.path());
    w.Botao2_Click();
  }
  ASSERT_EQ(d.rec.messages().size(), 1u);
  EXPECT_EQ(d.rec.last().icon, plat::vbCritical);
  EXPECT_TRUE(d.rec.last().text.contains(QStringLiteral("\"RecEntN.db_\""))) << d.rec.last().text.toStdString();
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
  EXPECT_EQ(w.Grid1->Rows(), 4);
  d.rec.clear();

  // Then it goes through: entity 5, proposed the code "4".
  w.Botao2_Click();
  EXPECT_TRUE(d.rec.messages().empty());
  EXPECT_EQ(w.Grid1->TextMatrix(4, TRC11::kColCodint), QStringLiteral("5"));
  EXPECT_EQ(w.Grid1->TextMatrix(4, TRC11::kColCodigo), QStringLiteral("4"));
  EXPECT_EQ(lida(5).PrazoPagamento, 15);

  // An edit and an annulment on a read-only folder.
  escolher(w, 1);
  {
    ReadOnlyFolder so(d.pasta.path());
    w.Botao2_Click();
    w.Botao4_Click();
  }
  ASSERT_EQ(d.rec.messages().size(), 2u);
  for (const UiMessage& m : d.rec.messages()) {
    EXPECT_TRUE(m.text.contains(QStringLiteral("\"RecEnt.db_\""))) << m.text.toStdString();
    EXPECT_EQ(m.icon, plat::vbCritical);
  }
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
  EXPECT_NE(linhaDe(*w.Grid1, 1), -1);  // still active, still listed
  EXPECT_EQ(lida(1).Activo, kEntidadeActiva);
}

// Files that cannot be read are told with their names; nothing is loaded from them.
TEST(TRC11, FailedReadsAreTold) {
  Entidades d;
  TRC11 w;
  ASSERT_TRUE(QFile::remove(d.pasta.file(kCcr)));
  ASSERT_TRUE(QDir(d.pasta.path()).mkdir(kCcr));
  escolher(w, 2);
  ASSERT_EQ(d.rec.messages().size(), 1u);
  EXPECT_TRUE(d.rec.last().text.contains(QStringLiteral("\"EntCcr.db_\"")));
  EXPECT_EQ(w.SAD->Caption(), QString());  // no figure rather than a wrong one
  d.rec.clear();

  ASSERT_TRUE(QFile::remove(d.pasta.file(kEnt)));
  ASSERT_TRUE(QDir(d.pasta.path()).mkdir(kEnt));
  w.Botao3_Click();  // no free code can be proposed from a file that cannot be read
  escolher(w, 4);    // the row is there, its record cannot be read
  ASSERT_EQ(d.rec.messages().size(), 2u);
  for (const UiMessage& m : d.rec.messages())
    EXPECT_TRUE(m.text.contains(QStringLiteral("\"RecEnt.db_\""))) << m.text.toStdString();
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("0"));
  EXPECT_FALSE(w.Botao4->isEnabled());
  d.rec.clear();

  TRC11 outra;
  ASSERT_EQ(d.rec.messages().size(), 1u);
  EXPECT_TRUE(d.rec.last().text.startsWith(QStringLiteral("Não foi possível ler o ficheiro \"RecEnt.db_\".")));
  EXPECT_EQ(outra.Grid1->Rows(), 1);
}

// The arrow keys and Enter only move the focus, as the form's table says; Enter in Mail
// goes to "Gravar" only while it is enabled.
TEST(TRC11, ArrowKeysAndEnterMoveTheFocus) {
  Entidades d;
  TRC11 w;
  w.show();
  QApplication::processEvents();
  struct Caso {
    Txt* campo;
    Txt* acima;
    Txt* abaixo;
  };
  const Caso casos[] = {{w.Codigo, w.Codigo, w.Prefix}, {w.Prefix, w.Codigo, w.Nome},   {w.Nome, w.Prefix, w.Mora1},
                        {w.Mora1, w.Nome, w.Mora2},     {w.Mora2, w.Mora1, w.Loca},     {w.Loca, w.Mora2, w.Contrib},
                        {w.Contrib, w.Loca, w.Telef1},  {w.Telef1, w.Contrib, w.Telef2}, {w.Telef2, w.Telef1, w.Telem},
                        {w.Telem, w.Telef2, w.Fax},     {w.Fax, w.Telem, w.Mail},       {w.Mail, w.Fax, w.Codigo}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.campo->objectName().toStdString());
    k.campo->SetFocus();
    QTest::keyClick(k.campo->Text1(), Qt::Key_Up);
    EXPECT_TRUE(comFoco(k.acima));
    k.campo->SetFocus();
    QTest::keyClick(k.campo->Text1(), Qt::Key_Down);
    EXPECT_TRUE(comFoco(k.abaixo));
    if (k.campo != w.Mail && k.campo != w.Codigo) {
      k.campo->SetFocus();
      QTest::keyClick(k.campo->Text1(), Qt::Key_Return);
      EXPECT_TRUE(comFoco(k.abaixo));
    }
  }
  w.Mail->SetFocus();
  QTest::keyClick(w.Mail->Text1(), Qt::Key_Return);
  EXPECT_TRUE(comFoco(w.Mail));  // "Gravar" is disabled
  w.Botao3_Click();
  w.Mail->SetFocus();
  QTest::keyClick(w.Mail->Text1(), Qt::Key_Return);
  EXPECT_TRUE(comFoco(w.Botao2));
  // Enter in Codigo goes to Prefix and checks the code.
  w.Codigo->SetFocus();
  w.Codigo->setTexto(QStringLiteral("C001"));
  d.rec.answer(plat::vbNo);
  QTest::keyClick(w.Codigo->Text1(), Qt::Key_Return);
  EXPECT_EQ(d.rec.messages().size(), 1u);
  EXPECT_TRUE(comFoco(w.Codigo));
  // A double click on a row loads it.
  const QPoint celula = w.Grid1->cellRect(3, 1).center();
  QTest::mouseClick(w.Grid1->viewport(), Qt::LeftButton, {}, celula);
  QTest::mouseDClick(w.Grid1->viewport(), Qt::LeftButton, {}, celula);
  QTest::mouseRelease(w.Grid1->viewport(), Qt::LeftButton, {}, celula);
  EXPECT_EQ(w.Label12->caption(), QStringLiteral("4"));
}

// A press on a column title sorts the rows by it and the columns to its right.
TEST(TRC11, HeaderPressSortsTheRows) {
  Entidades d;
  TRC11 w;
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  // The sort runs on the press; each press is released after its check, or the test
  // framework keeps the button held for every later test in this program.
  auto premir = [&](Qt::MouseButton b, int coluna) {
    QTest::mousePress(w.Grid1->viewport(), b, {}, w.Grid1->cellRect(0, coluna).center());
  };
  auto soltar = [&](Qt::MouseButton b, int coluna) {
    QTest::mouseRelease(w.Grid1->viewport(), b, {}, w.Grid1->cellRect(0, coluna).center());
  };
  premir(Qt::LeftButton, TRC11::kColNome);
  EXPECT_EQ(coluna(*w.Grid1, TRC11::kColNome),
            QStringList({"Autoridade Tributária", "Clube Recreativo do Norte", "Papelaria Central, Lda."}));
  EXPECT_EQ(w.Grid1->Col(), TRC11::kColNome);
  soltar(Qt::LeftButton, TRC11::kColNome);
  premir(Qt::LeftButton, TRC11::kColLocalidade);
  EXPECT_EQ(coluna(*w.Grid1, TRC11::kColLocalidade), QStringList({"Braga", "Lisboa", "Porto"}));
  soltar(Qt::LeftButton, TRC11::kColLocalidade);
  // Other rows and the right button sort nothing.
  premir(Qt::RightButton, TRC11::kColNome);
  EXPECT_EQ(coluna(*w.Grid1, TRC11::kColLocalidade), QStringList({"Braga", "Lisboa", "Porto"}));
  soltar(Qt::RightButton, TRC11::kColNome);
}

// Panels widen by the excess width, the grid and its panel grow by the excess height, the
// button bar goes down and its buttons right.
TEST(TRC11, ResizeFollowsTheExcessOverTheDesignSize) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  TRC11 w;
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const int la1 = w.LA1->Width(), la4 = w.LA4->Top(), b1 = w.Botao1->Left(), g = w.Grid1->height();
  const int la3 = w.LA3->Height(), l13 = w.Label13->width();
  w.resize(plat::twipsToPixels(9600 + 1500), plat::twipsToPixels(7200 + 900));
  QApplication::processEvents();
  const int dx = plat::twipsToPixels(1500), dy = plat::twipsToPixels(900);
  EXPECT_NEAR(w.LA1->Width() - la1, 1500, 30);
  EXPECT_NEAR(w.LA2->Width(), w.LA1->Width(), 1);
  EXPECT_NEAR(w.LA3->Height() - la3, 900, 30);
  EXPECT_NEAR(w.LA4->Top() - la4, 900, 30);
  EXPECT_NEAR(w.Botao1->Left() - b1, 1500, 30);
  EXPECT_NEAR(w.Grid1->height() - g, dy, 2);
  EXPECT_NEAR(w.Label13->width() - l13, dx, 2);
  EXPECT_EQ(w.LA2->Height(), 3255);
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  EXPECT_EQ(w.LA1->Width(), la1);
  EXPECT_EQ(w.LA4->Top(), la4);
}

// The window at its design size, with a chosen entity: every caption and cell fits.
TEST(TRC11, LookAtTheDesignSize) {
  Entidades d;
  TRC11 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  ASSERT_EQ(w.LA1->Width(), 9360);
  escolher(w, 2);
  QApplication::processEvents();
  const QImage img = w.grab().toImage();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  if (!dir.isEmpty()) img.save(QDir(dir).filePath(QStringLiteral("trc11.png")));
  const QStringList c = TextosCortados(&w);
  EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
  EXPECT_TRUE(d.rec.messages().empty());
}

// The code the form offers is selected as the box gets the focus, by "Inserir Nova Ficha"
// or by a click: what is typed replaces it. Ctrl+A selects the payment term's digits too.
TEST(TRC11, TheOfferedCodeIsTypedOver) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  for (const char* codigo : {"7", "8"}) ASSERT_TRUE(GravarEntidade(ficha(codigo, "Antiga", kEntidadeCliente), "0").ok);
  TRC11 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  Utilizador u(w);
  ASSERT_TRUE(u.activa());
  u.clicar(w.Botao3);
  ASSERT_EQ(Utilizador::foco(), w.Codigo->Text1());
  EXPECT_FALSE(w.Codigo->Texto().isEmpty());
  EXPECT_EQ(w.Codigo->SelText(), w.Codigo->Texto());
  u.escrever(QStringLiteral("25"));
  EXPECT_EQ(w.Codigo->Texto(), "25");
  u.clicar(w.Nome);
  u.clicar(w.Codigo);
  u.escrever(QStringLiteral("12"));
  EXPECT_EQ(w.Codigo->Texto(), "12");
  w.Txt1->setTexto(QStringLiteral("30"));
  u.clicar(w.Txt1);
  u.tecla(Qt::Key_End);
  u.tecla(Qt::Key_A, Qt::ControlModifier);
  u.escrever(QStringLiteral("45"));
  EXPECT_EQ(w.Txt1->Texto(), "45");
  EXPECT_TRUE(rec.messages().empty());
}

// A new entity typed at the keyboard. The code offered is the next one no valid entity
// holds (the counter's 3 and 4 are taken; the annulled entity's 5 is free again); a code
// another valid entity holds is refused, naming it; a tax number that fails its check is
// told under its box and still saved.
TEST(TRC11, ANewEntityTypedGetsAFreeCodeAndItsTaxNumberJudged) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  for (const char* codigo : {"3", "4", "5"}) ASSERT_TRUE(GravarEntidade(ficha(codigo, "Antiga", kEntidadeCliente), "0").ok);
  ASSERT_TRUE(AnularEntidade(3).isEmpty());
  TRC11 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  Utilizador u(w);
  ASSERT_TRUE(u.activa());
  u.clicar(w.Botao3);
  EXPECT_EQ(w.Codigo->Texto(), "5");
  // Over the offer, the code of entity 2.
  u.clicar(w.Codigo);
  u.tecla(Qt::Key_End);
  u.escrever(QStringLiteral("\b4"));
  u.escreverEm(w.Nome, QStringLiteral("Clube Novo"));
  u.escreverEm(w.Contrib, QStringLiteral("123456780\t"));
  EXPECT_TRUE(w.AvisoNIF->isVisibleTo(&w));
  EXPECT_EQ(w.AvisoNIF->text(), QStringLiteral("Nº Contribuinte inválido."));
  EXPECT_TRUE(rec.messages().empty());
  u.clicar(w.Botao2);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_TRUE(rec.last().text.contains(QStringLiteral("Antiga"))) << rec.last().text.toStdString();
  EXPECT_TRUE(rec.last().text.contains(QStringLiteral("Nº 2"))) << rec.last().text.toStdString();
  EXPECT_EQ(lida(4).codint, 0);  // nothing written, no number taken
  EXPECT_EQ(Utilizador::foco(), w.Codigo->Text1());
  u.escrever(QStringLiteral("\b5"));
  u.clicar(w.Botao2);
  EXPECT_EQ(rec.messages().size(), 1u);
  const RegRecEnt e = lida(4);
  EXPECT_EQ(e.Codigo, "5");
  EXPECT_EQ(e.Nome, "Clube Novo");
  EXPECT_EQ(e.Contribuinte, "123456780");
  // The next one is offered 6; a valid number puts the notice away.
  u.clicar(w.Botao3);
  EXPECT_EQ(w.Codigo->Texto(), "6");
  EXPECT_FALSE(w.AvisoNIF->isVisibleTo(&w));
  u.escreverEm(w.Contrib, QStringLiteral("123456780\t"));
  EXPECT_TRUE(w.AvisoNIF->isVisibleTo(&w));
  u.clicar(w.Contrib);
  u.tecla(Qt::Key_End);
  u.escrever(QStringLiteral("\b9\t"));
  EXPECT_EQ(w.Contrib->Texto(), "123456789");
  EXPECT_FALSE(w.AvisoNIF->isVisibleTo(&w));
}

}  // namespace trc11_test
