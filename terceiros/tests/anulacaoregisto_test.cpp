// The look-up and the annulment of an entity register, on the files.
#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>
#include <cstring>

#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"
#include "terceiros/ficheiros/anulacaoregisto.h"
#include "terceiros/ficheiros/reconstrucaoentidades.h"
#include "terceiros/tests/trc51_registos.h"
#include "platform/errosistema.h"

namespace anulacaoregisto_test {

using namespace terceiros;
using namespace calvtest;
using namespace trc51teste;

QString razao(int err) { return plat::razaoSistema(err); }

// Two entities with totals; register 1 valid (entity 1, "Factura"), 2 annulled, 3 of
// entity 0 with no designation, 4 of entity 9 (no record) with type 11, 5 with type 2.5.
void preparar(const TempProgramFolder& pasta) {
  pasta.write(kFicheiroEntidades, entidade(1, "Clube Naval") + entidade(2, "Papelaria Central"));
  pasta.write(kFicheiroDocumentos, designacoes());
  pasta.write(kFicheiroRegistosEntidades, registo(1, 1, 50, 0) + registo(2, 1, 30, 0, kRegistoEntAnulado) +
                                              registo(3, 0, 5, 0, kRegistoEntValido, 0) +
                                              registo(4, 9, 0, 7, kRegistoEntValido, 11) +
                                              registo(5, -3, 1, 0, kRegistoEntValido, 2.5f));
  pasta.write(kFicheiroTotaisEntidades, totais(1, 50, 0) + totais(2, 0, 0));
}

TEST(AnulacaoRegistoEnt, LookUpNumbersAndNamesFromRegisters) {
  TempProgramFolder pasta;
  preparar(pasta);
  EXPECT_EQ(ContarRegistosEnt(), 5);
  const struct {
    const char* texto;
    qint32 contagem;
    EstadoPedidoRegistoEnt estado;
    const char* entidade;
    const char* designacao;
  } casos[] = {
      {"0", 5, EstadoPedidoRegistoEnt::Invalido, "", ""},
      {"-1", 5, EstadoPedidoRegistoEnt::Invalido, "", ""},
      {"6", 5, EstadoPedidoRegistoEnt::Invalido, "", ""},
      {"5", 4, EstadoPedidoRegistoEnt::Invalido, "", ""},  // appended after the count was taken
      {"", 5, EstadoPedidoRegistoEnt::Invalido, "", ""},
      {"abc", 5, EstadoPedidoRegistoEnt::Invalido, "", ""},
      {"1,5", 5, EstadoPedidoRegistoEnt::Invalido, "", ""},
      {"2", 5, EstadoPedidoRegistoEnt::JaAnulado, "", ""},
      {"1", 5, EstadoPedidoRegistoEnt::Valido, "Clube Naval", "Factura"},
      {"3", 5, EstadoPedidoRegistoEnt::Valido, "", ""},
      {"4", 5, EstadoPedidoRegistoEnt::Valido, "", ""},
      {"5", 5, EstadoPedidoRegistoEnt::Valido, "", ""},
      {"9", 12, EstadoPedidoRegistoEnt::Invalido, "", ""},  // the file is shorter than the count
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " of " + std::to_string(c.contagem));
    const PedidoRegistoEnt p = LerPedidoRegistoEnt(QString::fromLatin1(c.texto), c.contagem);
    EXPECT_EQ(p.estado, c.estado);
    EXPECT_EQ(p.entidade, QString::fromUtf8(c.entidade));
    EXPECT_EQ(p.designacao, QString::fromUtf8(c.designacao));
  }
  const PedidoRegistoEnt p = LerPedidoRegistoEnt(QStringLiteral("1"), 5);
  EXPECT_EQ(p.numero, 1);
  EXPECT_EQ(p.reg.NDoc, QStringLiteral("101"));
  EXPECT_EQ(p.reg.Debito, 50);
}

TEST(AnulacaoRegistoEnt, AnnulsOnceTakesTheAmountsOffAndAgreesWithTheRebuild) {
  TempProgramFolder pasta;
  preparar(pasta);
  // The document number padded with zero bytes, as another writer may leave it.
  QByteArray antes = pasta.read(kFicheiroRegistosEntidades);
  antes.replace(25, 6, QByteArray(6, '\0'));
  pasta.write(kFicheiroRegistosEntidades, antes);

  const AnulacaoRegistoEnt r = AnularRegistoEnt(1);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.registo);
  EXPECT_TRUE(r.totais);
  const QByteArray depois = pasta.read(kFicheiroRegistosEntidades);
  // Only the state of register 1 changed, every other byte as it was.
  EXPECT_EQ(depois.left(47), antes.left(47));
  EXPECT_EQ(kRegEntHis.decode(depois.left(51)).Situacao, kRegistoEntAnulado);
  EXPECT_EQ(depois.mid(51), antes.mid(51));
  const QByteArray ccr = pasta.read(kFicheiroTotaisEntidades);
  EXPECT_EQ(totaisDe(ccr, 1).Debitos, 0);
  EXPECT_EQ(totaisDe(ccr, 1).Creditos, 0);
  EXPECT_EQ(totaisDe(ccr, 1).codint, 1);

  // Read again at the annulment: a second one takes nothing off.
  const AnulacaoRegistoEnt outra = AnularRegistoEnt(1);
  EXPECT_FALSE(outra.ok);
  EXPECT_TRUE(outra.jaAnulado);
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), ccr);
  EXPECT_EQ(LerPedidoRegistoEnt(QStringLiteral("1"), 5).estado, EstadoPedidoRegistoEnt::JaAnulado);

  ASSERT_TRUE(ReconstruirTotaisEntidades().ok);
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), ccr);

  for (qint32 n : {0, -2, 6}) EXPECT_FALSE(AnularRegistoEnt(n).registo) << n;
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), ccr);
}

TEST(AnulacaoRegistoEnt, AnEntityWithoutATotalsRecordGetsNoTotalsWritten) {
  TempProgramFolder pasta;
  preparar(pasta);
  const QByteArray ccr = pasta.read(kFicheiroTotaisEntidades);
  for (qint32 n : {3, 4, 5}) {  // entities 0, 9 (past the totals file) and -3
    SCOPED_TRACE(n);
    const AnulacaoRegistoEnt r = AnularRegistoEnt(n);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.registo);
    EXPECT_FALSE(r.totais);
    EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), ccr);
  }
  // No totals file: it is not created.
  preparar(pasta);
  QFile::remove(pasta.file(kFicheiroTotaisEntidades));
  EXPECT_TRUE(AnularRegistoEnt(1).ok);
  EXPECT_FALSE(pasta.exists(kFicheiroTotaisEntidades));
}

TEST(AnulacaoRegistoEnt, FailedWritesAndReadsSayWhichFileAndWhy) {
  TempProgramFolder pasta;
  preparar(pasta);
  const QByteArray his = pasta.read(kFicheiroRegistosEntidades);
  const QByteArray ccr = pasta.read(kFicheiroTotaisEntidades);
  {
    ReadOnlyFolder soLeitura(pasta.path());
    const AnulacaoRegistoEnt r = AnularRegistoEnt(1);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.registo);
    EXPECT_TRUE(r.erro.contains(QLatin1String(kFicheiroRegistosEntidades))) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(razao(EACCES))) << r.erro.toStdString();
  }
  EXPECT_EQ(pasta.read(kFicheiroRegistosEntidades), his);
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), ccr);

  // A file that cannot be opened: said with its name and reason, and nothing changes.
  for (const char* f : {kFicheiroRegistosEntidades, kFicheiroTotaisEntidades}) {
    FailingOpen recusa(QLatin1String(f), EMFILE);
    const AnulacaoRegistoEnt r = AnularRegistoEnt(1);
    EXPECT_FALSE(r.ok || r.registo || r.totais);
    EXPECT_EQ(r.erro, plat::readFailureText(QLatin1String(f), razao(EMFILE)));
  }
  EXPECT_EQ(pasta.read(kFicheiroRegistosEntidades), his);
  EXPECT_EQ(pasta.read(kFicheiroTotaisEntidades), ccr);

  // The totals cannot be read: said, and the register stays valid.
  QFile::remove(pasta.file(kFicheiroTotaisEntidades));
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QLatin1String(kFicheiroTotaisEntidades)));
  const AnulacaoRegistoEnt r = AnularRegistoEnt(1);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.registo);
  EXPECT_FALSE(r.totais);
  EXPECT_TRUE(r.erro.contains(QLatin1String(kFicheiroTotaisEntidades))) << r.erro.toStdString();
  EXPECT_EQ(pasta.read(kFicheiroRegistosEntidades), his);

  // A register file gone since the count was taken.
  QFile::remove(pasta.file(kFicheiroRegistosEntidades));
  const PedidoRegistoEnt p = LerPedidoRegistoEnt(QStringLiteral("1"), 5);
  EXPECT_EQ(p.estado, EstadoPedidoRegistoEnt::FalhaLeitura);
  EXPECT_TRUE(p.erro.contains(QLatin1String(kFicheiroRegistosEntidades)));
  EXPECT_TRUE(p.erro.contains(razao(ENOENT))) << p.erro.toStdString();
}

// Killed at any step, the register's state and its entity's totals change together.
TEST(AnulacaoRegistoEnt, KilledAnywhereAnnulsAllOrNothing) {
  TempProgramFolder pasta;
  expectAllOrNothing(pasta.path(), [&] { preparar(pasta); }, [] { AnularRegistoEnt(1); });
}

}  // namespace anulacaoregisto_test
