/*
 * Writes small spools to temporary files, renders them onto a recording target and compares the
 * recorded operations with positions, sizes and colours worked out by hand. The spool writer is
 * shared by the whole process and stays open after a spool is built; ImprimirSpool closes it
 * before reading. The last argument of the drawing calls selects the mode: -1 is the preview,
 * which moves x right by 0.3 cm and keeps the spool file, and 0 is a print, which deletes the file
 * unless it has been retained.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "common/gerirficheiros.h"
#include "platform/testsupport/testsupport.h"
#include "printing/alvogravacao.h"
#include "printing/renderizador.h"
#include "printing/spool.h"

namespace renderizador_test {

using impressao::AlvoGravacao;
using impressao::EstiloLinha;
using impressao::ImprimirSpool;
using impressao::RegElementoImpressao;

using comum::NomeFicheiroTemp;

using namespace calvtest;
using Tipo = impressao::OperacaoGravada::Tipo;

// The default cell is 4 cm wide and 0.5 cm high, and the expected positions and font sizes below
// are computed from that box.
RegElementoImpressao celula(qint16 pagina, const QString& texto, double x1 = 1, double x2 = 5,
                            const QString& comando = {}) {
  RegElementoImpressao e;
  e.Texto = texto;
  e.X1 = x1;
  e.X2 = x2;
  e.Y1 = 2;
  e.Y2 = 2.5;
  // Colours are integers with red in the low byte, so 255 is red and 16777215 is white.
  e.CorTexto = 255;
  e.CorFundo = 16777215;
  e.CorBorda = 0;
  e.Fonte = "Arial";
  e.Tamanho = 10;  // 0.2 cm a character on the recording target
  // Flags use -1 for true and 0 for false, so by default a cell is transparent and produces no
  // fill.
  e.FundoTransparente = -1;
  e.Pagina = pagina;
  e.Comando = comando;
  return e;
}

// Closes the writer on both sides of a test, so a test that stops at a failed ASSERT cannot leave
// its spool open for the next one.
class Renderizador : public ::testing::Test {
 protected:
  void SetUp() override { impressao::FecharSpoolEscrita(); }
  void TearDown() override { impressao::FecharSpoolEscrita(); }

  // Returns with the writer still open. A caller that reads the file without going through
  // ImprimirSpool must close the writer first.
  QString spool(const std::vector<RegElementoImpressao>& elementos) {
    const QString s = NomeFicheiroTemp();
    // Taken by value because the spool name is filled in per file, which lets one vector be
    // written to several spools.
    for (RegElementoImpressao e : elementos) {
      e.Spool = s;
      impressao::GravarElemento(e);
    }
    return s;
  }
  // Draws as the preview does and returns the target.
  void previsualizar(AlvoGravacao& alvo, const std::vector<RegElementoImpressao>& elementos,
                     qint16 de = 1, qint16 ate = 1) {
    ImprimirSpool(alvo, de, ate, spool(elementos), -1);
  }

  // As a member it is destroyed after TearDown, so the writer is already closed by then.
  TempProgramFolder pasta;
};

// Without a command a text shrinks in half-point steps down to 6 pt and is never cut. Ndiminui
// keeps both size and text, while DIMINUI shrinks first and then cuts.
TEST_F(Renderizador, FitsShrinksAndCutsTexts) {
  AlvoGravacao alvo;
  previsualizar(alvo, {celula(1, "abcdefghij"),                          // 2.0 cm in 4 cm: fits
                       celula(1, "abcdefghijklmnopqrst"),                 // 4.0 cm: shrinks
                       celula(1, QString(40, u'x')),                      // never fits: stops at 6 pt
                       celula(1, QString(40, u'y'), 1, 5, "Ndiminui"),
                       celula(1, QString(40, u'z'), 1, 5, "DIMINUI"),
                       celula(1, "", 1, 1)});
  const auto t = alvo.doTipo(Tipo::Texto);
  ASSERT_EQ(t.size(), 5u);  // the empty text prints nothing
  EXPECT_EQ(t[0].fonte.tamanho, 10);
  // 20 characters: 4.0 + 0.12 >= 4 at 10 pt; 3.8 + 0.12 < 4 at 9.5 pt.
  EXPECT_EQ(t[1].fonte.tamanho, 9.5);
  // At 6 pt the 40 characters still take 4.8 cm of a 4 cm cell, yet the whole text is drawn.
  EXPECT_EQ(t[2].fonte.tamanho, 6);
  EXPECT_EQ(t[2].texto, QString(40, u'x'));
  EXPECT_EQ(t[3].fonte.tamanho, 10);
  // Shrunk to 6 pt (0.12 cm a character), then cut until 4 > w + 0.12: 32 characters.
  EXPECT_EQ(t[4].fonte.tamanho, 6);
  // 32 characters give 3.84 + 0.12 = 3.96, below 4; 33 would give 4.08.
  EXPECT_EQ(t[4].texto, QString(32, u'z'));
}

// Alignment 0 is left, 1 is right and 2 is centred; the first two keep 0.1 cm from the cell's
// edge.
TEST_F(Renderizador, AlignsTextAndShiftsThePreview) {
  auto e0 = celula(1, "ab");  // 0.4 cm wide, 0.35 cm high
  auto e1 = e0;
  e1.Alinhamento = 1;
  auto e2 = e0;
  e2.Alinhamento = 2;
  AlvoGravacao ecra;
  previsualizar(ecra, {e0, e1, e2});
  auto t = ecra.doTipo(Tipo::Texto);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_NEAR(t[0].ponto.x(), 1.3 + 0.1, 1e-9);
  EXPECT_NEAR(t[1].ponto.x(), 5.3 - 0.4 - 0.1, 1e-9);
  // The shifted cell runs from 1.3 to 5.3, so its centre is 3.3, less half of the 0.4 cm text.
  EXPECT_NEAR(t[2].ponto.x(), 3.3 - 0.2, 1e-9);
  // The text is centred on the middle of 2 and 2.5; the preview shift does not touch y.
  EXPECT_NEAR(t[0].ponto.y(), 2.25 - 0.175, 1e-9);
  EXPECT_EQ(t[0].cor, 255u);

  // On paper the 0.3 cm shift is absent, leaving 1 + 0.1.
  AlvoGravacao papel(true);
  ImprimirSpool(papel, 1, 1, spool({e0}), 0);
  EXPECT_NEAR(papel.doTipo(Tipo::Texto).at(0).ponto.x(), 1.1, 1e-9);
}

// An opaque background is copied over what lies beneath. A transparent cell with a border is
// instead filled and outlined as a mask, which can only darken the pixels already there.
TEST_F(Renderizador, FillsAndBordersFollowTheFlags) {
  auto semNada = celula(1, "a");  // transparent, no border: no fill
  auto opaco = celula(1, "b");
  opaco.FundoTransparente = 0;
  opaco.CorFundo = 65280;
  auto mascara = celula(1, "c");
  mascara.Borda = -1;
  mascara.CorBorda = 8421504;
  AlvoGravacao alvo;
  previsualizar(alvo, {semNada, opaco, mascara});
  const auto f = alvo.doTipo(Tipo::Preencher);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].modo, impressao::ModoRaster::Copiar);
  EXPECT_EQ(f[0].cor, 65280u);
  EXPECT_EQ(f[1].modo, impressao::ModoRaster::Mascara);
  EXPECT_EQ(f[1].cm, QRectF(QPointF(1.3, 2), QPointF(5.3, 2.5)));
  const auto b = alvo.doTipo(Tipo::Contorno);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].modo, impressao::ModoRaster::Mascara);
  EXPECT_EQ(b[0].cor, 8421504u);
}

TEST_F(Renderizador, LineFloodPictureAndBarcodeCommands) {
  struct Caso {
    const char* comando;
    int larguraEcra, larguraPapel;
    EstiloLinha estilo;
  };
  // Upper and lower case are mixed on purpose, since line commands match in either. Only Linha2
  // has a width that differs between screen and paper.
  const std::vector<Caso> linhas{{"Linha", 1, 1, EstiloLinha::Solido},
                                 {"linha1", 1, 1, EstiloLinha::Solido},
                                 {"Linha2", 2, 8, EstiloLinha::Solido},
                                 {"LINHA0", 1, 1, EstiloLinha::Solido},
                                 {"LinhaP1", 1, 1, EstiloLinha::Tracejado},
                                 {"LINHAP2", 1, 1, EstiloLinha::Pontilhado},
                                 {"LINHAP3", 1, 1, EstiloLinha::TracoPonto},
                                 {"linhap4", 1, 1, EstiloLinha::TracoPontoPonto}};
  std::vector<RegElementoImpressao> els;
  for (const Caso& c : linhas) {
    auto e = celula(1, "", 1, 10, c.comando);
    e.CorBorda = 4210752;
    els.push_back(e);
  }
  for (qint16 preview : {qint16(-1), qint16(0)}) {
    AlvoGravacao alvo(preview == 0);
    // A new spool is written for each mode because the print deletes the one it has drawn.
    ImprimirSpool(alvo, 1, 1, spool(els), preview);
    const auto l = alvo.doTipo(Tipo::Linha);
    ASSERT_EQ(l.size(), linhas.size());
    for (size_t i = 0; i < l.size(); ++i) {
      EXPECT_EQ(l[i].largura, preview == 0 ? linhas[i].larguraPapel : linhas[i].larguraEcra) << linhas[i].comando;
      EXPECT_EQ(l[i].estilo, linhas[i].estilo) << linhas[i].comando;
      EXPECT_EQ(l[i].cor, 4210752u);
    }
    EXPECT_EQ(alvo.contar(Tipo::Contorno), 0);
  }

  auto flood = celula(1, "", 2, 3, "FLOOD");
  // The border flag is set so that the missing outline checked below comes from the FLOOD command
  // and not from the flag.
  flood.Borda = -1;
  flood.CorFundo = 255;
  flood.CorBorda = 0;
  flood.X1 = 1.7;  // + 0.3 in the preview: 2 cm, pixel 75.6 -> 76
  flood.Y1 = 1;
  auto foto = celula(1, "sobre", 1, 5, "logo.png");
  QImage logo(4, 4, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(pasta.file("logo.png")));
  // A picture that cannot be found adds no image operation, but the element's text is still drawn.
  auto fotoFalta = celula(1, "sem", 1, 5, "falta.png");
  // Short codes are padded with zeros on the left, to 13 digits for CodBar and to 8 for CodBar8.
  auto cb13 = celula(1, "123", 1, 5, "CodBar");
  auto cb8 = celula(1, "1234567", 1, 5, "CodBar8");
  auto cbOutro = celula(1, "999", 1, 5, "CodBarX");
  auto cbCaixa = celula(1, "999", 1, 5, "codbar");  // case as written: a picture name
  AlvoGravacao alvo;
  previsualizar(alvo, {flood, foto, fotoFalta, cb13, cb8, cbOutro, cbCaixa});
  const auto inund = alvo.doTipo(Tipo::Inundar);
  ASSERT_EQ(inund.size(), 1u);
  EXPECT_EQ(inund[0].px, QPoint(76, 38));
  EXPECT_EQ(inund[0].cor, 255u);
  EXPECT_EQ(alvo.contar(Tipo::Contorno), 0);  // no border on a flood fill
  const auto img = alvo.doTipo(Tipo::Imagem);
  ASSERT_EQ(img.size(), 3u);
  EXPECT_EQ(img[0].texto, "logo.png");
  EXPECT_EQ(img[0].opImagem, impressao::OperacaoImagem::Copiar);
  // The picture is drawn 0.012 cm wider than its 4 cm cell.
  EXPECT_NEAR(img[0].cm.width(), 4.012, 1e-9);
  EXPECT_EQ(img[1].texto, "CodBar:0000000000123");
  EXPECT_EQ(img[1].opImagem, impressao::OperacaoImagem::E);
  EXPECT_EQ(img[2].texto, "CodBar:01234567");
  // Two elements carry 999 but it appears once: codbar is treated like the missing picture and
  // keeps its text, while CodBarX draws nothing.
  EXPECT_EQ(alvo.textos(), (QStringList{"sobre", "sem", "999"}));
}

TEST_F(Renderizador, PagesRangesAndDocuments) {
  std::vector<RegElementoImpressao> els;
  for (qint16 p = 1; p <= 4; ++p) {
    els.push_back(celula(p, QStringLiteral("p%1a").arg(p)));
    els.push_back(celula(p, QStringLiteral("p%1b").arg(p)));
  }
  // Page 2 of the preview: only its elements are read.
  int blocos = 0;
  impressao::DefinirProgressoImpressao({nullptr, [&](int) { ++blocos; }, nullptr});
  AlvoGravacao ecra;
  previsualizar(ecra, els, 2, 2);
  // The hook is global and its lambda refers to the local counter, so it must be removed before
  // the test returns.
  impressao::DefinirProgressoImpressao({});
  EXPECT_EQ(ecra.textos(), (QStringList{"p2a", "p2b"}));
  EXPECT_EQ(ecra.contar(Tipo::NovaPagina), 0);
  EXPECT_EQ(blocos, 2);  // 2 records read: blocks 10 and 21

  // Printing pages 2 to 4: no advance before the first sheet, one per page change.
  AlvoGravacao papel(true);
  const QString s = spool(els);
  ImprimirSpool(papel, 2, 4, s, 0);
  EXPECT_EQ(papel.contar(Tipo::NovaPagina), 2);
  EXPECT_EQ(papel.contar(Tipo::FimDocumento), 1);
  EXPECT_EQ(papel.operacoes().back().tipo, Tipo::FimDocumento);
  EXPECT_FALSE(QFile::exists(s));  // a direct print deletes its spool

  // Narrow media: each page a document of its own.
  AlvoGravacao etiqueta(true, 8.0);
  // Media 8 cm wide ends the document after each page, where the wider default above ended it once
  // for three pages.
  ImprimirSpool(etiqueta, 1, 3, spool(els), 0);
  EXPECT_EQ(etiqueta.contar(Tipo::FimDocumento), 3);
}

// A print deletes its spool only while nobody retains it. Releasing a spool deletes nothing by
// itself; the file goes with the next print.
TEST_F(Renderizador, DeletesOnlySpoolsNoWindowKeeps) {
  const QString mostrado = spool({celula(1, "preview")});
  impressao::ReterSpool(mostrado);
  const QString directo = spool({celula(1, "directo")});  // a listing printing while the preview shows
  AlvoGravacao papel(true);
  ImprimirSpool(papel, 1, 1, mostrado, 0);  // print of the page shown
  EXPECT_TRUE(QFile::exists(mostrado));
  ImprimirSpool(papel, 1, 1, directo, 0);
  EXPECT_FALSE(QFile::exists(directo));
  AlvoGravacao ecra;
  ImprimirSpool(ecra, 1, 1, mostrado, -1);
  impressao::LibertarSpool(mostrado);
  EXPECT_TRUE(QFile::exists(mostrado));  // the preview never deletes
  ImprimirSpool(papel, 1, 1, mostrado, 0);
  EXPECT_FALSE(QFile::exists(mostrado));
}

TEST_F(Renderizador, RendererClosesTheWriterAndTheIndexDrawsTheSame) {
  std::vector<RegElementoImpressao> els;
  for (qint16 p = 1; p <= 3; ++p) els.push_back(celula(p, QStringLiteral("t%1").arg(p)));
  const QString s = spool(els);
  // The helper left the writer open, so the renderer has to close it before the file can be read
  // in full.
  EXPECT_FALSE(impressao::SpoolEmEscrita().isEmpty());
  AlvoGravacao a;
  ImprimirSpool(a, 3, 3, s, -1);
  EXPECT_TRUE(impressao::SpoolEmEscrita().isEmpty());
  AlvoGravacao b;
  // Reading the index directly does not depend on ImprimirSpool, but it needs the writer closed,
  // which the call above has done. The file is still there because that call was a preview.
  impressao::DesenharPaginas(b, impressao::IndiceSpool::ler(s), 3, 3, -1);
  ASSERT_EQ(b.textos(), a.textos());
  EXPECT_EQ(b.doTipo(Tipo::Texto)[0].ponto, a.doTipo(Tipo::Texto)[0].ponto);
}

// A spool written out of page order: the printer gets, page after page, what the preview
// shows of each page.
TEST_F(Renderizador, PrintAndPreviewDrawTheSamePagesWhateverTheWritingOrder) {
  const QString s = spool({celula(2, "p2a"), celula(1, "p1a"), celula(3, "p3a", 1, 5, "Linha"),
                           celula(1, "p1b"), celula(2, "p2b"), celula(3, "p3b")});
  // Retained so that the print below leaves the file for the index to read.
  impressao::ReterSpool(s);
  AlvoGravacao papel(true);
  ImprimirSpool(papel, 1, 3, s, 0);
  // Starts with one empty page because no page advance is recorded before the first sheet.
  std::vector<std::vector<impressao::OperacaoGravada>> impressas(1);
  for (const impressao::OperacaoGravada& op : papel.operacoes()) {
    if (op.tipo == Tipo::NovaPagina) impressas.emplace_back();
    else if (op.tipo != Tipo::FimDocumento) impressas.back().push_back(op);
  }
  const impressao::IndiceSpool ix = impressao::IndiceSpool::ler(s);
  ASSERT_EQ(impressas.size(), 3u);
  for (qint16 p = 1; p <= 3; ++p) {
    AlvoGravacao ecra;
    // Mode 0 is used here too, since the preview's 0.3 cm shift would make the boxes differ from
    // the printed ones.
    impressao::DesenharPaginas(ecra, ix, p, p, 0);
    const auto& mostrada = ecra.operacoes();
    const auto& impressa = impressas[size_t(p - 1)];
    ASSERT_EQ(impressa.size(), mostrada.size()) << "page " << p;
    for (size_t i = 0; i < mostrada.size(); ++i) {
      EXPECT_EQ(impressa[i].tipo, mostrada[i].tipo) << "page " << p << " op " << i;
      EXPECT_EQ(impressa[i].texto, mostrada[i].texto) << "page " << p << " op " << i;
      EXPECT_EQ(impressa[i].cm, mostrada[i].cm) << "page " << p << " op " << i;
    }
  }
  AlvoGravacao ecra;
  impressao::DesenharPaginas(ecra, ix, 1, 1, -1);
  // Within a page the elements keep their writing order, although one of page 2 was written first.
  EXPECT_EQ(ecra.textos(), (QStringList{"p1a", "p1b"}));
  impressao::LibertarSpool(s);
  // Releasing leaves the file on disk and no print follows, so the test removes it.
  QFile::remove(s);
}

}  // namespace renderizador_test
