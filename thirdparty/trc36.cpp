/*
 * Names the widget, so that findChild can locate it by name.
 */
#include "thirdparty/trc36.h"

Trc36::Trc36(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Trc36")); }
