/*
 * Computes the lines in doubles and writes the results back as text, while the five totals live as
 * formatted text between one line and the next.
 */
#include "documents/somargrid.h"

#include "platform/format.h"

namespace documentos {

namespace {

double Numero(const QString& texto) { return plat::parseNumber(texto); }

// Adds an unrounded amount to a total shown rounded, as the form's labels accumulate.
void Somar(QString& total, double valor) {
  // Rounding at each step loses small amounts: adding 0.004 twice leaves the total at zero.
  total = plat::Format(Numero(total) + valor, QString::fromLatin1(kFormatoValor));
}

}  // namespace

TotaisDocumento SomarGrid(std::vector<LinhaGrelhaDoc>& linhas) {
  TotaisDocumento t;
  const QString formato = QString::fromLatin1(kFormatoValor);
  for (LinhaGrelhaDoc& l : linhas) {
    const double preco = Numero(l[1]);
    const double d1 = Numero(l[2]) * preco / 100;
    // The second discount applies to what the first left: 100 with 10 and 10 gives 10 + 9, so 81
    // net.
    const double d2 = Numero(l[3]) * (preco - d1) / 100;
    const double liquido = preco - (d1 + d2);
    const double iva = Numero(l[4]) * liquido / 100;
    const double total = liquido + iva;
    l[5] = plat::Format(liquido, formato);
    l[6] = plat::Format(iva, formato);
    l[7] = plat::Format(total, formato);
    Somar(t.iliquido, preco);
    Somar(t.descontos, d1 + d2);
    Somar(t.liquido, liquido);
    Somar(t.iva, iva);
    Somar(t.total, total);
  }
  return t;
}

}  // namespace documentos
