#pragma once
// The balance-variation windows: by month of a year (Ziv49Z) and over the last twelve years
// (Ziv49ZB), one design told apart by their differences.
#include <QWidget>

#include "reports/variacao.h"

class JanelaVariacao : public QWidget {
  Q_OBJECT
 public:
  explicit JanelaVariacao(balanco::TipoVariacao tipo, QWidget* parent = nullptr);
  balanco::TipoVariacao tipo() const { return tipo_; }

 private:
  balanco::TipoVariacao tipo_;
};

class Ziv49Z : public JanelaVariacao {
  Q_OBJECT
 public:
  explicit Ziv49Z(QWidget* parent = nullptr) : JanelaVariacao(balanco::TipoVariacao::Meses, parent) {}
};

class Ziv49ZB : public JanelaVariacao {
  Q_OBJECT
 public:
  explicit Ziv49ZB(QWidget* parent = nullptr) : JanelaVariacao(balanco::TipoVariacao::Anos, parent) {}
};
