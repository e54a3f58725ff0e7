// The map windows on a small hand-made diary: the load, the query into the grid with its
// title and totals, the panels and the print dispatch, the guard of a running query, the
// layout on resize, and their look at the design size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include <memory>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/diario.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/testsupport/legendas.h"
#include "controls/txt/txt.h"
#include "platform/fonts.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/units.h"
#include "printing/impressora.h"
#include "printing/testsupport/mesmaimpressao.h"
#include "printing/vabvx.h"
#include "reports/listagemmapa.h"
#include "reports/tests/janelas.h"
#include "reports/tests/movimentos.h"
#include "reports/ziv46.h"

namespace ziv46_test {

using contas::RegConta;
using contas::RegDiario;
using contas::RegDocumento;
using contas::kFicheiroContas;
using contas::kFicheiroDiario;
using contas::kRegConta;
using contas::kRegDiario;
using contas::kRegDocumento;

using namespace calvtest;
using namespace relatorios;

struct Mov {
  double reg;
  const char* data;
  double receita, despesa;
  const char* codigo;
  const char* historico;
  float tipo = 1;
  float estado = 0;
};

const QString kCR = QString(QChar(13));

// March 2024 with the clock on the 15th: movements of two, four and one digit codes, one of
// them annulled and one in April.
struct Pasta {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 3, 15};
  Pasta() {
    QByteArray d;
    const Mov movs[] = {{1, "20-03-2024", 1234.5, 0, "6211", "Electricidade de Março", 2},
                        {2, "02-03-2024", 0, 80, "62", "Renda"},
                        {3, "02-03-2024", 15, 5, "7", "Quotas de sócios"},
                        {4, "10-03-2024", 99, 0, "7", "anulado", 1, 2},
                        {5, "01-04-2024", 40, 0, "7", "Abril"}};
    for (const Mov& m : movs) {
      RegDiario r;
      r.NumRegisto = m.reg;
      r.Data = QString::fromLatin1(m.data);
      r.Codigo = QString::fromLatin1(m.codigo);
      r.TipoDocumento = m.tipo;
      r.NumDocumento = QStringLiteral("N%1").arg(m.reg);
      r.Receita = plat::Currency::fromDouble(m.receita);
      r.Despesa = plat::Currency::fromDouble(m.despesa);
      r.Historico = QString::fromUtf8(m.historico);
      r.Estado = m.estado;
      d += kRegDiario.encode(r);
    }
    pasta.write(QString::fromLatin1(kFicheiroDiario), d);
    QByteArray docs;
    for (const char* n : {"Factura", "Recibo"}) {
      RegDocumento r;
      r.Numero = qint16(docs.size() / kRegDocumento.length() + 1);
      r.Descricao = QString::fromLatin1(n);
      docs += kRegDocumento.encode(r);
    }
    pasta.write(QString::fromLatin1(contas::kFicheiroDocumentos), docs);
    QByteArray plano;
    const std::pair<const char*, const char*> contas[] = {
        {"6", "Custos e perdas"}, {"62", "Fornecimentos e serviços externos"}, {"6211", "Electricidade"},
        {"7", "Proveitos e ganhos"}};
    double n = 0;
    for (const auto& [codigo, nome] : contas) {
      RegConta r;
      r.CodInt = ++n;
      r.Codigo = QString::fromLatin1(codigo);
      r.Designacao = QString::fromUtf8(nome);
      plano += kRegConta.encode(r);
    }
    pasta.write(QString::fromLatin1(kFicheiroContas), plano);
  }
};

QStringList coluna(const JanelaMapa& w, int c) {
  QStringList out;
  for (int r = 1; r < w.Grid1->Rows(); ++r) out << w.Grid1->TextMatrix(r, c);
  return out;
}

// The rows as the listings read them from the grid: its texts, the amounts read back.
class LinhasDaGrelha : public LinhasMapa {
 public:
  explicit LinhasDaGrelha(const plat::Grelha& g) : g_(g) {}
  size_t size() const override { return size_t(std::max(0, g_.Rows() - 1)); }
  void Impressa(size_t i, LinhaMapaImpressa& l) const override {
    const int r = int(i) + 1;
    l = {g_.TextMatrix(r, kMapaData),      g_.TextMatrix(r, kMapaConta),
         g_.TextMatrix(r, kMapaHistorico), g_.TextMatrix(r, kMapaDocumento),
         g_.TextMatrix(r, kMapaNumDoc),    CentimosMapa(g_.TextMatrix(r, kMapaValor)),
         CentimosMapa(g_.TextMatrix(r, kMapaSoma))};
  }
  QString Codigo(size_t i) const override { return g_.TextMatrix(int(i) + 1, kMapaConta); }

 private:
  const plat::Grelha& g_;
};

// The window opens on the current month with an empty map, its design caption, the period
// panel shown and the print panel hidden; the period texts are dates the query reads.
TEST(Ziv46, LoadAndQuery) {
  Pasta p;
  MessageRecorder rec;
  Ziv48 w;
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("01-03-2024"));
  EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("31-03-2024"));
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.Grid1->TextMatrix(0, 2), QStringLiteral("Classe / Conta / Sub-contas / Histórico"));
  EXPECT_EQ(w.Grid1->ColWidth(7), 0);
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Mapa de Receitas e Despesas"));
  EXPECT_EQ(w.TRes->text(), QStringLiteral("0.00"));
  EXPECT_TRUE(w.Fr1->isVisibleTo(&w));
  EXPECT_FALSE(w.FrPrint->isVisibleTo(&w));
  EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("Option1_0"))->isChecked());
  EXPECT_EQ(w.findChild<plat::RotuloOculto*>(QStringLiteral("Label3"))->caption(), QStringLiteral("0"));
  EXPECT_EQ(w.contas().contas().size(), 4u);

  w.Botao3_Click();
  EXPECT_EQ(coluna(w, 0), QStringList({"02-03-2024", "02-03-2024", "20-03-2024"}));
  EXPECT_EQ(coluna(w, 1), QStringList({"62", "7", "6211"}));
  EXPECT_EQ(w.Grid1->TextMatrix(3, 2), QStringLiteral("Custos e perdas") + kCR + QString(5, u' ') +
                                           QStringLiteral("Fornecimentos e serviços externos") + kCR +
                                           QString(15, u' ') + QStringLiteral("Electricidade") + kCR +
                                           QString(20, u' ') + QStringLiteral("Electricidade de Março"));
  EXPECT_EQ(coluna(w, 3), QStringList({"Factura", "Factura", "Recibo"}));
  EXPECT_EQ(coluna(w, 5), QStringList({"0,00", "15,00", "1.234,50"}));
  EXPECT_EQ(coluna(w, 6), QStringList({"80,00", "5,00", "0,00"}));
  // 310 twips a character of the code, but never lower than the cell's lines.
  EXPECT_GT(w.Grid1->RowHeight(1), 620);  // three lines
  EXPECT_GT(w.Grid1->RowHeight(2), 310);  // two lines
  EXPECT_LT(w.Grid1->RowHeight(2), w.Grid1->RowHeight(1));
  EXPECT_EQ(w.Grid1->RowHeight(3), 1240);
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Mapa de Receitas e Despesas do mês de Março de 2024"));
  EXPECT_EQ(w.TRec->text(), QStringLiteral("1.249,50"));
  EXPECT_EQ(w.TDesp->text(), QStringLiteral("85,00"));
  EXPECT_EQ(w.TRes->text(), QStringLiteral("1.164,50"));
  EXPECT_FALSE(w.Fr1->isVisibleTo(&w));

  // Not a whole month: the plain title; a later query starts from an empty grid.
  w.Txt1->setTexto(QStringLiteral("03-03-2024"));
  w.Txt2->setTexto(QStringLiteral("01-04-2024"));
  w.Botao3_Click();
  EXPECT_EQ(coluna(w, 4), QStringList({"N1", "N5"}));
  EXPECT_EQ(w.LB1->Caption(), QStringLiteral("Mapa de Receitas e Despesas"));
  w.Txt1->setTexto(QStringLiteral("02-04-2024"));
  w.Botao3_Click();
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(w.TRes->text(), QStringLiteral("0,00"));
  EXPECT_TRUE(rec.messages().empty());
}

// A diary that is there but cannot be read is said, with its name, and lists nothing: a
// part would pass for the whole map. (A missing diary is an empty map.)
TEST(Ziv46, UnreadableDiaryIsAFailure) {
  Pasta p;
  MessageRecorder rec;
  Ziv48 w;
  w.Botao3_Click();
  ASSERT_EQ(w.Grid1->Rows(), 4);
  const QString diario = p.pasta.file(QString::fromLatin1(kFicheiroDiario));
  ASSERT_TRUE(QFile::remove(diario));
  ASSERT_TRUE(QDir().mkdir(diario));  // opens as no file
  w.Botao3_Click();
  ASSERT_EQ(rec.messages().size(), 1u);
  EXPECT_TRUE(rec.messages()[0].text.contains(QString::fromLatin1(kFicheiroDiario))) << rec.messages()[0].text.toStdString();
  EXPECT_EQ(w.Grid1->Rows(), 1);
}

// The revenue map keeps the movements with revenue and carries their running sum, made
// from the query's amounts; the expense map likewise.
TEST(Ziv46, RunningSum) {
  Pasta p;
  Ziv46 receitas;
  EXPECT_EQ(receitas.Nimbreluro3, nullptr);
  EXPECT_EQ(receitas.Grid1->TextMatrix(0, 6), QStringLiteral("Soma"));
  receitas.Botao3_Click();
  EXPECT_EQ(coluna(receitas, 5), QStringList({"15,00", "1.234,50"}));
  EXPECT_EQ(coluna(receitas, 6), QStringList({"15,00", "1.249,50"}));
  EXPECT_EQ(receitas.LB1->Caption(), QStringLiteral("Mapa de Receitas do mês de Março de 2024"));

  Ziv47 despesas;
  despesas.Botao3_Click();
  EXPECT_EQ(coluna(despesas, 5), QStringList({"80,00", "5,00"}));
  EXPECT_EQ(coluna(despesas, 6), QStringList({"80,00", "85,00"}));
}

// The panels show and hide as their buttons say; the print buttons set the mode of the
// label of the chosen listing and run it.
TEST(Ziv46, PanelsAndPrintDispatch) {
  Pasta p;
  MessageRecorder rec;
  // No printer installed: a print goes to a PDF file in the test's folder.
  impressao::DefinirFonteImpressoras({[] { return QStringList(); }, [] { return QString(); }});
  Ziv48 w;
  w.show();
  w.Botao2_Click();
  EXPECT_FALSE(w.Fr1->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());
  w.Botao4_Click();
  EXPECT_TRUE(w.Fr1->isVisible());
  w.Botao5_Click();
  EXPECT_TRUE(w.FrPrint->isVisible());
  EXPECT_TRUE(w.Fr1->isVisible());  // the panels are independent
  w.Botao3_Click();
  EXPECT_FALSE(w.Fr1->isVisible());
  EXPECT_TRUE(w.FrPrint->isVisible());

  int simples = 0, completa = 0;
  QObject::connect(w.Label7, &plat::RotuloOculto::clicked, [&] { ++simples; });
  QObject::connect(w.Label3, &plat::RotuloOculto::clicked, [&] { ++completa; });
  w.Botao6_Click();
  EXPECT_EQ(simples, 1);
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("0"));
  EXPECT_TRUE(w.FrPrint->isVisible());  // a preview leaves the panel
  w.Option1[1]->setChecked(true);
  w.Botao8_Click();
  EXPECT_EQ(completa, 1);
  EXPECT_EQ(simples, 1);
  EXPECT_EQ(w.Label3->caption(), QStringLiteral("1"));
  EXPECT_FALSE(w.FrPrint->isVisible());  // printing hides it
  w.Botao5_Click();
  w.Botao7_Click();
  EXPECT_FALSE(w.FrPrint->isVisible());
  EXPECT_FALSE(w.SB1->isVisible());
  EXPECT_EQ(w.Grid1->Rows(), 4);  // the dispatch does not touch the map
  if (impressao::VaBvx* v = impressao::VaBvx::instancia()) v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  impressao::DefinirFonteImpressoras({});
}

// While the query runs (the diary pass lets the event loop run), a second query and a print
// are refused and a close waits for the end of the run, then follows it.
TEST(Ziv46, BusyQueryRefusesReentryAndDefersClose) {
  Pasta p;
  QPointer<JanelaMapa> w = new Ziv48;
  w->show();
  int chamadas = 0, impressoes = 0;
  QObject::connect(w->Label7, &plat::RotuloOculto::clicked, [&] { ++impressoes; });
  w->duranteConsulta = [&](double) {
    ++chamadas;
    EXPECT_TRUE(w->ocupado());
    w->Txt1->setTexto(QStringLiteral("01-04-2024"));
    w->Txt2->setTexto(QStringLiteral("30-04-2024"));
    w->Botao3_Click();  // refused
    w->Botao6_Click();  // refused
    w->Botao1_Click();  // deferred
    EXPECT_TRUE(w->isVisible());
  };
  w->Botao3_Click();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(impressoes, 0);
  EXPECT_EQ(w->Grid1->Rows(), 4);  // the March map: the refused query left no trace
  EXPECT_FALSE(w->ocupado());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

// Above the design size the bands, grid and buttons grow and move by the excess, the path
// column widens and the panels stay centred.
TEST(Ziv46, Resize) {
  Pasta p;
  Ziv48 w;
  w.setWindowState(Qt::WindowNoState);
  w.show();
  w.resize(plat::twipsToPixels(12000), plat::twipsToPixels(9000));
  QApplication::processEvents();
  const int dx = plat::pixelsToTwips(w.width()) - 9600;
  EXPECT_NEAR(w.LB1->width(), plat::twipsToPixels(9375 + dx), 2);
  EXPECT_NEAR(w.Grid1->ColWidth(2), 2800 + dx, 15);
  EXPECT_NEAR(w.Botao1->x(), plat::twipsToPixels(7800 + dx), 2);
  EXPECT_NEAR(w.LB3->y(), plat::twipsToPixels(6360 + plat::pixelsToTwips(w.height()) - 7200), 2);
  EXPECT_NEAR(w.Fr1->x() * 2 + w.Fr1->width(), w.width(), 2);
  EXPECT_NEAR(w.FrPrint->y() * 2 + w.FrPrint->height(), w.height(), 2);
}

// At the design size: every caption fits, the path cells show their lines; with
// CALV_PNG_DIR set the pictures go there.
TEST(Ziv46, Look) {
  Pasta p;
  MessageRecorder rec;
  plat::registerFontSubstitutions();
  for (int tipo = 0; tipo < 2; ++tipo) {
    std::unique_ptr<JanelaMapa> w(tipo ? static_cast<JanelaMapa*>(new Ziv46) : new Ziv48);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowState(Qt::WindowNoState);
    w->show();
    w->resize(plat::twipsToPixels(9600), plat::twipsToPixels(7200));
    QApplication::processEvents();
    const std::string nome = w->objectName().toLower().toStdString();
    OlharJanela(*w, (nome + "_consulta.png").c_str());
    w->Botao3_Click();
    OlharJanela(*w, (nome + ".png").c_str());
    w->Botao5_Click();
    OlharJanela(*w, (nome + "_imprimir.png").c_str());
  }
  EXPECT_TRUE(rec.messages().empty());
}

// A query's listings, written from the map the grid shows, print element for element what
// the grid's own texts print: each map of the demo data's last whole year, simple and complete.
TEST(Ziv46, ListingsOfAQueryPrintTheGrid) {
  TempProgramFolder pasta;
  FixedClock relogio{2026, 6, 15};
  ASSERT_NO_FATAL_FAILURE(janelastestes::escreverDemo(pasta, QDate(2026, 6, 15)));
  movtestes::pastaListagem(pasta);
  MessageRecorder rec;
  const std::function<std::unique_ptr<JanelaMapa>()> janelas[] = {[] { return std::make_unique<Ziv46>(); },
                                                                  [] { return std::make_unique<Ziv47>(); },
                                                                  [] { return std::make_unique<Ziv48>(); }};
  for (const auto& nova : janelas) {
    const std::unique_ptr<JanelaMapa> w = nova();
    SCOPED_TRACE(w->objectName().toStdString());
    w->Txt1->setTexto(QStringLiteral("01-01-2025"));
    w->Txt2->setTexto(QStringLiteral("31-12-2025"));
    w->Botao3_Click();
    ASSERT_GT(w->Grid1->Rows(), 40);
    for (int completa : {0, 1}) {
      SCOPED_TRACE(completa);
      w->Option1[completa]->setChecked(true);
      w->Botao6_Click();
      impressao::VaBvx* v = impressao::VaBvx::instancia();
      ASSERT_TRUE(v);
      const std::vector<QByteArray> impressa = ElementosGravados(v->Directorio->caption());
      v->Botao3_Click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      DadosMapa d;
      d.tipo = w->tipo();
      d.titulo = w->LB1->Caption();
      d.desde = w->Txt1->Texto();
      d.ate = w->Txt2->Texto();
      d.contas = &w->contas();
      d.linhas = std::make_shared<LinhasDaGrelha>(*w->Grid1);
      const impressao::ResultadoListagem r = EscreverMapa(d, completa);
      ASSERT_TRUE(r.ok) << r.erro.toStdString();
      ASSERT_GT(impressa.size(), 200u);
      EXPECT_TRUE(MesmaImpressao(impressa, ElementosDoSpoolEscrito(r.spool)));
    }
  }
  EXPECT_TRUE(rec.messages().empty());
}

}  // namespace ziv46_test
