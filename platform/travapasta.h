#pragma once
// One program per folder: a lock on a file in the program folder, held while the program
// runs. flock() locks die with the process that holds them, so the lock of a program that
// was killed or lost its power is free again at once (a stale lock is taken over).
#include <QString>

namespace plat {

// The lock file's bare name in the program folder. The file itself stays; the lock is on it.
inline constexpr char kNomeTravaPasta[] = ".Calvenor2017.lck";

enum class Trava {
  Obtida,     // this process holds the folder now (or held it already)
  Ocupada,    // another program holds it: touch no file
  Falhou,     // the lock file could not be made or locked (the reason in *razao)
};

// Takes the lock on the program folder (plat::programFolder()) for the rest of the run.
// Never waits. *razao gets the system's reason on Falhou.
Trava travarPastaPrograma(QString* razao = nullptr);
// The message the start shows when the folder cannot be had, in Portuguese.
QString textoTravaPasta(Trava t, const QString& razao = {});
// For tests: lets the lock go (as the end of the process would).
void largarPastaPrograma();

}  // namespace plat
