#pragma once
// The look of an account row by its level (its code's length), as read from the file; the
// grid routines apply it to a grid, the chart's tree rows read it without one.
#include <QString>
#include <QtGlobal>

#include <vector>

#include "platform/record.h"

namespace plat {
class Grelha;
}

namespace comum {

// --- account levels ------------------------------------------------------------------------

// The characters of an account code, trailing blanks aside: its level in the looks file.
int CaracteresCodigo(const QString& codigo);

// The indentation of an account row: two blanks per character of the code (trailing
// blanks aside) when it has more than one, else "".
QString RecuoNivel(const QString& codigo);

// One record of "Ziv_CorGrid.COR": the look of the accounts whose code has n characters
// is record n.
struct RegCorNivel {
  qint16 Reservado = 0;
  double CorFundo = 0;  // OLE colour value
  double CorTexto = 0;
  double Altura = 0;    // row height in units of 60 twips; 0 or less keeps the height
  QString Fonte;
  qint16 Negrito = 0;
  qint16 Italico = 0;
  qint16 Sublinhado = 0;
  qint16 Tamanho = 0;   // points
};

inline constexpr auto kRegCorNivel = plat::makeLayout<RegCorNivel>(
    "RegCorNivel", 84,
    plat::field("Reservado", 0, &RegCorNivel::Reservado),
    plat::field("CorFundo", 2, &RegCorNivel::CorFundo),
    plat::field("CorTexto", 10, &RegCorNivel::CorTexto),
    plat::field("Altura", 18, &RegCorNivel::Altura),
    plat::field("Fonte", 26, 50, &RegCorNivel::Fonte),
    plat::field("Negrito", 76, &RegCorNivel::Negrito),
    plat::field("Italico", 78, &RegCorNivel::Italico),
    plat::field("Sublinhado", 80, &RegCorNivel::Sublinhado),
    plat::field("Tamanho", 82, &RegCorNivel::Tamanho));
static_assert(kRegCorNivel.contiguous());

inline constexpr const char* kFicheiroCorGrid = "Ziv_CorGrid.COR";

// The level styles, read from "Ziv_CorGrid.COR" in one go when made. A window makes one
// before styling its rows, so a change of the file shows at the next load, and the file
// is not read once per row. A missing file gives no levels (and is not created).
class EstilosNivel {
 public:
  EstilosNivel();
  explicit EstilosNivel(std::vector<RegCorNivel> niveis) : niveis_(std::move(niveis)) {}

  // Record n, or nullptr when the file holds none.
  const RegCorNivel* nivel(int n) const;
  int niveis() const { return int(niveis_.size()); }

  // See EstiloLinhaNivel. Returns false when nothing was done (an empty code names no
  // record, or the row does not exist).
  bool aplicar(plat::Grelha& grelha, const QString& codigo, double linha, qint16 colunaAltura,
               qint16 colunasEstilo) const;

 private:
  std::vector<RegCorNivel> niveis_;
};

}  // namespace comum
