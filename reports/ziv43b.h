#pragma once
// The report by the chart of accounts: revenue, expenses and result of every account of a
// code range over a period, each account carrying its sub-accounts, viewed down to a level
// with branches opened and closed, and listed in full or simplified.
#include <QWidget>

#include "reports/relatorioplano.h"

class Ziv43B : public QWidget {
  Q_OBJECT
 public:
  explicit Ziv43B(QWidget* parent = nullptr);
};
