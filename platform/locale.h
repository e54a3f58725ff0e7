#pragma once
// The one locale setting of the program (default pt-PT: decimal ",", grouping ".").
#include <QChar>
#include <QLocale>

namespace plat {

// Also Qt's default locale, so its own widgets and dialogs follow it.
void setLocale(const QLocale& locale);
const QLocale& locale();

// The decimal separator, found as the old code did: 0.01 formatted "0.00", the first
// of its last three characters.
QChar decimalSeparator();
QChar groupSeparator();

}  // namespace plat
