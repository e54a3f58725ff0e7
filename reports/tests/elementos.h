#pragma once
// Checks on the elements a listing leaves in the spool.
#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <vector>

#include "printing/spool.h"

namespace elementostestes {

// The element's box, to the twip fraction.
inline void caixa(const RegElementoImpressao& e, double x1, double x2, double y1, double y2) {
  EXPECT_NEAR(e.X1, x1, 1e-9) << e.Texto.toStdString();
  EXPECT_NEAR(e.X2, x2, 1e-9) << e.Texto.toStdString();
  EXPECT_NEAR(e.Y1, y1, 1e-9) << e.Texto.toStdString();
  EXPECT_NEAR(e.Y2, y2, 1e-9) << e.Texto.toStdString();
}

// `quantos` elements from the first one reading `texto` on; none when there are fewer.
inline std::vector<RegElementoImpressao> aPartirDe(const std::vector<RegElementoImpressao>& els,
                                                   const QString& texto, int quantos) {
  auto it = std::find_if(els.begin(), els.end(), [&](const auto& e) { return e.Texto == texto; });
  if (it == els.end() || els.end() - it < quantos) return {};
  return {it, it + quantos};
}

}  // namespace elementostestes
