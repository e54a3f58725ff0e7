// The annulment window: the numbers it refuses, the register it shows, the annulment and
// what it says when a file fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "terceiros/tests/trc51_registos.h"
#include "terceiros/trc51.h"
#include "platform/errosistema.h"

namespace trc51_test {

using namespace terceiros;
using namespace calvtest;
using namespace trc51teste;

void preparar(const TempProgramFolder& pasta) {
  pasta.write(kFicheiroEntidades, entidade(1, "Clube Naval"));
  pasta.write(kFicheiroDocumentos, designacoes());
  pasta.write(kFicheiroRegistosEntidades,
              registo(1, 1, 1234.5, 0) + registo(2, 1, 30, 0, kRegistoEntAnulado) + registo(3, 7, 0, 12, 1, 0));
  pasta.write(kFicheiroTotaisEntidades, totais(1, 1264.5, 20));
}

// Feeds the Enter key, 13, to the handler directly, so the lookup runs without the window being
// shown or having the focus.
void procurar(TRC51& w, const QString& numero) {
  w.Txt1->setTexto(numero);
  qint16 enter = 13;
  w.Txt1_KeyPress(enter);
}

TEST(TRC51, RefusesNumbersOutsideTheCountAndAnnulledRegisters) {
  TempProgramFolder pasta;
  FixedClock relogio(2026, 2, 10);
  preparar(pasta);
  MessageRecorder msgs;
  TRC51 w;
  // The window counts the registers on opening and keeps the 3 in Tag; a number is checked against
  // that count and not against the file as it grows.
  EXPECT_EQ(w.Txt1->Tag(), QStringLiteral("3"));
  EXPECT_EQ(w.Data->Caption(), QStringLiteral("10-02-2026"));
  EXPECT_FALSE(w.Botao2->Enabled());
  // Appended after the window opened: above the count it took.
  pasta.write(kFicheiroRegistosEntidades, pasta.read(kFicheiroRegistosEntidades) + registo(4, 1, 5, 0));
  // Register 4 is in the file by now but above the count of 3, so it is refused with the same text
  // as 0 and -2. Register 2 is inside the range and is refused for its state, with another text
  // and icon.
  const struct {
    const char* numero;
    const char* mensagem;
    int icone;
  } casos[] = {{"0", "Nº de Registo Inexistente ou Inválido", 0},
               {"-2", "Nº de Registo Inexistente ou Inválido", 0},
               {"4", "Nº de Registo Inexistente ou Inválido", 0},
               {"2", "O registo já foi anulado.", plat::vbInformation}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    msgs.clear();
    procurar(w, QString::fromLatin1(c.numero));
    ASSERT_EQ(msgs.texts().size(), 1);
    EXPECT_EQ(msgs.texts()[0], QString::fromUtf8(c.mensagem));
    EXPECT_EQ(msgs.messages()[0].icon, c.icone);
    EXPECT_FALSE(w.Botao2->Enabled());
    EXPECT_TRUE(w.Txt1->Enabled());
    EXPECT_EQ(w.Nome->Caption(), QString());
    EXPECT_EQ(w.Deb->Caption(), QStringLiteral("0,00"));
  }
}

TEST(TRC51, ShowsAndAnnulsARegister) {
  TempProgramFolder pasta;
  preparar(pasta);
  MessageRecorder msgs;
  TRC51 w;
  procurar(w, QStringLiteral("1"));
  EXPECT_EQ(w.Data->Caption(), QStringLiteral("03-02-2026"));
  EXPECT_EQ(w.Nome->Caption(), QStringLiteral("Clube Naval"));
  EXPECT_EQ(w.Docs->Caption(), QStringLiteral("Factura"));
  EXPECT_EQ(w.Ndoc->Caption(), QStringLiteral("101"));
  EXPECT_EQ(w.Deb->Caption(), QStringLiteral("1.234,50"));
  EXPECT_EQ(w.Cre->Caption(), QStringLiteral("0,00"));
  EXPECT_TRUE(w.Botao2->Enabled());
  EXPECT_FALSE(w.Txt1->Enabled());

  QTest::mouseClick(w.Botao2, Qt::LeftButton);
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Anulado"));
  EXPECT_FALSE(w.Botao2->Enabled());
  EXPECT_TRUE(msgs.texts().isEmpty());
  // A register takes 51 bytes, so the first 51 are register 1.
  EXPECT_EQ(kRegEntHis.decode(pasta.read(kFicheiroRegistosEntidades).left(51)).Situacao, kRegistoEntAnulado);
  // 1264.5 less the register's 1234.5 gives 30; its credit is 0, so the 20 stays.
  EXPECT_EQ(totaisDe(pasta.read(kFicheiroTotaisEntidades), 1).Debitos, 30);
  EXPECT_EQ(totaisDe(pasta.read(kFicheiroTotaisEntidades), 1).Creditos, 20);

  // Another number: the dialog is cleared; a register of an entity with no record and no
  // designation shows empty cells and annuls without touching any totals.
  QTest::mouseClick(w.Botao3, Qt::LeftButton);
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Anular este Registo"));
  EXPECT_FALSE(w.Botao2->Enabled());
  EXPECT_TRUE(w.Txt1->Enabled());
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("0"));
  EXPECT_EQ(w.Deb->Caption(), QStringLiteral("0,00"));
  // Copied before register 3 is annulled, to compare the whole file byte for byte: entity 7 has no
  // totals record to reduce.
  const QByteArray ccr = pasta.read(kFicheiroTotaisEntidades);
  procurar(w, QStringLiteral("3"));
  EXPECT_EQ(w.Nome->Caption(), QString());
  EXPECT_EQ(w.Docs->Caption(), QString());
  EXPECT_EQ(w.Cre->Caption(), QStringLiteral("12,00"));
  w.Botao2_Click();
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Anulado"));
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), ccr);
  EXPECT_TRUE(msgs.texts().isEmpty());
}

TEST(TRC51, AnnulledMeanwhileOrAFailedWriteIsNeverAnulado) {
  TempProgramFolder pasta;
  preparar(pasta);
  MessageRecorder msgs;
  TRC51 w;

  // Annulled elsewhere after it was shown: read again, nothing taken off twice.
  procurar(w, QStringLiteral("1"));
  QByteArray his = pasta.read(kFicheiroRegistosEntidades);
  // Situacao is a 4-byte float in bytes 47 to 50, the end of the 51-byte register 1. Patching the
  // file behind the window leaves it showing the register as it was when still valid.
  his.replace(47, 4, f32(kRegistoEntAnulado));
  pasta.write(kFicheiroRegistosEntidades, his);
  const QByteArray ccr = pasta.read(kFicheiroTotaisEntidades);
  w.Botao2_Click();
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].startsWith(QStringLiteral("O registo já foi anulado.")));
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Anular este Registo"));
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), ccr);

  // A read-only folder: the register cannot be written.
  preparar(pasta);
  msgs.clear();
  // Clears the dialog, so that register 1 is looked up again in the files just written anew.
  w.Botao3_Click();
  procurar(w, QStringLiteral("1"));
  {
    // The guard lives for the click alone; it ends with the block, before the file is read back.
    ReadOnlyFolder soLeitura(pasta.path());
    w.Botao2_Click();
  }
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QLatin1String(kFicheiroRegistosEntidades)));
  EXPECT_TRUE(msgs.texts()[0].contains(plat::razaoSistema(EACCES)));
  EXPECT_EQ(msgs.messages()[0].icon, plat::vbCritical);
  EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Anular este Registo"));
  // After a failed write the button goes dead though its caption does not say Anulado; the
  // register on file is still valid.
  EXPECT_FALSE(w.Botao2->Enabled());
  EXPECT_TRUE(kRegEntHis.decode(pasta.read(kFicheiroRegistosEntidades).left(51)).valido());
}

TEST(TRC51, CaptionsFitAtDesignSize) {
  TempProgramFolder pasta;
  preparar(pasta);
  TRC51 w;
  // The window is a local object, so Qt must not delete it when it closes.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  procurar(w, QStringLiteral("1"));
  QApplication::processEvents();
  // At 15 twips to the pixel, 6135 / 15 = 409 and 4575 / 15 = 305.
  EXPECT_EQ(w.size(), QSize(409, 305));  // 6135 x 4575 twips
  EXPECT_EQ(TextosCortados(&w), QStringList());
  if (const QString dir = qEnvironmentVariable("CALV_PNG_DIR"); !dir.isEmpty())
    w.grab().save(QDir(dir).filePath(QStringLiteral("trc51.png")));
}

}  // namespace trc51_test
