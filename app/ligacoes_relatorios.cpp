#include "app/ligacoes.h"

#include "app/abridorcontas.h"
#include "reports/ziv421.h"
#include "reports/ziv422.h"
#include "reports/ziv44.h"
#include "reports/ziv424b.h"
#include "reports/ziv46.h"
#include "reports/ziv43b.h"
#include "reports/ziv49a.h"
#include "reports/ziv49w.h"
#include "reports/ziv49x.h"
#include "reports/ziv49y.h"
#include "reports/ziv49z.h"

namespace programa {

// "Consultas e Listagens": the maps of revenue and expenses, the summaries by day, by
// month, over the years, by weekday and by week, the summarised, the detailed and the
// chart-of-accounts reports, the trial balance, the balance sheet and the balance variations
// by month and by year; the hidden Command2 opens the day-by-day balance.
void LigarJanelasRelatorios(ZIV& w) {
  w.definirAbertura(QStringLiteral("Ziv046"), abridor<relatorios::Ziv46>(w, "Ziv46"));
  w.definirAbertura(QStringLiteral("Ziv047"), abridor<relatorios::Ziv47>(w, "Ziv47"));
  w.definirAbertura(QStringLiteral("Ziv048"), abridor<relatorios::Ziv48>(w, "Ziv48"));
  w.definirAbertura(QStringLiteral("ziv0422"), abridor<relatorios::Ziv422>(w, "Ziv422"));
  w.definirAbertura(QStringLiteral("Ziv0423"), abridor<relatorios::Ziv423>(w, "Ziv423"));
  w.definirAbertura(QStringLiteral("Ziv0424b"), abridor<relatorios::Ziv424b>(w, "Ziv424b"));
  w.definirAbertura(QStringLiteral("ziv0421"), abridor<relatorios::Ziv421>(w, "Ziv421"));
  w.definirAbertura(QStringLiteral("Ziv0424"), abridor<relatorios::Ziv424>(w, "Ziv424"));
  w.definirAbertura(QStringLiteral("Ziv044"), abridor<relatorios::Ziv44>(w, "Ziv44"));
  w.definirAbertura(QStringLiteral("Ziv049a"), abridor<relatorios::Ziv49a>(w, "Ziv49a"));
  w.definirAbertura(QStringLiteral("Ziv043B"), abridor<relatorios::Ziv43B>(w, "Ziv43B"));
  w.definirAbertura(QStringLiteral("ziv049Y"), abridor<relatorios::Ziv49Y>(w, "Ziv49Y"));
  w.definirAbertura(QStringLiteral("ziv049X"), abridor<relatorios::Ziv49X>(w, "Ziv49X"));
  w.definirAbertura(QStringLiteral("ziv049z"), abridor<relatorios::Ziv49Z>(w, "Ziv49Z"));
  w.definirAbertura(QStringLiteral("ziv049zb"), abridor<relatorios::Ziv49ZB>(w, "Ziv49ZB"));
  w.definirAbertura(QStringLiteral("Command2"), abridor<relatorios::Ziv49w>(w, "Ziv49w"));
}

}  // namespace programa
