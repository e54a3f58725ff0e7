#pragma once
// The period scheme a balance line is placed into and the progress a computation reports:
// shared by the balance engine and the members' reader, which the engine calls.
#include <QString>

#include <functional>

namespace balanco {

// Where a dated amount goes. Bucket 0 holds what lies before the scheme's first period
// (and every record whose date is no date, serial 0); bucket k the k-th period. A serial
// after the bound counts nowhere (-1). The value at bucket k is the sum of buckets 0..k.
struct EsquemaPeriodos {
  enum Tipo { Data, DiasDoMes, MesesDoAno, Anos };
  Tipo tipo = Data;
  int limite = 0;  // day serial of the last day counted (D)
  int inicio = 0;  // DiasDoMes: serial of the month's first day; Anos: the first year
  int ano = 0;     // MesesDoAno: the year; Anos: the last year
  int baldes() const;
  int balde(int serial) const;

  static EsquemaPeriodos NaData(int limite);
  static EsquemaPeriodos DiasDoMesAte(int limite);  // the days of D's month, up to D
  static EsquemaPeriodos MesesDoAnoAte(int limite); // the months of D's year, up to D
  // The years primeiro..ultimo, up to D; bucket 0 holds the years before primeiro.
  static EsquemaPeriodos AnosAte(int limite, int primeiro, int ultimo);
};

// What a computation tells its window while it runs.
struct ProgressoBalanco {
  std::function<void(const QString& texto)> estado;  // status caption before a phase
  std::function<void(double total)> fase;            // the bar cleared, a new full width
  std::function<void(double feito)> passo;           // the bar drawn to here; may yield
};

}  // namespace balanco
