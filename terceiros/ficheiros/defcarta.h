#pragma once
// The payment letter's settings, one file per window ("Ent34.inf" for the request for
// payment, "Ent35.inf" for the letter sending a payment): record 1 whether the designed
// header is printed, records 2..10 the letter's texts; 128-byte records of one tagged
// value each (tag 2 a 2-byte integer, tag 8 a text of at most 124 bytes).
#include <QString>

#include <array>

namespace terceiros {

inline constexpr const char* kFicheiroCartaReceber = "Ent34.inf";
inline constexpr const char* kFicheiroCartaPagar = "Ent35.inf";
inline constexpr int kRegistoDefCarta = 128;
inline constexpr int kMaximoTextoCarta = 124;

struct DefCarta {
  bool cabecalho = true;  // "Aplicar Cabeçalho"
  // Records 2..10: place, subject, three body lines, four closing lines.
  QString local, assunto;
  std::array<QString, 3> corpo;
  std::array<QString, 4> fecho;
};

// The built-in texts (the place is the association's town).
DefCarta DefCartaPredefinida();
// Reads the file into `d`; a missing file leaves `d` as it is. Empty when read, else the
// file and the reason.
QString LerDefCarta(const QString& ficheiro, DefCarta& d);
// Writes the whole file (temporary file and rename); empty when written, else the file
// and the reason. Texts past 124 characters are refused by the caller.
QString GravarDefCarta(const QString& ficheiro, const DefCarta& d);

}  // namespace terceiros
