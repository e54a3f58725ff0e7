#pragma once
// The program's own settings file in the program folder ("Calvenor2017.ini", INI form).
// Missing file or keys give the caller's fallback.
#include <QString>
#include <QVariant>

namespace plat {

inline constexpr const char* kFicheiroDefinicoes = "Calvenor2017.ini";

// "Grupo/Chave" -> value; fallback when the key is missing.
QVariant definicao(const QString& chave, const QVariant& padrao = {});
// The value as text, trimmed; fallback when missing or blank. An unquoted value with
// commas reads back as text, not as a list.
QString definicaoTexto(const QString& chave, const QString& padrao = {});
// Writes and flushes the file; empty on success, else the file and the system's reason.
QString gravarDefinicao(const QString& chave, const QVariant& valor);
// Whether the file holds the key.
bool temDefinicao(const QString& chave);

}  // namespace plat
