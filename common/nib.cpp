/*
 * Checks bank account and tax numbers by weighted digit sums. Both NIB routines add the first 19
 * digits times pesoNIB and take 98 minus the sum modulo 97; ValidarNIB compares that with the
 * check digits typed, while DigitosControloNIB returns it and throws where a digit is missing.
 * Nothing is kept between calls.
 */
#include "common/nib.h"

#include <algorithm>
#include <array>

#include "common/erros.h"

namespace comum {

namespace {

constexpr std::array<int, 59> kBancos = {
    3,  5,  7,  8,  10, 12, 14, 16, 18, 19, 22, 23, 25,  27,  29,  32,  33,  34,  35,  36,
    38, 40, 43, 45, 46, 47, 48, 49, 55, 57, 58, 59, 60,  61,  63,  64,  65,  67,  69,  70,
    73, 76, 78, 79, 81, 82, 85, 86, 89, 92, 97, 98, 99, 145, 151, 158, 160, 246, 848};

// w(j) = 10^(31-j) mod 97, j = 1..31 (index 0 is w(1)).
constexpr std::array<int, 31> kPesosNIB = {85, 57, 93, 19, 31, 71, 75, 56, 25, 51, 73,
                                           17, 89, 38, 62, 45, 53, 15, 50, 5,  49, 34,
                                           81, 76, 27, 90, 9,  30, 3,  10, 1};

constexpr std::array<int, 8> kPesosNIF = {9, 8, 7, 6, 5, 4, 3, 2};

bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

// A whole number made of ASCII digits with optional blanks around it; false otherwise.
bool lerInteiro(const QString& s, int* out) {
  const QString t = s.trimmed();
  // The limit of nine digits keeps toInt inside the range of an int; `out` is untouched on
  // failure.
  if (t.isEmpty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), digito)) return false;
  *out = t.toInt();
  return true;
}

// Weight of the NIB digit at 1-based position k (1..19): w(k + 10).
int pesoNIB(int k) { return kPesosNIB[size_t(k + 10 - 1)]; }

}  // namespace

qint16 ValidarNIB(const QString& nib) {
  if (nib.isEmpty()) return 2;

  const QString numero = nib.trimmed();
  if (numero.isEmpty() || !std::all_of(numero.begin(), numero.end(), digito)) return 2;
  bool ok = false;
  const double valor = numero.toDouble(&ok);
  // The fourth of 21 digits is worth 1e17, so bank code 0003 passes despite its leading zeros; 21
  // nines round to 1e21 as a double, which the upper limit still lets in.
  if (!ok || valor < 1e17 || valor > 1e21) return 2;

  int banco = 0;
  if (!lerInteiro(nib.left(4), &banco) ||
      std::find(kBancos.begin(), kBancos.end(), banco) == kBancos.end())
    return 3;

  int soma = 0;
  for (int k = 1; k <= 19 && k <= nib.size(); ++k) {
    const QChar c = nib.at(k - 1);
    if (digito(c)) soma += (c.unicode() - u'0') * pesoNIB(k);
  }
  const int controlo = 98 - soma % 97;

  int lido = 0;
  if (lerInteiro(nib.mid(19, 2), &lido) && lido == controlo) return 0;
  return 1;
}

qint16 DigitosControloNIB(const QString& nib) {
  if (nib.size() < 19) throw ErroTipo("DigitosControloNIB: fewer than 19 characters");
  int soma = 0;
  for (int k = 1; k <= 19; ++k) {
    const QChar c = nib.at(k - 1);
    if (!digito(c)) throw ErroTipo("DigitosControloNIB: not a digit");
    // k = 19 weighs 10^2 mod 97 = 3, because the two check digits hold the places worth 10 and 1.
    soma += (c.unicode() - u'0') * pesoNIB(k);
  }
  return qint16(98 - soma % 97);
}

bool NIFValido(const QString& nif) {
  if (nif.isEmpty() || !digito(nif.back())) return true;
  int soma = 0;
  for (int k = 0; k < 8 && k < nif.size(); ++k) {
    const QChar c = nif.at(k);
    if (digito(c)) soma += (c.unicode() - u'0') * kPesosNIF[size_t(k)];
  }
  const int r = soma % 11;
  // For 123456789 the sum is 156, 156 mod 11 is 2 and 11 - 2 gives 9, the last digit; remainders 0
  // and 1 would give 11 and 10, so they map to 0.
  const int controlo = r <= 1 ? 0 : 11 - r;
  return nif.back().unicode() - u'0' == controlo;
}

}  // namespace comum
