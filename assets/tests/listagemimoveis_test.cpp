// The asset listings read back from their spool: pages and page lines under both break
// rules, the carried and final sums, the columns and their looks, the year texts, a full
// disk; and page 1 of a full listing drawn, every text inside its box (kept as a picture
// in CALV_PNG_DIR when it is set).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "printing/envio.h"
#include "assets/listagemimoveis.h"
#include "platform/fonts.h"
#include "platform/format.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "printing/alvoimagem.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/renderizador.h"
#include "printing/spool.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/alvomedido.h"
#include "platform/errosistema.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace listagemimoveis_test {

using impressao::ElementoComTexto;
using impressao::IndiceSpool;
using impressao::RegElementoImpressao;
using impressao::ResultadoListagem;

using namespace imobilizado;
using namespace calvtest;

constexpr const char* kCabecalho = "Clube da Ribeira";

// The listings' header block and, unless the default colours are asked for, colours
// 1..7 all told apart (the sixth unused).
void prepararPasta(const TempProgramFolder& pasta, bool coresDistintas = true) {
  impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
  pasta.write(QString::fromLatin1(impressao::kCabecalhoListagens), impressao::kRegItemCabecalho.encode(t));
  if (!coresDistintas) return;
  impressao::RegCorListagem c;
  c.CorTextoColunas = 1;
  c.CorFundoColunas = 2;
  c.CorTextoDados = 3;
  c.CorFundoDados = 4;
  c.CorBordaDados = 5;
  c.CorBordaColunas = 6;
  c.CorTextoTitulo = 7;
  pasta.write(QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(c));
}

QString valor(double v) { return plat::Format(v, QStringLiteral("###,##0.00")); }

bool adquiridos(ListagemImoveis t) { return t == ListagemImoveis::Adquiridos; }
bool completa(ListagemImoveis t) {
  return t == ListagemImoveis::EmUsoCompleta || t == ListagemImoveis::AbatidosCompleta || adquiridos(t);
}
bool quebraDepois(ListagemImoveis t) {
  return t == ListagemImoveis::EmUsoCompleta || t == ListagemImoveis::EmUsoSimples || adquiridos(t);
}

// Row i (from 1): code "#i", purchase 10.5 i, depreciation i, current value 9.5 i, in the
// grid columns of its window.
QStringList linha(ListagemImoveis t, int i, const QString& vida = QStringLiteral("5"),
                  const QString& idade = QStringLiteral("2"), const QString& descricao = {}) {
  const QString codigo = QStringLiteral("#%1").arg(i);
  const QString desc = descricao.isEmpty() ? QStringLiteral("Bem %1").arg(i) : descricao;
  if (adquiridos(t))
    return {codigo, desc, "01-02-2020", vida, valor(10.5 * i), valor(9.5 * i), "0,00", idade, valor(i)};
  return {codigo, "1", desc, valor(10.5 * i), "01-02-2020", vida, valor(10.5 * i), valor(9.5 * i), "0,00",
          idade, valor(i), "01-02-2020"};
}

std::vector<QStringList> linhas(ListagemImoveis t, int n) {
  std::vector<QStringList> out;
  for (int i = 1; i <= n; ++i) out.push_back(linha(t, i));
  return out;
}

// Beside row i the amounts its window keeps: purchase 10.5 i, depreciation i, current 9.5 i;
// and the years of its life and age cells.
SomasImovel valoresLinha(int i, int vida = 5, int idade = 2) { return {{10.5 * i, double(i), 9.5 * i}, {vida, idade}}; }
std::vector<SomasImovel> valores(int n) {
  std::vector<SomasImovel> out;
  for (int i = 1; i <= n; ++i) out.push_back(valoresLinha(i));
  return out;
}

// The sums of rows 1..k as printed: purchase, depreciation, current value.
QStringList somas(int k) {
  const double s = k * (k + 1) / 2.0;
  return {plat::FormatCurrency(10.5 * s), plat::FormatCurrency(s), plat::FormatCurrency(9.5 * s)};
}

const char* nome(ListagemImoveis t) {
  switch (t) {
    case ListagemImoveis::EmUsoCompleta: return "em uso, completa";
    case ListagemImoveis::EmUsoSimples: return "em uso, simples";
    case ListagemImoveis::AbatidosCompleta: return "abatidos, completa";
    case ListagemImoveis::AbatidosSimples: return "abatidos, simples";
    case ListagemImoveis::Adquiridos: return "adquiridos";
  }
  return "";
}

void caixa(const RegElementoImpressao& e, double x1, double x2, double y1, double y2) {
  EXPECT_NEAR(e.X1, x1, 1e-9) << e.Texto.toStdString();
  EXPECT_NEAR(e.X2, x2, 1e-9) << e.Texto.toStdString();
  EXPECT_NEAR(e.Y1, y1, 1e-9) << e.Texto.toStdString();
  EXPECT_NEAR(e.Y2, y2, 1e-9) << e.Texto.toStdString();
}

// Colours (text, fill, border), border and transparency of an element.
void aspecto(const RegElementoImpressao& e, double texto, double fundo, double borda, bool caixa, bool preenchido) {
  const std::string t = e.Texto.toStdString();
  EXPECT_EQ(e.CorTexto, texto) << t;
  EXPECT_EQ(e.CorFundo, fundo) << t;
  EXPECT_EQ(e.CorBorda, borda) << t;
  EXPECT_EQ(e.Borda, caixa ? -1 : 0) << t;
  EXPECT_EQ(e.FundoTransparente, preenchido ? 0 : -1) << t;
  EXPECT_EQ(e.Fonte, QStringLiteral("Arial")) << t;
  EXPECT_EQ(e.Italico, 0) << t;
  EXPECT_EQ(e.Sublinhado, 0) << t;
  EXPECT_TRUE(e.Comando.trimmed().isEmpty()) << t;
}

// Under both break rules: the pages and the rows on each, the page count against the
// count of its rule, where the closing lines stand and the sums they carry.
TEST(ListagemImoveis, PagesClosingLinesAndSums) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const struct {
    ListagemImoveis tipo;
    int linhas;
    std::vector<int> porPagina;
  } casos[] = {
      {ListagemImoveis::EmUsoCompleta, 0, {0}},       {ListagemImoveis::EmUsoCompleta, 39, {39}},
      {ListagemImoveis::EmUsoCompleta, 40, {40, 0}},  {ListagemImoveis::EmUsoCompleta, 41, {40, 1}},
      {ListagemImoveis::EmUsoCompleta, 80, {40, 40, 0}},
      {ListagemImoveis::Adquiridos, 0, {0}},          {ListagemImoveis::Adquiridos, 39, {39}},
      {ListagemImoveis::Adquiridos, 40, {40, 0}},     {ListagemImoveis::Adquiridos, 41, {40, 1}},
      {ListagemImoveis::AbatidosCompleta, 0, {0}},    {ListagemImoveis::AbatidosCompleta, 39, {39}},
      {ListagemImoveis::AbatidosCompleta, 40, {40}},  {ListagemImoveis::AbatidosCompleta, 41, {40, 1}},
      {ListagemImoveis::AbatidosCompleta, 80, {40, 40}},
      {ListagemImoveis::EmUsoSimples, 0, {0}},        {ListagemImoveis::EmUsoSimples, 40, {40, 0}},
      {ListagemImoveis::EmUsoSimples, 41, {40, 1}},   {ListagemImoveis::AbatidosSimples, 40, {40}},
      {ListagemImoveis::AbatidosSimples, 41, {40, 1}},
  };
  const QString titulo = QStringLiteral("Relação de Imóveis Existentes em 15-06-2024");
  for (const auto& k : casos) {
    SCOPED_TRACE(nome(k.tipo));
    SCOPED_TRACE(k.linhas);
    const ResultadoListagem r = ImprimirListagemImoveis(k.tipo, titulo, linhas(k.tipo, k.linhas), valores(k.linhas));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const qint16 paginas = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, paginas);
    EXPECT_EQ(r.listaPaginas.size(), paginas);
    // The count of each rule: the rows with the grid's title row, or the rows alone.
    EXPECT_EQ(paginas, quebraDepois(k.tipo) ? impressao::NumeroPaginas(qint16(k.linhas + 1), 40)
                                            : std::max<qint16>(1, impressao::NumeroPaginas(qint16(k.linhas), 40)));
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    int numero = 0;
    for (qint16 p = 1; p <= paginas; ++p) {
      SCOPED_TRACE(p);
      const auto els = s.elementosDaPagina(p);
      const QStringList t = s.textosDaPagina(p);
      EXPECT_TRUE(t.contains(QString::fromLatin1(kCabecalho)));
      ASSERT_TRUE(ElementoComTexto(els, titulo));
      const int n = k.porPagina[size_t(p - 1)];
      int naPagina = 0;
      for (const RegElementoImpressao& e : els)
        if (e.Texto.startsWith(u'#')) {
          EXPECT_EQ(e.Texto, QStringLiteral("#%1").arg(++numero));
          EXPECT_NEAR(e.Y1, 5.7 + 0.5 * naPagina, 1e-9);
          EXPECT_NEAR(e.Y2, 6.2 + 0.5 * naPagina, 1e-9);
          ++naPagina;
        }
      EXPECT_EQ(naPagina, n);

      const bool ultima = p == paginas;
      const auto pagina = ElementoComTexto(els, QStringLiteral("Página Nº %1 de %2").arg(p).arg(paginas));
      ASSERT_TRUE(pagina);
      const bool esquerda = ultima && !completa(k.tipo);
      caixa(*pagina, esquerda ? 0 : 10, esquerda ? 10 : 20, 6.4 + 0.5 * n, 6.9 + 0.5 * n);
      EXPECT_EQ(pagina->Alinhamento, 1);

      const auto transportar = ElementoComTexto(els, QStringLiteral("A transportar"));
      const auto totais = ElementoComTexto(els, QStringLiteral("Totais"));
      if (!completa(k.tipo)) {
        EXPECT_FALSE(transportar);
        EXPECT_FALSE(totais);
        continue;
      }
      EXPECT_EQ(bool(transportar), !ultima);
      EXPECT_EQ(bool(totais), ultima);
      const auto rotulo = ultima ? totais : transportar;
      ASSERT_TRUE(rotulo);
      caixa(*rotulo, 10, 14, 5.8 + 0.5 * n, 6.3 + 0.5 * n);
      EXPECT_EQ(rotulo->Alinhamento, 1);
      // The sums of every row so far, right after the label, each in its column.
      const QStringList esperadas = somas(numero);
      const double x[] = {14, 16, 18, 20};
      auto e = std::find_if(els.begin(), els.end(), [&](const auto& a) { return a.Texto == rotulo->Texto; });
      for (int c = 0; c < 3; ++c) {
        ASSERT_TRUE(++e != els.end());
        EXPECT_EQ(e->Texto, esperadas[c]);
        caixa(*e, x[c], x[c + 1], 5.8 + 0.5 * n, 6.3 + 0.5 * n);
        EXPECT_EQ(e->Alinhamento, 1);
      }
    }
    EXPECT_EQ(numero, k.linhas);
  }
  // The sums are currency texts: 40 rows carry 8.610,00 € of purchases.
  EXPECT_EQ(somas(40)[0], QString::fromUtf8("8.610,00 €"));
  EXPECT_EQ(somas(0)[1], QString::fromUtf8("0,00 €"));
}

// The page head and a row of each form: titles (two-line ones as an empty box under two
// bare lines), cells in their columns and alignments, in the colours of the file.
TEST(ListagemImoveis, ColumnsTitlesAndLooks) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  struct Col {
    const char* titulo;  // "a\nb" for two lines
    double x1, x2;
    QString celula;      // the printed text of row 1
    float alinhamento;
  };
  const QString data = QStringLiteral("01-02-2020");
  const std::vector<Col> cheia = {
      {"Cód.", 0.3, 1.5, "#1", 2},          {"Quant.", 1.5, 2.7, "1", 2},
      {"Descrição", 2.7, 7.5, "Bem 1", 0},  {"Valor Un.", 7.5, 9.0, "10,50", 1},
      {"Data\nAquisição", 9, 11, data, 1},  {"Duração", 11, 12.5, "5 anos", 2},
      {"Idade", 12.5, 14, "2 anos", 2},     {"Valor\nCompra", 14, 16, "10,50", 1},
      {"Desvalorização", 16, 18, "1,00", 1}, {"Valor\nActual", 18, 20, "9,50", 1}};
  const std::vector<Col> simples = {
      {"Cód.", 0.3, 1.5, "#1", 2}, {"Quant.", 1.5, 2.7, "1", 2}, {"Descrição", 2.7, 10, "Bem 1", 0}};
  const std::vector<Col> adquiridosCols = {
      {"Cód.", 0.3, 2, "#1", 2},           {"Descrição", 2, 9, "Bem 1", 0},
      {"Data\nAquisição", 9, 11, data, 2}, {"Duração", 11, 12.5, "5 anos", 2},
      {"Idade", 12.5, 14, "2 anos", 2},    {"Preço\nCompra", 14, 16, "10,50", 1},
      {"Desvalorização", 16, 18, "1,00", 1}, {"Valor\nActual", 18, 20, "9,50", 1}};
  const struct {
    ListagemImoveis tipo;
    const std::vector<Col>& colunas;
  } casos[] = {{ListagemImoveis::EmUsoCompleta, cheia},
               {ListagemImoveis::AbatidosCompleta, cheia},
               {ListagemImoveis::Adquiridos, adquiridosCols},
               {ListagemImoveis::EmUsoSimples, simples},
               {ListagemImoveis::AbatidosSimples, simples}};
  const QString titulo = QString::fromUtf8("Relação de imóveis existentes -  Sala");
  for (const auto& k : casos) {
    SCOPED_TRACE(nome(k.tipo));
    const ResultadoListagem r = ImprimirListagemImoveis(k.tipo, titulo, linhas(k.tipo, 1), valores(1));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
    // Past the header block, in writing order.
    auto it = std::find_if(els.begin(), els.end(), [&](const auto& e) { return e.Texto == titulo; });
    ASSERT_NE(it, els.end());
    const bool grande = completa(k.tipo);
    caixa(*it, 0.3, grande ? 20 : 10, 4, 5);
    EXPECT_EQ(it->Tamanho, grande ? 14 : 10);
    EXPECT_EQ(it->Negrito, -1);
    EXPECT_EQ(it->Alinhamento, 2);
    aspecto(*it, 7, 16777215, 16777215, false, false);
    ++it;
    for (const Col& c : k.colunas) {
      const QStringList partes = QString::fromUtf8(c.titulo).split(u'\n');
      SCOPED_TRACE(c.titulo);
      ASSERT_NE(it, els.end());
      // The boxed cell: the title, or empty under a two-line title.
      EXPECT_EQ(it->Texto, partes.size() == 1 ? partes[0] : QString());
      caixa(*it, c.x1, c.x2, 5.0, 5.7);
      aspecto(*it, 1, 2, 5, true, true);
      EXPECT_EQ(it->Tamanho, 8);
      EXPECT_EQ(it->Negrito, -1);
      EXPECT_EQ(it->Alinhamento, 2);
      ++it;
      if (partes.size() == 2)
        for (int l = 0; l < 2; ++l, ++it) {
          ASSERT_NE(it, els.end());
          EXPECT_EQ(it->Texto, partes[l]);
          caixa(*it, c.x1, c.x2, l == 0 ? 5.0 : 5.35, l == 0 ? 5.35 : 5.7);
          aspecto(*it, 1, 2, 5, false, false);
          EXPECT_EQ(it->Tamanho, 8);
          EXPECT_EQ(it->Negrito, -1);
          EXPECT_EQ(it->Alinhamento, 2);
        }
    }
    for (const Col& c : k.colunas) {
      SCOPED_TRACE(c.titulo);
      ASSERT_NE(it, els.end());
      EXPECT_EQ(it->Texto, c.celula);
      caixa(*it, c.x1, c.x2, 5.7, 6.2);
      aspecto(*it, 3, 4, 5, true, true);
      EXPECT_EQ(it->Tamanho, 8);
      EXPECT_EQ(it->Negrito, 0);
      EXPECT_EQ(it->Alinhamento, c.alinhamento);
      ++it;
    }
    // The closing lines: the label filled without a border, the sums boxed, the page line bare.
    if (grande) {
      ASSERT_NE(it, els.end());
      EXPECT_EQ(it->Texto, QStringLiteral("Totais"));
      aspecto(*it, 3, 4, 5, false, true);
      for (int c = 0; c < 3; ++c) {
        ++it;
        ASSERT_NE(it, els.end());
        EXPECT_EQ(it->Texto, somas(1)[c]);
        aspecto(*it, 3, 4, 5, true, true);
        EXPECT_EQ(it->Tamanho, 8);
      }
      ++it;
    }
    ASSERT_NE(it, els.end());
    EXPECT_EQ(it->Texto, QStringLiteral("Página Nº 1 de 1"));
    aspecto(*it, 3, 4, 5, false, false);
    EXPECT_EQ(it->Tamanho, 8);
    EXPECT_TRUE(++it == els.end());
  }
}

// Life and age: "1 ano", "5 anos" and nothing for 0, in both column sets; cells short of
// the grid's columns print empty, and a text that is no number adds nothing to a sum.
TEST(ListagemImoveis, YearTextsShortRowsAndTextsThatAreNoNumber) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const struct {
    const char* celula;
    int anos;
    const char* texto;
  } anos[] = {{"1", 1, "1 ano"}, {"5", 5, "5 anos"}, {"-3", -3, "-3 anos"}, {"0", 0, ""}, {"", 0, ""}};
  for (const auto& a : anos)
    EXPECT_EQ(TextoAnosImovel(QString::fromLatin1(a.celula), a.anos), QString::fromLatin1(a.texto)) << a.celula;
  for (ListagemImoveis t : {ListagemImoveis::EmUsoCompleta, ListagemImoveis::AbatidosCompleta,
                            ListagemImoveis::Adquiridos}) {
    SCOPED_TRACE(nome(t));
    QStringList curta = linha(t, 3);
    curta[adquiridos(t) ? 4 : 6] = QStringLiteral("n/d");  // purchase no number
    curta = curta.mid(0, adquiridos(t) ? 5 : 7);              // no value, age or depreciation
    const std::vector<QStringList> rows = {linha(t, 1, "1", "0"), linha(t, 2, "0", "5"), curta};
    const ResultadoListagem r =
        ImprimirListagemImoveis(t, QStringLiteral("T"), rows, {valoresLinha(1, 1, 0), valoresLinha(2, 0, 5), {}});
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
    auto celula = [&](int linhaPagina, double x1) {
      for (const RegElementoImpressao& e : els)
        if (std::abs(e.X1 - x1) < 1e-9 && std::abs(e.Y1 - (5.7 + 0.5 * linhaPagina)) < 1e-9) return e.Texto;
      return QStringLiteral("?");
    };
    EXPECT_EQ(celula(0, 11), QStringLiteral("1 ano"));
    EXPECT_EQ(celula(0, 12.5), QString());
    EXPECT_EQ(celula(1, 11), QString());
    EXPECT_EQ(celula(1, 12.5), QStringLiteral("5 anos"));
    EXPECT_EQ(celula(2, 12.5), QString());  // no age cell
    EXPECT_EQ(celula(2, 14), QStringLiteral("n/d"));
    EXPECT_EQ(celula(2, 18), QString());
    // Purchases 10,50 + 21,00 (the short row keeps no amounts); depreciation 1 + 2; values 9,50 + 19,00.
    const QStringList t3 = IndiceSpool::ler(r.spool).textosDaPagina(1);
    for (double v : {31.5, 3.0, 28.5})
      EXPECT_TRUE(t3.contains(plat::FormatCurrency(v))) << plat::FormatCurrency(v).toStdString();
  }
}

// A spool that cannot be written: the listing says so with the file and the system's
// reason, leaves no spool and is not ok, so the window neither shows nor prints it.
TEST(ListagemImoveis, FullDiskIsReportedAndLeavesNoSpool) {
  TempProgramFolder pasta;
  prepararPasta(pasta);
  const QString temp = pasta.windowsFolder() + "/temp";
  for (ListagemImoveis t : {ListagemImoveis::EmUsoCompleta, ListagemImoveis::AbatidosSimples}) {
    SCOPED_TRACE(nome(t));
    MessageRecorder ui;
    ResultadoListagem r;
    {
      const calvtest::FullDisk limite(20000);
      r = ImprimirListagemImoveis(t, QStringLiteral("T"), linhas(t, 200), valores(200));
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.spool.isEmpty());
    EXPECT_TRUE(r.erro.contains(temp)) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(plat::razaoSistema(EFBIG))) << r.erro.toStdString();
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(r.erro));
    EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
    EXPECT_EQ(QDir(temp).entryList(QDir::Files), QStringList());
  }
}

// Page 1 of a full listing of 45 rows with long descriptions and large amounts, drawn as
// printed: every text starts and ends inside its own box, the two-line titles too, and
// the texts the engine shrinks stay readable.
TEST(ListagemImoveis, LookEveryTextInsideItsBox) {
  TempProgramFolder pasta;
  prepararPasta(pasta, false);
  plat::registerFontSubstitutions();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  for (ListagemImoveis t : {ListagemImoveis::EmUsoCompleta, ListagemImoveis::Adquiridos,
                            ListagemImoveis::AbatidosSimples}) {
    SCOPED_TRACE(nome(t));
    std::vector<QStringList> rows;
    std::vector<SomasImovel> somasLinhas;
    for (int i = 1; i <= 45; ++i) {
      somasLinhas.push_back(valoresLinha(i * 12345, i % 3 == 0 ? 1 : 25, i % 4 == 0 ? 0 : 12));
      QStringList l = linha(t, i * 12345, i % 3 == 0 ? "1" : "25", i % 4 == 0 ? "0" : "12",
                            i % 2 ? QStringLiteral("Computador portátil da secretaria com monitor e teclado")
                                  : QStringLiteral("Mesa"));
      rows.push_back(l);
    }
    const ResultadoListagem r = ImprimirListagemImoveis(t, QStringLiteral("Relação de Imóveis Existentes em 15-06-2024"), rows, somasLinhas);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const IndiceSpool ix = IndiceSpool::ler(r.spool);
    QImage pagina = impressao::AlvoImagem::novaPagina(QSizeF(21, 29.7), 150);
    AlvoMedido alvo(pagina);
    impressao::DesenharPaginas(alvo, ix, 1, 1, 0);
    if (!dir.isEmpty()) {
      pagina.save(QDir(dir).filePath(QStringLiteral("listagemimoveis_%1.png").arg(int(t))));
      // The head and the first rows, and the foot, at full size.
      const int cm = qRound(150 / 2.54);
      pagina.copy(0, int(3.5 * cm), pagina.width(), 6 * cm)
          .save(QDir(dir).filePath(QStringLiteral("listagemimoveis_%1_topo.png").arg(int(t))));
      pagina.copy(0, 24 * cm, pagina.width(), 4 * cm)
          .save(QDir(dir).filePath(QStringLiteral("listagemimoveis_%1_pe.png").arg(int(t))));
    }
    for (const RegElementoImpressao& e : ix.elementosDaPagina(1)) {
      const QString tx = e.Texto.trimmed();
      if (e.Y1 < 4 || tx.isEmpty()) continue;
      auto it = std::find_if(alvo.textos.begin(), alvo.textos.end(), [&](const auto& a) {
        return a.texto == tx && a.x >= e.X1 - 1e-9 && a.x < e.X2;
      });
      ASSERT_NE(it, alvo.textos.end()) << tx.toStdString();
      EXPECT_LE(it->x + it->largura, e.X2 + 1e-9) << tx.toStdString() << " at " << it->fonte.tamanho << " pt";
      EXPECT_GE(it->fonte.tamanho, 4) << tx.toStdString();
    }
  }
}

}  // namespace listagemimoveis_test
