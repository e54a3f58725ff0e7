// The cash sheet of a day or a period and the month table, computed over cash records.
#include <gtest/gtest.h>

#include "cash/ficheiros/caixabytes.h"
#include "cash/ficheiros/folhacaixa.h"
#include "cash/tests/caixatestes.h"
#include "platform/grelha.h"
#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"

namespace folhacaixa_test {

using namespace calvtest;
using namespace caixa;

std::vector<qint32> registos(const plat::VetorGrande<LinhaFolhaCaixa>& lado) {
  std::vector<qint32> r;
  for (const LinhaFolhaCaixa& l : lado) r.push_back(l.registo);
  return r;
}

// Record numbers are the positions in this list.
std::vector<RegCaxHis> movimentosFolha() {
  return {
      mov(1, "15-03-2024", 1, 10, 0),      // receipt
      mov(2, "15-03-2024", 2, 0, 4),       // payment
      mov(3, "15-03-2024", 1, 20, 7),      // receipt that also carries VSai
      mov(0, "15-03-2024", 1, 30, 0),      // NReg 0: counts
      mov(5, "15-03-2024", 3, 100, 0),     // Mov 3: listed nowhere
      mov(6, "15-03-2024", 1, 1000, 0, 2), // annulled
      mov(7, "14-03-2024", 1, 50, 0),      // before the day
      mov(8, "14-03-2024", 2, 0, 500, 2),  // annulled, before the day
      mov(9, "01-01-1920", 1, 5, 0),       // serial 7306: compared as text
      mov(10, "16-03-2024", 2, 0, 9),      // after the day
      mov(11, "13-03-2024", 2, 0, 2),      // earlier, after later ones in the file
  };
}

TEST(FolhaCaixa, SheetTable) {
  const QByteArray bytes = ficheiro(movimentosFolha());
  const plat::RecordView caixa(bytes, kRegCaxHis.length());
  struct Caso {
    const char *desde, *ate;
    bool ordenar;
    std::vector<qint32> recebimentos, pagamentos;
    double entAnt, saiAnt, totRec, totPag;
  } casos[] = {
      // Three receipts and one payment; Sit 2 nowhere; NReg 0 counts; Mov 3 and the
      // receipt's VSai out of the day's totals.
      {"15-03-2024", "15-03-2024", false, {1, 3, 4}, {2}, 50, 2, 60, 4},
      // A later day: Mov 3 and the receipt's VSai are brought forward.
      {"16-03-2024", "16-03-2024", false, {}, {10}, 210, 13, 0, 9},
      // A period of one day lists what the day lists.
      {"15-03-2024", "15-03-2024", true, {1, 3, 4}, {2}, 50, 2, 60, 4},
      // A period, each side by date.
      {"13-03-2024", "16-03-2024", true, {7, 1, 3, 4}, {11, 2, 10}, 0, 0, 110, 15},
      {"13-03-2024", "16-03-2024", false, {1, 3, 4, 7}, {2, 10, 11}, 0, 0, 110, 15},
      // Reversed dates: nothing listed, brought forward to the first date.
      {"16-03-2024", "13-03-2024", true, {}, {}, 210, 13, 0, 0},
      // "7306" sorts after "4xxxx": every later valid movement is "before" 01-01-1920.
      {"01-01-1920", "01-01-1920", false, {9}, {}, 210, 22, 5, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + " " + c.ate + (c.ordenar ? " sorted" : ""));
    const FolhaCaixa f =
        CalcularFolhaCaixa(caixa, {QString::fromLatin1(c.desde), QString::fromLatin1(c.ate), c.ordenar});
    EXPECT_EQ(registos(f.recebimentos), c.recebimentos);
    EXPECT_EQ(registos(f.pagamentos), c.pagamentos);
    EXPECT_DOUBLE_EQ(f.EntradasAnteriores, c.entAnt);
    EXPECT_DOUBLE_EQ(f.SaidasAnteriores, c.saiAnt);
    EXPECT_DOUBLE_EQ(f.TotalRecebimentos, c.totRec);
    EXPECT_DOUBLE_EQ(f.TotalPagamentos, c.totPag);
    EXPECT_DOUBLE_EQ(f.saldoAnterior(), c.entAnt - c.saiAnt);
    EXPECT_DOUBLE_EQ(f.saldoSeguinte(), c.entAnt - c.saiAnt + c.totRec - c.totPag);
    EXPECT_EQ(f.linhas(), std::max(c.recebimentos.size(), c.pagamentos.size()));
  }
}

TEST(FolhaCaixa, ReadsTheCashFileAndASecondQueryReplacesTheFirst) {
  TempProgramFolder pasta;
  const ConsultaFolhaCaixa dia{QStringLiteral("15-03-2024"), QStringLiteral("15-03-2024"), false};
  EXPECT_TRUE(CalcularFolhaCaixa(dia).recebimentos.empty());  // missing file: empty sheet
  pasta.write(QString::fromLatin1(kFicheiroCaixa), ficheiro(movimentosFolha()));
  const FolhaCaixa primeira = CalcularFolhaCaixa(dia);
  const FolhaCaixa segunda =
      CalcularFolhaCaixa({QStringLiteral("16-03-2024"), QStringLiteral("16-03-2024"), false});
  EXPECT_EQ(registos(primeira.recebimentos), (std::vector<qint32>{1, 3, 4}));
  EXPECT_EQ(primeira.recebimentos[1].VSai, 7);  // the record as stored
  EXPECT_TRUE(segunda.recebimentos.empty());
  EXPECT_EQ(registos(segunda.pagamentos), (std::vector<qint32>{10}));
}

TEST(MesCaixa, MonthTable) {
  struct Linha {
    size_t indice;
    int dia;
    double e, s, soma, saldo;
  };
  struct Caso {
    const char* nome;
    std::vector<RegCaxHis> regs;
    int mes;
    const char* ano;
    bool so;
    bool calculado;
    double anterior;
    size_t linhas;
    std::vector<Linha> verificar;
    double seguinte;
  };
  const RegCaxHis anterior = mov(1, "10-02-2024", 1, 100, 0);
  const RegCaxHis ent3 = mov(2, "03-03-2024", 1, 50, 0), sai3 = mov(3, "03-03-2024", 2, 0, 80);
  const RegCaxHis depois = mov(4, "01-04-2024", 1, 7, 0), anulado = mov(5, "03-03-2024", 1, 999, 0, 2);
  const Caso casos[] = {
      {"100/50/80, days with movements", {anterior, ent3, sai3, depois, anulado}, 3, "2024", true, true, 100, 1,
       {{0, 3, 50, 80, -30, 70}}, 70},
      {"every day of March", {anterior, ent3, sai3, depois, anulado}, 3, "2024", false, true, 100, 31,
       {{0, 1, 0, 0, 0, 100}, {2, 3, 50, 80, -30, 70}, {30, 31, 0, 0, -30, 70}}, 70},
      {"February of a leap year", {}, 2, "2024", false, true, 0, 29, {{28, 29, 0, 0, 0, 0}}, 0},
      {"April", {}, 4, "2024", false, true, 0, 30, {}, 0},
      {"no movement, days with movements", {anterior}, 3, "2024", true, true, 100, 0, {}, 100},
      {"running result", {mov(1, "01-03-2024", 1, 10, 0), mov(2, "03-03-2024", 2, 0, 4), ent3}, 3, "2024", true,
       true, 0, 2, {{0, 1, 10, 0, 10, 10}, {1, 3, 50, 4, 56, 56}}, 56},
      {"an earlier year and a date that is no date",
       {mov(1, "05-03-2023", 1, 5, 0), mov(2, "abc", 2, 0, 2), mov(3, "31-02-2024", 1, 1, 0)}, 3, "2024", true,
       true, 4, 0, {}, 4},
      {"the last day of the calendar", {mov(1, "31-12-9999", 1, 3, 0)}, 12, "9999", true, true, 0, 1,
       {{0, 31, 3, 0, 3, 3}}, 3},
      {"year 99", {anterior, ent3}, 3, "99", false, false, 0, 0, {}, 0},
      {"year 10000", {anterior, ent3}, 3, "10000", false, false, 0, 0, {}, 0},
      {"empty year", {anterior, ent3}, 3, "", false, false, 0, 0, {}, 0},
      {"month 13", {anterior, ent3}, 13, "2024", false, false, 0, 0, {}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QByteArray bytes = ficheiro(c.regs);
    const plat::RecordView caixa(bytes, kRegCaxHis.length());
    const MesCaixa m = CalcularMesCaixa(caixa, c.mes, QString::fromLatin1(c.ano), c.so);
    EXPECT_EQ(m.calculado, c.calculado);
    EXPECT_DOUBLE_EQ(m.saldoAnterior, c.anterior);
    ASSERT_EQ(m.linhas.size(), c.linhas);
    for (const Linha& l : c.verificar) {
      const LinhaMesCaixa& r = m.linhas.at(l.indice);
      EXPECT_EQ(r.dia, l.dia);
      EXPECT_EQ(r.data, QStringLiteral("%1-%2-%3").arg(l.dia, 2, 10, QChar(u'0')).arg(c.mes, 2, 10, QChar(u'0')).arg(QString::fromLatin1(c.ano)));
      EXPECT_DOUBLE_EQ(r.entradas, l.e);
      EXPECT_DOUBLE_EQ(r.saidas, l.s);
      EXPECT_DOUBLE_EQ(r.soma, l.soma);
      EXPECT_DOUBLE_EQ(r.saldo, l.saldo);
    }
    EXPECT_DOUBLE_EQ(m.saldoSeguinte(), c.seguinte);
  }
}

TEST(MesCaixa, MissingFileStillListsTheDays) {
  TempProgramFolder pasta;
  const MesCaixa m = CalcularMesCaixa(2, QStringLiteral("2024"), false);
  EXPECT_TRUE(m.calculado);
  EXPECT_EQ(m.linhas.size(), 29u);
}

TEST(FolhaCaixa, EntriesReadTheirRecordsTextsAndMakeTheGridRow) {
  RegCaxHis r = mov(1, "15-03-2024", 1, 1234.5, 0, 0, "  Quota de Março\t");
  r.NDoc = QStringLiteral(" 12/2024");
  QByteArray bytes = ficheiro({r, mov(2, "15-03-2024", 2, 0, 0.125, 0, "Luz")});
  bytes[caixabytes::kOffNDoc + 8] = '\0';  // a text padded with NULs reads back without them
  const plat::RecordView caixa(bytes, kRegCaxHis.length());
  const FolhaCaixa f = CalcularFolhaCaixa(caixa, {QStringLiteral("15-03-2024"), QStringLiteral("15-03-2024"), false});
  ASSERT_EQ(f.recebimentos.size(), 1u);
  ASSERT_EQ(f.pagamentos.size(), 1u);
  const auto guardado = [&](const LinhaFolhaCaixa& l) { return kRegCaxHis.decode(caixa.record(l.registo)); };
  for (const LinhaFolhaCaixa* l : {&f.recebimentos[0], &f.pagamentos[0]}) {
    const RegCaxHis m = guardado(*l);
    EXPECT_EQ(f.Data(*l), m.Data);
    EXPECT_EQ(f.NDoc(*l), m.NDoc);
    EXPECT_EQ(f.Historico(*l), m.Historico);
  }
  plat::LinhaGrelha g;
  f.Linha(0, g);
  QStringList celulas;
  for (int c = 0; c < g.celulas(); ++c) celulas << g.celula(c).toString();
  EXPECT_EQ(celulas, (QStringList{"1", QStringLiteral("Quota de Março"), "12/2024", "1.234,50", "1", "Luz", "D2", "0,13",
                                  "15-03-2024", "15-03-2024"}));
  f.Linha(1, g);  // past both sides: ten empty cells
  EXPECT_EQ(g.celulas(), 10);
  EXPECT_TRUE(g.texto().isEmpty());
}

// The date reader the scans share answers each record as the plain reader would, whether its
// bytes repeat the record before's or not, across a date, a non-date and a date again.
TEST(UltimaData, AnswersEveryRecordAsTheDateReader) {
  const char* datas[] = {"01-02-2024", "01-02-2024", "29-02-2023", "29-02-2023", "15-12-2025",
                         "  -  -    ", "01-02-2024", "31-12-1999"};
  caixabytes::UltimaData ultima;
  char vazio[caixabytes::kLargData] = {};
  EXPECT_FALSE(ultima.serial(vazio).has_value());  // NULs, as the first comparison starts
  for (const char* d : datas) {
    SCOPED_TRACE(d);
    const std::optional<int> s = ultima.serial(d);
    EXPECT_EQ(s, caixabytes::serialDia(d));
    int y = 0, m = 0, dia = 0;
    if (caixabytes::diaDosBytes(d, y, m, dia)) {
      EXPECT_EQ(ultima.ano(), y);
      EXPECT_EQ(ultima.mes(), m);
    }
  }
  EXPECT_EQ(caixabytes::serialDia("31-12-1899"), 1);
  EXPECT_FALSE(caixabytes::serialDia("29-02-2023").has_value());
}

}  // namespace folhacaixa_test
