#include "documents/editorcores.h"

EditorCoresDoc::EditorCoresDoc(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("EditorCoresDoc")); }
