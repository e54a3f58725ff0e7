#include "designers/cabdesigner.h"

CabDesigner::CabDesigner(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("CabDesigner")); }
