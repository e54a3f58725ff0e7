// The bank window: the access rules on its menus and pictures with the pictures' links,
// the pictures' clicks, the developer's button and counter reset, the warning while no
// account exists, the resize rule and the look on the demo data. With CALV_PNG_DIR set,
// the window is saved there as pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <cerrno>
#include <cstring>

#include "bank/bnk.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/janelasbanco.h"
#include "bank/tests/bancotestes.h"
#include "controls/base/abrirjanela.h"
#include "controls/base/niveisacesso.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "designers/cabdesigner.h"
#include "janelas/janelas.h"
#include "platform/counters.h"
#include "platform/definicoes.h"
#include "platform/fonts.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "tools/dataset/conjunto.h"

namespace bnk_test {

using namespace desenho;

using namespace ctl;

using namespace banco;
using namespace calvtest;

struct Regra {
  float nivel;
  const char* nome;
  qint16 activar;
};

QByteArray regras(const std::vector<Regra>& rs) {
  QByteArray b;
  for (const Regra& r : rs) {
    RegNivelAcesso n;
    n.Nivel = r.nivel;
    n.NomeControlo = QString::fromLatin1(r.nome);
    n.Activar = r.activar;
    n.Activa = 1;
    b += kRegNivelAcesso.encode(n);
  }
  return b;
}

// Accounts with the codes given, in record order ("BNK_Base.db_"), and the counter.
void contas(const TempProgramFolder& pasta, const std::vector<qint16>& codigos, double contador) {
  QByteArray b;
  for (qint16 c : codigos) {
    RegContaBancaria r;
    r.CodInt = c;
    r.NumeroConta = QStringLiteral("%1").arg(c);
    b += kRegContaBancaria.encode(r);
  }
  pasta.write(QString::fromLatin1(kFicheiroContasBancarias), b);
  ASSERT_TRUE(plat::writeCounterDouble(QString::fromLatin1(kFicheiroContadorContasBancarias), contador));
}

// Which of the seven pictures show, "0..56." style: the index or a dot.
QString imagens(const BNK& b) {
  QString s;
  for (int i = 0; i < 7; ++i) s += b.Image2(i)->isHidden() ? QChar(u'.') : QChar(u'0' + i);
  return s;
}

void activar(BNK& b) {
  QEvent e(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&b, &e);
}

void desactivar(BNK& b) {
  QEvent e(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&b, &e);
}

// The entries whose windows exist are enabled, the others not; the level the main window
// hands ("0", no rules) leaves only step 6, which hides the pictures of disabled entries.
TEST(BNK, EntriesAndPicturesAtOpening) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(b.windowTitle(), QStringLiteral("Calvenor2020 - Gestão Bancária"));
  for (const char* e : {"mnu11", "mnu21", "mnu22", "mnu25", "mnu23", "mnu24", "mnu41", "mnu42", "mnu43", "mnu44",
                        "mnu45", "mnu46", "mnu61", "mnu62", "mnu63", "mnu64"})
    EXPECT_TRUE(b.itemMenu(QString::fromLatin1(e))->isEnabled()) << e;
  for (const char* e : {"mnu31", "mnu32", "mnu33"})
    EXPECT_FALSE(b.itemMenu(QString::fromLatin1(e))->isEnabled()) << e;
  EXPECT_FALSE(b.itemMenu(QStringLiteral("mnu65")));  // maintenance is off
  EXPECT_TRUE(b.itemMenu(QStringLiteral("cp1"))->isSeparator());
  EXPECT_EQ(b.itemMenu(QStringLiteral("mnu11"))->text(), QStringLiteral("Ficha de Conta Bancária "));
  EXPECT_EQ(b.itemMenu(QStringLiteral("Sair"))->text(), QStringLiteral("Sair dos Bancos"));
  EXPECT_EQ(imagens(b), QStringLiteral("0123456"));  // as designed until a level comes
  b.FNivel_Change();
  EXPECT_EQ(imagens(b), QStringLiteral("0..3.56"));
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroNiveisAcesso)));
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroContadorContasBancarias)));
  EXPECT_FALSE(b.Command1->isVisible());
  EXPECT_EQ(FaixaBanco(), b.Image3->Picture());
}

// "Definir Cabeçalho nas Listagens" opens the header designer on the bank listings' header,
// under the designer's own title.
TEST(BNK, HeaderEntryOpensTheDesigner) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  b.itemMenu(QStringLiteral("mnu24"))->trigger();
  auto* c = qobject_cast<CabDesigner*>(JanelaAberta(QStringLiteral("CabDesigner")));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->OpFile->caption(), QStringLiteral("Bnkcab.inf"));
  EXPECT_EQ(c->Lb6->Caption(), QStringLiteral("Definições do Cabeçalho nas Listagens"));
  EXPECT_TRUE(rec.texts().isEmpty());
  DescarregarJanelas();
}

// The rules of the level handed in FNivel, then the pictures' links; a picture's click
// opens only what its entry may open, under a heading that is itself usable.
TEST(BNK, AccessRulesAndThePicturesLinks) {
  const struct {
    const char* caso;
    std::vector<Regra> rs;
    const char* imagens;
    bool abreFicha;  // Image2(0)'s click opens the record form
    bool abreCheques;
    bool abreExtracto;  // Image2(3) and the account card's statement hook
  } casos[] = {
      {"no rule for the level", {{1, "Command1", -1}}, "0..3.56", true, true, true},
      {"image2 shown, then the links", {{3, "image2", -1}}, "0..3.56", true, true, true},
      {"mnu11 hidden", {{3, "mnu11", 0}}, "...3.56", false, true, true},
      {"mnu1 hidden", {{3, "mnu1", 0}}, "...3.56", false, true, true},
      {"mnu4 disabled and hidden", {{3, "MNU4", 0}}, "0.....6", true, false, false},
      {"mnu43 disabled", {{3, "mnu43", 0}}, "0....56", true, true, false},
      {"the last rule wins", {{3, "mnu45", 0}, {3, "mnu45", -1}}, "0..3.56", true, true, true},
      {"the pictures hidden", {{3, "Image2", 0}}, ".......", true, true, true},
      {"entries of Movimentos enabled", {{3, "mnu31", -1}, {3, "mnu33", -1}}, "01.3456", true, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    MessageRecorder rec;
    pasta.write(QString::fromLatin1(kFicheiroNiveisAcesso), regras(c.rs));
    BNK b;
    b.setAttribute(Qt::WA_DeleteOnClose, false);
    b.FNivel->setCaption(QStringLiteral("3"));
    EXPECT_EQ(imagens(b), QString::fromLatin1(c.imagens));
    b.Image2_Click(0);
    EXPECT_EQ(JanelaAberta(QStringLiteral("BNK01")) != nullptr, c.abreFicha);
    b.Image2_Click(5);
    EXPECT_EQ(JanelaAberta(QStringLiteral("Bnk45")) != nullptr, c.abreCheques);
    b.Image2_Click(3);
    EXPECT_EQ(JanelaAberta(QStringLiteral("BNK43")) != nullptr, c.abreExtracto);
    DescarregarJanelas();
    AbrirExtractoConta(1);
    EXPECT_EQ(JanelaAberta(QStringLiteral("BNK43")) != nullptr, c.abreExtracto);
    b.Image2_Click(1);
    EXPECT_TRUE(b.isEnabled());
    DescarregarJanelas();
  }
}

// An entry of "Movimentos" that a rule enables has no window: its click says so, once,
// and opens nothing; an entry with a window says nothing.
TEST(BNK, AnEnabledEntryWithoutAWindowSaysSo) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  pasta.write(QString::fromLatin1(kFicheiroNiveisAcesso), regras({{3, "mnu31", -1}, {3, "mnu32", -1}}));
  BNK b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  b.FNivel->setCaption(QStringLiteral("3"));
  const std::pair<const char*, const char*> casos[] = {{"mnu31", "Movimentar Contas Bancárias"},
                                                       {"mnu32", "Emissão de Cheques"}};
  for (const auto& [entrada, legenda] : casos) {
    SCOPED_TRACE(entrada);
    rec.clear();
    QAction* a = b.itemMenu(QString::fromLatin1(entrada));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    ASSERT_EQ(rec.texts(), QStringList{QStringLiteral("A opção \"%1\" não tem janela.")
                                           .arg(QString::fromUtf8(legenda))});
    EXPECT_EQ(rec.last().icon, plat::vbInformation);
  }
  rec.clear();
  b.itemMenu(QStringLiteral("mnu41"))->trigger();
  EXPECT_TRUE(JanelaAberta(QStringLiteral("BNK41")));
  EXPECT_TRUE(rec.texts().isEmpty());
  DescarregarJanelas();
}

TEST(BNK, ARuleShowsTheDevelopersButton) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  pasta.write(QString::fromLatin1(kFicheiroNiveisAcesso), regras({{2, "Command1", -1}}));
  BNK b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_TRUE(b.Command1->isHidden());
  b.FNivel->setCaption(QStringLiteral("2"));
  EXPECT_FALSE(b.Command1->isHidden());
  b.FNivel->setCaption(QStringLiteral("x"));  // no number: nothing more applies
  EXPECT_FALSE(b.Command1->isHidden());
}

// The button shows only for the operator label "  Operador..: " + the setting, exactly.
TEST(BNK, DevelopersButtonForTheExactOperatorLabel) {
  const struct {
    const char* definicao;
    const char* legenda;
    bool visivel;
  } casos[] = {{"Rui", "  Operador..: Rui", true},   {"Rui", "  Operador..: RUI", false},
               {"Rui", "Operador..: Rui", false},    {"Rui", "  Operador..: Rui Costa", false},
               {"", "  Operador..: ", false},       {"", "", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.definicao) + "/" + c.legenda);
    TempProgramFolder pasta;
    MessageRecorder rec;
    if (*c.definicao) {
      ASSERT_TRUE(plat::gravarDefinicao(QStringLiteral("Operador/Programador"), QString::fromLatin1(c.definicao)).isEmpty());
    }
    janelas::DefinirLegendaOperador([&] { return QString::fromLatin1(c.legenda); });
    BNK b;
    b.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(!b.Command1->isHidden(), c.visivel);
    janelas::DefinirLegendaOperador({});
  }
}

// The reset takes a whole number from the highest account code up to 32767; anything else
// leaves the counter and says why (a cancelled box says nothing).
TEST(BNK, CounterReset) {
  const struct {
    const char* resposta;  // nullptr: cancelled
    double fica;
    const char* texto;  // part of the refusal; nullptr: no message
  } casos[] = {
      {"0", 5, "número inteiro maior que 0"},
      {"-1", 5, "número inteiro maior que 0"},
      {"abc", 5, "número inteiro maior que 0"},
      {nullptr, 5, nullptr},
      {"2,5", 5, "número inteiro maior que 0"},
      {"6", 5, "Já existe a ficha bancária nº 7"},
      {"32768", 5, "não pode passar de 32767"},
      {"7", 7, nullptr},
      {" 40 ", 40, nullptr},
      {"32767", 32767, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.resposta ? c.resposta : "cancel");
    TempProgramFolder pasta;
    MessageRecorder rec;
    contas(pasta, {1, 2, 7, 0, 3}, 5);
    BNK b;
    b.setAttribute(Qt::WA_DeleteOnClose, false);
    if (c.resposta)
      rec.answerInput(QString::fromUtf8(c.resposta));
    else
      rec.answerCancel();
    b.Command1_Click();
    ASSERT_GE(rec.messages().size(), 1u);
    const UiMessage& pergunta = rec.messages()[0];
    EXPECT_EQ(pergunta.text, QStringLiteral("Indica o nº da última ficha bancária"));
    EXPECT_EQ(pergunta.title, QStringLiteral("BANCOS"));
    EXPECT_EQ(pergunta.defaultText, QStringLiteral("5"));
    EXPECT_EQ(LerContadorContas(), c.fica);
    if (c.texto) {
      ASSERT_EQ(rec.texts().size(), 1);
      EXPECT_TRUE(rec.texts()[0].contains(QString::fromUtf8(c.texto))) << rec.texts()[0].toStdString();
    } else {
      EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
    }
  }
}

TEST(BNK, CounterResetThatCannotWriteIsTold) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  contas(pasta, {1, 2}, 2);
  BNK b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  rec.answerInput(QStringLiteral("9"));
  {
    ReadOnlyFolder soLeitura(pasta.path());
    b.Command1_Click();
  }
  EXPECT_EQ(LerContadorContas(), 2);
  ASSERT_EQ(rec.texts().size(), 1);
  EXPECT_TRUE(rec.texts()[0].contains(QStringLiteral("BNK_Cint.db_"))) << rec.texts()[0].toStdString();
  EXPECT_EQ(rec.last().icon, plat::vbCritical);
}

// Once per activation while no account exists; the activation its own box takes away and
// gives back is not a new one, so closing the box does not bring it again.
TEST(BNK, WarningWithoutAccountsOncePerActivation) {
  const QString aviso = QStringLiteral("     Deve abrir pelo menos uma conta bancária\n"
                                       "para que possa consultar o sistema sem erros.\n");
  TempProgramFolder pasta;
  RecorderComAccao rec;
  BNK b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  // The box takes the activation away, and it comes back while the box is still up.
  rec.accao = [&] {
    desactivar(b);
    activar(b);
  };
  activar(b);
  ASSERT_EQ(rec.texts(), QStringList{aviso});
  EXPECT_EQ(rec.last().buttons, plat::vbOKOnly);
  // Or it comes back after the box closed.
  rec.accao = [&] { desactivar(b); };
  desactivar(b);
  activar(b);
  EXPECT_EQ(rec.texts().size(), 2);
  activar(b);  // the return from the box
  EXPECT_EQ(rec.texts().size(), 2);
  desactivar(b);
  activar(b);  // a new activation
  EXPECT_EQ(rec.texts().size(), 3);
  EXPECT_FALSE(pasta.exists(QString::fromLatin1(kFicheiroContadorContasBancarias)));

  // With an account, or with the developer's button shown: no warning.
  rec.clear();
  ASSERT_TRUE(plat::writeCounterDouble(QString::fromLatin1(kFicheiroContadorContasBancarias), 1));
  desactivar(b);
  activar(b);
  ASSERT_TRUE(plat::writeCounterDouble(QString::fromLatin1(kFicheiroContadorContasBancarias), 0));
  b.Command1->show();
  desactivar(b);
  activar(b);
  EXPECT_TRUE(rec.texts().isEmpty());
}

// An accounts' counter that is there but cannot be opened is no "no account": the
// activation shows the file and the reason instead of the warning, and the reset asks for
// no number (it has none to offer) and writes nothing.
TEST(BNK, UnreadableCounterIsToldNotTakenForNoAccount) {
  const QString contador = QString::fromLatin1(kFicheiroContadorContasBancarias);
  for (const double valor : {0.0, 2.0}) {
    SCOPED_TRACE(valor);
    TempProgramFolder pasta;
    contas(pasta, {1, 2}, valor);
    const QByteArray antes = pasta.read(contador);
    MessageRecorder rec;
    BNK b;
    b.setAttribute(Qt::WA_DeleteOnClose, false);
    const QString esperado = plat::readFailureText(contador, QString::fromLocal8Bit(std::strerror(EIO)));
    FailingOpen recusa(contador, EIO);
    activar(b);
    EXPECT_EQ(rec.texts(), QStringList{esperado});
    rec.clear();
    b.Command1_Click();
    ASSERT_EQ(rec.messages().size(), 1u);
    EXPECT_EQ(rec.last().text, esperado);
    EXPECT_EQ(rec.last().icon, plat::vbCritical);
    EXPECT_EQ(pasta.read(contador), antes);
  }
}

TEST(BNK, ExitByEntryAndPicture) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  for (int via = 0; via < 2; ++via) {
    auto* b = AbrirJanela<BNK>(QStringLiteral("BNK"));
    ASSERT_TRUE(b);
    if (via == 0)
      b->itemMenu(QStringLiteral("Sair"))->trigger();
    else
      b->Image2_Click(6);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(JanelaAberta(QStringLiteral("BNK"))) << via;
  }
}

// Pressing a picture frames it until the button is released.
TEST(BNK, PictureBorderWhilePressed) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  BNK b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  b.Image2_MouseDown(3, 1);
  EXPECT_EQ(b.Image2(3)->BorderStyle(), 1);
  b.Image2_MouseUp(3, 1);
  EXPECT_EQ(b.Image2(3)->BorderStyle(), 0);
}

// The demo data at the design size and larger: the exit picture follows the right edge,
// the background and the strip the size; the menu bar's captions all fit.
TEST(BNK, LayoutAndLookOnTheDemoData) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  ASSERT_TRUE(bancotestes::escreverDemo(pasta, QDate(2024, 5, 20)));

  BNK b;
  b.setAttribute(Qt::WA_DeleteOnClose, false);
  b.FNivel_Change();
  b.show();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  auto olhar = [&](int largura, int altura, const char* nome) {
    b.setWindowState(Qt::WindowNoState);
    b.resize(largura, altura + b.menuBar()->height());
    QApplication::processEvents();
    const int dx = plat::pixelsToTwips(b.centralWidget()->width()) - BNK::kLarguraDesenho;
    EXPECT_EQ(b.Image2(6)->Left(), 7920 + dx) << nome;
    EXPECT_EQ(b.Image2(5)->Left(), 7920) << nome;
    EXPECT_EQ(b.Image3->Width(), 9600 + dx) << nome;
    EXPECT_EQ(b.Image1->Width(), 9615 + dx) << nome;
    for (QAction* a : b.menuBar()->actions())
      EXPECT_LE(b.menuBar()->actionGeometry(a).right(), b.menuBar()->width()) << nome << a->text().toStdString();
    const QStringList c = TextosCortados(&b);
    EXPECT_TRUE(c.isEmpty()) << nome << "\n" << c.join(u'\n').toStdString();
    if (!dir.isEmpty()) b.grab().toImage().save(QDir(dir).filePath(QString::fromLatin1(nome)));
  };
  olhar(plat::twipsToPixels(BNK::kLarguraDesenho), plat::twipsToPixels(BNK::kAlturaDesenho), "bnk.png");
  olhar(1280, 960, "bnk_maximizada.png");
  // The parameters menu, every entry usable, the header designer's last.
  auto* menu = b.findChild<QMenu*>(QStringLiteral("mnu2"));
  ASSERT_TRUE(menu);
  menu->popup(b.mapToGlobal(QPoint(0, b.menuBar()->height())));
  QApplication::processEvents();
  ASSERT_EQ(menu->actions().size(), 5);
  EXPECT_EQ(menu->actions().at(4)->objectName(), QStringLiteral("mnu24"));
  for (QAction* a : menu->actions()) EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  if (!dir.isEmpty()) menu->grab().toImage().save(QDir(dir).filePath(QStringLiteral("bnk_menu2.png")));
  menu->hide();
  EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'|').toStdString();
}

// The demo rules: level 0 shows every built entry, level 1 keeps the parameters, the
// annulments and the account form away.
TEST(BNK, DemoAccessLevels) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  ASSERT_TRUE(bancotestes::escreverDemo(pasta, QDate(2024, 5, 20)));
  for (const char* nivel : {"0", "1"}) {
    SCOPED_TRACE(nivel);
    BNK b;
    b.setAttribute(Qt::WA_DeleteOnClose, false);
    b.FNivel->setCaption(QString::fromLatin1(nivel));
    if (b.FNivel->caption() == QLatin1String("0")) b.FNivel_Change();
    const bool zero = *nivel == '0';
    for (const char* m : {"mnu2", "mnu6", "mnu11"}) EXPECT_EQ(b.itemMenu(QString::fromLatin1(m))->isVisible(), zero) << m;
    for (const char* m : {"mnu1", "mnu4", "mnu41", "mnu45", "Sair"}) EXPECT_TRUE(b.itemMenu(QString::fromLatin1(m))->isVisible()) << m;
    EXPECT_EQ(imagens(b), zero ? QStringLiteral("0..3.56") : QStringLiteral("...3.56"));
    EXPECT_TRUE(b.Command1->isHidden());
  }
}

// The movement file's raw editor is a further entry of the annulments, there only with the
// maintenance windows switched on.
TEST(BNK, MaintenanceEntryOnlyWithTheSetting) {
  for (const bool ligada : {false, true}) {
    SCOPED_TRACE(ligada);
    TempProgramFolder pasta;
    MessageRecorder rec;
    if (ligada) { ASSERT_TRUE(plat::gravarDefinicao(QStringLiteral("Manutencao/Janelas"), 1).isEmpty()); }
    BNK b;
    b.setAttribute(Qt::WA_DeleteOnClose, false);
    QAction* a = b.itemMenu(QStringLiteral("mnu65"));
    ASSERT_EQ(a != nullptr, ligada);
    if (!a) continue;
    auto* anulacoes = b.findChild<QMenu*>(QStringLiteral("mnu6"));
    ASSERT_TRUE(anulacoes);
    EXPECT_EQ(anulacoes->actions().last(), a);
    EXPECT_TRUE(a->isEnabled());
    a->trigger();
    EXPECT_TRUE(JanelaAberta(QStringLiteral("BNK72")));
    DescarregarJanelas();
  }
}

// An account file of the older form is converted while the window loads and the user told;
// a damaged one is reported and left alone; a current one says nothing.
TEST(BNK, UpgradeOfTheAccountFileOnLoad) {
  const struct {
    const char* nome;
    qint64 tamanho;
    const char* texto;  // nullptr: no message
    int icone;
  } casos[] = {
      {"older form", 427 * 2, "Foi efectuada uma actualização nas fichas bancárias. Cod.2", plat::vbInformation},
      {"damaged", 427 * 2 + 1, "está danificado e não foi alterado", plat::vbExclamation},
      {"current", 570 * 2, nullptr, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TempProgramFolder pasta;
    MessageRecorder rec;
    QByteArray b(c.tamanho, ' ');
    if (c.tamanho % 427 == 0)
      for (qint64 i = 0; i < c.tamanho / 427; ++i) b[i * 427] = char(i + 1), b[i * 427 + 1] = 0;
    pasta.write(QString::fromLatin1(kFicheiroContasBancarias), b);
    BNK w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    if (!c.texto) {
      EXPECT_TRUE(rec.texts().isEmpty());
      continue;
    }
    ASSERT_EQ(rec.texts().size(), 1);
    EXPECT_TRUE(rec.texts()[0].contains(QString::fromUtf8(c.texto))) << rec.texts()[0].toStdString();
    EXPECT_EQ(plat::msgBoxIcon(rec.messages()[0].flags), c.icone);
  }
}

}  // namespace bnk_test
