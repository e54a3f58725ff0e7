/*
 * Codes are handled purely as text, with the hierarchy read from prefixes and no state kept. The
 * family tests, prefix list and suggestions trim their input first. Ordering and range tests
 * compare text as given, so a stray leading blank changes the result.
 */
#include "accounts/ficheiros/codigos.h"

#include "accounts/ficheiros/contas.h"

namespace contas {

QString CodigoArmazenado(const QString& codigo) { return codigo.trimmed().left(kLarguraCodigo); }

int NivelCodigo(const QString& codigo) { return int(codigo.trimmed().size()); }

bool EDescendente(const QString& codigo, const QString& ascendente) {
  const QString c = codigo.trimmed(), a = ascendente.trimmed();
  // An empty ascendente is a prefix of everything, so every non-empty code counts as its
  // descendant.
  return c.size() > a.size() && c.startsWith(a);
}

bool EFilhoDirecto(const QString& codigo, const QString& pai) {
  return EDescendente(codigo, pai) && codigo.trimmed().size() == pai.trimmed().size() + 1;
}

QStringList PrefixosCodigo(const QString& codigo) {
  const QString c = codigo.trimmed();
  QStringList out;
  for (qsizetype n = 1; n < c.size(); ++n) out << c.left(n);
  return out;
}

QStringList Ascendentes(const QString& codigo, const QStringList& existentes) {
  QStringList out;
  // Looping over prefixes outside keeps the result shortest first whatever the order of
  // existentes; the break lists a duplicate once.
  for (const QString& p : PrefixosCodigo(codigo))
    for (const QString& e : existentes)
      if (e.trimmed() == p) {
        out << p;
        break;
      }
  return out;
}

bool CodigoAntes(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; }

std::optional<QString> ProximoIrmao(const QString& codigo) {
  const QString c = codigo.trimmed();
  if (c.isEmpty()) return std::nullopt;
  // Digit by digit, so a code of any length gets its successor without overflow.
  QString digitos;
  for (QChar ch : c) {
    if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
    digitos += ch;
  }
  int carry = 1;
  // Stops once nothing is carried: "199" turns 9 to 0 twice, then 1 to 2, giving "200".
  for (qsizetype i = digitos.size() - 1; i >= 0 && carry; --i) {
    const int d = digitos[i].unicode() - '0' + carry;
    carry = d / 10;
    digitos[i] = QChar('0' + d % 10);
  }
  // A carry left over means all nines: "99" became "00" and now "100".
  if (carry) digitos.prepend(QLatin1Char('1'));
  qsizetype zeros = 0;
  while (zeros < digitos.size() - 1 && digitos[zeros] == QLatin1Char('0')) ++zeros;
  return digitos.mid(zeros);
}

QString PrimeiroFilho(const QString& codigo) { return codigo.trimmed() + QLatin1Char('0'); }

QString LimiteSuperiorComZ(const QString& inferior, const QString& superior) {
  return superior == inferior ? superior + QLatin1Char('z') : superior;
}

bool CodigoNoIntervalo(const QString& codigo, const QString& inferior, const QString& superior) {
  // Both bounds are included; inverted bounds match nothing.
  return !CodigoAntes(codigo, inferior) && !CodigoAntes(superior, codigo);
}

}  // namespace contas
