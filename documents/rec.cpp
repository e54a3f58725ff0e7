#include "documents/rec.h"

Rec::Rec(QWidget* parent) : QMainWindow(parent) { setObjectName(QStringLiteral("Rec")); }
