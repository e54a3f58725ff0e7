#pragma once
// The map windows: revenue (Ziv46), expenses (Ziv47), both (Ziv48).
#include <QWidget>

#include "reports/mapa.h"

class JanelaMapa : public QWidget {
  Q_OBJECT
 public:
  JanelaMapa(relatorios::TipoMapa tipo, const QString& nome, QWidget* parent = nullptr);
};

class Ziv46 : public JanelaMapa {
  Q_OBJECT
 public:
  explicit Ziv46(QWidget* parent = nullptr)
      : JanelaMapa(relatorios::TipoMapa::Receitas, QStringLiteral("Ziv46"), parent) {}
};
class Ziv47 : public JanelaMapa {
  Q_OBJECT
 public:
  explicit Ziv47(QWidget* parent = nullptr)
      : JanelaMapa(relatorios::TipoMapa::Despesas, QStringLiteral("Ziv47"), parent) {}
};
class Ziv48 : public JanelaMapa {
  Q_OBJECT
 public:
  explicit Ziv48(QWidget* parent = nullptr)
      : JanelaMapa(relatorios::TipoMapa::ReceitasDespesas, QStringLiteral("Ziv48"), parent) {}
};
