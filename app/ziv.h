#pragma once
// The main window of the program, the hub from which every module window opens.
#include <QMainWindow>

class ZIV : public QMainWindow {
  Q_OBJECT
 public:
  explicit ZIV(QWidget* parent = nullptr);
};
