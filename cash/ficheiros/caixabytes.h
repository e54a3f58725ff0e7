#pragma once
// Fields of a "CaxHis.db_" record read straight from its bytes, for the scans that pass
// over every record (the diary, the totals, the cash sheet, the month table), and the
// texts of the listed movements kept as those bytes.
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <optional>

#include "cash/ficheiros/caixaficheiros.h"
#include "platform/cp1252.h"
#include "platform/dates.h"
#include "platform/memoriagrande.h"
#include "platform/recordbytes.h"

namespace caixabytes {

// Where the fields lie, from the table in caixaficheiros.h.
inline constexpr int kOffNReg = plat::offsetOf(caixa::kRegCaxHis, "NReg"), kOffData = plat::offsetOf(caixa::kRegCaxHis, "Data"),
                     kLargData = plat::widthOf(caixa::kRegCaxHis, "Data"), kOffMov = plat::offsetOf(caixa::kRegCaxHis, "Mov"),
                     kOffNDoc = plat::offsetOf(caixa::kRegCaxHis, "NDoc"), kLargNDoc = plat::widthOf(caixa::kRegCaxHis, "NDoc"),
                     kOffHist = plat::offsetOf(caixa::kRegCaxHis, "Historico"),
                     kLargHist = plat::widthOf(caixa::kRegCaxHis, "Historico"), kOffVEnt = plat::offsetOf(caixa::kRegCaxHis, "VEnt"),
                     kOffVSai = plat::offsetOf(caixa::kRegCaxHis, "VSai"), kOffSit = plat::offsetOf(caixa::kRegCaxHis, "Sit");

using plat::f32;
using plat::f64;

inline bool digito(char c) { return c >= '0' && c <= '9'; }

// "######" of a serial: the digits, a minus sign before a negative one, nothing for 0.
inline int digitosSerial(int serial, char* out) {
  if (serial == 0) return 0;
  char tmp[12];
  int n = 0;
  unsigned v = serial < 0 ? unsigned(-qint64(serial)) : unsigned(serial);
  while (v) {
    tmp[n++] = char('0' + v % 10);
    v /= 10;
  }
  int k = 0;
  if (serial < 0) out[k++] = '-';
  while (n) out[k++] = tmp[--n];
  return k;
}

// The length of a stored text without its trailing blanks and NULs: eight bytes at a time
// while they all are (a byte is a blank or a NUL when it reads 0x20 once bit 5 is set).
inline int comprimentoTexto(const char* p, int n) {
  constexpr quint64 kBrancos = 0x2020202020202020ull;
  while (n >= 8 && (qFromUnaligned<quint64>(p + n - 8) | kBrancos) == kBrancos) n -= 8;
  while (n > 0 && (p[n - 1] == ' ' || p[n - 1] == '\0')) --n;
  return n;
}

// The text of a stored date, without its trailing blanks and NULs.
inline QString textoData(const char* p) {
  return plat::cp1252::decode(p, comprimentoTexto(p, kLargData));
}

// The Data, NDoc and Historico of the movements a result lists, kept as stored (cp1252)
// without their trailing blanks, one after another; each row of type Linha keeps where its
// own lie (texto, nData, nDoc, nHistorico).
template <class Linha>
struct TextosCaixa {
  plat::VetorGrande<char> textos;

  // Room for the texts of `registos` records, in pages touched only as they are written.
  void reservarTextos(qint64 registos) {
    textos.reserve(size_t(std::min<qint64>(registos * (kLargData + kLargNDoc + kLargHist), qint64(256) << 20)));
  }
  // Appends the three texts of a record and tells the row where they lie.
  void guardarTextos(Linha& l, const char* registo) {
    const char* data = registo + kOffData;
    const char* doc = registo + kOffNDoc;
    const char* hist = registo + kOffHist;
    l.texto = qint64(textos.size());
    l.nData = quint8(comprimentoTexto(data, kLargData));
    l.nDoc = quint8(comprimentoTexto(doc, kLargNDoc));
    l.nHistorico = quint8(comprimentoTexto(hist, kLargHist));
    textos.resize(textos.size() + l.nData + l.nDoc + l.nHistorico);
    char* o = textos.data() + l.texto;
    std::memcpy(o, data, l.nData);
    std::memcpy(o + l.nData, doc, l.nDoc);
    std::memcpy(o + l.nData + l.nDoc, hist, l.nHistorico);
  }

  // A row's texts as its record reads back.
  QString Data(const Linha& l) const { return plat::cp1252::decode(textos.data() + l.texto, l.nData); }
  QString NDoc(const Linha& l) const { return plat::cp1252::decode(textos.data() + l.texto + l.nData, l.nDoc); }
  QString Historico(const Linha& l) const {
    return plat::cp1252::decode(textos.data() + l.texto + l.nData + l.nDoc, l.nHistorico);
  }
};

// The day of a stored date: straight from its ten bytes when they read "dd-mm-yyyy",
// through the general date reader otherwise. False when the text is no date.
inline bool diaDosBytes(const char* p, int& y, int& m, int& d) {
  if (digito(p[0]) && digito(p[1]) && p[2] == '-' && digito(p[3]) && digito(p[4]) && p[5] == '-' &&
      digito(p[6]) && digito(p[7]) && digito(p[8]) && digito(p[9])) {
    d = (p[0] - '0') * 10 + (p[1] - '0');
    m = (p[3] - '0') * 10 + (p[4] - '0');
    y = (p[6] - '0') * 1000 + (p[7] - '0') * 100 + (p[8] - '0') * 10 + (p[9] - '0');
    if (plat::isValidDate(y, m, d)) return true;
  }
  return plat::parseDateText(textoData(p), y, m, d);
}

// The serial text of a stored date. Returns the latin-1 length written to buf, or -1
// when the text is no date (then `texto` holds the text itself).
inline int serialDosBytes(const char* p, char* buf, QString& texto) {
  int y, m, d;
  if (diaDosBytes(p, y, m, d)) {
    if (const std::optional<int> s = plat::dateSerial(y, m, d)) return digitosSerial(*s, buf);
  }
  texto = textoData(p);
  return -1;
}

// The serial of a stored date; nullopt when it is no date.
inline std::optional<int> serialDia(const char* p) {
  int y, m, d;
  if (!diaDosBytes(p, y, m, d)) return std::nullopt;
  return plat::dateSerial(y, m, d);
}

// The serial and year of the last stored date read, kept while the next records carry the
// same ten bytes: the movements of one day follow each other, so most skip the date reader.
class UltimaData {
 public:
  UltimaData() { ler(); }
  std::optional<int> serial(const char* p) {
    if (std::memcmp(p, bytes_, kLargData) != 0) {
      std::memcpy(bytes_, p, kLargData);
      ler();
    }
    return serial_;
  }
  // The year and month of the last date read, when serial() gave one.
  int ano() const { return ano_; }
  int mes() const { return mes_; }

 private:
  void ler() {
    int y = 0, m = 0, d = 0;
    serial_ = diaDosBytes(bytes_, y, m, d) ? plat::dateSerial(y, m, d) : std::nullopt;
    ano_ = serial_ ? y : 0;
    mes_ = serial_ ? m : 0;
  }
  // Ten NULs to begin with, which are no date: what the first record's date is compared with.
  char bytes_[kLargData] = {};
  std::optional<int> serial_;
  int ano_ = 0, mes_ = 0;
};

}  // namespace caixabytes
