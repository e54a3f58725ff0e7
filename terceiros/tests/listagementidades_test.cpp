// The two prints of the entity list read back from the spool: rows, pages, the footer's
// place and count, the page head on every page, the colours by role.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testsupport/testsupport.h"
#include "printing/cabecalho.h"
#include "printing/coreslistagem.h"
#include "printing/spoolreader.h"
#include "terceiros/listagementidades.h"
#include "terceiros/tests/trc31testes.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace listagementidades_test {

using impressao::ElementoComTexto;
using impressao::IndiceSpool;
using impressao::ResultadoListagem;

using namespace terceiros;
using namespace calvtest;
using namespace trc31testes;

constexpr const char* kCabecalho = "Clube da Ribeira";

void escreverCabecalho(const TempProgramFolder& pasta) {
  impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
  pasta.write(QString::fromLatin1(impressao::kCabecalhoListagens), impressao::kRegItemCabecalho.encode(t));
}

// n entities named "N001".. of kind 2.
DadosListagemEntidades dados(int n) {
  DadosListagemEntidades d;
  for (int i = 1; i <= n; ++i)
    d.linhas.push_back(LinhaEntidade(entidade(i, QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), 2)));
  d.nomeDe = QStringLiteral("AAAAAA");
  d.nomeAte = QStringLiteral("zzzzzz");
  d.tipoDe = QStringLiteral("Cliente / Patrocinador");
  d.tipoAte = QStringLiteral("Fornecedor");
  return d;
}

const QString kSeleccao =
    QStringLiteral("De.:AAAAAA a: zzzzzz do tipo:Cliente / Patrocinador ao tipo: Fornecedor");

// Simple 41/42/0 and complete 20/21/50: entities a page, the footer's place (a full page's
// at 27.0 cm, a page after an exact multiple holding the head alone) and its page count,
// and the head on every page.
TEST(ListagemEntidades, PagesAndFooters) {
  TempProgramFolder pasta;
  escreverCabecalho(pasta);
  const struct {
    bool completa;
    int entidades;
    std::vector<int> porPagina;
    std::vector<double> rodape;  // top of each page's footer
  } casos[] = {
      {false, 41, {41}, {26.5}},       {false, 42, {42, 0}, {27.0, 6.0}},
      {false, 0, {0}, {6.0}},          {true, 20, {20}, {26.0}},
      {true, 21, {21, 0}, {27.0, 6.0}}, {true, 50, {21, 21, 8}, {27.0, 27.0, 14.0}},
      {true, 0, {0}, {6.0}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << (k.completa ? "complete " : "simple ") << k.entidades);
    const DadosListagemEntidades d = dados(k.entidades);
    std::vector<int> progresso;
    const auto registar = [&](int linha, int linhas) {
      EXPECT_EQ(linhas, k.entidades);
      progresso.push_back(linha);
    };
    const ResultadoListagem r =
        k.completa ? ImprimirListagemCompletaEntidades(d, registar) : ImprimirListagemSimplesEntidades(d, registar);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(int(progresso.size()), k.entidades);
    const qint16 paginas = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, paginas);
    // The count the footer gives: the rows with the title row over the entities a page holds.
    const int porPagina = k.completa ? kEntidadesPaginaCompleta : kEntidadesPaginaSimples;
    EXPECT_EQ(paginas, (k.entidades + 1 + porPagina - 1) / porPagina);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    const double inicio = k.completa ? 6.0 : 5.5, passo = k.completa ? 1.0 : 0.5;
    int numero = 0;
    for (qint16 p = 1; p <= paginas; ++p) {
      SCOPED_TRACE(p);
      const QStringList t = s.textosDaPagina(p);
      QStringList cabeca{kCabecalho, "Listagem de Terceiros", kSeleccao, "Código", "Nome", "Morada", "Localidade"};
      if (k.completa) cabeca << QStringList{"Tipo", "Nº Contribuinte", "Telefone 1", "Telefone 2", "Telemóvel", "FAX",
                                            "E-mail"};
      for (const QString& c : cabeca) EXPECT_EQ(t.count(c), 1) << c.toStdString();
      const auto els = s.elementosDaPagina(p);
      int naPagina = 0;
      for (const impressao::RegElementoImpressao& e : els)
        if (e.X1 == 2.0 && e.Texto.startsWith(u'N') && e.Texto != QStringLiteral("Nome")) {
          EXPECT_EQ(e.Texto, QStringLiteral("N%1").arg(++numero, 3, 10, QLatin1Char('0')));
          EXPECT_DOUBLE_EQ(e.Y1, inicio + passo * naPagina);
          EXPECT_DOUBLE_EQ(e.Y2, e.Y1 + 0.5);
          ++naPagina;
        }
      EXPECT_EQ(naPagina, k.porPagina[size_t(p - 1)]);
      const auto rodape = ElementoComTexto(els, QStringLiteral("Página Nº %1 de %2").arg(p).arg(paginas));
      ASSERT_TRUE(rodape);
      EXPECT_DOUBLE_EQ(rodape->Y1, k.rodape[size_t(p - 1)]);
      EXPECT_DOUBLE_EQ(rodape->Y2, k.rodape[size_t(p - 1)] + 0.5);
      EXPECT_EQ(rodape->X1, 10.0);
      EXPECT_EQ(rodape->X2, 20.0);
      EXPECT_EQ(rodape->Alinhamento, 1);
    }
    EXPECT_EQ(numero, k.entidades);
  }
}

// The rows print in the order given (the grid's, as the user sorted it).
TEST(ListagemEntidades, RowsInTheGivenOrder) {
  TempProgramFolder pasta;
  DadosListagemEntidades d = dados(3);
  std::reverse(d.linhas.begin(), d.linhas.end());
  for (bool completa : {false, true}) {
    const ResultadoListagem r = completa ? ImprimirListagemCompletaEntidades(d) : ImprimirListagemSimplesEntidades(d);
    ASSERT_TRUE(r.ok);
    QStringList nomes;
    for (const impressao::RegElementoImpressao& e : IndiceSpool::ler(r.spool).elementosDaPagina(1))
      if (e.X1 == 2.0 && e.Y1 >= 5.5) nomes << e.Texto;
    EXPECT_EQ(nomes, (QStringList{"N003", "N002", "N001"})) << completa;
  }
}

// Each element's place and look, with the colours 1 to 7 of "ZivCrLst.inf": the title in 7
// on white, the selection line in 3 on white, column titles 1 on 2 framed 5, cells 3 on 4
// framed 5, the complete listing's second line see-through and unframed, the footer 3 on
// 4 unframed; the kind's name from the last cell.
TEST(ListagemEntidades, PlacesAndLooks) {
  TempProgramFolder pasta;
  impressao::RegCorListagem cores{1, 2, 3, 4, 5, 6, 7, QStringLiteral("comando")};
  pasta.write(QString::fromLatin1(impressao::kFicheiroCoresListagem), impressao::kRegCorListagem.encode(cores));
  const DadosListagemEntidades d = dados(1);
  const ResultadoListagem r = ImprimirListagemCompletaEntidades(d);
  ASSERT_TRUE(r.ok);
  const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  const double w = 0xFFFFFF;
  const struct {
    QString texto;
    double x1, x2, y1, y2;
    float alinhamento;
    qint16 tamanho, negrito;
    double cor, fundo, borda;
    qint16 transparente, rebordo;
  } casos[] = {
      {"Listagem de Terceiros", 0, 20.3, 4.0, 5.0, 2, 14, -1, 7, w, w, -1, 0},
      {kSeleccao, 0, 20.0, 4.7, 5.0, 1, 6, 0, 3, w, w, -1, 0},
      {"Código", 0.5, 2.0, 5.0, 5.5, 2, 8, -1, 1, 2, 5, 0, -1},
      {"Localidade", 15.0, 20.0, 5.0, 5.5, 2, 8, -1, 1, 2, 5, 0, -1},
      {"Tipo", 0.5, 3.5, 5.5, 6.0, 2, 8, -1, 1, 2, 5, 0, -1},
      {"E-mail", 13.8, 20.0, 5.5, 6.0, 2, 8, -1, 1, 2, 5, 0, -1},
      {"C1", 0.5, 2.0, 6.0, 6.5, 2, 8, 0, 3, 4, 5, 0, -1},
      {"N001", 2.0, 9.0, 6.0, 6.5, 0, 8, 0, 3, 4, 5, 0, -1},
      {"Rua 1 Porta 1", 9.0, 15.0, 6.0, 6.5, 0, 8, 0, 3, 4, 5, 0, -1},
      {"Vila 1", 15.0, 20.0, 6.0, 6.5, 0, 8, 0, 3, 4, 5, 0, -1},
      {"Fornecedor", 0.5, 3.5, 6.5, 7.0, 0, 8, 0, 3, 4, 5, -1, 0},
      {"500000001", 3.5, 5.8, 6.5, 7.0, 0, 8, 0, 3, 4, 5, -1, 0},
      {"244 100 001", 5.8, 7.8, 6.5, 7.0, 0, 8, 0, 3, 4, 5, -1, 0},
      {"244 200 001", 7.8, 9.8, 6.5, 7.0, 0, 8, 0, 3, 4, 5, -1, 0},
      {"912 000 001", 9.8, 11.8, 6.5, 7.0, 0, 8, 0, 3, 4, 5, -1, 0},
      {"244 300 001", 11.8, 13.8, 6.5, 7.0, 0, 8, 0, 3, 4, 5, -1, 0},
      {"e1@exemplo.pt", 13.8, 20.0, 6.5, 7.0, 0, 8, 0, 3, 4, 5, -1, 0},
      {"Página Nº 1 de 1", 10.0, 20.0, 7.0, 7.5, 1, 8, 0, 3, 4, 5, 0, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto.toStdString());
    const auto e = ElementoComTexto(els, k.texto);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->X1, k.x1);
    EXPECT_EQ(e->X2, k.x2);
    EXPECT_DOUBLE_EQ(e->Y1, k.y1);
    EXPECT_DOUBLE_EQ(e->Y2, k.y2);
    EXPECT_EQ(e->Alinhamento, k.alinhamento);
    EXPECT_EQ(e->Tamanho, k.tamanho);
    EXPECT_EQ(e->Negrito, k.negrito);
    EXPECT_EQ(e->Italico, 0);
    EXPECT_EQ(e->Sublinhado, 0);
    EXPECT_EQ(e->CorTexto, k.cor);
    EXPECT_EQ(e->CorFundo, k.fundo);
    EXPECT_EQ(e->CorBorda, k.borda);
    EXPECT_EQ(e->FundoTransparente, k.transparente);
    EXPECT_EQ(e->Borda, k.rebordo);
    EXPECT_EQ(e->Fonte.trimmed(), QStringLiteral("Arial"));
    EXPECT_TRUE(e->Comando.trimmed().isEmpty());
    EXPECT_EQ(e->Pagina, 1);
  }
  // The simple listing: the same first row half a centimetre higher, and no second line.
  const ResultadoListagem s = ImprimirListagemSimplesEntidades(d);
  ASSERT_TRUE(s.ok);
  const auto simples = IndiceSpool::ler(s.spool).elementosDaPagina(1);
  const auto nome = ElementoComTexto(simples, QStringLiteral("N001"));
  ASSERT_TRUE(nome);
  EXPECT_DOUBLE_EQ(nome->Y1, 5.5);
  EXPECT_FALSE(ElementoComTexto(simples, QStringLiteral("Fornecedor")));
  EXPECT_FALSE(ElementoComTexto(simples, QStringLiteral("Tipo")));
  const auto rodape = ElementoComTexto(simples, QStringLiteral("Página Nº 1 de 1"));
  ASSERT_TRUE(rodape);
  EXPECT_DOUBLE_EQ(rodape->Y1, 6.5);
}

// A kind that is not 1 to 3 prints an empty kind cell.
TEST(ListagemEntidades, UnknownKindPrintsEmpty) {
  TempProgramFolder pasta;
  DadosListagemEntidades d = dados(1);
  d.linhas[0][kColunaTipoEntidade] = QStringLiteral("7");
  const ResultadoListagem r = ImprimirListagemCompletaEntidades(d);
  ASSERT_TRUE(r.ok);
  const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  const auto tipo = std::find_if(els.begin(), els.end(), [](const impressao::RegElementoImpressao& e) {
    return e.X1 == 0.5 && e.Y1 == 6.5;
  });
  ASSERT_NE(tipo, els.end());
  EXPECT_TRUE(tipo->Texto.isEmpty());
}

}  // namespace listagementidades_test
