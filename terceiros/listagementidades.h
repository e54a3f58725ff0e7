#pragma once
// The two prints of the entity list, on every page under the header designed for the
// listings ("poccab.inf"), the title "Listagem de Terceiros", the selection line and the
// column titles, in the listing colours of "ZivCrLst.inf":
//  - simple: one row an entity (code, name, address, town), 42 a page;
//  - complete: two rows an entity, the second with the kind's name, tax number, phones,
//    mobile, fax and e-mail, 21 a page.
// A page that an exact multiple fills is followed by one with the head and footer only.
#include <QString>

#include <vector>

#include "printing/envio.h"
#include "terceiros/ficheiros/listaentidades.h"

namespace terceiros {

inline constexpr int kEntidadesPaginaSimples = 42;
inline constexpr int kEntidadesPaginaCompleta = 21;

struct DadosListagemEntidades {
  std::vector<LinhaListaEntidades> linhas;  // the list's rows, in the order it shows
  // The selection line's parts: the two name bounds and the two kinds' list texts.
  QString nomeDe, nomeAte, tipoDe, tipoAte;
};

// "De.:" de " a: " ate " do tipo:" tipoDe " ao tipo: " tipoAte.
QString LinhaSeleccaoEntidades(const DadosListagemEntidades& d);

impressao::ResultadoListagem ImprimirListagemSimplesEntidades(const DadosListagemEntidades& d,
                                                   const impressao::ProgressoListagemFn& progresso = {});
impressao::ResultadoListagem ImprimirListagemCompletaEntidades(const DadosListagemEntidades& d,
                                                    const impressao::ProgressoListagemFn& progresso = {});

}  // namespace terceiros
