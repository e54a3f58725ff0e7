/*
 * Checks that reading a state file gives bytes only for a regular file within the size limit, and
 * otherwise an error code with a reason. Also checks how a long list of names is shortened for a
 * message.
 */
#include "platform/ficheiroestado.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace ficheiroestado_test {

TEST(FicheiroEstado, PlantedLinksFifosDevicesAndHugeFilesAreRefusedWithoutBlocking) {
  QTemporaryDir d;
  ASSERT_TRUE(d.isValid());
  const QString normal = d.filePath("lista");
  {
    QFile f(normal);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc\n");
  }
  const QString fifo = d.filePath("fifo");
  // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString ligacao = d.filePath("ligacao");
  // A symbolic link is refused with ELOOP even when its target is the ordinary file accepted by
  // its own path.
  ASSERT_TRUE(QFile::link(normal, ligacao));
  const QString zero = d.filePath("zero");
  ASSERT_TRUE(QFile::link("/dev/zero", zero));

  struct Caso {
    QString caminho;
    qint64 limite;
    int erro;
  };
  // The normal file holds 4 bytes, so a limit of 3 gives EFBIG and no bytes, not the first 3.
  const Caso casos[] = {
      {normal, plat::kLimiteEstado, 0},  {normal, 3, EFBIG},           {fifo, plat::kLimiteEstado, EINVAL},
      {ligacao, plat::kLimiteEstado, ELOOP}, {zero, plat::kLimiteEstado, ELOOP},
      {QStringLiteral("/dev/zero"), plat::kLimiteEstado, EINVAL}, {d.filePath("falta"), 10, ENOENT},
      {d.path(), plat::kLimiteEstado, EINVAL},
  };
  for (const Caso& c : casos) {
    const plat::LeituraEstado l = plat::lerFicheiroEstado(c.caminho, c.limite);
    EXPECT_EQ(l.erro, c.erro) << c.caminho.toStdString();
    if (c.erro == 0) {
      EXPECT_EQ(l.bytes, QByteArray("abc\n"));
    } else {
      EXPECT_TRUE(l.bytes.isEmpty());
      EXPECT_FALSE(l.razao().isEmpty());
    }
  }
}

TEST(FicheiroEstado, AMessageNamesAScreenfulAndSaysHowManyMore) {
  QStringList muitos;
  for (int i = 0; i < 100000; ++i) muitos << QStringLiteral("f%1").arg(i);
  const QStringList l = plat::limitarNomes(muitos);
  // The extra entry is the closing line: 100000 names less the 99980 it counts leaves 20 shown.
  ASSERT_EQ(l.size(), plat::kNomesNumEcra + 1);
  EXPECT_EQ(l.last(), QStringLiteral("… e mais 99980 ficheiros."));
  EXPECT_EQ(plat::limitarNomes({"a", "b"}), QStringList({"a", "b"}));
  EXPECT_EQ(plat::limitarNomes({"a", "b"}, 1).last(), QStringLiteral("… e mais 1 ficheiro."));
}

}  // namespace ficheiroestado_test
