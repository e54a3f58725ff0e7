/*
 * Checks that a system error code gives an error number and a Portuguese reason, and that a
 * library's text for the same error leads to the same reason. The last test carries a real failed
 * open through to the finished message.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <cstring>

#include "platform/errosistema.h"
#include "platform/recordfile.h"
#include "platform/testsupport/testsupport.h"

namespace errosistema_test {

// Asks the running system for its wording, which varies with C library and locale.
QString sistema(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

TEST(ErrosSistema, CadaErroTemNumeroERazaoEmPortugues) {
  // Errors may share a number and still differ in reason: ENOSPC and EFBIG both give 61.
  const struct {
    int err;
    qint16 numero;
    const char* razao;
  } casos[] = {
      {ENOSPC, 61, "O disco está cheio"},
      {EFBIG, 61, "O ficheiro excede o tamanho permitido"},
      {EACCES, 70, "Permissão de acesso negada"},
      {EROFS, 70, "O disco só permite leitura"},
      {ENOENT, 53, "O ficheiro ou a pasta não existe"},
      {EIO, 57, "Erro de leitura ou escrita no dispositivo"},
      {ENOMEDIUM, 71, "Não há disco na unidade"},
      {EISDIR, 75, "É uma pasta, não um ficheiro"},
      {EMFILE, 57, "Demasiados ficheiros abertos"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(plat::numeroErroSistema(c.err), c.numero) << c.err;
    EXPECT_EQ(plat::razaoSistema(c.err), QString::fromUtf8(c.razao)) << c.err;
    // A library's text for the same error becomes the same reason.
    EXPECT_EQ(plat::razaoEmPortugues(sistema(c.err)), QString::fromUtf8(c.razao)) << c.err;
  }
  // An error the table lacks keeps the system's text, and a text of the program stays as it is.
  EXPECT_EQ(plat::razaoSistema(ECHILD), sistema(ECHILD));
  // An unlisted error gets 57, as EIO and EMFILE do, so the number alone does not tell them apart.
  EXPECT_EQ(plat::numeroErroSistema(ECHILD), 57);
  EXPECT_EQ(plat::razaoEmPortugues(QStringLiteral("O ficheiro não pode ser lido até ao fim.")),
            QStringLiteral("O ficheiro não pode ser lido até ao fim."));
}

TEST(ErrosSistema, MensagensDeFicheiroDizemARazaoEmPortugues) {
  calvtest::TempProgramFolder pasta;
  // The folder "falta" was never created, so the open fails with ENOENT.
  QFile f(pasta.path() + QStringLiteral("/falta/ficheiro.db_"));
  ASSERT_FALSE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(plat::razaoFicheiro(f), plat::razaoSistema(ENOENT));
  // Qt's own error text goes in; the Portuguese reason must come out on the second line.
  EXPECT_EQ(plat::readFailureText(QStringLiteral("ficheiro.db_"), f.errorString()),
            QStringLiteral("Não foi possível ler o ficheiro \"ficheiro.db_\".\r\nO ficheiro ou a pasta não existe"));
  EXPECT_TRUE(plat::writeFailureText(QStringLiteral("x"), sistema(ENOSPC)).endsWith(QStringLiteral("O disco está cheio")));
}

}  // namespace errosistema_test
