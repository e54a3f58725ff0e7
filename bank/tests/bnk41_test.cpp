// The list of bank accounts: the blocks of rows, the print read back from the spool, the
// window on a small bank folder and on the demo data. With CALV_PNG_DIR set, the window is
// saved there as a picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

#include <algorithm>

#include "bank/bnk41.h"
#include "bank/ficheiros/contasbancarias.h"
#include "bank/listagemcontas.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/cabecalho.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"
#include "tools/dataset/conjunto.h"
#include "printing/testsupport/cabecalhoteste.h"

namespace bnk41_test {

using namespace ctl;

using impressao::ElementoComTexto;
using impressao::IndiceSpool;

using namespace banco;
using namespace calvtest;

constexpr const char* kCabecalho = "Clube da Ribeira";

RegContaBancaria conta(qint16 cod, const char* numero, const char* banco, const char* titular) {
  RegContaBancaria c;
  c.CodInt = cod;
  c.NumeroConta = QString::fromUtf8(numero);
  c.NomeBanco = QString::fromUtf8(banco);
  c.NomeTitular = QString::fromUtf8(titular);
  c.Telefone = QStringLiteral("244 000 101");
  c.Fax = QStringLiteral("244 000 109");
  c.Email = QStringLiteral("ribeira@example.pt");
  c.NibBanco = QStringLiteral("36");
  c.NibBalcao = QStringLiteral("0230");
  c.NibConta = QStringLiteral("123456789");
  c.NibDigitos = QStringLiteral("7");
  return c;
}

void escreverCabecalho(const TempProgramFolder& pasta) {
  impressao::RegItemCabecalho t = calvtest::ItemCabecalhoTexto(QString::fromLatin1(kCabecalho));
  pasta.write(QString::fromLatin1(kFicheiroCabecalhoBanco), impressao::kRegItemCabecalho.encode(t));
}

// Records 1 to 4 under a counter of 4: account 1 with its bank's whole address, account 2
// annulled, record 3 with code 0, account 4 with no address; the bank listing header.
struct Banco {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 15};
  Banco() {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(CriarConta(conta(0, "x", "x", "x")).ok);
    RegContaBancaria a = conta(1, "0012345", "Banco do Vale", "Clube da Ribeira");
    a.Morada = QStringLiteral("Rua do Moinho, 7");
    a.Localidade = QStringLiteral("Ribeira de Baixo");
    a.Dependencia = QStringLiteral("Ribeira");
    RegContaBancaria b = conta(2, "0099999", "Banco Velho", "Anulada");
    b.Sit = 2;
    RegContaBancaria c = conta(0, "0077777", "Banco Vazio", "Sem Código");
    RegContaBancaria d = conta(4, "0045678", "Caixa de Crédito", "Secção Desportiva");
    QByteArray bytes;
    for (const RegContaBancaria& r : {a, b, c, d}) bytes += kRegContaBancaria.encode(r);
    pasta.write(QString::fromLatin1(kFicheiroContasBancarias), bytes);
    escreverCabecalho(pasta);
  }
};

QStringList textos(const std::vector<LinhaListaContas>& linhas) {
  QStringList out;
  for (const LinhaListaContas& l : linhas) out << QStringList(l.begin(), l.end()).join(u'|');
  return out;
}

const QString kNib = QStringLiteral("36   0230 123456789   7 ");

// A block is one row plus one for each of address, town and branch that is not blank; the
// holder, phone, fax, e-mail and NIB stand on its last row. The NIB keeps each field's width.
TEST(ListaContas, BlocksOfOneToFourRows) {
  EXPECT_EQ(kNib.size(), 24);
  const struct {
    const char *morada, *localidade, *dependencia;
    QStringList coluna2;
  } casos[] = {
      {"", "", "", {"Banco"}},
      {"   ", "", "  ", {"Banco"}},
      {"Rua A", "Vila", "Centro", {"Banco", "Rua A", "Vila", "Dependência de: Centro"}},
      {"", "Vila", "", {"Banco", "Vila"}},
      {"", "", "Centro", {"Banco", "Dependência de: Centro"}},
      {"Rua A", "", "Centro", {"Banco", "Rua A", "Dependência de: Centro"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.coluna2.join(u'/').toStdString());
    RegContaBancaria c = conta(7, "0012345", "Banco", "Ana Silva");
    c.Morada = QString::fromUtf8(k.morada);
    c.Localidade = QString::fromUtf8(k.localidade);
    c.Dependencia = QString::fromUtf8(k.dependencia);
    const std::vector<LinhaListaContas> l = LinhasListaContas({c, conta(9, "0099", "Outro", "Rui")});
    const size_t n = size_t(k.coluna2.size());
    ASSERT_EQ(l.size(), n + 1);
    for (size_t r = 0; r < n; ++r) {
      const LinhaListaContas& x = l[r];
      EXPECT_EQ(x[2], k.coluna2[qsizetype(r)]);
      EXPECT_EQ(x[0], r == 0 ? QStringLiteral("7") : QString());
      EXPECT_EQ(x[1], r == 0 ? QStringLiteral("0012345") : QString());
      const bool ultima = r + 1 == n;
      const QStringList resto{x[3], x[4], x[5], x[6], x[7]};
      EXPECT_EQ(resto, ultima ? QStringList({"Ana Silva", "244 000 101", "244 000 109", "ribeira@example.pt", kNib})
                              : QStringList({"", "", "", "", ""}));
    }
    EXPECT_EQ(l[n][0], QStringLiteral("9"));
  }
}

// From the files: records 1 to the counter, annulled and code-0 records left out.
TEST(ListaContas, FromTheFilesLeavesOutAnnulledAndEmptyRecords) {
  Banco b;
  EXPECT_EQ(textos(LinhasListaContas()),
            (QStringList{
                QStringLiteral("1|0012345|Banco do Vale|||||"),
                QStringLiteral("||Rua do Moinho, 7|||||"),
                QStringLiteral("||Ribeira de Baixo|||||"),
                QStringLiteral("||Dependência de: Ribeira|Clube da Ribeira|244 000 101|244 000 109|ribeira@example.pt|") +
                    kNib,
                QStringLiteral("4|0045678|Caixa de Crédito|Secção Desportiva|244 000 101|244 000 109|ribeira@example.pt|") +
                    kNib,
            }));
  TempProgramFolder vazia;
  EXPECT_TRUE(LinhasListaContas().empty());
  EXPECT_FALSE(vazia.exists(QString::fromLatin1(kFicheiroContasBancarias)));
}

// The print: 43 rows a page from 5.5 cm, the header, title and six column titles on every
// page, the code column left out, and "Página nº P de T" in the next row's place (27.0 cm
// under a full page). An empty list prints page 1 of 1 at 5.5 cm. (Rows without an e-mail:
// one with an e-mail takes a second row, below.)
TEST(ListaContas, PrintPagesAndPageLines) {
  TempProgramFolder pasta;
  escreverCabecalho(pasta);
  const struct {
    int linhas;
    std::vector<int> porPagina;
  } casos[] = {{43, {43}}, {44, {43, 1}}, {86, {43, 43}}, {0, {0}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linhas);
    std::vector<LinhaListaContas> linhas;
    for (int i = 1; i <= k.linhas; ++i)
      linhas.push_back({QStringLiteral("#%1").arg(i), QStringLiteral("N%1").arg(i), QStringLiteral("Banco"),
                        QStringLiteral("Titular"), QStringLiteral("Tel"), QStringLiteral("Fax"), QString(), kNib});
    const impressao::ResultadoListagem r = ImprimirListaContas(linhas);
    ASSERT_TRUE(r.ok);
    const qint16 paginas = qint16(k.porPagina.size());
    EXPECT_EQ(r.paginas, paginas);
    const IndiceSpool s = IndiceSpool::ler(r.spool);
    ASSERT_EQ(s.ultimaPagina(), paginas);
    int numero = 0;
    for (qint16 p = 1; p <= paginas; ++p) {
      const QStringList t = s.textosDaPagina(p);
      for (const char* fixo : {kCabecalho, "Relação de Contas Bancárias", "Nº da Conta", "Banco", "Titular",
                               "Telef.", "Fax.", "N.I.B."})
        EXPECT_TRUE(t.contains(QString::fromUtf8(fixo))) << fixo << " p" << p;
      const auto els = s.elementosDaPagina(p);
      const int n = k.porPagina[size_t(p - 1)];
      const auto linha = ElementoComTexto(els, QStringLiteral("Página nº %1 de %2").arg(p).arg(paginas));
      ASSERT_TRUE(linha);
      EXPECT_NEAR(linha->Y1, 5.5 + 0.5 * n, 1e-9);
      EXPECT_NEAR(linha->Y2, 6.0 + 0.5 * n, 1e-9);
      EXPECT_EQ(linha->X1, 1);
      EXPECT_EQ(linha->X2, 20.3);
      EXPECT_EQ(linha->Alinhamento, 1);
      int naPagina = 0;
      for (const impressao::RegElementoImpressao& e : els) {
        EXPECT_FALSE(e.Texto.startsWith(u'#')) << e.Texto.toStdString();  // the code is not printed
        if (e.X1 == 0 && e.Y1 >= 5.5 - 1e-9 && e.Texto.startsWith(u'N')) {
          EXPECT_EQ(e.Texto, QStringLiteral("N%1").arg(++numero));
          EXPECT_NEAR(e.Y1, 5.5 + 0.5 * naPagina, 1e-9);
          ++naPagina;
        }
      }
      EXPECT_EQ(naPagina, n);
    }
    EXPECT_EQ(numero, k.linhas);
  }
}

// The bank listing colours by role: title 1 on white, column titles 3 on 2 bordered 7,
// cells 5 on 4 bordered 6, the page line 5 with neither fill nor border.
TEST(ListaContas, ColoursAndLooksOfTheElements) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroCoresBanco), kRegCoresBanco.encode(RegCoresBanco{1, 2, 3, 4, 5, 6, 7}));
  const impressao::ResultadoListagem r = ImprimirListaContas(LinhasListaContas({conta(1, "0012345", "Banco", "Ana Silva")}));
  ASSERT_TRUE(r.ok);
  const auto els = IndiceSpool::ler(r.spool).elementosDaPagina(1);
  const struct {
    QString texto;
    double texto_, fundo, borda;
    qint16 tamanho, negrito, transparente, rebordo;
    float alinhamento;
    double x1, x2;
  } casos[] = {
      {"Relação de Contas Bancárias", 1, 0xFFFFFF, 0xFFFFFF, 14, -1, -1, 0, 2, 0, 20.3},
      {"Nº da Conta", 3, 2, 7, 10, 0, 0, -1, 2, 0, 2.1},
      {"N.I.B.", 3, 2, 7, 10, 0, 0, -1, 2, 15.9, 20.3},
      {"0012345", 5, 4, 6, 8, 0, 0, -1, 2, 0, 2.1},
      {"Banco", 3, 2, 7, 10, 0, 0, -1, 2, 2.1, 7.3},
      {"Ana Silva", 5, 4, 6, 8, 0, 0, -1, 0, 7.3, 12.5},
      {"ribeira@example.pt", 5, 4, 6, 8, 0, 0, -1, 0, 7.3, 12.5},  // under the holder
      {"244 000 109", 5, 4, 6, 8, 0, 0, -1, 2, 14.2, 15.9},
      {kNib.trimmed(), 5, 4, 6, 8, 0, 0, -1, 2, 15.9, 20.3},  // the spool keeps no trailing blank
      {"Página nº 1 de 1", 5, 4, 6, 8, 0, -1, 0, 1, 1, 20.3},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto.toStdString());
    const auto e = ElementoComTexto(els, k.texto);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->CorTexto, k.texto_);
    EXPECT_EQ(e->CorFundo, k.fundo);
    EXPECT_EQ(e->CorBorda, k.borda);
    EXPECT_EQ(e->Tamanho, k.tamanho);
    EXPECT_EQ(e->Negrito, k.negrito);
    EXPECT_EQ(e->FundoTransparente, k.transparente);
    EXPECT_EQ(e->Borda, k.rebordo);
    EXPECT_EQ(e->Alinhamento, k.alinhamento);
    EXPECT_EQ(e->X1, k.x1);
    EXPECT_EQ(e->X2, k.x2);
    EXPECT_EQ(e->Fonte.trimmed(), QStringLiteral("Arial"));
    EXPECT_TRUE(e->Comando.trimmed().isEmpty());
  }
  EXPECT_NEAR(ElementoComTexto(els, QStringLiteral("ribeira@example.pt"))->Y1,
              ElementoComTexto(els, QStringLiteral("Ana Silva"))->Y1 + 0.5, 1e-9);
  EXPECT_NEAR(ElementoComTexto(els, QStringLiteral("Página nº 1 de 1"))->Y1, 6.5, 1e-9);
  // The bank's data row: the bank cell aligned left beside the account number.
  const auto banco = std::find_if(els.begin(), els.end(),
                                  [](const impressao::RegElementoImpressao& e) { return e.Texto == "Banco" && e.Y1 > 5.4; });
  ASSERT_NE(banco, els.end());
  EXPECT_EQ(banco->Alinhamento, 0);
  EXPECT_EQ(banco->Tamanho, 8);
}

// The load: the accounts' blocks in the grid under the titles and widths of the format,
// in the grid's colours; the print panel hidden, the print flag "0".
TEST(BNK41, LoadFillsTheGrid) {
  Banco b;
  BNK41 w;
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Relação de Contas Bancárias"));
  EXPECT_EQ(w.LB1->Font()->Name(), QStringLiteral("Verdana"));
  EXPECT_DOUBLE_EQ(w.LB1->Font()->Size(), 14.25);
  plat::Grelha* g = w.Grid1;
  ASSERT_EQ(g->Cols(), kColunasListaContas);
  ASSERT_EQ(g->Rows(), 6);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_EQ(g->FixedCols(), 0);
  EXPECT_EQ(g->LeftCol(), 0);
  const QStringList titulos{"Cod.Int", "Nº Conta", "Banco", "Titular", "Telef", "Fax", "E-Mail", "N.I.B."};
  const int larguras[] = {1000, 1500, 4500, 4500, 1000, 1000, 2200, 2200};
  for (int c = 0; c < g->Cols(); ++c) {
    EXPECT_EQ(g->TextMatrix(0, c), titulos[c]);
    EXPECT_EQ(g->ColWidth(c), larguras[c]);
  }
  EXPECT_EQ(g->TextMatrix(1, 0), QStringLiteral("1"));
  EXPECT_EQ(g->TextMatrix(4, 2), QStringLiteral("Dependência de: Ribeira"));
  EXPECT_EQ(g->TextMatrix(4, 3), QStringLiteral("Clube da Ribeira"));
  EXPECT_EQ(g->TextMatrix(4, 7), kNib);
  EXPECT_EQ(g->TextMatrix(5, 0), QStringLiteral("4"));
  EXPECT_EQ(g->TextMatrix(5, 3), QStringLiteral("Secção Desportiva"));
  EXPECT_EQ(g->ForeColor(), 0x800000u);
  EXPECT_EQ(g->ForeColorFixed(), 0x800000u);
  EXPECT_EQ(g->BackColorFixed(), 0xFAE6D6u);
  EXPECT_EQ(g->BackColorSel(), 0xFFFF00u);
  EXPECT_EQ(g->GridColor(), 0xF9A590u);
  EXPECT_FALSE(w.FrPrint->isVisibleTo(&w));
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("0"));

  // No counter: the titles only.
  TempProgramFolder vazia;
  BNK41 v;
  EXPECT_EQ(v.Grid1->Rows(), 1);
}

// The resize: the panels and the grid grow by the excess over 9600 x 7200 twips, the bottom
// bar moves down, its buttons right, the print panel stays centred; a second resize to the
// same size changes nothing.
TEST(BNK41, ResizeGrowsFromTheDesign) {
  Banco b;
  BNK41 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.Botao2_Click();
  const QSize tamanho(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  const int dx = plat::pixelsToTwips(tamanho.width()) - 9600, dy = plat::pixelsToTwips(tamanho.height()) - 7200;
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    w.resize(tamanho);
    QResizeEvent e(tamanho, tamanho);
    QApplication::sendEvent(&w, &e);
    EXPECT_EQ(w.LB1->geometriaTwips(), QRect(120, 120, 9375 + dx, 615));
    EXPECT_EQ(w.LB2->geometriaTwips(), QRect(120, 840, 9375 + dx, 5280 + dy));
    EXPECT_EQ(w.Grid1->geometry(), plat::twipsRect(20, 20, 9340 + dx, 5240 + dy));
    EXPECT_EQ(w.LB3->geometriaTwips(), QRect(120, 6240 + dy, 9375 + dx, 855));
    EXPECT_EQ(w.Botao2->Left(), 6000 + dx);
    EXPECT_EQ(w.Botao1->Left(), 7680 + dx);
    EXPECT_LE(std::abs(w.FrPrint->geometry().center().x() - w.width() / 2), 1);
    EXPECT_LE(std::abs(w.FrPrint->geometry().center().y() - w.height() / 2), 1);
  }
}

// "Imprimir" opens the panel; "Ver Antes" previews the grid's rows portrait and "Imprimir"
// prints a spool of its own, the panel staying open; "Cancelar" closes it. The arrows go
// round each row of buttons.
TEST(BNK41, PrintPanelRoutesAndArrowKeys) {
  Banco b;
  MessageRecorder msgs;
  BNK41 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
  w.Botao2_Click();
  EXPECT_TRUE(w.FrPrint->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao7->hasFocus());

  const struct {
    BtImg* de;
    BtImg *esquerda, *direita;
  } teclas[] = {{w.Botao1, w.Botao2, w.Botao2}, {w.Botao2, w.Botao1, w.Botao1}, {w.Botao6, w.Botao8, w.Botao7},
                {w.Botao7, w.Botao6, w.Botao8}, {w.Botao8, w.Botao7, w.Botao6}};
  for (const auto& k : teclas) {
    SCOPED_TRACE(k.de->objectName().toStdString());
    w.Botao_KeyDown(k.de, 37);
    EXPECT_TRUE(k.esquerda->hasFocus());
    w.Botao_KeyDown(k.de, 39);
    EXPECT_TRUE(k.direita->hasFocus());
    w.Botao_KeyDown(k.de, 13);
    EXPECT_TRUE(k.direita->hasFocus());
  }

  w.Botao6_Click();
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("0"));
  impressao::VaBvx* v = impressao::VaBvx::instancia();
  ASSERT_TRUE(v);
  const QString spoolPreview = v->Directorio->caption();
  EXPECT_EQ(v->Combo1->count(), 1);
  EXPECT_EQ(v->Portrait->caption(), QStringLiteral("0"));
  const QStringList t = IndiceSpool::ler(spoolPreview).textosDaPagina(1);
  EXPECT_TRUE(t.contains(QStringLiteral("Dependência de: Ribeira")));
  EXPECT_TRUE(t.contains(QStringLiteral("Secção Desportiva")));
  EXPECT_TRUE(t.contains(QStringLiteral("Página nº 1 de 1")));
  EXPECT_TRUE(w.FrPrint->isVisibleTo(&w));

  // No printer here: the print goes to a PDF of its own, the preview's spool untouched.
  w.Botao7_Click();
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("1"));
  EXPECT_TRUE(QFileInfo::exists(spoolPreview));
  ASSERT_EQ(msgs.texts().size(), 1);
  EXPECT_TRUE(msgs.texts()[0].contains(QStringLiteral("a listagem foi gravada em PDF em")));
  EXPECT_EQ(QDir(b.pasta.desktopFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
  EXPECT_TRUE(w.FrPrint->isVisibleTo(&w));
  fecharPreview();

  w.Botao8_Click();
  EXPECT_FALSE(w.FrPrint->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
}

// A spool that cannot be written is told once, and no preview opens; "Voltar" closes.
TEST(BNK41, AFailedSpoolIsToldOnce) {
  Banco b;
  MessageRecorder msgs;
  QPointer<BNK41> w = new BNK41;
  w->show();
  w->Botao2_Click();
  {
    FullDisk cheio(0);
    w->Botao6_Click();
  }
  EXPECT_EQ(msgs.texts().size(), 1);
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
  EXPECT_FALSE(w->ocupado());
  w->Botao1_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// The demo accounts at the design size: every caption and cell text whole; a listing page
// for a look.
TEST(BNK41, DemoAccountsAndLook) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 5, 20};
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  dataset::Opcoes o;
  o.hoje = QDate(2024, 5, 20);
  QString erro;
  for (const dataset::Ficheiro& f : dataset::gerarConjunto(o, &erro)) pasta.write(f.nome, f.dados);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();

  BNK41 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  const std::vector<LinhaListaContas> linhas = LinhasListaContas();
  ASSERT_FALSE(linhas.empty());
  EXPECT_EQ(w.Grid1->Rows(), int(linhas.size()) + 1);
  w.show();
  w.resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
  QApplication::processEvents();
  const QString dir = qEnvironmentVariable("CALV_PNG_DIR");
  OlharJanela(w, "bnk41.png");
  w.Botao2_Click();
  OlharJanela(w, "bnk41_imprimir.png");

  impressao::ResultadoListagem r = ImprimirListaContas(linhas);
  ASSERT_TRUE(r.ok);
  if (!dir.isEmpty()) QFile::copy(r.spool, QDir(dir).filePath(QStringLiteral("bnk41.spool")));
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace bnk41_test
