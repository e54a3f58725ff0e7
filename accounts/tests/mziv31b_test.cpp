#include <gtest/gtest.h>

#include <QLabel>

#include "accounts/mziv31b.h"
#include "controls/txt/txt.h"
#include "platform/grelha.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"

namespace mziv31b_test {

using namespace ctl;

using namespace contas;

using namespace calvtest;

RegDiario h(double n, const QString& hist, float estado = 0) {
  RegDiario m;
  m.NumRegisto = n;
  m.Historico = hist;
  m.Estado = estado;
  return m;
}

TEST(HistoricosAplicados, EachHistoryOnceFromTheValidMovements) {
  const std::vector<RegDiario> d = {
      h(1, "Quota de Março"), h(2, "Quota de Março"),  // repeat: once
      h(3, "quota de março"),                            // case differs: listed
      h(4, "Anulado", 2),                                // annulled only: not listed
      h(5, "   "),                                       // blanks: not listed
      h(0, "Sem registo"),                               // no register number
      h(6, "Bar"), h(7, "Vendas do Bar"),                // a short one first, then a longer one: both
      h(8, "Vendas"),                                    // part of a longer one listed before: left out
      h(9, "Anulado"),                                   // valid this time
  };
  EXPECT_EQ(HistoricosAplicados(d),
            (QStringList{"Quota de Março", "quota de março", "Bar", "Vendas do Bar", "Anulado"}));
}

TEST(HistoricosAplicados, ConfirmWritesTheOpenersHistoryField) {
  TempProgramFolder pasta;
  plat::RecordFile f(QString::fromLatin1(kFicheiroDiario), 143);
  f.write(kRegDiario, 1, h(1, "Quota"));
  f.write(kRegDiario, 2, h(2, "Bar"));
  f.close();
  QWidget abridor;
  auto* hist = new Txt(&abridor);
  hist->setObjectName(QStringLiteral("Hist"));
  mZiv31B p;
  p.Opener = &abridor;
  ASSERT_EQ(p.Grid1->Rows(), 3);
  EXPECT_EQ(p.Grid1->TextMatrix(1, 0), QStringLiteral("Bar"));  // sorted
  // The selected history shown on opening is the highlighted row's.
  auto* selec = p.findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(selec, nullptr);
  EXPECT_EQ(selec->text(), p.Grid1->TextMatrix(p.Grid1->Row(), 0));
  EXPECT_EQ(selec->text(), QStringLiteral("Bar"));
  p.Grid1->setRow(2);
  p.Botao1_Click();
  EXPECT_EQ(hist->Texto(), QStringLiteral("Quota"));
  EXPECT_TRUE(p.isHidden());
}

}  // namespace mziv31b_test
