#pragma once
// The bag of named property values a window keeps for each control instance.
// Names match without regard to case; an entry equal to its default is not
// written. Values are bool, int, uint (OLE colours), QString or QByteArray
// (pictures). The bag persists as text lines "Name=t:value" of our own.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace ctl {

class PropertyBag {
 public:
  // The stored value, or def when the name is missing.
  QVariant ReadProperty(const QString& name, const QVariant& def = {}) const;
  // Stores value unless it equals def (an invalid def always writes). Writing a
  // name again replaces the entry and keeps its place.
  void WriteProperty(const QString& name, const QVariant& value, const QVariant& def = {});
  bool contains(const QString& name) const { return indice(name) >= 0; }
  void remove(const QString& name);
  QStringList names() const;  // in the order written
  int size() const { return static_cast<int>(entradas_.size()); }
  bool isEmpty() const { return entradas_.isEmpty(); }

  // Typed reads. Colours accept uint, a negative int (0x80000012 read back as a
  // signed value) or a whole double as files store them; anything unreadable gives def.
  quint32 lerCor(const QString& name, quint32 def) const;
  qint16 lerInt16(const QString& name, qint16 def) const;
  bool lerBool(const QString& name, bool def) const;
  QString lerTexto(const QString& name, const QString& def) const;
  QByteArray lerBytes(const QString& name) const;

  // Persistence: one entry a line, "Name=t:value" with t one of b i u s x
  // (bool, int, uint, text with \\ \n \r escapes, base64 bytes).
  QString toText() const;
  // nullopt and a reason for a line that cannot be read.
  static std::optional<PropertyBag> fromText(const QString& text, QString* erro = nullptr);

  bool operator==(const PropertyBag& o) const { return entradas_ == o.entradas_; }

 private:
  int indice(const QString& name) const;
  QList<QPair<QString, QVariant>> entradas_;
};

}  // namespace ctl
