/*
 * Answers the backup's file operations with fixed results: the copy, read-back and listing
 * functions return empty values, the comparisons and the name check return false, and none of
 * these uses its arguments or invokes a callback. textoFalha computes its answer, from the
 * failure's number alone.
 */
#include "backup/copiador.h"

QString textoFalha(const FalhaFicheiro& f) { return TextoErro(f.numero); }
ResultadoCopia copiarParaDisquetes(Suporte&, const QList<ItemCopia>&, qint16, qint64, const ChamadasCopia&) { return {}; }
ResultadoCopia copiarParaPasta(const QString&, const QString&, const QList<ItemCopia>&, qint16, qint64,
                               const ChamadasCopia&, int*) { return {}; }
bool mesmaPasta(const QString&, const QString&) { return false; }
bool mesmoFicheiro(const QString&, const QString&) { return false; }
bool nomeSeguro(const QString&) { return false; }
QStringList listarFicheiros(const QString&, const QString&) { return {}; }
ResultadoLeitura lerDisquetes(Suporte&, const QString&, const ChamadasLeitura&) { return {}; }
FalhaFicheiro juntarPeca(const QString&, const QString&, qint64*, const ChamadasCopia&) { return {}; }
ResultadoVolta copiarDeVolta(const QString&, const QStringList&, const QString&, const ChamadasCopia&) { return {}; }
