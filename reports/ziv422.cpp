#include "reports/ziv422.h"

// TODO(h-resumos)
JanelaResumo::JanelaResumo(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent) : QWidget(parent) {
  setObjectName(nome);
}
