#include "controls/txt/txtregras.h"

#include "common/teclas.h"
#include "platform/dates.h"
#include "platform/format.h"

namespace txtregras {

qint16 filtrarTecla(qint16& key, bool soNumero) {
  if (!soNumero) return key;
  return FiltrarTeclaNumero(key);
}

bool eData(const QString& text) {
  int y = 0, m = 0, d = 0;
  return plat::parseDateText(text, y, m, d);
}

bool eNumero(const QString& text) { return plat::isNumeric(text); }

QString formatarData(const QString& text, const QString& pattern) {
  int y = 0, m = 0, d = 0;
  if (pattern.isEmpty() || !plat::parseDateText(text, y, m, d)) return text;
  QString out;
  for (qsizetype i = 0; i < pattern.size();) {
    const QStringView rest = QStringView(pattern).mid(i);
    if (rest.startsWith(u"yyyy", Qt::CaseInsensitive)) {
      out += QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
      i += 4;
    } else if (rest.startsWith(u"dd", Qt::CaseInsensitive)) {
      out += QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
      i += 2;
    } else if (rest.startsWith(u"mm", Qt::CaseInsensitive)) {
      out += QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
      i += 2;
    } else {
      out += pattern.at(i);
      ++i;
    }
  }
  return out;
}

QString formatarNumero(const QString& text, const QString& pattern) {
  bool ok = false;
  const double value = plat::parseNumber(text, &ok);
  if (pattern.isEmpty() || !ok) return text;
  return plat::Format(value, pattern);
}

QString textoAoSair(const QString& text, const QString& entrada, bool valData, bool valNum,
                    const QString& formatoData, const QString& formatoNum) {
  QString t = text;
  if (valData) {
    if (!eData(t)) t = entrada;
    t = formatarData(t, formatoData);
  }
  if (valNum) {
    if (!eNumero(t)) t = entrada;
    t = formatarNumero(t, formatoNum);
  }
  return t;
}

}  // namespace txtregras
