/*
 * Declares a bare QWidget subclass, deleted by its parent when given one.
 */
#pragma once
#include <QWidget>

class Trc36 : public QWidget {
  Q_OBJECT

 public:
  explicit Trc36(QWidget* parent = nullptr);
};
