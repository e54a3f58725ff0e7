#pragma once
// The entities of the entity list window: the active ones whose name lies between two
// bounds and whose kind lies between two kinds, read in one pass over "RecEnt.db_", each
// as the twelve cells of a list row.
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

#include "platform/linhassobpedido.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace terceiros {

// Code, prefix, name, address, town, tax number, two phones, mobile, fax, e-mail, kind.
inline constexpr int kColunasListaEntidades = 12;
inline constexpr int kColunaTipoEntidade = 11;
using LinhaListaEntidades = std::array<QString, kColunasListaEntidades>;

// The kinds as the kind lists show them; position + 1 is the kind.
const QStringList& NomesTiposEntidade();
// The name of the kind a list row's last cell holds ("1" to "3"), or empty for anything else.
QString NomeTipoEntidade(const QString& celulaTipo);

struct SeleccaoEntidades {
  QString nomeDe = QStringLiteral("AAAAAA");
  QString nomeAte = QStringLiteral("zzzzzz");
  int tipoDe = 1;  // kinds, both included; 0 when the list has no chosen entry
  int tipoAte = 2;
};

// The name, trailing blanks removed and upper-cased, between the upper-cased bounds, both
// included, by character codes (not the locale's order); a beginning is below the whole.
bool NomeEntreLimites(const QString& nome, const QString& de, const QString& ate);
// Active, name between the bounds, kind between the kinds, tested in that order.
bool EntidadeSeleccionada(const RegRecEnt& e, const SeleccaoEntidades& s);

// The row of an entity: its texts without trailing blanks, the two address lines joined
// by a blank, the kind as its shortest decimal text.
LinhaListaEntidades LinhaEntidade(const RegRecEnt& e);

// The entities selected, in file order (the order of their numbers). A missing file
// gives none and is not created.
std::vector<LinhaListaEntidades> SeleccionarEntidades(const SeleccaoEntidades& s);

// The rows of a selection as the list keeps them; Linha writes row i's twelve cells.
struct ListaEntidades : plat::LinhasSobPedido<ListaEntidades, kColunasListaEntidades> {
  std::vector<LinhaListaEntidades> linhas;  // in file order
  size_t size() const { return linhas.size(); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const {
    linha.limpar();
    if (i < linhas.size())
      for (const QString& t : linhas[i]) linha.celula(t);
  }
};

}  // namespace terceiros
