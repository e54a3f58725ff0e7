#pragma once
// Cash records for the tests: one movement, and a file's bytes made of movements.
#include <QByteArray>

#include <vector>

#include "cash/ficheiros/caixaficheiros.h"

inline caixa::RegCaxHis mov(double nreg, const char* data, float tipo, double vent, double vsai, float sit = 0,
                     const char* hist = "Quota") {
  caixa::RegCaxHis m;
  m.NReg = nreg;
  m.Data = QString::fromLatin1(data);
  m.Mov = tipo;
  m.NDoc = QStringLiteral("D%1").arg(nreg);
  m.Historico = QString::fromUtf8(hist);
  m.VEnt = vent;
  m.VSai = vsai;
  m.Sit = sit;
  return m;
}

inline QByteArray ficheiro(const std::vector<caixa::RegCaxHis>& regs) {
  QByteArray b;
  for (const caixa::RegCaxHis& r : regs) b += caixa::kRegCaxHis.encode(r);
  return b;
}
