#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "backup/ficheiros/registobackup.h"
#include "backup/ficheiros/somasbackup.h"
#include "platform/ficheiroestado.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace registobackup_test {

using copias::gravarBackupLst;
using copias::lerBackupLst;

using calvtest::f64;
using calvtest::i16;

TEST(BackupLst, BytesDoRegistoEReleitura) {
  calvtest::TempProgramFolder pasta;
  copias::RegBackupLst r;
  r.NumDisco = 2;
  r.Reservado = 0;
  r.TotalDiscos = 3;
  r.TotalBytes = 2000000;
  r.Data = QStringLiteral("05-03-2025");
  r.Hora = QStringLiteral("14:07");
  ASSERT_FALSE(gravarBackupLst(pasta.path(), r));
  const QByteArray esperado = i16(2) + i16(0) + i16(3) + f64(2000000) + QByteArray("05-03-2025") + QByteArray("14:07");
  ASSERT_EQ(esperado.size(), 29);
  EXPECT_EQ(pasta.read(QStringLiteral("Backup.lst")), esperado);

  const auto lido = lerBackupLst(pasta.path());
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->NumDisco, 2);
  EXPECT_EQ(lido->Reservado, 0);
  EXPECT_EQ(lido->TotalDiscos, 3);
  EXPECT_EQ(lido->TotalBytes, 2000000.0);
  EXPECT_EQ(lido->Data, QStringLiteral("05-03-2025"));
  EXPECT_EQ(lido->Hora, QStringLiteral("14:07"));

  // Another backup into the folder overwrites in place: one record, 29 bytes.
  r.NumDisco = 1;
  ASSERT_FALSE(gravarBackupLst(pasta.path(), r));
  EXPECT_EQ(pasta.read(QStringLiteral("Backup.lst")).size(), 29);
  EXPECT_EQ(lerBackupLst(pasta.path())->NumDisco, 1);
}

TEST(BackupLst, NomeSemCaixaLeituraSemCriarPastaEmFalta) {
  calvtest::TempProgramFolder pasta;
  const QString sub = pasta.file(QStringLiteral("OLD1"));
  ASSERT_TRUE(QDir().mkpath(sub));

  // Reading never creates the file; a missing one is error 53.
  copias::FalhaFicheiro f;
  EXPECT_FALSE(lerBackupLst(sub, &f));
  EXPECT_EQ(f.numero, 53);
  EXPECT_TRUE(QDir(sub).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

  // A record written under another spelling is found and rewritten, not doubled.
  const copias::RegBackupLst r = copias::novoRegBackupLst(1, 2, 1500000, QDateTime(QDate(2025, 3, 5), QTime(9, 4)));
  QFile outro(sub + QStringLiteral("/BACKUP.LST"));
  ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
  outro.write(copias::kRegBackupLst.encode(r));
  outro.close();
  const auto lido = lerBackupLst(sub);
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->TotalBytes, 1500000.0);
  ASSERT_FALSE(gravarBackupLst(sub, r));
  EXPECT_EQ(QDir(sub).entryList(QDir::Files), QStringList{QStringLiteral("BACKUP.LST")});

  // Writing into a folder that does not exist is a path not found.
  f = gravarBackupLst(pasta.file(QStringLiteral("falta")), r);
  EXPECT_EQ(f.numero, 76);
  EXPECT_FALSE(QFileInfo::exists(pasta.file(QStringLiteral("falta"))));

  // A record file that is a link is refused, and what it points to stays as it was.
  const QString ligada = pasta.file(QStringLiteral("ligada"));
  ASSERT_TRUE(QDir().mkpath(ligada));
  pasta.write(QStringLiteral("alvo.db_"), "dados do programa que ficam");
  ASSERT_TRUE(QFile::link(pasta.file(QStringLiteral("alvo.db_")), ligada + QStringLiteral("/Backup.lst")));
  EXPECT_EQ(gravarBackupLst(ligada, r).numero, 75);
  EXPECT_EQ(pasta.read(QStringLiteral("alvo.db_")), QByteArray("dados do programa que ficam"));

  // A full disk is error 61 with the file named.
  {
    calvtest::FullDisk cheio(10);
    f = gravarBackupLst(pasta.path(), r);
  }
  EXPECT_EQ(f.numero, 61);
  EXPECT_TRUE(f.ficheiro.endsWith(QStringLiteral("Backup.lst")));
}

TEST(BackupLst, DataHoraFixasEEstimativa) {
  calvtest::LocaleGuard l(QLocale(QLocale::English, QLocale::UnitedStates));
  calvtest::FixedClock relogio(2025, 3, 5, 14, 7, 59);
  const copias::RegBackupLst r = copias::novoRegBackupLst(3, 4, 123);
  EXPECT_EQ(r.Data, QStringLiteral("05-03-2025"));
  EXPECT_EQ(r.Hora, QStringLiteral("14:07"));
  EXPECT_EQ(r.NumDisco, 3);
  EXPECT_EQ(r.Reservado, 0);
  EXPECT_EQ(r.TotalDiscos, 4);
  EXPECT_EQ(r.TotalBytes, 123.0);

  const struct {
    qint64 bytes;
    qint16 discos;
  } casos[] = {{0, 0}, {1, 1}, {1439971, 1}, {1439972, 2}, {2000000, 2}, {qint64(1) << 50, 32767}};
  for (const auto& c : casos) EXPECT_EQ(copias::estimativaDisquetes(c.bytes), c.discos) << c.bytes;
}

TEST(SequenciaCopias, NumerosEMes) {
  calvtest::TempProgramFolder pasta;
  const QString p = pasta.path();
  EXPECT_EQ(copias::nomePastaCopia(1), QStringLiteral("Cópia de Segurança 01"));
  EXPECT_EQ(copias::pastaCopiaPadrao(p, 24), p + QStringLiteral("/Cópia de Segurança 24"));

  // No sequence file: the next number is 1, and asking creates nothing.
  EXPECT_EQ(copias::ultimaCopia(p), 0);
  EXPECT_EQ(copias::proximaCopia(p), 1);
  EXPECT_FALSE(pasta.exists(QStringLiteral("fercopia.dbf")));

  // Using a number writes it and the month as 16-bit tagged values in 128-byte records.
  copias::FalhaFicheiro f;
  EXPECT_EQ(copias::avancarSequencia(p, QDate(2025, 3, 5), &f), 1);
  EXPECT_FALSE(f);
  QByteArray esperado = i16(2) + i16(1) + QByteArray(124, '\0') + i16(2) + i16(3) + QByteArray(124, '\0');
  EXPECT_EQ(pasta.read(QStringLiteral("fercopia.dbf")), esperado);
  EXPECT_EQ(copias::proximaCopia(p), 2);

  const struct {
    QByteArray registo1;
    int proxima;
  } casos[] = {
      {i16(2) + i16(7), 8},
      {i16(2) + i16(23), 24},
      {i16(2) + i16(24), 1},    // after 24 the numbers begin again
      {i16(2) + i16(-3), 1},    // a damaged value gives 1
      {i16(2) + i16(300), 1},
      {QByteArray(128, '\0'), 1},  // a record never written
  };
  for (const auto& c : casos) {
    pasta.write(QStringLiteral("fercopia.dbf"), c.registo1 + QByteArray(128 - c.registo1.size(), '\0'));
    EXPECT_EQ(copias::proximaCopia(p), c.proxima) << c.registo1.toHex().toStdString();
    EXPECT_EQ(copias::avancarSequencia(p, QDate(2025, 12, 1)), c.proxima);
    EXPECT_EQ(pasta.read(QStringLiteral("fercopia.dbf")).mid(128, 4), i16(2) + i16(12));
  }
}

TEST(SequenciaCopias, GravacaoFalhadaNaoUsaNumero) {
  calvtest::TempProgramFolder pasta;
  pasta.write(QStringLiteral("fercopia.dbf"), i16(2) + i16(5) + QByteArray(124, '\0'));
  copias::FalhaFicheiro f;
  {
    calvtest::ReadOnlyFolder ro(pasta.path());
    EXPECT_EQ(copias::avancarSequencia(pasta.path(), QDate(2025, 1, 1), &f), 0);
  }
  EXPECT_EQ(f.numero, 70);
  EXPECT_EQ(copias::ultimaCopia(pasta.path()), 5);
}

// A backup's record and checksum list and the sequence are the program's own state: a FIFO,
// a link (to /dev/zero) or an oversized file in their place is refused by name at once,
// never waited on nor read whole.
TEST(EstadoDasCopias, FifoLigacaoOuFicheiroEnormeRecusadosSemEsperar) {
  const struct {
    const char* caso;
    std::function<bool(const QString&)> plantar;
    const char* razao;
  } casos[] = {
      {"FIFO", [](const QString& c) { return ::mkfifo(QFile::encodeName(c).constData(), 0644) == 0; },
       "não é um ficheiro normal"},
      {"link to /dev/zero", [](const QString& c) { return ::symlink("/dev/zero", QFile::encodeName(c).constData()) == 0; },
       "ligação simbólica"},
      {"over the cap", [](const QString& c) { QFile f(c); return f.open(QIODevice::WriteOnly) && f.resize(plat::kLimiteEstado + 1); },
       "maior do que o programa aceita"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    calvtest::TempProgramFolder pasta;
    for (const char* n : {copias::kBackupLst, copias::kSomasBackup, copias::kSequenciaCopias})
      ASSERT_TRUE(k.plantar(pasta.file(QString::fromLatin1(n)))) << n;
    copias::FalhaFicheiro f;
    EXPECT_FALSE(lerBackupLst(pasta.path(), &f));
    EXPECT_TRUE(f.ficheiro.endsWith(QLatin1String(copias::kBackupLst)) && f.razao.contains(QString::fromUtf8(k.razao)))
        << f.ficheiro.toStdString() << ": " << f.razao.toStdString();
    EXPECT_TRUE(f);
    f = {};
    EXPECT_FALSE(copias::lerSomas(pasta.path(), &f));
    EXPECT_TRUE(f.ficheiro.endsWith(QLatin1String(copias::kSomasBackup)) && f.razao.contains(QString::fromUtf8(k.razao)))
        << f.ficheiro.toStdString() << ": " << f.razao.toStdString();
    EXPECT_NE(f.numero, erros::kNaoEncontrado);  // there, but not a list: never "no list"
    f = {};
    EXPECT_EQ(copias::ultimaCopia(pasta.path(), &f), 0);
    EXPECT_TRUE(f.ficheiro.endsWith(QLatin1String(copias::kSequenciaCopias)) && f.razao.contains(QString::fromUtf8(k.razao)))
        << f.ficheiro.toStdString() << ": " << f.razao.toStdString();
    // Nor is the sequence started again at 1 over it, or a FIFO written into.
    f = {};
    EXPECT_EQ(copias::avancarSequencia(pasta.path(), QDate(2025, 1, 1), &f), 0);
    EXPECT_TRUE(f);
  }
}

}  // namespace registobackup_test

namespace registobackup_test {

// The record and the sequence are flushed through the platform's flush: a flush the disk
// refuses is a failure, never a record written.
TEST(BackupLst, UmaSincronizacaoFalhadaEUmaFalha) {
  calvtest::TempProgramFolder pasta;
  calvtest::FailingSync falha(-1);
  EXPECT_TRUE(gravarBackupLst(pasta.path(), copias::novoRegBackupLst(1, 1, 42)));
  copias::FalhaFicheiro f;
  EXPECT_EQ(copias::avancarSequencia(pasta.path(), QDate(2025, 1, 1), &f), 0);
  EXPECT_TRUE(f);
}

// A length past 2^62 in a checksum list is no length of a file: the line is left out, so
// that lengths added up never overflow.
TEST(Somas, UmTamanhoForaDoLimiteEDeixadoDeFora) {
  calvtest::TempProgramFolder pasta;
  pasta.write(QString::fromLatin1(copias::kSomasBackup),
              "aa 4611686018427387904 a\nbb 4611686018427387905 b\ncc 9223372036854775807 c\ndd 7 d\n");
  const auto somas = copias::lerSomas(pasta.path());
  ASSERT_TRUE(somas);
  QStringList nomes;
  for (const copias::SomaFicheiro& s : *somas) nomes << s.nome;
  EXPECT_EQ(nomes, QStringList({QStringLiteral("a"), QStringLiteral("d")}));
}

}  // namespace registobackup_test
