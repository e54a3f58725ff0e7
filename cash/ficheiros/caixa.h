#pragma once
// The cash book's operations on its two files ("CaxHis.db_", "CaxCcr.db_"), without
// widgets: the record count, the number a user types, annulling a movement, taking it out
// of the totals, the rebuild of the totals, the diary of cash movements of a period and the
// removal of the "-->" marker. The cash windows and the diary's annulment both call these.
//
// Every write is checked; a failure comes back with the file and the system's reason
// (plat::writeFailureText), ready to show. A missing file is never created by a reader.
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cash/ficheiros/caixabytes.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "platform/linhassobpedido.h"
#include "platform/memoriagrande.h"

namespace plat {
class JointSave;
class RecordView;
}

namespace caixa {

// ---- reading ----

// Whole records of "CaxHis.db_" (a torn tail is not a record); 0 when it is missing.
qint32 NumeroRegistosCaixa();
// Record n when 1 <= n <= NumeroRegistosCaixa(); nullopt otherwise.
std::optional<RegCaxHis> LerMovimentoCaixa(qint32 n);
// Record 1 of "CaxCcr.db_"; zeros when the file is missing or empty.
RegCaxCcr LerTotaisCaixa();

// ---- the number the user names a movement by (the annulment form) ----

enum class EstadoPedidoCaixa {
  Invalido,   // not a whole number from 1 to the record count ("0", "", "abc", "2,5", N + 1)
  JaAnulado,  // the record's Sit is not 0
  Valido,     // Sit 0: the movement can be annulled
};
struct PedidoCaixa {
  EstadoPedidoCaixa estado = EstadoPedidoCaixa::Invalido;
  qint32 numero = 0;  // the record number when not Invalido
  RegCaxHis mov;      // the record as read when not Invalido
};
// Reads the typed text as a number of the program locale and the record it names. A
// reader by number tests Sit alone, as the form does.
PedidoCaixa LerPedidoCaixa(const QString& texto);

// What the annulment form shows: "Entrada na Caixa" for Mov 1, "Saida de Caixa" for any
// other kind; the amount is VEnt when above 0, else VSai.
QString TextoTipoAnulacaoCaixa(float mov);
double ValorAnulacaoCaixa(const RegCaxHis& m);

// ---- annulment ----

struct AnulacaoCaixa {
  bool anulado = false;      // Sit 2 written now
  bool jaAnulado = false;    // the record was no longer valid when read again: nothing written
  bool inexistente = false;  // n outside 1..record count (or, with exigirNumero, NReg != n)
  bool falhaEscrita = false; // the write failed: erro holds the file and the reason
  QString erro;
  RegCaxHis mov;             // the record as read again before writing
};
// Annuls cash movement n: reads record n again at this moment and, only while its Sit is
// 0, writes Sit 2 (the other bytes as read) and takes its VEnt and VSai out of the totals
// (record 1 of "CaxCcr.db_"), both files in one joint save. exigirNumero also asks
// NReg == n, as the diary's link does. A file that cannot be read is a failure (falhaEscrita
// with the file and the reason), never a missing movement.
AnulacaoCaixa AnularMovimentoCaixa(qint32 n, bool exigirNumero = false);
// The same inside a joint save: written when s is committed.
AnulacaoCaixa AnularMovimentoCaixa(plat::JointSave& s, qint32 n, bool exigirNumero = false);

// Takes a movement out of the totals: record 1 of "CaxCcr.db_" read, VEnt and VSai
// subtracted, written back. False with erro (file and reason) when the write fails.
bool RetirarDosTotaisCaixa(const RegCaxHis& m, QString* erro = nullptr);

// What the diary's annulment does to the cash book: annul the linked movement (NReg must
// equal the link) and, when it was annulled now, take it out of the totals. A movement
// already annulled is not subtracted again, so annul -> restore -> annul of the diary
// movement leaves the totals right.
struct AnulacaoLigadaCaixa {
  bool ok = true;            // false: a read or write failed, erro tells which and why
  bool caixa = false;        // the movement was annulled now
  bool totais = false;       // the totals were corrected
  QString erro;
};
AnulacaoLigadaCaixa AnularMovimentoCaixaLigado(qint32 ligacao);
AnulacaoLigadaCaixa AnularMovimentoCaixaLigado(plat::JointSave& s, qint32 ligacao);

// ---- totals and their rebuild ----

// The sums a rebuild would write, without writing them (VEnt and VSai over the valid
// movements, NReg > 0 and Sit 0, in fixed point).
RegCaxCcr TotaisCaixaDosFicheiros();

struct ProgressoTotaisCaixa {
  qint64 lidos = 0;  // reads so far, k
  qint64 total = 0;  // N + 1: the records and the last read at the end of the file
};
// Called every few thousand records and once at the end. The rebuild reads and writes
// with no yield in between, so a diary annulment cannot fall between the two and be lost:
// the callback may repaint (QWidget::repaint) but must not process events.
using ProgressoTotaisCaixaFn = std::function<void(const ProgressoTotaisCaixa&)>;

struct ResultadoTotaisCaixa {
  bool ok = false;           // the totals record was written
  bool falhaEscrita = false; // erro is the write that failed (file and reason)
  bool falhaLeitura = false; // "CaxHis.db_" could not be read: nothing written
  QString erro;
  qint64 registos = 0;       // N, whole records of "CaxHis.db_"
  qint64 lidos = 0;          // k at the end: N + 1
  qint64 validos = 0;        // movements counted
  bool transbordo = false;   // a sum was held at the currency's limit
  RegCaxCcr totais;          // what was written
};
// Rebuilds record 1 of "CaxCcr.db_" from the valid movements; any other record of it is
// left as it was. A missing "CaxHis.db_" gives two zero totals.
ResultadoTotaisCaixa ReconstruirTotaisCaixa(const ProgressoTotaisCaixaFn& progresso = {});
// The sums of a view of cash records, as the rebuild makes them (no file written).
SomaTotaisCaixa SomarTotaisCaixa(const plat::RecordView& caixa, const ProgressoTotaisCaixaFn& progresso = {});

// "Registos Indexados.: 4 de 4"
QString TextoProgressoTotaisCaixa(qint64 lidos, qint64 total);

// ---- dates ----

// The text that the numeric format "######" makes of a date text: its day serial
// ("05-03-2024" -> "45356"), or the text itself when it is no date.
QString TextoSerialData(const QString& data);
// The cash book's comparison of two date texts: both made TextoSerialData and compared as
// texts, code unit by code unit (<0, 0, >0). Within 18-05-1927..13-10-2173 this is the
// calendar order; 01-01-1920 (7306) sorts after 15-03-2020 (43905).
int CompararDatasCaixa(const QString& a, const QString& b);

// ---- the diary of cash movements of a period ----

struct ConsultaDiarioCaixa {
  QString desde, ate;  // bounds as typed, both included
  int movDe = 1;       // kind range: the lists' positions + 1
  int movAte = 2;
};

// A row of the diary: the record's values, its texts kept in the diary (DiarioCaixa::Data,
// NDoc, Historico and Serial read them).
struct LinhaDiarioCaixa {
  qint32 registo = 0;  // the record number it was read from
  qint32 serial = 0;   // into DiarioCaixa::seriais
  double NReg = 0, VEnt = 0, VSai = 0;
  double saldo = 0;    // running balance after this row
  qint64 texto = 0;    // where its Data, NDoc and Historico follow each other in the texts
  float Mov = 0;
  quint8 nData = 0, nDoc = 0, nHistorico = 0;  // the texts' stored lengths
};

// Grid columns: record, date, kind, document, description, in, out, balance, and the
// hidden sort column (the date's serial text).
inline constexpr int kColunasDiarioCaixa = 9;

// The rows of the diary kept as values, their texts in the diary (TextosCaixa): Linha
// writes a row's cells as the grid shows them.
struct DiarioCaixa : plat::LinhasSobPedido<DiarioCaixa, kColunasDiarioCaixa>,
                     caixabytes::TextosCaixa<LinhaDiarioCaixa> {
  // A date's serial text (TextoSerialData of the stored date) and its key in the grid's sort.
  struct SerialData {
    QString texto;
    bool numero = false;  // the text reads as a number
    double valor = 0;     // that number
  };
  plat::VetorGrande<LinhaDiarioCaixa> linhas;  // in the listed order
  std::vector<SerialData> seriais;

  size_t size() const { return linhas.size(); }
  // A row's serial text.
  QString Serial(const LinhaDiarioCaixa& l) const;
  // Row i (from 0): NReg ("0"), the date, the kind's name, the document and the description
  // without their outer blanks, in, out and the balance ("###,##0.00"), the serial text.
  void Linha(size_t i, plat::LinhaGrelha& linha) const;
};

// "Entrada de Caixa" for Mov 1, "Saida de Caixa" for Mov 2, empty for anything else.
QString NomeMovimentoCaixa(float mov);

// The listed movements of a period: Sit exactly 0, the date's serial text between the
// bounds' texts (CompararDatasCaixa), movDe <= Mov <= movAte; sorted by date and with
// the running balance worked out in that order.
DiarioCaixa ConsultarDiarioCaixa(const plat::RecordView& caixa, const ConsultaDiarioCaixa& c);
// The same over "CaxHis.db_" (empty when it is missing).
DiarioCaixa ConsultarDiarioCaixa(const ConsultaDiarioCaixa& c);

// The grid's ascending sort of the serial column: texts that read as numbers by their
// value, before the other texts; rows of one date keep their order.
void OrdenarDiarioCaixa(DiarioCaixa& diario);
// The running balance in the rows' present order, from 0: each row adds VEnt and
// subtracts VSai as the list shows them ("###,##0.00", to the cent). Call after any sort.
void RecalcularSaldosCaixa(DiarioCaixa& diario);

}  // namespace caixa
