#pragma once
// The title of a report's period: a whole calendar month by its name, a whole year by its
// number, any other period by its two dates; with a kind flag and the period's unit word
// ("dia", "mês", "ano") for the captions of the balances.
#include <QString>

#include <array>

namespace relatorios {

// Each report window's own texts.
struct TextosTituloPeriodo {
  QString livre;  // %1 the first, %2 the last day: "Relatório de Contas de %1 a %2"
  QString mes;    // %1 the month name, %2 the year: "Relatório de Contas do Mês de %1 de %2"
  QString ano;    // %1 the year: "Relatório de Contas do Ano %1"
  std::array<QString, 3> unidades{QStringLiteral("dia"), QStringLiteral("mês"), QStringLiteral("ano")};
};
// The summarised account report's texts.
const TextosTituloPeriodo& TextosRelatorioContas();

struct TituloPeriodoTextos {
  QString titulo;
  QString tipo;     // "0" a free period, "1" a whole month or year
  QString unidade;  // the unit word
};

// d1, d2: the window's two date fields as they stand ("dd-mm-yyyy"). Reads nothing else.
TituloPeriodoTextos TituloPeriodo(const QString& d1, const QString& d2,
                                  const TextosTituloPeriodo& textos = TextosRelatorioContas());

}  // namespace relatorios
