#pragma once
// Rules of account codes. A code is a string of digits compared exactly as text after
// trimming ("01" and "1" are different accounts); its level is its number of characters;
// an account's descendants are the longer codes that begin with it, and the chart is
// ordered by the code as text, so every account is followed by its descendants.
#include <QString>
#include <QStringList>

#include <optional>

namespace contas {

// The code as stored: blanks trimmed, cut to 12 characters.
QString CodigoArmazenado(const QString& codigo);

// Number of characters of the trimmed code.
int NivelCodigo(const QString& codigo);

// True when `codigo` begins with `ascendente` and is longer (trimmed codes).
bool EDescendente(const QString& codigo, const QString& ascendente);
// A descendant exactly one character longer.
bool EFilhoDirecto(const QString& codigo, const QString& pai);

// The proper prefixes of the code, shortest first ("1234" -> "1", "12", "123"); the
// accounts among them are its ancestors. No prefix has to exist as an account.
QStringList PrefixosCodigo(const QString& codigo);
// The codes of `existentes` that are proper prefixes of `codigo`, shortest first.
QStringList Ascendentes(const QString& codigo, const QStringList& existentes);

// Chart order: character by character, ascending ("1" < "10" < "101" < "11" < "2").
bool CodigoAntes(const QString& a, const QString& b);

// The suggested next sibling: the code's numeric value plus 1 in decimal without
// leading zeros ("12" -> "13", "9" -> "10", "0199" -> "200"); nothing when the code is
// empty or not a string of digits.
std::optional<QString> ProximoIrmao(const QString& codigo);
// The suggested first child: the code followed by "0" ("12" -> "120", "0" -> "00").
QString PrimeiroFilho(const QString& codigo);

// An upper bound of a code range: equal to the lower bound it becomes the lower bound
// followed by "z", so the range takes the account and all its descendants. Only the
// windows that say so extend it.
QString LimiteSuperiorComZ(const QString& inferior, const QString& superior);
// inferior <= codigo <= superior, as text.
bool CodigoNoIntervalo(const QString& codigo, const QString& inferior, const QString& superior);

}  // namespace contas
