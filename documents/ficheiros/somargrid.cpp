/*
 * Turns the lines' values, discounts and rates into amounts and totals that match the texts drawn
 * from them, since what is kept is passed through ValorMostrado first.
 */
#include "documents/ficheiros/somargrid.h"

#include "platform/format.h"

namespace documentos {

double ValorMostrado(double valor) {
  const double v = plat::amountShown(valor);
  return v == 0 ? 0.0 : v;  // a text reads back no minus nought
}

QString TextoValor(double valor) { return plat::Format(valor, QString::fromLatin1(kFormatoValor)); }

QString TextoPercentagem(double percentagem) { return plat::Format(percentagem, QStringLiteral("0")); }

TotaisDocumento SomarGrid(std::vector<LinhaDocumento>& linhas) {
  TotaisDocumento t;
  // A total adds the line's unrounded amount to its own shown value.
  auto somar = [](double& total, double valor) { total = ValorMostrado(total + valor); };
  for (LinhaDocumento& l : linhas) {
    const double preco = l.preco;
    const double d1 = l.desc1 * preco / 100;
    // The second discount works on what the first left: a value of 100 with 10 and 10 gives d1 10,
    // d2 9 and a net of 81, and a rate of 23 adds 18.63 for 99.63.
    const double d2 = l.desc2 * (preco - d1) / 100;
    const double liquido = preco - (d1 + d2);
    const double iva = l.iva * liquido / 100;
    const double total = liquido + iva;
    l.liquido = ValorMostrado(liquido);
    l.valorIva = ValorMostrado(iva);
    l.total = ValorMostrado(total);
    somar(t.iliquido, preco);
    somar(t.descontos, d1 + d2);
    somar(t.liquido, liquido);
    somar(t.iva, iva);
    somar(t.total, total);
  }
  return t;
}

}  // namespace documentos
