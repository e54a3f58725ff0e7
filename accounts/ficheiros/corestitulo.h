#pragma once
// Title styles of the account listings: "ZivCorTitulo.cor", records 1 to 17, one per
// numbered title or footer field (caption, alignment, colours, font).
#include <QString>

#include <array>

#include "platform/record.h"

namespace contas {

inline constexpr const char* kFicheiroCorTitulo = "ZivCorTitulo.cor";
inline constexpr int kCamposCorTitulo = 17;

struct RegCorTitulo {
  qint16 NumeroCampo = 0;
  QString Texto;
  float Alinhamento = 0;  // 0 left, 1 right, 2 centred
  double CorFundo = 0;    // signed 32-bit colour value as a float
  double CorTexto = 0;
  QString Fonte;
  qint16 Negrito = 0;     // -1 yes
  qint16 Italico = 0;
  qint16 Sublinhado = 0;
  qint16 Tamanho = 0;     // points
};

inline constexpr auto kRegCorTitulo = plat::makeLayout<RegCorTitulo>(
    "RegCorTitulo", 120,
    plat::field("NumeroCampo", 0, &RegCorTitulo::NumeroCampo),
    plat::field("Texto", 2, 40, &RegCorTitulo::Texto),
    plat::field("Alinhamento", 42, &RegCorTitulo::Alinhamento),
    plat::field("CorFundo", 46, &RegCorTitulo::CorFundo),
    plat::field("CorTexto", 54, &RegCorTitulo::CorTexto),
    plat::field("Fonte", 62, 50, &RegCorTitulo::Fonte),
    plat::field("Negrito", 112, &RegCorTitulo::Negrito),
    plat::field("Italico", 114, &RegCorTitulo::Italico),
    plat::field("Sublinhado", 116, &RegCorTitulo::Sublinhado),
    plat::field("Tamanho", 118, &RegCorTitulo::Tamanho));
static_assert(kRegCorTitulo.contiguous());

// The styles the title-style window shows when the file does not exist (field 1 to 17).
RegCorTitulo CorTituloPredefinida(int campo);

// Fields 1 to 17 (index 0 to 16) in one read. A field the file does not hold reads as a
// zero record, or, with predefinidas, as CorTituloPredefinida. The file is not created.
std::array<RegCorTitulo, kCamposCorTitulo> LerCoresTitulo(bool predefinidas);

}  // namespace contas
