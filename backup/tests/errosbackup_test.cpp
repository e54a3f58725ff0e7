/*
 * Checks the numbered errors of the backup code from both ends. System errors become numbers
 * through numeroErro, which FalhaFicheiro::doErrno must agree with while adding the path and a
 * reason, and TextoErro turns a number into its Portuguese text. The two disk queries hand back
 * the same kind of number through a pointer, beside their result. No test here leaves state for
 * another, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>

#include "backup/ficheiros/errosbackup.h"

namespace errosbackup_test {

TEST(TextoErro, LinhasDaTabelaEForaDela) {
  const struct {
    qint16 n;
    QString descricao;
    QString esperado;
  } casos[] = {
      {53, {}, QStringLiteral("Erro Nº 53 - O ficheiro não foi encontrado...")},
      {6, {}, QStringLiteral("Erro Nº 6 - Overflow - Caracter não válido numa\r\nvariável ou variável vazia,\r\nou sem valores...")},
      {339, {}, QStringLiteral("Erro Nº 339\r\n\r\nUm componente ou uma das suas dependências não\r\nfoi devidamente registado, está em falta ou é inválido.")},
      {30009, {}, QStringLiteral("Erro Nº 30009 - Impossivel a ordenação e acesso ... ")},
      {75, {}, QStringLiteral("Erro Nº 75 - unidade ou caminho de acesso inválido,\r\nficheiro não acessivel...")},
      // A row's text wins over the description handed in.
      {61, QStringLiteral("No space"), QStringLiteral("Erro Nº 61 - O disco está cheio...")},
      // Outside the table: one blank and the description, even an empty one.
      {429, QStringLiteral("ActiveX component can't create object"),
       QStringLiteral("Erro Nº 429 ActiveX component can't create object")},
      {429, {}, QStringLiteral("Erro Nº 429 ")},
      {-5, {}, QStringLiteral("Erro Nº -5 ")},
  };
  for (const auto& c : casos) EXPECT_EQ(copias::TextoErro(c.n, c.descricao), c.esperado) << c.n;
}

// Counts the table's rows from outside by trying every 16-bit number with "#" as the description.
// Outside the table the text ends in that description, as 429 gives "Erro Nº 429 #"; a row ignores
// it, as 53 does, and is counted. A row added or removed must change the 40.
TEST(TextoErro, QuarentaLinhasComPrefixoProprio) {
  int linhas = 0;
  // Matches a line feed without its carriage return, or the reverse: row texts break lines with
  // the pair.
  const QRegularExpression quebraSolta(QStringLiteral("[^\\r]\\n|\\r[^\\n]"));
  // The counter is an int because a qint16 could never pass 32767 and end the loop.
  for (int n = -32768; n <= 32767; ++n) {
    const QString t = copias::TextoErro(qint16(n), QStringLiteral("#"));
    if (!t.endsWith(QStringLiteral(" #"))) ++linhas;
    ASSERT_TRUE(t.startsWith(QStringLiteral("Erro Nº ") + QString::number(n))) << n;
    EXPECT_FALSE(t.contains(quebraSolta)) << n;
  }
  EXPECT_EQ(linhas, 40);
}

TEST(NumeroErro, UmaTabelaDeErrosDoSistema) {
  const struct {
    int err;
    qint16 numero;
  } casos[] = {
      {ENOENT, 53}, {EBUSY, 55},   {ETXTBSY, 55}, {EIO, 57},          {EEXIST, 58},   {ENOSPC, 61},
      {EDQUOT, 61}, {EFBIG, 61},   {EACCES, 70},  {EPERM, 70},        {EROFS, 70},    {ENXIO, 71},
      {ENODEV, 71}, {ENOMEDIUM, 71}, {ENOTDIR, 75}, {ENAMETOOLONG, 75}, {ELOOP, 75},  {EISDIR, 75},
      {EXDEV, 57},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(copias::numeroErro(c.err), c.numero) << c.err;
    const copias::FalhaFicheiro f = copias::FalhaFicheiro::doErrno(c.err, QStringLiteral("/x/y"));
    EXPECT_EQ(f.numero, c.numero);
    EXPECT_EQ(f.ficheiro, QStringLiteral("/x/y"));
    EXPECT_FALSE(f.razao.isEmpty());
  }
  QFile ausente(QStringLiteral("/nao/existe/ficheiro"));
  // Cleared first, so that the errno read below can't be a leftover from an earlier call.
  errno = 0;
  EXPECT_FALSE(ausente.open(QIODevice::ReadOnly));
  EXPECT_EQ(copias::numeroErro(ausente, errno), 53);
}

TEST(EspacoDisco, TamanhoELivreDoVolume) {
  QTemporaryDir d;
  // Starts at a value no success gives, so the 0 expected next proves that the call wrote it.
  qint16 erro = -1;
  const qint64 total = copias::TamanhoDisco(d.path(), &erro);
  EXPECT_EQ(erro, 0);
  const qint64 livre = copias::EspacoLivreDisco(d.path(), &erro);
  EXPECT_EQ(erro, 0);
  EXPECT_GT(total, 0);
  EXPECT_GE(livre, 0);
  EXPECT_LE(livre, total);

  // A path on no ready volume is a drive that is not ready.
  EXPECT_EQ(copias::TamanhoDisco(d.path() + QStringLiteral("/falta"), &erro), -1);
  EXPECT_EQ(erro, 71);
  EXPECT_EQ(copias::EspacoLivreDisco(QString(), &erro), -1);
  EXPECT_EQ(erro, 71);
}

}  // namespace errosbackup_test
