// The payment letter: its settings file (round trip, bounds, damage, failed save), the
// settings panel, and the printed letter read back from the spool.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QtEndian>

#include <cmath>

#include "controls/botao/botao.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/format.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/spoolreader.h"
#include "terceiros/cartapagamento.h"
#include "terceiros/ficheiros/defcarta.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "terceiros/painelcarta.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace carta_test {

using impressao::ElementoComTexto;
using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;

using namespace terceiros;
using namespace calvtest;

const QString kFicheiro = QString::fromLatin1(kFicheiroCartaReceber);
constexpr const char* kCabecalho = "Clube da Ribeira";

QByteArray registoTexto(qint16 tag, qint16 valor, const QByteArray& texto = {}) {
  QByteArray r(kRegistoDefCarta, '\0');
  qToLittleEndian<qint16>(tag, r.data());
  qToLittleEndian<qint16>(valor, r.data() + 2);
  r.replace(4, std::min<qsizetype>(texto.size(), kRegistoDefCarta - 4), texto.left(kRegistoDefCarta - 4));
  return r;
}

DefCarta exemplo() {
  DefCarta d;
  d.cabecalho = false;
  d.local = QStringLiteral("Vila Nova");
  d.assunto = QStringLiteral("Assunto: Envio de Pagamento");
  d.corpo = {QStringLiteral("  Junto enviamos"), QString(), QStringLiteral("   ")};
  d.fecho = {QStringLiteral("Cumprimentos,"), QString(), QStringLiteral("Atentamente"), QStringLiteral("O tesoureiro")};
  return d;
}

void iguais(const DefCarta& a, const DefCarta& b) {
  EXPECT_EQ(a.cabecalho, b.cabecalho);
  EXPECT_EQ(a.local, b.local);
  EXPECT_EQ(a.assunto, b.assunto);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(a.corpo[i], b.corpo[i]);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(a.fecho[i], b.fecho[i]);
}

// ---- the settings file ----------------------------------------------------------------

TEST(DefCarta, BuiltInTextsWhenNoFile) {
  TempProgramFolder pasta;
  const DefCarta p = DefCartaPredefinida();
  EXPECT_TRUE(p.cabecalho);
  EXPECT_EQ(p.local, QStringLiteral("Ribeira de Baixo"));
  EXPECT_EQ(p.assunto, QStringLiteral("Assunto: Pedido de Liquidação"));
  EXPECT_EQ(p.corpo[0],
            QStringLiteral("     Vimos por este meio, solicitar a V.Exa(s) a Liquidação dos documentos abaixo "));
  EXPECT_EQ(p.corpo[1], QStringLiteral("discriminados:"));
  EXPECT_EQ(p.corpo[2], QString());
  EXPECT_EQ(p.fecho[3], QStringLiteral("A direcção"));
  DefCarta d = p;
  EXPECT_EQ(LerDefCarta(kFicheiro, d), QString());
  iguais(d, p);
  EXPECT_FALSE(pasta.exists(kFicheiro));
}

// Ten whole records; an empty text is tag 8 with length 0; texts of 124 characters fit.
TEST(DefCarta, RoundTrip) {
  TempProgramFolder pasta;
  DefCarta d = exemplo();
  d.fecho[3] = QString(124, QLatin1Char('x'));
  ASSERT_EQ(GravarDefCarta(kFicheiro, d), QString());
  const QByteArray b = pasta.read(kFicheiro);
  ASSERT_EQ(b.size(), 10 * kRegistoDefCarta);
  EXPECT_EQ(b.left(4), registoTexto(2, 0).left(4));
  const QByteArray vazio = b.mid(4 * kRegistoDefCarta, kRegistoDefCarta);  // record 5: the empty body line
  EXPECT_EQ(vazio, registoTexto(8, 0));
  EXPECT_EQ(b.mid(2 * kRegistoDefCarta, 4), registoTexto(8, 27).left(4));  // "Assunto: Envio de Pagamento"
  DefCarta lido = DefCartaPredefinida();
  EXPECT_EQ(LerDefCarta(kFicheiro, lido), QString());
  iguais(lido, d);
}

// A 125th character has no room: the save names the field, and the old file stays.
TEST(DefCarta, TextOver124IsRefused) {
  TempProgramFolder pasta;
  ASSERT_EQ(GravarDefCarta(kFicheiro, exemplo()), QString());
  const QByteArray antes = pasta.read(kFicheiro);
  DefCarta d = exemplo();
  d.corpo[2] = QString(125, QLatin1Char('y'));
  const QString erro = GravarDefCarta(kFicheiro, d);
  EXPECT_TRUE(erro.contains(QStringLiteral("3ª linha do texto"))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(kFicheiro));
  EXPECT_EQ(pasta.read(kFicheiro), antes);
}

// Damaged records: a length past the record reads 124 bytes, a negative one reads empty,
// an unknown tag reads empty, a short file leaves the records after it empty, a record 1
// that is no integer leaves the box unticked.
TEST(DefCarta, DamagedRecords) {
  TempProgramFolder pasta;
  QByteArray b = registoTexto(8, 1);                                       // 1: not an integer
  b += registoTexto(8, 3000, QByteArray(124, 'a') + "bbbb");              // 2: length past the record
  b += registoTexto(7, 5, "abcde");                                        // 3: unknown tag
  b += registoTexto(8, -4, "abcd");                                        // 4: negative length
  b += registoTexto(8, 3, "ok!");                                          // 5
  b += registoTexto(0, 0);                                                 // 6: never written
  b += registoTexto(2, 42);                                                // 7: an integer as text
  b += QByteArray("\x08\x00\x10\x00" "ab", 6);                             // 8: cut short
  pasta.write(kFicheiro, b);
  DefCarta d = DefCartaPredefinida();
  EXPECT_EQ(LerDefCarta(kFicheiro, d), QString());
  EXPECT_FALSE(d.cabecalho);
  EXPECT_EQ(d.local, QString(124, QLatin1Char('a')));
  EXPECT_EQ(d.assunto, QString());
  EXPECT_EQ(d.corpo[0], QString());
  EXPECT_EQ(d.corpo[1], QStringLiteral("ok!"));
  EXPECT_EQ(d.corpo[2], QString());
  EXPECT_EQ(d.fecho[0], QStringLiteral("42"));
  EXPECT_EQ(d.fecho[1], QStringLiteral("ab"));
  EXPECT_EQ(d.fecho[2], QString());
  EXPECT_EQ(d.fecho[3], QString());
}

// A file that cannot be replaced: the reason names it, nothing is written.
TEST(DefCarta, FailedSaveIsReported) {
  TempProgramFolder pasta;
  ASSERT_TRUE(QDir(pasta.path()).mkdir(kFicheiro));
  const QString erro = GravarDefCarta(kFicheiro, exemplo());
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_TRUE(erro.contains(kFicheiro)) << erro.toStdString();
}

// ---- the panel ------------------------------------------------------------------------

TEST(PainelCarta, LoadSaveAndShow) {
  for (const bool pagar : {false, true}) {
    SCOPED_TRACE(pagar);
    TempProgramFolder pasta;
    MessageRecorder rec;
    const QString ficheiro = QString::fromLatin1(pagar ? kFicheiroCartaPagar : kFicheiroCartaReceber);
    QWidget janela;
    janela.resize(900, 700);
    PainelCarta p(janela, pagar);
    p.LerDefinicoes();
    EXPECT_EQ(p.Nimbreluro2->Caption(), pagar ? QStringLiteral("Definições da carta de Envio de Pagamento")
                                              : QStringLiteral("Definições do Pedido de Liquidação"));
    iguais(p.Definicoes(), DefCartaPredefinida());
    EXPECT_FALSE(p.Txt5->isEnabled());
    EXPECT_EQ(p.Txt5->Texto(), QStringLiteral("Exmº(s) Sr(s)"));
    EXPECT_EQ(p.Txt6->MaxLength(), kMaximoTextoCarta);

    p.Mostrar(nullptr);
    EXPECT_TRUE(p.FR4->isVisible() || !janela.isVisible());
    p.Check1->setChecked(false);
    p.Txt4->setTexto(QStringLiteral("Assunto: outro"));
    p.Txt8->setTexto(QString(130, QLatin1Char('z')));  // typing stops at 124
    EXPECT_EQ(p.Txt8->Texto().size(), kMaximoTextoCarta);
    p.Botao11_Click();
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(p.Botao11->Caption(), QStringLiteral("Gravado"));
    EXPECT_FALSE(p.Botao11->isEnabled());
    p.Botao10_Click();
    EXPECT_FALSE(p.FR4->isVisible());
    p.Mostrar(nullptr);
    EXPECT_EQ(p.Botao11->isEnabled(), pagar);
    EXPECT_EQ(p.Botao11->Caption(), pagar ? QStringLiteral("Gravar") : QStringLiteral("Gravado"));

    QWidget outra;
    PainelCarta q(outra, pagar);
    q.LerDefinicoes();
    iguais(q.Definicoes(), p.Definicoes());
    EXPECT_TRUE(pasta.exists(ficheiro));
  }
}

// A save that fails tells the file and keeps "Gravar".
TEST(PainelCarta, FailedSaveKeepsGravar) {
  TempProgramFolder pasta;
  MessageRecorder rec;
  ASSERT_TRUE(QDir(pasta.path()).mkdir(kFicheiro));
  QWidget janela;
  PainelCarta p(janela, false);
  p.Botao11_Click();
  ASSERT_EQ(rec.texts().size(), 1);
  EXPECT_TRUE(rec.texts()[0].contains(kFicheiro));
  EXPECT_EQ(p.Botao11->Caption(), QStringLiteral("Gravar"));
  EXPECT_TRUE(p.Botao11->isEnabled());
}

TEST(PainelCarta, TextsFit) {
  TempProgramFolder pasta;
  for (const bool pagar : {false, true}) {
    QWidget janela;
    janela.setObjectName(QStringLiteral("janela"));
    PainelCarta p(janela, pagar);
    p.LerDefinicoes();
    janela.resize(p.FR4->size());
    janela.show();
    p.Mostrar(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(TextosCortados(p.FR4), QStringList());
    const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
    if (!dir.isEmpty())
      p.FR4->grab().save(QDir(dir).filePath(pagar ? QStringLiteral("fr4_pagar.png") : QStringLiteral("fr4.png")));
  }
}

// ---- the printed letter ---------------------------------------------------------------

// Colours 1..7 numbered as themselves, the listing header with one text, entity 1.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Pasta() {
    impressao::RegCorListagem c{1, 2, 3, 4, 5, 6, 7, QString()};
    pasta.write(QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(c));
    impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
    pasta.write(QStringLiteral("poccab.inf"), impressao::kRegItemCabecalho.encode(t));
    RegRecEnt e;
    e.Prefixo = QStringLiteral("Exmº Sr.");
    e.Nome = QStringLiteral("Ana Silva");
    e.Morada1 = QStringLiteral("Rua Direita, 5");
    e.Localidade = QStringLiteral("Ribeira");
    pasta.write(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.encode(e));
  }
};

CartaDocumentos carta(int linhas, int corpo, bool pagar = false) {
  CartaDocumentos c;
  c.pagar = pagar;
  c.entidade = 1;
  c.textos = DefCartaPredefinida();
  c.textos.corpo = {QString(), QString(), QString()};
  for (int i = 0; i < corpo; ++i) c.textos.corpo[size_t(i)] = QStringLiteral("Linha %1").arg(i + 1);
  for (int i = 1; i <= linhas; ++i)
    c.linhas.push_back({QString::number(i), QStringLiteral("05-03-2024"), QStringLiteral("Factura"),
                        QStringLiteral("F%1").arg(i), QStringLiteral("1.000,50"), QStringLiteral("0,00"),
                        QStringLiteral("%1,00").arg(i), QStringLiteral("04-04-2024"), QString::number(i),
                        QStringLiteral("102"), QStringLiteral("30"), QStringLiteral("72"),
                        QStringLiteral("%1,00").arg(i)});
  for (int i = 1; i <= linhas; ++i) c.valores.push_back({1000.5, 0, double(i), double(i)});
  return c;
}

// Rows (cells of "Data") of a page, by their top.
std::vector<double> linhasDaPagina(const IndiceSpool& s, qint16 p) {
  std::vector<double> y;
  for (const RegElementoImpressao& e : s.elementosDaPagina(p))
    if (e.Texto == QStringLiteral("05-03-2024")) y.push_back(e.Y1);
  return y;
}

// Body lines move the listing: titles at 9.8, 10.3, 11.3 and 33, 32, 30 rows on page 1;
// later pages take 49 from 2.5 cm; a page filled by the last row is followed by one with
// the titles, the closing lines and the page number only.
TEST(CartaPagamento, RowsPerPage) {
  Pasta p;
  const struct {
    int corpo, linhas;
    double titulos;
    std::vector<int> porPagina;
  } casos[] = {{0, 0, 9.8, {0}},      {0, 33, 9.8, {33, 0}},          {1, 32, 10.3, {32, 0}},
               {3, 30, 11.3, {30, 0}}, {3, 31, 11.3, {30, 1}},         {0, 82, 9.8, {33, 49, 0}},
               {1, 40, 10.3, {32, 8}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.corpo << " " << k.linhas);
    int avisos = 0;
    const ResultadoListagem r = EscreverCarta(carta(k.linhas, k.corpo), [&](int f, int n) {
      EXPECT_EQ(f, ++avisos);
      EXPECT_EQ(n, k.linhas);
    });
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(avisos, k.linhas);
    const qint16 paginas = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    for (qint16 pg = 1; pg <= paginas; ++pg) {
      SCOPED_TRACE(pg);
      const std::vector<RegElementoImpressao> els = s.elementosDaPagina(pg);
      const double topo = pg == 1 ? k.titulos : 2.0;
      const auto t = ElementoComTexto(els, QStringLiteral("Valor Doc."));
      ASSERT_TRUE(t);
      EXPECT_NEAR(t->Y1, topo, 1e-9);
      const std::vector<double> y = linhasDaPagina(s, pg);
      ASSERT_EQ(int(y.size()), k.porPagina[size_t(pg - 1)]);
      for (size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(y[i], topo + 0.5 + 0.5 * double(i), 1e-9);
      if (!y.empty()) {
        EXPECT_LE(y.back() + 0.5, 27.0 + 1e-9);
      }
      const auto num = ElementoComTexto(els, QStringLiteral("Página Nº %1 de %2").arg(pg).arg(paginas));
      ASSERT_TRUE(num);
      EXPECT_NEAR(num->Y1, 27.2, 1e-9);
      // The closing lines on the last page only, one empty row below the last row.
      const auto fecho = ElementoComTexto(els, QStringLiteral("Sem outro assunto de momento,"));
      EXPECT_EQ(bool(fecho), pg == paginas);
      if (fecho) {
        EXPECT_NEAR(fecho->Y1, (y.empty() ? topo + 0.5 : y.back() + 0.5) + 0.5, 1e-9);
      }
    }
  }
}

// The letter's elements on page 1, in order: the addressee block, place and date, subject,
// salutation, the body lines at fixed places (a blank one printed, an empty one not).
TEST(CartaPagamento, LetterElements) {
  Pasta p;
  CartaDocumentos c = carta(1, 0);
  c.textos.corpo = {QString(), QStringLiteral("Segunda"), QStringLiteral("  ")};
  const ResultadoListagem r = EscreverCarta(c);
  ASSERT_TRUE(r.ok);
  const IndiceSpool s = IndiceSpool::ler(r.spool);
  const std::vector<RegElementoImpressao> els = s.elementosDaPagina(1);
  const QStringList t = s.textosDaPagina(1);
  const qsizetype nome = t.indexOf(QStringLiteral("Ana Silva"));
  const qsizetype local = t.indexOf(QStringLiteral("Ribeira de Baixo 15-06-2024"));
  const qsizetype assunto = t.indexOf(QStringLiteral("Assunto: Pedido de Liquidação"));
  const qsizetype segunda = t.indexOf(QStringLiteral("Segunda"));
  ASSERT_GE(nome, 0);
  EXPECT_LT(nome, local);
  EXPECT_LT(local, assunto);
  EXPECT_EQ(t.count(QStringLiteral("Exmº Sr.")), 2);  // address window and salutation
  EXPECT_LT(assunto, segunda);
  EXPECT_NEAR(els[size_t(segunda)].Y1, 10.0, 1e-9);
  EXPECT_NEAR(els[size_t(segunda)].X2, 19.0, 1e-9);
  // The blank third line is printed: an element at its place.
  int terceira = 0;
  for (const RegElementoImpressao& e : els)
    if (e.X1 == 1.0 && std::abs(e.Y1 - 10.5) < 1e-9 && e.Tamanho == 10) ++terceira;
  EXPECT_EQ(terceira, 1);
  int primeira = 0;
  for (const RegElementoImpressao& e : els)
    if (e.X1 == 1.0 && std::abs(e.Y1 - 9.5) < 1e-9) ++primeira;
  EXPECT_EQ(primeira, 0);
  EXPECT_NEAR(ElementoComTexto(els, QStringLiteral("Valor Doc."))->Y1, 10.8, 1e-9);  // two lines counted
  // The first element is the address window, then the four white masks.
  EXPECT_NEAR(els[0].X1, 9.5, 1e-9);
  EXPECT_NEAR(els[0].Y2, 7.5, 1e-9);
  EXPECT_EQ(els[1].CorFundo, 16777215.0);
}

// Closing lines that would pass 27.2 cm go to a new page with the column titles; the
// last line alone decides (an empty fourth line lets the third stay).
TEST(CartaPagamento, ClosingLinesLowOnAPage) {
  Pasta p;
  const struct {
    int linhas;
    bool quartaVazia;
    qint16 paginas;
  } casos[] = {{26, false, 1}, {27, false, 2}, {28, true, 1}, {29, true, 2}, {32, false, 2}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linhas);
    CartaDocumentos c = carta(k.linhas, 0);
    if (k.quartaVazia) c.textos.fecho[3].clear();
    const ResultadoListagem r = EscreverCarta(c);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.paginas, k.paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    const std::vector<RegElementoImpressao> els = s.elementosDaPagina(k.paginas);
    double fundo = 0;
    for (const RegElementoImpressao& e : els)
      if (e.X1 == 10.0 && e.X2 == 20.0 && e.Tamanho == 10) fundo = std::max(fundo, e.Y2);
    EXPECT_LE(fundo, 27.2 + 1e-9);
    EXPECT_GT(fundo, 0);
    if (k.paginas == 2) {
      EXPECT_TRUE(linhasDaPagina(s, 2).empty());
      EXPECT_TRUE(ElementoComTexto(els, QStringLiteral("Valor Doc.")));
      EXPECT_NEAR(ElementoComTexto(els, QStringLiteral("Sem outro assunto de momento,"))->Y1, 3.0, 1e-9);
      EXPECT_TRUE(ElementoComTexto(s.elementosDaPagina(1), QStringLiteral("Página Nº 1 de 2")));
    }
  }
}

TEST(CartaPagamento, HeaderOnPageOneWhenTicked) {
  Pasta p;
  for (const bool cabecalho : {true, false}) {
    CartaDocumentos c = carta(40, 0);
    c.textos.cabecalho = cabecalho;
    const ResultadoListagem r = EscreverCarta(c);
    ASSERT_TRUE(r.ok);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    EXPECT_EQ(s.textosDaPagina(1).contains(QString::fromLatin1(kCabecalho)), cabecalho);
    EXPECT_FALSE(s.textosDaPagina(2).contains(QString::fromLatin1(kCabecalho)));
  }
}

// The payment letter: "Valor Doc." from the credit, sums negated, as currency, from the
// rows' amounts; an amount that is no number is left out, box and all; body lines to 20 cm.
TEST(CartaPagamento, PaymentLetterCurrencyCells) {
  Pasta p;
  CartaDocumentos c = carta(2, 1, true);
  c.linhas[0][5] = QStringLiteral("250,00");
  c.linhas[0][6] = QStringLiteral("-250,00");
  c.linhas[0][12] = QStringLiteral("-1.250,00");
  c.valores[0] = {0, 250, -250, -1250};
  c.linhas[1][5] = QString();
  c.linhas[1][12] = QStringLiteral("0,00");
  c.valores[1] = {0, std::nan(""), std::nan(""), 0};
  const ResultadoListagem r = EscreverCarta(c);
  ASSERT_TRUE(r.ok);
  const IndiceSpool s = IndiceSpool::ler(r.spool);
  const std::vector<RegElementoImpressao> els = s.elementosDaPagina(1);
  EXPECT_NEAR(ElementoComTexto(els, QStringLiteral("Linha 1"))->X2, 20.0, 1e-9);
  auto celulas = [&](double y) {
    std::vector<RegElementoImpressao> v;
    for (const RegElementoImpressao& e : els)
      if (std::abs(e.Y1 - y) < 1e-9 && e.Tamanho == 8 && e.Negrito == 0) v.push_back(e);
    return v;
  };
  const std::vector<RegElementoImpressao> a = celulas(10.8), b = celulas(11.3);
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(a[3].Texto, plat::FormatCurrency(250));
  EXPECT_EQ(a[4].Texto, plat::FormatCurrency(250));
  EXPECT_EQ(a[8].Texto, plat::FormatCurrency(1250));
  EXPECT_EQ(a[3].Alinhamento, 1.0f);
  ASSERT_EQ(b.size(), 7u);  // no "Valor Doc." and no "Soma"
  EXPECT_NEAR(b[3].X1, 14.5, 1e-9);
  EXPECT_EQ(b[6].Texto, plat::FormatCurrency(0));
}

// Three pages: every page numbered, right-aligned at the foot; the spool as PNG when asked.
TEST(CartaPagamento, ThreePagesNumbered) {
  Pasta p;
  // Colours as a treasurer would have them, for the picture.
  impressao::RegCorListagem cores{16777215, 8388608, 0, 16777215, 8421504, 0, 0, QString()};
  p.pasta.write(QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(cores));
  const ResultadoListagem r = EscreverCarta(carta(90, 2));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.paginas, 3);
  const IndiceSpool s = IndiceSpool::ler(r.spool);
  for (qint16 pg = 1; pg <= 3; ++pg) {
    const auto e = ElementoComTexto(s.elementosDaPagina(pg), QStringLiteral("Página Nº %1 de 3").arg(pg));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Alinhamento, 1.0f);
    EXPECT_NEAR(e->X1, 10.0, 1e-9);
  }
  const QString dir = qEnvironmentVariable("CALV_SPOOL_DIR");
  if (!dir.isEmpty()) QFile::copy(r.spool, QDir(dir).filePath(QStringLiteral("carta.spl")));
}

}  // namespace carta_test
