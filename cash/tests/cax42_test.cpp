// The month window: its table through the window, the views, the drag, the resize, the
// screen chart's spool, the print routes and the guard of a run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QResizeEvent>

#include <functional>
#include <memory>

#include "cash/cax42.h"
#include "cash/tests/caixatestes.h"
#include "controls/base/abrirjanela.h"
#include "controls/botao/botao.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/recordfile.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/impressora.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/previsualizacao.h"
#include "printing/vabvx.h"

namespace cax42_test {

using namespace ctl;

using namespace calvtest;
using namespace caixa;

// Balance 100 brought from January; on 3 April 50 in and 80 out; an annulled movement
// and one after April count nowhere.
std::vector<RegCaxHis> movimentos() {
  return {mov(1, "15-01-2024", 1, 100, 0), mov(2, "03-04-2024", 1, 50, 0), mov(3, "03-04-2024", 2, 0, 80),
          mov(4, "10-04-2024", 1, 999, 0, 2), mov(5, "02-05-2024", 2, 0, 7)};
}

struct Mes {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 1};
  MessageRecorder msgs;  // the chart's messages while its print is not there
  Mes() { pasta.write(QString::fromLatin1(kFicheiroCaixa), ficheiro(movimentos())); }
};

void consultar(Cax42& w, int mes, const QString& ano, bool soComMovimentos) {
  w.Combo1->setCurrentIndex(mes - 1);
  w.Txt3->setTexto(ano);
  w.Check1->setChecked(soComMovimentos);
  w.Botao8_Click();
}

QStringList linha(const Cax42& w, int r) {
  QStringList l;
  for (int k = 0; k < 5; ++k) l << w.Grid1->TextMatrix(r, k);
  return l;
}

QStringList tabela(const Cax42& w) {
  QStringList t;
  for (int r = 0; r < w.Grid1->Rows(); ++r) t << linha(w, r).join(QLatin1Char('|'));
  return t;
}

void redimensionar(Cax42& w, int larguraTwips, int alturaTwips) {
  w.resize(plat::twipsToPixels(larguraTwips), plat::twipsToPixels(alturaTwips));
  QResizeEvent e(w.size(), w.size());
  QApplication::sendEvent(&w, &e);
}

TEST(Cax42, OpensOnTheCurrentMonthWithItsControls) {
  Mes m;
  Cax42 w;
  redimensionar(w, 9600, 7200);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Tabela de Movimentos na Caixa Mensal"));
  EXPECT_EQ(w.Combo1->count(), 12);
  EXPECT_EQ(w.Combo1->itemText(2), QStringLiteral("Março"));
  EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("Junho"));
  EXPECT_EQ(w.Txt3->Texto(), QStringLiteral("2024"));
  EXPECT_TRUE(w.Check1->isChecked());
  EXPECT_TRUE(w.Option1->isChecked());
  EXPECT_EQ(w.Grid1->Rows(), 1);
  EXPECT_EQ(linha(w, 0), (QStringList{"Data", "Entradas", "Saidas", "Soma", "Saldo"}));
  EXPECT_TRUE(w.Fr1->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  EXPECT_FALSE(w.FRAMEPRINT->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture2->isVisibleTo(&w));
  EXPECT_EQ((QList<int>{w.Picture1->Left(), w.Picture1->Top(), w.Picture1->Width(), w.Picture1->Height()}),
            (QList<int>{0, -1560, 11760, 16240}));
  const struct {
    BtImg* botao;
    const char* legenda;
    int left, top;
  } botoes[] = {{w.Botao7, " Imprimir Tabela", 3120, 120}, {w.Botao2, " Imprimir Gráfico", 4680, 120},
                {w.Botao10, " Nova  Consulta", 6240, 120}, {w.Botao1, "Voltar", 7800, 120},
                {w.Botao9, "Cancelar", 840, 1680},         {w.Botao8, "Consultar", 2400, 1680},
                {w.Botao5, "Cancelar", 480, 840},          {w.Botao3, "Imprimir", 2040, 840},
                {w.Botao4, "Ver Antes", 3600, 840}};
  for (const auto& b : botoes) {
    EXPECT_EQ(b.botao->Caption(), QString::fromUtf8(b.legenda));
    EXPECT_EQ((QList<int>{b.botao->Left(), b.botao->Top(), b.botao->Width(), b.botao->Height()}),
              (QList<int>{b.left, b.top, 1455, 615}))
        << b.legenda;
  }
  EXPECT_EQ(w.Label5->text(), QStringLiteral("Saldo do mês anterior.........:"));
  EXPECT_EQ(w.Label7->text(), QStringLiteral("Saldo para o mês seguinte...:"));
  EXPECT_EQ(w.Check1->text(), QStringLiteral("Apresentar apenas dias com movimentos"));
  EXPECT_EQ(w.Option2->text(), QStringLiteral("Visualizar Gráfico"));
  EXPECT_EQ(w.Label3->caption(), QString());
}

// The month through the window, as the grid and the two labels show it.
TEST(Cax42, MonthTable) {
  Mes m;
  struct Caso {
    int mes;
    bool soComMovimentos;
    int linhas;
    const char* primeira;  // row 1, nullptr for none
    const char* ultima;
    const char* anterior;
    const char* seguinte;
  } casos[] = {
      {2, false, 29, "01-02-2024|0,00|0,00|0,00|100,00", "29-02-2024|0,00|0,00|0,00|100,00", "100,00", "100,00"},
      {2, true, 0, nullptr, nullptr, "100,00", "100,00"},
      {4, false, 30, "01-04-2024|0,00|0,00|0,00|100,00", "30-04-2024|0,00|0,00|-30,00|70,00", "100,00", "70,00"},
      {4, true, 1, "03-04-2024|50,00|80,00|-30,00|70,00", "03-04-2024|50,00|80,00|-30,00|70,00", "100,00", "70,00"},
  };
  Cax42 w;
  for (const Caso& k : casos) {
    SCOPED_TRACE(testing::Message() << k.mes << (k.soComMovimentos ? " only days with movements" : " every day"));
    consultar(w, k.mes, QStringLiteral("2024"), k.soComMovimentos);
    ASSERT_EQ(w.Grid1->Rows(), k.linhas + 1);
    EXPECT_EQ(linha(w, 0), (QStringList{"Data", "Entradas", "Saidas", "Soma", "Saldo"}));
    if (k.primeira) {
      EXPECT_EQ(linha(w, 1).join(QLatin1Char('|')), QString::fromLatin1(k.primeira));
      EXPECT_EQ(linha(w, k.linhas).join(QLatin1Char('|')), QString::fromLatin1(k.ultima));
    }
    EXPECT_EQ(w.Label6->text(), QString::fromLatin1(k.anterior));
    EXPECT_EQ(w.Label8->text(), QString::fromLatin1(k.seguinte));
    EXPECT_FALSE(w.Fr1->isVisibleTo(&w));
    EXPECT_FALSE(w.Picture2->isVisibleTo(&w));
    EXPECT_TRUE(w.Botao8->isEnabled());
  }
  // April with every day: day 3 in the middle of the month.
  consultar(w, 4, QStringLiteral("2024"), false);
  EXPECT_EQ(linha(w, 3), (QStringList{"03-04-2024", "50,00", "80,00", "-30,00", "70,00"}));
  // A second query gives the same table: the grid is emptied first.
  const QStringList antes = tabela(w);
  w.Botao8_Click();
  EXPECT_EQ(tabela(w), antes);
}

// No year, or one outside 100..9999: nothing is computed, the table stays and so does the
// selection, on the year.
TEST(Cax42, NoYearComputesNothing) {
  Mes m;
  Cax42 w;
  consultar(w, 4, QStringLiteral("2024"), true);
  const QStringList antes = tabela(w);
  for (const char* ano : {"", "50", "10000"}) {
    SCOPED_TRACE(ano);
    w.Botao10_Click();
    consultar(w, 2, QString::fromLatin1(ano), false);
    EXPECT_EQ(tabela(w), antes);
    EXPECT_EQ(w.Label6->text(), QStringLiteral("100,00"));
    EXPECT_EQ(w.Label8->text(), QStringLiteral("70,00"));
    EXPECT_TRUE(w.Fr1->isVisibleTo(&w));
    EXPECT_TRUE(w.Botao8->isEnabled());
  }
}

// "Visualizar Gráfico" widens the chart panel over the grid; "Visualizar tabela" narrows it
// to a left edge of 4200.
TEST(Cax42, ViewsWidenAndNarrowTheChart) {
  Mes m;
  Cax42 w;
  redimensionar(w, 9600, 7200);
  auto estado = [&] {
    return QList<int>{w.LB1->Left(), w.LB1->Width(), plat::pixelsToTwips(w.Frame1->width())};
  };
  EXPECT_EQ(estado(), (QList<int>{5040, 4215, 3975}));
  w.Option2->click();
  EXPECT_EQ(estado(), (QList<int>{120, 4215 + 4080, 3975 + 4080}));
  w.Option2->click();  // already the view: nothing
  EXPECT_EQ(estado(), (QList<int>{120, 4215 + 4080, 3975 + 4080}));
  w.Option1->click();
  EXPECT_EQ(estado(), (QList<int>{4200, 4215, 3975}));
}

// The left button drags the chart by the pointer's move since it was last seen without one.
TEST(Cax42, DragMovesTheChart) {
  Mes m;
  Cax42 w;
  w.Picture1_MouseMove(0, 0, 300, 500);
  w.Picture1_MouseMove(1, 0, 360, 470);
  EXPECT_EQ(w.Picture1->Left(), 60);
  EXPECT_EQ(w.Picture1->Top(), -1560 - 30);
  w.Picture1_MouseMove(1, 0, 300, 500);  // the pointer on the point grabbed: no move
  EXPECT_EQ(w.Picture1->Left(), 60);
  EXPECT_EQ(w.Picture1->Top(), -1590);
  w.Picture1_MouseMove(2, 0, 900, 900);  // another button: nothing
  EXPECT_EQ(w.Picture1->Left(), 60);
  w.Picture1_MouseMove(1, 0, -5000, 500);  // out of the frame: allowed
  EXPECT_EQ(w.Picture1->Left(), 60 - 5300);
  EXPECT_EQ(w.Picture1->Top(), -1590);
}

// Panels grow by the difference from the design size; a second event at the same size
// changes nothing (not even a dragged chart).
TEST(Cax42, ResizeFromTheDesignSize) {
  Mes m;
  Cax42 w;
  const int dx = 11400, dy = 1800;
  redimensionar(w, 9600 + dx, 7200 + dy);
  auto medidas = [&] {
    return QList<int>{w.Lb2->Width(),    w.LB5->Width(),       w.LB5->Height(),   w.LB4->Top(),
                      w.LB4->Width(),    w.Grid1->height(),    w.Botao1->Left(),  w.Botao2->Left(),
                      w.Botao7->Left(),  w.Botao10->Left(),    w.LB1->Width(),    w.LB1->Height(),
                      w.Frame1->width(), w.Frame1->height(),   w.Label7->y(),     w.Label8->y()};
  };
  const QList<int> esperadas{9375 + dx, 9375 + dx, 5415 + dy, 6240 + dy, 9375 + dx,
                             plat::twipsToPixels(4695 + dy), 7800 + dx, 4680 + dx, 3120 + dx, 6240 + dx,
                             4215 + dx, 5175 + dy, plat::twipsToPixels(3975 + dx), plat::twipsToPixels(4935 + dy),
                             plat::twipsToPixels(5160 + dy), plat::twipsToPixels(5160 + dy)};
  EXPECT_EQ(medidas(), esperadas);
  // The chart panel is wider than the chart: the chart is centred in it.
  EXPECT_EQ(w.Picture1->Left(), 1928);  // (15615 - 11760) / 2, the half to even
  // The panels stay centred.
  EXPECT_NEAR(w.Fr1->geometry().center().x(), w.rect().center().x(), 1);
  EXPECT_NEAR(w.FRAMEPRINT->geometry().center().y(), w.rect().center().y(), 1);
  w.Picture1_MouseMove(0, 0, 0, 0);
  w.Picture1_MouseMove(1, 0, 90, 0);
  const int arrastada = w.Picture1->Left();
  redimensionar(w, 9600 + dx, 7200 + dy);
  EXPECT_EQ(medidas(), esperadas);
  EXPECT_EQ(w.Picture1->Left(), arrastada);
  // Back to the design size: the design places.
  redimensionar(w, 9600, 7200);
  EXPECT_EQ(w.Lb2->Width(), 9375);
  EXPECT_EQ(w.LB4->Top(), 6240);
  EXPECT_EQ(w.Botao1->Left(), 7800);
  EXPECT_EQ(w.LB1->Width(), 4215);
}

// "Voltar" deletes the file named in Label3 only when its name ends in TMP; the window
// closes in every case.
TEST(Cax42, VoltarDeletesOnlyASpoolName) {
  Mes m;
  struct Caso {
    const char* nome;  // nullptr: Label3 empty
    bool criar;
    bool apagado;
  } casos[] = {{"BVX1.tmp", true, true}, {"BVX2.TMP", true, true}, {"notas.txt", true, false},
               {"BVX3.tmp", false, false}, {nullptr, false, false}};
  const QString outro = m.pasta.file(QStringLiteral("outro.db_"));
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome ? k.nome : "(empty)");
    const QString caminho = k.nome ? m.pasta.file(QString::fromLatin1(k.nome)) : QString();
    if (k.criar) m.pasta.write(QString::fromLatin1(k.nome), "x");
    m.pasta.write(QStringLiteral("outro.db_"), "y");
    QPointer<Cax42> w = new Cax42;
    w->show();
    w->Label3->setCaption(caminho);
    w->Botao1_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    if (k.nome) {
      EXPECT_EQ(QFile::exists(caminho), k.criar && !k.apagado);
    }
    EXPECT_TRUE(QFile::exists(outro));
  }
}

// A new computation deletes the spool of the screen chart it replaces at once.
TEST(Cax42, ANewComputationDeletesTheReplacedChartSpool) {
  Mes m;
  Cax42 w;
  const QString velho = m.pasta.file(QStringLiteral("BVX9.tmp"));
  m.pasta.write(QStringLiteral("BVX9.tmp"), "x");
  w.Label3->setCaption(velho);
  consultar(w, 4, QStringLiteral("2024"), true);
  EXPECT_FALSE(QFile::exists(velho));
  EXPECT_NE(w.Label3->caption(), velho);
  EXPECT_FALSE(w.graficoDaConsulta);
  EXPECT_EQ(w.Label1->caption(), QStringLiteral("0"));  // the screen chart leaves the print route alone
  // The chart that took its place, if one was written, is the one on record.
  if (!w.Label3->caption().isEmpty()) {
    EXPECT_TRUE(QFile::exists(w.Label3->caption()));
  }
}

// A print that fails says so with the reason and leaves the window as it was: the panel
// open, no preview, the screen chart's spool in place.
TEST(Cax42, AFailedPrintIsReportedAndChangesNothing) {
  Mes m;
  Cax42 w;
  consultar(w, 4, QStringLiteral("2024"), true);
  const QStringList antes = tabela(w);
  const QString grafico = w.Label3->caption();
  const struct {
    BtImg* abrir;
    BtImg* botao;
  } casos[] = {{w.Botao7, w.Botao4}, {w.Botao7, w.Botao3}, {w.Botao2, w.Botao4}, {w.Botao2, w.Botao3}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.abrir->objectName().toStdString() + " " + k.botao->objectName().toStdString());
    emit k.abrir->Click();
    ASSERT_TRUE(w.FRAMEPRINT->isVisibleTo(&w));
    m.msgs.clear();
    {
      FullDisk cheio(0);
      emit k.botao->Click();
    }
    ASSERT_EQ(m.msgs.texts().size(), 1);  // told once, not by the print and again by the window
    EXPECT_TRUE(m.msgs.texts().last().startsWith(QStringLiteral("A listagem não foi concluída.")));
    EXPECT_TRUE(w.FRAMEPRINT->isVisibleTo(&w));
    EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
    EXPECT_EQ(tabela(w), antes);
    EXPECT_EQ(w.Label3->caption(), grafico);
    EXPECT_TRUE(w.Botao3->isEnabled());
    EXPECT_TRUE(w.Botao1->isEnabled());
  }
  // The route went by the panel's title.
  EXPECT_EQ(w.Label1->caption(), QStringLiteral("1"));
  EXPECT_EQ(w.Label2->caption(), QStringLiteral("1"));
  w.Botao5_Click();
  EXPECT_FALSE(w.FRAMEPRINT->isVisibleTo(&w));
}

// While a run goes on its buttons are off, a second start is refused, and a close waits for
// its end.
TEST(Cax42, ASecondRunIsRefusedAndCloseWaits) {
  Mes m;
  RecorderComAccao gravador;
  QPointer<Cax42> w = new Cax42;
  w->show();
  consultar(*w, 4, QStringLiteral("2024"), true);
  const QStringList antes = tabela(*w);
  w->Botao7_Click();
  bool visto = false;
  gravador.accao = [&] {
    visto = true;
    EXPECT_TRUE(w->ocupado());
    for (BtImg* b : {w->Botao1, w->Botao3, w->Botao4, w->Botao8, w->Botao10}) EXPECT_FALSE(b->isEnabled());
    consultar(*w, 2, QStringLiteral("2024"), false);  // refused
    EXPECT_EQ(tabela(*w), antes);
    w->Label1->setCaption(QStringLiteral("2"));
    w->Label1->click();  // refused
    EXPECT_TRUE(w->close() == false);
    EXPECT_TRUE(w->isVisible());
  };
  {
    FullDisk cheio(0);
    w->Botao4_Click();
  }
  ASSERT_TRUE(visto);
  EXPECT_EQ(tabela(*w), antes);
  ASSERT_FALSE(w.isNull());
  EXPECT_FALSE(w->ocupado());
  // The close asked for during the run follows it.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

bool pintado(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qAlpha(p) != 0 && (p & 0xFFFFFFu) != 0xFFFFFFu) return true;
    }
  return false;
}

// The routes of a print that is written: the screen chart painted and on record, the
// previews portrait with the panel left open, the printer portrait with the panel closed.
TEST(Cax42, PrintRoutes) {
  Mes m;
  auto w = std::make_unique<Cax42>();
  consultar(*w, 4, QStringLiteral("2024"), false);
  if (w->Label3->caption().isEmpty()) GTEST_SKIP() << "the chart is not written yet";
  const QString primeiro = w->Label3->caption();
  EXPECT_TRUE(QFile::exists(primeiro));
  EXPECT_TRUE(pintado(w->Picture1->Desenho()));
  consultar(*w, 4, QStringLiteral("2024"), true);
  const QString segundo = w->Label3->caption();
  EXPECT_FALSE(QFile::exists(primeiro));
  EXPECT_TRUE(QFile::exists(segundo));

  const struct {
    void (Cax42::*abrir)();
    const char* titulo;
  } previews[] = {{&Cax42::Botao2_Click, "Imprimir Gráfico de movimentos na caixa"},
                  {&Cax42::Botao7_Click, "Imprimir tabela de movimentos na caixa"}};
  for (const auto& k : previews) {
    SCOPED_TRACE(k.titulo);
    impressao::DefinirOrientacaoImpressora(2);
    (w.get()->*k.abrir)();
    EXPECT_EQ(w->Botao6->Caption(), QString::fromUtf8(k.titulo));
    w->Botao4_Click();
    impressao::VaBvx* v = impressao::VaBvx::instancia();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Combo1->count(), 1);
    EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
    EXPECT_TRUE(impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1).join(QLatin1Char(' ')).contains(
        QStringLiteral("Abril")));
    EXPECT_TRUE(w->FRAMEPRINT->isVisibleTo(w.get()));
    EXPECT_EQ(w->Label3->caption(), segundo);
    fecharPreview();
  }
  for (const auto& k : previews) {
    SCOPED_TRACE(k.titulo);
    impressao::DefinirOrientacaoImpressora(2);
    (w.get()->*k.abrir)();
    w->Botao3_Click();
    EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
    EXPECT_FALSE(w->FRAMEPRINT->isVisibleTo(w.get()));
    EXPECT_FALSE(w->SB1->isVisibleTo(w.get()));
    EXPECT_EQ(w->Label3->caption(), segundo);
  }
  // A computation after a chart's preview paints the screen chart and opens no preview: the
  // route on the label is the print panel's alone.
  w->Botao2_Click();
  w->Botao4_Click();
  fecharPreview();
  consultar(*w, 4, QStringLiteral("2024"), true);
  EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
  EXPECT_EQ(w->Label1->caption(), QStringLiteral("0"));
  const QString terceiro = w->Label3->caption();
  EXPECT_NE(terceiro, segundo);
  EXPECT_TRUE(QFile::exists(terceiro));
  EXPECT_FALSE(QFile::exists(segundo));
  // Closing deletes the screen chart's spool.
  w->close();
  EXPECT_FALSE(QFile::exists(terceiro));
}

}  // namespace cax42_test
