#include "reports/ziv46.h"

// TODO(h-mapas)
JanelaMapa::JanelaMapa(relatorios::TipoMapa tipo, const QString& nome, QWidget* parent) : QWidget(parent) {
  setObjectName(nome);
}
