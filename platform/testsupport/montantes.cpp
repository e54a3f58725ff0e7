#include "platform/testsupport/montantes.h"

#include <QString>

#include "platform/testsupport/teclado.h"

namespace calvtest {

std::span<const MontanteDigitado> MontantesDigitados() {
  static const MontanteDigitado casos[] = {
      // The same text is one value, whatever was typed before it.
      {"", "1.234", "1.234,00", 1234},
      {"", "1,234", "1,23", 1.23},
      {"", "1,234.56", "1.234,56", 1234.56},
      {"", "1.234,56", "1.234,56", 1234.56},
      {"", "1.234.567,89", "1.234.567,89", 1234567.89},
      {"", "1,234,567", "1.234.567,00", 1234567},
      {"", "10.000", "10.000,00", 10000},
      {"", "12.35", "12,35", 12.35},
      {"", "12,35", "12,35", 12.35},
      {"", "0.125", "0,13", 0.13},
      {"", "1.23478", "1,23", 1.23},
      {"", "1.23456", "1,23", 1.23},
      {"", "1.234.5", "1.234,50", 1234.5},
      // A separator that would make the decimal one before it a thousands mark is not typed.
      {"", "12,35.", "12,35", 12.35},
      {"", "1,2.3,4", "1,23", 1.23},
      // Edits of a value shown: the text they leave reads as it would typed.
      {"1.234,56", "]\b\b\b78", "1,23", 1.23},
      {"1.234,56", "]\b\b\b56", "1,23", 1.23},
      {"1.234,56", "]\b\b\b.5", "1.234,50", 1234.5},
      {"1.234,56", "]\b\b\b,5", "1.234,50", 1234.5},
      {"1234,5", "]\b\b\b", "1.234,00", 1234},
      {"1.234,56", "[9", "91.234,56", 91234.56},
      {"1.234,56", "7,5", "7,50", 7.5},
  };
  return casos;
}

void TeclarMontante(Utilizador& u, const char* teclas) {
  for (const char* c = teclas; *c; ++c) {
    switch (*c) {
      case ']': u.tecla(Qt::Key_End); break;
      case '[': u.tecla(Qt::Key_Home); break;
      default: u.escrever(QString(QChar::fromLatin1(*c)));
    }
  }
}

}  // namespace calvtest
