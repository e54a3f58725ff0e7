#pragma once
// The entities and the designations read once into tables, for the windows and listings
// that name many registers' entities and documents; numbers taken from registers are
// checked here (0, negative or past the end name nothing).
#include <QString>

#include <array>
#include <vector>

#include "terceiros/ficheiros/entidadesficheiros.h"

namespace terceiros {

// Every record of "RecEnt.db_" in one pass, element i holding record i + 1 (active or not,
// never-written records as zero records). Empty when the file is missing.
std::vector<RegRecEnt> LerEntidades();

// The record of entity codint from the table, or nullptr when there is none.
const RegRecEnt* EntidadeDe(const std::vector<RegRecEnt>& entidades, qint64 codint);
// Its name, or empty.
QString NomeEntidade(const std::vector<RegRecEnt>& entidades, qint64 codint);

// The message a window shows when a file cannot be read: the file and the system's reason.
QString TextoFalhaLeitura(const QString& ficheiro, const QString& razao);

// The ten designations of "Rec_Docs.db_" (records 1..10), blank where missing.
using Designacoes = std::array<QString, kDesignacoes>;
Designacoes LerDesignacoes();
// The designation of a register's TipoDoc, or empty outside 1..10 or not whole.
QString DesignacaoDe(const Designacoes& d, double tipoDoc);

}  // namespace terceiros
