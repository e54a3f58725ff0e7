/*
 * Applies the text box's rules to plain strings: which key a numeric field takes, whether a
 * separator may stand where it was typed, and what text remains when the focus leaves. Each
 * function gets the text and settings it needs from its caller and returns the outcome. The checks
 * answer only yes or no, so the formatting functions parse the text again to get the values they
 * write.
 */
#include "controls/txt/txtregras.h"

#include <QRegularExpression>

#include "common/teclas.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/locale.h"

namespace txtregras {

qint16 filtrarTecla(qint16& key, bool soNumero) {
  if (!soNumero) return key;
  return comum::FiltrarTeclaNumero(key);
}

bool eData(const QString& text) {
  int y = 0, m = 0, d = 0;
  return plat::parseDateText(text, y, m, d);
}

bool eNumero(const QString& text) {
  bool ok = false;
  plat::parseTypedNumber(text, &ok);
  return ok;
}

QString formatarData(const QString& text, const QString& pattern) {
  int y = 0, m = 0, d = 0;
  if (pattern.isEmpty() || !plat::parseDateText(text, y, m, d)) return text;
  QString out;
  // Each mark is taken whole and padded with zeros, while a lone d, m or y is copied as a plain
  // character. 1-3-2020 under dd/mm/yyyy gives 01/03/2020.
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
  const double value = plat::parseTypedNumber(text, &ok);
  if (pattern.isEmpty() || !ok) return text;
  return plat::Format(value, pattern);
}

QString textoAoSair(const QString& text, const QString& entrada, bool valData, bool valNum,
                    const QString& formatoData, const QString& formatoNum) {
  QString t = text;
  if (valData) {
    // entrada is put back unchecked; if it is no date either, formatarData returns it as it is.
    // With both flags set, the number check works on the result of this step.
    if (!eData(t)) t = entrada;
    t = formatarData(t, formatoData);
  }
  if (valNum) {
    if (!eNumero(t)) t = entrada;
    t = formatarNumero(t, formatoNum);
  }
  return t;
}

bool separadorAceite(const QString& texto, qsizetype pos) {
  if (pos < 0 || pos >= texto.size()) return true;
  const auto separador = [](QChar c) { return c == u'.' || c == u',' || c == plat::decimalSeparator(); };
  // Towards the nearest separator on one side: three digits and nothing else up to it.
  const auto tresDigitos = [&](qsizetype passo) {
    int digitos = 0;
    bool soDigitos = true;
    // For "12,35." with pos at the final point, the walk back counts 5 and 3, meets the comma with
    // two digits and answers no. Reaching the end of the text without a separator answers yes.
    for (qsizetype i = pos + passo; i >= 0 && i < texto.size(); i += passo) {
      if (separador(texto.at(i))) return soDigitos && digitos == 3;
      if (texto.at(i).isDigit()) ++digitos;
      else soDigitos = false;
    }
    return true;
  };
  return tresDigitos(-1) && tresDigitos(1);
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
  // The typed keys are tried only after the box's text has failed, so a whole date typed in among
  // old characters still counts.
  if (const QString d = comoData(digitado); !d.isEmpty()) return d;
  return text;
}

}  // namespace txtregras
