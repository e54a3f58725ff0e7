/*
 * Joins a medium's root and a bare name into a path with one slash; the disk medium's other
 * operations here answer at once and touch no file.
 */
#include "backup/suporte.h"

QString Suporte::caminho(const QString& nome) const { return raiz() + QLatin1Char('/') + nome; }
FalhaFicheiro SuporteDisco::verificar() { return {}; }
bool SuporteDisco::vazio(FalhaFicheiro*) { return true; }
FalhaFicheiro SuporteDisco::limpar() { return {}; }
std::unique_ptr<EscritaSuporte> SuporteDisco::criar(const QString&, FalhaFicheiro*) { return {}; }
QStringList SuporteDisco::ficheiros(FalhaFicheiro*) { return {}; }
std::unique_ptr<EscritaSuporte> abrirEscritaPosix(const QString&, FalhaFicheiro*) { return {}; }
QString raizDisquete(FalhaFicheiro*) { return {}; }
