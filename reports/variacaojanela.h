#pragma once
// What the two variation windows share around their prints: the strip's box, the rows
// kept for a listing, and the chart print's run with its strip in place of the account list.
#include <QString>
#include <QWidget>

#include <array>
#include <span>

#include "common/teclas.h"
#include "reports/listagemvariacao.h"

class Imagem;

namespace plat {
class Grelha;
}

namespace variacaojanela {

// A white bordered box for a progress strip, placed in twips.
Imagem* CaixaFaixa(QWidget* pai, const char* nome, int left, int top, int width, int height);

// Shows `celulas` in grid rows 1.. and keeps them in `dados` for the prints, with the
// amounts `valores` they show: the prints and totals take those, never the texts.
void MostrarLinhas(plat::Grelha& grelha, relatorios::DadosVariacao& dados,
                   std::span<const std::array<QString, 10>> celulas, std::span<const std::array<double, 10>> valores);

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
