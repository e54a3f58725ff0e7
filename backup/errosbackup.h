#pragma once
// The texts the backup and restore windows show for a file or device error, and the size
// and free space of a volume.
#include <QString>

// "Erro Nº " + n and the row's text; a number outside the table gets one blank and
// `descricao`.
QString TextoErro(qint16 n, const QString& descricao = {});
