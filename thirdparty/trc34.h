/*
 * Declares a plain QWidget subclass; a parent, when given, owns it.
 */
#pragma once
#include <QWidget>

class TRC34 : public QWidget {
  Q_OBJECT

 public:
  explicit TRC34(QWidget* parent = nullptr);
};
