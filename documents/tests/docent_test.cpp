// The entity panels of the document form, on a host window: the list of active customers
// sorted by name, choosing by double click, Enter, "Confirmar" and a typed code, the
// editor's new and changed entities through the entity register's save (one numbering with
// the register window), failures told, and the look at the design sizes. With
// CALV_PNG_DIR set, both panels are saved there as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "documents/painelentidadesdoc.h"
#include "janelas/janelas.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "terceiros/ficheiros/gravarentidade.h"
#include "terceiros/trc11.h"

namespace docent_test {

using namespace ctl;

using namespace documentos;
using namespace terceiros;
using namespace calvtest;

const QString kEnt = QString::fromLatin1(kFicheiroEntidades);
const QString kCcr = QString::fromLatin1(kFicheiroTotaisEntidades);

RegRecEnt ficha(const char* codigo, const char* nome, float tipo) {
  RegRecEnt e;
  e.Codigo = QString::fromUtf8(codigo);
  e.Nome = QString::fromUtf8(nome);
  e.Morada1 = QStringLiteral("Rua %1").arg(QString::fromUtf8(codigo));
  e.Morada2 = QStringLiteral("2.º Esq.");
  e.Localidade = QStringLiteral("Braga");
  e.Contribuinte = QStringLiteral("500000000");
  e.Prefixo = QStringLiteral("Exmº Sr.");
  e.Tipo = tipo;
  return e;
}

RegRecEnt lida(qint32 n) {
  RegRecEnt e;
  EXPECT_TRUE(LerFichaEntidade(n, e).isEmpty());
  return e;
}

// The form's part: a host window, the panel, what was chosen and how often the line editor opened.
struct Form {
  QWidget janela;
  std::vector<EntidadeDocumento> escolhidas;
  int linhas = 0;
  PainelEntidadesDoc* p;
  Form() {
    janela.setObjectName(QStringLiteral("Rec11"));
    janela.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
    p = new PainelEntidadesDoc(
        janela, [this](const EntidadeDocumento& e) { escolhidas.push_back(e); }, [this] { ++linhas; });
    p->PreencherTipos();
    p->PreencherLista();
    p->MostrarLista();
    janela.show();
    QApplication::processEvents();
  }
  QStringList coluna(int c) const {
    QStringList l;
    for (int r = 1; r < p->Grid2->Rows(); ++r) l << p->Grid2->TextMatrix(r, c);
    return l;
  }
  int linhaDe(const QString& codint) const {
    for (int r = 1; r < p->Grid2->Rows(); ++r)
      if (p->Grid2->TextMatrix(r, 5) == codint) return r;
    return -1;
  }
};

// Entities 1..6: customers 1 "Zulmira", 3 "Alberto", 6 "Maria" (and 4, annulled), a
// supplier 2 and the state 5.
struct Entidades {
  TempProgramFolder pasta;
  MessageRecorder rec;
  Entidades() {
    plat::registerFontSubstitutions();
    const RegRecEnt fichas[] = {ficha("C10", "Zulmira Costa", kEntidadeCliente),
                                ficha("F01", "Papelaria Central", kEntidadeFornecedor),
                                ficha("C02", "Alberto Sousa", kEntidadeCliente),
                                ficha("C03", "Antigo Sócio", kEntidadeCliente),
                                ficha("E01", "Autoridade Tributária", kEntidadeEstado),
                                ficha("C01", "Maria Lopes", kEntidadeCliente)};
    for (const RegRecEnt& f : fichas) EXPECT_TRUE(GravarEntidade(f, QStringLiteral("30")).ok);
    EXPECT_TRUE(AnularEntidade(4).isEmpty());
  }
};

// Only active customers, sorted by name; the hidden columns carry number, tax number,
// prefix and kind; a click on a header sorts by its column.
TEST(PainelEntidadesDoc, ListHoldsActiveCustomersSortedByName) {
  Entidades d;
  Form f;
  plat::Grelha& g = *f.p->Grid2;
  EXPECT_EQ(g.Cols(), 9);
  EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Código"));
  EXPECT_EQ(g.TextMatrix(0, 3), QString());
  EXPECT_EQ(g.TextMatrix(0, 8), QStringLiteral("tp"));
  const int larguras[] = {1000, 3500, 2800, 2800, 2800, 0, 0, 0, 0};
  for (int c = 0; c < 9; ++c) EXPECT_EQ(g.ColWidth(c), larguras[c]) << c;
  EXPECT_EQ(f.coluna(1), QStringList({"Alberto Sousa", "Maria Lopes", "Zulmira Costa"}));
  EXPECT_EQ(f.coluna(0), QStringList({"C02", "C01", "C10"}));
  EXPECT_EQ(f.coluna(5), QStringList({"3", "6", "1"}));
  EXPECT_EQ(f.coluna(8), QStringList({"1", "1", "1"}));
  EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("Rua C02"));
  EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("2.º Esq."));
  EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("Braga"));
  EXPECT_EQ(g.TextMatrix(1, 6), QStringLiteral("500000000"));
  EXPECT_EQ(g.TextMatrix(1, 7), QStringLiteral("Exmº Sr."));
  EXPECT_EQ(g.Row(), 1);
  EXPECT_TRUE(f.p->FrameEnt->isVisible());
  EXPECT_EQ(f.p->Combo2->currentText(), QStringLiteral("Cliente / Patrocinador"));
  EXPECT_EQ(f.p->Combo2->count(), 3);

  QTest::mousePress(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 0).center());
  EXPECT_EQ(f.coluna(0), QStringList({"C01", "C02", "C10"}));
  EXPECT_EQ(g.Col(), 0);
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 0).center());
  // A double click on the header sorts and chooses nothing (a real one presses first).
  QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 1).center());
  QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 1).center());
  QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 1).center());
  EXPECT_EQ(f.coluna(1), QStringList({"Alberto Sousa", "Maria Lopes", "Zulmira Costa"}));
  EXPECT_TRUE(f.escolhidas.empty());
  EXPECT_EQ(f.linhas, 0);
  EXPECT_TRUE(d.rec.messages().empty());
}

// No file: an empty list, "Confirmar" chooses nothing and still closes on the line editor;
// a file that cannot be read is told with its name.
TEST(PainelEntidadesDoc, EmptyAndUnreadableFiles) {
  {
    TempProgramFolder pasta;
    MessageRecorder rec;
    Form f;
    EXPECT_EQ(f.p->Grid2->Rows(), 1);
    f.p->Botao8_Click();
    EXPECT_TRUE(f.escolhidas.empty());
    EXPECT_EQ(f.linhas, 1);
    EXPECT_FALSE(f.p->FrameEnt->isVisible());
    EXPECT_TRUE(rec.messages().empty());
  }
  TempProgramFolder pasta;
  MessageRecorder rec;
  ASSERT_TRUE(QDir(pasta.path()).mkdir(kEnt));
  Form f;
  EXPECT_EQ(f.p->Grid2->Rows(), 1);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().icon, plat::vbCritical);
  EXPECT_TRUE(rec.last().text.contains(QStringLiteral("\"RecEnt.db_\""))) << rec.last().text.toStdString();
}

// Entity 6, "Maria Lopes", as the document gets it.
void esperarMaria(const EntidadeDocumento& e) {
  EXPECT_EQ(e.codigo, QStringLiteral("C01"));
  EXPECT_EQ(e.nome, QStringLiteral("Maria Lopes"));
  EXPECT_EQ(e.morada1, QStringLiteral("Rua C01"));
  EXPECT_EQ(e.morada2, QStringLiteral("2.º Esq."));
  EXPECT_EQ(e.localidade, QStringLiteral("Braga"));
  EXPECT_EQ(e.contribuinte, QStringLiteral("500000000"));
  EXPECT_EQ(e.prefixo, QStringLiteral("Exmº Sr."));
  EXPECT_EQ(e.codint, QStringLiteral("6"));
  EXPECT_EQ(e.tipo, QStringLiteral("1"));
}

// Every way of choosing fills the document's entity from the row and opens the line editor
// once; the list and its shadow close.
TEST(PainelEntidadesDoc, ChoosingFillsTheEntityAndOpensTheLine) {
  Entidades d;
  enum Via { kDuplo, kEnter, kConfirmar, kCodigo };
  for (Via via : {kDuplo, kEnter, kConfirmar, kCodigo}) {
    SCOPED_TRACE(int(via));
    Form f;
    plat::Grelha& g = *f.p->Grid2;
    const int r = f.linhaDe(QStringLiteral("6"));
    ASSERT_EQ(r, 2);
    switch (via) {
      case kDuplo:
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(r, 1).center());
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(r, 1).center());
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, g.cellRect(r, 1).center());
        break;
      case kEnter:
        g.setRow(r);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_Return);
        break;
      case kConfirmar:
        g.setRow(r);
        QTest::mouseClick(f.p->Botao8, Qt::LeftButton);
        break;
      case kCodigo:
        EXPECT_TRUE(f.p->EscolherPorCodigo(QStringLiteral("C01")));
        break;
    }
    ASSERT_EQ(f.escolhidas.size(), 1u);
    esperarMaria(f.escolhidas[0]);
    EXPECT_EQ(f.linhas, 1);
    EXPECT_FALSE(f.p->FrameEnt->isVisible());
    EXPECT_FALSE(f.p->SB1->isVisible());
  }
  EXPECT_TRUE(d.rec.messages().empty());
}

// After a header sort, a row written over still chooses its own entity, and a code finds
// the entity that has it, not a cell that shows it.
TEST(PainelEntidadesDoc, ChoosingTakesTheRowsOwnEntity) {
  Entidades d;
  for (bool porCodigo : {false, true}) {
    SCOPED_TRACE(porCodigo);
    Form f;
    plat::Grelha& g = *f.p->Grid2;
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 0).center());
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, g.cellRect(0, 0).center());
    ASSERT_EQ(f.coluna(0), QStringList({"C01", "C02", "C10"}));
    for (int c = 0; c < 9; ++c) g.setTextMatrix(1, c, QStringLiteral("x%1").arg(c));
    g.setTextMatrix(2, 0, QStringLiteral("C01"));
    if (porCodigo) {
      EXPECT_TRUE(f.p->EscolherPorCodigo(QStringLiteral("C01")));
    } else {
      g.setRow(1);
      f.p->Botao8_Click();
    }
    ASSERT_EQ(f.escolhidas.size(), 1u);
    esperarMaria(f.escolhidas[0]);
  }
  EXPECT_TRUE(d.rec.messages().empty());
}

// A code compares exactly: no match changes nothing and leaves the list as it was.
TEST(PainelEntidadesDoc, UnknownCodeChangesNothing) {
  Entidades d;
  Form f;
  for (const char* codigo : {"c01", "C01 ", "", "F01", "C03"}) {
    EXPECT_FALSE(f.p->EscolherPorCodigo(QString::fromUtf8(codigo))) << codigo;
  }
  EXPECT_TRUE(f.escolhidas.empty());
  EXPECT_EQ(f.linhas, 0);
  EXPECT_TRUE(f.p->FrameEnt->isVisible());
  // "Cancelar" closes on the line editor without a choice.
  f.p->Botao7_Click();
  EXPECT_TRUE(f.escolhidas.empty());
  EXPECT_EQ(f.linhas, 1);
  EXPECT_FALSE(f.p->FrameEnt->isVisible());
  EXPECT_FALSE(f.p->SB1->isVisible());
  // "Lista de Entidades" shows it again, with the focus.
  f.p->MostrarLista();
  EXPECT_TRUE(f.p->FrameEnt->isVisible());
}

// The editor and the register window share one numbering: entities created in turn, from an
// empty folder (the first proposed with an empty code), take 1, 2, 3, 4, 5.
TEST(PainelEntidadesDoc, NumberedInTurnWithTheRegister) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  Form f;
  auto novaAqui = [&](const char* nome, const QString& proposto) {
    f.p->MostrarLista();
    f.p->Botao13_Click();
    EXPECT_EQ(f.p->Codigo->Texto(), proposto);
    EXPECT_EQ(f.p->entidadeEditor(), 0);
    EXPECT_TRUE(f.p->LA2->isVisible());
    f.p->Nome->setTexto(QString::fromUtf8(nome));
    f.p->BtImg2_Click();
  };
  novaAqui("Primeira", QString());
  EXPECT_TRUE(GravarEntidade(ficha("X", "Segunda", kEntidadeCliente), QStringLiteral("0")).ok);
  {
    TRC11 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Botao3_Click();
    w.Nome->setTexto(QStringLiteral("Terceira"));
    w.Botao2_Click();
  }
  novaAqui("Quarta", QStringLiteral("3"));
  EXPECT_TRUE(GravarEntidade(ficha("Y", "Quinta", kEntidadeCliente), QStringLiteral("0")).ok);
  EXPECT_TRUE(rec.messages().empty()) << rec.texts().join(u'\n').toStdString();
  const char* nomes[] = {"Primeira", "Segunda", "Terceira", "Quarta", "Quinta"};
  for (int n = 1; n <= 5; ++n) {
    const RegRecEnt e = lida(n);
    EXPECT_EQ(e.codint, n);
    EXPECT_EQ(e.Nome, QString::fromUtf8(nomes[n - 1]));
  }
  // Those made here are listed and were chosen in turn.
  EXPECT_EQ(f.coluna(5), QStringList({"1", "4"}));
  ASSERT_EQ(f.escolhidas.size(), 2u);
  EXPECT_EQ(f.escolhidas[1].codint, QStringLiteral("4"));
  EXPECT_EQ(f.escolhidas[1].codigo, QStringLiteral("3"));
  EXPECT_EQ(f.linhas, 2);
}

// "Alterar" loads the stored entity (again on a second "Alterar"); saving a change keeps its
// totals, resets UltimoRegisto, updates its row and chooses it; "Criar Nova" after
// "Alterar" and "Voltar" makes a new entity and never overwrites the one shown.
TEST(PainelEntidadesDoc, ChangeThenCreate) {
  Entidades d;
  RegRecEnt antes = lida(6);
  antes.UltimoRegisto = 17;
  antes.Telemovel = QStringLiteral("912345678");
  antes.PrazoPagamento = 45;
  ASSERT_TRUE(plat::writeRecordText(kEnt, kRegRecEnt, 6, antes).isEmpty());
  ASSERT_TRUE(plat::writeRecordText(kCcr, kRegEntCcr, 6, RegEntCcr{6, 150, 40}).isEmpty());
  Form f;
  PainelEntidadesDoc& p = *f.p;
  // The row stands for its own entity, whatever its codint cell says; the save finds it so.
  const int r6 = f.linhaDe(QStringLiteral("6"));
  p.Grid2->setTextMatrix(r6, 5, QStringLiteral("99"));
  p.Grid2->setRow(r6);
  p.BtImg3_Click();
  EXPECT_TRUE(p.LA2->isVisible());
  EXPECT_EQ(p.entidadeEditor(), 6);
  EXPECT_EQ(p.Codigo->Texto(), QStringLiteral("C01"));
  EXPECT_EQ(p.Nome->Texto(), QStringLiteral("Maria Lopes"));
  EXPECT_EQ(p.Telem->Texto(), QStringLiteral("912345678"));
  EXPECT_EQ(p.Txt5->Texto(), QStringLiteral("45"));
  EXPECT_EQ(p.Combo2->currentIndex(), 0);

  // Unsaved edits are dropped by a second "Alterar" on the same row.
  p.Nome->setTexto(QStringLiteral("Rascunho"));
  p.BtImg1_Click();
  EXPECT_FALSE(p.LA2->isVisible());
  p.BtImg3_Click();
  EXPECT_EQ(p.Nome->Texto(), QStringLiteral("Maria Lopes"));

  p.Nome->setTexto(QStringLiteral("Maria Lopes Silva"));
  p.Combo2->setCurrentIndex(1);
  p.BtImg2_Click();
  EXPECT_TRUE(d.rec.messages().empty()) << d.rec.texts().join(u'\n').toStdString();
  const RegRecEnt e = lida(6);
  EXPECT_EQ(e.Nome, QStringLiteral("Maria Lopes Silva"));
  EXPECT_EQ(e.Tipo, kEntidadeFornecedor);
  EXPECT_EQ(e.UltimoRegisto, 0);
  EXPECT_EQ(e.PrazoPagamento, 45);
  EXPECT_EQ(e.Activo, kEntidadeActiva);
  RegEntCcr t;
  ASSERT_TRUE(LerTotaisEntidade(6, t).isEmpty());
  EXPECT_EQ(t.Debitos, 150);
  EXPECT_EQ(t.Creditos, 40);
  const int r = f.linhaDe(QStringLiteral("6"));
  EXPECT_EQ(p.Grid2->Row(), r);
  EXPECT_EQ(p.Grid2->TextMatrix(r, 1), QStringLiteral("Maria Lopes Silva"));
  EXPECT_EQ(p.Grid2->TextMatrix(r, 8), QStringLiteral("2"));
  EXPECT_EQ(p.Grid2->Rows(), 4);
  EXPECT_EQ(p.entidadeEditor(), 0);
  EXPECT_FALSE(p.LA2->isVisible());
  EXPECT_FALSE(p.sb2->isVisible());
  EXPECT_FALSE(p.FrameEnt->isVisible());
  ASSERT_EQ(f.escolhidas.size(), 1u);
  EXPECT_EQ(f.escolhidas[0].nome, QStringLiteral("Maria Lopes Silva"));
  EXPECT_EQ(f.escolhidas[0].tipo, QStringLiteral("2"));
  EXPECT_EQ(f.linhas, 1);

  // Alterar, Voltar, Criar Nova: the fields shown stay, the number is a new one.
  p.MostrarLista();
  p.Grid2->setRow(f.linhaDe(QStringLiteral("3")));
  p.BtImg3_Click();
  p.BtImg1_Click();
  p.Botao13_Click();
  EXPECT_EQ(p.entidadeEditor(), 0);
  EXPECT_EQ(p.Codigo->Texto(), QStringLiteral("6"));
  EXPECT_EQ(p.Nome->Texto(), QStringLiteral("Alberto Sousa"));
  p.Codigo->setTexto(QStringLiteral("C04"));
  p.BtImg2_Click();
  EXPECT_EQ(lida(7).Nome, QStringLiteral("Alberto Sousa"));
  EXPECT_EQ(lida(7).Codigo, QStringLiteral("C04"));
  EXPECT_EQ(lida(3).Codigo, QStringLiteral("C02"));
  EXPECT_EQ(f.coluna(5), QStringList({"3", "6", "1", "7"}));
  EXPECT_EQ(f.escolhidas.back().codint, QStringLiteral("7"));
  EXPECT_TRUE(d.rec.messages().empty());
}

// A supplier made in the editor is listed (at the bottom) and chosen.
TEST(PainelEntidadesDoc, SupplierCreatedHereStaysListed) {
  Entidades d;
  Form f;
  PainelEntidadesDoc& p = *f.p;
  p.Botao13_Click();
  for (Txt* t : {p.Nome, p.Mora1, p.Mora2, p.Loca, p.Txt4, p.Prefix}) t->setTexto(QString());
  p.Nome->setTexto(QStringLiteral("Aaa Fornecimentos"));
  p.Combo2->setCurrentIndex(1);
  p.Txt5->setTexto(QStringLiteral("60"));
  p.BtImg2_Click();
  EXPECT_TRUE(d.rec.messages().empty());
  ASSERT_EQ(p.Grid2->Rows(), 5);
  EXPECT_EQ(p.Grid2->TextMatrix(4, 1), QStringLiteral("Aaa Fornecimentos"));
  EXPECT_EQ(p.Grid2->TextMatrix(4, 5), QStringLiteral("7"));
  EXPECT_EQ(p.Grid2->TextMatrix(4, 8), QStringLiteral("2"));
  ASSERT_EQ(f.escolhidas.size(), 1u);
  EXPECT_EQ(f.escolhidas[0].tipo, QStringLiteral("2"));
  EXPECT_EQ(lida(7).PrazoPagamento, 60);
  RegEntCcr t{9, 9, 9};
  ASSERT_TRUE(LerTotaisEntidade(7, t).isEmpty());
  EXPECT_EQ(t.codint, 7);
  EXPECT_EQ(t.Debitos, 0);
  // And it can be chosen again by its code.
  p.MostrarLista();
  p.Grid2->setRow(1);
  EXPECT_TRUE(p.EscolherPorCodigo(QStringLiteral("6")));
  EXPECT_EQ(f.escolhidas.back().nome, QStringLiteral("Aaa Fornecimentos"));
}

// A save that fails names the file, keeps the editor open, claims nothing and leaves the
// list as it was; a refused term shows its text; a second try goes through.
TEST(PainelEntidadesDoc, FailedSaveIsTold) {
  Entidades d;
  Form f;
  PainelEntidadesDoc& p = *f.p;
  const QStringList antes = f.coluna(1);
  p.Grid2->setRow(f.linhaDe(QStringLiteral("1")));
  p.BtImg3_Click();
  p.Nome->setTexto(QStringLiteral("Outro Nome"));
  {
    ReadOnlyFolder so(d.pasta.path());
    p.BtImg2_Click();
  }
  ASSERT_EQ(d.rec.messages().size(), 1u);
  EXPECT_EQ(d.rec.last().icon, plat::vbCritical);
  EXPECT_TRUE(d.rec.last().text.contains(QStringLiteral("\"RecEnt.db_\""))) << d.rec.last().text.toStdString();
  EXPECT_EQ(lida(1).Nome, QStringLiteral("Zulmira Costa"));
  EXPECT_EQ(f.coluna(1), antes);
  EXPECT_TRUE(f.escolhidas.empty());
  EXPECT_EQ(f.linhas, 0);
  EXPECT_TRUE(p.LA2->isVisible());
  EXPECT_EQ(p.entidadeEditor(), 1);
  d.rec.clear();

  // A new one on a read-only folder: the counter is the first file written.
  p.Botao13_Click();
  {
    ReadOnlyFolder so(d.pasta.path());
    p.BtImg2_Click();
  }
  ASSERT_EQ(d.rec.messages().size(), 1u);
  EXPECT_TRUE(d.rec.last().text.contains(QStringLiteral("\"RecEntN.db_\""))) << d.rec.last().text.toStdString();
  EXPECT_EQ(p.Grid2->Rows(), 4);
  EXPECT_TRUE(f.escolhidas.empty());
  d.rec.clear();

  // A term out of range is refused before anything is written.
  p.Txt5->setTexto(QStringLiteral("99999"));
  p.BtImg2_Click();
  ASSERT_EQ(d.rec.messages().size(), 1u);
  EXPECT_EQ(d.rec.last().text, TextoPrazoInvalido());
  EXPECT_EQ(d.rec.last().icon, plat::vbExclamation);
  EXPECT_EQ(lida(7).codint, 0);
  EXPECT_EQ(p.Grid2->Rows(), 4);
  d.rec.clear();

  p.Txt5->setTexto(QStringLiteral("0"));
  p.BtImg2_Click();
  EXPECT_TRUE(d.rec.messages().empty());
  EXPECT_EQ(lida(7).Nome, QStringLiteral("Outro Nome"));
  EXPECT_EQ(lida(1).Nome, QStringLiteral("Zulmira Costa"));
  EXPECT_EQ(p.Grid2->Rows(), 5);
  ASSERT_EQ(f.escolhidas.size(), 1u);
}

// "Alterar" with no entity row: the message, and the editor stays as it was; a tax number
// that fails its check is told when left, and kept; "Ajuda" opens the form's page.
TEST(PainelEntidadesDoc, MessagesOfTheEditor) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  Form f;
  PainelEntidadesDoc& p = *f.p;
  p.BtImg3_Click();
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().text, QStringLiteral("Clique sobre a entidade a alterar 1º"));
  EXPECT_EQ(rec.last().icon, plat::vbInformation);
  EXPECT_FALSE(p.LA2->isVisible());
  EXPECT_EQ(p.entidadeEditor(), 0);
  rec.clear();

  p.Botao13_Click();
  QApplication::setActiveWindow(&f.janela);
  p.Txt4->SetFocus();
  QApplication::processEvents();
  p.Txt4->setTexto(QStringLiteral("123456788"));
  p.Telef1->SetFocus();
  QApplication::processEvents();
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().text, QStringLiteral("Nº Contribuinte inválido."));
  EXPECT_EQ(rec.last().icon, plat::vbCritical);
  EXPECT_EQ(p.Txt4->Texto(), QStringLiteral("123456788"));
  rec.clear();
  p.Txt4->SetFocus();
  QApplication::processEvents();
  p.Txt4->setTexto(QStringLiteral("123456789"));
  p.Telef1->SetFocus();
  QApplication::processEvents();
  EXPECT_TRUE(rec.messages().empty());

  QString pagina;
  QWidget* chamador = nullptr;
  const auto velha = janelas::Servicos().ajuda;
  janelas::Servicos().ajuda = [&](const QString& pg, QWidget* w) {
    pagina = pg;
    chamador = w;
  };
  QTest::mouseClick(p.BtImg4, Qt::LeftButton);
  janelas::Servicos().ajuda = velha;
  EXPECT_EQ(pagina, QStringLiteral("ajuda\\rec11.rtf"));
  EXPECT_EQ(chamador, &f.janela);
}

// Both panels centred by a resize; each at its design size, every caption and cell fits.
TEST(PainelEntidadesDoc, LookAtTheDesignSizes) {
  Entidades d;
  Form f;
  PainelEntidadesDoc& p = *f.p;
  EXPECT_EQ(p.FrameEnt->Width(), 11055);
  EXPECT_EQ(p.FrameEnt->Height(), 6975);
  EXPECT_EQ(p.LA2->Width(), 6495);
  EXPECT_EQ(p.LA2->Height(), 6615);
  f.janela.resize(plat::twipsToPixels(15000), plat::twipsToPixels(12000));
  p.Centrar();
  EXPECT_EQ(p.FrameEnt->x(), (f.janela.width() - p.FrameEnt->width()) / 2);
  EXPECT_EQ(p.LA2->y(), (f.janela.height() - p.LA2->height()) / 2);

  p.Grid2->setRow(f.linhaDe(QStringLiteral("3")));
  p.BtImg3_Click();
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  for (QWidget* w : {static_cast<QWidget*>(p.FrameEnt), static_cast<QWidget*>(p.LA2)}) {
    if (!dir.isEmpty()) w->grab().toImage().save(QDir(dir).filePath(w->objectName() + QStringLiteral(".png")));
    const QStringList c = TextosCortados(w);
    EXPECT_TRUE(c.isEmpty()) << c.join(u'\n').toStdString();
  }
  EXPECT_TRUE(d.rec.messages().empty());
}

}  // namespace docent_test
