#pragma once
// The filtered summaries: by day or weekday (Ziv421) and by week of the year (Ziv424),
// within a range of account codes and of document types.
#include <QWidget>

#include "reports/listagemresumo.h"

class JanelaResumoFiltrado : public QWidget {
  Q_OBJECT
 public:
  JanelaResumoFiltrado(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent = nullptr);
};

class Ziv421 : public JanelaResumoFiltrado {
  Q_OBJECT
 public:
  explicit Ziv421(QWidget* parent = nullptr)
      : JanelaResumoFiltrado(relatorios::TipoResumo::Dias, QStringLiteral("Ziv421"), parent) {}
};
class Ziv424 : public JanelaResumoFiltrado {
  Q_OBJECT
 public:
  explicit Ziv424(QWidget* parent = nullptr)
      : JanelaResumoFiltrado(relatorios::TipoResumo::Semanas, QStringLiteral("Ziv424"), parent) {}
};
