/*
 * Gives the widget its object name, which Qt lookups can use.
 */
#include "thirdparty/trc34.h"

TRC34::TRC34(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("TRC34")); }
