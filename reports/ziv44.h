#pragma once
// The summarised account report: the balance of cash and banks before a period, the
// period's revenue, expenses and result, the balance at its end and the check that they agree.
#include <QWidget>

class Ziv44 : public QWidget {
  Q_OBJECT
 public:
  explicit Ziv44(QWidget* parent = nullptr);
};
