#include "reports/variacaojanela.h"

#include <algorithm>

#include "platform/grelha.h"
#include "platform/imagem.h"

namespace variacaojanela {

Imagem* CaixaFaixa(QWidget* pai, const char* nome, int left, int top, int width, int height) {
  auto* b = new Imagem(QLatin1String(nome), pai);
  b->setBackColor(0x00FFFFFF);  // white
  b->setBorderStyle(1);
  b->Move(left, top, width, height);
  return b;
}

void MostrarLinhas(plat::Grelha& grelha, relatorios::DadosVariacao& dados,
                   std::span<const std::array<QString, 10>> celulas, std::span<const std::array<double, 10>> valores) {
  dados.linhas.assign(celulas.begin(), celulas.end());
  dados.valores.assign(valores.begin(), valores.end());
  dados.valores.resize(dados.linhas.size());
  plat::LinhaGrelha linha;
  grelha.setRedraw(false);
  for (size_t r = 0; r < celulas.size() && r + 1 < size_t(std::max(0, grelha.Rows())); ++r) {
    linha.limpar();
    for (const QString& c : celulas[r]) linha.celula(c);
    grelha.setLinha(int(r) + 1, linha);
  }
  grelha.setRedraw(true);
}

}  // namespace variacaojanela
