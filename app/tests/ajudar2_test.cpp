/*
 * Drives the help window and the download progress window directly, with recorded boxes and queued
 * answers standing in for the user. Cenario prepares a program folder holding one page, installs
 * the help window's hooks and supplies the calling widget. A test opens the page through
 * MostrarAjuda, works the editor and toolbar handlers, queues its answers before the handler that
 * will ask for them, and closes. The checks then compare the boxes shown, the page's bytes on disk
 * and the caller's enabled state. The last test feeds byte counts to the progress window and
 * samples pixels of its bar.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "app/ajudar2.h"
#include "app/ajudas.h"
#include "app/dwnnet.h"
#include "app/rtf.h"
#include "platform/colors.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/errosistema.h"

#include <cerrno>
#include <cstring>

namespace ajudar2_test {

using namespace programa;

using calvtest::MessageRecorder;
using calvtest::TempProgramFolder;

// Two paragraphs, bold centred then justified, so a whole-page selection starts with mixed bold
// and mixed alignment. The \'e7, \'f5 and \'e1 escapes must come back as ç, õ and á. The closing
// \par ends the second paragraph without adding an empty third one to the plain text.
const QByteArray kPagina =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Verdana;}}"
    "\\pard\\qc\\b Configura\\'e7\\'f5es\\b0\\par\\pard\\qj Texto da p\\'e1gina.\\par}";

// A program folder with "ajuda\ziv3.rtf", the help window installed, and a caller.
struct Cenario {
  // The folder is declared first, so it is destroyed last and outlives the recorder and the
  // caller.
  TempProgramFolder pasta;
  MessageRecorder rec;
  QWidget chamador;
  Cenario() {
    QDir(pasta.path()).mkpath("ajuda");
    pasta.write("ajuda/ziv3.rtf", kPagina);
    InstalarJanelaAjuda();
  }
  // The window goes before the members do, since its Obj points at chamador. After fechar the
  // pointer is null and the delete does nothing. Clearing the hooks keeps the next test from
  // inheriting this window.
  ~Cenario() {
    delete JanelaAjudaAberta();
    DefinirGanchosAjuda({});
  }
  Ajudar2* abrir() {
    MostrarAjuda("ajuda\\ziv3.rtf", &chamador);
    return JanelaAjudaAberta();
  }
  // The window's deletion is deferred to the event loop, which does not run here. Delivering the
  // pending DeferredDelete events destroys it at once, so w must not be used after this call.
  static void fechar(Ajudar2* w) {
    w->Label2_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// textCursor() returns a copy, so the selection takes effect only once the cursor is set back.
void selecionarTudo(Ajudar2* w) {
  QTextCursor c = w->RTF1()->textCursor();
  c.select(QTextCursor::Document);
  w->RTF1()->setTextCursor(c);
}

TEST(Ajudar2, OpensThePageAndClosingUneditedAsksNothing) {
  Cenario s;
  Ajudar2* w = s.abrir();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->Obj, &s.chamador);
  EXPECT_FALSE(s.chamador.isEnabled());
  EXPECT_EQ(w->size(), QSize(329, 599));
  EXPECT_EQ(w->RTF1()->toPlainText(), QStringLiteral("Configurações\nTexto da página."));
  EXPECT_FALSE(w->Modificado());
  // Font command and right margin change the page but not the flag.
  s.rec.answerFont(QFont("Liberation Serif", 12));
  w->Label1_Click();
  w->Label3_Click();
  EXPECT_EQ(SelRightIndent(w->RTF1()->textCursor()), kPassoMargemTwips);
  EXPECT_FALSE(w->Modificado());

  // A plain pointer could not tell that the window was destroyed; QPointer turns null when it is.
  QPointer<Ajudar2> vivo(w);
  Cenario::fechar(w);
  EXPECT_TRUE(vivo.isNull());
  EXPECT_TRUE(s.chamador.isEnabled());
  EXPECT_TRUE(s.rec.texts().isEmpty());
  EXPECT_EQ(s.pasta.read("ajuda/ziv3.rtf"), kPagina);
}

TEST(Ajudar2, EditedPageIsSavedUnderTheNameGiven) {
  Cenario s;
  Ajudar2* w = s.abrir();
  ASSERT_NE(w, nullptr);
  QTextCursor c = w->RTF1()->textCursor();
  // The cursor moves to the end so that the typed text follows "página." instead of landing before
  // the title.
  c.movePosition(QTextCursor::End);
  w->RTF1()->setTextCursor(c);
  QTest::keyClicks(w->RTF1(), " Mais.");
  EXPECT_TRUE(w->Modificado());
  // Bold over the whole page from the toolbar.
  selecionarTudo(w);
  w->IMB_MouseDown(0, 1);
  w->IMB_MouseUp(0, 1);

  // Answers are taken in order: Yes to the save question, then the file name for the input box.
  s.rec.answer(plat::vbYes).answerInput("ajuda\\ziv3.rtf");
  Cenario::fechar(w);
  ASSERT_GE(s.rec.messages().size(), 2u);
  EXPECT_EQ(s.rec.messages()[0].text, "Alterou o documento de ajuda. Deseja Gravar a Alteração?");
  EXPECT_EQ(s.rec.messages()[1].text, "Nome do Ficheiro a gravar");
  EXPECT_EQ(s.rec.messages()[1].title, "Gravar");
  EXPECT_EQ(s.rec.messages()[1].defaultText, "ajuda\\ziv3.rtf");
  EXPECT_TRUE(s.chamador.isEnabled());

  QTextDocument lido;
  // Reading the file back into a fresh document checks the writer and the reader together.
  ASSERT_TRUE(rtf::carregarFicheiroRtf(s.pasta.file("ajuda/ziv3.rtf"), &lido));
  EXPECT_EQ(lido.toPlainText(), QStringLiteral("Configurações\nTexto da página. Mais."));
  QTextCursor todo(&lido);
  todo.select(QTextCursor::Document);
  // SelBold gives nullopt for a mixed selection, so this also fails if either paragraph lost its
  // bold.
  EXPECT_EQ(SelBold(todo), true);
}

TEST(Ajudar2, ClosingReenablesTheCallerWhateverBecomesOfTheSave) {
  struct Caso {
    const char* nome;
    std::function<void(MessageRecorder&)> respostas;
    int mensagens;  // boxes shown
  };
  // The count grows with how far the save gets: the question alone is 1, the name box makes 2, and
  // a failed write adds a warning for 3. A name of blanks ends like a cancelled one, without a
  // warning.
  const Caso casos[] = {
      {"No", [](MessageRecorder& r) { r.answer(plat::vbNo); }, 1},
      {"input cancelled", [](MessageRecorder& r) { r.answer(plat::vbYes).answerCancel(); }, 2},
      {"empty name", [](MessageRecorder& r) { r.answer(plat::vbYes).answerInput("  "); }, 2},
      {"cannot write",
       [](MessageRecorder& r) { r.answer(plat::vbYes).answerInput("nao/existe/pasta/x.rtf"); }, 3},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Cenario s;
    Ajudar2* w = s.abrir();
    ASSERT_NE(w, nullptr);
    // One typed character sets the modified flag; without it closing would ask nothing.
    QTest::keyClick(w->RTF1(), Qt::Key_X);
    k.respostas(s.rec);
    Cenario::fechar(w);
    EXPECT_EQ(JanelaAjudaAberta(), nullptr);
    EXPECT_TRUE(s.chamador.isEnabled());
    EXPECT_EQ(int(s.rec.messages().size()), k.mensagens);
    if (k.mensagens == 3) {
      EXPECT_EQ(s.rec.messages()[2].icon, plat::vbExclamation);
    }
    EXPECT_EQ(s.pasta.read("ajuda/ziv3.rtf"), kPagina);
  }
}

// A full disk once saved the page cut short and said nothing.
TEST(Ajudar2, ASaveOnAFullDiskKeepsThePageAndSaysWhy) {
  Cenario s;
  Ajudar2* w = s.abrir();
  ASSERT_NE(w, nullptr);
  // The 400 characters alone exceed the limit set below, which is the size of the original page,
  // so the write cannot complete.
  QTest::keyClicks(w->RTF1(), QString(400, QLatin1Char('x')));
  s.rec.answer(plat::vbYes).answerInput("ajuda\\ziv3.rtf");
  {
    // The inner block lifts the limit before the checks run, so it affects only the save made on
    // closing.
    calvtest::FullDisk cheio(kPagina.size());
    Cenario::fechar(w);
  }
  ASSERT_EQ(s.rec.messages().size(), 3u);
  EXPECT_TRUE(s.rec.messages()[2].text.contains("ajuda\\ziv3.rtf"));
  EXPECT_TRUE(s.rec.messages()[2].text.contains(plat::razaoSistema(EFBIG)));
  EXPECT_EQ(s.pasta.read("ajuda/ziv3.rtf"), kPagina);
  // Hidden files are listed too, because a leftover temporary file from the failed save would show
  // up here.
  EXPECT_EQ(QDir(s.pasta.file("ajuda")).entryList(QDir::Files | QDir::Hidden), QStringList{"ziv3.rtf"});
}

// A press acts on the border, not on the text: border 0 means switch on, border 1 means switch
// off. Release returns the border to 0, so a second press sets bold again. RTF1_Click copies the
// state of the text to the borders, which is what lets the following press remove bold.
TEST(Ajudar2, ToolbarTogglesFollowTheirBorders) {
  Cenario s;
  Ajudar2* w = s.abrir();
  ASSERT_NE(w, nullptr);
  selecionarTudo(w);
  // Pressed twice with no click in between: bold both times.
  for (int i = 0; i < 2; ++i) {
    w->IMB_MouseDown(0, 1);
    EXPECT_EQ(w->IMB(0)->BorderStyle(), 1);
    w->IMB_MouseUp(0, 1);
    EXPECT_EQ(w->IMB(0)->BorderStyle(), 0);
    EXPECT_EQ(SelBold(w->RTF1()->textCursor()), true);
  }
  // A click into bold text shows the border; the next press switches bold off.
  w->RTF1_Click();
  EXPECT_EQ(w->IMB(0)->BorderStyle(), 1);
  EXPECT_EQ(w->IMB(1)->BorderStyle(), 0);
  w->IMB_MouseDown(0, 1);
  EXPECT_EQ(SelBold(w->RTF1()->textCursor()), false);
  // Only the left button counts; picture 10 does not exist.
  w->IMB_MouseDown(4, 2);
  EXPECT_EQ(SelAlignment(w->RTF1()->textCursor()), std::nullopt);  // still justified/mixed
  w->IMB_MouseDown(10, 1);
  w->IMB_MouseDown(4, 1);
  // Code 2 is centre in SelAlignment, whereas PFA_CENTER is 3; the two numberings must not be
  // mixed.
  EXPECT_EQ(SelAlignment(w->RTF1()->textCursor()), 2);
  w->IMB_MouseDown(6, 1);
  EXPECT_TRUE(SelBullet(w->RTF1()->textCursor()));
  // The page starts with no left indent, so one press that adds the bullet leaves exactly one
  // step.
  EXPECT_EQ(SelIndent(w->RTF1()->textCursor()), kPassoMargemTwips);

  // Colour: a chosen one, then a cancelled dialog applies the one it still holds.
  s.rec.answerColor(0x000000FF).answerCancel();
  w->IMB_MouseDown(9, 1);
  w->IMB_MouseDown(9, 1);
  EXPECT_EQ(w->IMB(9)->BorderStyle(), 0);
  const QTextCursor c = w->RTF1()->textCursor();
  // The low byte of an OLE colour is red, so 0x000000FF is pure red. The cancelled second dialog
  // must leave that colour in place.
  EXPECT_EQ(c.charFormat().foreground().color(), plat::oleColor(0x000000FF));
  EXPECT_TRUE(w->Modificado());
  // The toolbar changes set the modified flag, so closing will ask and needs an answer.
  s.rec.answer(plat::vbNo);
  Cenario::fechar(w);
}

TEST(Ajudar2, ReusedForAnotherCallerLetsTheFirstGo) {
  Cenario s;
  s.pasta.write("ajuda/bnk01.rtf", "{\\rtf1 Banco\\par}");
  Ajudar2* w = s.abrir();
  QWidget outro;
  // The second request comes while the window is still open: it is reused, the first caller is
  // enabled again and the new one is disabled in its place.
  MostrarAjuda("ajuda\\bnk01.rtf", &outro);
  EXPECT_EQ(JanelaAjudaAberta(), w);
  EXPECT_EQ(w->Obj, &outro);
  EXPECT_TRUE(s.chamador.isEnabled());
  EXPECT_FALSE(outro.isEnabled());
  EXPECT_EQ(w->RTF1()->toPlainText(), "Banco");
  Cenario::fechar(w);
  EXPECT_TRUE(outro.isEnabled());
}

TEST(Ajudar2, UnreadablePageIsReportedAndPlainTextShows) {
  Cenario s;
  // A page that cannot be opened: no window, the caller keeps working.
  QDir(s.pasta.path()).mkpath("ajuda/ziv4.rtf");
  // A directory bearing the page's name cannot be opened as a file, so the load fails whatever the
  // user's permissions are.
  EXPECT_FALSE(AbrirJanelaAjuda(s.pasta.file("ajuda/ziv4.rtf"), &s.chamador));
  EXPECT_EQ(JanelaAjudaAberta(), nullptr);
  ASSERT_EQ(s.rec.messages().size(), 1u);
  EXPECT_EQ(s.rec.messages()[0].icon, plat::vbExclamation);
  // A page that is not rich text shows as plain text, as the rich-text box did.
  s.pasta.write("ajuda/ziv3.rtf", "texto simples");
  Ajudar2* w = s.abrir();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->RTF1()->toPlainText(), "texto simples");
  Cenario::fechar(w);
}

// ---- DwnNet ----

TEST(DwnNetJanela, ShowsTheCountAndDrawsTheBlock) {
  ProgressoDownload p = ProgressoJanelaDownload();
  p.abrir();
  DwnNet* w = JanelaDownloadAberta();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->textoProgresso(), "0 de 0 Bytes");
  // Block n's body starts at x = 14 (n - 1) + 3 + 2, y = 2 + 2.
  const auto bloco = [&](int n) { return w->barra().pixelColor(14 * (n - 1) + 3 + 5, 10); };
  const QColor verde(0, 172, 0), branco(Qt::white);

  // No size known: the text counts, the bar stays empty.
  p.cabecalhos(0);
  p.bloco(512, 0);
  EXPECT_EQ(w->textoProgresso(), "512 bytes de 0 bytes");
  // Samples from x = 8 for block 1 to x = 344 for block 25.
  for (int n = 1; n <= 25; ++n) EXPECT_EQ(bloco(n), branco) << n;

  p.cabecalhos(10000);
  EXPECT_EQ(w->NMax, 10000);
  // The figures fit 25 blocks of 4 % each: 10 / 4 gives block 2 and 100 / 4 gives block 25.
  p.bloco(1024, 10000);  // 10 %: block 2; block 1 was passed over
  EXPECT_EQ(w->textoProgresso(), "1024 bytes de 10000 bytes");
  EXPECT_EQ(bloco(2), verde);
  EXPECT_EQ(bloco(1), branco);
  p.bloco(10000, 10000);
  EXPECT_EQ(w->textoProgresso(), "10000 bytes de 10000 bytes");
  EXPECT_EQ(bloco(25), verde);
  // One call paints one block and does not fill those it skipped, so a jump from 10 % to 100 %
  // leaves block 24 white.
  EXPECT_EQ(bloco(24), branco);

  QPointer<DwnNet> vivo(w);
  p.fechar();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(vivo.isNull());
  EXPECT_EQ(JanelaDownloadAberta(), nullptr);
}

}  // namespace ajudar2_test
