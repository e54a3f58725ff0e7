// The cash sheet windows of a day and of a period.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTest>

#include <functional>
#include <memory>

#include "cash/cax32.h"
#include "cash/impressaofolha.h"
#include "cash/tests/caixatestes.h"
#include "controls/btimg/btimg.h"
#include "controls/nimbreluro/nimbreluro.h"
#include "controls/txt/txt.h"
#include "platform/format.h"
#include "platform/grelha.h"
#include "platform/hiddenlabel.h"
#include "platform/imagem.h"
#include "platform/testsupport/recorder.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "platform/units.h"
#include "printing/impressora.h"
#include "printing/spoolreader.h"
#include "printing/testsupport/mesmaimpressao.h"
#include "printing/vabvx.h"

namespace cax32_test {

using namespace ctl;

using namespace calvtest;
using namespace caixa;

// Record numbers are the positions in this list.
struct Folha {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 1};
  Folha() {
    pasta.write(QString::fromLatin1(kFicheiroCaixa),
                ficheiro({
                    mov(1, "14-03-2024", 1, 50, 0, 0, "Saldo"),     // before the day
                    mov(2, "15-03-2024", 2, 0, 4, 0, "Correio"),    // payment
                    mov(3, "15-03-2024", 1, 1234.5, 0, 0, "Quota"), // receipts
                    mov(4, "15-03-2024", 1, 20, 0, 0, "Rifa"),
                    mov(5, "15-03-2024", 1, 30, 0, 0, "Bar"),
                    mov(6, "16-03-2024", 2, 0, 9, 0, "Luz"),        // a later day
                    mov(7, "13-03-2024", 1, 5, 0, 0, "Donativo"),   // earlier, later in the file
                }));
  }
};

// Rows 2.. of the grid, columns 0..9.
std::vector<QStringList> dados(const plat::Grelha& g) {
  std::vector<QStringList> r;
  for (int i = 2; i < g.Rows(); ++i) {
    QStringList l;
    for (int c = 0; c < 10; ++c) l << g.TextMatrix(i, c);
    r.push_back(l);
  }
  return r;
}

QStringList linha(std::initializer_list<const char*> t) {
  QStringList l;
  for (const char* s : t) l << QString::fromUtf8(s);
  return l;
}

QStringList totais(const FolhaCaixaJanela& w) {
  return {w.AB1->Caption(), w.AB2->Caption(), w.AB3->Caption(), w.AB4->Caption()};
}

void consultar(FolhaCaixaJanela& w, const char* desde, const char* ate = nullptr) {
  w.Txt1->setTexto(QString::fromLatin1(desde));
  if (w.Txt2) w.Txt2->setTexto(QString::fromLatin1(ate ? ate : desde));
  w.Botao1_Click();
}

// Runs `f` when `alvo` is shown, which the window does after it has taken its run.
class AoMostrar : public QObject {
 public:
  AoMostrar(QWidget* alvo, std::function<void()> f) : f_(std::move(f)) { alvo->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Show && f_) {
      auto f = std::move(f_);
      f_ = nullptr;
      f();
    }
    return false;
  }

 private:
  std::function<void()> f_;
};

bool temFoco(QWidget* w) {
  QWidget* f = QApplication::focusWidget();
  return f && (f == w || w->isAncestorOf(f));
}

// What both windows show before any query.
TEST(FolhaCaixaJanela, OpensWithTheTitlesAndTheQueryPanel) {
  Folha f;
  std::unique_ptr<FolhaCaixaJanela> janelas[] = {std::make_unique<Cax32>(), std::make_unique<Cax33>()};
  for (auto& j : janelas) {
    FolhaCaixaJanela& w = *j;
    SCOPED_TRACE(w.objectName().toStdString());
    EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("01-06-2024"));
    if (w.entreDatas()) {
      EXPECT_EQ(w.Txt2->Texto(), QStringLiteral("01-06-2024"));
    }
    EXPECT_EQ(w.Txt2 != nullptr, w.entreDatas());
    EXPECT_EQ(w.Label2->text(), w.entreDatas() ? QStringLiteral("Desde...:") : QStringLiteral("do dia....:"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("do dia 1 de Junho de 2024"));
    EXPECT_EQ(totais(w), QStringList(4, QStringLiteral("0.00")));
    EXPECT_EQ(w.Grid1->Rows(), 2);
    EXPECT_EQ(w.Grid1->FixedRows(), 2);
    EXPECT_EQ(w.Grid1->FixedCols(), 0);
    EXPECT_TRUE(w.Grid1->MergeRow(0));
    EXPECT_FALSE(w.Grid1->MergeRow(1));
    const int larguras[10] = {500, 2500, 1000, 1000, 500, 2500, 1000, 1000, 0, 0};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(w.Grid1->ColWidth(c), larguras[c]) << c;
    EXPECT_EQ(w.Grid1->TextMatrix(0, 0), QStringLiteral("Entradas na Caixa - Recebimentos"));
    EXPECT_EQ(w.Grid1->TextMatrix(0, 7), QStringLiteral("Saidas de Caixa - Pagamentos"));
    EXPECT_EQ(w.Grid1->TextMatrix(0, 8), QString());
    EXPECT_EQ(w.Grid1->TextMatrix(1, 5), QStringLiteral("Designação"));
    EXPECT_EQ(w.Grid1->TextMatrix(1, 8), w.entreDatas() ? QStringLiteral("Data_R") : QStringLiteral("DataR"));
    EXPECT_EQ(w.Grid1->TextMatrix(1, 9), w.entreDatas() ? QStringLiteral("Data_D") : QStringLiteral("dataD"));
    EXPECT_TRUE(w.Fr1->isVisibleTo(&w));
    EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
    EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
    EXPECT_EQ(w.Fr1->Width(), w.entreDatas() ? 4695 : 4095);
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_EQ(w.Label7->caption(), QStringLiteral("0"));
    EXPECT_EQ(w.Label9->caption(), QStringLiteral("0"));
  }
}

// Three receipts and one payment on the day: each side from row 2, the payment's side of
// rows 3 and 4 empty; the totals and the balances.
TEST(FolhaCaixaJanela, DaySheetFillsEachSideFromRowTwo) {
  Folha f;
  Cax32 w;
  consultar(w, "15-03-2024");
  EXPECT_EQ(w.Label1->text(), QStringLiteral("Dia 15 de Março de 2024"));
  const std::vector<QStringList> esperado = {
      linha({"1", "Quota", "D3", "1.234,50", "1", "Correio", "D2", "4,00", "15-03-2024", "15-03-2024"}),
      linha({"2", "Rifa", "D4", "20,00", "", "", "", "", "15-03-2024", ""}),
      linha({"3", "Bar", "D5", "30,00", "", "", "", "", "15-03-2024", ""}),
  };
  EXPECT_EQ(dados(*w.Grid1), esperado);
  EXPECT_EQ(totais(w), (QStringList{"1.284,50", "55,00", "4,00", "1.335,50"}));
  EXPECT_DOUBLE_EQ(w.EntradasAnteriores, 55);
  EXPECT_DOUBLE_EQ(w.TotalPagamentos, 4);
  EXPECT_FALSE(w.Fr1->isVisibleTo(&w));
  EXPECT_FALSE(w.Picture1->isVisibleTo(&w));
  EXPECT_TRUE(w.Botao1->isEnabled());

  // A second query replaces the rows and the sums.
  consultar(w, "16-03-2024");
  EXPECT_EQ(dados(*w.Grid1),
            (std::vector<QStringList>{linha({"", "", "", "", "1", "Luz", "D6", "9,00", "", "16-03-2024"})}));
  EXPECT_EQ(totais(w), (QStringList{"0,00", "1.335,50", "9,00", "1.326,50"}));
  consultar(w, "01-01-2000");
  EXPECT_EQ(w.Grid1->Rows(), 2);
  EXPECT_EQ(totais(w), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
}

// The period's sheet of one day lists what the day's sheet lists; over several days each
// side goes by date and is numbered anew.
TEST(FolhaCaixaJanela, PeriodSheetOfOneDayEqualsTheDaySheet) {
  Folha f;
  Cax32 dia;
  Cax33 periodo;
  consultar(dia, "15-03-2024");
  consultar(periodo, "15-03-2024");
  EXPECT_EQ(dados(*periodo.Grid1), dados(*dia.Grid1));
  EXPECT_EQ(totais(periodo), totais(dia));
  EXPECT_EQ(periodo.Label1->text(), QStringLiteral("Desde: 15-03-2024 até 15-03-2024"));

  consultar(periodo, "13-03-2024", "16-03-2024");
  const std::vector<QStringList> esperado = {
      linha({"1", "Donativo", "D7", "5,00", "1", "Correio", "D2", "4,00", "13-03-2024", "15-03-2024"}),
      linha({"2", "Saldo", "D1", "50,00", "2", "Luz", "D6", "9,00", "14-03-2024", "16-03-2024"}),
      linha({"3", "Quota", "D3", "1.234,50", "", "", "", "", "15-03-2024", ""}),
      linha({"4", "Rifa", "D4", "20,00", "", "", "", "", "15-03-2024", ""}),
      linha({"5", "Bar", "D5", "30,00", "", "", "", "", "15-03-2024", ""}),
  };
  EXPECT_EQ(dados(*periodo.Grid1), esperado);
  EXPECT_EQ(totais(periodo), (QStringList{"1.339,50", "0,00", "13,00", "1.326,50"}));
}

// The date box: arrows step the date, Enter goes to "Consultar", leaving it names the day.
TEST(FolhaCaixaJanela, DateBoxAndButtonKeys) {
  Folha f;
  Cax33 w;
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.Txt1->SetFocus();
  QTest::keyClick(w.Txt1->Text1(), Qt::Key_Up);
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("02-06-2024"));
  QTest::keyClick(w.Txt1->Text1(), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(w.Txt1->Texto(), QStringLiteral("02-06-2023"));
  QTest::keyClick(w.Txt1->Text1(), Qt::Key_Return);
  EXPECT_TRUE(temFoco(w.Botao1));
  EXPECT_EQ(w.Label1->text(), QStringLiteral("do dia 2 de Junho de 2023"));
  const struct {
    BtImg* de;
    Qt::Key tecla;
    BtImg* para;
  } casos[] = {{w.Botao1, Qt::Key_Left, w.Botao3}, {w.Botao3, Qt::Key_Right, w.Botao1},
               {w.Botao2, Qt::Key_Left, w.Botao5}, {w.Botao2, Qt::Key_Right, w.Botao4},
               {w.Botao5, Qt::Key_Left, w.Botao4}, {w.Botao5, Qt::Key_Right, w.Botao2},
               {w.Botao4, Qt::Key_Left, w.Botao2}, {w.Botao4, Qt::Key_Right, w.Botao5}};
  for (const auto& k : casos) {
    k.de->SetFocus();
    QTest::keyClick(k.de, k.tecla);
    EXPECT_TRUE(temFoco(k.para)) << k.de->objectName().toStdString() << " " << k.tecla;
  }
}

// The panels: "Cancelar" and "Nova Consulta", "Imprimir" and its "Cancelar".
TEST(FolhaCaixaJanela, PanelsComeAndGo) {
  Folha f;
  Cax32 w;
  w.Botao3_Click();
  EXPECT_FALSE(w.Fr1->isVisibleTo(&w));
  w.Botao4_Click();
  EXPECT_TRUE(w.Fr2->isVisibleTo(&w));
  w.BtImg1_Click(1);
  EXPECT_FALSE(w.Fr2->isVisibleTo(&w));
  EXPECT_FALSE(w.SB1->isVisibleTo(&w));
  w.Botao5_Click();
  EXPECT_TRUE(w.Fr1->isVisibleTo(&w));
}

// "Voltar" sets a landscape printer back to portrait and unloads the window.
TEST(FolhaCaixaJanela, BackLeavesThePrinterPortrait) {
  Folha f;
  QPointer<FolhaCaixaJanela> w = new Cax33();
  w->show();
  impressao::DefinirOrientacaoImpressora(2);
  w->Botao2_Click();
  EXPECT_EQ(impressao::OrientacaoImpressora(), 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
}

// Wider than the design by 3000 twips: the first event lays out, a second at the same size
// changes nothing; the period's sheet also widens its grid and its two descriptions.
TEST(FolhaCaixaJanela, ResizeWidensFromTheDesign) {
  Folha f;
  std::unique_ptr<FolhaCaixaJanela> janelas[] = {std::make_unique<Cax32>(), std::make_unique<Cax33>()};
  for (auto& j : janelas) {
    FolhaCaixaJanela& w = *j;
    SCOPED_TRACE(w.objectName().toStdString());
    const QSize tamanho(plat::twipsToPixels(15000), plat::twipsToPixels(9600));
    w.resize(tamanho);
    for (int vez = 0; vez < 2; ++vez) {
      QResizeEvent e(tamanho, tamanho);
      QApplication::sendEvent(&w, &e);
      EXPECT_EQ(w.La1->Width(), 14775);
      EXPECT_EQ(w.La2->Height(), 7815);
      EXPECT_EQ(w.La3->Top(), 8640);
      EXPECT_EQ(w.Botao2->Left(), 13200);
      EXPECT_EQ(w.AB4->Left(), 10560);
      const int grelha = w.entreDatas() ? 12075 : 10575;
      EXPECT_EQ(w.Grid1->width(), plat::twipsToPixels(grelha));
      EXPECT_EQ(w.Grid1->x(), plat::twipsToPixels(14775 / 2 - grelha / 2));
      EXPECT_EQ(w.Grid1->ColWidth(1), w.entreDatas() ? 3250 : 2500);
      EXPECT_EQ(w.Grid1->ColWidth(5), w.entreDatas() ? 3250 : 2500);
      EXPECT_EQ(w.Fr1->x(), (w.width() - w.Fr1->width()) / 2);
    }
  }
}

// The period's grid shows the cell under the pointer as its tip.
TEST(FolhaCaixaJanela, PeriodGridTipIsTheCellUnderThePointer) {
  Folha f;
  Cax33 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  consultar(w, "15-03-2024");
  const QRect r = w.Grid1->cellRect(2, 1);
  ASSERT_FALSE(r.isEmpty());
  QTest::mouseMove(w.Grid1->viewport(), r.center());
  EXPECT_EQ(w.Grid1->toolTip(), QStringLiteral("Quota"));
}

// While a computation runs, a second one, a print and the buttons are refused, and a close
// waits for the end.
TEST(FolhaCaixaJanela, ARunRefusesASecondAndClosesAfterIt) {
  Folha f;
  MessageRecorder msgs;
  QPointer<FolhaCaixaJanela> w = new Cax32();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  w->Txt1->setTexto(QStringLiteral("15-03-2024"));
  bool visto = false;
  AoMostrar durante(w->Picture1, [&] {
    visto = true;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(w->BtImg1(i)->isEnabled());
    for (BtImg* b : {w->Botao1, w->Botao2, w->Botao3, w->Botao4, w->Botao5}) EXPECT_FALSE(b->isEnabled());
    w->Txt1->setTexto(QStringLiteral("16-03-2024"));
    w->Botao1_Click();  // refused: it would have listed the 16th
    EXPECT_TRUE(w->Picture1->isVisible());
    w->BtImg1_Click(2);
    w->Label9_Click();
    EXPECT_EQ(w->Label9->caption(), QStringLiteral("0"));
    EXPECT_FALSE(w->close());
  });
  w->Botao1_Click();
  ASSERT_TRUE(visto);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Grid1->TextMatrix(2, 1), QStringLiteral("Quota"));
  EXPECT_TRUE(msgs.texts().isEmpty());  // no print ran
  QTest::qWait(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(w);
}

// While a print runs, a computation and a second print are refused. A print that fails
// says why, and the buttons come back.
TEST(FolhaCaixaJanela, APrintRefusesAComputationAndSaysWhyItFailed) {
  Folha f;
  MessageRecorder msgs;
  Cax33 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  consultar(w, "15-03-2024");
  w.Botao4_Click();
  w.Option1->setChecked(true);
  bool visto = false;
  AoMostrar durante(w.Picture2, [&] {
    visto = true;
    EXPECT_FALSE(w.BtImg1(0)->isEnabled());
    w.Txt1->setTexto(QStringLiteral("16-03-2024"));
    w.Botao1_Click();
    w.BtImg1_Click(0);
    w.Label7_Click();
    EXPECT_EQ(w.Label1->text(), QStringLiteral("Desde: 15-03-2024 até 15-03-2024"));
    EXPECT_EQ(w.Label7->caption(), QStringLiteral("1"));
  });
  {
    FullDisk cheio(0);  // the spool cannot be written
    w.BtImg1_Click(2);
  }
  ASSERT_TRUE(visto);
  EXPECT_EQ(w.Label7->caption(), QStringLiteral("1"));
  EXPECT_EQ(w.Label9->caption(), QStringLiteral("0"));
  ASSERT_EQ(msgs.texts().size(), 1);  // the one print that ran failed, and said so once
  EXPECT_TRUE(msgs.texts()[0].startsWith(QStringLiteral("A listagem não foi concluída.")));
  EXPECT_TRUE(w.BtImg1(0)->isEnabled());
  EXPECT_TRUE(w.Botao1->isEnabled());
}

void fecharPreviewFolha() {
  if (impressao::VaBvx* v = impressao::VaBvx::instancia()) v->Botao3_Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both layouts of both twins, each route: the preview titled with the sheet and in the
// layout's orientation, the panel left open; the printer in that orientation whatever the
// print before left, the panel closed. The spool carries the sheet's title line.
TEST(FolhaCaixaJanela, PrintRoutesTakeTheLayoutsOrientation) {
  Folha f;
  MessageRecorder msgs;
  for (bool periodo : {false, true}) {
    std::unique_ptr<FolhaCaixaJanela> w;
    if (periodo) w = std::make_unique<Cax33>();
    else w = std::make_unique<Cax32>();
    consultar(*w, "15-03-2024");
    for (int orientacao : {1, 2}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(w->objectName()).arg(orientacao).toStdString());
      w->Botao4_Click();
      (orientacao == 1 ? w->Option1 : w->Option2)->setChecked(true);
      impressao::DefinirOrientacaoImpressora(3 - orientacao);
      w->BtImg1_Click(0);
      impressao::VaBvx* v = impressao::VaBvx::instancia();
      ASSERT_TRUE(v);
      EXPECT_EQ(v->Info->Caption(), QStringLiteral("F O L H A   D E   C A I X A"));
      EXPECT_EQ(v->Portrait->caption(), orientacao == 1 ? QStringLiteral("0") : QStringLiteral("1"));
      EXPECT_EQ(impressao::OrientacaoImpressora(), orientacao);
      EXPECT_TRUE(impressao::IndiceSpool::ler(v->Directorio->caption()).textosDaPagina(1).contains(w->Label1->text()));
      EXPECT_TRUE(w->Fr2->isVisibleTo(w.get()));
      fecharPreviewFolha();

      impressao::DefinirOrientacaoImpressora(3 - orientacao);
      w->BtImg1_Click(2);
      EXPECT_EQ(impressao::OrientacaoImpressora(), orientacao);
      EXPECT_EQ(impressao::VaBvx::instancia(), nullptr);
      EXPECT_FALSE(w->Fr2->isVisibleTo(w.get()));
      EXPECT_FALSE(w->SB1->isVisibleTo(w.get()));
    }
  }
  // No printer here: each printer run says where its PDF went, and nothing failed.
  ASSERT_EQ(msgs.texts().size(), 4);
  for (const QString& t : msgs.texts())
    EXPECT_TRUE(t.contains(QStringLiteral("a listagem foi gravada em PDF em"))) << t.toStdString();
}

// The prints of a query, from the sheet the grid shows, are element for element the prints
// of the grid's own texts, a side there where its number reads as a number and adding the
// amount its cell reads as: a period of 70 receipts and 45 payments over several pages, in
// amounts of half a cent, each window and layout.
TEST(FolhaCaixaJanela, PrintsOfAQueryAreTheGridsPrints) {
  TempProgramFolder pasta;
  FixedClock relogio{2024, 6, 1};
  MessageRecorder msgs;
  std::vector<RegCaxHis> regs{mov(1, "01-02-2024", 1, 100, 0, 0, "Saldo")};
  for (int i = 1; i <= 70; ++i) {
    const QByteArray dia = QStringLiteral("%1-03-2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')).toLatin1();
    regs.push_back(mov(regs.size() + 1, dia.constData(), 1, 1000.005 * i, 0, 0, "Quota"));
    if (i <= 45) regs.push_back(mov(regs.size() + 1, dia.constData(), 2, 0, 0.125 * i, 0, "Luz"));
  }
  pasta.write(QString::fromLatin1(kFicheiroCaixa), ficheiro(regs));
  for (bool periodo : {false, true}) {
    std::unique_ptr<FolhaCaixaJanela> w;
    if (periodo) w = std::make_unique<Cax33>();
    else w = std::make_unique<Cax32>();
    if (periodo) consultar(*w, "01-03-2024", "31-03-2024");
    else consultar(*w, "15-03-2024");
    DadosImpressaoFolha daGrelha;
    daGrelha.subtitulo = w->Label1->text();
    daGrelha.EntradasAnteriores = w->EntradasAnteriores;
    daGrelha.SaidasAnteriores = w->SaidasAnteriores;
    daGrelha.TotalRecebimentos = w->TotalRecebimentos;
    daGrelha.TotalPagamentos = w->TotalPagamentos;
    daGrelha.entreDatas = periodo;
    for (const QStringList& l : dados(*w->Grid1)) {
      std::array<QString, 10> c;
      std::copy(l.begin(), l.end(), c.begin());
      std::array<std::optional<double>, 2>& v = daGrelha.valores.emplace_back();
      if (plat::isNumeric(c[0])) v[0] = plat::parseNumber(c[3]);
      if (plat::isNumeric(c[4])) v[1] = plat::parseNumber(c[7]);
      daGrelha.linhas.push_back(c);
    }
    ASSERT_GT(daGrelha.linhas.size(), periodo ? 60u : 2u);
    for (int orientacao : {1, 2}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(w->objectName()).arg(orientacao).toStdString());
      w->Botao4_Click();
      (orientacao == 1 ? w->Option1 : w->Option2)->setChecked(true);
      w->BtImg1_Click(0);
      impressao::VaBvx* v = impressao::VaBvx::instancia();
      ASSERT_TRUE(v);
      const std::vector<QByteArray> impressa = ElementosGravados(v->Directorio->caption());
      fecharPreviewFolha();
      const impressao::ResultadoListagem r =
          orientacao == 1 ? ImprimirFolhaCaixaVertical(daGrelha) : ImprimirFolhaCaixaHorizontal(daGrelha);
      ASSERT_TRUE(r.ok);
      ASSERT_GT(impressa.size(), 30u);
      EXPECT_TRUE(MesmaImpressao(impressa, ElementosDoSpoolEscrito(r.spool)));
    }
  }
  EXPECT_TRUE(msgs.texts().isEmpty());
}

}  // namespace cax32_test
