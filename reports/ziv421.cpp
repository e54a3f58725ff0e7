#include "reports/ziv421.h"

// TODO(h-filtros)
JanelaResumoFiltrado::JanelaResumoFiltrado(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent)
    : QWidget(parent) {
  setObjectName(nome);
}
