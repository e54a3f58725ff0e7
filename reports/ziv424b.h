#pragma once
// The summary of revenue and expenses over a range of years.
#include <QWidget>

class Ziv424b : public QWidget {
  Q_OBJECT
 public:
  explicit Ziv424b(QWidget* parent = nullptr);
};
