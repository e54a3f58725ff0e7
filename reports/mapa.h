#pragma once
// The maps of revenue and expenses: the valid movements of a period in date order, each
// with the path of its account (the class, account and sub-accounts above it, one line a
// level) and its document. The window shows them in its grid; the two listings print the
// same rows from the query's values.
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/memoriagrande.h"

namespace plat {
class LinhaGrelha;
}  // namespace plat

namespace relatorios {

// Ziv46, Ziv47, Ziv48.
enum class TipoMapa { Receitas, Despesas, ReceitasDespesas };

// An active account of the chart, as the map's hidden account list holds it.
struct ContaAtiva {
  QString codigo, descricao;  // trailing blanks removed
};

// One line of an account path: the account whose code is the first `comprimento`
// characters of the movement's code.
struct LinhaCaminho {
  int comprimento = 0;
  QString descricao;
};

// The active accounts sorted by code (as text, without regard to case) and looked up by
// code, so a path costs one look-up per character of the code rather than a scan of the
// chart. A code held by two accounts gives two lines.
class CaminhosContas {
 public:
  CaminhosContas() = default;
  explicit CaminhosContas(std::vector<ContaAtiva> contas);
  // The accounts of "ZIV_Base.db_" whose internal number is above 0 and whose status is 0.
  static CaminhosContas LerPlano();

  const std::vector<ContaAtiva>& contas() const { return contas_; }

  // The lines of the path of a code (trailing blanks removed), shortest prefix first.
  std::vector<LinhaCaminho> Linhas(const QString& codigo) const;
  // The path as text: each line indented by `recuo` blanks per character before the
  // prefix's last one and ended by a carriage return, then the indentation of the
  // history (`recuo` blanks per character of the code).
  QString Caminho(const QString& codigo, int recuo = 5) const;

 private:
  std::vector<ContaAtiva> contas_;
  std::multimap<QString, int> porCodigo_;  // code -> index in contas_
};

// The window title of a map: the whole-month form when desde and ate are the first and
// the last day of one month ("Mapa de Receitas do mês de Março de 2024"), else the plain one.
QString TituloMapa(TipoMapa tipo, const QString& desde, const QString& ate);
// "Mapa de Receitas", "Mapa de Despesas", "Mapa de Receitas e Despesas".
QString NomeMapa(TipoMapa tipo);

// Columns of a map row, as the window's grid holds them.
enum ColunaMapa : int {
  kMapaData = 0,       // "dd-mm-yyyy"
  kMapaConta = 1,      // the account code
  kMapaCaminho = 2,    // the account path, then the history (lines split by CR)
  kMapaDocumento = 3,  // the document type's description
  kMapaNumDoc = 4,
  kMapaValor = 5,      // revenue (Ziv46, Ziv48) or expense (Ziv47), "###,##0.00"
  kMapaSoma = 6,       // running sum (Ziv46, Ziv47) or expense (Ziv48)
  kMapaHistorico = 7,
  kMapaSerial = 8,     // the day serial: the sort key
  kColunasMapa = 9,
};

// An amount cell of a map: whole cents as "###,##0.00" writes them.
QString TextoValorMapa(qint64 centimos);

// The sums of a map's amounts as its rows show them (to the cent).
struct SomasMapa {
  qint64 receitas = 0, despesas = 0;  // in cents: column 5, and column 6 of Ziv48
  QString textoReceitas() const;      // "###,##0.00"
  QString textoDespesas() const;
  QString textoResultado() const;     // revenue - expense
};

// A map row as its listings print it: the texts of the cells they write, and the cents the
// two amount cells are written from (the listings' sums add these, never the texts).
struct LinhaMapaImpressa {
  QString data, codigo, historico, documento, numDoc;  // columns 0, 1, 7, 3, 4
  qint64 valor = 0, outro = 0;                          // columns 5 and 6
};

// The rows a map listing prints, each made only as it is printed.
class LinhasMapa {
 public:
  virtual ~LinhasMapa() = default;
  virtual size_t size() const = 0;
  // Row i into `linha`, which keeps its room from row to row.
  virtual void Impressa(size_t i, LinhaMapaImpressa& linha) const = 0;
  // Row i's account code alone: the complete listing sizes every row by its path first.
  virtual QString Codigo(size_t i) const = 0;
};

// The result of a map's query: its rows in date order, their texts made on demand from the
// diary records the pass kept, so a year of a large diary costs no string per cell until
// a row is written.
class MapaConsultado : public LinhasMapa {
 public:
  TipoMapa tipo() const { return tipo_; }
  size_t size() const override { return linhas_.size(); }
  bool empty() const { return linhas_.empty(); }
  // The kColunasMapa cells of row i into `linha`, which keeps its room from row to row.
  // Column 6 of Ziv46/Ziv47 holds the running sum down the rows.
  void Linha(size_t i, plat::LinhaGrelha& linha) const;
  QStringList Celulas(size_t i) const;
  std::vector<QStringList> Linhas() const;
  // Row i's printed cells, as Linha writes them, and its cents.
  void Impressa(size_t i, LinhaMapaImpressa& linha) const override;
  QString Codigo(size_t i) const override;
  // The height of row i in twips: 310 a character of the account code.
  int Altura(size_t i) const;
  // The lines of row i's path cell (column 2): one more than its carriage returns.
  int LinhasCaminho(size_t i) const;
  // The sums over these rows: revenue and expense, to the cent.
  const SomasMapa& somas() const { return somas_; }
  // A diary that exists but could not be read to its end: the failure text (file and
  // reason), and no rows, since a part would pass for the whole.
  const QString& erro() const { return erro_; }

 private:
  friend MapaConsultado ConsultarMapa(TipoMapa, double, double, const CaminhosContas&,
                                      const std::function<void(double)>&);
  struct Movimento {
    int serial = 0;
    qint32 conta = 0;      // into contas_
    qint32 dia = 0;        // into dias_
    qint32 documento = 0;  // into documentos_ (0: none)
    qint64 texto = 0;      // into textos_: the history, the document number, the date text
    quint8 historico = 0, numDoc = 0, data = 0;  // their lengths
    qint64 valor = 0, outro = 0;  // cents of columns 5 and 6 (6: expense, or the running sum)
  };
  struct ContaMapa {
    QString codigo, caminho;
    int retornos = 0;  // the carriage returns of caminho
  };
  struct DiaMapa {
    QString data, serial;
  };
  TipoMapa tipo_ = TipoMapa::ReceitasDespesas;
  // In large pages: a year of a large diary is megabytes, and small pages fault one by one.
  plat::VetorGrande<Movimento> linhas_;
  plat::BytesGrandes textos_;  // the rows' own texts as stored (cp1252), taken in file order
  std::vector<ContaMapa> contas_;
  std::vector<DiaMapa> dias_;
  std::vector<QString> documentos_;  // element t: the description of type t
  SomasMapa somas_;
  QString erro_;
};

// The map's query: the valid movements of the diary dated desde..ate (day serials; 0 for a
// text that is no date) that the map keeps (revenue not 0, expense not 0, or all), in date
// order (one day's movements in file order). The document types are read once, each
// account's path made once. The progress callback is the diary pass's (it lets the event
// loop run).
MapaConsultado ConsultarMapa(TipoMapa tipo, double desde, double ate, const CaminhosContas& contas,
                             const std::function<void(double registo)>& progresso = {});

// The height of a map row in twips: 310 a character of the account code.
int AlturaLinhaMapa(const QStringList& linha);

// The cents of an amount as a map cell shows it, read in the locale; 0 for no number.
qint64 CentimosMapa(const QString& texto);

// What the listings of a map read from its window when they run.
struct DadosMapa {
  TipoMapa tipo = TipoMapa::ReceitasDespesas;
  QString titulo;                   // the caption of LB1
  QString desde, ate;               // Txt1, Txt2 as they stand
  std::shared_ptr<const LinhasMapa> linhas;  // the map the grid shows; none: no rows
  const CaminhosContas* contas = nullptr;  // the window's account list (complete listing)
};

}  // namespace relatorios
