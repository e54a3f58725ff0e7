#pragma once
// The movement kinds ("BNK_dscr.db_") and account types ("BNK_tipo.db_") as their editors
// read and write them, the list of the kinds in use, and the bank listing colours' save.
// Readers never create a missing file; every write is checked and a failure comes back as
// the window's message (file and reason).
#include <QString>

#include <array>
#include <vector>

#include "bank/ficheiros/bancoficheiros.h"

namespace banco {

inline constexpr int kParametrosPorFaixa = 20;

// The three ranges the editors keep: debit kinds (records 1-20 of "BNK_dscr.db_"), credit
// kinds (21-40 of the same file) and account types (1-20 of "BNK_tipo.db_").
enum class FaixaParametros { Debitos, Creditos, TiposConta };

struct DefinicaoFaixa {
  const char* ficheiro;
  int comprimento;  // record length
  int primeiro;     // the range's first record
  int largura;      // width of the description
};
DefinicaoFaixa DefinicaoDaFaixa(FaixaParametros faixa);

using DescricoesFaixa = std::array<QString, kParametrosPorFaixa>;

// The descriptions of the range's records in order, trailing blanks removed; a record past
// the end of the file (or a missing file) reads empty.
DescricoesFaixa LerFaixaParametros(FaixaParametros faixa);
// The debit and the credit kinds as LerFaixaParametros reads them, in one read of the file.
struct DescricoesMovimento {
  DescricoesFaixa debitos, creditos;
};
DescricoesMovimento LerDescricoesMovimento();
// Writes all twenty records of the range, blank ones too: Codigo = the record number, the
// text left-justified, blank-padded or cut to the width. Records outside the range are
// left as they are (zeros where the file did not reach yet). Empty on success.
QString GravarFaixaParametros(FaixaParametros faixa, const DescricoesFaixa& descricoes);

// A movement kind in use, as the kind lists offer it.
struct TipoMovimento {
  qint16 codigo = 0;   // the record number, 1 to 40
  QString descricao;   // trailing blanks removed
  QString entrada;     // "03-D-Juros Creditados", "21-C-Pagamento com Cheque"
  bool debito() const { return codigo <= kDescrDebito; }
};
// The kinds of records 1 to 40 whose description is not blank, in record order.
std::vector<TipoMovimento> ListarTiposMovimento();

// Record 1 of "BNKCores.inf"; a missing file is created. Empty on success.
QString GravarCoresBanco(const RegCoresBanco& cores);

}  // namespace banco
