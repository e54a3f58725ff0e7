#pragma once
// The summaries of revenue and expenses by day (Ziv422) and by month (Ziv423).
#include <QWidget>

#include "reports/listagemresumo.h"

class JanelaResumo : public QWidget {
  Q_OBJECT
 public:
  JanelaResumo(relatorios::TipoResumo tipo, const QString& nome, QWidget* parent = nullptr);
};

class Ziv422 : public JanelaResumo {
  Q_OBJECT
 public:
  explicit Ziv422(QWidget* parent = nullptr)
      : JanelaResumo(relatorios::TipoResumo::Diario, QStringLiteral("Ziv422"), parent) {}
};
class Ziv423 : public JanelaResumo {
  Q_OBJECT
 public:
  explicit Ziv423(QWidget* parent = nullptr)
      : JanelaResumo(relatorios::TipoResumo::Mensal, QStringLiteral("Ziv423"), parent) {}
};
