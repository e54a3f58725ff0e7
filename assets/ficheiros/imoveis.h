#pragma once
// The fixed assets: the asset file "IMBBas.db_", the locations file "Imb_Local.db_", the
// text a location takes in the drop-down lists, and the straight-line depreciation every
// asset window, listing and balance statement derives from an asset's value, life and
// acquisition date. Nothing of the depreciation is stored.
#include <QDate>
#include <QString>

#include <array>
#include <vector>

#include "platform/record.h"

namespace imobilizado {

inline constexpr const char* kFicheiroImoveis = "IMBBas.db_";
inline constexpr const char* kFicheiroLocais = "Imb_Local.db_";

inline constexpr float EstadoActivo = 1.0f;   // an asset in use; every location
inline constexpr float EstadoAbatido = 2.0f;  // an asset written off, its record kept

struct RegImovel {
  qint32 Numero = 0;        // equal to the record number
  QString Descricao;        // 100 characters
  QString DataAquisicao;    // "dd-mm-yyyy"
  qint16 Duracao = 0;       // useful life in whole years
  double Valor = 0;         // acquisition value, as entered on the card
  qint16 Local = 0;         // record number in "Imb_Local.db_"; 0 none
  double Quantidade = 0;
  double PrecoUnitario = 0;
  float Estado = 0;         // EstadoActivo or EstadoAbatido
};

inline constexpr auto kRegImovel = plat::makeLayout<RegImovel>(
    "RegImovel", 146,
    plat::field("Numero", 0, &RegImovel::Numero),
    plat::field("Descricao", 4, 100, &RegImovel::Descricao),
    plat::field("DataAquisicao", 104, 10, &RegImovel::DataAquisicao),
    plat::field("Duracao", 114, &RegImovel::Duracao),
    plat::field("Valor", 116, &RegImovel::Valor),
    plat::field("Local", 124, &RegImovel::Local),
    plat::field("Quantidade", 126, &RegImovel::Quantidade),
    plat::field("PrecoUnitario", 134, &RegImovel::PrecoUnitario),
    plat::field("Estado", 142, &RegImovel::Estado));
static_assert(kRegImovel.contiguous());

struct RegLocalImovel {
  qint32 Numero = 0;  // equal to the record number
  QString Nome;       // 100 characters
  float Estado = 0;   // always EstadoActivo
};

inline constexpr auto kRegLocalImovel = plat::makeLayout<RegLocalImovel>(
    "RegLocalImovel", 108,
    plat::field("Numero", 0, &RegLocalImovel::Numero),
    plat::field("Nome", 4, 100, &RegLocalImovel::Nome),
    plat::field("Estado", 104, &RegLocalImovel::Estado));
static_assert(kRegLocalImovel.contiguous());

// ---- locations --------------------------------------------------------------------------

// "07 - Armazém": the number in at least two digits, " - ", the name without trailing blanks.
QString TextoLocal(qint32 numero, const QString& nome);
// The location number of a list entry: the number before " - " (so 100 is not read as
// 10); 0 for an empty text or one that does not start with a number.
qint32 CodigoLocal(const QString& texto);
// What follows the number and the dash of an entry (" Armazém"), as the listings' titles
// take it.
QString RestoTextoLocal(const QString& texto);

struct Locais {
  std::vector<RegLocalImovel> locais;  // the active ones, in record order
  QString erro;                        // why the file could not be read; empty when it could
};
// Every active location. A missing file is no error (and is not created).
Locais LerLocais();
// The entry texts of the active locations, in record order.
QStringList TextosLocais(const std::vector<RegLocalImovel>& locais);

// Writes location `numero` (0: a new one at the next record) with the name, state 1.0.
// Returns the number written, or 0 with the message in *erro (the file as it was).
qint32 GravarLocal(qint32 numero, const QString& nome, QString* erro);

// ---- assets -----------------------------------------------------------------------------

struct Imoveis {
  std::vector<RegImovel> imoveis;  // every record, in record order
  QString erro;
};
// Every record of the asset file in one bulk read. A missing file is no error.
Imoveis LerImoveis();
// Record n; false (and *erro) when the file cannot be read or has no record n.
bool LerImovel(qint32 n, RegImovel& r, QString* erro);
// Appends the asset at the next record number, its number set to it and its state to
// EstadoActivo. Returns the number, or 0 with the message in *erro.
qint32 AcrescentarImovel(RegImovel r, QString* erro);
// Rewrites asset n with the card's fields, number n and state EstadoActivo. False with
// the message in *erro; n must name an existing record.
bool RegravarImovel(qint32 n, RegImovel r, QString* erro);
// Writes asset n off (state EstadoAbatido, every other field kept) when n names an asset
// in use. False when it does not (*erro empty) or the write failed (*erro the message).
bool AbaterImovel(qint32 n, QString* erro);

// ---- depreciation -----------------------------------------------------------------------

struct Amortizacao {
  int idade = 0;          // whole calendar years from acquisition to the reference
  double anual = 0;       // yearly depreciation, to cents
  double acumulada = 0;   // to cents
  double actual = 0;      // current value, to cents
};
// Straight line by whole calendar years at the reference date: a life below 1 depreciates
// nothing yearly, and past its life the asset is worth 0. A date text that is no date
// counts age 0.
Amortizacao RegraAmortizacao(double valor, int vida, const QString& dataAquisicao, const QDate& referencia);

// The amounts of an asset that the complete listings add up, as its cells show them: the
// purchase value, the accumulated depreciation and the current value; and the years its
// life and age cells show, which the listings say in words.
struct SomasImovel {
  std::array<double, 3> valores{};
  std::array<int, 2> anos{};  // life, age
};

// The card's preview while the user types: the texts of value, life and date, against
// today's year, with no end-of-life rule. A yearly figure that cannot be computed (life 0,
// a field that is no number) keeps the one shown (anualMostrado), and the current value
// is computed from it; a value that is no number computes no current value.
struct PrevisaoAmortizacao {
  bool anualCalculado = false;
  double anual = 0;
  bool actualCalculado = false;
  double actual = 0;
};
PrevisaoAmortizacao PreverAmortizacao(const QString& valor, const QString& vida, const QString& data,
                                      const QDate& hoje, const QString& anualMostrado);

}  // namespace imobilizado
