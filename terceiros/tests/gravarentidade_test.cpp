// The entity save shared by the entity windows: numbers from the counter, the whole record,
// zero totals for a new entity, the term check before anything is written, the annulment
// of one byte field, and every failed read or write told with its file.
#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <cstring>

#include "platform/counters.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "terceiros/ficheiros/gravarentidade.h"

namespace gravarentidade_test {

using namespace terceiros;
using namespace calvtest;

const QString kEnt = QString::fromLatin1(kFicheiroEntidades);
const QString kCont = QString::fromLatin1(kFicheiroContadorEntidades);
const QString kCcr = QString::fromLatin1(kFicheiroTotaisEntidades);

RegRecEnt ficha(const char* codigo, const char* nome, float tipo = kEntidadeCliente) {
  RegRecEnt e;
  e.Codigo = QString::fromUtf8(codigo);
  e.Nome = QString::fromUtf8(nome);
  e.Prefixo = QStringLiteral("Exmº Sr.");
  e.Tipo = tipo;
  return e;
}

RegRecEnt lida(qint32 n) {
  RegRecEnt e;
  EXPECT_TRUE(LerFichaEntidade(n, e).isEmpty());
  return e;
}

// The first entity ever: number 1, the counter the 2-byte integer 1, the record with
// UltimoRegisto 0 and Activo 1.0, zero totals - checked against hand-written bytes.
TEST(GravarEntidade, FirstEntityGetsNumberOneWithZeroTotals) {
  TempProgramFolder pasta;
  std::optional<double> contador = 5;
  EXPECT_TRUE(LerContadorEntidades(contador).isEmpty());
  EXPECT_FALSE(contador.has_value());

  const GravacaoEntidade g = GravarEntidade(ficha("C1", "Clube Desportivo"), QStringLiteral("30"));
  ASSERT_TRUE(g.ok) << g.erro.toStdString();
  EXPECT_TRUE(g.nova);
  EXPECT_EQ(g.codint, 1);

  const QByteArray cont = pasta.read(kCont);
  ASSERT_EQ(cont.size(), 128);
  EXPECT_EQ(cont.left(4), hex("02 00 01 00"));
  EXPECT_TRUE(LerContadorEntidades(contador).isEmpty());
  EXPECT_EQ(contador, 1.0);

  const QByteArray ent = pasta.read(kEnt);
  ASSERT_EQ(ent.size(), 395);
  EXPECT_EQ(ent.left(4), i32(1));
  EXPECT_EQ(ent.mid(4, 15), text(QStringLiteral("C1"), 15));
  EXPECT_EQ(ent.mid(19, 50), text(QStringLiteral("Clube Desportivo"), 50));
  EXPECT_EQ(ent.mid(351, 30), text(QStringLiteral("Exmº Sr."), 30));
  EXPECT_EQ(ent.mid(381, 2), i16(30));
  EXPECT_EQ(ent.mid(383, 4), f32(1));
  EXPECT_EQ(ent.mid(387, 4), i32(0));
  EXPECT_EQ(ent.mid(391, 4), hex("00 00 80 3F"));

  EXPECT_EQ(pasta.read(kCcr), i32(1) + f64(0) + f64(0));
  EXPECT_EQ(g.registo.Nome, QStringLiteral("Clube Desportivo"));
  EXPECT_EQ(g.registo.PrazoPagamento, 30);
}

// The counter passing 32767: the new number is stored as a 4-byte integer (tag 3).
TEST(GravarEntidade, CounterPast32767ChangesItsTag) {
  TempProgramFolder pasta;
  pasta.write(kCont, hex("02 00 FF 7F") + QByteArray(124, '\0'));
  const GravacaoEntidade g = GravarEntidade(ficha("X", "Entidade 32768"), QString());
  ASSERT_TRUE(g.ok) << g.erro.toStdString();
  EXPECT_EQ(g.codint, 32768);
  EXPECT_EQ(pasta.read(kCont).left(6), hex("03 00 00 80 00 00"));
  EXPECT_EQ(lida(32768).Nome, QStringLiteral("Entidade 32768"));
  EXPECT_EQ(lida(32767).codint, 0);  // never written
  RegEntCcr t;
  EXPECT_TRUE(LerTotaisEntidade(32768, t).isEmpty());
  EXPECT_EQ(t.codint, 32768);
  // And it keeps counting.
  EXPECT_EQ(GravarEntidade(ficha("Y", "Seguinte"), QString()).codint, 32769);
  EXPECT_EQ(pasta.read(kCont).left(6), hex("03 00 01 80 00 00"));
}

// A counter left behind the file never hands out a number that holds an entity.
TEST(GravarEntidade, LowCounterNeverOverwritesAnEntity) {
  TempProgramFolder pasta;
  for (const char* n : {"A", "B", "C"}) ASSERT_TRUE(GravarEntidade(ficha(n, n), QString()).ok);
  ASSERT_TRUE(plat::writeCounterVariant(kCont, 1));
  const GravacaoEntidade g = GravarEntidade(ficha("D", "D"), QString());
  EXPECT_EQ(g.codint, 4);
  EXPECT_EQ(lida(2).Nome, QStringLiteral("B"));
}

// An edited entity: the whole record again, UltimoRegisto back to 0, active, texts cut to
// their widths; its totals untouched and no number taken.
TEST(GravarEntidade, EditRewritesTheRecordAndKeepsTheTotals) {
  TempProgramFolder pasta;
  ASSERT_TRUE(GravarEntidade(ficha("A", "Primeira"), QString()).ok);
  ASSERT_TRUE(GravarEntidade(ficha("B", "Segunda"), QString()).ok);
  RegEntCcr t{2, 120.5, 20};
  ASSERT_TRUE(plat::writeRecordText(kCcr, kRegEntCcr, 2, t).isEmpty());
  RegRecEnt e = lida(2);
  e.UltimoRegisto = 9;
  e.Activo = kEntidadeAnulada;
  ASSERT_TRUE(plat::writeRecordText(kEnt, kRegRecEnt, 2, e).isEmpty());

  e.Nome = QString(60, u'N');
  e.Tipo = kEntidadeFornecedor;
  const GravacaoEntidade g = GravarEntidade(e, QStringLiteral("60"));
  ASSERT_TRUE(g.ok) << g.erro.toStdString();
  EXPECT_FALSE(g.nova);
  EXPECT_EQ(g.codint, 2);
  const RegRecEnt d = lida(2);
  EXPECT_EQ(d.Nome, QString(50, u'N'));
  EXPECT_EQ(g.registo.Nome, QString(50, u'N'));
  EXPECT_EQ(d.UltimoRegisto, 0);
  EXPECT_EQ(d.Activo, kEntidadeActiva);
  EXPECT_EQ(d.Tipo, kEntidadeFornecedor);
  EXPECT_EQ(d.PrazoPagamento, 60);
  EXPECT_EQ(lida(1).Nome, QStringLiteral("Primeira"));
  RegEntCcr depois;
  EXPECT_TRUE(LerTotaisEntidade(2, depois).isEmpty());
  EXPECT_EQ(depois.Debitos, 120.5);
  EXPECT_EQ(depois.Creditos, 20);
  std::optional<double> c;
  EXPECT_TRUE(LerContadorEntidades(c).isEmpty());
  EXPECT_EQ(c, 2.0);
}

// The term as typed: empty is 0; what the record cannot hold is refused before the
// counter or any file is touched.
TEST(GravarEntidade, TermOutsideItsFieldIsRefusedBeforeAnythingIsWritten) {
  struct Caso {
    const char* texto;
    int dias;  // -1 refused
  };
  const Caso casos[] = {{"", 0},        {"0", 0},       {"30", 30},    {"32767", 32767}, {"32768", -1},
                        {"99999", -1},  {"-1", -1},     {"1,5", -1},   {"12a", -1},      {"99999999999999999999", -1}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.texto);
    const std::optional<qint16> p = PrazoPagamentoDe(QString::fromLatin1(k.texto));
    EXPECT_EQ(p.has_value(), k.dias >= 0);
    if (p) {
      EXPECT_EQ(*p, k.dias);
    }
  }
  TempProgramFolder pasta;
  ASSERT_TRUE(GravarEntidade(ficha("A", "Primeira"), QString()).ok);
  const QByteArray ent = pasta.read(kEnt), cont = pasta.read(kCont), ccr = pasta.read(kCcr);
  for (qint32 codint : {0, 1}) {
    SCOPED_TRACE(codint);
    RegRecEnt e = ficha("B", "Outra");
    e.codint = codint;
    const GravacaoEntidade g = GravarEntidade(e, QStringLiteral("40000"));
    EXPECT_FALSE(g.ok);
    EXPECT_TRUE(g.recusada);
    EXPECT_FALSE(g.nova);
    EXPECT_EQ(g.codint, 0);
    EXPECT_EQ(g.erro, TextoPrazoInvalido());
    EXPECT_EQ(pasta.read(kEnt), ent);
    EXPECT_EQ(pasta.read(kCont), cont);
    EXPECT_EQ(pasta.read(kCcr), ccr);
  }
}

// The annulment changes the four bytes of Activo and nothing else; a number with no
// record writes nothing.
TEST(GravarEntidade, AnnulmentChangesOnlyTheStateBytes) {
  TempProgramFolder pasta;
  ASSERT_TRUE(GravarEntidade(ficha("A", "Primeira"), QString()).ok);
  ASSERT_TRUE(GravarEntidade(ficha("B", "Segunda"), QString()).ok);
  QByteArray antes = pasta.read(kEnt);
  antes[395 + 200] = '\x01';  // a byte no field reads back as it was stored
  pasta.write(kEnt, antes);
  ASSERT_TRUE(AnularEntidade(2).isEmpty());
  QByteArray esperado = antes;
  esperado.replace(395 + 391, 4, f32(0));
  EXPECT_EQ(pasta.read(kEnt), esperado);
  for (qint32 n : {0, -1, 3, 1000}) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(AnularEntidade(n).isEmpty());
    EXPECT_EQ(pasta.read(kEnt), esperado);
  }
  // Saving it again as a whole record makes it active.
  EXPECT_TRUE(GravarEntidade(lida(2), QString()).ok);
  EXPECT_EQ(lida(2).Activo, kEntidadeActiva);
}

// A full disk or a read-only folder: each save tells the file that failed and its reason.
TEST(GravarEntidade, FailedWritesTellTheFile) {
  TempProgramFolder pasta;
  ASSERT_TRUE(GravarEntidade(ficha("A", "Primeira"), QString()).ok);
  {
    ReadOnlyFolder so(pasta.path());
    const GravacaoEntidade g = GravarEntidade(ficha("B", "Segunda"), QString());
    EXPECT_FALSE(g.ok);
    EXPECT_FALSE(g.nova);
    EXPECT_TRUE(g.erro.contains(QStringLiteral("\"RecEntN.db_\""))) << g.erro.toStdString();
    const GravacaoEntidade e = GravarEntidade(lida(1), QString());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.erro.contains(QStringLiteral("\"RecEnt.db_\""))) << e.erro.toStdString();
    const QString a = AnularEntidade(1);
    EXPECT_TRUE(a.contains(QStringLiteral("\"RecEnt.db_\""))) << a.toStdString();
  }
  EXPECT_EQ(lida(1).Activo, kEntidadeActiva);
  {
    // Room for the counter and the totals, not for a second entity record.
    FullDisk cheio(pasta.read(kCont).size());
    const GravacaoEntidade g = GravarEntidade(ficha("C", "Terceira"), QString());
    EXPECT_FALSE(g.ok);
    EXPECT_TRUE(g.nova);
    EXPECT_EQ(g.codint, 2);
    EXPECT_TRUE(g.erro.contains(QStringLiteral("\"RecEnt.db_\""))) << g.erro.toStdString();
  }
  EXPECT_EQ(pasta.read(kEnt).size(), 395);  // no torn record
  // No entity was made under the number taken; the next save takes the one after it.
  EXPECT_EQ(lida(2).codint, 0);
  std::vector<RegRecEnt> todas;
  EXPECT_TRUE(LerFichasEntidades(todas).isEmpty());
  EXPECT_EQ(todas.size(), 1u);
  EXPECT_EQ(GravarEntidade(ficha("C", "Terceira"), QString()).codint, 3);
}

// A new entity whose counter or register cannot be read is told as a read of that file, not
// as a write; a counter that cannot be written is a write. Nothing is saved either way.
TEST(GravarEntidade, ACounterThatCannotBeReadIsNoFailedWrite) {
  const QString eio = QString::fromLocal8Bit(std::strerror(EIO));
  const struct {
    const char* caso;
    QString falha;  // the file whose open fails with EIO; empty: the folder is read-only
    QString texto;
  } casos[] = {
      {"counter unreadable", kCont, plat::readFailureText(kCont, eio)},
      {"register unreadable", kEnt, plat::readFailureText(kEnt, eio)},
      {"counter not writable", QString(), QString()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TempProgramFolder pasta;
    ASSERT_TRUE(GravarEntidade(ficha("A", "Primeira"), QString()).ok);
    const auto antes = folderContents(pasta.path());
    GravacaoEntidade g;
    if (!c.falha.isEmpty()) {
      FailingOpen recusa(c.falha, EIO);
      g = GravarEntidade(ficha("B", "Segunda"), QString());
      EXPECT_EQ(g.erro, c.texto);
    } else {
      ReadOnlyFolder so(pasta.path());
      g = GravarEntidade(ficha("B", "Segunda"), QString());
      EXPECT_TRUE(g.erro.startsWith(QStringLiteral("Não foi possível gravar o ficheiro \"RecEntN.db_\"")))
          << g.erro.toStdString();
    }
    EXPECT_FALSE(g.ok);
    EXPECT_FALSE(g.nova);
    EXPECT_EQ(folderContents(pasta.path()), antes);
  }
}

// A file that cannot be read is told, never taken for an empty one; a missing file is empty.
TEST(GravarEntidade, ReadsTellAFileThatCannotBeRead) {
  TempProgramFolder pasta;
  std::vector<RegRecEnt> todas;
  RegRecEnt e;
  RegEntCcr t;
  std::optional<double> c;
  EXPECT_TRUE(LerFichasEntidades(todas).isEmpty());
  EXPECT_TRUE(LerFichaEntidade(1, e).isEmpty());
  EXPECT_TRUE(LerTotaisEntidade(1, t).isEmpty());
  EXPECT_TRUE(LerContadorEntidades(c).isEmpty());
  EXPECT_FALSE(pasta.exists(kEnt));  // reading creates nothing

  for (const QString& f : {kEnt, kCcr, kCont}) ASSERT_TRUE(QDir(pasta.path()).mkdir(f));
  const QString a = LerFichasEntidades(todas);
  EXPECT_TRUE(a.startsWith(QStringLiteral("Não foi possível ler o ficheiro \"RecEnt.db_\"."))) << a.toStdString();
  EXPECT_TRUE(LerFichaEntidade(1, e).contains(QStringLiteral("\"RecEnt.db_\"")));
  EXPECT_TRUE(LerTotaisEntidade(1, t).contains(QStringLiteral("\"EntCcr.db_\"")));
  EXPECT_TRUE(LerContadorEntidades(c).contains(QStringLiteral("\"RecEntN.db_\"")));
  EXPECT_TRUE(AnularEntidade(1).contains(QStringLiteral("\"RecEnt.db_\"")));
}

}  // namespace gravarentidade_test
