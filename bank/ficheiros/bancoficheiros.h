#pragma once
// The bank accounts' files: the accounts ("BNK_Base.db_", record n holds the account whose
// CodInt is n), the counter of their codes ("BNK_Cint.db_"), their cards ("BNK_Card.DB_")
// and cheque-book ranges ("BNK_NCheque.DB_"), the directory of banks and branches
// ("Bnk_Nomes.db_", read only), the account types ("BNK_tipo.db_"), the listing colours
// ("BNKCores.inf"), the movement kinds ("BNK_dscr.db_"), the issued cheques ("BNK_CH.db_")
// and the payees ("Ktz_Enti.db_").
#include <QString>

#include <array>

#include "platform/record.h"

namespace banco {

inline constexpr const char* kFicheiroContasBancarias = "BNK_Base.db_";
inline constexpr const char* kFicheiroContadorContasBancarias = "BNK_Cint.db_";
inline constexpr const char* kFicheiroCartoes = "BNK_Card.DB_";
inline constexpr const char* kFicheiroLivrosCheques = "BNK_NCheque.DB_";
inline constexpr const char* kFicheiroBancos = "Bnk_Nomes.db_";
inline constexpr const char* kFicheiroTiposConta = "BNK_tipo.db_";
inline constexpr const char* kFicheiroDescrMovimentos = "BNK_dscr.db_";
inline constexpr const char* kFicheiroCoresBanco = "BNKCores.inf";
// The header design of the bank listings.
inline constexpr const char* kFicheiroCabecalhoBanco = "BNKCAB.INF";
inline constexpr const char* kFicheiroCheques = "BNK_CH.db_";
inline constexpr const char* kFicheiroBeneficiarios = "Ktz_Enti.db_";

inline constexpr float kContaBancariaActiva = 0;
inline constexpr float kContaBancariaAnulada = 2;
// CodInt is a 16-bit integer in the account, cards and cheque-book records.
inline constexpr int kCodigoContaMaximo = 32767;

struct RegContaBancaria {
  qint16 CodInt = 0;
  QString NumeroConta;
  QString NomeTitular;
  QString NomeTitular2;
  QString NomeBanco;
  QString Morada;
  QString Localidade;
  QString Dependencia;
  QString GestorConta;
  QString Telefone;
  QString Fax;
  QString Email;
  QString NibBanco;
  QString NibBalcao;
  QString NibConta;
  QString NibDigitos;
  qint16 TipoConta = 0;  // record of "BNK_tipo.db_"; 0 none
  QString BIC;
  QString IBAN;
  float Sit = 0;         // 0 active, 2 annulled

  bool conta() const { return CodInt > 0 && Sit == kContaBancariaActiva; }
};

inline constexpr auto kRegContaBancaria = plat::makeLayout<RegContaBancaria>(
    "RegContaBancaria", 570,
    plat::field("CodInt", 0, &RegContaBancaria::CodInt),
    plat::field("NumeroConta", 2, 11, &RegContaBancaria::NumeroConta),
    plat::field("NomeTitular", 13, 50, &RegContaBancaria::NomeTitular),
    plat::field("NomeTitular2", 63, 50, &RegContaBancaria::NomeTitular2),
    plat::field("NomeBanco", 113, 50, &RegContaBancaria::NomeBanco),
    plat::field("Morada", 163, 50, &RegContaBancaria::Morada),
    plat::field("Localidade", 213, 50, &RegContaBancaria::Localidade),
    plat::field("Dependencia", 263, 50, &RegContaBancaria::Dependencia),
    plat::field("GestorConta", 313, 30, &RegContaBancaria::GestorConta),
    plat::field("Telefone", 343, 15, &RegContaBancaria::Telefone),
    plat::field("Fax", 358, 15, &RegContaBancaria::Fax),
    plat::field("Email", 373, 70, &RegContaBancaria::Email),
    plat::field("NibBanco", 443, 4, &RegContaBancaria::NibBanco),
    plat::field("NibBalcao", 447, 4, &RegContaBancaria::NibBalcao),
    plat::field("NibConta", 451, 11, &RegContaBancaria::NibConta),
    plat::field("NibDigitos", 462, 2, &RegContaBancaria::NibDigitos),
    plat::field("TipoConta", 464, &RegContaBancaria::TipoConta),
    plat::field("BIC", 466, 50, &RegContaBancaria::BIC),
    plat::field("IBAN", 516, 50, &RegContaBancaria::IBAN),
    plat::field("Sit", 566, &RegContaBancaria::Sit));
static_assert(kRegContaBancaria.contiguous());

inline constexpr int kCartoesPorConta = 10;

// The four arrays are stored one after another, each whole, not card by card.
struct RegCartoesConta {
  qint16 CodInt = 0;
  std::array<QString, kCartoesPorConta> NumeroCartao;
  std::array<QString, kCartoesPorConta> ValidadeCartao;  // as typed
  std::array<QString, kCartoesPorConta> TelefoneCartao;
  std::array<QString, kCartoesPorConta> ObsCartao;
};

inline constexpr auto kRegCartoesConta = plat::makeLayout<RegCartoesConta>(
    "RegCartoesConta", 1112,
    plat::field("CodInt", 0, &RegCartoesConta::CodInt),
    plat::textArray("NumeroCartao", 2, 31, &RegCartoesConta::NumeroCartao),
    plat::textArray("ValidadeCartao", 312, 10, &RegCartoesConta::ValidadeCartao),
    plat::textArray("TelefoneCartao", 412, 20, &RegCartoesConta::TelefoneCartao),
    plat::textArray("ObsCartao", 612, 50, &RegCartoesConta::ObsCartao));
static_assert(kRegCartoesConta.contiguous());

struct RegNumCheques {
  qint16 CodInt = 0;
  double PrimeiroCheque = 0;
  double UltimoCheque = 0;

  // The cheques the book holds, as the form counts them (0 or less for a reversed range).
  double cheques() const { return UltimoCheque + 1 - PrimeiroCheque; }
};

inline constexpr auto kRegNumCheques = plat::makeLayout<RegNumCheques>(
    "RegNumCheques", 18,
    plat::field("CodInt", 0, &RegNumCheques::CodInt),
    plat::field("PrimeiroCheque", 2, &RegNumCheques::PrimeiroCheque),
    plat::field("UltimoCheque", 10, &RegNumCheques::UltimoCheque));
static_assert(kRegNumCheques.contiguous());

struct RegBancoBalcao {
  qint16 CodBanco = 0;
  QString NomeBanco;
  qint16 CodBalcao = 0;
  QString NomeBalcao;
  QString MoradaBalcao;
  QString LocalidadeBalcao;
};

inline constexpr auto kRegBancoBalcao = plat::makeLayout<RegBancoBalcao>(
    "RegBancoBalcao", 284,
    plat::field("CodBanco", 0, &RegBancoBalcao::CodBanco),
    plat::field("NomeBanco", 2, 70, &RegBancoBalcao::NomeBanco),
    plat::field("CodBalcao", 72, &RegBancoBalcao::CodBalcao),
    plat::field("NomeBalcao", 74, 70, &RegBancoBalcao::NomeBalcao),
    plat::field("MoradaBalcao", 144, 70, &RegBancoBalcao::MoradaBalcao),
    plat::field("LocalidadeBalcao", 214, 70, &RegBancoBalcao::LocalidadeBalcao));
static_assert(kRegBancoBalcao.contiguous());

inline constexpr int kTiposConta = 20;  // records 1 to 20 of "BNK_tipo.db_"

struct RegTipoConta {
  qint16 Codigo = 0;  // = record number
  QString Descricao;  // blank: no type
};

inline constexpr auto kRegTipoConta = plat::makeLayout<RegTipoConta>(
    "RegTipoConta", 52,
    plat::field("Codigo", 0, &RegTipoConta::Codigo),
    plat::field("Descricao", 2, 50, &RegTipoConta::Descricao));
static_assert(kRegTipoConta.contiguous());

// Records 1 to 20 of "BNK_dscr.db_" are the debit kinds (money in), 21 to 40 the credit
// kinds (money out); a movement's Doc is the record number of its kind.
inline constexpr int kDescrDebito = 20;
inline constexpr int kDescrMovimentos = 40;

struct RegDescrMovimento {
  qint16 Codigo = 0;  // = record number
  QString Descricao;  // blank: the kind is not in use
};

inline constexpr auto kRegDescrMovimento = plat::makeLayout<RegDescrMovimento>(
    "RegDescrMovimento", 32,
    plat::field("Codigo", 0, &RegDescrMovimento::Codigo),
    plat::field("Descricao", 2, 30, &RegDescrMovimento::Descricao));
static_assert(kRegDescrMovimento.contiguous());

// Seven Windows colours (0x00BBGGRR) in the order of the colour editor's entries
// 1, 2, 3, 5, 6, 7, 4: the title-box border is stored last.
struct RegCoresBanco {
  double CorNomeListagem = 0;  // title and period line
  double CorFundoFixo = 0;     // fill of the column-title boxes
  double CorTextoFixo = 0;     // their text
  double CorFundoDados = 0;    // fill of the data cells
  double CorTextoDados = 0;    // their text, totals and page numbers
  double CorBordaDados = 0;    // border of the data cells
  double CorBordaFixo = 0;     // border of the column-title boxes
};

inline constexpr auto kRegCoresBanco = plat::makeLayout<RegCoresBanco>(
    "RegCoresBanco", 56,
    plat::field("CorNomeListagem", 0, &RegCoresBanco::CorNomeListagem),
    plat::field("CorFundoFixo", 8, &RegCoresBanco::CorFundoFixo),
    plat::field("CorTextoFixo", 16, &RegCoresBanco::CorTextoFixo),
    plat::field("CorFundoDados", 24, &RegCoresBanco::CorFundoDados),
    plat::field("CorTextoDados", 32, &RegCoresBanco::CorTextoDados),
    plat::field("CorBordaDados", 40, &RegCoresBanco::CorBordaDados),
    plat::field("CorBordaFixo", 48, &RegCoresBanco::CorBordaFixo));
static_assert(kRegCoresBanco.contiguous());

inline constexpr float kChequeValido = 0;
inline constexpr float kChequeAnulado = 2;

struct RegChequeEmitido {
  double NReg = 0;     // = record number
  QString Data;        // issue date "dd-mm-yyyy"
  qint16 CodInt = 0;   // the account it was drawn on
  QString NCheque;
  double Valor = 0;
  QString Reservado;   // read by nothing; written back as read
  QString Beneficiario;
  float Sit = 0;       // 0 valid, 2 annulled

  bool valido() const { return Sit == kChequeValido; }
};

inline constexpr auto kRegChequeEmitido = plat::makeLayout<RegChequeEmitido>(
    "RegChequeEmitido", 162,
    plat::field("NReg", 0, &RegChequeEmitido::NReg),
    plat::field("Data", 8, 10, &RegChequeEmitido::Data),
    plat::field("CodInt", 18, &RegChequeEmitido::CodInt),
    plat::field("NCheque", 20, 10, &RegChequeEmitido::NCheque),
    plat::field("Valor", 30, &RegChequeEmitido::Valor),
    plat::field("Reservado", 38, 20, &RegChequeEmitido::Reservado),
    plat::field("Beneficiario", 58, 100, &RegChequeEmitido::Beneficiario),
    plat::field("Sit", 158, &RegChequeEmitido::Sit));
static_assert(kRegChequeEmitido.contiguous());

struct RegBeneficiario {
  double NReg = 0;  // > 0 in a record in use
  QString Nome;
  float Sit = 0;    // 0 offered; anything else is not

  bool listado() const { return NReg > 0 && Sit == 0; }
};

inline constexpr auto kRegBeneficiario = plat::makeLayout<RegBeneficiario>(
    "RegBeneficiario", 82,
    plat::field("NReg", 0, &RegBeneficiario::NReg),
    plat::field("Nome", 8, 70, &RegBeneficiario::Nome),
    plat::field("Sit", 78, &RegBeneficiario::Sit));
static_assert(kRegBeneficiario.contiguous());

}  // namespace banco
