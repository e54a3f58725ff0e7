// The entity files' layouts against hand-written bytes, and the tables read once.
#include <gtest/gtest.h>

#include <QtEndian>

#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/entidades.h"

namespace entidades_test {

using namespace terceiros;
using namespace calvtest;

// Callers name T outright, since it sets how many bytes are written: a bare 30 would go in as a
// four-byte int and run over the field after a qint16. The offset plus the size of T must stay
// inside b.
template <class T>
void por(QByteArray& b, int offset, T v) {
  qToLittleEndian(v, b.data() + offset);
}

// Pads s with blanks to largura. leftJustified does not cut a longer text, and replace would then
// lengthen the record and shift each later field, so s must fit its width.
void texto(QByteArray& b, int offset, int largura, const char* s) {
  QByteArray t(s);
  t = t.leftJustified(largura, ' ');
  b.replace(offset, largura, t);
}

TEST(EntidadesFicheiros, LayoutsMatchHandWrittenBytes) {
  // The last field, a float at 391, ends the record at 395 bytes.
  QByteArray e(395, '\0');
  por<qint32>(e, 0, 7);
  texto(e, 4, 15, "C7");
  texto(e, 19, 50, "Bebidas Ribeirinha, Lda.");
  texto(e, 69, 50, "");
  texto(e, 119, 50, "");
  texto(e, 169, 50, "Ribeira");
  texto(e, 219, 12, "510374620");
  for (int o : {231, 251, 271, 291}) texto(e, o, 20, "");
  texto(e, 311, 40, "");
  texto(e, 351, 30, "Exm\xbaSr.");
  por<qint16>(e, 381, 30);
  por<float>(e, 383, 2.0f);
  por<qint32>(e, 387, 12);
  por<float>(e, 391, 1.0f);
  const RegRecEnt r = kRegRecEnt.decode(e);
  EXPECT_EQ(r.codint, 7);
  EXPECT_EQ(r.Codigo, QStringLiteral("C7"));
  EXPECT_EQ(r.Nome, QStringLiteral("Bebidas Ribeirinha, Lda."));
  EXPECT_EQ(r.Localidade, QStringLiteral("Ribeira"));
  EXPECT_EQ(r.Prefixo, QStringLiteral("ExmºSr."));
  EXPECT_EQ(r.PrazoPagamento, 30);
  EXPECT_EQ(r.Tipo, kEntidadeFornecedor);
  EXPECT_EQ(r.UltimoRegisto, 12);
  EXPECT_TRUE(r.activa());
  // Encoding back compares the whole record, so the fields with no check of their own, such as the
  // blank texts, are covered too.
  EXPECT_EQ(kRegRecEnt.encode(r), e);

  QByteArray c(20, '\0');
  por<qint32>(c, 0, 3);
  por<double>(c, 4, 100.5);
  por<double>(c, 12, 40.25);
  const RegEntCcr t = kRegEntCcr.decode(c);
  // 100.5 less 40.25 is exact in binary, so plain equality holds.
  EXPECT_EQ(t.saldo(), 60.25);
  EXPECT_EQ(kRegEntCcr.encode(t), c);

  QByteArray h(51, '\0');
  por<qint32>(h, 0, 2);
  texto(h, 4, 10, "05-03-2026");
  por<qint32>(h, 14, 3);
  por<float>(h, 18, 2.0f);
  texto(h, 22, 9, "15");
  por<double>(h, 31, 70.0);
  por<double>(h, 39, 0.0);
  por<float>(h, 47, 2.0f);
  const RegEntHis g = kRegEntHis.decode(h);
  EXPECT_EQ(g.Data, QStringLiteral("05-03-2026"));
  EXPECT_EQ(g.NDoc, QStringLiteral("15"));
  EXPECT_EQ(g.Debito, 70.0);
  EXPECT_FALSE(g.valido());
  EXPECT_EQ(kRegEntHis.encode(g), h);

  QByteArray d(22, '\0');
  texto(d, 0, 20, "Factura");
  por<qint16>(d, 20, 32767);
  const RegRecDocs x = kRegRecDocs.decode(d);
  EXPECT_EQ(x.Designacao, QStringLiteral("Factura"));
  EXPECT_EQ(x.Numero, 32767);
  EXPECT_EQ(kRegRecDocs.encode(x), d);
}

// Numbers taken from registers name nothing outside the tables.
TEST(EntidadesFicheiros, TablesCheckTheNumbers) {
  TempProgramFolder pasta;
  EXPECT_TRUE(LerEntidades().empty());
  RegRecEnt a;
  a.codint = 1;
  a.Nome = QStringLiteral("Ana");
  // Two whole records and four stray bytes: the tail must not count as a third entity.
  pasta.write(QString::fromLatin1(kFicheiroEntidades), kRegRecEnt.encode(a) + QByteArray(395, '\0') + "torn");
  const std::vector<RegRecEnt> t = LerEntidades();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(NomeEntidade(t, 1), QStringLiteral("Ana"));
  for (qint64 n : {0, -1, 3}) EXPECT_EQ(EntidadeDe(t, n), nullptr) << n;
  // The all-zero record keeps its place, as entity numbers follow position in the file.
  EXPECT_EQ(t[1].codint, 0);

  RegRecDocs r;
  r.Designacao = QStringLiteral("Recibo");
  // Differs from the record's position, 1, to show that the lookup below goes by position.
  r.Numero = 5;
  pasta.write(QString::fromLatin1(kFicheiroDocumentos), kRegRecDocs.encode(r));
  const Designacoes d = LerDesignacoes();
  EXPECT_EQ(DesignacaoDe(d, 1), QStringLiteral("Recibo"));
  // 2.0 is past the single record written; 1.5 must not be cut down to 1, which would give
  // "Recibo".
  for (double k : {0.0, -1.0, 1.5, 11.0, 2.0}) EXPECT_EQ(DesignacaoDe(d, k), QString()) << k;
}

}  // namespace entidades_test
