#include <gtest/gtest.h>

#include "backup/errosbackup.h"

TEST(TextoErro, Linha53) {
  EXPECT_EQ(TextoErro(53), QStringLiteral("Erro Nº 53 - O ficheiro não foi encontrado..."));
}
