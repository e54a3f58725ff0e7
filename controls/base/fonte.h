#pragma once
// The caption's font object. A control hands out its own object, so a window that
// changes one attribute (Font.Bold = True) changes the caption at once: every
// setter emits changed(), which the control answers with a new layout.
#include <QFont>
#include <QObject>
#include <QString>

namespace ctl {

class FonteControlo : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE setName NOTIFY changed)
  Q_PROPERTY(double Size READ Size WRITE setSize NOTIFY changed)
  Q_PROPERTY(bool Bold READ Bold WRITE setBold NOTIFY changed)
  Q_PROPERTY(bool Italic READ Italic WRITE setItalic NOTIFY changed)
  Q_PROPERTY(bool Underline READ Underline WRITE setUnderline NOTIFY changed)
  Q_PROPERTY(bool Strikethrough READ Strikethrough WRITE setStrikethrough NOTIFY changed)
  Q_PROPERTY(int Weight READ Weight WRITE setWeight NOTIFY changed)
  Q_PROPERTY(int Charset READ Charset WRITE setCharset NOTIFY changed)

 public:
  explicit FonteControlo(QObject* parent = nullptr);

  QString Name() const { return name_; }
  double Size() const { return size_; }        // points
  bool Bold() const { return weight_ >= 600; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }
  bool Strikethrough() const { return strike_; }
  int Weight() const { return weight_; }        // 400 normal, 700 bold
  int Charset() const { return charset_; }

  void setName(const QString& v);
  void setSize(double points);                  // <= 0 or NaN ignored
  void setBold(bool v) { setWeight(v ? 700 : 400); }
  void setItalic(bool v);
  void setUnderline(bool v);
  void setStrikethrough(bool v);
  void setWeight(int v);                        // clamped to 1..1000
  void setCharset(int v);

  // Copies every attribute of another font object (one changed() at most).
  void assign(const FonteControlo& o);
  void assign(const QFont& f);
  QFont qfont() const;

  // "Name|Size|Weight|Italic|Underline|Strikethrough|Charset", the bag's form.
  QString toText() const;
  bool fromText(const QString& text);  // false (nothing changed) when unreadable

  bool sameAs(const FonteControlo& o) const;

 signals:
  void changed();

 private:
  template <class T> void mudar(T& campo, const T& v);
  QString name_ = QStringLiteral("MS Sans Serif");
  double size_ = 8.25;
  int weight_ = 400;
  bool italic_ = false, underline_ = false, strike_ = false;
  int charset_ = 0;
  bool emLote_ = false, mudou_ = false;
};

}  // namespace ctl
