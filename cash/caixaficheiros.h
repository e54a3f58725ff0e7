#pragma once
// The cash book files: the cash movements ("CaxHis.db_", record n holds movement n) and
// the totals of money in and out over the valid movements ("CaxCcr.db_", record 1).
// Other subsystems reach a cash movement by its number (the diary's cash link).
#include <QString>

#include <cmath>
#include <limits>

#include "platform/record.h"

inline constexpr const char* kFicheiroCaixa = "CaxHis.db_";
inline constexpr const char* kFicheiroTotaisCaixa = "CaxCcr.db_";

inline constexpr float kCaixaValido = 0;
inline constexpr float kCaixaAnulado = 2;
inline constexpr float kCaixaEntrada = 1;
inline constexpr float kCaixaSaida = 2;

struct RegCaxHis {
  double NReg = 0;      // = record number; > 0 in a record that holds a movement
  QString Data;         // "dd-mm-yyyy"
  float Mov = 0;        // 1 money in, 2 money out
  QString NDoc;
  QString Historico;
  double VEnt = 0;      // amount in, euros
  double VSai = 0;      // amount out
  float Sit = 0;        // 0 valid, 2 annulled

  bool valido() const { return NReg > 0 && Sit == kCaixaValido; }
  double valor() const { return VEnt - VSai; }
};

inline constexpr auto kRegCaxHis = plat::makeLayout<RegCaxHis>(
    "RegCaxHis", 162,
    plat::field("NReg", 0, &RegCaxHis::NReg),
    plat::field("Data", 8, 10, &RegCaxHis::Data),
    plat::field("Mov", 18, &RegCaxHis::Mov),
    plat::field("NDoc", 22, 20, &RegCaxHis::NDoc),
    plat::field("Historico", 42, 100, &RegCaxHis::Historico),
    plat::field("VEnt", 142, &RegCaxHis::VEnt),
    plat::field("VSai", 150, &RegCaxHis::VSai),
    plat::field("Sit", 158, &RegCaxHis::Sit));
static_assert(kRegCaxHis.contiguous());

struct RegCaxCcr {
  double TotalEntradas = 0;
  double TotalSaidas = 0;

  double valorEmCaixa() const { return TotalEntradas - TotalSaidas; }
};

inline constexpr auto kRegCaxCcr = plat::makeLayout<RegCaxCcr>(
    "RegCaxCcr", 16,
    plat::field("TotalEntradas", 0, &RegCaxCcr::TotalEntradas),
    plat::field("TotalSaidas", 8, &RegCaxCcr::TotalSaidas));
static_assert(kRegCaxCcr.contiguous());

// The record a link names: a whole number from 1 to 2^31 - 1, else 0 (no movement), so
// a damaged link never addresses a record.
inline qint32 NumeroRegistoCaixa(double ligacao) {
  if (!std::isfinite(ligacao) || ligacao < 1 || ligacao > std::numeric_limits<qint32>::max() ||
      ligacao != std::floor(ligacao))
    return 0;
  return qint32(ligacao);
}

// The totals a rebuild computes: VEnt and VSai summed over the valid movements.
template <class Movimentos>
RegCaxCcr TotaisCaixa(const Movimentos& movimentos) {
  RegCaxCcr t;
  for (const RegCaxHis& m : movimentos)
    if (m.valido()) {
      t.TotalEntradas += m.VEnt;
      t.TotalSaidas += m.VSai;
    }
  return t;
}
