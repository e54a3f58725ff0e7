#include "platform/listagempasta.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// A name's bytes come back from its text whatever they are, and two names never share a text:
// a file is opened, matched and restored by the name it has.
TEST(NomeDoSistema, OsBytesDeCadaNomeVoltamDoSeuTexto) {
  const QByteArray nomes[] = {
      QByteArrayLiteral("ziv_base.db_"),
      QByteArrayLiteral("C\xc3\xb3pia de Seguran\xc3\xa7" "a 01"),  // UTF-8
      QByteArrayLiteral("Recibo\xe9.db_"),                          // Latin-1
      QByteArrayLiteral("\x80"),                                    // a lone continuation byte
      QByteArrayLiteral("fim\xc3"),                                 // cut in a sequence
      QByteArrayLiteral("\xc0\xaf"),                                // overlong
      QByteArrayLiteral("\xed\xa0\x80"),                            // a surrogate
      QByteArrayLiteral("\xf4\x90\x80\x80"),                        // past U+10FFFF
      QByteArrayLiteral("Recibo\xee\xbf\xa9.db_"),  // UTF-8 of the character that stands for 0xE9
      QByteArrayLiteral("\xee\xbd\xbf"),            // U+EF7F, just below those characters
      QByteArrayLiteral("\xf0\x9f\x93\x84 recibo"),  // four bytes
      QByteArrayLiteral("Ziv0.db_"),
      QByteArrayLiteral("\xef\xbb\xbfZiv0.db_"),     // a leading byte order mark
      QByteArrayLiteral("\xef\xbb\xbf"),             // nothing but one
      QByteArrayLiteral("\xe9\xef\xbb\xbfZiv0.db_"), // one after a stray byte
      QByteArrayLiteral("\xe9Ziv0.db_"),
      QByteArrayLiteral("\xf0\x9f\x98\x80.db_"),     // outside the Basic Multilingual Plane
  };
  QSet<QString> textos;
  for (const QByteArray& b : nomes) {
    const QString t = plat::nomeDoSistema(b);
    EXPECT_EQ(plat::nomeParaSistema(t), b) << b.toHex().constData();
    textos.insert(t);
  }
  EXPECT_EQ(textos.size(), qsizetype(std::size(nomes)));
  EXPECT_EQ(plat::nomeDoSistema(QByteArrayLiteral("C\xc3\xb3pia")), QStringLiteral("C\u00f3pia"));
  EXPECT_EQ(plat::nomeDoSistema(QByteArrayLiteral("\xef\xbb\xbfZ")), QStringLiteral("\ufeffZ"));
  EXPECT_EQ(plat::nomeDoSistema(QByteArrayLiteral("\xf0\x9f\x98\x80.db_")), QStringLiteral("\U0001F600.db_"));
}

// What the windows show of a name: its Latin-1 letters, the replacement character for a
// byte that stands for none.
TEST(NomeDoSistema, ONomeMostradoTemAsLetrasLatinas) {
  const struct {
    QByteArray bytes;
    QString mostrado;
  } casos[] = {
      {QByteArrayLiteral("Recibo\xe9.db_"), QStringLiteral("Recibo\u00e9.db_")},
      {QByteArrayLiteral("a\x80z"), QStringLiteral("a\ufffdz")},
      {QByteArrayLiteral("C\xc3\xb3pia"), QStringLiteral("C\u00f3pia")},
      {QByteArrayLiteral("ziv.db_"), QStringLiteral("ziv.db_")},
  };
  for (const auto& c : casos)
    EXPECT_EQ(plat::nomeParaMostrar(plat::nomeDoSistema(c.bytes)), c.mostrado) << c.bytes.toHex().constData();
}

}  // namespace
