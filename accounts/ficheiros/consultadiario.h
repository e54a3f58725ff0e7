#pragma once
// The diary listings' query (valid movements, and annulled ones): the filter over the
// diary read in bulk, the link check of each movement against its cash and bank
// movements, the order by date, the running balance and totals, and the texts of each
// listed movement. No window: the listing window and the benchmarks share it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "accounts/ficheiros/diario.h"
#include "platform/memoriagrande.h"
#include "platform/recordscan.h"

namespace plat {
class LinhaGrelha;
}
namespace caixa {
struct RegCaxHis;
}
namespace banco { struct RegMovBancario; }

namespace contas {

// Which listing: the diary of valid movements (Ziv41) or the annulled ones (Ziv62).
enum class ModoDiario { Validos, Anulados };

// The query fields as the window holds them.
struct CamposFiltroDiario {
  QString registoDe, registoAte;  // Txt5, Txt6 (valid movements only)
  QString desde, ate;             // "dd-mm-yyyy"
  QString contaDe, contaAte;      // NConta1, NConta2 as the query uses them (after any "z")
  QString historicoDe, historicoAte;  // Txt3, Txt4
  int docDe = -1, docAte = -1;    // selected positions of Doc1, Doc2 (-1 none)
};

// The bounds of a query, made once from the fields.
struct FiltroDiario {
  ModoDiario modo = ModoDiario::Validos;
  double registoDe = 0, registoAte = 0;  // a field that is no number gives 0
  double dataDe = 0, dataAte = 0;        // day serials; no date gives 0
  QString contaDe, contaAte;
  QByteArray contaDeBytes, contaAteBytes;  // the same in the file's single-byte form
  QString historicoDe, historicoAte;       // upper-cased and trimmed
  double tipoDe = 0, tipoAte = 0;          // position + 1
};
FiltroDiario MontarFiltroDiario(const CamposFiltroDiario& campos, ModoDiario modo);

// Texts in the locale's order, case aside: -1, 0 or 1.
int CompararTextoLocal(const QString& a, const QString& b);
// A stored history (its bytes, blanks and NULs around them ignored) against a trimmed,
// upper-cased bound, as CompararTextoLocal orders the decoded, upper-cased text, decided
// on the bytes alone; empty where only the locale's comparison can tell.
std::optional<int> CompararHistoricoRapido(QByteArrayView historico, const QString& limite);

// True when the movement passes every test of the query, in the listing's order:
// status, register range (valid listing) or register > 0 (annulled listing), account
// range as text, period (a date that is no date passes on the valid listing and counts
// 0 on the annulled one), history range in the locale's order, document-type range.
bool PassaFiltroDiario(const RegDiario& m, const FiltroDiario& f);

// One listed movement: where it lies in the scanned bytes and what the sort and the sums
// need; the whole record is decoded only when its row is written.
struct MovimentoListado {
  qint64 indice = 0;        // record index (from 0) in ConsultaDiario::diario
  double numRegisto = 0;
  int serial = 0;           // day serial; 0 when the date is no date
  bool dataValida = false;
  plat::Currency receita, despesa;
};
struct ConsultaDiario {
  // The listed records, copied in scan order as the scan read them; rows decode from it.
  std::shared_ptr<const plat::RecordView> diario;
  plat::VetorGrande<MovimentoListado> linhas;
  QString erro;  // the scan could not read the whole diary: the reason
  RegDiario movimento(size_t i) const;  // the record of row i
  const char* registo(size_t i) const;  // its bytes (kRegDiario.length()); null for a bad row
  // The reason the scan, or a row read since, failed; empty when none did.
  QString erroLeitura() const;
};
// The movements of a diary image (whole 143-byte records, file order) that pass the
// filter, sorted by date (stable: equal dates keep the file order; a date that is no
// date sorts after every date). Reads the diary once.
ConsultaDiario ConsultarDiario(std::shared_ptr<const plat::RecordView> diario, const FiltroDiario& f);
ConsultaDiario ConsultarDiario(const QByteArray& diario, const FiltroDiario& f);

// Running balance after each movement, in the given order (revenue - expense).
plat::VetorGrande<plat::Currency> SaldosAcumulados(std::span<const MovimentoListado> linhas);

struct TotaisDiario {
  plat::Currency receitas, despesas;
  plat::Currency resultado() const { return receitas - despesas; }
};
TotaisDiario SomarDiario(std::span<const MovimentoListado> linhas);

// --- link check -----------------------------------------------------------------------

inline constexpr quint32 kCorVerde = 65280;
inline constexpr quint32 kCorVermelho = 255;

// A coloured cell of a row; coluna -1 for none. revelar: the link columns 11 and 12 are
// shown (width 1000) from then on.
struct MarcaLigacao {
  int coluna = -1;
  quint32 cor = 0;
  bool revelar = false;
};
// The movement's date text and revenue - expense against its cash movement.
MarcaLigacao MarcaCaixa(const QString& data, plat::Currency valor, const caixa::RegCaxHis& caixa);
// ... and against its bank movement.
MarcaLigacao MarcaBanco(const QString& data, plat::Currency valor, const banco::RegMovBancario& banco);

// The linked files opened once per query; a link outside a file names no movement.
class LigacoesDiario {
 public:
  static LigacoesDiario ler();  // "CaxHis.db_" and "BNK_His.Db_" (neither is created)
  LigacoesDiario(std::shared_ptr<const plat::RecordView> caixa, std::shared_ptr<const plat::RecordView> banco)
      : caixa_(std::move(caixa)), banco_(std::move(banco)) {}
  LigacoesDiario(const QByteArray& caixa, const QByteArray& banco);
  LigacoesDiario() = default;
  // The marks of one movement: cash first, then bank; none for a link of 0 or outside.
  std::vector<MarcaLigacao> marcas(const RegDiario& m) const;
  // The same from the movement's record bytes, into out; the number of marks (0 to 2).
  int marcas(const char* registo, MarcaLigacao out[2]) const;

 private:
  // The movement's date as its 10 stored bytes, or else as text.
  int marcas(const char* dataBytes, const QString* data, plat::Currency valor, double ligCaixa, double ligBanco,
             MarcaLigacao out[2]) const;
  std::shared_ptr<const plat::RecordView> caixa_, banco_;
};

// --- the movements' texts ---------------------------------------------------------------

// "0.00" / "###,##0.00" / plain shortest form, in the program locale.
QString TextoValor(plat::Currency v);       // "###,##0.00"
QString TextoTotal(plat::Currency v);       // "0.00"
QString TextoNumeroSimples(double v);       // "12", "12,5"
QString TextoNumeroSimples(plat::Currency v);

// The cells of a listed movement: 15 columns (valid listing) or 11 (annulled listing).
// `nomes` gives the account's name by CodInt (element n - 1 is record n of the chart);
// `tipos` is the document-type list (type t shows entry t - 1).
QStringList CelulasMovimento(const RegDiario& m, const MovimentoListado& l, plat::Currency saldo, const std::vector<QString>& nomes,
                             const QStringList& tipos, ModoDiario modo);
// The same cells from the movement's record bytes (kRegDiario.length() of them) into a
// line kept from row to row.
void LinhaMovimento(plat::LinhaGrelha& linha, const char* registo, const MovimentoListado& l, plat::Currency saldo,
                    const std::vector<QString>& nomes, const QStringList& tipos, ModoDiario modo);
// Cell `coluna` of those alone, appended to t (nothing for a column the mode has not).
void JuntarCelulaMovimento(QString& t, int coluna, const char* registo, const MovimentoListado& l, plat::Currency saldo,
                           const std::vector<QString>& nomes, const QStringList& tipos, ModoDiario modo);
// What the sums and the cells need of a record's bytes (its index left 0).
MovimentoListado MovimentoDoRegisto(const char* registo);
// The trimmed names of the chart's records, element n - 1 for record n, in one read.
std::vector<QString> NomesContas();

// What the listing's query reads: the listed movements, the chart's names, the linked
// files (valid listing) and the running balances.
struct DadosGrelhaDiario {
  ModoDiario modo = ModoDiario::Validos;
  ConsultaDiario consulta;
  std::vector<QString> nomes;
  LigacoesDiario ligacoes;
  plat::VetorGrande<plat::Currency> saldos;
  // Whole records of the diary file when it was read; -1 for a query not read from it.
  // A diary that has fewer by the time the rows are written lists nothing.
  qint64 registosDiario = -1;
};
DadosGrelhaDiario LerDadosGrelhaDiario(const FiltroDiario& filtro);

// --- the listing kept as values -------------------------------------------------------

// The link marks of a movement in one byte: the cash mark (column 11) and the bank mark
// (column 12, 1 or 9), each green or red.
quint8 MarcasCompactas(const MarcaLigacao* marcas, int n);
// The colour a cell of the row takes from its marks; 0 for none.
quint32 CorDasMarcas(quint8 marcas, int coluna);

// The listed movements as the listing keeps them: for each row only what the diary file
// cannot give back (where its record lies, its running balance, its link marks); the
// texts are made from the record when a row is shown, sorted or printed.
struct ListaDiario {
  ModoDiario modo = ModoDiario::Validos;
  // The records the rows read: the diary file mapped (or the query's records in memory).
  std::shared_ptr<const plat::RecordView> diario;
  plat::VetorGrande<quint32> registos;        // record index (from 0) in diario, in date order
  plat::VetorGrande<plat::Currency> saldos;   // running balance after the row
  plat::VetorGrande<quint8> marcas;           // MarcasCompactas; empty on the annulled listing
  // Revenue - expense of each row (raw), while the balance is added again (out of date
  // order, or a sum past the currency's range); empty otherwise.
  plat::VetorGrande<qint64> valores;
  TotaisDiario totais;
  bool revelarLigacoes = false;  // a red mark asks for columns 11 and 12
  QString erro;                  // the diary could not be read whole: the reason
  qint64 registosDiario = -1;    // whole records of the diary file when it was read
};
// The query of the listing window read from the files: the diary in one pass (and, on the
// valid listing, the marks against the cash and bank files), in date order as ConsultarDiario
// orders it.
ListaDiario LerListaDiario(const FiltroDiario& filtro);
// The same list from a query read before.
ListaDiario ListaDeDados(const DadosGrelhaDiario& dados);

}  // namespace contas
