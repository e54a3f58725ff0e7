// The preview driven headless on a sample listing. With CALV_PNG set, the window is also
// saved there as a picture to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QRegularExpression>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "common/gerirficheiros.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "platform/fonts.h"
#include "platform/hiddenlabel.h"
#include "platform/programfolder.h"
#include "platform/yield.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "printing/alvoimpressora.h"
#include "printing/dialogoimpressora.h"
#include "printing/exemplo.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/seeespera.h"
#include "printing/spool.h"
#include "printing/vabvx.h"

namespace vabvx_test {

using impressao::DesenharPaginaImagem;
using impressao::EscreverListagemExemplo;
using impressao::IndiceSpool;
using impressao::OrientacaoImpressora;
using impressao::SeeEspera;
using impressao::VaBvx;

using comum::NomeFicheiroTemp;

using namespace calvtest;

// A program folder with no printer installed (printing writes PDF files to the desktop
// folder), portrait orientation, and a sample listing of three pages in a fresh spool.
struct Ambiente {
  TempProgramFolder pasta;
  MessageRecorder mensagens;
  QString spool;

  explicit Ambiente(qint16 paginas = 3) {
    impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
    impressao::DefinirOrientacaoImpressora(1);
    spool = NomeFicheiroTemp();
    EscreverListagemExemplo(spool, paginas);
  }
  ~Ambiente() {
    if (VaBvx* v = VaBvx::instancia()) v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    impressao::FecharSpoolEscrita();
    impressao::DefinirFonteImpressoras({});
    impressao::DefinirDialogoImpressora({});
    impressao::DefinirOrientacaoImpressora(1);
  }
  QStringList pdfs() const {
    return QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  }
};

QStringList entradas(const QComboBox* c) {
  QStringList r;
  for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
  return r;
}

bool temTinta(const QImage& img) {
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3)
      if (img.pixel(x, y) != 0xFFFFFFFFu) return true;
  return false;
}

void arrastar(QWidget* w, QPoint de, QPoint ate) {
  QMouseEvent solto(QEvent::MouseMove, de, w->mapToGlobal(de), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &solto);
  QMouseEvent preso(QEvent::MouseMove, ate, w->mapToGlobal(ate), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &preso);
}

TEST(VaBvx, OpensOnTheFirstPageAndBrowsesZoomsAndMoves) {
  plat::registerFontSubstitutions();  // the fonts the program shows
  Ambiente a;
  VaBvx* v = VaBvx::Abrir(a.spool, {1, 2, 3}, QStringLiteral("Diário de Movimentos"));
  ASSERT_TRUE(v);
  EXPECT_EQ(VaBvx::instancia(), v);
  EXPECT_EQ(v->Info->Caption(), "Diário de Movimentos");
  EXPECT_EQ(v->windowTitle(), "Diário de Movimentos");
  EXPECT_EQ(entradas(v->Combo1), QStringList({"1", "2", "3"}));
  EXPECT_EQ(v->Combo2->count(), 66);
  EXPECT_EQ(v->Combo2->itemText(19), "200");
  EXPECT_EQ(v->Combo2->itemText(20), "250");
  EXPECT_EQ(v->Combo2->itemText(65), "2500");
  EXPECT_EQ(v->zoom(), 100);
  EXPECT_EQ(v->paginaActual(), 1);

  // The page shown is the one chosen, drawn from the spool as the renderer draws it.
  const IndiceSpool ix = IndiceSpool::ler(a.spool);
  const QSizeF a4(21.0, 29.7);
  EXPECT_EQ(v->superficie(), DesenharPaginaImagem(ix, 1, a4, 96));
  EXPECT_TRUE(temTinta(v->superficie()));

  // At 100 %, centred across and 120 twips from the top of the page frame.
  const int larguraJanela = v->width() * 15;
  const QRectF inicial = v->paginaTwips();
  EXPECT_EQ(inicial.size(), QSizeF(11906, 16838));
  EXPECT_DOUBLE_EQ(inicial.left(), larguraJanela / 2.0 - 11906 / 2.0);
  EXPECT_DOUBLE_EQ(inicial.top(), 120);

  // Previous on the first page and next on the last do nothing.
  QTest::mouseClick(v->Botao2, Qt::LeftButton);
  EXPECT_EQ(v->paginaActual(), 1);
  QTest::mouseClick(v->Botao1, Qt::LeftButton);
  EXPECT_EQ(v->paginaActual(), 2);
  EXPECT_EQ(v->superficie(), DesenharPaginaImagem(ix, 2, a4, 96));
  QTest::mouseClick(v->Botao1, Qt::LeftButton);
  QTest::mouseClick(v->Botao1, Qt::LeftButton);
  EXPECT_EQ(v->paginaActual(), 3);
  QTest::mouseClick(v->Botao2, Qt::LeftButton);
  EXPECT_EQ(v->paginaActual(), 2);

  // Zoom 200 doubles the page around its centre, drawn sharper; 100 puts it back.
  v->Combo2->setCurrentText(QStringLiteral("200"));
  const QRectF dobro = v->paginaTwips();
  EXPECT_EQ(dobro.size(), QSizeF(23812, 33676));
  EXPECT_EQ(dobro.center(), inicial.center());
  EXPECT_NEAR(v->imagemMostrada().width(), 2 * v->superficie().width(), 1);
  EXPECT_EQ(v->P1s->width(), qRound(23812 / 15.0));
  const int hMin = v->HS1->minimum(), hMax = v->HS1->maximum();
  EXPECT_EQ(hMax, 23812 - v->FR1->Width());
  // 2500 %: the bounds would not fit 16 bits, so the bar keeps its range.
  v->Combo2->setCurrentText(QStringLiteral("2500"));
  EXPECT_EQ(v->paginaTwips().width(), 297650);
  EXPECT_EQ(v->HS1->minimum(), hMin);
  EXPECT_EQ(v->HS1->maximum(), hMax);
  EXPECT_LE(v->imagemMostrada().width() * v->imagemMostrada().height(), 16e6);
  v->Combo2->setCurrentText(QStringLiteral("100"));
  EXPECT_EQ(v->paginaTwips(), inicial);

  // Dragging keeps the grabbed point under the pointer; the bar then puts the page at
  // minus its value.
  arrastar(v->P1s, QPoint(100, 100), QPoint(130, 90));
  EXPECT_DOUBLE_EQ(v->paginaTwips().left(), inicial.left() + 30 * 15);
  EXPECT_DOUBLE_EQ(v->paginaTwips().top(), inicial.top() - 10 * 15);
  v->VS1->setValue(v->VS1->value() + 100);
  EXPECT_DOUBLE_EQ(v->paginaTwips().top(), -v->VS1->value());
  QTest::mouseClick(v->Botao5, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(v->paginaTwips().left(), larguraJanela / 2.0 - 11906 / 2.0);
  EXPECT_DOUBLE_EQ(v->paginaTwips().top(), 500);

  // The button ring: left of Botao6 is Botao3, right of Botao3 is Botao6.
  v->activateWindow();
  QApplication::setActiveWindow(v);
  v->Botao6->SetFocus();
  QTest::keyClick(v->Botao6, Qt::Key_Left);
  EXPECT_TRUE(v->Botao3->hasFocus());
  QTest::keyClick(v->Botao3, Qt::Key_Right);
  EXPECT_TRUE(v->Botao6->hasFocus());
  QTest::keyClick(v->Botao6, Qt::Key_Right);
  EXPECT_TRUE(v->Botao5->hasFocus());

  if (!qEnvironmentVariableIsEmpty("CALV_PNG")) {
    v->Combo1->setCurrentIndex(0);
    QTest::mouseClick(v->Botao5, Qt::LeftButton);
    v->grab().save(qEnvironmentVariable("CALV_PNG"));
  }
}

// Where the page can be seen, in FR1's coordinates: the part of the page inside the
// rectangle the bars bound (their margin at the top left, the bars at the bottom right).
void esperarPaginaRecortada(VaBvx* v, const char* passo) {
  SCOPED_TRACE(passo);
  QApplication::processEvents();
  const QRect moldura(QPoint(v->HS1->x(), v->VS1->y()), QPoint(v->VS1->x() - 1, v->HS1->y() - 1));
  const QRect pagina(v->P1s->mapTo(v->FR1, QPoint(0, 0)), v->P1s->size());
  QRegion visivel;
  for (const QRect& r : v->P1s->visibleRegion()) visivel += r.translated(v->P1s->mapTo(v->FR1, QPoint(0, 0)));
  EXPECT_FALSE(visivel.isEmpty());
  EXPECT_EQ(visivel, QRegion(pagina & moldura));
}

TEST(VaBvx, ThePageShowsOnlyInsideItsFrame) {
  Ambiente a;
  VaBvx* v = VaBvx::Abrir(a.spool, {1, 2, 3}, QStringLiteral("Diário de Movimentos"));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
  esperarPaginaRecortada(v, "100 %");
  for (const char* z : {"10", "200", "2500"}) {
    v->Combo2->setCurrentText(QString::fromLatin1(z));
    esperarPaginaRecortada(v, z);
  }
  v->Combo2->setCurrentText(QStringLiteral("200"));
  v->VS1->setValue(v->VS1->maximum());
  v->HS1->setValue(v->HS1->minimum());
  esperarPaginaRecortada(v, "scrolled");
  arrastar(v->P1s, QPoint(100, 100), QPoint(40, 10));
  esperarPaginaRecortada(v, "dragged");
  v->resize(640, 480);
  esperarPaginaRecortada(v, "smaller window");
  v->resize(1000, 760);
  esperarPaginaRecortada(v, "larger window");
}

TEST(VaBvx, ExportsThePageAsJpeg) {
  Ambiente a;
  VaBvx* v = VaBvx::Abrir(a.spool, {1, 2, 3}, QStringLiteral("Balancete"));
  v->Combo1->setCurrentText(QStringLiteral("2"));
  v->Combo2->setCurrentText(QStringLiteral("300"));  // the export holds the page at 100 %
  const QString nome = a.pasta.path() + QStringLiteral("/pagina.jpg");
  a.mensagens.answerFile(nome);
  QTest::mouseClick(v->BtImg1, Qt::LeftButton);
  ASSERT_EQ(a.mensagens.messages().size(), 1u);  // the dialog; no message on success
  EXPECT_EQ(a.mensagens.last().kind, UiMessage::Kind::SaveFile);
  EXPECT_EQ(a.mensagens.last().defaultText, "Balancete - Pagina nº 2");
  EXPECT_EQ(a.mensagens.last().startDir, impressao::PastaImagens());
  EXPECT_NE(a.mensagens.last().startDir, plat::programFolder());
  EXPECT_EQ(a.mensagens.last().title, "Guardar a imagem com o nome de ...");
  // ".jpg" is always added, also to a name that has it.
  QImageReader leitor(nome + QStringLiteral(".jpg"));
  EXPECT_EQ(leitor.format(), "jpeg");
  const QImage lida = leitor.read();
  ASSERT_FALSE(lida.isNull());
  EXPECT_EQ(lida.size(), v->superficie().size());
  EXPECT_TRUE(temTinta(lida));

  // Cancelled: the message and nothing written.
  a.mensagens.clear();
  a.mensagens.answerCancel();
  QTest::mouseClick(v->BtImg1, Qt::LeftButton);
  EXPECT_EQ(a.mensagens.texts(), QStringList({"Operação cancelada..."}));

  // A name that cannot be written ends the same way, naming the file and the reason.
  a.mensagens.clear();
  a.mensagens.answerFile(a.pasta.path() + QStringLiteral("/nao/existe/x"));
  QTest::mouseClick(v->BtImg1, Qt::LeftButton);
  ASSERT_EQ(a.mensagens.texts().size(), 1);
  EXPECT_TRUE(a.mensagens.texts()[0].startsWith("Operação cancelada...\r\n"));
  EXPECT_TRUE(a.mensagens.texts()[0].contains(a.pasta.path() + "/nao/existe/x.jpg"));

  // The right button: the last name held is proposed, and the path is shown after.
  a.mensagens.clear();
  const QString outro = a.pasta.path() + QStringLiteral("/direito");
  a.mensagens.answerFile(outro);
  QTest::mouseClick(v->P1s, Qt::RightButton, {}, QPoint(20, 20));
  ASSERT_EQ(a.mensagens.messages().size(), 2u);
  EXPECT_EQ(a.mensagens.messages()[0].defaultText, a.pasta.path() + "/nao/existe/x");
  EXPECT_EQ(a.mensagens.last().text, outro + ".jpg");
  EXPECT_EQ(a.mensagens.last().title, "Imagem Gravada em:");
  EXPECT_TRUE(QFile::exists(outro + ".jpg"));
}

// The name chosen in the dialog is used exactly: another file whose name differs only by
// case is left alone.
TEST(VaBvx, ExportUsesTheChosenNameExactly) {
  Ambiente a;
  VaBvx* v = VaBvx::Abrir(a.spool, {1}, QStringLiteral("Mapa"));
  const QString pasta = a.pasta.path() + QStringLiteral("/Imagens");
  ASSERT_TRUE(QDir().mkpath(pasta));
  a.pasta.write(QStringLiteral("Imagens/relatorio.jpg"), "antigo");
  a.mensagens.answerFile(pasta + QStringLiteral("/Relatorio"));
  QTest::mouseClick(v->BtImg1, Qt::LeftButton);
  EXPECT_TRUE(a.mensagens.texts().isEmpty()) << a.mensagens.texts().join('|').toStdString();
  EXPECT_EQ(a.pasta.read(QStringLiteral("Imagens/relatorio.jpg")), "antigo");
  EXPECT_EQ(QImageReader(pasta + QStringLiteral("/Relatorio.jpg")).format(), "jpeg");
}

// "Impressora" prints while the program stays alive: the panel waits for the print's end,
// and a close asked meanwhile ("Voltar" or the window's own) stops the print as Esc does
// and is done once it has stopped.
TEST(VaBvx, ACloseAskedDuringItsPrintStopsItAndIsDoneAtItsEnd) {
  for (const bool voltar : {true, false}) {
    SCOPED_TRACE(voltar ? "Voltar" : "close");
    Ambiente a;
    plat::Yielder::defaultIntervalMs = 0;  // yield at every element, however fast the print
    QPointer<VaBvx> v = VaBvx::Abrir(a.spool, {1, 2, 3}, QStringLiteral("Diário de Movimentos"));
    std::vector<QWidget*> painel;
    for (const char* nome : {"Combo1", "Combo2", "BtImg1", "Botao1", "Botao2", "Botao3", "Botao4", "Botao5", "Botao6"}) {
      painel.push_back(v->findChild<QWidget*>(QString::fromLatin1(nome)));
      ASSERT_NE(painel.back(), nullptr) << nome;
    }
    auto activos = [&] {
      int n = 0;
      for (QWidget* c : painel) n += c->isEnabled();
      return n;
    };
    ASSERT_EQ(activos(), int(painel.size()));
    bool painelParado = false, pedido = false, aindaAberta = false;
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, [&] {
      if (pedido || !v) return;
      pedido = true;
      painelParado = activos() == 0;
      if (voltar) v->Botao3_Click();
      else v->close();
      aindaAberta = v && v->isVisible() && VaBvx::instancia() == v;
    });
    t.start();
    v->imprimirPaginas(1, 3);
    t.stop();
    plat::Yielder::defaultIntervalMs = 50;
    EXPECT_TRUE(pedido);
    EXPECT_TRUE(painelParado);
    EXPECT_TRUE(aindaAberta);
    // The print stopped: no file, not even a partial one.
    EXPECT_EQ(QDir(a.pasta.desktopFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(activos(), int(painel.size()));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
    EXPECT_EQ(VaBvx::instancia(), nullptr);
    EXPECT_FALSE(QFile::exists(a.spool));
  }
}

TEST(VaBvx, KeepsItsSpoolWhilePrintingAndDeletesItOnClosing) {
  Ambiente a;
  VaBvx* v = VaBvx::Abrir(a.spool, {1, 2, 3}, QString());
  EXPECT_EQ(v->Info->Caption(), "Visualizar uma Listagem");
  EXPECT_EQ(v->windowTitle(), "Visualizar uma Listagem");  // as the desktop lists the window

  // Another listing printed directly meanwhile deletes its own spool, not the preview's.
  const QString outro = NomeFicheiroTemp();
  EscreverListagemExemplo(outro, 1);
  {
    std::unique_ptr<QPrinter> impressora = impressao::CriarImpressoraActual();
    impressao::AlvoImpressora alvo(*impressora);
    impressao::ImprimirSpool(alvo, 1, 1, outro, 0);
  }
  EXPECT_FALSE(QFile::exists(outro));
  EXPECT_TRUE(QFile::exists(a.spool));
  EXPECT_EQ(a.pdfs().size(), 1);

  // Printing from the preview: the page shown, in the orientation of Portrait; the spool
  // stays for the next page.
  v->Combo1->setCurrentText(QStringLiteral("3"));
  v->Portrait->setCaption(QStringLiteral("1"));
  QTest::mouseClick(v->Botao4, Qt::LeftButton);
  EXPECT_EQ(OrientacaoImpressora(), 2);
  EXPECT_TRUE(QFile::exists(a.spool));
  EXPECT_EQ(a.pdfs().size(), 2);
  // Without a printer the user is told which file holds the page.
  ASSERT_EQ(a.mensagens.texts().size(), 1);
  EXPECT_TRUE(a.mensagens.texts()[0].contains(a.pasta.desktopFolder() + QStringLiteral("/Associação Recreativa e Cultural da Vila ")))
      << a.mensagens.texts()[0].toStdString();
  v->Portrait->setCaption(QStringLiteral("x"));  // no number: the orientation stays
  v->imprimirPaginas(1, 2);
  EXPECT_EQ(OrientacaoImpressora(), 2);
  EXPECT_EQ(a.pdfs().size(), 3);
  EXPECT_TRUE(QFile::exists(a.spool));

  // "Voltar" deletes the spool and ends the preview; the next one starts afresh.
  QTest::mouseClick(v->Botao3, Qt::LeftButton);
  EXPECT_FALSE(QFile::exists(a.spool));
  EXPECT_EQ(VaBvx::instancia(), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  VaBvx* n = VaBvx::criar();
  EXPECT_NE(n, nullptr);
  EXPECT_EQ(n->Combo1->count(), 0);
  EXPECT_EQ(n->zoom(), 100);
  // Without pages, printing, browsing and exporting change nothing.
  const QString vazio = NomeFicheiroTemp();
  n->Directorio->setCaption(vazio);
  QTest::mouseClick(n->Botao4, Qt::LeftButton);
  QTest::mouseClick(n->Botao1, Qt::LeftButton);
  EXPECT_TRUE(QFile::exists(vazio));
  EXPECT_EQ(a.pdfs().size(), 3);
  // Another listing while it is open: its pages in place of the old ones, whose spool goes.
  const QString segundo = NomeFicheiroTemp();
  EscreverListagemExemplo(segundo, 1);
  EXPECT_EQ(VaBvx::Abrir(segundo, {1}, QString()), n);
  EXPECT_EQ(entradas(n->Combo1), QStringList({"1"}));
  EXPECT_TRUE(temTinta(n->superficie()));
  EXPECT_FALSE(QFile::exists(vazio));
  n->close();  // closed by the window system: the same as "Voltar"
  EXPECT_FALSE(QFile::exists(segundo));
}

TEST(VaBvx, PrinterSetUpChangesTheProgramsSelectionAndPrintsEveryPage) {
  Ambiente a(3);
  impressao::DefinirImpressoraActual(QStringLiteral("Escritorio"));
  VaBvx* v = VaBvx::Abrir(a.spool, {1, 2, 3}, QStringLiteral("Mapa"));
  int vezes = 0;
  std::optional<impressao::EscolhaImpressora> resposta;
  impressao::DefinirDialogoImpressora([&](QWidget* pai, const impressao::OfertaImpressora&) {
    ++vezes;
    EXPECT_EQ(pai, v);
    return resposta;
  });
  QTest::mouseClick(v->Botao6, Qt::LeftButton);  // cancelled
  EXPECT_EQ(impressao::ImpressoraActual(), "Escritorio");
  EXPECT_EQ(OrientacaoImpressora(), 1);
  EXPECT_TRUE(a.pdfs().isEmpty());
  EXPECT_TRUE(a.mensagens.messages().empty());
  resposta = impressao::EscolhaImpressora{QStringLiteral("Sala"), 2};
  const QSizeF antes = v->paginaTwips().size();
  QTest::mouseClick(v->Botao6, Qt::LeftButton);
  EXPECT_EQ(vezes, 2);
  EXPECT_EQ(impressao::ImpressoraActual(), "Sala");
  EXPECT_EQ(OrientacaoImpressora(), 2);
  // "Imprimir" in the dialog prints the listing; with no printer installed it is a PDF,
  // named in the message as "Imprimir Pág." names it.
  ASSERT_EQ(a.pdfs().size(), 1);
  ASSERT_EQ(a.mensagens.messages().size(), 1u);
  EXPECT_TRUE(a.mensagens.last().text.contains(a.pdfs().first())) << a.mensagens.last().text.toStdString();
  QFile pdf(a.pasta.desktopFolder() + u'/' + a.pdfs().first());
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 3);
  EXPECT_EQ(v->paginaTwips().size(), antes);  // the page drawn keeps its size
  // A landscape preview takes the paper of the orientation set.
  v->Portrait->setCaption(QStringLiteral("1"));
  EXPECT_EQ(v->superficieTwips(), QSizeF(16838, 11906));
  EXPECT_EQ(v->superficie().width(), DesenharPaginaImagem(IndiceSpool::ler(a.spool), 1, {29.7, 21.0}, 96).width());
}

TEST(SeeEspera, ShowsTheBlocksOfARunAtTheTopRight) {
  const impressao::ProgressoImpressao p = impressao::ProgressoSeeEspera();
  p.inicio();
  SeeEspera* w = SeeEspera::instancia();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->size(), QSize(321, 65));
  EXPECT_EQ(w->y(), 0);
  EXPECT_EQ(w->geometry().right() + 1, QGuiApplication::primaryScreen()->geometry().right() + 1);
  p.bloco(3);  // block 3 at x = 33
  const QImage img = w->imagemProgresso().toImage();
  EXPECT_EQ(img.pixelColor(38, 11), QColor(0, 172, 0));
  EXPECT_EQ(img.pixelColor(52, 11), QColor(Qt::white));  // block 4 not yet
  p.fim();
  EXPECT_EQ(SeeEspera::instancia(), nullptr);

  // Wired to the renderer: the window is up while a page is drawn, gone after.
  TempProgramFolder pasta;
  const QString spool = NomeFicheiroTemp();
  EscreverListagemExemplo(spool, 2);
  int blocos = 0;
  impressao::ProgressoImpressao ligado = impressao::ProgressoSeeEspera();
  impressao::ProgressoImpressao q = ligado;
  q.bloco = [&](int k) {
    if (SeeEspera::instancia() && SeeEspera::instancia()->isVisible()) ++blocos;
    ligado.bloco(k);
  };
  impressao::DefinirProgressoImpressao(q);
  DesenharPaginaImagem(IndiceSpool::ler(spool), 2, {21.0, 29.7}, 96);
  impressao::DefinirProgressoImpressao({});
  EXPECT_GT(blocos, 10);
  EXPECT_EQ(SeeEspera::instancia(), nullptr);
  impressao::FecharSpoolEscrita();
}

}  // namespace vabvx_test
