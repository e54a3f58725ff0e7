#pragma once
// The upgrade of an account file of the older record form: 427-byte records become the
// 570-byte RegContaBancaria, a copy of the old file is kept in "BNK_Base_OLD.db_", the
// converted file stays in "BNK_BaseN.db_" and replaces "BNK_Base.db_", and the account
// counter takes the highest code found. The bank window runs it while it loads.
#include <QString>

namespace banco {

inline constexpr const char* kFicheiroContasAntigas = "BNK_Base_OLD.db_";
inline constexpr const char* kFicheiroContasConvertidas = "BNK_BaseN.db_";
inline constexpr int kComprimentoContaAntiga = 427;

struct ResultadoActualizacaoContas {
  enum Estado {
    Actual,      // nothing to do: missing, empty or of the current form
    Convertido,  // converted; mensagem tells the user
    Danificado,  // a length of neither form: left alone; mensagem says so
    Falhou,      // a step failed: mensagem names the file and the reason; the live file as it was
  };
  Estado estado = Actual;
  qint16 ultimoCodigo = 0;
  QString mensagem;  // empty when there is nothing to tell
};

ResultadoActualizacaoContas ActualizarFicheiroContas();

}  // namespace banco
