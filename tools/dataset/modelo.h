#pragma once
// The demo association as one model: its members, suppliers and public bodies, its cash
// box and bank accounts, and the calendar of what it books, played out day by day from a
// seed up to the build day. Every subsystem's generator writes its files from this one
// model, so links between files agree; a later subsystem adds what it needs here (its
// entities, documents, assets) instead of drawing numbers of its own.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "platform/record.h"
#include "tools/dataset/plano.h"

namespace dataset {

inline constexpr quint64 kSementeDemo = 20170101;

// The bank accounts the movements point to, by their number in the bank account file;
// the bank subsystem writes the account records with these numbers.
inline constexpr qint16 kContaOrdem = 1;     // current account: most payments go through it
inline constexpr qint16 kContaPoupanca = 2;  // savings account at the same bank: the surplus is moved here
inline constexpr qint16 kContaVale = 3;      // current account at a second bank: water, phone, sport
inline constexpr qint16 kContaAntiga = 4;    // the old account, closed in the books' first month, annulled
inline constexpr qint16 kContasBancarias = 4;

struct ContaBancariaDemo {
  qint16 numero;
  QString designacao;
  QString banco;
  QString numeroConta;    // as the bank writes it
  int codBanco;           // NIB: bank and branch codes, account number (11 digits)
  int codBalcao;
  QString nibConta;
  qint16 tipo;            // record of the account types file
  bool anulada;
  int primeiroCheque;     // the current cheque book; 0 to 0 when none
  int ultimoCheque;
};

// Bank movement kinds: 1-20 money in, 21-40 money out (a bank movement's Doc).
enum TipoMovBanco : int {
  BancoDeposito = 1,
  BancoTransfRecebida = 2,
  BancoDeOutraConta = 3,
  BancoSaldoAbertura = 4,
  BancoCheque = 21,
  BancoTransfEmitida = 22,
  BancoDebitoDirecto = 23,
  BancoParaOutraConta = 24,
};
struct TipoMovBancoDemo {
  int numero;
  QString descricao;
};
const std::vector<TipoMovBancoDemo>& tiposMovBanco();

// Document types of the diary; record t of the types file is type t.
enum TipoDocumento : int {
  Recibo = 1,
  Factura = 2,
  VendaDinheiro = 3,
  NotaDebito = 4,
  NotaCredito = 5,
  Talao = 6,
  Transferencia = 7,
};
const QStringList& tiposDocumento();

// A category of members: a fixed monthly fee booked on its own account.
struct Categoria {
  QString nome;    // plural, as the fee movements name it: "sócios efectivos"
  QString conta;   // account code of the fees
  plat::Currency quota;
  plat::Currency joia;  // the joining fee
  int iniciais;         // members when the books begin
};

struct Socio {
  int numero;
  int seccao;
  QString nome;
  int categoria;        // index into Modelo::categorias
  QDate admissao;       // pays from the month after; the joining fee on this day
  QDate saida;          // invalid while a member
  bool porTransferencia;  // pays by bank transfer, else in cash at the seat
};

// A supplier or a public body the association deals with.
struct Entidade {
  int numero;
  QString nome;
  QString nif;     // nine digits with a valid check digit
  QString conta;   // account code its movements are booked on
};

// A recurring item of the calendar.
struct ItemCalendario {
  enum Frequencia { Mensal, Anual, Ocasional };
  enum Meio { Caixa, Banco, CaixaSePossivel };
  enum Dias { Util, Aberto, Sabado };  // a working day, any day the seat opens, a Saturday
  const char* conta;
  TipoDocumento tipo;
  const char* historico;  // "%m" becomes the month's name
  Frequencia frequencia;
  int mes;            // Anual: the month
  int diaMin, diaMax; // days of the month it may fall on
  Dias dias;          // everything through the bank falls on a working day
  double minimo, maximo, passo;  // the amount: drawn in [minimo, maximo], rounded to passo
  double aumento;     // yearly raise of the amount (salaries), as a fraction
  Meio meio;
  int banco;          // the bank movement kind when through the bank
  double porMes;      // Ocasional: movements per month on average
  int entidade;       // index into Modelo::entidades, -1 none
};
const std::vector<ItemCalendario>& calendario();

// One movement of the diary.
struct Movimento {
  QDate data;
  QString conta;        // account code
  TipoDocumento tipo;
  QString documento;    // "n/yyyy", numbered per type and year
  plat::Currency valor; // > 0 revenue, < 0 expense
  QString historico;
  bool anulado = false;
  int caixa = 0;        // 1-based index into Modelo::caixa, 0 none
  int banco = 0;        // 1-based index into Modelo::banco, 0 none
  int entidade = -1;
};

struct MovimentoCaixa {
  QDate data;
  plat::Currency valor;  // > 0 money in
  QString documento;
  QString historico;
  bool anulado = false;
  int diario = 0;        // 1-based index into Modelo::diario, 0 for cash-only movements
};

struct MovimentoBanco {
  QDate data;
  QDate dataValor;
  qint16 conta;
  int tipo;              // TipoMovBanco
  QString documento;
  plat::Currency valor;  // > 0 money in
  bool anulado = false;
  int diario = 0;
};

// A cheque drawn on an account: its bank movement (kind 21, the cheque number as the
// document) has the same date, account and amount. A cheque spoiled when written is
// annulled and has no movement.
struct ChequeDemo {
  QDate data;
  qint16 conta;
  int numero;
  plat::Currency valor;  // > 0, the amount paid
  QString beneficiario;
  bool anulado = false;
  int banco = 0;         // 1-based index into Modelo::banco, 0 for a spoiled cheque
};

// The third parties of the entity files, entity n holding codint n.
enum TipoTerceiro : int { TerceiroCliente = 1, TerceiroFornecedor = 2, TerceiroEstado = 3 };
struct TerceiroDemo {
  int codint;
  QString nome;
  QString morada1, morada2, localidade;
  QString nif;       // nine digits with a valid check digit
  QString telefone, email;
  QString prefixo;   // the form of address of letters and statements
  int prazo;         // payment term in days
  TipoTerceiro tipo;
  bool anulado;
  int entidade;      // index into Modelo::entidades when it is one of the books' entities, else -1
};

// The designations of the documents posted to entities: record d of "Rec_Docs.db_".
enum DesignacaoDocumento : int {
  DocRecibo = 1,
  DocFactura = 2,
  DocNotaDebito = 3,
  DocNotaCredito = 4,
  DocVendaDinheiro = 5,
};
const QStringList& designacoesDocumentos();  // records 1, 2, ... in order
const QStringList& modosPagamento();         // records 21, 22, ... in order
// A document number fits a 2-byte field: past the largest the numbering starts again at 1.
inline constexpr int kMaiorNumeroDocumento = 32767;

// A document posted to an entity's current account: one register of the entity diary.
// Invoices and notes are documents with a header and lines (added from this list by the
// documents' generator); a payment received, or a contribution paid to the state, is a
// receipt with no header, so some of a customer's invoices stay partly paid.
struct DocumentoLancado {
  QDate data;
  int entidade;          // codint
  int designacao;        // DesignacaoDocumento
  int numero = 0;        // from the designation's numbering, in list order
  plat::Currency valor;  // the document's total
  plat::Currency debito, credito;  // the register: the entity owes / is owed
  bool cabecalho;
  bool anulado = false;
};

struct Modelo {
  QDate hoje;    // the build day: the last day of the books
  QDate inicio;  // 1 January two years before hoje's year
  quint64 semente = kSementeDemo;
  int seccoes = 1;  // copies of the association's activity side by side (the scaled form)
  // The chart of accounts in file order: the demo chart, or a larger one (planoEmEscala)
  // whose movements are booked on the sub-accounts at the foot of each of the demo's.
  std::vector<ContaDemo> plano;

  std::vector<Categoria> categorias;
  std::vector<Socio> socios;
  std::vector<Entidade> entidades;
  std::vector<ContaBancariaDemo> contasBancarias;
  plat::Currency aberturaCaixa, aberturaOrdem, aberturaPoupanca, aberturaVale, aberturaAntiga;

  std::vector<Movimento> diario;  // in date order, record n = element n - 1
  std::vector<MovimentoCaixa> caixa;
  std::vector<MovimentoBanco> banco;
  std::vector<ChequeDemo> cheques;  // in the order written

  std::vector<TerceiroDemo> terceiros;        // element n - 1 is entity n
  std::vector<DocumentoLancado> documentos;   // in date order, register n = element n - 1
  // Documents paid when issued: a header and lines, no register (debito and credito 0).
  // In date order, numbered with the registers of their designation, never on the build
  // day, so the designation's last number stays a register's.
  std::vector<DocumentoLancado> pagos;
};

// The demo model of the build day. movimentos > 0 asks for a larger model of about that
// many diary movements (more sections over the same calendar), for benchmarks; the
// third parties then grow with it: one entity per 100 movements, about as many
// registers as movements. contas above the demo chart's size asks for a chart of about
// that many accounts (planoEmEscala), over which the movements spread.
Modelo construirModelo(const QDate& hoje, qint64 movimentos = 0, quint64 semente = kSementeDemo, qint64 contas = 0);

// The number the next document of each designation receives (element d for record d,
// 1..10): the one after the last of the registers and paid documents in date order, 1
// for a designation never used.
std::array<int, 11> proximosNumeros(const Modelo& m);

// Not a weekend or public holiday: bank movements other than the opening balances fall
// on such days only.
bool diaUtil(const QDate& dia);
// 1 January and 25 December: the seat is closed and nothing is booked.
bool sedeFechada(const QDate& dia);

// The payees the cheque windows offer: the entities paid by cheque and a few more, one
// of them no longer offered (its status 2).
struct BeneficiarioDemo {
  QString nome;
  bool listado;
};
const std::vector<BeneficiarioDemo>& beneficiariosDemo();

// The NIF check digit rule, for the model's entities.
QString comDigitoControloNIF(const QString& oitoDigitos);

}  // namespace dataset
