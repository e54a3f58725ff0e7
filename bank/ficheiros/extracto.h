#pragma once
// The statement of one bank account over a period, without widgets: its valid movements
// dated in the period, a brought-forward row for those dated before it, the rows by
// movement date and value date, and the running book and available balances, each row
// as the statement grid shows it. One pass over "BNK_His.Db_"; the kinds are read once.
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "bank/ficheiros/movbancarios.h"
#include "platform/linhassobpedido.h"
#include "platform/memoriagrande.h"
#include "platform/record.h"

namespace plat {
class RecordView;
}

namespace banco {

// Grid columns: record, movement date, value date, kind, document, debit, credit, book
// balance, available balance, and the two hidden sort keys (the dates' day serials).
inline constexpr int kColunasExtracto = 11;
using LinhaExtracto = std::array<QString, kColunasExtracto>;

inline constexpr int kTiposMovimento = 40;
// Index 0 empty, k the description of kind k (trailing blanks removed).
using TabelaTipos = std::array<QString, kTiposMovimento + 1>;
// Records 1 to 40 of "BNK_dscr.db_"; a missing file gives empty descriptions.
TabelaTipos LerTabelaTipos();

inline const QString kTextoSaldoAnterior = QStringLiteral("Saldo Anterior");

struct ConsultaExtracto;
struct Extracto;
Extracto CalcularExtracto(const plat::RecordView& movimentos, const ConsultaExtracto& c, const TabelaTipos& tipos,
                          const std::function<void(qint64, qint64)>& progresso, qint64 escala);

struct ConsultaExtracto {
  qint16 conta = 0;    // the account's code
  QString desde, ate;  // the period as typed, both days included
};

// The rows of a statement, kept as values: Linha writes a row's cells into a grid line.
class LinhasExtracto : public plat::LinhasSobPedido<LinhasExtracto, kColunasExtracto> {
 public:
  size_t size() const { return movs_.size() + (comAnterior_ ? 1 : 0); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const;

 private:
  friend Extracto CalcularExtracto(const plat::RecordView&, const ConsultaExtracto&, const TabelaTipos&,
                                   const std::function<void(qint64, qint64)>&, qint64);
  // Made in place by the scan, which writes every field: a row is not cleared first.
  struct Movimento {
    Movimento() {}
    double nreg, deb, cre;
    qint64 contab, disp;  // the running balances after the row (Currency raw)
    int serialMov;        // 0 when the movement date is no date
    int serialValor;      // 0 when the value date is no date
    char doc[plat::widthOf(kRegMovBancario, "NDoc")];  // the document number as stored (cp1252), nDoc long
    qint32 texto;         // into textos_: a date that is no date, then the other
    quint8 nDoc, dataMov, dataValor;  // their lengths (a date's 0 when it is one)
    bool movData, valorData, comDisp;
    qint8 tipo;  // into tipos_; -1 none
  };
  plat::VetorGrande<Movimento> movs_;
  plat::BytesGrandes textos_;  // as stored (cp1252), without trailing blanks
  TabelaTipos tipos_;
  bool comAnterior_ = false;
  plat::Currency anterior_;
};

struct Extracto {
  plat::Currency anterior;  // book (and available) balance brought forward
  LinhasExtracto linhas;    // "Saldo Anterior" first when there is one
  qint64 lidos = 0;         // records read
};

// Told now and then during the scan, never once per record: records read, and the scale
// of the progress (the stored movement count, or the file's records when that is missing,
// 0 or not a count).
using ProgressoExtractoFn = std::function<void(qint64 lidos, qint64 escala)>;
inline constexpr qint64 kPassoProgressoExtracto = 4096;

// The scale of the progress bar: "BNK_NHis.Db_" when it holds a count above 0, else
// `registos`.
qint64 EscalaProgressoExtracto(qint64 registos);

// One pass in record order. A movement counts when its sit is exactly 1 and its CodInt is
// the account's (NReg is not looked at). Movement date within the period: listed. A date
// before the period: added to the balance brought forward. The rows are then ordered by
// movement date, then value date (no date first), ties in file order, and walked: every
// row moves the book balance by its debit and credit as shown (to the cent), and the
// available balance only when its value date lies in the period (the cell stays empty
// otherwise). The brought-forward row, when the sum is not 0, always comes first.
Extracto CalcularExtracto(const plat::RecordView& movimentos, const ConsultaExtracto& c, const TabelaTipos& tipos,
                          const ProgressoExtractoFn& progresso = {}, qint64 escala = 0);
// The same over "BNK_His.Db_" with the kinds of "BNK_dscr.db_" and the stored count as
// the scale; no movement when the file is missing.
Extracto CalcularExtracto(const ConsultaExtracto& c, const ProgressoExtractoFn& progresso = {});

}  // namespace banco
