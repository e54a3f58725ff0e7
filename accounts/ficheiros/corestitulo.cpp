/*
 * Supplies the styles of the numbered title fields, either built in or read from the style file.
 * The array is filled with starting values first and the scan then overwrites the fields the file
 * holds, so a missing or short file still yields a full array.
 */
#include "accounts/ficheiros/corestitulo.h"

#include "platform/recordfile.h"

namespace contas {

namespace {

// The system colour of button text, as the signed value the file holds.
constexpr double kCorTextoBotao = -2147483630.0;  // 0x80000012
constexpr double kCorCampo = 0x9BCBDF;
constexpr double kBranco = 16777215;

}  // namespace

RegCorTitulo CorTituloPredefinida(int campo) {
  static const char* const textos[kCamposCorTitulo] = {
      "Código", "Classe / Conta / Sub-Conta", "Movimento Geral", "Receitas", "Despesas", "%", "%", "Resultado", "%",
      "Nome da listagem", "Página Nº", "0,00", "0%", "0,00", "%", "0,00", "0%"};
  RegCorTitulo r;
  // This check guards the textos index; a number outside 1 to 17 gets a zero record.
  if (campo < 1 || campo > kCamposCorTitulo) return r;
  r.NumeroCampo = qint16(campo);
  r.Texto = QString::fromUtf8(textos[campo - 1]);
  r.Alinhamento = 2;
  r.CorFundo = (campo == 10 || campo == 11) ? kBranco : kCorCampo;
  r.CorTexto = kCorTextoBotao;
  // The font splits after field 10 but the white background covers 10 and 11: field 10 is white in
  // bold Arial 10, field 11 white in plain MS Sans Serif 8.
  if (campo <= 10) {
    r.Fonte = QStringLiteral("Arial");
    r.Tamanho = 10;
    r.Negrito = -1;
  } else {
    r.Fonte = QStringLiteral("MS Sans Serif");
    r.Tamanho = 8;
  }
  return r;
}

std::array<RegCorTitulo, kCamposCorTitulo> LerCoresTitulo(bool predefinidas) {
  std::array<RegCorTitulo, kCamposCorTitulo> out;
  for (int i = 0; i < kCamposCorTitulo; ++i) out[size_t(i)] = predefinidas ? CorTituloPredefinida(i + 1) : RegCorTitulo{};
  plat::scanRecords(QString::fromLatin1(kFicheiroCorTitulo), kRegCorTitulo, [&](qint64 n, const RegCorTitulo& r) {
    // Record n lands at index n - 1, and records past 17 are ignored to stay inside the array.
    if (n >= 1 && n <= kCamposCorTitulo) out[size_t(n - 1)] = r;
  });
  return out;
}

}  // namespace contas
