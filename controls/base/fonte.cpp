/*
 * Holds a caption's font attributes and tells listeners when one really changes. The setters go
 * through mudar, which emits changed() at once, or only notes the change while assign is copying.
 * A QFont and the bag's text first fill a temporary object that is then assigned, so each raises
 * at most one signal.
 */
#include "controls/base/fonte.h"

#include <cmath>

namespace ctl {

FonteControlo::FonteControlo(QObject* parent) : QObject(parent) {}

template <class T>
void FonteControlo::mudar(T& campo, const T& v) {
  if (campo == v) return;
  campo = v;
  if (emLote_) mudou_ = true;
  else emit changed();
}

void FonteControlo::setName(const QString& v) { mudar(name_, v); }
void FonteControlo::setSize(double points) {
  // Infinity passes the first test, so it needs the second; a refused size keeps the old one.
  if (!(points > 0) || !std::isfinite(points)) return;
  mudar(size_, points);
}
void FonteControlo::setItalic(bool v) { mudar(italic_, v); }
void FonteControlo::setUnderline(bool v) { mudar(underline_, v); }
void FonteControlo::setStrikethrough(bool v) { mudar(strike_, v); }
void FonteControlo::setWeight(int v) { mudar(weight_, std::clamp(v, 1, 1000)); }
void FonteControlo::setCharset(int v) { mudar(charset_, v); }

void FonteControlo::assign(const FonteControlo& o) {
  if (&o == this) return;
  emLote_ = true;
  mudou_ = false;
  setName(o.name_);
  setSize(o.size_);
  setWeight(o.weight_);
  setItalic(o.italic_);
  setUnderline(o.underline_);
  setStrikethrough(o.strike_);
  setCharset(o.charset_);
  emLote_ = false;
  if (mudou_) emit changed();
}

void FonteControlo::assign(const QFont& f) {
  FonteControlo t;
  t.name_ = f.family();
  // pointSizeF() is -1 for a font sized in pixels.
  t.size_ = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
  t.weight_ = f.weight() >= QFont::DemiBold ? 700 : 400;
  t.italic_ = f.italic();
  t.underline_ = f.underline();
  t.strike_ = f.strikeOut();
  // QFont carries no charset, so the present one is kept.
  t.charset_ = charset_;
  assign(t);
}

QFont FonteControlo::qfont() const {
  QFont f(name_);
  f.setPointSizeF(size_);
  f.setWeight(static_cast<QFont::Weight>(std::clamp(weight_, 1, 1000)));
  f.setItalic(italic_);
  f.setUnderline(underline_);
  f.setStrikeOut(strike_);
  return f;
}

QString FonteControlo::toText() const {
  return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
      .arg(name_)
      .arg(size_, 0, 'g', 6)
      .arg(weight_)
      .arg(int(italic_))
      .arg(int(underline_))
      .arg(int(strike_))
      .arg(charset_);
}

bool FonteControlo::fromText(const QString& text) {
  const QStringList p = text.split(u'|');
  if (p.size() != 7 || p[0].isEmpty()) return false;
  bool ok[6];
  FonteControlo t;
  t.name_ = p[0];
  t.size_ = p[1].toDouble(&ok[0]);
  t.weight_ = p[2].toInt(&ok[1]);
  t.italic_ = p[3].toInt(&ok[2]) != 0;
  t.underline_ = p[4].toInt(&ok[3]) != 0;
  t.strike_ = p[5].toInt(&ok[4]) != 0;
  t.charset_ = p[6].toInt(&ok[5]);
  for (bool b : ok)
    if (!b) return false;
  // Refused here because the setters would not fail: setWeight would turn 1200 into 1000 and
  // setSize would skip a bad size, leaving a font half taken from the text.
  if (!(t.size_ > 0) || !std::isfinite(t.size_) || t.weight_ < 1 || t.weight_ > 1000) return false;
  assign(t);
  return true;
}

bool FonteControlo::sameAs(const FonteControlo& o) const {
  // Names that differ only in case count as equal here, while mudar takes a new spelling as a
  // change.
  return name_.compare(o.name_, Qt::CaseInsensitive) == 0 && size_ == o.size_ &&
         weight_ == o.weight_ && italic_ == o.italic_ && underline_ == o.underline_ &&
         strike_ == o.strike_ && charset_ == o.charset_;
}

}  // namespace ctl
