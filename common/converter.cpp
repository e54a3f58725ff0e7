#include "common/converter.h"

#include <array>

#include "platform/cp1252.h"

namespace comum {

namespace {

// The mapped character only when it survives the trip to cp1252.
QChar caso(QChar c, QChar mapeado) {
  if (mapeado == c) return c;
  if (mapeado.unicode() > 0xFF && plat::cp1252::encode(QString(mapeado)) == "?") return c;
  return mapeado;
}

QString maiusculas(const QString& s) {
  QString r = s;
  for (QChar& c : r) c = caso(c, c.toUpper());
  return r;
}

QString minusculas(const QString& s) {
  QString r = s;
  for (QChar& c : r) c = caso(c, c.toLower());
  return r;
}

// First character and every one after NUL, tab, LF, VT, FF, CR or blank in upper case,
// the rest in lower case.
QString capitalizar(const QString& s) {
  QString r = s;
  bool inicio = true;
  for (QChar& c : r) {
    const char16_t u = c.unicode();
    const bool separador = u == 0 || (u >= 9 && u <= 13) || u == 32;
    c = inicio ? caso(c, c.toUpper()) : caso(c, c.toLower());
    inicio = separador;
  }
  return r;
}

bool particula(const QString& palavra) {
  static const std::array<QString, 35> kParticulas = {
      QStringLiteral("à"),   QStringLiteral("é"),    QStringLiteral("e"),
      QStringLiteral("a"),   QStringLiteral("la"),   QStringLiteral("mit"),
      QStringLiteral("im"),  QStringLiteral("op"),   QStringLiteral("or"),
      QStringLiteral("du"),  QStringLiteral("oder"), QStringLiteral("in"),
      QStringLiteral("et"),  QStringLiteral("of"),   QStringLiteral("au"),
      QStringLiteral("aux"), QStringLiteral("und"),  QStringLiteral("des"),
      QStringLiteral("der"), QStringLiteral("avec"), QStringLiteral("met"),
      QStringLiteral("van"), QStringLiteral("von"),  QStringLiteral("voor"),
      QStringLiteral("en"),  QStringLiteral("no"),   QStringLiteral("de"),
      QStringLiteral("ao"),  QStringLiteral("da"),   QStringLiteral("do"),
      QStringLiteral("ou"),  QStringLiteral("em"),   QStringLiteral("com"),
      QStringLiteral("das"), QStringLiteral("dos")};
  if (palavra.size() > 4) return false;
  const QString maior = maiusculas(palavra);
  if (maior == QStringLiteral("À") || maior == QStringLiteral("Á")) return true;
  const QString menor = minusculas(palavra);
  for (const QString& p : kParticulas)
    if (menor == p) return true;
  return false;
}

QString titulo(const QString& palavra) {
  QString w = capitalizar(palavra);
  if (w.contains(u'.')) w = maiusculas(w);  // abbreviations: "s.a." -> "S.A."
  for (QChar ch : {u'-', u'&', u'\'', u'"', u'('}) {
    const qsizetype p = w.indexOf(ch);
    if (p < 0) continue;
    // Starts again from the proper case of the whole word, then capitalises the letter
    // after the first such character and after every identical pair.
    w = capitalizar(w);
    const QString t = w.mid(p, 2);
    w.replace(t, maiusculas(t), Qt::CaseSensitive);
  }
  return w;
}

QString converterPalavra(const QString& palavra, qint16 modo) {
  if (modo == 3 && particula(palavra)) return minusculas(palavra);
  if (modo == 1) return maiusculas(palavra);
  if (modo == 2) return minusculas(palavra);
  return titulo(palavra);
}

}  // namespace

QString ConverterTexto(const QString& text, qint16 mode) {
  if (mode < 1 || mode > 3) return text;
  QString r;
  r.reserve(text.size());
  qsizetype i = 0;
  while (i < text.size()) {
    if (text.at(i) == u' ') {
      r += u' ';
      ++i;
      continue;
    }
    qsizetype fim = i;
    while (fim < text.size() && text.at(fim) != u' ') ++fim;
    r += converterPalavra(text.mid(i, fim - i), mode);
    i = fim;
  }
  return r;
}

}  // namespace comum
