#pragma once
// The list of bank accounts: every account that counts as a block of one to four rows
// (bank, then its address, town and branch when given; holder, phone, fax, e-mail and
// NIB on the block's last row), and its print: on every page the header designed for the
// bank listings ("BNKCAB.INF"), the title and the column titles, up to 43 rows and the
// line "Página nº x de y", in the bank listing colours. The print puts an account's
// e-mail on a row of its own under its holder.
#include <QString>

#include <array>
#include <vector>

#include "bank/ficheiros/bancoficheiros.h"
#include "printing/envio.h"

namespace banco {

inline constexpr int kColunasListaContas = 8;  // code, number, bank, holder, phone, fax, e-mail, NIB
inline constexpr int kLinhasPaginaContas = 43;

using LinhaListaContas = std::array<QString, kColunasListaContas>;

// The blocks of `contas`, in their order.
std::vector<LinhaListaContas> LinhasListaContas(const std::vector<RegContaBancaria>& contas);
// The blocks of the accounts that count (ListarContas), in code order.
std::vector<LinhaListaContas> LinhasListaContas();

// The four NIB fields, each at its stored width, joined by single blanks (24 characters).
QString TextoNibLista(const RegContaBancaria& conta);

// Writes columns 1 to 7 of the rows into a new spool, a row with an e-mail on two rows. An empty list makes one page whose
// line reads page 1 of 1.
impressao::ResultadoListagem ImprimirListaContas(const std::vector<LinhaListaContas>& linhas);

}  // namespace banco
