#pragma once
// The listing-header designer: frame, border, background picture, fixed texts and pictures
// placed on a scaled surface in centimetres, styled, stacked, previewed and saved.
#include <QWidget>

class CabDesigner : public QWidget {
  Q_OBJECT
 public:
  explicit CabDesigner(QWidget* parent = nullptr);
};
