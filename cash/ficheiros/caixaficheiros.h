#pragma once
// The cash book files: the cash movements ("CaxHis.db_", record n holds movement n) and
// the totals of money in and out over the valid movements ("CaxCcr.db_", record 1).
// Other subsystems reach a cash movement by its number (the diary's cash link).
#include <QString>

#include <cmath>
#include <limits>

#include "platform/record.h"

namespace caixa {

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

// The sums of a rebuild of the totals: each valid movement's VEnt and VSai rounded to four
// decimals and added in fixed point (ten thousand movements of 0,1 give exactly 1000).
// `transbordo` tells that a sum passed the currency range and was held at its limit.
struct SomaTotaisCaixa {
  plat::Currency entradas, saidas;
  qint64 validos = 0;
  bool transbordo = false;

  void juntar(double nreg, float sit, double vent, double vsai) {
    if (!(nreg > 0) || sit != kCaixaValido) return;
    somar(entradas, vent);
    somar(saidas, vsai);
    ++validos;
  }
  void juntar(const RegCaxHis& m) { juntar(m.NReg, m.Sit, m.VEnt, m.VSai); }
  RegCaxCcr totais() const { return {entradas.toDouble(), saidas.toDouble()}; }

 private:
  // Checked here rather than through the currency's thread flag, which a caller may hold.
  void somar(plat::Currency& soma, double v) {
    if (!plat::Currency::fits(v)) {
      transbordo = true;
      if (v == v) soma.raw = v > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
      return;
    }
    const qint64 r = qint64(std::nearbyint(v * 10000.0));
    qint64 s;
    if (__builtin_add_overflow(soma.raw, r, &s)) {
      transbordo = true;
      s = r > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    soma.raw = s;
  }
};

// The totals a rebuild computes from records already decoded.
template <class Movimentos>
RegCaxCcr TotaisCaixa(const Movimentos& movimentos) {
  SomaTotaisCaixa s;
  for (const RegCaxHis& m : movimentos) s.juntar(m);
  return s.totais();
}

}  // namespace caixa
