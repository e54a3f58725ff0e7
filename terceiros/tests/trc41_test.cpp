// The designations and payment-methods windows: what they show, the keys of the number
// fields, the checks before a save, the bytes saved and the failures told. With
// CALV_PNG_DIR set, both windows are saved there as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QtEndian>

#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "terceiros/trc41.h"

namespace trc41_test {

using namespace ctl;

using namespace terceiros;
using namespace calvtest;

const QString kDocs = QString::fromLatin1(kFicheiroDocumentos);

// One 22-byte record written by hand: the designation blank-padded to 20, then the number.
QByteArray registo(const char* designacao, qint16 numero) {
  QByteArray b = QByteArray(designacao).leftJustified(20, ' ', true);
  b.resize(22);
  qToLittleEndian(numero, b.data() + 20);
  return b;
}

// Records 1..10 as the demo folder holds them.
QByteArray dezDesignacoes() {
  QByteArray b = registo("Recibo", 16) + registo("Factura", 41) + registo("Nota de D\xe9" "bito", 3) +
                 registo("Nota de Cr\xe9" "dito", -3) + registo("Venda a Dinheiro", 0);
  for (int i = 5; i < 10; ++i) b += registo("", 0);
  return b;
}

int twips(int px) { return plat::pixelsToTwips(px); }

// Both windows at their design size: names, captions, rows and fields as drawn; every caption whole.
TEST(Trc41, TheTwoWindows) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  Trc41 docs;
  Trc43 modos;
  const struct {
    JanelaTabelaDocumentos* w;
    const char* nome;
    const char* titulo;
    const char* coluna;
    int largura;
  } casos[] = {{&docs, "Trc41", "Definir Documentos", "Designação do Documento", 2415},
               {&modos, "Trc43", "Definir Modos de Pagamento", "Designação", 3495}};
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  for (const auto& k : casos) {
    JanelaTabelaDocumentos& w = *k.w;
    SCOPED_TRACE(k.nome);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w.objectName(), QString::fromLatin1(k.nome));
    EXPECT_EQ(twips(w.width()), 4575);
    EXPECT_EQ(twips(w.height()), 5910);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.Nimbreluro2->Caption(), QString::fromUtf8(k.titulo));
    EXPECT_EQ(w.Label1[0]->text(), QStringLiteral("N.Ord."));
    EXPECT_EQ(w.Label1[1]->text(), QString::fromUtf8(k.coluna));
    EXPECT_EQ(w.Label1[2] ? w.Label1[2]->text() : QString(), w.Txt3[0] ? QStringLiteral("Próx. Nº") : QString());
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(w.Nimbreluro4[size_t(i)]->Caption(), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
      EXPECT_EQ(w.Nimbreluro4[size_t(i)]->objectName(), QStringLiteral("Nimbreluro4(%1)").arg(i));
      Txt* t = w.Txt1[size_t(i)];
      EXPECT_EQ(t->objectName(), QStringLiteral("Txt1(%1)").arg(i));
      EXPECT_EQ(twips(t->width()), k.largura);
      EXPECT_EQ(t->Alinhamento(), ctl::kAlinhaEsquerda);
      EXPECT_EQ(t->Texto(), QString());
      if (i > 0) {
        EXPECT_EQ(twips(t->y() - w.Txt1[size_t(i - 1)]->y()), 360);
      }
    }
    EXPECT_EQ(w.Botao2->objectName(), QStringLiteral("Botao2"));
    EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
    EXPECT_EQ(w.Botao1->Caption(), QStringLiteral("Voltar"));
    w.show();
    QApplication::processEvents();
    if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(w.objectName().toLower() + QStringLiteral(".png")));
    const QStringList cortados = TextosCortados(&w);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
  }
  for (int i = 0; i < 10; ++i) {
    Txt* n = docs.Txt3[size_t(i)];
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->objectName(), QStringLiteral("Txt3(%1)").arg(i));
    EXPECT_EQ(twips(n->width()), 975);
    EXPECT_EQ(n->Alinhamento(), ctl::kAlinhaCentro);
    EXPECT_EQ(n->Texto(), QStringLiteral("0"));
    EXPECT_EQ(modos.Txt3[size_t(i)], nullptr);
  }
  EXPECT_EQ(modos.findChild<QWidget*>(QStringLiteral("Txt3(0)")), nullptr);
  EXPECT_TRUE(rec.messages().empty());
  // Nothing is created by looking.
  EXPECT_FALSE(pasta.exists(kDocs));
}

// The demo designations read back, a negative number with its sign; the payment methods
// from records 21..30.
TEST(Trc41, ShowsTheRecords) {
  TempProgramFolder pasta;
  QByteArray b = dezDesignacoes();
  b += QByteArray(10 * 22, '\0');
  b += registo("Numer\xe1rio", 7) + registo("Cheque", 0) + registo("Transfer\xeancia Banc\xe1ria", 0);  // 21..23
  pasta.write(kDocs, b);
  Trc41 docs;
  const char* designacoes[] = {"Recibo", "Factura", "Nota de Débito", "Nota de Crédito", "Venda a Dinheiro"};
  const char* numeros[] = {"16", "41", "3", "-3", "0"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(docs.Txt1[size_t(i)]->Texto(), QString::fromUtf8(designacoes[i]));
    EXPECT_EQ(docs.Txt3[size_t(i)]->Texto(), QString::fromLatin1(numeros[i]));
  }
  EXPECT_EQ(docs.Txt1[9]->Texto(), QString());
  Trc43 modos;
  EXPECT_EQ(modos.Txt1[0]->Texto(), QStringLiteral("Numerário"));
  EXPECT_EQ(modos.Txt1[2]->Texto(), QStringLiteral("Transferência Bancár"));  // 20 characters stored
  EXPECT_EQ(modos.Txt1[3]->Texto(), QString());  // past the end of the file
}

TEST(Trc41, NextNumberTexts) {
  const struct {
    const char* texto;
    std::optional<qint16> numero;
  } casos[] = {{"12", 12},      {"12,5", 12},        {"13,5", 14},       {"-7", -7},     {" 9 ", 9},
               {"0", 0},        {"32767", 32767},    {"32767,4", 32767}, {"-32768", -32768},
               {"32767,5", {}}, {"32768", {}},       {"-32769", {}},     {"", {}},       {"-", {}},
               {",", {}},       {"-,", {}},          {"1-2", {}},        {"12,5,1", {}}, {"abc", {}}};
  for (const auto& k : casos)
    EXPECT_EQ(NumeroSeguinte(QString::fromLatin1(k.texto)), k.numero) << k.texto;
}

// No file: ten empty rows with "0"; "Gravar" makes records 1..10 (220 bytes), "12,5" kept
// as 12, a long designation cut at 20. The button then reads "Gravado" and stays disabled.
TEST(Trc41, SaveFromNoFile) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  Trc41 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Txt1[0]->setTexto(QStringLiteral("Recibo"));
  w.Txt3[0]->setTexto(QStringLiteral("12,5"));
  w.Txt1[1]->setTexto(QStringLiteral("Nota de Débito à Entidade"));
  w.Txt3[1]->setTexto(QStringLiteral("-4"));
  w.Txt3[9]->setTexto(QStringLiteral("32767"));
  w.Botao2_Click();
  EXPECT_TRUE(rec.messages().empty()) << rec.texts().join(u'\n').toStdString();
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravado"));
  EXPECT_FALSE(w.Botao2->isEnabled());
  QByteArray esperado = registo("Recibo", 12) + registo("Nota de D\xe9" "bito \xe0 Entida", -4);
  for (int i = 2; i < 9; ++i) esperado += registo("", 0);
  esperado += registo("", 32767);
  EXPECT_EQ(pasta.read(kDocs), esperado);
  // A second click does nothing: the window must be opened again.
  w.Txt3[0]->setTexto(QStringLiteral("99"));
  w.Botao2_Click();
  EXPECT_EQ(pasta.read(kDocs), esperado);
  Trc41 outra;
  EXPECT_EQ(outra.Txt3[0]->Texto(), QStringLiteral("12"));
  EXPECT_EQ(outra.Botao2->Caption(), QStringLiteral("Gravar"));
}

// A next number that cannot be stored is refused with a message naming its row, before
// anything is written, whichever row it is in; the button stays for another try.
TEST(Trc41, ARefusedRowWritesNothing) {
  TempProgramFolder pasta;
  const QByteArray antes = dezDesignacoes();
  pasta.write(kDocs, antes);
  const struct {
    int linha;
    const char* texto;
  } casos[] = {{0, ""}, {7, "-"}, {9, "40000"}, {4, "-32769"}, {2, ","}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    MessageRecorder rec;
    Trc41 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Txt1[0]->setTexto(QStringLiteral("Recibo Novo"));  // a change before the bad row
    w.Txt3[1]->setTexto(QStringLiteral("50"));
    w.Txt3[size_t(k.linha)]->setTexto(QString::fromLatin1(k.texto));
    w.Botao2_Click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().icon, plat::vbExclamation);
    EXPECT_TRUE(rec.last().text.startsWith(QStringLiteral("Linha %1:").arg(k.linha + 1, 2, 10, QLatin1Char('0'))))
        << rec.last().text.toStdString();
    EXPECT_EQ(pasta.read(kDocs), antes);
    EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
    EXPECT_TRUE(w.Botao2->isEnabled());
    // Mended, the same window saves.
    w.Txt3[size_t(k.linha)]->setTexto(QStringLiteral("1"));
    w.Botao2_Click();
    EXPECT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravado"));
    EXPECT_EQ(pasta.read(kDocs).left(22), registo("Recibo Novo", k.linha == 0 ? 1 : 16));
    pasta.write(kDocs, antes);
  }
}

// The payment methods in a file holding only records 1..10: those stay, records 11..20
// become zero records, 21..30 get the designations with number 0 whatever the row held.
TEST(Trc41, PaymentMethodsLeaveRecordsElevenToTwentyZero) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  const QByteArray docs = dezDesignacoes();
  pasta.write(kDocs, docs + QByteArray("\x01\x02\x03", 3));  // a torn tail from an old crash
  Trc43 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Txt1[0]->setTexto(QStringLiteral("Numerário"));
  w.Txt1[9]->setTexto(QStringLiteral("Multibanco"));
  w.Botao2_Click();
  EXPECT_TRUE(rec.messages().empty());
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravado"));
  QByteArray esperado = docs + QByteArray(10 * 22, '\0') + registo("Numer\xe1rio", 0);
  for (int i = 1; i < 9; ++i) esperado += registo("", 0);
  esperado += registo("Multibanco", 0);
  EXPECT_EQ(pasta.read(kDocs), esperado);

  // Numbers held by records 21..30 are written 0; records past 30 keep their bytes.
  QByteArray cheio = esperado;
  for (int i = 20; i < 30; ++i) qToLittleEndian<qint16>(qint16(i), cheio.data() + i * 22 + 20);
  cheio += registo("Registo 31", 5);
  pasta.write(kDocs, cheio);
  Trc43 outra;
  outra.setAttribute(Qt::WA_DeleteOnClose, false);
  outra.Botao2_Click();
  QByteArray depois = esperado + registo("Registo 31", 5);
  EXPECT_EQ(pasta.read(kDocs), depois);
}

// A write that fails is told with the file and the reason, never followed by "Gravado";
// the old file keeps its bytes and the user can try again.
TEST(Trc41, AFailingWriteIsTold) {
  TempProgramFolder pasta;
  const QByteArray antes = dezDesignacoes();
  pasta.write(kDocs, antes);
  for (bool documentos : {true, false}) {
    SCOPED_TRACE(documentos);
    MessageRecorder rec;
    std::unique_ptr<JanelaTabelaDocumentos> w;
    if (documentos)
      w = std::make_unique<Trc41>();
    else
      w = std::make_unique<Trc43>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->Txt1[0]->setTexto(QStringLiteral("Outro"));
    {
      FullDisk cheio(0);
      w->Botao2_Click();
    }
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().icon, plat::vbCritical);
    EXPECT_TRUE(rec.last().text.contains(kDocs)) << rec.last().text.toStdString();
    EXPECT_GT(rec.last().text.size(), kDocs.size() + 40);  // the system's reason follows
    EXPECT_EQ(w->Botao2->Caption(), QStringLiteral("Gravar"));
    EXPECT_TRUE(w->Botao2->isEnabled());
    EXPECT_EQ(pasta.read(kDocs), antes);
  }
}

// A file that cannot be read is told at load and again at "Gravar", which then writes nothing.
TEST(Trc41, AFailingReadIsTold) {
  TempProgramFolder pasta;
  ASSERT_TRUE(QDir(pasta.path()).mkdir(kDocs));  // a folder where the file should be
  MessageRecorder rec;
  Trc41 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().icon, plat::vbCritical);
  EXPECT_TRUE(rec.last().text.startsWith(QStringLiteral("Não foi possível ler o ficheiro \"Rec_Docs.db_\".")))
      << rec.last().text.toStdString();
  EXPECT_EQ(w.Txt3[0]->Texto(), QStringLiteral("0"));
  w.Botao2_Click();
  ASSERT_EQ(rec.messages().size(), 2u);
  EXPECT_TRUE(rec.last().text.contains(kDocs));
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Gravar"));
  EXPECT_TRUE(QFileInfo(pasta.file(kDocs)).isDir());
}

// Typed keys: the number fields keep digits, "-" and the separator as typed; the
// designation fields take any key.
TEST(Trc41, KeysOfTheFields) {
  TempProgramFolder pasta;
  Trc41 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const struct {
    bool numero;
    const char* teclas;
    const char* texto;
  } casos[] = {{true, "12.5", "12.5"}, {true, "1,2a", "1,2"}, {true, "-3x", "-3"},
               {false, "Nota 1,5.a-", "Nota 1,5.a-"}};
  for (const auto& k : casos) {
    Txt* t = k.numero ? w.Txt3[3] : w.Txt1[3];
    t->setTexto(QString());
    t->SetFocus();
    QTest::keyClicks(t->Text1(), QString::fromLatin1(k.teclas));
    EXPECT_EQ(t->Texto(), QString::fromLatin1(k.texto)) << k.teclas;
  }
}

// "Voltar" closes the window and saves nothing.
TEST(Trc41, VoltarSavesNothing) {
  TempProgramFolder pasta;
  auto* w = new Trc41;
  QPointer<Trc41> vivo(w);
  w->show();
  w->Txt1[0]->setTexto(QStringLiteral("Recibo"));
  w->Botao1_Click();
  EXPECT_FALSE(w->isVisible());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vivo.isNull());
  EXPECT_FALSE(pasta.exists(kDocs));
}

}  // namespace trc41_test
