#pragma once
// Saving and annulling an entity's record ("ficha"): the entity register window and the
// document form's entity editor both go through here, so they share one numbering and
// write the same records. Every read and write is checked; what fails comes back as the
// text a window shows (the file and the system's reason), and nothing is reported as
// done after a failure.
#include <QString>

#include <optional>
#include <vector>

#include "terceiros/ficheiros/entidades.h"

namespace terceiros {

// The payment term typed in its box, in days: empty counts 0; nullopt for anything that
// is no whole number from 0 to 32767 (the record holds it in two bytes).
std::optional<qint16> PrazoPagamentoDe(const QString& texto);
// The message of a refused term.
QString TextoPrazoInvalido();

struct GravacaoEntidade {
  bool ok = false;
  bool recusada = false;  // refused (term or code): nothing was written, no number taken
  bool codigoOcupado = false;  // refused because another valid entity holds the code
  bool nova = false;      // a number was issued for it
  qint32 codint = 0;      // the entity's number (a new one as soon as it was issued)
  RegRecEnt registo;      // the record as written: texts cut to their widths
  QString erro;           // the refusal, or the file and the system's reason
};

// Saves the entity whole, its term taken from `prazo` as typed (ficha.PrazoPagamento is
// not used), with UltimoRegisto 0 and Activo 1.
// ficha.codint 0, a new entity: the term is checked before anything else; then its number
// comes from "RecEntN.db_" (written back first; never below the records already in
// "RecEnt.db_"), its zero totals go to "EntCcr.db_" and its record to "RecEnt.db_".
// A new entity under a code that another valid entity holds is refused, naming it.
// ficha.codint above 0: that record is rewritten; its totals are not touched.
GravacaoEntidade GravarEntidade(RegRecEnt ficha, const QString& prazo);

// The code offered to a new entity: the last number issued by "RecEntN.db_" (none while the
// counter is empty), or the first number above it that no valid entity holds as its code,
// so that a save never gives two entities one code. Empty when read, else the reason.
QString ProporCodigoEntidade(QString& codigo);

// Sets Activo 0 in record codint of "RecEnt.db_", every other byte as read. A number that
// names no record of the file changes nothing. Empty when done (or nothing to do), else
// the file and the reason.
QString AnularEntidade(qint32 codint);

// ---- reads that tell their failure: empty when read, else the file and the reason ----

// Why a file that exists cannot be read; empty when it is missing or can be read.
QString RazaoIlegivel(const QString& ficheiro);
// Record n of a file read whole; a missing file or a record past its end reads as zeros.
QString LerRegistoFicheiro(const QString& ficheiro, int comprimento, qint64 n, QByteArray& bytes);

// Every record of "RecEnt.db_" (element i is record i + 1); a missing file has none.
QString LerFichasEntidades(std::vector<RegRecEnt>& fichas);
// Record codint of "RecEnt.db_"; a zero record past the end or for a number below 1.
QString LerFichaEntidade(qint32 codint, RegRecEnt& ficha);
// Record codint of "EntCcr.db_"; zero totals where there is none.
QString LerTotaisEntidade(qint32 codint, RegEntCcr& totais);
// The last number issued by "RecEntN.db_"; nullopt while the counter is empty.
QString LerContadorEntidades(std::optional<double>& valor);

}  // namespace terceiros
