// Printing without a printer: PDF files drawn as vectors, with their text, where the user
// is told they are.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QPrinter>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <optional>

#include "common/gerirficheiros.h"
#include "platform/definicoes.h"
#include "platform/yield.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/ui.h"
#include "printing/alvoimpressora.h"
#include "printing/cabecalho.h"
#include "printing/entregaimpressao.h"
#include "printing/exemplo.h"
#include "printing/impressora.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/testsupport/pararimpressao.h"
#include "printing/vabvx.h"

namespace impressorapdf_test {

using impressao::FecharSpoolEscrita;
using impressao::GravarElemento;

using comum::NomeFicheiroTemp;

using namespace calvtest;

// The text of a PDF file as pdftotext reads it; nullopt when the tool is not installed.
std::optional<QString> textoPdf(const QString& ficheiro) {
  const QString ferramenta = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (ferramenta.isEmpty()) return std::nullopt;
  QProcess p;
  p.start(ferramenta, {QStringLiteral("-layout"), ficheiro, QStringLiteral("-")});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct SemImpressora {
  TempProgramFolder pasta;
  MessageRecorder mensagens;
  SemImpressora() {
    FecharSpoolEscrita();
    impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
    impressao::DefinirOrientacaoImpressora(1);
  }
  ~SemImpressora() {
    FecharSpoolEscrita();
    impressao::DefinirFonteImpressoras({});
  }
  QStringList pdfs() const {
    QStringList r;
    for (const QString& f : QDir(pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files))
      r << pasta.desktopFolder() + u'/' + f;
    return r;
  }
};

TEST(ImpressoraPdf, ListingBecomesASmallPdfWithItsTextAndTheUserIsToldWhere) {
  SemImpressora a;
  const QString spool = NomeFicheiroTemp();
  impressao::EscreverListagemExemplo(spool, 3);
  FecharSpoolEscrita();
  impressao::ImprimirSpoolImpressoraActual(spool, 1, 3);

  const QStringList pdfs = a.pdfs();
  ASSERT_EQ(pdfs.size(), 1);
  ASSERT_EQ(a.mensagens.messages().size(), 1u);
  EXPECT_EQ(a.mensagens.last().kind, UiMessage::Kind::MsgBox);
  EXPECT_TRUE(a.mensagens.last().text.contains(pdfs[0])) << a.mensagens.last().text.toStdString();
  EXPECT_EQ(a.mensagens.last().icon, plat::vbInformation);
  EXPECT_LT(QFileInfo(pdfs[0]).size(), 3 * 100 * 1024);

  const auto texto = textoPdf(pdfs[0]);
  if (!texto) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* t : {"Associação Recreativa e Cultural da Vila", "Diário de Movimentos", "Descrição",
                        "Página Nº 1 de 3", "Página Nº 3 de 3", "Quota mensal do sócio n.º 219", "5 601234 567890"})
    EXPECT_TRUE(texto->contains(QString::fromUtf8(t))) << t;
}

// With no printer to print on, the message says why (none listed, none chosen, the chosen one
// not listed, the print server not reached, and for which printer), and always where the PDF
// went.
TEST(ImpressoraPdf, APrintServerThatCannotBeReachedIsSaidWithThePdf) {
  struct Caso {
    bool responde;
    bool listadas;  // the server lists "Escritorio"
    const char* impressora;
    const char* texto;
    int icone;
  };
  const Caso casos[] = {
      {true, false, "", "Não há impressora instalada: a listagem foi gravada em PDF em\n", plat::vbInformation},
      {true, true, "", "Não há impressora escolhida: a listagem foi gravada em PDF em\n", plat::vbInformation},
      {true, true, "Antiga", "A impressora Antiga não está instalada: a listagem foi gravada em PDF em\n",
       plat::vbInformation},
      {false, false, "", "Não foi possível contactar o servidor de impressão: a listagem foi gravada em PDF em\n",
       plat::vbExclamation},
      {false, false, "CalvS7",
       "Não foi possível contactar o servidor de impressão da impressora CalvS7: a listagem foi gravada em PDF em\n",
       plat::vbExclamation},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    SemImpressora a;
    impressao::DefinirServidorResponde([&c] { return c.responde; });
    if (c.listadas) {
      impressao::DefinirFonteImpressoras({[] { return QStringList{QStringLiteral("Escritorio")}; }, [] { return QString(); }});
      impressao::DefinirEntregaImpressao([](const impressao::TrabalhoImpressao&) { return QString(); });
    }
    const auto repor = qScopeGuard([] {
      impressao::DefinirServidorResponde({});
      impressao::DefinirEntregaImpressao({});
    });
    ASSERT_EQ(impressao::DefinirImpressoraActual(QString::fromUtf8(c.impressora)), QString());
    const QString spool = NomeFicheiroTemp();
    impressao::EscreverListagemExemplo(spool, 1);
    FecharSpoolEscrita();
    impressao::ImprimirSpoolImpressoraActual(spool, 1, 1);
    const QStringList pdfs = a.pdfs();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(a.mensagens.texts(), QStringList{QString::fromUtf8(c.texto) + QDir::toNativeSeparators(pdfs[0])});
    EXPECT_EQ(a.mensagens.last().icon, c.icone);
  }
}

// The Title of a PDF file as pdfinfo reads it; nullopt when the tool is not installed.
std::optional<QString> tituloPdf(const QString& ficheiro) {
  const QString ferramenta = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (ferramenta.isEmpty()) return std::nullopt;
  QProcess p;
  p.start(ferramenta, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), ficheiro});
  p.waitForFinished(60000);
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
    if (l.startsWith(QLatin1String("Title:"))) return l.mid(6).trimmed();
  return QString();
}

// A listing of two pages under a header whose text names the association.
QString listagemComCabecalho(bool comCabecalho) {
  const QString spool = NomeFicheiroTemp();
  impressao::RegItemCabecalho texto;
  texto.Nreg = 2;
  texto.Tipo = QStringLiteral("TEXTO");
  texto.Texto = QStringLiteral("Clube Recreativo da Ribeira");
  texto.FontName = QStringLiteral("Arial");
  texto.FontSize = 14;
  texto.FontBold = -1;
  texto.Height = 0.8;
  texto.Width = 12;
  texto.Left = 1;
  texto.top = 0.5;
  texto.Visible = -1;
  for (qint16 p = 1; p <= 2; ++p) {
    if (comCabecalho) impressao::ImprimirRegistosCabecalho({texto}, spool, p, 0);
    GravarElemento(QStringLiteral("  "), 0, 1, 20, 3.5, 3, 0, 0xFFFFFF, 0, QStringLiteral("Arial"), 8, 0, 0, 0, -1, 0,
                   p, spool, {});
    GravarElemento(QStringLiteral("Balancete de Contas Bancárias em 31-12-2024"), 2, 0, 20, 5, 4, 0, 0xFFFFFF, 0,
                   QStringLiteral("Arial"), 14, -1, 0, 0, -1, 0, p, spool, {});
    GravarElemento(QStringLiteral("Página Nº %1 de 2").arg(p), 1, 0, 20, 28, 27.5, 0, 0xFFFFFF, 0,
                   QStringLiteral("Arial"), 8, 0, 0, 0, -1, 0, p, spool, {});
  }
  impressao::ConcluirSpoolEscrita();
  return spool;
}

// The PDF's Title, and its file's name, is the title given, else the listing's own: the
// first text after its header (not the header's association name), or its first text
// without a header. The preview's print gives the title the listing gave the preview.
TEST(ImpressoraPdf, ThePdfIsTitledAfterTheListing) {
  const QString balancete = QStringLiteral("Balancete de Contas Bancárias em 31-12-2024");
  struct Caso {
    const char* caso;
    bool cabecalho;
    QString dado, titulo;
  };
  const Caso casos[] = {
      {"header, no title given", true, {}, balancete},
      {"no header", false, {}, balancete},
      {"title given", true, QStringLiteral("Extracto de Conta"), QStringLiteral("Extracto de Conta")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    SemImpressora a;
    const QString spool = listagemComCabecalho(c.cabecalho);
    EXPECT_EQ(impressao::TituloSpool(spool), balancete);
    impressao::ImprimirSpoolImpressoraActual(spool, 1, 2, c.dado);
    const QStringList pdfs = a.pdfs();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(QFileInfo(pdfs[0]).fileName().startsWith(c.titulo + u' ')) << pdfs[0].toStdString();
    const auto titulo = tituloPdf(pdfs[0]);
    if (!titulo) GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(*titulo, c.titulo);
  }
  for (const QString& dado : {QString(), QStringLiteral("Diário de Movimentos")}) {
    SCOPED_TRACE(dado.toStdString());
    SemImpressora a;
    const QString spool = listagemComCabecalho(true);
    impressao::VaBvx* v = impressao::VaBvx::Abrir(spool, {1, 2}, dado);
    v->imprimirPaginas(1, 2);
    v->Botao3_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList pdfs = a.pdfs();
    ASSERT_EQ(pdfs.size(), 1);
    const auto titulo = tituloPdf(pdfs[0]);
    if (!titulo) GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(*titulo, dado.isEmpty() ? balancete : dado);
  }
}

// AND masks and flood fills: the texts of their pages stay text; only a mask over a
// text sends its box as raster.
TEST(ImpressoraPdf, MasksAndFloodFillsKeepThePageText) {
  TempProgramFolder pasta;
  FecharSpoolEscrita();
  const QString s = NomeFicheiroTemp();
  auto celula = [&](qint16 pagina, double x1, double y1, double x2, double y2, const QString& texto,
                    const QString& comando = {}) {
    impressao::RegElementoImpressao e;
    e.Spool = s;
    e.Pagina = pagina;
    e.X1 = x1;
    e.Y1 = y1;
    e.X2 = x2;
    e.Y2 = y2;
    e.Texto = texto;
    e.Comando = comando;
    e.Fonte = "Arial";
    e.Tamanho = 10;
    e.CorFundo = 16777215;
    e.FundoTransparente = -1;
    return e;
  };
  auto cheio = celula(1, 1, 1, 5, 2, "Saldo anterior");
  cheio.FundoTransparente = 0;
  cheio.CorFundo = 0xFF0000;
  GravarElemento(cheio);
  auto mascara = celula(1, 2, 1, 6, 2, {});
  mascara.Borda = -1;
  mascara.CorFundo = 0x00FFFF;
  GravarElemento(mascara);
  GravarElemento(celula(1, 1, 5, 10, 6, "Total do mês"));
  GravarElemento(celula(3, 1, 1, 8, 2, "Saldo transportado"));
  auto sobreTexto = celula(3, 1, 1, 8, 2, {});
  sobreTexto.Borda = -1;
  sobreTexto.CorFundo = 0x00FFFF;
  GravarElemento(sobreTexto);
  auto caixa = celula(2, 1, 1, 5, 3, "Conta corrente");
  caixa.Borda = -1;
  GravarElemento(caixa);
  auto inundar = celula(2, 1.5, 2.5, 1.5, 2.5, {}, "FLOOD");
  inundar.CorFundo = 0x00FF00;
  GravarElemento(inundar);
  FecharSpoolEscrita();

  QPrinter pr(QPrinter::HighResolution);
  pr.setOutputFormat(QPrinter::PdfFormat);
  pr.setOutputFileName(pasta.file("mascara.pdf"));
  pr.setResolution(300);
  {
    impressao::AlvoImpressora alvo(pr);
    impressao::ImprimirSpool(alvo, 1, 3, s, 0);
    EXPECT_EQ(alvo.folhas(), 3);
    EXPECT_EQ(alvo.recortesRaster(), 1);  // the mask over the text
  }
  EXPECT_LT(QFileInfo(pasta.file("mascara.pdf")).size(), 3 * 100 * 1024);
  const auto texto = textoPdf(pasta.file("mascara.pdf"));
  if (!texto) GTEST_SKIP() << "pdftotext is not installed";
  for (const char* t : {"Saldo anterior", "Total do mês", "Conta corrente", "Saldo transportado"})
    EXPECT_TRUE(texto->contains(QString::fromUtf8(t))) << t;
}

TEST(ImpressoraPdf, AFolderThatCannotBeWrittenIsSaidWithItsReason) {
  SemImpressora a;
  a.pasta.write(QStringLiteral("ficheiro"), "x");
  ASSERT_TRUE(impressao::DefinirPastaPDF(a.pasta.file(QStringLiteral("ficheiro/pdf"))).isEmpty());
  const QString spool = NomeFicheiroTemp();
  impressao::EscreverListagemExemplo(spool, 1);
  FecharSpoolEscrita();
  impressao::ImprimirSpoolImpressoraActual(spool, 1, 1);
  ASSERT_EQ(a.mensagens.texts().size(), 1);
  const QString m = a.mensagens.texts()[0];
  EXPECT_TRUE(m.startsWith(QStringLiteral("Não foi possível gravar a listagem"))) << m.toStdString();
  EXPECT_TRUE(m.contains(a.pasta.file(QStringLiteral("ficheiro/pdf/Associação Recreativa e Cultural da Vila ")))) << m.toStdString();
  EXPECT_EQ(a.mensagens.last().icon, plat::vbCritical);
}

TEST(ImpressoraPdf, FirstStartWritesThePdfFolderIntoTheSettings) {
  SemImpressora a;
  ASSERT_FALSE(a.pasta.exists(QString::fromLatin1(plat::kFicheiroDefinicoes)));
  impressao::FixarImpressoraActual();
  EXPECT_TRUE(a.mensagens.texts().isEmpty());
  const QString ini = QString::fromUtf8(a.pasta.read(QString::fromLatin1(plat::kFicheiroDefinicoes)));
  EXPECT_TRUE(ini.contains(QStringLiteral("[Impressao]"))) << ini.toStdString();
  EXPECT_TRUE(ini.contains(QStringLiteral("PastaPDF=") + a.pasta.desktopFolder())) << ini.toStdString();

  // A folder chosen later stays.
  ASSERT_TRUE(impressao::DefinirPastaPDF(a.pasta.file(QStringLiteral("pdf"))).isEmpty());
  impressao::FixarImpressoraActual();
  EXPECT_EQ(impressao::PastaPDF(), a.pasta.file(QStringLiteral("pdf")));
}

// A title as the start of a PDF's name: whatever would make a folder, a hidden file or an
// unreadable name goes.
TEST(ImpressoraPdf, TheFileNameOfATitleIsSafe) {
  const std::pair<QString, QString> casos[] = {
      {QStringLiteral("Diário de Movimentos"), QStringLiteral("Diário de Movimentos")},
      {QStringLiteral("F O L H A   D E   C A I X A"), QStringLiteral("F O L H A D E C A I X A")},
      {QStringLiteral("Movimentos de 01/01/2024 a 31/12/2024"), QStringLiteral("Movimentos de 01 01 2024 a 31 12 2024")},
      {QStringLiteral("../../etc/passwd"), QStringLiteral("etc passwd")},
      {QStringLiteral("a\\b\tc\nd\r\x1b" "e"), QStringLiteral("a b c d e")},
      {QStringLiteral(".oculto"), QStringLiteral("oculto")},
      {QStringLiteral("  /  "), QStringLiteral("Listagem")},
      {QString(), QStringLiteral("Listagem")},
      {QString(200, u'x'), QString(80, u'x')},
  };
  for (const auto& [titulo, nome] : casos) EXPECT_EQ(impressao::NomeFicheiroDeTitulo(titulo), nome) << titulo.toStdString();
}

// Every entry of the PDF folder, hidden ones included.
QStringList tudoEm(const QString& pasta) {
  return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Outside a window's run whose close waits (none, or one ended early), a print yields
// nothing: its window could be closed under it.
TEST(ImpressoraPdf, APrintOutsideAWindowsRunDoesNotYield) {
  for (const bool corrida : {false, true}) {
    SCOPED_TRACE(corrida ? "a run ended early" : "no run");
    SemImpressora a;
    CederSempre ceder(corrida);
    ceder.janelaOcupada = false;
    const QString spool = NomeFicheiroTemp();
    impressao::EscreverListagemExemplo(spool, 2);
    FecharSpoolEscrita();
    int vezes = 0;
    QTimer t;
    t.setInterval(0);
    QObject::connect(&t, &QTimer::timeout, [&] { ++vezes; });
    t.start();
    impressao::ImprimirSpoolImpressoraActual(spool, 1, 2);
    t.stop();
    EXPECT_EQ(vezes, 0);
    EXPECT_EQ(a.pdfs().size(), 1);
  }
}

// While it runs the print lets events through and shows its progress; its PDF is written
// under a hidden name and takes its own once complete.
TEST(ImpressoraPdf, APrintYieldsAsItGoesAndNamesItsFileOnlyWhenComplete) {
  SemImpressora a;
  CederSempre ceder;
  const QString spool = NomeFicheiroTemp();
  impressao::EscreverListagemExemplo(spool, 3);
  FecharSpoolEscrita();
  int vezes = 0;
  bool emCurso = true;
  QStringList aMeio;  // the folder when the bar is half full
  QTimer t;
  t.setInterval(0);
  QObject::connect(&t, &QTimer::timeout, [&] {
    ++vezes;
    emCurso = emCurso && impressao::ImpressaoEmCurso();
    if (aMeio.isEmpty() && ceder.bloco >= 11) aMeio = tudoEm(a.pasta.desktopFolder());
  });
  t.start();
  impressao::ImprimirSpoolImpressoraActual(spool, 1, 3);
  t.stop();
  EXPECT_GT(vezes, 10);
  EXPECT_TRUE(emCurso);
  EXPECT_FALSE(impressao::ImpressaoEmCurso());
  ASSERT_EQ(aMeio.size(), 1);
  EXPECT_TRUE(aMeio[0].startsWith(u'.') && aMeio[0].endsWith(QLatin1String(".pdf.parcial"))) << aMeio[0].toStdString();
  const QStringList pdfs = a.pdfs();
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_EQ(tudoEm(a.pasta.desktopFolder()), QStringList{QFileInfo(pdfs[0]).fileName()});
  EXPECT_EQ(aMeio[0], QStringLiteral(".") + QFileInfo(pdfs[0]).fileName() + QStringLiteral(".parcial"));
  EXPECT_TRUE(impressao::PdfCompleto(pdfs[0]));
  ASSERT_EQ(a.mensagens.texts().size(), 1);
  EXPECT_TRUE(a.mensagens.texts()[0].contains(pdfs[0]));
}

// Stopped halfway, by Esc or by the program, a print to a file leaves no file at all and
// says nothing; its spool goes as after any print.
TEST(ImpressoraPdf, AStoppedPrintLeavesNoFile) {
  for (const bool tecla : {true, false}) {
    SCOPED_TRACE(tecla ? "Esc" : "PararImpressao");
    SemImpressora a;
    CederSempre ceder;
    JanelaComFoco janela;
    const QString spool = NomeFicheiroTemp();
    impressao::EscreverListagemExemplo(spool, 3);
    FecharSpoolEscrita();
    // A page or more written.
    const QStringList aMeio = imprimirEParar(spool, 3, tecla, [&] { return ceder.bloco >= 11; },
                                             [&] { return tudoEm(a.pasta.desktopFolder()); });
    EXPECT_EQ(aMeio.size(), 1);
    EXPECT_LT(ceder.bloco, 21);  // it stopped before its end
    EXPECT_EQ(tudoEm(a.pasta.desktopFolder()), QStringList());
    EXPECT_TRUE(a.mensagens.texts().isEmpty()) << a.mensagens.texts().join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(spool));
    EXPECT_FALSE(impressao::ImpressaoEmCurso());
  }
  // With no print under way, a stop asked is forgotten: the next print goes to its end.
  SemImpressora a;
  impressao::PararImpressao();
  const QString spool = NomeFicheiroTemp();
  impressao::EscreverListagemExemplo(spool, 1);
  FecharSpoolEscrita();
  impressao::ImprimirSpoolImpressoraActual(spool, 1, 1);
  EXPECT_EQ(a.pdfs().size(), 1);
}

}  // namespace impressorapdf_test
