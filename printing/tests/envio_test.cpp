#include <gtest/gtest.h>

#include "printing/envio.h"

namespace envio_test {

// The page range of the print fields in the program's locale: a field that is no number
// takes its default, a number rounds half to even and stays within a page number.
TEST(IntervaloPaginas, FieldsGiveTheirPagesOrTheDefaults) {
  const struct {
    const char *de, *ate;
    qint16 paginas, primeira, ultima;
  } casos[] = {
      {"", "", 5, 1, 5},
      {"2", "3", 5, 2, 3},
      {"abc", "x", 7, 1, 7},
      {"2,5", "3,5", 9, 2, 4},
      {"0", "9", 4, 0, 9},
      {"99999", "-99999", 4, 32767, -32768},
  };
  for (const auto& c : casos) {
    qint16 primeira = -1, ultima = -1;
    impressao::IntervaloPaginas(QString::fromLatin1(c.de), QString::fromLatin1(c.ate), c.paginas, primeira, ultima);
    EXPECT_EQ(primeira, c.primeira) << c.de;
    EXPECT_EQ(ultima, c.ultima) << c.ate;
  }
}

}  // namespace envio_test
