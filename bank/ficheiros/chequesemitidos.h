#pragma once
// The issued cheques of one account ("BNK_CH.db_") as the lists of issued cheques show
// them: the payees offered ("Ktz_Enti.db_"), the one filter (account, payee range, date
// range, valid only), the sorts on a column title with the running sum after each, and
// the page plan of the printed list.
#include <QByteArray>
#include <QString>

#include <vector>

#include "bank/ficheiros/bancoficheiros.h"

namespace plat {
class RecordView;
}

namespace banco {

// ---- payees ----

// The names of the payees that are offered (NReg > 0, Sit exactly 0), in file order,
// without trailing blanks.
std::vector<QString> ListarBeneficiarios();
// The key the payee bounds compare by: trailing blanks removed, upper case, as
// single-byte character codes (an accented initial sorts after every unaccented letter).
QByteArray ChaveBeneficiario(const QString& nome);
struct LimitesBeneficiario {
  QString de, ate;  // both empty when no payee is offered
};
// The default bounds: the smallest and the largest name under ChaveBeneficiario, so the
// default range leaves none of the offered payees out.
LimitesBeneficiario LimitesPredefinidos(const std::vector<QString>& nomes);

// ---- the filter ----

struct FiltroCheques {
  qint16 conta = 0;
  QString deBeneficiario, ateBeneficiario;  // both included, compared by ChaveBeneficiario
  QString desde, ate;                       // both included; a text that is no date is day 0
};

struct LinhaCheque {
  RegChequeEmitido cheque;
  QString data;      // "dd-mm-yyyy", or the stored text when it is no date
  QString serial;    // the day serial as text ("######"), or the stored text when no date
  double soma = 0;   // running sum in the rows' present order, to the cent
};

// The listed cheques: status 0, the account, the payee and the issue date in range; sorted
// by date (the serial) and summed.
std::vector<LinhaCheque> ConsultarCheques(const plat::RecordView& cheques, const FiltroCheques& f);
// The same over "BNK_CH.db_" (empty when it is missing).
std::vector<LinhaCheque> ConsultarCheques(const FiltroCheques& f);

// Columns of the list: 0 N.Reg, 1 Data, 2 NºCheque, 3 à ordem de:, 4 Valor, 5 Soma,
// 6 the hidden serial.
inline constexpr int kColunasCheques = 7;
// The grid's ascending sort on a clicked column and every column to its right (cells
// that read as numbers by value, before other texts, which compare ignoring case; empty
// cells first); a click on "Data" sorts on the serial. Rows with equal keys keep their
// order. The running sum is worked out again in the new order, unless refazerSoma is false
// (the rows then keep the sums they had).
void OrdenarCheques(std::vector<LinhaCheque>& linhas, int coluna, bool refazerSoma = true);
// The running sum in the present order, from 0.
void SomarCheques(std::vector<LinhaCheque>& linhas);

// ---- the annulment ----

// Annuls the cheque a list row shows: record `mostrado.NReg` of "BNK_CH.db_" is read again
// and, while it still holds that cheque (its own NReg is the record number, status exactly
// 0, the same account and cheque number), written back with status 2 and every other byte
// as read. Empty on success; else the text the window shows (the refusal, or the file and
// the system's reason of a failed write).
QString AnularCheque(const RegChequeEmitido& mostrado);

// ---- the printed list ----

inline constexpr int kLinhasPaginaCheques = 40;
struct PaginaCheques {
  int primeira = 0;   // index of the first row on the page
  int linhas = 0;
  double yRodape = 0; // y of the footer (its box from y + 6.6 to y + 7.1 cm)
};
// Pages of a list of `linhas` rows: 40 a page, row i of a page at y = 0.5 x i; an empty
// list makes one page.
std::vector<PaginaCheques> PaginarCheques(int linhas);
// "Página nº 1 de 2"; an empty list's footer reads page 1 of 1.
QString RodapeCheques(int pagina, int linhas);

}  // namespace banco
