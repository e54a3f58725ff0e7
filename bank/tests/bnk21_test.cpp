// The editors of the movement kinds and account types: what each shows, the save and its
// failure, the keys between the fields. With CALV_PNG_DIR set, each is saved there as a
// picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

#include <memory>

#include "bank/bnk21.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"

namespace bnk21_test {

using namespace banco;
using namespace calvtest;

bool temFoco(QWidget* w) {
  QWidget* f = QApplication::focusWidget();
  return f && (f == w || w->isAncestorOf(f));
}

// Each editor's title, labels and the records it shows; every caption whole.
TEST(EditorParametrosBanco, TheThreeEditors) {
  TempProgramFolder pasta;
  DescricoesFaixa d, c, t;
  d[0] = QStringLiteral("Depósito em Numerário");
  c[19] = QStringLiteral("Comissões Bancárias");
  t[1] = QStringLiteral("Conta a prazo");
  ASSERT_EQ(GravarFaixaParametros(FaixaParametros::Debitos, d), QString());
  ASSERT_EQ(GravarFaixaParametros(FaixaParametros::Creditos, c), QString());
  ASSERT_EQ(GravarFaixaParametros(FaixaParametros::TiposConta, t), QString());
  std::unique_ptr<EditorParametrosBanco> janelas[] = {std::make_unique<BNK21>(), std::make_unique<BNK22>(),
                                                      std::make_unique<BNK24>()};
  const struct {
    const char* nome;
    const char* titulo;
    const char* primeiro;
    const char* ultimo;
    int campo;
    QString texto;
  } casos[] = {{"BNK21", "Definir Movimentos a Débito", "01", "20", 0, d[0]},
               {"BNK22", "Definir Movimentos a Crédito", "21", "40", 19, c[19]},
               {"BNK24", "Definir Tipos de Conta", "01", "20", 1, t[1]}};
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  for (int i = 0; i < 3; ++i) {
    EditorParametrosBanco& w = *janelas[i];
    const auto& k = casos[i];
    SCOPED_TRACE(k.nome);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w.objectName(), QString::fromLatin1(k.nome));
    EXPECT_EQ(w.Titulo->Caption(), QString::fromUtf8(k.titulo));
    EXPECT_EQ(w.Titulo->Font()->qfont().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(w.Label1[0]->text(), QString::fromLatin1(k.primeiro));
    EXPECT_EQ(w.Label1[19]->text(), QString::fromLatin1(k.ultimo));
    EXPECT_EQ(w.Label1[0]->objectName(), QStringLiteral("Label1(0)"));
    EXPECT_EQ(w.Txt1[19]->objectName(), QStringLiteral("Txt1(19)"));
    EXPECT_EQ(w.Txt1[9]->parentWidget(), w.Painel1);
    EXPECT_EQ(w.Txt1[10]->parentWidget(), w.Painel2);
    for (int f = 0; f < 20; ++f) EXPECT_EQ(w.Txt1[size_t(f)]->Texto(), f == k.campo ? k.texto : QString()) << f;
    EXPECT_EQ(w.Botao1->Caption(), QStringLiteral("Gravar"));
    EXPECT_EQ(w.Botao2->Caption(), QStringLiteral("Voltar"));
    w.show();
    QApplication::processEvents();
    if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(w.objectName().toLower() + QStringLiteral(".png")));
    const QStringList cortados = TextosCortados(&w);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
  }
}

// "Gravar" into an empty folder: the credit kinds only, a long text cut at 30; then the
// button reads "Gravado" and stays disabled. Reopened, the window shows what was saved.
TEST(EditorParametrosBanco, SaveCreditKindsThenGravado) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  {
    BNK22 w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Txt1[0]->setTexto(QStringLiteral("Pagamento com Cheque"));
    w.Txt1[5]->setTexto(QStringLiteral("Uma descrição de trinta e um c."));  // 31 characters
    w.Botao1_Click();
    EXPECT_EQ(w.Botao1->Caption(), QStringLiteral("Gravado"));
    EXPECT_FALSE(w.Botao1->isEnabled());
    const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
    w.show();
    QApplication::processEvents();
    if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(QStringLiteral("bnk22_gravado.png")));
  }
  EXPECT_TRUE(rec.messages().empty());
  const QByteArray b = pasta.read(QString::fromLatin1(kFicheiroDescrMovimentos));
  ASSERT_EQ(b.size(), 40 * 32);
  EXPECT_EQ(b.left(20 * 32), QByteArray(20 * 32, '\0'));
  BNK22 w;
  EXPECT_EQ(w.Txt1[0]->Texto(), QStringLiteral("Pagamento com Cheque"));
  EXPECT_EQ(w.Txt1[5]->Texto(), QStringLiteral("Uma descrição de trinta e um c"));
  BNK24 tipos;
  tipos.Txt1[0]->setTexto(QString(51, u'x'));
  tipos.Botao1_Click();
  EXPECT_EQ(BNK24().Txt1[0]->Texto(), QString(50, u'x'));
}

// A save that fails says which file and why, shows no "Gravado" and lets the user try again.
TEST(EditorParametrosBanco, AFailedSaveIsToldAndCanBeRetried) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK21 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Txt1[0]->setTexto(QStringLiteral("Depósito"));
  {
    FullDisk cheio(0);
    w.Botao1_Click();
  }
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_EQ(rec.last().icon, plat::vbCritical);
  EXPECT_TRUE(rec.last().text.contains(QString::fromLatin1(kFicheiroDescrMovimentos))) << rec.last().text.toStdString();
  EXPECT_EQ(w.Botao1->Caption(), QStringLiteral("Gravar"));
  EXPECT_TRUE(w.Botao1->isEnabled());
  w.Botao1_Click();
  EXPECT_EQ(w.Botao1->Caption(), QStringLiteral("Gravado"));
  EXPECT_EQ(LerFaixaParametros(FaixaParametros::Debitos)[0], QStringLiteral("Depósito"));
}

// Enter and Down go to the next field, Up to the one before, across the two panels;
// not past the twentieth nor before the first.
TEST(EditorParametrosBanco, KeysBetweenTheFields) {
  TempProgramFolder pasta;
  BNK21 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  const struct {
    int de;
    Qt::Key tecla;
    int para;
  } casos[] = {{0, Qt::Key_Return, 1}, {9, Qt::Key_Return, 10}, {9, Qt::Key_Down, 10}, {10, Qt::Key_Up, 9},
               {19, Qt::Key_Return, 19}, {19, Qt::Key_Down, 19}, {0, Qt::Key_Up, 0},  {5, Qt::Key_Up, 4}};
  for (const auto& k : casos) {
    w.Txt1[size_t(k.de)]->SetFocus();
    QTest::keyClick(w.Txt1[size_t(k.de)]->Text1(), k.tecla);
    EXPECT_TRUE(temFoco(w.Txt1[size_t(k.para)])) << k.de << " " << k.tecla;
  }
}

}  // namespace bnk21_test
