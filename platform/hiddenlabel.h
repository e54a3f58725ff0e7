#pragma once
// A hidden label: the windows hand values to one another through its caption, and
// a change of the caption is an event, whether the user's code or another window
// set it. Never shown; windows find it by objectName like any control.
#include <QObject>
#include <QString>

namespace plat {

class RotuloOculto : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY captionChanged)

 public:
  explicit RotuloOculto(QObject* parent = nullptr);
  RotuloOculto(const QString& objectName, const QString& caption, QObject* parent);

  QString caption() const { return caption_; }
  // Emits captionChanged when the text differs from the current one; assigning the
  // same text again is no event.
  void setCaption(const QString& text);

  // Raises the label's Click, the print routines' entry point.
  void click() { emit clicked(); }

 signals:
  void captionChanged(const QString& caption);
  void clicked();

 private:
  QString caption_;
};

}  // namespace plat
