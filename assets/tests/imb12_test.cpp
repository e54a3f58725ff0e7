// The asset cards: the value from quantity and price, the preview, saving and reading an
// asset back, the refusals before any write, the locations by their code, failed writes,
// "Inserir Outro", "Voltar" and the look of both cards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <cerrno>
#include <cstring>

#include "assets/imb12.h"
#include "assets/ficheiros/imoveis.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/hiddenlabel.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/teclado.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/ui.h"
#include "platform/errosistema.h"

namespace imb12_test {

using namespace ctl;

using namespace imobilizado;
using namespace calvtest;

// Drives the two asset cards, IMB12 for a new asset and IMB13 for an existing one, through their
// own boxes and buttons. A test writes encoded location and asset records into a temporary program
// folder, opens a card, fills it in and saves. It then decodes the asset file to see what reached
// the disk, while a recorder collects the messages shown. Locations have to be written before the
// card is opened, because its list is expected to hold them from the start.
const QString kImoveis = QString::fromLatin1(kFicheiroImoveis);
const QString kLocais = QString::fromLatin1(kFicheiroLocais);

// Encodes one location record, in use unless another state is given. Records are simply joined to
// make a file, so the caller must add them in number order, starting at 1.
QByteArray local(qint32 n, const char* nome, float estado = EstadoActivo) {
  return kRegLocalImovel.encode(RegLocalImovel{n, QString::fromUtf8(nome), estado});
}

// Locations 1 "Sede" and 2 "Armazém".
QByteArray doisLocais() { return local(1, "Sede") + local(2, "Armazém"); }

// Encodes one asset with a fixed description, date and life of 5 years. The value is passed apart
// from quantity and price and is not checked against them, so a test can store a value that is not
// their product.
QByteArray imovel(qint32 n, double valor, double quantidade, double preco, qint16 localizacao = 1) {
  RegImovel r;
  r.Numero = n;
  r.Descricao = QStringLiteral("Fotocopiadora");
  r.DataAquisicao = QStringLiteral("10-06-2024");
  r.Duracao = 5;
  r.Valor = valor;
  r.Local = localizacao;
  r.Quantidade = quantidade;
  r.PrecoUnitario = preco;
  r.Estado = EstadoActivo;
  return kRegImovel.encode(r);
}

// Reads asset n back from the disk, not from the card. Records have a fixed length and count from
// 1: with 146 bytes each, asset 2 starts at byte 146. The file must already hold record n.
RegImovel lido(const TempProgramFolder& pasta, int n) {
  return kRegImovel.decode(pasta.read(kImoveis).mid((n - 1) * kRegImovel.length(), kRegImovel.length()));
}

// Shares the folder, the clock and the message recorder between the tests. Each test gets its own
// set, so no file or message carries over from one to the next.
class FichaImovelTest : public testing::Test {
 protected:
  // Windows are closed here because this runs before the members below are destroyed: the cards go
  // while their folder, clock and recorder still exist.
  void TearDown() override { DescarregarJanelas(); }

  // The cast gives null if the opener returns nothing or another kind of window, so the tests
  // assert the result before using it. A retorno of 1 marks a card opened from the assets in use,
  // which matters only to "Voltar".
  FichaImovel* novo(float retorno = 0) { return qobject_cast<FichaImovel*>(AbrirIMB12(retorno)); }
  FichaImovel* ficha(const QString& nreg) { return qobject_cast<FichaImovel*>(AbrirIMB13(nreg)); }

  TempProgramFolder pasta;
  // Pins today to 17-12-2026. The default date of a new card and the age used in the preview both
  // depend on it, so the expected figures below hold on whatever day the tests run.
  FixedClock relogio{2026, 12, 17};
  MessageRecorder msgs;
};

TEST_F(FichaImovelTest, ValueFollowsQuantityAndPriceAndTheStoredValueStands) {
  pasta.write(kLocais, doisLocais());
  FichaImovel* w = novo();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->objectName(), QStringLiteral("IMB12"));
  EXPECT_EQ(w->Nimbreluro1->Caption(), QStringLiteral("Inserir Novo Imóvel"));
  EXPECT_EQ(w->Txt2->Texto(), QStringLiteral("17-12-2026"));
  EXPECT_EQ(w->Txt5->Texto(), QStringLiteral("1"));
  EXPECT_EQ(w->Txt6->Texto(), QStringLiteral("0,00"));
  EXPECT_EQ(w->Txt3->Texto(), QStringLiteral("10"));
  EXPECT_EQ(w->Txt4->Texto(), QStringLiteral("0,00"));
  EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("01 - Sede"));
  EXPECT_EQ(w->Combo1->count(), 2);

  w->Txt1->setTexto(QString(120, u'x'));
  // The box itself cuts the text to 100 characters, so the card never shows more than the record
  // will hold.
  EXPECT_EQ(w->Txt1->Texto().size(), 100);
  w->Combo1->setCurrentIndex(1);
  w->Txt5->setTexto(QStringLiteral("3"));
  w->Txt6->setTexto(QStringLiteral("12,50"));
  // 3 x 12,50 = 37,50, recomputed as soon as the text of either box changes, without leaving the
  // box.
  EXPECT_EQ(w->Txt4->Texto(), QStringLiteral("37,50"));
  w->Txt6->setTexto(QStringLiteral("abc"));  // no number: the value stays
  EXPECT_EQ(w->Txt4->Texto(), QStringLiteral("37,50"));
  w->Txt6->setTexto(QStringLiteral("12,50"));
  // Typing in the value box overrides the product without touching quantity or price. The record
  // below therefore holds 40 beside 3 and 12,5.
  w->Txt4->setTexto(QStringLiteral("40,00"));
  QTest::mouseClick(w->Botao2, Qt::LeftButton);
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_EQ(w->Botao2->Caption(), QStringLiteral("Gravado"));
  // Once saved, the button stays off, so a second click cannot add the same asset again.
  EXPECT_FALSE(w->Botao2->Enabled());
  RegImovel r = lido(pasta, 1);
  // One record is 146 bytes, so this size means that exactly one was written.
  EXPECT_EQ(pasta.read(kImoveis).size(), 146);
  EXPECT_EQ(r.Numero, 1);
  EXPECT_EQ(r.Descricao, QString(100, u'x'));
  EXPECT_EQ(r.DataAquisicao, QStringLiteral("17-12-2026"));
  EXPECT_EQ(r.Duracao, 10);
  EXPECT_EQ(r.Valor, 40);
  EXPECT_EQ(r.Local, 2);
  EXPECT_EQ(r.Quantidade, 3);
  EXPECT_EQ(r.PrecoUnitario, 12.5);
  EXPECT_EQ(r.Estado, EstadoActivo);

  // The card of that asset shows the stored 40,00, not 3 x 12,50, and saving keeps it.
  FichaImovel* f = ficha(QStringLiteral("1"));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->objectName(), QStringLiteral("IMB13"));
  EXPECT_EQ(f->Nimbreluro1->Caption(), QStringLiteral("Alterar Ficha de Imóvel"));
  // Only the new card has "Inserir Outro"; on IMB13 the pointer is null and must not be used.
  EXPECT_EQ(f->Botao3, nullptr);
  EXPECT_EQ(f->NReg->caption(), QStringLiteral("1"));
  EXPECT_EQ(f->Txt4->Texto(), QStringLiteral("40,00"));
  EXPECT_EQ(f->Txt5->Texto(), QStringLiteral("3"));
  EXPECT_EQ(f->Txt6->Texto(), QStringLiteral("12,50"));
  EXPECT_EQ(f->Txt3->Texto(), QStringLiteral("10"));
  EXPECT_EQ(f->Txt2->Texto(), QStringLiteral("17-12-2026"));
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("02 - Armazém"));
  // 40,00 over 10 years is 4,00 a year. The asset was bought today, so its age is 0 and the
  // current value is still the full 40,00.
  EXPECT_EQ(f->Desv->Caption(), QStringLiteral("4,00"));
  EXPECT_EQ(f->Vact->Caption(), QStringLiteral("40,00"));
  f->Txt1->setTexto(QStringLiteral("Cadeiras"));
  f->Botao2_Click();
  EXPECT_EQ(f->Botao2->Caption(), QStringLiteral("Gravado"));
  r = lido(pasta, 1);
  EXPECT_EQ(r.Valor, 40);
  EXPECT_EQ(r.Descricao, QStringLiteral("Cadeiras"));
  // The size is unchanged, so the change card rewrote record 1 in place and did not append.
  EXPECT_EQ(pasta.read(kImoveis).size(), 146);

  // The user's own change of quantity does recompute it.
  f->Txt5->setTexto(QStringLiteral("2"));
  EXPECT_EQ(f->Txt4->Texto(), QStringLiteral("25,00"));
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// A new card typed at the keyboard: each box entered with a click selects what it holds, so
// the keys replace it; the price typed with a comma is the price stored.
TEST_F(FichaImovelTest, ACardTypedAtTheKeyboardIsStoredAsTyped) {
  pasta.write(kLocais, doisLocais());
  FichaImovel* w = novo();
  ASSERT_TRUE(w);
  Utilizador u(*w);
  // The window must be active first, otherwise the simulated keys would not reach its boxes.
  ASSERT_TRUE(u.activa());
  u.escreverEm(w->Txt1, QStringLiteral("Mesa de reuniões"));
  u.escreverEm(w->Txt2, QStringLiteral("03-02-2025"));
  u.escreverEm(w->Txt5, QStringLiteral("2"));
  u.escreverEm(w->Txt6, QStringLiteral("12,35"));
  // The closing tab leaves the last box, so whatever the card does when a box loses focus has run
  // before the save.
  u.escreverEm(w->Txt3, QStringLiteral("8\t"));
  EXPECT_EQ(w->Txt6->Texto(), QStringLiteral("12,35"));
  // 2 x 12,35 = 24,70, reached from single key presses and not from a text set in one go.
  EXPECT_EQ(w->Txt4->Texto(), QStringLiteral("24,70"));
  u.clicar(w->Botao2);
  EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(u'|').toStdString();
  const RegImovel r = lido(pasta, 1);
  EXPECT_EQ(r.Descricao, QStringLiteral("Mesa de reuniões"));
  EXPECT_EQ(r.DataAquisicao, QStringLiteral("03-02-2025"));
  EXPECT_EQ(r.Quantidade, 2);
  EXPECT_EQ(r.PrecoUnitario, 12.35);
  EXPECT_EQ(r.Valor, 24.7);
  EXPECT_EQ(r.Duracao, 8);
}

// A missing locations file and an empty one must behave alike: one message as the card opens, then
// both "Gravar" and "Inserir Outro" off.
TEST_F(FichaImovelTest, NoLocationTellsTheUserAndTheNewCardCannotSave) {
  for (const bool ficheiroVazio : {false, true}) {
    SCOPED_TRACE(ficheiroVazio ? "empty file" : "no file");
    if (ficheiroVazio) pasta.write(kLocais, {});
    msgs.clear();
    FichaImovel* w = novo();
    ASSERT_TRUE(w);
    ASSERT_EQ(msgs.messages().size(), 1u);
    EXPECT_EQ(msgs.texts()[0], QStringLiteral("Não foram ainda definidos locais\r\nonde os imóveis se encontram. \r\n"
                                              "Queira definir primeiro alguns locais\r\nantes de criar fichas de imóveis."));
    EXPECT_EQ(msgs.messages()[0].icon, 0);
    EXPECT_EQ(msgs.messages()[0].buttons, plat::vbOKOnly);
    EXPECT_FALSE(w->Botao2->Enabled());
    EXPECT_FALSE(w->Botao3->Enabled());
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
    // Closes the card so that the next round opens a new one against the changed file.
    DescarregarJanelas();
  }
  // The card of an existing asset has no such test.
  pasta.write(kImoveis, imovel(1, 100, 1, 100));
  msgs.clear();
  // The locations file is still the empty one from the last round, so this asset's location 1 is
  // not in the list, and the card opens without a message all the same.
  FichaImovel* f = ficha(QStringLiteral("1"));
  ASSERT_TRUE(f);
  EXPECT_TRUE(msgs.texts().isEmpty());
  EXPECT_TRUE(f->Botao2->Enabled());
}

TEST_F(FichaImovelTest, PreviewFollowsValueLifeAndDate) {
  pasta.write(kLocais, doisLocais());
  FichaImovel* w = novo();
  ASSERT_TRUE(w);
  w->Txt4->setTexto(QStringLiteral("1.000,00"));
  // The new card starts with a life of 10 years, so 1.000,00 / 10 = 100,00 a year.
  EXPECT_EQ(w->Desv->Caption(), QStringLiteral("100,00"));
  EXPECT_EQ(w->Vact->Caption(), QStringLiteral("1.000,00"));
  w->Txt2->setTexto(QStringLiteral("17-12-2022"));
  // Four full years to 17-12-2026: 1.000,00 - 4 x 100,00 = 600,00.
  EXPECT_EQ(w->Vact->Caption(), QStringLiteral("600,00"));
  // Life 0: the yearly figure stays, the current value is computed from it.
  w->Txt3->setTexto(QStringLiteral("0"));
  EXPECT_EQ(w->Desv->Caption(), QStringLiteral("100,00"));
  w->Txt4->setTexto(QStringLiteral("2.000,00"));
  EXPECT_EQ(w->Desv->Caption(), QStringLiteral("100,00"));
  // The kept 100,00 is used with the new value: 2.000,00 - 4 x 100,00 = 1.600,00. There is no
  // yearly figure to derive from a life of 0.
  EXPECT_EQ(w->Vact->Caption(), QStringLiteral("1.600,00"));
  // No clamp at the end of life: five years of a three-year life go below zero.
  w->Txt3->setTexto(QStringLiteral("3"));
  w->Txt4->setTexto(QStringLiteral("100,00"));
  w->Txt2->setTexto(QStringLiteral("01-01-2021"));
  EXPECT_EQ(w->Desv->Caption(), QStringLiteral("33,33"));
  // The yearly figure is rounded before it is multiplied: 100,00 - 5 x 33,33 = -66,65. Unrounded
  // thirds would give -66,67.
  EXPECT_EQ(w->Vact->Caption(), QStringLiteral("-66,65"));
  // A date that is no date counts age 0.
  w->Txt2->setTexto(QStringLiteral("31-02-2021"));
  EXPECT_EQ(w->Vact->Caption(), QStringLiteral("100,00"));
}

TEST_F(FichaImovelTest, InserirOutroKeepsTheSimilarFieldsAndSavesAgain) {
  pasta.write(kLocais, doisLocais());
  FichaImovel* w = novo();
  ASSERT_TRUE(w);
  w->Txt1->setTexto(QStringLiteral("Mesa"));
  w->Combo1->setCurrentIndex(1);
  w->Txt2->setTexto(QStringLiteral("02-03-2025"));
  w->Txt5->setTexto(QStringLiteral("4"));
  w->Txt6->setTexto(QStringLiteral("75,00"));
  w->Txt3->setTexto(QStringLiteral("8"));
  w->Botao2_Click();
  ASSERT_EQ(w->Botao2->Caption(), QStringLiteral("Gravado"));

  QTest::mouseClick(w->Botao3, Qt::LeftButton);
  EXPECT_EQ(w->Txt1->Texto(), QString());
  // The value goes back to 0,00 although 4 and 75,00 stay. Nothing recomputes it until quantity or
  // price changes, so the second asset needs its value typed.
  EXPECT_EQ(w->Txt4->Texto(), QStringLiteral("0,00"));
  EXPECT_EQ(w->Txt5->Texto(), QStringLiteral("4"));
  EXPECT_EQ(w->Txt6->Texto(), QStringLiteral("75,00"));
  EXPECT_EQ(w->Txt2->Texto(), QStringLiteral("02-03-2025"));
  EXPECT_EQ(w->Txt3->Texto(), QStringLiteral("8"));
  EXPECT_EQ(w->Combo1->currentIndex(), 1);
  EXPECT_TRUE(w->Botao2->Enabled());
  EXPECT_EQ(w->Botao2->Caption(), QStringLiteral("Gravar"));

  w->Txt1->setTexto(QStringLiteral("Mesa pequena"));
  w->Txt4->setTexto(QStringLiteral("150,00"));
  w->Botao2_Click();
  const RegImovel r = lido(pasta, 2);
  EXPECT_EQ(r.Numero, 2);
  EXPECT_EQ(r.Descricao, QStringLiteral("Mesa pequena"));
  // The typed 150 is stored, not the 300 that 4 x 75,00 would give.
  EXPECT_EQ(r.Valor, 150);
  EXPECT_EQ(r.Quantidade, 4);
  EXPECT_EQ(r.DataAquisicao, QStringLiteral("02-03-2025"));
  // The first asset keeps its 4 x 75,00 = 300, so the second save went to a new record.
  EXPECT_EQ(lido(pasta, 1).Valor, 300);
  EXPECT_TRUE(msgs.texts().isEmpty());
}

// A field that cannot be stored is refused, naming it, before anything is written.
TEST_F(FichaImovelTest, FieldsThatCannotBeStoredAreRefusedOnBothCards) {
  pasta.write(kLocais, doisLocais());
  pasta.write(kImoveis, imovel(1, 100, 1, 100));
  const QByteArray antes = pasta.read(kImoveis);
  // Each case spoils a single box and leaves the others as the card filled them, so exactly one
  // message is expected, and it names that box by its caption.
  const struct {
    const char* campo;
    const char* texto;
    const char* mensagem;  // empty: saved
  } casos[] = {
      {"Txt3", "32768", "Duração (Anos): \"32768\" não está entre -32768 e 32767.\r\nNada foi gravado."},
      {"Txt3", "-32769", "Duração (Anos): \"-32769\" não está entre -32768 e 32767.\r\nNada foi gravado."},
      {"Txt3", "", "Duração (Anos): \"\" não é um número válido.\r\nNada foi gravado."},
      {"Txt5", "3x", "Quantidade: \"3x\" não é um número válido.\r\nNada foi gravado."},
      {"Txt6", "", "Preço Unitário: \"\" não é um número válido.\r\nNada foi gravado."},
      {"Txt4", "1,2,3", "Valor de Aquisição: \"1,2,3\" não é um número válido.\r\nNada foi gravado."},
      {"Txt2", "31-02-2026", "Adquirido em: \"31-02-2026\" não é uma data.\r\nNada foi gravado."},
      {"Txt2", "", "Adquirido em: \"\" não é uma data.\r\nNada foi gravado."},
  };
  for (const bool alterar : {false, true}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(alterar ? "IMB13 " : "IMB12 ") + c.campo + " " + c.texto);
      FichaImovel* w = alterar ? ficha(QStringLiteral("1")) : novo();
      ASSERT_TRUE(w);
      // Cleared after the card has opened, so that only what the save says is counted.
      msgs.clear();
      w->findChild<Txt*>(QString::fromLatin1(c.campo))->setTexto(QString::fromUtf8(c.texto));
      w->Botao2_Click();
      ASSERT_EQ(msgs.texts().size(), 1);
      EXPECT_EQ(msgs.texts()[0], QString::fromUtf8(c.mensagem));
      // The whole file is compared: a refused save neither appends on the new card nor alters
      // record 1 on the other. That also lets every case share the same starting bytes.
      EXPECT_EQ(pasta.read(kImoveis), antes);
      EXPECT_EQ(w->Botao2->Caption(), QStringLiteral("Gravar"));
      // The button stays on so that the user can correct the box and save again.
      EXPECT_TRUE(w->Botao2->Enabled());
      DescarregarJanelas();
    }
  }
  // The edges of the 2-byte life are stored.
  for (const char* vida : {"32767", "-32768"}) {
    FichaImovel* w = ficha(QStringLiteral("1"));
    ASSERT_TRUE(w);
    w->Txt3->setTexto(QString::fromLatin1(vida));
    w->Botao2_Click();
    EXPECT_EQ(lido(pasta, 1).Duracao, QString::fromLatin1(vida).toInt());
    DescarregarJanelas();
  }
}

TEST_F(FichaImovelTest, LocationsAreFoundByTheirCode) {
  // Locations 10 and 100 in use, the others gone.
  QByteArray locais;
  // All 100 records are written because a location's number matches its place in the file. State 0
  // takes the other 98 out of use.
  for (int n = 1; n <= 100; ++n)
    locais += local(n, n == 100 ? "Armazém" : "Sala", n == 10 || n == 100 ? EstadoActivo : 0.0f);
  pasta.write(kLocais, locais);
  FichaImovel* w = novo();
  ASSERT_TRUE(w);
  // Only the locations in use are listed, so 10 is entry 0 and 100 is entry 1. Position and code
  // differ, which is what the rest of this test relies on.
  ASSERT_EQ(w->Combo1->count(), 2);
  EXPECT_EQ(w->Combo1->itemText(1), QStringLiteral("100 - Armazém"));
  w->Combo1->setCurrentIndex(1);
  w->Botao2_Click();
  // The code is stored, not the list position 1, and all three digits of it count.
  EXPECT_EQ(lido(pasta, 1).Local, 100);
  DescarregarJanelas();

  // Shown and saved back by code: 100 is 100 (not 10); none or a location gone shows no
  // entry and saves 0 unless the user picks one.
  pasta.write(kImoveis, pasta.read(kImoveis) + imovel(2, 50, 1, 50, 0) + imovel(3, 50, 1, 50, 55) +
                            imovel(4, 50, 1, 50, 10));
  // The order of the cases matters. Asset 3 first points at 55, which is not in use, and its first
  // save turns that into 0; the last case then opens it with 0 stored and picks entry 0, which is
  // code 10.
  const struct {
    const char* nreg;
    int indice;
    int escolha;  // -1: none picked
    int gravado;
  } casos[] = {{"1", 1, -1, 100}, {"4", 0, -1, 10}, {"2", -1, -1, 0}, {"3", -1, -1, 0}, {"3", -1, 0, 10}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.nreg) + " pick " + std::to_string(c.escolha));
    FichaImovel* f = ficha(QString::fromLatin1(c.nreg));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Combo1->currentIndex(), c.indice);
    if (c.escolha >= 0) f->Combo1->setCurrentIndex(c.escolha);
    f->Botao2_Click();
    EXPECT_EQ(lido(pasta, QString::fromLatin1(c.nreg).toInt()).Local, c.gravado);
    DescarregarJanelas();
  }
  EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST_F(FichaImovelTest, AnAssetNumberThatNamesNoRecordWritesNothing) {
  pasta.write(kLocais, doisLocais());
  // With a single record in the file, 0 and -1 lie before the first record and 2 lies just past
  // the last. Writing number 2 would lengthen the file, so comparing all the bytes catches that
  // too.
  for (const char* nreg : {"0", "-1", "2"}) {
    SCOPED_TRACE(nreg);
    pasta.write(kImoveis, imovel(1, 100, 1, 100));
    const QByteArray antes = pasta.read(kImoveis);
    FichaImovel* f = ficha(QString::fromLatin1(nreg));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Txt4->Texto(), QStringLiteral("0,00"));  // the initial card
    f->Txt1->setTexto(QStringLiteral("Outra"));
    f->Botao2_Click();
    EXPECT_EQ(pasta.read(kImoveis), antes);
    EXPECT_NE(f->Botao2->Caption(), QStringLiteral("Gravado"));
    DescarregarJanelas();
  }
  // No asset file at all: none is created.
  QFile::remove(pasta.file(kImoveis));
  FichaImovel* f = ficha(QStringLiteral("0"));
  f->Botao2_Click();
  EXPECT_FALSE(pasta.exists(kImoveis));
  // The save is dropped silently: in none of these cases is the user shown a message.
  EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST_F(FichaImovelTest, AFailedWriteIsReportedAndCanBeTriedAgain) {
  pasta.write(kLocais, doisLocais());
  // Case 0 is a new card in a read-only folder, case 1 a new card on a full disk, case 2 the
  // change card in a read-only folder.
  for (const int caso : {0, 1, 2}) {
    SCOPED_TRACE(caso);
    pasta.write(kImoveis, imovel(1, 100, 1, 100));
    const QByteArray antes = pasta.read(kImoveis);
    FichaImovel* w = caso == 2 ? ficha(QStringLiteral("1")) : novo();
    ASSERT_TRUE(w);
    w->Txt4->setTexto(QStringLiteral("70,00"));
    msgs.clear();
    {
      // Both guards live only inside this block, so the failure is lifted before the file is read
      // and the second click is made.
      std::unique_ptr<ReadOnlyFolder> soLeitura;
      std::unique_ptr<FullDisk> cheio;
      // The limit is the file's present size of 146 bytes, so the existing record fits and the
      // appended one does not.
      if (caso == 1) cheio = std::make_unique<FullDisk>(antes.size());
      else soLeitura = std::make_unique<ReadOnlyFolder>(pasta.path());
      w->Botao2_Click();
    }
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(msgs.texts()[0].contains(kImoveis)) << msgs.texts()[0].toStdString();
    // The message must carry the system's own reason as well as the file name. The simulated full
    // disk reports EFBIG, the read-only folder EACCES.
    EXPECT_TRUE(msgs.texts()[0].contains(plat::razaoSistema(caso == 1 ? EFBIG : EACCES)))
        << msgs.texts()[0].toStdString();
    EXPECT_EQ(msgs.messages()[0].icon, plat::vbCritical);
    EXPECT_EQ(w->Botao2->Caption(), QStringLiteral("Gravar"));
    EXPECT_TRUE(w->Botao2->Enabled());
    // Only the first 146 bytes are compared, which shows that the record already there was not
    // damaged.
    EXPECT_EQ(pasta.read(kImoveis).left(146), antes);

    // Once the disk takes it, the same click saves.
    w->Botao2_Click();
    EXPECT_EQ(w->Botao2->Caption(), QStringLiteral("Gravado"));
    // A new card must land in record 2 even after the failed attempt, while the change card goes
    // back to record 1.
    EXPECT_EQ(lido(pasta, caso == 2 ? 1 : 2).Valor, 70);
    DescarregarJanelas();
  }
}

TEST_F(FichaImovelTest, VoltarRefillsTheAssetsInUseWhenTheyOpenedTheCard) {
  pasta.write(kLocais, doisLocais());
  pasta.write(kImoveis, imovel(1, 100, 1, 100));
  // "Voltar" sets the label to 1 when the card came from the assets in use, whether new or
  // existing, but only IMB13 also enables that window again. A new card opened with 0 leaves both
  // alone.
  const struct {
    int tipo;  // 0 IMB12 from the assets window, 1 IMB12 from the assets in use, 2 IMB13
    const char* actualizar;
    bool activa;
  } casos[] = {{0, "0", false}, {1, "1", false}, {2, "1", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    plat::RotuloOculto* actualizar = nullptr;
    // A plain widget opened under the name IMB11 is enough here: the card looks for the window by
    // name and for the hidden label "Actualizar" inside it.
    QWidget* lista = AbrirJanela(QStringLiteral("IMB11"), [&] {
      auto* j = new QWidget;
      j->setAttribute(Qt::WA_DeleteOnClose);
      actualizar = new plat::RotuloOculto(QStringLiteral("Actualizar"), QStringLiteral("0"), j);
      return j;
    });
    ASSERT_TRUE(lista && actualizar);
    // Disabled beforehand, so that the card enabling it again can be observed.
    lista->setEnabled(false);
    QPointer<FichaImovel> w = c.tipo == 2 ? ficha(QStringLiteral("1")) : novo(c.tipo == 1 ? 1.0f : 0.0f);
    ASSERT_TRUE(w);
    QTest::mouseClick(w->Botao1, Qt::LeftButton);
    EXPECT_EQ(actualizar->caption(), QString::fromLatin1(c.actualizar));
    EXPECT_EQ(lista->isEnabled(), c.activa);
    // Closing only schedules the deletion. No event loop runs here, so the pending deletes are
    // delivered by hand before the pointer is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(JanelaAberta(c.tipo == 2 ? QStringLiteral("IMB13") : QStringLiteral("IMB12")), nullptr);
    DescarregarJanelas();
  }
  // Without the assets in use open, "Voltar" only closes.
  QPointer<FichaImovel> f = ficha(QStringLiteral("1"));
  f->Botao1_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

TEST_F(FichaImovelTest, CaptionsFitAtDesignSize) {
  pasta.write(kLocais, local(1, "Sede") + local(2, "Armazém do pavilhão desportivo municipal"));
  // A seven-digit value and a long location name make the widest texts, so a caption that is too
  // narrow shows up here.
  pasta.write(kImoveis, imovel(1, 1234567.89, 12, 102880.66, 2));
  for (const bool alterar : {false, true}) {
    FichaImovel* w = alterar ? ficha(QStringLiteral("1")) : novo();
    ASSERT_TRUE(w);
    if (!alterar) w->Botao2->setEnabled(false);  // the disabled look
    QApplication::processEvents();
    // The two cards differ by one pixel in height, 354 for the new one and 353 for the change.
    EXPECT_EQ(w->size(), QSize(473, alterar ? 353 : 354));
    EXPECT_EQ(TextosCortados(w), QStringList());
    if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty())
      w->grab().save(QDir(dir).filePath(alterar ? QStringLiteral("imb13.png") : QStringLiteral("imb12.png")));
  }
}

}  // namespace imb12_test
