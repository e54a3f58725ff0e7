// The totals computed afresh from the registers, and the new totals file's bytes.
#include <gtest/gtest.h>

#include "terceiros/ficheiros/reconstrucaoentidades.h"

namespace reconstrucaoentidades_test {

using namespace terceiros;

// Returns one encoded register, so that joining the results with + gives the bytes of a whole
// file; date and TipoDoc are the same in each.
QByteArray registo(qint32 n, qint32 codint, double deb, double cre, float sit) {
  RegEntHis r;
  r.NReg = n;
  r.Data = QStringLiteral("01-02-2026");
  r.codint = codint;
  r.TipoDoc = 2;
  r.NDoc = QString::number(n);
  r.Debito = deb;
  r.Credito = cre;
  r.Situacao = sit;
  return kRegEntHis.encode(r);
}

TEST(ReconstrucaoEntidades, ValidRegistersOfKnownEntitiesOnly) {
  // Only the first two count: the third has Situacao 2, the fourth names entity 3 above the limit
  // of 2, the next two have codint 0 and -2, and the last has Situacao 1.5.
  const QByteArray his = registo(1, 1, 100, 0, 1) + registo(2, 1, 0, 40, 1) + registo(3, 1, 500, 0, 2) +
                         registo(4, 3, 7, 0, 1) + registo(5, 0, 9, 0, 1) + registo(6, -2, 9, 0, 1) +
                         registo(7, 2, 1, 1, 1.5f);
  const plat::RecordView v(his, kRegEntHis.length());
  qint64 ultimo = -1;
  const auto s = SomarRegistosEntidades(v, 2, [&](qint64 l) { ultimo = l; });
  // The sums are indexed by codint, so a limit of 2 gives slots 0 to 2, and slot 0 stays at zero.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(ultimo, 7);
  EXPECT_EQ(s[0].debitos, 0);
  EXPECT_EQ(s[1].debitos, 100);
  EXPECT_EQ(s[1].creditos, 40);
  EXPECT_EQ(s[2].debitos, 0);  // neither valid nor annulled: nothing

  // Records 1..n replaced, the ones past n kept; a short file grows.
  RegEntCcr velho;
  // A codint of 9 tells kept records from rewritten ones.
  velho.codint = 9;
  velho.Debitos = 1;
  const QByteArray antigo = kRegEntCcr.encode(velho).repeated(3);
  const QByteArray novo = FicheiroTotaisEntidades(s, antigo);
  ASSERT_EQ(novo.size(), 3 * 20);
  EXPECT_EQ(kRegEntCcr.decode(novo.left(20)).codint, 1);
  EXPECT_EQ(kRegEntCcr.decode(novo.left(20)).Creditos, 40);
  EXPECT_EQ(kRegEntCcr.decode(novo.mid(20, 20)).codint, 2);
  EXPECT_EQ(novo.mid(40), antigo.mid(40));
  // Slot 0 is not written: five sums give four records.
  EXPECT_EQ(FicheiroTotaisEntidades(SomarRegistosEntidades(v, 4), QByteArray()).size(), 4 * 20);
  EXPECT_EQ(SomarRegistosEntidades(plat::RecordView(QByteArray(), 51), 0).size(), 1u);
}

}  // namespace reconstrucaoentidades_test
