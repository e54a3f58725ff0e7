/*
 * Joins an error's number and description into message text.
 */
#include "backup/errosbackup.h"

// An empty `descricao` still leaves the trailing blank.
QString TextoErro(qint16 n, const QString& descricao) {
  return QStringLiteral("Erro Nº ") + QString::number(n) + QLatin1Char(' ') + descricao;
}
