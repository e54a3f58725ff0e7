#pragma once
// Entity records for the entity list's tests, written as "RecEnt.db_" record by record.
#include <QByteArray>
#include <QString>

#include <vector>

#include "platform/testsupport/testsupport.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace trc31testes {

// An active entity of a kind with every text filled from its name; codint 0 leaves a
// record never written.
inline terceiros::RegRecEnt entidade(qint32 codint, const QString& nome, float tipo, float activo = terceiros::kEntidadeActiva) {
  terceiros::RegRecEnt e;
  if (codint == 0) return e;
  e.codint = codint;
  e.Codigo = QStringLiteral("C%1").arg(codint);
  e.Nome = nome;
  e.Morada1 = QStringLiteral("Rua %1").arg(codint);
  e.Morada2 = QStringLiteral("Porta %1").arg(codint);
  e.Localidade = QStringLiteral("Vila %1").arg(codint);
  e.Contribuinte = QStringLiteral("5000000%1").arg(codint, 2, 10, QLatin1Char('0'));
  e.Telefone1 = QStringLiteral("244 100 %1").arg(codint, 3, 10, QLatin1Char('0'));
  e.Telefone2 = QStringLiteral("244 200 %1").arg(codint, 3, 10, QLatin1Char('0'));
  e.Fax = QStringLiteral("244 300 %1").arg(codint, 3, 10, QLatin1Char('0'));
  e.Telemovel = QStringLiteral("912 000 %1").arg(codint, 3, 10, QLatin1Char('0'));
  e.Email = QStringLiteral("e%1@exemplo.pt").arg(codint);
  e.Prefixo = QStringLiteral("Exmº Sr.");
  e.Tipo = tipo;
  e.Activo = activo;
  return e;
}

inline void escrever(const calvtest::TempProgramFolder& pasta, const std::vector<terceiros::RegRecEnt>& entidades) {
  QByteArray bytes;
  for (const terceiros::RegRecEnt& e : entidades) bytes += terceiros::kRegRecEnt.encode(e);
  pasta.write(QString::fromLatin1(terceiros::kFicheiroEntidades), bytes);
}

// Entities 1 to 11: what the default bounds list and what they leave out.
//  1 "Ana Costa" (1), 2 "Bruno Dias" annulled (1), 3 "Finanças Locais" (3), 4 "3M Portugal" (2),
//  5 "Água Viva" (1), 6 "ZZZZZZZ Lda" (1), 7 "zzzzzz" (2), 8 "aaaaaa" (1), 9 " Branco" (1),
//  10 never written, 11 "Mário Sousa" (2), 12 "Bruno Silva" (2).
inline std::vector<terceiros::RegRecEnt> entidadesSeleccao() {
  return {entidade(1, QStringLiteral("Ana Costa"), 1),
          entidade(2, QStringLiteral("Bruno Dias"), 1, terceiros::kEntidadeAnulada),
          entidade(3, QStringLiteral("Finanças Locais"), 3),
          entidade(4, QStringLiteral("3M Portugal"), 2),
          entidade(5, QStringLiteral("Água Viva"), 1),
          entidade(6, QStringLiteral("ZZZZZZZ Lda"), 1),
          entidade(7, QStringLiteral("zzzzzz"), 2),
          entidade(8, QStringLiteral("aaaaaa"), 1),
          entidade(9, QStringLiteral(" Branco"), 1),
          entidade(0, QString(), 0),
          entidade(11, QStringLiteral("Mário Sousa"), 2),
          entidade(12, QStringLiteral("Bruno Silva"), 2)};
}

}  // namespace trc31testes
