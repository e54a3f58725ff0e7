/*
 * Checks message boxes, prompts and dialogs on two levels: calls answered by a scripted
 * MessageRecorder, and the Qt side that turns flags, filters and texts into widgets. A live
 * recorder takes the place of the service behind ui(), so MsgBox, InputBox and the dialog calls
 * draw their answers from its queue in order and leave entries in its log. Answers still queued
 * when it is destroyed fail the test, so a script has to match the calls made. The last test has
 * no recorder and opens real modal boxes, which a timer queued beforehand closes.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "platform/testsupport/recorder.h"
#include "platform/ui.h"

namespace ui_test {

using calvtest::MessageRecorder;
using calvtest::UiMessage;
using namespace plat;

TEST(MessageRecorder, LogsBoxesWithTheShownTitleAndAnswersFromTheScript) {
  MessageRecorder rec;
  // Three answers for four calls: each call takes the next one, and the last box finds the queue
  // empty.
  rec.answer(vbNo).answerInput("abc").answerCancel();

  EXPECT_EQ(MsgBox("Apagar a conta?", vbYesNo + vbQuestion), vbNo);
  EXPECT_EQ(InputBox("Código:", "Procurar", "12"), QString("abc"));
  // The scripted cancel beats the flags: vbDefaultButton2 alone would have given vbNo here.
  EXPECT_EQ(MsgBox("Gravar?", vbYesNoCancel + vbExclamation + vbDefaultButton2, "Sair"), vbCancel);
  EXPECT_EQ(MsgBox("Conta Anulada"), vbOK);  // script used up: default answer

  ASSERT_EQ(rec.messages().size(), 4u);
  const UiMessage& first = rec.messages()[0];
  EXPECT_EQ(first.kind, UiMessage::Kind::MsgBox);
  // The call passed no title, so the log holds the one the program puts in its place.
  EXPECT_EQ(first.title, "Calvenor2017");
  EXPECT_EQ(first.icon, vbQuestion);
  EXPECT_EQ(first.buttons, vbYesNo);
  EXPECT_EQ(first.answer.toInt(), vbNo);

  const UiMessage& input = rec.messages()[1];
  EXPECT_EQ(input.kind, UiMessage::Kind::Input);
  EXPECT_EQ(input.title, "Procurar");
  EXPECT_EQ(input.defaultText, "12");

  EXPECT_EQ(rec.messages()[2].title, "Sair");
  EXPECT_EQ(rec.messages()[2].icon, vbExclamation);
  // texts() lists message boxes only: four entries were logged, but the prompt "Código:" is not
  // among these three.
  EXPECT_EQ(rec.texts(), QStringList({"Apagar a conta?", "Gravar?", "Conta Anulada"}));
  EXPECT_EQ(rec.last().text, "Conta Anulada");

  rec.clear();
  EXPECT_TRUE(rec.messages().empty());
}

// A name read from the disk with a byte that is not UTF-8 is shown by its letter in every
// message box, as the lists show it; the bytes of the name are not the box's concern.
TEST(MessageRecorder, AMessageShowsANameThatIsNotUtf8ByItsLetter) {
  // The name must first differ from its plain spelling; otherwise the final check would pass even
  // if the box converted nothing.
  MessageRecorder rec;
  const QString nome = plat::nomeDoSistema(QByteArray("log\xf3tipo.bmp"));
  ASSERT_NE(nome, QStringLiteral("logótipo.bmp"));
  MsgBox(QStringLiteral("Não foi possível ler \"%1\".").arg(nome), vbOKOnly);
  EXPECT_EQ(rec.last().text, QStringLiteral("Não foi possível ler \"logótipo.bmp\"."));
}

TEST(MessageRecorder, EmptyScriptGivesDefaultButtonAndCancelsDialogs) {
  MessageRecorder rec;
  struct Case {
    int flags, expected;
  };
  // The default flag picks a button by position: vbYesNoCancel with vbDefaultButton3 gives the
  // third, vbCancel. A position past the last button falls back to the first.
  const Case cases[] = {
      {vbOKOnly, vbOK},
      {vbOKCancel, vbOK},
      {vbYesNo + vbQuestion, vbYes},
      {vbYesNo + vbDefaultButton2, vbNo},
      {vbYesNoCancel + vbDefaultButton3, vbCancel},
      {vbAbortRetryIgnore + vbDefaultButton2, vbRetry},
      {vbRetryCancel + vbDefaultButton3, vbRetry},  // no third button: the first
      {vbOKOnly + vbDefaultButton2, vbOK},
  };
  for (const Case& c : cases) EXPECT_EQ(MsgBox("x", c.flags), c.expected) << "flags " << c.flags;

  EXPECT_FALSE(InputBox("Nome").has_value());
  EXPECT_FALSE(ui().openFileDialog("Abrir", "*.inf", {}).has_value());
  EXPECT_FALSE(ui().saveFileDialog("Gravar", "*.jpg", {}, "p.jpg").has_value());
  EXPECT_FALSE(ui().folderDialog("Pasta", {}).has_value());
  EXPECT_FALSE(ui().colorDialog(0x800000).has_value());
  EXPECT_FALSE(ui().fontDialog(QFont("Verdana")).has_value());
  // Eight boxes from the table plus the prompt and five dialogs make 14 entries: cancelled calls
  // are logged too, with an invalid answer.
  EXPECT_EQ(rec.messages().size(), std::size(cases) + 6);
  EXPECT_FALSE(rec.last().answer.isValid());
}

TEST(MessageRecorder, AnswersDialogsAndCancelMeansEscapeForBoxes) {
  MessageRecorder rec;
  QFont verdana("Verdana", 14);
  // The order here must be that of the calls below, since each kind of dialog accepts its own kind
  // of answer.
  rec.answerFile("/tmp/a.inf").answerFile("/tmp/b.jpg").answerColor(0xC2DFE7).answerFont(verdana);
  rec.answerCancel().answerCancel().answerCancel();

  EXPECT_EQ(ui().openFileDialog("Abrir", "Desenhos|*.inf", "dir"), QString("/tmp/a.inf"));
  EXPECT_EQ(ui().saveFileDialog("Gravar", "JPEG|*.jpg", {}, "p.jpg"), QString("/tmp/b.jpg"));
  EXPECT_EQ(ui().colorDialog(0), 0xC2DFE7u);
  EXPECT_EQ(ui().fontDialog(QFont()), verdana);
  // A box without a Cancel button answers a cancel with its escape button, so vbYesNo gives vbNo
  // although Yes is the default.
  EXPECT_EQ(MsgBox("a", vbYesNo), vbNo);
  EXPECT_EQ(MsgBox("b", vbOKCancel + vbDefaultButton1), vbCancel);
  EXPECT_FALSE(InputBox("c").has_value());

  const UiMessage& open = rec.messages()[0];
  EXPECT_EQ(open.kind, UiMessage::Kind::OpenFile);
  EXPECT_EQ(open.filter, "Desenhos|*.inf");
  EXPECT_EQ(open.startDir, "dir");
  EXPECT_EQ(rec.messages()[1].defaultText, "p.jpg");
  EXPECT_EQ(rec.pending(), 0);
}

TEST(MessageRecorder, WrongScriptFailsTheTestAndGivesTheDefault) {
  // The recorder lives inside the macro's block so that failures from its destructor are caught as
  // well. The macro accepts exactly one failure, so a rejected answer must also leave the queue,
  // or it would be reported again as unused.
  EXPECT_NONFATAL_FAILURE(
      {
        MessageRecorder rec;
        rec.answer(vbYes);
        EXPECT_EQ(MsgBox("Só OK"), vbOK);
      },
      "not a button");
  EXPECT_NONFATAL_FAILURE(
      {
        MessageRecorder rec;
        rec.answerInput("x");
        EXPECT_EQ(MsgBox("Pergunta", vbYesNo), vbYes);
      },
      "input text");
  // No call is made here: the failure comes from the destructor at the end of the block.
  EXPECT_NONFATAL_FAILURE(
      {
        MessageRecorder rec;
        rec.answer(vbYes);
      },
      "left unused");
}

TEST(MessageRecorder, NestsAndRestoresThePreviousService) {
  // Taken before any recorder exists, to compare with the service in place once both are gone.
  Ui* production = &ui();
  {
    MessageRecorder outer;
    {
      MessageRecorder inner;
      MsgBox("inner");
      EXPECT_TRUE(outer.messages().empty());
    }
    MsgBox("outer");
    EXPECT_EQ(outer.texts(), QStringList{"outer"});
  }
  EXPECT_EQ(&ui(), production);
}

TEST(QtMessageBox, FlagsMapToButtonsIconAndDefaults) {
  using B = QMessageBox;
  struct Case {
    int flags;
    QMessageBox::Icon icon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton def, esc;
  };
  // Escape goes to Cancel where there is one, otherwise to Abort, No or the lone Ok, whatever the
  // default button is.
  const Case cases[] = {
      {vbOKOnly, B::NoIcon, {B::Ok}, B::Ok, B::Ok},
      {vbOKCancel + vbCritical, B::Critical, {B::Ok, B::Cancel}, B::Ok, B::Cancel},
      {vbAbortRetryIgnore + vbDefaultButton3, B::NoIcon, {B::Abort, B::Retry, B::Ignore}, B::Ignore,
       B::Abort},
      {vbYesNoCancel + vbExclamation + vbDefaultButton2, B::Warning, {B::Yes, B::No, B::Cancel}, B::No,
       B::Cancel},
      {vbYesNo + vbQuestion + vbDefaultButton2, B::Question, {B::Yes, B::No}, B::No, B::No},
      {vbRetryCancel + vbInformation, B::Information, {B::Retry, B::Cancel}, B::Retry, B::Cancel},
      {7 + 4096, B::NoIcon, {B::Ok}, B::Ok, B::Ok},  // unknown buttons, system-modal flag
  };
  for (const Case& c : cases) {
    const QtMsgBoxLayout l = qtMsgBoxLayout(c.flags);
    EXPECT_EQ(l.icon, c.icon) << c.flags;
    EXPECT_EQ(l.buttons, c.buttons) << c.flags;
    EXPECT_EQ(l.defaultButton, c.def) << c.flags;
    EXPECT_EQ(l.escapeButton, c.esc) << c.flags;
    // Every button shown must translate back to an answer that the same flags allow.
    for (QMessageBox::StandardButton b : l.buttons)
      EXPECT_TRUE(msgBoxAnswers(c.flags).contains(answerForQtButton(b))) << c.flags;
  }
  // A box closed without a button counts as cancelled.
  EXPECT_EQ(answerForQtButton(QMessageBox::NoButton), vbCancel);
}

TEST(QtFileFilter, ConvertsThePipeForm) {
  const std::pair<QString, QString> cases[] = {
      {"", ""},
      {"Imagens (*.jpg)", "Imagens (*.jpg)"},  // already Qt's form
      {"Texto (*.txt)|*.txt|Todos|*.*", "Texto (*.txt);;Todos (*.*)"},
      {"Imagens|*.bmp;*.jpg; *.gif", "Imagens (*.bmp *.jpg *.gif)"},
      {"Desenhos (*.inf)|*.inf|", "Desenhos (*.inf)"},  // trailing separator
      {"|*.inf", "(*.inf)"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(qtFileFilter(in), out) << in.toStdString();
}

// The boxes the program shows itself: a "\r" of the old texts breaks the line as "\r\n" and
// "\n" do, and none is left in the text shown.
TEST(QtCaixas, CarriageReturnsBreakTheLineOfAPromptAndAMessage) {
  QString prompt, mensagem;
  // Must be called before the box opens: the modal call blocks, and the timer fires inside its
  // event loop. Rejecting the dialog is what lets that call return, and gives the prompt its
  // nullopt.
  auto lerEFechar = [](QString& lido) {
    QTimer::singleShot(0, [&lido] {
      QWidget* caixa = QApplication::activeModalWidget();
      if (!caixa) return;
      if (auto* d = qobject_cast<QInputDialog*>(caixa)) lido = d->labelText();
      if (auto* m = qobject_cast<QMessageBox*>(caixa)) lido = m->text();
      qobject_cast<QDialog*>(caixa)->reject();
    });
  };
  lerEFechar(prompt);
  EXPECT_EQ(InputBox(QStringLiteral("Indique o mone da pasta a criar em \r/home/ana/Copias"), QStringLiteral("Nova Pasta")),
            std::nullopt);
  EXPECT_EQ(prompt, QStringLiteral("Indique o mone da pasta a criar em \n/home/ana/Copias"));
  lerEFechar(mensagem);
  // "\r\n" counts as one break, so four words come out on four lines with no blank one between
  // them.
  MsgBox(QStringLiteral("um\rdois\r\ntrês\nquatro"));
  EXPECT_EQ(mensagem, QStringLiteral("um\ndois\ntrês\nquatro"));
}

}  // namespace ui_test
