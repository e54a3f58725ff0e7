#pragma once
// What the two variation windows share around their prints: the strip's box, the grid
// handed to a listing, and the chart print's run with its strip in place of the account list.
#include <QString>
#include <QWidget>

#include "common/teclas.h"
#include "reports/listagemvariacao.h"

class Imagem;

namespace plat {
class Grelha;
}

namespace variacaojanela {

// A white bordered box for a progress strip, placed in twips.
Imagem* CaixaFaixa(QWidget* pai, const char* nome, int left, int top, int width, int height);

// The grid as shown (row 0 the headings), with the window's title and date.
relatorios::DadosVariacao DadosDaGrelha(const QString& titulo, const QString& data, const plat::Grelha& grelha);

// The chart print under the wait cursor: the account list gives way to the strip while
// `correr` runs, and comes back after it.
template <class Correr>
void ComFaixa(QWidget* lista, QWidget* faixa, Correr&& correr) {
  CursorEspera();
  lista->hide();
  faixa->show();
  faixa->raise();
  correr();
  faixa->hide();
  lista->show();
  CursorNormal();
}

}  // namespace variacaojanela
