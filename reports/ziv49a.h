#pragma once
// The detailed account report: a period's revenue and expense movements side by side, each
// side in date order, with the balance brought forward, the totals, the result and the
// balance carried forward.
#include <QWidget>

class Ziv49a : public QWidget {
  Q_OBJECT
 public:
  explicit Ziv49a(QWidget* parent = nullptr);
};
