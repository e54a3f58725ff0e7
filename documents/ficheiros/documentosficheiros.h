#pragma once
// The issued documents' files: the headers ("Rec_Cab.db_", record n holds the document
// whose NReg is n), their lines ("Rec_Lin.db_", a document's lines are the consecutive
// records NPLin..NULin), the VAT rates offered for a line ("Rec_TxIvas.db_", records 1..5),
// the print options ("RecImp.inf", two 128-byte records of one float each) and the
// documents' colours ("Rec_Cor.inf", one RegCorListagem).
#include <QString>

#include "platform/record.h"

namespace documentos {

inline constexpr const char* kFicheiroCabecalhosDoc = "Rec_Cab.db_";
inline constexpr const char* kFicheiroLinhasDoc = "Rec_Lin.db_";
inline constexpr const char* kFicheiroTaxasIva = "Rec_TxIvas.db_";
inline constexpr const char* kFicheiroImpressaoDoc = "RecImp.inf";
inline constexpr const char* kFicheiroCoresDoc = "Rec_Cor.inf";
inline constexpr const char* kCabecalhoDocumentos = "reccab.inf";
inline constexpr const char* kFaixaExtenso = "imagens\\ext.gif";  // behind the total in words

inline constexpr float kDocumentoValido = 1;
inline constexpr float kDocumentoAnulado = 2;
inline constexpr float kDocumentoPago = 1;       // "Documento Recebido"
inline constexpr float kDocumentoPorReceber = 0;  // "Doc. por Receber"

// "RecImp.inf": record 1 the paper model, record 2 the copies, each a float in the first
// four bytes of a 128-byte record.
inline constexpr int kRegistoImpressaoDoc = 128;
inline constexpr float kModeloA4 = 1;  // "A-4 (Uma Impressão por Folha)"
inline constexpr float kModeloA5 = 0;  // "A-5 (Duas Impressões por Folha A-4)"

struct RegRecCab {
  qint32 NReg = 0;  // = record number
  QString Data;     // "dd-mm-yyyy"
  float Doc = 0;    // designation: record 1..10 of "Rec_Docs.db_"
  QString Ndoc;     // the number's digits, left-aligned
  double Iliq = 0;  // sum of the line values
  double Desc = 0;  // both discounts of all lines
  double TIva = 0;
  double Total = 0;
  qint32 NPLin = 0;  // first line record in "Rec_Lin.db_"
  qint32 NULin = 0;  // last line record
  qint32 Codint = 0;
  QString Codigo;
  QString Nome;
  QString Mora1;
  QString Mora2;
  QString Loca;
  QString Contr;
  QString Prefixo;
  QString Funcionario;  // "N/Assistente"
  QString CondPgto;     // "Condições de Pgtº"
  float Pago = 0;       // kDocumentoPago / kDocumentoPorReceber
  float Sit = 0;        // kDocumentoValido / kDocumentoAnulado

  bool valido() const { return Sit == kDocumentoValido; }
};

inline constexpr auto kRegRecCab = plat::makeLayout<RegRecCab>(
    "RegRecCab", 396,
    plat::field("NReg", 0, &RegRecCab::NReg),
    plat::field("Data", 4, 10, &RegRecCab::Data),
    plat::field("Doc", 14, &RegRecCab::Doc),
    plat::field("Ndoc", 18, 9, &RegRecCab::Ndoc),
    plat::field("Iliq", 27, &RegRecCab::Iliq),
    plat::field("Desc", 35, &RegRecCab::Desc),
    plat::field("TIva", 43, &RegRecCab::TIva),
    plat::field("Total", 51, &RegRecCab::Total),
    plat::field("NPLin", 59, &RegRecCab::NPLin),
    plat::field("NULin", 63, &RegRecCab::NULin),
    plat::field("Codint", 67, &RegRecCab::Codint),
    plat::field("Codigo", 71, 15, &RegRecCab::Codigo),
    plat::field("Nome", 86, 50, &RegRecCab::Nome),
    plat::field("Mora1", 136, 50, &RegRecCab::Mora1),
    plat::field("Mora2", 186, 50, &RegRecCab::Mora2),
    plat::field("Loca", 236, 50, &RegRecCab::Loca),
    plat::field("Contr", 286, 12, &RegRecCab::Contr),
    plat::field("Prefixo", 298, 30, &RegRecCab::Prefixo),
    plat::field("Funcionario", 328, 30, &RegRecCab::Funcionario),
    plat::field("CondPgto", 358, 30, &RegRecCab::CondPgto),
    plat::field("Pago", 388, &RegRecCab::Pago),
    plat::field("Sit", 392, &RegRecCab::Sit));
static_assert(kRegRecCab.contiguous());

struct RegRecLin {
  qint32 NReg = 0;  // = record number
  QString Designa;
  double Preco = 0;  // the line's value (no quantity)
  qint16 Desc1 = 0;  // whole percents, the second applied after the first
  qint16 Desc2 = 0;
  qint16 Iva = 0;
  double TotSIva = 0;     // after both discounts
  double ValIva = 0;
  double TotParcial = 0;  // after discounts plus VAT
  qint32 Reservado = 0;   // always 0
};

inline constexpr auto kRegRecLin = plat::makeLayout<RegRecLin>(
    "RegRecLin", 146,
    plat::field("NReg", 0, &RegRecLin::NReg),
    plat::field("Designa", 4, 100, &RegRecLin::Designa),
    plat::field("Preco", 104, &RegRecLin::Preco),
    plat::field("Desc1", 112, &RegRecLin::Desc1),
    plat::field("Desc2", 114, &RegRecLin::Desc2),
    plat::field("Iva", 116, &RegRecLin::Iva),
    plat::field("TotSIva", 118, &RegRecLin::TotSIva),
    plat::field("ValIva", 126, &RegRecLin::ValIva),
    plat::field("TotParcial", 134, &RegRecLin::TotParcial),
    plat::field("Reservado", 142, &RegRecLin::Reservado));
static_assert(kRegRecLin.contiguous());

struct RegTaxaIva {
  qint16 Taxa = 0;  // whole percent
};

inline constexpr auto kRegTaxaIva =
    plat::makeLayout<RegTaxaIva>("RegTaxaIva", 2, plat::field("Taxa", 0, &RegTaxaIva::Taxa));
static_assert(kRegTaxaIva.contiguous());

}  // namespace documentos
