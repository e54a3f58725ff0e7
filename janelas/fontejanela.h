#pragma once
// The window's font that every print element's font passes through, taking each setting
// as the window's own font does: a name it refuses (empty) or a size below one point
// leaves what it had, a size rounds to whole points, so an element carries the font last
// set.
#include <QFont>
#include <QString>

#include "printing/paginacao.h"

namespace janelas {

// A record that stores a font as the title styles do (Fonte, Tamanho, Negrito, Italico,
// Sublinhado; the styles -1 or 0).
template <class R>
concept FonteGravada = requires(const R& r) {
  r.Fonte;
  r.Tamanho;
  r.Negrito;
  r.Italico;
  r.Sublinhado;
};

struct FonteJanela {
  QString nome = QStringLiteral("MS Sans Serif");
  qint16 tamanho = 8;
  qint16 negrito = 0, italico = 0, sublinhado = 0;  // -1 on

  void definir(const QString& n, double pontos, bool b, bool i, bool s);
  void definir(const QFont& f) { definir(f.family(), f.pointSizeF(), f.bold(), f.italic(), f.underline()); }
  template <FonteGravada R>
  void definir(const R& r) {
    definir(r.Fonte, r.Tamanho, r.Negrito != 0, r.Italico != 0, r.Sublinhado != 0);
  }

  // An element in this font.
  impressao::EstiloElemento estilo(double corTexto, double corFundo, double corBorda, qint16 transparente, qint16 borda) const;
};

}  // namespace janelas
