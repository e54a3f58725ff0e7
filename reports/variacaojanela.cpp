#include "reports/variacaojanela.h"

#include <algorithm>
#include <utility>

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

relatorios::DadosVariacao DadosDaGrelha(const QString& titulo, const QString& data, const plat::Grelha& grelha) {
  constexpr int kColunas = 10;
  relatorios::DadosVariacao d;
  d.titulo = titulo;
  d.data = data;
  for (int c = 0; c < kColunas; ++c) d.cabecalhos[size_t(c)] = grelha.TextMatrix(0, c);
  d.linhas.reserve(size_t(std::max(0, grelha.Rows() - 1)));
  for (int r = 1; r < grelha.Rows(); ++r) {
    std::array<QString, kColunas> l;
    for (int c = 0; c < kColunas; ++c) l[size_t(c)] = grelha.TextMatrix(r, c);
    d.linhas.push_back(std::move(l));
  }
  return d;
}

}  // namespace variacaojanela
