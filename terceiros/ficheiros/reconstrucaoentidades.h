#pragma once
// The entities' running totals ("EntCcr.db_") computed afresh from their registers.
#include <QByteArray>

#include <functional>
#include <vector>

#include "platform/recordscan.h"
#include "terceiros/ficheiros/entidades.h"

namespace terceiros {

struct SomasEntidade {
  double debitos = 0;
  double creditos = 0;
};

// Element e (0..n) holds entity e's sums over its valid registers (state exactly 1);
// registers of entity 0 or less or above n add nothing; element 0 stays 0. `lido` is told
// the number of registers read so far now and then (and at the end).
std::vector<SomasEntidade> SomarRegistosEntidades(const plat::RecordView& registos, qint32 n,
                                                  const std::function<void(qint64 lidos)>& lido = {});

// The bytes of the new "EntCcr.db_": records 1..n from the sums (first field e), and the
// records of `antigo` past n as they were.
QByteArray FicheiroTotaisEntidades(const std::vector<SomasEntidade>& somas, const QByteArray& antigo);

// The number of whole registers in "EntHis.db_" (0 when it is missing).
qint32 ContarRegistosEnt();

struct ReconstrucaoTotaisEnt {
  bool ok = false;
  qint32 entidades = 0;  // N, the records of "RecEnt.db_"
  qint64 registos = 0;   // registers read from "EntHis.db_"
  QString erro;          // what failed: the file and the system's reason; the old totals stay
};

// The totals rebuilt: N from "RecEnt.db_", one scan of "EntHis.db_", and the new
// "EntCcr.db_" (records 1..N from the sums, the ones past N as they were) put in place of the
// old one whole, through a temporary file. `lido` as for SomarRegistosEntidades.
ReconstrucaoTotaisEnt ReconstruirTotaisEntidades(const std::function<void(qint64 lidos)>& lido = {});

}  // namespace terceiros
