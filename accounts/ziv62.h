#pragma once
// Ziv62, "Consultar o Movimentos Anulados": the annulled movements of the diary, listed
// and printed as the diary listing does, and restored one at a time with the Delete key
// on a row (status back to valid, the movement added back to its account balances).
#include "accounts/ziv41.h"

namespace contas {

class Ziv62 : public JanelaListagemDiario {
  Q_OBJECT
 public:
  explicit Ziv62(QWidget* parent = nullptr)
      : JanelaListagemDiario(ModoDiario::Anulados, QStringLiteral("Ziv62"), parent) {}
};

}  // namespace contas
