#include "controls/txt/txtregras.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "common/teclas.h"
#include "platform/dates.h"
#include "platform/format.h"

namespace txtregras {

qint16 filtrarTecla(qint16& key, bool soNumero) {
  if (!soNumero) return key;
  return comum::FiltrarTeclaNumero(key);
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

QString agruparMilhares(const QString& text, QChar decimal, QChar grupo, int& caret) {
  const qsizetype fimInteiro = text.contains(decimal) ? text.indexOf(decimal) : text.size();
  const qsizetype inicio = text.startsWith(u'-') ? 1 : 0;
  QString digitos;
  for (qsizetype i = inicio; i < fimInteiro; ++i) {
    const QChar c = text.at(i);
    if (c == grupo) continue;
    if (!c.isDigit()) return text;
    digitos += c;
  }
  QString novo = text.left(inicio);
  for (qsizetype i = 0; i < digitos.size(); ++i) {
    if (i > 0 && (digitos.size() - i) % 3 == 0) novo += grupo;
    novo += digitos.at(i);
  }
  novo += QStringView(text).mid(fimInteiro);
  // The caret stays after the same number of characters that are no group mark.
  int antes = 0;
  for (int i = 0; i < std::min<int>(caret, int(text.size())); ++i)
    if (text.at(i) != grupo) ++antes;
  int pos = 0;
  while (pos < novo.size() && antes > 0) {
    if (novo.at(pos) != grupo) --antes;
    ++pos;
  }
  caret = pos;
  return novo;
}

bool separadorDeMilhares(const QString& text, QChar decimal, QChar grupo) {
  const qsizetype d = text.indexOf(decimal);
  if (d < 0 || text.size() - d - 1 != 3) return false;
  for (qsizetype i = d + 1; i < text.size(); ++i)
    if (!text.at(i).isDigit()) return false;
  const QStringList grupos = text.left(d).remove(QRegularExpression(QStringLiteral("^-"))).split(grupo);
  for (qsizetype g = 0; g < grupos.size(); ++g) {
    const QString& parte = grupos.at(g);
    const bool tamanho = g == 0 ? parte.size() >= 1 && parte.size() <= 3 : parte.size() == 3;
    if (!tamanho) return false;
    for (const QChar c : parte)
      if (!c.isDigit()) return false;
  }
  return grupos.at(0).at(0) != u'0';
}

QString dataEscrita(const QString& text, const QString& digitado) {
  const auto comoData = [](const QString& t) -> QString {
    if (eData(t)) return t;
    static const QRegularExpression oitoDigitos(QStringLiteral("^\\s*(\\d\\d)(\\d\\d)(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = oitoDigitos.match(t);
    if (!m.hasMatch()) return {};
    const QString data = m.captured(1) + u'-' + m.captured(2) + u'-' + m.captured(3);
    return eData(data) ? data : QString();
  };
  if (eData(text)) return text;
  if (const QString d = comoData(text); !d.isEmpty()) return d;
  if (const QString d = comoData(digitado); !d.isEmpty()) return d;
  return text;
}

}  // namespace txtregras
