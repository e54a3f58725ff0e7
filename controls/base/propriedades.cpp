/*
 * Keeps named values in a list in the order written and converts them to and from typed values and
 * text lines. Every access goes through indice(), which makes names case-blind and keeps one entry
 * per name. The typed reads build on ReadProperty and fall back to the caller's default when a
 * value is missing or does not convert. toText and fromText mirror each other, so a type letter or
 * escape added to one must be added to the other.
 */
#include "controls/base/propriedades.h"

#include <cmath>
#include <limits>

#include "platform/colors.h"

namespace ctl {

int PropertyBag::indice(const QString& name) const {
  for (int i = 0; i < entradas_.size(); ++i)
    if (entradas_[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& def) const {
  const int i = indice(name);
  return i < 0 ? def : entradas_[i].second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& def) {
  const int i = indice(name);
  // The default test comes before the store so that setting a property back to its default also
  // removes the entry written earlier.
  if (def.isValid() && value == def) {
    if (i >= 0) entradas_.removeAt(i);
    return;
  }
  if (i >= 0)
    entradas_[i].second = value;
  else
    entradas_.append({name, value});
}

void PropertyBag::remove(const QString& name) {
  const int i = indice(name);
  if (i >= 0) entradas_.removeAt(i);
}

QStringList PropertyBag::names() const {
  QStringList r;
  for (const auto& e : entradas_) r << e.first;
  return r;
}

// The stored type decides the conversion. An int of -2147483630 becomes 0x80000012 through the
// unsigned cast; a missing name yields an invalid QVariant, which lands in the default branch
// together with text.
quint32 PropertyBag::lerCor(const QString& name, quint32 def) const {
  const QVariant v = ReadProperty(name);
  switch (v.typeId()) {
    case QMetaType::UInt: return v.toUInt();
    case QMetaType::Int: return static_cast<quint32>(v.toInt());
    case QMetaType::LongLong: return static_cast<quint32>(v.toLongLong());
    case QMetaType::Double: return plat::oleColorFromNumber(v.toDouble());
    default: return def;
  }
}

qint16 PropertyBag::lerInt16(const QString& name, qint16 def) const {
  bool ok = false;
  const QVariant v = ReadProperty(name);
  if (!v.isValid()) return def;
  const qlonglong n = v.toLongLong(&ok);
  // The range is checked on the wide value before narrowing: 40000 gives def, where a bare cast
  // would give -25536.
  if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
    return def;
  return static_cast<qint16>(n);
}

bool PropertyBag::lerBool(const QString& name, bool def) const {
  const QVariant v = ReadProperty(name);
  if (!v.isValid()) return def;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  bool ok = false;
  // A value that is not a bool counts as true for any nonzero number, so -1 and 1 both read as
  // true; text that is no number gives def.
  const qlonglong n = v.toLongLong(&ok);
  return ok ? n != 0 : def;
}

QString PropertyBag::lerTexto(const QString& name, const QString& def) const {
  const QVariant v = ReadProperty(name);
  return v.isValid() ? v.toString() : def;
}

QByteArray PropertyBag::lerBytes(const QString& name) const {
  return ReadProperty(name).toByteArray();
}

namespace {

// The backslash itself is doubled, so a literal backslash followed by n stays distinct from an
// escaped line break. Line breaks must be escaped because each entry takes exactly one line.
QString escapar(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (QChar c : s) {
    if (c == u'\\') r += QStringLiteral("\\\\");
    else if (c == u'\n') r += QStringLiteral("\\n");
    else if (c == u'\r') r += QStringLiteral("\\r");
    else r += c;
  }
  return r;
}

std::optional<QString> desescapar(QStringView s) {
  QString r;
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] != u'\\') { r += s[i]; continue; }
    // A backslash at the very end has nothing to escape, so the whole text is refused.
    if (++i >= s.size()) return std::nullopt;
    if (s[i] == u'\\') r += u'\\';
    else if (s[i] == u'n') r += u'\n';
    else if (s[i] == u'r') r += u'\r';
    else return std::nullopt;
  }
  return r;
}

}  // namespace

QString PropertyBag::toText() const {
  QString out;
  for (const auto& [name, v] : entradas_) {
    out += name + u'=';
    // The letter written here keeps the type apart on reading: an unsigned colour comes back as
    // uint and not as int. Types without a case of their own are stored as their text form.
    switch (v.typeId()) {
      case QMetaType::Bool: out += v.toBool() ? QStringLiteral("b:-1") : QStringLiteral("b:0"); break;
      case QMetaType::UInt: out += QStringLiteral("u:") + QString::number(v.toUInt()); break;
      case QMetaType::Short: case QMetaType::Int: case QMetaType::LongLong:
        out += QStringLiteral("i:") + QString::number(v.toLongLong()); break;
      case QMetaType::QByteArray:
        out += QStringLiteral("x:") + QString::fromLatin1(v.toByteArray().toBase64()); break;
      default: out += QStringLiteral("s:") + escapar(v.toString()); break;
    }
    out += u'\n';
  }
  return out;
}

std::optional<PropertyBag> PropertyBag::fromText(const QString& text, QString* erro) {
  PropertyBag bag;
  const QStringList linhas = text.split(u'\n');
  for (int n = 0; n < linhas.size(); ++n) {
    QString linha = linhas[n];
    // Drops the carriage return of files with CRLF line ends. Nothing of a value is lost, since
    // escapar() writes a real one as an escape.
    if (linha.endsWith(u'\r')) linha.chop(1);
    if (linha.trimmed().isEmpty() || linha.startsWith(u'#')) continue;
    // The first equals sign ends the name, so text values may contain more of them but a name may
    // not.
    const qsizetype eq = linha.indexOf(u'=');
    auto falha = [&](const char* porque) -> std::optional<PropertyBag> {
      if (erro) *erro = QStringLiteral("linha %1: %2").arg(n + 1).arg(QLatin1String(porque));
      return std::nullopt;
    };
    // The name must not be empty, and a letter and a colon must follow the equals sign. In "A=i:5"
    // eq is 1, the letter is at 2, the colon at 3 and the value starts at 4; "A=s:" passes with an
    // empty value.
    if (eq <= 0 || linha.size() < eq + 3 || linha[eq + 2] != u':') return falha("entrada ilegível");
    const QString name = linha.left(eq);
    const QChar tipo = linha[eq + 1];
    const QStringView valor = QStringView(linha).mid(eq + 3);
    bool ok = true;
    QVariant v;
    if (tipo == u'b') v = valor.toInt(&ok) != 0;
    else if (tipo == u'i') v = valor.toInt(&ok);
    else if (tipo == u'u') v = valor.toUInt(&ok);
    else if (tipo == u'x') v = QByteArray::fromBase64(valor.toLatin1());
    else if (tipo == u's') {
      auto s = desescapar(valor);
      ok = s.has_value();
      if (ok) v = *s;
    } else ok = false;
    if (!ok) return falha("valor ilegível");
    // No default is passed, so every readable line is stored; a name that appears again replaces
    // the earlier value.
    bag.WriteProperty(name, v);
  }
  return bag;
}

}  // namespace ctl
