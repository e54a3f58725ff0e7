// The statement of one entity: which registers count, the balance brought forward, the
// order of the rows and the running balance, over registers written in memory.
#include <gtest/gtest.h>

#include <QStringList>
#include <QtEndian>

#include <cstring>

#include "common/datas.h"
#include "platform/recordscan.h"
#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/extractoentidade.h"
#include "terceiros/tests/trc33testes.h"

namespace extractoentidade_test {

using comum::ValorData;

using namespace terceiros;
using namespace calvtest;
using trc33testes::Reg;

Designacoes tabela() {
  Designacoes d;
  d[0] = QStringLiteral("Recibo");
  d[1] = QStringLiteral("Factura");
  d[2] = QStringLiteral("Nota de Crédito");
  return d;
}

// Columns 0 to 6 of each row joined by "|".
QStringList linhas(const ExtractoEntidade& ex) {
  QStringList out;
  for (const LinhaExtractoEntidade& l : ex.linhas) out << QStringList(l.begin(), l.begin() + 7).join(u'|');
  return out;
}

ExtractoEntidade calcular(const QByteArray& regs, double entidade = 1, const char* desde = "01-03-2024",
                          const char* ate = "31-03-2024") {
  const plat::RecordView v(regs, kRegEntHis.length());
  return CalcularExtractoEntidade(
      v, ConsultaExtractoEntidade{entidade, QString::fromLatin1(desde), QString::fromLatin1(ate)}, tabela());
}

// The table of the statement: the previous balance gives a first row on its side, or none
// when the earlier registers cancel out; annulled registers and other entities' change
// nothing, before or within; registers after the end play no part; rows go by date whatever
// the file order, same-day rows in file order; the balance runs over the shown amounts.
TEST(ExtractoEntidade, StatementTable) {
  const struct {
    const char* nome;
    QByteArray regs;
    QStringList esperado;
  } casos[] = {
      {"debit balance brought forward",
       trc33testes::registos({{"10-02-2024", 1, 200.5, 0}, {"20-02-2024", 1, 0, 80}, {"05-03-2024", 1, 10, 0}}),
       {"0||Saldo Anterior||120,50|0,00|120,50", "3|05-03-2024|Factura|D3|10,00|0,00|130,50"}},
      {"credit balance brought forward",
       trc33testes::registos({{"10-02-2024", 1, 0, 80, 3}, {"05-03-2024", 1, 1000.25, 0}}),
       {"0||Saldo Anterior||0,00|80,00|-80,00", "2|05-03-2024|Factura|D2|1.000,25|0,00|920,25"}},
      {"earlier registers cancel out",
       trc33testes::registos({{"01-01-2024", 1, 0.1, 0}, {"02-01-2024", 1, 0.2, 0}, {"03-01-2024", 1, 0, 0.3},
                              {"05-03-2024", 1, 5, 0}}),
       {"4|05-03-2024|Factura|D4|5,00|0,00|5,00"}},
      {"annulled and foreign registers",
       trc33testes::registos({{"10-02-2024", 1, 50, 0, 2, 2}, {"10-02-2024", 2, 70, 0}, {"05-03-2024", 2, 9, 0},
                              {"06-03-2024", 1, 40, 0, 2, 2}, {"07-03-2024", 1, 0, 15, 1},
                              {"08-03-2024", -1, 3, 0}, {"08-03-2024", 0, 3, 0}}),
       {"5|07-03-2024|Recibo|D5|0,00|15,00|-15,00"}},
      {"dates out of file order, same day in file order, after the end left out",
       trc33testes::registos({{"20-03-2024", 1, 1, 0}, {"01-04-2024", 1, 999, 0}, {"05-03-2024", 1, 2, 0},
                              {"20-03-2024", 1, 0, 4}, {"01-03-2024", 1, 8, 0}, {"31-03-2024", 1, 16, 0}}),
       {"5|01-03-2024|Factura|D5|8,00|0,00|8,00", "3|05-03-2024|Factura|D3|2,00|0,00|10,00",
        "1|20-03-2024|Factura|D1|1,00|0,00|11,00", "4|20-03-2024|Factura|D4|0,00|4,00|7,00",
        "6|31-03-2024|Factura|D6|16,00|0,00|23,00"}},
      {"designations outside the table leave the cell empty",
       trc33testes::registos({{"02-03-2024", 1, 1, 0, 0}, {"03-03-2024", 1, 1, 0, -1}, {"04-03-2024", 1, 1, 0, 11},
                              {"05-03-2024", 1, 1, 0, 2.4f}}),
       {"1|02-03-2024||D1|1,00|0,00|1,00", "2|03-03-2024||D2|1,00|0,00|2,00", "3|04-03-2024||D3|1,00|0,00|3,00",
        "4|05-03-2024|Factura|D4|1,00|0,00|4,00"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    const ExtractoEntidade ex = calcular(k.regs);
    EXPECT_EQ(linhas(ex), k.esperado);
  }
}

// The sort key: the day serial of the date, "0" on the brought-forward row; a start that
// is no date lists every register up to the end, an end that is no date only the previous
// balance; no entity chosen (0) lists nothing, even registers of entity 0.
TEST(ExtractoEntidade, PeriodBoundsAndNoEntity) {
  const QByteArray regs =
      trc33testes::registos({{"10-02-2024", 1, 30, 0}, {"05-03-2024", 1, 10, 0}, {"06-03-2024", 0, 10, 0}});
  const ExtractoEntidade ex = calcular(regs);
  ASSERT_EQ(ex.linhas.size(), 2u);
  EXPECT_EQ(ex.linhas[0][7], QStringLiteral("0"));
  EXPECT_EQ(ex.linhas[1][7], QString::number(qint64(ValorData(QStringLiteral("05-03-2024")))));
  EXPECT_EQ(ex.lidos, 3);

  EXPECT_EQ(linhas(calcular(regs, 1, "xx", "31-03-2024")),
            (QStringList{"1|10-02-2024|Factura|D1|30,00|0,00|30,00", "2|05-03-2024|Factura|D2|10,00|0,00|40,00"}));
  EXPECT_EQ(linhas(calcular(regs, 1, "01-03-2024", "")), QStringList{"0||Saldo Anterior||30,00|0,00|30,00"});
  for (double e : {0.0, -1.0, 1.5}) EXPECT_TRUE(calcular(regs, e).linhas.empty()) << e;
}

// The scan tells its progress now and then, not per register, and stops when asked.
TEST(ExtractoEntidade, ProgressAndStop) {
  QByteArray regs;
  for (int i = 0; i < 10000; ++i) regs += trc33testes::registos({{"05-03-2024", 1, 1, 0}});
  const plat::RecordView v(regs, kRegEntHis.length());
  int vezes = 0;
  const ConsultaExtractoEntidade c{1, QStringLiteral("01-03-2024"), QStringLiteral("31-03-2024")};
  ExtractoEntidade ex = CalcularExtractoEntidade(v, c, tabela(), [&](qint64 n, qint64 total) {
    ++vezes;
    EXPECT_EQ(total, 10000);
    EXPECT_TRUE(n % kPassoExtractoEntidade == 0 || n == total);
    return true;
  });
  EXPECT_EQ(vezes, 3);
  EXPECT_EQ(ex.linhas.size(), 10000u);
  EXPECT_EQ(ex.linhas.back()[6], QStringLiteral("10.000,00"));
  ex = CalcularExtractoEntidade(v, c, tabela(), [](qint64, qint64) { return false; });
  EXPECT_TRUE(ex.interrompido);
  EXPECT_TRUE(ex.linhas.empty());
}

// The entity list: active entities only, in file order, the record number as codint and
// the kind's name.
TEST(ExtractoEntidade, EntityList) {
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroEntidades),
              trc33testes::entidades({{"C1", "Ana", 1}, {"F2", "Velha", 2, 0}, {"E3", "Finanças", 3},
                                      {"F4", "Bebidas", 2}}));
  const LinhasEntidadesExtracto l = LerEntidadesExtracto();
  ASSERT_EQ(l.size(), 3u);
  const auto juntas = [](const LinhasEntidadesExtracto::Celulas& c) { return QStringList(c.begin(), c.end()).join(u'|'); };
  EXPECT_EQ(juntas(l[0]), QStringLiteral("C1|Ana|Rua C1, 1|Ribeira|1|1|Cliente / Patrocinador"));
  EXPECT_EQ(juntas(l[1]), QStringLiteral("E3|Finanças|Rua E3, 3|Ribeira|3|3|Estado"));
  EXPECT_EQ(l[2][4], QStringLiteral("4"));
  EXPECT_EQ(l[2][6], QStringLiteral("Fornecedor"));
  // Beside the cells, each entity's number.
  EXPECT_EQ(l.codint(0), 1);
  EXPECT_EQ(l.codint(1), 3);
  EXPECT_EQ(l.codint(2), 4);
}

// The list's texts as the record stores them: a text filling its field, NUL padding,
// cp1252 bytes of 0x80-0x9F, a kind outside the kinds; a never-written record and one
// neither active nor annulled are left out.
TEST(ExtractoEntidade, EntityListFromStoredBytes) {
  QByteArray f = trc33testes::entidades({{"C1", "Ana", 1}, {"X", "Zero", 1}, {"E3", "Meio", 1}});
  char* r1 = f.data();
  std::memcpy(r1 + 4, "ABCDEFGHIJKLMNO", 15);  // the code fills its 15 bytes
  std::memset(r1 + 19, 0, 50);
  std::memcpy(r1 + 19, "Caf\xe9 \x80 \x93Lda\x94", 13);  // name, NUL-padded
  std::memset(r1 + 69, ' ', 50);                             // no first address line
  std::memset(r1 + 169, 'L', 50);                            // the town fills its field
  qToLittleEndian(1.5f, r1 + 383);
  std::memset(f.data() + 395, 0, 395);  // record 2 never written
  qToLittleEndian(2.0f, f.data() + 2 * 395 + 391);  // record 3 neither active nor annulled
  TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(kFicheiroEntidades), f);
  const LinhasEntidadesExtracto l = LerEntidadesExtracto();
  ASSERT_EQ(l.size(), 1u);
  const LinhasEntidadesExtracto::Celulas c = l[0];
  EXPECT_EQ(c[0], QStringLiteral("ABCDEFGHIJKLMNO"));
  EXPECT_EQ(c[1], QStringLiteral("Café € “Lda”"));
  EXPECT_EQ(c[2], QString());
  EXPECT_EQ(c[3], QString(50, u'L'));
  EXPECT_EQ(c[4], QStringLiteral("1"));
  EXPECT_EQ(c[5], QStringLiteral("1,5"));
  EXPECT_EQ(c[6], QString());
  EXPECT_EQ(l.codint(0), 1);
}

}  // namespace extractoentidade_test
