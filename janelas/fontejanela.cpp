/*
 * Holds a current font that definir updates setting by setting and estilo copies into a print
 * element, so definir must run before the estilo meant to show it.
 */
#include "janelas/fontejanela.h"

#include <cmath>

namespace janelas {

void FonteJanela::definir(const QString& n, double pontos, bool b, bool i, bool s) {
  if (!n.trimmed().isEmpty()) nome = n.trimmed();
  const double inteiro = std::round(pontos);
  // Tested after rounding: 0.5 becomes 1 and is taken, 0.4 becomes 0 and is refused, as is the -1
  // of a QFont sized in pixels.
  if (std::isfinite(inteiro) && inteiro >= 1 && inteiro <= 32767) tamanho = qint16(inteiro);
  negrito = b ? -1 : 0;
  italico = i ? -1 : 0;
  sublinhado = s ? -1 : 0;
}

impressao::EstiloElemento FonteJanela::estilo(double corTexto, double corFundo, double corBorda, qint16 transparente,
                                   qint16 borda) const {
  impressao::EstiloElemento e;
  e.corTexto = corTexto;
  e.corFundo = corFundo;
  e.corBorda = corBorda;
  e.fonte = nome;
  e.tamanho = tamanho;
  e.negrito = negrito;
  e.italico = italico;
  e.sublinhado = sublinhado;
  e.fundoTransparente = transparente;
  e.borda = borda;
  return e;
}

}  // namespace janelas
